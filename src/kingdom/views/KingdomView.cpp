/*
 * Connects the buttons of the screen for players without a kingdom and sends each click on to
 * another view or to the shared back handling. The create and search views are opened by number
 * through the registry, so this class does not depend on theirs.
 */
#include "kingdom/views/KingdomView.h"

#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/scene/LobbyMain.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "widgets/ClickBinding.h"

namespace krov {

using namespace kingdom_view;

void KingdomView::OnInitialize() {
    auto button = [this](Parts part) { return GetPart<engine::UIButton>(part); };
    BindClick(button(Parts::kCreateButton), this, &KingdomView::CreateButtonClick);
    BindClick(button(Parts::kSearchButton), this, &KingdomView::SearchButtonClick);
    // Fetched as an object because its button may sit on a child, which ButtonOf also searches.
    auto* back = GetPart<engine::GameObject>(Parts::kBackButton);
    BindClick(ButtonOf(back), this, &KingdomView::BackButtonClick);
}

void KingdomView::OpenView() {
    ContentsUIBase::OpenView();
    // Lobby and tutorial may both be absent, and the view still opens without them.
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(SOFT_TUTORIAL_NO, nullptr);
}

void KingdomView::CloseView() { ContentsUIBase::CloseView(); }

void KingdomView::CreateButtonClick() { OpenRegisteredView(UIViewNo::kKingdomCreateView); }

void KingdomView::SearchButtonClick() { OpenRegisteredView(UIViewNo::kKingdomSearchView); }

void KingdomView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
