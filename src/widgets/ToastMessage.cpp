/*
 * Shows short messages on pooled objects that fade out and then hide themselves. A request is
 * first recorded in a bounded list, then handed to the singleton, which refills its pool, takes a
 * hidden toast or makes a new one, and lets that toast run its own timed routine. Being active is
 * the only mark of a toast in use, so it returns to the pool simply by deactivating itself.
 */
#include "widgets/ToastMessage.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/EngineBinding.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "widgets/UIRootFinder.h"

namespace krov {

namespace {
constexpr float kEntryAnimationSeconds = 0.6f;
constexpr engine::Vec3 kToastPosition{0, 200, 0};
const char* const kFadeRoutine = "AlphaEffect";

// Access to the list goes through here, so it is emptied before use whenever Rebind returns true.
std::vector<ToastMessage::Request>& Requests() {
    static EngineBinding binding;
    static std::vector<ToastMessage::Request> requests;
    if (binding.Rebind()) requests.clear();
    return requests;
}
}  // namespace

void ToastMessagePrefab::SetMessage(const std::string& message, float time, float delay) {
    if (message.empty()) return;
    InitializeOnce();
    if (_messageLabel) _messageLabel->SetText(message);
    if (_uiPanel) _uiPanel->SetAlpha(0);
    // Tweens go back to their start and stay disabled, so that activating the object doesn't set
    // them running before AlphaEffect plays them.
    for (auto& tween : _tweeners) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    // Activation also marks the toast as taken, so GetToastMessagePrefab passes over it even
    // during the delay.
    gameObject().SetActive(true);
    // A repeated call replaces the running fade, which would otherwise hide the new message early.
    StopRoutine(kFadeRoutine);
    StartRoutine(AlphaEffect(time, delay), kFadeRoutine);
}

void ToastMessagePrefab::InitializeOnce() {
    if (_isInitialize) return;
    _isInitialize = true;
    _uiPanel = gameObject().GetComponent<engine::UIPanel>();
    _messageLabel = gameObject().GetComponentInChildren<engine::UILabel>(true);
    for (auto* tween : gameObject().GetComponents<engine::UITweener>()) _tweeners.emplace_back(tween);
}

// With a delay of 0.5 and a duration of 2, the fade starts at about 1.1 s, after the 0.6 s entry,
// and the toast hides at about 3.1 s.
engine::Routine ToastMessagePrefab::AlphaEffect(float durationTime, float delay) {
    co_await engine::WaitSeconds(delay);
    for (auto& tween : _tweeners) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    co_await engine::WaitSeconds(kEntryAnimationSeconds);
    float t = 0;
    if (_uiPanel) _uiPanel->SetAlpha(1);
    while (t < 1) {
        // A zero duration fades out within the frame instead of dividing by zero.
        const float step = durationTime > 0 ? engine::Engine::Current().deltaTime() / durationTime : 1.0f;
        t = std::clamp(t + step, 0.0f, 1.0f);
        if (_uiPanel) _uiPanel->SetAlpha(1 - t);
        co_await engine::NextFrame();
    }
    if (_uiPanel) _uiPanel->SetAlpha(0);
    gameObject().SetActive(false);
}

void ToastMessage::SetMessage(const std::string& message, float time, float delay) {
    std::vector<Request>& requests = Requests();
    // Entries are added only here, one at a time, so testing for equality is enough to hold the
    // limit.
    if (requests.size() == REQUESTS_KEPT) requests.erase(requests.begin());
    requests.push_back({message, time, delay});
    // The request stays on record even when there is no instance to show it.
    if (ToastMessage* toast = instance()) toast->Show(message, time, delay);
}

const std::vector<ToastMessage::Request>& ToastMessage::requests() { return Requests(); }

void ToastOfWidgets::ShowToast(const std::string& message, float time, float delay) {
    ToastMessage::SetMessage(message, time, delay);
}

void ToastMessage::OnInitialize() {
    MonoSingleton::OnInitialize();
    SetToastMessagePrefabList();
}

void ToastMessage::Show(const std::string& message, float time, float delay) {
    SetToastMessagePrefabList();
    if (ToastMessagePrefab* toast = GetToastMessagePrefab()) toast->SetMessage(message, time, delay);
}

void ToastMessage::SetToastMessagePrefabList() {
    // Empty refs are dropped first so that they don't count: 7 live toasts leave 3 to make, while
    // a pool grown to 12 gives -2 and the loop does nothing.
    std::erase_if(_toastMessagePrefabList, [](const engine::Ref<ToastMessagePrefab>& toast) { return !toast; });
    for (int missing = TOAST_MESSAGE_PREFAB_BASE_COUNT - static_cast<int>(_toastMessagePrefabList.size());
         missing > 0; --missing) {
        ToastMessagePrefab* toast = CreateToastMessagePrefab();
        // Without a usable template no toast can be made; trying again per entry would only repeat the error.
        if (!toast) return;
        _toastMessagePrefabList.emplace_back(toast);
    }
}

ToastMessagePrefab* ToastMessage::GetToastMessagePrefab() {
    for (auto it = _toastMessagePrefabList.rbegin(); it != _toastMessagePrefabList.rend(); ++it)
        if (*it && !(*it)->gameObject().activeSelf()) return it->get();
    // No hidden toast was found; the new one stays in the pool for later messages.
    ToastMessagePrefab* toast = CreateToastMessagePrefab();
    if (toast) _toastMessagePrefabList.emplace_back(toast);
    return toast;
}

ToastMessagePrefab* ToastMessage::CreateToastMessagePrefab() {
    engine::GameObject* parent = FindUIRootObject(_uiRoot, "[ToastMessage] GetUIRootTransform, Can't find 'UIRoot'");
    engine::GameObject* instance = ResourceLoader::CreatePrefab(TOAST_MESSAGE_PREFAB_PATH, parent, false);
    if (!instance) {
        Debug::LogError(std::string("[ToastMessage] CreateToastMessagePrefab, prefab is missing. path= ") +
                        TOAST_MESSAGE_PREFAB_PATH);
        return nullptr;
    }
    instance->SetActive(false);
    instance->SetLocalPosition(kToastPosition);
    auto* toast = instance->GetComponent<ToastMessagePrefab>();
    if (!toast) {
        Debug::LogError("[ToastMessage] CreateToastMessagePrefab, ToastMessagePrefab component is missing.");
        // An instance without the component can't be pooled, so it is destroyed rather than left
        // under the parent, and the caller gets null.
        engine::Engine::Current().Destroy(instance);
    }
    return toast;
}

}  // namespace krov
