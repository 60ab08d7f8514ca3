/*
 * Builds league seasons and world-raid figures from reply objects and merges newer data into the
 * records held. SeasonScheduleList converts each array element and, when a season number repeats,
 * calls UpdateData on the first entry. The world-raid figures are one shared object, refreshed in
 * place.
 */
#include "modes/records/SeasonSchedules.h"

#include <nlohmann/json.hpp>

#include "framework/Debug.h"

namespace krov {

std::shared_ptr<LeagueScheduleData> LeagueScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    // The base constructor reads the number and the window, leaving only the league's own members
    // to fill.
    auto season = std::make_shared<LeagueScheduleData>(json);
    for (const HTTPResponse& quest : json.DecodeArr("quests")) season->questTableNoList_.push_back(quest.DecodeInt());
    season->arenaPassShopItemPackTableNo_ = json.DecodeInt("arenaPassShopItemPackTableNo");
    for (const HTTPResponse& link : json.DecodeArr("rewardLinks")) {
        const int tier = link.DecodeInt("tier");
        // emplace leaves an existing tier alone and reports false, so the first reward of a tier
        // is kept.
        if (!season->seasonRewardItemBoxTableNos_.emplace(tier, link.DecodeInt("reward")).second)
            Debug::LogError(
                "[LeagueScheduleData] ConvertToData, seasonRewardItemBoxTableNoDictionary already contain key. key= " +
                std::to_string(tier));
    }
    return season;
}

void LeagueScheduleData::UpdateData(const LeagueScheduleData& other) {
    UpdateTimes(other);
    questTableNoList_ = other.questTableNoList_;
    arenaPassShopItemPackTableNo_ = other.arenaPassShopItemPackTableNo_;
    seasonRewardItemBoxTableNos_ = other.seasonRewardItemBoxTableNos_;
}

std::shared_ptr<WorldRaidGlobalInfoData> WorldRaidGlobalInfoData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    auto text = [&](const char* key) {
        const nlohmann::json* value = json.GetData(key);
        // A JSON null is treated like an absent key; dump would otherwise turn it into the word
        // null.
        if (!value || value->is_null()) return std::string();
        return value->is_string() ? value->get<std::string>() : value->dump();
    };
    return std::make_shared<WorldRaidGlobalInfoData>(WorldRaidGlobalInfoData{text("tryCount"), text("totalDamage")});
}

void WorldRaidDataManager::SetWorldRaidGlobalInfoData(std::shared_ptr<WorldRaidGlobalInfoData> info) {
    if (!info) return;
    if (globalInfo_)
        *globalInfo_ = *info;
    else
        globalInfo_ = std::move(info);
}

}  // namespace krov
