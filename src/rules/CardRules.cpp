// Cards, levels, experience and costs.

#include "rules/CardRules.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "tables/battle/CardLevelTables.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableSpecialRefund.h"
#include "tables/economy/TableUserLevel.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {
// Answers card level, experience, copy and cost questions from the game tables. The KROVUtil
// functions at the end turn a CardData into a CardView with ViewOf and forward to the rules
// functions, where an empty optional stands for a missing card. Ordinary cards take experience
// from one shared list and costs from a row chosen by rarity, while kingdom cards read both from
// their own rarity row. Per-level lists hold level L at index L-1. Nothing is kept between calls,
// and a missing table row mostly ends in a log line and a neutral answer such as 0 or false.
CardRarity RarityOf(const rules::CardView& card) {
    return card.cardTableData ? card.cardTableData->rarity() : CardRarity::NONE;
}

// The row is keyed by the rarity's number. A card without table data is looked up as NONE, so
// callers have to test the result for null.
const TableCardUpgradeCostData* UpgradeCostRow(const rules::CardView& card) {
    return TableCardUpgradeCost::GetData(static_cast<int>(RarityOf(card)));
}

// Row 1 serves cards of every rarity. The pointer leads into the table row itself and must not
// outlive it.
const std::vector<int>* ExpList() {
    const auto* row = TableCardExp::GetData(1);
    return row ? &row->nextLevelExpList() : nullptr;
}

// Entry L-1 of a per-level list; none for a level the list does not reach.
std::optional<int> EntryForLevel(const std::vector<int>& list, int level) {
    // The lower bound is tested before the cast, because a negative level would turn into a huge
    // size_t. With a list of 9 entries, level 3 reads index 2, while levels 0 and 10 give nullopt.
    if (level < 1 || static_cast<size_t>(level) > list.size()) return std::nullopt;
    return list[static_cast<size_t>(level - 1)];
}

const TableKingdomUpgradeCostData* KingdomCostRow(const rules::CardView& card) {
    // Getting the index can throw when its sheet fails to load. Catching that here makes a failed
    // load look like a missing row, which is the one case callers already handle.
    try {
        const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitUpgradeData>(
            TableCustomDataManager::kKingdomUnitUpgradeData);
        return index ? index->GetKingdomUnitUpgradeData(RarityOf(card)) : nullptr;
    } catch (const TableLoadError&) {
        return nullptr;  // the cost sheet could not be loaded (it has logged why)
    }
}

// A kingdom-card list entry for the card's level, with the rule's own messages.
int KingdomCardEntry(std::string_view method, const std::optional<rules::CardView>& card,
                     const std::vector<int>& (TableKingdomUpgradeCostData::*list)() const, std::string_view listName) {
    if (!card) {
        rules::LogRuleError(method, "cardData is null");
        return 0;
    }
    const auto* row = KingdomCostRow(*card);
    if (!row) {
        rules::LogRuleError(method, "tempKingdomUpgradeCostData is null");
        return 0;
    }
    // `list` is a pointer to a member function, so the kingdom experience and cost rules share
    // these checks and differ only in the list they read and the name they log.
    const auto entry = EntryForLevel((row->*list)(), card->level);
    if (!entry) {
        rules::LogRuleError(method, "tempKingdomUpgradeCostData." + std::string(listName) + " is not enough");
        return 0;
    }
    return *entry;
}
}  // namespace

namespace rules {

int NextLevelCardExp(const std::optional<CardView>& card) {
    constexpr std::string_view method = "GetNextLevelCardExp";
    if (!card) {
        LogRuleError(method, "cardData is null");
        return 0;
    }
    const auto* list = ExpList();
    if (!list) {
        LogRuleError(method, "unitExpTableData is null");
        return 0;
    }
    // Only the length of the list limits the level here; the card's maxLevel is not consulted.
    // CardGaugeMaxValue makes that distinction before it calls this function.
    const auto entry = EntryForLevel(*list, card->level);
    if (!entry) {
        LogRuleError(method, "unitExpTableData.nextLevelExpList is not enough");
        return 0;
    }
    return *entry;
}

int NextLevelCardUpgradeCost(const std::optional<CardView>& card) {
    constexpr std::string_view method = "GetNextLevelCardUpgradeCost";
    if (!card) {
        LogRuleError(method, "cardData is null");
        return 0;
    }
    const auto* row = UpgradeCostRow(*card);
    if (!row) {
        LogRuleError(method, "upgradeCostTableData is null");
        return 0;
    }
    // Unlike the experience list, this one belongs to the card's rarity, so two cards of equal
    // level can cost different amounts.
    const auto entry = EntryForLevel(row->nextUpgradeCostList(), card->level);
    if (!entry) {
        LogRuleError(method, "upgradeCostTableData.nextUpgradeCostList is not enough");
        return 0;
    }
    return *entry;
}

int CardGaugeMaxValue(const std::optional<CardView>& card) {
    // Below its top level the gauge runs to the next level's experience, and from the top level on
    // to the rarity's maxCardValue. At level 5 of 13 it reads list index 4; at 13 of 13 it uses
    // maxCardValue. A missing card skips both and is logged below as a missing row.
    if (card && card->level < card->maxLevel) return NextLevelCardExp(card);
    const auto* row = card ? UpgradeCostRow(*card) : nullptr;
    if (!row) {
        LogRuleError("GetCardGaugeMaxValue", "upgradeCostTableData is null");
        return 0;
    }
    return row->maxCardValue();
}

int RemainingCardCountToMaximum(const std::optional<CardView>& card) {
    constexpr std::string_view method = "GetRemainingCardCountToMaximum";
    if (!card) {
        LogRuleError(method, "cardData is null.");
        return 0;
    }
    const auto* row = UpgradeCostRow(*card);
    if (!row) {
        LogRuleError(method, "unitUpgradeCostTableData is null. cardRarity= " + EnumName(RarityOf(*card)));
        return 0;
    }
    // The total is maxCardValue plus the experience of each level still to climb, less the copies
    // held. At level 3 with a row maxLevel of 5, the loop adds indexes 2 and 3; with entries 10
    // and 20, a maxCardValue of 50 and 15 copies, the answer is 80 - 15 = 65.
    int total = row->maxCardValue();
    if (card->level < row->maxLevel()) {
        // An empty list stands in when the experience row is missing, so the first pass of the
        // loop logs and stops instead of reading through null.
        static const std::vector<int> kNone;
        const auto* list = ExpList();
        const auto& exp = list ? *list : kNone;
        // Every level from the card's own up to the top, each looked up only
        // where the list reaches.
        for (int tableLevel = card->level - 1; tableLevel <= row->maxLevel() - 2; ++tableLevel) {
            // Level 0 starts at index -1 and is caught here too. Leaving the loop keeps what was
            // summed so far, so the answer is then based on a partial total.
            if (tableLevel < 0 || static_cast<size_t>(tableLevel) >= exp.size()) {
                LogRuleError(method, "tableLevel over unitExpTableData.nextLevelExpList.Count. tableLevel= " +
                                         std::to_string(tableLevel));
                break;
            }
            total += exp[static_cast<size_t>(tableLevel)];
        }
    }
    // The result is not clamped: a card holding more copies than it can use gives a negative
    // number, which is why callers compare with 0 instead of testing for equality.
    return total - card->quantity;
}

bool AbleToGetCard(const std::optional<CardView>& card) {
    if (!card) {
        LogRuleError("CheckCardLimitValue", "cardData is null.");
        return false;
    }
    // A card whose upgrade row is missing counts as 0 remaining and is therefore refused.
    return RemainingCardCountToMaximum(card) > 0;
}

int CardUILevel(const std::optional<CardView>& card) {
    if (!card || !card->cardTableData) return 1;
    return KROVUtil::GetCardUILevel(card->cardTableData->rarity(), card->level);
}

int NextLevelKingdomCardExp(const std::optional<CardView>& card) {
    return KingdomCardEntry("GetNextLevelKingdomCardExp", card, &TableKingdomUpgradeCostData::nextUpgradeCardCountList,
                            "nextUpgradeCardCountList");
}

int NextLevelKingdomCardUpgradeCost(const std::optional<CardView>& card) {
    return KingdomCardEntry("GetNextLevelKingdomCardUpgradeCost", card,
                            &TableKingdomUpgradeCostData::nextUpgradePointList, "nextUpgradePointList");
}

int KingdomCardGaugeMaxValue(const std::optional<CardView>& card) {
    // Makes the same choice as CardGaugeMaxValue, but both branches read the kingdom row of the
    // card's rarity.
    if (card && card->level < card->maxLevel) return NextLevelKingdomCardExp(card);
    const auto* row = card ? KingdomCostRow(*card) : nullptr;
    if (!row) {
        LogRuleError("GetKingdomCardGaugeMaxValue", "tempKingdomUpgradeCostData is null");
        return 0;
    }
    return row->maxCardValue();
}

}  // namespace rules

int KROVUtil::GetCardUILevel(CardRarity rarity, int level) {
    if (rarity == CardRarity::NONE) return level;
    const auto* row = TableRarityStartLv::GetData(static_cast<int>(rarity));
    // The shown level is the stored level plus the rarity's start offset: stored level 3 with a
    // startLevel of 5 is shown as 8. A rarity without a row is shown as 1.
    return row ? level + row->startLevel() : 1;
}

int KROVUtil::GetUILevelToCardLevel(CardRarity rarity, int level) {
    if (rarity == CardRarity::NONE) return level;
    const auto* row = TableRarityStartLv::GetData(static_cast<int>(rarity));
    // Inverse of GetCardUILevel, so 8 with a startLevel of 5 gives 3 again. There is no lower
    // bound: a shown level of 5 or less would give 0 or a negative level here.
    return row ? level - row->startLevel() : 1;
}

bool KROVUtil::IsAbleToReceiveSpecialRefound(int originCardTableNo, std::string& popupText) {
    const auto* card = TableCard::GetData(originCardTableNo);
    // popupText is left untouched here, as it is when the sheet cannot be loaded or the wealth is
    // neither Candy nor Gold. A caller should set it beforehand and not count on a text with every
    // false.
    if (!card) return false;
    const TableSpecialRefundData* refund = nullptr;
    try {
        // The first row of the matching rarity wins. The raw pointer taken from it remains usable
        // after the loop because the sheet owns the row.
        for (const auto& [no, row] : TableSpecialRefund::GetSheet()) {
            if (row->specialRarity() == card->rarity()) {
                refund = row.get();
                break;
            }
        }
    } catch (const TableLoadError&) {
        return false;  // no refund sheet
    }
    if (!refund || refund->wealthType() == WealthType::NONE) {
        popupText = TableMainServerError::GetMessage(1);
        return false;
    }
    // A negative value becomes 0 before the cast; converted directly, -1 would be an enormous
    // unsigned amount and would count as over the limit.
    const uint64_t amount = refund->wealthValue() > 0 ? static_cast<uint64_t>(refund->wealthValue()) : 0;
    if (!IsCurrentWealthOverLimit(refund->wealthType(), rules::HeldWealth(refund->wealthType()), amount)) return true;
    if (refund->wealthType() == WealthType::Candy) popupText = rules::UIString(762);
    if (refund->wealthType() == WealthType::Gold) popupText = rules::UIString(761);
    return false;
}

bool KROVUtil::IsUserMaxLevelExpOverLimit(int currentUserLevel, int currentExp) {
    const auto* init = TableInitTable::GetData(1);
    if (!init) {
        rules::LogRuleError("IsUserMaxLevelExpOverLimit", "initTableData is null");
        return false;
    }
    const int top = init->userMaxLvLimit();
    if (currentUserLevel < top) return false;
    // The limit is the needExp of the level after the cap, so the table needs one row beyond it.
    // With a cap of 50 and 1000 in row 51, 999 is still within the limit and 1000 is over.
    const auto* next = TableUserLevel::GetData(top + 1);
    if (!next) {
        rules::LogRuleError("IsUserMaxLevelExpOverLimit", "tempUserLevelData is null. userMaxLevel= " + std::to_string(top));
        return false;
    }
    return currentExp >= next->needExp();
}

bool KROVUtil::IsKingdomMaxLevelExpOverLimit(int currentKingdomLevel, int currentExp) {
    const auto top = rules::KingdomMaxLevel();
    if (!top) {
        rules::LogRuleError("IsKingdomMaxLevelExpOverLimit", "kingdomTableData is null");
        return false;
    }
    int64_t sum = 0;
    // Adds the experience of the levels above the current one: from level 8 with a top of 10, rows
    // 9 and 10. At the top level the sum stays 0, so an experience of 0 already counts as over.
    for (int level = currentKingdomLevel + 1; level <= *top; ++level) {
        const auto* row = TableKingdomInfo::GetData(level);
        if (!row) {
            rules::LogRuleError("IsKingdomMaxLevelExpOverLimit",
                                "tempKingdomInfoTableData is null. tempKingdomLevel= " + std::to_string(level));
            // A missing level adds nothing, which lowers the threshold instead of ending the
            // check.
            continue;
        }
        sum += row->kingdomExp();
    }
    return currentExp >= sum;
}

bool KROVUtil::GetRequestDonationAbleCardList(CardRarity maxRarity, std::vector<std::shared_ptr<CardData>>* cardDataList) {
    // Clearing first means a reused list never keeps earlier cards. Passing null turns the call
    // into a plain yes-or-no question.
    if (cardDataList) cardDataList->clear();
    bool any = false;
    for (const auto& card : rules::OwnedCards()) {
        const auto view = rules::ViewOf(card.get());
        // The comparison relies on CardRarity values being numbered in ascending order of rarity.
        if (!view || !view->cardTableData || view->cardTableData->rarity() > maxRarity) continue;
        if (rules::RemainingCardCountToMaximum(view) <= 0) continue;
        any = true;
        if (cardDataList) cardDataList->push_back(card);
    }
    return any;
}

std::vector<std::shared_ptr<CardData>> KROVUtil::GetRandomCardDataList(
    const std::vector<std::shared_ptr<CardData>>& cardDataList) {
    std::vector<std::shared_ptr<CardData>> cards;
    // Nulls are dropped before counting, so they neither take up a place nor reach the caller.
    for (const auto& card : cardDataList)
        if (card) cards.push_back(card);
    auto& random = engine::Engine::Current().random();
    // The upper bound is exclusive, giving 3 to 6. Cards are then erased one at a time at random
    // positions, which preserves the order of the rest; a list no longer than the drawn number
    // comes back whole.
    const size_t keep = static_cast<size_t>(random.Range(3, 7));
    while (cards.size() > keep) cards.erase(cards.begin() + random.Range(0, static_cast<int>(cards.size())));
    return cards;
}

}  // namespace krov

namespace krov {

int KROVUtil::GetNextLevelCardExp(const CardData* cardData) { return rules::NextLevelCardExp(rules::ViewOf(cardData)); }
int KROVUtil::GetNextLevelCardUpgradeCost(const CardData* cardData) {
    return rules::NextLevelCardUpgradeCost(rules::ViewOf(cardData));
}
int KROVUtil::GetCardGaugeMaxValue(const CardData* cardData) { return rules::CardGaugeMaxValue(rules::ViewOf(cardData)); }
int KROVUtil::GetRemainingCardCountToMaximum(const CardData* cardData) {
    return rules::RemainingCardCountToMaximum(rules::ViewOf(cardData));
}
bool KROVUtil::CheckAbleToGetCard(const CardData* cardData) { return rules::AbleToGetCard(rules::ViewOf(cardData)); }
// Goes through CardUILevel, which calls the overload taking rarity and level, so both overloads
// share one formula.
int KROVUtil::GetCardUILevel(const CardData* cardData) { return rules::CardUILevel(rules::ViewOf(cardData)); }
int KROVUtil::GetNextLevelKingdomCardExp(const CardData* cardData) {
    return rules::NextLevelKingdomCardExp(rules::ViewOf(cardData));
}
int KROVUtil::GetNextLevelKingdomCardUpgradeCost(const CardData* cardData) {
    return rules::NextLevelKingdomCardUpgradeCost(rules::ViewOf(cardData));
}
int KROVUtil::GetKingdomCardGaugeMaxValue(const CardData* cardData) {
    return rules::KingdomCardGaugeMaxValue(rules::ViewOf(cardData));
}

}  // namespace krov
