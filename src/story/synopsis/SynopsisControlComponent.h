#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "tables/core/LocalizingNations.h"

namespace engine {
class Animator;
}

namespace krov {

// Plays the cuts of one synopsis object: each cut is the animation state
// "<prefix>_<order, two digits>_<cut>" and lasts its wait time, or until a
// tap skips the wait (taps are blocked for the first 0.3 s of every cut).
class SynopsisControlComponent : public engine::Component {
public:
    struct CutData {
        float waitTime = 0;
        std::string bgmSoundName;  // empty: the music stays
    };
    static constexpr float BASE_BLOCKING_TIME = 0.3f;

    // "{0}_{1:D2}_{2}"
    static std::string AnimationName(const std::string& prefix, int order, int cut);

    void Initialize();
    void SetData(const std::string& animationPrefix, int animationOrder, std::function<void()> endAction);
    void NextCut();
    void GoToNextCut();
    // Ends at once (once); called by the synopsis animations' "SynopsisEnd"
    // event, which reaches the object through its animator on the root.
    void SynopsisEnd();

    bool isSynopsisEnd() const { return _isSynopsisEnd; }
    int currentCutOrder() const { return _currentCutOrder; }
    void ReadFields(const engine::Fields& fields) override;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

private:
    engine::Routine NextCutAfter(float seconds);

    std::vector<CutData> _cutDataList;
    engine::Ref<engine::Animator> _animator;
    std::string _animationPrefix;
    int _animationOrder = 0;
    int _currentCutOrder = 0;
    std::function<void()> _synopsisEndAction;
    bool _isSynopsisEnd = false;
    bool _isInitialize = false;
};

// Voice and effect sounds called from the synopsis animations; the voices
// play only in the languages listed.
class SynopsisEffectAudioPlayComponent : public engine::Component {
public:
    void PlaySound(const std::string& audioName);
    void PlayNonLocalizingSound(const std::string& audioName);
    void ReadFields(const engine::Fields& fields) override;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

protected:
    void Awake() override;

private:
    std::vector<LocalizingNations> _usingLocalizingNationList;
    std::string _effectSoundParentPath;
    bool _isBundle = false;
    bool _isCurrentLocalizingUsable = false;
};

}  // namespace krov
