/*
 * Brings the lobby up in two stages. Awake switches on the root's parts and initialises the views
 * and popups; Start then requests the user info, and its success opens a view while its failure
 * opens a retry popup. The retry popup either repeats the request or leaves for the login scene,
 * so no view opens here before the data has arrived.
 */
#include "lobby/home/ContentsUIRoot.h"

#include "engine/Engine.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/UpperServices.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

namespace {
std::string RootUIString(int no) { return UpperServices::UIString(no); }

// Gives null for a part the layout does not have; each caller then skips that part's set-up.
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
        if (auto* fixedUI = topBar->GetComponent<FixedUI>()) fixedUI->Initialize();
    Activated(parts, RootParts::kChattingUI);
    if (engine::GameObject* views = Activated(parts, RootParts::kContentsView)) ContentsUIBase::InitializeAllView(views);
    // The popup root is looked up without being switched on, unlike the other three parts.
    if (engine::GameObject* popups = PartOf<engine::GameObject>(parts, static_cast<int>(RootParts::kPopupView)))
        PopupBase::InitializePopupBase(popups);
}

void ContentsUIRoot::Start() { RequestDataForOpenLastView(); }

void ContentsUIRoot::RequestDataForOpenLastView() {
    // The reply can come after this object is gone, so both callbacks test the Ref before they use
    // it.
    engine::Ref<ContentsUIRoot> self(this);
    GameInfoNetManager::instance().RequestUserInfo(
        [self](bool /*isBanishedUser*/) {
            if (self) self->DataSettingFinish();
        },
        [self] {
            if (self) self->OpenRetryPopup();
        });
}

void ContentsUIRoot::DataSettingFinish() { EnterToLobbyView(); }

void ContentsUIRoot::EnterToLobbyView() { OpenLastView(); }

void ContentsUIRoot::OpenLastView() {
    const std::vector<UIViewNo>& stack = BackButton::openViewList();
    // With fewer than two open views there is nothing to return to: an empty list or a single view
    // opens the main view, while a list of two opens its last one.
    const UIViewNo viewNo = stack.size() < 2 ? UIViewNo::kContentsMainView : stack.back();
    if (ContentsUIBase* view = ContentsUIBase::GetView(viewNo)) view->OpenView();
}

void ContentsUIRoot::OpenRetryPopup() {
    engine::Ref<ContentsUIRoot> self(this);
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

}  // namespace krov
