// Status effects and warps as the object views show them.

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/FieldViewPool.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "framework/QVConst.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// Shared by the scale tweens and the fades, so that a view finishes shrinking and fading, or
// growing and appearing, together.
constexpr float kWarpSeconds = 0.45f;
const engine::Vec3 kWarpedAwayScale{0.001f, 0.001f, 0.001f};

struct WarpEffect {
    std::string_view key;
    std::string_view path;
};
constexpr WarpEffect kAllyWarpSuccess{QVConst::UNIT_WARF_EFFECT_RED, QVConst::UNIT_WARF_EFFECT_RED_PATH};
constexpr WarpEffect kEnemyWarpSuccess{QVConst::UNIT_WARF_EFFECT_BLUE, QVConst::UNIT_WARF_EFFECT_BLUE_PATH};

}  // namespace

// Brings the shown effects in line with the model in three steps: drop those that ended, refresh
// or create those that run, then derive one playback speed from their rates. The view needs a
// model when this is called.
void KrovObjControllerBase::OnStatusEffect() {
    InGameObjDataBase* model = objData();
    engine::GameObject* hit = GetFxParentTrans(FxParentType::FX_Hit);
    bool isColorChanged = false;
    _statusEffectDirectingRemoveList.clear();
    for (auto& [type, directing] : _statusEffectDirectingDictionary) {
        if (!directing) continue;
        if (directing->parentTransform() != hit) {
            // The pool handed it to another object: forget it without ending it.
            _statusEffectDirectingRemoveList.push_back(type);
        } else if (!model->HasStatusEffectByEffectType(directing->statusEffecType())) {
            directing->DirectingEnd();
            // An ended effect counts as well as a new one, since the colour has to be worked out
            // again in both cases. The reset itself runs once, after both loops.
            isColorChanged |= directing->isChangeColor();
            _statusEffectDirectingRemoveList.push_back(type);
        }
    }
    // Done after the walk, so the dictionary is not changed while it is being iterated. The slot
    // gets an empty value, which the loop above skips and the lookup below treats as not shown.
    for (UnitStatusEffectType type : _statusEffectDirectingRemoveList) _statusEffectDirectingDictionary.Set(type, {});
    _statusEffectDirectingRemoveList.clear();

    // Both start at 1, the normal rate, so with no effects left the speed comes out as 1 - (1 - 1)
    // = 1 and the view returns to normal.
    float lowestRate = 1;
    float highestRate = 1;
    for (const auto& [type, effect] : model->statusEffectList()) {
        if (const auto* shown = _statusEffectDirectingDictionary.Find(type); shown && *shown) {
            (*shown)->ReSettingStatusEffectDirecting(effect.durationTicks());
        } else {
            // A row gone from the sheet since the effect was made is logged and fails the change.
            const std::string& prefabName = TableUnitStatusEffect::GetPrefabName(effect.dataNo());
            FieldViewPool* pool = FieldViewPool::Installed();
            StatusEffectDirecting* directing =
                pool ? pool->GetIngameStatusEffectObjectList(prefabName, prefabName, hit) : nullptr;
            if (!directing) continue;
            directing->Initialize(type, effect);
            _statusEffectDirectingDictionary.Set(type, directing);
            isColorChanged |= directing->isChangeColor();
        }
        // Only the strongest slow and the strongest haste count. Rates 0.5, 0.7 and 1.2 leave 0.5
        // and 1.2, giving a speed of 1.2 - (1 - 0.5) = 0.7. As the highest is at least 1, the
        // speed stays above 0 unless some rate stops the view.
        lowestRate = std::min(lowestRate, effect.moveSpeedRate());
        highestRate = std::max(highestRate, effect.moveSpeedRate());
    }
    if (isColorChanged) ResetShaderColorDirecting();

    // Slows and hastes offset each other; any stop (rate 0) stops the view.
    const float speed = lowestRate > 0 ? highestRate - (1 - lowestRate) : 0;
    if (engine::Animator* animator = GetAnimator()) animator->SetSpeed(speed);
    if (_moveSoundSrc && _moveSoundSrc->clip()) _moveSoundSrc->SetPitch(speed);
    SetPlayLinkSoundPitch(speed);
}

void KrovObjControllerBase::SetPlayLinkSoundPitch(float speedRate) {
    _unitLinkSoundControllerList.SetPitch(speedRate);
}

void KrovObjControllerBase::SetWarpTweenScaleDirecting(engine::Ref<engine::TweenScale>& tweenScale,
                                                       engine::GameObject* targetObject, float duration,
                                                       engine::Vec3 targetScale) {
    if (!targetObject) return;
    if (engine::TweenScale* tween = tweenScale.get()) {
        // Read before the tween is touched, so the new run starts from the size now on show. A
        // return that interrupts the shrinking at half size grows on from there instead of
        // jumping.
        const engine::Vec3 current = targetObject->localScale();
        tween->SetEnabled(false);
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->from = current;
        tween->to = targetScale;
        tween->duration = duration;
        tween->PlayForward();
        return;
    }
    // Kept in the caller's reference, so the next warp takes the branch above and reuses this
    // tween.
    tweenScale = engine::TweenScale::Begin(*targetObject, duration, targetScale);
}

void KrovObjControllerBase::ShowWarpSuccessEffect(LineType line, int tileNo) {
    FieldViewPool* pool = FieldViewPool::Installed();
    if (!pool || !_summonData) return;
    const WarpEffect& look = _summonData->isAlly() ? kAllyWarpSuccess : kEnemyWarpSuccess;
    engine::GameObject* effect = pool->GetIngameEffectObject(std::string(look.key), std::string(look.path), nullptr, false);
    if (!effect) return;
    // Placed beside the view rather than under it, so the effect does not shrink or grow with the
    // unit.
    effect->SetParent(gameObject().parent(), false);
    const int positionX = StageManager::instance().ConvertUnitPositionFromTileNo(!_summonData->isAlly(), line, tileNo, 0);
    // Positions are whole thousandths of a local unit: 2500 becomes x = 2.5.
    effect->SetLocalPosition({static_cast<float>(positionX) * 0.001f, 0, 0});
    effect->SetActive(true);
}

void KrovObjControllerBase::OnWarf() {
    SetWarpTweenScaleDirecting(_warpUnitTweenScale, &gameObject(), kWarpSeconds, kWarpedAwayScale);
    if (_summonData) ShowWarpSuccessEffect(_summonData->curLine(), _summonData->curTileNo());
    if (_directingController) _directingController->StartFadeOut(kWarpSeconds);
    if (_progressBar) {
        if (engine::GameObject* bar = _progressBar->barObject()) {
            // The bar vanishes at once instead of shrinking with the unit; OnWarfFinish switches
            // it back on and grows it.
            bar->SetLocalScale({});
            bar->SetActive(false);
        }
    }
    // The status effects hang under this object, so they are hidden with it until OnWarfFinish
    // turns it on again.
    if (engine::GameObject* hit = GetFxParentTrans(FxParentType::FX_Hit)) hit->SetActive(false);
    _isWarpState = true;
    PlayAnimation(UnitState::Idle, 0, 0);
    StopMoveSound();
}

void KrovObjControllerBase::OnWarfFinish() {
    // Moved before the growing starts, so that the unit appears at its new place and not at the
    // one it left.
    if (_summonData) SetPositionAndDepth();
    SetWarpTweenScaleDirecting(_warpUnitTweenScale, &gameObject(), kWarpSeconds, engine::Vec3::One());
    if (_directingController) _directingController->StartFadeIn(kWarpSeconds, 0.1f, 1);
    if (_progressBar) {
        if (engine::GameObject* bar = _progressBar->barObject()) {
            bar->SetActive(true);
            bar->SetLocalScale({});
            // The bar has its own tween reference because its growth runs at the same time as the
            // unit's. Its scale is reset just above because the tween starts from the current
            // scale.
            SetWarpTweenScaleDirecting(_warpProgressHPScale, bar, kWarpSeconds, engine::Vec3::One());
        }
    }
    if (engine::GameObject* hit = GetFxParentTrans(FxParentType::FX_Hit)) hit->SetActive(true);
    _isWarpState = false;
    // The arrival shows on the middle line at the stage's warp tile, whereas OnWarf uses the line
    // and tile the model holds.
    ShowWarpSuccessEffect(LineType::Middle, StageManager::instance().warpTileLocation());
}

}  // namespace krov
