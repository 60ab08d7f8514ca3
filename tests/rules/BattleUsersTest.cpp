/*
 * Checks how KROVUtil turns two kinds of input, the server's user entries and a replay's recorded
 * participants, into the same UserData list, and how it resets battle state afterwards. The helper
 * functions fill wire records with distinct numbers, so a value copied into the wrong field shows
 * up in a check. Both conversions keep the input order, and kingdom, placement and map effect data
 * are joined on by number. The reset tests look at the order of the teardown and at what is left
 * in the static stores.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/SocialEnums.h"
#include "rules/BattleUsers.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "support/UpperStub.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/protocol/BattleUserRecords.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

using namespace krov;

// A server entry with one card and one wave. The wave refers to the card by its CardNo, 70, not by
// its table number, 101. A kingdomNo of 0 means that the user belongs to no kingdom.
Protocol::User User(uint64_t userNo, uint64_t kingdomNo, Protocol::TeamDirection team) {
    Protocol::User user;
    user.UserNo = userNo;
    user.Nick = "nick" + std::to_string(userNo);
    user.Level = 5;
    user.Tier = 3;
    user.LadderPoint = 400;
    user.KingdomNo = kingdomNo;
    user.Team = team;
    user.UserType = Protocol::UserType::PLAYER;
    user.Emoticon = 4;
    user.WinCardLevel = 2;
    user.WinCardPoint = 30;
    user.WinningStreakCount = 6;
    Protocol::Card card;
    card.CardNo = 70;
    card.TableNo = 101;
    card.Level = 1;
    user.Cards = {card};
    Protocol::WaveInfo wave;
    wave.WaveNo = 1;
    wave.CardNos = {70};
    user.Waves = {wave};
    return user;
}

// Name and round score are parameters so that two entries can share one number and still be told
// apart.
Protocol::Kingdom Kingdom(uint64_t kingdomNo, const std::string& name, int roundScore) {
    Protocol::Kingdom kingdom;
    kingdom.KingdomNo = kingdomNo;
    kingdom.KingdomName = name;
    kingdom.RoundScore = roundScore;
    // The wire lists symbol, its colour, pattern, its colour, border: each its own number here.
    kingdom.KingdomMarkSymbol = 11;
    kingdom.KingdomMarkSymbolColor = 12;
    kingdom.KingdomMarkPattern = 13;
    kingdom.KingdomMarkPatternColor = 14;
    kingdom.KingdomMarkBorder = 15;
    return kingdom;
}

class BattleUsersTest : public testsupport::IndexedTableFixture {
protected:
    // The tests write no rows of their own, so the copied sheets are the table data they run on.
    void SetUp() override { CopyRepositorySheets(); }
};

TEST_F(BattleUsersTest, ServerEntriesBecomeBattleUsersInOrder) {
    std::vector<Protocol::User> users{User(1, 9, Protocol::TeamDirection::TEAM_LEFT),
                                      User(2, 0, Protocol::TeamDirection::TEAM_RIGHT)};
    Protocol::WaveInfo sameWave;  // a second entry of wave 1
    sameWave.WaveNo = 1;
    sameWave.CardNos = {71};
    // The added entry repeats wave 1 with card 71. Its cards are appended to those already there,
    // giving 70 then 71, where replacing would lose 70. The deck still holds one card, as waves do
    // not add to it.
    users[0].Waves.push_back(sameWave);
    // Both entries carry number 9, so the user matches twice, and the later entry is the one that
    // sticks.
    const std::vector<Protocol::Kingdom> kingdoms{Kingdom(9, "first", 10), Kingdom(9, "last", 20)};
    const auto list = KROVUtil::MakeInGameUserDataList(users, &kingdoms, BattleModeType::Ladder);
    ASSERT_EQ(list.size(), 2u);
    const auto& first = *list[0];
    EXPECT_EQ(first.userNo(), 1u);
    // Outside kingdom battles the user's own 400 points are kept, although the matching kingdom
    // has a round score.
    EXPECT_EQ(first.ladderPoint(), 400);
    ASSERT_NE(first.kingdomBaseData(), nullptr);
    EXPECT_EQ(first.kingdomBaseData()->kingdomName(), "last") << "the last matching kingdom";
    // Pairs each part with the number given in the Kingdom helper. The wire order differs from the
    // order here, so parts are matched by name and not by position.
    const std::pair<krov::LogoType, int> marks[] = {{krov::LogoType::Pattern, 13}, {krov::LogoType::PatternColor, 14},
                                                    {krov::LogoType::Symbol, 11}, {krov::LogoType::SymbolColor, 12},
                                                    {krov::LogoType::Border, 15}};
    for (const auto& [part, tableNo] : marks) EXPECT_EQ(first.kingdomBaseData()->MarkTableNo(part), tableNo) << EnumName(part);
    ASSERT_NE(first.inGameUserData(), nullptr);
    EXPECT_EQ(first.inGameUserData()->teamDirection(), Protocol::TeamDirection::TEAM_LEFT);
    EXPECT_EQ(first.inGameUserData()->usingEmoticonTableNo(), 4);
    EXPECT_EQ(first.inGameUserData()->inGameDeckData()->cardDataList().size(), 1u);
    EXPECT_EQ(first.inGameUserData()->waveSpawnCardNoListDictionary()->at(1), (std::vector<uint64_t>{70, 71}))
        << "the entries of one wave add up";
    ASSERT_NE(first.winCardUserData(), nullptr);
    // User 2 has kingdom number 0, which matches no entry, so the pointer is null and must be
    // tested before use.
    EXPECT_EQ(list[1]->kingdomBaseData(), nullptr);
}

TEST_F(BattleUsersTest, KingdomBattlesRankByTheKingdomsRoundScore) {
    const std::vector<Protocol::User> users{User(1, 9, Protocol::TeamDirection::TEAM_LEFT),
                                            User(2, 5, Protocol::TeamDirection::TEAM_RIGHT)};
    const std::vector<Protocol::Kingdom> kingdoms{Kingdom(9, "k", 77)};
    // In these two modes the kingdom's score replaces the user's ladder points: user 1 gets 77
    // instead of 400. User 2 names kingdom 5, which is not in the list, and gets 0, not a fallback
    // to the 400.
    for (const auto mode : {BattleModeType::KingdomBattle, BattleModeType::KingdomTeamBattle}) {
        const auto list = KROVUtil::MakeInGameUserDataList(users, &kingdoms, mode);
        EXPECT_EQ(list[0]->ladderPoint(), 77);
        EXPECT_EQ(list[1]->ladderPoint(), 0) << "no kingdom, no score";
    }
    // A null kingdom list is accepted and leaves even a user with kingdom number 9 without kingdom
    // data.
    EXPECT_EQ(KROVUtil::MakeInGameUserDataList(users, nullptr, BattleModeType::Ladder)[0]->kingdomBaseData(), nullptr);
}

// Builds a recorded participant with three cards and one slot. The kingdom number is left unset
// while the name and two marks are filled, so the test can see what becomes of a kingdom without a
// number.
ReplayUserData Participant(uint64_t userNo, TeamColor color) {
    Replay::ReplayUser user;
    user.UserNo = userNo;
    user.Nick = "p" + std::to_string(userNo);
    user.Level = 8;
    user.Location = 3;
    user.Tier = 4;
    user.Point = 1234;
    user.TeamColor = static_cast<int>(color);
    user.Emoticon = 6;
    user.WinCardLevel = 3;
    user.WinCardPoint = 45;
    for (const auto& [cardNo, tableNo, level] : {std::tuple{70, 101, 2}, std::tuple{71, 102, 1}, std::tuple{72, 103, 1}}) {
        Replay::ReplayCard& card = user.Cards.emplace_back();
        card.CardNo = cardNo;
        card.TableNo = tableNo;
        card.Level = level;
    }
    Replay::ReplayCardSlot& slot = user.CardSlots.emplace_back();
    // The slot links two cards by CardNo: 72 is worn on 70. A worn card takes no slot of its own,
    // so three cards make two deck slots.
    slot.BaseCardNo = 70;
    slot.EquipedCardNo = 72;
    user.KingdomName = "none yet";
    user.KingdomMarkSymbol = 11;
    user.KingdomMarkBorder = 15;
    return ReplayUserData(user, BattleModeType::Ladder);
}

// Derives the other numbers from tableNo so that each record can be recognised after the
// conversion: 1 gives card 1001 and sequence 10, 16 gives card 1016 and sequence 160.
ReplayCampData ReplayCamp(int tableNo) {
    Replay::ReplayCamp camp;
    camp.TableNo = tableNo;
    camp.CardTableNo = tableNo + 1000;
    camp.Level = 4;
    camp.UnitLinkStat = 7;
    camp.SummonType = 2;
    camp.UnitSeq = tableNo * 10;
    return ReplayCampData(camp);
}

TEST_F(BattleUsersTest, RecordedParticipantsBecomeBattleUsersInTheirOrder) {
    OrderedMap<uint64_t, ReplayUserData> users;
    // Inserted as 30, 10, 20, which is neither ascending nor descending, so a result sorted by
    // number would fail.
    users.Set(30, Participant(30, TeamColor::Red));
    users.Set(10, Participant(10, TeamColor::Blue));
    users.Set(20, Participant(20, TeamColor::NONE));
    OrderedMap<uint64_t, std::vector<ReplayCampData>> placements;
    // Only user 10 has placements and only user 30 has a map effect. A participant without an
    // entry must end up with an empty list or an unset effect, not with another user's data.
    placements.Set(10, {ReplayCamp(1), ReplayCamp(2)});
    OrderedMap<uint64_t, ReplayCampData> mapEffects;
    mapEffects.Set(30, ReplayCamp(16));

    const auto list = KROVUtil::MakeInGameUserDataList(users, &placements, &mapEffects);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->userNo(), 30u) << "the participants' order, not by number";
    EXPECT_EQ(list[1]->userNo(), 10u);
    // Listed in the participants' order: Red plays on the left, Blue on the right, and a
    // participant without a colour gets no direction.
    const std::vector<Protocol::TeamDirection> directions{Protocol::TeamDirection::TEAM_LEFT,
                                                          Protocol::TeamDirection::TEAM_RIGHT,
                                                          Protocol::TeamDirection::NONE_TD};
    for (size_t i = 0; i < list.size(); ++i) {
        // Adds the index to a failure message, since the checks in the loop read the same for all
        // three users.
        SCOPED_TRACE(i);
        const auto& inGame = *list[i]->inGameUserData();
        EXPECT_EQ(inGame.teamDirection(), directions[i]);
        // The recorded user carries no user type from the helper; the conversion yields PLAYER for
        // all three.
        EXPECT_EQ(inGame.userType(), Protocol::UserType::PLAYER);
        EXPECT_EQ(inGame.usingEmoticonTableNo(), 6);
    }

    const UserData& red = *list[0];
    EXPECT_EQ(red.nickName(), "p30");
    EXPECT_EQ(red.level(), 8);
    EXPECT_EQ(red.location(), 3);
    EXPECT_EQ(red.tier(), static_cast<LadderTier>(4));
    EXPECT_EQ(red.ladderPoint(), 1234);
    EXPECT_TRUE(red.inGameUserData()->placementUnitList().empty());
    // Fatal on purpose: the next line dereferences the effect, which is unset for a user without
    // an entry.
    ASSERT_TRUE(red.inGameUserData()->battleMapEffectSpell());
    const Protocol::Unit& effect = *red.inGameUserData()->battleMapEffectSpell();
    EXPECT_EQ(effect.TableNo, 16);
    EXPECT_EQ(effect.Level, 4);
    EXPECT_EQ(effect.UnitLinkStat, 7);
    EXPECT_EQ(effect.SummonType, 2);
    EXPECT_EQ(effect.UnitSeq, 160u);

    const auto& blue = *list[1]->inGameUserData();
    EXPECT_FALSE(blue.battleMapEffectSpell());
    ASSERT_EQ(blue.placementUnitList().size(), 2u);
    // A placement keeps the card's table number beside the unit's own: camp 1 gives card 1001 and
    // unit table 1, and camp 2 gives unit sequence 2 * 10 = 20.
    EXPECT_EQ(blue.placementUnitList()[0].CardTableNo, 1001);
    EXPECT_EQ(blue.placementUnitList()[0].Unit->TableNo, 1);
    EXPECT_EQ(blue.placementUnitList()[1].Unit->UnitSeq, 20u);

    const auto& deck = *blue.inGameDeckData();
    EXPECT_EQ(deck.cardDataList().size(), 3u);
    ASSERT_EQ(deck.cardSlotDataListInDeck().size(), 2u) << "card 72 is worn on card 70";
    EXPECT_EQ(deck.cardSlotDataListInDeck()[0]->subCardNo(), 72u);

    ASSERT_NE(red.winCardUserData(), nullptr);
    EXPECT_EQ(red.winCardUserData()->lv(), 3);
    EXPECT_EQ(red.winCardUserData()->exp(), 45);
    // Differs from the server conversion, where number 0 leaves the pointer null. Here a non-null
    // pointer does not prove membership, so the number itself has to be checked.
    ASSERT_NE(red.kingdomBaseData(), nullptr) << "kept for kingdom number 0 too";
    EXPECT_EQ(red.kingdomBaseData()->kingdomNo(), 0u);
    EXPECT_EQ(red.kingdomBaseData()->kingdomName(), "none yet");
    EXPECT_EQ(red.kingdomBaseData()->MarkTableNo(krov::LogoType::Symbol), 11);
    EXPECT_EQ(red.kingdomBaseData()->MarkTableNo(krov::LogoType::Border), 15);
}

TEST_F(BattleUsersTest, RecordedParticipantsWithoutUnitListsPlaceNothing) {
    OrderedMap<uint64_t, ReplayUserData> users;
    users.Set(10, Participant(10, TeamColor::Blue));
    // Null for both maps is valid input and means that nothing was recorded; the participant is
    // still converted.
    const auto list = KROVUtil::MakeInGameUserDataList(users, nullptr, nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->inGameUserData()->placementUnitList().empty());
    EXPECT_FALSE(list[0]->inGameUserData()->battleMapEffectSpell());
}

// The field has to be released while the battle state is still set, because code run by the
// release may read that state. Clearing first would show it PlayMode::NONE.
TEST_F(BattleUsersTest, ResettingEndsTheFieldBeforeTheBattleState) {
    std::vector<std::string> order;
    // The hook notes which play mode it finds at the moment of the release, so the order of the
    // two steps becomes visible as text.
    testsupport::UpperStub::Get().releaseBattleField = [&] {
        order.push_back(StorageBattle::instance().playMode() == PlayMode::SINGLE ? "field, battle still set"
                                                                                 : "field after clear");
    };
    // Set to something other than NONE, since otherwise the hook could not tell a state still set
    // from one already cleared.
    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
    engine::LogCapture log;
    KROVUtil::ResetInGameData();
    // Comparing the whole list also checks that the release happens exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"field, battle still set"}));
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::NONE);
    EXPECT_TRUE(log.Contains("[KROVUtil] ResetInGameData."));
}

TEST_F(BattleUsersTest, ResettingDropsThePlayLogOfABattleThatNeverWroteItOut) {
    // Several rounds show that lines do not pile up: without the drop, the list would hold a line
    // of battle 0 when battle 1 begins.
    for (int battle = 0; battle < 3; ++battle) {
        Debug::LogSave("[Battle] a line of battle " + std::to_string(battle));
        KROVUtil::ResetInGameData();
        EXPECT_EQ(Debug::saveLogList(), std::vector<std::string>{}) << "after battle " << battle;
    }
}

}  // namespace
