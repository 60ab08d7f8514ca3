#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "net/http/core/HTTPResponse.h"

namespace krov {

// One season of a mode: its number and its window (Unix ms as text).
class SeasonScheduleData {
public:
    SeasonScheduleData(uint64_t no, std::string startTime, std::string endTime)
        : no_(no), startTime_(std::move(startTime)), endTime_(std::move(endTime)) {}
    // The window of a season entry: "no", "startTime", "endTime".
    explicit SeasonScheduleData(const HTTPResponse& json)
        : SeasonScheduleData(json.DecodeUInt64("no"), json.DecodeStr("startTime").value_or(std::string()),
                             json.DecodeStr("endTime").value_or(std::string())) {}
    virtual ~SeasonScheduleData() = default;

    uint64_t no() const { return no_; }
    const std::string& startTime() const { return startTime_; }
    const std::string& endTime() const { return endTime_; }

protected:
    void UpdateTimes(const SeasonScheduleData& other) {
        startTime_ = other.startTime_;
        endTime_ = other.endTime_;
    }

private:
    uint64_t no_;
    std::string startTime_;
    std::string endTime_;
};

// A trophy or world-raid season: the window alone.
class TimedSeasonScheduleData : public SeasonScheduleData {
public:
    using SeasonScheduleData::SeasonScheduleData;
    // None for no object; missing members read as 0 or no text.
    static std::shared_ptr<TimedSeasonScheduleData> ConvertToData(const HTTPResponse& json) {
        if (json.IsDataNull()) return nullptr;
        return std::make_shared<TimedSeasonScheduleData>(json);
    }
    void UpdateData(const TimedSeasonScheduleData& other) { UpdateTimes(other); }
};
using TrophyScheduleData = TimedSeasonScheduleData;
using WorldRaidScheduleData = TimedSeasonScheduleData;

// A league season: its window, quests, pass pack and the reward item box
// of each league tier.
class LeagueScheduleData : public SeasonScheduleData {
public:
    using SeasonScheduleData::SeasonScheduleData;
    // None for no object; "quests" and "rewardLinks" must be there (their
    // absence is a decoding failure); a repeated tier is logged and skipped.
    static std::shared_ptr<LeagueScheduleData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const LeagueScheduleData& other);

    const std::vector<int>& questTableNoList() const { return questTableNoList_; }
    int arenaPassShopItemPackTableNo() const { return arenaPassShopItemPackTableNo_; }
    // Item box table number by league tier.
    const std::map<int, int>& seasonRewardItemBoxTableNoDictionary() const { return seasonRewardItemBoxTableNos_; }

private:
    std::vector<int> questTableNoList_;
    int arenaPassShopItemPackTableNo_ = 0;
    std::map<int, int> seasonRewardItemBoxTableNos_;
};

// The seasons of a mode in the order the server lists them.
template <class T>
class SeasonScheduleList {
public:
    // Replaces the list with the array's seasons; a season listed twice
    // updates the first entry. Null changes nothing.
    void Set(const HTTPResponse& array) {
        if (array.IsDataNull()) return;
        list_.clear();
        for (const HTTPResponse& element : array.DecodeArr()) {
            auto season = T::ConvertToData(element);
            if (!season) continue;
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

private:
    std::vector<std::shared_ptr<T>> list_;
};

// A mode's current and previous seasons, as the lobby's user information
// names them.
template <class Manager, class T>
class SeasonDataManager : public GSingleton<Manager> {
public:
    const SeasonScheduleList<T>& schedules() const { return current_; }
    const SeasonScheduleList<T>& prevSchedules() const { return previous_; }

protected:
    SeasonScheduleList<T> current_, previous_;
};

class TrophyDataManager : public SeasonDataManager<TrophyDataManager, TrophyScheduleData> {
public:
    void SetTrophyScheduleDataDictionary(const HTTPResponse& array) { current_.Set(array); }
    void SetTrophyPrevScheduleDataDictionary(const HTTPResponse& array) { previous_.Set(array); }
};

// The world raid's figures over all players, both held as text.
struct WorldRaidGlobalInfoData {
    std::string tryCountText;
    std::string totalDamageText;
    // None for no object; either figure may come as a number or as text.
    static std::shared_ptr<WorldRaidGlobalInfoData> ConvertToData(const HTTPResponse& json);
};

class WorldRaidDataManager : public SeasonDataManager<WorldRaidDataManager, WorldRaidScheduleData> {
public:
    void SetWorldRaidScheduleDataDictionary(const HTTPResponse& array) { current_.Set(array); }
    void SetWorldRaidPrevScheduleDataDictionary(const HTTPResponse& array) { previous_.Set(array); }
    // Keeps the record, or copies both figures into the one already kept.
    void SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info);
    const std::shared_ptr<WorldRaidGlobalInfoData>& worldRaidGlobalInfoData() const { return globalInfo_; }

private:
    std::shared_ptr<WorldRaidGlobalInfoData> globalInfo_;
};

class LeagueDataManager : public SeasonDataManager<LeagueDataManager, LeagueScheduleData> {
public:
    void SetLeagueScheduleDataDictionay(const HTTPResponse& array) { current_.Set(array); }
    void SetLeaguePrevScheduleDataDictionay(const HTTPResponse& array) { previous_.Set(array); }
};

}  // namespace krov
