#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"

namespace krov {

enum class KingdomMemberType : int;
enum class LadderTier : int;
enum class LineType : int;
enum class LogoType : int;

class ArenaUserData;
class BuffData;
class CardData;
class CardSlotData;
class EmoticonData;
class HTTPResponse;
class MainStoryData;
class OutGameDeckData;
class SubStoryData;
class TrophyUserData;
class WinCardUserData;

// Another player's profile as the server sends it when it is opened: who
// the player is, kingdom and emblem, league, trophy and win-card records,
// cards with their costumes, decks, costume slots, emoticons, buffs, the
// castle's pre-placed units and the story progress.
class ProfileData {
public:
    using CardMap = OrderedMap<uint64_t, std::shared_ptr<CardData>>;
    using DeckList = std::vector<std::shared_ptr<OutGameDeckData>>;
    using CardSlotMap = OrderedMap<uint64_t, std::shared_ptr<CardSlotData>>;
    using EmoticonList = std::vector<std::shared_ptr<EmoticonData>>;
    using BuffList = std::vector<std::shared_ptr<BuffData>>;
    using PlacementMap = OrderedMap<LineType, int>;
    using MainStoryList = std::vector<std::shared_ptr<MainStoryData>>;
    using SubStoryList = std::vector<std::shared_ptr<SubStoryData>>;

    // The scalar members of the reply, in the order the server lists them.
    struct Identity {
        uint64_t userNo = 0;
        std::string nickName;
        std::string userID;
        int level = 0;
        int location = 0;
        LadderTier tier{};
        int selectedDeckIndex = 0;
        int ladderPoint = 0;
        int maxLadderPoint = 0;
        uint64_t kingdomNo = 0;
        std::string kingdomName;
        int kingdomLevel = 0;
        int markPattern = 0;
        int markPatternColor = 0;
        int markSymbol = 0;
        int markSymbolColor = 0;
        int markBorder = 0;
        KingdomMemberType kingdomMemberType{};
    };

    // None for no reply. The league, trophy and plunder objects are
    // required with all their members: without them the reply fails with
    // an HTTPDecodeError to the caller. Absent arrays read as empty.
    static std::shared_ptr<ProfileData> ConvertToData(const HTTPResponse& reply, uint64_t userNo);

    void SetProfileData(const Identity& identity);
    void SetCardDeckData(CardMap cards, DeckList decks, CardSlotMap slots);
    void SetEmoticonData(EmoticonList emoticons) { emoticonDataList_ = std::move(emoticons); }
    void SetBuffData(BuffList buffs) { buffDataList_ = std::move(buffs); }
    void SetPlacementUnitData(PlacementMap placements) { placementUnitList_ = std::move(placements); }
    void SetLeagueProfileData(bool isInLeague, std::shared_ptr<ArenaUserData> league);
    void SetTrophyProfileData(std::shared_ptr<TrophyUserData> trophy) { trophyData_ = std::move(trophy); }
    void SetPlunderProfileData(std::shared_ptr<WinCardUserData> winCard) { winCardUserData_ = std::move(winCard); }
    void SetStoryProfileData(MainStoryList mainStories, SubStoryList subStories);
    void SetKingdomMemberType(KingdomMemberType memberType) { userKingdomMemberType_ = memberType; }

    std::shared_ptr<CardData> GetCardData(uint64_t cardNo) const;
    std::shared_ptr<CardSlotData> GetCardSlotSpecialData(uint64_t baseCardNo) const;
    // The first deck of that index; none when no deck has it.
    std::shared_ptr<OutGameDeckData> GetDeckData(int deckIndex) const;
    // The card row pre-placed on the lane; 0 when the lane has none.
    int GetPlacementUnitTableNo(LineType line) const;
    // Takes each lane's new card; pairs with no lane or no card are left out.
    void UpdatePlacementUnitTableNoList(const PlacementMap& placements);
    // The row of the first equipped emoticon set; 0 when none is.
    int GetUsingEmoticonTableNo() const;
    // Each given set updates the held sets of its row, or joins the list.
    void UpdateEmoticonDataList(const EmoticonList& emoticons);
    // The first buff not yet over on the lobby server's clock; none when all are.
    std::shared_ptr<BuffData> GetAppliedBuff() const;
    // The shop-item row of that buff; 0 when there is none.
    int GetAppliedBuffShopItemPackTableNo() const;
    // Every buff not yet over, in list order.
    BuffList GetAppliedBuffList() const;
    std::shared_ptr<MainStoryData> GetLastMainStoryData() const;
    std::shared_ptr<SubStoryData> GetLastSubStoryData() const;
    const SubStoryList& GetSubStoryDataList() const { return subStoryDataList_; }

    uint64_t userNo() const { return userNo_; }
    const std::string& userNickName() const { return userNickName_; }
    const std::string& userID() const { return userID_; }
    int userLevel() const { return userLevel_; }
    int userLocation() const { return userLocation_; }
    LadderTier userTier() const { return userTier_; }
    int userSelectedDeckIndex() const { return userSelectedDeckIndex_; }
    int userLadderPoint() const { return userLadderPoint_; }
    int userMaxLadderPoint() const { return userMaxLadderPoint_; }
    int userWinCount() const { return userWinCount_; }
    int userLoseCount() const { return userLoseCount_; }
    int castleWinCount() const { return castleWinCount_; }
    float winningRate() const { return winningRate_; }
    const std::shared_ptr<TrophyUserData>& trophyData() const { return trophyData_; }
    bool isInArena() const { return isInLeague_; }
    const std::shared_ptr<ArenaUserData>& ladderArenaData() const { return ladderLeagueData_; }
    int leagueWinCount() const { return leagueWinCount_; }
    int leagueLoseCount() const { return leagueLoseCount_; }
    int leagueCastleWinCount() const { return leagueCastleWinCount_; }
    float leagueWinningRate() const { return leagueWinningRate_; }
    const std::shared_ptr<WinCardUserData>& winCardUserData() const { return winCardUserData_; }
    uint64_t userKingdomNo() const { return userKingdomNo_; }
    const std::string& userKingdomName() const { return userKingdomName_; }
    int userKingdomLevel() const { return userKingdomLevel_; }
    const OrderedMap<LogoType, int>& kingdomMarkTableNoDictionary() const { return kingdomMarkTableNoDictionary_; }
    KingdomMemberType userKingdomMemberType() const { return userKingdomMemberType_; }
    int kingdomDonationQuantity() const { return kingdomDonationQuantity_; }
    int indivisualDonationQuantity() const { return indivisualDonationQuantity_; }
    int favotiteCardTableNo() const { return favoriteCardTableNo_; }
    int plunderFavoriteCardTableNo() const { return plunderFavoriteCardTableNo_; }
    int kingdomMaxRoundScore() const { return kingdomMaxRoundScore_; }
    int kingdomMaxSeasonScore() const { return kingdomMaxSeasonScore_; }
    int kingdomMemberRoundScore() const { return kingdomMemberRoundScore_; }
    int kingdomMemberMaxRoundScore() const { return kingdomMemberMaxRoundScore_; }
    int kingdomTotalWinCount() const { return kingdomTotalWinCount_; }
    int kingdomMemberWinCount() const { return kingdomMemberWinCount_; }
    const MainStoryList& mainStoryDataList() const { return mainStoryDataList_; }
    const SubStoryList& subStoryDataList() const { return subStoryDataList_; }
    const CardMap& cardDataDictionary() const { return cardDataDictionary_; }
    const DeckList& deckDataList() const { return deckDataList_; }
    const CardSlotMap& cardSlotSpecialDataDictionary() const { return cardSlotSpecialDataDictionary_; }
    const EmoticonList& emoticonDataList() const { return emoticonDataList_; }
    const BuffList& buffDataList() const { return buffDataList_; }
    const PlacementMap& placementUnitList() const { return placementUnitList_; }

private:
    uint64_t userNo_ = 0;
    std::string userNickName_;
    std::string userID_;
    int userLevel_ = 0;
    int userLocation_ = 0;
    LadderTier userTier_{};
    int userSelectedDeckIndex_ = 0;
    int userLadderPoint_ = 0;
    int userMaxLadderPoint_ = 0;
    int userWinCount_ = 0;
    int userLoseCount_ = 0;
    int castleWinCount_ = 0;
    float winningRate_ = 0;
    std::shared_ptr<TrophyUserData> trophyData_;
    bool isInLeague_ = false;
    std::shared_ptr<ArenaUserData> ladderLeagueData_;
    int leagueWinCount_ = 0;
    int leagueLoseCount_ = 0;
    int leagueCastleWinCount_ = 0;
    float leagueWinningRate_ = 0;
    std::shared_ptr<WinCardUserData> winCardUserData_;
    uint64_t userKingdomNo_ = 0;
    std::string userKingdomName_;
    int userKingdomLevel_ = 0;
    OrderedMap<LogoType, int> kingdomMarkTableNoDictionary_;
    KingdomMemberType userKingdomMemberType_{};
    int kingdomDonationQuantity_ = 0;
    int indivisualDonationQuantity_ = 0;
    int favoriteCardTableNo_ = 0;
    int plunderFavoriteCardTableNo_ = 0;
    int kingdomMaxRoundScore_ = 0;
    int kingdomMaxSeasonScore_ = 0;
    int kingdomMemberRoundScore_ = 0;
    int kingdomMemberMaxRoundScore_ = 0;
    int kingdomTotalWinCount_ = 0;
    int kingdomMemberWinCount_ = 0;
    MainStoryList mainStoryDataList_;
    SubStoryList subStoryDataList_;
    CardMap cardDataDictionary_;
    DeckList deckDataList_;
    CardSlotMap cardSlotSpecialDataDictionary_;
    EmoticonList emoticonDataList_;
    BuffList buffDataList_;
    PlacementMap placementUnitList_;
};

}  // namespace krov
