#pragma once

#include <functional>
#include <optional>
#include <string>

namespace krov {

// Messages as native system dialogs, for fatal cases in battle and lost
// connections. The battle-failure and server-key dialogs are shown one at a
// time each.
class GlobalMobileMessagePopup {
public:
    enum class PopupType : int { Yes = 1, YesNo = 2 };
    using Action = std::function<void()>;

    static void OpenPopup(PopupType type, const std::string& title, const std::string& message,
                          const std::string& okBtnStr = {}, Action okAction = {}, const std::string& cancelBtnStr = {},
                          Action cancelAction = {});
    // `url` is both the Android store address and the Apple application identifier.
    static void OpenAppReviewPopup(const std::string& url, const std::string& title, const std::string& message,
                                   const std::string& rateMessage, const std::string& declineMessage,
                                   const std::string& laterMessage);
    // `messageText` none: UI string 470.
    static void OpenInGameExceptionPopup(Action action, const std::optional<std::string>& messageText = std::nullopt);
    static void OpenServerKeyExcpetionPopup(const std::string& errorMessage, Action action);

    static bool isInGameExceptionPopupOpen();
    static bool isServerKeyExceptionPopupOpen();
};

}  // namespace krov
