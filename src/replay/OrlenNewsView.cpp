/*
 * Sets up a ReplayRecordActions with no list callback and no download routine, and wires the home
 * button to the shared back button. The header's inline methods pass watch and share calls
 * straight on to _actions; the view itself adds the reaction to an accepted share.
 */
#include "replay/OrlenNewsView.h"

#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "lobby/topbar/FixedUI.h"
#include "social/chat/ChattingView.h"
#include "wire/protocol/MessageProtocol.h"

namespace krov {

OrlenNewsView::OrlenNewsView()
    : _actions(*this, {.logTag = "[OrlenNewsView]",
                       .shareChecksKingdomAndWave = false,
                       .startsDownloadRoutine = false,
                       .recordsChanged = nullptr,
                       .shared = [] {
                           if (ChattingView* chat = ChattingView::instance())
                               chat->OpenChattingView(static_cast<int>(MessageProtocol::Target::KINGDOM));
                       }}) {}

void OrlenNewsView::OnInitialize() {
    if (auto* parent = GetPart<engine::GameObject>(Parts::kHomeButtonParent))
        if (auto* home = parent->GetComponentInChildren<engine::UIButton>(true)) {
            // The click handler keeps a Ref and tests it when it runs, so a view that has gone by
            // then is not called.
            engine::Ref<OrlenNewsView> self(this);
            home->onClick.Add([self] {
                if (self) self->HomeButtonClick();
            });
        }
}

void OrlenNewsView::OpenView() {
    ContentsUIBase::OpenView();
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}

void OrlenNewsView::HomeButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
