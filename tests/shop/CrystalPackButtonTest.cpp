/*
 * Exercises the crystal pack button against sheets, wealth, packs and a clock that the fixture
 * controls. SetData picks the earliest pack and derives the state, from lock through waiting and
 * missing points to open, and the cases read that state from the button, its child objects,
 * toasts, sounds and the push alarm. Requests are caught by ShopRequests, which also feeds in the
 * server's answer. A change of wealth, stage or clock shows after the next SetData, while a
 * changed sheet needs Reset and a newly built button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/EffectAudioController.h"
#include "framework/enums/WealthType.h"
#include "platform/Device.h"
#include "rules/DisplayTexts.h"
#include "shop/CrystalPackButton.h"
#include "shop/GrantFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "tables/core/TableInitTable.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "widgets/ToastMessage.h"

using State = krov::CrystalPackButton::CrystalPackState;
using krov::FreeBoosterData;
using krov::WealthType;

namespace {

// Reports full volume whatever the stored settings are, so the cases that count effect sounds do
// not depend on them.
struct FullVolume : krov::EffectSoundVolume {
    float EffectSoundSetting() const override { return 1.0f; }
};

class CrystalPackButtonTest : public testsupport::GrantFixture {
protected:
    // Order matters here: sheets, layouts and clips are written first, then Reset runs, then the
    // user's state is filled in, and the button is built last because Initialize reads the pack's
    // shop row.
    CrystalPackButtonTest() {
        for (const char* path : {"tabledata/902_InitTable", "tabledata/1501_PushNotification", "tabledata/261_SubStory",
                                 "tabledata/807_WealthTypeLimit"})
            CopyRepositorySheet(path);
        CopyLayout("UIPrefab/MessagePopup");
        for (const char* clip : {"Sound/Se/failure_sound.clip", "Sound/Se/success_sound.clip"}) {
            std::string text;
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + clip, text)) << clip;
            dataDir().Write(clip, text);
        }
        // These texts are combined in the toasts. Text 1344 with the stage name 22198 gives "Clear
        // Stone Bridge first", and 1401 and 1427 are joined by a line break into "10 crystals
        // needed\nWin battles".
        SetUIStrings({{751, "Gold is full"}, {752, "Candy is full"}, {1344, "Clear {0} first"},
                      {1400, "A pack every {0} hours"}, {1401, "{0} crystals needed"}, {1427, "Win battles"},
                      {459, "Bought {0}"}, {22198, "Stone Bridge"}});
        krov::RegisterFrameworkComponents();
        // The message popup appears under this object, and the cases search its labels to see
        // which question was asked.
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        krov::EffectSoundVolume::Install(std::make_shared<FullVolume>());
        krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
        // Column 0 is the row's number and column 1 its wealth type, both 145 as the button
        // requires. Column 4 is the cool time in seconds: 86400 is a day, which the button reports
        // as 24 hours.
        WriteRows("tabledata/801_ShopItem", {{{0, "145"}, {1, "145"}, {2, "1"}, {4, "86400"}}});
        Reset();
        // A stage number this high is past the one that unlocks the button. Cases that want the
        // lock set it to 0.
        user.SetAvaliableSubStoryNo(1000000);
        user.SetUserNo(5);  // tier 1: the sample ladder asks 10 crystal points
        // The pool entry has the same number, 5, as the current user, and carries the ladder tier
        // that decides how many points a pack needs.
        krov::UserDataPoolManager::instance().AddUserData(
            std::make_shared<krov::UserData>(5, "me", "id", 3, 0, krov::LadderTier{1}, 0, krov::LadderTier{1}, 0));
        BuildButton();
    }
    // Builds the button with all its parts over the sheets as they are now.
    void BuildButton() {
        // Sets root and button to the new object, so a case that calls this again works on the
        // latest button. The child names are the ones the cases look up, and a part left out here
        // could not be checked by them.
        root = Build(R"({"name":"Crystal","components":[{"type":"UIButton"},{"type":"CrystalPackButton"}],"children":[
            {"name":"2_Lock","components":[{"type":"UILabel"}]},{"name":"3_Gauge","components":[{"type":"UISlider"}]},
            {"name":"4_GaugeLabel","components":[{"type":"UILabel"}]},
            {"name":"5_Timer","children":[{"name":"0_Background","components":[{"type":"UISprite"}]},
              {"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Reset","components":[{"type":"UIButton"}]}]},
            {"name":"6_Openable"},{"name":"10_New"}]})");
        button = root->GetComponent<krov::CrystalPackButton>();
        button->Initialize(nullptr);
    }
    // Builds a second button over the sheets as they are now.
    krov::CrystalPackButton* Another() {
        // Has none of the child parts and is not initialised. The caller calls Initialize itself
        // and so can check what a failed one leaves behind.
        return Build(R"({"name":"Crystal2","components":[{"type":"CrystalPackButton"}]})")
            ->GetComponent<krov::CrystalPackButton>();
    }
    // The messages are in the order they were requested, so back() is the toast of the latest
    // action.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& request : krov::ToastMessage::requests()) texts.push_back(request.message);
        return texts;
    }
    // The effect sounds of that clip asked for and not yet over.
    static int Sounds(const std::string& clip) {
        int plays = 0;
        // A slot whose source has no clip is passed over, even if its name would match.
        for (const auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            if (slot->audioSource()->clip() && slot->audioClipName() == clip) ++plays;
        return plays;
    }
    bool Shown(const char* path) const { return root->Find(path)->activeSelf(); }
    // The activation time is handed over as text in milliseconds. Calling this again with the same
    // number replaces the pack, which the alarm case relies on to move pack 1 to a later time.
    void AddPack(uint64_t no, int64_t activateMs) {
        user.SetFreeBoosterPack(std::make_shared<FreeBoosterData>(no, 145, true, false, std::to_string(activateMs), ""));
    }

    krov::StorageUser& user = krov::StorageUser::instance();
    engine::GameObject* root = nullptr;
    krov::CrystalPackButton* button = nullptr;
};

// Pack 2 is added last but activates a second earlier, so the choice goes by time, not by order of
// arrival. The steps then walk through the states: one second too early is kWait, 9 points of 10
// is kNeedPoint, 10 is kOpen, and a locked stage wins over a pack that could otherwise be opened.
TEST_F(CrystalPackButtonTest, ShowsTheEarliestPackAndItsState) {
    AddPack(1, kNowMs + 2000);
    AddPack(2, kNowMs + 1000);
    button->SetData();
    ASSERT_NE(button->packData(), nullptr);
    EXPECT_EQ(button->packData()->boosterNo(), 2u);
    EXPECT_EQ(button->currentPackState(), State::kWait);
    EXPECT_EQ(button->packLimitHour(), 24);

    SetLobbyTimeMs(kNowMs + 1000);  // reached exactly
    user.SetUserWealth(WealthType::CrystalPoint, 9);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kNeedPoint);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kOpen);  // points equal to the need

    user.SetAvaliableSubStoryNo(0);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kLock);
}

TEST_F(CrystalPackButtonTest, OpeningAsksAboutGoldFirstThenOpensThePack) {
    // Activated one millisecond ago, so the waiting is over and only the stage and the points
    // decide the state.
    AddPack(3, kNowMs - 1);
    // Gold and candy are both at their limit, yet a single question is asked and gold comes first.
    // The click sends nothing while the question is open.
    user.SetUserWealth(WealthType::Gold, 1'000'000'000);
    user.SetUserWealth(WealthType::Candy, 1'000'000'000);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    ASSERT_EQ(button->currentPackState(), State::kOpen);
    testsupport::ShopRequests requests;
    button->PackOpenButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    std::vector<std::string> texts;
    for (auto* label : engine().FindObject("UI Root")->GetComponentsInChildren<engine::UILabel>(true))
        texts.push_back(label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gold is full"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Candy is full"), texts.end());

    // Called directly in place of confirming the question. From here the request goes out without
    // asking again.
    button->RequestPackOpen();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/free/open"}));
    // The request carries the pack's own number, 3, while packNo in the answer below is 145, the
    // shop item.
    EXPECT_EQ(requests.bodies[0]["packNo"], 3);
    requests.Answer(R"({"packNo":145,"products":[],"productsFromPack":[{"no":1,"wealthType":1,"deltaQuantity":5}],)"
                    R"("freePacks":[],"wealth":[],"appliedBuffs":[]})");
    ASSERT_NE(PackPopup(), nullptr);
    EXPECT_EQ(PackPopup()->packDirectionDataList().size(), 1u);
}

// No pack was added and SetData has not run, so the button holds no pack data and the request ends
// in a log line.
TEST_F(CrystalPackButtonTest, OpeningWithoutAPackIsLogged) {
    button->RequestPackOpen();
    EXPECT_TRUE(log.Contains("[CrystalPackButton] RequestPackOpen, _packData is null"));
}

// Each state before the opening shows its own elements only, and a press explains why the pack does not
// open yet, with the failure sound, sending nothing. The gauge writes points over the need.
TEST_F(CrystalPackButtonTest, EachStateShowsItsOwnElementsAndAPressSaysWhy) {
    AddPack(1, kNowMs + 5000);
    user.SetUserWealth(WealthType::CrystalPoint, 4);
    // One row for each state: the stage reached, the lobby time, the one part expected to be
    // visible and the toast a press gives.
    struct Case {
        int subStory;
        int64_t nowMs;
        const char* shown;
        const char* toast;
    };
    // In clock order: the effect sounds follow the device clock.
    const Case cases[] = {{1000000, kNowMs, "5_Timer", "A pack every 24 hours"},
                          {0, kNowMs + 5000, "2_Lock", "Clear Stone Bridge first"},
                          {1000000, kNowMs + 5000, "3_Gauge", "10 crystals needed\nWin battles"}};
    testsupport::ShopRequests requests;
    for (const auto& c : cases) {
        user.SetAvaliableSubStoryNo(c.subStory);
        SetLobbyTimeMs(c.nowMs);
        button->SetData();
        // Exactly one of these parts may be visible. The gauge's label is left out of the list
        // because it appears together with the gauge and is checked after the loop.
        for (const char* part : {"2_Lock", "3_Gauge", "5_Timer", "6_Openable", "10_New"})
            EXPECT_EQ(Shown(part), std::string(part) == c.shown) << c.shown << " / " << part;
        // Stops the sounds of the previous round, so the count of 1 below belongs to this press
        // alone.
        krov::EffectAudioController::instance()->StopAllEffectAudio();
        root->GetComponent<engine::UIButton>()->OnPointerClick();
        ASSERT_FALSE(Toasts().empty()) << c.toast;
        EXPECT_EQ(Toasts().back(), c.toast);
        EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
        EXPECT_EQ(Sounds("failure_sound"), 1) << c.toast;
    }
    EXPECT_TRUE(requests.paths.empty());
    // The loop ends in the state that lacks points, and these checks build on that: 4 points of 10
    // give the text "4/10" and a gauge value of 0.4.
    EXPECT_TRUE(Shown("4_GaugeLabel"));
    EXPECT_EQ(root->Find("4_GaugeLabel")->GetComponent<engine::UILabel>()->text(), "4/10");
    EXPECT_FLOAT_EQ(root->Find("3_Gauge")->GetComponent<engine::UISlider>()->value(), 0.4f);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    EXPECT_TRUE(Shown("6_Openable"));
    EXPECT_TRUE(Shown("10_New"));
    EXPECT_FALSE(Shown("4_GaugeLabel"));
    user.SetAvaliableSubStoryNo(0);
    button->SetData();
    // The lock's own label shows the bare stage name; the sentence around it belongs to the toast.
    EXPECT_EQ(root->Find("2_Lock")->GetComponent<engine::UILabel>()->text(), "Stone Bridge");
}

// Gold is well below its limit here, so the check moves on to candy. Together with the case where
// both are full, this shows that each currency is tested by itself.
TEST_F(CrystalPackButtonTest, OnlyCandyAtItsLimitAsksAboutCandy) {
    AddPack(3, kNowMs - 1);
    user.SetUserWealth(WealthType::Gold, 10);
    user.SetUserWealth(WealthType::Candy, 1'000'000'000);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    testsupport::ShopRequests requests;
    button->PackOpenButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    std::vector<std::string> texts;
    for (auto* label : engine().FindObject("UI Root")->GetComponentsInChildren<engine::UILabel>(true))
        texts.push_back(label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Candy is full"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Gold is full"), texts.end());
}

// A cool time of a day with half a day left fills half the timer; none left leaves it empty.
TEST_F(CrystalPackButtonTest, TheTimerFillsWithTheShareOfTheCoolTimeLeft) {
    // 43,200,000 ms are 12 hours of the 24-hour cool time, so the fill is 0.5. TimerAction is
    // called directly with the time left, without waiting for the timer to tick.
    AddPack(1, kNowMs + 43'200'000);
    button->SetData();
    button->TimerAction(krov::TimeSpan::FromMilliseconds(43'200'000));
    EXPECT_FLOAT_EQ(root->Find("5_Timer/0_Background")->GetComponent<engine::UISprite>()->fillAmount, 0.5f);
    EXPECT_EQ(root->Find("5_Timer/1_Label")->GetComponent<engine::UILabel>()->text(),
              krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(43'200'000)));
    button->TimerAction(krov::TimeSpan::FromMilliseconds(0));
    EXPECT_FLOAT_EQ(root->Find("5_Timer/0_Background")->GetComponent<engine::UISprite>()->fillAmount, 0.0f);

    // A pack row without a cool time leaves the timer empty rather than filled past its end.
    WriteRows("tabledata/801_ShopItem", {{{0, "145"}, {1, "145"}, {2, "1"}, {4, "0"}}});
    Reset();
    BuildButton();
    button->SetData();
    // With a cool time of 0 there is no share to work out, since it would mean dividing by zero,
    // so the fill has to be 0 whatever time is left.
    button->TimerAction(krov::TimeSpan::FromMilliseconds(43'200'000));
    EXPECT_FLOAT_EQ(root->Find("5_Timer/0_Background")->GetComponent<engine::UISprite>()->fillAmount, 0.0f);
}

// A tier that asks no points shows an empty gauge to a player whose points read below none
// (a wealth past 31 bits), not the full gauge the slider starts with.
TEST_F(CrystalPackButtonTest, AGaugeOfATierAskingNoPointsIsEmptyBelowNone) {
    WriteRows("tabledata/301_LadderTier", {{{23, "0"}}});  // tier 1, crystalPointReward 0
    Reset();
    BuildButton();
    AddPack(1, kNowMs - 1);
    // Read as a signed 32-bit number, 0xFFFFFFFF is -1. That is below the need of 0, so the state
    // is kNeedPoint rather than kOpen, the label reads "-1/0" and the gauge stays at 0.
    user.SetUserWealth(WealthType::CrystalPoint, 0xFFFFFFFFu);
    button->SetData();
    ASSERT_EQ(button->currentPackState(), State::kNeedPoint);
    EXPECT_EQ(root->Find("4_GaugeLabel")->GetComponent<engine::UILabel>()->text(), "-1/0");
    EXPECT_FLOAT_EQ(root->Find("3_Gauge")->GetComponent<engine::UISlider>()->value(), 0.0f);
}

// The lock names its stage through the stage table, which reports a stage it lacks.
TEST_F(CrystalPackButtonTest, ALockOnAStageTheTableLacksIsReported) {
    const krov::TableInitTableData* init = krov::TableInitTable::GetData(1);
    ASSERT_NE(init, nullptr);
    // The stage that unlocks the button comes from the init sheet, so the case follows that sheet
    // instead of repeating a number. The stage sheet is then written with just the next number,
    // which leaves the wanted stage without a row.
    const int lockStoryNo = init->crystalBoxActivationTier();
    WriteRows("tabledata/261_SubStory", {{{0, std::to_string(lockStoryNo + 1)}}});
    Reset();
    BuildButton();
    AddPack(1, kNowMs - 1);
    user.SetAvaliableSubStoryNo(0);
    button->SetData();
    ASSERT_EQ(button->currentPackState(), State::kLock);
    EXPECT_TRUE(log.Contains("The key is not valid : " + std::to_string(lockStoryNo)));
    // The state is still kLock: a missing name changes the label, which stays empty, but not the
    // lock itself.
    EXPECT_EQ(root->Find("2_Lock")->GetComponent<engine::UILabel>()->text(), "");
}

// The pack's time is announced by push row 32 (id 1032); a time passed takes the row's 600 s, and one past
// the alarm's 32-bit delay the latest delay it holds, not a wrapped one.
TEST_F(CrystalPackButtonTest, TheActivationIsAnnouncedByItsPushAlarm) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* manager = krov::LocalPushManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->isLocalPushEnable(true);
    AddPack(1, kNowMs + 2000);
    // Drawing the button also sets the alarm. The pack activates in two seconds, and the alarm is
    // due at that same moment.
    button->SetData();
    const auto* alarm = manager->localPush()->GetPushInfo(1032);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 2000);
    SetLobbyTimeMs(kNowMs + 5000);
    button->SetData();
    alarm = manager->localPush()->GetPushInfo(1032);
    ASSERT_NE(alarm, nullptr);
    // The pack's time is three seconds past, so the alarm is counted from the present: kNowMs +
    // 5000 plus the 600 seconds of the push row.
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 5000 + 600'000);
    // 30 days are 2,592,000,000 ms, more than the 2,147,483,647 a signed 32-bit delay can hold.
    // The delay stops at that limit and, cut to whole seconds, becomes 2,147,483,000 ms. The LL
    // suffix makes the multiplication 64-bit, as it would overflow an int.
    constexpr int64_t kThirtyDaysMs = 30LL * 86'400'000;
    AddPack(1, kNowMs + 5000 + kThirtyDaysMs);
    button->SetData();
    alarm = manager->localPush()->GetPushInfo(1032);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 5000 + int64_t{INT32_MAX} / 1000 * 1000)
        << "the stored form keeps whole seconds";
    manager->isLocalPushEnable(false);
}

// The timer's reset is bought with the currency of its price: refused short of it, else sent and answered
// with a toast, the success sound and the button redrawn.
TEST_F(CrystalPackButtonTest, TheTimerResetIsBoughtWhenItCanBePaid) {
    AddPack(1, kNowMs - 1);
    user.SetUserWealth(WealthType::CrystalPoint, 4);
    button->SetData();
    ASSERT_EQ(button->currentPackState(), State::kNeedPoint);
    testsupport::ShopRequests requests;
    // The purchase is described by its table number, name, currency and price. The number arrives
    // in the request as tableNo 80, and the name in the toast as "Bought Reset".
    const krov::ShopBuyItemData reset(krov::CrystalPackButton::TIMER_RESET_SHOP_ITEM_PACK_TABLE_NO, "Reset",
                                      WealthType::Candy, 100);
    // One short of the price of 100 sends nothing, and exactly 100 is enough.
    user.SetUserWealth(WealthType::Candy, 99);
    button->ShopBuyPackagePopupBuyButtonAction(reset, false);
    EXPECT_TRUE(requests.paths.empty());

    user.SetUserWealth(WealthType::Candy, 100);
    button->ShopBuyPackagePopupBuyButtonAction(reset, false);
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"shop/buy"}));
    EXPECT_EQ(requests.bodies[0]["tableNo"], 80);
    EXPECT_FALSE(requests.bodies[0].contains("count"));
    // The points are raised after the request but before the answer, and SetData is not called
    // here. The change to kOpen can therefore only come from the button redrawing itself when the
    // answer arrives.
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    // Counted before the answer, so the check below measures the one sound the answer adds.
    const int sounds = Sounds("success_sound");
    requests.Answer(R"({"products":[],"productsFromPack":[],"wealth":[]})");
    EXPECT_EQ(Toasts().back(), "Bought Reset");
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().delay, 0.0f);
    EXPECT_EQ(Sounds("success_sound"), sounds + 1);
    EXPECT_EQ(button->currentPackState(), State::kOpen) << "the button is redrawn";
}

// Without the crystal pack's shop row, or with a row of another kind, the button stays uninitialised.
TEST_F(CrystalPackButtonTest, AMissingOrWrongPackRowLeavesTheButtonUninitialised) {
    // Rows: (no, wealthType): the first case has no row 145, the second a row 145 of another kind.
    const std::pair<std::vector<std::pair<int, std::string>>, const char*> cases[] = {
        {{{0, "144"}, {1, "145"}}, "[CrystalPackButton] Initialize, _packShopItemTableData is null"},
        {{{0, "145"}, {1, "146"}}, "[CrystalPackButton] Initialize, _packShopItemTableData.wealthType is not equal"}};
    // Each round writes a sheet with a single row and builds a new button on it, because the
    // fixture's own button was already initialised with the right row.
    for (const auto& [row, line] : cases) {
        WriteRows("tabledata/801_ShopItem", {row});
        Reset();
        krov::CrystalPackButton* other = Another();
        other->Initialize(nullptr);
        EXPECT_TRUE(log.Contains(line)) << line;
        // StartTimer needs a successful Initialize and logs instead of running. SetData does not
        // need one: it still finds the pack.
        other->StartTimer();
        EXPECT_TRUE(log.Contains("[CrystalPackButton] StartTimer, Need to initialize")) << line;
        // Its host still draws it on each activation.
        AddPack(1, kNowMs - 1);
        other->SetData();
        EXPECT_NE(other->packData(), nullptr) << line;
    }
}

// Without the package popup in the scene the reset button opens nothing.
TEST_F(CrystalPackButtonTest, TheResetButtonWithoutItsPopupOpensNothing) {
    testsupport::ShopRequests requests;
    // The press goes through the real button object, so this covers the path from the click to the
    // search for the popup, which ends without a request.
    root->Find("5_Timer/2_Reset")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(requests.paths.empty());
}

}  // namespace
