/*
 * Checks the text bodies that carry fixed phrases and emoticons through chat, and the rules that
 * turn table values into sprite names. The chat tests go both ways: a body is built from a phrase
 * row and perhaps a value of the signed-in user, and a received body is split, looked up and
 * formatted back into text. Received bodies may have any shape, so much of the file pins down what
 * a malformed one turns into. The sprite tests write unit or card rows and compare the chosen
 * names.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/ChatBodies.h"
#include "rules/RuleSupport.h"
#include "rules/RulesFixture.h"
#include "rules/SpriteNames.h"
#include "tables/battle/CardTables.h"
#include "tables/content/ChatTables.h"

namespace {

namespace KROVUtil = krov::KROVUtil;
using krov::QVConst;
using testsupport::SheetRow;

class ChatBodiesTest : public testsupport::RulesFixture {
protected:
    ChatBodiesTest() {
        // The phrases need different numbers of arguments: none, one or two. String 30005 lacks
        // its closing brace on purpose, to make formatting fail.
        WriteUIStrings({{30001, "Hello"}, {30002, "I am level {0}"}, {30003, "Welcome to {0}"},
                        {30004, "{0} and {1}"}, {30005, "Broken {0"}, {20001, "Bronze"}});
        // Cells: next phrase, type, phrase text.
        WriteRows("tabledata/1702_FixedChattingDetail", 4,
                  {"12\t-1\t0\t30001\n", "13\t-1\t1\t30002\n", "14\t-1\t2\t30003\n", "15\t-1\t0\t30004\n",
                   "16\t-1\t0\t30005\n", "17\t-1\t3\t30002\n"});
        // Names tier 1: cell 2 points to string 20001, so a phrase of type 2 with the argument 1
        // shows "Bronze".
        WriteRows("tabledata/301_LadderTier", 123, {SheetRow(1, 123).Set(1, 1).Set(2, 20001).Line()});
    }
};

// A body is the marker, "&" and the row number, so the receiver looks the phrase up in its own
// tables. A null row gives an empty body.
TEST_F(ChatBodiesTest, FixedPhraseBodiesAreMadeWithTheirRowNumber) {
    EXPECT_EQ(KROVUtil::MakeFixedChatStringAddPrefix(krov::TableFixedChattingDetail::GetData(12)), "###FixedChat&12");
    EXPECT_EQ(KROVUtil::MakeFixedChatStringAddPrefix(nullptr), "");
    EXPECT_TRUE(KROVUtil::IsFixedChatPrefixString("###FixedChat&12"));
    EXPECT_FALSE(KROVUtil::IsFixedChatPrefixString("hello"));
}

// Before sign-in (or after sign-out) there is no value to carry: the phrase
// goes without one and the reason is logged, where reading the missing
// account would take a level from nowhere.
TEST_F(ChatBodiesTest, AValuePhraseWithoutASignedInUserGoesWithoutItsValue) {
    engine::LogCapture log;
    EXPECT_EQ(KROVUtil::MakeFixedChatStringAddPrefix(krov::TableFixedChattingDetail::GetData(13)), "###FixedChat&13");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KROVUtil] MakeFixedChatStringAddPrefix, userData is null"));
}

// A phrase that shows a value of the sender carries it after ":": the level,
// the tier or the ladder points, by the phrase's type.
TEST_F(ChatBodiesTest, FixedPhraseBodiesCarryTheSendersValueOfTheirType) {
    krov::rules::StateSource source;
    // The three facts are all different numbers, so a body carrying the wrong one for its type
    // cannot pass.
    source.signedInUser = [] { return krov::rules::SignedInUserFacts{35, krov::LadderTier{4}, 1234}; };
    krov::rules::SetStateSource(std::move(source));
    const struct {
        int row;
        const char* body;
    } cases[] = {{12, "###FixedChat&12"}, {13, "###FixedChat&13:35"}, {14, "###FixedChat&14:4"}, {17, "###FixedChat&17:1234"}};
    for (const auto& c : cases)
        EXPECT_EQ(KROVUtil::MakeFixedChatStringAddPrefix(krov::TableFixedChattingDetail::GetData(c.row)), c.body) << c.row;
    // Clears the global source here, because this fixture's own code, unlike that of the card
    // tests, does not do it.
    krov::rules::SetStateSource({});
}

// After "&" comes the row number, and after ":" the arguments, separated by commas. "15:a,b"
// therefore fills {0} with a and {1} with b. A body without a readable row number is returned as
// it came.
TEST_F(ChatBodiesTest, ReceivedFixedPhrasesAreReadOrShownAsTheyCame) {
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&12"), "Hello");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&13:17"), "I am level 17");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&14:1"), "Welcome to Bronze") << "a world phrase names the tier";
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&15:a,b"), "a and b");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&abc"), "###FixedChat&abc");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("plain text"), "plain text");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat"), "###FixedChat");

    engine::LogCapture log;
    // A readable number without a row is a different case from an unreadable one: the text becomes
    // empty and an error is logged, so the raw marker is not shown.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&99"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KROVUtil] ConverPrefixToFixedChat, fixedChattingDetailTableData is null. prefixString= \t additionalData= ###FixedChat&99"));
}

TEST_F(ChatBodiesTest, AnotherPlayersBodyCannotBreakTheFormatting) {
    // A phrase that cannot be filled shows the body as it came: too few
    // arguments, or a broken phrase text.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&15:a"), "###FixedChat&15:a");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&16:x"), "###FixedChat&16:x");
    // The marker anywhere in the body makes it a phrase: the part after the
    // first "&" is read; one whose number is not first stays text.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("look: ###FixedChat&12"), "Hello");
    // The text after the first "&" is "b ###FixedChat", which is no number, so the body is treated
    // as plain text.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("a&b ###FixedChat&12"), "a&b ###FixedChat&12");
    // A world phrase whose argument is no number is shown as it came.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&14:x"), "###FixedChat&14:x");
    // Arguments are placed as text, never read as formats of their own.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&13:{0}{1}"), "I am level {0}{1}");
    // The arguments are the piece between the first ":" and the next one.
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&13:17:5"), "I am level 17");
    EXPECT_EQ(KROVUtil::ConvertPrefixToFixedChat("###FixedChat&15:a,b:c,d"), "a and b");
}

// The body holds the table number, ":" and the index, and reading it back writes both numbers to
// the caller's variables.
TEST_F(ChatBodiesTest, EmoticonBodiesBothWays) {
    EXPECT_EQ(KROVUtil::MakeEmoticonChatStringAddPrefix(4, 2), "###EmoticonChat&4:2");
    // Starts from -1, a value neither a read body nor a refused one leaves behind here, so the
    // checks show that the call wrote to both.
    int tableNo = -1;
    int index = -1;
    KROVUtil::ConvertPrefixToEmoticonChat("###EmoticonChat&4:2", tableNo, index);
    EXPECT_EQ(tableNo, 4);
    EXPECT_EQ(index, 2);
    // The shapes have one part too many, no index, no marker, or a second "&". The call has no
    // return value, so 0 and 0 is how a caller learns that the body was not an emoticon.
    for (const char* shape : {"###EmoticonChat&4:2:1", "###EmoticonChat&4", "hello", "###EmoticonChat&4:2&x"}) {
        KROVUtil::ConvertPrefixToEmoticonChat(shape, tableNo, index);
        EXPECT_EQ(tableNo, 0) << shape;
        EXPECT_EQ(index, 0) << shape;
    }
    engine::LogCapture log;
    // The shape is right but the table number is not a number. It also ends in 0, with an error
    // logged in addition.
    KROVUtil::ConvertPrefixToEmoticonChat("###EmoticonChat&x:2", tableNo, index);
    EXPECT_EQ(tableNo, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KROVUtil] ConvertPrefixToEmoticonChat, Exception e= \t additionalData= not a whole number"));
}

class SpriteNamesTest : public testsupport::RulesFixture {
protected:
    SpriteNamesTest() {
        WriteUIStrings({});
        // Units 1 (ground, reach 2), 2 (ground, reach 6), 3 (flying, reach 6).
        WriteRows("tabledata/110_Unit", 58,
                  {SheetRow(1, 58).Set(8, 1).Set(14, "2.0").Line(), SheetRow(2, 58).Set(8, 1).Set(14, "6.0").Line(),
                   SheetRow(3, 58).Set(8, 2).Set(14, "6.0").Line()});
    }
    // The rule takes a pointer to the list. Passing the list by value here gives it an address for
    // the length of the call and lets tests write the units inline; a null list needs a direct
    // call.
    static std::string Icon(krov::UnitSummonType type, std::vector<int> units) {
        return KROVUtil::GetUnitTypeIconSpriteName(type, &units);
    }
};

TEST_F(SpriteNamesTest, UnitCardIconsFollowMovementAndReach) {
    using krov::UnitSummonType;
    // One melee and one ranged unit give the mixed sprite. Unit 99 has no row and is passed over,
    // so {1, 99} is still melee and not mixed.
    EXPECT_EQ(Icon(UnitSummonType::Unit, {1, 2}), QVConst::UNIT_TYPE_UNIT_GROUND_IMG_MIXED);
    EXPECT_EQ(Icon(UnitSummonType::Unit, {2}), QVConst::UNIT_TYPE_UNIT_GROUND_IMG_RANGER_NAME);
    EXPECT_EQ(Icon(UnitSummonType::Unit, {1, 99}), QVConst::UNIT_TYPE_UNIT_GROUND_IMG_MELEE_NAME);
    EXPECT_EQ(Icon(UnitSummonType::Unit, {3}), QVConst::UNIT_TYPE_UNIT_AIR_IMG_RANGER_NAME);
    EXPECT_EQ(Icon(UnitSummonType::Unit, {}), "");
    EXPECT_EQ(KROVUtil::GetUnitTypeIconSpriteName(UnitSummonType::Unit, nullptr), "");
    // Camps and spells have a fixed sprite and need no units, whereas a unit card with an empty
    // list has no sprite.
    EXPECT_EQ(Icon(UnitSummonType::Camp, {}), QVConst::UNIT_TYPE_CASTLE_IMG_NAME);
    EXPECT_EQ(Icon(UnitSummonType::Spell, {}), QVConst::UNIT_TYPE_SPELL_IMG_NAME);
    EXPECT_EQ(Icon(UnitSummonType::All, {1}), "");

    engine::LogCapture log;
    // A list whose units all lack rows is not treated like an empty list: a sprite is still
    // chosen, and the log names the keys.
    EXPECT_EQ(Icon(UnitSummonType::Unit, {98, 99}), QVConst::UNIT_TYPE_UNIT_AIR_IMG_MELEE_NAME)
        << "units without rows give the melee sprite of no movement";
    EXPECT_TRUE(log.Contains("The key is not valid : 98"));
}

TEST_F(SpriteNamesTest, StatSeriesRankAndBackgroundNames) {
    using krov::UnitAddStatType;
    // The value becomes part of the name: 110 ends in "_10". A value of 0 or a stat of NONE has no
    // icon and gives an empty name.
    EXPECT_EQ(KROVUtil::GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType::BaseHp, 110), "info_hit_points_10");
    EXPECT_EQ(KROVUtil::GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType::BaseHp, 0), "");
    EXPECT_EQ(KROVUtil::GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType::NONE, 110), "");
    // The series and rank names appear in lower case inside the sprite names, so EliteKnight
    // becomes "eliteknight". Renaming such a value could break the match with the asset.
    EXPECT_EQ(KROVUtil::GetIPTypeLogoSpriteName(krov::IPType::Coravex), "coravex_logo");
    EXPECT_EQ(KROVUtil::GetKingdomMemberTypeLogoSpriteName(krov::KingdomMemberType::EliteKnight),
              "kingdom_position_eliteknight");
    EXPECT_EQ(KROVUtil::GetIPTypeBackgroundTexturePath(krov::IPType::Coravex, true),
              std::string(QVConst::SPECIAL_BACKGROUND_PATH_PREFIX) + "coravex_castle");
}

TEST_F(SpriteNamesTest, CardFramePostfixes) {
    // Cards: 101 a rare unit, 102 a camp (special), 103 a guardian (limited).
    WriteRows("tabledata/51_Card", 74,
              {SheetRow(101, 74).Set(2, 1).Set(5, 2).Set(12, 2).Line(),
               SheetRow(102, 74).Set(2, 2).Set(5, 1).Set(12, 2).Line(),
               SheetRow(103, 74).Set(2, 3).Set(5, 1).Set(12, 3).Line()});
    const auto* rare = krov::TableCard::GetData(101);
    // Stops the test if the row was not loaded, since the rule answers a null row with an empty
    // name and the next check would then fail for a less obvious reason.
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(KROVUtil::GetCardFramePostfix(rare, true), "rare");
    EXPECT_EQ(KROVUtil::GetCardFramePostfix(krov::TableCard::GetData(102), true), "costume_special");
    EXPECT_EQ(KROVUtil::GetCardFramePostfix(krov::TableCard::GetData(102), false), "costume");
    EXPECT_EQ(KROVUtil::GetCardFramePostfix(krov::TableCard::GetData(103), true), "costume_guardian_limited");
    EXPECT_EQ(KROVUtil::GetCardFramePostfix(nullptr, true), "");
}

}  // namespace
