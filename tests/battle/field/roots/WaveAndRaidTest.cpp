/*
 * Checks the rules of wave and world-raid battles: how damage becomes score, which round is
 * current, when queued spawns reach the field, and how a raid ends and reports its result. The
 * wave rules are mostly tried on static functions or a manager made by hand, while the raid tests
 * load a whole scene and drive it with RunFor. The raid fixture stands in for the server by
 * storing request bodies and reply handlers, so a reply arrives when a test calls the handler.
 * Battle times are ticks, 10,000,000 to a second, whereas round records hold milliseconds.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "FieldSceneFixture.h"
#include "RecordingFieldInterface.h"
#include "battle/field/BattleFieldInterface.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/field/roots/WaveBattleFieldRoot.h"
#include "battle/field/roots/WorldRaidBattleFieldRoot.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/objects/InGameUnitData.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "engine/Log.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/replay/ReplayBattleData.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "tables/battle/TableBattleRule.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "tables/battle/TableWave.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// The wave manager's spawn pipeline, open to the test.
class OpenWaveManager : public WaveMultiBattleManager {
public:
    using WaveMultiBattleManager::UpdateUnitSpawnData;
    // Queues one spawn of card 101 for user 1 on the middle line, holding a single unit. The test
    // finds that unit in fieldUnitList by seq, so each call needs a number of its own.
    void Queue(int64_t spawnTimeTicks, uint64_t seq) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      0.0f, 0.0f, 1));
        PushUnitSpawnData(UnitSpawnData(1, 0, 101, units, spawnTimeTicks, 1, LineType::Middle, 0, "", 0, 1,
                                        UnitSpawnType::None, 0));
    }
};

class WaveAndRaidTest : public testsupport::FieldSceneFixture {};

TEST_F(WaveAndRaidTest, WaveScoresWeighTheDamageTakenByCampsAndGuardians) {
    EditSheetCell("tabledata/241_Wave", 2, "castleDamagePercentage", "150");
    EditSheetCell("tabledata/241_Wave", 3, "guardianDamagePercentage", "-20");
    // Row 2 keeps the sheet's own guardian percentage, so the expected 30 for 10,000 guardian
    // damage rests on the table data and moves if that cell changes.
    const TableWaveData* wave = TableWave::GetData(2);
    ASSERT_TRUE(wave);
    struct Case {
        uint64_t damage;
        UnitSummonType type;
        uint64_t score;
    };
    // Damage is cut to whole hundreds before the percentage applies. At 150 percent 250,000 gives
    // 2,500 and then 3,750; 199 gives 1, then 1.5 cut to 1; 99 gives 0. Weighting first would make
    // 199 score 2 and 99 score 1. Plain units add nothing.
    for (const Case& c : {Case{250'000, UnitSummonType::Camp, 3'750}, Case{199, UnitSummonType::Camp, 1},
                          Case{99, UnitSummonType::Camp, 0}, Case{10'000, UnitSummonType::Guardian, 30},
                          Case{10'000, UnitSummonType::Unit, 0}})
        EXPECT_EQ(WaveMultiBattleManager::WeightedScore(c.damage, c.type, wave), c.score) << c.damage;
    EXPECT_EQ(WaveMultiBattleManager::WeightedScore(10'000, UnitSummonType::Camp, nullptr), 0u);
    // A negative percentage widened to 64 unsigned bits would score about 1.8e17 for 10,000 damage: it counts as 0.
    ASSERT_TRUE(TableWave::GetData(3));
    EXPECT_EQ(WaveMultiBattleManager::WeightedScore(10'000, UnitSummonType::Guardian, TableWave::GetData(3)), 0u);
}

TEST_F(WaveAndRaidTest, TheCurrentRoundIsTheFirstNotEndedYet) {
    Protocol::BattleRound first, second;
    first.RoundNo = 1;
    first.StartTime = 0;
    first.EndTime = 60'000;
    second.RoundNo = 2;
    second.StartTime = 60'000;
    second.EndTime = 120'000;
    const std::vector<std::shared_ptr<BattleRoundData>> rounds = {std::make_shared<BattleRoundData>(first),
                                                                  std::make_shared<BattleRoundData>(second)};
    // The result is an index into the list, not a RoundNo. The first round ends at 60,000 ms,
    // which is 600,000,000 ticks, and it is still current at that very tick; 50 ms later the
    // second one is.
    EXPECT_EQ(WaveMultiBattleManager::CurrentRoundIndexAt(rounds, 600'000'000), 0);
    EXPECT_EQ(WaveMultiBattleManager::CurrentRoundIndexAt(rounds, 600'500'000), 1);
    // At 130 s both rounds are over and the last one stays current. An empty list gives -1, so a
    // caller has to test the index before using it.
    EXPECT_EQ(WaveMultiBattleManager::CurrentRoundIndexAt(rounds, 1'300'000'000), 1);
    EXPECT_EQ(WaveMultiBattleManager::CurrentRoundIndexAt({}, 0), -1);
}

// A replay's round record gives its number and its millisecond times as ticks; a replay records no scores.
TEST_F(WaveAndRaidTest, ARecordedRoundTakesItsNumberAndTimesFromTheReplaysRecord) {
    Replay::ReplayBattleRound record;
    record.RoundNo = 2;
    record.StartTime = 60'000;
    record.EndTime = 120'500;
    // The braces matter: with round brackets in their place this line would declare a function
    // called round instead of building a value.
    const BattleRoundData round{ReplayBattleRoundData(record)};
    EXPECT_EQ(round.no(), 2);
    EXPECT_EQ(round.startTimeTicks(), 600'000'000);
    EXPECT_EQ(round.endTimeTicks(), 1'205'000'000);
    EXPECT_FALSE(round.scores().has_value());
}

// A round's times the server sent past what ticks hold stay the farthest moments instead of wrapping round: a round
// ending far ahead stays the current one, where its wrapped end read as long over and the next round was taken.
TEST_F(WaveAndRaidTest, ARoundsTimesPastWhatTicksHoldStayTheFarthestMoments) {
    // At 10,000 ticks to the millisecond this is about 9.0e19 ticks, while int64_t ends near
    // 9.2e18, so the conversion has to clamp in both directions.
    constexpr int64_t kFarMs = 9'007'199'254'740'991;
    Protocol::BattleRound far;
    far.StartTime = kFarMs;
    far.EndTime = -kFarMs;
    const BattleRoundData round(far);
    EXPECT_EQ(round.startTimeTicks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(round.endTimeTicks(), std::numeric_limits<int64_t>::min());
    Replay::ReplayBattleRound recordedFar;
    recordedFar.RoundNo = 1;
    recordedFar.EndTime = kFarMs;
    const BattleRoundData recorded{ReplayBattleRoundData(recordedFar)};
    EXPECT_EQ(recorded.endTimeTicks(), std::numeric_limits<int64_t>::max()) << "a replay's round converts alike";

    Protocol::BattleRound first, second;
    first.RoundNo = 1;
    first.StartTime = 0;
    first.EndTime = kFarMs;
    second.RoundNo = 2;
    second.StartTime = 60'000;
    second.EndTime = 120'000;
    const std::vector<std::shared_ptr<BattleRoundData>> rounds = {std::make_shared<BattleRoundData>(first),
                                                                  std::make_shared<BattleRoundData>(second)};
    // The first round's end is clamped to the largest tick, so all three moments fall before it.
    // The second and third would pick index 1 if that end had wrapped to a negative number.
    for (const int64_t timeTicks : {int64_t{0}, int64_t{600'000'000}, int64_t{1'300'000'000}})
        EXPECT_EQ(WaveMultiBattleManager::CurrentRoundIndexAt(rounds, timeTicks), 0) << timeTicks;
}

TEST_F(WaveAndRaidTest, WaveSpawnsWaitUntilASecondAheadAndALateOneAsksForAResync) {
    StageManager::instance().InitStage(LadderTier::Show9, BattleModeType::Wave, 2);
    StorageBattle::instance().SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
    auto manager = BattleManagerBase::Create<OpenWaveManager>();
    manager->InitializeBattleManager();
    const int64_t now = 100'000'000;
    // One spawn is due 1.2 s ahead and the other 0.9 s ahead, one on either side of the one-second
    // limit.
    manager->Queue(now + 12'000'000, 51);
    manager->Queue(now + 9'000'000, 52);
    std::vector<int64_t> lateAt;
    const auto late = [&](int64_t ticks) { lateAt.push_back(ticks); };
    manager->UpdateUnitSpawnData(500'000, now, false, late);
    EXPECT_EQ(manager->spawnList().size(), 1u) << "1.2 s ahead stays queued";
    EXPECT_EQ(manager->fieldUnitList().count(52), 1u);
    // With the clock 0.2 s further on, spawn 51 is exactly 1.0 s ahead and is let through, so the
    // limit itself counts as near enough.
    manager->UpdateUnitSpawnData(500'000, now + 2'000'000, false, late);
    EXPECT_TRUE(manager->spawnList().empty());
    EXPECT_EQ(manager->fieldUnitList().count(51), 1u);

    manager->Queue(now + 2'400'000, 53);
    manager->UpdateUnitSpawnData(500'000, now + 2'000'000, false, late);
    // Spawn 53 is 400,000 ticks ahead, less than one step of 500,000. The reported tick equals its
    // due time less one step: 2,400,000 - 500,000 = 1,900,000 after now. The spawn stays in the
    // queue, as the size below shows.
    EXPECT_EQ(lateAt, (std::vector<int64_t>{now + 1'900'000})) << "40 ms ahead is too late";
    EXPECT_EQ(manager->spawnList().size(), 1u);
}

TEST_F(WaveAndRaidTest, TheWaveSceneBuildsItsFieldButNeverTakesTouches) {
    // The maker is installed before SetBattleManager needs a manager for the wave play mode, and
    // the mode, rule and room are stored before the scene loads.
    BattleController::WaveBattleManagerMaker::Install([] { return BattleManagerBase::Create<WaveMultiBattleManager>(); });
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Wave, 2);
    StorageBattle::instance().SetRoomData(1, 0, {}, 1);
    BattleController::instance()->SetBattleManager(PlayMode::WAVE_BATTLE);
    LoadBattleScene(10, "WaveInGame");
    auto* root = FieldRoot<WaveBattleFieldRoot>();
    ASSERT_TRUE(root && root->fieldObject());
    EXPECT_FALSE(root->isInitialize()) << "a touch cannot hurry the start directing";

    auto ui = std::make_shared<testsupport::RecordingFieldInterface>();
    // Installed after the scene has loaded, so handCalls holds what the two skips below cause and
    // nothing from the loading.
    BattleFieldInterface::Install(ui);
    root->StartDirectionSkip();
    root->StartDirectionSkip();
    EXPECT_EQ(ui->handCalls, std::vector<std::string>{"wave start skip"}) << "the hand's start directing is hurried once";
}

// Runs a raid scene with the network replaced. A test follows a result in two stages: the request
// body in sentBodies as soon as the raid ends, then an entry in results once the test has called
// the stored reply handler.
class WorldRaidSceneTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        RegisterWorldRaidBattleManager();
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::WorldRaid, 3);
        battle.SetAIData(1, "raid-token", false);
        battle.SetPlayMode(PlayMode::WORLD_RAID);
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::WorldRaid, 3);
        LoadBattleScene(9, "WorldRaidInGame");
        root = FieldRoot<WorldRaidBattleFieldRoot>();
        ASSERT_TRUE(root && Manager());
        // Body and handler are stored together, so replies[i] answers sentBodies[i]. Tests that
        // check just the request leave the handler uncalled.
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            sentBodies.push_back(request.ToJsonText());
            replies.push_back(std::move(onReply));
        });
        // static_cast does no check at run time; it relies on the raid manager having been
        // registered at the top of SetUp.
        raid = static_cast<WorldRaidBattleManager*>(Manager());
        raid->worldRaidGameResultCallBack([this](GameResult result, uint64_t score,
                                                 const std::map<uint64_t, uint64_t>& byCard, int total, int points) {
            results.push_back({result, score, byCard, total, points});
        });
    }
    // One call of the result callback. byCard maps a card's sequence number to the score its
    // damage earned, in the same units as score.
    struct Result {
        GameResult result;
        uint64_t score;
        std::map<uint64_t, uint64_t> byCard;
        int total, points;
    };
    WorldRaidBattleFieldRoot* root = nullptr;
    WorldRaidBattleManager* raid = nullptr;
    std::vector<std::string> sentBodies;
    std::vector<GameInfoNetManager::ReplyHandler> replies;
    std::vector<Result> results;
};

TEST_F(WorldRaidSceneTest, TheScoreIsTheBossDamageInTableUnitsAndTheRepliedTotalsReachTheResult) {
    RunFor(0.2);
    const std::shared_ptr<InGameCampData> boss = raid->curBattleRaidBossData();
    ASSERT_TRUE(boss);
    // The third argument is the damage and the sixth the card that dealt it. The sum is 12,300 +
    // 45 + 54 = 12,399, which is 123 in units of 100. Per card, 12,300 gives 123, while 45 and 54
    // each give 0.
    boss->UpdateHp(0, 0, 12'300, 0, 0, 900, 0, std::nullopt);
    boss->UpdateHp(0, 0, 45, 0, 0, 901, 0, std::nullopt);
    boss->UpdateHp(0, 0, 54, 0, 0, 902, 0, std::nullopt);
    raid->BattleEnd(GameResult::Win);
    ASSERT_EQ(replies.size(), 1u);
    const auto body = nlohmann::json::parse(sentBodies.front());
    EXPECT_EQ(body.at("score"), 123);
    EXPECT_EQ(body.at("battleType"), 18);
    EXPECT_EQ(body.at("token"), "raid-token");
    // Answers as the server would. The total of 5000 comes from this reply, while score and
    // byCard, which the reply lacks, come from the battle itself.
    replies.front()(HTTPResponse::Parse(R"({"battleType": 18, "totalScore": 5000})"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].score, 123u);
    EXPECT_EQ(results[0].byCard, (std::map<uint64_t, uint64_t>{{900, 123}, {901, 0}, {902, 0}}));
    EXPECT_EQ(results[0].total, 5000);
}

TEST_F(WorldRaidSceneTest, ThePlayersOwnCampFallingStillEndsTheRaidAsAWin) {
    RunFor(0.2);
    std::shared_ptr<InGameObjDataBase> ownCamp;
    // The sides are told apart by isAlly, since the boss is a camp too. A failed cast would leave
    // ownCamp null, which the assertion below catches.
    for (const auto& [seq, object] : Manager()->fieldUnitList())
        if (object->summonType() == UnitSummonType::Camp && object->isAlly())
            ownCamp = std::dynamic_pointer_cast<InGameObjDataBase>(object);
    ASSERT_TRUE(ownCamp);
    // The raid ends inside this call: state and request are checked with no time run in between.
    // The result is a plain Win, not the CastleWin that the boss's fall gives.
    raid->DestroyUnit(ownCamp, 0);
    EXPECT_EQ(Manager()->playState(), PlayState::GAME_RESULT);
    ASSERT_EQ(sentBodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sentBodies.front()).at("gameResult"), static_cast<int>(GameResult::Win));
}

TEST_F(WorldRaidSceneTest, ADraggedCardIsSummonedAgainstTheBoss) {
    EXPECT_EQ(Manager()->playState(), PlayState::PLAYING);
    RunFor(0.2);
    auto* raid = static_cast<WorldRaidBattleManager*>(Manager());
    EXPECT_TRUE(raid->isBossDataSetting()) << "the computer's camp is the boss";

    const auto me = StorageBattle::instance().GetMyUserData();
    // Card 101 costs 3 mana, so 10 is enough whatever had built up by now. The card is made by
    // hand, so the test does not depend on what was drawn.
    me->inGameUserData()->SetManaValue(10);
    Manager()->setSelectedCardData(std::make_shared<CardData>(900, 101, 1, 1, 0, 0, 0, 0));
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    EXPECT_FALSE(Manager()->selectedCardData());
    // Long enough to cover the 1.2 s between asking for a summon and its spawn.
    RunFor(2.0);
    size_t mine = 0;
    for (const auto& [seq, object] : Manager()->fieldUnitList())
        mine += object->userNo() == StorageBattle::instance().myUserNo() && object->summonType() == UnitSummonType::Unit;
    EXPECT_EQ(mine, 1u);
}

// The raid's field takes its mana rates from the battle rule.
TEST_F(WorldRaidSceneTest, TheRaidTakesItsManaRatesFromTheRule) {
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    ASSERT_TRUE(rule);
    // Were the two rates equal, the checks below would pass even with the normal and burning rates
    // swapped.
    ASSERT_NE(rule->increaseMana(), rule->burningIncreaseMana());
    // The rule gives mana per second, and a second is 10,000,000 ticks, hence the division.
    EXPECT_FLOAT_EQ(Manager()->increaseManaRatePerTick(), rule->increaseMana() / 10'000'000.0f);
    EXPECT_FLOAT_EQ(Manager()->increaseManaUnderOneMinRatePerTick(), rule->burningIncreaseMana() / 10'000'000.0f);
}

// A card summoned on the raid's field shows its summon a second after the
// moment it was asked for, whatever the spawn's own delay.
TEST_F(WorldRaidSceneTest, ASummonedCardShowsItsSummonASecondAfterItWasAsked) {
    auto ui = std::make_shared<testsupport::RecordingFieldInterface>();
    BattleFieldInterface::Install(ui);
    RunFor(0.2);
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(10);
    // The queue may already hold other spawns, so the check is for one more than before rather
    // than for a fixed size.
    const size_t queued = Manager()->spawnList().size();
    Manager()->setSelectedCardData(std::make_shared<CardData>(900, 101, 1, 1, 0, 0, 0, 0));
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_EQ(Manager()->spawnList().size(), queued + 1);
    // Works back to the moment of asking: the spawn time is that moment plus the configured
    // latency. Asked at tick t with a latency of 12,000,000, the unit spawns at t + 12,000,000 and
    // the summon is shown for t + 10,000,000.
    const int64_t askedAt =
        Manager()->spawnList().back().spawnTimeTicks() - InGameBattleConfig::instance().adjustSpawnTimeTicks();
    // With a latency of exactly one second the shown time and the spawn time would match, and the
    // test could not tell which one was used.
    ASSERT_NE(InGameBattleConfig::instance().adjustSpawnTimeTicks(), 10'000'000);
    EXPECT_EQ(ui->progressSpawnTicks, (std::vector<int64_t>{askedAt + 10'000'000}));
    EXPECT_EQ(ui->shownCosts, (std::vector<int>{3}));
    EXPECT_TRUE(Manager()->IsSummonRequestAble()) << "the request ends with the summon shown";
}

TEST_F(WorldRaidSceneTest, TheFieldTurnsGrayOnceInAThirdOfASecond) {
    ASSERT_FALSE(root->isApplyShader());
    root->ApplyGrayScaleShader();
    ASSERT_TRUE(root->isApplyShader());
    engine::Renderer* renderer = root->fieldObject()->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->material().shader, "Sprites/GrayScale");
    EXPECT_FLOAT_EQ(renderer->material().floats.at("_EffectAmount"), 0);
    // Frames of 0.05 s. After 0.2 s the fade is still under way; after 0.4 s it is past its third
    // of a second. The directing value then stands at 100 while the shader's own amount runs from
    // 0 to 1.
    RunFor(0.2, 0.05);
    EXPECT_LT(root->mapShaderDirectingValue(), 100);
    RunFor(0.2, 0.05);
    EXPECT_EQ(root->mapShaderDirectingValue(), 100);
    EXPECT_FLOAT_EQ(renderer->material().floats.at("_EffectAmount"), 1);
    // 0.5 is a marker: a restarted fade, or a finished one still writing, would replace it during
    // the next run.
    renderer->material().floats["_EffectAmount"] = 0.5f;
    root->ApplyGrayScaleShader();
    RunFor(0.1);
    EXPECT_FLOAT_EQ(renderer->material().floats.at("_EffectAmount"), 0.5f) << "applied once, and the fade has ended";
}

// A root whose field is not built yet has no renderers to turn gray: the
// banner's call does nothing and a call after the field's set-up still
// applies. A renderer gone before the call is passed over.
TEST_F(WorldRaidSceneTest, TheGrayScaleWaitsForTheFieldAndPassesOverGoneRenderers) {
    // Initialize does nothing here, so adding the component leaves the field unbuilt and the test
    // chooses when BattleFieldInitialize runs.
    class UnbuiltRaidRoot : public WorldRaidBattleFieldRoot {
    public:
        void Initialize() override {}
    };
    const auto makeRoot = [] { return engine::GameObject::Create("UnbuiltRaidRoot")->AddComponent<UnbuiltRaidRoot>(); };
    auto* late = makeRoot();
    late->ApplyGrayScaleShader();
    // The early call must not set the flag. Gray is applied once, so a flag set here would make
    // the call after the set-up do nothing.
    EXPECT_FALSE(late->isApplyShader()) << "no renderer list yet";
    ASSERT_TRUE(late->BattleFieldInitialize());
    late->ApplyGrayScaleShader();
    ASSERT_TRUE(late->isApplyShader());
    engine::Renderer* renderer = late->fieldObject()->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->material().shader, "Sprites/GrayScale");

    auto* bare = makeRoot();
    ASSERT_TRUE(bare->BattleFieldInitialize());
    // The renderers are destroyed after the set-up, so the root has already gathered a list whose
    // entries are now gone.
    for (engine::Renderer* gone : bare->fieldObject()->GetComponentsInChildren<engine::Renderer>(true))
        engine().DestroyImmediate(gone);
    bare->ApplyGrayScaleShader();
    EXPECT_TRUE(bare->isApplyShader()) << "the renderers gone are passed over";
    RunFor(0.5, 0.05);
    EXPECT_EQ(bare->mapShaderDirectingValue(), 100) << "and the fade writes to none of them";
}

TEST_F(WorldRaidSceneTest, TheFirstFallenGuardianClearsTheEnemyFieldAndTheSecondStunsTheBoss) {
    RunFor(0.2);
    const uint64_t computer = StorageBattle::instance().GetEnemiesList()->front()->userNo();
    const auto card = StorageBattle::instance().GetCardData(computer, 11);
    ASSERT_TRUE(card);
    // Asks for the computer's unit 0.1 s ahead of the battle clock, so the 0.5 s run below brings
    // it onto the field. card keeps the data alive while the raw pointer is passed.
    ASSERT_TRUE(Manager()->RequsetAISummon(computer, LineType::Middle, 1, card.get(),
                                           Manager()->battleTimer().playTimeTicks() + 1'000'000));
    RunFor(0.5);
    std::vector<std::shared_ptr<InGameObjDataBase>> guardians;
    std::vector<std::shared_ptr<InGameSummonDataBase>> enemyUnits;
    // Collects first and destroys later, so the list is not changed while it is being walked. The
    // shared pointers also keep the fallen objects readable for the checks at the end.
    for (const auto& [seq, object] : Manager()->fieldUnitList()) {
        if (object->isAlly()) continue;
        if (object->summonType() == UnitSummonType::Guardian)
            guardians.push_back(std::dynamic_pointer_cast<InGameObjDataBase>(object));
        if (object->summonType() == UnitSummonType::Unit) enemyUnits.push_back(object);
    }
    ASSERT_EQ(guardians.size(), 2u) << "the raid places every lane";
    ASSERT_FALSE(enemyUnits.empty());
    raid->DestroyUnit(guardians[0], 0);
    // Compares by the order of the enum, so a unit that has gone on to a state after Dead passes
    // as well.
    for (const auto& unit : enemyUnits) EXPECT_GE(static_cast<int>(unit->state()), static_cast<int>(UnitState::Dead));
    // Zero here shows that the first guardian's fall did not stun the boss; just the second one
    // starts the groggy time.
    EXPECT_EQ(raid->curBattleRaidBossData()->groggyTimeTicks(), 0);
    raid->DestroyUnit(guardians[1], 0);
    EXPECT_GT(raid->curBattleRaidBossData()->groggyTimeTicks(), 0);
    EXPECT_EQ(Manager()->GetPlacementDestroyedCount(guardians[0]->teamDirection()), 2);
    EXPECT_EQ(Manager()->playState(), PlayState::PLAYING);
}

// The raid is not lost to the clock: the time running out with the boss
// alive is a Win scored by the damage dealt so far, sent once.
TEST_F(WorldRaidSceneTest, TheClockRunningOutWinsWithTheDamageSoFar) {
    RunFor(0.2);
    const std::shared_ptr<InGameCampData> boss = raid->curBattleRaidBossData();
    ASSERT_TRUE(boss);
    boss->UpdateHp(0, 0, 12'300, 0, 0, 900, 0, std::nullopt);
    engine::LogCapture log;
    BattleTimer& clock = Manager()->battleTimer();
    // One tick short of the end, so the next frame runs the clock out.
    clock.SetPlayTime(clock.totalTimeTicks() - 1);
    RunFor(0.2);
    EXPECT_EQ(Manager()->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(clock.timerState(), BattleTimer::TimerState::Pause);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection());
    EXPECT_TRUE(log.Contains("-------------------------------Time Out---"));
    // More time after the end, so that a second result would have the chance to be sent before the
    // count.
    RunFor(0.2);
    ASSERT_EQ(sentBodies.size(), 1u) << "one result";
    const auto timeOut = nlohmann::json::parse(sentBodies.front());
    EXPECT_EQ(timeOut.at("gameResult"), static_cast<int>(GameResult::Win));
    EXPECT_EQ(timeOut.at("score"), 123);
}

// The first end decides the raid and is reported once: the boss falling in
// the frame in which the clock runs out is no time-out win as well, and the
// player's camp falling after it is no second result.
TEST_F(WorldRaidSceneTest, TheFirstEndDecidesTheRaidAndIsReportedOnce) {
    RunFor(0.2);
    const std::shared_ptr<InGameCampData> boss = raid->curBattleRaidBossData();
    ASSERT_TRUE(boss);
    std::shared_ptr<InGameObjDataBase> ownCamp;
    for (const auto& [seq, object] : Manager()->fieldUnitList())
        if (object->summonType() == UnitSummonType::Camp && object->isAlly())
            ownCamp = std::dynamic_pointer_cast<InGameObjDataBase>(object);
    ASSERT_TRUE(ownCamp);
    BattleTimer& clock = Manager()->battleTimer();
    // One step before the end, and a frame longer than a step: the frame in
    // which the clock runs out also runs the step that fells the boss.
    clock.SetPlayTime(clock.totalTimeTicks() - 500'000);
    // The fall is marked here and takes effect in a step of the coming frame. That single frame of
    // 0.1 s spans two steps of 0.05 s, so the fall and the end of the clock meet in it.
    boss->ForceDead();
    RunFor(0.1, 0.1);
    ASSERT_EQ(Manager()->playState(), PlayState::GAME_RESULT);
    raid->DestroyUnit(ownCamp, 0);
    RunFor(0.2);
    ASSERT_EQ(sentBodies.size(), 1u) << "one result";
    // CastleWin tells which end counted, as the time running out or the player's camp falling
    // would have sent Win.
    EXPECT_EQ(nlohmann::json::parse(sentBodies.front()).at("gameResult"), static_cast<int>(GameResult::CastleWin));
}

TEST_F(WorldRaidSceneTest, TheBossFallingIsACastleWin) {
    RunFor(0.2);
    const std::shared_ptr<InGameCampData> boss = raid->curBattleRaidBossData();
    ASSERT_TRUE(boss);
    // Ends the raid at once, with no frame run before the checks. The shared pointer is cast
    // because DestroyUnit takes the base type of placed objects.
    raid->DestroyUnit(std::dynamic_pointer_cast<InGameObjDataBase>(boss), 0);
    EXPECT_EQ(Manager()->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(Manager()->battleTimer().timerState(), BattleTimer::TimerState::Pause);
    ASSERT_EQ(sentBodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sentBodies.front()).at("gameResult"), static_cast<int>(GameResult::CastleWin));
}

// A summon spawns the configured latency (1.2 s) after it is asked for and
// costs its mana; short of mana nothing is queued or spent.
TEST_F(WorldRaidSceneTest, ASummonSpawnsTheLatencyLaterAndNeedsItsMana) {
    RunFor(0.2);
    InGameUserData& me = *StorageBattle::instance().GetMyUserData()->inGameUserData();
    me.SetManaValue(10.0f);
    Manager()->setSelectedCardData(nullptr);
    const size_t before = Manager()->spawnList().size();
    EXPECT_FALSE(Manager()->RequestSummon(LineType::Middle, 1, {})) << "no card is selected";
    EXPECT_EQ(Manager()->spawnList().size(), before);
    // The same request with enough mana and with too little. At 10 the cost of 3 leaves 7 and adds
    // one spawn; at 2 the request is refused and both mana and queue stay as they were.
    for (const float mana : {10.0f, 2.0f}) {
        me.SetManaValue(mana);
        const size_t queued = Manager()->spawnList().size();
        // Read just before the request with no frame in between, so the spawn time can be compared
        // exactly.
        const int64_t now = Manager()->battleTimer().playTimeTicks();
        // Selected anew on each pass, because a successful summon uses up the selection.
        Manager()->setSelectedCardData(std::make_shared<CardData>(900, 101, 1, 1, 0, 0, 0, 0));
        const bool summoned = Manager()->RequestSummon(LineType::Middle, 1, {});
        if (mana >= 3.0f) {
            ASSERT_TRUE(summoned);
            ASSERT_EQ(Manager()->spawnList().size(), queued + 1);
            EXPECT_EQ(Manager()->spawnList().back().spawnTimeTicks(), now + 12'000'000);
            EXPECT_FLOAT_EQ(me.mana(), mana - 3.0f) << "card 101 costs 3";
        } else {
            EXPECT_FALSE(summoned);
            EXPECT_EQ(Manager()->spawnList().size(), queued);
            EXPECT_FLOAT_EQ(me.mana(), mana);
        }
    }
}

// Mana comes back only from the player's own objects that leave by returning
// it, never from an object made by another object nor from the computer's.
TEST_F(WorldRaidSceneTest, OnlyThePlayersOwnReturningObjectsGiveManaBack) {
    RunFor(0.2);
    // Opens the protected _destroyType, so a unit can be marked as returning its mana without
    // playing out the battle that would lead there.
    class Leaving : public InGameUnitData {
    public:
        void Return() { _destroyType = Protocol::DestroyType::RETURN_MANA; }
    };
    const uint64_t player = StorageBattle::instance().myUserNo();
    const uint64_t computer = StorageBattle::instance().GetEnemiesList()->front()->userNo();
    struct Case {
        const char* name;
        uint64_t owner;
        UnitSpawnType spawnType;
        float gained;
    } cases[] = {
        {"the player's unit", player, UnitSpawnType::None, 3.0f},
        {"a unit made by the player's unit", player, UnitSpawnType::Clone, 0.0f},
        {"the computer's unit", computer, UnitSpawnType::None, 0.0f},
    };
    uint64_t seq = 900;
    InGameUserData& me = *StorageBattle::instance().GetMyUserData()->inGameUserData();
    for (const Case& c : cases) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      1.0f, 3.0f, 1));
        const UnitSpawnData spawn(c.owner, 0, 101, units, 10'000'000, 1, LineType::Middle, 0, "", 0, 3, c.spawnType, 0);
        // The spawn above was built with the same seq, so unit and spawn agree; the increment
        // gives the next case a fresh number.
        auto unit = InGameSummonDataBase::Create<Leaving>(Manager()->fieldUnitList(), seq++, spawn, 0,
                                                          StageManager::instance().convertTileSize(), 0);
        unit->Return();
        // Mana goes back to 5 for each case, so one case's gain does not carry into the next: the
        // first ends at 8, the other two stay at 5.
        me.SetManaValue(5.0f);
        raid->DestroyUnit(unit, 0);
        EXPECT_FLOAT_EQ(me.mana(), 5.0f + c.gained) << c.name;
        EXPECT_EQ(Manager()->playState(), PlayState::PLAYING) << c.name;
    }
}

}  // namespace
