/*
 * Keeps the player's quest progress during a local battle. Each event is translated by a column
 * for the battle mode into a quest target type, and a record under that target adds up the values;
 * events the mode does not count are dropped. The battle manager reports cards, kills, mana and
 * time while the battle runs and can read the progress at any moment. CheckResult must run once at
 * the end, before the list for the server is taken, because it settles the values that depend on
 * the result.
 */
#include "battle/field/SingleQuestProcess.h"

#include <array>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleModeRules.h"
#include "state/StorageBattle.h"
#include "state/records/events/QuestProcessData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {


// One mode's quest target type per event, indexed by the event's value minus 1; 0 is not counted.
using TargetColumn = std::array<int, 31>;

// In a story battle the event with value 7 sits at index 6 and becomes target 96, while event 6
// finds a 0 and is not counted. The position carries the meaning, so a new event must be appended
// and an entry must not be taken out.
constexpr TargetColumn kStoryTargets{114, 115, 116, 117, 118, 0,   96,  95,  97,  0,   98,  99,  100, 101, 102, 103,
                                     104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 119, 94,  141, 142, 143};
// A shorter list is filled up with zeros by the language, so events past its last entry are not
// counted: here event 10 gives target 50 and event 11 gives none.
constexpr TargetColumn kLadderAITargets{42, 43, 44, 45, 46, 47, 0, 0, 0, 50};
constexpr TargetColumn kTrainingTargets{71, 72, 73, 74, 75, 76, 77, 70, 78, 79};
constexpr TargetColumn kWorldRaidTargets{135, 136, 137, 138, 139};
constexpr TargetColumn kGoldRushTargets{33, 34, 35, 36, 37, 38, 0, 0, 0, 41};

QuestTargetType Lookup(const TargetColumn& column, SingleQuestProcess::QuestType questType) {
    // Event values start at 1. A value of 0 gives index -1 and a value of 32 gives index 31, one
    // past the end; both return the empty target instead of reading outside the column.
    const int index = static_cast<int>(questType) - 1;
    if (index < 0 || index >= static_cast<int>(column.size())) return QuestTargetType{};
    return static_cast<QuestTargetType>(column[static_cast<size_t>(index)]);
}

// Picks the translation for a mode. The story test comes first and goes through the shared rule
// instead of the switch. A mode without a column gives null, and its battle counts no quests.
SingleQuestProcess::ConverQuestTargetType TranslationOf(BattleModeType mode) {
    if (KROVUtil::IsBattleModeTypeToStoryBattle(mode)) return &SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle;
    switch (mode) {
        case BattleModeType::Training: return &SingleQuestProcess::ConvertQuestTargetTypeByTraining;
        case BattleModeType::LadderAI: return &SingleQuestProcess::ConvertQuestTargetTypeByLadderAI;
        case BattleModeType::GoldRush: return &SingleQuestProcess::ConvertQuestTargetTypeByGoldRush;
        case BattleModeType::WorldRaid: return &SingleQuestProcess::ConvertQuestTargetTypeByWorldRaid;
        default: return nullptr;
    }
}

// The first linked unit stands for the whole card; a card without links has none.
const TableUnitData* FirstLinkedUnit(const TableCardData& card) {
    return card.unitLinkList().empty() ? nullptr : TableUnit::GetData(card.unitLinkList()[0]);
}

bool IsSpell(const TableCardData* card) { return card && card->unitSummonType() == UnitSummonType::Spell; }

// The running battle's tiles by the rule's fixed tiles; none outside a battle.
std::optional<SingleQuestProcess::TileStanding> RunningBattleTiles() {
    // The controller is looked up at each call, so no pointer to a battle is held between calls.
    auto* controller = engine::Engine::Current().FindObjectOfType<BattleController>();
    const BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
    auto stages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    if (!manager || !stages) return std::nullopt;
    const StorageBattle& battle = StorageBattle::instance();
    const BattleModeType mode = battle.battleMode();
    const int rule = battle.battleRuleTableNo();
    // Tiles fixed by the rule are taken off, so only tiles won in play count: a side holding 12
    // with 3 fixed has 9.
    auto owned = [&](Protocol::TeamDirection side) {
        return manager->GetTileCount(side) - stages->GetFixedTileCount(side, mode, rule);
    };
    return SingleQuestProcess::TileStanding{owned(battle.alliesTeamDirection()), owned(battle.enemiesTeamDirection()),
                                            stages->GetTotalStarTileCount(mode, rule)};
}

}  // namespace

// Fixes the mode for the object's whole life. A caller may pass its own source of tile counts; an
// empty one is replaced by the running battle's tiles.
SingleQuestProcess::SingleQuestProcess(BattleModeType battleModeType, TileStandingSource tileStanding)
    : _currentBattleModeType(battleModeType),
      _tileStanding(tileStanding ? std::move(tileStanding) : TileStandingSource(&RunningBattleTiles)) {
    // Works out the targets of all events once, so that counting an event later needs only an
    // array access. Index 0 is left alone because no event has that value.
    if (const ConverQuestTargetType translate = TranslationOf(battleModeType))
        for (size_t type = 1; type < _targetOfQuestType.size(); ++type)
            _targetOfQuestType[type] = translate(static_cast<QuestType>(type));
}

SingleQuestProcess::~SingleQuestProcess() = default;

QuestTargetType SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle(SingleQuestProcess::QuestType questType) {
    return Lookup(kStoryTargets, questType);
}
QuestTargetType SingleQuestProcess::ConvertQuestTargetTypeByLadderAI(SingleQuestProcess::QuestType questType) {
    return Lookup(kLadderAITargets, questType);
}
QuestTargetType SingleQuestProcess::ConvertQuestTargetTypeByTraining(SingleQuestProcess::QuestType questType) {
    return Lookup(kTrainingTargets, questType);
}
QuestTargetType SingleQuestProcess::ConvertQuestTargetTypeByWorldRaid(SingleQuestProcess::QuestType questType) {
    return Lookup(kWorldRaidTargets, questType);
}
QuestTargetType SingleQuestProcess::ConvertQuestTargetTypeByGoldRush(SingleQuestProcess::QuestType questType) {
    return Lookup(kGoldRushTargets, questType);
}

// Playing a certain card needs its own kind of record: SpawnCard sends the card number as the main
// value and the count as the sub value. The other events carry their amount in the main value and
// leave the sub value at 0.
std::unique_ptr<SingleQuestProcessInterface> SingleQuestProcess::GetQuestTypeToQuestProcessData(SingleQuestProcess::QuestType questType) {
    if (questType == SingleQuestProcess::QuestType::kSelectCardUse) return std::make_unique<SelectCardUseQuestPrecessData>();
    return std::make_unique<NormalQuestProcessData>();
}

// Gives no target when the event lies outside the table or the mode doesn't count it. The callers
// then do nothing, so events can be reported without asking about the mode first.
std::optional<QuestTargetType> SingleQuestProcess::Translate(SingleQuestProcess::QuestType questType) const {
    const auto type = static_cast<size_t>(questType);
    if (type >= _targetOfQuestType.size()) return std::nullopt;
    const QuestTargetType target = _targetOfQuestType[type];
    if (target == QuestTargetType{}) return std::nullopt;
    return target;
}

// Finds the record of a target or creates it on first use. The event matters only at creation,
// where it selects the kind of record. The reference holds until RemoveQuestTargetTypeData erases
// the entry.
SingleQuestProcessInterface& SingleQuestProcess::RecordOf(QuestTargetType target, SingleQuestProcess::QuestType questType, bool initialise) {
    auto& record = _questTargetTypeProcessDataDictionary[target];
    if (!record) {
        record = GetQuestTypeToQuestProcessData(questType);
        // Adding needs a defined start at 0. SetQuestTargetTypeData passes false, since it writes
        // all values itself right after.
        if (initialise) record->SetQuestData(target, 0, 0);
    }
    return *record;
}

void SingleQuestProcess::AddCountedQuestData(QuestTargetType target, SingleQuestProcess::QuestType questType,
                                             float mainValue, int subValue) {
    RecordOf(target, questType, true).AddQuestValueData(mainValue, subValue);
}

// Replaces the value, where AddCountedQuestData adds to it.
void SingleQuestProcess::SetQuestTargetTypeData(SingleQuestProcess::QuestType questType, float mainValue, int subValue) {
    if (auto target = Translate(questType)) RecordOf(*target, questType, false).SetQuestData(*target, mainValue, subValue);
}

// Erases the whole record: the target then reads as 0 and is left out of the list for the server,
// until the next event creates it again.
void SingleQuestProcess::RemoveQuestTargetTypeData(SingleQuestProcess::QuestType questType) {
    if (auto target = Translate(questType)) _questTargetTypeProcessDataDictionary.erase(*target);
}

// A target without a record reads as 0, just like one that stands at 0. TempStoryResultCheck
// builds on this to find the wins that no card has broken.
float SingleQuestProcess::GetQuestTargetTypeToValue(QuestTargetType questTargetType, int mainValue) const {
    auto found = _questTargetTypeProcessDataDictionary.find(questTargetType);
    return found == _questTargetTypeProcessDataDictionary.end() ? 0 : found->second->GetQuestValue(mainValue);
}

// One record may give several entries, so the lists are joined into one. Taken before CheckResult,
// it would hold the running times and no win.
std::vector<GameInfoNetManager::QuestDoneData> SingleQuestProcess::GetSendQuestProcessDataToServerData() const {
    std::vector<GameInfoNetManager::QuestDoneData> list;
    for (const auto& [target, record] : _questTargetTypeProcessDataDictionary)
        for (const auto& done : record->GetConvertToQuestDoneDataList()) list.push_back(done);
    return list;
}

void SingleQuestProcess::CheckBattleChallenge() { AddQuestTargetTypeData(SingleQuestProcess::QuestType::kBattleChallenge, 1, 0); }

// Counts one played card for several quests at once: the card itself, the number of cards, its
// kind, its rarity and what it breaks. A null card, such as one without a table row, counts
// nothing.
void SingleQuestProcess::SpawnCard(const TableCardData* cardTableData) {
    if (!cardTableData) return;
    const TableCardData& card = *cardTableData;
    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kSelectCardUse, static_cast<float>(card.no()), 1);
    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kCardSummon, 1, 0);
    // Playing one kind breaks the "only the other kinds" wins.
    auto breaks = [this](SingleQuestProcess::QuestType first, SingleQuestProcess::QuestType second) {
        // A broken win goes to -1 and further down with each such card. It can't return to 0,
        // which is the only value that TempStoryResultCheck settles as met. A battle with
        // buildings alone leaves the building win at 0 and lowers the other two.
        AddQuestTargetTypeData(first, -1, 0);
        AddQuestTargetTypeData(second, -1, 0);
    };
    switch (card.unitSummonType()) {
        case UnitSummonType::Building:
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kBuildingTypeUse, 1, 0);
            breaks(SingleQuestProcess::QuestType::kOnlyUnitUseWin, SingleQuestProcess::QuestType::kOnlySpellUseWin);
            break;
        case UnitSummonType::Spell:
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kSpellTypeUse, 1, 0);
            breaks(SingleQuestProcess::QuestType::kOnlyUnitUseWin, SingleQuestProcess::QuestType::kOnlyBuildingUseWin);
            break;
        case UnitSummonType::Unit:
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kUnitTypeUse, 1, 0);
            breaks(SingleQuestProcess::QuestType::kOnlyBuildingUseWin, SingleQuestProcess::QuestType::kOnlySpellUseWin);
            break;
        default: break;
    }
    switch (card.rarity()) {
        case CardRarity::Normal: AddQuestTargetTypeData(SingleQuestProcess::QuestType::kNormalCardUse, 1, 0); break;
        case CardRarity::Rare: AddQuestTargetTypeData(SingleQuestProcess::QuestType::kRareCardUse, 1, 0); break;
        case CardRarity::Unique: AddQuestTargetTypeData(SingleQuestProcess::QuestType::kUltimateCardUse, 1, 0); break;
        case CardRarity::Hero: AddQuestTargetTypeData(SingleQuestProcess::QuestType::kHeroCardUse, 1, 0); break;
        case CardRarity::Legend: AddQuestTargetTypeData(SingleQuestProcess::QuestType::kLegendCardUse, 1, 0); break;
        default: break;
    }
    // Only the first linked unit decides between ground and air. A ground unit breaks the win with
    // air units only and a flying one the reverse; a card without a linked unit breaks neither.
    if (const TableUnitData* unit = FirstLinkedUnit(card)) {
        if (unit->flyingType() == FlyingType::Ground) AddQuestTargetTypeData(SingleQuestProcess::QuestType::kOnlyAirUnitUseWin, -1, 0);
        else if (unit->flyingType() == FlyingType::Flying)
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kOnlyGroundUnitUseWin, -1, 0);
    }
}

// Feeds the same two time events that UpdateBattle adds directly, so using both for one frame
// would count its time twice.
void SingleQuestProcess::CheckTimer(float deltaTime) {
    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeConditionWin, deltaTime, 0);
    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeAttack, deltaTime, 0);
}

// Counts a destroyed object by its kind and by the card that destroyed it. The killer may be null,
// in which case only the quests that don't ask for it are counted.
void SingleQuestProcess::UnitDestroy(bool isDestroyUnitAlly, const TableCardData* killUnitCardData,
                                     UnitSummonType deadUnitSummonType) {
    switch (deadUnitSummonType) {
        case UnitSummonType::Guardian:
            if (isDestroyUnitAlly) {
                // A lost guardian takes this value below 0, so the check at the end no longer
                // settles it as met.
                AddQuestTargetTypeData(SingleQuestProcess::QuestType::kGuardianAllSurvive, -1, 0);
                break;
            }
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kGuardianDestroy, 1, 0);
            // Comes on top of the normal count: a guardian felled by a spell counts for both
            // quests.
            if (IsSpell(killUnitCardData)) AddQuestTargetTypeData(SingleQuestProcess::QuestType::kSpellUseGuardianDestroy, 1, 0);
            break;
        case UnitSummonType::Camp:
            // Only an enemy camp felled by a spell counts here. The win through a fallen camp is
            // added by CheckResult.
            if (!isDestroyUnitAlly && IsSpell(killUnitCardData))
                AddQuestTargetTypeData(SingleQuestProcess::QuestType::kSpellUseCastleDestroy, 1, 0);
            break;
        case UnitSummonType::Unit: {
            if (isDestroyUnitAlly) break;
            AddQuestTargetTypeData(SingleQuestProcess::QuestType::kUnitDestroy, 1, 0);
            if (!killUnitCardData) break;
            if (IsSpell(killUnitCardData)) {
                AddQuestTargetTypeData(SingleQuestProcess::QuestType::kSpellUseUnitDestroy, 1, 0);
            } else if (killUnitCardData->unitSummonType() == UnitSummonType::Building &&
                       !killUnitCardData->unitLinkList().empty()) {
                // A first unit without a row logs its number and fails to the caller.
                if (TableUnit::GetAttackReach(killUnitCardData->unitLinkList()[0]) > 0)
                    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kBuildingUseUnitDestroy, 1, 0);
            }
            break;
        }
        default: break;
    }
}

// The same event that DestroyUnit in the battle manager adds directly for returned mana; one
// return must be reported through one of the two only.
void SingleQuestProcess::AddReturnMana(float mana) { AddQuestTargetTypeData(SingleQuestProcess::QuestType::kReturnManaAccumulated, mana, 0); }

void SingleQuestProcess::UseEmoticon() { AddQuestTargetTypeData(SingleQuestProcess::QuestType::kEmoticonUse, 1, 0); }

// Settles the quests that are met by something not happening. No event reports them as met, so
// this has to run once at the end, before CheckResult removes those a lost battle doesn't grant.
void SingleQuestProcess::TempStoryResultCheck() {
    // An only-kind win that no card broke stands at 0 and is settled as met.
    constexpr std::pair<QuestTargetType, SingleQuestProcess::QuestType> kOnlyKindWins[] = {
        {static_cast<QuestTargetType>(109), SingleQuestProcess::QuestType::kOnlyUnitUseWin},
        {static_cast<QuestTargetType>(110), SingleQuestProcess::QuestType::kOnlyBuildingUseWin},
        {static_cast<QuestTargetType>(111), SingleQuestProcess::QuestType::kOnlySpellUseWin},
        {static_cast<QuestTargetType>(112), SingleQuestProcess::QuestType::kOnlyGroundUnitUseWin},
        {static_cast<QuestTargetType>(113), SingleQuestProcess::QuestType::kOnlyAirUnitUseWin},
    };
    for (const auto& [target, questType] : kOnlyKindWins)
        if (GetQuestTargetTypeToValue(target, 0) == 0) SetQuestTargetTypeData(questType, 1, 0);
    // If no allied guardian fell, the value is set to 2; any loss has already made it negative.
    if (GetQuestTargetTypeToValue(static_cast<QuestTargetType>(141), 0) == 0)
        SetQuestTargetTypeData(SingleQuestProcess::QuestType::kGuardianAllSurvive, 2, 0);
}

// Settles the quests at the end of a battle. It must run once and before the values are sent,
// since another call would add the win and the final time again.
void SingleQuestProcess::CheckResult(GameResult gameResult, double playTimeSecond, double /*remainingTimeSecond*/,
                                     bool isStarWin) {
    const auto playTime = static_cast<float>(playTimeSecond);
    TempStoryResultCheck();
    // The frames have already added up the time, so both records are removed before the final time
    // goes in. Adding 93.5 seconds to a running 93.4 would give 186.9.
    RemoveQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeConditionWin);
    RemoveQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeAttack);
    // A fallen camp counts both as a win and as a camp win. The time condition gets its value back
    // only on a win; after a loss or a draw it stays removed and is not sent.
    if (gameResult == GameResult::Win || gameResult == GameResult::CastleWin) {
        AddQuestTargetTypeData(SingleQuestProcess::QuestType::kWin, 1, 0);
        if (gameResult == GameResult::CastleWin) AddQuestTargetTypeData(SingleQuestProcess::QuestType::kCastleWin, 1, 0);
        AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeConditionWin, playTime, 0);
    } else {
        // Without a win these are taken out altogether, including those just settled as met, so a
        // lost battle does not send them.
        for (SingleQuestProcess::QuestType broken : {SingleQuestProcess::QuestType::kOnlyUnitUseWin, SingleQuestProcess::QuestType::kOnlyBuildingUseWin, SingleQuestProcess::QuestType::kOnlySpellUseWin,
                                 SingleQuestProcess::QuestType::kOnlyGroundUnitUseWin, SingleQuestProcess::QuestType::kOnlyAirUnitUseWin})
            RemoveQuestTargetTypeData(broken);
    }
    // Added for every result, unlike the time condition above.
    AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeAttack, playTime, 0);
    CheckTileCount(gameResult, isStarWin);
}

void SingleQuestProcess::CheckTileCount(GameResult gameResult, bool isStarWin) {
    // The tiles are read now, while the battle is still there. With no battle or no stage data,
    // neither of the tile quests is counted.
    const std::optional<TileStanding> tiles = _tileStanding();
    if (!tiles) return;
    // Does not depend on the result: with 20 free star tiles in the stage, 20 owned tiles count
    // and 19 do not.
    if (tiles->own >= tiles->free) AddQuestTargetTypeData(SingleQuestProcess::QuestType::kPerfectStar, 1, 0);
    // Needs a plain Win decided by stars and more free tiles than the enemy. CastleWin is a
    // separate result and does not count here.
    if (gameResult == GameResult::Win && isStarWin && tiles->own > tiles->enemy)
        AddQuestTargetTypeData(SingleQuestProcess::QuestType::kStarWin, 1, 0);
}

}  // namespace krov
