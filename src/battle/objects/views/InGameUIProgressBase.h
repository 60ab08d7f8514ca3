#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "wire/protocol/BattleRecords.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class CardDifferentiateType : int;
enum class CardRarity : int;
enum class UnitSummonType : int;

// The hit-point bar that floats above a field object. It keeps the values
// (hit points and shield at 100 times their shown value) and decides when
// the bar must be redrawn; the bar kinds of the battle interface draw it.
// The object views feed it every frame and show or hide it on events.
class InGameUIProgressBase : public engine::Component {
public:
    enum class Parts : int { Background = 0, ShieldHP = 1, HP = 2, UnitLv = 3, LvBg = 4, HPValueText = 11 };
    static constexpr float kDeactiveDelay = 2;
    static constexpr float kShakeTime = 0.4f;

    virtual void ActiveHpProgress() = 0;
    // Hides the bar 2 s later unless it becomes active again first.
    virtual void DeactiveHpProgress();
    // Takes the object's values for a new object and shows or hides the bar.
    virtual void InitializeProgressBar(UnitSummonType summonType, CardDifferentiateType cardDifferentiateType,
                                       Protocol::TeamDirection teamDirection, int shieldCurHp, float shieldMaxHp,
                                       int curHp, float maxHp, CardRarity unitRarity, int unitLevel,
                                       bool isLevelUIActive, bool isStartActive);
    virtual void SetActiveProgress(bool isActive);
    // Takes the object's values; true when the bar changed and must be redrawn.
    virtual bool UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool isDirecting);
    // True when the bar was last handed these values and found nothing to
    // redraw: handing them again would change nothing, so the views skip it.
    bool IsSettledAt(int curMaxShieldHP, int curShieldHP, int curHP) const {
        return _isSettled && _settledMaxShieldHP == curMaxShieldHP && _settledShieldHP == curShieldHP &&
               _settledHP == curHP;
    }
    void DeactiveThisBar();
    void ShakeDirectionComplete() { _isShakeDirecting = false; }

    // The bar's display object, which a warp shrinks and hides.
    virtual engine::GameObject* barObject() { return owner(); }
    bool isActiveProgress() const { return _isActiveProgress; }
    int curHP() const { return _curHP; }
    int maxHP() const { return _maxHP; }
    int curShieldHP() const { return _curShieldHP; }
    int maxShieldHP() const { return _maxShieldHP; }

protected:
    InGameUIProgressBase() = default;

    // The drawing both kinds share at initialisation: the parts (found the
    // first time), the side's colour on the level badge and on the hit
    // points' sprite `progressString` + colour, and the level.
    void InitializeSharedUI(const std::string& progressString, CardDifferentiateType cardDifferentiateType,
                            CardRarity unitRarity, int unitLevel);
    // The shake of a redrawn bar, unless one is running or the change is not directed.
    void ShakeDirection(bool isDirecting);

    const std::string _lvBGString = "hp_lv_icon_";
    const engine::Vec3 _vcShake{0, 0, 10};
    engine::UISprite* _progressBG = nullptr;
    engine::UISprite* _shieldUI = nullptr;
    engine::UISprite* _hpUI = nullptr;
    engine::UILabel* _lvLabel = nullptr;
    engine::UISprite* _lvBg = nullptr;
    engine::UILabel* _hpText = nullptr;
    int _prevHP = 0, _curHP = 0, _maxHP = 0;
    int _curShieldHP = 0, _maxShieldHP = 0;
    bool _isActiveProgress = false;
    bool _isShakeDirecting = false;
    bool _isLevelUIActive = true;
    UnitSummonType _summonType{};
    Protocol::TeamDirection _teamDirection = Protocol::TeamDirection::NONE_TD;
    bool _isInitialize = false;

private:
    void Settle(bool isSettled, int curMaxShieldHP, int curShieldHP, int curHP) {
        _isSettled = isSettled;
        _settledMaxShieldHP = curMaxShieldHP;
        _settledShieldHP = curShieldHP;
        _settledHP = curHP;
    }

    void InitializeParts();
    // Whether the bar carries the hit-point number (child 11): camp bars only.
    virtual bool CarriesHpNumber() const { return true; }
    // Whether the bar carries the shield (child 1): unit bars only.
    virtual bool CarriesShield() const { return true; }
    void CancelDeactiveThisBar();

    bool _isSettled = false;
    int _settledMaxShieldHP = 0, _settledShieldHP = 0, _settledHP = 0;
    engine::PunchKeeper _shake;
    int _deactiveThisBarCall = 0;
};

}  // namespace krov
