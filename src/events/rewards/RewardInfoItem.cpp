/*
 * Fills one reward entry from plain texts or from a table row, and decides what its info button
 * opens. Both SetData forms look up the child parts first, on first use only. The table form
 * clears the previous row, then draws a shop item or an item box. A pack flag and an info text
 * kept from that step later decide between the pack tooltip, the text tooltip and no button.
 */
#include "events/rewards/RewardInfoItem.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/ClickBinding.h"
#include "widgets/Tooltip.h"

namespace krov {

namespace {
// Null in, null out, so a missing child simply leaves its field null.
template <class T>
T* RewardInfoPartOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// The wealth types whose name is their quantity.
bool IsNamedByQuantity(WealthType type) {
    return type == WealthType::Gold || type == WealthType::Candy || type == WealthType::GoldRushTicket ||
           type == WealthType::PlunderTicket || type == WealthType::WorldRaidTicket || type == WealthType::CostumeCoin;
}
}  // namespace

void RewardInfoItem::Initialize() {
    // The flag keeps repeated SetData calls from binding the click handlers a second time.
    if (_isInitialize) return;
    _isInitialize = true;
    engine::GameObject& self = gameObject();
    _rewardName = RewardInfoPartOf<engine::UILabel>(NumberedChild(&self, Parts::kRewardName));
    _rewardIcon = RewardInfoPartOf<engine::UITexture>(NumberedChild(&self, Parts::kRewardIcon));
    _rewardInfoBtn = RewardInfoPartOf<engine::UIButton>(NumberedChild(&self, Parts::kInfoButton));
    _tooltipParent = NumberedChild(&self, Parts::kToolTipParent);
    BindClick(_rewardInfoBtn, this, &RewardInfoItem::InfoButtonClick);
    // A click on the tooltip's parent closes the pack tooltip.
    BindClick(_tooltipParent, this, &RewardInfoItem::ClosePackDetailToolTip);
}

void RewardInfoItem::SetData(const std::string& rewardName, const std::string& rewardIconImageName,
                             const std::string& infoText) {
    Initialize();
    grantview::SetText(_rewardName, rewardName);
    grantview::ShowTextureOf(_rewardIcon, rewardIconImageName);
    _infoText = infoText;
    grantview::Show(_rewardInfoBtn, !_infoText.empty());
}

// Resets the pack flag and both rows before drawing, so a reused entry does not keep the pack
// behaviour of its last reward. Types other than ItemBox and ShopItem draw nothing.
void RewardInfoItem::SetData(ShopItemPackType shopItemPackType, int tableNo, int shopItemQty, const std::string& infoText) {
    Initialize();
    ClosePackDetailToolTip();
    _isPack = false;
    _shopItemTableData = nullptr;
    _itemBoxTableData = nullptr;
    _infoText = infoText;
    // Must be set before SetUI, which writes it as the name of some wealth types.
    _rewardQuantity = shopItemQty;
    if (shopItemPackType == ShopItemPackType::ItemBox)
        SetUI(TableItemBox::GetData(tableNo));
    else if (shopItemPackType == ShopItemPackType::ShopItem)
        SetUI(TableShopItem::GetData(tableNo));
}

void RewardInfoItem::SetUI(const TableShopItemData* item) {
    if (!item) return;
    _shopItemTableData = item;
    _isPack = KROVUtil::IsPack(item->wealthType());
    // With a quantity of 500, Gold shows the price string of 500, while a type outside the list
    // shows its name and no quantity.
    grantview::SetText(_rewardName, IsNamedByQuantity(item->wealthType()) ? Util::GetPriceStringFromValue(_rewardQuantity)
                                                                          : item->nameText());
    grantview::ShowTextureOf(_rewardIcon, item->imageRoute() + item->imageName());
    // Drops the text passed to SetData, so for shop items the info button appears only on packs.
    _infoText.clear();
    SetInfoButtonUI();
}

// Leaves the info text alone, unlike the shop item form: a box gets an info button whenever a text
// was given.
void RewardInfoItem::SetUI(const TableItemBoxData* itemBox) {
    if (!itemBox) return;
    _itemBoxTableData = itemBox;
    grantview::ShowTextureOf(_rewardIcon, itemBox->itemBoxPackRoute() + itemBox->itemBoxPackImageName());
    grantview::SetText(_rewardName, itemBox->itemBoxStringText());
    SetInfoButtonUI();
}

// Has to follow the changes to the pack flag and the info text, as it only reads them.
void RewardInfoItem::SetInfoButtonUI() { grantview::Show(_rewardInfoBtn, _isPack || !_infoText.empty()); }

void RewardInfoItem::InfoButtonClick() {
    // A pack takes precedence over a text.
    if (_isPack) {
        OpenPackDetailInfoToolTip();
        return;
    }
    if (_infoText.empty()) return;
    if (Tooltip* tooltip = Tooltip::instance()) tooltip->OpenTooltip(_infoText, 0);
}

void RewardInfoItem::OpenPackDetailInfoToolTip() {
    if (!_tooltipParent) return;
    // Created under the parent on first use, then kept and only refilled.
    if (!_boosterPackDetailInfo)
        if (engine::GameObject* created = ResourceLoader::CreatePrefab("UIPrefab/BoosterPackDetailInfoTooltip", _tooltipParent, false))
            _boosterPackDetailInfo = created->GetComponent<BoosterPackDetailInfoTooltip>();
    if (!_shopItemTableData || !_boosterPackDetailInfo) return;
    LadderTier tier = _shopItemTableData->itemFixedTier();
    // Without a fixed tier the user's own tier selects the contents; if there is no user data,
    // NONE is passed on.
    if (tier == LadderTier::NONE)
        if (const auto me = StorageUser::instance().userData()) tier = me->tier();
    _boosterPackDetailInfo->SetData(_shopItemTableData->no(), tier);
    // Shown last, once the contents are filled in.
    _tooltipParent->SetActive(true);
}

void RewardInfoItem::ClosePackDetailToolTip() { grantview::Show(_tooltipParent, false); }

}  // namespace krov
