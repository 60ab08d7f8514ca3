/*
 * Declares a popup component that is reused for successive messages: it points to child widgets
 * found once and keeps the two actions of the latest open call. The open calls do the setup
 * themselves, so a caller need not run Initialize() first.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The fixed underlying type completes the enum here, so it can be passed by value without its
// header.
enum class WealthType : int;

// The mini-game view's own message popup: one button, two buttons, or a
// purchase with its price.
class ZorpGamePopup : public engine::Component {
public:
    // Yes turns on okParent and YesNo turns on choiceParent; the purchase layout has its own open
    // call instead of a value here.
    enum class ZorpGamePopupType : int { Yes = 0, YesNo = 1 };
    enum class Parts : int { Title = 1, Description = 2, OkParent = 3, ChoiceParent = 4, PurchaseParent = 5 };
    // Number of the UI string shown in place of a price of 0.
    static constexpr int FREE_PRICE_UI_STRING = 461;
    using Action = std::function<void()>;

    void Initialize();
    void OpenPopup(ZorpGamePopupType popupType, const std::string& title, const std::string& desc, Action yesAction,
                   Action noAction);
    void OpenPurchasePopup(WealthType wealthType, int wealthValue, const std::string& title, const std::string& desc,
                           Action yesAction, Action noAction);
    void OnPopupButtonYes();
    void OnPopupButtonNo();
    // Hides the object but keeps the stored actions until the next open call replaces them.
    void ClosePopup() { gameObject().SetActive(false); }

    engine::UILabel* title() const { return _title; }
    engine::UILabel* desc() const { return _desc; }
    engine::GameObject* okParent() const { return _okParent; }
    engine::GameObject* choiceParent() const { return _choiceParent; }
    engine::GameObject* purchaseParent() const { return _purchaseParent; }
    engine::UISprite* wealthIcon() const { return _wealthIcon; }
    engine::UILabel* wealthValue() const { return _wealthValue; }

private:
    void Show(const std::string& title, const std::string& desc, Action yesAction, Action noAction);

    engine::UILabel* _title = nullptr;
    engine::UILabel* _desc = nullptr;
    engine::GameObject* _okParent = nullptr;
    engine::GameObject* _choiceParent = nullptr;
    engine::GameObject* _purchaseParent = nullptr;
    engine::UISprite* _wealthIcon = nullptr;
    engine::UILabel* _wealthValue = nullptr;
    Action _popupYesAction;
    Action _popupNoAction;
    // Set at the start of Initialize() and not cleared again, so the handlers are bound once per
    // component.
    bool _isInitialized = false;
};

}  // namespace krov
