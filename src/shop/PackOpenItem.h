#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animation;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class PackDirectionData;
enum class CardRarity : int;
enum class WealthType : int;

// The on-screen card of one reveal step: a framed icon with a count, five
// labels and the holding the step reaches. It animates in, fills itself from
// its step by what the step grants, and animates out.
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

    // The holding the item counts up to, and where the count stands now.
    uint64_t targetHolding() const { return _targetHolding; }
    uint64_t shownHolding() const { return _shownHolding; }
    const std::shared_ptr<PackDirectionData>& step() const { return _step; }

protected:
    void Update() override;

private:
    void FillWealth(const PackDirectionData& step);
    void FillCard(const PackDirectionData& step);
    void FillWealthFromCard(const PackDirectionData& step);
    void ShowWealthFromCardProgress(float progress);
    void ShowWealthFromCardFinal();
    engine::UILabel* Label(Parts part) const;
    engine::Routine DisappearRoutine();

    OpenItemType _openItemType = OpenItemType::kNormal;
    std::shared_ptr<PackDirectionData> _step;
    engine::Animation* _animation = nullptr;
    std::map<int, engine::GameObject*> _parts;
    std::map<int, engine::GameObject*> _frameParts;
    uint64_t _startHolding = 0;
    uint64_t _targetHolding = 0;
    uint64_t _shownHolding = 0;
    float _countElapsed = 0;
    float _countDelay = 0;
    bool _isCounting = false;
    bool _isPlayCoroutineDirection = false;
    bool _isInitialize = false;
};

}  // namespace krov
