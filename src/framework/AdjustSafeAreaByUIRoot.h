#pragma once

#include "engine/Object.h"

namespace engine {
class UIRoot;
}

namespace krov {

// On the UI root: screens wider than 16:9 get a proportionally wider design
// width, so that the 16:9 layout is not stretched.
class AdjustSafeAreaByUIRoot : public engine::Component {
public:
    void UpdateResolution() {}

protected:
    void Awake() override;

private:
    static constexpr int _nPerWidth = 16;
    static constexpr int _nPerHeight = 9;
    static constexpr int _defaultFitWidth = 1280;
    float _curDeviceRatio = 0;
    engine::Ref<engine::UIRoot> _uiRoot;
};

}  // namespace krov
