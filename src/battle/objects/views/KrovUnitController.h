#pragma once

#include "battle/objects/views/KrovObjControllerBase.h"

namespace krov {

// The view of a moving unit: follows its model's position smoothly, shows
// its shield while it has one, and plays the fusion destruction.
class KrovUnitController : public KrovObjControllerBase {
public:
    static constexpr const char* SHIELD_EFFECT_PATH = "FX_Prefab/UnitShield";

    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void UpdateController() override;
    void OnWarf() override;
    void OnWarfFinish() override;
    void OnRemove() override;
    virtual void OnFusionDestroy();
    void SetShiledEffectActive(bool isActive) {
        if (isActive != _isShieldEffectOn) ShowShieldEffect(isActive);
    }

    engine::GameObject* shieldEffectObj() const { return _shieldEffectObj.get(); }

protected:
    // A unit whose model neither moved nor told of a change since a frame
    // that left it showing the model costs its frame a comparison.
    void Update() override;

private:
    void ShowShieldEffect(bool isActive);

    bool _isShieldEffectOn = false;
    engine::Ref<engine::GameObject> _shieldEffectObj;
};

// The view of a building: its bar follows the decaying hit points calmly.
class KrovBuildingController : public KrovObjControllerBase {
public:
    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void UpdateController() override;
};

}  // namespace krov
