/*
 * Checks how a profile reply becomes a ProfileData and how that object answers and changes
 * afterwards. Tests start from one complete JSON reply, add or remove keys, convert it for user
 * 900 and read the result through getters. Missing optional parts give defaults, while the league,
 * trophy and plunder objects must be there. Buff answers depend on the lobby server's clock at the
 * time of the call, so the device clock is set to a known time first.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "RecordsFixture.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "state/BuffData.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/social/EmoticonData.h"
#include "state/records/story/StoryRecords.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using namespace krov;
using nlohmann::json;

// The device time for these tests in Unix milliseconds; buff expiries are written as offsets from
// it.
constexpr int64_t kNowMs = 1'700'000'000'000;

// A profile reply with its required league, trophy and plunder objects;
// tests add and remove the rest. The sample special row 101 belongs to
// card row 101, row 102 to card row 102.
class ProfileDataTest : public testsupport::RecordsFixture {
protected:
    ProfileDataTest() {
        // Expiries are compared with a clock derived from this one, so it has to be set before a
        // test asks for applied buffs.
        wallClock().SetUtcMs(kNowMs);
        // The shipped buff rows: shop items 15 and 16 are buffs.
        for (const char* path : {"tabledata/801_ShopItem", "tabledata/810_Buff"}) WriteSheet(path, ReadSource(path));
    }

    // Fills the league fields with 0, then sets leagueTier to 104, which the scalar test expects
    // to read as League5.
    static json League() {
        json league;
        for (const char* key : {"leagueTier", "currMaxLeagueTier", "rank", "seasonScore", "prevLeagueTier", "prevRank",
                                "achievedLeagueTier", "maxLeagueTier", "maxRank", "maxSeasonScore", "currLeagueNo",
                                "prevLeagueNo", "lastRewardLeagueNo", "ableToRequestReward", "winningStreakCount",
                                "maxWinningStreakCount"})
            league[key] = 0;
        league["leagueTier"] = 104;
        return league;
    }
    // Serves both the trophy and the plunder object, which share these four keys.
    static json Streaks(int current, int best) {
        return {{"point", 10}, {"maxPoint", 20}, {"winningStreakCount", current}, {"maxWinningStreakCount", best}};
    }
    // "kingdomNo" is sent as text and still reads as the number 44. Cards, decks, items, lanes,
    // emoticons and stories are left out, so the plain reply also shows the defaults for missing
    // lists.
    static json Reply() {
        return {{"nick", "Ann"},
                {"id", "ann#1"},
                {"level", 12},
                {"tier", 5},
                {"selectedDeckIdx", 2},
                {"kingdomNo", "44"},
                {"kingdomMarkPattern", 1},
                {"kingdomMarkPatternColor", 2},
                {"kingdomMarkSymbol", 3},
                {"kingdomMarkSymbolColor", 4},
                {"kingdomMarkBorder", 5},
                {"kingdomMemberType", 6},
                {"isInLeague", true},
                {"leagueInfo", League()},
                {"trophyInfo", Streaks(1, 2)},
                {"plunderInfo", Streaks(3, 8)}};
    }
    // The user number comes from the caller, 900 here, and not from the reply.
    static std::shared_ptr<ProfileData> Convert(const json& reply) {
        return ProfileData::ConvertToData(HTTPResponse(reply), 900);
    }
    static json Card(uint64_t no, int tableNo) {
        return {{"no", no}, {"tableNo", tableNo}, {"level", 3}, {"quantity", 1}, {"rank", 0}, {"trophy", 0}};
    }
    // The expiry is sent as text holding Unix milliseconds, not as a JSON number.
    static json Item(uint64_t no, int tableNo, int64_t expireMs) {
        return {{"no", no}, {"tableNo", tableNo}, {"quantity", 1}, {"expireTime", std::to_string(expireMs)}};
    }
};

TEST_F(ProfileDataTest, ReadsTheScalarsAndDefaultsWhatIsMissing) {
    auto profile = Convert(Reply());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userNo(), 900u);
    EXPECT_EQ(profile->userNickName(), "Ann");
    EXPECT_EQ(profile->userID(), "ann#1");
    EXPECT_EQ(profile->userLevel(), 12);
    EXPECT_EQ(profile->userTier(), LadderTier::Show4);
    EXPECT_EQ(profile->userSelectedDeckIndex(), 2);
    EXPECT_EQ(profile->userKingdomNo(), 44u);
    EXPECT_EQ(profile->userKingdomName(), "");
    EXPECT_EQ(profile->userKingdomMemberType(), KingdomMemberType::King);

    // Copied to a vector so that ElementsAre can check the order of the marks as well as their
    // values.
    std::vector<std::pair<LogoType, int>> marks(profile->kingdomMarkTableNoDictionary().begin(),
                                                profile->kingdomMarkTableNoDictionary().end());
    EXPECT_THAT(marks, ::testing::ElementsAre(std::pair{LogoType::Pattern, 1}, std::pair{LogoType::PatternColor, 2},
                                              std::pair{LogoType::Symbol, 3}, std::pair{LogoType::SymbolColor, 4},
                                              std::pair{LogoType::Border, 5}));

    EXPECT_TRUE(profile->isInArena());
    EXPECT_EQ(profile->ladderArenaData()->tier(), LadderTier::League5);
    EXPECT_EQ(profile->trophyData()->maxWinningStreakCount(), 2);
    // The win card takes its streaks, 3 and 8, from "plunderInfo". The reply has no level or
    // experience, so they start at 1 and 0.
    const WinCardUserData& winCard = *profile->winCardUserData();
    EXPECT_EQ(winCard.lv(), 1);
    EXPECT_EQ(winCard.exp(), 0);
    EXPECT_EQ(winCard.winningStreakCount(), 3);
    EXPECT_EQ(winCard.maxWinningStreakCount(), 8);

    // A lane without a placed unit answers 0, and the getters below likewise answer with null, 0
    // or an empty list instead of failing.
    for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom})
        EXPECT_EQ(profile->GetPlacementUnitTableNo(line), 0);
    EXPECT_TRUE(profile->cardDataDictionary().empty());
    EXPECT_EQ(profile->GetLastMainStoryData(), nullptr);
    EXPECT_EQ(profile->GetLastSubStoryData(), nullptr);
    EXPECT_EQ(profile->GetUsingEmoticonTableNo(), 0);
    EXPECT_EQ(ProfileData::ConvertToData(HTTPResponse::Parse("null"), 900), nullptr);
}

// These three objects have no default: leaving one out makes the conversion throw, unlike a
// missing kingdom name, which reads as empty.
TEST_F(ProfileDataTest, TheLeagueTrophyAndPlunderObjectsAreRequired) {
    for (const char* key : {"leagueInfo", "trophyInfo", "plunderInfo"}) {
        SCOPED_TRACE(key);
        json reply = Reply();
        reply.erase(key);
        EXPECT_THROW(Convert(reply), HTTPDecodeError);
    }
    // The rule reaches inside the objects too, as one missing number in "trophyInfo" is enough to
    // throw.
    json reply = Reply();
    reply["trophyInfo"].erase("maxPoint");
    EXPECT_THROW(Convert(reply), HTTPDecodeError);
}

// Costume row 101 belongs to card row 101, so card 1, the first of that row, shows 107 and keeps
// 101 as its origin, while card 2 stays as it was. The other costumes change nothing: no card of
// row 102 is owned, 999 matches no owned card, and the last one is not in use.
TEST_F(ProfileDataTest, WornCostumesDressTheFirstCardOfTheirRow) {
    json reply = Reply();
    reply["cards"] = {Card(1, 101), Card(2, 101), Card(3, 103)};
    reply["costumes"] = {{{"tableNo", 101}, {"cardTableNo", 107}, {"used", true}},
                         {{"tableNo", 102}, {"cardTableNo", 108}, {"used", true}},
                         {{"tableNo", 999}, {"cardTableNo", 109}, {"used", true}},
                         {{"tableNo", 101}, {"cardTableNo", 110}, {"used", false}}};
    auto profile = Convert(reply);

    EXPECT_EQ(profile->GetCardData(1)->tableNo(), 107);
    EXPECT_EQ(profile->GetCardData(1)->originTableNo(), 101);
    EXPECT_EQ(profile->GetCardData(2)->tableNo(), 101);
    EXPECT_EQ(profile->GetCardData(3)->tableNo(), 103);
    EXPECT_EQ(profile->GetCardData(1)->prevArenaRank(), 0);
}

TEST_F(ProfileDataTest, SlotsNeedBothCardsAndDecksKeepTheirOrder) {
    json reply = Reply();
    reply["cards"] = {Card(1, 101), Card(2, 107)};
    // Four slots: one with nothing equipped, one whose base card 5 is not owned, one whose
    // equipped card 6 is not owned, and one complete. Only the last is kept.
    reply["cardSlots"] = {{{"baseCardNo", 1}, {"equipedCardNo", 0}},
                          {{"baseCardNo", 5}, {"equipedCardNo", 2}},
                          {{"baseCardNo", 1}, {"equipedCardNo", 6}},
                          {{"baseCardNo", 1}, {"equipedCardNo", 2}}};
    // Both decks have index 2. The first one is kept, so the lookup gives cards 1 and 2 and not 9.
    reply["decks"] = {{{"idx", 2}, {"cards", {{{"cardNo", 1}}, {{"cardNo", 2}}}}},
                      {{"idx", 2}, {"cards", {{{"cardNo", 9}}}}}};
    auto profile = Convert(reply);

    EXPECT_EQ(profile->cardSlotSpecialDataDictionary().size(), 1u);
    auto slot = profile->GetCardSlotSpecialData(1);
    ASSERT_NE(slot, nullptr);
    // The slot shares the card objects of the profile and does not hold copies.
    EXPECT_EQ(slot->mainCard(), profile->GetCardData(1));
    EXPECT_EQ(slot->subCard(), profile->GetCardData(2));
    EXPECT_TRUE(log.Contains(WithData(
        "[DisplayDataClasses] ProfileData.ConvertToData, CardSlot baseCardNo to CardData not found... baseCardNo : ",
        "5")));
    EXPECT_TRUE(log.Contains(WithData("[DisplayDataClasses] ProfileData.ConvertToData, CardSlot equipedCardNo to "
                                      "CardData not found... equipedCardNo : ",
                                      "6")));
    // Two messages for three dropped slots: an equipped number of 0 just means an empty slot and
    // is passed over silently.
    EXPECT_EQ(log.Count("CardSlot"), 2);

    EXPECT_THAT(profile->GetDeckData(2)->cardUnitNoList(), ::testing::ElementsAre(1u, 2u));
    EXPECT_EQ(profile->GetDeckData(3), nullptr);
}

// Item 1 ran out a millisecond ago, so items 2 and 3 apply, in reply order, and the single getter
// gives the first of them.
TEST_F(ProfileDataTest, AppliedBuffsAreThoseNotYetOverOnTheLobbyClock) {
    json reply = Reply();
    reply["items"] = {Item(1, 40, kNowMs - 1), Item(2, 15, kNowMs + 60'000), Item(3, 16, kNowMs + 120'000)};
    auto profile = Convert(reply);

    ASSERT_NE(profile->GetAppliedBuff(), nullptr);
    EXPECT_EQ(profile->GetAppliedBuff()->no(), 2u);
    EXPECT_EQ(profile->GetAppliedBuffShopItemPackTableNo(), 15);
    std::vector<uint64_t> applied;
    for (const auto& buff : profile->GetAppliedBuffList()) applied.push_back(buff->no());
    EXPECT_THAT(applied, ::testing::ElementsAre(2u, 3u));

    // The lobby server runs 90 s ahead of the device.
    ASSERT_TRUE(ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNowMs + 90'000)));
    // The same profile is asked again without converting anew. At 90 s item 2, which ends at 60 s,
    // is over and item 3 is next.
    EXPECT_EQ(profile->GetAppliedBuff()->no(), 3u);
    // The lobby clock now equals item 3's expiry exactly, and a buff counts as over at that very
    // moment.
    ASSERT_TRUE(ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNowMs + 120'000)));
    EXPECT_EQ(profile->GetAppliedBuff(), nullptr);
    EXPECT_EQ(profile->GetAppliedBuffShopItemPackTableNo(), 0);
}

TEST_F(ProfileDataTest, AnAppliedBuffWithoutAShopItemRowHasNoShopItemNumber) {
    json reply = Reply();
    // json::array is spelled out because braces around a single json value can be taken as a copy
    // of that value instead of a list holding it, depending on the compiler.
    reply["items"] = json::array({Item(1, 999'999, kNowMs + 60'000)});
    auto profile = Convert(reply);
    ASSERT_NE(profile->GetAppliedBuff(), nullptr);
    // The buff itself still applies; only its shop item number falls back to 0.
    EXPECT_EQ(profile->GetAppliedBuffShopItemPackTableNo(), 0);
}

TEST_F(ProfileDataTest, ABuffWithoutAReadableExpiryIsLoggedAndCountsAsOver) {
    json reply = Reply();
    reply["items"] = {{{"no", 8}, {"tableNo", 40}}};
    auto profile = Convert(reply);
    // The buff stays in the list even though it can never be applied, so list size says nothing
    // about active buffs.
    EXPECT_EQ(profile->buffDataList().size(), 1u);
    EXPECT_EQ(profile->GetAppliedBuff(), nullptr);
    EXPECT_TRUE(log.Contains(WithData("[BuffData] ConvertToData, expireTime is not a number. no= ", "8")));
}

TEST_F(ProfileDataTest, LanesAndEmoticonsTakeOnlyRealChanges) {
    json reply = Reply();
    reply["lineDeckSlots"] = {{{"lineType", 1}, {"tableNo", 115}}, {{"lineType", 2}, {"tableNo", 116}}};
    reply["emoticons"] = {{{"tableNo", 3}, {"used", false}}, {{"tableNo", 4}, {"used", true}}};
    auto profile = Convert(reply);
    EXPECT_EQ(profile->GetUsingEmoticonTableNo(), 4);

    // Only the Middle entry is a real change. A unit number of 0 does not clear Top, which keeps
    // 115, and a lane of NONE is not added, so two lanes remain.
    ProfileData::PlacementMap changes;
    changes.Add(LineType::Top, 0);
    changes.Add(LineType::Middle, 501);
    changes.Add(LineType::NONE, 502);
    profile->UpdatePlacementUnitTableNoList(changes);
    EXPECT_EQ(profile->GetPlacementUnitTableNo(LineType::Top), 115);
    EXPECT_EQ(profile->GetPlacementUnitTableNo(LineType::Middle), 501);
    EXPECT_EQ(profile->placementUnitList().size(), 2u);

    // Known emoticons take the new flag in place and unknown ones are appended, which gives the
    // order 3, 4, 9. Both 3 and 9 are now marked as used, and the getter answers with 3.
    profile->UpdateEmoticonDataList({std::make_shared<EmoticonData>(3, true), std::make_shared<EmoticonData>(4, false),
                                     std::make_shared<EmoticonData>(9, true)});
    ASSERT_EQ(profile->emoticonDataList().size(), 3u);
    EXPECT_EQ(profile->GetUsingEmoticonTableNo(), 3);
    EXPECT_EQ(profile->emoticonDataList()[2]->tableNo(), 9);
}

// "Last" means last in the reply, so the order of the lists has to survive the conversion.
TEST_F(ProfileDataTest, StoriesKeepTheirOrder) {
    json reply = Reply();
    reply["mainStorys"] = {{{"userNo", 900}, {"storyNo", 1}}, {{"userNo", 900}, {"storyNo", 2}}};
    // Story 7 has its three conditions and "isCleared" set, the latter read back as isGetReward.
    // Story 8 sends only the first condition; the missing ones do not count as met, so it is not
    // complete.
    reply["subStorys"] = {{{"userNo", 900}, {"storyNo", 7}, {"firstCond", true}, {"secondCond", true},
                           {"thirdCond", true}, {"isCleared", true}},
                          {{"userNo", 900}, {"storyNo", 8}, {"firstCond", true}}};
    auto profile = Convert(reply);
    EXPECT_EQ(profile->GetLastMainStoryData()->storyNo(), 2);
    EXPECT_EQ(profile->GetSubStoryDataList().size(), 2u);
    EXPECT_TRUE(profile->GetSubStoryDataList()[0]->IsComplete());
    EXPECT_TRUE(profile->GetSubStoryDataList()[0]->isGetReward());
    EXPECT_EQ(profile->GetLastSubStoryData()->storyNo(), 8);
    EXPECT_FALSE(profile->GetLastSubStoryData()->IsComplete());
}

}  // namespace
