#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "framework/enums/GameEnumsAToL.h"
#include "net/http/core/ReplyMembers.h"

namespace krov {

// A season or raid period: its number and its start and end as the server
// sends them (Unix time as text).
class PeriodScheduleData {
public:
    uint64_t no() const { return no_; }
    const std::string& startTime() const { return startTime_; }
    const std::string& endTime() const { return endTime_; }

protected:
    void ReadPeriod(const HTTPResponse& json);
    void UpdatePeriod(const PeriodScheduleData& other) {
        startTime_ = other.startTime_;
        endTime_ = other.endTime_;
    }

private:
    uint64_t no_ = 0;
    std::string startTime_;
    std::string endTime_;
};

class TrophyScheduleData : public PeriodScheduleData {
public:
    // None for no object.
    static std::shared_ptr<TrophyScheduleData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const TrophyScheduleData& other) { UpdatePeriod(other); }
};

class WorldRaidScheduleData : public PeriodScheduleData {
public:
    static std::shared_ptr<WorldRaidScheduleData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const WorldRaidScheduleData& other) { UpdatePeriod(other); }
};

// A league season with its quests, pass pack and item box per league tier.
class LeagueScheduleData : public PeriodScheduleData {
public:
    // "quests" and "rewardLinks" must be there; a repeated tier is logged and skipped.
    static std::shared_ptr<LeagueScheduleData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const LeagueScheduleData& other);

    const std::vector<int>& questTableNoList() const { return questTableNoList_; }
    int arenaPassShopItemPackTableNo() const { return arenaPassShopItemPackTableNo_; }
    const OrderedMap<LadderTier, int>& seasonRewardItemBoxTableNoDictionary() const { return rewardItemBoxes_; }

private:
    std::vector<int> questTableNoList_;
    int arenaPassShopItemPackTableNo_ = 0;
    OrderedMap<LadderTier, int> rewardItemBoxes_;
};

// The current and the previous periods of one mode. Setting a list from a
// reply array empties it and adds the entries in order; an entry whose
// number is already listed updates that one. A null array changes nothing.
template <class T>
class ScheduleLists {
public:
    using List = std::vector<std::shared_ptr<T>>;
    void SetCurrent(const HTTPResponse& array) { Fill(current_, array); }
    void SetPrevious(const HTTPResponse& array) { Fill(previous_, array); }
    const List& current() const { return current_; }
    const List& previous() const { return previous_; }

private:
    static void Fill(List& list, const HTTPResponse& array) {
        if (array.IsEmpty()) return;
        list.clear();
        for (const HTTPResponse& element : array.DecodeArr()) {
            auto entry = T::ConvertToData(element);
            if (!entry) continue;
            auto held = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->no() == entry->no(); });
            if (held != list.end())
                (*held)->UpdateData(*entry);
            else
                list.push_back(std::move(entry));
        }
    }
    List current_;
    List previous_;
};

class LeagueDataManager : public GSingleton<LeagueDataManager> {
public:
    void SetLeagueScheduleDataDictionay(const HTTPResponse& array) { lists_.SetCurrent(array); }
    void SetLeaguePrevScheduleDataDictionay(const HTTPResponse& array) { lists_.SetPrevious(array); }
    const ScheduleLists<LeagueScheduleData>& schedules() const { return lists_; }

private:
    ScheduleLists<LeagueScheduleData> lists_;
};

class TrophyDataManager : public GSingleton<TrophyDataManager> {
public:
    void SetTrophyScheduleDataDictionary(const HTTPResponse& array) { lists_.SetCurrent(array); }
    void SetTrophyPrevScheduleDataDictionary(const HTTPResponse& array) { lists_.SetPrevious(array); }
    const ScheduleLists<TrophyScheduleData>& schedules() const { return lists_; }

private:
    ScheduleLists<TrophyScheduleData> lists_;
};

// The world raid's figures over all players, both held as text.
struct WorldRaidGlobalInfoData {
    std::string tryCountText;
    std::string totalDamageText;
    // None for no object.
    static std::shared_ptr<WorldRaidGlobalInfoData> ConvertToData(const HTTPResponse& json);
};

// A player's world-raid standing.
class WorldRaidUserData {
public:
    // Every one of the eight members must be there; none for no object.
    static std::shared_ptr<WorldRaidUserData> ConvertToData(const ReplyMembers* members);
    void UpdateData(const WorldRaidUserData* other) {
        if (other) *this = *other;
    }

    int prevRank() const { return prevRank_; }
    uint64_t prevScheduleNo() const { return prevScheduleNo_; }
    uint64_t currScheduleNo() const { return currScheduleNo_; }
    bool isPlayPrev() const { return isPlayPrev_; }
    bool isPlayCurr() const { return isPlayCurr_; }
    uint64_t lastReceivedRewardScheduleNo() const { return lastReceivedRewardScheduleNo_; }
    int rewardShopItemTableNo() const { return rewardShopItemTableNo_; }
    int score() const { return score_; }

private:
    int prevRank_ = 0;
    uint64_t prevScheduleNo_ = 0;
    uint64_t currScheduleNo_ = 0;
    bool isPlayPrev_ = false;
    bool isPlayCurr_ = false;
    uint64_t lastReceivedRewardScheduleNo_ = 0;
    int rewardShopItemTableNo_ = 0;
    int score_ = 0;
};

class WorldRaidDataManager : public GSingleton<WorldRaidDataManager> {
public:
    void SetWorldRaidScheduleDataDictionary(const HTTPResponse& array) { lists_.SetCurrent(array); }
    void SetWorldRaidPrevScheduleDataDictionary(const HTTPResponse& array) { lists_.SetPrevious(array); }
    const ScheduleLists<WorldRaidScheduleData>& schedules() const { return lists_; }
    // Keeps the record, or copies both figures into the one already kept.
    void SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info);
    const std::shared_ptr<WorldRaidGlobalInfoData>& worldRaidGlobalInfoData() const { return globalInfo_; }

private:
    ScheduleLists<WorldRaidScheduleData> lists_;
    std::shared_ptr<WorldRaidGlobalInfoData> globalInfo_;
};

}  // namespace krov
