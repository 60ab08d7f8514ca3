#pragma once

#include <memory>

#include "kingdom/cards/KingdomCardPage.h"

namespace engine {
class SpringPanel;
class UIGrid;
class UIScrollView;
}  // namespace engine

namespace krov {

// The kingdom's card shop: above, the cards the kingdom owns, with the same
// likes, donations and upgrades as the card page; below, the cards some
// kingdom level opens that the kingdom does not own yet, which the King buys
// with kingdom points. Works on the pooled record; it asks nothing on opening.
class KingdomCardDetailView : public KingdomCardPage {
public:
    enum class Parts : int { kDragPanel = 10, kKingdomDonationInfoToolTip = 90, kBackButton = 99 };
    enum class DragPanelParts : int { kDeckBaseUI = 1, kOwnedCardList = 2, kNotFoundCardListParent = 3 };
    enum class DeckBaseUIParts : int {
        kKingdomDonationInfoButton = 1,
        kSortCardDataButtonParent = 2,
        kLikeResetButtonForKing = 4,
    };
    enum class CardListParts : int { kGrid = 1 };

    void OpenView() override;
    void CloseView() override;
    void SetData() override;
    void SetUI() override;
    void SetCardListUI();
    // No control of the page's layout calls it.
    void BattleInfoViewButtonClick();

    // The height of a section of `count` cards on the grid.
    static float GetCardListHeight(const engine::UIGrid* grid, int count);
    void KingdomCardBuyButtonClickAction(std::shared_ptr<CardData> card, int price);
    void KingdomCardBuy();

    const CardList& ownedCardDataList() const { return _ownedCardDataList; }
    const CardList& notFoundCardDataList() const { return _notFoundCardDataList; }
    const ItemList& ownedCardList() const { return _ownedCardList; }
    const ItemList& notFoundCardList() const { return _notFoundCardList; }
    engine::GameObject* notFoundCardListParent() const { return _notFoundCardListParent.get(); }
    engine::GameObject* ownedCardListParent() const { return _ownedCardListParent.get(); }

protected:
    void OnInitialize() override;
    const CardList& OwnedCards() const override { return _ownedCardDataList; }
    bool MayResetLikes(const KingdomUserData* member) const override;
    bool CanJudgeLikeReset() const override;
    void ShowDonated(const CardData& card, engine::Vec3 worldPosition, uint64_t goldBefore) override;
    void ScrollToSelected(KingdomCardInfoItem& item) override;
    const char* ToolTipLogName() const override { return "KingdomNotFoundCardView"; }
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndexOf() const override {
        return _customTableKingdomPosition;
    }

private:
    void BindPageActions(KingdomCardInfoItem& item) override;
    void ScrollTo(engine::Vec3 target, float strength);

    engine::Ref<engine::GameObject> _scrollViewPanel;
    engine::Ref<engine::UIScrollView> _scrollView;
    engine::Ref<engine::SpringPanel> _scrollViewSpringPanel;
    CardList _ownedCardDataList;
    ItemList _ownedCardList;
    engine::Ref<engine::GameObject> _ownedCardListParent;
    engine::Ref<engine::UIGrid> _ownedCardListGrid;
    CardList _notFoundCardDataList;
    ItemList _notFoundCardList;
    engine::Ref<engine::GameObject> _notFoundCardListParent;
    engine::Ref<engine::UIGrid> _notFoundCardListGrid;
    std::shared_ptr<CardData> _currentKingdomBuyCardData;
    int _currentKingdomCardBuyCost = 0;
    float _firstLinePosY = 0;
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPosition;
};

}  // namespace krov
