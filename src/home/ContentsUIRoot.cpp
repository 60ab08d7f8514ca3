/*
 * Builds the lobby when the scene wakes, then requests the user information and, once that
 * succeeds, refreshes the chat and opens one view. When the request takes its other callback, a
 * popup lets the player repeat it or return to the login scene, so request and popup can alternate
 * any number of times. The deck view's calls at the end are forwarded to the lobby's shared
 * instances and to the map page's component, which are looked up anew on each call and skipped
 * when absent.
 */
#include "home/ContentsUIRoot.h"

#include "engine/Engine.h"
#include <exception>
#include <string>

#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/UpperServices.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/UserRequests.h"
#include "social/chat/ChattingView.h"
#include "story/panel/MapInfoPage.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

namespace {
std::string RootUIString(int no) { return UpperServices::UIString(no); }

// The deck view looks at the squad from closer, in a second.
constexpr float kDeckViewCameraDrop = 70;
constexpr float kDeckViewCameraSize = 330;
constexpr float kDeckViewCameraSeconds = 1;

// Bad data in one part of the frame must not keep the rest of the lobby from being built.
template <class Step>
void SetUpPart(const char* part, Step step) {
    // Each use has its own try block, so a throw while the top bar is set up still lets the chat
    // and the views follow. An exception not derived from std::exception passes through.
    try {
        step();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[ContentsUIRoot] Awake, ") + part + " not set up: " + e.what());
    }
}

// Gives null for a part the layout lacks, which the callers' if statements skip. The object is
// already active when its component gets initialized.
engine::GameObject* Activated(const std::map<int, engine::GameObject*>& parts, ContentsUIRoot::RootParts part) {
    engine::GameObject* child = PartOf<engine::GameObject>(parts, static_cast<int>(part));
    if (child) child->SetActive(true);
    return child;
}
}  // namespace

void ContentsUIRoot::Awake() {
    // A battle may have left the time scale changed.
    engine::Engine::Current().SetTimeScale(1);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* topBar = Activated(parts, RootParts::kFixedUI))
        if (auto* fixedUI = topBar->GetComponent<FixedUI>()) SetUpPart("the top bar", [fixedUI] { fixedUI->Initialize(); });
    if (engine::GameObject* chat = Activated(parts, RootParts::kChattingUI))
        if (auto* chattingView = chat->GetComponent<ChattingView>())
            SetUpPart("the chat", [chattingView] { chattingView->Initialize(); });
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyActive(true);
    if (engine::GameObject* views = Activated(parts, RootParts::kContentsView)) ContentsUIBase::InitializeAllView(views);
    // The popups' parent is looked up without being activated here, unlike the top bar, the chat
    // and the views.
    if (engine::GameObject* popups = PartOf<engine::GameObject>(parts, static_cast<int>(RootParts::kPopupView)))
        PopupBase::InitializePopupBase(popups);
}

// The reply ends in a GetView lookup, so the request must follow the registration of the views in
// Awake.
void ContentsUIRoot::Start() { RequestDataForOpenLastView(); }

void ContentsUIRoot::ResponseSendSettingStatus(const HTTPResponse&, const HTTPHandlerBase::Param&) {
    RequestDataForOpenLastView();
}

void ContentsUIRoot::RequestDataForOpenLastView() {
    // The reply can arrive after this component is gone, so both callbacks test the reference
    // before using it.
    engine::Ref<ContentsUIRoot> self(this);
    UserRequests::instance().RequestUserInfo(
        [self](bool /*isBanishedUser*/) {
            if (self) self->DataSettingFinish();
        },
        [self] {
            if (self) self->OpenRetryPopup();
        });
}

void ContentsUIRoot::DataSettingFinish() { EnterToLobbyView(); }

void ContentsUIRoot::EnterToLobbyView() {
    if (ChattingView* chat = ChattingView::instance()) chat->RefreshChatView();
    OpenLastView();
}

void ContentsUIRoot::OpenLastView() {
    const std::vector<UIViewNo>& stack = BackButton::openViewList();
    // The size test also keeps back() away from an empty list. With no entry or one entry the home
    // view opens; with two or more, the last one does.
    const UIViewNo viewNo = stack.size() < 2 ? UIViewNo::kContentsMainView : stack.back();
    if (ContentsUIBase* view = ContentsUIBase::GetView(viewNo)) view->OpenView();
}

void ContentsUIRoot::OpenRetryPopup() {
    engine::Ref<ContentsUIRoot> self(this);
    // Yes sends the request again, and another failure brings this popup back. The No action
    // captures nothing because it makes static calls alone, so it does not depend on this
    // component still existing.
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, RootUIString(405), RootUIString(735), RootUIString(311),
        [self] {
            if (self) self->RequestDataForOpenLastView();
        },
        RootUIString(312),
        [] {
            BackButton::CloseAllOpenView();
            SceneChanger::ChangeScene(SceneList::Login, true);
        });
}

void LobbyOfDeckView::ShowTopBar() {
    if (FixedUI* topBar = FixedUI::instance())
        topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormal, FixedUI::FixedUIUserInfoType::kUserLevelInfo);
}

void LobbyOfDeckView::ShowLobbyUnit(int cardTableNo) {
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnit(cardTableNo);
}

void LobbyOfDeckView::MoveLobbyCamera(bool focus, float focusY) {
    LobbyMain* lobby = LobbyMain::instance();
    if (!lobby) return;
    if (focus) {
        // The camera aims below the given height: a focusY of 100 puts it at y = 30. Position and
        // size take the same time, so the move and the zoom end together.
        lobby->SetLobbyCameraPosition(engine::Vec3(0, focusY - kDeckViewCameraDrop, 0), kDeckViewCameraSeconds);
        lobby->SetLobbyCameraOrthographicSize(kDeckViewCameraSize, kDeckViewCameraSeconds);
    } else {
        // Both values changed by the focus must be restored, or the lobby would keep the deck
        // view's position or zoom.
        lobby->SetLobbyCameraPositionToOrigin(kDeckViewCameraSeconds);
        lobby->SetLobbyCameraOrthographicSizeToOrigin(kDeckViewCameraSeconds);
    }
}

namespace {
MapInfoPage* PageOf(engine::GameObject& page) {
    // A page without the component is logged and gives null. The callers then do nothing, and the
    // open check answers false.
    auto* component = page.GetComponent<MapInfoPage>();
    if (!component) Debug::LogError("[DeckInfoView] the world map page has no MapInfoPage");
    return component;
}
}  // namespace

void LobbyOfDeckView::InitializeMapInfoPage(engine::GameObject& page) {
    if (MapInfoPage* map = PageOf(page)) map->Initialize();
}

bool LobbyOfDeckView::IsMapInfoPageOpen(engine::GameObject& page) {
    MapInfoPage* map = PageOf(page);
    return map && map->isOpen();
}

void LobbyOfDeckView::OpenMapInfoPage(engine::GameObject& page, LadderTier tier) {
    if (MapInfoPage* map = PageOf(page)) map->OpenPage(tier);
}

void LobbyOfDeckView::CloseMapInfoPage(engine::GameObject& page) {
    if (MapInfoPage* map = PageOf(page)) map->ClosePage();
}

void LobbyOfDeckView::ShowSoftTutorial(int softTutorialNo) {
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
}

void LobbyOfDeckView::StartTutorial(int tableNo, TutorialAction additionalAction,
                                    std::function<void(int nextSectionTutorialTableNo)> sectionEndAction) {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    // Without a tutorial instance neither callback is stored or run, so a caller cannot count on
    // sectionEndAction being called.
    if (!tutorial) return;
    tutorial->StartTutorial(tableNo, std::move(additionalAction), std::move(sectionEndAction));
}

void LobbyOfDeckView::SetTutorialFingerWorldPosition(engine::Vec3 worldPosition) {
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->SetFingerWorldPosition(worldPosition);
}

}  // namespace krov
