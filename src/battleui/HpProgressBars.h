#pragma once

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
    InGameCampProgress() : InGameUIProgressBase("hp_bar_") {}

    void ActiveHpProgress() override;
    void DeactiveHpProgress() override;
    void SetActiveProgress(bool isActive) override;

protected:
    void KeepOrigin() override;
    void DrawStart() override;
    void DrawChange() override;

private:
    void DrawValue();
    // The raid boss (the enemies' camp of a world raid) and every camp bar of a wave battle.
    bool IsHiddenBossCamp() const;

    float _originProgressValue = 1;
};

// The bar of units and buildings: widths that shrink with the hit points and
// the shield, never below 15 % of the full width, and parts that fade out
// when the object leaves.
class InGameUnitProgress : public InGameUIProgressBase {
public:
    static constexpr float kMinimumWidthShare = 0.15f;
    static constexpr float kFadeDelay = 0.3f;

    InGameUnitProgress() : InGameUIProgressBase("hp_") {}

    void ActiveHpProgress() override;
    void DeactiveHpProgress() override;
    void SetActiveProgress(bool isActive) override;

protected:
    void KeepOrigin() override;
    void DrawStart() override;
    void DrawChange() override;
    void DrawUnchanged(int curShieldHP) override;

private:
    void DrawWidths();
    int WidthOf(int current, int maximum) const;
    void SetPartsShown(bool isShown);

    float _originWidth = 0;
    std::vector<engine::UIWidget*> _widgetList;
    std::vector<engine::TweenAlpha*> _tweenList;
    std::vector<engine::Vec3> _originAngle;
    std::vector<engine::Vec3> _originPos;
};

}  // namespace krov
