#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class TweenAlpha;
}  // namespace engine

namespace krov {

// The banner that opens a world raid once its start directing ends: its
// alert fades, the raid field turns gray half-way through, and the banner
// hides when the fade ends.
class WorldRaidStart : public engine::Component {
public:
    enum class Parts : int { kAlert = 1 };

    // Acts once, whoever asks first.
    void Initialize();
    void ShaderApplyTime();
    void TweenAlphaFinishedEvent();

    const engine::TweenAlpha* tweenAlpha() const { return _tweenAlpha; }

protected:
    void Start() override { Initialize(); }

private:
    engine::Routine ShaderApplyAfter(float seconds);

    engine::GameObject* _alert = nullptr;
    engine::TweenAlpha* _tweenAlpha = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
