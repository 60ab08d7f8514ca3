#include "battle/objects/views/InGameUIProgressBase.h"

#include <algorithm>
#include <string_view>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/BattleEnums.h"
#include "rules/CardRules.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {
// The local position a hidden bar waits at, away from the field.
constexpr engine::Vec3 kParkedPosition{5000, 5000, 0};
}  // namespace

void InGameUIProgressBase::InitializeProgressBar(UnitSummonType summonType,
                                                 CardDifferentiateType /*cardDifferentiateType*/,
                                                 Protocol::TeamDirection teamDirection, int shieldCurHp,
                                                 float shieldMaxHp, int curHp, float maxHp, CardRarity /*unitRarity*/,
                                                 int /*unitLevel*/, bool isLevelUIActive, bool isStartActive) {
    _summonType = summonType;
    _teamDirection = teamDirection;
    _curShieldHP = shieldCurHp;
    _maxShieldHP = static_cast<int>(shieldMaxHp * 100);
    _curHP = curHp;
    _maxHP = _prevHP = static_cast<int>(maxHp * 100);
    // A bar set up for a new object while it shook stops shaking: the shake
    // would turn it on, and the next shake would take that turn for its rest.
    _shake.Stop();
    gameObject().SetLocalRotation(engine::Quat::Identity());
    _isLevelUIActive = isLevelUIActive;
    CancelDeactiveThisBar();
    _isShakeDirecting = false;
    _isSettled = false;
    _isActiveProgress = isStartActive;
    gameObject().SetActive(isStartActive);
}

bool InGameUIProgressBase::UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool /*isDirecting*/) {
    const int givenShieldHP = curShieldHP;
    _maxShieldHP = curMaxShieldHP;
    if (curShieldHP < 1) curShieldHP = _curShieldHP = 0;
    if (curHP < 1) {
        _curHP = 0;
        Settle(false, 0, 0, 0);
        return true;
    }
    // Without a shield a change is drawn on two refreshes: the second one
    // still finds the value before it. Hit points at rest count as such only
    // when they match both the value drawn and the one before it, so that hit
    // points above the bar's maximum come to rest instead of redrawing (and
    // shaking) for ever, and a return to the earlier value is still drawn.
    const int shownHP = std::min(_maxHP, curHP);
    const bool isHPAtRest = shownHP == _curHP && shownHP == _prevHP;
    if ((curShieldHP == _curShieldHP && curShieldHP > 0) || (curShieldHP == 0 && isHPAtRest)) {
        _curShieldHP = curShieldHP;
        Settle(true, curMaxShieldHP, givenShieldHP, curHP);
        return false;
    }
    _curShieldHP = curShieldHP;
    if (!_isActiveProgress) SetActiveProgress(true);
    _prevHP = _curHP;
    _curHP = shownHP;
    Settle(false, 0, 0, 0);
    return true;
}

void InGameUIProgressBase::SetActiveProgress(bool isActive) {
    _isActiveProgress = isActive;
    gameObject().SetActive(true);
    CancelDeactiveThisBar();
}

void InGameUIProgressBase::DeactiveHpProgress() {
    _isActiveProgress = false;
    CancelDeactiveThisBar();
    // A timed call, not a routine: a bar already hidden is still parked when its time comes.
    _deactiveThisBarCall = engine::Engine::Current().CallLater(*this, kDeactiveDelay, [this] { DeactiveThisBar(); });
}

void InGameUIProgressBase::CancelDeactiveThisBar() {
    if (_deactiveThisBarCall == 0) return;
    engine::Engine::Current().CancelCall(_deactiveThisBarCall);
    _deactiveThisBarCall = 0;
}

void InGameUIProgressBase::DeactiveThisBar() {
    gameObject().SetActive(false);
    gameObject().SetLocalPosition(kParkedPosition);
}

void InGameUIProgressBase::InitializeParts() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [](Parts number) { return static_cast<int>(number); };
    _progressBG = PartOf<engine::UISprite>(parts, part(Parts::Background));
    if (CarriesShield()) _shieldUI = PartOf<engine::UISprite>(parts, part(Parts::ShieldHP));
    _hpUI = PartOf<engine::UISprite>(parts, part(Parts::HP));
    _lvLabel = PartOf<engine::UILabel>(parts, part(Parts::UnitLv));
    _lvBg = PartOf<engine::UISprite>(parts, part(Parts::LvBg));
    if (CarriesHpNumber()) _hpText = PartOf<engine::UILabel>(parts, part(Parts::HPValueText));
}

void InGameUIProgressBase::InitializeSharedUI(const std::string& progressString,
                                              CardDifferentiateType cardDifferentiateType, CardRarity unitRarity,
                                              int unitLevel) {
    InitializeParts();
    const std::string_view colour =
        _teamDirection == StorageBattle::instance().alliesTeamDirection() ? "blue" : "red";
    const std::string_view villain = cardDifferentiateType == CardDifferentiateType::Villain ? "_villain" : "";
    // Spelt into the names a reused bar already holds, which keep their room.
    if (_lvBg) _lvBg->spriteName.assign(_lvBGString).append(colour).append(villain);
    if (_hpUI) _hpUI->spriteName.assign(progressString).append(colour);
    if (_lvLabel) _lvLabel->SetText(std::to_string(KROVUtil::GetCardUILevel(unitRarity, unitLevel)));
    const engine::Vec3 levelScale = _isLevelUIActive ? engine::Vec3::One() : engine::Vec3{0, 0, 0};
    if (_lvLabel) _lvLabel->gameObject().SetLocalScale(levelScale);
    if (_lvBg) _lvBg->gameObject().SetLocalScale(levelScale);
}

void InGameUIProgressBase::ShakeDirection(bool isDirecting) {
    if (!isDirecting || _isShakeDirecting) return;
    _isShakeDirecting = true;
    bool isNew = false;
    engine::TweenPunch* shake =
        _shake.Punch(gameObject(), engine::TweenPunch::Target::Rotation, _vcShake, kShakeTime, &isNew);
    if (isNew) shake->onFinished.Add([this] { ShakeDirectionComplete(); });
}

}  // namespace krov
