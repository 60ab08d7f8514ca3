/*
 * Binds shop product rows to the views that sell special offers, special cards and emoticon sets.
 * A slot gets a row through SetItemData, fetches the player's record for it from StorageShop, and
 * passes the row to an addon that draws the contents. The addon base turns the row into a content
 * list and wealth totals, and the derived looks pick what they show from that list. Offers and
 * emoticon sets then read the totals back from the addon to decide whether the player has room for
 * the product, so the addon has to be bound before that check. Limited-time offers also run a
 * countdown, schedule two local reminders and fade out at the end.
 */
#include "shopviews/ShopSpecialItems.h"

#include <algorithm>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/LocalPushManager.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "rules/LocalAlarms.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "widgets/EmoticonMenu.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/InGameCard.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// Lead times before an offer's end at which a reminder is due, in milliseconds to match the time
// left computed in ShopSpecialItem::SetItemData.
constexpr int64_t kTwelveHoursMs = 12LL * 3'600'000;
constexpr int64_t kOneHourMs = 3'600'000;

// Lets an addon look up children by its own scoped Parts enum; the enum's number has to equal the
// child's number in the map.
template <class T, class E>
T* AddonPart(const std::map<int, engine::GameObject*>& parts, E part) {
    return PartOf<T>(parts, static_cast<int>(part));
}

// Passes null through, so callers can test one result for both a missing object and a missing
// button.
engine::UIButton* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::UIButton>() : nullptr; }

// Without user data the result is LadderTier::NONE, which callers go on to compare or pass along
// like a real tier.
LadderTier SpecialUserTier(bool isBest) {
    const auto user = StorageUser::instance().userData();
    if (!user) return LadderTier::NONE;
    return isBest ? user->maxTier() : user->tier();
}

// The card is built from its table number alone, so the popup works for a card the player does not
// own. The popup is opened first and filled afterwards.
void ShowCardInfoWithoutButtons(int cardTableNo) {
    auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(std::make_shared<CardData>(0, cardTableNo, 1, 1, 0, 0, 0, 0), nullptr,
                   DeckInfoItem::CardInfoItemType::kNone);
}

// The capacity rule of special products: nothing the player holds may pass its limit.
bool HasCapacityFor(const TableShopItemPackData* row, const ShopSpecialItemAddonBase* addon) {
    // A missing addon counts as no room, which locks the product instead of offering it unchecked.
    // The totals belong to the row the addon was last given, so its SetData must have run for this
    // same row.
    return addon &&
           KROVUtil::IsEnoughCapacityToBuySpecialItem(row, addon->totalContainWealthInfoDictionary(), addon->packTotalMaxGold());
}

}  // namespace

// ---- Addon base ----

void ShopSpecialItemAddonBase::Initialize() {
    // Overrides test this flag themselves before calling the base, because the base sets it.
    // Testing it after the base call would make an override skip its own setup.
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _isInitialize = true;
}

// Fills the shared state that the derived looks read, so each override calls this before anything
// else. Initialize is virtual, so the call here runs the derived setup if it has not happened yet.
// A null row leaves an empty list and zero totals, and nothing from the previous product remains.
void ShopSpecialItemAddonBase::SetData(const TableShopItemPackData* shopItemPackTableData) {
    Initialize();
    _shopItemPackTableData = shopItemPackTableData;
    _shopItemInfoDataList.clear();
    _totalContainWealthInfoDictionary = {};
    _packTotalMaxGold = 0;
    if (!_shopItemPackTableData) return;
    // The two lists are parallel: links[i] names a shop item and counts[i] says how many of it the
    // product holds.
    const auto& links = _shopItemPackTableData->shopItemLinkList();
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    for (size_t i = 0; i < links.size(); ++i) {
        if (i >= counts.size()) {
            Debug::Log("[ShopSpecialItemAddonBase] SetData, tempShopItemCountList is not enough. ShopItemPackTableNo= " +
                       std::to_string(_shopItemPackTableData->no()));
            // Every later link would lack a count too, so the loop ends here and keeps the entries
            // already collected.
            break;
        }
        const TableShopItemData* item = TableShopItem::GetData(links[i]);
        if (!item) {
            Debug::Log("[ShopSpecialItemAddonBase] SetData, tempShopItemTableData is null. talbleNo= " +
                       std::to_string(links[i]));
            // A link without a table row costs just that entry; the rest of the product is still
            // listed.
            continue;
        }
        // The stored value is already multiplied by the count: an item worth 100 with a count of 3
        // is kept as 300. Code that needs the item's own value has to read it from
        // shopItemTableData.
        _shopItemInfoDataList.push_back({item, item->wealthType(), item->wealthValue() * counts[i]});
    }
    // The totals are worked out from the row by the shared rule, not from the list built above.
    KROVUtil::GetShopItemPackTotalContainWealthInfoDictionary(*_shopItemPackTableData, _totalContainWealthInfoDictionary,
                                                              _packTotalMaxGold);
}

// ---- Normal package ----

const std::map<WealthType, std::string_view> ShopSpecialItemAddonNormal::WEALTH_TYPE_IMAGE_PATH = {
    {WealthType::Gold, "textureshop/Shop_Gold_small"}, {WealthType::Candy, "textureshop/Shop_Candy_small"}};

void ShopSpecialItemAddonNormal::Initialize() {
    if (_isInitialize) return;
    ShopSpecialItemAddonBase::Initialize();
    engine::Ref<ShopSpecialItemAddonNormal> self(this);
    // Both buttons share this handler. It holds a Ref and tests it, so a press after the addon is
    // gone does nothing.
    auto toggle = [self] {
        if (self) self->PackDetailInfoOpenButton();
    };
    _packButton = AddonPart<engine::GameObject>(_parts, Parts::kPackParent);
    if (auto* button = ButtonOf(_packButton)) button->onClick.Add(toggle);
    // The pack's children have a numbering of their own, so PackParts must be looked up in this
    // map and not in _parts.
    const auto packParts = TREE::GetChildList<engine::GameObject>(_packButton);
    _packImage = AddonPart<PackUIComponent>(packParts, PackParts::kPackImage);
    if (_packImage) _packImage->Initialize();
    _packNameLabel = AddonPart<engine::UILabel>(packParts, PackParts::kPackNameLabel);
    _wealthGrid = AddonPart<engine::GameObject>(_parts, Parts::kWealthParent);
    if (_wealthGrid)
        for (engine::GameObject* child : _wealthGrid->children()) {
            // Each child of the grid becomes one display unit, so the prefab's child count caps
            // how many currencies can be shown.
            const auto unitParts = TREE::GetChildList<engine::GameObject>(child);
            _wealthUnits.push_back({child, AddonPart<engine::UITexture>(unitParts, WealthParts::kWealthIconTexture),
                                    AddonPart<engine::UILabel>(unitParts, WealthParts::kWealthValueLabel)});
        }
    _tooltipButton = AddonPart<engine::GameObject>(_parts, Parts::kPackDetailInfoTooltipParent);
    grantview::Show(_tooltipButton, false);
    // The tooltip's parent takes the same toggle as the pack, so a press on either one closes an
    // open tooltip.
    if (auto* button = ButtonOf(_tooltipButton)) button->onClick.Add(toggle);
    if (_tooltipButton)
        if (engine::GameObject* created = ResourceLoader::CreatePrefab(PACK_DETAIL_TOOLTIP_PATH, _tooltipButton, false))
            _packDetailInfoTooltip = created->GetComponent<BoosterPackDetailInfoTooltip>();
}

// Splits the contents in two: the first pack gets the pack view, and everything else, a second
// pack included, goes to the wealth units.
void ShopSpecialItemAddonNormal::SetData(const TableShopItemPackData* shopItemPackTableData) {
    ShopSpecialItemAddonBase::SetData(shopItemPackTableData);
    // A tooltip left open for the previous product must not carry over to the new one.
    _isTooltipOpen = false;
    _packShopItemTableData = nullptr;
    _wealthShopItemTableNo = {};
    for (const ShopItemInfoData& entry : _shopItemInfoDataList) {
        if (!_packShopItemTableData && KROVUtil::IsPack(entry.wealthType)) {
            _packShopItemTableData = entry.shopItemTableData;
            continue;
        }
        // Keeps the shop item's number and not an amount. SetUI uses the number to find an icon
        // and takes the amount from the totals.
        _wealthShopItemTableNo.Add(entry.wealthType, entry.shopItemTableData->no());
    }
    SetUI();
}

// Channels run from 0 to 1, so the helper divides the 0 to 255 values: 137 becomes about 0.54. A
// kind without a case of its own gets opaque black.
engine::Color ShopSpecialItemAddonNormal::GetPackNameLabelColor(WealthType packWealthType) {
    auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.f, g / 255.f, b / 255.f, 1}; };
    switch (packWealthType) {
        case WealthType::FreePack: case WealthType::FreeHugePack: case WealthType::NormalPack: case WealthType::NormalHugePack:
            return {0.5f, 0.5f, 0.5f, 1};
        case WealthType::TilePack: return rgb(137, 58, 38);
        case WealthType::TutorialPack: return rgb(191, 37, 79);
        case WealthType::SilverPack: case WealthType::SilverHugePack: return rgb(95, 122, 151);
        case WealthType::GoldPack: case WealthType::GoldHugePack: return rgb(148, 98, 1);
        case WealthType::DiamondPack: case WealthType::DiamondHugePack: return rgb(166, 19, 242);
        case WealthType::LegendPack: return rgb(248, 70, 0);
        case WealthType::UniquePack: case WealthType::UniqueHugePack: return rgb(0, 114, 187);
        case WealthType::RarePack: case WealthType::RareHugePack: return rgb(7, 109, 76);
        default: return {0, 0, 0, 1};
    }
}

void ShopSpecialItemAddonNormal::SetUI() {
    const bool hasPack = _packShopItemTableData != nullptr;
    if (hasPack) {
        const TableShopItemData& pack = *_packShopItemTableData;
        if (_packImage) _packImage->SetPackImagePath(pack.imageRoute() + pack.imageName(), true);
        if (_packNameLabel) {
            _packNameLabel->color = GetPackNameLabelColor(pack.wealthType());
            _packNameLabel->SetText(pack.nameText());
        }
        // A pack with a fixed tier shows its contents for that tier. Otherwise the player's
        // current tier is used, not the highest one reached.
        if (_packDetailInfoTooltip)
            _packDetailInfoTooltip->SetData(pack.no(), pack.itemFixedTier() != LadderTier::NONE ? pack.itemFixedTier()
                                                                                                 : SpecialUserTier(false));
    }
    grantview::Show(_packButton, hasPack);
    grantview::Show(_packNameLabel, hasPack);
    // Being open is not enough: without a pack there is nothing to detail, so the tooltip stays
    // hidden.
    grantview::Show(_tooltipButton, _isTooltipOpen && hasPack);
    // Hides every unit first, because this product may fill fewer of them than the last one did.
    for (const WealthUnit& unit : _wealthUnits) grantview::Show(unit.root, false);
    size_t next = 0;
    for (const auto& [kind, shopItemNo] : _wealthShopItemTableNo) {
        // Further currencies are dropped once the prefab's units run out.
        if (next >= _wealthUnits.size()) break;
        const int32_t* total = _totalContainWealthInfoDictionary.Find(kind);
        if (!total) continue;
        const TableShopItemData* item = TableShopItem::GetData(shopItemNo);
        if (!item) {
            Debug::Log("[ShopSpecialItemAddonNormal] SetUI, tempShopItemTableData is null. tableNo= " +
                       std::to_string(shopItemNo));
            continue;
        }
        // The index moves on only when a unit is really filled, so skipped kinds leave no gap. If
        // the second of three kinds has no total, the first and third take units 0 and 1.
        const WealthUnit& unit = _wealthUnits[next++];
        const auto image = WEALTH_TYPE_IMAGE_PATH.find(kind);
        // Kinds in the path table use their small currency icon; the others fall back to the image
        // of the shop item itself.
        const std::string icon =
            image != WEALTH_TYPE_IMAGE_PATH.end() ? std::string(image->second) : item->imageRoute() + item->imageName();
        grantview::ShowTextureOf(unit.icon, icon);
        grantview::SetText(unit.value, Util::GetPriceStringFromValue(*total));
        grantview::Show(unit.root, true);
    }
    // Comes last, after the set of visible units is settled.
    if (auto* grid = _wealthGrid ? _wealthGrid->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();
}

// The flag flips even when there is no pack, but the tooltip then stays hidden. The condition has
// to match the one in SetUI.
void ShopSpecialItemAddonNormal::PackDetailInfoOpenButton() {
    _isTooltipOpen = !_isTooltipOpen;
    grantview::Show(_tooltipButton, _isTooltipOpen && _packShopItemTableData);
}

// ---- Special card ----

ShopSpecialItemAddonSpecialCard::CardInfoUnit::CardInfoUnit(engine::GameObject* rootObject, std::function<void()> clickAction)
    : _rootObject(rootObject), _clickAction(std::move(clickAction)) {
    // The card widget is created once per unit and then refilled by SetData. The click action is
    // stored because the widget receives it anew with each card.
    engine::GameObject* cardParent = FindShopPart<engine::GameObject>(_rootObject, CardInfoParts::kCardParent);
    if (cardParent)
        if (engine::GameObject* card = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), cardParent, false))
            _inGameCard = ComponentUnder<InGameCard>(card);
    _nameLabel = FindShopPart<engine::UILabel>(_rootObject, CardInfoParts::kNameLabel);
}

void ShopSpecialItemAddonSpecialCard::CardInfoUnit::SetData(int cardTableNo) {
    const TableCardData* card = TableCard::GetData(cardTableNo);
    // The visibility is set before the early return, so a number without a card row hides the
    // whole unit and whatever it showed before.
    grantview::Show(_rootObject, card != nullptr);
    if (!card) return;
    if (_inGameCard) _inGameCard->SetData(std::make_shared<CardData>(0, cardTableNo, 1, 1, 0, 0, 0, 0), nullptr, _clickAction);
    grantview::SetText(_nameLabel, card->nameText());
}

// Until this runs both units are default ones without objects. The Ref in each click action guards
// presses that come after the addon is gone.
void ShopSpecialItemAddonSpecialCard::Initialize() {
    if (_isInitialize) return;
    ShopSpecialItemAddonBase::Initialize();
    engine::Ref<ShopSpecialItemAddonSpecialCard> self(this);
    _originCardInfoUnit = CardInfoUnit(AddonPart<engine::GameObject>(_parts, Parts::kOriginCard), [self] {
        if (self) self->OriginCardClickAction();
    });
    _specialCardInfoUnit = CardInfoUnit(AddonPart<engine::GameObject>(_parts, Parts::kSpecialCard), [self] {
        if (self) self->SpecialCardClickAction();
    });
}

void ShopSpecialItemAddonSpecialCard::SetData(const TableShopItemPackData* shopItemPackTableData) {
    ShopSpecialItemAddonBase::SetData(shopItemPackTableData);
    // Zero marks a slot as not filled yet; the duplicate test below relies on this reset.
    _originCardTableNo = 0;
    _specialCardTableNo = 0;
    const std::string rowNo = shopItemPackTableData ? std::to_string(shopItemPackTableData->no()) : std::string();
    for (const ShopItemInfoData& entry : _shopItemInfoDataList) {
        // Picks the field an entry fills, by wealth type; other types are ignored. For cards the
        // item's own wealthValue is a card table number, so the slot takes it from the table row
        // and not from the entry, where it is multiplied by the count: card 120 with a count of 2
        // would turn into card 240.
        int* slot = entry.wealthType == WealthType::Card      ? &_originCardTableNo
                    : entry.wealthType == WealthType::Special ? &_specialCardTableNo
                                                              : nullptr;
        if (!slot) continue;
        // The first card of each type wins; later ones are logged and skipped.
        if (*slot != 0) {
            Debug::Log(std::string("[ShopSpecialItemAddonSpecialCard] SetData, ") +
                       (slot == &_originCardTableNo ? "_originCardTableNo" : "_specialCardTableNo") +
                       " is already set. shopItemPackTableNo= " + rowNo);
            continue;
        }
        *slot = entry.shopItemTableData->wealthValue();
    }
    SetUI();
}

void ShopSpecialItemAddonSpecialCard::SetUI() {
    _originCardInfoUnit.SetData(_originCardTableNo);
    _specialCardInfoUnit.SetData(_specialCardTableNo);
}

// Both actions read the number at the time of the press, so they follow the latest product without
// new handlers.
void ShopSpecialItemAddonSpecialCard::OriginCardClickAction() { ShowCardInfoWithoutButtons(_originCardTableNo); }
void ShopSpecialItemAddonSpecialCard::SpecialCardClickAction() { ShowCardInfoWithoutButtons(_specialCardTableNo); }

// ---- Emoticon set ----

void ShopSpecialItemAddonEmoticon::Initialize() {
    if (_isInitialize) return;
    ShopSpecialItemAddonBase::Initialize();
    _detailParent = AddonPart<engine::GameObject>(_parts, Parts::kEmoticonDetailParent);
    grantview::Show(_detailParent, false);
    engine::GameObject* menuParent = AddonPart<engine::GameObject>(_parts, Parts::kEmoticonParent);
    _emoticonMenu = menuParent ? menuParent->GetComponent<EmoticonMenu>() : nullptr;
    // The menu component is added when the prefab's object does not carry one.
    if (!_emoticonMenu && menuParent) _emoticonMenu = menuParent->AddComponent<EmoticonMenu>();
    engine::Ref<ShopSpecialItemAddonEmoticon> self(this);
    if (_emoticonMenu)
        _emoticonMenu->SetEmoticonButtonClickAction([self](int index) {
            if (self) self->EmoticonButtonClick(index);
        });
}

void ShopSpecialItemAddonEmoticon::SetData(const TableShopItemPackData* shopItemPackTableData) {
    ShopSpecialItemAddonBase::SetData(shopItemPackTableData);
    // The animated object belongs to the previous emoticon set, so it is destroyed before a new
    // one is made.
    if (_detail) engine::Engine::Current().Destroy(&_detail->gameObject());
    _detail.reset();
    _emoticonTableData = nullptr;
    for (const ShopItemInfoData& entry : _shopItemInfoDataList) {
        if (entry.wealthType != WealthType::Emoticon) continue;
        // One product shows one emoticon set, the first whose row was found; later ones are logged
        // and skipped.
        if (_emoticonTableData) {
            Debug::Log("[ShopSpecialItemAddonEmoticon] SetData, _emoticonTableData is already set.");
            continue;
        }
        _emoticonTableData = TableEmoticon::GetData(entry.shopItemTableData->wealthValue());
    }
    // A press moves the detail parent under an emoticon button. It goes back under the menu object
    // before the menu is set up for the new row.
    if (_detailParent && _emoticonMenu) _detailParent->SetParent(&_emoticonMenu->gameObject(), false);
    const TableEmoticonData* row = _emoticonTableData;
    // Also runs with a null row, so the menu is told when the product has no emoticon set.
    if (_emoticonMenu) _emoticonMenu->SetUp(row, true);
    if (row) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::EMOTICON_PATH) + row->baseResourceName(),
                                                                   _detailParent, true);
        if (!created) {
            Debug::Log("[ShopSpecialItemAddonEmoticon] SetData, tempGameObject is null. tableNo= " +
                       std::to_string(row->no()));
            return;
        }
        if (auto* detail = created->GetComponent<EmoticonDetailComponent>()) {
            _detail = engine::Ref<EmoticonDetailComponent>(detail);
            detail->SetUp(false, false, 0);  // the animated image alone, every other sprite hidden
        }
    }
    SetUI();
}

// The resting state has nothing playing, so a new product ends any animation still on show.
void ShopSpecialItemAddonEmoticon::SetUI() { StopAnimation(); }

// Plays one emoticon over its button by moving the single shared detail object there, so a second
// press takes it away from the first button.
void ShopSpecialItemAddonEmoticon::EmoticonButtonClick(int emoticonIndex) {
    const TableEmoticonData* row = _emoticonTableData;
    if (!row || !_detailParent) return;
    // Hidden while it is moved and switched to the new animation, then shown again below.
    grantview::Show(_detailParent, false);
    engine::GameObject* button = _emoticonMenu ? _emoticonMenu->GetEmoticonButtonTransform(emoticonIndex) : nullptr;
    // Falls back to the addon's own object when the menu has no button for the index.
    _detailParent->SetParent(button ? button : &gameObject(), false);
    _detailParent->SetLocalScale({4, 4, 4});
    _detailParent->SetLocalPosition({1, 1, 1});
    // The index selects the resource name, and the name plus an underscore is what gets played. An
    // index outside the list starts no new animation.
    const auto& names = row->resourceNameList();
    if (_detail && emoticonIndex >= 0 && emoticonIndex < static_cast<int>(names.size()))
        _detail->PlayAnimation(names[emoticonIndex] + "_", false);
    grantview::Show(_detailParent, true);
    // Cancels the stop that an earlier press scheduled. Otherwise a second press halfway through
    // the play time would be cut off by the first press's timer.
    StopRoutine(STOP_ROUTINE);
    StartRoutine(StopAfterPlayTime(), STOP_ROUTINE);
}

// Runs under STOP_ROUTINE, the name by which the next press cancels it.
engine::Routine ShopSpecialItemAddonEmoticon::StopAfterPlayTime() {
    co_await engine::WaitSeconds(EmoticonDetailComponent::kPlayTime);
    StopAnimation();
}

void ShopSpecialItemAddonEmoticon::StopAnimation() {
    if (_detail) _detail->StopAnimation();
    grantview::Show(_detailParent, false);
}

// ---- Pack set ----

void ShopSpecialItemAddonPack::SetData(const TableShopItemPackData* shopItemPackTableData) {
    ShopSpecialItemAddonBase::SetData(shopItemPackTableData);
    if (!shopItemPackTableData) return;
    std::vector<int> packShopItems;
    std::vector<int> packs;
    // The helper fills two lists; the contents view takes just the pack numbers.
    KROVUtil::SetShopItemPackTableNoList(shopItemPackTableData->no(), packShopItems, packs);
    if (auto* contents = AddonPart<BoosterPackContainInfo>(_parts, Parts::kContainInfo)) contents->SetData(packs);
}

// ---- Special offer ----

void ShopSpecialItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    _widget = gameObject().GetComponent<engine::UIWidget>();
    engine::GameObject* parent = GetPart<engine::GameObject>(kDispalyTypeParent);
    // The child numbers under this parent double as ShopDisplayType values, which is how
    // SetItemData finds the look for a row. Renumbering a child changes which offers use it.
    for (const auto& [type, addon] : TREE::GetChildList<ShopSpecialItemAddonBase>(parent)) {
        addon->Initialize();
        _addons[type] = addon;
    }
}

void ShopSpecialItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    // Cleared before the null check, so a null row leaves no addon or end time from the previous
    // offer.
    _shopSpecialItemAddonBase = nullptr;
    _isEndTimeSetting = false;
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& row = *_shopItemPackTableData;
    // Also sets the end time and _isEndTimeSetting, on which the reminders below and SetUI depend.
    SetShopItemPackData(StorageShop::instance().GetShopSpecialItemPackData(row.no()));
    SetSoldOutFlag(_shopItemPackData.get());
    // Turns off every look before the lookup, so an unknown display type shows none instead of the
    // previous one.
    for (auto& [type, addon] : _addons) addon->SetActive(false);
    auto it = _addons.find(static_cast<int>(row.shopDisplayType()));
    if (it == _addons.end()) {
        Debug::Log("[ShopSpecialItem] SetItemData, _shopSpecialItemAddonBase is null. shopDisplayType= " +
                   EnumName(row.shopDisplayType()));
        return;
    }
    _shopSpecialItemAddonBase = it->second;
    _shopSpecialItemAddonBase->SetData(&row);
    _shopSpecialItemAddonBase->SetActive(true);
    // Follows the addon's SetData, which computes the totals being checked. The result is passed
    // either way, not just when the product is locked.
    SetItemToCantBuy(!HasCapacityFor(&row, _shopSpecialItemAddonBase));
    // Without a record for the player there is no end time to count back from, so no reminder is
    // scheduled.
    if (!_isEndTimeSetting) return;
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    // Ticks are divided down to milliseconds, the unit of the lead times.
    const int64_t untilEndMs = (_displayEndTime.ticks - now.ticks) / DateTime::kTicksPerMillisecond;
    // Schedules each reminder whose moment is still ahead. With 13 hours left they fire in 1 hour
    // and in 12 hours; with 5 hours left the twelve-hour one is skipped and the other fires in 4.
    // Exactly 12 hours left gives a delay of 0, which is skipped too.
    for (const auto& [pushNo, leadMs] : {std::pair{kTwelveHourPushNo, kTwelveHoursMs}, std::pair{kOneHourPushNo, kOneHourMs}})
        if (untilEndMs - leadMs > 0)
            KROVUtil::AddLocalPushData(pushNo, LocalPushManager::DelayWithin32Bits(untilEndMs - leadMs),
                                       {row.packageNameText()});
}

// A null record clears the flag but leaves the old _displayEndTime in place, so test
// _isEndTimeSetting before using that time.
void ShopSpecialItem::SetShopItemPackData(std::shared_ptr<ShopItemPackData> shopItemPackData) {
    _shopItemPackData = std::move(shopItemPackData);
    _isEndTimeSetting = _shopItemPackData != nullptr;
    if (_shopItemPackData) _displayEndTime = ShopTimeOf(_shopItemPackData->endExposeTime());
}

void ShopSpecialItem::SetUI() {
    ShopItemBase::SetUI();
    StopTimer();
    // A rebind during the last offer's fade-out would otherwise be hidden by it.
    StopRoutine("FadeOut");
    // The previous countdown was stopped above, and a new one starts only if this offer has an end
    // time.
    if (_isEndTimeSetting) StartTimer();
    // An offer without a record is made transparent and its button disabled; the object itself
    // stays active.
    if (_widget) _widget->SetAlpha(_isEndTimeSetting ? 1.f : 0.f);
    if (slotButton()) slotButton()->SetEnabled(_isEndTimeSetting);
}

void ShopSpecialItem::TimerEnd() {
    ShopItemBase::TimerEnd();
    // The fade runs only while the object is active in the hierarchy.
    if (gameObject().activeInHierarchy()) StartRoutine(FadeOut(), "FadeOut");
    // Disabled at once, not after the fade, so the ended offer cannot be pressed while it is still
    // partly visible.
    if (slotButton()) slotButton()->SetEnabled(false);
    // Drops both reminders, since the offer they announce is over.
    KROVUtil::RemoveLocalPushData(kTwelveHourPushNo);
    KROVUtil::RemoveLocalPushData(kOneHourPushNo);
}

engine::Routine ShopSpecialItem::FadeOut() {
    float t = 0;
    if (_widget) _widget->SetAlpha(1);
    while (t < 1) {
        co_await engine::NextFrame();
        // Capped at 1, so a long frame cannot push the alpha below zero.
        t = std::min(1.f, t + kFadeSpeed * engine::Engine::Current().deltaTime());
        if (_widget) _widget->SetAlpha(1 - t);
    }
    if (_widget) _widget->SetAlpha(0);
    // Done last, because transparency alone would leave the object active.
    gameObject().SetActive(false);
}

// ---- Special card and emoticon products ----

void ShopSpecialCard::OnInitialize() {
    ShopItemBase::OnInitialize();
    _addon = ComponentUnder<ShopSpecialItemAddonSpecialCard>(GetPart<engine::GameObject>(CardTransParent));
    _limitBuyLabel = GetPart<engine::UILabel>(LimitBuy);
}

void ShopSpecialCard::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& row = *_shopItemPackTableData;
    // The player's record for this card decides the sold-out state on the next line.
    _shopItemPackData = StorageShop::instance().GetShopSpecialCard(row.no());
    SetSoldOutFlag(_shopItemPackData.get());
    if (_addon) _addon->SetData(&row);
    // Tiers are compared by their enum numbers, so the enum has to rise with rank: with a limit
    // numbered 5, a best tier of 4 is locked while 5 or 6 is not. It uses the highest tier, so a
    // player who has since dropped can still buy.
    const bool isTierLimited = static_cast<int>(SpecialUserTier(true)) < static_cast<int>(row.limitTier());
    if (_limitBuyLabel && isTierLimited)
        _limitBuyLabel->SetText(
            FormatShopUIString("[ShopSpecialCard] SetItemData,", kTierLimitUIString, {KROVUtil::GetTierName(row.limitTier())}));
    grantview::Show(_limitBuyLabel, isTierLimited);
    // The tier is the only condition passed here; the capacity rule of the other special products
    // is not applied to cards.
    SetItemToCantBuy(isTierLimited);
}

void ShopEmoticon::OnInitialize() {
    ShopItemBase::OnInitialize();
    _addon = ComponentUnder<ShopSpecialItemAddonEmoticon>(GetPart<engine::GameObject>(EmoticonTransParent));
}

void ShopEmoticon::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    _shopItemPackData = StorageShop::instance().GetShopEmoticonData(_shopItemPackTableData->no());
    SetSoldOutFlag(_shopItemPackData.get());
    if (_addon) _addon->SetData(_shopItemPackTableData);
    // Needs the totals from the SetData call just above. If the addon was not found,
    // HasCapacityFor returns false and the product is locked.
    SetItemToCantBuy(!HasCapacityFor(_shopItemPackTableData, _addon));
}

}  // namespace krov
