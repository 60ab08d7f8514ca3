/*
 * Checks the shop's free pack buttons against one small widget tree: which pack's countdown is
 * shown, when the ready mark, points label and lock label appear, and which push alarm follows. A
 * test puts a BundlePack or TileBundlePack over the shared button, hands it a dictionary of packs
 * whose activation times are offsets from kNowMs, and reads the tree, the log or the push manager
 * afterwards. A test that waits for a pack moves the wall clock and the running frames itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "platform/Device.h"
#include "shop/FreePackButtons.h"
#include "shop/ShopFixture.h"
#include "state/records/shop/PackRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableErrors.h"

using krov::BundlePack;
using krov::FreeBoosterData;
using krov::LadderTier;
using krov::TileBundlePack;

namespace {

// The tests look the widgets up by these exact names, so renaming a child breaks them. The timer
// icon and the ready mark are bare objects of which at most the active flag matters; the three
// labels carry a UILabel, whose text or outline colour is read.
constexpr const char* kButton = R"({"name":"10_Huge","components":[{"type":"UIButton"}],"children":[
    {"name":"1_Points","components":[{"type":"UILabel"}]},{"name":"2_TimerIcon"},
    {"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"},
    {"name":"5_Lock","components":[{"type":"UILabel"}]}]})";

class FreePackButtonsTest : public testsupport::ShopFixture {
protected:
    FreePackButtonsTest() {
        // The sheets must be in the fixture's data folder before a test looks up ladder, sub-story
        // or push rows.
        for (const char* path : {"tabledata/1501_PushNotification", "tabledata/301_LadderTier", "tabledata/261_SubStory"}) CopyRepositorySheet(path);
        button = Build(kButton);
    }
    // The activation time is taken in milliseconds and passed on as decimal text. The second flag,
    // false here, is the one that says the wait was shortened; the outline test builds its own
    // records to set it.
    static std::shared_ptr<FreeBoosterData> Pack(uint64_t no, int64_t activateMs) {
        return std::make_shared<FreeBoosterData>(no, 18, false, false, std::to_string(activateMs), "");
    }
    bool Shown(const char* name) const { return button->Find(name)->activeSelf(); }

    engine::GameObject* button = nullptr;
    int clicks = 0;
};

TEST_F(FreePackButtonsTest, HugePackShowsTheEarliestPackAndTurnsReadyWhenItsTimeComes) {
    BundlePack huge(button, [this] { ++clicks; }, 2);
    EXPECT_FALSE(Shown("4_Ready"));
    BundlePack::PackDictionary packs;
    packs.Add(1, Pack(1, kNowMs + 5000));
    packs.Add(2, Pack(2, kNowMs + 2000));
    // Pack 2 is due 2 seconds after kNowMs and pack 1 after 5, so pack 2 is picked although it was
    // added last.
    huge.UpdatePackData(packs);
    huge.StartTimer();
    EXPECT_EQ(huge.boosterPackData()->boosterNo(), 2u);
    EXPECT_TRUE(Shown("3_Timer"));
    EXPECT_FALSE(Shown("4_Ready"));

    // 2.5 seconds reach past the 2 second mark of pack 2. The wall clock and the frames are moved
    // separately, so both get the same span.
    wallClock().AdvanceMs(2500);
    RunFor(2.5);
    EXPECT_TRUE(Shown("4_Ready"));
    EXPECT_FALSE(Shown("3_Timer"));

    // An empty dictionary is reported in the log and leaves pack 2 in place, and the button still
    // takes its click.
    huge.UpdatePackData(BundlePack::PackDictionary{});
    EXPECT_TRUE(log.Contains("[ContentsMainView] SetFreeBoosterData, freeBoosterData is Null"));
    EXPECT_EQ(huge.boosterPackData()->boosterNo(), 2u);
    button->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FreePackButtonsTest, TheCountdownIsOutlinedByWhetherABuffShortenedTheWait) {
    const engine::Color normal{0.2f, 0.2f, 0.2f, 1}, buff{0.1f, 0.55f, 0.15f, 1};
    const auto* timer = button->Find("3_Timer")->GetComponent<engine::UILabel>();
    struct Case {
        bool isOpenTimeReduced;
        engine::Color expected;
    };
    // The shortened case comes first, so the second one also shows the label going back to the
    // normal colour. The colour pair is passed as normal, then buff.
    for (const Case& c : {Case{true, buff}, Case{false, normal}}) {
        SCOPED_TRACE(c.isOpenTimeReduced);
        BundlePack::PackDictionary packs;
        packs.Add(1, std::make_shared<FreeBoosterData>(1, 18, false, c.isOpenTimeReduced, std::to_string(kNowMs + 5000), ""));
        BundlePack huge(button, [] {}, 2, {normal, buff});
        huge.UpdatePackData(packs);
        EXPECT_EQ(timer->effectColor, c.expected);
        TileBundlePack star(button, [] {}, 3, {normal, buff});
        star.UpdatePackData(packs, 0, LadderTier{2});
        EXPECT_EQ(timer->effectColor, c.expected) << "the star and arena packs outline it alike";
    }
}

TEST_F(FreePackButtonsTest, StarPackIsReadyOnlyWithEnoughPointsForTheTier) {
    TileBundlePack star(button, [] {}, 3);
    // The need is read from the ladder table, so the test does not depend on the sheet's number.
    // The pack came due 1 ms ago, which leaves the points to decide: need - 1 is too few, need is
    // enough.
    const int need = krov::TableLadderTier::GetNeedTilePointForReward(2);
    BundlePack::PackDictionary packs;
    packs.Add(1, Pack(1, kNowMs - 1));
    star.UpdatePackData(packs, need - 1, LadderTier{2});
    EXPECT_FALSE(Shown("4_Ready"));
    EXPECT_TRUE(Shown("1_Points"));
    EXPECT_EQ(button->Find("1_Points")->GetComponent<engine::UILabel>()->text(),
              std::to_string(need - 1) + "/" + std::to_string(need));
    star.UpdatePackData(packs, need, LadderTier{2});
    EXPECT_TRUE(Shown("4_Ready"));
    EXPECT_FALSE(Shown("1_Points"));

    // The first row of the sheet stands for a story that exists. The pack is ready at this point,
    // so the checks show the lock taking the ready mark away.
    const int story = krov::TableSubStory::GetSheet().begin()->first;
    star.SetLockLimit(true, story);
    EXPECT_FALSE(Shown("4_Ready"));
    EXPECT_TRUE(Shown("5_Lock"));
    EXPECT_EQ(button->Find("5_Lock")->GetComponent<engine::UILabel>()->text(), krov::TableSubStory::GetSubStoryNameText(story));
    star.SetLockLimit(false, 0);
    EXPECT_FALSE(Shown("5_Lock"));
}

// A lock on a story stage the sub-story table lacks shows its label with the table's empty name, not the name
// of an earlier lock.
TEST_F(FreePackButtonsTest, ALockOnAStoryTheTableLacksShowsTheLabelWithTheTablesEmptyName) {
    TileBundlePack star(button, [] {}, 3);
    // A first lock on a known story sets the label's name, so that the empty text checked below
    // has something to replace.
    star.SetLockLimit(true, krov::TableSubStory::GetSheet().begin()->first);
    ASSERT_EQ(krov::TableSubStory::GetData(999999), nullptr);
    star.SetLockLimit(true, 999999);
    EXPECT_TRUE(Shown("5_Lock"));
    EXPECT_EQ(button->Find("5_Lock")->GetComponent<engine::UILabel>()->text(), "");
}

// The first pack's activation is announced by the button's push row: 2 (id
// 1002) for the huge pack, 21 (id 1021) for the arena pack; a later update
// moves the alarm to the pack then shown. A pack further off than the
// alarm's 32-bit delay is announced at the latest delay it holds.
TEST_F(FreePackButtonsTest, AnUpdateAnnouncesTheShownPacksActivationByTheButtonsPushRow) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* manager = krov::LocalPushManager::instance();
    ASSERT_NE(manager, nullptr);
    // The manager is a shared instance, so push is switched on here and off again at the end of
    // the test.
    manager->isLocalPushEnable(true);
    BundlePack huge(button, [] {}, 2);
    TileBundlePack arena(button, [] {}, 21);
    struct Case {
        int32_t pushId;
        std::function<void(const BundlePack::PackDictionary&)> update;
    };
    for (const Case& c : {Case{1002, [&](const auto& packs) { huge.UpdatePackData(packs); }},
                          Case{1021, [&](const auto& packs) { arena.UpdatePackData(packs, 0, LadderTier{100}); }}}) {
        SCOPED_TRACE(c.pushId);
        BundlePack::PackDictionary packs;
        packs.Add(1, Pack(1, kNowMs + 90'000));
        packs.Add(2, Pack(2, kNowMs + 30'000));
        // Of 90 and 30 seconds the nearer one sets the alarm; once pack 2 is removed, the alarm
        // under the same push id moves to 90 seconds.
        c.update(packs);
        const auto* alarm = manager->localPush()->GetPushInfo(c.pushId);
        ASSERT_NE(alarm, nullptr);
        EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 30'000);
        packs.Remove(2);
        c.update(packs);
        EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*manager->localPush()->GetPushInfo(c.pushId)), kNowMs + 90'000);
        packs.Remove(1);
        // 30 days are 2,592,000,000 ms, above the 32-bit limit of 2,147,483,647. The expected
        // delay is that limit cut to whole seconds: 2,147,483,647 / 1000 * 1000 = 2,147,483,000
        // ms.
        packs.Add(3, Pack(3, kNowMs + 30LL * 86'400'000));
        c.update(packs);
        EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*manager->localPush()->GetPushInfo(c.pushId)),
                  kNowMs + int64_t{INT32_MAX} / 1000 * 1000);
    }
    manager->isLocalPushEnable(false);
}

// A tier the ladder table lacks (50, sent by no server of ours) has no need:
// the table's failure reaches the caller and the pack is not shown as ready.
TEST_F(FreePackButtonsTest, ATierTheLadderTableLacksFailsAndShowsNoReadyMark) {
    ASSERT_EQ(krov::TableLadderTier::GetData(50), nullptr);
    TileBundlePack star(button, [] {}, 3);
    BundlePack::PackDictionary packs;
    // The pack's time has already passed, so it is the failing tier lookup and not the countdown
    // that keeps the ready mark off.
    packs.Add(1, Pack(1, kNowMs - 1));
    EXPECT_THROW(star.UpdatePackData(packs, 1000, LadderTier{50}), krov::TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 50"));
    EXPECT_FALSE(Shown("4_Ready"));
}

}  // namespace
