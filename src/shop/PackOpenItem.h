#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animation;
class Animator;
class UILabel;
class UIPanel;
}  // namespace engine

namespace krov {

class CardInfoGauge;
class PackDirectionData;
class TableCardData;
class WealthInfoBar;
enum class CardRarity : int;
enum class WealthType : int;

// The on-screen card of one reveal step: a framed icon with a count, five
// labels and below them the bar that counts the player's holding up (a gold,
// candy or kingdom point bar, or the card's copy gauge). It animates in,
// fills itself from its step by what the step grants, and animates out.
class PackOpenItem : public engine::Component {
public:
    enum class OpenItemType : int { kNormal = 0, kLegend = 1, kNewCard = 2 };
    enum class Parts : int {
        kRewardFrame = 3,
        kRewardName = 10,
        kRewardSubLabel = 11,
        kRewardCurrentLevel = 12,
        kInfoLabel = 13,
        kBigInfoLabel = 14,
        kInfoBarParent = 100
    };
    enum class RewardFrameParts : int {
        kIcon = 1,
        kValue = 2,
        kFrame = 3,
        kFrameBack = 4,
        kUnitTypeIcon = 5,
        kCardQuestionMark = 10,
        kPackOpenItemEffect = 20
    };
    enum class InfoBarType : int { kNone = 0, kGold = 1, kCandy = 2, kKingdomPoint = 3, kCard = 4 };
    enum class WealthFromCardDirectionSequence : int {
        kNone = 0,
        kCardInfoGaugeAppear = 1,
        kCardInfoGaugeDisappear = 2,
        kWealthInfoGaugeAppear = 3,
        kWealthDirection = 4,
        kDirectionEnd = 5
    };
    static constexpr const char* GOLD_INFO_BAR_PATH = "UIComponentPrefab/GoldInfoBar";
    static constexpr const char* CANDY_INFO_BAR_PATH = "UIComponentPrefab/CandyInfoBar";
    static constexpr const char* KINGDOM_POINT_INFO_BAR_PATH = "UIComponentPrefab/KingdomPointInfoBar";
    static constexpr float kDisappearSeconds = 0.4f;

    OpenItemType openItemType() const { return _openItemType; }
    void SetOpenItemType(OpenItemType type) { _openItemType = type; }

    void Initialize();
    void SetDataWithDirection(std::shared_ptr<PackDirectionData> step);
    bool IsPlayAnimation() const;
    void PlayAppearDirection();
    // Settles the item at once: the animation at its end, every count at its final value.
    void StopAppearDirection();
    void PlayDisappearDirection();
    void EndDirection();

    void SetBaseUI(int gainQuantity, const std::string& iconName, const std::string& frameName,
                   const std::string& frameBackgroundName, CardRarity cardBackRarity, bool isCard);
    void SetRewardInfoLabel(const std::string& rewardName, const std::string& rewardSubLabelText,
                            const std::string& rewardCurrentLevelText, const std::string& infoLabelText,
                            const std::string& bigInfoLabelText);
    static std::string GetWealthTextureImageName(WealthType wealthType);
    // Resets the object's alpha tween (added when it has none) and plays it from `from` to `to`.
    static engine::TweenAlpha* SetTweenAlpha(engine::GameObject* target, float from, float to, float duration,
                                             float delay);

    const std::shared_ptr<PackDirectionData>& step() const { return _step; }
    // The bar of the type, created at initialisation; none before it or for kNone.
    WealthInfoBar* wealthInfoBar(InfoBarType type) const;
    CardInfoGauge* cardInfoGauge() const { return _cardInfoGauge.get(); }
    WealthFromCardDirectionSequence wealthFromCardSequence() const { return _sequence; }

private:
    engine::Routine RevealRoutine();
    // The reveal animation jumps to its end and stops.
    void FinishAnimation();
    void FillWealth(const PackDirectionData& step);
    void FillCard(const PackDirectionData& step);
    void FillWealthFromCard(const PackDirectionData& step);
    // The card's frame, icon, unit type and labels; none when the card has no row.
    const TableCardData* SetCardUI(const PackDirectionData& step, int shownCount, const char* where);
    engine::Routine WealthFromCardRoutine(const TableCardData* row);
    void SetWealthFromCardLabels(uint64_t gained, uint64_t current);
    void ShowInfoBar(InfoBarType type);
    void HideInfoBars();
    engine::GameObject* Part(Parts part) const;
    engine::UILabel* Label(Parts part) const;
    engine::UILabel* CountLabel() const;
    engine::Routine DisappearRoutine();

    OpenItemType _openItemType = OpenItemType::kNormal;
    std::shared_ptr<PackDirectionData> _step;
    engine::Animation* _animation = nullptr;
    std::map<int, engine::GameObject*> _parts;
    std::map<int, engine::GameObject*> _frameParts;
    std::map<Parts, engine::Vec3> _homePositions;
    std::map<InfoBarType, engine::Ref<engine::GameObject>> _infoBarByType;
    std::map<InfoBarType, engine::Ref<WealthInfoBar>> _wealthInfoBars;
    engine::Ref<CardInfoGauge> _cardInfoGauge;
    WealthFromCardDirectionSequence _sequence = WealthFromCardDirectionSequence::kNone;
    bool _isPlayCoroutineDirection = false;
    bool _isInitialize = false;
};

// The holder of the three-dimensional pack object beside the reveal items.
class PackOpenItemBody : public engine::Component {
public:
    enum class Parts : int { kPackObjectParent = 1 };
    enum class PackObjectParts : int { kAnimatorParent = 0 };

    void Initialize();
    // Replaces the pack object with the one at `packObjectPath` and plays its opening.
    void SetData(const std::string& packObjectPath);
    void StartDirecting();

    engine::GameObject* currentPackObject() const { return _currentPackObject.get(); }

private:
    engine::Ref<engine::GameObject> _packObjectParent;
    std::string _packObjectPath;
    engine::Ref<engine::GameObject> _currentPackObject;
    engine::Ref<engine::Animator> _packAnimator;
    bool _isInitialize = false;
};

}  // namespace krov
