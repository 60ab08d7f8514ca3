#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kingdom/cards/KingdomCardPage.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class SpringPanel;
class UIGrid;
class UIScrollView;
}  // namespace engine

namespace krov {

class KingdomHistoryData;
class KingdomHistorySimpleInfoData;

// The kingdom's card and donation page: every card the kingdom owns, with
// likes, donations of the member's own copies, upgrades for those with the
// right, the King's like reset, the member's donation allowance of the day,
// and the kingdom's history. Opened only through SetHistoryDataWithOpen,
// which reloads the kingdom and its history first. A list view: its own list
// holds the history, the card grid scrolls apart from it.
class KingdomCardListView : public ListViewerOwner<KingdomCardPage> {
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
    enum class CardListParts : int { kGrid = 1 };
    // The children of the sort control's choice list: the chosen criterion's
    // label and the button that drops the list down. The control finds them.
    enum class CardListSortParts : int { kLabel = 1, kSortButton = 2 };

    void SetHistoryDataWithOpen(std::function<void()> endAction = {});
    void OpenView() override;
    void CloseView() override;
    void SetData() override;
    void SetUI() override;
    void SetCardListUI();
    void BattleInfoViewButtonClick();

    const CardList& kingdomCardDataList() const { return _kingdomCardDataList; }
    const ItemList& kingdomCardInfoItemList() const { return _kingdomCardInfoItemList; }
    const std::vector<std::shared_ptr<KingdomHistoryData>>& kingdomHistoryDataList() const { return _kingdomHistoryDataList; }

protected:
    void OnInitialize() override;
    const CardList& OwnedCards() const override { return _kingdomCardDataList; }
    bool MayResetLikes(const KingdomUserData* member) const override;
    void ShowDonated(const CardData& card, engine::Vec3 worldPosition, uint64_t goldBefore) override;
    void ScrollToSelected(KingdomCardInfoItem& item) override;
    const char* ToolTipLogName() const override { return "KingdomCardListView"; }
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndexOf() const override {
        return _customTableKingdomPositionData;
    }

private:
    static constexpr int HISTORY_SIMPLE_INFO_GAP = 50;
    void ScrollTo(engine::Vec3 target, float strength);
    // The history in the history list, its last entry at the top.
    void SetSimpleInfoList();

    engine::Ref<engine::GameObject> _cardScrollViewPanel;
    engine::Ref<engine::UIScrollView> _cardScrollView;
    engine::Ref<engine::SpringPanel> _cardScrollViewSpringPanel;
    engine::Ref<engine::UIGrid> _kingdomCardListGrid;
    ItemList _kingdomCardInfoItemList;
    std::vector<std::shared_ptr<KingdomHistoryData>> _kingdomHistoryDataList;
    bool _hasHistory = false;
    std::vector<std::shared_ptr<KingdomHistorySimpleInfoData>> _historyItems;
    CardList _kingdomCardDataList;
    engine::Vec3 _firstLinePos;
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPositionData;
};

}  // namespace krov
