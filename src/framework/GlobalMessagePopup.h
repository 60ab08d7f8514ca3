#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/GSingleton.h"

namespace krov {

class MessagePopup;
class MessagePopupWithDescription;
class MessagePopupWithTimer;

// In-game message popups with one or two buttons, made afresh from a
// template under the scene's "UI Root" on every call; several may be shown
// at once. The caller gives every text.
class GlobalMessagePopup : public GSingleton<GlobalMessagePopup> {
public:
    enum class PopupType : int { Yes = 1, YesNo = 2 };
    using Action = std::function<void()>;

    // The scene object "UI Root", looked up again once the cached one is gone.
    engine::GameObject* UIParentTrans();

    MessagePopup* OpenPopup(PopupType type, const std::string& title, const std::string& message,
                            const std::string& okBtnStr = {}, Action okAction = {},
                            const std::string& cancelBtnStr = {}, Action cancelAction = {});
    MessagePopupWithDescription* OpenDescriptionPopup(PopupType type, const std::string& title,
                                                      const std::string& message, const std::string& description,
                                                      const std::string& okBtnStr = {}, Action okAction = {},
                                                      const std::string& cancelBtnStr = {},
                                                      Action cancelAction = {});
    // Counts down to `time` (device UTC); at the end only OK is left, which
    // runs `refreshAction` and closes.
    MessagePopupWithTimer* OpenTimerPopup(PopupType type, const std::string& title, const std::string& message,
                                          DateTime time, Action refreshAction, const std::string& okBtnStr = {},
                                          Action okAction = {}, const std::string& cancelBtnStr = {},
                                          Action cancelAction = {});
    static bool IsMessagePopupOpen();
    // The back action of the current message popup; nothing when none is open.
    static void CurrentMessagePopupClose();

private:
    template <class T>
    T* Create(const char* templatePath);

    engine::Ref<engine::GameObject> _uiParentTrans;
};

}  // namespace krov
