/*
 * Checks how a player record is read from server JSON, merged with a newer record, changed through
 * its setters and kept in a pool of limited size. Records come either from parsed JSON or from a
 * builder with known values, so a test can tell which fields a call touched. The highest tier
 * travels with a flag that reports a rise, and several tests follow the two together. The pool is
 * a shared singleton that evicts by time stamp, so its tests depend on the order of adding and on
 * the fixture's clock.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RecordsFixture.h"
#include "framework/enums/LadderTier.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"

namespace {

using namespace krov;

class UserDataTest : public testsupport::RecordsFixture {
protected:
    // Follows the route of a server reply, from text to HTTPResponse to record. A JSON null yields
    // a null pointer, not an empty record.
    static std::shared_ptr<UserData> Convert(const std::string& text) {
        return UserData::ConvertToUserData(HTTPResponse::Parse(text));
    }
    // The highest tier is a plain int so that cases can pass raw numbers such as 0, -1 or 104. The
    // fixed values, such as tier Show5, 300 points and a streak of 2, are what the tests expect to
    // find untouched.
    static std::shared_ptr<UserData> Player(uint64_t userNo, int maxTier = 12) {
        return std::make_shared<UserData>(userNo, "nick", "id", 10, 82, LadderTier::Show5, 300,
                                          static_cast<LadderTier>(maxTier), 2);
    }
};

TEST_F(UserDataTest, ConvertsAPlayerObjectWithItsDefaults) {
    // Numbers arrive both quoted and bare, and both forms must convert. A tier's number is one
    // above the number in its name here: 14 is Show13 and 12 is Show11.
    auto user = Convert(R"({"userNo": "77", "nick": "Ann", "id": "ann#1", "level": "9", "location": 82,
                            "maxTier": 14, "tier": 12, "ladderPoint": 450, "winningStreakCount": 3})");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userNo(), 77u);
    EXPECT_EQ(user->nickName(), "Ann");
    EXPECT_EQ(user->userID(), "ann#1");
    EXPECT_EQ(user->level(), 9);
    EXPECT_EQ(user->location(), 82);
    EXPECT_EQ(user->maxTier(), LadderTier::Show13);
    EXPECT_EQ(user->tier(), LadderTier::Show11);
    EXPECT_EQ(user->ladderPoint(), 450);
    EXPECT_EQ(user->winningStreakCount(), 3);
    EXPECT_FALSE(user->isChangeMaxTier());
    EXPECT_FALSE(user->isInLeague());
    EXPECT_EQ(user->privateUserData(), nullptr);

    // A missing key and an explicit null must end in the same defaults.
    for (const char* text : {R"({"userNo": 1})", R"({"userNo": 1, "maxTier": null, "winningStreakCount": null})"}) {
        SCOPED_TRACE(text);
        auto bare = Convert(text);
        EXPECT_EQ(bare->maxTier(), UserData::kNoMaxTier);
        EXPECT_EQ(ToInt(bare->maxTier()), -1);
        EXPECT_EQ(bare->winningStreakCount(), 0);
        EXPECT_EQ(bare->nickName(), "");
    }
    EXPECT_EQ(Convert("null"), nullptr);
}

TEST_F(UserDataTest, UpdateTakesTheHighestTierOnlyWhenTheServerSentOne) {
    struct Case {
        int newerMaxTier;
        int maxTier;
        bool raised;
    };
    // Each case merges into a player whose highest tier is 12. A sent value replaces it even when
    // lower, so 10 gives 10 without the flag, while 14 also sets the flag. 0 and -1 count as not
    // sent and leave 12.
    for (const Case& c : {Case{10, 10, false}, Case{14, 14, true}, Case{0, 12, false}, Case{-1, 12, false}}) {
        SCOPED_TRACE(c.newerMaxTier);
        auto user = Player(5);
        auto newer = std::make_shared<UserData>(5, "other", "other", 11, 1, LadderTier::Show6, 500,
                                                static_cast<LadderTier>(c.newerMaxTier), 9);
        user->UpdateData(*newer);
        EXPECT_EQ(ToInt(user->maxTier()), c.maxTier);
        EXPECT_EQ(user->isChangeMaxTier(), c.raised);
        EXPECT_EQ(user->level(), 11);
        EXPECT_EQ(user->tier(), LadderTier::Show6);
        EXPECT_EQ(user->ladderPoint(), 500);
        EXPECT_EQ(user->nickName(), "nick");
        EXPECT_EQ(user->location(), 82);
        EXPECT_EQ(user->winningStreakCount(), 2);
    }
}

TEST_F(UserDataTest, UpdateRefusesAnotherPlayer) {
    auto user = Player(5);
    // The other player brings a highest tier of 20, which would lift 12 and set the flag if
    // anything were merged before the user numbers are compared.
    user->UpdateData(*Player(6, 20));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UserData] UpdateData, userNo is not equal."));
    EXPECT_EQ(ToInt(user->maxTier()), 12);
    EXPECT_EQ(user->tier(), LadderTier::Show5);
    EXPECT_FALSE(user->isChangeMaxTier());
}

TEST_F(UserDataTest, SetTierAcceptsPrologueToLeague20AndRaisesTheHighestTier) {
    auto user = Player(5, 104);
    // All four values are refused. 120 and 200 exceed the starting 104, so an unchanged highest
    // tier shows that the range check comes before the raise.
    for (int tier : {0, 120, 200, -1}) user->SetTier(static_cast<LadderTier>(tier));
    EXPECT_EQ(user->tier(), LadderTier::Show5);
    EXPECT_EQ(ToInt(user->maxTier()), 104);

    user->SetTier(LadderTier::League6);
    EXPECT_EQ(user->tier(), LadderTier::League6);
    EXPECT_EQ(user->maxTier(), LadderTier::League6);
    EXPECT_TRUE(user->isChangeMaxTier());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[UserData] SetTier, _maxTier up. tier= League6"));

    // Acknowledging the rise lowers the flag, so the false below shows that a drop to Prologue
    // does not set it again.
    user->SetChangedMaxTierComplete();
    user->SetTier(LadderTier::Prologue);
    EXPECT_EQ(user->tier(), LadderTier::Prologue);
    EXPECT_EQ(user->maxTier(), LadderTier::League6);
    EXPECT_FALSE(user->isChangeMaxTier());
}

TEST_F(UserDataTest, PointsLevelAndKingdom) {
    auto user = Player(5);
    // A negative total is ignored and 300 stays, while 0 is a valid total. The level has no such
    // check and takes -3 as given.
    user->SetLadderPoint(-5);
    EXPECT_EQ(user->ladderPoint(), 300);
    user->SetLadderPoint(0);
    EXPECT_EQ(user->ladderPoint(), 0);
    user->SetLevel(-3);
    EXPECT_EQ(user->level(), -3);

    EXPECT_FALSE(user->HasKingdom());
    // A linked record with kingdom number 0 still counts as no kingdom, so a linked record alone
    // is not enough.
    user->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 0})")));
    EXPECT_FALSE(user->HasKingdom());
    user->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": "31"})")));
    EXPECT_TRUE(user->HasKingdom());
    EXPECT_EQ(user->GetUserKingdomNo(), 31u);
    user->ClearKingdomBaseDataLink();
    EXPECT_EQ(user->GetUserKingdomNo(), 0u);
}

TEST_F(UserDataTest, ThePoolHoldsOneMoreThanItsMaximumAndKeepsTheSignedInUser) {
    auto& pool = UserDataPoolManager::instance();
    StorageUser::instance().SetUserNo(1);
    pool.AddUserData(nullptr);
    pool.AddUserData(Player(1));
    auto earliest = Player(2);
    pool.AddUserData(earliest);
    // With these, 503 players have been added and 501 remain. Player 1 is the earliest but is
    // signed in, so 2 and 3 are evicted in its place.
    for (uint64_t userNo = 3; userNo <= 503; ++userNo) pool.AddUserData(Player(userNo));

    EXPECT_EQ(pool.count(), UserDataPoolManager::USER_DATA_MAX_COUNT + 1);
    EXPECT_NE(pool.GetUserData(1), nullptr);
    EXPECT_EQ(pool.GetUserData(2), nullptr);
    EXPECT_EQ(pool.GetUserData(3), nullptr);
    EXPECT_NE(pool.GetUserData(503), nullptr);
    // An evicted record stays whole for whoever still holds it.
    EXPECT_EQ(earliest->userNo(), 2u);

    pool.RemoveUserData(503);
    EXPECT_EQ(pool.GetUserData(503), nullptr);
    pool.ClearData();
    EXPECT_EQ(pool.count(), 0);
}

TEST_F(UserDataTest, ReaddingAPlayerReplacesItsEntryAndRestampsIt) {
    auto& pool = UserDataPoolManager::instance();
    for (uint64_t userNo = 1; userNo <= 501; ++userNo) pool.AddUserData(Player(userNo));
    // Without this step player 1's new entry would carry the same stamp as the others, and nothing
    // would place it behind player 2 in the order of eviction.
    wallClock().AdvanceMs(1000);
    auto newer = Player(1);
    pool.AddUserData(newer);
    EXPECT_EQ(pool.GetUserData(1), newer);

    pool.AddUserData(Player(600));
    EXPECT_EQ(pool.count(), 501);
    EXPECT_EQ(pool.GetUserData(2), nullptr) << "the oldest stamp goes, not the first entry";
    EXPECT_EQ(pool.GetUserData(1), newer);
}

}  // namespace
