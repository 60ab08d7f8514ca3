/*
 * Fills three popups that announce something just obtained: an emoticon set, a shop item, or a
 * card or currency amount. Each popup looks up its widgets once in OnInitialize, and SetData then
 * writes the content into them, so OnInitialize has to run first. The special popup switches
 * between two branches of its template and hands cards to a GetCardAnimationDirecting, whose
 * background click leads back to ClosePopup.
 */
#include "shop/ShopParts.h"
#include "shop/GrantNoticePopups.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/WealthType.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantViewParts.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/EmoticonMenu.h"

namespace krov {

// Without the emoticon parent no menu is added, and SetData then only stores the row.
void ShopGetEmoticonPopup::OnInitialize() {
    if (auto* parent = GetPart<engine::GameObject>(Parts::kEmoticonParent)) _emoticonMenu = parent->AddComponent<EmoticonMenu>();
}

// An unknown number leaves the stored row null and the menu untouched; the popup stays open.
void ShopGetEmoticonPopup::SetData(int emoticonTableNo) {
    _emoticonTableData = TableEmoticon::GetData(emoticonTableNo);
    if (!_emoticonTableData) {
        Debug::Log("[ShopGetEmoticonPopup] SetData, _emoticonTableData is null. tableNo= " +
                   std::to_string(emoticonTableNo));
        return;
    }
    if (_emoticonMenu) _emoticonMenu->SetUp(_emoticonTableData, false);
}

void ShopGetNewItemPopup::OnInitialize() {
    _titleLabel = GetPart<engine::UILabel>(Parts::kTitleLabel);
    engine::GameObject* item = GetPart<engine::GameObject>(Parts::kItemParent);
    _icon = FindShopPart<engine::UITexture>(item, ItemParts::kIcon);
    _countLabel = FindShopPart<engine::UILabel>(item, ItemParts::kCountLabel);
}

// An explicit count wins for every kind of item. Without one, a Gold item worth 500 shows "x 500",
// while an item outside the three listed kinds counts as 1 and shows no number.
void ShopGetNewItemPopup::SetData(int shopItemTableNo, std::optional<int> count) {
    const TableShopItemData* item = TableShopItem::GetData(shopItemTableNo);
    if (!item) {
        Debug::Log("[ShopGetNewItemPopup] SetData, shopItemTableData is null. tableNo= " +
                   std::to_string(shopItemTableNo));
        ClosePopup();
        return;
    }
    grantview::SetText(_titleLabel, item->nameText());
    grantview::ShowTextureOf(_icon, item->imageRoute() + item->imageName());
    int shown = 1;
    if (count) {
        shown = *count;
    } else if (item->wealthType() == WealthType::Gold || item->wealthType() == WealthType::Candy ||
               item->wealthType() == WealthType::PlunderTicket) {
        shown = item->wealthValue();
    }
    // The label is switched on or off on each call, so a count from an earlier item does not
    // remain visible when the next one is single.
    grantview::Show(_countLabel, shown > 1);
    if (shown > 1) grantview::SetText(_countLabel, "x " + std::to_string(shown));
}

// The wealth widgets sit two levels down: the directing parent is searched inside the other-wealth
// parent, and the image, value and button inside that.
void ShopGetSpecialPopup::OnInitialize() {
    _cardDirectingParent = GetPart<engine::GameObject>(Parts::GetCardAnimationDirectingParent);
    _otherWealthParent = GetPart<engine::GameObject>(Parts::OtherWealthParent);
    engine::GameObject* directing = FindShopPart<engine::GameObject>(_otherWealthParent, Parts::DirectingParent);
    _wealthImage = FindShopPart<engine::UISprite>(directing, OtherWealthDirectingParts::WealthImage);
    _wealthValue = FindShopPart<engine::UILabel>(directing, OtherWealthDirectingParts::WealthValue);
    if (auto* off = FindShopPart<engine::UIButton>(directing, OtherWealthDirectingParts::OffButton))
        off->onClick.Add([self = engine::Ref<ShopGetSpecialPopup>(this)] {
            if (self) self->ClosePopup();
        });
}

void ShopGetSpecialPopup::SetData(int cardTableNo, const std::string& /*title*/) {
    grantview::Show(_cardDirectingParent, true);
    grantview::Show(_otherWealthParent, false);
    // The animation object is created on the first card and reused for later ones.
    if (!_cardDirecting && _cardDirectingParent) {
        engine::GameObject* object = ResourceLoader::CreatePrefab(
            std::string(QVConst::GET_CARD_ANIMATION_DIRECTING_PREFAB_PATH), _cardDirectingParent, false);
        if (object) _cardDirecting = object->GetComponent<GetCardAnimationDirecting>();
    }
    GetCardAnimationDirecting* directing = _cardDirecting.get();
    if (!directing) {
        Debug::LogError("[ShopGetSpecialPopup] SetData, GetCardAnimationDirecting is not created.");
        return;
    }
    // ClosePopup deactivates the animation object, so a reused one must be switched on again here.
    directing->gameObject().SetActive(true);
    directing->SetData(cardTableNo, [self = engine::Ref<ShopGetSpecialPopup>(this)] {
        if (self) self->ClosePopup();
    });
}

// A currency without a sprite entry hides the image, so the sprite of an earlier currency does not
// linger. An amount of 30 reads "+ 30", 0 reads "0" and -5 reads "-5".
void ShopGetSpecialPopup::SetData(WealthType wealthType, int amount) {
    grantview::Show(_cardDirectingParent, false);
    grantview::Show(_otherWealthParent, true);
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(wealthType);
    grantview::Show(_wealthImage, sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end());
    if (sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end())
        grantview::SetSprite(_wealthImage, std::string(sprite->second));
    grantview::SetText(_wealthValue, amount > 0 ? "+ " + std::to_string(amount) : std::to_string(amount));
}

// The animation object is only hidden, which is what allows the next card to reuse it.
void ShopGetSpecialPopup::ClosePopup() {
    if (GetCardAnimationDirecting* directing = _cardDirecting.get()) directing->gameObject().SetActive(false);
    PopupBase::ClosePopup();
}

}  // namespace krov
