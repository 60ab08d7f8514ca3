#include "modes/records/SeasonSchedules.h"

#include "framework/Debug.h"
#include "net/http/core/ReplyMembers.h"

namespace krov {

std::shared_ptr<LeagueScheduleData> LeagueScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    auto season = std::make_shared<LeagueScheduleData>(json);
    for (const HTTPResponse& quest : ArrayOrEmpty(json, "quests")) season->questTableNos_.push_back(quest.DecodeInt());
    season->arenaPassShopItemPackTableNo_ = json.DecodeInt("arenaPassShopItemPackTableNo");
    for (const HTTPResponse& link : ArrayOrEmpty(json, "rewardLinks")) {
        const int tier = link.DecodeInt("tier");
        if (!season->seasonRewardItemBoxTableNos_.emplace(tier, link.DecodeInt("reward")).second)
            Debug::LogError(
                "[LeagueScheduleData] ConvertToData, seasonRewardItemBoxTableNoDictionary already contain key. key= " +
                std::to_string(tier));
    }
    return season;
}

void LeagueScheduleData::UpdateData(const LeagueScheduleData& other) {
    UpdateTimes(other);
    questTableNos_ = other.questTableNos_;
    arenaPassShopItemPackTableNo_ = other.arenaPassShopItemPackTableNo_;
    seasonRewardItemBoxTableNos_ = other.seasonRewardItemBoxTableNos_;
}

}  // namespace krov
