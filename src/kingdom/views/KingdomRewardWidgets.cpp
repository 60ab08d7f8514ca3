/*
 * Fills two kinds of reward entry, a plain icon with its count and a box with open and info
 * buttons. Both find their child parts by number on first use, because their setters call
 * Initialize themselves, and both leave out a part that is absent. Description taps end in the
 * same tooltip helper, which opens nothing for an empty text.
 */
#include "kingdom/views/KingdomRewardWidgets.h"

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "widgets/Tooltip.h"

namespace krov {

namespace {

void ShowRewardTooltip(const std::string& text) {
    if (text.empty()) return;
    // Stays until the player closes it.
    if (Tooltip* tooltip = Tooltip::instance()) tooltip->OpenTooltip(text, 0);
}

}  // namespace

void KingdomRewardIcon::Initialize() {
    if (_isInitialize) return;
    // Set before the wiring, since SetData calls this each time: a second pass would add another
    // click handler, and one tap would run the action twice.
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _icon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIconTexture));
    _count = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kCountLabel));
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        engine::Ref<KingdomRewardIcon> self(this);
        button->onClick.Add([self] {
            if (self) self->IconClickAction();
        });
    }
}

void KingdomRewardIcon::SetData(const std::string& imagePath, int quantity, const std::string& description) {
    Initialize();
    if (_icon) _icon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(imagePath, true);
    if (_count) _count->SetText("x" + Util::GetPriceStringFromValue(quantity));
    _description = description;
}

void KingdomRewardIcon::IconClickAction() { ShowRewardTooltip(_description); }

void KingdomRewardObject::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _icon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIconTexture));
    _label = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLabel));
    _openButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kOpenButton));
    _infoButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kInfoButton));
    engine::Ref<KingdomRewardObject> self(this);
    // Wires one button to a member function. The click comes later than this call, so the handler
    // tests its reference first.
    auto bind = [self](engine::GameObject* part, void (KingdomRewardObject::*handler)()) {
        if (auto* button = part ? part->GetComponent<engine::UIButton>() : nullptr)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(_openButton, &KingdomRewardObject::OpenButtonClick);
    bind(_infoButton, &KingdomRewardObject::InfoButtonClick);
}

void KingdomRewardObject::SetData(std::shared_ptr<engine::Texture> iconTexture, const std::string& labelText,
                                  const std::string& tooltipText, int tableNo) {
    Initialize();
    if (_icon) _icon->mainTexture = std::move(iconTexture);
    if (_label) _label->SetText(labelText);
    _tooltipText = tooltipText;
    _tableNo = tableNo;
    // Without a text the info button would open nothing, so it is hidden.
    if (_infoButton) _infoButton->SetActive(!_tooltipText.empty());
}

void KingdomRewardObject::SetOpenButtonActive(bool active) {
    // The button pointer is null until the parts are looked up, so this may be called before
    // SetData.
    Initialize();
    if (_openButton) _openButton->SetActive(active);
}

void KingdomRewardObject::OpenButtonClick() {
    // The entry passes itself, so one action can serve several boxes and tell them apart by
    // tableNo().
    if (_openAction) _openAction(*this);
}

void KingdomRewardObject::InfoButtonClick() { ShowRewardTooltip(_tooltipText); }

}  // namespace krov
