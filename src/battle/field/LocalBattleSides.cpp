/*
 * Builds the two sides of a battle that the client simulates itself, from the signed-in user's
 * storage and from table rows. The player's side has to be read first: its level and the rarity
 * and level of its gathered cards decide the levels of the computer's side. Both sides end up with
 * a list of cards and one placement entry per lane, in the order of kLanes. Bad table data does
 * not stop the set-up; it gives an entry without a unit, a level of 1 or a fallback name.
 */
#include "battle/field/LocalBattleSides.h"

#include <iterator>
#include <random>

#include "battle/field/SingleBattleManager.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/indexes/AIOpponentTables.h"

namespace krov {

namespace {

// Cards taken from a plain table list are numbered by position from here, on either side: index 0
// becomes 11 and index 3 becomes 14.
constexpr uint64_t kFirstListedCardNo = 11;

Protocol::Card MakeCard(uint64_t cardNo, int tableNo, int level, int quantity = 1) {
    Protocol::Card card;
    card.Qty = quantity;
    card.CardNo = cardNo;
    card.TableNo = tableNo;
    card.Level = level;
    return card;
}

// A pre-placed unit of a card row: its first linked unit and stat.
std::optional<Protocol::Unit> MakeCardUnit(const TableCardData* row, int level, int stat = 0) {
    if (!row || row->unitLinkList().empty()) return std::nullopt;
    Protocol::Unit unit;
    unit.TableNo = row->unitLinkList().front();
    // A stat of 1 or more overrides the row. Otherwise the row's first linked stat is used, and
    // with no linked stats the passed value stays. With linked stats 5 and 7, a stat of 0 gives 5
    // and a stat of 3 gives 3.
    unit.UnitLinkStat = stat >= 1 || row->unitLinkStatList().empty() ? stat : row->unitLinkStatList().front();
    unit.Level = level;
    unit.SummonType = static_cast<int>(row->unitSummonType());
    return unit;
}

// A side's placements stand by position on the lanes Top, Middle, Bottom:
// a lane without a usable card keeps its place as an entry without a unit.
Protocol::PlacementUnit MakePlacement(const TableCardData* row, int level, int stat = 0) {
    Protocol::PlacementUnit placement;
    placement.Unit = MakeCardUnit(row, level, stat);
    if (placement.Unit)
        placement.CardTableNo = row->no();
    else
        Debug::LogError("[SingleBattleManager] SetBattleData, a lane has no placement card.");
    return placement;
}

const TableCardData* RulePlacementCard(const TableBattleRuleData* rule, size_t index) {
    // A missing rule or a lane beyond the rule's list gives null, which MakePlacement turns into a
    // logged entry without a unit.
    if (!rule || index >= rule->placementUnitList().size()) return nullptr;
    return TableCard::GetData(rule->placementUnitList()[index]);
}

// Fills cardData, cards and slots together. The caller must have checked that a user is signed in,
// since the user is dereferenced here without a test. Without a current deck the three lists stay
// empty.
void ReadSignedInDeck(const TableBattleRuleData* rule, PlayerCardTerms terms, LocalPlayerSide& side) {
    const StorageUser& storage = StorageUser::instance();
    const auto user = storage.userData();
    const auto deck = user->privateUserData() ? user->privateUserData()->currentDeckData() : nullptr;
    if (!deck) return;
    const auto addCard = [&](const std::shared_ptr<CardData>& card) {
        side.cardData.push_back(card);
        if (terms == PlayerCardTerms::kOwnQuantityAndLevels) {
            side.cards.push_back(MakeCard(card->cardNo(), card->tableNo(), card->level(), card->quantity()));
            return;
        }
        // The rule's revised level depends on rarity, so a card without a table row is levelled as
        // rarity NONE. The quantity falls back to MakeCard's default of 1.
        const CardRarity rarity = card->cardTableData() ? card->cardTableData()->rarity() : CardRarity::NONE;
        side.cards.push_back(MakeCard(card->cardNo(), card->tableNo(),
                                      SingleBattleManager::GetCardLv(rule, rarity, card->level())));
    };
    for (const uint64_t cardNo : deck->cardUnitNoList()) {
        const auto card = storage.GetCardData(cardNo);
        // Numbers that storage cannot resolve are skipped, so the side can hold fewer cards than
        // the deck lists.
        if (!card) continue;
        addCard(card);
        const auto slot = storage.GetCardSlotSpecialData(cardNo);
        if (!slot) continue;
        Protocol::CardSlot cardSlot;
        cardSlot.BaseCardNo = slot->mainCardNo();
        cardSlot.EquipedCardNo = slot->subCardNo();
        side.slots.push_back(cardSlot);
        // The equipped card follows directly after its base card in the lists. The slot entry
        // above is recorded even when the equipped card itself is not found.
        if (const auto sub = storage.GetCardData(slot->subCardNo())) addCard(sub);
    }
}

}  // namespace

LocalPlayerSide ReadLocalPlayer(const TableBattleRuleData* rule, const std::vector<int>& dummyUnits,
                                PlayerCardTerms terms) {
    LocalPlayerSide side;
    const StorageUser& storage = StorageUser::instance();
    const auto user = storage.userData();
    if (user) {
        side.nick = user->nickName();
        side.tier = user->tier();
        side.level = user->level();
        side.location = user->location();
        side.maxTier = user->maxTier();
        side.ladderPoint = user->ladderPoint();
        side.kingdomNo = user->GetUserKingdomNo();
        side.emoticon = storage.GetUsingEmoticonTableNo();
        ReadSignedInDeck(rule, terms, side);
    } else {
        for (size_t i = 0; i < dummyUnits.size(); ++i) {
            const uint64_t cardNo = i + kFirstListedCardNo;
            // The same number goes into the protocol card and the CardData, so the two lists stay
            // matched by index and by card number.
            side.cards.push_back(MakeCard(cardNo, dummyUnits[i], 1));
            side.cardData.push_back(std::make_shared<CardData>(cardNo, dummyUnits[i], 1, 1, 0, 0, 0, 0));
        }
    }
    for (size_t i = 0; i < std::size(kLanes); ++i) {
        const TableCardData* row = nullptr;
        if (user) {
            const auto slot = storage.GetCurrentPlacementDeckSlotDataByLineType(kLanes[i]);
            // An empty slot leaves the row null but still produces an entry below, which keeps
            // later lanes in their position.
            row = slot ? slot->cardTableData() : nullptr;
        } else {
            row = RulePlacementCard(rule, i);
        }
        const int level = terms == PlayerCardTerms::kOwnQuantityAndLevels
                              ? side.level
                              : SingleBattleManager::GetPlacementLv(rule, kLanes[i], side.level);
        side.placements.push_back(MakePlacement(row, level));
    }
    return side;
}

ComputerSide ReadComputerSide(const TableTutorialAIData& ai, const TableBattleRuleData* rule,
                              const LocalPlayerSide& player, SelectStart selectStart) {
    std::vector<AIHandCard> hand;
    // ComputeAIOpponentLevels needs a rarity for each card, so cards without a table row are left
    // out of the hand.
    for (const auto& card : player.cardData)
        if (card->cardTableData()) hand.push_back({card->cardTableData()->rarity(), card->level()});
    ComputerSide side{ComputeAIOpponentLevels(ai, player.level, hand, selectStart), {}, {}};
    for (size_t i = 0; i < std::size(kLanes); ++i) {
        // The middle lane holds the camp and the other lanes hold guardians; level and stat are
        // chosen accordingly. A revise value below 1 lets the card's own linked stat apply.
        const bool camp = kLanes[i] == LineType::Middle;
        side.placements.push_back(MakePlacement(RulePlacementCard(rule, i),
                                                camp ? side.levels.campLevel() : side.levels.guardianLevel(),
                                                camp ? ai.aICastleRevise() : ai.aIGuardianRevise()));
    }
    const auto& links = ai.unitNoLinkList();
    for (size_t i = 0; i < links.size(); ++i) {
        const TableCardData* row = TableCard::GetData(links[i]);
        // A link without a table row still becomes a card, at level 1, and numbering goes by
        // position, so the cards after it keep their numbers.
        side.cards.push_back(MakeCard(i + kFirstListedCardNo, links[i], row ? side.levels.CardLevel(row->rarity()) : 1));
    }
    return side;
}

std::string LadderOpponentName(const std::string& fallback) {
    const int count = TableAINickName::GetTableCount();
    if (count < 1) {
        Debug::LogError("[SingleBattleManager] SetBattleData, the nickname table has no rows");
        return fallback;
    }
    // The seed lies between 0 and 999, so for a given row count there are at most a thousand
    // different draw sequences.
    std::mt19937 generator(static_cast<uint32_t>(DateTime::UtcNow().ticks / DateTime::kTicksPerMillisecond % 1000));
    std::uniform_int_distribution<int> draw(1, count);
    // With rows numbered 1 to N every draw finds one; the bound only keeps a
    // gapped table from hanging the set-up.
    constexpr int kMaxDraws = 1000;
    for (int attempt = 0; attempt < kMaxDraws; ++attempt)
        if (const auto* row = TableAINickName::GetData(draw(generator))) return row->aINickName();
    Debug::LogErrorWithAdditionalData(
        "[SingleBattleManager] SetBattleData, the nickname rows are not numbered 1 to the row count. rows= ",
        std::to_string(count));
    return fallback;
}

std::optional<Protocol::Unit> RuleMapEffect(const TableBattleRuleData* rule) {
    // The effect is built at level 1 with the card's own first linked stat. A number of 0 or less
    // means the rule has no effect.
    return rule && rule->battleMapEffect() > 0 ? MakeCardUnit(TableCard::GetData(rule->battleMapEffect()), 1)
                                               : std::nullopt;
}

}  // namespace krov
