/*
 * Builds native dialogs from texts and callbacks and hands them to the dialog service. OpenPopup
 * fills in default labels and ties the buttons and dismissal to callbacks. The two exception
 * dialogs reach it through OpenGuarded, which keeps one flag per kind in the static Guards: raised
 * before the dialog is shown, lowered after its action has run. The app review prompt goes
 * straight to the service and touches no flag.
 */
#include "framework/GlobalMobileMessagePopup.h"

#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/UpperServices.h"
#include "platform/NativeDialogService.h"

namespace krov {

namespace {
constexpr int kOkLabelString = 311;
constexpr int kCancelLabelString = 312;
constexpr int kExceptionTitleString = 405;
constexpr int kInGameExceptionMessageString = 470;

struct Guards {
    EngineBinding binding;
    bool isInGameExceptionPopupOpen = false;
    bool isServerKeyExceptionPopupOpen = false;
};

Guards& State() {
    static Guards guards;
    // A true answer from Rebind drops both flags, so one raised earlier can't keep later dialogs
    // out. The check runs at each access, which is why callers go through State().
    if (guards.binding.Rebind()) guards.isInGameExceptionPopupOpen = guards.isServerKeyExceptionPopupOpen = false;
    return guards;
}

std::function<void()> Skippable(std::function<void()> action) {
    // An empty std::function throws when called, so this wrapper lets a caller leave an action
    // out.
    return [action = std::move(action)] {
        if (action) action();
    };
}

// A one-button dialog whose OK and dismissal run `action` and then lower `guard`.
void OpenGuarded(bool Guards::*guard, const char* alreadyOpenLine, const std::string& message,
                 std::function<void()> action) {
    // A second request while the flag is up is dropped whole: its message isn't shown and its
    // action never runs.
    if (State().*guard) {
        Debug::Log(alreadyOpenLine);
        return;
    }
    State().*guard = true;
    GlobalMobileMessagePopup::OpenPopup(GlobalMobileMessagePopup::PopupType::Yes,
                                        UpperServices::UIString(kExceptionTitleString), message,
                                        UpperServices::UIString(kOkLabelString), [guard, action = std::move(action)] {
                                            // The flag is lowered after the action, so a request
                                            // for the same kind of dialog from within the action
                                            // meets a raised flag and is dropped.
                                            if (action) action();
                                            State().*guard = false;
                                        });
}
}  // namespace

void GlobalMobileMessagePopup::OpenPopup(PopupType type, const std::string& title, const std::string& message,
                                         const std::string& okBtnStr, Action okAction,
                                         const std::string& cancelBtnStr, Action cancelAction) {
    platform::NativeDialog dialog{title, message, {}, {}, true};
    const std::string ok = okBtnStr.empty() ? UpperServices::UIString(kOkLabelString) : okBtnStr;
    const std::string cancel = cancelBtnStr.empty() ? UpperServices::UIString(kCancelLabelString) : cancelBtnStr;
    if (type == PopupType::YesNo) {
        dialog.buttons = {{ok, Skippable(okAction)}, {cancel, Skippable(cancelAction)}};
        // Dismissing a two-button dialog counts as cancel, while with one button it counts as OK,
        // so okAction there covers both ways out.
        dialog.onDismiss = Skippable(cancelAction);
    } else if (type == PopupType::Yes) {
        dialog.buttons = {{ok, Skippable(okAction)}};
        dialog.onDismiss = Skippable(okAction);
    }
    platform::NativeDialogService::Current().Show(std::move(dialog));
}

void GlobalMobileMessagePopup::OpenAppReviewPopup(const std::string& url, const std::string& title,
                                                  const std::string& message, const std::string& rateMessage,
                                                  const std::string& declineMessage, const std::string& laterMessage) {
    platform::NativeDialogService::Current().ShowAppReview(
        {url, title, message, rateMessage, declineMessage, laterMessage});
}

void GlobalMobileMessagePopup::OpenInGameExceptionPopup(Action action, const std::optional<std::string>& messageText) {
    OpenGuarded(&Guards::isInGameExceptionPopupOpen,
                "[GlobalMobileMessagePopup] OpenInGameExceptionPopupOpen, Already open",
                messageText ? *messageText : UpperServices::UIString(kInGameExceptionMessageString),
                std::move(action));
}

void GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup(const std::string& errorMessage, Action action) {
    OpenGuarded(&Guards::isServerKeyExceptionPopupOpen,
                "[GlobalMobileMessagePopup] OpenServerKeyExcpetionPopup, Already open", errorMessage,
                std::move(action));
}

// Reading goes through State() too, so a query may itself reset both flags.
bool GlobalMobileMessagePopup::isInGameExceptionPopupOpen() { return State().isInGameExceptionPopupOpen; }
bool GlobalMobileMessagePopup::isServerKeyExceptionPopupOpen() { return State().isServerKeyExceptionPopupOpen; }

}  // namespace krov
