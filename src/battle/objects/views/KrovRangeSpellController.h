#pragma once

#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "framework/Enum.h"

namespace engine {
class Animator;
}

namespace krov {

enum class UnitState : int;

class InGameRangeSpellData;

// The view of an area spell: plays the spell's animations and sounds,
// turns for the enemy side when its resource allows, and follows the
// model's x. Also drawn without a model as the ghost of a dragged card.
class KrovRangeSpellController : public KrovSummonControllerBase {
public:
#define KROV_ENUM_RangeSpellFlipType(X) X(Rotate, 0) X(Scale, 1)
    enum class FlipType : int { KROV_ENUM_RangeSpellFlipType(KROV_ENUM_MEMBER_) };

    // Configured on the resource.
    bool _isAbleFlipForEnemy = false;
    FlipType flipType = FlipType::Rotate;

    // The two settings above, and the hit timing ("attackTriggerTime",
    // "attackMultiTriggerTimeList"), which the battle copies for the model;
    // the view does not use the timing.
    void ReadFields(const engine::Fields& fields) override;

    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void RemoveObject() override;

    void SetDirection(UnitDirection direction);
    void OnAnimation(UnitState state);
    // Without a layer the animation system's defaults play the state.
    void PlayAnimation(UnitState unitState, std::optional<int> layerIndex = std::nullopt, float normalizedTime = 0);
    void PlayLinkSound(UnitState state);
    // Sets every link sound's pitch to 1.
    void SetPlayLinkSoundPitch();
    InGameRangeSpellData* objData() const;
    engine::Animator* GetAnimator();

    virtual void OnIdle();
    virtual void OnSummoningGhost();
    virtual void OnSummoning();
    virtual void OnSpecialAttack(bool isPlayAni);
    virtual void OnMove();
    virtual void OnAttack();
    virtual void OnDead();
    virtual void OnRemove();

    // The animation state name of each state the spell shows.
    static const std::map<UnitState, std::string>& aniList();

protected:
    void Update() override;

private:
    static constexpr float kReturnDelaySeconds = 4.5f;
    static void BuildAniHashDictionary();
    // The hashes of aniList()'s names, built on first use; apart from the object views' table.
    static inline std::map<UnitState, int32_t> _aniHashDictionary;
    // Handlers that show the model warn when the view draws a ghost.
    bool WarnWithoutModel() const;

    engine::Ref<engine::Animator> _animator;
    float _animatorOriginRotationY = 0;
    UnitLinkSoundControllerList _unitLinkSoundControllerList;
};

}  // namespace krov
