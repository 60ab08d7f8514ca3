/*
 * Runs a page with two stacked card sections in one scroll panel: owned cards above, cards still
 * to be bought below. SetData rebuilds both data lists from the user's kingdom and the unlock
 * table and sorts them; SetUI turns them into items and moves the lower section beneath the upper
 * one. A purchase goes from the item's button through a confirmation popup to a request, whose
 * reply runs SetData and SetUI again. The card and price awaiting confirmation are kept in fields
 * between those steps, and the panel's starting height is the reference for scrolling.
 */
#include "kingdom/cards/KingdomCardDetailView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "cards/deck/SortCardDataButton.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/PopupBase.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomCardRequests.h"
#include "rules/Feedback.h"
#include "rules/WealthRules.h"
#include "state/CardRecords.h"
#include "state/KingdomData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/MultiPurpose.h"

namespace krov {
namespace {

constexpr int kDetailDonatedString = 416;
constexpr int kBoughtString = 417;
constexpr int kCardBuyQuestionString = 66;
constexpr int kPointsShortString = 702;

std::string NamedText(int stringNo, const CardData& card) {
    // A card without a table row gives an empty name, so the message still appears, only without
    // the name.
    const TableCardData* row = card.cardTableData();
    return TextFormat::Format(kingdom_view::UI(stringNo), {row ? row->nameText() : std::string()},
                              TextFormat::MissingArgument::Empty);
}

engine::GameObject* ChildPart(engine::GameObject* parent, int no) {
    // A null parent gives a null part, so the nested lookups in OnInitialize can run through a
    // missing branch without tests between them.
    return parent ? PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), no) : nullptr;
}

engine::UIGrid* GridOf(engine::GameObject* section) {
    auto* grid = ChildPart(section, static_cast<int>(KingdomCardDetailView::CardListParts::kGrid));
    return grid ? grid->GetComponent<engine::UIGrid>() : nullptr;
}

}  // namespace

void KingdomCardDetailView::OnInitialize() {
    _customTableKingdomPosition = kingdom_cards::RightsIndex();
    _scrollViewPanel = GetPart<engine::GameObject>(Parts::kDragPanel);
    auto* base = ChildPart(_scrollViewPanel.get(), static_cast<int>(DragPanelParts::kDeckBaseUI));
    // The first three parts lie under the deck base inside the scroll panel and move with it,
    // while the tooltip and back button are parts of the page itself.
    BindCommonParts(ChildPart(base, static_cast<int>(DeckBaseUIParts::kKingdomDonationInfoButton)),
                    ChildPart(base, static_cast<int>(DeckBaseUIParts::kLikeResetButtonForKing)),
                    ChildPart(base, static_cast<int>(DeckBaseUIParts::kSortCardDataButtonParent)),
                    GetPart<engine::GameObject>(Parts::kKingdomDonationInfoToolTip),
                    GetPart<engine::GameObject>(Parts::kBackButton));
    _ownedCardListParent = ChildPart(_scrollViewPanel.get(), static_cast<int>(DragPanelParts::kOwnedCardList));
    _ownedCardListGrid = GridOf(_ownedCardListParent.get());
    _notFoundCardListParent = ChildPart(_scrollViewPanel.get(), static_cast<int>(DragPanelParts::kNotFoundCardListParent));
    _notFoundCardListGrid = GridOf(_notFoundCardListParent.get());
    // Everything below needs the panel. Without it the lists can still be filled, and the
    // scrolling methods test for the panel themselves.
    if (!_scrollViewPanel) return;
    // Must be read before anything scrolls: opening, closing and scrolling to an item treat this y
    // as the top of the list.
    _firstLinePosY = _scrollViewPanel->localPosition().y;
    _scrollViewSpringPanel = _scrollViewPanel->GetComponent<engine::SpringPanel>();
    if (!_scrollViewSpringPanel) _scrollViewSpringPanel = _scrollViewPanel->AddComponent<engine::SpringPanel>();
    _scrollView = _scrollViewPanel->GetComponent<engine::UIScrollView>();
    // The scroll view may outlive this page, so the handler tests the Ref before using it.
    engine::Ref<KingdomCardDetailView> self(this);
    if (_scrollView)
        _scrollView->onDragFinished.Add([self] {
            if (self) self->ScrollFinish();
        });
}

void KingdomCardDetailView::BindPageActions(KingdomCardInfoItem& item) {
    // Items call back through a Ref, so a late click on a buy button cannot reach a destroyed
    // page.
    engine::Ref<KingdomCardDetailView> self(this);
    item.SetCardBuyButtonClickAction([self](std::shared_ptr<CardData> card, int price) {
        if (self) self->KingdomCardBuyButtonClickAction(std::move(card), price);
    });
}

void KingdomCardDetailView::OpenView() {
    ContentsUIBase::OpenView();
    // The lists must be filled before the refresh that shows them.
    SetData();
    RefreshView();
    // The strength is far above the 15 used for a selected item, so the panel jumps to the top
    // instead of gliding there.
    ScrollTo({0, _firstLinePosY, 0}, 100000);
}

void KingdomCardDetailView::CloseView() {
    // The selection is dropped and the panel put back to its top before the base closes the view,
    // so neither carries over to the next opening.
    DeselectCurrentItem();
    if (_scrollViewPanel) ResetScrollPosition(*_scrollViewPanel, {0, _firstLinePosY, 0});
    ContentsUIBase::CloseView();
}

void KingdomCardDetailView::SetData() {
    _kingdomData = kingdom_cards::UserKingdom();
    _kingdomInfoTableData = _kingdomData ? TableKingdomInfo::GetData(_kingdomData->kingdomLevel()) : nullptr;
    _ownedCardDataList = OwnedCardsOfKingdom();
    // Cleared before the kingdom is tested, so without a kingdom the lower section is empty rather
    // than left from the last call.
    _notFoundCardDataList.clear();
    auto unlocks = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitKingdomLvData>(
        TableCustomDataManager::kKingdomUnitKingdomLv);
    // The kingdom level stored with each unlock is not compared, so cards of levels not yet
    // reached are listed too. With unlocks for 101, 102 and 103 and only 102 owned, the list holds
    // 101 and 103. These are new card objects on each call, which KingdomCardBuy relies on.
    if (_kingdomData && unlocks)
        for (const auto& [tableNo, level] : unlocks->GetEnumerator())
            if (!_kingdomData->kingdomCardDataDictionary().Find(tableNo))
                _notFoundCardDataList.push_back(kingdom_cards::MakeCard(tableNo, 1, 0, 0, tableNo));
    FillDonationData();
    if (_sortCardDataButton) {
        // The button is given pointers to the member lists, so old entries are cleared first to
        // keep repeated calls from registering the same list twice. Sorting comes last, once both
        // lists are filled.
        _sortCardDataButton->ClearAllCardDataList();
        _sortCardDataButton->AddCardDataList(&_ownedCardDataList);
        _sortCardDataButton->AddCardDataList(&_notFoundCardDataList);
        _sortCardDataButton->SortAllCardDataList();
    }
}

void KingdomCardDetailView::SetUI() {
    _kingdomData = kingdom_cards::UserKingdom();
    SyncCards(_ownedCardDataList);
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint});
    SetCardListUI();
    SetLikeResetButtons(MayResetLikes(kingdom_cards::UserMembership(_kingdomData.get()).get()));
    if (_ownedCardListParent && _notFoundCardListParent) {
        engine::Vec3 at = _notFoundCardListParent->localPosition();
        // The lower section starts where the upper one ends. With the upper one at y -100 and 7
        // cards in rows of 3 at cell height 200, three rows take 600 and the lower one goes to
        // -700. With no owned cards the height is 0 and it moves up into their place.
        at.y = _ownedCardListParent->localPosition().y -
               GetCardListHeight(_ownedCardListGrid.get(), static_cast<int>(_ownedCardDataList.size()));
        _notFoundCardListParent->SetLocalPosition(at);
    }
    SetKingdomDonationToolTip();
}

void KingdomCardDetailView::SetCardListUI() {
    FillOwnedItems(_ownedCardList, _ownedCardDataList, _ownedCardListGrid.get());
    if (_ownedCardListParent) _ownedCardListParent->SetActive(!_ownedCardDataList.empty());

    SetCardObjectList(_notFoundCardDataList, _notFoundCardList, _notFoundCardListGrid.get());
    // The item type follows the right to buy cards, not the rank of King; the click handler tests
    // for the King separately.
    const ItemType type = MemberHasRight(kingdom_cards::UserMembership(_kingdomData.get()).get(),
                                         KingdomAuthorityType::KingdomCardBuy)
                              ? ItemType::kKingdomNotFoundForKing
                              : ItemType::kKingdomNotFound;
    // Stops at the shorter of the two lists and skips empty items, so a missing item costs only
    // its own card.
    for (size_t i = 0; i < _notFoundCardDataList.size() && i < _notFoundCardList.size(); ++i)
        if (_notFoundCardList[i]) _notFoundCardList[i]->SetData(_notFoundCardDataList[i], nullptr, type, 0);
    // The grid is laid out after the items are filled, and an empty section is then hidden as a
    // whole.
    if (_notFoundCardListGrid) _notFoundCardListGrid->Reposition();
    if (_notFoundCardListParent) _notFoundCardListParent->SetActive(!_notFoundCardDataList.empty());
}

float KingdomCardDetailView::GetCardListHeight(const engine::UIGrid* grid, int count) {
    if (!grid || count <= 0) return 0;
    // Rounds up to full rows: with 3 per line, 6 cards give 5 / 3 + 1 = 2 rows and 7 give 6 / 3 +
    // 1 = 3. A maxPerLine of 0 means no wrapping, hence one row.
    const int rows = grid->maxPerLine > 0 ? (count - 1) / grid->maxPerLine + 1 : 1;
    return grid->cellHeight * static_cast<float>(rows);
}

bool KingdomCardDetailView::MayResetLikes(const KingdomUserData* member) const {
    return MemberHasRight(member, KingdomAuthorityType::LikeReset);
}

// Without the rights table no statement about the right can be made, which differs from the right
// being denied.
bool KingdomCardDetailView::CanJudgeLikeReset() const { return _customTableKingdomPosition != nullptr; }

void KingdomCardDetailView::ShowDonated(const CardData& card, engine::Vec3, uint64_t) {
    // The position and the earlier gold are not used here; this page reports a donation by toast
    // alone.
    kingdom_view::Toast(NamedText(kDetailDonatedString, card));
}

void KingdomCardDetailView::ScrollToSelected(KingdomCardInfoItem& item) {
    if (!_scrollViewPanel || !_notFoundCardListGrid) return;
    // Relies on the hierarchy of item, grid and section, and so works for an item of either
    // section.
    auto* grid = item.gameObject().parent();
    auto* section = grid ? grid->parent() : nullptr;
    // Brings the item's y into the panel's coordinates: with the section at -700, the item at -200
    // and a grid scale of 0.5, the result is -800. Scale and cell height come from the lower grid
    // for both sections, so the two grids must match in these.
    const float itemY = (section ? section->localPosition().y : 0) +
                        item.gameObject().localPosition().y * _notFoundCardListGrid->gameObject().localScale().y;
    // An empty result means there is no scroll target, and the panel stays where it is.
    if (const auto y = ScrollTargetY(*_scrollViewPanel, _firstLinePosY, itemY, _notFoundCardListGrid->cellHeight))
        ScrollTo({0, *y, 0}, 15);
}

void KingdomCardDetailView::ScrollTo(engine::Vec3 target, float strength) {
    if (_scrollViewPanel) engine::SpringPanel::Begin(*_scrollViewPanel, target, strength);
}

void KingdomCardDetailView::BattleInfoViewButtonClick() {
    kingdom_view::OpenRegisteredView(UIViewNo::kKingdomBattleInfoView);
    BackButton::RemoveView({UIViewNo::kKingdomCardDetailView, UIViewNo::kKingdomCardListView});
}

void KingdomCardDetailView::KingdomCardBuyButtonClickAction(std::shared_ptr<CardData> card, int price) {
    // Those who see the buy button through the right without being King get no reaction.
    if (!card || !kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get())) return;
    // Remembered in fields because the OK handler takes no arguments; a later click on another
    // card replaces both values.
    _currentKingdomBuyCardData = card;
    _currentKingdomCardBuyCost = price;
    UIMultiPurposePopup* popup = nullptr;
    try {
        popup = PopupBase::GetPopup<UIMultiPurposePopup>(UIPopupNo::kKingdomItemBuyPopup);
    } catch (const std::out_of_range&) {
        return;  // the scene holds no purchase popup
    }
    if (!popup) return;
    popup->OpenDefaultPopup();
    // The price is shown with digit grouping, so 1500 reads 1,500. Texts and sprite are handed
    // over before SetUI is called.
    popup->SetTexts({NamedText(kCardBuyQuestionString, *card),
                     TextFormat::Format("{0:#,###0}", {static_cast<int64_t>(price)})});
    popup->SetSpriteNames({"kingdom_point_icon_2"});
    popup->SetUI();
    engine::Ref<KingdomCardDetailView> self(this);
    popup->SetOkButtonAction([self] {
        if (self) self->KingdomCardBuy();
    });
}

void KingdomCardDetailView::KingdomCardBuy() {
    // A local shared copy keeps the card alive for the reply, even after the lists have been
    // refilled. The search below compares the object and not the table number, so a new entry for
    // the same card does not match.
    const auto card = _currentKingdomBuyCardData;
    // A reply refilling the lists meanwhile leaves the remembered card out of them.
    if (!card || !_kingdomData ||
        std::none_of(_notFoundCardDataList.begin(), _notFoundCardDataList.end(),
                     [&card](const auto& listed) { return listed == card; }))
        return;
    // A negative price counts as 0 instead of wrapping to a huge unsigned number. A balance equal
    // to the price passes, while 999 against 1000 gets the failure toast.
    if (kingdom_cards::KingdomPoints(_kingdomData.get()) < static_cast<uint64_t>(std::max(_currentKingdomCardBuyCost, 0)))
        return kingdom_view::FailureToast(TextFormat::Format(kingdom_view::UI(kPointsShortString),
                                                             {KROVUtil::GetWealthName(WealthType::KingdomPoint)},
                                                             TextFormat::MissingArgument::Empty));
    engine::Ref<KingdomCardDetailView> self(this);
    KingdomCardRequests::instance().RequestKingdomCardBuy(_kingdomData->kingdomNo(), card->tableNo(), [self, card] {
        // The reply can arrive after the page is gone, and then nothing is left to update.
        if (!self) return;
        // Deselects while the items still show the old lists; SetData then rebuilds the data and
        // SetUI the items, in that order. The bought card changes sections once the kingdom's
        // dictionary contains it.
        self->DeselectCurrentItem();
        self->SetData();
        self->SetUI();
        KROVUtil::OnToastMessageAndEffectSound(NamedText(kBoughtString, *card), "Sound/Se/", "success_sound");
    });
}

}  // namespace krov
