/*
 * Signs a sample account in from a JSON fixture, builds a single-player training battle for it and
 * checks what the battle then holds for the player. Start does the setup in one order: user data,
 * then mode and rule in StorageBattle, then the stage, then the manager. The tests read most
 * results through the StorageBattle singleton, where the player is user 0 and the mirrored
 * opponent is user 1. Derived fixtures change the deck text or the rule cells by overriding SetUp
 * with another call to Start.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <vector>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "battle/field/SingleBattleManager.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "state/AccountFixture.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/kingdom/KingdomBaseData.h"

namespace {

using namespace krov;

// The sample account signed in (deck 1001 with its costume card 1002, and
// 1004; kingdom 55; emoticon set 2 in use) going into a training battle.
class SingleBattleSignedInTest : public testsupport::AccountFixture {
protected:
    void SetUp() override { Start(); }
    // Signs in and starts the battle on rule 1, its cells first set as `ruleCells` gives (column, value),
    // with the deck's card list `deckCards` when one is given.
    void Start(const std::vector<std::pair<std::string, std::string>>& ruleCells = {},
               const std::string& deckCards = "") {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_TEST_SOURCE_DIR) + "/../../state/fixtures/get_user.json", text));
        // The deck is swapped in the raw JSON before parsing. The search needs the sample deck's
        // exact spelling, spaces included, so a reformatted fixture stops here instead of running
        // with the wrong deck. A fatal failure here also keeps the test body from running, because
        // SetUp is what calls Start.
        if (!deckCards.empty()) {
            const std::string sampleDeck = R"([{"cardNo": 1001}, {"cardNo": 1004}])";
            const size_t at = text.find(sampleDeck);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, sampleDeck.size(), deckCards);
        }
        CopyRepositorySheets();
        // Row 1 is the rule selected below, so the edits have to be in place before the mode, the
        // stage and the manager are set up.
        for (const auto& [column, value] : ruleCells) EditSheetCell("tabledata/250_BattleRule", 1, column, value);
        user.SetUserData(krov::HTTPResponse::Parse(text));
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::Training, 1);
        battle.SetAIData(0, "", false);
        battle.SetPlayMode(PlayMode::SINGLE);
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
        manager = BattleManagerBase::Create<SingleBattleManager>();
        manager->InitializeBattleManager();
        manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {});
    }
    // Null until Start reaches its final steps.
    std::shared_ptr<SingleBattleManager> manager;
};

TEST_F(SingleBattleSignedInTest, ThePlayerFightsWithTheDeckCostumeCardsKingdomAndEmoticons) {
    StorageBattle& battle = StorageBattle::instance();
    const auto me = battle.GetMyUserData();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->userNo(), 0u) << "the player is battle user 0 whatever the account number";
    EXPECT_EQ(me->nickName(), "Tester");
    EXPECT_EQ(me->level(), 4);
    EXPECT_NE(battle.GetCardData(0, 1001), nullptr);
    EXPECT_NE(battle.GetCardData(0, 1002), nullptr) << "the owned costume card comes along";
    EXPECT_NE(battle.GetCardData(0, 1004), nullptr);
    EXPECT_EQ(battle.GetCardData(0, 1003), nullptr) << "not in the deck";
    const auto& deck = *me->inGameUserData()->inGameDeckData();
    // Three cards fill two slots: 1002 is in the card list but sits in the slot of 1001 as its sub
    // card, and 1004 takes the other slot.
    EXPECT_EQ(deck.cardDataList().size(), 3u);
    ASSERT_EQ(deck.cardSlotDataListInDeck().size(), 2u) << "the costume wears its base card's slot";
    EXPECT_EQ(deck.cardSlotDataListInDeck()[0]->mainCardNo(), 1001u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[0]->subCardNo(), 1002u);
    ASSERT_NE(me->kingdomBaseData(), nullptr);
    EXPECT_EQ(me->kingdomBaseData()->kingdomNo(), 55u);
    EXPECT_NE(me->kingdomBaseData(), StorageUser::instance().userData()->kingdomBaseData()) << "a copy";
    EXPECT_EQ(battle.GetUserEmoticonTableNo(0), 2);
    const auto& placements = me->inGameUserData()->placementUnitList();
    ASSERT_EQ(placements.size(), 3u) << "one entry per lane";
    EXPECT_EQ(placements[0].CardTableNo, 115);
    EXPECT_EQ(placements[1].CardTableNo, 116);
    EXPECT_FALSE(placements[2].Unit) << "the sample account has no bottom placement";
    manager->SetPlacementUnitList();
    std::vector<LineType> ownLines;
    // The mirror has placements too, so the list is narrowed to user 0 before lanes are compared.
    // Entries 0 and 1 yield Top and Middle; the empty entry 2 yields no spawn.
    for (const auto& spawn : manager->spawnList())
        if (spawn.userNo() == 0) ownLines.push_back(spawn.lineType());
    EXPECT_EQ(ownLines, (std::vector<LineType>{LineType::Top, LineType::Middle})) << "no lane shifts up";
    const auto mirror = battle.GetUserData(1);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->inGameUserData()->placementUnitList().size(), 3u) << "the mirror takes the player's placements";
}

// A deck that names a card the account does not hold (sold, or given away in
// another session) goes into the battle with the cards it holds.
class SingleBattleUnheldDeckCardTest : public SingleBattleSignedInTest {
protected:
    // 1999 stands between two held cards, so the test can tell skipping one card from stopping at
    // it.
    void SetUp() override { Start({}, R"([{"cardNo": 1001}, {"cardNo": 1999}, {"cardNo": 1004}])"); }
};

TEST_F(SingleBattleUnheldDeckCardTest, ACardTheAccountDoesNotHoldIsLeftOutOfTheBattle) {
    StorageBattle& battle = StorageBattle::instance();
    const auto me = battle.GetMyUserData();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(battle.GetCardData(0, 1999), nullptr);
    EXPECT_NE(battle.GetCardData(0, 1004), nullptr) << "the cards after it still come along";
    EXPECT_EQ(me->inGameUserData()->inGameDeckData()->cardDataList().size(), 3u) << "1001, its costume 1002, 1004";
}

struct RevisionCase {
    // Text for the rule's switch cell; its first character also picks On or Off for the test name.
    const char* activate;
    int cardLevel, costumeLevel, guardianLevel, castleLevel;
};
// GoogleTest finds this by argument-dependent lookup and prints the switch value in place of the
// struct's raw bytes.
void PrintTo(const RevisionCase& c, std::ostream* os) { *os << "battleRevisionActivateType " << c.activate; }

// The same revision cells under the rule's switch off and on.
class SingleBattleRevisionTest : public SingleBattleSignedInTest, public ::testing::WithParamInterface<RevisionCase> {
protected:
    // Replaces the base SetUp rather than extending it, so the battle is built once, with the
    // edited cells. The three levels differ from one another, so a value taken from the wrong cell
    // shows.
    void SetUp() override {
        Start({{"battleRevisionActivateType", GetParam().activate},
               {"castleLvRevision", "7"},
               {"guardianLvRevision", "6"},
               {"normalCardLvRevision", "5"}});
    }
};

TEST_P(SingleBattleRevisionTest, TheDeckAndPlacementsGoInAtTheRulesRevisedLevelsOnlyWhenActivated) {
    const RevisionCase& c = GetParam();
    StorageBattle& battle = StorageBattle::instance();
    ASSERT_NE(battle.GetCardData(0, 1001), nullptr);
    ASSERT_NE(battle.GetCardData(0, 1002), nullptr);
    EXPECT_EQ(battle.GetCardData(0, 1001)->level(), c.cardLevel) << "a level-2 Normal card";
    EXPECT_EQ(battle.GetCardData(0, 1002)->level(), c.costumeLevel) << "its level-1 Normal costume card";
    const auto me = battle.GetMyUserData();
    ASSERT_NE(me, nullptr);
    const auto& placements = me->inGameUserData()->placementUnitList();
    // The size check short-circuits, so missing entries are not indexed.
    ASSERT_TRUE(placements.size() == 3 && placements[0].Unit && placements[1].Unit);
    EXPECT_EQ(placements[0].Unit->Level, c.guardianLevel) << "the top guardian";
    EXPECT_EQ(placements[1].Unit->Level, c.castleLevel) << "the castle";
}

// With the switch at 0 the account's own levels stay: cards 2 and 1, guardian 4, castle 4. With 1,
// both Normal cards go to 5, the guardian to 6 and the castle to 7.
INSTANTIATE_TEST_SUITE_P(Switch, SingleBattleRevisionTest,
                         ::testing::Values(RevisionCase{"0", 2, 1, 4, 4}, RevisionCase{"1", 5, 5, 6, 7}),
                         [](const auto& info) { return std::string(info.param.activate[0] == '1' ? "On" : "Off"); });

}  // namespace
