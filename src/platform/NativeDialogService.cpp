/*
 * Keeps the dialogs shown during one engine run in a list whose index is the dialog's number.
 * Press and Dismiss check the number, then hand the chosen handler to Close, which runs it at most
 * once per dialog. Closed dialogs stay in the list, so numbers stay valid until a new engine
 * clears it through Current.
 */
#include "platform/NativeDialogService.h"

#include "engine/Engine.h"

namespace platform {

NativeDialogService& NativeDialogService::Current() {
    static NativeDialogService service;
    service.ForgetEarlierEngine();
    return service;
}

void NativeDialogService::ForgetEarlierEngine() {
    const uint64_t running = engine::Engine::CurrentId();
    if (running == engineId_) return;
    engineId_ = running;
    // Only the recorded dialogs and reviews go; the listener stays set across engines.
    dialogs_.clear();
    appReviews_.clear();
}

int NativeDialogService::Show(NativeDialog dialog) {
    dialog.isShown = true;
    dialogs_.push_back(std::move(dialog));
    if (shownListener_) shownListener_(dialogs_.back());
    return static_cast<int>(dialogs_.size()) - 1;
}

void NativeDialogService::ShowAppReview(AppReviewRequest request) { appReviews_.push_back(std::move(request)); }

void NativeDialogService::Close(int dialog, const std::function<void()>& handler) {
    if (dialog < 0 || dialog >= static_cast<int>(dialogs_.size()) || !dialogs_[dialog].isShown) return;
    // Marked closed before the handler runs, so pressing the same dialog from inside it does
    // nothing.
    dialogs_[dialog].isShown = false;
    // A copy: the handler may show the next dialog.
    if (auto run = handler) run();
}

void NativeDialogService::Press(int dialog, int button) {
    if (dialog < 0 || dialog >= static_cast<int>(dialogs_.size())) return;
    auto& buttons = dialogs_[dialog].buttons;
    if (button < 0 || button >= static_cast<int>(buttons.size())) return;
    Close(dialog, buttons[button].onPress);
}

void NativeDialogService::Dismiss(int dialog) {
    if (dialog < 0 || dialog >= static_cast<int>(dialogs_.size())) return;
    Close(dialog, dialogs_[dialog].onDismiss);
}

}  // namespace platform
