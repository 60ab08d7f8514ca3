/*
 * Turns a ranking reply into a player record whose kingdom emblem is a shared, read-only map.
 * ConvertToData reads the members by name and passes them by position to the constructor, which
 * folds the five mark numbers into that map.
 */
#include "state/records/social/PlayerRankingData.h"

#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

PlayerRankingData::PlayerRankingData(uint64_t userNo, int rank, int score, std::string nickName, int level, uint64_t kingdomNo,
                                     std::string kingdomName, int kingdomMarkPattern, int kingdomMarkPatternColor,
                                     int kingdomMarkSymbol, int kingdomMarkSymbolColor, int kingdomMarkBorder, int location,
                                     LadderTier arenaTier)
    : _userNo(userNo),
      _rank(rank),
      _score(score),
      _nickName(std::move(nickName)),
      _level(level),
      _location(location),
      _kingdomNo(kingdomNo),
      _kingdomName(std::move(kingdomName)),
      _arenaTier(arenaTier) {
    // Filled through a non-const pointer first, because the member points to a const map and
    // offers no way to add entries later. All five logo types are set even when the reply has no
    // marks; they then map to 0, so a reader finds the key but must expect 0.
    auto marks = std::make_shared<MarkTableNoDictionary>();
    marks->Set(LogoType::Pattern, kingdomMarkPattern);
    marks->Set(LogoType::PatternColor, kingdomMarkPatternColor);
    marks->Set(LogoType::Symbol, kingdomMarkSymbol);
    marks->Set(LogoType::SymbolColor, kingdomMarkSymbolColor);
    marks->Set(LogoType::Border, kingdomMarkBorder);
    _kingdomMarkTableNoDictionary = std::move(marks);
}

std::shared_ptr<PlayerRankingData> PlayerRankingData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // Several neighbouring arguments are plain ints, so swapping two of them still compiles; keep
    // this order equal to the constructor's. The tier comes from "leagueTier" and is cast without
    // a range check.
    return std::make_shared<PlayerRankingData>(
        json.DecodeUInt64("userNo"), json.DecodeInt("rank"), json.DecodeInt("score"), json.DecodeStr("nick").value_or(""),
        json.DecodeInt("level"), json.DecodeUInt64("kingdomNo"), json.DecodeStr("kingdomName").value_or(""),
        json.DecodeInt("kingdomMarkPattern"), json.DecodeInt("kingdomMarkPatternColor"), json.DecodeInt("kingdomMarkSymbol"),
        json.DecodeInt("kingdomMarkSymbolColor"), json.DecodeInt("kingdomMarkBorder"), json.DecodeInt("location"),
        static_cast<LadderTier>(json.DecodeInt("leagueTier")));
}

}  // namespace krov
