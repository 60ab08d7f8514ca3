/*
 * Pins the fixed texts, lookup tables, colours and hash of QVConst to literal values, and checks
 * the two-way text form of the last played story. The tests call static members directly with no
 * fixture, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "framework/QVConst.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"

namespace {

using krov::QVConst;

// UserKey adds no separator: the underscore before the long number belongs to the NEW_SPECIAL_LIST
// text, as the card list has none. That number is the largest unsigned 64-bit value, so formatting
// it as signed would give -1.
TEST(QVConstTest, PerAccountKeysPutTheNumberAfterTheTextExceptTheReplayList) {
    EXPECT_EQ(QVConst::UserKey(QVConst::NEW_CARD_LIST, 1024), "newCardList1024");
    EXPECT_EQ(QVConst::UserKey(QVConst::NEW_CARD_LIST, 0), "newCardList0") << "before sign-in";
    EXPECT_EQ(QVConst::UserKey(QVConst::NEW_SPECIAL_LIST, 18446744073709551615ull), "newSpecialList_18446744073709551615");
    EXPECT_EQ(QVConst::ReplayBattleDataListKey(1024), "1024replayBattleDataList");
    EXPECT_EQ(QVConst::DeckNameKey(2, 1024), "Deck2_1024");
}

TEST(QVConstTest, LastPlayedStoryRecordNeedsExactlyFourReadableFields) {
    const krov::LastPlayedStoryRecord record{krov::LadderTier::Prologue, krov::BattleModeType::NormalStory, 3, 12};
    EXPECT_EQ(QVConst::FormatLastPlayedStory(record), "Prologue,NormalStory,3,12");
    EXPECT_EQ(QVConst::ParseLastPlayedStory("Prologue,NormalStory,3,12"), record);
    // The last text has the right number of fields, but all are empty, so counting commas is not
    // enough to accept a record.
    for (const char* ignored : {"", "Prologue,NormalStory,3", "Prologue,NormalStory,3,12,1", "Prologue,NormalStory,x,12",
                                "Nobody,NormalStory,3,12", ",,,"})
        EXPECT_FALSE(QVConst::ParseLastPlayedStory(ignored)) << ignored;
}

TEST(QVConstTest, DictionariesHoldOnlyTheListedKeys) {
    auto nation = [](int n) { return static_cast<krov::LocalizingNations>(n); };
    EXPECT_EQ(QVConst::TITLE_LOGO_FX_PREFAB_NAME.at(nation(13)), "UIPrefab/Fx_Main_Logo_vnm");
    EXPECT_EQ(QVConst::TITLE_LOGO_FX_PREFAB_NAME.count(nation(6)), 0u) << "THA falls back to ENG in the login view";
    EXPECT_EQ(QVConst::TITLE_LOGO_FX_PREFAB_NAME.size(), 6u);
    EXPECT_EQ(QVConst::WEALTH_TYPE_TEXTURE_PATH.count(krov::WealthType::Exp), 0u);
    EXPECT_EQ(QVConst::WEALTH_TYPE_TEXTURE_PATH.count(krov::WealthType::KingdomExp), 0u);
    // NONE is listed with an empty text, so at() answers; for a key left out of a table it would
    // throw.
    EXPECT_EQ(QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.at(krov::WealthType::NONE), "");
    EXPECT_EQ(QVConst::WINCARD_TIER_NAME_COLOR_CODE.size(), 13u);
    EXPECT_EQ(QVConst::WINCARD_TIER_NAME_COLOR_CODE.count(krov::LadderTier::Zantimer), 0u);
}

TEST(QVConstTest, ColoursAndTheAnimationHash) {
    EXPECT_EQ(QVConst::WAVE_SCORE_POSITIVE_INTERVAL_COLOR, (engine::Color{45 / 255.0f, 1.0f, 85 / 255.0f, 1.0f}));
    EXPECT_EQ(QVConst::WAVE_SCORE_SAME_INTERVAL_COLOR, engine::Color::White());
    EXPECT_EQ(QVConst::GACHA_MULTI_COUNT_COLOR.ToColor().g, 227 / 255.0f);
    // CRC-32 of "lobby_attack", checked against an independent implementation.
    EXPECT_EQ(QVConst::LOBBY_ATTACK_ANIMATION_HASH, -1566152950);
    // The CRC of no bytes is 0. The result is a signed 32-bit number, which is why the hash above
    // is negative: 2728814346 less 4294967296.
    EXPECT_EQ(engine::AnimationNameHash(""), 0);
}

}  // namespace
