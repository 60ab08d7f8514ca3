#pragma once

#include <string>
#include <vector>

#include "battle/objects/views/InGameUIProgressBase.h"

namespace engine {
class TweenAlpha;
class UIWidget;
}  // namespace engine

namespace krov {

// The bar of camps and guardians: a fill with the hit points as a number,
// "???" where the battle hides them.
class InGameCampProgress : public InGameUIProgressBase {
public:
    void ActiveHpProgress() override;
    void DeactiveHpProgress() override;
    void InitializeProgressBar(UnitSummonType summonType, CardDifferentiateType cardDifferentiateType,
                               Protocol::TeamDirection teamDirection, int shieldCurHp, float shieldMaxHp, int curHp,
                               float maxHp, CardRarity unitRarity, int unitLevel, bool isLevelUIActive,
                               bool isStartActive) override;
    void SetActiveProgress(bool isActive) override;
    bool UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool isDirecting) override;

protected:
    bool CarriesShield() const override { return false; }

private:
    void DrawValue();
    // The raid boss: the enemies' camp of a world raid.
    bool IsHiddenBossCamp() const;

    const std::string _progressString = "hp_bar_";
    float _originProgressValue = 1;
};

// The bar of units and buildings: widths that shrink with the hit points and
// the shield, never below 15 % of the full width, and parts that fade out
// when the object leaves.
class InGameUnitProgress : public InGameUIProgressBase {
public:
    static constexpr float kMinimumWidthShare = 0.15f;
    static constexpr float kFadeDelay = 0.3f;

    void ActiveHpProgress() override;
    void DeactiveHpProgress() override;
    void InitializeProgressBar(UnitSummonType summonType, CardDifferentiateType cardDifferentiateType,
                               Protocol::TeamDirection teamDirection, int shieldCurHp, float shieldMaxHp, int curHp,
                               float maxHp, CardRarity unitRarity, int unitLevel, bool isLevelUIActive,
                               bool isStartActive) override;
    void SetActiveProgress(bool isActive) override;
    bool UpdateValue(int curMaxShieldHP, int curShieldHP, int curHP, bool isDirecting) override;

protected:
    bool CarriesHpNumber() const override { return false; }

private:
    void DrawWidths();
    int WidthOf(int current, int maximum) const;
    void SetPartsShown(bool isShown);

    const std::string _progressString = "hp_";
    float _originWidth = 0;
    std::vector<engine::UIWidget*> _widgetList;
    std::vector<engine::TweenAlpha*> _tweenList;
    std::vector<engine::Vec3> _originAngle;
    std::vector<engine::Vec3> _originPos;
};

}  // namespace krov
