#pragma once

#include "framework/PopupBase.h"
#include "lobby/topbar/LevelInfoGaugeBase.h"

namespace krov {

// The account level: bar, "exp/max" text and level label; a level gained
// opens the level-up popup.
class UserLevelInfoGauge final : public LevelInfoGaugeBase {
public:
    enum class Parts : int { kSlider = 1, kValueLabel = 2, kLevel = 10 };
    static constexpr int32_t BLOCK_KEY = 193785;

    const engine::UILabel* levelLabel() const { return _userLevel; }

protected:
    int32_t blockKey() const override { return BLOCK_KEY; }
    int ReadMaxLevel() const override;
    int GetMaxExp(int level) const override;
    void InitializeParts(const std::map<int, engine::GameObject*>& parts) override;
    void DrawLevel(int level) override;
    void OnAfterLevelReached() override;

private:
    engine::UILabel* _userLevel = nullptr;
};

// The popup the account gauge opens at a level reached (popup 322); it is
// built where the cards' stat lines are at hand.
class UserLevelUpPopupBase : public PopupBase {
public:
    virtual void SetData(int prevLevel, int currLevel, int tier) = 0;
};

}  // namespace krov
