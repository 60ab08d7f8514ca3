/*
 * Shows the user's battle records in a list and passes the rows' watch and share requests on to
 * _actions. Opening the view refills the list through SetSimpleInfoList, and _actions can ask for
 * the same refill through its recordsChanged callback. The view also closes the rows' enemy menus,
 * after a drag or when a row is about to open its own.
 */
#include "replay/RecordRoomView.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/enums/MatchEnums.h"
#include "lobby/topbar/FixedUI.h"
#include "replay/RecordSimpleInfo.h"
#include "social/chat/ChattingView.h"

namespace krov {

// The recordsChanged callback captures a bare this. That relies on _actions, as a member, not
// calling it after the view is gone.
RecordRoomView::RecordRoomView()
    : _actions(*this, {.logTag = "[RecordRoomView]",
                       .shareChecksKingdomAndWave = true,
                       .startsDownloadRoutine = true,
                       .recordsChanged = [this] { SetSimpleInfoList(); },
                       .shared = nullptr}) {}

void RecordRoomView::OnInitialize() {
    ListViewerBase::OnInitialize();
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
    engine::Ref<RecordRoomView> self(this);
    // The list may be absent, in which case there is no drag to listen to. The Ref is tested at
    // each call, so a late event cannot reach a destroyed view.
    if (engine::UIScrollView* list = scrollView()) list->onDragFinished.Add([self] {
            if (self) self->AllCloseEnemyMenu();
        });
    if (auto* parent = GetPart<engine::GameObject>(kHomeButtonParent))
        if (auto* home = parent->GetComponentInChildren<engine::UIButton>(true)) home->onClick.Add([self] {
                if (self) self->HomeButtonClick();
            });
}

void RecordRoomView::AllCloseEnemyMenu() {
    if (!list()) return;
    // Cells of another type fail the cast and are skipped, so mixed lists do no harm here.
    for (const auto& cell : list()->simpleInfoList())
        if (auto* row = dynamic_cast<RecordSimpleInfo*>(cell.get())) row->DeactiveEnemyMenu();
}

void RecordRoomView::OpenView() {
    ListViewerBase::OpenView();
    FixedUI* topBar = FixedUI::instance();
    if (topBar) topBar->UpdateUIData();
    if (ChattingView* chat = ChattingView::instance()) chat->SetChattingUIActive(false);
    if (topBar) topBar->UpdateUsingEmoticon();
    SetSimpleInfoList();
}

void RecordRoomView::CloseView() {
    ListViewerBase::CloseView();
    if (ChattingView* chat = ChattingView::instance()) chat->SetChattingUIActive(true);
}

void RecordRoomView::SetSimpleInfoList() {
    if (ListViewerComponent* list = listViewerComponent()) _actions.ShowRecords(*list, ReplayType::User);
}

void RecordRoomView::RecordSimpleInfoWatchButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Watch(row); }

void RecordRoomView::WatchingReplay(const std::shared_ptr<RecordSimpleData>& row) { _actions.WatchingReplay(row); }

void RecordRoomView::RecordSimpleinfoShareButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Share(row); }

void RecordRoomView::ReplayShare(const RecordData& record, const std::string& comment) {
    _actions.ReplayShare(record, comment);
}

void RecordRoomView::HomeButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
