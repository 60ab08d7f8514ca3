/*
 * Draws hit points and shields on two kinds of battle bar, one by scaling a sprite's fill, the
 * other by its width. Initialization hands the figures to the base class, records the laid-out
 * full size once and then draws. Later updates go through the base first and redraw in full only
 * when it returns true. The drawing helpers read the values held in fields, so the base call has
 * to come before them.
 */
#include "battleui/HpProgressBars.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {
constexpr const char* kHiddenValueText = "???";

// Share of the maximum, capped at 1, so 150 of 100 is still a full bar. A maximum of 0 gives 0
// instead of a division by it.
float Ratio(int current, int maximum) {
    return maximum == 0 ? 0.0f : std::min(1.0f, static_cast<float>(current) / static_cast<float>(maximum));
}

void ShowObject(engine::Component* part, bool isShown) {
    if (part) part->gameObject().SetActive(isShown);
}

void EnableWidget(engine::UIWidget* widget, bool isEnabled) {
    if (widget) widget->SetEnabled(isEnabled);
}
}  // namespace

// --- InGameCampProgress ---

void InGameCampProgress::InitializeProgressBar(UnitSummonType summonType, CardDifferentiateType cardDifferentiateType,
                                               Protocol::TeamDirection teamDirection, int shieldCurHp,
                                               float shieldMaxHp, int curHp, float maxHp, CardRarity unitRarity,
                                               int unitLevel, bool isLevelUIActive, bool isStartActive) {
    InGameUIProgressBase::InitializeProgressBar(summonType, cardDifferentiateType, teamDirection, shieldCurHp,
                                                shieldMaxHp, curHp, maxHp, unitRarity, unitLevel, isLevelUIActive,
                                                isStartActive);
    // Read before InitializeSharedUI, so that only the first pass records the full fill. Recording
    // it again would take a fill DrawValue had already scaled, and half a bar could then count as
    // full.
    const bool isFirst = !_isInitialize;
    InitializeSharedUI(_progressString, cardDifferentiateType, unitRarity, unitLevel);
    if (isFirst && _hpUI) _originProgressValue = _hpUI->fillAmount;
    const BattleModeType mode = StorageBattle::instance().battleMode();
    if ((mode == BattleModeType::WorldRaid && IsHiddenBossCamp()) || mode == BattleModeType::Wave) {
        if (_hpUI) _hpUI->fillAmount = _originProgressValue;
        if (_hpText) _hpText->SetText(kHiddenValueText);
        return;
    }
    DrawValue();
}

bool InGameCampProgress::UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool isDirecting) {
    if (!InGameUIProgressBase::UpdateValue(curMaxShieldHP, curShieldHP, curHP, isDirecting)) {
        // Without a redraw, hit points below 1 still have to empty the bar. The test uses the
        // argument, not the field.
        if (curHP < 1) {
            if (_hpUI) _hpUI->fillAmount = 0;
            if (_hpText) _hpText->SetText("0");
        }
        return false;
    }
    ShakeDirection(isDirecting);
    DrawValue();
    // Has to follow DrawValue, which has just written the real number and fill; both are replaced
    // before the method returns.
    if (StorageBattle::instance().battleMode() == BattleModeType::WorldRaid && IsHiddenBossCamp()) {
        if (_hpText) _hpText->SetText(kHiddenValueText);
        if (_hpUI) _hpUI->fillAmount = 1;
    }
    return true;
}

void InGameCampProgress::DrawValue() {
    if (_hpUI) _hpUI->fillAmount = _originProgressValue * Ratio(_curHP, _maxHP);
    // Hundreds, rounded up: 1 to 100 reads 1 and 250 reads 3, so a camp with hit points left does
    // not read 0.
    if (_hpText) _hpText->SetNumber(static_cast<long long>(std::ceil(_curHP * 0.01)));
}

// Checks only the object type and its side; the callers add the world raid test themselves.
bool InGameCampProgress::IsHiddenBossCamp() const {
    return _summonType == UnitSummonType::Camp && _teamDirection == StorageBattle::instance().enemiesTeamDirection();
}

void InGameCampProgress::SetActiveProgress(bool isActive) {
    InGameUIProgressBase::SetActiveProgress(isActive);
    ShowObject(_hpText, isActive);
}

void InGameCampProgress::ActiveHpProgress() {
    gameObject().SetLocalScale(engine::Vec3::One());
    gameObject().SetActive(true);
}

void InGameCampProgress::DeactiveHpProgress() {
    InGameUIProgressBase::DeactiveHpProgress();
    if (_hpText) _hpText->SetText("0");
    gameObject().SetActive(false);
}

// --- InGameUnitProgress ---

void InGameUnitProgress::InitializeProgressBar(UnitSummonType summonType, CardDifferentiateType cardDifferentiateType,
                                               Protocol::TeamDirection teamDirection, int shieldCurHp,
                                               float shieldMaxHp, int curHp, float maxHp, CardRarity unitRarity,
                                               int unitLevel, bool isLevelUIActive, bool isStartActive) {
    InGameUIProgressBase::InitializeProgressBar(summonType, cardDifferentiateType, teamDirection, shieldCurHp,
                                                shieldMaxHp, curHp, maxHp, unitRarity, unitLevel, isLevelUIActive,
                                                isStartActive);
    // Everything below is recorded once. A second pass would append the angles and positions
    // again, breaking the index they share with _tweenList, and could take a shrunken width as the
    // full one.
    const bool isFirst = !_isInitialize;
    InitializeSharedUI(_progressString, cardDifferentiateType, unitRarity, unitLevel);
    if (isFirst) {
        if (_hpUI) _originWidth = static_cast<float>(_hpUI->width);
        _widgetList = gameObject().GetComponentsInChildren<engine::UIWidget>();
        _tweenList = gameObject().GetComponentsInChildren<engine::TweenAlpha>();
        for (engine::TweenAlpha* tween : _tweenList) {
            _originAngle.push_back(tween->gameObject().localRotation().ToEuler());
            _originPos.push_back(tween->gameObject().localPosition());
        }
    }
    DrawWidths();
}

bool InGameUnitProgress::UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool isDirecting) {
    if (!InGameUIProgressBase::UpdateValue(curMaxShieldHP, curShieldHP, curHP, isDirecting)) {
        if (curShieldHP < 1 && _shieldUI) _shieldUI->width = 0;
        if (curHP < 1) {
            if (_hpUI) _hpUI->width = 0;
            if (_hpText) _hpText->SetText("0");
        }
        return false;
    }
    ShakeDirection(isDirecting);
    DrawWidths();
    if (_hpText) _hpText->SetNumber(_curHP / 100);
    return true;
}

// Maps the ratio onto 15 % to 100 % of the recorded width and cuts off the fraction. With a full
// width of 100, half the hit points give 0.5 * 0.85 + 0.15 = 0.575, so 57; a ratio of 0 still
// gives 15.
int InGameUnitProgress::WidthOf(int current, int maximum) const {
    return static_cast<int>(_originWidth * (Ratio(current, maximum) * (1 - kMinimumWidthShare) + kMinimumWidthShare));
}

void InGameUnitProgress::DrawWidths() {
    if (_shieldUI) {
        _shieldUI->width = WidthOf(_curShieldHP, _maxShieldHP);
        // An empty shield would still be 15 % wide, so it is made transparent instead.
        _shieldUI->SetAlpha(_curShieldHP >= 1 ? 1.0f : 0.0f);
    }
    if (_hpUI) _hpUI->width = WidthOf(_curHP, _maxHP);
}

void InGameUnitProgress::SetActiveProgress(bool isActive) {
    InGameUIProgressBase::SetActiveProgress(isActive);
    EnableWidget(_progressBG, isActive);
    EnableWidget(_shieldUI, isActive);
    EnableWidget(_hpUI, isActive);
    EnableWidget(_hpText, isActive);
    // Hiding leaves the fades alone. Showing stops them before alpha returns to 1, or a running
    // fade would overwrite it.
    if (!isActive) return;
    for (engine::TweenAlpha* tween : _tweenList) tween->SetEnabled(false);
    for (engine::UIWidget* widget : _widgetList) widget->SetAlpha(1);
}

void InGameUnitProgress::SetPartsShown(bool isShown) {
    ShowObject(_shieldUI, isShown);
    ShowObject(_hpUI, isShown);
    ShowObject(_lvLabel, isShown);
}

void InGameUnitProgress::ActiveHpProgress() {
    gameObject().SetLocalScale(engine::Vec3::One());
    SetPartsShown(true);
    for (engine::UIWidget* widget : _widgetList) widget->SetAlpha(1);
    // Puts a reused bar back as it was laid out. Index i means the same tween in all three lists.
    for (size_t i = 0; i < _tweenList.size(); ++i) {
        engine::TweenAlpha* tween = _tweenList[i];
        tween->ResetToBeginning();
        tween->SetEnabled(false);
        tween->gameObject().SetLocalPosition(_originPos[i]);
        tween->gameObject().SetLocalRotation(engine::Quat::Euler(_originAngle[i].x, _originAngle[i].y, _originAngle[i].z));
    }
}

void InGameUnitProgress::DeactiveHpProgress() {
    InGameUIProgressBase::DeactiveHpProgress();
    SetPartsShown(false);
    for (engine::TweenAlpha* tween : _tweenList) {
        // SetPartsShown has already switched off the shield, hit point and level objects, so
        // tweens on or below them are skipped and only what is still active fades.
        if (!tween->gameObject().activeInHierarchy()) continue;
        tween->delay = kFadeDelay;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace krov
