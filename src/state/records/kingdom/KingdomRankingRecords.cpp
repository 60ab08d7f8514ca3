/*
 * Decodes the kingdom-battle rankings, past season results, schedule periods and reward progress
 * of a reply into shared records. The ranking records pass through a ConvertToData that reads the
 * raw keys, then a constructor that turns indexes into a location text and, where needed, a member
 * limit by looking them up in the game tables. Those lookups happen once, so the tables have to be
 * loaded before a reply is converted. Schedule and reward records need no tables, but can be
 * refreshed in place by UpdateData, which first checks that both records describe the same thing.
 */
#include "state/records/kingdom/KingdomRankingRecords.h"

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/SocialEnums.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

// Folds an absent string into an empty one, so the records built with it cannot tell the two
// apart.
std::string Text(const HTTPResponse& json, const char* key) { return json.DecodeStr(key).value_or(""); }

// The mark rows in use, read as KROVUtil reads them: the element must carry its marks.
OrderedMap<LogoType, int> MarkTableNosOf(const HTTPResponse& json) {
    // The address of a reference is not null, so neither call returns null and the dereference
    // below holds. The local pointer keeps the dictionary alive while the second call reads it
    // through get(); the result is then copied out by value.
    const auto marks = ReadKingdomMarkDictionary(&json);
    return *UsedKingdomMarkTableNos(marks.get());
}

}  // namespace

namespace {

// Turns a position in the SettingMembers filter list, counted from 0, into the limit stored there.
// With a list of 20, 30, 50, index 2 gives 50, while 3 and -1 give 0.
int MemberLimitAt(int index) {
    const TableKingdomFilterData* limits = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SettingMembers);
    // The order matters: the null test guards the list access, and the sign test comes before the
    // cast, which would turn a negative index into a huge unsigned number. A limit of 0 can
    // therefore also mean that the filter row was not found.
    if (!limits || index < 0 || static_cast<size_t>(index) >= limits->filterValueList().size()) return 0;
    return limits->filterValueList()[static_cast<size_t>(index)];
}

}  // namespace

// The location text and member limit are derived here and stored beside their indexes. Nothing
// refreshes them later, so a record built while the filter row is unavailable keeps a limit of 0.
KingdomRankingData::KingdomRankingData(uint64_t kingdomNo, int rank, int score, std::string kingdomName, int kingdomLocationIndex,
                                       int kingdomLevel, std::string kingNickName, int kingdomMemberCount, int kingdomMaxMemberCountIndex,
                                       MarkTableNos kingdomMarkTableNoDictionary)
    : _kingdomNo(kingdomNo),
      _rank(rank),
      _score(score),
      _kingdomName(std::move(kingdomName)),
      _kingdomLocationIndex(kingdomLocationIndex),
      _kingdomLocation(TableCounntyCodeString::GetLocationStringText(kingdomLocationIndex)),
      _kingdomLevel(kingdomLevel),
      _kingNickName(std::move(kingNickName)),
      _kingdomMemberCount(kingdomMemberCount),
      _kingdomMaxMemberCountIndex(kingdomMaxMemberCountIndex),
      _kingdomMaxMemberCount(MemberLimitAt(kingdomMaxMemberCountIndex)),
      _kingdomMarkTableNoDictionary(std::move(kingdomMarkTableNoDictionary)) {}

// Tests the marks key before reading it, because MarkTableNosOf expects the array to be there;
// without the test, a kingdom that has no marks would fail to decode instead of getting an empty
// emblem.
std::shared_ptr<KingdomRankingData> KingdomRankingData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // A ranked kingdom without marks is drawn with the emblem placeholder.
    MarkTableNos marks = json.IsEmpty("kingdomMarks") ? MarkTableNos{} : MarkTableNosOf(json);
    // The keys kingdomLocation and kingdomMaxMemberCount carry indexes, not a text and a count;
    // the constructor resolves them.
    return std::make_shared<KingdomRankingData>(json.DecodeUInt64("kingdomNo"), json.DecodeInt("rank"), json.DecodeInt("score"),
                                                Text(json, "kingdomName"), json.DecodeInt("kingdomLocation"), json.DecodeInt("kingdomLevel"),
                                                Text(json, "kingNick"), json.DecodeInt("kingdomMemberCount"),
                                                json.DecodeInt("kingdomMaxMemberCount"), std::move(marks));
}


// Start and end times are kept as the text received, with no parsing here.
KingdomSeasonTopRankData::KingdomSeasonTopRankData(uint64_t kingdomNo, uint64_t seasonNo, int score, std::string kingdomName,
                                                   int kingdomLocationIndex, std::string kingNickName, std::string startTime,
                                                   std::string endTime, MarkTableNos kingdomMarkTableNoDictionary)
    : _kingdomNo(kingdomNo),
      _seasonNo(seasonNo),
      _score(score),
      _kingdomName(std::move(kingdomName)),
      _kingdomLocationIndex(kingdomLocationIndex),
      _kingdomLocation(TableCounntyCodeString::GetLocationStringText(kingdomLocationIndex)),
      _kingNickName(std::move(kingNickName)),
      _kingdomMarkTableNoDictionary(std::move(kingdomMarkTableNoDictionary)),
      _startTime(std::move(startTime)),
      _endTime(std::move(endTime)) {}

std::shared_ptr<KingdomSeasonTopRankData> KingdomSeasonTopRankData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // Read without testing the key first, so the element has to carry its marks array.
    MarkTableNos marks = MarkTableNosOf(json);
    return std::make_shared<KingdomSeasonTopRankData>(json.DecodeUInt64("kingdomNo"), json.DecodeUInt64("seasonNo"),
                                                      json.DecodeInt("score"), Text(json, "kingdomName"),
                                                      json.DecodeInt("kingdomLocation"), Text(json, "kingNick"),
                                                      Text(json, "startTime"), Text(json, "endTime"), std::move(marks));
}

std::shared_ptr<KingdomTopRankCountData> KingdomTopRankCountData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    MarkTableNos marks = MarkTableNosOf(json);
    // Text supplies an empty name if the key is absent. The marks are moved, since the local map
    // is not used again.
    return std::make_shared<KingdomTopRankCountData>(json.DecodeUInt64("kingdomNo"), Text(json, "kingdomName"),
                                                     json.DecodeInt("kingdomLocation"), json.DecodeInt("firstCount"),
                                                     json.DecodeInt("secondCount"), json.DecodeInt("thirdCount"), std::move(marks));
}

KingdomTopRankCountData::KingdomTopRankCountData(uint64_t kingdomNo, std::string kingdomName, int kingdomLocationIndex,
                                                 int firstCount, int secondCount, int thirdCount,
                                                 MarkTableNos kingdomMarkTableNoDictionary)
    : _kingdomNo(kingdomNo),
      _kingdomName(std::move(kingdomName)),
      _kingdomLocationIndex(kingdomLocationIndex),
      _kingdomLocation(TableCounntyCodeString::GetLocationStringText(kingdomLocationIndex)),
      _firstCount(firstCount),
      _secondCount(secondCount),
      _thirdCount(thirdCount),
      _kingdomMarkTableNoDictionary(std::move(kingdomMarkTableNoDictionary)) {}

// Returns null for an empty element, which lets KingdomSeasonTopRankDetailData::ConvertToData drop
// it from the round list.
std::shared_ptr<KingdomRoundRankData> KingdomRoundRankData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomRoundRankData>(json.DecodeInt("roundIdx"), json.DecodeInt("score"), Text(json, "startTime"),
                                                  Text(json, "endTime"));
}

// Takes much the same values as KingdomRankingData but in another order: score comes after the
// member limit index, and location after the king's nickname. Many are plain int, so a call copied
// from there could compile with its values mixed up.
KingdomSeasonTopRankDetailData::KingdomSeasonTopRankDetailData(uint64_t kingdomNo, int rank, std::string kingdomName, int kingdomLevel,
                                                               std::string kingNickName, int kingdomLocationIndex,
                                                               int kingdomMemberCount, int kingdomMaxMemberCountIndex, int score,
                                                               MarkTableNos kingdomMarkTableNoDictionary,
                                                               RoundList kingdomRoundRankDataList)
    : _kingdomNo(kingdomNo),
      _rank(rank),
      _kingdomName(std::move(kingdomName)),
      _kingdomLevel(kingdomLevel),
      _kingNickName(std::move(kingNickName)),
      _kingdomLocationIndex(kingdomLocationIndex),
      _kingdomLocation(TableCounntyCodeString::GetLocationStringText(kingdomLocationIndex)),
      _kingdomMemberCount(kingdomMemberCount),
      _kingdomMaxMemberCountIndex(kingdomMaxMemberCountIndex),
      _kingdomMaxMemberCount(MemberLimitAt(kingdomMaxMemberCountIndex)),
      _score(score),
      _kingdomMarkTableNoDictionary(std::move(kingdomMarkTableNoDictionary)),
      _kingdomRoundRankDataList(std::move(kingdomRoundRankDataList)) {}

std::shared_ptr<KingdomSeasonTopRankDetailData> KingdomSeasonTopRankDetailData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    MarkTableNos marks = MarkTableNosOf(json);
    RoundList rounds;
    // Rounds keep the order of the reply and empty elements are left out, so a position in the
    // list need not match roundIndex. Elements for round 1, an empty one and round 3 give two
    // entries, the second with roundIndex 3.
    for (const HTTPResponse& element : json.DecodeArr("rounds"))
        if (auto round = KingdomRoundRankData::ConvertToData(element)) rounds.push_back(std::move(round));
    return std::make_shared<KingdomSeasonTopRankDetailData>(
        json.DecodeUInt64("kingdomNo"), json.DecodeInt("rank"), Text(json, "kingdomName"), json.DecodeInt("kingdomLevel"),
        Text(json, "kingNick"), json.DecodeInt("kingdomLocation"), json.DecodeInt("kingdomMemberCount"),
        json.DecodeInt("kingdomMaxMemberCount"), json.DecodeInt("score"), std::move(marks), std::move(rounds));
}

std::shared_ptr<KingdomScheduleData> KingdomScheduleData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // The constructor wants both times before the numbers, and the period's own number before that
    // of its season.
    return std::make_shared<KingdomScheduleData>(static_cast<KingdomBattleScheduleType>(json.DecodeInt("type")),
                                                 Text(json, "startTime"), Text(json, "endTime"), json.DecodeUInt64("no"),
                                                 json.DecodeUInt64("seasonNo"), json.DecodeInt("idx"));
}

// Type and number together identify a period. Both are checked before the first assignment, so a
// rejected update leaves the record wholly unchanged. The messages are tagged
// KingdomBattleScheduleData, which is the name to search for in a log.
void KingdomScheduleData::UpdateData(const KingdomScheduleData& other) {
    if (other._battleScheduleType != _battleScheduleType)
        return Debug::LogError("[KingdomBattleScheduleData] UpdateData, _battleScheduleType is not equal.");
    if (other._no != _no) return Debug::LogError("[KingdomBattleScheduleData] UpdateData, _no is not equal.");
    // Copied without comparing old and new, so whichever record is applied last wins, even if its
    // times are earlier.
    _startTime = other._startTime;
    _endTime = other._endTime;
    // Season and round are not part of the identity, so an update may move a period to another
    // season or round.
    _kingdomBattleSeasonNo = other._kingdomBattleSeasonNo;
    _kingdomBattleRoundIndex = other._kingdomBattleRoundIndex;
}

std::shared_ptr<KingdomRankingRewardData> KingdomRankingRewardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // The type is read along with the kingdom number because UpdateData needs both to match a
    // later record.
    return std::make_shared<KingdomRankingRewardData>(json.DecodeUInt64("kingdomNo"),
                                                      static_cast<KingdomBattleScheduleType>(json.DecodeInt("type")),
                                                      json.DecodeUInt64("lastRankingNo"));
}

// Progress is kept per kingdom and schedule type, so a record of the same kingdom for another type
// is turned away as well.
void KingdomRankingRewardData::UpdateData(const KingdomRankingRewardData& other) {
    if (other._kingdomNo != _kingdomNo) return Debug::LogError("[KingdomRankingRewardData] UpdateData, _kingdomNo is not equal.");
    if (other._kingdomBattleScheduleType != _kingdomBattleScheduleType)
        return Debug::LogError("[KingdomRankingRewardData] UpdateData, _kingdomBattleScheduleType is not equal.");
    // Assigned as given, without keeping the higher number: 8 followed by an update with 5 leaves
    // 5.
    _lastRankingNo = other._lastRankingNo;
}

// Reads the same keys as the kingdom reward, except that userNo takes the place of kingdomNo as
// owner.
std::shared_ptr<KingdomRankingMemberRewardData> KingdomRankingMemberRewardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomRankingMemberRewardData>(json.DecodeUInt64("userNo"),
                                                            static_cast<KingdomBattleScheduleType>(json.DecodeInt("type")),
                                                            json.DecodeUInt64("lastRankingNo"));
}

// Works like the kingdom version with the member as owner. The first mismatch returns, so at most
// one message is logged, and lastRankingNo changes only when both checks pass.
void KingdomRankingMemberRewardData::UpdateData(const KingdomRankingMemberRewardData& other) {
    if (other._userNo != _userNo) return Debug::LogError("[KingdomRankingMemberRewardData] UpdateData, _userNo is not equal.");
    if (other._kingdomBattleScheduleType != _kingdomBattleScheduleType)
        return Debug::LogError("[KingdomRankingMemberRewardData] UpdateData, _kingdomBattleScheduleType is not equal.");
    _lastRankingNo = other._lastRankingNo;
}

}  // namespace krov
