/*
 * Fills two pack widgets from tiers and table rows: labels that name a world, and a grid of series
 * icons. The first turns its display type into a tier, the tier into two strings, and writes each
 * string to a label and its shadow. The second resolves a tier or a table row to a list of series,
 * switches the matching icons on and asks the grid to lay itself out; the grid's callback then
 * shifts the last line and scales the object. Both look up their numbered children once, on first
 * use.
 */
#include "shop/PackDisplayWidgets.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/enums/ServiceEnums.h"
#include "rules/DisplayNames.h"
#include "shop/GrantViewParts.h"
#include "shop/ShopText.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/economy/TablePackTypeInfo.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableTierPack.h"

namespace krov {

namespace {
// The shadow is looked up among the label's own numbered children; a null label gives a null
// shadow.
engine::UILabel* Shadow(engine::GameObject* label) {
    return label ? PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(label),
                                           static_cast<int>(PackAppearWorldInfoComponent::LabelParts::kShadow))
                 : nullptr;
}
}  // namespace

// Runs on every enable, so a type or tier stored while the object was hidden shows when it next
// appears.
void PackAppearWorldInfoComponent::OnEnable() {
    Initialize();
    SetUI();
}

void PackAppearWorldInfoComponent::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* text = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kWorldTextLabel));
    engine::GameObject* number = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kWorldNumberLabel));
    _worldTextLabel = text ? text->GetComponent<engine::UILabel>() : nullptr;
    _worldTextLabelShadow = Shadow(text);
    _worldNumberLabel = number ? number->GetComponent<engine::UILabel>() : nullptr;
    _worldNumberLabelShadow = Shadow(number);
}

// Without user data the user type falls back to tier 0, which GetWorldInfoText turns into empty
// labels. The fixed type needs SetDisplayTier first, or it stays at 0 too.
LadderTier PackAppearWorldInfoComponent::GetDisplayLadderTier() const {
    switch (_displayType) {
        case DisplayType::kUserWorldTier: {
            const auto user = StorageUser::instance().userData();
            return user ? user->tier() : LadderTier{};
        }
        case DisplayType::kAllWorldTier: return static_cast<LadderTier>(10);
        case DisplayType::kFixedTier: return _displayLadderTier;
        default: return LadderTier{};
    }
}

// Both strings are cleared first, so a tier of 0 or above 119 blanks the labels instead of keeping
// old text. Tier 1 has a name and no number, 10 gives the world string with "10", and 119 gives
// the upper string with 119 - 98 = 21.
void PackAppearWorldInfoComponent::GetWorldInfoText(LadderTier tier, std::string& worldText,
                                                    std::string& worldNumberText) {
    worldText.clear();
    worldNumberText.clear();
    const int value = static_cast<int>(tier);
    if (value == 0 || value > 119) return;
    if (value == 1) {
        worldText = KROVUtil::GetTierName(tier);
    } else if (value <= 16) {
        worldText = FormatShopUIString("[PackDisplayWidgets]", kWorldUIString, {});
        worldNumberText = std::to_string(value);
    } else {
        worldText = FormatShopUIString("[PackDisplayWidgets]", kUpperWorldUIString, {});
        worldNumberText = std::to_string(value - 98);
    }
}

void PackAppearWorldInfoComponent::SetUI() {
    Initialize();
    std::string text, number;
    GetWorldInfoText(GetDisplayLadderTier(), text, number);
    grantview::SetText(_worldTextLabel, text);
    grantview::SetText(_worldTextLabelShadow, text);
    grantview::SetText(_worldNumberLabel, number);
    grantview::SetText(_worldNumberLabelShadow, number);
}

void PackIpTypeListUIComponent::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void PackIpTypeListUIComponent::OnInitialize() {
    _iconGrid = PartOf<engine::UIGrid>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                       static_cast<int>(Parts::IpTypeIconParent));
    if (!_iconGrid) return;
    _iconGrid->onReposition.Add([self = engine::Ref<PackIpTypeListUIComponent>(this)] {
        if (self) self->OnGridReposition();
    });
    // Number 0 is passed over. The other numbers are cast straight to IPType, so a child's number
    // must equal the enum value of its series.
    for (const auto& [no, icon] : TREE::GetChildList<engine::UISprite>(&_iconGrid->gameObject())) {
        if (no == 0) continue;
        const auto type = static_cast<IPType>(no);
        const auto name = QVConst::IP_TYPE_SHOP_ICON_SPRITE_NAME.find(type);
        icon->gameObject().SetActive(false);
        // A child numbered by a series without an icon name stays hidden for good.
        if (name == QVConst::IP_TYPE_SHOP_ICON_SPRITE_NAME.end()) continue;
        icon->spriteName = std::string(name->second);
        _ipTypeIconDictionary[type] = icon;
    }
}

// Only stores the values. They are read when the grid is laid out, so call this before SetData.
void PackIpTypeListUIComponent::SetResizingDatas(bool resizeScale, float originScale, int startCount,
                                                 float valuePerCount) {
    _resizeScale = resizeScale;
    _originScale = originScale;
    _resizeStartCount = startCount;
    _resizeScaleValuePerCount = valuePerCount;
}

// An early return keeps the list and icons of the previous call; the grid is not cleared.
void PackIpTypeListUIComponent::SetData(LadderTier tier, const TableShopItemData* shopItemTableData) {
    Initialize();
    if (static_cast<int>(tier) == 0 || !shopItemTableData) return;
    const int tierPackNo = TableShopItem::GetTierLinkByTier(shopItemTableData->no(), tier);
    // The tier lookup has already logged a tier the pack does not list.
    if (tierPackNo < 0) return;
    if (const TablePackTypeInfoData* info = TablePackTypeInfo::GetData(TableTierPack::GetPackTypeInfo(tierPackNo)))
        SetData(info->iPTypeList());
}

void PackIpTypeListUIComponent::SetData(const TablePackTypeInfoData* packTypeInfoTableData) {
    if (packTypeInfoTableData) SetData(packTypeInfoTableData->iPTypeList());
}

void PackIpTypeListUIComponent::SetData(const std::vector<IPType>& ipTypeList) {
    Initialize();
    _ipTypeList = ipTypeList;
    SetUI();
}

void PackIpTypeListUIComponent::SetIconSpritesColor(engine::Color color) {
    for (auto& [type, icon] : _ipTypeIconDictionary) icon->color = color;
}

// An empty list leaves the grid hidden. The first loop also switches off icons left from an
// earlier list before the listed ones come on, and a series without a registered icon is skipped.
// Reposition comes last because OnGridReposition counts the icons that are active.
void PackIpTypeListUIComponent::SetUI() {
    if (!_iconGrid) return;
    _iconGrid->gameObject().SetActive(false);
    if (_ipTypeList.empty()) return;
    _iconGrid->gameObject().SetActive(true);
    const bool isAll = std::find(_ipTypeList.begin(), _ipTypeList.end(), IPType::All) != _ipTypeList.end();
    for (auto& [type, icon] : _ipTypeIconDictionary) icon->gameObject().SetActive(isAll);
    if (!isAll)
        for (IPType type : _ipTypeList)
            if (auto icon = _ipTypeIconDictionary.find(type); icon != _ipTypeIconDictionary.end())
                icon->second->gameObject().SetActive(true);
    _iconGrid->Reposition();
}

void PackIpTypeListUIComponent::OnGridReposition() {
    if (!_iconGrid) return;
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* child : _iconGrid->GetChildList())
        if (child->activeSelf()) shown.push_back(child);
    if (shown.empty()) return;
    RepositionIPTypeGridLastLine(shown);
    Resizing(static_cast<int>(shown.size()));
}

// With 5 icons shown and 3 per line, r is 2, so the icons at index 3 and 4 drop by 3 - 2 = 1 cell
// height. A single line or a full last line needs no shift, and the test for 0 also protects the
// modulo.
void PackIpTypeListUIComponent::RepositionIPTypeGridLastLine(const std::vector<engine::GameObject*>& shown) {
    const int n = static_cast<int>(shown.size());
    const int m = _iconGrid->maxPerLine;
    if (m == 0 || m >= n) return;
    const int r = n % m;
    if (r == 0) return;
    for (int i = n - r; i < n; ++i) {
        engine::Vec3 p = shown[i]->localPosition();
        p.y -= _iconGrid->cellHeight * static_cast<float>(m - r);
        shown[i]->SetLocalPosition(p);
    }
}

// The + 1 makes shrinking begin at the start count itself. With origin 1, start 4 and 0.1 per
// count, 4 icons give excess 1 and scale 0.9, and 6 icons give excess 3 and scale 0.7.
void PackIpTypeListUIComponent::Resizing(int shownCount) {
    if (!_resizeScale || _resizeScaleValuePerCount == 0) return;
    const int excess = shownCount - _resizeStartCount + 1;
    if (excess < 1) return;
    const float scale = _originScale - _resizeScaleValuePerCount * static_cast<float>(excess);
    gameObject().SetLocalScale({scale, scale, scale});
}

}  // namespace krov
