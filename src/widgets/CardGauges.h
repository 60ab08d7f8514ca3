#pragma once

#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
class UITweener;
class UIWidget;
}  // namespace engine

namespace krov {

// The copies of a card held against what its next level needs ("12/20"),
// coloured by whether the level-up is in reach or the card is at its top
// level. Count-ups run as the routine "GainEffect" (the win/lose one
// unnamed) while the gauge is active; the shown value persists, so a
// stopped count-up resumes from it.
class CardInfoGauge : public engine::Component {
public:
    enum class Parts : int { kSlider = 1, kValueLabel = 2, kUpgradeFX = 3, kArrow = 4 };

    static constexpr float DIRECTION_TIME = 0.75f;
    static constexpr std::string_view UPGRADE_DEACTIVATE_SLIDER = "card_blue_gauge_bg";
    static constexpr std::string_view UPGRADE_ACTIVATE_SLIDER = "card_green_gauge_bg";
    static constexpr std::string_view MAX_LEVEL_CARD_SLIDER = "card_gauge_max_bg";
    static constexpr std::string_view PlUNDER_LOSE_SLIDER = "card_red_gauge_bg";
    static constexpr std::string_view UPGRADE_DEACTIVATE_ARROW = "battle_deck_card_lv_up_disabledn_icon";
    static constexpr std::string_view UPGRADE_ACTIVATE_ARROW = "battle_deck_card_lv_up_activation_icon";
    static constexpr std::string_view MAX_LEVEL_IMAGE = "battle_deck_card_lv_up_max_icon";

    void Initialize();
    void SetData(int currentQuantity, int maxQuantity, bool isMaxLevel, bool isUpgradeAbleFxActive,
                 bool isUpgradeAbleTweenActive);
    void UpdateDataWithDirection(int currentQuantity, bool isUpgradeAbleFxActive, bool isUpgradeAbleTweenActive,
                                 float startDelay);
    void StopDirection();
    void SetDirectionTime(float directionTime) { _directionTime = directionTime; }
    void SetPlunderData(int currentQuantity, int maxQuantity, bool isWin);
    void PlunderUpdateDataWithDirection(int currentQuantity, bool isWin, float startDelay);

    engine::UIWidget* uiWidget() const { return _uiWidget.get(); }
    float directionTime() const { return _directionTime; }
    int shownQuantity() const { return _prevQuantity; }
    bool isUpgradeAbleTweenActivate() const { return _isUpgradeAbleTweenActivate; }

private:
    void SetUI(int current, int max, bool isMaxLevel, bool isUpgradeAbleFxActive, bool isUpgradeAbleTweenActive);
    void SetUI(int current) { SetUI(current, _maxQuantity, _isMaxLevel, _isUpgradeAbleFxActive, _isUpgradeAbleTweenActive); }
    void SetPlunderUI(int current, int max, bool isWin);
    void SetArrowTweenersEnable(bool isEnable);
    void SetBarValue(float value);
    void SetLabel(int current, int max, float r, float g, float b);
    // Counts the shown quantity to the target; `plunder` draws the win/lose form.
    engine::Routine CountUp(float startDelay, bool plunder, bool isWin);

    engine::Ref<engine::UIWidget> _uiWidget;
    engine::Ref<engine::UISprite> _gaugeSliderForeground;
    engine::Ref<engine::UIProgressBar> _gaugeSlider;
    engine::Ref<engine::UILabel> _gaugeValueLabel;
    engine::Ref<engine::GameObject> _upgradeAbleFX;
    engine::Ref<engine::UISprite> _arrowSprite;
    std::vector<engine::Ref<engine::UITweener>> _arrowTweeners;
    bool _isInitialize = false;
    int _currentQuantity = 0;
    int _prevQuantity = 0;
    int _maxQuantity = 0;
    bool _isMaxLevel = false;
    bool _isUpgradeAbleFxActive = false;
    bool _isUpgradeAbleTweenActive = false;
    bool _isUpgradeAbleTweenActivate = false;
    float _directionTime = DIRECTION_TIME;
};

// A card's arena trophies within the band of its card rank, the rank, a
// rank-up mark and a hot-time buff icon. A band runs from its start
// trophies up to (not including) its end.
class CardRankGauge : public engine::Component {
public:
    enum class Parts : int { kSlider = 1, kTrophyValue = 2, kRankValue = 3, kUp = 10, kHotTimeBuffIcon = 21 };

    static constexpr float DIRECTION_TIME = 1.25f;

    void Initialize();
    void SetData(int currentTrophy, int currentStartTrophy, int currentMaxTrophy, int currnetRank, bool isWin);
    void UpdateDataWithDirection(bool isHotTimeBuff, int currentTrophy, int currentStartTrophy, int currentMaxTrophy,
                                 int currentRank, float startDelay);
    void StopDirection();

    float directionTime() const { return _directionTime; }
    int currentRank() const { return _currentRank; }

private:
    void SetUI(int trophy, int startTrophy, int maxTrophy, int rank);
    engine::Routine CountUp(float startDelay);

    engine::Ref<engine::UIProgressBar> _gaugeSlider;
    engine::Ref<engine::UILabel> _gaugeValueLabel;
    engine::Ref<engine::UILabel> _rankValue;
    engine::Ref<engine::GameObject> _upObject;
    engine::Ref<engine::GameObject> _hotTimeBuffIcon;
    bool _isInitialize = false;
    int _currentTrophy = 0, _currentStartTrophy = 0, _currentMaxTrophy = 0, _currentRank = 0;
    int _prevTrophy = 0, _prevStartTrophy = 0, _prevMaxTrophy = 0, _prevRank = 0;
    int _maxRank = 0;
    bool _isWin = false;
    bool _isHotTime = false;
    float _directionTime = DIRECTION_TIME;
};

}  // namespace krov
