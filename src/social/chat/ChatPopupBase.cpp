/*
 * Drives the opening and closing of a two-level chat picker, leaving its entries and the choice of
 * text to subclasses. Initialize finds the numbered parts and collects the tweens of both levels,
 * then closes the popup so that it starts hidden. Opening the first level activates the whole
 * object, while opening the second adds only its own parts, so the first has to be open already.
 * Both levels share RunDirection, and chosen text leaves through Send.
 */
#include "social/chat/ChatPopupBase.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

// Null roots are skipped. The result is a snapshot: tweens on items created after Initialize are
// not in it and are not replayed by RunDirection.
std::vector<engine::UITweener*> TweensUnder(std::initializer_list<const engine::GameObject*> roots) {
    std::vector<engine::UITweener*> tweens;
    for (const engine::GameObject* root : roots)
        if (root)
            for (engine::UITweener* tween : root->GetComponentsInChildren<engine::UITweener>(true)) tweens.push_back(tween);
    return tweens;
}

}  // namespace

engine::GameObject* ChatPopupBase::Part(Parts part) const {
    const auto found = _parts.find(static_cast<int>(part));
    return found == _parts.end() ? nullptr : found->second;
}

bool ChatPopupBase::Initialize() {
    if (_isInitialize) return false;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* firstBG = Part(Parts::kFirstBG);
    engine::GameObject* secondBG = Part(Parts::kSecondBG);
    _firstBG = firstBG ? firstBG->GetComponent<engine::UISprite>() : nullptr;
    _secondBG = secondBG ? secondBG->GetComponent<engine::UISprite>() : nullptr;
    _bgCloseButton = Part(Parts::kCloseButton);
    _firstItemParent = Part(Parts::kFirstItemParent);
    _secondItemParent = Part(Parts::kSecondItemParent);
    BindClick(_bgCloseButton, this, &ChatPopupBase::CloseChatTab);
    _firstTabTween = TweensUnder({firstBG, _firstItemParent});
    _secondTabTween = TweensUnder({secondBG, _secondItemParent});
    // A virtual call made before Initialize returns: a subclass's RefreshSelectTab(-1) runs here
    // and has to cope with tab items that do not exist yet.
    CloseChatTab();
    _isInitialize = true;
    return true;
}

void ChatPopupBase::OpenChatFirstTab() {
    gameObject().SetActive(true);
    RunChatFirstTabDirection(true);
}

void ChatPopupBase::OpenSecondTab(int order) {
    RunChatSecondTabDirection(true);
    RefreshSelectTab(order);
}

// The levels are switched off one by one as well as the root, so the next OpenChatFirstTab shows
// the first level without the second.
void ChatPopupBase::CloseChatTab() {
    RunChatFirstTabDirection(false);
    RunChatSecondTabDirection(false);
    RefreshSelectTab(-1);
    gameObject().SetActive(false);
}

void ChatPopupBase::RunChatFirstTabDirection(bool isOpen) {
    RunDirection(_firstBG, _firstItemParent, _firstTabTween, isOpen);
}

void ChatPopupBase::RunChatSecondTabDirection(bool isOpen) {
    RunDirection(_secondBG, _secondItemParent, _secondTabTween, isOpen);
}

void ChatPopupBase::RunDirection(engine::UISprite* background, engine::GameObject* itemParent,
                                 const std::vector<engine::UITweener*>& tweens, bool isOpen) {
    if (background) background->gameObject().SetActive(isOpen);
    if (itemParent) itemParent->SetActive(isOpen);
    // Closing takes effect at once, without an animation. On opening, the objects are activated
    // first and their tweens then restart from the beginning.
    if (!isOpen) return;
    for (engine::UITweener* tween : tweens) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Builds the child map anew on each call, so a caller should keep the result rather than ask
// repeatedly.
engine::GameObject* ChatPopupBase::NumberedChild(const engine::GameObject& item, int number) {
    const auto parts = TREE::GetChildList<engine::GameObject>(&item);
    const auto found = parts.find(number);
    return found == parts.end() ? nullptr : found->second;
}

// The find function lets the header's template name the item type while the prefab loading stays
// here. A prefab that cannot be created and one without the component both log and return null.
engine::Component* ChatPopupBase::CreatePopupItemComponent(const char* prefabName, engine::GameObject* parent,
                                                          engine::Component* (*find)(engine::GameObject&)) {
    engine::GameObject* object = ResourceLoader::CreatePrefab(prefabName, parent, false);
    engine::Component* item = object ? find(*object) : nullptr;
    if (!item) Debug::LogError(std::string("[ChatPopupBase] CreatePrefab, no item in ") + prefabName);
    return item;
}

void ChatPopupBase::Send(const std::string& text) const {
    if (_sendChatAction) _sendChatAction(text);
}

}  // namespace krov
