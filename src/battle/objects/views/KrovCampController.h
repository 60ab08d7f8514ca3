#pragma once

#include "battle/objects/views/KrovObjControllerBase.h"

namespace krov {

// The view of a castle: wakes and turns groggy by animation only, and its
// destruction shrinks it and widens the camera before the result may open.
class KrovCampController : public KrovObjControllerBase {
public:
    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    // Its records also give the waking animation's length ("awakePlayTime").
    void ReadFields(const engine::Fields& fields) override;
    void OnDamage() override;
    void OnSpecialIdle() override;
    void OnSpecialAttack(bool isPlayAni) override;
    void OnSpecialMove() override;
    void OnDead() override;
    // A destroyed castle stays on the field until every view is removed.
    void OnRemove() override {}
    void CampDestroyDirection(uint64_t destroyUserNo) { StartCampDestroyDirection(destroyUserNo); }
    void StartCampDestroyDirection(uint64_t destroyUserNo);
    void CameraWalk(float /*duration*/) {}

    // Configured on the resource: the length of the waking animation, in seconds.
    float awakePlayTime = 0;

private:
    engine::Routine CampDestroyRoutine();
};

// The view of a guardian: its destruction opens warp points, marked on the
// field for the rest of the battle.
class KrovGuardController : public KrovObjControllerBase {
public:
    static constexpr const char* WARP_POST_FIX = "_WARP_EFFECT";
    static constexpr const char* MIDDLE_WARP_POST_FIX = "_MIDDLE_WARP_EFFECT";

    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void OnPreSummoning() override;
    void OnDamage() override;
    void OnDead() override;
    void SetWarfEffectActive(bool isActive);
};

}  // namespace krov
