#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"

#include "framework/GSingleton.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

// One season of a mode: its number and its window (Unix ms as text).
class SeasonScheduleData {
public:
    SeasonScheduleData(uint64_t no, std::string startTime, std::string endTime)
        : _no(no), _startTime(std::move(startTime)), _endTime(std::move(endTime)) {}
    // The window of a season entry: "no", "startTime", "endTime".
    explicit SeasonScheduleData(const HTTPResponse& json)
        : SeasonScheduleData(json.DecodeUInt64("no"), json.DecodeStr("startTime").value_or(std::string()),
                             json.DecodeStr("endTime").value_or(std::string())) {}
    virtual ~SeasonScheduleData() = default;

    uint64_t no() const { return _no; }
    const std::string& startTime() const { return _startTime; }
    const std::string& endTime() const { return _endTime; }

    // Whether battles can be fought now on the lobby server clock: from the
    // start up to the end less the result-processing seconds (-1: one
    // second after the end).
    bool IsBattleWindowOpen(int resultProcessingTimeSeconds) const;

protected:
    // False, with the class's error line, for a season of another number.
    bool UpdateTimes(const SeasonScheduleData& other, const char* who);

private:
    uint64_t _no;
    std::string _startTime;
    std::string _endTime;
};

// A trophy or world-raid season: the window alone; `Name` names the record
// in its error lines.
template <const char* Name>
class TimedSeasonScheduleData : public SeasonScheduleData {
public:
    using SeasonScheduleData::SeasonScheduleData;
    // None for no object; missing members read as 0 or no text.
    static std::shared_ptr<TimedSeasonScheduleData> ConvertToData(const HTTPResponse& json) {
        if (json.IsDataNull()) return nullptr;
        return std::make_shared<TimedSeasonScheduleData>(json);
    }
    void UpdateData(const TimedSeasonScheduleData& other) { UpdateTimes(other, Name); }
};
inline constexpr char kTrophyScheduleDataName[] = "TrophyScheduleData";
inline constexpr char kWorldRaidScheduleDataName[] = "WorldRaidScheduleData";
using TrophyScheduleData = TimedSeasonScheduleData<kTrophyScheduleDataName>;
using WorldRaidScheduleData = TimedSeasonScheduleData<kWorldRaidScheduleDataName>;

// A league season: its window, quests, pass pack and the reward item box
// of each league tier.
class LeagueScheduleData : public SeasonScheduleData {
public:
    using SeasonScheduleData::SeasonScheduleData;
    // None for no object; "quests" and "rewardLinks" must be there (their
    // absence is a decoding failure); a repeated tier is logged and skipped.
    static std::shared_ptr<LeagueScheduleData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const LeagueScheduleData& other);

    const std::vector<int>& questTableNoList() const { return _questTableNoList; }
    int arenaPassShopItemPackTableNo() const { return _arenaPassShopItemPackTableNo; }
    // Item box table number by league tier.
    const std::map<int, int>& seasonRewardItemBoxTableNoDictionary() const { return _seasonRewardItemBoxTableNoDictionary; }
    // The season reward of a ladder tier; 0 when the season names none.
    int GetItemBoxTableNo(int tier) const;

private:
    std::vector<int> _questTableNoList;
    int _arenaPassShopItemPackTableNo = 0;
    std::map<int, int> _seasonRewardItemBoxTableNoDictionary;
};

// The seasons of a mode in the order the server lists them.
template <class T>
class SeasonScheduleList {
public:
    // Replaces the list with the array's seasons; a season listed twice
    // updates the first entry. Null changes nothing; a null entry fails the
    // reply, with the seasons before it kept.
    void Set(const HTTPResponse& array) {
        if (array.IsDataNull()) return;
        list_.clear();
        for (const HTTPResponse& element : array.DecodeArr()) {
            auto season = T::ConvertToData(element);
            if (!season) throw HTTPDecodeError("[SeasonScheduleList] Set, a schedule entry is null.");
            if (auto held = Find(season->no()))
                held->UpdateData(*season);
            else
                list_.push_back(std::move(season));
        }
    }
    std::shared_ptr<T> Find(uint64_t no) const {
        for (const auto& season : list_)
            if (season->no() == no) return season;
        return nullptr;
    }
    const std::vector<std::shared_ptr<T>>& list() const { return list_; }
    std::shared_ptr<T> First() const { return list_.empty() ? nullptr : list_.front(); }

private:
    std::vector<std::shared_ptr<T>> list_;
};

// The trophy seasons: the current list (its first entry is the running
// season) and the previous list (its first entry the latest ended one).
class TrophyDataManager : public GSingleton<TrophyDataManager> {
public:
    const SeasonScheduleList<TrophyScheduleData>& schedules() const { return _trophyScheduleDataList; }
    const SeasonScheduleList<TrophyScheduleData>& prevSchedules() const { return _prevTrophyScheduleDataList; }
    void SetTrophyScheduleDataDictionary(const HTTPResponse& array) { _trophyScheduleDataList.Set(array); }
    void SetTrophyPrevScheduleDataDictionary(const HTTPResponse& array) { _prevTrophyScheduleDataList.Set(array); }
    // Trophy battles can be fought now: the current season has started and
    // its result processing has not begun.
    bool IsBattlePossible() const;
    void ClearAllData() {
        _trophyScheduleDataList = {};
        _prevTrophyScheduleDataList = {};
    }
    std::shared_ptr<TrophyScheduleData> GetCurrentTrophyScheduleData() const { return _trophyScheduleDataList.First(); }
    std::shared_ptr<TrophyScheduleData> GetPrevTrophyScheduleData() const { return _prevTrophyScheduleDataList.First(); }

private:
    SeasonScheduleList<TrophyScheduleData> _trophyScheduleDataList;
    SeasonScheduleList<TrophyScheduleData> _prevTrophyScheduleDataList;
};

// The world raid's figures over all players, both held as text.
class WorldRaidGlobalInfoData {
public:
    WorldRaidGlobalInfoData(std::string tryCountText, std::string totalDamageText)
        : _tryCountText(std::move(tryCountText)), _totalDamageText(std::move(totalDamageText)) {}
    // None for no object; a missing figure is no text.
    static std::shared_ptr<WorldRaidGlobalInfoData> ConvertToData(const HTTPResponse& json);
    // Takes both figures of a newer record; none changes nothing.
    void UpdateData(const WorldRaidGlobalInfoData* other) {
        if (other) *this = *other;
    }
    const std::string& tryCountText() const { return _tryCountText; }
    const std::string& totalDamageText() const { return _totalDamageText; }

private:
    std::string _tryCountText;
    std::string _totalDamageText;
};

// The world raid's schedules: the current list (its first entry is the
// running raid) and the previous list (its first entry the latest ended
// one), and the figures over all players.
class WorldRaidDataManager : public GSingleton<WorldRaidDataManager> {
public:
    const SeasonScheduleList<WorldRaidScheduleData>& schedules() const { return _worldRaidScheduleDataList; }
    const SeasonScheduleList<WorldRaidScheduleData>& prevSchedules() const { return _prevWorldRaidScheduleDataList; }
    void SetWorldRaidScheduleDataDictionary(const HTTPResponse& array) { _worldRaidScheduleDataList.Set(array); }
    void SetWorldRaidPrevScheduleDataDictionary(const HTTPResponse& array) { _prevWorldRaidScheduleDataList.Set(array); }
    // Keeps the record, or copies both figures into the one already kept.
    void SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info);
    const std::shared_ptr<WorldRaidGlobalInfoData>& GetWorldRaidGlobalInfoData() const { return _worldRaidGlobalInfoData; }
    void ClearAllData() {
        _worldRaidScheduleDataList = {};
        _prevWorldRaidScheduleDataList = {};
        _worldRaidGlobalInfoData.reset();
    }
    std::shared_ptr<WorldRaidScheduleData> GetCurrentWorldRaidScheduleData() const {
        return _worldRaidScheduleDataList.First();
    }
    std::shared_ptr<WorldRaidScheduleData> GetPrevWorldRaidScheduleData() const {
        return _prevWorldRaidScheduleDataList.First();
    }
    // Raid battles can be fought now: the current raid has started and its
    // result processing has not begun.
    bool IsBattlePossible() const;

private:
    SeasonScheduleList<WorldRaidScheduleData> _worldRaidScheduleDataList;
    SeasonScheduleList<WorldRaidScheduleData> _prevWorldRaidScheduleDataList;
    std::shared_ptr<WorldRaidGlobalInfoData> _worldRaidGlobalInfoData;
};

// The league's seasons: the current list (its first entry is the running
// season) and the previous list (its first entry the latest ended one).
class LeagueDataManager : public GSingleton<LeagueDataManager> {
public:
    const SeasonScheduleList<LeagueScheduleData>& schedules() const { return _leagueScheduleDataList; }
    const SeasonScheduleList<LeagueScheduleData>& prevSchedules() const { return _prevLeagueScheduleDataList; }
    void SetLeagueScheduleDataDictionay(const HTTPResponse& array) { _leagueScheduleDataList.Set(array); }
    void SetLeaguePrevScheduleDataDictionay(const HTTPResponse& array) { _prevLeagueScheduleDataList.Set(array); }
    void ClearAllData() {
        _leagueScheduleDataList = {};
        _prevLeagueScheduleDataList = {};
    }
    std::shared_ptr<LeagueScheduleData> GetCurrentLeagueScheduleData() const { return _leagueScheduleDataList.First(); }
    std::shared_ptr<LeagueScheduleData> GetPrevLeagueScheduleData() const { return _prevLeagueScheduleDataList.First(); }
    std::shared_ptr<LeagueScheduleData> GetPrevLeagueScheduleData(uint64_t seasonNo) const;
    // The window of a season of the list; false, with both times empty,
    // for a season not listed. An empty time text gives no time.
    bool GetCurrentLeagueSchedule(uint64_t seasonNo, std::optional<DateTime>& startTime,
                                  std::optional<DateTime>& endTime) const;
    bool GetPrevLeagueSchedule(uint64_t seasonNo, std::optional<DateTime>& startTime,
                               std::optional<DateTime>& endTime) const;
    // League (and wave) battles can be fought now: the current season has
    // started and the wave mode's result processing has not begun.
    bool IsBattlePossible() const;

private:
    SeasonScheduleList<LeagueScheduleData> _leagueScheduleDataList;
    SeasonScheduleList<LeagueScheduleData> _prevLeagueScheduleDataList;
};

class TableQuestData;
class TableShopItemPackData;
enum class QuestType : int;

// The arena pass of a league season: at most one pass quest per quest type
// and the pass's shop pack row.
class LeagueArenaPassData {
public:
    LeagueArenaPassData(std::map<QuestType, const TableQuestData*> leagueQuestDataDictionary,
                        const TableShopItemPackData* arenaPassShopItemPackTableData)
        : _leagueQuestDataDictionary(std::move(leagueQuestDataDictionary)),
          _arenaPassShopItemPackTableData(arenaPassShopItemPackTableData) {}
    // None for no season; a second quest of a type is logged and dropped.
    static std::shared_ptr<LeagueArenaPassData> ConvertToData(const std::shared_ptr<LeagueScheduleData>& season);
    const TableQuestData* GetQuestTableDataByQuestType(QuestType questType) const;
    const TableShopItemPackData* arenaPassShopItemPackTableData() const { return _arenaPassShopItemPackTableData; }

private:
    friend bool operator==(const std::shared_ptr<LeagueArenaPassData>& a, const std::shared_ptr<LeagueArenaPassData>& b);
    std::map<QuestType, const TableQuestData*> _leagueQuestDataDictionary;
    const TableShopItemPackData* _arenaPassShopItemPackTableData;
};

// Passes are equal when they hold the same quest rows by type and the same
// pack row; two missing passes are equal.
bool operator==(const std::shared_ptr<LeagueArenaPassData>& a, const std::shared_ptr<LeagueArenaPassData>& b);

}  // namespace krov
