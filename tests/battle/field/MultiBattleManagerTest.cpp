#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/ScriptedBattleLink.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/TestFieldObject.h"
#include "state/records/battlefield/BattleTimer.h"
#include "engine/Log.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "framework/DateTime.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/ViewComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "platform/NativeDialogService.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableWave.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableInGameConfig.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace {

using namespace krov;
using Protocol::PacketType;
using Protocol::TeamDirection;

constexpr int64_t kStep = 500'000;
constexpr uint64_t kMyCard = 1001, kTheirCard = 2001;

using FakeLink = testsupport::ScriptedBattleLink;

// The manager with its tile-change schedule in view.
class Manager : public NormalMultiBattleManager {
public:
    using NormalMultiBattleManager::NormalMultiBattleManager;
    size_t scheduledTileChanges() const { return _tileChangeCallbackList.size(); }
    int64_t tileChangeCount() const { return _tileChangeClientSequence; }
    // The handler the last summon request gave.
    void SetSummonHandler(ResponseDelegate handler) { _responseSummon = std::move(handler); }
    // A snapshot as the frame update saves one after its last step at `playTimeTicks`.
    void Save(int64_t playTimeTicks) { SaveBattleSyncData(playTimeTicks); }
};

Protocol::PlacementUnit Placement(int cardTableNo, uint64_t seq, int unitTableNo, UnitSummonType type) {
    Protocol::PlacementUnit placement;
    placement.CardTableNo = cardTableNo;
    auto& unit = placement.Unit.emplace();
    unit.UnitSeq = seq;
    unit.TableNo = unitTableNo;
    unit.Level = 1;
    unit.UnitLinkStat = 1;
    unit.SummonType = static_cast<int>(type);
    return placement;
}

class MultiBattleTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The view timings the field root would have preloaded.
        for (const auto& [type, tableNo] : {std::pair{UnitSummonType::Camp, 16}, std::pair{UnitSummonType::Guardian, 15},
                                            std::pair{UnitSummonType::Unit, 1}}) {
            UnitViewTiming view;
            view.hitPointObject.emplace();
            view.hitPointObject->attackAnimationData.damageTriggerTime = 0.3f;
            if (type == UnitSummonType::Camp) view.camp = UnitViewTiming::CampView{1.0f};
            StorageUnit::instance().AddUnitControllerData(type, tableNo, view);
        }
        SeatWithDecks();
        StorageBattle::instance().SetPlayMode(PlayMode::MULTI);
        wallClock().AdvanceMs(1'800'000'000'000);
        StartBattle();
    }

    // Both players with one footman card each.
    static void SeatWithDecks() {
        StorageBattle::UserList users;
        for (const auto& [no, side, cardNo] : {std::tuple{kMe, TeamDirection::TEAM_LEFT, kMyCard},
                                              std::tuple{kThem, TeamDirection::TEAM_RIGHT, kTheirCard}}) {
            std::vector<Protocol::Card> cards;
            std::vector<Protocol::CardSlot> slots;
            for (int i = 0; i < 4; ++i) {
                Protocol::Card card;
                card.CardNo = cardNo + static_cast<uint64_t>(i);
                card.TableNo = 101 + i;
                card.Level = 1;
                card.Qty = 1;
                cards.push_back(card);
                Protocol::CardSlot slot;
                slot.BaseCardNo = card.CardNo;
                slots.push_back(slot);
            }
            auto user = std::make_shared<UserData>(no, "u", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
            user->SetInGameUserDataLink(std::make_shared<InGameUserData>(
                Protocol::UserType::PLAYER, side, std::make_shared<InGameDeckData>(cards, slots, nullptr)));
            users.push_back(user);
        }
        StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
        StorageBattle::instance().SetRoomData(kMe, 0, users, 1);
    }

    void StartBattle() {
        link = std::make_shared<FakeLink>();
        manager = BattleManagerBase::Create<Manager>(link);
        BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->SetBattleMana(0.5f, 1.0f);
        manager->normalGameResultCallBack([this](GameResult result, double, int, int, int, int crystal, int, int,
                                                 BattleModeType) {
            results.push_back(result);
            crystalPoints.push_back(crystal);
        });
        link->onUnfreeze = [this] { manager->battleTimer().RestartTimer(); };
        seq = 0;
        startMs = (DateTime::UtcNow().ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    }

    void Load() {
        manager->LoadingComplete(
            [this](const std::shared_ptr<InGameSummonDataBase>& object, const std::string& resourceName, engine::Vec3,
                   bool) { views.emplace_back(object->objSeqNo(), resourceName); },
            nullptr,
            [this](LineType, const std::vector<TeamDirection>&, const std::vector<TeamDirection>&) {
                manaWhenTilesDrawn.push_back(MyMana());
            },
            [this](LineType, int, TeamDirection) { ++startedTileChanges; }, nullptr, {});
    }

    // A started battle whose card 102 has those cells of the card sheet.
    void StartWithCard102(std::initializer_list<std::pair<const char*, const char*>> cells) {
        for (const auto& [column, value] : cells) EditSheetCell("tabledata/51_Card", 102, column, value);
        Reset();
        SeatWithDecks();
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
    }

    Protocol::Response GameStart(bool withPlacements = true) {
        Protocol::Response res;
        res.Seq = ++seq;
        auto& ack = res.GameStart.emplace();
        ack.Status = Protocol::GameStatus::SUCCEED;
        ack.StartTime = startMs;
        ack.TotalPlayTime = 180'000;
        ack.SyncTicks = kStep;
        ack.Mana = 5;
        if (withPlacements) ack.AlliesUnits = {Placement(115, 7, 15, UnitSummonType::Guardian), Placement(116, 3, 16, UnitSummonType::Camp),
                           Placement(115, 5, 15, UnitSummonType::Guardian)};
        if (withPlacements) ack.EnemiesUnits = {Placement(115, 8, 15, UnitSummonType::Guardian),
                            Placement(116, 4, 16, UnitSummonType::Camp), Placement(115, 6, 15, UnitSummonType::Guardian)};
        for (int line = 0; line < 3; ++line) {
            Protocol::Line allies, enemies;
            allies.LineIdx = enemies.LineIdx = line;
            allies.TileIdxs = {0, 1};
            enemies.TileIdxs = {0, 1};
            ack.AlliesLines.push_back(allies);
            ack.EnemiesLines.push_back(enemies);
        }
        return res;
    }

    Protocol::Response Summon(uint64_t userNo, uint64_t cardNo, int64_t spawnMs, float mana, uint64_t firstSeq,
                              int count = 3, int lineIdx = 1) {
        Protocol::Response res;
        res.Seq = ++seq;
        auto& ack = res.UnitSummon.emplace();
        ack.UserNo = userNo;
        ack.CardNo = cardNo;
        ack.LineIdx = lineIdx;
        ack.TileIdx = 2;
        ack.SpawnTime = spawnMs;
        ack.CurrMana = mana;
        for (int i = 0; i < count; ++i) {
            Protocol::Unit unit;
            unit.UnitSeq = firstSeq + static_cast<uint64_t>(i);
            unit.TableNo = 1;
            unit.Level = 1;
            unit.UnitLinkStat = 1;
            unit.SummonType = static_cast<int>(UnitSummonType::Unit);
            ack.Units.push_back(unit);
        }
        return res;
    }

    // A new battle, seated and started with its placements, past its first frame and with nothing sent yet.
    void RestartPlaying() {
        SeatWithDecks();
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart());
        Frame();
        link->sent.clear();
    }

    // The server's notice that the object fell to that user.
    void DeliverDestroyNotice(uint64_t unitSeq, uint64_t destroyer, UnitSummonType type) {
        Protocol::Response notice;
        notice.Seq = ++seq;
        auto& ack = notice.DestroyUnit.emplace();
        ack.UnitSeq = unitSeq;
        ack.DestroyUserNo = destroyer;
        ack.SummonType = static_cast<int>(type);
        link->Deliver(PacketType::DestroyUnit, notice);
    }

    // The server's time-out result with that winner, applied in the next frame.
    void ApplyTimeOutResult(TeamDirection winner) {
        Protocol::Response res;
        auto& ack = res.GameResult.emplace();
        ack.Status = Protocol::GameStatus::SUCCEED;
        ack.EndType = Protocol::GameEndType::TIMEOUT;
        ack.WinTeamDir = winner;
        link->Deliver(PacketType::GameResult, res);
        link->connected = false;  // a result already here is applied once the link is down
        Frame();
        link->connected = true;
    }
    // One frame of `ms` milliseconds of wall and frame time.
    void Frame(int ms = 33) {
        wallClock().AdvanceMs(ms);
        Step(ms / 1000.0);
        manager->UpdateBattle();
    }
    void RunUntil(int64_t battleTicks) {
        while (manager->battleTimer().playTimeTicks() < battleTicks) Frame();
    }
    // The field as seen by the model: every object's place, hit points and state.
    std::vector<std::string> FieldTrace() const {
        std::vector<std::string> trace;
        for (const auto& [no, object] : manager->fieldUnitList()) {
            const auto* obj = dynamic_cast<const InGameObjDataBase*>(object.get());
            trace.push_back(std::to_string(no) + ":" + std::to_string(object->curPositionX()) + ":" +
                            std::to_string(obj ? obj->curHP() : 0) + ":" + EnumName(object->state()));
        }
        return trace;
    }
    float MyMana() const { return StorageBattle::instance().GetMyUserData()->inGameUserData()->mana(); }
    float TheirMana() const { return StorageBattle::instance().GetUserData(kThem)->inGameUserData()->mana(); }

    std::shared_ptr<FakeLink> link;
    std::shared_ptr<Manager> manager;
    std::vector<GameResult> results;
    std::vector<int> crystalPoints;
    std::vector<float> manaWhenTilesDrawn;
    int startedTileChanges = 0;
    // The views the field root was asked for: object number and resource name.
    std::vector<std::pair<uint64_t, std::string>> views;
    uint64_t seq = 0;
    int64_t startMs = 0;
};

TEST_F(MultiBattleTest, AnswersDuringLoadingWaitAndTheGameStartSetsUpTheField) {
    engine::LogCapture log;
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(0.0f);
    link->Deliver(PacketType::GameStart, GameStart());
    EXPECT_EQ(manager->playState(), PlayState::WAIT) << "held while the scene loads";
    Load();
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::GameStart}));
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    EXPECT_EQ(manager->frameAsyncTicks(), kStep);
    EXPECT_EQ(manager->nextSaveBattleSyncDataCount(), 240);
    EXPECT_EQ(manager->battlePlacementSeqList(), (std::vector<uint64_t>{3, 5, 7, 4, 6, 8}));
    EXPECT_EQ(manager->fieldUnitList().at(3)->curLine(), LineType::Top) << "placements by ascending sequence";
    EXPECT_EQ(manager->fieldUnitList().at(7)->curLine(), LineType::Bottom);
    EXPECT_FLOAT_EQ(MyMana(), 5.0f);
    EXPECT_EQ(manaWhenTilesDrawn, std::vector<float>(3, 5.0f)) << "the lines are drawn with the mana set";
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.text == "[NormalBattleManager] ResponseGameStart, mana = 5";
    })) << "the mana as it reads";
    EXPECT_EQ(link->enterCompletes, 1);
    EXPECT_FALSE(link->process) << "after loading every answer goes straight to the battle";
}

// Both clients deal both hands alike: each deck starts again from its first
// card with no card in hand, and is shuffled by the room's seed plus the
// server's start time.
TEST_F(MultiBattleTest, TheGameStartDealsBothDecksFromTheRoomSeedAndTheStartTime) {
    const auto deckOf = [](uint64_t userNo) -> InGameDeckData& {
        return *StorageBattle::instance().GetUserData(userNo)->inGameUserData()->inGameDeckData();
    };
    for (const uint64_t userNo : {kMe, kThem}) {
        deckOf(userNo).SetCardOrderList({3, 2, 1, 0});
        deckOf(userNo).SetCurHandOrder(2);
    }
    Load();
    auto start = GameStart();
    const int64_t startTime = startMs - 1;  // one whose order tells both parts of the seed apart
    start.GameStart->StartTime = startTime;
    link->Deliver(PacketType::GameStart, start);
    const auto dealt = [](uint64_t seed) {
        InGameDeckData deck({}, {}, nullptr);
        deck.SetCardOrderList({0, 1, 2, 3});
        deck.ShuffleCard(seed);
        return deck.cardOrderList();
    };
    const uint64_t roomSeed = StorageBattle::instance().roomSeedID();
    const std::vector<int> expected = dealt(roomSeed + static_cast<uint64_t>(startTime));
    ASSERT_NE(expected, dealt(roomSeed)) << "the start time changes the order";
    ASSERT_NE(expected, dealt(static_cast<uint64_t>(startTime))) << "the room's seed changes the order";
    for (const uint64_t userNo : {kMe, kThem}) {
        EXPECT_EQ(deckOf(userNo).cardOrderList(), expected) << userNo;
        EXPECT_EQ(deckOf(userNo).curHandOrder(), -1) << userNo;
    }
}

// The game start's rarer fields: the time the battle was frozen so far is left
// out of its clock, the fixed lines give the fixed tiles as the lines give the
// owners, and each side's map effect stands on the middle lane without
// joining the pre-placed objects.
TEST_F(MultiBattleTest, AGameStartsPauseTotalFixedLinesAndMapEffectsAreApplied) {
    Load();
    auto start = GameStart();
    auto& ack = *start.GameStart;
    ack.TotalPauseDuration = 2'000;
    for (int line = 0; line < 3; ++line) {
        Protocol::Line fixed;
        fixed.LineIdx = line;
        fixed.TileIdxs = {0};
        ack.AlliesFixedLines.push_back(fixed);
        ack.EnemiesFixedLines.push_back(fixed);
    }
    Protocol::Unit effect = *Placement(0, 50, 1, UnitSummonType::Unit).Unit;
    ack.AlliesMapEffectUnit = effect;
    effect.UnitSeq = 51;
    ack.EnemiesMapEffectUnit = effect;
    link->Deliver(PacketType::GameStart, start);

    Frame(5'000);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 30'000'000) << "5 s since the start, 2 s of them frozen";
    for (const LineType line : {LineType::Top, LineType::Middle, LineType::Bottom}) {
        const auto& fixed = manager->fixedTileList().at(line);
        ASSERT_GE(fixed.size(), 2u);
        EXPECT_EQ(fixed.front(), TeamDirection::TEAM_LEFT) << "the allies' own end";
        EXPECT_EQ(fixed.back(), TeamDirection::TEAM_RIGHT) << "the enemies' index 0, mirrored";
        EXPECT_EQ(std::count(fixed.begin(), fixed.end(), TeamDirection::NONE_TD), static_cast<long>(fixed.size() - 2));
    }
    for (const auto& [seq, ally] : {std::pair{uint64_t{50}, true}, std::pair{uint64_t{51}, false}}) {
        ASSERT_TRUE(manager->fieldUnitList().count(seq)) << seq;
        EXPECT_EQ(manager->fieldUnitList().at(seq)->curLine(), LineType::Middle) << seq;
        EXPECT_EQ(manager->fieldUnitList().at(seq)->isAlly(), ally) << seq;
    }
    EXPECT_EQ(manager->battlePlacementSeqList(), (std::vector<uint64_t>{3, 5, 7, 4, 6, 8}));
}

// A battle of T ms: a normal battle's clock runs to T + 3 s, a wave battle's to T.
TEST_F(MultiBattleTest, OnlyANormalBattlesClockRunsThreeSecondsPastItsLength) {
    Load();
    link->Deliver(PacketType::GameStart, GameStart(false));
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 1'830'000'000);
    auto wave = BattleManagerBase::Create<WaveMultiBattleManager>(link);
    wave->InitializeBattleManager();
    wave->ResponseGameStart(GameStart(false), false);
    EXPECT_EQ(wave->battleTimer().totalTimeTicks(), 1'800'000'000);
}

// A player's leave is told by a toast and the battle goes on; replayed in a
// resynchronisation, it says nothing again.
TEST_F(MultiBattleTest, ALeaveNoticeToastsUnlessAResyncReplaysIt) {
    Load();
    link->Deliver(PacketType::GameStart, GameStart(false));
    Protocol::Response leave;
    leave.Leave.emplace().UserNo = kThem;
    const size_t before = ToastMessage::requests().size();
    EXPECT_TRUE(manager->ProcessingResponseData(PacketType::Leave, leave, true));
    EXPECT_EQ(ToastMessage::requests().size(), before);
    EXPECT_TRUE(manager->ProcessingResponseData(PacketType::Leave, leave, false));
    ASSERT_EQ(ToastMessage::requests().size(), before + 1);
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(737));
    EXPECT_FALSE(ToastMessage::requests().back().message.empty());
    EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
}

// An entry that arrives without its unit is skipped and takes no lane: the units after it stand on the
// lanes their order gives, and none stands on a lane past the bottom one.
TEST_F(MultiBattleTest, APlacementWithoutItsUnitTakesNoLane) {
    Protocol::Response start = GameStart();
    Protocol::PlacementUnit empty;
    empty.CardTableNo = 115;
    start.GameStart->AlliesUnits.insert(start.GameStart->AlliesUnits.begin() + 1, empty);
    link->Deliver(PacketType::GameStart, start);
    Load();
    ASSERT_EQ(manager->playState(), PlayState::PLAYING);
    EXPECT_EQ(manager->battlePlacementSeqList(), (std::vector<uint64_t>{3, 5, 7, 4, 6, 8}));
    for (const auto& [seq, lane] : std::vector<std::pair<uint64_t, LineType>>{
             {3, LineType::Top}, {5, LineType::Middle}, {7, LineType::Bottom}})
        EXPECT_EQ(manager->fieldUnitList().at(seq)->curLine(), lane) << seq;
}

// Only a game start that succeeded sets up the battle; a cancelled one goes
// back to the lobby.
TEST_F(MultiBattleTest, AGameStartThatDidNotSucceedSetsUpNothing) {
    Load();
    for (const auto status : {Protocol::GameStatus::CANCEL, Protocol::GameStatus::WAIT}) {
        SCOPED_TRACE(EnumName(status));
        engine::LogCapture log;
        link->connected = true;
        SceneChanger::ChangeScene(SceneList::MultiInGame, false);
        auto start = GameStart();
        start.GameStart->Status = status;
        link->Deliver(PacketType::GameStart, start);
        const bool cancel = status == Protocol::GameStatus::CANCEL;
        EXPECT_EQ(manager->playState(), PlayState::WAIT);
        EXPECT_TRUE(manager->tileList().empty());
        EXPECT_TRUE(manager->fieldUnitList().empty());
        EXPECT_EQ(link->connected, !cancel);
        EXPECT_EQ(SceneChanger::nextScene(), cancel ? SceneList::Lobby : SceneList::MultiInGame);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[NormalBattleManager] ResponseGameStart, res.GameStart.Status= WAIT"),
                  !cancel);
    }
}

// A game start without a step length of at least one tick would leave a battle that never steps and whose
// clock never ends, so its result would never show: it starts nothing, as a start that did not succeed.
TEST_F(MultiBattleTest, AGameStartWithoutAStepLengthStartsNothing) {
    Load();
    for (const int64_t step : {int64_t{0}, int64_t{-1}}) {
        SCOPED_TRACE(step);
        engine::LogCapture log;
        auto start = GameStart();
        start.GameStart->SyncTicks = step;
        link->Deliver(PacketType::GameStart, start);
        EXPECT_EQ(manager->playState(), PlayState::WAIT);
        EXPECT_TRUE(manager->fieldUnitList().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[NormalBattleManager] ResponseGameStart, res.GameStart.SyncTicks= " +
                                                              std::to_string(step) + " gives no step."));
    }
}

// A game start whose clock could never reach an end starts nothing (the start's waiting limit ends the
// battle): a start time past the calendar's end would hold the clock at its start for good, one before its
// beginning is no moment the clock can read either, and a battle
// length that leaves the clock no positive time (wrapping round past what ticks hold, or below the three
// seconds a normal battle adds) ends it at its start, where no result screen can open. The calendar's last
// moment and a battle of one millisecond still start.
TEST_F(MultiBattleTest, AGameStartWhoseClockCannotEndStartsNothing) {
    // Each start on a new battle of its own.
    const auto deliver = [this](Protocol::Response start, int64_t startMs, int64_t totalMs) {
        SeatWithDecks();
        StartBattle();
        Load();
        start.GameStart->StartTime = startMs;
        start.GameStart->TotalPlayTime = totalMs;
        link->Deliver(PacketType::GameStart, start);
    };
    struct Case {
        int64_t startMs, totalMs;
        std::string logged;
    };
    const auto noMoment = [](int64_t ms) {
        return "res.GameStart.StartTime= " + std::to_string(ms) + " is no moment of the calendar.";
    };
    const auto noTime = [](int64_t ms) {
        return "res.GameStart.TotalPlayTime= " + std::to_string(ms) + " gives no battle time.";
    };
    constexpr int64_t kHuge = 9'007'199'254'740'991;
    const int64_t now = startMs;
    for (const Case& c : {Case{DateTime::kMaxUnixMilliseconds + 1, 180'000, noMoment(DateTime::kMaxUnixMilliseconds + 1)},
                          Case{kHuge, 180'000, noMoment(kHuge)},
                          Case{DateTime::kMinUnixMilliseconds - 1, 180'000, noMoment(DateTime::kMinUnixMilliseconds - 1)},
                          Case{now, kHuge, noTime(kHuge)}, Case{now, -3'000, noTime(-3'000)},
                          Case{now, -10'000, noTime(-10'000)}}) {
        SCOPED_TRACE(c.logged);
        engine::LogCapture log;
        deliver(GameStart(), c.startMs, c.totalMs);
        EXPECT_EQ(manager->playState(), PlayState::WAIT);
        EXPECT_TRUE(manager->fieldUnitList().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[NormalBattleManager] ResponseGameStart, " + c.logged));
    }
    for (const auto& [at, totalMs] : {std::pair{DateTime::kMaxUnixMilliseconds, int64_t{180'000}},
                                      std::pair{now, int64_t{-2'999}}}) {
        SCOPED_TRACE(totalMs);
        deliver(GameStart(false), at, totalMs);
        EXPECT_EQ(manager->playState(), PlayState::PLAYING);
        EXPECT_EQ(manager->battleTimer().totalTimeTicks(), (totalMs + 3'000) * 10'000);
    }
}

// A game start whose placement names a unit of no table row cannot be set up: it ends in the popup of a start
// the server failed, whose button restarts the game, instead of leaving a battle whose clock is held for good.
TEST_F(MultiBattleTest, AGameStartThatCannotBeSetUpEndsAsAFailedStart) {
    Load();
    link->connected = true;
    engine::LogCapture log;
    platform::NativeDialogService& dialogs = platform::NativeDialogService::Current();
    const size_t dialogsBefore = dialogs.dialogs().size();
    auto start = GameStart();
    start.GameStart->AlliesUnits[1].Unit->TableNo = 987'654;
    link->Deliver(PacketType::GameStart, start);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MultiBattleManagerBase] ResponseGameStart, the start cannot be set up: "));
    EXPECT_FALSE(link->connected);
    ASSERT_EQ(dialogs.dialogs().size(), dialogsBefore + 1);
    EXPECT_EQ(dialogs.dialogs().back().message,
              TablePvpServerError::GetMessageText(static_cast<int>(Protocol::ErrorCode::GAMESTART_FAILED)));
    dialogs.Press(static_cast<int>(dialogs.dialogs().size()) - 1, 0);
    EXPECT_EQ(link->restarts, 1);
}

// A game start the server sent without its body, or with a line for one
// side only, is reported; the line starts with the allied tiles alone.
TEST_F(MultiBattleTest, AMalformedGameStartIsReported) {
    Load();
    engine::LogCapture log;
    Protocol::Response empty;
    empty.Seq = ++seq;
    link->Deliver(PacketType::GameStart, empty);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[NormalBattleManager] ResponseGameStart, the answer carries no GameStart."));
    EXPECT_EQ(manager->playState(), PlayState::WAIT);
    auto start = GameStart(false);
    start.GameStart->EnemiesLines.pop_back();
    link->Deliver(PacketType::GameStart, start);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MultiBattleManager] ResponseGameStart, no enemy line for LineIdx 2"));
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    EXPECT_EQ(manager->tileList().count(LineType::Bottom), 1u);
}

// A game start applied again while catching up applies no missed answer and
// leaves the clock to the catch-up; the first one applies them and enters.
TEST_F(MultiBattleTest, AGameStartAppliedAgainWhileCatchingUpSkipsTheMissedAnswers) {
    Load();
    auto start = GameStart(false);
    auto& missed = start.GameStart->Responses.emplace_back();
    missed.Type = PacketType::UnitSummon;
    missed.Data = Summon(kThem, kTheirCard, 12'000, 1.0f, 100);
    const int entered = link->enterCompletes;
    manager->ResponseGameStart(start, true);
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    EXPECT_TRUE(manager->spawnList().empty());
    EXPECT_EQ(link->enterCompletes, entered);
    manager->ResponseGameStart(start, false);
    EXPECT_EQ(manager->spawnList().size(), 1u);
    EXPECT_EQ(link->enterCompletes, entered + 1);
}

// The winner's side keeps its units; an outcome in doubt removes nobody's.
TEST_F(MultiBattleTest, TheResultRemovesTheLosingSidesUnitsOnly) {
    for (const auto& [winner, alliesRemoved, enemiesRemoved] :
         {std::tuple{TeamDirection::TEAM_LEFT, false, true}, std::tuple{TeamDirection::TEAM_RIGHT, true, false},
          std::tuple{TeamDirection::DOUBT_TEAM_LEFT, false, false}}) {
        SCOPED_TRACE(EnumName(winner));
        SeatWithDecks();
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart());
        Frame();
        ApplyTimeOutResult(winner);
        ASSERT_EQ(results.size(), 1u);
        results.clear();
        int allies = 0, enemies = 0;
        for (const auto& [no, object] : manager->fieldUnitList())
            if (static_cast<int>(object->state()) < static_cast<int>(UnitState::Dead))
                ++(object->isAlly() ? allies : enemies);
        EXPECT_EQ(allies, alliesRemoved ? 0 : 3) << "allied units standing";
        EXPECT_EQ(enemies, enemiesRemoved ? 0 : 3) << "enemy units standing";
    }
}

// The server's destroy answers for placements: a guardian's marks the lane of
// the side opposite the destroyer, only while the object is still on the
// field; a camp's marks every placement of that side, destroys its objects
// and stops the other side's.
TEST_F(MultiBattleTest, DestroyAnswersMarkTheOtherSidesPlacements) {
    Load();
    link->Deliver(PacketType::GameStart, GameStart());
    Frame();
    auto marked = [&] {
        return std::pair{manager->GetPlacementDestroyedCount(TeamDirection::TEAM_LEFT),
                         manager->GetPlacementDestroyedCount(TeamDirection::TEAM_RIGHT)};
    };
    struct Case {
        uint64_t unitSeq;
        uint64_t destroyer;
        UnitSummonType type;
        std::pair<int, int> markedAfter;  // allies', enemies'
    };
    for (const Case& c : {Case{8, kMe, UnitSummonType::Guardian, {0, 1}},
                          Case{999, kThem, UnitSummonType::Guardian, {0, 1}},  // no longer on the field
                          Case{5, kThem, UnitSummonType::Guardian, {1, 1}},
                          Case{100, kMe, UnitSummonType::Unit, {1, 1}},
                          Case{4, kMe, UnitSummonType::Camp, {1, 3}}}) {
        DeliverDestroyNotice(c.unitSeq, c.destroyer, c.type);
        EXPECT_EQ(marked(), c.markedAfter) << c.unitSeq;
    }
    int alliesStanding = 0, enemiesStanding = 0;
    for (const auto& [no, object] : manager->fieldUnitList())
        if (static_cast<int>(object->state()) < static_cast<int>(UnitState::Dead))
            ++(object->isAlly() ? alliesStanding : enemiesStanding);
    EXPECT_EQ(enemiesStanding, 0) << "the fallen camp's side is destroyed";
    EXPECT_EQ(alliesStanding, 3) << "the other side only stops";
}

// The sample battle configuration asks for the result once the server has
// confirmed the camp's fall.
TEST_F(MultiBattleTest, AFallenCampIsReportedAndTheServersNoticeAsksForTheResult) {
    Load();
    link->Deliver(PacketType::GameStart, GameStart());
    Frame();
    link->sent.clear();
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(6)).ForceDead();
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(4)).ForceDead();
    Frame(60);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::DestroyUnit, PacketType::DestroyUnit}));
    EXPECT_EQ(link->sent[0].second.DestroyUnit->UnitSeq, 4u);
    EXPECT_EQ(link->sent[0].second.DestroyUnit->DestroyTime, 4) << "placements send their sequence number";
    EXPECT_EQ(link->sent[1].second.DestroyUnit->UnitSeq, 6u);

    DeliverDestroyNotice(4, kMe, UnitSummonType::Camp);
    ASSERT_EQ(link->sent.size(), 3u);
    EXPECT_EQ(link->sent[2].second.GameResult->EndType, Protocol::GameEndType::COLDGAME);
    EXPECT_EQ(manager->playState(), PlayState::REQUEST_GAME_RESULT);
    const int64_t before = manager->battleTimer().playTimeTicks();
    link->sent.clear();
    Frame(500);
    EXPECT_GT(manager->battleTimer().playTimeTicks(), before) << "the clock runs on";
    EXPECT_TRUE(link->sent.empty()) << "but no step is taken";
}

// With the cold switch off the result is asked for as soon as the client has
// sent its own report of a camp's fall, before the server confirms it.
TEST_F(MultiBattleTest, WithoutTheColdSwitchACampsFallAsksForTheResultAtOnce) {
    WriteSheet("tabledata/904_InGameConfig",
               "no\tisRoundingValue\tsystemSummonLatency\tuseColdGameRequestInDestroyUnitResponse\tisViewingPrologueAfterAB\n"
               "1\t1\t1200\t0\t0\n");
    krov::ResourceLoader::ReleaseAllResource();  // read again, as rewritten
    krov::TableInGameConfig::ClearTableSingleton();
    krov::InGameBattleConfig::instance().SetBattleConfigData();
    Load();
    link->Deliver(PacketType::GameStart, GameStart());
    Frame();
    link->sent.clear();
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(4)).ForceDead();
    Frame(60);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::DestroyUnit, PacketType::GameResult}));
    EXPECT_EQ(link->sent[1].second.GameResult->EndType, Protocol::GameEndType::COLDGAME);
}

// A fallen guardian sends its sequence number as its DestroyTime and, on its
// own side, opens the camp to attack and its lane to a warp and marks its
// placement destroyed; the other side is left as it was.
TEST_F(MultiBattleTest, AFallenGuardianOpensItsSidesCampAndLane) {
    struct Case {
        uint64_t seq;
        TeamDirection side;
        LineType line;
    };
    for (const Case& c : {Case{7, TeamDirection::TEAM_LEFT, LineType::Bottom},
                          Case{6, TeamDirection::TEAM_RIGHT, LineType::Middle}}) {
        SCOPED_TRACE(c.seq);
        RestartPlaying();
        dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(c.seq)).ForceDead();
        Frame(60);
        ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::DestroyUnit}));
        EXPECT_EQ(link->sent[0].second.DestroyUnit->DestroyTime, static_cast<int64_t>(c.seq));
        const bool allies = c.side == TeamDirection::TEAM_LEFT;
        EXPECT_EQ(manager->IsAlliesCampAttackPossible(), allies);
        EXPECT_EQ(manager->IsEnemiesCampAttackPossible(), !allies);
        for (const TeamDirection side : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
            EXPECT_EQ(manager->GetPlacementDestroyedCount(side), side == c.side ? 1 : 0) << EnumName(side);
            for (const LineType line : {LineType::Top, LineType::Middle, LineType::Bottom})
                EXPECT_EQ(manager->IsWarfPossible(side, line), side == c.side && line == c.line)
                    << EnumName(side) << " " << EnumName(line);
        }
    }
}

// The cold switch only moves the moment a camp's fall asks for the result: whichever way it stands, a fallen
// guardian's own report and the server's notices of a fallen guardian or unit ask for none.
TEST_F(MultiBattleTest, OnlyACampsFallAsksForTheResultWhicheverWayTheColdSwitchStands) {
    for (const char* cold : {"0", "1"}) {
        SCOPED_TRACE(std::string("cold switch ") + cold);
        WriteSheet("tabledata/904_InGameConfig",
                   std::string("no\tisRoundingValue\tsystemSummonLatency\tuseColdGameRequestInDestroyUnitResponse\t"
                               "isViewingPrologueAfterAB\n1\t1\t1200\t") +
                       cold + "\t0\n");
        krov::ResourceLoader::ReleaseAllResource();  // read again, as rewritten
        krov::TableInGameConfig::ClearTableSingleton();
        RestartPlaying();
        dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(6)).ForceDead();
        Frame(60);
        DeliverDestroyNotice(6, kMe, UnitSummonType::Guardian);
        DeliverDestroyNotice(100, kMe, UnitSummonType::Unit);
        EXPECT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::DestroyUnit}));
        EXPECT_NE(manager->playState(), PlayState::REQUEST_GAME_RESULT);
    }
}

// The battle report at 10 s: the tiles each side owns, then every pre-placed
// object in the order of its placement with its hit points, 0 for one that
// fell (whose lookup logs its miss), and the step's time in ticks.
TEST_F(MultiBattleTest, TheBattleReportCarriesTheTilesAndThePlacementsHitPoints) {
    Load();
    Protocol::Response start = GameStart();
    start.GameStart->AlliesLines[0].TileIdxs = {0, 1, 2};
    link->Deliver(PacketType::GameStart, start);
    std::vector<std::pair<uint64_t, int>> expected;
    for (const uint64_t no : manager->battlePlacementSeqList()) {
        const int hp = dynamic_cast<const InGameObjDataBase&>(*manager->fieldUnitList().at(no)).curHP();
        ASSERT_GT(hp, 0) << no;
        expected.emplace_back(no, no == 6 ? 0 : hp);
    }
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(6)).ForceDead();
    engine::LogCapture log;
    RunUntil(100'100'000);
    const auto report = std::find_if(link->sent.begin(), link->sent.end(),
                                     [](const auto& sent) { return sent.first == PacketType::BattleHealthCheck; });
    ASSERT_NE(report, link->sent.end());
    const auto& check = *report->second.BattleHealthCheck;
    EXPECT_EQ(check.AlliesTileCount, 7);
    EXPECT_EQ(check.EnemiesTileCount, 6);
    EXPECT_EQ(check.PlayTime, 100'000'000);
    std::vector<std::pair<uint64_t, int>> stats;
    for (const auto& stat : check.PlacementUnitStats) stats.emplace_back(stat.UnitSeq, stat.Hp);
    EXPECT_EQ(stats, expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleManagerBase] GetUnit, _fieldUnitList not contain unit. seq= 6"));
}

// A client that rejoins a running battle catches up before it talks to the
// server again: what its steps ask for leaves inside one Resync request.
TEST_F(MultiBattleTest, ARejoiningClientHoldsItsRequestsUntilItHasCaughtUp) {
    link->receiving = true;
    Load();
    EXPECT_TRUE(manager->isProcessBattleSync());
    link->Deliver(PacketType::GameStart, GameStart(false));
    link->sent.clear();
    manager->RequestTileChange(kMe, LineType::Top, 2, TeamDirection::TEAM_LEFT, 1'000'000);
    manager->RequestTileChange(kMe, LineType::Middle, 2, TeamDirection::TEAM_LEFT, 2'000'000);
    EXPECT_TRUE(link->sent.empty());
    Frame(200);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::Resync}));
    const auto& held = link->sent[0].second.Resync->Requests;
    ASSERT_EQ(held.size(), 2u);
    // In the order made, each the whole request as built, never numbered or stamped on its own.
    for (std::size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(held[i].Type, PacketType::TileChange);
        ASSERT_TRUE(held[i].Data && held[i].Data->TileChange);
        EXPECT_EQ(held[i].Data->Seq, 0u);
        EXPECT_EQ(held[i].Data->Time, 0);
        EXPECT_EQ(held[i].Data->TileChange->LineIdx, static_cast<int>(i));
        EXPECT_EQ(held[i].Data->TileChange->ChangeTime, static_cast<int64_t>(i + 1));
    }
    EXPECT_FALSE(manager->isProcessBattleSync());
}

// A catch-up whose clock stands where the battle's steps already are has
// nothing to replay: it ends in its first frame, sends its Resync request,
// enters, and the battle runs on. A rejoin at the battle's very start, and the
// server's resync order before the first step.
TEST_F(MultiBattleTest, ACatchUpWithNothingToReplayEndsAtOnce) {
    for (const bool rejoin : {true, false}) {
        SCOPED_TRACE(rejoin ? "rejoin" : "resync order");
        SeatWithDecks();
        StartBattle();
        link->receiving = link->reconnecting = rejoin;
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
        if (!rejoin) {
            Protocol::Response resync;
            resync.Seq = ++seq;
            resync.Resync.emplace();
            link->Deliver(PacketType::Resync, resync);
        }
        ASSERT_TRUE(manager->isProcessBattleSync());
        link->sent.clear();
        const int entered = link->enterCompletes;
        Frame();
        EXPECT_FALSE(manager->isProcessBattleSync());
        EXPECT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::Resync}));
        EXPECT_EQ(link->enterCompletes, entered + 1);
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_GE(manager->battleTimer().playTimeTicks(), 9'000'000) << "the clock runs on";
    }
}

class StartedBattleTest : public MultiBattleTest {
protected:
    void SetUp() override {
        MultiBattleTest::SetUp();
        Load();
        // Running battles leave the pre-placed objects out: their level stats are not in these sheets.
        link->Deliver(PacketType::GameStart, GameStart(false));
        link->sent.clear();
    }
};

TEST_F(StartedBattleTest, StepsFollowTheServersClock) {
    Frame(49);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 490'000);
    Frame(20);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 690'000);
    Frame(1000);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 10'690'000) << "the clock is the server's elapsed time";
}

// A normal battle steps only in the multi play mode and once the battle
// interface has registered the result callback; until then neither the
// clock's steps nor the player's mana move.
TEST_F(StartedBattleTest, ANormalBattleStepsOnlyInTheMultiPlayModeWithItsResultCallback) {
    const auto callback = [this](GameResult result, double, int, int, int, int, int, int, BattleModeType) {
        results.push_back(result);
    };
    struct Case {
        const char* what;
        PlayMode mode;
        bool withCallback;
        bool steps;
    };
    for (const Case& c : {Case{"single play mode", PlayMode::SINGLE, true, false},
                          Case{"wave play mode", PlayMode::WAVE_BATTLE, true, false},
                          Case{"no result callback", PlayMode::MULTI, false, false},
                          Case{"multi with its callback", PlayMode::MULTI, true, true}}) {
        SCOPED_TRACE(c.what);
        StorageBattle::instance().SetPlayMode(c.mode);
        if (c.withCallback) manager->normalGameResultCallBack(callback);
        else manager->normalGameResultCallBack(nullptr);
        const int64_t before = manager->battleTimer().playTimeTicks();
        const float mana = MyMana();
        for (int i = 0; i < 10; ++i) Frame(100);
        EXPECT_EQ(manager->battleTimer().playTimeTicks() > before, c.steps);
        EXPECT_EQ(MyMana() > mana, c.steps);
    }
}

TEST_F(StartedBattleTest, SpawnNoticesCarryTheServersTimeAndTheSummonersMana) {
    link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, 12'345, 1.0f, 100));
    EXPECT_FLOAT_EQ(MyMana(), 5.0f) << "the opponent's notice leaves the player's mana";
    ASSERT_EQ(manager->spawnList().size(), 1u);
    EXPECT_EQ(manager->spawnList()[0].spawnTimeTicks(), 123'450'000);
    EXPECT_EQ(manager->spawnList()[0].lineType(), LineType::Middle);
    link->Deliver(PacketType::UnitSummon, Summon(kMe, kMyCard, 13'000, 2.5f, 200));
    EXPECT_FLOAT_EQ(MyMana(), 2.5f) << "the server's mana replaces the local value";

    RunUntil(1'000'000);
    EXPECT_TRUE(manager->spawnList().empty());
    EXPECT_EQ(manager->fieldUnitList().size(), 6u) << "the objects wait on the field for their spawn time";
}

// Times the server sends far past any battle: a summon's spawn time no clock holds in ticks spawns nothing and is
// logged, its units' walk would pass any number; a camp-destroyed result's end time wraps round as the clock's
// own sums do instead of overflowing, and the battle then takes it at once.
TEST_F(StartedBattleTest, TimesFarPastAnyBattleSpawnNothingOrWaitForTheBattlesEnd) {
    constexpr int64_t kFarMs = 9'007'199'254'740'991;
    for (const int64_t spawnMs : {kFarMs, -kFarMs}) {
        engine::LogCapture log;
        link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, spawnMs, 1.0f, 100));
        EXPECT_TRUE(manager->spawnList().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon, no spawn time " +
                                     std::to_string(spawnMs)));
    }
    link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, 922'337'203'685'000, 1.0f, 150));
    EXPECT_TRUE(manager->spawnList().empty()) << "a spawn time whose unit's sums would pass what ticks hold";
    link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, 461'168'601'842'738, 1.0f, 200));
    ASSERT_EQ(manager->spawnList().size(), 1u) << "the farthest spawn time taken";
    EXPECT_EQ(manager->spawnList()[0].spawnTimeTicks(), 4'611'686'018'427'380'000);
    Protocol::Response res;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::COLDGAME;
    ack.EndTime = kFarMs;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    link->Deliver(PacketType::GameResult, res);
    Frame();
    EXPECT_EQ(manager->playState(), PlayState::PLAYING) << "a result whose end lies past the battle waits for its clock";
    // Bounded: a result shown early stops the clock before its end.
    for (int second = 0; second < 400 && manager->battleTimer().timerState() == BattleTimer::TimerState::Playing; ++second)
        Frame(1000);
    Frame();
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT) << "shown when the battle's clock ends";
}

// The wire numbers lanes from 0 and the client from 1; a card the summoner's
// deck does not hold spawns nothing and is logged.
TEST_F(StartedBattleTest, SummonAnswersTakeTheirLaneFromZeroAndNeedTheDeckCard) {
    for (const auto& [lineIdx, lane] : {std::pair{0, LineType::Top}, std::pair{2, LineType::Bottom}}) {
        link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, 12'345, 1.0f, 100 + 10 * lineIdx, 1, lineIdx));
        ASSERT_FALSE(manager->spawnList().empty());
        EXPECT_EQ(manager->spawnList().back().lineType(), lane) << lineIdx;
        EXPECT_EQ(manager->spawnList().back().tileNo(), 2) << "the tile as the summoner sent it";
    }
    const size_t queued = manager->spawnList().size();
    engine::LogCapture log;
    link->Deliver(PacketType::UnitSummon, Summon(kMe, 987'654, 13'000, 2.5f, 300));
    EXPECT_EQ(manager->spawnList().size(), queued);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon cardData is null..."));
    EXPECT_FLOAT_EQ(MyMana(), 2.5f) << "the player's mana is taken before the card is looked up";
}

// A summon onto a tile the field does not have (past a lane's end, before its start, on a lane the rule lacks)
// spawns nothing and is logged, as one of a card the deck lacks: its units would stand far off every lane.
TEST_F(StartedBattleTest, ASummonOntoATileTheFieldLacksSpawnsNothing) {
    for (const auto& [lineIdx, tileIdx] : {std::pair{1, 987'654}, std::pair{1, -1}, std::pair{0, 9}, std::pair{7, 2}}) {
        SCOPED_TRACE(std::to_string(lineIdx) + "/" + std::to_string(tileIdx));
        engine::LogCapture log;
        Protocol::Response res = Summon(kThem, kTheirCard, 12'345, 1.0f, 100, 1, lineIdx);
        res.UnitSummon->TileIdx = tileIdx;
        link->Deliver(PacketType::UnitSummon, res);
        EXPECT_TRUE(manager->spawnList().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon, no tile " +
                                     std::to_string(tileIdx) + " on LineIdx " + std::to_string(lineIdx)));
    }
    Protocol::Response last = Summon(kThem, kTheirCard, 12'345, 1.0f, 200, 1, 0);
    last.UnitSummon->TileIdx = StageManager::instance().GetTileCount(LineType::Top) - 1;
    link->Deliver(PacketType::UnitSummon, last);
    EXPECT_EQ(manager->spawnList().size(), 1u) << "the last tile of a lane is the field's";
}

TEST_F(StartedBattleTest, RepeatsAndHandledErrorsAreNotStored) {
    const auto notice = Summon(kThem, kTheirCard, 20'000, 1.0f, 100);
    const size_t stored = manager->battleResponsePacketList().size();
    link->Deliver(PacketType::UnitSummon, notice);
    link->Deliver(PacketType::UnitSummon, notice);
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 1);
    EXPECT_EQ(manager->spawnList().size(), 1u);

    Protocol::Response refused;
    refused.Seq = 50;
    refused.Error = Protocol::ErrorCode::TILECHANGE_ALREADY_VOTING;
    engine::LogCapture log;
    link->Deliver(PacketType::TileChange, refused);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             R"(Check Error Code : { "seq": "50", "error": "TILECHANGE_ALREADY_VOTING" })"))
        << "the refused answer in its text form";
    Protocol::Response later;
    later.Seq = 50;
    later.TileChange.emplace();
    link->Deliver(PacketType::TileChange, later);
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 2) << "the refused Seq was never recorded";
    EXPECT_EQ(manager->appliedResponsePacketSequence(), 50u);
}

// A Seq seen before drops only a resent answer (its send time may differ):
// another answer that a faulty server numbers again still answers the summon
// or the result request waiting for it.
TEST_F(StartedBattleTest, AnotherAnswerUnderASeenSeqIsAppliedAndOnlyItsResendDropped) {
    const auto first = Summon(kThem, kTheirCard, 20'000, 1.0f, 100);
    link->Deliver(PacketType::UnitSummon, first);
    const size_t stored = manager->battleResponsePacketList().size();

    int answered = 0;
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(10.0f);
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard));
    ASSERT_TRUE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++answered; }));
    auto mine = Summon(kMe, kMyCard, 21'000, 6.0f, 200);
    mine.Seq = first.Seq;
    engine::LogCapture log;
    link->Deliver(PacketType::UnitSummon, mine);
    EXPECT_EQ(answered, 1) << "the pending summon is answered";
    EXPECT_EQ(manager->spawnList().size(), 2u);
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MultiBattleManagerBase] NotificateMessageReceiver, Seq= " +
                                                          std::to_string(first.Seq) +
                                                          " already numbered another answer: applied as a new one"));

    auto resent = mine;
    resent.Time += 1'500;
    link->Deliver(PacketType::UnitSummon, resent);
    link->Deliver(PacketType::UnitSummon, first);
    EXPECT_EQ(answered, 1) << "a resend answers nothing";
    EXPECT_EQ(manager->spawnList().size(), 2u);
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 1);

    manager->RequestGameResult(Protocol::GameEndType::TIMEOUT);
    Protocol::Response result;
    result.Seq = first.Seq;
    auto& ack = result.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::TIMEOUT;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    link->Deliver(PacketType::GameResult, result);
    link->connected = false;
    Frame();
    link->connected = true;
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Win}) << "the result request is answered";
}

// A frame of a type nothing handles keeps no answer under its Seq: the
// player's summon notice a faulty server numbers the same still answers the
// pending summon, while that frame sent again is a repeat, taken and not
// reported as applied.
TEST_F(StartedBattleTest, ASummonUnderTheSeqOfAnUnhandledFrameAnswersThePendingSummon) {
    for (const PacketType unhandledType : {PacketType::BattleHealthCheck, static_cast<PacketType>(200)}) {
        SCOPED_TRACE(static_cast<int>(unhandledType));
        const size_t stored = manager->battleResponsePacketList().size();
        const size_t spawns = manager->spawnList().size();
        int answered = 0;
        StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(10.0f);
        manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard));
        // The answer releases the hand as the field does.
        ASSERT_TRUE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) {
            ++answered;
            manager->RemoveRequestCardNoAtFirst();
        }));
        auto mine = Summon(kMe, kMyCard, 21'000, 6.0f, 200);
        EXPECT_FALSE(manager->NotificateMessageReceiver(unhandledType, mine));
        {
            engine::LogCapture log;
            EXPECT_TRUE(manager->NotificateMessageReceiver(unhandledType, mine)) << "its resend is a repeat";
            EXPECT_TRUE(log.Contains("_gainSeqList contain seq. Seq= " + std::to_string(mine.Seq)));
            EXPECT_FALSE(log.Contains("applied as a new one"));
        }
        link->Deliver(PacketType::UnitSummon, mine);
        EXPECT_EQ(answered, 1) << "the pending summon is answered";
        EXPECT_TRUE(manager->IsSummonRequestAble());
        EXPECT_EQ(manager->spawnList().size(), spawns + 1);
        EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 1);

        {
            engine::LogCapture log;
            EXPECT_TRUE(manager->NotificateMessageReceiver(unhandledType, mine)) << "the frame again is a repeat";
            EXPECT_FALSE(log.Contains("applied as a new one"));
        }
        link->Deliver(PacketType::UnitSummon, mine);
        EXPECT_EQ(answered, 1) << "the notice again is a repeat";
        EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 1);
    }
}

// The developer lines of a spawn notice, a tile change and a result give the
// figures as they came (numbers in their shortest form), the tile in the
// right-hand player's frame; a tile change answer leaves the tiles alone.
TEST_F(StartedBattleTest, AnswersAreReportedWithTheirFiguresAsTheyCameAndATileChangeLeavesTheTiles) {
    const auto warnings = [](const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find("NotificateMessageReceiver, packetType") == std::string::npos)
                lines.push_back(line.text);
        return lines;
    };
    {
        engine::LogCapture log;
        const auto notice = Summon(kMe, kMyCard, 13'000, 2.5f, 200);
        link->Deliver(PacketType::UnitSummon, notice);
        const std::string s = std::to_string(notice.Seq);
        EXPECT_EQ(warnings(log),
                  (std::vector<std::string>{
                      "[MultiBattleManagerBase] NotificateMessageReceiver, PacketType.UnitSummon mana = 2.5",
                      "[MultiBattleManager] PacketType.UnitSummon, sequence= " + s + ", SpawnTime= 130000000, TileIdx= 2 CardNo= " +
                          std::to_string(kMyCard),
                      "[MultiBattleManagerBase] NotificateReceiver, Seq Update= " + s}));
    }
    struct Case {
        TeamDirection team;
        int tileNo;  // as the line reports it
    };
    const int mirrored = StageManager::instance().ReverseTileNo(LineType::Bottom, 1);
    ASSERT_NE(mirrored, 1);
    for (const Case& c : {Case{TeamDirection::TEAM_LEFT, mirrored}, Case{TeamDirection::TEAM_RIGHT, 1}}) {
        SCOPED_TRACE(EnumName(c.team));
        StorageBattle::instance().SetTeamDirectionData(c.team);
        const auto tiles = manager->tileList();
        Protocol::Response res;
        res.Seq = ++seq;
        auto& ack = res.TileChange.emplace();
        ack.OwnerUserNo = kThem;
        ack.LineIdx = 2;
        ack.TileIdx = 1;
        ack.ChangedTime = 4'000;
        engine::LogCapture log;
        link->Deliver(PacketType::TileChange, res);
        const std::string s = std::to_string(res.Seq);
        EXPECT_EQ(warnings(log), (std::vector<std::string>{"[MultiBattleManager] PacketType.TileChange, sequence= " + s +
                                                               ", ChangedTime= 4000, TileNo= " + std::to_string(c.tileNo),
                                                           "[MultiBattleManagerBase] NotificateReceiver, Seq Update= " + s}));
        EXPECT_EQ(manager->tileList(), tiles);
    }
    link->totalAveragePing = 33.25;
    Protocol::Response result;
    result.Seq = ++seq;
    auto& ack = result.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.LadderPointDelta = -12;
    engine::LogCapture log;
    link->Deliver(PacketType::GameResult, result);
    EXPECT_EQ(warnings(log),
              (std::vector<std::string>{
                  " res.GameResult.LadderPointDelta : -12",
                  "[MultiBattleManager] NotificateMessageReceiver, PacketType.GameResult. Total average ping time= 33.25",
                  "[MultiBattleManagerBase] NotificateReceiver, Seq Update= " + std::to_string(result.Seq)}));
}

// Answers outside the server's order (Seq 0) are never taken for repeats;
// answers of a type the battle does not apply are refused and not kept; a
// spawn notice applied again in a resynchronisation makes its spawn again
// but does not end a placement.
TEST_F(StartedBattleTest, UnnumberedAnswersRepeatUnhandledOnesAreRefusedAndAReplayedSpawnSkipsTheHandler) {
    const size_t stored = manager->battleResponsePacketList().size();
    Protocol::Response unnumbered;
    unnumbered.TileChange.emplace();
    EXPECT_TRUE(manager->NotificateMessageReceiver(PacketType::TileChange, unnumbered));
    EXPECT_TRUE(manager->NotificateMessageReceiver(PacketType::TileChange, unnumbered));
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 2) << "both Seq 0 answers are applied";

    for (const PacketType type : {PacketType::Freeze, PacketType::UnitSpawnCheck, PacketType::BattleHealthCheck}) {
        Protocol::Response res;
        res.Seq = ++seq;
        EXPECT_FALSE(manager->NotificateMessageReceiver(type, res)) << EnumName(type);
    }
    EXPECT_EQ(manager->battleResponsePacketList().size(), stored + 2) << "nothing of an unhandled type is kept";

    int handled = 0;
    manager->SetSummonHandler([&](const Protocol::Response&) { ++handled; });
    const auto notice = Summon(kThem, kTheirCard, 20'000, 1.0f, 100);
    EXPECT_TRUE(manager->ProcessingResponseData(PacketType::UnitSummon, notice, true));
    EXPECT_EQ(handled, 0) << "a replayed notice ends no placement";
    EXPECT_EQ(manager->spawnList().size(), 1u) << "but its spawn is made again";
    EXPECT_TRUE(manager->ProcessingResponseData(PacketType::UnitSummon, notice, false));
    EXPECT_EQ(handled, 1);
}

TEST_F(StartedBattleTest, SummonRequestsNeedManaAndOneCardAtATime) {
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(10.0f);
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, nullptr)) << "no card is selected";
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard));
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(2.9f);
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, nullptr)) << "the footman costs 3";
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(3.0f);
    int answers = 0;
    EXPECT_TRUE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++answers; }));
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, nullptr)) << "the card is pending";
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::UnitSummon}));
    const auto& summon = *link->sent[0].second.UnitSummon;
    EXPECT_EQ(summon.CardNo, kMyCard) << "the owned card's own number";
    EXPECT_EQ(summon.TableNo, 101);
    EXPECT_EQ(summon.BaseTableNo, 0);
    EXPECT_EQ(summon.LineIdx, 0) << "lanes count from 0 on the wire";
    EXPECT_EQ(summon.TileIdx, 3);
    Protocol::Response refused;
    refused.Error = Protocol::ErrorCode::SUMMON_NOT_ENOUGH_MANA;
    link->Deliver(PacketType::UnitSummon, refused);
    EXPECT_EQ(answers, 1) << "the refusal reaches the field root";
}

// While the server holds the battle still, nothing is summoned, and the
// refused card is not left waiting for an answer that never comes.
TEST_F(StartedBattleTest, AFrozenBattleSummonsNothingUntilItRuns) {
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard));
    StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(10.0f);
    ASSERT_TRUE(link->SetFreeze());
    int answers = 0;
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++answers; }));
    EXPECT_TRUE(link->sent.empty());
    link->SetUnFreeze();
    EXPECT_TRUE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++answers; }));
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::UnitSummon}));
    EXPECT_EQ(link->sent[0].second.UnitSummon->CardNo, kMyCard);
    EXPECT_EQ(answers, 0);
}

TEST_F(StartedBattleTest, TileChangesAreScheduledAndReportedInTheServersOrientation) {
    manager->RequestTileChange(kMe, LineType::Top, 2, TeamDirection::TEAM_LEFT, 50'000'000);
    EXPECT_FALSE(manager->IsTileChangeAble(LineType::Top, 2, TeamDirection::TEAM_LEFT));
    EXPECT_TRUE(manager->IsTileChangeAble(LineType::Top, 2, TeamDirection::TEAM_RIGHT));
    ASSERT_EQ(link->sent.size(), 1u);
    const auto& change = *link->sent[0].second.TileChange;
    EXPECT_EQ(change.OwnerUserNo, kMe);
    EXPECT_EQ(change.LineIdx, 0);
    EXPECT_EQ(change.TileIdx, StageManager::instance().ReverseTileNo(LineType::Top, 2)) << "the left player mirrors";
    EXPECT_EQ(change.ChangeTime, 1);
    EXPECT_EQ(change.PlayTime, 5'000);
    EXPECT_EQ(manager->scheduledTileChanges(), 1u);
    // In the last second the view starts the change and the request is
    // recorded, but nothing is scheduled, counted or sent.
    const int started = startedTileChanges;
    manager->RequestTileChange(kMe, LineType::Top, 3, TeamDirection::TEAM_LEFT,
                               manager->battleTimer().totalTimeTicks() - 5'000'000);
    EXPECT_EQ(startedTileChanges, started + 1);
    EXPECT_FALSE(manager->IsTileChangeAble(LineType::Top, 3, TeamDirection::TEAM_LEFT));
    EXPECT_EQ(manager->scheduledTileChanges(), 1u);
    EXPECT_EQ(manager->tileChangeCount(), 1);
    EXPECT_EQ(link->sent.size(), 1u);
}

// The server's orientation is the right-hand player's own: that player sends
// its local tile unmirrored, and the count goes on from change to change.
TEST_F(StartedBattleTest, TheRightHandPlayerSendsItsLocalTile) {
    StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_RIGHT);
    ASSERT_NE(StageManager::instance().ReverseTileNo(LineType::Bottom, 1), 1) << "a tile its mirror would change";
    manager->RequestTileChange(kThem, LineType::Bottom, 1, TeamDirection::TEAM_RIGHT, 50'000'000);
    manager->RequestTileChange(kThem, LineType::Bottom, 2, TeamDirection::TEAM_RIGHT, 60'000'000);
    ASSERT_EQ(link->sent.size(), 2u);
    const auto& first = *link->sent[0].second.TileChange;
    EXPECT_EQ(first.OwnerUserNo, kThem);
    EXPECT_EQ(first.LineIdx, 2);
    EXPECT_EQ(first.TileIdx, 1);
    EXPECT_EQ(first.ChangeTime, 1);
    EXPECT_EQ(link->sent[1].second.TileChange->TileIdx, 2);
    EXPECT_EQ(link->sent[1].second.TileChange->ChangeTime, 2);
    EXPECT_EQ(link->sent[1].second.TileChange->PlayTime, 6'000);
}

// Once the result is in, the clients still change their tiles alike, but
// tell the server no more.
TEST_F(StartedBattleTest, ATileChangeAfterTheResultIsScheduledAndCountedButNotSent) {
    Protocol::Response res;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    link->Deliver(PacketType::GameResult, res);
    link->sent.clear();
    manager->RequestTileChange(kMe, LineType::Top, 2, TeamDirection::TEAM_LEFT, 50'000'000);
    EXPECT_EQ(manager->scheduledTileChanges(), 1u);
    EXPECT_EQ(manager->tileChangeCount(), 1);
    EXPECT_TRUE(link->sent.empty());
}

// A refused request leaves the handler of the pending one in place: the
// server's answer to that one still reaches the field root.
TEST_F(StartedBattleTest, ARefusedSummonKeepsThePendingRequestsHandler) {
    InGameUserData& me = *StorageBattle::instance().GetMyUserData()->inGameUserData();
    me.SetManaValue(10.0f);
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, nullptr)) << "no card selected";
    int pending = 0, refused = 0;
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard));
    ASSERT_TRUE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++pending; }));
    me.SetManaValue(3.9f);
    manager->setSelectedCardData(StorageBattle::instance().GetCardData(kMe, kMyCard + 2));
    EXPECT_FALSE(manager->RequestSummon(LineType::Top, 3, [&](const Protocol::Response&) { ++refused; }))
        << "this card costs 4";
    EXPECT_EQ(link->sent.size(), 1u);
    Protocol::Response answer;
    answer.Error = Protocol::ErrorCode::SUMMON_NOT_ENOUGH_MANA;
    link->Deliver(PacketType::UnitSummon, answer);
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(refused, 0);
}

// The ladder rule gives 0.5 mana a second, and 1 in the last 60 of the
// clock's seconds; mana stops at 10.
TEST_F(StartedBattleTest, AStepsManaStopsAtTenAndComesFasterOnlyBelowTheBurningTime) {
    struct Case {
        const char* name;
        int64_t leftTicks;
        float mana;
        int64_t stepTicks;
        float after;
    };
    const int64_t total = manager->battleTimer().totalTimeTicks();
    for (const auto& c : {Case{"9.9 and 0.2 more", 1'000'000'000, 9.9f, 4'000'000, 10.0f},
                          Case{"60.0 s left: the normal rate", 600'000'000, 0.0f, 10'000'000, 0.5f},
                          Case{"59.99 s left: the burning rate", 599'900'000, 0.0f, 10'000'000, 1.0f}}) {
        manager->battleTimer().SetPlayTime(total - c.leftTicks);
        StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(c.mana);
        manager->UpdateBattleData(c.stepTicks, total - c.leftTicks, false);
        EXPECT_FLOAT_EQ(MyMana(), c.after) << c.name;
    }
}

TEST_F(StartedBattleTest, ASlowPingFreezesOnceAndUnfreezesOnce) {
    link->ping = 1200;
    Frame();
    Frame();
    EXPECT_EQ(link->freezes, 1);
    EXPECT_TRUE(manager->isInGameWarning());
    link->ping = 900;
    Frame();
    Frame();
    EXPECT_EQ(link->unfreezes, 2) << "one at the game start, one when the ping recovers";
    EXPECT_FALSE(manager->isInGameWarning());
}

// The ping limit is the init table's; a limit of 0 ms or less, over which every
// ping would freeze the battle for good, is refused with an error and the
// limit in force is kept.
TEST_F(MultiBattleTest, ThePingLimitIsTheInitTablesWhenItIsPositive) {
    struct Case {
        const char* tableLimit;
        double ping;
        bool frozen;
        bool refused;
    };
    for (const Case& c : {Case{"1500", 1200, false, false}, Case{"1500", 1600, true, false},
                          Case{"0", 900, false, true}, Case{"-1", 900, false, true}, Case{"0", 1200, true, true}}) {
        SCOPED_TRACE(std::string(c.tableLimit) + " " + std::to_string(c.ping));
        EditSheetCell("tabledata/902_InitTable", 1, "pingLimitTime", c.tableLimit);
        Reset();
        SeatWithDecks();
        engine::LogCapture log;
        StartBattle();
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               std::string("[MultiBattleManager] OnInitialize, pingLimitTime is not positive. pingLimitTime= ") +
                                   c.tableLimit + ", limit kept= 1000"),
                  c.refused);
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
        link->ping = c.ping;
        Frame();
        EXPECT_EQ(link->freezes, c.frozen ? 1 : 0);
        EXPECT_EQ(manager->isInGameWarning(), c.frozen);
    }
}

// An init sheet that does not load is its own error: the battle is still set
// up, with the default ping limit.
TEST_F(MultiBattleTest, WithoutItsInitSheetTheBattleKeepsTheDefaultPingLimit) {
    WriteSheet("tabledata/902_InitTable", "no\tpingLimitTime\n1\tnot a number\n");
    Reset();
    SeatWithDecks();
    ASSERT_NO_THROW(StartBattle());
    link->ping = 999;
    manager->UpdateBattle();
    EXPECT_EQ(link->freezes, 0);
    link->ping = 1001;
    manager->UpdateBattle();
    EXPECT_EQ(link->freezes, 1);
}

TEST_F(StartedBattleTest, BattleReportsEveryTenSecondsOfBattleTime) {
    RunUntil(200'100'000);
    int reports = 0;
    for (const auto& [type, rq] : link->sent)
        if (type == PacketType::BattleHealthCheck) {
            ++reports;
            EXPECT_EQ(rq.BattleHealthCheck->PlayTime % 100'000'000, 0);
        }
    EXPECT_EQ(reports, 2);
}

// Each error code of an answer as the error table of the battle phase says:
// fatal codes close the link and offer the way back through the login, a
// refused summon reaches the pending summon's handler, some codes only
// toast, some are dropped; none of these is applied, stored or counted for
// repeats. Every other code is applied as a success.
TEST_F(StartedBattleTest, EachErrorCodeGetsItsOwnHandling) {
    using Protocol::ErrorCode;
    enum class Handling { Fatal, SummonRefused, Toast, Dropped, Applied };
    const std::vector<std::pair<ErrorCode, Handling>> cases = {
        {ErrorCode::UNHANDLED, Handling::Fatal},
        {ErrorCode::ROOM_NOT_EXIST, Handling::Fatal},
        {ErrorCode::CANT_ENTER_THIS_ROOM, Handling::Fatal},
        {ErrorCode::CLOSE_BY_ANORMAL_ACTIVITY, Handling::Fatal},
        {ErrorCode::GAMESTART_FAILED, Handling::Fatal},
        {ErrorCode::GAMERESULT_FAILED, Handling::Fatal},
        {ErrorCode::PLUNDERCARD_FAILED, Handling::Fatal},
        {ErrorCode::SUMMON_FAILED, Handling::SummonRefused},
        {ErrorCode::SUMMON_NOT_ENOUGH_MANA, Handling::SummonRefused},
        {ErrorCode::TILECHANGE_FAILED, Handling::Toast},
        {ErrorCode::PLUNDERCARD_WRONG_PICK, Handling::Toast},
        {ErrorCode::TILECHANGE_ALREADY_VOTING, Handling::Dropped},
        {ErrorCode::TILECHANGE_ALREADY_CHANGED, Handling::Dropped},
        {ErrorCode::DESTROYUNIT_FAILED, Handling::Dropped},
        {ErrorCode::NOT_VALID_PACKET, Handling::Applied},
        {ErrorCode::NETWORK_TIMEOUT, Handling::Applied},
        {ErrorCode::MATCHING_FAILED, Handling::Applied},
        {ErrorCode::EMOTICON_FAILED, Handling::Applied},
        {ErrorCode::ABUSING_DOUBT, Handling::Applied},
        {ErrorCode::NOT_ENOUGH_WEALTH_QUANTITH, Handling::Applied},
    };
    platform::NativeDialogService& dialogs = platform::NativeDialogService::Current();
    int summonAnswers = 0;
    manager->SetSummonHandler([&](const Protocol::Response&) { ++summonAnswers; });
    int64_t spawnMs = 20'000;
    for (const auto& [code, handling] : cases) {
        SCOPED_TRACE(EnumName(code));
        link->connected = true;
        const size_t dialogsBefore = dialogs.dialogs().size(), toastsBefore = ToastMessage::requests().size();
        const size_t storedBefore = manager->battleResponsePacketList().size();
        const size_t spawnsBefore = manager->spawnList().size();
        const int summonsBefore = summonAnswers, restartsBefore = link->restarts;
        const uint64_t appliedBefore = manager->appliedResponsePacketSequence();
        // A spawn notice of the opponent's, so that an applied one shows in the spawn list.
        Protocol::Response res = Summon(kThem, kTheirCard, spawnMs += 1'000, 1.0f, 300 + seq * 10, 1);
        res.Error = code;
        link->Deliver(PacketType::UnitSummon, res);

        const bool applied = handling == Handling::Applied;
        EXPECT_EQ(manager->battleResponsePacketList().size(), storedBefore + (applied ? 1 : 0));
        EXPECT_EQ(manager->spawnList().size(), spawnsBefore + (applied ? 1 : 0));
        EXPECT_EQ(manager->appliedResponsePacketSequence(), applied ? res.Seq : appliedBefore)
            << "a screened answer's Seq is not recorded";
        EXPECT_EQ(link->connected, handling != Handling::Fatal);
        ASSERT_EQ(dialogs.dialogs().size(), dialogsBefore + (handling == Handling::Fatal ? 1 : 0));
        if (handling == Handling::Fatal) {
            const platform::NativeDialog& dialog = dialogs.dialogs().back();
            EXPECT_EQ(dialog.title, TableUIString::GetUIString(405));
            EXPECT_EQ(dialog.message, TablePvpServerError::GetMessageText(static_cast<int>(code)));
            EXPECT_FALSE(dialog.message.empty());
            ASSERT_EQ(dialog.buttons.size(), 1u);
            EXPECT_EQ(dialog.buttons[0].label, TableUIString::GetUIString(311));
            dialogs.Press(static_cast<int>(dialogs.dialogs().size()) - 1, 0);
            EXPECT_EQ(link->restarts, restartsBefore + 1) << "the button restarts the game through the login";
        }
        EXPECT_EQ(summonAnswers, summonsBefore + (handling == Handling::SummonRefused || applied ? 1 : 0))
            << "the pending summon hears of a refusal and of every spawn notice";
        const bool toast = handling == Handling::SummonRefused || handling == Handling::Toast;
        ASSERT_EQ(ToastMessage::requests().size(), toastsBefore + (toast ? 1 : 0));
        if (toast) {
            EXPECT_EQ(ToastMessage::requests().back().message, TablePvpServerError::GetMessageText(static_cast<int>(code)));
            EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
        }
    }
}

// A left server link opens the message popup once, with the way back to the
// login; a battle that has its result already shows none.
TEST_F(StartedBattleTest, ALeftServerLinkOffersTheWayBackToTheLogin) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/MessagePopup.json", layout));
    dataDir().Write("UIPrefab/MessagePopup.json", layout);
    RegisterViewComponents();
    engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
    ApplyTimeOutResult(TeamDirection::TEAM_LEFT);
    ASSERT_EQ(manager->playState(), PlayState::GAME_RESULT);
    ASSERT_TRUE(link->leave) << "the manager gave the connection its handler";
    link->leave();
    Frame();
    EXPECT_EQ(MessagePopup::currentMessagePopup(), nullptr) << "none after the result";

    StartBattle();
    Load();
    link->Deliver(PacketType::GameStart, GameStart(false));
    link->leave();
    Frame();
    MessagePopup* popup = MessagePopup::currentMessagePopup();
    ASSERT_NE(popup, nullptr);
    std::string texts;
    for (engine::UILabel* label : popup->gameObject().GetComponentsInChildren<engine::UILabel>(true))
        texts += label->text() + "|";
    for (const std::string& text : {TableUIString::GetUIString(405), TableContentsClientError::GetMessageText(28),
                                    TableUIString::GetUIString(311)}) {
        EXPECT_FALSE(text.empty());
        EXPECT_NE(texts.find(text + "|"), std::string::npos) << text << " in " << texts;
    }
    Frame();
    EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<MessagePopup>().size(), 1u) << "once";
    popup->OkButtonClick();
    EXPECT_FALSE(link->connected) << "the way back closes the battle link";
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Login);
}

// A result answer that did not succeed is stored and ends nothing; once one
// has succeeded, the client asks for the result no more.
TEST_F(StartedBattleTest, OnlyASucceededResultStopsTheResultRequests) {
    for (const auto status : {Protocol::GameStatus::CANCEL, Protocol::GameStatus::WAIT}) {
        Protocol::Response res;
        res.Seq = ++seq;
        auto& ack = res.GameResult.emplace();
        ack.Status = status;
        ack.EndType = Protocol::GameEndType::TIMEOUT;
        link->Deliver(PacketType::GameResult, res);
        EXPECT_EQ(manager->battleResponsePacketList().back().first, PacketType::GameResult) << EnumName(status);
    }
    link->connected = false;
    Frame();
    link->connected = true;
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);

    Protocol::Response res;
    res.Seq = ++seq;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::COLDGAME;
    ack.EndTime = 100'000;
    link->Deliver(PacketType::GameResult, res);
    link->sent.clear();
    manager->RequestGameResult(Protocol::GameEndType::TIMEOUT);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(manager->playState(), PlayState::PLAYING) << "unchanged";
}

// An object made by another object never reports its end; a unit's report
// carries its step's time twice, in milliseconds.
TEST_F(StartedBattleTest, OnlyObjectsOfACardReportTheirEnd) {
    link->Deliver(PacketType::UnitSummon, Summon(kThem, kTheirCard, 100, 1.0f, 100, 1));
    auto copy = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    copy->push_back(std::make_shared<SummonUnit>(150, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE, 0.0f,
                                                 0.0f, 1));
    manager->PushUnitSpawnData(kThem, kTheirCard, 101, 1'000'000, copy, 1, LineType::Middle, 100, "", 0, 0,
                               UnitSpawnType::Clone, 0);
    RunUntil(20'000'000);
    ASSERT_EQ(manager->fieldUnitList().count(100), 1u);
    ASSERT_EQ(manager->fieldUnitList().count(150), 1u);
    ASSERT_TRUE(manager->fieldUnitList().at(150)->isClone());
    link->sent.clear();
    for (const uint64_t no : {100, 150}) dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(no)).ForceDead();
    Frame(60);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::DestroyUnit}));
    const auto& report = *link->sent[0].second.DestroyUnit;
    EXPECT_EQ(report.UnitSeq, 100u);
    EXPECT_EQ(report.DestroyTime, report.PlayTime);
    EXPECT_GT(report.PlayTime, 2'000);
    EXPECT_EQ(report.PlayTime % 50, 0) << "a step's time";
}

// When the clock runs out the battle asks for the time-out result once, takes
// no further step while it waits, and applies the server's answer as soon as
// it arrives, since the clock has ended.
TEST_F(StartedBattleTest, TheClocksEndAsksForTheTimeOutResultOnceAndItsAnswerEndsTheBattle) {
    engine::LogCapture log;
    while (manager->battleTimer().timerState() == BattleTimer::TimerState::Playing) Frame(1000);
    const auto sent = link->sentTypes();
    ASSERT_EQ(std::count(sent.begin(), sent.end(), PacketType::GameResult), 1);
    ASSERT_EQ(sent.back(), PacketType::GameResult) << "the battle reports before it";
    EXPECT_EQ(link->sent.back().second.GameResult->EndType, Protocol::GameEndType::TIMEOUT);
    EXPECT_EQ(manager->playState(), PlayState::REQUEST_GAME_RESULT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-------------------------------Time Out---"));
    link->sent.clear();
    for (int i = 0; i < 5; ++i) Frame(1000);
    EXPECT_TRUE(link->sent.empty()) << "asked once, and no step reports";
    EXPECT_TRUE(results.empty());

    Protocol::Response res;
    res.Seq = ++seq;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::TIMEOUT;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    link->Deliver(PacketType::GameResult, res);
    Frame();
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT) << "the ended clock lets the answer through";
    EXPECT_EQ(results.size(), 1u);
}

// Who destroyed an object: the object's own user when it left by returning
// its mana or by a fusion, the user of its last attacker otherwise.
TEST_F(StartedBattleTest, TheDestroyerIsTheOwnerForManaReturnsAndFusionsAndElseTheLastAttacker) {
    class Fallen : public testsupport::TestFieldObject {
    public:
        Fallen(Protocol::DestroyType how) : TestFieldObject(7, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT) {
            _userNo = kThem;
            _lastAttackerUserNo = kMe;
            _destroyType = how;
        }
    };
    const std::pair<Protocol::DestroyType, uint64_t> cases[] = {
        {Protocol::DestroyType::NONE_DT, kMe},         {Protocol::DestroyType::RETURN_MANA, kThem},
        {Protocol::DestroyType::FUSION_BASE, kThem},   {Protocol::DestroyType::FUSION_TARGET, kThem},
        {Protocol::DestroyType::WAVE_SCORE, kMe},
    };
    for (const auto& [how, destroyer] : cases) {
        Protocol::Request rq;
        manager->SetDestroyUnitRequestData(rq, Fallen(how), 12'345'678);
        ASSERT_TRUE(rq.DestroyUnit) << EnumName(how);
        EXPECT_EQ(rq.DestroyUnit->DestroyType, how);
        EXPECT_EQ(rq.DestroyUnit->DestroyUserNo, destroyer) << EnumName(how);
        EXPECT_EQ(rq.DestroyUnit->PlayTime, 1'234) << "milliseconds, rounded down";
        EXPECT_EQ(rq.DestroyUnit->DestroyTime, 1'234);
        EXPECT_EQ(rq.DestroyUnit->RoundNo, 0);
    }
}

// A camp that falls while the client catches up: its report and the result
// request are held and leave inside the one Resync request, which puts the
// battle into its result-request state.
TEST_F(MultiBattleTest, ACampFallingWhileCatchingUpHoldsItsReportAndTheResultRequest) {
    WriteSheet("tabledata/904_InGameConfig",
               "no\tisRoundingValue\tsystemSummonLatency\tuseColdGameRequestInDestroyUnitResponse\tisViewingPrologueAfterAB\n"
               "1\t1\t1200\t0\t0\n");
    krov::ResourceLoader::ReleaseAllResource();
    krov::TableInGameConfig::ClearTableSingleton();
    krov::InGameBattleConfig::instance().SetBattleConfigData();
    link->receiving = true;
    Load();
    link->Deliver(PacketType::GameStart, GameStart());
    ASSERT_TRUE(manager->isProcessBattleSync());
    link->sent.clear();
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(4)).ForceDead();
    Frame(60);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::Resync}));
    const auto& held = link->sent[0].second.Resync->Requests;
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].Type, PacketType::DestroyUnit);
    ASSERT_TRUE(held[0].Data && held[0].Data->DestroyUnit);
    EXPECT_EQ(held[0].Data->DestroyUnit->UnitSeq, 4u);
    EXPECT_EQ(held[1].Type, PacketType::GameResult);
    ASSERT_TRUE(held[1].Data && held[1].Data->GameResult);
    EXPECT_EQ(held[1].Data->GameResult->EndType, Protocol::GameEndType::COLDGAME);
    EXPECT_EQ(manager->playState(), PlayState::REQUEST_GAME_RESULT);
}

// The emoticon goes to the server while connected and shows when the room's
// answer comes back; without a connection it shows at once. A replayed
// answer shows nothing again.
TEST_F(StartedBattleTest, AnEmoticonShowsWhenTheRoomsAnswerComesBack) {
    StorageBattle::instance().SetMyEmoticonTableNo(2);
    std::vector<std::tuple<uint64_t, int, int>> shown;
    manager->receiveEmoticonCallBack([&](uint64_t userNo, int set, int index) { shown.emplace_back(userNo, set, index); });
    manager->RequestEmoticon(3);
    ASSERT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::Emoticon}));
    const auto& emoticon = *link->sent[0].second.Emoticon;
    EXPECT_EQ(emoticon.SendUserNo, (std::vector<uint64_t>{kMe, kThem}));
    EXPECT_EQ(emoticon.EmoticonTableNo, 2);
    EXPECT_EQ(emoticon.EmoticonIdx, 3);
    EXPECT_TRUE(shown.empty());
    Protocol::Response echo;
    echo.Seq = ++seq;
    echo.Emoticon.emplace();
    echo.Emoticon->UserNo = kMe;
    echo.Emoticon->EmoticonTableNo = 2;
    echo.Emoticon->EmoticonIdx = 3;
    link->Deliver(PacketType::Emoticon, echo);
    EXPECT_EQ(shown, (std::vector<std::tuple<uint64_t, int, int>>{{kMe, 2, 3}}));
    EXPECT_TRUE(manager->ProcessingResponseData(PacketType::Emoticon, echo, true));
    EXPECT_EQ(shown.size(), 1u) << "not again in a replay";

    link->connected = false;
    link->sent.clear();
    manager->RequestEmoticon(1);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(shown.back(), (std::tuple<uint64_t, int, int>{kMe, 2, 1}));
}

// A unit whose table number the card does not link takes the return mana of
// the unit before it; the server's ReturnMana replaces the mana of its user.
TEST_F(MultiBattleTest, ReturnManaComesFromTheCardAndFromTheServersDestroyNotice) {
    StartWithCard102({{"unitLink1", "1"}, {"returnMana1", "1.5"}});
    Protocol::Response notice = Summon(kThem, kTheirCard + 1, 20'000, 1.0f, 100, 2);
    notice.UnitSummon->Units[1].TableNo = 99;  // not linked by the card
    link->Deliver(PacketType::UnitSummon, notice);
    ASSERT_EQ(manager->spawnList().size(), 1u);
    const auto& units = *manager->spawnList()[0].summonUnitList();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_FLOAT_EQ(units[0]->returnMana(), 1.5f);
    EXPECT_FLOAT_EQ(units[1]->returnMana(), 1.5f) << "the previous unit's";

    for (const auto& [returnMana, after] : {std::pair{0.0f, 4.0f}, std::pair{7.5f, 7.5f}}) {
        StorageBattle::instance().GetUserData(kThem)->inGameUserData()->SetManaValue(4.0f);
        Protocol::Response destroyed;
        destroyed.Seq = ++seq;
        auto& ack = destroyed.DestroyUnit.emplace();
        ack.UnitSeq = 100;
        ack.SummonType = static_cast<int>(UnitSummonType::Unit);
        ack.ReturnUserNo = kThem;
        ack.ReturnMana = returnMana;
        link->Deliver(PacketType::DestroyUnit, destroyed);
        EXPECT_FLOAT_EQ(TheirMana(), after) << returnMana;
        EXPECT_FLOAT_EQ(MyMana(), 5.0f);
    }
}

// A card that links a unit past the end of its return manas (a left-out
// cell): that unit keeps the return mana found before it, nothing read past
// the list.
TEST_F(MultiBattleTest, AUnitLinkedPastTheCardsReturnManasKeepsThePreviousOne) {
    StartWithCard102({{"unitLink1", "1"}, {"returnMana1", "1.5"}, {"unitLink2", "99"}, {"returnMana2", "-1"}});
    const TableCardData* row = TableCard::GetData(102);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->unitLinkList().size(), 2u);
    ASSERT_EQ(row->returnManaList().size(), 1u);
    Protocol::Response notice = Summon(kThem, kTheirCard + 1, 20'000, 1.0f, 100, 2);
    notice.UnitSummon->Units[1].TableNo = 99;
    link->Deliver(PacketType::UnitSummon, notice);
    ASSERT_EQ(manager->spawnList().size(), 1u);
    const auto& units = *manager->spawnList()[0].summonUnitList();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_FLOAT_EQ(units[0]->returnMana(), 1.5f);
    EXPECT_FLOAT_EQ(units[1]->returnMana(), 1.5f);
}

// The step length of the game start gives the snapshot interval; a battle
// report goes out only from a step whose time is a whole ten seconds. A step
// length of 0, which would divide by zero, leaves a battle that never steps.
TEST_F(MultiBattleTest, TheStepLengthGivesTheSnapshotIntervalAndTheReportTimes) {
    for (const auto& [step, interval, reports] :
         {std::tuple{int64_t{500'000}, 240, 2}, std::tuple{int64_t{300'000}, 400, 0}, std::tuple{int64_t{0}, 0, 0}}) {
        SCOPED_TRACE(step);
        SeatWithDecks();
        StartBattle();
        Load();
        Protocol::Response start = GameStart(false);
        start.GameStart->SyncTicks = step;
        link->Deliver(PacketType::GameStart, start);
        EXPECT_EQ(manager->nextSaveBattleSyncDataCount(), interval);
        for (int frame = 0; frame < 2'200 && manager->battleTimer().playTimeTicks() < 210'000'000; ++frame) Frame(100);
        int sentReports = 0;
        for (const auto& [type, rq] : link->sent) sentReports += type == PacketType::BattleHealthCheck ? 1 : 0;
        EXPECT_EQ(sentReports, reports);
        bool anySnapshot = false;
        for (const auto& snapshot : manager->battleSyncDataList()) anySnapshot |= snapshot.isSetBattleSyncData();
        EXPECT_EQ(anySnapshot, step > 0);
    }
    // Asked directly for a step length of 0, the manager takes no interval from it instead of dividing by it.
    StartBattle();
    manager->SetFrameAsyncTime(0);
    EXPECT_EQ(manager->frameAsyncTicks(), 0);
    EXPECT_EQ(manager->nextSaveBattleSyncDataCount(), 0);
}

// One battle of two cards, run to 40 s; the opponent's card spawns at
// `theirSpawnMs`. In time: its notice is there from the start. Late: it comes
// at 30 s. Forced: in time, but the server orders a resynchronisation at 30 s.
class ResyncTest : public MultiBattleTest {
protected:
    enum class Mode { InTime, Late, Forced, ForcedTwice };

    std::vector<std::string> Run(Mode mode, int64_t theirSpawnMs = 26'000) {
        SeatWithDecks();
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
        link->Deliver(PacketType::UnitSummon, Summon(kMe, kMyCard, 20'000, 2.0f, 100));
        const auto theirs = Summon(kThem, kTheirCard, theirSpawnMs, 1.0f, 200);
        if (mode != Mode::Late) link->Deliver(PacketType::UnitSummon, theirs);
        RunUntil(300'000'000);
        const int restores = mode == Mode::InTime ? 0 : mode == Mode::ForcedTwice ? 2 : 1;
        for (int restore = 1; restore <= restores; ++restore) {
            if (mode == Mode::Late) {
                link->Deliver(PacketType::UnitSummon, theirs);
                Frame();  // the step meets the late spawn and restores
            } else {
                Protocol::Response resync;
                resync.Seq = ++seq;
                resync.Resync.emplace();
                link->Deliver(PacketType::Resync, resync);
            }
            EXPECT_TRUE(manager->isProcessBattleSync());
            EXPECT_TRUE(manager->isInGameWarning());
            EXPECT_EQ(link->freezes, restore);
            restoredSnapshots.clear();
            for (const auto& snapshot : manager->battleSyncDataList())
                if (snapshot.isSetBattleSyncData()) restoredSnapshots.push_back(snapshot.playTimeTicks());
            link->sent.clear();
            Frame();  // replays every step up to the present
            EXPECT_FALSE(manager->isProcessBattleSync());
            EXPECT_GE(manager->battleTimer().playTimeTicks(), 300'000'000);
            EXPECT_EQ(link->sentTypes(), (std::vector<PacketType>{PacketType::Resync}))
                << "requests of the replayed steps leave inside the one Resync request";
        }
        // The field at a few moments after the catch-up, while the units fight.
        std::vector<std::string> trace;
        for (const int64_t at : {310'000'000LL, 330'000'000LL, 360'000'000LL, 400'000'000LL}) {
            RunUntil(at);
            trace.push_back("@" + std::to_string(manager->battleTimer().playTimeTicks() / kStep));
            for (auto& line : FieldTrace()) trace.push_back(line);
        }
        return trace;
    }

    std::vector<int64_t> restoredSnapshots;
};

TEST_F(ResyncTest, ALateSpawnReplaysToTheSameBattleAsAnUninterruptedRun) {
    const auto inTime = Run(Mode::InTime, 29'500);
    EXPECT_EQ(Run(Mode::Late, 29'500), inTime);
    EXPECT_EQ(restoredSnapshots, (std::vector<int64_t>{240'000'000})) << "bound 24.45 s: the 24 s snapshot";
    EXPECT_GE(inTime.size(), 10u) << "both cards' units are on the field";
}

TEST_F(ResyncTest, TheNewestSnapshotMoreThanFiveSecondsBeforeTheSpawnIsRestored) {
    // Bound 20.95 s: the 12 s snapshot qualifies, the 24 s one does not.
    const auto inTime = Run(Mode::InTime);
    EXPECT_EQ(Run(Mode::Late), inTime);
    EXPECT_EQ(restoredSnapshots, (std::vector<int64_t>{120'000'000}));
}

// The restore empties the views waiting to be made and asks again for the
// views of every object the restored field holds, with the resource names
// their spawns gave: those objects are asked for twice, the others once.
TEST_F(ResyncTest, TheRestoredFieldsObjectsHaveTheirViewsMadeAgain) {
    const auto viewsPerObject = [this] {
        std::map<uint64_t, std::vector<std::string>> names;
        for (const auto& [no, name] : views) names[no].push_back(name);
        views.clear();
        return names;
    };
    Run(Mode::InTime, 29'500);
    const auto inTime = viewsPerObject();
    ASSERT_FALSE(inTime.empty());
    for (const auto& [no, names] : inTime) EXPECT_EQ(names.size(), 1u) << "object " << no;
    Run(Mode::Late, 29'500);
    const auto late = viewsPerObject();
    ASSERT_EQ(late.size(), inTime.size());
    int restored = 0;
    for (const auto& [no, names] : late) {
        ASSERT_TRUE(inTime.count(no)) << "object " << no;
        EXPECT_FALSE(names.front().empty()) << "object " << no;
        for (const auto& name : names) EXPECT_EQ(name, inTime.at(no).front()) << "object " << no;
        restored += names.size() == 2 ? 1 : 0;
    }
    EXPECT_GT(restored, 0) << "the 24 s snapshot holds the units of the card spawned at 20 s";
}

TEST_F(ResyncTest, TheServersResyncRebuildsTheBattleFromItsStart) {
    const auto inTime = Run(Mode::InTime);
    EXPECT_EQ(Run(Mode::Forced), inTime);
    EXPECT_EQ(restoredSnapshots, (std::vector<int64_t>{})) << "every snapshot emptied";
}

// A second order, right after the first catch-up sent its resync request,
// rebuilds the battle again; replaying the stored first order does nothing.
TEST_F(ResyncTest, EachResyncOrderRebuildsTheBattleAndAReplayedOrderIsSkipped) {
    const auto inTime = Run(Mode::InTime);
    EXPECT_EQ(Run(Mode::ForcedTwice), inTime);
    EXPECT_EQ(restoredSnapshots, (std::vector<int64_t>{})) << "every snapshot emptied";
}

// Which snapshot a restore takes: the newest one taken strictly before the
// bound with the connection's battle token (the first slot on a tie); every
// other slot is emptied, and without a choice the first slot keeps what it
// held. Each snapshot is told by the answer Seq it was saved with.
TEST_F(MultiBattleTest, ARestoreTakesTheNewestSnapshotBeforeTheBound) {
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, uint64_t>> saves;  // play time, Seq of the last answer
        int64_t bound;
        const char* token;
        bool used;
        uint64_t seq;
        std::vector<bool> slotsSet;
    };
    const std::vector<Case> cases = {
        {"late spawn at 30 s", {{120'000'000, 10}, {240'000'000, 20}}, 249'500'000, "room-1", true, 20, {false, true}},
        {"late spawn at 20 s", {{120'000'000, 10}, {240'000'000, 20}}, 149'500'000, "room-1", true, 10, {true, false}},
        {"late spawn at 4 s", {{120'000'000, 10}, {240'000'000, 20}}, -10'500'000, "room-1", false, 0, {true, false}},
        {"a bound equal to a snapshot", {{120'000'000, 10}}, 120'000'000, "room-1", false, 0, {true, false}},
        {"another battle room", {{120'000'000, 10}, {240'000'000, 20}}, 300'000'000, "room-2", false, 0, {true, false}},
        {"a tie", {{120'000'000, 10}, {120'000'000, 20}}, 300'000'000, "room-1", true, 10, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatWithDecks();
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
        for (const auto& [playTime, answerSeq] : c.saves) {
            Protocol::Response answer;
            answer.Seq = answerSeq;
            answer.TileChange.emplace();
            link->Deliver(PacketType::TileChange, answer);
            manager->Save(playTime);
        }
        link->token = c.token;
        uint64_t restoredSeq = 99;
        EXPECT_EQ(manager->ApplyBattleSyncData(c.bound, restoredSeq), c.used);
        EXPECT_EQ(restoredSeq, c.seq);
        std::vector<bool> set;
        for (const auto& snapshot : manager->battleSyncDataList()) set.push_back(snapshot.isSetBattleSyncData());
        EXPECT_EQ(set, c.slotsSet);
        if (c.used) {
            EXPECT_EQ(manager->battleTimer().playTimeTicks(), 120'000'000 * (c.seq == 20 ? 2 : 1));
        } else {
            EXPECT_EQ(manager->playState(), PlayState::WAIT) << "the battle data start over";
        }
    }
    // Of two snapshots with the same time the first slot is also the one the next save overwrites.
    SeatWithDecks();
    StartBattle();
    Load();
    link->Deliver(PacketType::GameStart, GameStart(false));
    manager->Save(120'000'000);
    manager->Save(120'000'000);
    manager->Save(240'000'000);
    EXPECT_EQ(manager->battleSyncDataList()[0].playTimeTicks(), 240'000'000);
    EXPECT_EQ(manager->battleSyncDataList()[1].playTimeTicks(), 120'000'000);
}

// A snapshot's line takes the given owners position by position and keeps
// what lies past them; a longer given line grows it instead of writing past its end.
TEST(BattleSyncDataTest, ALinesOwnersAreOverwrittenForTheGivenLengthAndGrowWithALongerLine) {
    using Protocol::TeamDirection;
    constexpr TeamDirection L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT;
    MultiBattleManagerBase::BattleSyncData snapshot;
    const auto fill = [&snapshot](const BattleManagerBase::TileTable& tiles) {
        snapshot.SetBattleSyncData("room-1", 120'000'000, 3, 200'000'000, tiles, PlayState::PLAYING, {}, {}, {}, {},
                                   {}, 0, 0, {}, {}, false, false, false, false, 0, {}, 0, {}, -1);
    };
    fill({{LineType::Top, {L, L, R}}});
    fill({{LineType::Top, {R}}, {LineType::Bottom, {L, R}}});
    EXPECT_EQ(snapshot.tileList().at(LineType::Top), (std::vector<TeamDirection>{R, L, R}));
    EXPECT_EQ(snapshot.tileList().at(LineType::Bottom), (std::vector<TeamDirection>{L, R}));
    fill({{LineType::Top, {L, R, L, R, R}}});
    EXPECT_EQ(snapshot.tileList().at(LineType::Top), (std::vector<TeamDirection>{L, R, L, R, R}));
}

// Stored answers after the restored snapshot are applied again; those
// outside the sequence (Seq 0) only when the battle starts over.
TEST_F(StartedBattleTest, AnswersWithoutASeqAreAppliedAgainOnlyFromTheStart) {
    manager->Save(120'000'000);
    Protocol::Response unnumbered;
    unnumbered.TileChange.emplace();
    link->Deliver(PacketType::TileChange, unnumbered);
    Protocol::Response numbered;
    numbered.Seq = ++seq;
    numbered.TileChange.emplace();
    link->Deliver(PacketType::TileChange, numbered);
    const std::string replayed = "[MultiBattleManager] ProcessBattleResync, Packet process. tempResponse.Seq= ";
    for (const auto& [bound, fromStart] : {std::pair{int64_t{200'000'000}, false}, std::pair{int64_t{0}, true}}) {
        SCOPED_TRACE(fromStart);
        engine::LogCapture log;
        manager->ProcessBattleResync(bound);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, replayed + std::to_string(numbered.Seq) + " / 3"));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, replayed + "0 / 3"), fromStart);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, replayed + "1 / 3"), fromStart) << "the game start";
        Frame(100);  // the catch-up ends
    }
}

TEST_F(StartedBattleTest, ACampDestroyedResultWaitsForTheServersEndTime) {
    Protocol::Response res;
    res.Seq = 90;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::COLDGAME;
    ack.EndTime = 1'500;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    Protocol::Product crystal;
    crystal.WealthType = static_cast<int>(WealthType::CrystalPoint);
    crystal.DeltaQuantity = 5;
    ack.Products = {crystal, crystal};
    link->Deliver(PacketType::GameResult, res);
    RunUntil(14'000'000);
    EXPECT_TRUE(results.empty());
    RunUntil(15'000'000);
    Frame();
    ASSERT_EQ(results, (std::vector<GameResult>{GameResult::Win}));
    EXPECT_EQ(crystalPoints[0], 10);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
}

// The crystal gain is the sum of every crystal product, negative ones included.
TEST_F(StartedBattleTest, TheCrystalGainSumsEveryCrystalProduct) {
    Protocol::Response res;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::TIMEOUT;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    Protocol::Product crystal;
    crystal.WealthType = static_cast<int>(WealthType::CrystalPoint);
    crystal.DeltaQuantity = -1;
    ack.Products = {crystal};
    ack.Products.push_back(crystal);
    ack.Products.back().DeltaQuantity = 5;
    link->Deliver(PacketType::GameResult, res);
    link->connected = false;  // a result already here is applied once the link is down
    Frame();
    link->connected = true;
    ASSERT_FALSE(crystalPoints.empty());
    EXPECT_EQ(crystalPoints.back(), 4);
}

// The reward is added to the gold at once; the gold is unsigned, so a loss
// larger than the balance would wrap round to a fortune: it stops at zero.
TEST_F(StartedBattleTest, TheGoldRewardIsAddedOnReceiptAndALargerLossEmptiesTheGold) {
    auto& user = krov::StorageUser::instance();
    for (const auto& [balance, reward, after] : {std::tuple<uint64_t, int, uint64_t>{1'000, 50, 1'050}, {30, -100, 0}}) {
        user.SetGoldInfo(balance);
        Protocol::Response res;
        auto& ack = res.GameResult.emplace();
        ack.Status = Protocol::GameStatus::SUCCEED;
        ack.GoldRewardQty = reward;
        link->Deliver(PacketType::GameResult, res);
        EXPECT_EQ(user.gold(), after) << reward;
    }
}

TEST_F(StartedBattleTest, TheOutcomeFollowsTheWinningSide) {
    const std::vector<std::pair<TeamDirection, GameResult>> cases = {
        {TeamDirection::TEAM_LEFT, GameResult::Win},
        {TeamDirection::TEAM_RIGHT, GameResult::Lose},
        {TeamDirection::DOUBT_TEAM_LEFT, GameResult::ExceptionDraw},
        {TeamDirection::NONE_TD, GameResult::Draw}};
    for (const auto& [winner, outcome] : cases) {
        results.clear();
        ApplyTimeOutResult(winner);
        ASSERT_EQ(results, (std::vector<GameResult>{outcome})) << EnumName(winner);
        EXPECT_EQ(crystalPoints.back(), -1);
    }
}

// The battle interface plays the end of the battle only for a battle whose
// clock ran: a result applied before the first step leaves it out.
TEST_F(MultiBattleTest, TheResultAsksForTheEndDirectionOnlyOnceTheClockRan) {
    for (const auto& [playTicks, isEndDirection] : {std::pair{int64_t{0}, false}, std::pair{int64_t{10'000'000}, true}}) {
        StartBattle();
        Load();
        link->Deliver(PacketType::GameStart, GameStart(false));
        StorageBattle::instance().setIsEndDirection(false);
        results.clear();
        RunUntil(playTicks);
        ApplyTimeOutResult(TeamDirection::TEAM_LEFT);
        ASSERT_EQ(results, (std::vector<GameResult>{GameResult::Win})) << playTicks;
        EXPECT_EQ(StorageBattle::instance().isEndDirection(), isEndDirection) << playTicks;
    }
}

// A side whose player has no in-battle record has no team: a drawn battle stays a draw, not that side's win.
TEST_F(StartedBattleTest, ADrawIsNoWinForASideWithoutItsRecord) {
    StorageBattle::instance().GetUserData(kThem)->SetInGameUserDataLink(nullptr);
    ApplyTimeOutResult(TeamDirection::NONE_TD);
    EXPECT_EQ(results, (std::vector<GameResult>{GameResult::Draw}));
}

TEST_F(StartedBattleTest, WinCardPickAndFlipAnswersFillTheirRecords) {
    Protocol::Response pick;
    auto& ack = pick.PlunderCard.emplace();
    ack.PlunderCardTableNo = 103;
    ack.Selected = false;
    link->Deliver(PacketType::PlunderCard, pick);
    EXPECT_EQ(manager->plunderSelectData().selectCardTableNo, 103);
    EXPECT_FALSE(manager->plunderSelectData().isSelectComplete);
    pick.PlunderCard->Selected = true;
    pick.PlunderCard->PlunderCardQty = 2;
    link->Deliver(PacketType::PlunderCard, pick);
    EXPECT_TRUE(manager->plunderSelectData().isSelectComplete);
    EXPECT_EQ(manager->plunderSelectData().cardQty, 2);

    Protocol::Response flip;
    flip.PlunderCardFlip.emplace().Check = 1;
    flip.PlunderCardFlip->RemainPlunderTicket = 4;
    link->Deliver(PacketType::PlunderCardFlip, flip);
    EXPECT_TRUE(manager->plunderCardFlipData().isFlip);
    EXPECT_EQ(manager->plunderCardFlipData().owendWinCardCoin, 4);

    bool opened = false;
    manager->plunderSelectCallBack([&](double, int, bool isWin, const auto&, auto) { opened = isWin; });
    manager->OpenPlunderSelectView(0, 1, true, {}, nullptr);
    EXPECT_TRUE(opened);
}

// The result screen gets the answer's own figures; the buff gold counts only
// gold products of the gold buff, and no crystal product reads -1.
TEST_F(StartedBattleTest, TheResultScreenGetsTheAnswersFiguresAndTheBuffGoldOfGoldProducts) {
    std::vector<std::tuple<double, int, int, int, int, int, int, BattleModeType>> shown;
    manager->normalGameResultCallBack([&](GameResult, double endTime, int ladder, int extraLadder, int shopItem,
                                          int crystal, int gold, int buffGold, BattleModeType mode) {
        shown.emplace_back(endTime, ladder, extraLadder, shopItem, crystal, gold, buffGold, mode);
    });
    StorageReplay::instance().setIsNewReplay(false);
    Protocol::Response res;
    auto& ack = res.GameResult.emplace();
    ack.Status = Protocol::GameStatus::SUCCEED;
    ack.EndType = Protocol::GameEndType::TIMEOUT;
    ack.WinTeamDir = TeamDirection::TEAM_LEFT;
    ack.ServerEndTime = 1'800'000'123'456;
    ack.LadderPointDelta = -12;
    ack.AddtionalTrophyDelta = 3;
    ack.ShopItemNo = 501;
    ack.GoldRewardQty = 50;
    ack.BattleType = static_cast<int>(BattleModeType::Trophy);
    for (const auto& [direction, wealth, delta] :
         {std::tuple{DirectionType::BuffWinGoldUp, WealthType::Gold, 30}, {DirectionType::NONE, WealthType::Gold, 100},
          {DirectionType::BuffWinGoldUp, WealthType::Candy, 7}}) {
        Protocol::Product& product = ack.Products.emplace_back();
        product.DirectionType = static_cast<int>(direction);
        product.WealthType = static_cast<int>(wealth);
        product.DeltaQuantity = delta;
    }
    link->Deliver(PacketType::GameResult, res);
    EXPECT_TRUE(link->leadToDisconnect) << "a later failure only disconnects";
    EXPECT_TRUE(StorageReplay::instance().isNewReplay());
    link->connected = false;
    Frame();
    link->connected = true;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_tuple(1'800'000'123'456.0, -12, 3, 501, -1, 50, 30, BattleModeType::Trophy));
}

// A refused flip clears the flag and keeps the coins the last flip left.
TEST_F(StartedBattleTest, ARefusedFlipClearsTheFlipAndKeepsTheCoins) {
    for (const auto& [check, remain, isFlip, coins] : {std::tuple{1, 4, true, 4}, {0, 9, false, 4}}) {
        Protocol::Response flip;
        flip.PlunderCardFlip.emplace().Check = check;
        flip.PlunderCardFlip->RemainPlunderTicket = remain;
        link->Deliver(PacketType::PlunderCardFlip, flip);
        EXPECT_EQ(manager->plunderCardFlipData().isFlip, isFlip) << check;
        EXPECT_EQ(manager->plunderCardFlipData().owendWinCardCoin, coins) << check;
    }
}

// Only the final pick changes the holdings: its products are applied, and a
// pick still being chosen carries no change.
TEST_F(StartedBattleTest, OnlyTheFinalPickAppliesItsProducts) {
    auto& user = krov::StorageUser::instance();
    user.SetGoldInfo(100);
    Protocol::Response pick;
    auto& ack = pick.PlunderCard.emplace();
    ack.PlunderCardTableNo = 103;
    Protocol::Product& gold = ack.Products.emplace_back();
    gold.WealthType = static_cast<int>(WealthType::Gold);
    gold.DeltaQuantity = -30;
    for (const auto& [selected, after] : {std::pair{false, 100}, {true, 70}}) {
        ack.Selected = selected;
        link->Deliver(PacketType::PlunderCard, pick);
        EXPECT_EQ(user.gold(), static_cast<uint64_t>(after)) << selected;
    }
}

// A normal battle's game start forgets the pick of an earlier answer, not its flip.
TEST_F(StartedBattleTest, AGameStartClearsTheWinCardPickButNotTheFlip) {
    Protocol::Response pick;
    auto& ack = pick.PlunderCard.emplace();
    ack.PlunderCardTableNo = 103;
    ack.Selected = true;
    ack.PlunderCardQty = 2;
    ack.ExchangeGold = 40;
    link->Deliver(PacketType::PlunderCard, pick);
    Protocol::Response flip;
    flip.PlunderCardFlip.emplace().Check = 1;
    flip.PlunderCardFlip->RemainPlunderTicket = 4;
    link->Deliver(PacketType::PlunderCardFlip, flip);
    // A start that does not begin the battle leaves the pick as it is.
    for (const auto status : {Protocol::GameStatus::WAIT, Protocol::GameStatus::RECONN, Protocol::GameStatus::NONE_GS}) {
        auto waiting = GameStart(false);
        waiting.GameStart->Status = status;
        manager->ResponseGameStart(waiting, false);
        EXPECT_TRUE(manager->plunderSelectData().isSelectComplete) << EnumName(status);
        EXPECT_EQ(manager->plunderSelectData().cardQty, 2) << EnumName(status);
    }
    manager->ResponseGameStart(GameStart(false), false);
    const auto& selection = manager->plunderSelectData();
    EXPECT_FALSE(selection.isSelectComplete);
    EXPECT_EQ(selection.selectCardTableNo, 0);
    EXPECT_EQ(selection.cardQty, 0);
    EXPECT_EQ(selection.exchangeGold, 0);
    EXPECT_TRUE(manager->plunderCardFlipData().isFlip);
    EXPECT_EQ(manager->plunderCardFlipData().owendWinCardCoin, 4);
}

// A wave game start always carries its round list: without rounds it is an
// empty one, and the first step stops the battle with the exception popup.
TEST_F(MultiBattleTest, AWaveGameStartWithoutRoundsStopsTheBattleAtItsFirstStep) {
    auto wave = BattleManagerBase::Create<WaveMultiBattleManager>(link);
    wave->InitializeBattleManager();
    wave->ResponseGameStart(GameStart(), false);
    ASSERT_TRUE(wave->battleRoundInfoList());
    EXPECT_TRUE(wave->battleRoundInfoList()->empty());
    engine::LogCapture log;
    wave->UpdateBattleData(kStep, kStep, false);
    EXPECT_EQ(wave->battleTimer().timerState(), BattleTimer::TimerState::End);
    EXPECT_TRUE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[WaveMultiBattleManager] UpdateBattleData, tempRoundIndex lower than 0."));
}

// The wave manager with its stored result answer and its placements in reach.
class OpenWave : public WaveMultiBattleManager {
public:
    using WaveMultiBattleManager::WaveMultiBattleManager;
    void HoldResult(Protocol::Response res) {
        _gameResultResponse = std::move(res);
        _isGameResultReceive = true;
    }
    bool resultReceived() const { return _isGameResultReceive; }
    bool holdsResult() const { return _gameResultResponse.has_value(); }
    const std::vector<std::shared_ptr<InGamePlacementUnitData>>& placements() const { return _placementUnitDataList; }
    bool needsResync() const { return _isNeedBattleResync; }
    int64_t resyncTimeTicks() const { return _battleResyncTimeTicks; }
};

// A wave battle on the fixture's seats: rule 2, whose wave row weighs a camp's damage 50 % and a guardian's 30 %.
class WaveBattleTest : public MultiBattleTest {
protected:
    struct Reported {
        GameResult result;
        bool alliesCampDown, enemiesCampDown;
        size_t rounds;
        uint64_t win, lose;
    };
    void SetUp() override {
        MultiBattleTest::SetUp();
        StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Wave, 2);
        StorageBattle::instance().SetPlayMode(PlayMode::WAVE_BATTLE);
        Fresh();
    }
    // A new wave manager on a new link.
    void Fresh() {
        waveLink = std::make_shared<FakeLink>();
        wave = BattleManagerBase::Create<OpenWave>(waveLink);
        BattleFieldQueries::SetCurrent(wave.get());
        wave->InitializeBattleManager();
    }
    void Listen() {
        wave->waveGameResultCallBack([this](GameResult result, bool alliesDown, bool enemiesDown, const auto& rounds,
                                            uint64_t win, uint64_t lose, int, int, const auto&) {
            reported.push_back({result, alliesDown, enemiesDown, rounds.size(), win, lose});
        });
    }
    // Rounds 2 (60-120 s) and 1 (0-60 s), out of order, each team's score 0.
    Protocol::Response WaveStart() {
        Protocol::Response res = GameStart();
        for (const auto& [no, from, to] : {std::tuple{2, 60'000, 120'000}, std::tuple{1, 0, 60'000}}) {
            auto& round = res.GameStart->BattleRounds.emplace_back();
            round.RoundNo = no;
            round.StartTime = from;
            round.EndTime = to;
            for (const TeamDirection team : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT})
                round.Scores.emplace_back().TeamDir = team;
        }
        return res;
    }
    std::shared_ptr<InGamePlacementUnitData> Placed(uint64_t seq) const {
        return std::dynamic_pointer_cast<InGamePlacementUnitData>(wave->fieldUnitList().at(seq));
    }
    // A blow landing at once on that placement from that card.
    void Hit(uint64_t seq, int damage, uint64_t attackerUser, uint64_t cardNo) {
        Placed(seq)->UpdateHp(0, 0, damage, attackerUser, 999, cardNo, 0, std::nullopt);
    }

    std::shared_ptr<FakeLink> waveLink;
    std::shared_ptr<OpenWave> wave;
    std::vector<Reported> reported;
};

// The rounds come sorted by number; the first step makes every camp and
// guardian immortal, and a side scores by what it deals to the other side's.
TEST_F(WaveBattleTest, ThePlacementsTakeNoHarmAndTheirDamageScoresForTheOtherSide) {
    wave->ResponseGameStart(WaveStart(), false);
    ASSERT_TRUE(wave->battleRoundInfoList());
    const auto& rounds = *wave->battleRoundInfoList();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0]->no(), 1);
    EXPECT_EQ(rounds[1]->startTimeTicks(), 600'000'000);
    EXPECT_EQ(wave->GetTeamBattleScore(TeamDirection::TEAM_LEFT), 0u) << "no placements listed before the first step";

    wave->UpdateBattleData(kStep, kStep, false);
    ASSERT_EQ(wave->placements().size(), 6u);
    const int campHp = Placed(4)->curHP();
    Hit(4, 250'000, kMe, 900);  // (2,500 x 50) / 100
    Hit(6, 10'000, kMe, 901);   // (100 x 30) / 100
    Hit(8, 10'000, kMe, 900);
    Hit(3, 399, kThem, 902);    // (3 x 50) / 100
    Hit(5, 99, kThem, 903);     // below one table hit point
    EXPECT_EQ(Placed(4)->curHP(), campHp) << "immortal";
    EXPECT_EQ(wave->GetTeamBattleScore(TeamDirection::TEAM_LEFT), 1'250u + 30u + 30u);
    EXPECT_EQ(wave->GetTeamBattleScore(TeamDirection::TEAM_RIGHT), 1u);
    EXPECT_EQ(wave->GetTeamBattleScoreByUnitNoDictionary(TeamDirection::TEAM_LEFT),
              (std::map<uint64_t, uint64_t>{{900, 1'280}, {901, 30}}));
    EXPECT_EQ(wave->GetTeamBattleScoreByUnitNoDictionary(TeamDirection::TEAM_RIGHT),
              (std::map<uint64_t, uint64_t>{{902, 1}, {903, 0}}));

    // The result request carries both teams' scores, the player's team first.
    Protocol::Request rq;
    wave->SetGameResultRequestData(rq, Protocol::GameEndType::TIMEOUT);
    ASSERT_TRUE(rq.GameResult);
    EXPECT_EQ(rq.GameResult->EndType, Protocol::GameEndType::TIMEOUT);
    ASSERT_EQ(rq.GameResult->Scores.size(), 2u);
    EXPECT_EQ(rq.GameResult->Scores[0].TeamDir, TeamDirection::TEAM_LEFT);
    EXPECT_EQ(rq.GameResult->Scores[0].Score, 1'310u);
    EXPECT_EQ(rq.GameResult->Scores[1].TeamDir, TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(rq.GameResult->Scores[1].Score, 1u);
}

// A wave battle tells the server neither which objects left the field nor
// how the field stands: a fallen camp or guardian and the ten-second report
// at its very time send nothing, not even the camp's result request.
TEST_F(WaveBattleTest, NoObjectsEndAndNoBattleReportIsSent) {
    wave->ResponseGameStart(WaveStart(), false);
    wave->UpdateBattleData(kStep, kStep, false);
    waveLink->sent.clear();
    for (const uint64_t seq : {3, 6}) {  // the player's camp, a guardian of the other side
        auto placement = Placed(seq);
        ASSERT_TRUE(placement);
        wave->DestroyUnit(placement, 100'000'000);
    }
    wave->ReportBattle(100'000'000);
    EXPECT_TRUE(waveLink->sentTypes().empty());
}

// A resynchronisation rebuilds the field from the answers kept: the next step
// locks the new camps and guardians again.
TEST_F(WaveBattleTest, AfterAResyncTheNextStepLocksTheRestoredPlacementsAgain) {
    Listen();
    ASSERT_TRUE(wave->NotificateMessageReceiver(PacketType::GameStart, WaveStart()));
    wave->UpdateBattleData(kStep, kStep, false);
    const auto before = Placed(4);
    wave->ProcessBattleResync(0);
    ASSERT_NE(Placed(4), before) << "the resync made the camp afresh";
    wave->UpdateBattleData(kStep, kStep, false);
    ASSERT_EQ(wave->placements().size(), 6u);
    EXPECT_EQ(wave->placements()[3], Placed(4)) << "the list holds the restored objects";
    const int campHp = Placed(4)->curHP();
    Hit(4, 250'000, kMe, 900);
    EXPECT_EQ(Placed(4)->curHP(), campHp);
    EXPECT_EQ(wave->GetTeamBattleScore(TeamDirection::TEAM_LEFT), 1'250u);
}

// A destroy-unit answer's round replaces the scores of the stored round of that number only.
TEST_F(WaveBattleTest, ADestroyUnitAnswersRoundUpdatesThatRoundsScores) {
    wave->ResponseGameStart(WaveStart(), false);
    Protocol::Response::DestroyUnitAck ack;
    auto& round = ack.BattleRound.emplace();
    round.RoundNo = 2;
    auto& score = round.Scores.emplace_back();
    score.TeamDir = TeamDirection::TEAM_RIGHT;
    score.Score = 12.5f;
    score.BonusScore = 100;
    wave->ResponseDestroyUnit(&ack);
    const auto& rounds = *wave->battleRoundInfoList();
    for (const auto& [index, team, points, bonus] :
         {std::tuple{0, 1, 0.0f, 0.0f}, std::tuple{1, 0, 0.0f, 0.0f}, std::tuple{1, 1, 12.5f, 100.0f}}) {
        const auto& entry = rounds[static_cast<size_t>(index)]->scores()->at(static_cast<size_t>(team));
        EXPECT_FLOAT_EQ(entry.score(), points) << index << "/" << team;
        EXPECT_FLOAT_EQ(entry.bonusScore(), bonus) << index << "/" << team;
    }
}

// Each step names the round it falls in (a round lasts up to its end time
// included; past the last one the last stays), and a card spawn the step
// finds less than 50 ms ahead asks for a resynchronisation 5.05 s before it.
TEST_F(WaveBattleTest, EachStepNamesItsRoundAndALateSpawnAsksForAResync) {
    wave->ResponseGameStart(WaveStart(), false);
    for (const auto& [time, index] : {std::pair{kStep, 0}, std::pair{int64_t{600'000'000}, 0},
                                      std::pair{int64_t{600'500'000}, 1}, std::pair{int64_t{1'300'000'000}, 1}}) {
        wave->UpdateBattleData(kStep, time, false);
        EXPECT_EQ(wave->currentRoundIndex(), index) << time;
    }
    EXPECT_FALSE(wave->needsResync());

    const int64_t now = 1'400'000'000, spawnAt = now + 400'000;
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(90, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    wave->PushUnitSpawnData(UnitSpawnData(kThem, 0, 101, units, spawnAt, 1, LineType::Middle, 0, "", 0, 1,
                                          UnitSpawnType::None, 0));
    wave->UpdateBattleData(kStep, now, false);
    EXPECT_TRUE(wave->needsResync());
    EXPECT_EQ(wave->resyncTimeTicks(), spawnAt - 50'500'000);
    EXPECT_EQ(wave->spawnList().size(), 1u) << "kept for the resynchronisation";
}

// The server's winner decides the result; the winner's side keeps its placements.
TEST_F(WaveBattleTest, TheWinnersTeamDecidesTheResultAndTheLosersPlacementsFall) {
    struct Case {
        TeamDirection winner;
        GameResult result;
        bool alliesDown, enemiesDown;
    };
    for (const Case& c : {Case{TeamDirection::TEAM_LEFT, GameResult::Win, false, true},
                          Case{TeamDirection::TEAM_RIGHT, GameResult::Lose, true, false},
                          Case{TeamDirection::DOUBT_TEAM_LEFT, GameResult::ExceptionDraw, false, false},
                          Case{TeamDirection::NONE_TD, GameResult::Draw, false, false}}) {
        SCOPED_TRACE(EnumName(c.winner));
        Fresh();
        Listen();
        wave->ResponseGameStart(WaveStart(), false);
        wave->CheckBattleResult();
        EXPECT_TRUE(reported.empty()) << "no answer yet";
        Protocol::Response res;
        auto& ack = res.GameResult.emplace();
        ack.WinTeamDir = c.winner;
        ack.WinScore = 70;
        ack.LoseScore = 20;
        wave->HoldResult(res);
        wave->CheckBattleResult();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].result, c.result);
        EXPECT_EQ(reported[0].alliesCampDown, c.alliesDown);
        EXPECT_EQ(reported[0].enemiesCampDown, c.enemiesDown);
        EXPECT_EQ(reported[0].rounds, 2u);
        EXPECT_EQ(reported[0].win, 70u);
        EXPECT_EQ(reported[0].lose, 20u);
        EXPECT_FALSE(wave->holdsResult());
        EXPECT_FALSE(wave->resultReceived());
        reported.clear();
    }
}

// Without the wave result callback, or outside a wave battle, the frame update does not advance the battle.
TEST_F(WaveBattleTest, NoStepRunsUntilTheResultCallbackIsRegistered) {
    ASSERT_TRUE(wave->NotificateMessageReceiver(PacketType::GameStart, WaveStart()));
    wave->battleTimer().RestartTimer();  // as the field's start directing does
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            wallClock().AdvanceMs(100);
            Step(0.1);
            wave->UpdateBattle();
        }
    };
    frames(10);
    EXPECT_TRUE(wave->placements().empty()) << "no step ran";
    Listen();
    StorageBattle::instance().SetPlayMode(PlayMode::MULTI);
    frames(10);
    EXPECT_TRUE(wave->placements().empty()) << "not a wave battle";
    StorageBattle::instance().SetPlayMode(PlayMode::WAVE_BATTLE);
    frames(10);
    EXPECT_EQ(wave->placements().size(), 6u);
}

// A side the seats cannot name (no user of it, team NONE_TD) never matches a
// winner of NONE_TD: a result without a winner is a draw, not the unseated side's win.
TEST_F(WaveBattleTest, AWinnerOfNoTeamIsADrawEvenWhenASideHasNoSeatedUser) {
    Listen();
    wave->ResponseGameStart(WaveStart(), false);
    StorageBattle::UserList onlyThem;
    onlyThem.push_back(StorageBattle::instance().GetUserData(kThem));
    StorageBattle::instance().SetRoomData(kMe, 0, onlyThem, 1);
    const auto* allies = StorageBattle::instance().GetAlliesUserList();
    ASSERT_TRUE(!allies || allies->empty());
    Protocol::Response res;
    res.GameResult.emplace().WinTeamDir = TeamDirection::NONE_TD;
    wave->HoldResult(res);
    wave->CheckBattleResult();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].result, GameResult::Draw);
}

}  // namespace
