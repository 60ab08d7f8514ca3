/*
 * Fills a UI block with what one or more tier packs contain: gold and candy ranges, the card
 * total, a count per rarity and the icons of the series. SetData finds the widgets on first use,
 * has the pack rules sum the given rows into the members, and then redraws from those members.
 * Drawing reads nothing but the members and the tables, so the sums must be in place before SetUI
 * runs.
 */
#include "shop/BoosterPackContainInfo.h"

#include <algorithm>

#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/OrderedMap.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/ServiceEnums.h"
#include "rules/RuleSupport.h"
#include "rules/ShopPackRules.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "tables/economy/TablePackTypeInfo.h"
#include "tables/economy/TableTierPack.h"

namespace krov {

namespace {

// Rarities 1-5 read their count through UI strings 6-10.
constexpr int kRarityValueUIStringOffset = 5;

// Both ends are printed even when they are equal, so a fixed amount of 5 reads "5 - 5".
std::string Range(int minimum, int maximum) {
    return Util::GetPriceStringFromValue(minimum) + " - " + Util::GetPriceStringFromValue(maximum);
}

}  // namespace

void BoosterPackContainInfo::Initialize() {
    // SetData calls this each time. Without the flag a second call would append the same rows to
    // _rarityRows again and throw off the row arithmetic in SetUI.
    if (_isInitialize) return;
    _isInitialize = true;
    _boosterPackGoldInfo = FindShopPart<engine::UILabel>(owner(), kGoldInfoLabel);
    _boosterPackContainTotalCardQuantity = FindShopPart<engine::UILabel>(owner(), kTotalCardQuantityLabel);
    // The candy line and the series icons are in some blocks only.
    const auto parts = TREE::GetChildList<engine::GameObject>(owner());
    if (engine::GameObject* candy = OptionalPartOf(parts, kCandyContainInfo))
        _boosterPackCandyInfo = candy->GetComponent<engine::UILabel>();
    if (engine::GameObject* icons = OptionalPartOf(parts, kIpTypeIconListUI))
        _ipTypeListUIComponent = icons->GetComponent<PackIpTypeListUIComponent>();
    if (_ipTypeListUIComponent) {
        _ipTypeListUIComponent->Initialize();
        _ipTypeListUIComponent->SetResizingDatas(true, 1.05f, 8, 0.1f);
    }
    auto* rows = FindShopPart<engine::GameObject>(owner(), kCardContainInfoParent);
    // Rows are stored in the order of their child numbers, and SetUI fills them in that order from
    // the first one on.
    for (const auto& [number, row] : TREE::GetChildList<engine::GameObject>(rows))
        _rarityRows.push_back({row, FindShopPart<engine::UISprite>(row, kCardRarityIcon),
                               FindShopPart<engine::UILabel>(row, kCardValueLabel)});
}

void BoosterPackContainInfo::SetData(const std::vector<int>& tierPackTableNoList) {
    Initialize();
    _tierPackTableLinkList = tierPackTableNoList;
    // Starts empty on each call, so counts of an earlier pack cannot mix with the new ones.
    KROVUtil::RarityCountDictionary rarities;
    KROVUtil::GetPacksContainInfo(_tierPackTableLinkList, _boosterTotalMinimumGold, _boosterTotalMaximumGold,
                                  _boosterTotalMinimumCandy, _boosterTotalMaximumCandy, _boosterTotalCardQuantity,
                                  rarities);
    _boosterPackContainCardRarityInfo.clear();
    // Flattened into a vector with the order kept, because SetUI indexes the entries and drops
    // surplus ones from the front.
    for (const auto& [rarity, count] : rarities) _boosterPackContainCardRarityInfo.emplace_back(rarity, count);
    SetUI();
}

void BoosterPackContainInfo::SetUI() {
    if (_boosterPackGoldInfo) _boosterPackGoldInfo->SetText(Range(_boosterTotalMinimumGold, _boosterTotalMaximumGold));
    if (_boosterPackCandyInfo) {
        // The maximum decides: a range of 0 to 3 is shown, while 0 to 0 hides the line.
        _boosterPackCandyInfo->gameObject().SetActive(_boosterTotalMaximumCandy >= 1);
        _boosterPackCandyInfo->SetText(Range(_boosterTotalMinimumCandy, _boosterTotalMaximumCandy));
    }
    if (_boosterPackContainTotalCardQuantity)
        _boosterPackContainTotalCardQuantity->SetText("x " + Util::GetPriceStringFromValue(_boosterTotalCardQuantity));

    // Hiding all rows first clears what is left of an earlier pack that had more rarities.
    for (const RarityRow& row : _rarityRows) row.object->SetActive(false);
    // With more rarities than rows the rarest ones are shown.
    const size_t skipped = _boosterPackContainCardRarityInfo.size() > _rarityRows.size()
                               ? _boosterPackContainCardRarityInfo.size() - _rarityRows.size()
                               : 0;
    // With 7 rarities and 5 rows, skipped is 2 and entries 2 to 6 go to rows 0 to 4. With 3
    // rarities nothing is skipped and rows 3 and 4 stay hidden.
    for (size_t i = skipped; i < _boosterPackContainCardRarityInfo.size(); ++i) {
        const auto [rarity, count] = _boosterPackContainCardRarityInfo[i];
        const RarityRow& row = _rarityRows[i - skipped];
        if (row.icon) row.icon->spriteName = CARD_RARITY_NAME_PREFIX + rules::ToLower(EnumName(rarity));
        const int rarityNo = static_cast<int>(rarity);
        if (row.value)
            row.value->SetText(rarityNo >= 1 && rarityNo <= 5
                                   ? FormatShopUIString("[BoosterPackContainInfo] SetUI,",
                                                        rarityNo + kRarityValueUIStringOffset, {count})
                                   : std::string());
        row.object->SetActive(true);
    }
    SetIpTypeList();
}

void BoosterPackContainInfo::SetIpTypeList() {
    if (!_ipTypeListUIComponent) return;
    // Hidden before the check, so an empty pack list leaves no icons of the previous packs on
    // screen.
    _ipTypeListUIComponent->gameObject().SetActive(false);
    if (_tierPackTableLinkList.empty()) return;
    std::vector<IPType> ipTypes;
    for (int tierPackNo : _tierPackTableLinkList) {
        const TableTierPackData* tierPack = TableTierPack::GetData(tierPackNo);
        const TablePackTypeInfoData* packType = tierPack ? TablePackTypeInfo::GetData(tierPack->packTypeInfo()) : nullptr;
        // A missing tier pack or pack type is skipped here, and the other rows still add their
        // series.
        if (!packType) continue;
        // Keeps the order of first appearance: lists {1, 2} and {2, 3} give {1, 2, 3}.
        for (IPType type : packType->iPTypeList())
            if (std::find(ipTypes.begin(), ipTypes.end(), type) == ipTypes.end()) ipTypes.push_back(type);
    }
    _ipTypeListUIComponent->SetData(ipTypes);
    _ipTypeListUIComponent->gameObject().SetActive(true);
}

}  // namespace krov
