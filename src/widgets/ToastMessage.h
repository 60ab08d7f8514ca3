#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "framework/UpperServices.h"

namespace engine {
class UILabel;
class UIPanel;
class UITweener;
}  // namespace engine

namespace krov {

// One toast object: a panel whose alpha fades the whole toast, the label
// with the text, and the entry tweens on its root. Free while hidden.
class ToastMessagePrefab : public engine::Component {
public:
    // Shows the message after `delay` seconds and fades it out over `time`
    // seconds; an empty message leaves the toast free.
    void SetMessage(const std::string& message, float time, float delay);

private:
    void InitializeOnce();
    engine::Routine AlphaEffect(float durationTime, float delay);

    engine::Ref<engine::UIPanel> _uiPanel;
    engine::Ref<engine::UILabel> _messageLabel;
    std::vector<engine::Ref<engine::UITweener>> _tweeners;
    bool _isInitialize = false;
};

// The program-wide toast: short texts that show up over every screen and
// fade away by themselves. Keeps a pool of toast objects under the UI root;
// toasts shown at once overlap, and the pool grows while all are busy.
class ToastMessage : public MonoSingleton<ToastMessage> {
public:
    static constexpr const char* TOAST_MESSAGE_PREFAB_PATH = "UIPrefab/ToastMessagePrefab";
    static constexpr int TOAST_MESSAGE_PREFAB_BASE_COUNT = 10;

    struct Request {
        std::string message;
        float time = 0;
        float delay = 0;
    };

    // The toasts that requests() keeps: a client that runs for days asks for
    // toasts without end, and what is checked is the last few.
    static constexpr std::size_t REQUESTS_KEPT = 64;

    static void SetMessage(const std::string& message, float time, float delay);
    // The last REQUESTS_KEPT toasts asked for since the engine started,
    // oldest first (what other areas check without looking into the toast
    // objects).
    static const std::vector<Request>& requests();

    const std::vector<engine::Ref<ToastMessagePrefab>>& toastMessagePrefabList() const {
        return _toastMessagePrefabList;
    }

protected:
    void OnInitialize() override;

private:
    void Show(const std::string& message, float time, float delay);
    void SetToastMessagePrefabList();
    ToastMessagePrefab* GetToastMessagePrefab();
    ToastMessagePrefab* CreateToastMessagePrefab();

    std::vector<engine::Ref<ToastMessagePrefab>> _toastMessagePrefabList;
    engine::Ref<engine::GameObject> _uiRoot;
};

// The framework's toasts, shown by the toast message.
class ToastOfWidgets : public ToastDisplay {
public:
    void ShowToast(const std::string& message, float time, float delay) override;
};

}  // namespace krov
