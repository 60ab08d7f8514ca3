/*
 * Holds the logic behind the trophy, world raid and league seasons: decoding, updating and
 * deciding whether battles are open. The header's lists keep the decoded seasons by number and
 * send a repeated one through UpdateData. Times stay as text and are converted at each question,
 * so an unreadable one shows up only then. Each IsBattlePossible takes the first current season,
 * fetches the mode's processing time from the stage table and leaves the decision to
 * IsBattleWindowOpen. An arena pass is built from a league season by looking up its table rows.
 */
#include "state/records/modes/SeasonSchedules.h"

#include "framework/Debug.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "tables/content/GuideTables.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

int ResultProcessingTimeOf(BattleModeType mode) {
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    // With -1 for a missing index, IsBattleWindowOpen puts its closing time after the end, so the
    // end alone decides.
    return index ? index->GetResultProcessingTime(mode, 0) : -1;
}

// Unlike IsBattleWindowOpen, this catches nothing: a conversion error passes through to the caller
// of the league schedule getters.
std::optional<DateTime> TimeOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Util::ConvertUnixTimeToDateTime(text);
}

}  // namespace

// The number is checked before anything is written, so a refused record stays as it was. The
// result tells a derived class whether to copy its own fields too.
bool SeasonScheduleData::UpdateTimes(const SeasonScheduleData& other, const char* who) {
    if (other._no != _no) {
        Debug::LogError(std::string("[") + who + "] UpdateData, _no is not equal.");
        return false;
    }
    _startTime = other._startTime;
    _endTime = other._endTime;
    return true;
}

bool SeasonScheduleData::IsBattleWindowOpen(int resultProcessingTimeSeconds) const {
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    DateTime start, end;
    try {
        start = Util::ConvertUnixTimeToDateTime(_startTime);
        end = Util::ConvertUnixTimeToDateTime(_endTime);
    } catch (const std::exception& e) {
        // The lobby's entry chain asks this: a season the server sent with an
        // unreadable time is closed, not a stop of the chain.
        Debug::LogError("[SeasonScheduleData] IsBattleWindowOpen, season " + std::to_string(_no) + ", " + e.what());
        return false;
    }
    // With an end of 20:00:00 and 600 seconds, battles close at 19:50:00. With -1 this gives
    // 20:00:01, which is why the end is still tested on its own below.
    const DateTime closing{end.ticks - resultProcessingTimeSeconds * DateTime::kTicksPerSecond};
    // IsTimeOver takes the moment first and the clock second: the start must have passed, the end
    // and the closing time must not.
    return Util::IsTimeOver(start, now) && !Util::IsTimeOver(end, now) && !Util::IsTimeOver(closing, now);
}

int LeagueScheduleData::GetItemBoxTableNo(int tier) const {
    auto it = _seasonRewardItemBoxTableNoDictionary.find(tier);
    return it == _seasonRewardItemBoxTableNoDictionary.end() ? 0 : it->second;
}

std::shared_ptr<LeagueScheduleData> LeagueScheduleData::ConvertToData(const HTTPResponse& json) {
    // SeasonScheduleList::Set turns this null into a decoding error for the reply.
    if (json.IsDataNull()) return nullptr;
    auto season = std::make_shared<LeagueScheduleData>(json);
    for (const HTTPResponse& quest : json.DecodeArr("quests")) season->_questTableNoList.push_back(quest.DecodeInt());
    season->_arenaPassShopItemPackTableNo = json.DecodeInt("arenaPassShopItemPackTableNo");
    for (const HTTPResponse& link : json.DecodeArr("rewardLinks")) {
        const int tier = link.DecodeInt("tier");
        // emplace does not overwrite, so the first reward of a tier stays: tier 3 with 10 and then
        // tier 3 with 20 keeps 10.
        if (!season->_seasonRewardItemBoxTableNoDictionary.emplace(tier, link.DecodeInt("reward")).second)
            Debug::LogError(
                "[LeagueScheduleData] ConvertToData, seasonRewardItemBoxTableNoDictionary already contain key. key= " +
                std::to_string(tier));
    }
    return season;
}

void LeagueScheduleData::UpdateData(const LeagueScheduleData& other) {
    // A season of another number must not lend its quests, pass or rewards, so nothing is copied
    // after a refusal. Otherwise all three are replaced whole, not merged.
    if (!UpdateTimes(other, "LeagueScheduleData")) return;
    _questTableNoList = other._questTableNoList;
    _arenaPassShopItemPackTableNo = other._arenaPassShopItemPackTableNo;
    _seasonRewardItemBoxTableNoDictionary = other._seasonRewardItemBoxTableNoDictionary;
}

std::shared_ptr<WorldRaidGlobalInfoData> WorldRaidGlobalInfoData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    return std::make_shared<WorldRaidGlobalInfoData>(json.DecodeStr("tryCount").value_or(std::string()),
                                                     json.DecodeStr("totalDamage").value_or(std::string()));
}

void WorldRaidDataManager::SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info) {
    if (!info) return;
    // Updating in place keeps the same object, so code that holds the shared pointer sees the new
    // figures. A null record leaves the old ones until ClearAllData.
    if (_worldRaidGlobalInfoData)
        _worldRaidGlobalInfoData->UpdateData(info.get());
    else
        _worldRaidGlobalInfoData = std::move(info);
}

bool TrophyDataManager::IsBattlePossible() const {
    const auto season = GetCurrentTrophyScheduleData();
    // Without a current season the test stops here and the stage table is not consulted.
    return season && season->IsBattleWindowOpen(ResultProcessingTimeOf(BattleModeType::Trophy));
}

bool WorldRaidDataManager::IsBattlePossible() const {
    const auto raid = GetCurrentWorldRaidScheduleData();
    return raid && raid->IsBattleWindowOpen(ResultProcessingTimeOf(BattleModeType::WorldRaid));
}

std::shared_ptr<LeagueScheduleData> LeagueDataManager::GetPrevLeagueScheduleData(uint64_t seasonNo) const {
    // The empty list is only logged; Find then returns null as for any unlisted number.
    if (_prevLeagueScheduleDataList.list().empty())
        Debug::LogWarning("[LeagueDataManager] GetPrevLeagueSchedule, _prevLeagueScheduleDataList.Count <= 0.");
    return _prevLeagueScheduleDataList.Find(seasonNo);
}

namespace {

// True means that the season is listed, not that it has times: either can still be empty when its
// text is. The callers clear both beforehand, so a false result leaves them empty.
bool WindowOf(const std::shared_ptr<LeagueScheduleData>& season, std::optional<DateTime>& startTime,
              std::optional<DateTime>& endTime) {
    if (!season) return false;
    startTime = TimeOf(season->startTime());
    endTime = TimeOf(season->endTime());
    return true;
}

}  // namespace

bool LeagueDataManager::GetCurrentLeagueSchedule(uint64_t seasonNo, std::optional<DateTime>& startTime,
                                                 std::optional<DateTime>& endTime) const {
    // Cleared before the first return, so variables reused by the caller cannot carry the times of
    // an earlier season.
    startTime.reset();
    endTime.reset();
    if (_leagueScheduleDataList.list().empty()) {
        Debug::LogWarning("[LeagueDataManager] GetLeagueSchedule, _leagueScheduleDataList.Count <= 0.");
        return false;
    }
    return WindowOf(_leagueScheduleDataList.Find(seasonNo), startTime, endTime);
}

bool LeagueDataManager::GetPrevLeagueSchedule(uint64_t seasonNo, std::optional<DateTime>& startTime,
                                              std::optional<DateTime>& endTime) const {
    startTime.reset();
    endTime.reset();
    if (_prevLeagueScheduleDataList.list().empty()) {
        Debug::LogWarning("[LeagueDataManager] GetPrevLeagueSchedule, _prevLeagueScheduleDataList.Count <= 0.");
        return false;
    }
    return WindowOf(_prevLeagueScheduleDataList.Find(seasonNo), startTime, endTime);
}

bool LeagueDataManager::IsBattlePossible() const {
    const auto season = GetCurrentLeagueScheduleData();
    // The processing time is that of the wave mode, although the season comes from the league
    // list.
    return season && season->IsBattleWindowOpen(ResultProcessingTimeOf(BattleModeType::Wave));
}

// Resolves the season's table numbers into rows. The pass keeps pointers to these rows, not
// copies, so it must not outlive the loaded tables.
std::shared_ptr<LeagueArenaPassData> LeagueArenaPassData::ConvertToData(const std::shared_ptr<LeagueScheduleData>& season) {
    if (!season) return nullptr;
    std::map<QuestType, const TableQuestData*> quests;
    for (int questNo : season->questTableNoList()) {
        const TableQuestData* row = TableQuest::GetData(questNo);
        // A quest number without a table row is left out silently.
        if (!row) continue;
        // The first quest listed for a type keeps its place.
        if (!quests.emplace(row->questType(), row).second)
            Debug::LogError("[LeageRewardData] ConverToData, questDataDictionary already contain questType. tableNo= " +
                            std::to_string(questNo));
    }
    return std::make_shared<LeagueArenaPassData>(std::move(quests),
                                                 TableShopItemPack::GetData(season->arenaPassShopItemPackTableNo()));
}

const TableQuestData* LeagueArenaPassData::GetQuestTableDataByQuestType(QuestType questType) const {
    auto it = _leagueQuestDataDictionary.find(questType);
    return it == _leagueQuestDataDictionary.end() ? nullptr : it->second;
}

// Compares contents where shared pointers would otherwise compare addresses, so two passes built
// separately from the same season are equal.
bool operator==(const std::shared_ptr<LeagueArenaPassData>& a, const std::shared_ptr<LeagueArenaPassData>& b) {
    if (!a || !b) return !a && !b;
    const auto* packA = a->arenaPassShopItemPackTableData();
    const auto* packB = b->arenaPassShopItemPackTableData();
    // The loop below walks only the quests of a, so without this test an extra quest in b would go
    // unnoticed.
    if (a->_leagueQuestDataDictionary.size() != b->_leagueQuestDataDictionary.size()) return false;
    // The first part is true when exactly one pack row is missing; numbers are compared only when
    // both are there.
    if (!packA != !packB || (packA && packA->no() != packB->no())) return false;
    for (const auto& [type, row] : a->_leagueQuestDataDictionary) {
        const TableQuestData* other = b->GetQuestTableDataByQuestType(type);
        // A type missing from b also means a difference. Rows are matched by number, so their
        // addresses need not agree.
        if (!other || other->no() != row->no()) return false;
    }
    return true;
}

}  // namespace krov
