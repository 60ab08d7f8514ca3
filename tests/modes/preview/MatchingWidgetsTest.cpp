/*
 * Exercises the widgets shown while a player waits for a battle, and the portrait of an AI
 * opponent, by loading shipped prefabs, pressing their buttons and reading back labels, active
 * flags, logs and analytics events. Most tests go through Show, which binds a callback, fills the
 * fixture's matching data and hands it to the widget; Seconds then moves clock and frames together
 * so the wait advances. Players, options, server time and schedules live in singletons, so a test
 * sets those it needs before the widget reads them. Loops over cases hide each widget before they
 * build the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/ViewFixture.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/FirebaseController.h"
#include "framework/QVConfigHandler.h"
#include "lobby/options/GameOptionController.h"
#include "modes/ModeComponents.h"
#include "modes/preview/AISelectPortrait.h"
#include "modes/preview/MatchingComponents.h"
#include "net/socket/MatchingData.h"
#include "net/socket/MatchmakingManager.h"
#include "platform/Device.h"
#include "platform/EventParameters.h"
#include "platform/MobileAnalyticsService.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "support/SheetEdits.h"
#include "rules/DeviceChoices.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::MatchingComponent;

// The shipped wait widgets over the shipped tables (the init table says 15 s
// before a found match vibrates); no matchmaking connection.
class MatchingWidgetsTest : public viewtest::ViewFixture {
protected:
    // Cached tables are dropped before the shipped sheets are put in place and again in the
    // destructor, so rows read from an edited sheet, such as the init table with another alert
    // time, do not carry over into the next test.
    MatchingWidgetsTest() {
        testsupport::DropTablesAndIndexes();
        krov::RegisterModeComponents();
        UseShippedSheets();
        // The data files are named with their .json ending here, while CreatePrefab is given the
        // same paths without it.
        for (const char* path : {"UIPrefab/MatchingPrefab.json", "UIPrefab/ArenaMatchingPrefab.json"}) UseShippedData(path);
    }
    ~MatchingWidgetsTest() override { testsupport::DropTablesAndIndexes(); }

    // Initialize comes before the data, so the callback is already bound when the wait starts. The
    // estimate is in milliseconds: the default 125'000 is 125 s, or 02:05. T must be the component
    // the prefab carries, since the pointer is used unchecked. A refused set-up is an EXPECT
    // because gtest's ASSERT macros need a function returning void; the widget is returned even
    // then.
    template <class T>
    T* Show(const char* path, BattleModeType mode, float estimateMs = 125'000) {
        auto* widget = krov::ResourceLoader::CreatePrefab(path, nullptr, false)->GetComponent<T>();
        // The count outlives the fixture: a widget still shown disappears when the engine is torn down.
        widget->Initialize([count = disappeared] { ++*count; });
        // The data stays in the fixture member, so a test can hand the very same wait to the
        // widget a second time.
        data.SetData(mode, MatchmakingProtocol::Target::CHANNEL, 0, "token", 1, estimateMs, false);
        EXPECT_TRUE(widget->SetMatchingPrefabData(data));
        return widget;
    }
    // The path is relative to the widget's own object, and the label must exist: neither lookup is
    // checked for null.
    static std::string Text(MatchingComponent* widget, const char* path) {
        return widget->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }
    // Each second is ten rounds of 100 ms. The wall clock moves before the frame, so the frame
    // already sees the new time, and counts kept by clock and by frame time advance equally:
    // Seconds(2) is 20 frames and 2000 ms on both.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            wallClock().AdvanceMs(100);
            Step(0.1);
        }
    }

    // Row 1 of the shipped init table with another alert time.
    void SetInitTableAlertTime(int seconds) {
        // The sheet is read from the source data and the edited copy goes to the test's data
        // directory, so the shipped file stays as it is. Call this before a widget is shown, since
        // the widget takes its alert time from the table.
        const std::string path = "tabledata/902_InitTable.txt";
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, std::ios::binary);
        std::stringstream sheet;
        sheet << in.rdbuf();
        std::string cell;
        size_t column = 0;
        // Finds the column by its header name, so the edit survives columns being moved. Each cell
        // read before the match adds one: a name in the third cell leaves column at 2. A name that
        // is absent leaves it at the number of cells read, one past the last index.
        for (std::stringstream header(sheet.str().substr(0, sheet.str().find('\n')));
             std::getline(header, cell, '\t') && cell != "inGameStartVibration";)
            ++column;
        dataDir().Write(path, modestest::EditSheet(sheet.str(), [&](modestest::Cells& cells) {
            if (cells.at(0) == "1") cells.at(column) = std::to_string(seconds);
        }));
    }
    // The signed-in player, of `tier`.
    std::shared_ptr<krov::UserData> SignIn(krov::LadderTier tier) {
        // The pool entry and the stored user number must both be 7, since the signed-in player is
        // found by that number. The player is returned so that a test can add to it, as the
        // refusal test does with a kingdom link.
        auto me = std::make_shared<krov::UserData>(7, "Hero", "hero", 2, 0, tier, 0, tier, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::StorageUser::instance().SetUserNo(7);
        return me;
    }

    // Refilled by each Show; a test that needs another order of set-up fills it itself.
    krov::MatchingData data;
    std::shared_ptr<int> disappeared = std::make_shared<int>(0);
    // Collects from the start of the fixture, so a test that goes through several cases has to
    // clear it or count the lines.
    engine::LogCapture log;
};

TEST(MatchingTimeTest, MinutesAndSecondsAreTruncated) {
    // Truncation goes toward zero: 59.999 stays 00:59 and does not round up to 01:00. For -65 the
    // quotient by 60 is -1 and the remainder -5, and each part keeps its own sign. The first pair
    // spells out its type so that the braces after it can convert to it.
    for (auto [seconds, text] : {std::pair{125.0f, "02:05"}, {59.999f, "00:59"}, {60.0f, "01:00"}, {0.0f, "00:00"},
                                {-65.0f, "-01:-05"}})
        EXPECT_EQ(MatchingComponent::FormatMinutesSeconds(seconds), text) << seconds;
}

// The estimate of 59'999 ms is just short of a minute and shows as 00:59. The button is looked at
// after two seconds and after four, on either side of the three-second mark, so the test does not
// hang on the exact frame in which it appears.
TEST_F(MatchingWidgetsTest, TheWaitCountsWholeSecondsAndTheCancelAppearsAfterThreeSeconds) {
    auto* widget = Show<krov::CommonMatchingComponent>("UIPrefab/MatchingPrefab", BattleModeType::Trophy, 59'999);
    EXPECT_EQ(Text(widget, "2_EstimateTime"), "00:59");
    EXPECT_EQ(Text(widget, "1_ProgressTime"), "00:00") << "before any frame";
    Step();
    engine::GameObject* cancel = widget->gameObject().Find("99_Cancel/Button");
    EXPECT_FALSE(cancel->activeSelf());
    Seconds(2);
    EXPECT_FALSE(cancel->activeSelf());
    Seconds(2);
    EXPECT_TRUE(cancel->activeSelf());
    EXPECT_EQ(Text(widget, "1_ProgressTime"), "00:04");

    // There is no connection to take the cancel, so the press is logged but must not disable the
    // button, or the player could not try again.
    cancel->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(cancel->GetComponent<engine::UIButton>()->isEnabled()) << "a cancel that could not be sent";
    EXPECT_TRUE(log.Contains("[CommonMatchingComponent] MatchingCancel"));

    widget->gameObject().SetActive(false);
    // Hiding the widget is what runs the callback given to Initialize. It must run once, and the
    // progress must go back to zero so that a later showing does not start from the old wait.
    EXPECT_EQ(*disappeared, 1);
    EXPECT_EQ(widget->matchingProgressTime(), 0);
}

// Without a matchmaking connection no cancel can be sent: whichever cancel
// button is pressed, both stay enabled for another try.
TEST_F(MatchingWidgetsTest, ACancelThatCannotBeSentLeavesBothCancelButtonsEnabled) {
    for (const char* pressed : {"99_Cancel/Button", "100_CancelBackground"}) {
        SCOPED_TRACE(pressed);
        // Cleared for each button, or the line logged by the first press would satisfy the check
        // for the second.
        log.Clear();
        auto* widget = Show<krov::ArenaMatchingComponent>("UIPrefab/ArenaMatchingPrefab", BattleModeType::League);
        auto button = [&](const char* path) { return widget->gameObject().Find(path)->GetComponent<engine::UIButton>(); };
        button(pressed)->OnPointerClick();
        EXPECT_TRUE(log.Contains("[MatchingPrefab] MatchingCancel"));
        for (const char* path : {"99_Cancel/Button", "100_CancelBackground"}) EXPECT_TRUE(button(path)->isEnabled()) << path;
        widget->gameObject().SetActive(false);
    }
}

// Given the data again while it is shown, the widget counts its wait once,
// not once per data given.
TEST_F(MatchingWidgetsTest, DataGivenAgainWhileShownRestartsTheOneCountOfTheWait) {
    auto* widget = Show<krov::ArenaMatchingComponent>("UIPrefab/ArenaMatchingPrefab", BattleModeType::League);
    Step();
    Seconds(3);
    // The widget is neither hidden nor initialized again in between, so the count already running
    // has to give way to the new one.
    ASSERT_TRUE(widget->SetMatchingPrefabData(data));
    Step();
    Seconds(2);
    // Three seconds passed before the data came again and two after it. A wait that simply went on
    // would read 5, and two counts running side by side from zero would read 4; only a single
    // restarted count gives 2.
    EXPECT_EQ(widget->matchingProgressTime(), 2);
    EXPECT_EQ(Text(widget, "1_ProgressTime"), "00:02");
}

TEST_F(MatchingWidgetsTest, OnlyAMatchAfterTheAlertTimeOfTheInitTableVibratesAndOnlyWithTheOptionOn) {
    // Differs from the shipped 15 s on purpose: a widget that ignored the table would fail the
    // check of its alert time. It has to be written before the first widget reads the table.
    SetInitTableAlertTime(20);
    struct Case {
        int waited;
        bool option;
        int vibrations;
    };
    // The wait must be longer than the alert time, not equal to it: 20 s against 20 gives no
    // vibration even with the option on. At 21 s the option alone decides, none when off and one
    // when on.
    for (const Case& c : {Case{20, true, 0}, Case{21, false, 0}, Case{21, true, 1}}) {
        SCOPED_TRACE(c.waited);
        // The option lives in a singleton and outlasts a case, so each case sets its own value.
        krov::GameOptionController::instance().SetSettingBoolean(krov::GameOptionController::OptionFlag::VIBRATE, c.option);
        auto* widget = Show<krov::ArenaMatchingComponent>("UIPrefab/ArenaMatchingPrefab", BattleModeType::League);
        ASSERT_EQ(widget->matchingAlertTime(), 20);
        // The arena widget offers its cancel from the start, whereas the common widget holds it
        // back for the first seconds.
        EXPECT_TRUE(widget->gameObject().Find("99_Cancel/Button")->activeSelf());
        Step();
        Seconds(c.waited);
        // The comparison is exact, so the progress has to be a whole number of seconds. It is
        // asserted because the vibration check means nothing if the wait is off.
        ASSERT_EQ(widget->matchingProgressTime(), static_cast<float>(c.waited));
        // The device's counter runs on from case to case, so only the difference around the match
        // counts.
        const int before = platform::Device::vibrationCount();
        widget->SuccessMatching(BattleModeType::League);
        EXPECT_EQ(platform::Device::vibrationCount() - before, c.vibrations);
        widget->gameObject().SetActive(false);
    }
}

// A refusal is a false return, with the widget left usable: the same one is given three kinds of
// unusable data in turn.
TEST_F(MatchingWidgetsTest, DataWithoutAModeOrAKingdomBattleWithoutTheKingdomIsRefused) {
    auto* widget = krov::ResourceLoader::CreatePrefab("UIPrefab/MatchingPrefab", nullptr, false)
                       ->GetComponent<krov::CommonMatchingComponent>();
    widget->Initialize(nullptr);
    // A second Initialize is turned down. The first has already bound the widget, and a null
    // callback is accepted there.
    EXPECT_FALSE(widget->Initialize(nullptr));
    EXPECT_FALSE(widget->SetMatchingPrefabData(krov::MatchingData()));

    // Without a signed-in player there is no kingdom to look up: refused as well, not read through nothing.
    data.SetData(BattleModeType::KingdomBattle, MatchmakingProtocol::Target::CHANNEL, 0, "token", 1, 0, false);
    EXPECT_FALSE(widget->SetMatchingPrefabData(data));
    // The count is still 1 after two refusals, so data without a mode is turned down before the
    // kingdom is looked up and does not log this line.
    EXPECT_EQ(log.Count("[MatchingPrefab] SetCardListUI, kingdomData is null"), 1);

    // Now the player exists and links to kingdom 4, but that kingdom has not been added to the
    // kingdom pool, so the lookup fails one step later with the same message.
    SignIn(krov::LadderTier::Prologue)->SetKingdomBaseDataLink(
        krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    EXPECT_FALSE(widget->SetMatchingPrefabData(data)) << "the player's kingdom is not in the cache";
    EXPECT_EQ(log.Count("[MatchingPrefab] SetCardListUI, kingdomData is null"), 2);
}

// The season rows of the modes other than the kingdom battle, over a
// widget that showed "kept" before.
TEST_F(MatchingWidgetsTest, TheSeasonRowsNameTheTierOrTheFriendlyBattleOrStayAsTheyWere) {
    constexpr krov::LadderTier kTier = krov::LadderTier::Prologue;
    SignIn(kTier);
    // The expected texts come from the table row of the player's tier, so the test follows the
    // shipped tables. Neither may be empty, or the trophy cases could not be told from a widget
    // that wrote nothing.
    const krov::TableLadderTierData* tierRow = krov::TableLadderTier::GetData(static_cast<int>(kTier));
    ASSERT_NE(tierRow, nullptr);
    const std::string tierName = tierRow->tierNameStringText(), tierLobby = tierRow->lobbyResourceNameText();
    ASSERT_FALSE(tierName.empty() || tierLobby.empty());
    // The deck name is expected in every case, League included: it replaces the filler even where
    // the season rows are left alone.
    const std::string deck = krov::KROVUtil::GetDeckName(0);
    struct Case {
        BattleModeType mode;
        std::string title, name;
    };
    // An empty name means that the widget cleared the label, while "kept" means that it never
    // touched it. The friendly battles write a title and clear the second row; League writes
    // neither.
    for (const Case& c : {Case{BattleModeType::Trophy, tierName, tierLobby}, Case{BattleModeType::PlunderHell, tierName, tierLobby},
                          Case{BattleModeType::KingdomFriendshipBattle, krov::TableUIString::GetUIString(96), ""},
                          Case{BattleModeType::FriendshipBattle, krov::TableUIString::GetUIString(95), ""},
                          Case{BattleModeType::League, "kept", "kept"}}) {
        SCOPED_TRACE(krov::EnumName(c.mode));
        // Show is not used here because the filler texts have to go in after Initialize and before
        // the data.
        auto* widget = krov::ResourceLoader::CreatePrefab("UIPrefab/MatchingPrefab", nullptr, false)
                           ->GetComponent<krov::CommonMatchingComponent>();
        widget->Initialize(nullptr);
        for (const char* path : {"11_SeasonTitle", "12_SeasonName", "22_DeckName"})
            widget->gameObject().Find(path)->GetComponent<engine::UILabel>()->SetText("kept");
        data.SetData(c.mode, MatchmakingProtocol::Target::CHANNEL, 0, "token", 1, 0, false);
        ASSERT_TRUE(widget->SetMatchingPrefabData(data));
        EXPECT_EQ(Text(widget, "11_SeasonTitle"), c.title);
        EXPECT_EQ(Text(widget, "12_SeasonName"), c.name);
        EXPECT_EQ(Text(widget, "22_DeckName"), deck);
        widget->gameObject().SetActive(false);
    }
}

// The no-AI button asks the matchmaking client, which sends a request only
// for a trophy matching (and cannot without its connection).
TEST_F(MatchingWidgetsTest, TheNoAIButtonHidesWhenTheMatchmakingClientAccepts) {
    // For League the client accepts without having anything to send, so the button hides. For
    // Trophy it has to send a request, which fails without a connection, so the button stays for
    // another try.
    for (auto [mode, hidden] : {std::pair{BattleModeType::League, true}, {BattleModeType::Trophy, false}}) {
        SCOPED_TRACE(krov::EnumName(mode));
        // The client keeps its own matching data, apart from the widget's, and the button's answer
        // depends on the client's, so the mode is given to both.
        krov::MatchmakingManager::instance()->SetCurrentMatchingData(mode, MatchmakingProtocol::Target::CHANNEL, 0, "token", 1,
                                                                     0, true);
        auto* widget = Show<krov::CommonMatchingComponent>("UIPrefab/MatchingPrefab", mode);
        engine::GameObject* noAI = widget->gameObject().Find("41_NotAIBattle");
        EXPECT_FALSE(noAI->activeSelf()) << "the widget never shows it";
        // Switched on by hand, since the widget leaves it hidden and the check after the press
        // needs a button that was showing.
        noAI->SetActive(true);
        noAI->GetComponent<engine::UIButton>()->OnPointerClick();
        EXPECT_EQ(noAI->activeSelf(), !hidden);
        widget->gameObject().SetActive(false);
    }
}

// A live build reports the wait of a match and of a cancel.
TEST_F(MatchingWidgetsTest, AMatchAndACancelReportTheirWaitToAnalytics) {
    // The configuration is set before Firebase starts, and the test then supplies the result of
    // the dependency check itself. All three steps come before the widget is shown, so both
    // reports find analytics ready.
    krov::QVConfigHandler::instance().configData().devMode = 6;
    krov::FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    auto* widget = Show<krov::ArenaMatchingComponent>("UIPrefab/ArenaMatchingPrefab", BattleModeType::League);
    Step();
    Seconds(4);
    widget->gameObject().Find("100_CancelBackground")->GetComponent<engine::UIButton>()->OnPointerClick();
    // The cancel before it could not be sent, so the wait goes on and the same widget can still
    // report a match.
    widget->SuccessMatching(BattleModeType::League);
    const auto events = platform::MobileAnalyticsService::Current().loggedEvents();
    // Asserted, since the checks below index both events.
    ASSERT_EQ(events.size(), 2u);
    // Both events carry the same parameters because Seconds moves the frames and the device clock
    // by the same four seconds, although the two waits are measured differently.
    const platform::EventParameters sent{{"BattleModeType", "League"}, {"MatchingTime", "4"}};
    EXPECT_EQ(events[0].name, "QUADDLELog_BattleCancel");
    EXPECT_EQ(events[0].parameters, sent) << "the cancel counts the widget's seconds";
    EXPECT_EQ(events[1].name, "QUADDLELog_Battle");
    EXPECT_EQ(events[1].parameters, sent) << "the match counts the device clock's seconds";
}

// A kingdom battle names the kingdom season and the round under way, and
// the kingdom deck.
TEST_F(MatchingWidgetsTest, AKingdomBattleNamesItsSeasonAndTheRoundUnderWay) {
    constexpr int64_t kNowMs = 1'800'000'000'000, kHourMs = 3'600'000;
    // Pins the server time to a fixed moment, so that the schedules can be written as offsets from
    // it.
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    auto me = std::make_shared<krov::UserData>(7, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                               krov::LadderTier::Prologue, 0);
    // The kingdom link is set before the player goes into the pool. Kingdom 4 is added to the
    // kingdom pool as well, because a player whose kingdom is not found there has the data
    // refused.
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    krov::UserDataPoolManager::instance().AddUserData(me);
    krov::StorageUser::instance().SetUserNo(7);
    auto& pool = krov::KingdomDataPoolManager::instance();
    pool.AddKingdomData(krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})"), nullptr));
    auto ms = [](int64_t offset) { return std::to_string(kNowMs + offset); };
    // The season runs from an hour ago to nine hours ahead, so it is under way in each case that
    // lists it. Its number 9 is the value expected in the title.
    const std::string season = R"({"type": 3, "no": 9, "startTime": ")" + ms(-kHourMs) + R"(", "endTime": ")" + ms(9 * kHourMs) + R"("})";
    // A round's number on the server is not its index within the season.
    auto roundAt = [](int idx, const std::string& from, const std::string& to) {
        // Index 2 gets the number 102, so a widget that showed the number instead of the index
        // would fail against the expected 2. The times are taken as text so that a case can pass
        // one that is not a number.
        return R"({"type": 1, "no": )" + std::to_string(100 + idx) + R"(, "idx": )" + std::to_string(idx) +
               R"(, "startTime": ")" + from + R"(", "endTime": ")" + to + R"("})";
    };
    auto round = [&](int idx, int64_t from, int64_t to) { return roundAt(idx, ms(from), ms(to)); };
    const auto ui = [](int no, int64_t value) { return krov::TextFormat::Format(krov::TableUIString::GetUIString(no), {value}); };
    struct Case {
        const char* name;
        std::string schedules;
        std::string title, roundName;
        bool logged = false;
    };
    // In the first case round 1 ends at the very moment round 2 begins, and round 2 is the one
    // named: a start counts as inside the round, an end does not. Without a season both rows are
    // empty, even though a round is under way.
    for (const Case& c : {Case{"second round under way", "[" + season + "," + round(1, -kHourMs, 0) + "," + round(2, 0, kHourMs) + "]",
                               ui(387, 9), ui(388, 2)},
                          Case{"between rounds", "[" + season + "," + round(1, -2 * kHourMs, -kHourMs) + "]", ui(387, 9), ""},
                          Case{"no season", "[" + round(2, 0, kHourMs) + "]", "", ""},
                          // A time that does not parse passes that round over, not the widget's set-up.
                          Case{"a round time that does not parse",
                               "[" + season + "," + roundAt(1, "soon", ms(kHourMs)) + "," + round(2, 0, kHourMs) + "]",
                               ui(387, 9), ui(388, 2), true}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Each list has to replace the one before: the case without a season follows two that had
        // one and still expects an empty title.
        pool.SetKingdomScheduleDataDictionay(krov::HTTPResponse::Parse(c.schedules));
        auto* widget = Show<krov::CommonMatchingComponent>("UIPrefab/MatchingPrefab", BattleModeType::KingdomBattle);
        EXPECT_EQ(Text(widget, "11_SeasonTitle"), c.title);
        EXPECT_EQ(Text(widget, "12_SeasonName"), c.roundName);
        EXPECT_EQ(Text(widget, "22_DeckName"), krov::TableUIString::GetUIString(742));
        // Checked in both directions: the line must appear for the time "soon" and must be absent
        // in the other cases, which is why the log is cleared for each.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[CommonMatchingComponent] round time, not a number: 'soon'"), c.logged);
        EXPECT_FALSE(widget->gameObject().Find("99_Cancel/Button")->activeSelf()) << "the wait began";
        widget->gameObject().SetActive(false);
    }
}

// Covers the portrait's whole cycle: set up, tapped, chosen and put back to rest.
TEST_F(MatchingWidgetsTest, AnOpponentPortraitReportsItsKeyAndRocksOnlyWhileChosen) {
    UseShippedData("SimpleInfo/AISelectPortrait.json");
    auto* portrait = krov::ResourceLoader::CreatePrefab(krov::AISelectPortrait::kTemplate, nullptr, false)
                         ->GetComponent<krov::AISelectPortrait>();
    std::vector<int> chosen;
    portrait->Intialize("Wembrot", "ai_wembrot", 7, [&chosen](int key) { chosen.push_back(key); });
    // The repeated set-up must replace the first binding. If it added a second one, a single tap
    // would report the key twice and give {7, 7}.
    portrait->Intialize("Wembrot", "ai_wembrot", 7, [&chosen](int key) { chosen.push_back(key); });
    portrait->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(chosen, (std::vector{7})) << "set up twice, bound once";
    EXPECT_EQ(portrait->gameObject().GetComponent<engine::UISprite>()->spriteName, "ai_wembrot");
    EXPECT_EQ(portrait->gameObject().GetComponentInChildren<engine::UILabel>(true)->text(), "Wembrot");
    auto* rock = portrait->gameObject().GetComponent<engine::TweenRotation>();
    portrait->SelectDirection();
    EXPECT_TRUE(rock->enabled());
    // Enlarged by hand first, so the reset has to restore the scale to 1 as well as stop the
    // rocking.
    portrait->gameObject().SetLocalScale({1.2f, 1.2f, 1.2f});
    portrait->ResetButtonState();
    EXPECT_FALSE(rock->enabled());
    EXPECT_FLOAT_EQ(portrait->gameObject().localScale().x, 1);
}

}  // namespace
