/*
 * Plays single battles headless on a fake clock and checks what the manager does with them, from
 * set-up through steps, summons and falls to the report and its reply. A test writes the table
 * sheets and installs a scripted opponent first, because Start reads the tables and makes the
 * opponent. Start then fills the global battle storage, makes the manager and hooks its callbacks
 * into the fixture. Frame moves the clock and lets the manager run the steps that are due.
 * Requests to the game server stop in the fixture, so a result that depends on a reply appears
 * when the test calls the kept handler. Storage, stage and controller are singletons, so tests
 * that run several battles put back what a battle leaves set there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include "support/SourcePaths.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/LocalBattleSides.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/FirebaseController.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "platform/MobileAnalyticsService.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/BattleTimer.h"
#include "state/records/battlefield/StageManager.h"
#include "battle/field/SingleQuestProcess.h"
#include "state/records/story/StoryBattleData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/indexes/AIOpponentTables.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/GuideIndexes.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr int kRule = 1;           // sample rule: lanes of 9, 11, 9 tiles, 180 s, base mana 5
constexpr int kMiddleOnlyAI = 1;   // sample opponent without top and bottom guardians, 180 s
// User numbers that key the battle storage. With nobody signed in the player is number 0, so 0 is
// a real user here and not a mark for none.
constexpr uint64_t kPlayer = 0, kOpponent = 1;

// Exposes what the tests set up directly.
class TestSingleManager : public SingleBattleManager {
public:
    // Replaces the owners of a whole lane, so the vector needs one entry per tile: 11 for Middle,
    // 9 for Top and Bottom under kRule.
    void SetTiles(LineType line, std::vector<TeamDirection> owners) { EditTiles()[line] = std::move(owners); }
    const TileTable& tiles() const { return tileList(); }
    uint64_t enemiesCampSeqNo() const { return _enemiesCampSeqNo; }
    uint64_t alliesCampSeqNo() const { return _alliesCampSeqNo; }
};

// The computer opponent as a script: (play time, lane, opponent card number).
class ScriptedOpponent : public BattleAIPlayer {
public:
    // Times are play time in ticks of 100 ns, so 20'000'000 is 2 s. Entries must stand in rising
    // order of time, because the playback stops at the first one that is not due yet.
    struct Entry {
        int64_t atTicks;
        LineType line;
        uint64_t cardNo;
    };
    ScriptedOpponent(Setup setup, std::vector<Entry> script) : _setup(std::move(setup)), _script(std::move(script)) {}
    bool isAISetting() const override { return _set; }
    void SetInGameBattleInfoData() override { _set = true; }
    // Plays the entries that have come due since the last call. The cursor moves on before the
    // request is made, so an entry is played once whatever becomes of the request, and several
    // entries due in one step all go out in that step.
    bool UpdateAIData(int64_t, int64_t now, float, bool) override {
        while (_next < _script.size() && _script[_next].atTicks <= now) {
            const Entry& entry = _script[_next++];
            const auto card = StorageBattle::instance().GetCardData(_setup.battleUser->userNo(), entry.cardNo);
            // The card goes over as a plain pointer that the local shared pointer keeps alive for
            // the call. The last argument asks for the spawn 0.1 s after now, so an entry at 2.0 s
            // should spawn at 2.1 s.
            _setup.requestSummon(_setup.battleUser->userNo(), entry.line, 1, card.get(), now + 1'000'000);
        }
        return true;
    }
    // Counts the falls the manager reports to the opponent. Tests compare the count to see which
    // objects it is told of.
    void DestroyUnit(const InGameObjDataBase&, bool) override { ++destroyedSeen; }
    int destroyedSeen = 0;

private:
    Setup _setup;
    std::vector<Entry> _script;
    // Index of the first entry not played yet. It never goes back, so a second battle needs a new
    // opponent object to play the script again.
    size_t _next = 0;
    // Turns true when the manager hands over the battle data, which lets a test see that the
    // hand-over took place.
    bool _set = false;
};

// Writes the triggers into the test's own vector, since the speech object itself belongs to the
// battle once it is made. It holds a reference, so the vector must still exist whenever a trigger
// can come.
class RecordingSpeech : public BattleStorySpeech {
public:
    explicit RecordingSpeech(std::vector<WorldStoryTriggerType>& triggers) : _triggers(triggers) {}
    void CheckTrigger(WorldStoryTriggerType type) override { _triggers.push_back(type); }

private:
    std::vector<WorldStoryTriggerType>& _triggers;
};

// The last normal result the manager showed. The call count tells a result that never came from
// one that came with default values, and shows a result that came twice.
struct NormalResult {
    int calls = 0;
    GameResult result = GameResult::NONE;
    int ladderPoint = 0;
    BattleModeType mode = BattleModeType::NONE;
};

// A battle against the computer on the sample tables, without a signed-in
// user, with the game server's requests kept for the test to answer.
class SingleBattleTest : public testsupport::IndexedTableFixture {
protected:
    // The repository's sheets are copied first, so a test can overwrite a single sheet afterwards
    // and keep the rest. Such a sheet has to be written before Start.
    void SetUp() override {
        CopyRepositorySheets();
        // Keeps path, body and reply handler in three parallel lists, so index i means the same
        // request in all of them. Nothing is answered here: the test decides when a reply arrives,
        // or that none does.
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            sentPaths.push_back(request.Type());
            sentBodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            replies.push_back(std::move(onReply));
        });
    }

    // Sets up and starts a battle of `mode` as the field root does.
    void Start(BattleModeType mode, int aiTableNo, int subStoryNo = 0,
               std::vector<int> dummyUnits = {101, 102, 103, 101}) {
        // The manager is made without arguments, so mode, rule, opponent and stage must be in the
        // singletons before it is created. Setting them later would leave the battle set up from
        // old values.
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(mode, kRule);
        // Stage number 0 means a battle without a stage row. Otherwise the mode is set again
        // together with the row; the rows of WriteSubStories name rule 1 as well, the same as
        // kRule.
        if (subStoryNo > 0) battle.SetBattleModeAndSubStoryWithRule(mode, TableSubStory::GetData(subStoryNo));
        battle.SetAIData(aiTableNo, "battle-token", false);
        battle.SetPlayMode(PlayMode::SINGLE);
        StageManager::instance().InitStage(LadderTier::Prologue, mode, kRule);
        if (onTheController) {
            // As the battle scene makes it; the quest tracker reads the tiles of the controller's manager.
            BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<TestSingleManager>(); });
            // The controller keeps hold of the manager after the test body, so a test that takes
            // this path calls ReleaseBattleManager at its end.
            BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
            // The static cast holds because the maker installed just above makes a
            // TestSingleManager. With another maker it would be undefined behaviour, not a null
            // pointer.
            manager = std::static_pointer_cast<TestSingleManager>(BattleController::instance()->battleManagerHandle().lock());
        } else {
            manager = BattleManagerBase::Create<TestSingleManager>();
            manager->InitializeBattleManager();
        }
        // The result callbacks are hooked up before the loading is completed, so they are in place
        // for any end of the battle. Of the nine values, the result, ladder points and mode are
        // kept.
        manager->normalGameResultCallBack([this](GameResult result, double, int ladderPoint, int, int, int, int, int,
                                                 BattleModeType battleMode) {
            ++normal.calls;
            normal.result = result;
            normal.ladderPoint = ladderPoint;
            normal.mode = battleMode;
        });
        // Appends instead of overwriting, so a story result shown twice gives two entries. The
        // story data is kept to check that the callback brings the manager's own object.
        manager->storyBattleGameResultCallBack(
            [this](GameResult result, int, int gold, const std::shared_ptr<StoryBattleData>& story) {
                storyResults.emplace_back(result, gold);
                storySeen = story;
            });
        // The three amounts are stored in the order tile, destroyed, time, which is the order the
        // gold rush tests compare in.
        manager->goldRushResultCallBack([this](BattleModeType, GameResult, int, int, int, int tileGold, int,
                                               int destroyedGold, float seconds, int timeGold, int) {
            goldRush = {tileGold, destroyedGold, timeGold};
            goldRushSeconds = seconds;
        });
        // The tile start is the one scene callback that is watched; the others are null because no
        // scene exists. The dummy units make up the player's cards: entry i becomes card number i
        // + 11, so the default list gives cards 11 to 14 from table rows 101, 102, 103 and 101.
        manager->LoadingComplete(
            nullptr, nullptr, nullptr,
            [this](LineType line, int tile, TeamDirection side) { tileStarts.push_back({line, tile, side}); }, nullptr,
            dummyUnits);
        // The two rates agree with the growth the tests expect from a 50 ms step: 0.5 x 0.05 =
        // 0.025 mana in the normal phase and 1.0 x 0.05 = 0.05 in the burning phase.
        manager->SetBattleMana(0.5f, 1.0f);
        // After Start the camps and guardians still wait in the spawn list. A test that needs them
        // as objects on the field has to run a frame first, which is why many begin with
        // Frame(0.1).
        manager->SetPlacementUnitList();
        manager->SetBattleMapEffectSpell();
    }
    // The clock must move before the update, since the update runs on the time that has passed. It
    // runs whole 50 ms steps and carries the rest over, so Frame(0.12) gives two steps and leaves
    // 20 ms for the next frame.
    void Frame(double seconds) {
        Step(seconds);
        manager->UpdateBattle();
    }
    std::shared_ptr<UserData> User(uint64_t no) const { return StorageBattle::instance().GetUserData(no); }
    float Mana() const { return User(kPlayer)->inGameUserData()->mana(); }
    // Counts objects on the field; a summon still waiting in the spawn list is not included. The
    // comparison adds 1 for a match and 0 otherwise.
    size_t FieldObjectsOf(uint64_t userNo, UnitSummonType type) const {
        size_t n = 0;
        for (const auto& [seq, unit] : manager->fieldUnitList())
            n += unit->userNo() == userNo && unit->summonType() == type;
        return n;
    }
    // Has to run before Start, where the opponent is made. The script is copied into the maker, so
    // each battle started afterwards plays it from its first entry; an empty script gives an
    // opponent that is present but summons nothing.
    void InstallScript(std::vector<ScriptedOpponent::Entry> script) {
        BattleAIPlayer::NormalMaker::Install([this, script](const BattleAIPlayer::Setup& setup) {
            auto process = std::make_unique<ScriptedOpponent>(setup, script);
            // A plain pointer beside the unique pointer handed to the battle. It is good as long
            // as that battle keeps its opponent, and the next battle's opponent replaces it.
            opponent = process.get();
            return process;
        });
    }

    // Sub-stories on rule 1 with one condition each: 3 of a target type the
    // quest control does not complete at once (the story win, 95), 4 of one
    // it does (the challenge, 94, which the battle's set-up counts) and with
    // story speech, 6 a repeatable stage, 7 a selected-card condition (143)
    // whose sub value, left out, leaves its sub value list empty, 8 the same
    // condition with its value left out.
    void WriteSubStories() {
        // Type 94 has its check set and can complete a stage at once; 95 has it cleared, and 143
        // has no row at all. The tests for an early end and for none rest on this difference.
        WriteSheet("tabledata/603_QuestTargetTypeControl", "no\tquestTargetType\tsubCheck\n1\t94\t1\n2\t95\t0\n");
        // The rows below are matched to these names by position: 7 general cells, 4 for each of
        // three conditions and 5 for rewards and picture, 24 in all. A column added here needs a
        // cell in the row builder too.
        const std::string header =
            "no\tbattleRuleInfo\tsubStoryLink\tbattleStoryUseType\tworldStoryTriggerType\tsubStoryName\trepeatType\t"
            "questName1\tstoryFirstClearConditional1\tfirstClearConditionalValue1\tfirstClearConditionalSubValue1\t"
            "questName2\tstoryFirstClearConditional2\tfirstClearConditionalValue2\tfirstClearConditionalSubValue2\t"
            "questName3\tstoryFirstClearConditional3\tfirstClearConditionalValue3\tfirstClearConditionalSubValue3\t"
            "storyFirstClearReward\tstoryRepeatRewardActivate\tstoryRepeatReward\tresourceRoute\tresourceName\n";
        // The eight -1 cells empty the second and third condition, which leaves each stage with
        // one. The sub value comes before the value in the parameters but after it in the sheet,
        // so the row of stage 8, with "1" and "-1", has sub value 1 and no value.
        const auto row = [](int no, int target, int speech, RepeatType repeat = RepeatType::NotRepeat,
                            const char* subValue = "0", const char* value = "1") {
            return std::to_string(no) + "\t1\t0\t" + std::to_string(speech) + "\t1\t20043\t" +
                   std::to_string(ToInt(repeat)) + "\t20057\t" + std::to_string(target) + "\t" + value + "\t" + subValue +
                   "\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t3\t0\t-1\tTexture/Stage/\tStage_3\n";
        };
        WriteSheet("tabledata/261_SubStory", header + row(3, 95, -1) + row(4, 94, 0) +
                                                 row(6, 95, -1, RepeatType::Repeat) +
                                                 row(7, 143, -1, RepeatType::NotRepeat, "-1") +
                                                 row(8, 143, -1, RepeatType::NotRepeat, "1", "-1"));
    }

    // One tile change as the scene would be told of it. The defaulted comparison lets a test
    // compare the whole list at once.
    struct TileStart {
        LineType line;
        int tile;
        TeamDirection side;
        bool operator==(const TileStart&) const = default;
    };

    // Declared ahead of the records its callbacks write to, and replaced by each Start. Tests
    // reset it to leave the battle.
    std::shared_ptr<TestSingleManager> manager;
    // Start makes the manager through the battle controller.
    bool onTheController = false;
    // Filled when a change is requested, not when the tile's owner changes.
    std::vector<TileStart> tileStarts;
    NormalResult normal;
    std::vector<std::pair<GameResult, int>> storyResults;
    std::shared_ptr<StoryBattleData> storySeen;
    // Gold for tiles, destroyed placements and time, in that order. It is empty until the gold
    // rush result is shown.
    std::vector<int> goldRush;
    float goldRushSeconds = 0;
    // Null until a maker from InstallScript has run. The battle owns the object, so this must not
    // be deleted or used after the battle is gone.
    ScriptedOpponent* opponent = nullptr;
    std::vector<std::string> sentPaths;
    std::vector<nlohmann::json> sentBodies;
    std::vector<GameInfoNetManager::ReplyHandler> replies;
};

// Opponent number 0 has no row, so the second user mirrors the player and no computer process is
// made. The objects are read from the spawn list because no frame has run yet.
TEST_F(SingleBattleTest, WithoutAnOpponentRowTheMirrorPlaysByTheRule) {
    Start(BattleModeType::Training, 0);
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    // A tick is 100 ns, so 500'000 ticks are one 50 ms step. The other tests count in this step.
    EXPECT_EQ(manager->frameAsyncTicks(), 500'000);
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 1'830'000'000) << "180 s of the rule plus 3 s";
    const auto player = User(kPlayer), mirror = User(kOpponent);
    ASSERT_TRUE(player && mirror);
    EXPECT_EQ(player->nickName(), "[TESTER]");
    EXPECT_EQ(mirror->nickName(), "[Tester2]");
    EXPECT_EQ(player->inGameUserData()->teamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_EQ(mirror->inGameUserData()->teamDirection(), TeamDirection::TEAM_RIGHT);
    EXPECT_FLOAT_EQ(Mana(), 5.0f);
    // Card 12 is entry 1 of the dummy list, which is table row 102.
    const auto card = StorageBattle::instance().GetCardData(kPlayer, 12);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tableNo(), 102) << "dummy entry i is card number i + 11";
    EXPECT_EQ(manager->battleAIProcess(), nullptr);
    EXPECT_EQ(manager->singleQuestProcess(), nullptr);
    // Both sides' camp and two guardians, numbered in order.
    ASSERT_EQ(manager->spawnList().size(), 6u);
    // Each side takes three numbers, one for the camp and two for its guardians, so the camps lie
    // three apart, at 2 and 5.
    EXPECT_EQ(manager->alliesCampSeqNo(), 2u);
    EXPECT_EQ(manager->enemiesCampSeqNo(), 5u);
    EXPECT_EQ(manager->tiles().size(), 3u);
}

// The lanes' starting and fixed owners. The sample rule names tile row 1
// (0 and 1 of each side) and fixed row 1 (the same) for its lanes of 9, 11
// and 9 tiles.
class SingleBattleTilesTest : public SingleBattleTest {};

TEST_F(SingleBattleTilesTest, ALaneWhoseTileRowIsMissingIsReportedAndStartsNeutral) {
    // Row 1 serves all three lanes, so taking it out leaves every lane without starting owners.
    // The table still has to be there in Start, hence the write before it.
    WriteSheet("tabledata/221_StageTileInit", RepositorySheetWithout("tabledata/221_StageTileInit", {1}));
    engine::LogCapture log;
    Start(BattleModeType::Training, 0);
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT, N = TeamDirection::NONE_TD;
    ASSERT_EQ(manager->tiles().size(), 3u);
    EXPECT_EQ(manager->tiles().at(LineType::Top), std::vector<TeamDirection>(9, N));
    EXPECT_EQ(manager->tiles().at(LineType::Middle), std::vector<TeamDirection>(11, N));
    // The fixed owners come from a row of their own, so they stay in place although the starting
    // owners are gone. The two lists must not be derived from each other.
    EXPECT_EQ(manager->fixedTileList().at(LineType::Top), (std::vector<TeamDirection>{L, L, N, N, N, N, N, R, R}));
}

// A "-1" lane cell drops out of the rule's list: a lane past its end has no
// row, and its tiles start neutral.
TEST_F(SingleBattleTilesTest, ALanePastTheRulesTileRowsStartsNeutral) {
    // Changes the repository's rule sheet instead of writing a new one, so the other columns and
    // rules keep their real values.
    std::string rule;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/250_BattleRule.txt", rule));
    std::istringstream lines(rule);
    std::string header, first, cell, rest, edited;
    std::getline(lines, header);
    // The edit applies to the first row after the header, which has to be the row of kRule for the
    // battle to see it.
    std::getline(lines, first);
    std::vector<std::string> names, cells;
    // Names and cells are split the same way, so index i is the same column in both. The row must
    // not have more cells than the header.
    for (std::istringstream in(header); std::getline(in, cell, '\t');) names.push_back(cell);
    for (std::istringstream in(first); std::getline(in, cell, '\t');) cells.push_back(cell);
    // Puts the row together again with a tab before each cell but the first. Columns are chosen by
    // name, so the edit holds if their order changes.
    for (size_t i = 0; i < cells.size(); ++i)
        edited += (i ? "\t" : "") + (names[i] == "tileInitTable3" || names[i] == "fixedTileI3" ? "-1" : cells[i]);
    for (std::string line; std::getline(lines, line);) rest += line + "\n";
    WriteSheet("tabledata/250_BattleRule", header + "\n" + edited + "\n" + rest);
    Start(BattleModeType::Training, 0);
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT, N = TeamDirection::NONE_TD;
    ASSERT_EQ(manager->tiles().size(), 3u);
    // The middle lane still has its row and starts with two tiles of each side, which shows that
    // dropping the third entry does not shift the first two.
    EXPECT_EQ(manager->tiles().at(LineType::Middle), (std::vector<TeamDirection>{L, L, N, N, N, N, N, N, N, R, R}));
    EXPECT_EQ(manager->tiles().at(LineType::Bottom), std::vector<TeamDirection>(9, N));
    EXPECT_EQ(manager->fixedTileList().at(LineType::Bottom), std::vector<TeamDirection>(9, N));
}

// Guards against a Start that clears the log: the line is saved before the battle and must still
// be the oldest entry after it, with anything Start logs coming later.
TEST_F(SingleBattleTest, ASingleBattleKeepsThePlayLogOfTheBattlesBefore) {
    Debug::LogSave("a line of the battle before");
    ASSERT_FALSE(Debug::saveLogList().empty()) << "the play log is kept outside live builds";
    Start(BattleModeType::Training, 0);
    ASSERT_FALSE(Debug::saveLogList().empty());
    EXPECT_EQ(Debug::saveLogList().front(), "a line of the battle before");
}

// Outside repeat story battles the switch makes no auto-play: only a runner installs one.
TEST_F(SingleBattleTest, TheAutoPlaySwitchOfATrainingBattleMakesNoAutoPlay) {
    int made = 0;
    // Counts the calls and makes nothing. Since a maker that returns null would also leave the
    // process empty, the count is what proves that the switch never asked for one.
    BattleAIPlayer::ReactionMaker::Install([&made](const BattleAIPlayer::Setup&) -> std::unique_ptr<BattleAIPlayer> {
        ++made;
        return nullptr;
    });
    Start(BattleModeType::Training, 0);
    EXPECT_EQ(manager->customQuestTableData(), nullptr) << "only a story battle takes the quest index";
    manager->SetUserAIActive(true);
    EXPECT_TRUE(manager->isUserAIActive());
    EXPECT_EQ(manager->userAIProcess(), nullptr);
    EXPECT_EQ(made, 0);
    // Ten seconds are ample for an auto-play to summon something, as the player starts with 5 mana
    // and the cards used elsewhere here cost 3 and 4.
    Frame(10);
    EXPECT_EQ(FieldObjectsOf(kPlayer, UnitSummonType::Unit), 0u) << "nobody plays the player's cards";
}

TEST_F(SingleBattleTest, AMiddleOnlyOpponentRowGivesTwoCampsAndItsOwnClock) {
    InstallScript({});
    Start(BattleModeType::Training, kMiddleOnlyAI);
    EXPECT_NE(manager->battleAIProcess(), nullptr);
    ASSERT_EQ(manager->spawnList().size(), 2u) << "no top or bottom guardian on either side";
    // With one object on each side the camps have neighbouring numbers, not numbers three apart as
    // when the guardians stand.
    EXPECT_EQ(manager->enemiesCampSeqNo(), manager->alliesCampSeqNo() + 1);
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 1'830'000'000);
    EXPECT_FLOAT_EQ(Mana(), 5.0f);
    const auto opponentUser = User(kOpponent);
    EXPECT_EQ(opponentUser->inGameUserData()->inGameDeckData() != nullptr, true);
    // The opponent's points are drawn, so the test can give bounds but no exact value.
    EXPECT_GE(opponentUser->ladderPoint(), 0);
    EXPECT_LE(opponentUser->ladderPoint(), 200) << "0 points of the player within -100 .. +200, floor 0";
}

// A rule without active revision hands back the level it was given, 7 for 7. The active rule turns
// the same level 9 into 5 for a Normal card and 1 for a Legend card, so the result depends on the
// rarity and not on the level alone.
TEST_F(SingleBattleTest, LevelRevisionOnlyUnderAnActiveRule) {
    const TableBattleRuleData* inactive = TableBattleRule::GetData(kRule);
    const TableBattleRuleData* active = TableBattleRule::GetData(3);
    ASSERT_TRUE(inactive && active);
    EXPECT_EQ(SingleBattleManager::GetCardLv(inactive, CardRarity::Rare, 7), 7);
    EXPECT_EQ(SingleBattleManager::GetCardLv(active, CardRarity::Normal, 9), 5);
    EXPECT_EQ(SingleBattleManager::GetCardLv(active, CardRarity::Legend, 9), 1);
    EXPECT_EQ(SingleBattleManager::GetPlacementLv(active, LineType::Middle, 9), 5);
    // Without a lane there is no revision to look up, so the level passes through unchanged even
    // under the active rule.
    EXPECT_EQ(SingleBattleManager::GetPlacementLv(active, LineType::NONE, 9), 9);
}

TEST_F(SingleBattleTest, FramesRunWholeStepsAndManaGrowsToItsCap) {
    Start(BattleModeType::Training, 0);
    // The player starts with 5 mana, and two steps of 0.025 make 5.05. The 20 ms left over add
    // nothing until they grow past a whole step.
    Frame(0.12);  // two steps, 20 ms left over
    EXPECT_NEAR(Mana(), 5.0f + 2 * 0.025f, 1e-5);
    Frame(0.03);  // the accumulator reaches exactly one step: it waits
    EXPECT_NEAR(Mana(), 5.05f, 1e-5);
    // Ten more seconds would add about 5 mana at 0.025 a step, taking 5.05 just past 10, so the
    // exact 10 shows the cap at work.
    for (int i = 0; i < 20; ++i) Frame(0.5);
    EXPECT_FLOAT_EQ(Mana(), 10.0f);
    EXPECT_EQ(FieldObjectsOf(kPlayer, UnitSummonType::Camp), 1u) << "the placements stand on the field";
}

TEST_F(SingleBattleTest, TheBurningPhaseDoublesTheManaOfAStep) {
    Start(BattleModeType::Training, 0);
    // Starting from 0 makes the mana read afterwards the growth of this single step.
    User(kPlayer)->inGameUserData()->SetManaValue(0);
    manager->battleTimer().SetPlayTime(1'830'000'000 - 590'000'000);  // 59 s left
    // Runs one step directly with its length and play time, past the clock and the leftover time
    // of Frame. 0.05 is twice the 0.025 of a normal step.
    manager->UpdateBattleData(500'000, manager->battleTimer().playTimeTicks(), false);
    EXPECT_NEAR(Mana(), 0.05f, 1e-6);
}

TEST_F(SingleBattleTest, PlayerSummonCostsManaAndIsRefusedWhenShort) {
    Start(BattleModeType::Training, 0);
    // The player's request takes the card from the selection, not from an argument, so a card must
    // be selected first.
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kPlayer, 11));
    const size_t queued = manager->spawnList().size();
    EXPECT_TRUE(manager->RequestSummon(LineType::Middle, 2, nullptr));
    // Card 11 costs 3: the first request takes 5 down to 2. The second finds 2 left and is
    // refused, and a refusal must change neither the mana nor the spawn list.
    EXPECT_FLOAT_EQ(Mana(), 2.0f);
    ASSERT_EQ(manager->spawnList().size(), queued + 1);
    // No frame has run, so the play time is 0 and the spawn time is the summon latency alone.
    EXPECT_EQ(manager->spawnList().back().spawnTimeTicks(), manager->adjustSpawnTimeTicks());
    EXPECT_FALSE(manager->RequestSummon(LineType::Middle, 2, nullptr));
    EXPECT_FLOAT_EQ(Mana(), 2.0f);
    EXPECT_EQ(manager->spawnList().size(), queued + 1);
}

// Without a summon latency a summon spawns at the play time it was decided.
TEST_F(SingleBattleTest, ASummonWithoutLatencySpawnsWhenDecided) {
    // The third column is the latency and is set to 0; the sheet is otherwise a single complete
    // row.
    WriteSheet("tabledata/904_InGameConfig",
               "no\tisRoundingValue\tsystemSummonLatency\tuseColdGameRequestInDestroyUnitResponse\tisViewingPrologueAfterAB\n"
               "1\t1\t0\t1\t0\n");
    Start(BattleModeType::Training, 0);
    ASSERT_EQ(manager->adjustSpawnTimeTicks(), 0);
    // Moves the play time off 0. At time 0 the comparison below would hold even if the play time
    // were left out of the spawn time.
    Frame(0.5);
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kPlayer, 11));
    ASSERT_TRUE(manager->RequestSummon(LineType::Middle, 2, nullptr));
    EXPECT_GT(manager->battleTimer().playTimeTicks(), 0);
    EXPECT_EQ(manager->spawnList().back().spawnTimeTicks(), manager->battleTimer().playTimeTicks());
}

TEST_F(SingleBattleTest, AutoPlaySummonsLeaveNoPendingRequest) {
    Start(BattleModeType::Training, 0);
    const auto card = StorageBattle::instance().GetCardData(kPlayer, 13);
    // The auto-play passes card and spawn time itself, 0.5 s here, and needs no selected card. It
    // pays like the player does: card 13 costs 4, which leaves 1 of 5.
    EXPECT_TRUE(manager->UserAIRequestSummon(kPlayer, LineType::Top, 1, card.get(), 5'000'000));
    // A new request must be possible straight away. An auto-play summon that stayed pending would
    // block the next one.
    EXPECT_TRUE(manager->IsSummonRequestAble());
    EXPECT_EQ(manager->spawnList().back().summonSoundName(), "");
    EXPECT_FLOAT_EQ(Mana(), 1.0f);
}

// Time-out results by destroyed placements, then owned tiles.
TEST_F(SingleBattleTest, TimeOutDecidesByPlacementsThenStars) {
    // The first two numbers are fallen placements of each side, the last two owned tiles in the
    // middle lane.
    struct Case {
        int enemiesDestroyed, alliesDestroyed, ownTiles, theirTiles;
        GameResult expected;
    };
    // Placements come first: the second case loses although the player owns 5 tiles and the
    // opponent none. With placements level the stars decide, and tiles fixed to a side give none,
    // so 3 against 4 tiles compares 1 star with 2 and loses.
    for (const Case& c : {Case{1, 0, 0, 0, GameResult::Win}, Case{0, 1, 5, 0, GameResult::Lose},
                          Case{1, 1, 6, 4, GameResult::Win}, Case{1, 1, 4, 4, GameResult::Draw},
                          Case{0, 0, 3, 4, GameResult::Lose}}) {
        // The result record belongs to the fixture. Without this reset the call count would add up
        // over the cases.
        normal = {};
        Start(BattleModeType::Training, 0);
        const std::vector<LineType> lines = {LineType::Top, LineType::Bottom};
        for (int i = 0; i < c.enemiesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, lines[i]);
        for (int i = 0; i < c.alliesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_LEFT, lines[i]);
        // Own tiles are laid from index 0 upwards and the opponent's from index 10 downwards. The
        // largest case, 6 and 4, leaves one of the 11 tiles free, so the two never overlap.
        std::vector<TeamDirection> middle(11, TeamDirection::NONE_TD);
        for (int i = 0; i < c.ownTiles; ++i) middle[i] = TeamDirection::TEAM_LEFT;
        for (int i = 0; i < c.theirTiles; ++i) middle[10 - i] = TeamDirection::TEAM_RIGHT;
        for (const LineType line : {LineType::Top, LineType::Middle, LineType::Bottom})
            manager->SetTiles(line, line == LineType::Middle ? middle : std::vector<TeamDirection>(9));
        // Puts the clock at its end, so the time-out comes with the next frame and not after 183 s
        // of steps.
        manager->battleTimer().SetPlayTime(manager->battleTimer().totalTimeTicks());
        engine::LogCapture log;
        Frame(0.1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-------------------------------Time Out---"));
        EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
        EXPECT_EQ(normal.calls, 1);
        EXPECT_EQ(normal.result, c.expected) << c.enemiesDestroyed << c.alliesDestroyed << c.ownTiles << c.theirTiles;
        // Training gets no reply from the game server that could bring ladder points, and the
        // result shows -1 in their place.
        EXPECT_EQ(normal.ladderPoint, -1);
        EXPECT_TRUE(StorageBattle::instance().isEndDirection());
        // The flag is kept in the global storage, and a later Start in the loop would otherwise
        // find it still set.
        StorageBattle::instance().setIsEndDirection(false);
    }
    EXPECT_TRUE(sentPaths.empty()) << "training reports nothing";
}

// The stop leaves the field by its result: a win, or the story's early stop
// whatever its result, fells the opponent's objects and idles the player's;
// a loss the reverse; a draw idles every object. A camp is felled with its
// side, never idled.
TEST_F(SingleBattleTest, TheStopFellsTheLosingSideAndIdlesTheOther) {
    // Names the side whose objects are felled, separately from the result, because an early stop
    // fells the opponent even when the battle counts as lost.
    enum class Falls { Opponent, Player, Neither };
    struct Case {
        const char* stop;
        bool isQuestClear;
        int enemiesDestroyed, alliesDestroyed;
        GameResult expected;
        Falls falls;
    };
    const Case cases[] = {
        {"time-out won", false, 1, 0, GameResult::Win, Falls::Opponent},
        {"time-out lost", false, 0, 1, GameResult::Lose, Falls::Player},
        {"time-out drawn", false, 1, 1, GameResult::Draw, Falls::Neither},
        {"early stop lost", true, 0, 1, GameResult::Lose, Falls::Opponent},
        {"early stop drawn", true, 1, 1, GameResult::Draw, Falls::Opponent},
    };
    for (const Case& c : cases) {
        normal = {};
        InstallScript({});
        // Opponent row 2 keeps the top and bottom guardians, unlike kMiddleOnlyAI. The six objects
        // counted at the end depend on that.
        Start(BattleModeType::Training, 2);
        // The placements must stand on the field before the stop, since the check below walks the
        // objects there.
        Frame(0.1);
        const std::vector<LineType> lines = {LineType::Top, LineType::Bottom};
        // This marks a placement as destroyed for the result and leaves the object itself
        // standing, so all six objects are still there to be checked in every case.
        for (int i = 0; i < c.enemiesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, lines[i]);
        for (int i = 0; i < c.alliesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_LEFT, lines[i]);
        manager->BattleStop(c.isQuestClear);
        EXPECT_EQ(normal.result, c.expected) << c.stop;
        size_t seen = 0;
        for (const auto& [seq, unit] : manager->fieldUnitList()) {
            const UnitSummonType type = unit->summonType();
            if (type != UnitSummonType::Camp && type != UnitSummonType::Guardian) continue;
            ++seen;
            const bool player = unit->userNo() == kPlayer;
            // Picks the side that should have fallen according to the object's owner. For a draw
            // this is false for both.
            const bool fell = c.falls == (player ? Falls::Player : Falls::Opponent);
            const UnitState state = unit->state();
            // States are compared by order: Dead or any state after it counts as felled. A camp
            // that stays must be in neither Idle nor such a state.
            if (fell)
                EXPECT_GE(ToInt(state), ToInt(UnitState::Dead)) << c.stop << ", seq " << seq;
            else if (type == UnitSummonType::Guardian)
                EXPECT_EQ(state, UnitState::Idle) << c.stop << ", seq " << seq;
            else
                EXPECT_TRUE(state != UnitState::Idle && ToInt(state) < ToInt(UnitState::Dead)) << c.stop << ", camp " << seq;
        }
        // Makes sure the loop has checked something: with an empty field every expectation in it
        // would pass unseen.
        EXPECT_EQ(seen, 6u) << c.stop << ": both camps and the four guardians";
        EXPECT_TRUE(StorageBattle::instance().isEndDirection());
        StorageBattle::instance().setIsEndDirection(false);
    }
}

// The report's numbers: the milliseconds left (ticks / 10,000, and 0 on a
// clock run out), the player's stars as the tile score, the opponent's ladder
// points, and a score of 0.
TEST_F(SingleBattleTest, TheReportCarriesTheTimeLeftInMillisecondsAndThePlayersStars) {
    struct Case {
        int64_t leftTicks;
        int64_t milliseconds;
    };
    // 123'456'000 ticks are 12'345.6 ms, and the report carries 12'345, so the fraction is cut off
    // and not rounded up.
    for (const Case& c : {Case{123'456'000, 12'345}, Case{0, 0}}) {
        sentBodies.clear();
        InstallScript({});
        // Ladder is used because it sends a report; training sends none.
        Start(BattleModeType::LadderAI, kMiddleOnlyAI);
        // Set after Start, because Start gives the opponent its own points.
        User(kOpponent)->SetLadderPoint(1234);
        std::vector<TeamDirection> middle(11, TeamDirection::NONE_TD);
        for (int i = 0; i < 7; ++i) middle[i] = TeamDirection::TEAM_LEFT;
        manager->SetTiles(LineType::Middle, middle);
        // The stars are read before the stop and compared with the report, so the report must use
        // the count from the end of the battle.
        const int stars = manager->GetStarCount(TeamDirection::TEAM_LEFT);
        BattleTimer& timer = manager->battleTimer();
        // Counts back from the total time, so the case with 0 ticks left stands exactly at the end
        // of the clock.
        timer.SetPlayTime(timer.totalTimeTicks() - c.leftTicks);
        manager->BattleStop(false);
        ASSERT_EQ(sentBodies.size(), 1u);
        const auto& body = sentBodies.front();
        EXPECT_EQ(body["remainingTime"], c.milliseconds) << c.leftTicks;
        EXPECT_EQ(body["tileScore"], stars);
        EXPECT_EQ(stars, 5) << "seven tiles owned, two of them the side's fixed ones";
        EXPECT_EQ(body["aiLadderPoint"], 1234);
        EXPECT_EQ(body["score"], 0);
        EXPECT_EQ(body["gameResult"], static_cast<int>(GameResult::Win)) << "more stars";
        StorageBattle::instance().setIsEndDirection(false);
    }
}

// Only a win the star counts decide is a star win: a win by placements with
// more tiles owned is not, and the quest tracker counts what the stop decided.
TEST_F(SingleBattleTest, OnlyAWinByTheStarsCountsAsAStarWin) {
    struct Case {
        const char* stop;
        int enemiesDestroyed, alliesDestroyed;
        bool isStarWin;
    };
    const QuestTargetType starWin =
        SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle(SingleQuestProcess::QuestType::kStarWin);
    // The quest tracker reads the tiles through the controller. A manager made beside the
    // controller would leave it without the tiles set below.
    onTheController = true;
    // Both battles have the same seven tiles and both are won. The first is decided by placements,
    // 1 to 0; in the second they are level at 1 to 1, so the win comes from the stars and the star
    // win is counted once.
    for (const Case& c : {Case{"won by placements", 1, 0, false}, Case{"won by stars", 1, 1, true}}) {
        WriteSubStories();
        InstallScript({});
        Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, 3);
        std::vector<TeamDirection> middle(11, TeamDirection::NONE_TD);
        for (int i = 0; i < 7; ++i) middle[i] = TeamDirection::TEAM_LEFT;
        manager->SetTiles(LineType::Middle, middle);
        for (int i = 0; i < c.enemiesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, LineType::Top);
        for (int i = 0; i < c.alliesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_LEFT, LineType::Top);
        manager->BattleStop(false);
        ASSERT_EQ(sentBodies.size(), 1u) << c.stop;
        EXPECT_EQ(sentBodies.front()["gameResult"], static_cast<int>(GameResult::Win)) << c.stop;
        EXPECT_EQ(manager->singleQuestProcess()->GetQuestTargetTypeToValue(starWin, 0), c.isStarWin ? 1 : 0) << c.stop;
        sentBodies.clear();
        StorageBattle::instance().setIsEndDirection(false);
    }
    // The controller outlives the test and would carry this manager into the next one.
    BattleController::instance()->ReleaseBattleManager();
}

// A training battle against nothing runs headless on the fake clock to its time-out.
TEST_F(SingleBattleTest, TrainingAgainstNothingRunsToADraw) {
    Start(BattleModeType::Training, 0);
    int frames = 0;
    // The bound turns a battle that never ends into a failed check instead of an endless loop.
    while (manager->playState() == PlayState::PLAYING && frames < 1000) {
        Frame(0.25);
        ++frames;
    }
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    // 183 s at four frames a second are 732 frames, so an end before the full time would be
    // caught.
    EXPECT_GE(frames, 183 * 4);
    EXPECT_EQ(normal.calls, 1);
    EXPECT_EQ(normal.result, GameResult::Draw) << "the mirrored tiles are even";
    EXPECT_EQ(normal.mode, BattleModeType::Training);
    EXPECT_TRUE(sentPaths.empty());
    // The play time is noted after the end. Another half second of clock must not move it.
    const int64_t stopped = manager->battleTimer().playTimeTicks();
    Frame(0.5);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), stopped) << "nothing advances after the result";
}

// A ladder battle against a scripted computer: its spawns come on time and
// the result goes to the game server with the battle token.
TEST_F(SingleBattleTest, LadderAgainstAScriptReportsTheResultToTheGameServer) {
    // The entries fall due at 2 s and 6 s. The battle below is ended after about 2.4 s, so the
    // second one never plays.
    InstallScript({{20'000'000, LineType::Middle, 11}, {60'000'000, LineType::Middle, 12}});
    Start(BattleModeType::LadderAI, kMiddleOnlyAI);
    ASSERT_NE(opponent, nullptr);
    bool drawnName = false;
    // The name is drawn, so the test accepts any name of the table.
    for (const auto& [no, row] : TableAINickName::GetSheet()) drawnName |= row->aINickName() == User(kOpponent)->nickName();
    EXPECT_TRUE(drawnName) << "a ladder opponent takes a name of the nickname table";
    // 19 frames of 0.1 s stop at 1.9 s, just before the first entry. Five more reach 2.4 s, past
    // the spawn asked for 0.1 s after the entry.
    for (int i = 0; i < 19; ++i) Frame(0.1);
    EXPECT_EQ(FieldObjectsOf(kOpponent, UnitSummonType::Unit), 0u) << "not before its time";
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_EQ(FieldObjectsOf(kOpponent, UnitSummonType::Unit), 1u);
    EXPECT_TRUE(opponent->isAISetting());

    const auto enemyCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->enemiesCampSeqNo()));
    ASSERT_NE(enemyCamp, nullptr);
    // Reports the camp's fall straight to the manager, so the battle ends inside this call and no
    // further frame is needed.
    manager->DestroyUnit(enemyCamp, manager->battleTimer().playTimeTicks());
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(manager->battleTimer().timerState(), BattleTimer::TimerState::Pause);
    ASSERT_EQ(sentPaths, std::vector<std::string>{"battle/end"});
    const auto& body = sentBodies.front();
    EXPECT_EQ(body["token"], "battle-token");
    EXPECT_EQ(body["battleType"], 13);
    EXPECT_EQ(body["gameResult"], static_cast<int>(GameResult::CastleWin));
    EXPECT_EQ(body["destroyedCount"], 3) << "a fallen camp counts every placement of its side";
    // About 2.4 of 183 s are played, so over 180'000 ms remain. The loose bound shows that
    // milliseconds are sent and not seconds or ticks.
    EXPECT_GT(body["remainingTime"].get<int64_t>(), 150'000);
    EXPECT_EQ(body["questTargetTypes"], nlohmann::json::array()) << "a ladder battle counts no win";
    EXPECT_EQ(normal.calls, 0) << "the result screens wait for the reply";

    // Plays the game server's answer. The result is shown from inside this call: the win comes
    // from the battle, the 25 points from the reply.
    replies.front()(HTTPResponse::Parse(R"({"battleType": 13, "ladderPointDelta": 25, "goldRewardQty": 40})"));
    EXPECT_EQ(normal.calls, 1);
    EXPECT_EQ(normal.result, GameResult::CastleWin);
    EXPECT_EQ(normal.ladderPoint, 25);
}

// The ladder opponent's name: every row of a gapless table can come up, the
// draw depends on the clock's millisecond alone, and a table the draw cannot
// use is logged and leaves the opponent's own name.
TEST_F(SingleBattleTest, ALadderOpponentsNameIsDrawnByTheMillisecondOfTheClock) {
    // A whole number of seconds, so adding ms sets the clock's millisecond exactly.
    constexpr int64_t kSomeSecondMs = 1'700'000'000'000;
    WriteSheet("tabledata/707_AINickName", "no\taINickName\n1\tAmber\n2\tBirch\n3\tCedar\n4\tDune\n5\tElm\n");
    std::set<std::string> drawn;
    // Goes through all 1000 milliseconds, which are all the inputs the draw has. The set therefore
    // holds every name that can come up.
    for (int ms = 0; ms < 1000; ++ms) {
        wallClock().SetUtcMs(kSomeSecondMs + ms);
        const std::string name = LadderOpponentName("row name");
        drawn.insert(name);
        wallClock().SetUtcMs(kSomeSecondMs + 37'000 + ms);
        ASSERT_EQ(LadderOpponentName("row name"), name) << "the same millisecond of another second, ms " << ms;
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Amber", "Birch", "Cedar", "Dune", "Elm"}));

    // Numbers are drawn from 1 to the row count. Rows 7 and 8 can never be hit with a count of 2,
    // so the fallback name stays and an error is logged; rows 1 and 3 can be hit at 1, while a
    // drawn 2 has no row and is drawn again until it gives Hazel.
    const struct {
        const char* rows;
        const char* name;
        const char* error;  // none: no error
    } cases[] = {
        {"", "row name", "[SingleBattleManager] SetBattleData, the nickname table has no rows"},
        {"7\tFir\n8\tGorse\n", "row name",
         "[SingleBattleManager] SetBattleData, the nickname rows are not numbered 1 to the row count. rows= "
         "\t additionalData= 2"},
        {"1\tHazel\n3\tIvy\n", "Hazel", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Must come before the new sheet is written, so that the nickname rows of the previous
        // case are not used again.
        Reset();
        WriteSheet("tabledata/707_AINickName", std::string("no\taINickName\n") + c.rows);
        engine::LogCapture log;
        for (int ms = 0; ms < 20; ++ms) {
            wallClock().SetUtcMs(kSomeSecondMs + ms);
            EXPECT_EQ(LadderOpponentName("row name"), c.name) << "a number without a row is drawn again";
        }
        if (c.error) EXPECT_TRUE(log.Contains(c.error));
        else EXPECT_FALSE(log.Contains("nickname"));
    }
}

// The first story world always deals the player's cards in one order,
// whatever the engine's random source holds.
TEST_F(SingleBattleTest, TheFirstStoryWorldDealsThePlayersCardsInItsFixedOrder) {
    for (const uint64_t engineSeed : {1u, 2u}) {
        // Two different seeds before Start: if the deal used the engine's random source, the two
        // orders would not both match the list below.
        engine().random().Seed(engineSeed);
        // Eight cards give the order eight places, enough for a shuffle to show. The order lists
        // positions in the deck, 0 to 7, not card numbers.
        Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, 0, {101, 102, 103, 101, 102, 103, 101, 102});
        const auto deck = User(kPlayer)->inGameUserData()->inGameDeckData();
        EXPECT_EQ(deck->cardOrderList(), (std::vector<int>{1, 5, 0, 3, 4, 2, 7, 6})) << "the deal of seed 48,715,705";
    }
}

TEST_F(SingleBattleTest, TheOwnCampFallingLosesWhateverTheTiles) {
    InstallScript({});
    Start(BattleModeType::StoryWorld1, kMiddleOnlyAI);
    Frame(0.1);
    const auto ownCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->alliesCampSeqNo()));
    ASSERT_NE(ownCamp, nullptr);
    // The fall decides the battle at once and sends the report, so the checks below need no
    // further frame.
    manager->DestroyUnit(ownCamp, manager->battleTimer().playTimeTicks());
    SingleQuestProcess* quests = manager->singleQuestProcess();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleChallenge, 0), 1) << "counted at set-up";
    EXPECT_EQ(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleWin, 0), 0) << "the result was a loss";
    EXPECT_GT(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeAttack, 0), 0) << "the result was checked";
    EXPECT_EQ(sentBodies.at(0)["gameResult"], static_cast<int>(GameResult::Lose));
    // The report carries the quest list the tracker would send, and comparing the sizes shows that
    // none is dropped on the way.
    EXPECT_EQ(sentBodies.at(0)["questTargetTypes"].size(), quests->GetSendQuestProcessDataToServerData().size());
    // The opponent is told of the fall once, for the camp itself.
    EXPECT_EQ(opponent->destroyedSeen, 1);
}

// The steps left in the frame in which a camp falls still run: the losing
// side's guardians, forced dead in the camp's step, leave the field in them.
using SingleBattleFrameTest = SingleBattleTest;
TEST_F(SingleBattleFrameTest, TheStepsLeftInTheFrameOfACampsFallStillRun) {
    InstallScript({});
    Start(BattleModeType::Training, 2);
    Frame(0.1);
    ASSERT_EQ(FieldObjectsOf(kOpponent, UnitSummonType::Guardian), 2u);
    const auto camp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->enemiesCampSeqNo()));
    ASSERT_NE(camp, nullptr);
    // Marks the camp dead but leaves its fall to the next step, unlike a direct DestroyUnit call.
    // The battle is therefore decided in the middle of a frame.
    camp->ForceDead();
    // Half a second holds about ten steps. The camp falls early in them, and the rest are needed
    // to take the two guardians off the field within this same frame.
    Frame(0.5);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(normal.result, GameResult::CastleWin);
    EXPECT_EQ(FieldObjectsOf(kOpponent, UnitSummonType::Guardian), 0u);
}

// The frame in which a camp falls has settled the time quests in its steps:
// it adds no time of its own on top of them.
TEST_F(SingleBattleFrameTest, TheFrameOfACampsFallAddsNoTimeToTheSettledQuests) {
    InstallScript({});
    Start(BattleModeType::StoryWorld1, kMiddleOnlyAI);
    Frame(0.1);
    const auto ownCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->alliesCampSeqNo()));
    ASSERT_NE(ownCamp, nullptr);
    ownCamp->ForceDead();
    // The camp falls early in a frame of 0.5 s. If the frame added its own length after that, the
    // time attack value would lie well above the play time compared below.
    Frame(0.5);
    ASSERT_EQ(manager->playState(), PlayState::GAME_RESULT);
    SingleQuestProcess* quests = manager->singleQuestProcess();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeConditionWin, 0), 0)
        << "a lost battle keeps no win time";
    EXPECT_NEAR(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeAttack, 0),
                manager->battleTimer().playTimeSecond(), 1e-6)
        << "the play time at the fall, nothing added after it";
    // A frame after the result must leave the value alone too, as the play time itself stands
    // still.
    Frame(0.5);
    EXPECT_NEAR(quests->GetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeAttack, 0),
                manager->battleTimer().playTimeSecond(), 1e-6);
}

// Both camps felled in one step: the first to fall decides the battle; the
// other, falling in the steps still left, neither decides again nor sends a
// second result.
TEST_F(SingleBattleFrameTest, OnlyTheFirstCampToFallDecidesTheBattle) {
    InstallScript({});
    Start(BattleModeType::LadderAI, kMiddleOnlyAI);
    Frame(0.1);
    // Both camps are marked before any step runs, so they fall in the same frame and the order of
    // this list has no influence.
    for (const uint64_t seq : {manager->alliesCampSeqNo(), manager->enemiesCampSeqNo()}) {
        const auto camp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(seq));
        ASSERT_NE(camp, nullptr);
        camp->ForceDead();
    }
    Frame(0.1);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    ASSERT_EQ(sentPaths, std::vector<std::string>{"battle/end"}) << "one result is sent";
    // Expects the camp with the lower number to fall first. As the player's camp is numbered
    // before the opponent's, the battle counts as lost.
    const GameResult first =
        manager->alliesCampSeqNo() < manager->enemiesCampSeqNo() ? GameResult::Lose : GameResult::CastleWin;
    EXPECT_EQ(sentBodies[0]["gameResult"], static_cast<int>(first));
}

// A unit that leaves by returning its mana gives it back above the cap, the
// step's mana caps the sum at 10; a unit made by another object, or the
// opponent's, gives nothing. The opponent hears of every object not made by
// another.
TEST_F(SingleBattleTest, ReturnedManaPassesTheCapUntilTheStepCapsIt) {
    InstallScript({});
    Start(BattleModeType::LadderAI, kMiddleOnlyAI);
    // Gives the test a way to set how the unit left, which is a protected member. Everything else
    // behaves as a normal unit.
    class Leaving : public InGameUnitData {
    public:
        void Return() { _destroyType = Protocol::DestroyType::RETURN_MANA; }
    };
    // Builds a unit that is never put on the field; it is just passed to DestroyUnit. The numbers
    // from 900 up keep clear of those the battle gives out.
    const auto leaving = [&](uint64_t seq, uint64_t owner, UnitSpawnType spawnType) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        // The unit carries a return of 3 mana, the amount that the log line, the quest value and
        // the sum below have to show.
        units->push_back(std::make_shared<SummonUnit>(seq, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      1.0f, 3.0f, 1));
        const UnitSpawnData spawn(owner, 0, 101, units, 10'000'000, 1, LineType::Middle, 0, "", 0, 3, spawnType, 0);
        auto unit = InGameSummonDataBase::Create<Leaving>(manager->fieldUnitList(), seq, spawn, 0,
                                                          StageManager::instance().convertTileSize(), 0);
        unit->Return();
        return unit;
    };
    // 9.5 is near enough to the cap for the return to pass it: 9.5 + 3 = 12.5.
    User(kPlayer)->inGameUserData()->SetManaValue(9.5f);
    engine::LogCapture log;
    // A unit made by another object is neither paid back nor reported to the opponent. The next
    // one, the opponent's own, is reported but adds nothing to the player's mana.
    manager->DestroyUnit(leaving(900, kPlayer, UnitSpawnType::Clone), 0);
    manager->DestroyUnit(leaving(901, kOpponent, UnitSpawnType::None), 0);
    EXPECT_FLOAT_EQ(Mana(), 9.5f);
    EXPECT_EQ(opponent->destroyedSeen, 1) << "the clone is not told";
    manager->DestroyUnit(leaving(902, kPlayer, UnitSpawnType::None), 0);
    EXPECT_FLOAT_EQ(Mana(), 12.5f);
    EXPECT_EQ(opponent->destroyedSeen, 2);
    // The amount as a number reads "3", not a fixed six-decimal text.
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.text.ends_with("[SingleBattleManager] DestroyUnit, RETURN_MANA. objData.returnMana= 3");
    }));
    const QuestTargetType returned =
        SingleQuestProcess::ConvertQuestTargetTypeByLadderAI(SingleQuestProcess::QuestType::kReturnManaAccumulated);
    // Of the three units just one counts for the quest, so the value is 3 and not 6 or 9.
    EXPECT_FLOAT_EQ(manager->singleQuestProcess()->GetQuestTargetTypeToValue(returned, 0), 3.0f);
    // One normal step would make 12.525 of the 12.5, and the step's cap brings it down to 10.
    manager->UpdateBattleData(500'000, manager->battleTimer().playTimeTicks(), false);
    EXPECT_FLOAT_EQ(Mana(), 10.0f);
}

// A fallen guardian lets its own camp be attacked, opens its side's warp on
// its line and counts as a destroyed placement; the battle goes on.
TEST_F(SingleBattleTest, AFallenGuardianOpensItsCampAndItsWarp) {
    InstallScript({});
    // Row 2 is needed for its guardians; kMiddleOnlyAI has none to destroy.
    Start(BattleModeType::Training, 2);
    Frame(0.1);
    std::shared_ptr<InGameObjDataBase> guardian;
    // Any guardian of the opponent will do. The loop keeps the last one found, and its lane is
    // read from the object afterwards.
    for (const auto& [seq, unit] : manager->fieldUnitList())
        if (unit->userNo() == kOpponent && unit->summonType() == UnitSummonType::Guardian)
            guardian = std::dynamic_pointer_cast<InGameObjDataBase>(unit);
    ASSERT_NE(guardian, nullptr);
    const LineType line = guardian->curLine();
    // The warp must be closed beforehand, or the check after the fall would prove nothing.
    ASSERT_FALSE(manager->IsWarfPossible(TeamDirection::TEAM_RIGHT, line));
    manager->DestroyUnit(guardian, manager->battleTimer().playTimeTicks());
    // The fall opens the camp on the guardian's own side alone; the player's camp stays protected.
    EXPECT_TRUE(manager->IsEnemiesCampAttackPossible());
    EXPECT_FALSE(manager->IsAlliesCampAttackPossible());
    EXPECT_TRUE(manager->IsWarfPossible(TeamDirection::TEAM_RIGHT, line));
    EXPECT_EQ(manager->GetPlacementDestroyedCount(TeamDirection::TEAM_RIGHT), 1);
    EXPECT_EQ(manager->GetPlacementDestroyedCount(TeamDirection::TEAM_LEFT), 0);
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
}

// Every tile may change hands: the change shows at once and takes effect 1 s later.
TEST_F(SingleBattleTest, ATileChangeShowsAtOnceAndTakesEffectASecondLater) {
    Start(BattleModeType::Training, 0);
    EXPECT_TRUE(manager->IsTileChangeAble(LineType::Top, 3, TeamDirection::TEAM_RIGHT));
    // The tile must not belong to the left side already, since the change could not be seen then.
    const TeamDirection before = manager->tiles().at(LineType::Top).at(3);
    ASSERT_NE(before, TeamDirection::TEAM_LEFT);
    // Asked for at 40'000'000 ticks, the change is due one second, or 10'000'000 ticks, later at
    // 50'000'000. The two updates test the tick before and the tick itself.
    manager->RequestTileChange(kPlayer, LineType::Top, 3, TeamDirection::TEAM_LEFT, 40'000'000);
    EXPECT_EQ(tileStarts, (std::vector<TileStart>{{LineType::Top, 3, TeamDirection::TEAM_LEFT}}));
    // The time is passed in directly, so the battle clock plays no part and no frame is run.
    manager->UpdateTileChangeCallbackList(49'999'999);
    EXPECT_EQ(manager->tiles().at(LineType::Top).at(3), before);
    manager->UpdateTileChangeCallbackList(50'000'000);
    EXPECT_EQ(manager->tiles().at(LineType::Top).at(3), TeamDirection::TEAM_LEFT);
}

// The frame's advance counts, in seconds, for the time quests.
TEST_F(SingleBattleTest, TheFramesTimeCountsForTheTimeQuests) {
    InstallScript({});
    Start(BattleModeType::StoryWorld1, kMiddleOnlyAI);
    Frame(0.12);
    Frame(0.03);
    SingleQuestProcess* quests = manager->singleQuestProcess();
    ASSERT_NE(quests, nullptr);
    // The two frames add up to 0.15 s although just two steps, 0.10 s, have run. The quests count
    // the time of the frames, leftover included, and not the whole steps.
    for (const auto type : {SingleQuestProcess::QuestType::kTimeAttack, SingleQuestProcess::QuestType::kTimeConditionWin})
        EXPECT_NEAR(quests->GetQuestTargetTypeToValue(SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle(type), 0),
                    0.15f, 1e-6f)
            << static_cast<int>(type);
}

// Only a card spawn of a participant moves the hand on: not a spawn made by
// another object, not one without a card, not in a wave battle.
TEST_F(SingleBattleTest, OnlyACardSpawnMovesTheHandOn) {
    // A spawn moves the hand when it has a card, was not made by another object and is not part of
    // a wave battle. Each later case breaks one of these three.
    struct Case {
        const char* what;
        bool withCard;
        UnitSpawnType spawnType;
        BattleModeType mode;
        bool moves;
    };
    const Case cases[] = {
        {"a card spawn", true, UnitSpawnType::None, BattleModeType::Training, true},
        {"a clone", true, UnitSpawnType::Clone, BattleModeType::Training, false},
        {"no card", false, UnitSpawnType::None, BattleModeType::Training, false},
        {"a wave battle", true, UnitSpawnType::None, BattleModeType::Wave, false},
    };
    for (const Case& c : cases) {
        Start(BattleModeType::Training, 0);
        // The battle is always set up as training and the mode changed afterwards, so the cases
        // start from the same field and deck.
        StorageBattle::instance().SetBattleModeAndRule(c.mode, kRule);
        const auto& deck = User(kPlayer)->inGameUserData()->inGameDeckData();
        ASSERT_NE(deck, nullptr);
        // Clears both marks that Start may have left, so what is read below comes from this one
        // spawn. An order of -1 means no hand slot has been used.
        deck->setIsDeckChanged(false);
        deck->ResetCurHandOrder();
        // Takes the card in slot 0, so a hand that moves on must show slot 0 as the one played.
        const uint64_t handCard = deck->GetCardBySlotInOrderDeck(0)->mainCardNo();
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(800, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      0.0f, 0.0f, 1));
        // Card number 0 stands for a spawn without a card. The spawn time is 0, so the unit is due
        // in the single step run next.
        manager->PushUnitSpawnData(UnitSpawnData(kPlayer, c.withCard ? handCard : 0, 101, units, 0, 1,
                                                 LineType::Middle, 0, "", 0, 2, c.spawnType, 0));
        manager->UpdateUnitSpawnData(500'000, manager->battleTimer().playTimeTicks(), false, nullptr);
        // The unit must appear in every case; otherwise an unmoved hand could simply mean that
        // nothing had spawned.
        EXPECT_EQ(manager->fieldUnitList().count(800), 1u) << c.what;
        EXPECT_EQ(deck->isDeckChanged(), c.moves) << c.what;
        EXPECT_EQ(deck->curHandOrder(), c.moves ? 0 : -1) << c.what;
    }
}

// The computer's card: its tile counted from its own side, one unit per
// linked unit numbered on from the local counter, a spell's effect sound.
TEST_F(SingleBattleTest, TheComputersCardIsQueuedFromItsOwnSide) {
    InstallScript({});
    Start(BattleModeType::Training, kMiddleOnlyAI);
    const StorageBattle& battle = StorageBattle::instance();
    const auto deck = User(kOpponent)->inGameUserData()->inGameDeckData();
    ASSERT_NE(deck, nullptr);
    std::shared_ptr<CardData> unitCard, spellCard;
    for (const auto& card : deck->cardDataList()) {
        const TableCardData* row = card->cardTableData();
        if (!row) continue;
        // A reference to one of the two pointers, so the next line fills the right one and keeps
        // the first card of each kind.
        auto& slot = row->unitSummonType() == UnitSummonType::Spell ? spellCard : unitCard;
        if (!slot) slot = card;
    }
    ASSERT_NE(unitCard, nullptr);
    ASSERT_EQ(battle.GetCardData(kOpponent, unitCard->cardNo()), unitCard);
    // The counter is read before the summon, because the units take their numbers from it.
    const uint64_t next = manager->localUnitSeqOnlySingle();
    const size_t queued = manager->spawnList().size();
    ASSERT_TRUE(manager->RequsetAISummon(kOpponent, LineType::Top, 1, unitCard.get(), 30'000'000));
    ASSERT_EQ(manager->spawnList().size(), queued + 1);
    const UnitSpawnData& spawn = manager->spawnList().back();
    const TableCardData& row = *unitCard->cardTableData();
    // Tiles are stored from the left and the opponent counts from the right: its tile 1 in a lane
    // of 9 is 9 - 1 - 1 = 7.
    EXPECT_EQ(spawn.tileNo(), StageManager::instance().GetTileCount(LineType::Top) - 1 - 1);
    EXPECT_EQ(spawn.unitNo(), unitCard->cardNo());
    EXPECT_EQ(spawn.spawnTimeTicks(), 30'000'000);
    EXPECT_EQ(spawn.summonSoundName(), row.startUnitSound());
    ASSERT_EQ(spawn.summonUnitList()->size(), row.unitLinkList().size());
    for (size_t k = 0; k < row.unitLinkList().size(); ++k) {
        EXPECT_EQ((*spawn.summonUnitList())[k]->seqNo(), next + k);
        EXPECT_EQ((*spawn.summonUnitList())[k]->tableNo(), row.unitLinkList()[k]);
    }
    // The counter has moved on by the number of linked units, so the next summon cannot reuse a
    // number.
    EXPECT_EQ(manager->localUnitSeqOnlySingle(), next + row.unitLinkList().size());
    // The deck comes from the opponent's row and may hold no spell, so this part runs when one is
    // found.
    if (spellCard) {
        ASSERT_TRUE(manager->RequsetAISummon(kOpponent, LineType::Top, 1, spellCard.get(), 30'000'000));
        EXPECT_EQ(manager->spawnList().back().summonSoundName(), spellCard->cardTableData()->startEffectSound());
    }
}

TEST_F(SingleBattleTest, OnlyTheOwnEmoticonsCountForTheQuest) {
    InstallScript({});
    Start(BattleModeType::LadderAI, kMiddleOnlyAI);
    std::vector<uint64_t> shown;
    manager->receiveEmoticonCallBack([&](uint64_t userNo, int, int) { shown.push_back(userNo); });
    // The player's own emoticon is shown through the same callback as a received one. Both appear
    // in the list, but one counts for the quest.
    manager->RequestEmoticon(2);
    manager->ReceiveEmoticon(kOpponent, 1, 3);
    EXPECT_EQ(shown, (std::vector<uint64_t>{kPlayer, kOpponent}));
    ASSERT_NE(manager->singleQuestProcess(), nullptr);
    EXPECT_EQ(manager->singleQuestProcess()->GetQuestTargetTypeToValue(QuestTargetType::NormalBattleEmoticonUse, 0), 1);
}

TEST_F(SingleBattleTest, TheTutorialBattleTracksNoQuestsAndSendsNothing) {
    InstallScript({});
    Start(BattleModeType::TutorialBattle, kMiddleOnlyAI);
    EXPECT_EQ(manager->singleQuestProcess(), nullptr);
    // With no quests and no request there is no reply to wait for, so the result is shown during
    // the stop itself.
    manager->BattleStop(false);
    EXPECT_EQ(normal.calls, 1);
    EXPECT_TRUE(sentPaths.empty());
}

TEST_F(SingleBattleTest, RegisteringGivesTheControllerASingleManager) {
    // The controller makes its manager through a maker that has to be registered first. The cast
    // then proves the type it made.
    RegisterSingleBattleManager();
    BattleController* controller = BattleController::instance();
    ASSERT_NE(controller, nullptr);
    controller->SetBattleManager(PlayMode::SINGLE);
    EXPECT_NE(dynamic_cast<SingleBattleManager*>(controller->battleManager()), nullptr);
    controller->ReleaseBattleManager();
}

// All open conditions met: the battle ends 2 s later through the early
// stop, the opponent's objects falling, and the story result follows the reply.
TEST_F(SingleBattleTest, MetStoryConditionsEndTheBattleTwoSecondsLater) {
    WriteSubStories();
    InstallScript({});
    std::vector<WorldStoryTriggerType> triggers;
    // The stage uses story speech, so the battle asks this maker for one. The recorder writes into
    // the list declared above, which outlives the battle's use of it here.
    BattleStorySpeech::Maker::Install([&](const TableSubStoryData*) {
        return std::make_unique<RecordingSpeech>(triggers);
    });
    // Stage 4 asks for one challenge, and the set-up counts that challenge. The condition is
    // therefore met as soon as the first frame checks it.
    Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, 4);
    EXPECT_EQ(triggers, std::vector<WorldStoryTriggerType>{WorldStoryTriggerType::NONE});
    ASSERT_NE(manager->storyBattleData(), nullptr);
    EXPECT_EQ(manager->customQuestTableData(),
              TableCustomDataManager::GetTableCustomData<TableCustomDataManager::QuestData>(
                  TableCustomDataManager::kQuestData))
        << "the story takes the quest index its conditions are checked with";
    ASSERT_NE(manager->storyBattleData()->subData(), nullptr);
    EXPECT_FALSE(manager->storyBattleData()->subData()->GetIndexToClearConditionState(0)) << "a fresh record";
    Frame(0.1);
    ASSERT_TRUE(manager->storyBattleData()->checkBattleEndImmediately());
    const int64_t endAt = manager->storyBattleData()->battleEndImmediatelyTimeTicks();
    // 20'000'000 ticks are 2 s, counted from the play time of the frame that found the conditions
    // met.
    EXPECT_EQ(endAt, manager->battleTimer().playTimeTicks() + 20'000'000);
    while (manager->playState() == PlayState::PLAYING && manager->battleTimer().playTimeTicks() <= endAt) Frame(0.1);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    // The end comes in the first step past the set time, not on it, so the play time has to be
    // strictly greater.
    EXPECT_GT(manager->battleTimer().playTimeTicks(), endAt);
    ASSERT_EQ(sentPaths, std::vector<std::string>{"battle/end"});
    EXPECT_EQ(sentBodies[0]["battleType"], 100);
    // An early end does not make the battle a win: the result still comes from placements and
    // tiles.
    EXPECT_EQ(sentBodies[0]["gameResult"], static_cast<int>(GameResult::Draw)) << "placements and tiles are even";
    replies.front()(HTTPResponse::Parse(R"({"battleType": 100, "shopItemNo": 4, "goldRewardQty": 12})"));
    ASSERT_EQ(storyResults.size(), 1u);
    EXPECT_EQ(storyResults[0], std::make_pair(GameResult::Draw, 12));
    EXPECT_EQ(storySeen, manager->storyBattleData());
}

// The story reply: a record the reply completes plays the stage's speech of
// a cleared mission and logs the first clear with the stored try count; a
// repeat battle's win logs the repeat clear; a record left incomplete does
// neither.
TEST_F(SingleBattleTest, TheStoryReplyPlaysTheClearedMissionAndLogsTheClear) {
    struct Case {
        const char* reply;
        int subStoryNo;
        const char* heldRecord;   // the account's record before the battle, or none
        const char* replyRecord;  // the record the reply brings, or none
        int enemiesDestroyed;
        bool missionClear;
        std::vector<std::string> events;
    };
    // Builds the account's record of a stage as the server would send it. The first condition is
    // always met, the other two follow the complete flag, and isCleared says whether the first
    // clear was taken already.
    const auto record = [](int no, bool complete, bool rewardTaken) {
        const std::string cond = complete ? "true" : "false";
        return std::string(R"({"userNo": 0, "storyNo": )") + std::to_string(no) + R"(, "firstCond": true, "secondCond": )" +
               cond + R"(, "thirdCond": )" + cond + R"(, "isCleared": )" + (rewardTaken ? "true" : "false") + "}";
    };
    const std::string firstClear = record(4, true, false), incomplete = record(4, false, false),
                      repeat = record(6, true, true);
    // The records stay with the account from case to case: stage 4's is
    // incomplete when the completing battle starts, stage 6's (the first
    // clear long taken) held before either repeat battle.
    const Case cases[] = {
        {"leaves it incomplete", 4, nullptr, incomplete.c_str(), 0, false, {}},
        {"completes the stage", 4, nullptr, firstClear.c_str(), 0, true, {"QUADDLELog_StageFirstClear4"}},
        {"a repeat battle won", 6, repeat.c_str(), repeat.c_str(), 1, false, {"QUADDLELog_RepeatStageClear"}},
        {"a repeat battle drawn", 6, repeat.c_str(), repeat.c_str(), 0, false, {}},
    };
    WriteSubStories();
    QVConfigHandler::instance().configData().devMode = 6;
    // The analytics service has to be running before the first battle, because the test reads back
    // the events logged there.
    FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    // The try count is stored under a key that ends in the user number, here 0 for the player. The
    // first clear event must give back this 3.
    QVPlayerPrefs::SetInt(std::string(QVConst::LATEST_SUB_STORY_TRY_COUNT_KEY) + "0", 3);
    for (const Case& c : cases) {
        std::vector<WorldStoryTriggerType> triggers;
        BattleStorySpeech::Maker::Install([&](const TableSubStoryData*) {
            return std::make_unique<RecordingSpeech>(triggers);
        });
        // The repeat cases need the first clear on the account before Start, so that their win
        // counts as a repeat.
        if (c.heldRecord) StorageUser::instance().SetSubStoryData(HTTPResponse::Parse(c.heldRecord));
        StorageUser::instance().SetAvaliableSubStoryNo(4);
        replies.clear();
        storyResults.clear();
        InstallScript({});
        Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, c.subStoryNo);
        // Start already plays an opening trigger when the stage has speech. Clearing the list
        // leaves what the reply causes.
        triggers.clear();
        // One fallen placement makes the battle a win; with none it ends even, as a draw. This
        // alone separates the last two cases.
        for (int i = 0; i < c.enemiesDestroyed; ++i) manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, LineType::Top);
        // The service keeps the events of all cases, so the test remembers where this one begins
        // and compares the events after it.
        const size_t eventsBefore = platform::MobileAnalyticsService::Current().loggedEvents().size();
        manager->BattleStop(false);
        ASSERT_EQ(replies.size(), 1u) << c.reply;
        replies.front()(HTTPResponse::Parse(std::string(R"({"battleType": 100, "subStorys": [)") + c.replyRecord + "]}"));
        EXPECT_EQ(storyResults.size(), 1u) << c.reply;
        EXPECT_EQ(triggers == std::vector<WorldStoryTriggerType>{WorldStoryTriggerType::MissionClear}, c.missionClear)
            << c.reply;
        const auto logged = platform::MobileAnalyticsService::Current().loggedEvents();
        std::vector<std::string> names;
        for (size_t i = eventsBefore; i < logged.size(); ++i) names.push_back(logged[i].name);
        EXPECT_EQ(names, c.events) << c.reply;
        if (!names.empty()) {
            // The two events carry different details: a first clear its try count of 3, a repeat
            // clear the stage number 6.
            const auto& [key, value] = c.subStoryNo == 4 ? std::pair{"count", "3"} : std::pair{"stage", "6"};
            EXPECT_EQ(logged.back().parameters.at(key), value) << c.reply;
        }
        StorageBattle::instance().setIsEndDirection(false);
    }
}

TEST_F(SingleBattleTest, AConditionWithoutImmediateCompletionNeverEndsEarly) {
    WriteSubStories();
    InstallScript({});
    Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, 3);
    EXPECT_EQ(manager->storySpeechProcess(), nullptr) << "the stage uses no story speech";
    // Five seconds are well past the 2 s after which a met condition would end the battle.
    for (int i = 0; i < 50; ++i) Frame(0.1);
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    EXPECT_FALSE(manager->storyBattleData()->checkBattleEndImmediately());
}

// A selected-card condition whose stage lists no sub value, or no value, to
// reach: the battle reads no goal past the stage's lists and plays on.
TEST_F(SingleBattleTest, AConditionWithoutItsValuesIsPlayedWithoutReadingPastTheLists) {
    for (const int subStoryNo : {7, 8}) {
        SCOPED_TRACE(subStoryNo);
        Reset();
        WriteSubStories();
        InstallScript({});
        Start(BattleModeType::StoryWorld1, kMiddleOnlyAI, subStoryNo);
        ASSERT_NE(manager->storyBattleData(), nullptr);
        const TableSubStoryData* row = manager->storyBattleData()->subTableData();
        ASSERT_NE(row, nullptr);
        // Confirms that the -1 cell really left the list empty: stage 7 lacks the sub value, stage
        // 8 the value. Without this the frames below would not test the missing entry.
        ASSERT_TRUE((subStoryNo == 7 ? row->firstClearConditionalSubValueList() : row->firstClearConditionalValueList())
                        .empty());
        for (int i = 0; i < 10; ++i) Frame(0.1);
        EXPECT_EQ(manager->playState(), PlayState::PLAYING);
        EXPECT_FALSE(manager->storyBattleData()->checkBattleEndImmediately()) << "143 completes nothing at once";
    }
}

// Gold rush: 8 tiles at 10 gold, 2 destroyed at 50 and 30.5 s left at 5 a second; a reply's counts past what
// the gold can hold (2^53 ms left, the most tiles an int holds) give the most gold an int holds.
TEST_F(SingleBattleTest, GoldRushRewardsAreComputedFromTheReply) {
    // The old reward rows are taken out first, so the rows added below do not stand beside rows
    // with the same numbers.
    std::string shopItems = RepositorySheetWithout("tabledata/801_ShopItem", {91, 92, 93});
    for (const auto& [no, gold] : {std::pair{91, 10}, {92, 50}, {93, 5}}) {
        // The gold amount is cell 13 counted from 0. The loop after it fills cells 14 to 67,
        // giving a row of 68 cells.
        shopItems += std::to_string(no) + "\t1\t0\t0\t0\t0\t0\t20001\tshop/\tgold_s\t-1\t0\t0\t" + std::to_string(gold);
        for (int i = 14; i < 68; ++i) shopItems += "\t-1";
        shopItems += '\n';
    }
    WriteSheet("tabledata/801_ShopItem", shopItems);
    InstallScript({});
    Start(BattleModeType::GoldRush, kMiddleOnlyAI);
    manager->BattleStop(false);
    ASSERT_EQ(replies.size(), 1u);
    // 8 tiles x 10 = 80 and 2 placements x 50 = 100. The 30'500 ms are shown as 30.5 s but paid as
    // 30 whole seconds x 5 = 150.
    replies.front()(HTTPResponse::Parse(
        R"({"battleType": 14, "tilePoint": 8, "destroyedCount": 2, "remainingTime": 30500})"));
    EXPECT_EQ(goldRush, (std::vector<int>{80, 100, 150}));
    EXPECT_FLOAT_EQ(goldRushSeconds, 30.5f);
    // The same handler is answered again with huge counts. Tile and time gold stop at the largest
    // int instead of wrapping round, while the 100 for the placements stays exact.
    replies.front()(HTTPResponse::Parse(
        R"({"battleType": 14, "tilePoint": 2147483647, "destroyedCount": 2, "remainingTime": 9007199254740992})"));
    EXPECT_EQ(goldRush, (std::vector<int>{INT_MAX, 100, INT_MAX}));
}

// Without the reward rows each unit value is -2, logged, and the result still shows.
TEST_F(SingleBattleTest, GoldRushWithoutRewardRowsStillShowsTheResult) {
    // Takes away all three unit values, so each of the products below uses -2.
    WriteSheet("tabledata/801_ShopItem", RepositorySheetWithout("tabledata/801_ShopItem", {91, 92, 93}));
    InstallScript({});
    Start(BattleModeType::GoldRush, kMiddleOnlyAI);
    manager->BattleStop(false);
    ASSERT_EQ(replies.size(), 1u);
    engine::LogCapture log;
    replies.front()(HTTPResponse::Parse(
        R"({"battleType": 14, "tilePoint": 8, "destroyedCount": 2, "remainingTime": 30500})"));
    // The counts are still applied to the missing value: -16 for 8 tiles, -4 for 2 placements and
    // -60 for 30 whole seconds.
    EXPECT_EQ(goldRush, (std::vector<int>{8 * -2, 2 * -2, 30 * -2}));
    EXPECT_TRUE(log.Contains("gold rush reward row is missing. shopItemTableNo= 91"));
}

TEST_F(SingleBattleTest, AReplyAfterTheBattleWasLeftIsIgnored) {
    InstallScript({});
    Start(BattleModeType::LadderAI, kMiddleOnlyAI);
    manager->BattleStop(false);
    ASSERT_EQ(replies.size(), 1u);
    // Leaves the battle while its request is still open. The kept handler outlives the manager and
    // must notice that it is gone; the result record lives in the fixture, so a call would still
    // be seen.
    manager.reset();
    replies.front()(HTTPResponse::Parse(R"({"battleType": 13})"));
    EXPECT_EQ(normal.calls, 0);
}

}  // namespace
