/*
 * Polls the Escape key each frame and offers its release in a fixed order: dropped during a scene
 * change, refused while locked or blocked, then message popup, popup, view stack, home pages and
 * quit question. The stack holds view numbers and is shared through openViewList. Opening a view
 * pushes its number through AddOpenViewList; RunBackButton pops it and reopens the view beneath,
 * whose own push is ignored because it is already on top.
 */
#include "framework/BackButton.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/FeedbackToast.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/SceneChanger.h"
#include "framework/TutorialState.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
constexpr int kRefusedString = 1094;
constexpr int kQuitTitleString = 404;
constexpr int kQuitMessageString = 897;
}  // namespace

// Hands out the one list itself, so callers edit it in place. It is emptied whenever Rebind
// returns true, so a reference held across that point sees an empty list.
std::vector<UIViewNo>& BackButton::openViewList() {
    static EngineBinding binding;
    static std::vector<UIViewNo> stack;
    if (binding.Rebind()) stack.clear();
    return stack;
}

void BackButton::ReadFields(const engine::Fields& fields) { _backButton = fields.GetObject("backButton"); }

void BackButton::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _isLock = false;
}

// Only the top is compared: with 1, 2 on the stack, pushing 2 changes nothing, but pushing 1 gives
// 1, 2, 1.
void BackButton::PushUnlessOnTop(UIViewNo viewNo) {
    auto& stack = openViewList();
    if (stack.empty() || stack.back() != viewNo) stack.push_back(viewNo);
}

void BackButton::AddOpenViewList(const ContentsUIBase* view) {
    if (!view) return;
    PushUnlessOnTop(view->viewNo());
    ActiveBackButton(openViewList().size() > 1);
}

void BackButton::AddView(UIViewNo viewNo) { PushUnlessOnTop(viewNo); }

void BackButton::RemoveView(const std::vector<UIViewNo>& viewno) {
    auto& stack = openViewList();
    for (UIViewNo no : viewno) {
        if (ToInt(no) <= 0) continue;
        if (ContentsUIBase::GetView<ContentsUIBase>(no) == ContentsUIBase::currentView()) continue;
        if (auto it = std::find(stack.begin(), stack.end(), no); it != stack.end()) stack.erase(it);
    }
}

void BackButton::CloseAllOpenView() {
    auto& stack = openViewList();
    // CloseView must not change the stack, as that could invalidate this loop's iterators.
    for (UIViewNo no : stack)
        if (ContentsUIBase* view = ContentsUIBase::GetView(no)) view->CloseView();
    stack.clear();
}

void BackButton::ActiveBackButton(bool isActive) {
    if (engine::GameObject* button = _backButton.get()) button->SetActive(isActive);
}

// A set event runs first and does not replace the step back. With 1, 2 on the stack and view 2
// open, view 2 is closed, the stack becomes 1, view 1 opens, and the button is hidden because one
// view is left.
void BackButton::RunBackButton() {
    if (_backEvent) {
        // Run from a copy, as the event may set another: that one is dropped with it.
        engine::EventDelegate event = *_backEvent;
        event.Execute();
        _backEvent.reset();
    }
    auto& stack = openViewList();
    if (ContentsUIBase* view = ContentsUIBase::currentView()) {
        if (auto& action = view->backButtonCloseViewAction()) {
            // Copied, because the action may replace itself on the view while it runs. It takes
            // over the whole step: nothing is popped or reopened here.
            auto run = action;
            run();
            if (openViewList().size() <= 1) ActiveBackButton(false);
            return;
        }
        view->CloseView();
        if (!stack.empty()) stack.pop_back();
    }
    if (!stack.empty())
        if (ContentsUIBase* top = ContentsUIBase::GetView(stack.back())) top->OpenView();
    // OpenView returns early for a view that is already current and then leaves the button alone,
    // so it is set here too.
    if (openViewList().size() <= 1) ActiveBackButton(false);
}

void BackButton::Update() {
    if (!_isApplicationQuitting) CheckApplicationQuit();
}

void BackButton::OnApplicationQuit() {
    _isApplicationQuitting = true;
    MonoSingleton<BackButton>::OnApplicationQuit();
}

void BackButton::RefuseBackKey() {
    KROVUtil::OnToastMessageAndEffectSound(UpperServices::UIString(kRefusedString),
                                           std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

void BackButton::CheckApplicationQuit() {
    if (!engine::Engine::Current().input().GetKeyUp(engine::KeyCode::Escape)) return;
    Debug::Log("[BackButton] CheckApplicationQuit, 'Escape' Key up.");
    if (SceneChanger::IsChangingScene()) return;
    GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance();
    // A missing blocker counts as blocked, and testing for it first keeps isBlocked from being
    // called on null.
    if (!blocker || blocker->isBlocked() || TutorialState::Playing() || _isLock) {
        RefuseBackKey();
        return;
    }
    if (GlobalMessagePopup::IsMessagePopupOpen()) {
        GlobalMessagePopup::CurrentMessagePopupClose();
        return;
    }
    if (SceneChanger::curScene() == SceneList::Lobby) {
        if (PopupBase* popup = PopupBase::current()) {
            popup->ClosePopup();
            return;
        }
        if (openViewList().size() > 1) {
            RunBackButton();
            return;
        }
        // An unregistered home view gives null, which dynamic_cast passes on, so the quit question
        // follows.
        auto* home = dynamic_cast<ContentsPagesView*>(ContentsUIBase::GetView(UIViewNo::kContentsMainView));
        if (home && home->IsOpenPages()) {
            home->OpenPagesClose();
            return;
        }
    }
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UpperServices::UIString(kQuitTitleString),
        UpperServices::UIString(kQuitMessageString), {}, [] { engine::Engine::Current().Quit(); }, {}, {});
}

}  // namespace krov
