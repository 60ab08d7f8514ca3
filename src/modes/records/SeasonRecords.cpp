/*
 * Decodes period, league and world-raid records from server replies and merges newer data into
 * what is held. For an empty object the schedule converters return null, which ScheduleLists
 * skips; other entries are appended, or copied through UpdateData into the entry with the same
 * number. The world raid's overall figures bypass those lists and live in a single shared record.
 */
#include "modes/records/SeasonRecords.h"

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "net/http/core/HTTPResponse.h"

#include <nlohmann/json.hpp>

namespace krov {

void PeriodScheduleData::ReadPeriod(const HTTPResponse& json) {
    no_ = json.DecodeUInt64("no");
    // When DecodeStr yields no value the time is held as empty text, so readers must allow for an
    // empty string.
    startTime_ = json.DecodeStr("startTime").value_or("");
    endTime_ = json.DecodeStr("endTime").value_or("");
}

std::shared_ptr<TrophyScheduleData> TrophyScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<TrophyScheduleData>();
    data->ReadPeriod(json);
    return data;
}

std::shared_ptr<WorldRaidScheduleData> WorldRaidScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<WorldRaidScheduleData>();
    data->ReadPeriod(json);
    return data;
}

std::shared_ptr<LeagueScheduleData> LeagueScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<LeagueScheduleData>();
    data->ReadPeriod(json);
    for (const HTTPResponse& quest : json.DecodeArr("quests")) data->questTableNoList_.push_back(quest.DecodeInt());
    data->arenaPassShopItemPackTableNo_ = json.DecodeInt("arenaPassShopItemPackTableNo");
    for (const HTTPResponse& link : json.DecodeArr("rewardLinks")) {
        const auto tier = static_cast<LadderTier>(link.DecodeInt("tier"));
        // Add returns false for a tier already present, so the first reward wins: links (3, 100)
        // and then (3, 200) leave tier 3 at 100.
        if (!data->rewardItemBoxes_.Add(tier, link.DecodeInt("reward")))
            Debug::LogError(
                "[LeagueScheduleData] ConvertToData, seasonRewardItemBoxTableNoDictionary already contain key. key= " +
                EnumName(tier));
    }
    return data;
}

void LeagueScheduleData::UpdateData(const LeagueScheduleData& other) {
    // Copies the two times only; the number stays, as it is the key the entries were matched by.
    UpdatePeriod(other);
    // The quests and tier rewards are replaced whole, so entries absent from the newer record
    // disappear here too.
    questTableNoList_ = other.questTableNoList_;
    arenaPassShopItemPackTableNo_ = other.arenaPassShopItemPackTableNo_;
    rewardItemBoxes_ = other.rewardItemBoxes_;
}

std::shared_ptr<WorldRaidGlobalInfoData> WorldRaidGlobalInfoData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // Either figure may come as a number or as text.
    auto text = [&](const char* key) {
        const nlohmann::json* value = json.GetData(key);
        // An absent key gives empty text. A JSON string is taken without its quotes, while a
        // number is dumped, so 1500 becomes the text 1500.
        if (!value) return std::string();
        return value->is_string() ? value->get<std::string>() : value->dump();
    };
    return std::make_shared<WorldRaidGlobalInfoData>(WorldRaidGlobalInfoData{text("tryCount"), text("totalDamage")});
}

std::shared_ptr<WorldRaidUserData> WorldRaidUserData::ConvertToData(const ReplyMembers* members) {
    // No members at all means no record; this is answered before the required lookups begin.
    if (!members) return nullptr;
    auto member = [&](const char* key) -> const HTTPResponse& {
        return RequiredMember(*members, key, "[WorldRaidUserData] ConvertToData");
    };
    auto data = std::make_shared<WorldRaidUserData>();
    data->prevRank_ = member("prevRank").DecodeInt();
    data->prevScheduleNo_ = member("prevWorldRaidNo").DecodeUInt64();
    data->currScheduleNo_ = member("currWorldRaidNo").DecodeUInt64();
    data->isPlayPrev_ = member("playPrev").DecodeBool();
    data->isPlayCurr_ = member("playCurr").DecodeBool();
    data->lastReceivedRewardScheduleNo_ = member("lastRewardNo").DecodeUInt64();
    data->rewardShopItemTableNo_ = member("rewardItemTableNo").DecodeInt();
    data->score_ = member("score").DecodeInt();
    return data;
}

void WorldRaidDataManager::SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info) {
    if (!info) return;
    // Copying into the held record keeps the object the same, so a pointer handed out earlier sees
    // the new figures. The first record is adopted as it is.
    if (globalInfo_)
        *globalInfo_ = *info;
    else
        globalInfo_ = std::move(info);
}

}  // namespace krov
