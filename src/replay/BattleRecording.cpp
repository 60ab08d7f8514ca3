/*
 * Builds a replay task in three stages. Begin resets everything and captures users, decks, mana
 * and tiles; AddSpawn sorts spawns into placements, map effects or played cards; Finish checks
 * that a replay would keep the cards' order and assembles copies into the task. Data is grouped by
 * seat colour through TeamOf and EntryOf. AddSpawn does not throw for a card whose time it can't
 * keep exactly: it stores the reason, and Finish throws it.
 */
#include "replay/BattleRecording.h"

#include <algorithm>

#include "framework/enums/BattleEnums.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"

namespace krov {

namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;

// Each side is recorded by its seat, as a replay seats it again: the
// right-hand side Blue, the left-hand side Red, whichever the battle's own is.
int TeamOf(Protocol::TeamDirection direction) {
    switch (direction) {
        case Protocol::TeamDirection::TEAM_RIGHT: return static_cast<int>(TeamColor::Blue);
        case Protocol::TeamDirection::TEAM_LEFT: return static_cast<int>(TeamColor::Red);
        // NONE_TD lands here, so a battle without a winner is recorded as NONE.
        default: return static_cast<int>(TeamColor::NONE);
    }
}

std::string CardText(const Replay::ReplayUnit& unit) {
    return "card " + std::to_string(unit.TableNo) + " of user " + std::to_string(unit.UserNo);
}

// The step of a replay that hands a card due at `dueTicks` to the field: its
// first step from the summon latency before.
int64_t HandOverStep(int64_t dueTicks, int64_t latencyTicks) {
    constexpr int64_t step = BattleManagerBase::DEFAULT_FRAME_ASYNC_TIME_TICKS;
    const int64_t from = dueTicks - latencyTicks;
    // Rounds up to a whole step and never goes below 1. If a step were 50 ms and the latency 1000
    // ms, a card due at 3020 ms would count from 2020 and give step 41, and one due at 1030 ms
    // would give 1.
    return from <= step ? 1 : (from + step - 1) / step;
}

template <class Entries>
auto& EntryOf(Entries& entries, int team) {
    // Finds the team's entry or appends one, so entries stand in the order the teams first appear.
    // The reference may not outlive the next append, so callers use it at once.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Team == team; });
    if (found != entries.end()) return *found;
    auto& entry = entries.emplace_back();
    entry.Team = team;
    return entry;
}

std::vector<StorageBattle::UserList::value_type> BattleUsers() {
    StorageBattle& battle = StorageBattle::instance();
    std::vector<StorageBattle::UserList::value_type> users;
    for (const StorageBattle::UserList* side : {battle.GetAlliesUserList(), battle.GetEnemiesList()})
        if (side) users.insert(users.end(), side->begin(), side->end());
    return users;
}

// Each side's tiles counted from its own end, as the replay's tile set-up
// reads them; the battle's tables run from the own side's end.
void AddLines(Replay::ReplayLines& blue, Replay::ReplayLines& red, const BattleManagerBase::TileTable& table,
              bool fixed) {
    const Protocol::TeamDirection own = StorageBattle::instance().alliesTeamDirection();
    for (const auto& [line, owners] : table) {
        Replay::ReplayLine blueLine, redLine;
        // Lines count from 1 in the table and from 0 in the replay.
        blueLine.LineIdx = redLine.LineIdx = static_cast<int>(line) - 1;
        const int count = static_cast<int>(owners.size());
        for (int i = 0; i < count; ++i) {
            if (owners[i] == Protocol::TeamDirection::NONE_TD) continue;
            Replay::ReplayLine& entry = owners[i] == Protocol::TeamDirection::TEAM_RIGHT ? blueLine : redLine;
            // The own side's index is kept and the other's mirrored: in a line of 10 tiles, own
            // tile 2 stays 2 and the opponent's tile 7 becomes 10 - 1 - 7 = 2.
            entry.TileIdxs.push_back(owners[i] == own ? i : count - 1 - i);
        }
        // Mirrored indices were added from high to low; sorting gives both sides ascending order.
        for (Replay::ReplayLine* entry : {&blueLine, &redLine}) std::sort(entry->TileIdxs.begin(), entry->TileIdxs.end());
        (fixed ? blue.FixedLines : blue.ScoreLines).push_back(std::move(blueLine));
        (fixed ? red.FixedLines : red.ScoreLines).push_back(std::move(redLine));
    }
}

}  // namespace

void BattleRecording::Begin(std::string roomToken, BattleModeType battleMode, int battleRule, int stageNo,
                            const BattleManagerBase::TileTable& tiles, const BattleManagerBase::TileTable& fixedTiles) {
    _battle = {};
    _record = {};
    _placements.clear();
    _mapEffects.clear();
    _unreplayable.clear();
    // Copied here because the last use below moves the token away.
    _battle.RoomToken = roomToken;
    _battle.StageNo = stageNo;
    _record.RoomToken = std::move(roomToken);
    _record.BattleType = static_cast<int>(battleMode);
    _record.BattleRule = battleRule;
    _record.Nick = _record.DownloadURL = _record.Comment = std::string();

    for (const auto& user : BattleUsers()) {
        const InGameUserData* side = user->inGameUserData().get();
        // A user without in-game data gets neither a user entry nor a mana entry.
        if (!side) continue;
        Replay::ReplayUser entry;
        entry.UserNo = user->userNo();
        entry.Nick = user->nickName();
        entry.KingdomName = std::string();
        entry.Level = user->level();
        const int team = TeamOf(side->teamDirection());
        entry.TeamColor = team;
        if (const auto& deck = side->inGameDeckData())
            for (const auto& card : deck->cardDataList()) {
                Replay::ReplayCard recorded;
                recorded.CardNo = card->cardNo();
                recorded.TableNo = card->tableNo();
                recorded.Level = card->level();
                entry.Cards.push_back(recorded);
            }
        _record.Users.push_back(std::move(entry));
        Replay::ReplayMana mana;
        mana.UserNo = user->userNo();
        // Read now, so Begin must run before any mana is spent for this to be the starting amount.
        mana.Mana = side->mana();
        EntryOf(_battle.ManasByTeams, team).Manas.push_back(mana);
    }

    Replay::ReplayLines blue, red;
    blue.Team = static_cast<int>(TeamColor::Blue);
    red.Team = static_cast<int>(TeamColor::Red);
    AddLines(blue, red, tiles, false);
    AddLines(blue, red, fixedTiles, true);
    _battle.LinesByTeams = {blue, red};
}

void BattleRecording::AddSpawn(const UnitSpawnData& spawn) {
    if (spawn.spawnType() != UnitSpawnType::None || !spawn.summonUnitList() || spawn.summonUnitList()->empty()) return;
    const auto user = StorageBattle::instance().GetUserData(spawn.userNo());
    const InGameUserData* side = user ? user->inGameUserData().get() : nullptr;
    if (!side) return;
    const int team = TeamOf(side->teamDirection());
    // The first unit stands for the whole spawn: its number, and for a pre-placed one its table
    // number and level, are what is kept.
    const SummonUnit& first = *spawn.summonUnitList()->front();
    if (spawn.spawnTimeTicks() == UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS) {
        Replay::ReplayCamp camp;
        camp.LineIdx = static_cast<int>(spawn.lineType());
        camp.UnitSeq = first.seqNo();
        camp.TableNo = first.tableNo();
        camp.Level = first.level();
        camp.UnitLinkStat = first.statControlLinkNo();
        camp.SummonType = static_cast<int>(first.summonType());
        camp.CardTableNo = spawn.cardTableNo();
        // A card number of -1 marks a map effect; any other is a placement. Both are kept aside
        // until Finish.
        EntryOf(spawn.cardTableNo() == -1 ? _mapEffects : _placements, team).Camps.push_back(camp);
        return;
    }
    if (spawn.unitNo() == 0) return;
    Replay::ReplayUnit unit;
    // Division drops the rest: 12,345,678 ticks become 1234 ms, and the check below notices the
    // 5,678 left over. Only the first such card is reported.
    unit.SpawnTime = spawn.spawnTimeTicks() / kTicksPerMillisecond;
    // Played cards store the line from 0, while camps above keep the line type's own number.
    unit.LineIdx = static_cast<int>(spawn.lineType()) - 1;
    unit.TileIdx = spawn.tileNo();
    unit.UnitSeq = first.seqNo();
    unit.TableNo = spawn.cardTableNo();
    unit.UserNo = spawn.userNo();
    // A card from the hand falls due at its frame's time, which whole
    // milliseconds seldom hold.
    if (_unreplayable.empty() && spawn.spawnTimeTicks() % kTicksPerMillisecond != 0)
        _unreplayable = CardText(unit) + " falls due at " + std::to_string(spawn.spawnTimeTicks()) +
                        " ticks, between the whole milliseconds a replay keeps";
    EntryOf(_battle.UnitsByTeam, team).Units.push_back(unit);
}

// A replay numbers a card's objects when it hands the card to the field,
// the cards of one step in the order they were played; the battle numbered
// them as they were played, and the objects act in their numbers' order.
void BattleRecording::CheckHandOverOrder() const {
    std::vector<const Replay::ReplayUnit*> cards;
    for (const auto& team : _battle.UnitsByTeam)
        for (const auto& unit : team.Units) cards.push_back(&unit);
    // Both teams go into one sequence, so a card is also checked against the opponent's. Comparing
    // neighbours is enough: if no step is lower than the one before it, the whole sequence is in
    // order.
    std::sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) { return a->UnitSeq < b->UnitSeq; });
    const int64_t latency = InGameBattleConfig::instance().adjustSpawnTimeTicks();
    for (size_t i = 1; i < cards.size(); ++i) {
        const Replay::ReplayUnit& before = *cards[i - 1];
        const Replay::ReplayUnit& after = *cards[i];
        // Equal steps pass, as a step keeps the playing order. With 50 ms steps and 1000 ms
        // latency, a card due at 3000 ms is step 40; one played after it but due at 2900 ms is
        // step 38, so the battle is refused.
        if (HandOverStep(after.SpawnTime * kTicksPerMillisecond, latency) >=
            HandOverStep(before.SpawnTime * kTicksPerMillisecond, latency))
            continue;
        throw UnreplayableBattleError(CardText(after) + ", played after " + CardText(before) +
                                      ", would be handed to the field before it: a replay hands every card over " +
                                      std::to_string(latency / kTicksPerMillisecond) + " ms before it falls due");
    }
}

Replay::ReplayTask BattleRecording::Finish(uint64_t ownerUserNo, Protocol::TeamDirection winner,
                                           int64_t timestampMs) const {
    if (!_unreplayable.empty()) throw UnreplayableBattleError(_unreplayable);
    // Runs after the check above, which ensures that the stored milliseconds turn back into the
    // exact ticks.
    CheckHandOverOrder();
    Replay::ReplayTask task;
    // Works on copies, leaving the recording unchanged, so it can be finished again for another
    // owner.
    Replay::ReplayRecord record = _record;
    record.UserNo = ownerUserNo;
    record.WinnerTeamColor = TeamOf(winner);
    record.Timestamp = timestampMs;
    Replay::ReplayBattle battle = _battle;
    battle.CampsByTeam = _placements;
    battle.MapEffectUnitsByTeam = _mapEffects;
    task.Record = std::move(record);
    task.Battle = std::move(battle);
    return task;
}

}  // namespace krov
