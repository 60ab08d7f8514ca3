/*
 * Fills and shows one popup object that holds three button layouts. Both open calls set up the
 * parts on first use, choose a layout and end in Show(), which stores the two actions and
 * activates the object. A button click runs its stored action and then hides the popup.
 */
#include "minigames/ZorpGamePopup.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableUIString.h"

namespace krov {

void ZorpGamePopup::Initialize() {
    // A second pass would add the click handlers again and run an action twice per click.
    if (_isInitialized) return;
    _isInitialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _title = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::Title));
    _desc = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::Description));
    _okParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::OkParent));
    _choiceParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::ChoiceParent));
    _purchaseParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::PurchaseParent));
    // The button numbers count within the given layout; 0 for `no` marks a layout without a second
    // button.
    auto bind = [this](engine::GameObject* layout, int yes, int no) {
        const auto buttons = TREE::GetChildList<engine::GameObject>(layout);
        if (auto* b = PartOf<engine::UIButton>(buttons, yes)) b->onClick.Add([this] { OnPopupButtonYes(); });
        if (auto* b = no ? PartOf<engine::UIButton>(buttons, no) : nullptr) b->onClick.Add([this] { OnPopupButtonNo(); });
    };
    bind(_okParent, 1, 0);
    bind(_choiceParent, 1, 2);
    // The purchase layout uses 1 and 2 for the price's icon and value, so its buttons are 3 and 4.
    bind(_purchaseParent, 3, 4);
    const auto purchase = TREE::GetChildList<engine::GameObject>(_purchaseParent);
    _wealthIcon = PartOf<engine::UISprite>(purchase, 1);
    _wealthValue = PartOf<engine::UILabel>(purchase, 2);
    // Setup leaves the popup hidden. The open calls run it before Show(), so even the first one
    // ends with the popup visible.
    ClosePopup();
}

void ZorpGamePopup::Show(const std::string& title, const std::string& desc, Action yesAction, Action noAction) {
    if (_title) _title->SetText(title);
    if (_desc) _desc->SetText(desc);
    // Both actions are replaced on each opening, so an empty argument clears what an earlier popup
    // left behind.
    _popupYesAction = std::move(yesAction);
    _popupNoAction = std::move(noAction);
    gameObject().SetActive(true);
}

void ZorpGamePopup::OpenPopup(ZorpGamePopupType popupType, const std::string& title, const std::string& desc,
                              Action yesAction, Action noAction) {
    Initialize();
    if (popupType == ZorpGamePopupType::Yes || popupType == ZorpGamePopupType::YesNo) {
        const bool yesNo = popupType == ZorpGamePopupType::YesNo;
        if (_okParent) _okParent->SetActive(!yesNo);
        if (_choiceParent) _choiceParent->SetActive(yesNo);
        // An earlier purchase may have left its layout on.
        if (_purchaseParent) _purchaseParent->SetActive(false);
    }
    Show(title, desc, std::move(yesAction), std::move(noAction));
}

void ZorpGamePopup::OpenPurchasePopup(WealthType wealthType, int wealthValue, const std::string& title,
                                      const std::string& desc, Action yesAction, Action noAction) {
    Initialize();
    if (_okParent) _okParent->SetActive(false);
    if (_choiceParent) _choiceParent->SetActive(false);
    if (_purchaseParent) _purchaseParent->SetActive(true);
    if (_wealthIcon) {
        // Shown again for a priced wealth: a free offer before would otherwise
        // leave every later price without its icon.
        _wealthIcon->gameObject().SetActive(wealthType != WealthType::NONE);
        if (auto icon = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(wealthType);
            wealthType != WealthType::NONE && icon != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end())
            _wealthIcon->spriteName = std::string(icon->second);
    }
    // A price of 0 shows the free text instead of a number; the test is on the value, not on the
    // wealth type.
    if (_wealthValue)
        _wealthValue->SetText(wealthValue == 0 ? TableUIString::GetUIString(FREE_PRICE_UI_STRING)
                                               : Util::GetPriceStringFromValue(wealthValue));
    Show(title, desc, std::move(yesAction), std::move(noAction));
}

void ZorpGamePopup::OnPopupButtonYes() {
    // The copy keeps the callable alive while it runs, even if the action replaces the stored one.
    // An empty action is allowed, and the click then just closes the popup.
    Action action = _popupYesAction;
    if (action) action();
    ClosePopup();
}

void ZorpGamePopup::OnPopupButtonNo() {
    Action action = _popupNoAction;
    if (action) action();
    ClosePopup();
}

}  // namespace krov
