#include "state/records/replay/ReplayBattleData.h"

#include <cmath>
#include <limits>
#include <string>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;
// A recorded moment of the battle, in milliseconds from its start, as ticks;
// one too far off to count in ticks refuses the recording.
int64_t RecordedTicks(int64_t milliseconds, const char* what) {
    if (milliseconds < std::numeric_limits<int64_t>::min() / kTicksPerMillisecond ||
        milliseconds > std::numeric_limits<int64_t>::max() / kTicksPerMillisecond)
        throw proto::ProtocolError(std::string("the recorded time of ") + what + " (" + std::to_string(milliseconds) +
                                   " ms) is out of range");
    return milliseconds * kTicksPerMillisecond;
}

// A card's recorded lane counts from 0 at the top. A number that names no
// lane stays one (playback skips its card), even the largest.
LineType RecordedLane(int32_t lineIndex) {
    return lineIndex == std::numeric_limits<int32_t>::max() ? LineType::NONE : static_cast<LineType>(lineIndex + 1);
}

// A mana that is no number would stop every later mana count of the side.
float RecordedMana(const Replay::ReplayMana& mana) {
    if (!std::isfinite(mana.Mana))
        throw proto::ProtocolError("the recorded mana of user " + std::to_string(mana.UserNo) + " is not finite");
    return mana.Mana;
}

// The team a recorded side is shown as, or none for an entry that is dropped:
// team 0 never has an owner, and only Blue and Red can be exchanged.
std::optional<TeamColor> ShownTeam(int team, bool isTeamSwap) {
    if (team == 0) return std::nullopt;
    if (!isTeamSwap) return static_cast<TeamColor>(team);
    if (team == static_cast<int>(TeamColor::Blue)) return TeamColor::Red;
    if (team == static_cast<int>(TeamColor::Red)) return TeamColor::Blue;
    return std::nullopt;
}

// The owner of a side's pre-placed units; a side without one keeps no units,
// since there is no user to show them for.
std::optional<uint64_t> OwnerOf(int team, const std::map<TeamColor, uint64_t>& owners, bool isTeamSwap) {
    const auto shown = ShownTeam(team, isTeamSwap);
    if (!shown) return std::nullopt;
    const auto found = owners.find(*shown);
    if (found == owners.end()) return std::nullopt;
    return found->second;
}

template <class Data, class Entries, class Member>
void AppendByUser(OrderedMap<uint64_t, std::vector<Data>>& byUser, const Entries& entries, Member member) {
    for (const auto& entry : entries)
        for (const auto& item : entry.*member) {
            auto* list = byUser.Find(item.UserNo);
            if (!list) {
                byUser.Set(item.UserNo, {});
                list = byUser.Find(item.UserNo);
            }
            list->emplace_back(item);
        }
}

}  // namespace

ReplayUnitSpawnData::ReplayUnitSpawnData(const Replay::ReplayUnit& unit)
    : _userNo(unit.UserNo),
      _unitSeq(unit.UnitSeq),
      _spawnTimeTicks(RecordedTicks(unit.SpawnTime, "a unit")),
      _lineType(RecordedLane(unit.LineIdx)),
      _tileNo(unit.TileIdx),
      _cardTableNo(unit.TableNo) {}

ReplayEmoticonData::ReplayEmoticonData(const Replay::ReplayEmoticon& emoticon)
    : _useTimeTicks(RecordedTicks(emoticon.UseTime, "an emoticon")),
      _index(emoticon.EmoticonIdx),
      _no(emoticon.EmoticonTableNo) {}

ReplayLineData::ReplayLineData(const std::vector<Replay::ReplayLines>& lines) {
    for (const auto& side : lines) {
        LineMap* score = nullptr;
        LineMap* fixed = nullptr;
        if (side.Team == static_cast<int>(TeamColor::Blue)) {
            score = &_alliesScoreLine;
            fixed = &_alliesFixedLine;
        } else if (side.Team == static_cast<int>(TeamColor::Red)) {
            score = &_enemiesScoreLine;
            fixed = &_enemiesFixedLine;
        } else {
            continue;
        }
        for (const auto& line : side.ScoreLines) (*score)[line.LineIdx] = line.TileIdxs;
        for (const auto& line : side.FixedLines) (*fixed)[line.LineIdx] = line.TileIdxs;
    }
}

void ReplayLineData::SetTeamSwap() {
    std::swap(_alliesScoreLine, _enemiesScoreLine);
    std::swap(_alliesFixedLine, _enemiesFixedLine);
}

ReplayCampData::ReplayCampData(const Replay::ReplayCamp& camp)
    : _cardTableNo(camp.CardTableNo),
      _line(static_cast<LineType>(camp.LineIdx)),
      _tableNo(camp.TableNo),
      _level(camp.Level),
      _unitStatLinkNo(camp.UnitLinkStat),
      _summonType(camp.SummonType),
      _seqNo(camp.UnitSeq) {}

ReplayBattleRoundData::ReplayBattleRoundData(const Replay::ReplayBattleRound& round)
    : _roundNo(round.RoundNo), _startTime(round.StartTime), _endTime(round.EndTime) {}

ReplayBattleData::ReplayBattleData(const Replay::ReplayBattle& replayBattle,
                                   const std::map<TeamColor, uint64_t>& placementUnitsUserList, bool isTeamSwap)
    : _shuffleSeedID(replayBattle.SuffleSeedID), _roomStageTableNo(replayBattle.StageNo) {
    for (const auto& side : replayBattle.ManasByTeams)
        for (const auto& mana : side.Manas) _manaList.Set(mana.UserNo, RecordedMana(mana));
    AppendByUser(_unitSpawnDataList, replayBattle.UnitsByTeam, &Replay::ReplayUnits::Units);
    AppendByUser(_emoticonDataList, replayBattle.EmoticonsByTeam, &Replay::ReplayEmoticons::Emoticons);

    _lineData = ReplayLineData(replayBattle.LinesByTeams);
    if (isTeamSwap) _lineData.SetTeamSwap();

    for (const auto& side : replayBattle.CampsByTeam) {
        const auto owner = OwnerOf(side.Team, placementUnitsUserList, isTeamSwap);
        if (!owner) continue;
        _campDataList.Set(*owner, std::vector<ReplayCampData>(side.Camps.begin(), side.Camps.end()));
    }

    // The decoded message always has the map-effect and round lists.
    _battleMapEffectList.emplace();
    for (const auto& side : replayBattle.MapEffectUnitsByTeam) {
        if (side.Camps.empty()) continue;
        const auto owner = OwnerOf(side.Team, placementUnitsUserList, isTeamSwap);
        if (owner) _battleMapEffectList->Set(*owner, ReplayCampData(side.Camps.front()));
    }
    _battleRoundDataList.emplace(replayBattle.BattleRounds.begin(), replayBattle.BattleRounds.end());
}

}  // namespace krov
