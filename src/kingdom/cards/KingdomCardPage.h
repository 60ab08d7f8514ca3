#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "framework/ContentsUIBase.h"
#include "framework/OrderedMap.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "tables/indexes/KingdomIndexes.h"

namespace engine {
class GameObject;
class UIGrid;
}  // namespace engine

namespace krov {

enum class CardRarity : int;
enum class UIPopupNo : int;

class CardData;
class KingdomData;
class KingdomUserData;
class TableKingdomData;
class TableKingdomInfoData;
enum class KingdomAuthorityType : int;
class SortCardDataButton;
class UIMultiPurposeObject;

// What the two kingdom card pages share: the kingdom's owned cards with
// likes, donations, upgrades and the information popup, the like reset,
// the member's donation allowance and its tooltip, the sort control and the
// selection. Each page lays out its own sections.
class KingdomCardPage : public ContentsUIBase, public ContentsRefreshView {
public:
    static constexpr float CARD_BUTTON_SIZE = 100.0f;
    // The two children of a page's like-reset part.
    enum class LikeResetButtonType : int { kNormal = 1, kDisable = 2 };
    using ItemType = KingdomCardInfoItem::CardInfoItemType;
    using CardList = std::vector<std::shared_ptr<CardData>>;
    using ItemList = std::vector<engine::Ref<KingdomCardInfoItem>>;

    void RefreshView() override;
    virtual void SetData() = 0;
    virtual void SetUI() = 0;

    // A tap on an item; the only handler of its tap.
    virtual void SelectCardItem();
    void DeselectCurrentItem();
    void ScrollFinish() { DeselectCurrentItem(); }

    // The information popup, with the buttons the member's rights and the card's specials call for.
    virtual void KingdomCardInfoButtonClickAction(std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot,
                                                  ItemType itemType);
    void KingdomCardLikeButtonClickAction(std::shared_ptr<CardData> card) { ProcessKingdomCardLike(std::move(card), true); }
    void KingdomCardLikeCancelButtonClickAction(std::shared_ptr<CardData> card) {
        ProcessKingdomCardLike(std::move(card), false);
    }
    void KingdomCardDonateButtonClick(std::shared_ptr<CardData> card, engine::Vec3 worldPosition, int quantity);
    void KingdomCardUpgradeButtonClick(std::shared_ptr<CardData> card);
    virtual void KingdomCardSpecialButtonClickAction(std::shared_ptr<CardData> card);

    void InfoButtonClick();
    void CardLikeResetButtonClick();
    void KingdomDonationToolTipButtonClick();
    void SortCardDataButtonClick();
    void BackButtonClick();

    KingdomCardInfoItem* currentSelectItem() const { return _currentSelectItem.get(); }

protected:
    // The owned cards the like, donation and reset steps accept.
    virtual const CardList& OwnedCards() const = 0;
    // Who may reset the likes of the kingdom's cards.
    virtual bool MayResetLikes(const KingdomUserData* member) const = 0;
    // Whether the page can tell who may reset at all; without that nothing happens.
    virtual bool CanJudgeLikeReset() const { return true; }
    // What the page shows after a donation was accepted.
    virtual void ShowDonated(const CardData& card, engine::Vec3 worldPosition, uint64_t goldBefore) = 0;
    virtual void ScrollToSelected(KingdomCardInfoItem& item) = 0;
    // The member-rights index, or none; a page that keeps one from set-up answers with it.
    virtual std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndexOf() const;
    // Whether the member's type holds the right; never without the rights index.
    bool MemberHasRight(const KingdomUserData* member, KingdomAuthorityType right) const;
    // The page's name in the tooltip's log lines.
    virtual const char* ToolTipLogName() const = 0;
    // Whether the member may upgrade the kingdom's cards; a refusal has been told.
    virtual bool AllowsUpgrade() const;
    // Opens the information popup `no` on the card; the use button calls
    // `useAction`. The slot-special and fusion buttons get no action here.
    void OpenKingdomCardInfoPopup(UIPopupNo no, std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot,
                                  ItemType itemType, std::function<void(std::shared_ptr<CardData>)> useAction);
    // The height the scroll panel springs to so that an item at list height
    // `itemY` shows in full; none when it already does.
    static std::optional<float> ScrollTargetY(const engine::GameObject& panel, float firstLineY, float itemY,
                                              float cellHeight);
    // Stops the panel's spring and puts it back at `top` with the window it
    // clips, as a drag moves both; the scrolled cards show from their top again.
    static void ResetScrollPosition(engine::GameObject& panel, engine::Vec3 top);
    // The kingdom's costume slot of the card, or none.
    std::shared_ptr<CardSlotData> SlotOf(const CardData& card) const;

    // The controls both pages bind the same way.
    void BindCommonParts(engine::GameObject* infoButton, engine::GameObject* likeReset, engine::GameObject* sortParent,
                         engine::GameObject* toolTip, engine::GameObject* backButton);
    // The owned cards of the pooled record, as card records.
    CardList OwnedCardsOfKingdom() const;
    void FillDonationData();
    // The shown copies follow the pooled cards the replies change in place.
    void SyncCards(CardList& cards) const;
    // Matches the items to the cards and fills them as owned cards.
    void FillOwnedItems(ItemList& items, const CardList& cards, engine::UIGrid* grid);
    // Shows as many items as there are cards, creating the missing ones and hiding the rest.
    void SetCardObjectList(const CardList& cards, ItemList& items, engine::UIGrid* grid);
    void SetLikeResetButtons(bool mayReset);
    void SetKingdomDonationToolTip();
    bool HasKingdomCardLike() const;
    bool IsOwned(const CardData* card) const;

    engine::Ref<SortCardDataButton> _sortCardDataButton;
    std::shared_ptr<KingdomData> _kingdomData;
    // Row 1 of the kingdom rules, taken at set-up: the newcomer's wait before donating.
    const TableKingdomData* _kingdomTableData = nullptr;
    // The kingdom-level row of the kingdom's level, taken when the page fills: the upgrade limits.
    const TableKingdomInfoData* _kingdomInfoTableData = nullptr;
    engine::Ref<KingdomCardInfoItem> _currentSelectItem;

private:
    KingdomCardInfoItem* CreateCardInfoItem(engine::UIGrid* grid);
    // The item buttons only one page offers.
    virtual void BindPageActions(KingdomCardInfoItem&) {}
    void ProcessKingdomCardLike(std::shared_ptr<CardData> card, bool isLike);
    void RequestKingdomCardLikeReset();
    void RequestKingdomCardLevelUp(std::shared_ptr<CardData> card);

    engine::Ref<engine::GameObject> _cardLikeResetButton;
    engine::Ref<engine::GameObject> _cardLikeResetDisableButton;
    engine::Ref<UIMultiPurposeObject> _kingdomDonationToolTip;
    std::optional<TableCustomDataManager::KingdomDonationData::RarityMap> _kingdomUserDonationLimitDataDictionary;
    OrderedMap<CardRarity, int> _kingdomUserDonationCountDictionary;
    int _kingdomUserDailyTotalDonationLimitCount = 0;
    int _kingdomUserDailyTotalDonationCount = 0;
    bool _isKingdomToolTipActive = false;
};

}  // namespace krov
