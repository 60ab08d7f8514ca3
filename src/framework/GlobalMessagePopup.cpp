/*
 * Opens message popups from prefabs under the scene's UI root and closes the current one. The
 * three Open methods share one path: Create instantiates the prefab and finds its popup component,
 * then SetData fills in texts and actions. They differ in component type, prefab and extra data.
 * Which popup is current is tracked by MessagePopup, not here, so the last two methods just ask
 * it.
 */
#include "framework/GlobalMessagePopup.h"

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/MessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneObjectSearch.h"

namespace krov {

engine::GameObject* GlobalMessagePopup::UIParentTrans() {
    // The search by name runs only while no root is held. If none is found, null is returned and
    // passed on as the parent, and the next call searches again.
    if (!_uiParentTrans) _uiParentTrans = FindActiveObjectByName("UI Root");
    return _uiParentTrans.get();
}

// T must be the component the prefab at templatePath carries; the path and the type are paired by
// hand in each Open method.
template <class T>
T* GlobalMessagePopup::Create(const char* templatePath) {
    engine::GameObject* object = ResourceLoader::CreatePrefab(templatePath, UIParentTrans(), false);
    // A prefab that could not be created and one without the component both end in the error
    // branch below.
    T* popup = object ? object->GetComponent<T>() : nullptr;
    if (!popup) {
        Debug::LogError(std::string("[GlobalMessagePopup] OpenPopup, no message popup in ") + templatePath);
        // An instance without its popup component could not be filled or closed through this
        // class, so it is removed instead of staying on screen.
        if (object) engine::Engine::Current().Destroy(object);
    }
    return popup;
}

MessagePopup* GlobalMessagePopup::OpenPopup(PopupType type, const std::string& title, const std::string& message,
                                            const std::string& okBtnStr, Action okAction,
                                            const std::string& cancelBtnStr, Action cancelAction) {
    auto* popup = Create<MessagePopup>("UIPrefab/MessagePopup");
    // When creation failed the actions are dropped without being called, and the caller gets null.
    // Code that waits for ok or cancel must check the result.
    if (popup) popup->SetData(type, title, message, okBtnStr, std::move(okAction), cancelBtnStr, std::move(cancelAction));
    return popup;
}

MessagePopupWithDescription* GlobalMessagePopup::OpenDescriptionPopup(PopupType type, const std::string& title,
                                                                      const std::string& message,
                                                                      const std::string& description,
                                                                      const std::string& okBtnStr, Action okAction,
                                                                      const std::string& cancelBtnStr,
                                                                      Action cancelAction) {
    // The description popup has its own prefab and component, and its SetData takes the extra text
    // after the message.
    auto* popup = Create<MessagePopupWithDescription>("UIPrefab/MessagePopupWithDescription");
    if (popup)
        popup->SetData(type, title, message, description, okBtnStr, std::move(okAction), cancelBtnStr,
                       std::move(cancelAction));
    return popup;
}

MessagePopupWithTimer* GlobalMessagePopup::OpenTimerPopup(PopupType type, const std::string& title,
                                                          const std::string& message, DateTime time,
                                                          Action refreshAction, const std::string& okBtnStr,
                                                          Action okAction, const std::string& cancelBtnStr,
                                                          Action cancelAction) {
    auto* popup = Create<MessagePopupWithTimer>("UIPrefab/MessagePopupWithTimer");
    // Here time and the refresh action go in between the message and the buttons; a null result
    // again means that none of the actions will run.
    if (popup)
        popup->SetData(type, title, message, time, std::move(refreshAction), okBtnStr, std::move(okAction),
                       cancelBtnStr, std::move(cancelAction));
    return popup;
}

bool GlobalMessagePopup::IsMessagePopupOpen() { return MessagePopup::currentMessagePopup() != nullptr; }

void GlobalMessagePopup::CurrentMessagePopupClose() {
    // Closing goes through the popup's own back-button handling, so it behaves as if the player
    // had pressed back. With no popup open nothing happens.
    if (MessagePopup* popup = MessagePopup::currentMessagePopup()) popup->BackButtonAction();
}

}  // namespace krov
