#include "state/records/social/PlayerRankingData.h"

#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<PlayerRankingData> PlayerRankingData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<PlayerRankingData>();
    data->userNo = json.DecodeUInt64("userNo");
    data->rank = json.DecodeInt("rank");
    data->score = json.DecodeInt("score");
    data->nick = json.DecodeStr("nick").value_or("");
    data->level = json.DecodeInt("level");
    data->location = json.DecodeInt("location");
    data->kingdomNo = json.DecodeUInt64("kingdomNo");
    data->kingdomName = json.DecodeStr("kingdomName").value_or("");
    data->kingdomMarkPattern = json.DecodeInt("kingdomMarkPattern");
    data->kingdomMarkPatternColor = json.DecodeInt("kingdomMarkPatternColor");
    data->kingdomMarkSymbol = json.DecodeInt("kingdomMarkSymbol");
    data->kingdomMarkSymbolColor = json.DecodeInt("kingdomMarkSymbolColor");
    data->kingdomMarkBorder = json.DecodeInt("kingdomMarkBorder");
    data->leagueTier = json.DecodeInt("leagueTier");
    return data;
}

}  // namespace krov
