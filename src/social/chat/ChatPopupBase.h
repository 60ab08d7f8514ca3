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

protected:
    engine::GameObject* Part(Parts part) const;
    engine::UISprite* firstBG() const { return _firstBG; }
    engine::UISprite* secondBG() const { return _secondBG; }
    void Send(const std::string& text) const;

private:
    static void RunDirection(engine::UISprite* background, engine::GameObject* itemParent,
                             const std::vector<engine::UITweener*>& tweens, bool isOpen);

    bool _isInitialize = false;
    engine::UISprite* _firstBG = nullptr;
    engine::UISprite* _secondBG = nullptr;
    std::vector<engine::UITweener*> _firstTabTween;
    std::vector<engine::UITweener*> _secondTabTween;
    SendChatAction _sendChatAction;
    std::map<int, engine::GameObject*> _parts;
};

}  // namespace krov
