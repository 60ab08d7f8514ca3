/*
 * Runs the view that lists the kingdom's own cards beside its history. Opening goes through two
 * requests, first the kingdom and then its history, and OpenView runs once both have answered.
 * SetData rebuilds and sorts the lists, while SetUI updates the cards already listed and draws
 * them, so SetData has to come first. The position of the scroll panel at initialization is the
 * zero point for the later scrolling.
 */
#include "kingdom/cards/KingdomCardListView.h"

#include "cards/deck/SortCardDataButton.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/cards/KingdomHistorySimpleInfo.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/KingdomRequests.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "widgets/ListViewer.h"

namespace krov {
namespace {

// Takes the name of the donated card as its argument.
constexpr int kListDonatedString = 416;

}  // namespace

void KingdomCardListView::OnInitialize() {
    ListViewerOwner::OnInitialize();
    BindCommonParts(GetPart<engine::GameObject>(Parts::kInfoButton), GetPart<engine::GameObject>(Parts::kLikeResetButtonForKing),
                    GetPart<engine::GameObject>(Parts::kSortCardDataButtonParent),
                    GetPart<engine::GameObject>(Parts::kKingdomDonationToolTip), GetPart<engine::GameObject>(Parts::kBackButton));
    // Callbacks hold this reference and test it, since the view may be gone by the time they run.
    engine::Ref<KingdomCardListView> self(this);
    kingdom_view::Bind(kingdom_view::ButtonOf(GetPart<engine::GameObject>(Parts::kBattleInfoViewButton)), [self] {
        if (self) self->BattleInfoViewButtonClick();
    });
    SetSimpleInfoGap(HISTORY_SIMPLE_INFO_GAP, ListViewerLineUpType::Vertical, 1);
    _customTableKingdomPositionData = kingdom_cards::RightsIndex();
    _cardScrollViewPanel = GetPart<engine::GameObject>(Parts::kCardListParent);
    // Without the panel there is nothing to scroll or fill, so the setup ends here and the later
    // methods test their references.
    if (!_cardScrollViewPanel) return;
    // Taken before anything scrolls; opening, closing and ScrollToSelected all measure from it.
    _firstLinePos = _cardScrollViewPanel->localPosition();
    _cardScrollView = _cardScrollViewPanel->GetComponent<engine::UIScrollView>();
    if (_cardScrollView)
        _cardScrollView->onDragFinished.Add([self] {
            if (self) self->ScrollFinish();
        });
    _cardScrollViewSpringPanel = _cardScrollViewPanel->GetComponent<engine::SpringPanel>();
    // The spring is added when the panel lacks one, so that it exists before the first scroll.
    if (!_cardScrollViewSpringPanel) _cardScrollViewSpringPanel = _cardScrollViewPanel->AddComponent<engine::SpringPanel>();
    if (auto* grid = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_cardScrollViewPanel.get()),
                                                static_cast<int>(CardListParts::kGrid)))
        _kingdomCardListGrid = grid->GetComponent<engine::UIGrid>();
}

// The view opens and endAction runs after both answers have come. If the view is gone or the user
// was expelled, neither happens.
void KingdomCardListView::SetHistoryDataWithOpen(std::function<void()> endAction) {
    auto user = StorageUser::instance().userData();
    const uint64_t kingdomNo = user ? user->GetUserKingdomNo() : 0;
    engine::Ref<KingdomCardListView> self(this);
    KingdomRequests::instance().RequestKingdomInfo(
        kingdomNo,
        [self, endAction](const std::shared_ptr<KingdomData>& kingdom, bool isBanishedUser) {
            if (!self) return;
            // An expelled user is sent back to the kingdom entry before any history is asked for.
            if (isBanishedUser) return kingdom_view::ReturnExpelledToKingdomEntry();
            KingdomRequests::instance().RequestKingdomHistory(
                kingdom ? kingdom->kingdomNo() : 0,
                [self, endAction](const GameInfoNetManager::RecordList<KingdomHistoryData>& history) {
                    if (!self) return;
                    self->_kingdomHistoryDataList = history;
                    // Must be set before OpenView, whose SetData skips the history list without
                    // it.
                    self->_hasHistory = true;
                    self->OpenView();
                    if (endAction) endAction();
                });
        },
        true);
}

void KingdomCardListView::OpenView() {
    _kingdomData = kingdom_cards::UserKingdom();
    // Both checks come before the base opens, so a failed open leaves nothing half shown.
    if (!_kingdomData) {
        Debug::LogError("[KingdomCardView] SetData, _kingdomData is null");
        return;
    }
    _kingdomInfoTableData = TableKingdomInfo::GetData(_kingdomData->kingdomLevel());
    if (!_kingdomInfoTableData) {
        Debug::LogError("[KingdomCardListView] OpenView, _tableKingdomInfoData is null");
        return;
    }
    ContentsUIBase::OpenView();
    if (auto* history = list()) history->Open();
    SetData();
    SetUI();
    // So strong a spring puts the list at its first line practically at once, without a visible
    // glide.
    ScrollTo(_firstLinePos, 100000);
}

void KingdomCardListView::CloseView() {
    // The selection is dropped and the scroll position restored while the view is still open; the
    // base closes last.
    DeselectCurrentItem();
    if (_cardScrollViewPanel) ResetScrollPosition(*_cardScrollViewPanel, _firstLinePos);
    if (auto* history = list()) history->Close();
    ContentsUIBase::CloseView();
}

void KingdomCardListView::SetData() {
    _kingdomData = kingdom_cards::UserKingdom();
    _kingdomCardDataList = OwnedCardsOfKingdom();
    FillDonationData();
    SetSimpleInfoList();
    if (_sortCardDataButton) {
        // The button is handed the address of the member list. Clearing first keeps that list from
        // being added again at each SetData, and sorting must precede SetUI, which fills the items
        // in list order.
        _sortCardDataButton->ClearAllCardDataList();
        _sortCardDataButton->AddCardDataList(&_kingdomCardDataList);
        _sortCardDataButton->SortAllCardDataList();
    }
}

void KingdomCardListView::SetUI() {
    _kingdomData = kingdom_cards::UserKingdom();
    // Brings the listed cards up to date without fetching the list or sorting it again, so a
    // redraw does not rebuild it.
    SyncCards(_kingdomCardDataList);
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint});
    SetLikeResetButtons(MayResetLikes(kingdom_cards::UserMembership(_kingdomData.get()).get()));
    SetCardListUI();
    SetKingdomDonationToolTip();
}

void KingdomCardListView::SetCardListUI() {
    FillOwnedItems(_kingdomCardInfoItemList, _kingdomCardDataList, _kingdomCardListGrid.get());
}

void KingdomCardListView::SetSimpleInfoList() {
    // Does nothing until a history has arrived; an empty history counts as arrived and clears the
    // list.
    if (!_hasHistory) return;
    _historyItems.clear();
    for (const auto& entry : _kingdomHistoryDataList)
        if (entry) _historyItems.push_back(std::make_shared<KingdomHistorySimpleInfoData>(*entry));
    SetDataListWithRefresh(ListViewerResponsePacketType::KingdomHistorySimpleInfo, &_historyItems, false);
}

bool KingdomCardListView::MayResetLikes(const KingdomUserData* member) const { return kingdom_cards::IsKing(member); }

// The caller passes the gold held before the donation, and the gain is the difference to now: 500
// before and 620 now send 120 from worldPosition to the top bar.
void KingdomCardListView::ShowDonated(const CardData& card, engine::Vec3 worldPosition, uint64_t goldBefore) {
    const TableCardData* row = card.cardTableData();
    KROVUtil::OnToastMessageAndEffectSound(
        TextFormat::Format(kingdom_view::UI(kListDonatedString), {row ? row->nameText() : std::string()},
                           TextFormat::MissingArgument::Empty),
        "Sound/Se/", "success_sound");
    const uint64_t goldNow = StorageUser::instance().GetUserWealthQuantity(WealthType::Gold);
    FixedUI* topBar = FixedUI::instance();
    // Amounts are unsigned, so without this test a lower balance would wrap to a huge gain.
    if (topBar && goldNow > goldBefore)
        topBar->StartForceDirection(FixedUI::InfoType::kGold, WealthType::Gold, goldNow - goldBefore, 0.7f, worldPosition,
                                    worldPosition);
}

// Scrolls just far enough to bring the selected card into view. Rows lie at negative y, so -b is
// the card's depth and a - f the distance scrolled. With f 0, a view of 600 and cells of 200, a
// card at depth 500 seen from the top fails 400 < 500 and moves the panel to 100 plus
// CARD_BUTTON_SIZE, leaving room for its buttons. A card at depth 200 with 300 scrolled moves it
// back to 200. At depth 300 from the top nothing moves.
void KingdomCardListView::ScrollToSelected(KingdomCardInfoItem& item) {
    if (!_cardScrollViewPanel || !_kingdomCardListGrid) return;
    const float a = _cardScrollViewPanel->localPosition().y;
    const float f = _firstLinePos.y;
    const float b = item.gameObject().localPosition().y * _kingdomCardListGrid->gameObject().localScale().y;
    const auto* panel = _cardScrollViewPanel->GetComponent<engine::UIPanel>();
    const float h = panel ? panel->GetViewSize().y : 0;
    const float c = _kingdomCardListGrid->cellHeight;
    engine::Vec3 target = _firstLinePos;
    if (a - f + h - c < -b)
        target.y -= b + h - c - CARD_BUTTON_SIZE;
    else if (a - f > -b)
        target.y -= b;
    else
        return;
    // A far softer spring than on opening, so the player sees the list glide to the card.
    ScrollTo(target, 15);
}

void KingdomCardListView::ScrollTo(engine::Vec3 target, float strength) {
    if (_cardScrollViewPanel) engine::SpringPanel::Begin(*_cardScrollViewPanel, target, strength);
}

void KingdomCardListView::BattleInfoViewButtonClick() {
    kingdom_view::OpenRegisteredView(UIViewNo::kKingdomBattleInfoView);
    // This view leaves the back button's list after the battle view has been opened.
    BackButton::RemoveView({UIViewNo::kKingdomCardListView});
}

}  // namespace krov
