#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

// A two-level chat picker: the first level lists groups, a group opens the
// second level with its entries, and an entry is sent as chat text.
class ChatPopupBase : public engine::Component {
public:
    enum class Parts : int { kFirstBG = 1, kSecondBG = 2, kCloseButton = 99, kFirstItemParent = 100, kSecondItemParent = 200 };
    using SendChatAction = std::function<void(const std::string&)>;

    // True when it initialised now, false when it had been before.
    virtual bool Initialize();
    virtual void OpenChatFirstTab();
    virtual void OpenSecondTab(int order);
    virtual void CloseChatTab();
    virtual void RefreshSelectTab(int tabOrder) = 0;
    virtual void SendChat(int chatNo) = 0;

    void SetSendChatAction(SendChatAction action) { _sendChatAction = std::move(action); }
    void RunChatFirstTabDirection(bool isOpen);
    void RunChatSecondTabDirection(bool isOpen);

    // An item of a picker's level from its template, initialised; none (logged) without one.
    template <class Item>
    static Item* CreatePopupItem(const char* prefabName, engine::GameObject* parent) {
        Item* item = dynamic_cast<Item*>(CreatePopupItemComponent(prefabName, parent, [](engine::GameObject& object) {
            return static_cast<engine::Component*>(object.GetComponent<Item>());
        }));
        if (item) item->Initialize();
        return item;
    }

    // A numbered child's component T of a picker item.
    template <class T>
    static T* ItemPart(const engine::GameObject& item, int number) {
        engine::GameObject* child = NumberedChild(item, number);
        return child ? child->GetComponent<T>() : nullptr;
    }

protected:
    engine::UISprite* firstBG() const { return _firstBG; }
    engine::UISprite* secondBG() const { return _secondBG; }
    engine::GameObject* firstItemParent() const { return _firstItemParent; }
    engine::GameObject* secondItemParent() const { return _secondItemParent; }
    void Send(const std::string& text) const;

private:
    engine::GameObject* Part(Parts part) const;
    static engine::GameObject* NumberedChild(const engine::GameObject& item, int number);
    static engine::Component* CreatePopupItemComponent(const char* prefabName, engine::GameObject* parent,
                                                       engine::Component* (*find)(engine::GameObject&));
    static void RunDirection(engine::UISprite* background, engine::GameObject* itemParent,
                             const std::vector<engine::UITweener*>& tweens, bool isOpen);

    bool _isInitialize = false;
    engine::UISprite* _firstBG = nullptr;
    engine::UISprite* _secondBG = nullptr;
    engine::GameObject* _bgCloseButton = nullptr;
    engine::GameObject* _firstItemParent = nullptr;
    engine::GameObject* _secondItemParent = nullptr;
    std::vector<engine::UITweener*> _firstTabTween;
    std::vector<engine::UITweener*> _secondTabTween;
    SendChatAction _sendChatAction;
    std::map<int, engine::GameObject*> _parts;
};

}  // namespace krov
