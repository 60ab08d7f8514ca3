/*
 * Sets the state behind the home view's marks, asks the view to refresh and reads which mark
 * objects are active. That state lives in shared storages and in player prefs, some under keys
 * ending in the user's number, so tests write it before the refresh and several clear it
 * afterwards. A refresh is asked for with a list of top right or bottom buttons, or through SetUI
 * as at an opening. The later tests take marks out of the layout, close popups and set marks by
 * hand to show when a refresh runs and what it leaves alone.
 */
#include "LobbyHomeFixture.h"

#include <algorithm>
#include <sstream>

#include "engine/ui/Controls.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "home/ContentsMainView.h"
#include "state/CardRecords.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageNotice.h"
#include "state/StorageReplay.h"
#include "state/StorageShop.h"
#include "shop/ShopTime.h"
#include "state/records/events/QuestData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::ContentsMainView;
using krov::UIViewNo;
using Bottom = ContentsMainView::Bottom;
using TopRight = ContentsMainView::TopRight;
using lobbytest::LobbyHomeFixture;

// Both prefixes end in a slash, so tests append the names of button and mark as they are.
const std::string kBottom = "3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/";
const std::string kTopRight = "3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/";

class HomeMarksTest : public LobbyHomeFixture {
protected:
    // Loads the lobby, so changes to the scene or its data have to be made before this call. The
    // cast gives null if the view is of another type.
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    // Meant for marks known to be in the layout: Find returns null for a missing path, and the
    // test that removes marks asks Find itself.
    bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
};

TEST_F(HomeMarksTest, TheOptionMarkAsksForTheFirstNicknameOrAnUnclaimedPatchNote) {
    ContentsMainView* home = OpenHome();
    auto& user = krov::StorageUser::instance();
    int step = 0;
    // The lambda holds step by reference, so assigning the local moves the tutorial for the next
    // refresh.
    tutorial->step = [&] { return step; };
    struct Case {
        int step, nickChanges, currPatch, rewardedPatch;
        bool shown;
    };
    // There are two separate reasons for the mark. Step 951 without a nickname change lights it
    // and 950 does not; patch note 8 against a rewarded 7 lights it even at 950. In the last row
    // one change was made and 3 equals 3, so neither reason holds.
    for (const Case& c : {Case{951, 0, 0, 0, true}, Case{950, 0, 0, 0, false}, Case{950, 0, 8, 7, true},
                          Case{951, 1, 3, 3, false}}) {
        SCOPED_TRACE(c.step);
        step = c.step;
        user.SetNicknameChangeCount(c.nickChanges);
        krov::StorageNotice::instance().SetCurrPatchNoteNo(c.currPatch);
        user.SetLastRewardPatchNoteNo(c.rewardedPatch);
        home->SetTopRightMenuNewIcon({TopRight::kOptionButton});
        EXPECT_EQ(Shown(kTopRight + "4_Option/NewMark"), c.shown);
    }
    krov::StorageReplay::instance().setIsNewReplay(true);
    // The two buttons go through one call, so the lit watch mark shows that the refresh ran while
    // the event quest mark stayed dark.
    home->SetTopRightMenuNewIcon({TopRight::kWatchGameButton, TopRight::kEventQuestButton});
    EXPECT_TRUE(Shown(kTopRight + "1_WatchGame/NewMark"));
    EXPECT_FALSE(Shown(kTopRight + "5_EventQuest/NewMark"));
}

// The record room's opening sees the new replay for good, not only until the next refresh.
TEST_F(HomeMarksTest, OpeningTheRecordRoomKeepsTheWatchMarkHiddenAtTheNextRefresh) {
    ContentsMainView* home = OpenHome();
    const std::string watchMark = kTopRight + "1_WatchGame/NewMark";
    krov::StorageReplay::instance().setIsNewReplay(true);
    home->SetTopRightMenuNewIcon({TopRight::kWatchGameButton});
    ASSERT_TRUE(Shown(watchMark));
    // Requests left from the opening are dropped, so the reply below goes to the one the click
    // sends.
    pending.clear();
    Find(kTopRight + "1_WatchGame")->GetComponent<engine::UIButton>()->OnPointerClick();
    Answer("{}");  // the replay list
    // The flag is not touched between the click and this refresh, so a dark mark means that the
    // opening itself cleared it.
    home->SetTopRightMenuNewIcon({TopRight::kWatchGameButton});
    EXPECT_FALSE(Shown(watchMark));
}

TEST_F(HomeMarksTest, TheDeckMarkShowsForNewCardsOrSpecials) {
    ContentsMainView* home = OpenHome();
    // The baseline: without a new card or special the mark is dark, so the lists written below are
    // what lights it.
    home->SetBottomMenuNewIcon({Bottom::kDeckSettingButton});
    EXPECT_FALSE(Shown(kBottom + "11_DeckSetting/NewMark"));
    // The two keys are spelled differently, the second with an underscore before the user's
    // number, and a key written otherwise would not be found.
    for (const char* list : {"newCardList7", "newSpecialList_7"}) {
        SCOPED_TRACE(list);
        krov::QVPlayerPrefs::SetList(list, std::vector<int>{12});
        home->SetBottomMenuNewIcon({Bottom::kDeckSettingButton});
        EXPECT_TRUE(Shown(kBottom + "11_DeckSetting/NewMark"));
        // Emptied at the end of the turn, so the second list is judged without help from the
        // first.
        krov::QVPlayerPrefs::SetList(list, std::vector<int>{});
    }
}

TEST_F(HomeMarksTest, TheDeckMarkShowsForACardThatCanBeLevelledUp) {
    ContentsMainView* home = OpenHome();
    auto& user = krov::StorageUser::instance();
    // Level 1 needs 2 copies for level 2.
    for (const auto& [quantity, shown] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}}) {
        user.SetCardData(std::make_shared<krov::CardData>(901, 101, 1, quantity, 0, 0, 0, 0), false);
        // With the list emptied after the card is stored, a lit mark comes from the level-up rule
        // and not from the card being new.
        krov::QVPlayerPrefs::SetList("newCardList7", std::vector<int>{});  // seen already
        home->SetBottomMenuNewIcon({Bottom::kDeckSettingButton});
        EXPECT_EQ(Shown(kBottom + "11_DeckSetting/NewMark"), shown) << quantity << " of 2 copies";
    }
}

TEST_F(HomeMarksTest, AnExposedSpecialPackWinsOverTheShopsDailyMark) {
    ContentsMainView* home = OpenHome();
    // No month has a day 0, so this value cannot equal the server's day and counts as not visited.
    krov::QVPlayerPrefs::SetInt("shopEntranceDay7", 0);
    home->SetBottomMenuNewIcon({Bottom::kShopButton});
    EXPECT_TRUE(Shown(kBottom + "14_Shop/NewMark")) << "not visited today";
    EXPECT_FALSE(Shown(kBottom + "14_Shop/TempNewSpecialMark"));

    // Only the day of the month is compared: the same day of any month counts as visited.
    krov::QVPlayerPrefs::SetInt("shopEntranceDay7", krov::DayOfMonth(krov::ServerTimeManager::instance().GetServerTime(
                                                        krov::ServerType::kLobby)));
    home->SetBottomMenuNewIcon({Bottom::kShopButton});
    EXPECT_FALSE(Shown(kBottom + "14_Shop/NewMark")) << "visited today";

    // The stored day is still today's, and the exposed pack lights its own mark object all the
    // same.
    krov::StorageShop::instance().SetNewSpecialItemPackExposed(true);
    home->SetBottomMenuNewIcon({Bottom::kShopButton});
    EXPECT_FALSE(Shown(kBottom + "14_Shop/NewMark"));
    EXPECT_TRUE(Shown(kBottom + "14_Shop/TempNewSpecialMark"));
    // The shop storage is shared, so the flag is lowered again for whatever runs next.
    krov::StorageShop::instance().SetNewSpecialItemPackExposed(false);
}

TEST_F(HomeMarksTest, LockedDailyQuestsShowNoMarkAndTheCostumeShopMarkFollowsItsLock) {
    ContentsMainView* home = OpenHome();
    // One below the limit is the highest sub-story at which the daily quests are still locked.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(home->dailyQuestLockLimitStoryNo() - 1);
    home->SetBottomMenuNewIcon({Bottom::kDailyQuestButton, Bottom::kCostumeShopButton});
    EXPECT_EQ(home->GetDailyQuestMarkType(), ContentsMainView::DailyQuestMarkType::kNone);
    EXPECT_FALSE(Shown(kBottom + "15_DailyQuest/NewMark"));
    EXPECT_FALSE(Shown(kBottom + "15_DailyQuest/RewardMark"));
    // Both limits come from the view, so the expected value is worked out from them. If the daily
    // limit were 5 and the costume limit 4, story 4 would light the mark; with 5 and 5 it would
    // stay dark.
    EXPECT_EQ(Shown(kBottom + "30_CostumeShop/NewMark"),
              home->dailyQuestLockLimitStoryNo() - 1 >= home->costumeShopLockLimitStoryNo());
    krov::StorageUser::instance().SetAvaliableSubStoryNo(home->costumeShopLockLimitStoryNo());
    home->SetBottomMenuNewIcon({Bottom::kCostumeShopButton});
    EXPECT_TRUE(Shown(kBottom + "30_CostumeShop/NewMark"));
}

// The shipped quests: 1 an achievement of 2, 2 and 3 daily quests of 3 and 1,
// 7 the daily gauge of 20.
TEST_F(HomeMarksTest, TheDailyQuestMarkPrefersARewardToANewQuestAndTheAchievementMarkAReachedCount) {
    ContentsMainView* home = OpenHome();
    auto& user = krov::StorageUser::instance();
    user.SetAvaliableSubStoryNo(home->dailyQuestLockLimitStoryNo());
    // Stores a fresh record under tableNo, which replaces what the former case left there. In
    // these cases count is the progress, and done tells that the reward has been claimed.
    auto quest = [&user](int tableNo, int detailNo, int count, bool done) {
        user.SetQuestData(tableNo, std::make_shared<krov::QuestData>(tableNo, detailNo, count, done, 0));
    };
    using Mark = ContentsMainView::DailyQuestMarkType;
    struct Case {
        const char* name;
        int dailyCount;
        bool dailyDone;
        int gaugeCount;
        bool gaugeDone;
        Mark mark;
    };
    // Quest 2 needs 3: a count of 1 marks it new, and 3 without done is a reward to claim. Once
    // the dailies are claimed the gauge decides: 20 of 20 is a reward, 19 is nothing, and a
    // claimed 20 is nothing again.
    for (const Case& c : {Case{"a daily quest under way", 1, false, 0, false, Mark::kNew},
                          Case{"a daily quest to claim", 3, false, 0, false, Mark::kReward},
                          Case{"the gauge to claim, the dailies done", 3, true, 20, false, Mark::kReward},
                          Case{"all done, the gauge short", 3, true, 19, false, Mark::kNone},
                          Case{"all done and claimed", 3, true, 20, true, Mark::kNone}}) {
        SCOPED_TRACE(c.name);
        quest(2, 4, c.dailyCount, c.dailyDone);
        // Quest 3 stays at 1 of 1 and claimed, so quest 2 and the gauge settle the result.
        quest(3, 6, 1, true);
        quest(7, 12, c.gaugeCount, c.gaugeDone);
        home->SetBottomMenuNewIcon({Bottom::kDailyQuestButton});
        EXPECT_EQ(home->GetDailyQuestMarkType(), c.mark);
        // The two marks exclude each other: kNew lights the first, kReward the second and kNone
        // neither.
        EXPECT_EQ(Shown(kBottom + "15_DailyQuest/NewMark"), c.mark == Mark::kNew);
        EXPECT_EQ(Shown(kBottom + "15_DailyQuest/RewardMark"), c.mark == Mark::kReward);
    }
    // Progress alone does not light the achievement mark, unlike the daily one: 1 of 2 stays dark,
    // and 2 of 2 not yet claimed lights it.
    for (const auto& [count, shown] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}}) {
        quest(1, 1, count, false);
        home->SetBottomMenuNewIcon({Bottom::kAchievementButton});
        EXPECT_EQ(Shown(kBottom + "7_Achievement/NewMark"), shown) << count << " of 2";
    }
}

TEST_F(HomeMarksTest, TheKingdomMarkShowsAnUnseenSeason) {
    ContentsMainView* home = OpenHome();
    auto& pool = krov::KingdomDataPoolManager::instance();
    // Season 12 of this schedule is what the refresh compares with the number stored under
    // kingdomSeason7.
    pool.SetKingdomScheduleDataDictionay(krov::HTTPResponse::Parse(R"([{"type": 3, "no": 12}])"));
    struct Case {
        const char* name;
        uint64_t kingdomNo;
        const char* seenSeason;
        bool shown;
    };
    // Kingdom number 0 stands for no kingdom and keeps the mark dark although the stored 0 differs
    // from 12. For kingdom 4 a stored 11 differs and lights the mark, while 12 matches.
    for (const Case& c : {Case{"no kingdom", 0, "0", false}, Case{"an unseen season", 4, "11", true},
                          Case{"the season seen, no reward", 4, "12", false}}) {
        SCOPED_TRACE(c.name);
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(
            krov::HTTPResponse::Parse(R"({"kingdomNo": )" + std::to_string(c.kingdomNo) + "}")));
        krov::QVPlayerPrefs::SetString("kingdomSeason7", c.seenSeason);
        home->SetBottomMenuNewIcon({Bottom::kKingdomButton});
        EXPECT_EQ(Shown(kBottom + "12_Kingdom/NewMark"), c.shown);
    }
    // The pool is shared, and a season left in it would disturb the test that needs none to be
    // known.
    pool.ClearAllData();
}

// With no season schedule known, the kingdom mark is the battle reward test,
// asked only for a kingdom whose record the pool holds.
TEST_F(HomeMarksTest, WithoutASeasonTheKingdomMarkShowsAClaimableBattleRewardOfAPooledKingdom) {
    ContentsMainView* home = OpenHome();
    auto& pool = krov::KingdomDataPoolManager::instance();
    // Comes first, because the battle reward is asked for when no season is known, and one left in
    // the pool would decide the mark instead.
    pool.ClearAllData();
    auto parse = [](const std::string& json) { return krov::HTTPResponse::Parse(json); };
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(parse(R"({"kingdomNo": 4})")));
    // User 7 a member of kingdom 4 since 500; round 5 ended at 2000 with the kingdom ranked.
    const std::string kingdom =
        R"({"kingdomNo": 4, "createdTime": "500", "members": [{"userNo": 7, "type": 2, "joinTime": "500"}]})";
    // The record returned here is not added to the pool, so the mark stays dark below although the
    // reward itself can be claimed.
    krov::KingdomData::ConvertToData(parse(kingdom), nullptr);
    pool.SetKingdomPrevScheduleDataDictionay(parse(R"([{"type": 1, "no": 5, "startTime": "1000", "endTime": "2000"}])"));
    pool.SetPreviousKingdomRankingInfoDataListDictionary(parse(R"([{"type": 1, "no": 5, "kingdomNo": 4, "rank": 3}])"));
    // The premise of both checks that follow. The reward is claimable from here on, so the pooled
    // record is what changes between the dark and the lit mark.
    ASSERT_TRUE(pool.IsReceivAbleKingdomBattleReward(4, 7, "500")) << "the round's reward is claimable";

    home->SetBottomMenuNewIcon({Bottom::kKingdomButton});
    EXPECT_FALSE(Shown(kBottom + "12_Kingdom/NewMark")) << "the pool holds no record of the kingdom";
    pool.AddKingdomData(krov::KingdomData::ConvertToData(parse(kingdom), nullptr));
    home->SetBottomMenuNewIcon({Bottom::kKingdomButton});
    EXPECT_TRUE(Shown(kBottom + "12_Kingdom/NewMark"));
    pool.ClearAllData();
}

// A layout without some of the marks, buttons that carry no mark and an account
// whose user record is not held: each refresh passes over what is missing and
// still sets the marks that are there.
TEST_F(HomeMarksTest, TheRefreshPassesOverMissingMarksAndAMissingUserRecord) {
    const std::vector<std::string> dropped = {kTopRight + "4_Option/NewMark", kBottom + "11_DeckSetting/NewMark",
                                              kBottom + "14_Shop/TempNewSpecialMark", kBottom + "15_DailyQuest/RewardMark"};
    // The edit is registered before OpenHome, which loads the scene it changes.
    EditLobbyScene([&dropped](nlohmann::ordered_json& scene) {
        for (const std::string& path : dropped) {
            // The scene object is not named in the paths; their first part is looked for among its
            // children. A pointer is used because the walk has to move on from node to node.
            nlohmann::ordered_json* node = &scene;
            std::istringstream names(path);
            std::string name;
            std::getline(names, name, '/');
            // name trails next by one part, so the loop ends with node at the mark's parent and
            // name holding the mark. For a path ending in 4_Option/NewMark the last turn enters
            // 4_Option, and NewMark is left to be erased.
            for (std::string next; std::getline(names, next, '/'); name = next) {
                auto& children = (*node)["children"];
                // The iterator is dereferenced at once, so a name in the path must exist at its
                // level.
                node = &*std::find_if(children.begin(), children.end(), [&](const auto& c) { return c["name"] == name; });
            }
            auto& children = (*node)["children"];
            children.erase(std::find_if(children.begin(), children.end(), [&](const auto& c) { return c["name"] == name; }));
        }
    });
    ContentsMainView* home = OpenHome();
    // Confirms that the edit took hold; with the marks still present the rest would pass without
    // testing a gap.
    for (const std::string& path : dropped) ASSERT_EQ(Find(path), nullptr) << path;
    // Every rule of the marks kept answers yes where it can.
    krov::StorageReplay::instance().setIsNewReplay(true);
    krov::KingdomDataPoolManager::instance().SetKingdomScheduleDataDictionay(
        krov::HTTPResponse::Parse(R"([{"type": 3, "no": 12}])"));
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    krov::QVPlayerPrefs::SetString("kingdomSeason7", "11");
    krov::QVPlayerPrefs::SetInt("shopEntranceDay7", 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(home->costumeShopLockLimitStoryNo());
    // An exposed pack would put its own mark in place of the shop's NewMark, which is expected to
    // be lit below. That other mark is among the dropped ones.
    krov::StorageShop::instance().SetNewSpecialItemPackExposed(false);
    struct Case {
        const char* name;
        bool userRecordHeld;
        std::vector<TopRight> topRight;
        std::vector<Bottom> bottom;
    };
    // The first and last cases pass empty lists, which leaves the work to SetUI. The second hands
    // over buttons that have no mark to set.
    for (const Case& c : {Case{"the marks the layout lacks", true, {}, {}},
                          Case{"buttons without a mark", true,
                               {TopRight::kHelpButton, TopRight::kNewsButton, TopRight::kOfferwallButton,
                                TopRight::kServerEventShopButton},
                               {Bottom::kPlayButton, Bottom::kZorpGameButton}},
                          Case{"no user record", false, {}, {}}}) {
        SCOPED_TRACE(c.name);
        // The record is not put back, so this case has to stay the last one: a turn after it would
        // run without a user record too.
        if (!c.userRecordHeld) krov::UserDataPoolManager::instance().RemoveUserData(lobbytest::kUserNo);
        // Marks are put out before the refresh, so a lit one afterwards is the work of this turn
        // and not left from the former.
        for (const auto* path : {"1_WatchGame/NewMark", "5_EventQuest/NewMark"}) Find(kTopRight + path)->SetActive(false);
        for (const auto* path : {"12_Kingdom/NewMark", "14_Shop/NewMark", "30_CostumeShop/NewMark"})
            Find(kBottom + path)->SetActive(false);
        home->SetUI();
        home->SetTopRightMenuNewIcon(c.topRight);
        home->SetBottomMenuNewIcon(c.bottom);
        EXPECT_TRUE(Shown(kTopRight + "1_WatchGame/NewMark"));
        EXPECT_TRUE(Shown(kBottom + "14_Shop/NewMark"));
        EXPECT_TRUE(Shown(kBottom + "30_CostumeShop/NewMark"));
        EXPECT_EQ(Shown(kBottom + "12_Kingdom/NewMark"), c.userRecordHeld) << "no record, no kingdom";
    }
    krov::KingdomDataPoolManager::instance().ClearAllData();
}

TEST_F(HomeMarksTest, TheEventAndDailyQuestPopupsRefreshTheirMarksWhenTheyClose) {
    // The popups' layouts have to be there before the lobby loads; the null checks below would
    // catch a popup that was not built.
    for (const char* popup : {"UIPrefab/EventPopup.json", "UIPrefab/DailyQuestPopup.json"}) UseShippedData(popup);
    ContentsMainView* home = OpenHome();
    krov::PopupBase* eventPopup = krov::PopupBase::GetPopup(krov::UIPopupNo::kEventQuestPopup);
    krov::PopupBase* dailyPopup = krov::PopupBase::GetPopup(krov::UIPopupNo::kDailyQuestPopup);
    ASSERT_NE(eventPopup, nullptr);
    ASSERT_NE(dailyPopup, nullptr);
    // At the limit itself the daily quests are already open, so their button can lead to the
    // popup.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(home->dailyQuestLockLimitStoryNo());

    // Lit by hand, as no rule asks for it here. Its going dark after the close shows that the mark
    // was recomputed.
    Find(kTopRight + "5_EventQuest/NewMark")->SetActive(true);
    Find(kTopRight + "5_EventQuest")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(eventPopup->isOpen());
    eventPopup->ClosePopup();
    EXPECT_FALSE(Shown(kTopRight + "5_EventQuest/NewMark"));

    // If a reward were waiting, the mark lit by hand would rightly stay on after the close, and
    // the last check would prove nothing.
    ASSERT_NE(home->GetDailyQuestMarkType(), ContentsMainView::DailyQuestMarkType::kReward);
    Find(kBottom + "15_DailyQuest/RewardMark")->SetActive(true);
    Find(kBottom + "15_DailyQuest")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(dailyPopup->isOpen());
    EXPECT_TRUE(Shown(kBottom + "15_DailyQuest/RewardMark")) << "until the popup closes";
    dailyPopup->ClosePopup();
    EXPECT_FALSE(Shown(kBottom + "15_DailyQuest/RewardMark"));
}

// Each opening recomputes the marks of the watch-game, option and event-quest
// buttons and of the six bottom buttons; the ranking and social marks keep
// what the scene gave them.
TEST_F(HomeMarksTest, EachOpeningRecomputesTheRefreshedMarksAndLeavesRankingAndSocialAlone) {
    ContentsMainView* home = OpenHome();
    // Every rule answers no: nothing new, the daily quests and the costume shop locked.
    krov::StorageReplay::instance().setIsNewReplay(false);
    // Current and rewarded patch note are equal, and the one nickname change below rules out the
    // other reason for the option mark.
    krov::StorageNotice::instance().SetCurrPatchNoteNo(3);
    krov::StorageUser::instance().SetLastRewardPatchNoteNo(3);
    krov::StorageUser::instance().SetNicknameChangeCount(1);
    // The shop's daily mark goes the other way: day 0 counts as not visited, so this mark is put
    // out by hand below and expected to come on.
    krov::QVPlayerPrefs::SetInt("shopEntranceDay7", 0);
    // One below the smaller limit keeps both features locked; with limits of 4 and 6, for example,
    // the sub-story is 3.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(
        std::min(home->dailyQuestLockLimitStoryNo(), home->costumeShopLockLimitStoryNo()) - 1);
    const std::vector<std::string> refreshed = {
        kTopRight + "1_WatchGame/NewMark", kTopRight + "4_Option/NewMark",  kTopRight + "5_EventQuest/NewMark",
        kBottom + "11_DeckSetting/NewMark", kBottom + "12_Kingdom/NewMark",  kBottom + "7_Achievement/NewMark",
        kBottom + "30_CostumeShop/NewMark", kBottom + "15_DailyQuest/NewMark", kBottom + "15_DailyQuest/RewardMark",
        kBottom + "14_Shop/TempNewSpecialMark"};
    const std::vector<std::string> kept = {kTopRight + "2_Ranking/NewMark", kTopRight + "3_Social/NewMark"};
    // Nothing the home view runs lights these two, so the lobby starts them hidden.
    for (const auto& path : kept) EXPECT_FALSE(Shown(path)) << path;
    // Both groups are lit by hand before the refresh, so the dark ones afterwards were recomputed
    // and the lit ones were left alone.
    for (const auto& path : refreshed) Find(path)->SetActive(true);
    for (const auto& path : kept) Find(path)->SetActive(true);
    Find(kBottom + "14_Shop/NewMark")->SetActive(false);

    home->SetUI();
    for (const auto& path : refreshed) EXPECT_FALSE(Shown(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(Shown(path)) << path;
    EXPECT_TRUE(Shown(kBottom + "14_Shop/NewMark")) << "the shop not visited today";
}

}  // namespace
