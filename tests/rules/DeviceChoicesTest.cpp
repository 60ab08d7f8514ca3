/*
 * Covers choices kept on the device (deck names, tutorial marks, lobby music), alarms registered
 * from the push table, and the toast and button feedback. Saved choices go through the
 * preferences, so a test writes, reads back and then disturbs the stored value to see the
 * fallback. Alarm tests fix the clock, register by table row and look the alarm up by the id in
 * that row. The fixture deletes the preferences after a test, so one test's choices do not reach
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/QVPlayerPrefs.h"
#include "platform/Device.h"
#include "rules/DeviceChoices.h"
#include "rules/Feedback.h"
#include "rules/LocalAlarms.h"
#include "rules/RulesFixture.h"

namespace {

namespace KROVUtil = krov::KROVUtil;

class DeviceChoicesTest : public testsupport::RulesFixture {
protected:
    DeviceChoicesTest() {
        krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
        WriteUIStrings({{741, "Deck {0}"}, {40001, "Pack ready"}, {40002, "{0} is ready in {1}"}, {40003, "Free item"}});
    }
    ~DeviceChoicesTest() override { krov::QVPlayerPrefs::DeleteAll(); }
};

// An empty name counts as no name, so saving "" brings back the default made from string 741 and
// the deck number.
TEST_F(DeviceChoicesTest, DeckNamesFallBackToTheNumberedDefault) {
    EXPECT_EQ(KROVUtil::GetDeckSavedKey(2), "Deck2_0");
    EXPECT_EQ(KROVUtil::GetDeckName(2), "Deck 2");
    KROVUtil::SetDeckName(2, "Rush");
    EXPECT_EQ(KROVUtil::GetDeckName(2), "Rush");
    KROVUtil::SetDeckName(2, "");
    EXPECT_EQ(KROVUtil::GetDeckName(2), "Deck 2");
}

// The list starts as "0", which is why tutorial 0 counts as shown before anything was saved. Marks
// are appended without looking for an earlier one, so 7 appears twice.
TEST_F(DeviceChoicesTest, SoftTutorialMarksGrowAsACommaList) {
    EXPECT_EQ(KROVUtil::GetSavedSoftTutorialFlag(), "0");
    EXPECT_TRUE(KROVUtil::IsShownSoftTutorial(0));
    EXPECT_FALSE(KROVUtil::IsShownSoftTutorial(7));
    KROVUtil::SetSoftTutorialFlag(7);
    KROVUtil::SetSoftTutorialFlag(12);
    KROVUtil::SetSoftTutorialFlag(7);
    EXPECT_EQ(KROVUtil::GetSavedSoftTutorialFlag(), "0,7,12,7");
    EXPECT_TRUE(KROVUtil::IsShownSoftTutorial(12));
    // Entries are compared whole: the list contains 12, but that does not make tutorial 1 shown.
    EXPECT_FALSE(KROVUtil::IsShownSoftTutorial(1));
    EXPECT_EQ(KROVUtil::ConvertSoftTutorialTableNoToBitMask(3, "0,1"), "0,1,3");

    // Writes below the layer that keeps the integrity value, so the two no longer agree. The whole
    // list is then dropped, including the marks that had been genuine.
    engine().prefs().SetString("RENEWAL_SOFT_TUTO_", "0,7,12,1");
    EXPECT_EQ(KROVUtil::GetSavedSoftTutorialFlag(), "0") << "marks changed outside the client fail their integrity value";
    EXPECT_FALSE(KROVUtil::IsShownSoftTutorial(1));
}

// Without a saved choice row 1 is played. A saved row number that is not in the table gives the
// fixed name "LobbyBgm", not row 1.
TEST_F(DeviceChoicesTest, LobbyMusicIsTheChosenSoundRowOrTheBuiltInName) {
    WriteRows("tabledata/1401_Sound", 5, {"1\t1\t1\tLobbyA\t-1\n", "2\t1\t1\tLobbyB\t-1\n"});
    EXPECT_EQ(KROVUtil::GetLobbyBGMName(), "LobbyA");
    krov::QVPlayerPrefs::SetInt("bgmSave0", 2);
    EXPECT_EQ(KROVUtil::GetLobbyBGMName(), "LobbyB");
    krov::QVPlayerPrefs::SetInt("bgmSave0", 9);
    EXPECT_EQ(KROVUtil::GetLobbyBGMName(), "LobbyBgm");
}

TEST_F(DeviceChoicesTest, PushAlarmsTakeTheirTextsDelaysAndIdsFromThePushTable) {
    // Fixes the current time so that the due times below can be compared exactly.
    wallClock().SetUtcMs(1'700'000'000'000);
    // Rows: 1 used (id 501, 600 s), 2 not used as an alarm, 3 used with a format text, 4 used (id 504, 30 days).
    // Cells: use type, alarm id, default delay (s), title, text.
    WriteRows("tabledata/1501_PushNotification", 6,
              {"1\t1\t501\t600\t40001\t40003\n", "2\t0\t502\t60\t40001\t40003\n", "3\t1\t503\t60\t40001\t40002\n",
               "4\t1\t504\t2592000\t40001\t40003\n"});
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* manager = krov::LocalPushManager::instance();
    manager->isLocalPushEnable(true);

    // A delay of 0 means the row's own, which is in seconds: 600 becomes 600,000 ms. A delay given
    // by the caller is already in milliseconds and replaces the row's.
    EXPECT_TRUE(KROVUtil::AddLocalPushData(1, 0));
    const auto* alarm = manager->localPush()->GetPushInfo(501);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->_pushTitle, "Pack ready");
    EXPECT_EQ(alarm->_pushDescription, "Free item");
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), 1'700'000'000'000 + 600'000) << "the row's delay when none is given";

    // The extra texts fill the description's placeholders in order, {0} with "Gold" and {1} with
    // "5m".
    EXPECT_TRUE(KROVUtil::AddLocalPushData(3, 5'000, {"Gold", "5m"}));
    alarm = manager->localPush()->GetPushInfo(503);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->_pushDescription, "Gold is ready in 5m");
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), 1'700'000'000'000 + 5'000);

    // A row's delay past the 32 bits of milliseconds is the latest they hold, not a wrapped one.
    EXPECT_TRUE(KROVUtil::AddLocalPushData(4, 0));
    alarm = manager->localPush()->GetPushInfo(504);
    ASSERT_NE(alarm, nullptr);
    // 30 days are 2,592,000,000 ms, above the 32-bit maximum of 2,147,483,647. The delay is held
    // at that maximum and cut to whole seconds, giving 2,147,483,000 ms.
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), 1'700'000'000'000 + int64_t{INT32_MAX} / 1000 * 1000);

    // A row whose use type is 0 is refused without registering anything, even though it has an id
    // and a delay.
    EXPECT_FALSE(KROVUtil::AddLocalPushData(2, 0));
    EXPECT_EQ(manager->localPush()->GetPushInfo(502), nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(KROVUtil::AddLocalPushData(9, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KROVUtil] GetLocalPushData, pushNotificationTableData is null. pushNotificationTableNo= \t additionalData= 9"));

    KROVUtil::RemoveLocalPushData(1);
    EXPECT_EQ(manager->localPush()->GetPushInfo(501), nullptr);
    // An alarm left under the id of a row no longer in use still goes with its row.
    ASSERT_EQ(manager->AddPushAlarmData("Pack ready", "Free item", 60'000, 502), 502);
    KROVUtil::RemoveLocalPushData(2);
    EXPECT_EQ(manager->localPush()->GetPushInfo(502), nullptr) << "removal does not look at the use type";
    // The manager is a shared instance, so the setting is turned off again for whatever runs next.
    manager->isLocalPushEnable(false);
}

// Once the application quits the alarm manager is gone: an alarm asked for
// then is not registered and is not answered as registered.
TEST_F(DeviceChoicesTest, NoAlarmIsRegisteredOnceTheApplicationQuits) {
    WriteRows("tabledata/1501_PushNotification", 6, {"1\t1\t501\t600\t40001\t40003\n"});
    engine().Quit();
    EXPECT_FALSE(KROVUtil::AddLocalPushData(1, 0));
    // Removing has to get through without a manager too; reaching the end of the test is the
    // check.
    KROVUtil::RemoveLocalPushData(1);
}

}  // namespace

namespace {

// The first call leaves out the times and so shows the defaults, 0.75 seconds without delay. The
// second shows that given times are passed on.
TEST_F(DeviceChoicesTest, ARefusalIsAToastOfThreeQuarterSeconds) {
    KROVUtil::OnToastMessageAndEffectSound("Not enough gold", "Sound/Se/", "failure_sound");
    KROVUtil::OnToastMessageAndEffectSound("Later", "Sound/Se/", "failure_sound", 2.0f, 0.5f, 0.0f);
    // Stops here if a toast is absent, as the lines below index into the list.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].message, "Not enough gold");
    EXPECT_FLOAT_EQ(toasts[0].time, 0.75f);
    EXPECT_FLOAT_EQ(toasts[0].delay, 0.0f);
    EXPECT_FLOAT_EQ(toasts[1].time, 2.0f);
    EXPECT_FLOAT_EQ(toasts[1].delay, 0.5f);
}

}  // namespace

#include "engine/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"

namespace {

TEST_F(DeviceChoicesTest, ADisabledButtonIsGreyedOutWithEverySpriteBelowIt) {
    auto* root = engine::GameObject::Create("Button");
    auto* button = root->AddComponent<engine::UIButton>();
    auto* own = root->AddComponent<engine::UISprite>();
    auto* child = engine::GameObject::Create("Icon");
    child->SetParent(root);
    // The child is inactive before its sprite is added, so a search limited to active objects
    // would pass it over.
    child->SetActive(false);
    auto* icon = child->AddComponent<engine::UISprite>();
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};

    KROVUtil::SetButtonDisable(button, true);
    EXPECT_EQ(button->pressedColor, grey);
    EXPECT_EQ(own->color, grey);
    EXPECT_EQ(icon->color, grey) << "inactive sprites too";
    // Hovering makes a button apply a state colour to its sprite, so greying the sprite alone
    // would not last; the button's own colours have to be grey as well.
    button->OnPointerHover(true);
    EXPECT_EQ(own->color, grey) << "it stays grey under the pointer";
    button->OnPointerHover(false);
    // Enabling sets the sprites to white.
    KROVUtil::SetButtonDisable(button, false);
    EXPECT_EQ(own->color, engine::Color::White());
    EXPECT_EQ(icon->color, engine::Color::White());
    // A null button has to be accepted without effect; the test passes if the call returns.
    KROVUtil::SetButtonDisable(nullptr, true);
}

}  // namespace
