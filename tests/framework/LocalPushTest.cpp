/*
 * Checks how local notifications are kept while the game runs and handed to the device when it
 * pauses. Adding an alarm stores it as JSON under a preference key, its due time written as local
 * text in the device culture's form, and schedules nothing. A pause or quit runs the registered
 * pause actions and then registers the stored alarms; a start or resume takes them back. The tests
 * look at both ends, the raw preference text and the calls recorded by the notification service.
 * RestartEngine is followed by setting the wall clock again, before the manager starts and reads
 * the list.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "platform/DateTimeCulture.h"
#include "platform/Device.h"
#include "platform/LocalNotificationService.h"
#include "support/EngineFixture.h"

namespace {

using krov::LocalPushBase;
using krov::LocalPushManager;
using platform::RuntimePlatform;
using platform::LocalNotificationService;

// 2023-11-14 22:13:20 UTC, so an alarm with a delay of 60'000 falls due at 22:14:20, the time most
// tests expect.
constexpr int64_t kNow = 1'700'000'000'000;  // UTC ms

class LocalPushTest : public testsupport::EngineFixture {
protected:
    LocalPushTest() { wallClock().SetUtcMs(kNow); }

    LocalPushManager& StartManager(RuntimePlatform platform = RuntimePlatform::Android,
                                   bool enabled = true) {
        // Set before instance(), because the manager prepares itself for the platform it finds
        // when it is created.
        platform::Device::SetPlatform(platform);
        LocalPushManager* manager = LocalPushManager::instance();
        manager->isLocalPushEnable(enabled);
        // Starting makes device calls of its own; clearing them lets a test count only those it
        // causes.
        service().ClearCalls();
        return *manager;
    }
    static LocalNotificationService& service() { return LocalNotificationService::Current(); }
    std::string stored() { return engine().prefs().GetString("PUSH_ALARM_DATA", "<none>"); }
    nlohmann::json storedJson() { return nlohmann::json::parse(stored()); }
    void Pause(bool paused) { engine().SetPaused(paused); }
};

TEST_F(LocalPushTest, AutomaticIdsComeFromTheCounterAndAreStoredWithLocalDueTimes) {
    auto& manager = StartManager();
    // The last argument is the id; 0 asks for the next number of the counter, which is itself
    // stored so that ids go on after a restart.
    const int first = manager.AddPushAlarmData("Title", "Text", 60'000, 0);
    const int second = manager.AddPushAlarmData("Title", "Text", 120'000, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(engine().prefs().GetInt("PUSH_COUNTER"), 2);

    const auto json = storedJson();
    ASSERT_TRUE(json.contains("1"));
    EXPECT_EQ(json["1"]["_pushRegisterID"], 1);
    EXPECT_EQ(json["1"]["_pushLaunchTime"], "11/14/2023 22:14:20") << "local time in the general form";
    EXPECT_EQ(json["2"]["_pushTitle"], "Title");
    EXPECT_EQ(json["2"]["_pushDescription"], "Text");
}

TEST_F(LocalPushTest, TheLogShowsTheDueTimeInLocalTimeInTheGeneralForm) {
    wallClock().SetLocalOffsetMs(9 * 3'600'000);
    auto& manager = StartManager();
    engine::LogCapture log;
    manager.AddPushAlarmData("Title", "Text", 60'000, 3);
    EXPECT_TRUE(log.Contains("regID=3, LaunchTime= 11/15/2023 07:14:20")) << "2023-11-14 22:14:20 UTC at +9 h";
}

// The due time is the local wall-clock time written out: a change of time
// zone, while the game runs or across a restart, leaves the text as it is and
// moves the moment it stands for.
TEST_F(LocalPushTest, AStoredDueTimeKeepsItsLocalWallTimeAcrossATimeZoneChange) {
    wallClock().SetLocalOffsetMs(9 * 3'600'000);
    auto& manager = StartManager();
    manager.AddPushAlarmData("Title", "Text", 60'000, 4);
    EXPECT_EQ(storedJson()["4"]["_pushLaunchTime"], "11/15/2023 07:14:20");
    wallClock().SetLocalOffsetMs(-5 * 3'600'000);
    manager.AddPushAlarmData("Other", "Text", 60'000, 5);
    EXPECT_EQ(storedJson()["4"]["_pushLaunchTime"], "11/15/2023 07:14:20") << "a save keeps the text";
    // 22:14:20 UTC at -5 h; the two alarms have the same delay but were written under different
    // offsets.
    EXPECT_EQ(storedJson()["5"]["_pushLaunchTime"], "11/14/2023 17:14:20");
    Pause(true);
    ASSERT_EQ(service().CallCount("RegisterAlarm"), 2);
    // Alarm 4 reads 07:14:20, which at -5 h is 12:14:20 UTC. That is 14 hours after the 22:14:20
    // UTC it was written for, exactly the distance between the two offsets.
    EXPECT_EQ(service().calls()[0].delayMillisecond, 60'000 + 14 * 3'600'000) << "07:14:20 on the new local clock";
    EXPECT_EQ(service().calls()[1].delayMillisecond, 60'000);

    RestartEngine();
    wallClock().SetUtcMs(kNow);
    // The offset is set again before the manager starts, so the stored text is read back under the
    // same zone it was last used in.
    wallClock().SetLocalOffsetMs(-5 * 3'600'000);
    const auto* alarm = StartManager().localPush()->GetPushInfo(4);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->_pushLaunchTime, "11/15/2023 07:14:20") << "read back as it was written";
}

// The general form writes whole seconds: the due time is the second the
// delay ends in, and the hand-over counts from there.
TEST_F(LocalPushTest, TheDueTimeIsTheWholeSecondItFallsIn) {
    wallClock().SetUtcMs(kNow + 700);
    auto& manager = StartManager();
    manager.AddPushAlarmData("Title", "Text", 60'000, 0);
    EXPECT_EQ(storedJson()["1"]["_pushLaunchTime"], "11/14/2023 22:14:20");
    Pause(true);
    ASSERT_EQ(service().CallCount("RegisterAlarm"), 1);
    // The delay ends at 22:14:20.700 but the text keeps 22:14:20, so the 700 ms are lost: 60'000 -
    // 700.
    EXPECT_EQ(service().calls()[0].delayMillisecond, 59'300);
}

TEST_F(LocalPushTest, AnIdAlreadyStoredIsReplacedWithAWarning) {
    auto& manager = StartManager();
    engine::LogCapture log;
    manager.AddPushAlarmData("Old", "Text", 60'000, 7);
    manager.AddPushAlarmData("New", "Text", 90'000, 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LocalPushBase] AddPushAlarm, Already contain key= 7"));
    const auto json = storedJson();
    EXPECT_EQ(json.size(), 1u);
    EXPECT_EQ(json["7"]["_pushTitle"], "New");
}

// Zero is the answer for an alarm that was not added, so it can never be an id. The counter stays
// at 0 too: a refused alarm uses up no number.
TEST_F(LocalPushTest, NothingIsStoredWhenDisabled) {
    auto& disabled = StartManager(RuntimePlatform::Android, false);
    EXPECT_EQ(disabled.AddPushAlarmData("T", "D", 60'000, 0), 0);
    EXPECT_EQ(stored(), "{}");
    EXPECT_EQ(engine().prefs().GetInt("PUSH_COUNTER"), 0);
}

TEST_F(LocalPushTest, OffThePhonePlatformsEveryOperationDoesNothing) {
    auto& manager = StartManager(RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(manager.IsReadyLocalPushPlugin());
    EXPECT_EQ(manager.AddPushAlarmData("T", "D", 60'000, 0), 0);
    Pause(true);
    EXPECT_TRUE(service().calls().empty());
    // Not even an empty list is written here, whereas a disabled manager on Android saves "{}".
    EXPECT_EQ(stored(), "<none>");

    platform::Device::SetPlatform(RuntimePlatform::Android);
    // Readiness is not decided once and for all at the start: this resume finds a phone platform
    // and prepares the plugin then.
    Pause(false);
    EXPECT_TRUE(manager.IsReadyLocalPushPlugin()) << "the next pause or resume tries again";
    platform::Device::SetPlatform(RuntimePlatform::LinuxPlayer);
}

TEST_F(LocalPushTest, StartingTakesBackEveryStoredAlarmFromTheDevice) {
    StartManager().AddPushAlarmData("A", "a", 60'000, 0);
    StartManager().AddPushAlarmData("B", "b", 90'000, 0);
    RestartEngine();
    wallClock().SetUtcMs(kNow);
    service().ClearCalls();
    platform::Device::SetPlatform(RuntimePlatform::Android);
    // Calls instance() directly, since StartManager would clear the very calls this test counts.
    ASSERT_NE(LocalPushManager::instance(), nullptr);
    const auto& calls = service().calls();
    EXPECT_EQ(service().CallCount("RemoveAlarm"), 2);
    ASSERT_FALSE(calls.empty());
    // The stored alarms are taken back one by one first, and the sweep over all notifications
    // comes last.
    EXPECT_EQ(calls.back().method, "RemoveAllNotification");
    EXPECT_EQ(service().CallCount("RemoveAllNotification"), 1);
}

TEST_F(LocalPushTest, PauseHandsTheAlarmsOverAfterThePauseActionsAndResumeTakesThemBack) {
    auto& manager = StartManager();
    manager.AddPushAlarmData("A", "a", 60'000, 0);
    std::vector<std::string> order;
    // Only the address matters: it is the identity by which actions are told apart and later
    // removed.
    const int target = 0;
    manager.SetPushAddWhenApplicationPauseAction({&target, "AddB", [&] {
                                                      order.push_back("action");
                                                      // This alarm is added in the middle of the pause. It
                                                      // is still handed over, as call 2 below, because the
                                                      // actions run before the list is read.
                                                      manager.AddPushAlarmData("B", "b", 30'000, 0);
                                                  }});
    manager.SetPushAddWhenApplicationPauseAction({&target, "AddB", [&] { order.push_back("duplicate"); }});
    // An entry without a function is accepted and must not break the pause.
    manager.SetPushAddWhenApplicationPauseAction({&target, "Empty", nullptr});

    Pause(true);
    EXPECT_THAT(order, ::testing::ElementsAre("action")) << "an action with the same target and name is listed once";
    const auto& calls = service().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "RegisterAlarm");
    EXPECT_EQ(calls[0].id, 1);
    EXPECT_EQ(calls[0].delayMillisecond, 60'000);
    EXPECT_EQ(calls[0].title, "A");
    EXPECT_EQ(calls[1].id, 2);
    EXPECT_EQ(calls[1].delayMillisecond, 30'000);

    service().ClearCalls();
    Pause(false);
    EXPECT_EQ(service().CallCount("RemoveAlarm"), 2);
    EXPECT_EQ(service().CallCount("RemoveAllNotification"), 1);
    EXPECT_EQ(service().calls().back().method, "RemoveAllNotification");
    manager.isLocalPushEnable(false);  // the action's captures end with the test
}

// A quit may come without a pause before it, so it has to do the same work: one alarm stored
// earlier and one from the action make two.
TEST_F(LocalPushTest, QuitRunsThePauseActionsAndHandsTheAlarmsOverAsAPauseDoes) {
    auto& manager = StartManager();
    manager.AddPushAlarmData("A", "a", 60'000, 0);
    const int target = 0;
    manager.SetPushAddWhenApplicationPauseAction({&target, "AddB", [&] { manager.AddPushAlarmData("B", "b", 30'000, 0); }});
    engine().Quit();
    EXPECT_EQ(service().CallCount("RegisterAlarm"), 2) << "the action's alarm is handed over too";
}

TEST_F(LocalPushTest, ATargetThatGoesTakesBackOnlyItsOwnActions) {
    auto& manager = StartManager();
    std::vector<std::string> ran;
    // Both hold 0 on purpose, and both register an action named "First": targets are compared by
    // address, so neither the equal value nor the shared name mixes them up.
    const int gone = 0, staying = 0;
    manager.SetPushAddWhenApplicationPauseAction({&gone, "First", [&] { ran.push_back("gone first"); }});
    manager.SetPushAddWhenApplicationPauseAction({&staying, "First", [&] { ran.push_back("staying"); }});
    manager.SetPushAddWhenApplicationPauseAction({&gone, "Second", [&] { ran.push_back("gone second"); }});
    manager.RemovePushAddWhenApplicationPauseAction(&gone);
    Pause(true);
    EXPECT_THAT(ran, ::testing::ElementsAre("staying"));
    // The action captures a local of this test, so it is taken back before that local goes.
    manager.RemovePushAddWhenApplicationPauseAction(&staying);
}

TEST_F(LocalPushTest, PauseWithNotificationsDisabledHandsNothingOverAndRunsNoAction) {
    auto& manager = StartManager();
    manager.AddPushAlarmData("A", "a", 60'000, 0);
    // Switching off after the alarm was added leaves it in the list; only the hand-over and the
    // actions are held back.
    manager.isLocalPushEnable(false);
    bool ran = false;
    manager.SetPushAddWhenApplicationPauseAction({nullptr, "Run", [&] { ran = true; }});
    Pause(true);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(service().calls().empty());
    EXPECT_TRUE(storedJson().contains("1")) << "the alarm stays stored for a later pause";
}

TEST_F(LocalPushTest, PassedAlarmsAreDroppedAtTheNextSaveAndNeverHandedOver) {
    auto& manager = StartManager();
    manager.AddPushAlarmData("Soon", "", 1'000, 0);
    manager.AddPushAlarmData("Later", "", 600'000, 0);
    // Five seconds on, the first alarm (1 s) has passed and the second has 600'000 - 5'000 ms
    // left.
    wallClock().AdvanceMs(5'000);
    Pause(true);
    ASSERT_EQ(service().CallCount("RegisterAlarm"), 1);
    EXPECT_EQ(service().calls()[0].title, "Later");
    EXPECT_EQ(service().calls()[0].delayMillisecond, 595'000);
    // The pause itself saved the list, and that save dropped the passed alarm.
    EXPECT_FALSE(storedJson().contains("1"));
}

TEST_F(LocalPushTest, RemoveAndClearForgetAlarms) {
    auto& manager = StartManager();
    manager.AddPushAlarmData("A", "", 60'000, 3);
    manager.AddPushAlarmData("B", "", 60'000, 4);
    manager.RemovePushAlarmData(3);
    EXPECT_FALSE(storedJson().contains("3"));
    // Removing a single alarm only changes the stored list.
    EXPECT_TRUE(service().calls().empty()) << "nothing is scheduled while the game runs";
    manager.ClearLocalPushData();
    EXPECT_EQ(stored(), "{}");
    // Clearing, unlike removing, does go to the device: one call for alarm 4, the only one left,
    // and then the sweep.
    EXPECT_EQ(service().CallCount("RemoveAlarm"), 1);
    EXPECT_EQ(service().CallCount("RemoveAllNotification"), 1);
}

TEST_F(LocalPushTest, StoredAlarmsSurviveARestartAndUnreadableEntriesAreSkipped) {
    // Due times are local text; one that is no text of the culture's form
    // (a number included) does not read back and goes at the first save.
    wallClock().SetLocalOffsetMs(9 * 3'600'000);
    // Written before the manager is created, because the list is read at its start. Of the five
    // entries two are readable; the others have a number for a time, garbled text, or a key that
    // is no number.
    engine().prefs().SetString("PUSH_ALARM_DATA",
                               R"({"5":{"_pushRegisterID":5,"_pushLaunchTime":"11/15/2023 07:14:20",)"
                                   R"("_pushTitle":"Kept","_pushDescription":"d"},)"
                                   R"("9":{"_pushRegisterID":9,"_pushLaunchTime":1700000060000,"_pushTitle":"N"},)"
                                   R"("6":{"_pushRegisterID":6,"_pushLaunchTime":"01/02/2099 15:04:05","_pushTitle":"Old","_pushDescription":""},)"
                                   R"("7":{"_pushRegisterID":7,"_pushLaunchTime":"garbled","_pushTitle":"Bad","_pushDescription":""},)"
                                   R"("name":{"_pushRegisterID":8,"_pushLaunchTime":0}})");
    auto& manager = StartManager();
    const auto* kept = manager.localPush()->GetPushInfo(5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->_pushTitle, "Kept");
    EXPECT_EQ(kept->_pushDescription, "d");
    // 07:14:20 at +9 h is 22:14:20 UTC, one minute after kNow.
    EXPECT_EQ(LocalPushBase::DueUtcMs(*kept), kNow + 60'000);
    const auto* old = manager.localPush()->GetPushInfo(6);
    ASSERT_NE(old, nullptr);
    // The text is local, so the UTC moment lies nine hours before the same digits read as UTC.
    EXPECT_EQ(LocalPushBase::DueUtcMs(*old), 4'071'049'445'000 - 9 * 3'600'000) << "2099-01-02 15:04:05 local";
    EXPECT_EQ(manager.localPush()->GetPushInfo(7), nullptr);
    EXPECT_EQ(manager.localPush()->GetPushInfo(9), nullptr);
    const auto json = storedJson();
    // The start has already saved the list, so the three unreadable entries are gone from the
    // preferences as well.
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["5"]["_pushLaunchTime"], "11/15/2023 07:14:20");
    EXPECT_EQ(json["6"]["_pushLaunchTime"], "01/02/2099 15:04:05");
}

// A stored list that is no JSON object (garbled, or an array whose positions
// would read as ids) is reported and replaced by an empty one; nothing of it
// is handed to the device.
TEST_F(LocalPushTest, AStoredListThatIsNoObjectIsReportedAndStartsEmpty) {
    // The first text breaks off, while the other two are valid JSON of the wrong kind. The alarm
    // in the array is due after kNow, so it would be registered at the pause if its position were
    // taken for an id.
    for (const char* text : {"{\"5\":", "[{\"_pushRegisterID\":5,\"_pushLaunchTime\":\"11/14/2023 22:20:00\"}]", "7"}) {
        // The list is read only when a manager starts, so each text needs a fresh engine.
        RestartEngine();
        wallClock().SetUtcMs(kNow);
        engine().prefs().SetString("PUSH_ALARM_DATA", text);
        engine::LogCapture log;
        StartManager();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LocalPushBase] Initialize, stored alarms are no JSON object"))
            << text;
        EXPECT_EQ(stored(), "{}") << text;
        Pause(true);
        EXPECT_EQ(service().CallCount("RegisterAlarm"), 0) << text;
        // Ends the pause before the next round restarts the engine.
        Pause(false);
    }
}

// The due time is written and read in the form of the device's current
// culture; a text of another culture's form does not read.
TEST_F(LocalPushTest, TheDueTimeReadsOnlyInTheFormOfTheDevicesCulture) {
    const int64_t expected = 1'553'787'045'000;  // 2019-03-28 15:30:45 UTC
    struct Case {
        platform::DateTimeCulture culture;
        const char* own;
        std::vector<const char*> others;
    };
    // The refused texts are near misses: a month without its zero, missing seconds, a missing or
    // foreign day-half mark, hour 13 together with PM, another separator. The last culture puts a
    // mark of its own before the time, and PM does not stand in for it.
    const std::vector<Case> cases = {
        {platform::DateTimeCulture::Invariant(), "03/28/2019 15:30:45",
         {"3/28/2019 3:30:45 PM", "28.03.2019 15:30:45", "2019-03-28 15:30:45", "03/28/2019 15:30", "3/28/2019 15:30:45"}},
        {{"M/d/yyyy", "h:mm:ss tt"}, "3/28/2019 3:30:45 PM", {"03/28/2019 15:30:45", "3/28/2019 3:30:45", "3/28/2019 13:30:45 PM"}},
        {{"dd.MM.yyyy", "HH:mm:ss"}, "28.03.2019 15:30:45", {"03/28/2019 15:30:45", "28/03/2019 15:30:45"}},
        {{"yyyy-MM-dd", "tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"},
         "2019-03-28 \xEC\x98\xA4\xED\x9B\x84 3:30:45", {"2019-03-28 PM 3:30:45", "2019-03-28 15:30:45"}},
    };
    for (const Case& c : cases) {
        // ParseLaunchTime takes no culture argument; it reads the one set on the device.
        platform::Device::SetDateTimeCulture(c.culture);
        EXPECT_EQ(LocalPushBase::ParseLaunchTime(c.own, 0), expected) << c.own;
        // Writing must give exactly the text that reading accepts, or a stored alarm would be lost
        // at the next start.
        EXPECT_EQ(c.culture.Format({2019, 3, 28, 15, 30, 45}), c.own);
        for (const char* other : c.others) EXPECT_EQ(LocalPushBase::ParseLaunchTime(other, 0), std::nullopt) << other;
    }
    platform::Device::SetDateTimeCulture(platform::DateTimeCulture::Invariant());
    // Values out of range are refused, not carried over: 02/30 does not become a day in March, nor
    // 24:00:00 the next midnight. A date without a time is refused too.
    for (const char* text : {"", "13/28/2019 15:30:45", "02/30/2019 15:30:45", "03/28/2019 24:00:00", "03/28/2019"})
        EXPECT_EQ(LocalPushBase::ParseLaunchTime(text, 0), std::nullopt) << text;
}

// An alarm stored before the device's culture changed no longer reads: it is
// dropped at the next save; one stored after is kept in the new culture's form.
TEST_F(LocalPushTest, AfterACultureChangeTheAlarmsStoredInTheOldFormAreDropped) {
    StartManager().AddPushAlarmData("Before", "Text", 60'000, 3);
    EXPECT_EQ(storedJson()["3"]["_pushLaunchTime"], "11/14/2023 22:14:20");
    RestartEngine();
    wallClock().SetUtcMs(kNow);
    // Must come before the manager starts: the stored list is read in the culture set at that
    // moment, and "11/14/2023 22:14:20" does not fit this form.
    platform::Device::SetDateTimeCulture({"dd.MM.yyyy", "HH:mm:ss"});
    auto& manager = StartManager();
    EXPECT_EQ(manager.localPush()->GetPushInfo(3), nullptr);
    EXPECT_FALSE(storedJson().contains("3"));
    manager.AddPushAlarmData("After", "Text", 60'000, 4);
    EXPECT_EQ(storedJson()["4"]["_pushLaunchTime"], "14.11.2023 22:14:20");
    RestartEngine();
    wallClock().SetUtcMs(kNow);
    // Like the clock, the culture is set again after the restart; alarm 4 was written in this form
    // and reads only in it.
    platform::Device::SetDateTimeCulture({"dd.MM.yyyy", "HH:mm:ss"});
    const auto* kept = StartManager().localPush()->GetPushInfo(4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->_pushLaunchTime, "14.11.2023 22:14:20");
}

}  // namespace
