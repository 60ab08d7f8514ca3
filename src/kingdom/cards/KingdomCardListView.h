#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "framework/ContentsUIBase.h"
#include "framework/OrderedMap.h"
#include "kingdom/cards/KingdomCardInfoItem.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UIPanel;
}  // namespace engine

namespace krov {

enum class CardRarity : int;

class CardData;
class KingdomData;
class SortCardDataButton;
class UIMultiPurposeObject;
struct KingdomHistoryData;

// The kingdom's card and donation page: every card the kingdom owns, with
// likes, donations of the member's own copies, upgrades for those with the
// right, the King's like reset, the member's donation allowance of the day,
// and the kingdom's history. Opened only through SetHistoryDataWithOpen,
// which reloads the kingdom and its history first.
class KingdomCardListView : public ContentsUIBase, public ContentsRefreshView {
public:
    enum class Parts : int {
        kBattleInfoViewButton = 1,
        kCardViewButton = 2,
        kInfoButton = 3,
        kLikeResetButtonForKing = 4,
        kCardListParent = 10,
        kSortCardDataButtonParent = 11,
        kKingdomDonationToolTip = 90,
        kBackButton = 99,
    };
    enum class LikeResetButtonType : int { kNormal = 1, kDisable = 2 };
    enum class CardListParts : int { kGrid = 1 };
    static constexpr float CARD_BUTTON_SIZE = 100.0f;
    using ItemType = KingdomCardInfoItem::CardInfoItemType;

    void SetHistoryDataWithOpen(std::function<void()> endAction = {});
    void OpenView() override;
    void CloseView() override;
    void RefreshView() override;
    void SetData();
    void SetUI();

    void SelectCardItem();
    void DeselectCurrentItem();
    void ScrollFinish() { DeselectCurrentItem(); }

    void KingdomCardInfoButtonClickAction(std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot,
                                          ItemType itemType);
    void KingdomCardLikeButtonClickAction(std::shared_ptr<CardData> card) { ProcessKingdomCardLike(std::move(card), true); }
    void KingdomCardLikeCancelButtonClickAction(std::shared_ptr<CardData> card) {
        ProcessKingdomCardLike(std::move(card), false);
    }
    void KingdomCardDonateButtonClick(std::shared_ptr<CardData> card, engine::Vec3 worldPosition, int quantity);
    void KingdomCardUpgradeButtonClick(std::shared_ptr<CardData> card);

    void BattleInfoViewButtonClick();
    void InfoButtonClick();
    void CardLikeResetButtonClick();
    void KingdomDonationToolTipButtonClick();
    void SortCardDataButtonClick();
    void BackButtonClick();

    const std::vector<std::shared_ptr<CardData>>& kingdomCardDataList() const { return _kingdomCardDataList; }
    const std::vector<engine::Ref<KingdomCardInfoItem>>& kingdomCardInfoItemList() const { return _kingdomCardInfoItemList; }
    const std::vector<std::shared_ptr<KingdomHistoryData>>& kingdomHistoryDataList() const { return _kingdomHistoryDataList; }
    KingdomCardInfoItem* currentSelectItem() const { return _currentSelectItem.get(); }

protected:
    void OnInitialize() override;

private:
    void SetCardListUI();
    void SetKingdomDonationToolTip();
    bool HasKingdomCardLike() const;
    bool IsListed(const CardData* card) const;
    KingdomCardInfoItem* CreateCardInfoItem();
    void ProcessKingdomCardLike(std::shared_ptr<CardData> card, bool isLike);
    void RequestKingdomCardLikeReset();
    void RequestKingdomCardLevelUp(std::shared_ptr<CardData> card);
    void ScrollTo(engine::Vec3 target, float strength);

    engine::Ref<engine::GameObject> _cardLikeResetButton;
    engine::Ref<engine::GameObject> _cardLikeResetDisableButton;
    engine::Ref<engine::GameObject> _cardScrollViewPanel;
    engine::Ref<engine::UIGrid> _kingdomCardListGrid;
    std::vector<engine::Ref<KingdomCardInfoItem>> _kingdomCardInfoItemList;
    engine::Ref<SortCardDataButton> _sortCardDataButton;
    engine::Ref<UIMultiPurposeObject> _kingdomDonationToolTip;
    std::vector<std::shared_ptr<KingdomHistoryData>> _kingdomHistoryDataList;
    std::shared_ptr<KingdomData> _kingdomData;
    OrderedMap<CardRarity, int> _kingdomUserDonationLimitDictionary;  // the most copies of a rarity a day
    bool _hasDonationLimits = false;
    OrderedMap<CardRarity, int> _kingdomUserDonationCountDictionary;
    int _kingdomUserDailyTotalDonationLimitCount = 0;
    int _kingdomUserDailyTotalDonationCount = 0;
    std::vector<std::shared_ptr<CardData>> _kingdomCardDataList;
    engine::Ref<KingdomCardInfoItem> _currentSelectItem;
    engine::Vec3 _firstLinePos;
    bool _isKingdomToolTipActive = false;
};

}  // namespace krov
