/*
 * Draws one entry of a special list and passes its button clicks on to callbacks. OnInitialize
 * finds the numbered children and binds the buttons; SetData then stores the state and calls the
 * virtual SetUI, which each kind of entry extends or replaces. Drawing reads the stored fields and
 * the static tables, and the click handlers change no game state themselves. An entry can be
 * filled again with SetData, so the drawing code has to undo what an earlier special left visible.
 */
#include "cards/specials/SpecialListItems.h"

#include <algorithm>
#include <string>

#include "cards/specials/CardListItems.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/WealthType.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/CardRecords.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/CardIndexes.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

// Finds a numbered child one level below the given parent, while Part looks among the entry's own
// children. The child list is built again on each call, so this suits setup rather than per-frame
// work.
template <class T>
T* SpecialPartOf(const engine::GameObject* parent, int no) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), no);
}

// An empty reference is skipped, which lets layouts leave out optional parts.
void Show(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// Nothing is loaded when the layout has no texture to show it on.
void LoadSpecialIcon(engine::UITexture* texture, const std::string& resourceName) {
    if (texture)
        texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            std::string(QVConst::SPECIAL_ICON_PATH_PREFIX) + resourceName, true);
}

}  // namespace

// ---- base

engine::GameObject* SpecialListItemBase::Part(int no) const { return PartOf<engine::GameObject>(parts(), no); }

void SpecialListItemBase::OnInitialize() {
    SlotItemBase::OnInitialize();
    _iconTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kIcon));
    _nameLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kName));
    // InfoButtonClick is virtual, so this one binding also reaches the override in
    // SpecialListItemSlotSpecial; a subclass must not bind the button again.
    BindClick(Part(static_cast<int>(Parts::kInfoButton)), this, &SpecialListItemBase::InfoButtonClick);
    _selectedParent = Part(static_cast<int>(Parts::kSelectedParent));
    _disableParent = Part(static_cast<int>(Parts::kDisableParent));
}

void SpecialListItemBase::SetData(std::shared_ptr<CardData> cardData, int specialCardTableNo, bool isOwn, bool isUsed,
                                  bool isSpecialSettingAble) {
    // All fields are stored before SetUI runs, because the overrides read them while drawing.
    // Callbacks that drawing needs must therefore be set before this call.
    _cardData = std::move(cardData);
    _specialCardTableNo = specialCardTableNo;
    _isOwn = isOwn;
    _isUsed = isUsed;
    _isSpecialSettingAble = isSpecialSettingAble;
    SetUI();
}

// Without a table row the icon and name of the previous special stay as they are.
void SpecialListItemBase::SetIconAndName(const TableCardData* row) {
    if (!row) return;
    LoadSpecialIcon(_iconTexture.get(), row->thumbnailResourceName());
    if (_nameLabel) _nameLabel->SetText(row->nameText());
}

void SpecialListItemBase::SetUI() {
    SetIconAndName(TableCard::GetData(_specialCardTableNo));
    RefreshObjectActive();
}

// The two marks are independent: the selected mark follows use and the disabled mark follows
// missing ownership, so an entry that is neither used nor owned shows just the disabled one.
void SpecialListItemBase::RefreshObjectActive() {
    Show(_selectedParent, _isUsed);
    Show(_disableParent, !_isOwn);
}

void SpecialListItemBase::InfoButtonClick() {
    if (!_cardData) return;
    // The special is set on a copy, so that previewing it does not alter the card record shared
    // with the owner of the list.
    std::shared_ptr<CardData> copy = CardData::Copy(*_cardData);
    copy->SetSpecialData(_specialCardTableNo);
    if (_infoButtonClickAction) _infoButtonClickAction(std::move(copy));
}

// ---- normal

void SpecialListItemNormal::OnInitialize() {
    SpecialListItemBase::OnInitialize();
    _buttonsParent = Part(static_cast<int>(NormalParts::kButtonsParent));
    _additionalStatParent = Part(static_cast<int>(NormalParts::kAdditionalStatParent));
    if (_additionalStatParent) {
        // The widget is kept beside its object because hiding the bonus row also needs its height
        // set to 0.
        _additionalStatWidget = _additionalStatParent->GetComponent<engine::UIWidget>();
        _statIcon = SpecialPartOf<engine::UISprite>(_additionalStatParent.get(), static_cast<int>(AdditionalStatParts::kIcon));
        _statValue = SpecialPartOf<engine::UILabel>(_additionalStatParent.get(), static_cast<int>(AdditionalStatParts::kValue));
    }
    _applyButton = SpecialPartOf<engine::GameObject>(_buttonsParent.get(), static_cast<int>(Buttons::kApply));
    BindClick(_applyButton.get(), this, &SpecialListItemNormal::ApplyButtonClick);
    // Items that are never sold have no purchase button.
    if (_buttonsParent)
        _purchaseButton = OptionalPartOf(TREE::GetChildList<engine::GameObject>(_buttonsParent.get()),
                                         static_cast<int>(Buttons::kPurchase));
    if (_purchaseButton) {
        BindClick(_purchaseButton.get(), this, &SpecialListItemNormal::PurchaseButtonClick);
        _wealthTypeIcon = SpecialPartOf<engine::UISprite>(_purchaseButton.get(), static_cast<int>(PurchaseParts::kWealthTypeIcon));
        _wealthValueLabel = SpecialPartOf<engine::UILabel>(_purchaseButton.get(), static_cast<int>(PurchaseParts::kWealthValue));
        _cashWealthValueLabel =
            SpecialPartOf<engine::UILabel>(_purchaseButton.get(), static_cast<int>(PurchaseParts::kCashWealthValue));
    }
}

void SpecialListItemNormal::SetUI() {
    SpecialListItemBase::SetUI();
    Show(_buttonsParent, _isSpecialSettingAble);
    // The pack must be looked up before the next two steps: SetPriceUI reads its price and
    // UpdateButtonUI decides from it whether the purchase button shows.
    FindShopItemPack();
    SetPriceUI();
    UpdateButtonUI();
    SetAdditionalStatUI();
}

void SpecialListItemNormal::FindShopItemPack() {
    // Cleared first, so that an early return cannot leave the pack of the special drawn before.
    _shopItemPackTableData = nullptr;
    if (!_cardData) return;
    const TableCardSpecialData* special = TableCardSpecial::GetData(_cardData->originTableNo());
    if (!special || special->specialUnitLinkList().empty() || special->shopItemLinkList().empty()) return;
    // The pack is found from the pair of the card's origin number and the special's number. A
    // negative result means no pack sells this special, and the pointer stays null.
    const int pack = ShopItemOfSpecialCard(_cardData->originTableNo(), _specialCardTableNo);
    if (pack >= 0) _shopItemPackTableData = TableShopItemPack::GetData(pack);
}

void SpecialListItemNormal::SetPriceUI() {
    // With no price to show the labels keep their old contents; UpdateButtonUI hides the button
    // around them when the special is owned or has no pack.
    if (!_purchaseButton || !_shopItemPackTableData || _isOwn) return;
    const WealthType type = _shopItemPackTableData->wealthType();
    const int value = _shopItemPackTableData->wealthValue();
    auto showLabel = [](const engine::Ref<engine::UILabel>& label, bool isActive) {
        if (label) label->gameObject().SetActive(isActive);
    };
    // Gold and candy show an icon with a number, cash shows one label holding the whole price
    // text. Each branch also switches off the other's parts, since the entry may have shown the
    // other kind before. A type outside these three leaves the parts untouched.
    if (type == WealthType::Gold || type == WealthType::Candy) {
        if (_wealthTypeIcon) {
            _wealthTypeIcon->gameObject().SetActive(true);
            _wealthTypeIcon->spriteName = std::string(QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.at(type));
        }
        showLabel(_wealthValueLabel, true);
        if (_wealthValueLabel) _wealthValueLabel->SetText(Util::GetPriceStringFromValue(static_cast<int32_t>(value)));
        showLabel(_cashWealthValueLabel, false);
    } else if (type == WealthType::Cash) {
        if (_wealthTypeIcon) _wealthTypeIcon->gameObject().SetActive(false);
        showLabel(_wealthValueLabel, false);
        showLabel(_cashWealthValueLabel, true);
        if (_cashWealthValueLabel) _cashWealthValueLabel->SetText(ShopPriceText(type, value, {}));
    }
}

// Ownership keeps the two buttons apart. Owned and unused gives apply, unowned with a pack gives
// purchase, and owned and in use or unowned without a pack gives neither.
void SpecialListItemNormal::UpdateButtonUI() {
    Show(_applyButton, _isOwn && !_isUsed);
    Show(_purchaseButton, !_isOwn && _shopItemPackTableData);
}

void SpecialListItemNormal::SetAdditionalStatUI() {
    // The row is first hidden and flattened to height 0, so the early return below leaves it
    // collapsed. It is opened again just for a row with a stat type and a value other than -1.
    Show(_additionalStatParent, false);
    if (_additionalStatWidget) _additionalStatWidget->height = 0;
    const TableCardData* row = TableCard::GetData(_specialCardTableNo);
    if (!row || row->unitAddStatType() == UnitAddStatType::NONE || row->unitAddStatValue() == -1) return;
    if (_statIcon) {
        // A lookup with find lets a stat type without an icon clear the sprite name, where at()
        // would throw.
        auto icon = QVConst::UNIT_ADDITIONAL_STAT_ICON.find(row->unitAddStatType());
        _statIcon->spriteName = icon == QVConst::UNIT_ADDITIONAL_STAT_ICON.end() ? std::string() : std::string(icon->second);
    }
    if (_statValue) _statValue->SetText(AdditionalStatText(row->unitAddStatValue()));
    if (_additionalStatWidget) _additionalStatWidget->height = ADDITIONAL_STAT_WIDGET_ACTIVE_HEIGHT;
    Show(_additionalStatParent, true);
}

// The argument is ignored: the buttons depend on ownership and use, not on which slot is selected.
void SpecialListItemNormal::OnSelectSlot(bool) {
    if (_isSpecialSettingAble) UpdateButtonUI();
}

void SpecialListItemNormal::ApplyButtonClick() {
    if (_applySpecialAction) _applySpecialAction(_specialCardTableNo);
}

void SpecialListItemNormal::PurchaseButtonClick() {
    // Hands over the table row found by the last SetUI, so a click without a pack does nothing.
    if (_shopItemPackTableData && _purchaseButtonClickAction) _purchaseButtonClickAction(_shopItemPackTableData);
}

// ---- fusion

void SpecialListItemFusionSpecial::OnInitialize() {
    SpecialListItemBase::OnInitialize();
    _fusionParent = Part(static_cast<int>(FusionParts::kFusionParent));
    if (!_fusionParent) return;
    // The textures are appended in the order the child list gives them, and SetUI fills them from
    // the front. The list is not cleared here, so a second run would add them twice.
    for (auto& [no, texture] : TREE::GetChildList<engine::UITexture>(_fusionParent.get()))
        _sourceUnitIconTextureList.emplace_back(texture);
}

void SpecialListItemFusionSpecial::SetUI() {
    SpecialListItemBase::SetUI();
    if (!_fusionParent) return;
    const auto fusionIndex = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::FusionData>(
        TableCustomDataManager::TableCustomDataType::kFusionTableData);
    // Without the fusion index, or without an entry for this special, fusion is null: the parent
    // is hidden and the last loop switches off all the icons.
    const TableFusionTableData* fusion =
        fusionIndex ? fusionIndex->GetFusionTableDataByFusionCardTableNo(_specialCardTableNo) : nullptr;
    Show(_fusionParent, fusion != nullptr);
    size_t next = 0;
    if (fusion)
        for (int unitNo : fusion->sourceFusionUnitTableNoList()) {
            if (next >= _sourceUnitIconTextureList.size()) break;
            const TableUnitData* unit = TableUnit::GetData(unitNo);
            // A unit without a table row is passed over before next advances, so no gap appears.
            // With three icons and units A, unknown, B, A takes icon 0, B takes icon 1 and icon 2
            // is hidden. Units beyond the last icon are dropped.
            if (!unit) continue;
            engine::UITexture* texture = _sourceUnitIconTextureList[next++].get();
            LoadSpecialIcon(texture, unit->resourceName());
            if (texture) texture->gameObject().SetActive(true);
        }
    for (; next < _sourceUnitIconTextureList.size(); ++next)
        if (auto* texture = _sourceUnitIconTextureList[next].get()) texture->gameObject().SetActive(false);
}

// ---- slot

void SpecialListItemSlotSpecial::OnInitialize() {
    SpecialListItemBase::OnInitialize();
    _equipButton = Part(static_cast<int>(SlotParts::kEquipButton));
    _releaseButton = Part(static_cast<int>(SlotParts::kReleseButton));
    BindClick(_equipButton.get(), this, &SpecialListItemSlotSpecial::EquipButtonClick);
    BindClick(_releaseButton.get(), this, &SpecialListItemSlotSpecial::ReleaseButtonClick);
    // Hidden until the first draw, when RefreshObjectActive decides from ownership and use.
    Show(_equipButton, false);
}

// The base version is not called, since it would draw the listed table number. Here the row of the
// card the player actually holds comes first, and the listed number serves as the fallback when
// the lookup returns no card or the card has no row.
void SpecialListItemSlotSpecial::SetUI() {
    if (_getActualCardDataFunc) _actualCardData = _getActualCardDataFunc(_specialCardTableNo);
    const TableCardData* actualRow = _actualCardData ? TableCard::GetData(_actualCardData->tableNo()) : nullptr;
    SetIconAndName(actualRow ? actualRow : TableCard::GetData(_specialCardTableNo));
    RefreshObjectActive();
}

void SpecialListItemSlotSpecial::RefreshObjectActive() {
    SpecialListItemBase::RefreshObjectActive();
    // An owned entry shows exactly one of the two buttons, equip or release; an unowned one shows
    // neither.
    Show(_equipButton, _isOwn && !_isUsed);
    Show(_releaseButton, _isOwn && _isUsed);
}

void SpecialListItemSlotSpecial::InfoButtonClick() {
    if (!_infoButtonClickAction) return;
    // The held card is passed as the shared record itself, not as a copy as in the base class.
    // Without one, a new CardData is built from the listed table number so that the info view
    // still has a card to show.
    _infoButtonClickAction(_actualCardData ? _actualCardData
                                           : std::make_shared<CardData>(0, _specialCardTableNo, 1, 0, 0, 0, 0, 0));
}

void SpecialListItemSlotSpecial::EquipButtonClick() {
    if (!_getEquipCardNoFunc || !_cardData) return;
    // The number of the card to equip is asked for at click time, so it reflects the state then
    // and not the state at the last draw.
    if (_equipButtonAction) _equipButtonAction(_cardData->cardNo(), _getEquipCardNoFunc(_specialCardTableNo));
}

void SpecialListItemSlotSpecial::ReleaseButtonClick() {
    if (_cardData && _releaseButtonAction) _releaseButtonAction(_cardData->cardNo());
}

}  // namespace krov
