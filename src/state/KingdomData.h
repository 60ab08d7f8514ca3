#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/DataPoolingDictionary.h"
#include "framework/DateTime.h"
#include "framework/OrderedMap.h"

namespace krov {

enum class KingdomJoinType : int;
enum class KingdomMemberType : int;
enum class KingdomSkinType : int;
enum class LadderTier : int;
enum class LogoType : int;
enum class UnitSummonType : int;
enum class WealthType : int;

class HTTPResponse;
class CardData;
class CardSlotData;
class KingdomCardData;
class KingdomDeckData;
class KingdomMarkData;
class KingdomNonUnitCardData;
class KingdomNonUnitCostumeData;
class KingdomSpecialData;
class ProductData;
class UserData;

// A member's record in a kingdom, linked to the member's pooled user record:
// the rank and the kingdom-battle figures. The rank in the kingdom is set by
// the ranking, never decoded.
class KingdomUserData {
public:
    KingdomUserData(KingdomMemberType memberType, int dailyKingdomBattleCount, int weeklyKingdomBattleCount,
                    int kingdomBattleRoundScore, int kingdomBattleTotalScore, std::string kingdomJoinTime,
                    int kingdomDonationQuantity, int userDonationQuantity, int64_t lastLoginTime, LadderTier leagueTier,
                    int leaguePoint);
    // A member entry; none for no object.
    static std::shared_ptr<KingdomUserData> ConvertToData(const HTTPResponse& json);
    void SetKingdomMemberType(KingdomMemberType memberType) { memberType_ = memberType; }
    void SetKingdomMemberKingdomScoreRank(int rank) { kingdomMemberKingdomScoreRank_ = rank; }

    KingdomMemberType memberType() const { return memberType_; }
    int dailyKingdomBattleCount() const { return dailyKingdomBattleCount_; }
    int weeklyKingdomBattleCount() const { return weeklyKingdomBattleCount_; }
    int kingdomBattleRoundScore() const { return kingdomBattleRoundScore_; }
    int kingdomBattleTotalScore() const { return kingdomBattleTotalScore_; }
    const std::string& kingdomJoinTime() const { return kingdomJoinTime_; }
    int kingdomDonationQuantity() const { return kingdomDonationQuantity_; }
    int userDonationQuantity() const { return userDonationQuantity_; }
    int kingdomMemberKingdomScoreRank() const { return kingdomMemberKingdomScoreRank_; }
    int64_t lastLoginTime() const { return lastLoginTime_; }
    LadderTier leagueTier() const { return leagueTier_; }
    int leaguePoint() const { return leaguePoint_; }

private:
    KingdomMemberType memberType_;
    int dailyKingdomBattleCount_;
    int weeklyKingdomBattleCount_;
    int kingdomBattleRoundScore_;
    int kingdomBattleTotalScore_;
    std::string kingdomJoinTime_;
    int kingdomDonationQuantity_;
    int userDonationQuantity_;
    int kingdomMemberKingdomScoreRank_ = 0;
    int64_t lastLoginTime_;
    LadderTier leagueTier_;
    int leaguePoint_;
};

// One entry of a kingdom-stock array.
class KingdomWealthData {
public:
    KingdomWealthData(WealthType wealthType, uint64_t quantity) : wealthType_(wealthType), quantity_(quantity) {}
    // None for no object.
    static std::shared_ptr<KingdomWealthData> ConvertToData(const HTTPResponse& json);
    WealthType wealthType() const { return wealthType_; }
    uint64_t quantity() const { return quantity_; }

private:
    WealthType wealthType_;
    uint64_t quantity_;
};

// The client's model of one kingdom, as far as the kingdom requests change it.
class KingdomData : public DataPoolingClassBase {
public:
    static constexpr int DATA_AVAILABLE_MILLIESECOND = 30000;

    KingdomData() = default;
    // A fresh record with the scalars of `SetKingdomBaseData`.
    KingdomData(uint64_t kingdomNo, std::string kingdomId, std::string kingdomCreatedTime, std::string kingdomName,
                std::string kingdomDescription, int kingdomLevel, int kingdomExp, int kingdomMemberCount,
                int kingdomMaxMemberCountIndex, int kingdomRoundScore, int kingdomSeasonScore, int kingdomMaxRoundScore,
                int kingdomMaxSeasonScore, int kingdomJoinTypeIndex, int kingdomJoinConditionLvIndex,
                int kingdomJoinConditionTierIndex, int kingdomLocationIndex, std::string kingdomNextDonationRefreshTime,
                std::string kingdomNextDailyBattleCountRefreshTime, std::string kingdomNextWeeklyBattleCountRefreshTime);

    // Decodes a kingdom object into `existing` when it has the same kingdom
    // number, else into a new record; the record is fresh for 30 s.
    static std::shared_ptr<KingdomData> ConvertToData(const HTTPResponse& json, std::shared_ptr<KingdomData> existing);

    // Fresh while the device's UTC time lies before the validity end.
    bool IsDataAvailable() const { return DateTime::UtcNow() < dataAvailableTime_; }
    void SetDataAvailableTime();
    void SetDataAvailableTimeToNow() { dataAvailableTime_ = DateTime::UtcNow(); }

    // Sets every scalar; the four option positions are resolved as
    // `SetKingdomOption` does and the location as `SetKingdomLocation` does.
    void SetKingdomBaseData(uint64_t kingdomNo, std::string kingdomId, std::string kingdomCreatedTime, std::string kingdomName,
                            std::string kingdomDescription, int kingdomLevel, int kingdomExp, int kingdomMemberCount,
                            int kingdomMaxMemberCountIndex, int kingdomRoundScore, int kingdomSeasonScore,
                            int kingdomMaxRoundScore, int kingdomMaxSeasonScore, int kingdomJoinTypeIndex,
                            int kingdomJoinConditionLvIndex, int kingdomJoinConditionTierIndex, int kingdomLocationIndex,
                            std::string kingdomNextDonationRefreshTime, std::string kingdomNextDailyBattleCountRefreshTime,
                            std::string kingdomNextWeeklyBattleCountRefreshTime);
    // Take "kingdomLevel" and "kingdomExp" of a reply object; no reply changes nothing.
    void SetKingdomLevel(const HTTPResponse& res);
    void SetKingdomExp(const HTTPResponse& res);
    // Stores the option positions and resolves their values through the
    // kingdom filter rows; a position without a value resolves to 0.
    void SetKingdomOption(int joinTypeIndex, int joinConditionLvIndex, int joinConditionTierIndex,
                          int maxMemberCountIndex);
    // Stores the country-code row and resolves its country name now.
    void SetKingdomLocation(int locationIndex);
    void SetKingdomDescription(std::string description) { kingdomDescription_ = std::move(description); }

    // The array setters change nothing for a null array.
    void SetKingdomMarkDataList(const HTTPResponse& array);
    // The pooled user record of every member entry, in array order, each
    // refreshed or pooled on the way and linked to its membership; the
    // signed-in user's entry also links the user's kingdom, private kingdom
    // state and joins the kingdom channels. None for a null array.
    std::shared_ptr<std::vector<std::shared_ptr<UserData>>> MakeUserDataFromKingdomMemberPacket(
        const HTTPResponse& array);
    // Without `isUpdate` the listed members become the member list; with it
    // they are refreshed or appended and nobody is dropped. Then re-ranked.
    void SetKingdomMembersDataList(const HTTPResponse& array, bool isUpdate);
    // Ranks the given members and makes them the member list.
    void SetKingdomMembersDataListWithRank(std::vector<std::shared_ptr<UserData>> userDataList);
    // Ranks the current members again; one no longer pooled drops out.
    void SetKingdomMembersDataListWithRank();
    // Total score, then member type, both higher first, then account number,
    // lower first: -1 when x comes first, 1 when y does, 0 when equal.
    static int SortByKingdomBattleTotalScore(const UserData& kingdomUserX, const UserData& kingdomUserY);
    // -1 when x comes first, 1 when y does, 0 when equal; descending with `isOrderBy`.
    static int Sort(uint64_t x, uint64_t y, bool isOrderBy);
    // The emblem in use: the used part of each of the five layers; none
    // (logged) unless all five are there.
    std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomCurrentMarkTableNoDictionary() const;
    // The kingdom owns that emblem part.
    bool HasMark(LogoType logoType, int tableNo) const;
    void RemoveKingdomMember(uint64_t userNo);
    // Players asking to join: each listed one not yet waiting is added; none
    // is dropped here (the approval answers remove them).
    void SetApproveWatingUserDataList(const HTTPResponse& array);
    OrderedMap<uint64_t, std::shared_ptr<UserData>>& kingdomWaitApproveUserDictionary() { return waitMembers_; }
    // The member's pooled user record, or none when the number is no member.
    std::shared_ptr<UserData> GetKingdomUserData(uint64_t userNo) const;
    // Each card entry is added or updated; with a gain map, a card not yet
    // recorded there is recorded as gained.
    void SetKingdomCardDataDictionary(const HTTPResponse& array,
                                      OrderedMap<int, std::shared_ptr<KingdomCardData>>* gainKingdomCardDataDictionary = nullptr);
    // A card that is no kingdom card is logged and refused.
    void AddKingdomCardData(const std::shared_ptr<CardData>& cardData);
    std::shared_ptr<KingdomCardData> GetKingdomCardData(int tableNo) const;
    void SetKingdomAllCardLikeCountToZero();
    // The costume slot of a card number, or none.
    std::shared_ptr<CardSlotData> GetKingdomCardSlotSpecialData(uint64_t cardNo) const;
    // The specials of an origin card number, or none.
    const std::vector<std::shared_ptr<KingdomSpecialData>>* GetSpecialDataList(int originTableNo) const;
    // The first special of the origin card's list that is card `unitTableNo`, or none.
    std::shared_ptr<KingdomSpecialData> GetSpecialData(int originTableNo, int unitTableNo) const;
    void SetKingdomDeckDataDictionary(const HTTPResponse& array);
    // Adds each special; a gain map, when given, records origin card number ->
    // special card number for origins it lacks; a special in use restyles the
    // kingdom's origin card.
    void SetKingdomSpecialDataListDictionaryWithCardData(const HTTPResponse& array,
                                                         OrderedMap<int, int>* gainKingdomSpecialTableNoDictionary = nullptr);
    // Files the special under its origin card number (a held one of the same
    // card number is updated) and gives that origin number; none is ignored (0).
    int AddSpecialData(const std::shared_ptr<KingdomSpecialData>& data);
    void SetKingdomNonUnitCardDataDictionary(const HTTPResponse& array);
    void SetKingdomNonUnitCostumeDataListDictionary(const HTTPResponse& array);
    // The castle (Camp) or guardian record, or none.
    std::shared_ptr<KingdomNonUnitCardData> GetKingdomNonUnitCardData(UnitSummonType type) const;
    void SetKingdomWealthDictionary(const HTTPResponse& array);
    void SetKingdomWealth(WealthType type, uint64_t quantity);
    uint64_t GetKingdomWealthQuantity(WealthType type) const;
    // Kingdom specials, kingdom cards and kingdom points; any other type is
    // logged and skipped.
    void SetProductDataList(const std::vector<ProductData>& products);

    // Whole-collection setters: the given collection replaces the held one.
    void SetKingdomCardDataDictionary(OrderedMap<int, std::shared_ptr<KingdomCardData>> kingdomCardDataDictionary) {
        cards_ = std::move(kingdomCardDataDictionary);
    }
    void SetKingdomDeckDataDictionary(OrderedMap<int, std::shared_ptr<KingdomDeckData>> kingdomDeckDataDictionary) {
        decks_ = std::move(kingdomDeckDataDictionary);
    }
    void SetKingdomSpecialDataListDictionary(
        OrderedMap<int, std::vector<std::shared_ptr<KingdomSpecialData>>> kingdomSpecialDataListDictionary) {
        specials_ = std::move(kingdomSpecialDataListDictionary);
    }
    void SetKingdomCardSlotDataDictionary(OrderedMap<uint64_t, std::shared_ptr<CardSlotData>> kingdomCardSlotDataDictionary) {
        slots_ = std::move(kingdomCardSlotDataDictionary);
    }
    void SetKingdomNonUnitCardDataDictionary(
        OrderedMap<UnitSummonType, std::shared_ptr<KingdomNonUnitCardData>> kingdomNonUnitCardDataDicationary) {
        nonUnits_ = std::move(kingdomNonUnitCardDataDicationary);
    }
    void SetKingdomNonUnitCostumeDataListDictionary(
        OrderedMap<KingdomSkinType, std::vector<std::shared_ptr<KingdomNonUnitCostumeData>>> kingdomNonUnitCostumeDataListDictionary) {
        costumes_ = std::move(kingdomNonUnitCostumeDataListDictionary);
    }
    void SetKingdomMarkDataList(OrderedMap<LogoType, std::vector<std::shared_ptr<KingdomMarkData>>> kingdomMarkDataListDictionary) {
        marks_ = std::move(kingdomMarkDataListDictionary);
    }
    void SetKingdomWealthDictionary(OrderedMap<WealthType, uint64_t> kingdomWealthDictionary) {
        wealth_ = std::move(kingdomWealthDictionary);
    }

    uint64_t kingdomNo() const { return kingdomNo_; }
    const std::string& kingdomId() const { return kingdomId_; }
    const std::string& kingdomCreatedTime() const { return kingdomCreatedTime_; }
    const std::string& kingdomName() const { return kingdomName_; }
    const std::string& kingdomDescription() const { return kingdomDescription_; }
    int kingdomLevel() const { return kingdomLevel_; }
    int kingdomExp() const { return kingdomExp_; }
    int kingdomMemberCount() const { return kingdomMemberCount_; }
    int kingdomRoundScore() const { return kingdomRoundScore_; }
    int kingdomSeasonScore() const { return kingdomSeasonScore_; }
    int kingdomJoinTypeIndex() const { return kingdomJoinTypeIndex_; }
    KingdomJoinType kingdomJoinType() const { return kingdomJoinType_; }
    int kingdomJoinConditionLvIndex() const { return kingdomJoinConditionLvIndex_; }
    int kingdomJoinConditionLv() const { return kingdomJoinConditionLv_; }
    int kingdomJoinConditionTierIndex() const { return kingdomJoinConditionTierIndex_; }
    LadderTier kingdomJoinConditionTier() const { return kingdomJoinConditionTier_; }
    int kingdomMaxMemberCountIndex() const { return kingdomMaxMemberCountIndex_; }
    int kingdomMaxMemberCount() const { return kingdomMaxMemberCount_; }
    int kingdomLocationIndex() const { return kingdomLocationIndex_; }
    // The country name of the location row (empty without a row).
    const std::string& kingdomLocation() const { return kingdomLocation_; }
    int kingdomMaxRoundScore() const { return kingdomMaxRoundScore_; }
    int kingdomMaxSeasonScore() const { return kingdomMaxSeasonScore_; }
    const std::string& kingdomNextDonationRefreshTime() const { return kingdomNextDonationRefreshTime_; }
    const std::string& kingdomNextDailyBattleCountRefreshTime() const { return kingdomNextDailyBattleCountRefreshTime_; }
    const std::string& kingdomNextDailyWeeklyBattleCountRefreshTime() const { return kingdomNextWeeklyBattleCountRefreshTime_; }
    // Member numbers in rank order.
    const std::vector<uint64_t>& kingdomMembersUserNoList() const { return memberNos_; }
    const OrderedMap<int, std::shared_ptr<KingdomCardData>>& kingdomCardDataDictionary() const { return cards_; }
    // Each deck's kingdom card table numbers in slot order.
    const OrderedMap<int, std::shared_ptr<KingdomDeckData>>& kingdomDeckDataDictionary() const { return decks_; }
    // The specials by the table number of the card they restyle.
    const OrderedMap<int, std::vector<std::shared_ptr<KingdomSpecialData>>>& kingdomSpecialDataDictionary() const {
        return specials_;
    }
    const OrderedMap<uint64_t, std::shared_ptr<CardSlotData>>& kingdomCardSlotDataDictionary() const { return slots_; }
    const OrderedMap<UnitSummonType, std::shared_ptr<KingdomNonUnitCardData>>& kingdomNonUnitCardDataDicationary() const {
        return nonUnits_;
    }
    const OrderedMap<KingdomSkinType, std::vector<std::shared_ptr<KingdomNonUnitCostumeData>>>& kingdomNonUnitCostumeDataList() const {
        return costumes_;
    }
    const OrderedMap<LogoType, std::vector<std::shared_ptr<KingdomMarkData>>>& kingdomMarkDataListDictionary() const {
        return marks_;
    }

private:
    void ReadScalars(const HTTPResponse& json);

    DateTime dataAvailableTime_;
    uint64_t kingdomNo_ = 0;
    std::string kingdomId_;
    std::string kingdomCreatedTime_;
    std::string kingdomName_;
    std::string kingdomDescription_;
    int kingdomLevel_ = 0;
    int kingdomExp_ = 0;
    int kingdomMemberCount_ = 0;
    int kingdomRoundScore_ = 0;
    int kingdomSeasonScore_ = 0;
    int kingdomMaxRoundScore_ = 0;
    int kingdomMaxSeasonScore_ = 0;
    int kingdomJoinTypeIndex_ = 0;
    KingdomJoinType kingdomJoinType_{};
    int kingdomJoinConditionLvIndex_ = 0;
    int kingdomJoinConditionLv_ = 0;
    int kingdomJoinConditionTierIndex_ = 0;
    LadderTier kingdomJoinConditionTier_{};
    int kingdomMaxMemberCountIndex_ = 0;
    int kingdomMaxMemberCount_ = 0;
    int kingdomLocationIndex_ = 0;
    std::string kingdomLocation_;
    std::string kingdomNextDonationRefreshTime_;
    std::string kingdomNextDailyBattleCountRefreshTime_;
    std::string kingdomNextWeeklyBattleCountRefreshTime_;
    std::vector<uint64_t> memberNos_;
    OrderedMap<int, std::shared_ptr<KingdomCardData>> cards_;
    OrderedMap<int, std::shared_ptr<KingdomDeckData>> decks_;
    OrderedMap<int, std::vector<std::shared_ptr<KingdomSpecialData>>> specials_;  // by the origin card's table number
    // No reply carries costume slots for kingdom cards: only the whole-collection setter fills it.
    OrderedMap<uint64_t, std::shared_ptr<CardSlotData>> slots_;
    OrderedMap<UnitSummonType, std::shared_ptr<KingdomNonUnitCardData>> nonUnits_;
    OrderedMap<KingdomSkinType, std::vector<std::shared_ptr<KingdomNonUnitCostumeData>>> costumes_;
    OrderedMap<LogoType, std::vector<std::shared_ptr<KingdomMarkData>>> marks_;
    OrderedMap<WealthType, uint64_t> wealth_;
    OrderedMap<uint64_t, std::shared_ptr<UserData>> waitMembers_;
};

// The membership record of a member of the kingdom; none without a kingdom,
// for no member, or for a member without one.
std::shared_ptr<KingdomUserData> KingdomMembership(const KingdomData* kingdom, uint64_t userNo);

}  // namespace krov
