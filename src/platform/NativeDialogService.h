#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct NativeDialogButton {
    std::string label;
    std::function<void()> onPress;
};

// A system dialog: buttons in order, and what dismissing it without a button does.
struct NativeDialog {
    std::string title;
    std::string message;
    std::vector<NativeDialogButton> buttons;
    std::function<void()> onDismiss;
    bool isShown = true;
};

struct AppReviewRequest {
    std::string url, title, message, rateMessage, declineMessage, laterMessage;
};

// The system dialog service, headless: it keeps the dialogs shown; a test
// presses their buttons or dismisses them. State belongs to the running
// engine; main thread only.
class NativeDialogService {
public:
    static NativeDialogService& Current();

    // Shows a dialog; answers its number.
    int Show(NativeDialog dialog);
    // Hears of each dialog as it is shown (the headless runtime prints it).
    using ShownListener = std::function<void(const NativeDialog&)>;
    void SetShownListener(ShownListener listener) { shownListener_ = std::move(listener); }
    void ShowAppReview(AppReviewRequest request);

    // Test side. Pressing or dismissing closes the dialog and runs its handler.
    const std::vector<NativeDialog>& dialogs() const { return dialogs_; }
    void Press(int dialog, int button);
    void Dismiss(int dialog);
    const std::vector<AppReviewRequest>& appReviews() const { return appReviews_; }

private:
    void ForgetEarlierEngine();
    void Close(int dialog, const std::function<void()>& handler);

    uint64_t engineId_ = 0;
    std::vector<NativeDialog> dialogs_;
    std::vector<AppReviewRequest> appReviews_;
    ShownListener shownListener_;
};

}  // namespace platform
