/*
 * Checks the add-ons in the centre of the battle menu page: the player's standing, the mode icons,
 * the daily pack reward, the arena pass preview, the update image and the map information. The
 * fixture edits the shipped tables first and then loads the page, and tests that edit more tables
 * load it again and look the add-on up anew. Each test then feeds an add-on through SetData,
 * SetMapData or Active and reads the resulting labels, pictures and active flags. Player records,
 * schedules and popups live in shared objects, so what an add-on shows depends on what was set
 * before the call.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "cards/info/UserCardInfoPopup.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "modes/menu/CenterAddons.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "framework/TimeSpan.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopComponents.h"
#include "state/SmallRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "support/SheetEdits.h"
#include "tables/battle/LadderTables.h"

namespace {

using krov::BattleModeType;
using krov::LadderTier;

// The shipped page over the shipped tables (their ladder tiers name the arena
// tiers too), a daily pack reward of three a day and an arena pass (row
// 50) of five shop items, the last without a shop row.
class CenterAddonsTest : public modestest::BattleMenuFixture {
protected:
    // The shop components are registered and the two shop prefabs supplied before the page loads,
    // since the page builds shop widgets from them. ReloadPage comes last so that the page reads
    // the edited sheets.
    CenterAddonsTest() {
        krov::RegisterShopComponents();
        for (const char* path : {"ListItem/ProductItemInfo.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
            UseShippedData(path);
        // Changes one cell of the row numbered 8. The 3 is what the daily count later shows after
        // the slash, as in 0/3.
        EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells& c) {
            if (c[0] == "8") c[6] = "3";
        });
        // Existing rows stay as they are and two are added. Row 50 lists items 1 to 4 and 99999,
        // which has no shop row; row 51 lists items 1 and 7, with -1 in the places that hold no
        // item.
        EditShippedSheet("tabledata/828_ArenaPass", nullptr,
                         {[](modestest::Cells& c) { c = {"50", "1", "2", "3", "4", "99999"}; },
                          [](modestest::Cells& c) { c = {"51", "1", "7", "-1", "-1", "-1"}; }});
        ReloadPage();
    }
    template <class T>
    T* Addon(const char* name) {
        // Looks the add-on up on every call. A pointer taken before ReloadPage belongs to the
        // earlier page, so tests that reload must ask again.
        return Find(std::string("10_CenterAddon/") + name)->GetComponent<T>();
    }
    static std::string TierName(LadderTier tier) {
        return krov::TableLadderTier::GetData(static_cast<int>(tier))->tierNameStringText();
    }
};

TEST_F(CenterAddonsTest, TheStandingShowsTheTierByModeAndTheArenaGaugeForWinCards) {
    auto* info = Addon<krov::BattleMenuPageCenterAddonUserInfo>("8_UserInfo");
    auto label = [this](const char* path) {
        return Find(std::string("10_CenterAddon/8_UserInfo/") + path)->GetComponent<engine::UILabel>()->text();
    };
    // No league or trophy record has been linked yet, so the labels fall back to the unranked name
    // and 0, and the streak stays hidden.
    info->SetData(BattleModeType::League);
    EXPECT_EQ(label("1_DefaultModeParent/2_TierName"), TierName(LadderTier::UnrankedLeague)) << "tier 0 is unranked";
    EXPECT_EQ(label("1_DefaultModeParent/11_TrophyScore"), "0");
    EXPECT_FALSE(Find("10_CenterAddon/8_UserInfo/10_WinningStreakUI")->activeSelf());

    // The first two numbers differ on purpose for the check: the label must show 321, not 400.
    me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(321, 400, 2, 5));
    me->UpdateData(krov::UserData(modestest::kUserNo, "Hero", "hero", 2, 0, LadderTier::Ruby2, 0, LadderTier::Ruby2, 0));
    ASSERT_EQ(me->tier(), LadderTier::Ruby2);
    info->SetData(BattleModeType::Trophy);
    EXPECT_EQ(label("1_DefaultModeParent/2_TierName"), "[fbde88]루비 2") << "the shipped name of the arena tier";
    EXPECT_EQ(label("1_DefaultModeParent/11_TrophyScore"), "321");

    // The win-card display needs its record. Without one, SetData leaves the earlier trophy layout
    // standing, so the same call is repeated once the record is linked.
    info->SetData(BattleModeType::PlunderHard);
    EXPECT_TRUE(Find("10_CenterAddon/8_UserInfo/1_DefaultModeParent")->activeSelf()) << "no win-card record: unchanged";
    me->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(3, 40, 0, 0));
    info->SetData(BattleModeType::PlunderHard);
    // The two parents are alternatives: showing the arena gauge must also hide the default layout.
    EXPECT_TRUE(Find("10_CenterAddon/8_UserInfo/2_ArenaModeParent")->activeSelf());
    EXPECT_FALSE(Find("10_CenterAddon/8_UserInfo/1_DefaultModeParent")->activeSelf());
}

// The wave panel's standing is the league record's: its tier, season score
// and winning streak.
TEST_F(CenterAddonsTest, TheWaveStandingIsTheLeagueRecordsTierScoreAndStreak) {
    const krov::ReplyMembers arena =
        krov::HTTPResponse::Parse(R"({"leagueTier": 100, "currMaxLeagueTier": 100, "rank": 3, "seasonScore": 57,
            "prevLeagueTier": 99, "prevRank": 0, "achievedLeagueTier": 100, "maxLeagueTier": 100, "maxRank": 3,
            "maxSeasonScore": 10, "currLeagueNo": 2, "prevLeagueNo": 1, "lastRewardLeagueNo": 0,
            "ableToRequestReward": false, "winningStreakCount": 4, "maxWinningStreakCount": 4})")
            .DecodeDic();
    me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
    // The trophy record is linked as a rival value. If the wave panel read trophies it would show
    // 321 where the league record's 57 is expected.
    me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(321, 400, 2, 5));
    auto* info = Addon<krov::BattleMenuPageCenterAddonUserInfo>("8_UserInfo");
    auto text = [this](const char* path) {
        return Find(std::string("10_CenterAddon/8_UserInfo/") + path)->GetComponent<engine::UILabel>()->text();
    };
    info->SetData(BattleModeType::Wave);
    EXPECT_EQ(text("1_DefaultModeParent/2_TierName"), TierName(static_cast<LadderTier>(100)));
    EXPECT_EQ(text("1_DefaultModeParent/11_TrophyScore"), "57") << "the season score, not the trophies";
    // A streak of 4 makes the streak display visible. It was hidden for a player without any
    // league record.
    EXPECT_TRUE(Find("10_CenterAddon/8_UserInfo/10_WinningStreakUI")->activeSelf());
    EXPECT_EQ(text("10_WinningStreakUI/1_Count"), "4");
}

TEST_F(CenterAddonsTest, ModeIconsAreKeptByTheirNumberAndOnlyTheModesOneShows) {
    using UserInfo = krov::BattleMenuPageCenterAddonUserInfo;
    engine::GameObject* icons = engine::GameObject::Create("Icons");
    // The number before the underscore tells which mode an icon belongs to, so these two objects
    // give one entry each for Trophy and Wave.
    for (const char* name : {"22_Trophy", "20_Wave"}) engine::GameObject::Create(name)->SetParent(icons);
    UserInfo::IconDictionary dictionary{{BattleModeType::Trophy, engine::GameObject::Create("Earlier")}};
    // Only the first call can add anything. The two after it pass a null parent and a null
    // dictionary, and both must return without touching the entries.
    UserInfo::InitializeIconDictionary(icons, &dictionary);
    UserInfo::InitializeIconDictionary(nullptr, &dictionary);
    UserInfo::InitializeIconDictionary(icons, nullptr);
    // One entry was there before and only Wave was added, which makes two. The 22_Trophy object
    // did not replace the earlier one.
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at(BattleModeType::Trophy)->name(), "Earlier") << "a mode already held is kept";
    // The call switches the whole dictionary: the matching icon goes on and the other goes off, so
    // no icon from an earlier mode remains visible.
    UserInfo::SetIconActiveMatchingBattleModeType(BattleModeType::Wave, &dictionary);
    EXPECT_TRUE(dictionary.at(BattleModeType::Wave)->activeSelf());
    EXPECT_FALSE(dictionary.at(BattleModeType::Trophy)->activeSelf());
    UserInfo::SetIconActiveMatchingBattleModeType(BattleModeType::Wave, nullptr);
}

TEST_F(CenterAddonsTest, TheDailyCountShowsTheDisableMarkOnceUsedUp) {
    auto* reward = Addon<krov::BattleMenuPageCenterAddonBattleReward>("6_CrystalPack");
    auto count = [this] {
        return Find("10_CenterAddon/6_CrystalPack/1_DailyRewardInfo/1_RewardCountLabel")->GetComponent<engine::UILabel>()->text();
    };
    engine::GameObject* done = Find("10_CenterAddon/6_CrystalPack/1_DailyRewardInfo/2_DisableObject");
    // The count is worked out when Active runs. That is why it is called again below after the
    // purchase record changes.
    reward->Active();
    EXPECT_EQ(count(), "0/3");
    EXPECT_FALSE(done->activeSelf());
    // Three purchases of item 8 reach the limit of three from the edited sheet, so the count reads
    // 3/3 and the mark appears.
    krov::StorageUser::instance().SetShopItemLimitDataList(
        krov::HTTPResponse::Parse(R"([{"userNo": 5, "tableNo": 8, "count": 3, "resetTime": "0"}])"));
    reward->Active();
    EXPECT_EQ(count(), "3/3");
    EXPECT_TRUE(done->activeSelf());
}

TEST_F(CenterAddonsTest, TheArenaPassShowsItsShopItemsAndLogsTheOneWithoutARow) {
    auto* preview = Addon<krov::BattleMenuPageCenterAddonArenaPassPreview>("5_ArenaPassInformation");
    auto& league = krov::LeagueDataManager::instance();
    // The preview needs a current league season. Number 7 comes with empty quest and reward lists,
    // as only the pass's items matter here.
    league.SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(R"([{"no":7,"quests":[],"rewardLinks":[]}])"));
    engine::LogCapture log;
    preview->SetData(league.GetCurrentLeagueScheduleData(), 50);
    // Counts the items that are visible, not the size of the pool. An empty entry counts as zero,
    // and hidden items stay in the list for later use.
    auto shown = [preview] {
        int n = 0;
        for (auto& item : preview->productItemInfoList()) n += item && item->gameObject().activeSelf();
        return n;
    };
    // The fifth item, 99999, has no shop row: it is skipped and logged once, while the other four
    // are still drawn.
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(log.Count("[BattleMenuPageCenterAddonArenaPassPreview] SetProductItemListUI, ShopItemData is null... "
                        "tableNo=  99999"),
              1);
    preview->SetData(league.GetCurrentLeagueScheduleData(), 29);
    EXPECT_EQ(preview->productItemInfoList().size(), 4u) << "the pooled items are reused";
    preview->SetData(league.GetCurrentLeagueScheduleData(), 51);
    EXPECT_EQ(shown(), 2) << "two of the four pooled items hold the shorter pass, the others hide";
    EXPECT_EQ(preview->productItemInfoList().size(), 4u);
    // The lookup of pass 404 fails before any item is touched, so the two items of pass 51 stay
    // visible. The missing pass is logged once.
    preview->SetData(league.GetCurrentLeagueScheduleData(), 404);
    EXPECT_EQ(log.Count("[BattleMenuPageCenterAddonArenaPassPreview] SetData, _arenaPassTableData is null... tableNo=  404"), 1);
    EXPECT_EQ(shown(), 2) << "a pass the table lacks leaves the preview as it was";
    // A missing schedule, unlike a missing pass, hides the whole preview.
    preview->SetData(nullptr, 50);
    EXPECT_FALSE(preview->gameObject().activeSelf());
}

// The season label is UI string 387 filled with the schedule's season number;
// a text the number cannot fill is logged, and the pass's items are drawn all the same.
TEST_F(CenterAddonsTest, TheArenaPassLabelsItsSeasonNumber) {
    struct Case {
        const char* seasonText;
        const char* label;  // none: the label is left as it was
    };
    // The text receives a single value, the season number, at place 0. The form with {0} becomes
    // Season 7, while {1} asks for a value that is not there and the formatting fails.
    for (const Case& c : {Case{"Season {0}", "Season 7"}, Case{"Season {1}", nullptr}}) {
        SCOPED_TRACE(c.seasonText);
        // The text is replaced before the page is loaded again, and the preview is looked up after
        // that, so it belongs to the new page.
        UseUITexts({{"387", c.seasonText}});
        ReloadPage();
        auto* preview = Addon<krov::BattleMenuPageCenterAddonArenaPassPreview>("5_ArenaPassInformation");
        auto& league = krov::LeagueDataManager::instance();
        league.SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(R"([{"no":7,"quests":[],"rewardLinks":[]}])"));
        engine::LogCapture log;
        preview->SetData(league.GetCurrentLeagueScheduleData(), 51);
        if (c.label) {
            EXPECT_EQ(Find("10_CenterAddon/5_ArenaPassInformation/0_SeasonNumber")->GetComponent<engine::UILabel>()->text(),
                      c.label);
        }
        // The error must appear exactly in the failing case. The item list is checked in both,
        // because a bad label must not stop the drawing of the items.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[BattleMenuPageCenterAddonArenaPassPreview] season text, "),
                  c.label == nullptr);
        EXPECT_FALSE(preview->productItemInfoList().empty());
        // The schedule sits in a singleton, so it is emptied before the next pass and the next
        // test.
        league.ClearAllData();
    }
}

// The crystal pack's tooltip opens from the info button only when the button
// has its pack's shop row, closes on a press on its parent, and every
// showing of the add-on starts with it closed.
TEST_F(CenterAddonsTest, ThePackTooltipOpensOnlyWithThePacksRowAndClosesOnAPress) {
    const std::string pack = "10_CenterAddon/6_CrystalPack/2_CrystalPackInfo/";
    // The pass with the row runs first, because the second one changes the sheet and the page for
    // the rest of the test.
    for (const bool hasRow : {true, false}) {
        SCOPED_TRACE(hasRow);
        if (!hasRow) {
            EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells& c) {
                // Giving the row another number makes a lookup of 145 miss while the rest of the
                // sheet stays as shipped.
                if (c[0] == "145") c[0] = "99145";
            });
            ReloadPage();
        }
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
        auto* reward = Addon<krov::BattleMenuPageCenterAddonBattleReward>("6_CrystalPack");
        engine::GameObject* tooltip = Find(pack + "3_ToolTipParent");
        ASSERT_NE(tooltip->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true), nullptr)
            << "the tooltip template is made under its parent";
        // The tooltip is opened by hand first. Otherwise it might have been closed all along, and
        // the check after Active would prove nothing.
        tooltip->SetActive(true);
        reward->Active();
        EXPECT_FALSE(tooltip->activeSelf()) << "the add-on shows with its tooltip closed";
        Click(pack + "2_InfoButton");
        // With the row the button opens the tooltip; without it the press changes nothing and the
        // tooltip stays closed.
        EXPECT_EQ(tooltip->activeSelf(), hasRow);
        if (hasRow) {
            Click(pack + "3_ToolTipParent");
            EXPECT_FALSE(tooltip->activeSelf());
        }
    }
}

// The update image is the init table's shop item picture; without that
// shop row the add-on hides.
TEST_F(CenterAddonsTest, TheUpdateImageShowsTheInitTablesShopItemPictureOrHides) {
    // An empty file is enough, since the test compares only the texture's name and not its pixels.
    dataDir().Write("shop/gold_s.png", "");
    auto* image = Addon<krov::BattleMenuPageCenterAddonUpdateImage>("7_UpdateImage");
    image->Active();
    EXPECT_TRUE(image->gameObject().activeSelf());
    auto* texture = Find("10_CenterAddon/7_UpdateImage/2_Image")->GetComponent<engine::UITexture>();
    ASSERT_NE(texture->mainTexture, nullptr);
    EXPECT_EQ(texture->mainTexture->name(), "gold_s") << "shop item 1's picture";

    // Points the init table's row at item 99999, which the shop table lacks. The page is then
    // loaded again and the add-on looked up afresh.
    EditShippedSheet("tabledata/902_InitTable", [](modestest::Cells& c) {
        if (c[0] == "1") c[1] = "99999";
    });
    ReloadPage();
    image = Addon<krov::BattleMenuPageCenterAddonUpdateImage>("7_UpdateImage");
    image->Active();
    EXPECT_FALSE(image->gameObject().activeSelf());
}

// A card reward of the arena pass opens the card's information; a gold
// reward does nothing.
TEST_F(CenterAddonsTest, OnlyACardRewardOfTheArenaPassOpensTheCardInformation) {
    // A small popup tree is built in place, with the card information popup as its only popup.
    // InitializePopupBase must run before GetPopup can find it.
    engine::Prefab layout("Popups", R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"22_CardInfo","components":[{"type":"UserCardInfoPopup"},{"type":"UIPanel"}]}]})");
    engine::GameObject* popups = engine().Instantiate(layout, root);
    krov::PopupBase::InitializePopupBase(popups);
    auto* cardInfo = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(cardInfo, nullptr);

    auto* preview = Addon<krov::BattleMenuPageCenterAddonArenaPassPreview>("5_ArenaPassInformation");
    auto& league = krov::LeagueDataManager::instance();
    league.SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(R"([{"no":7,"quests":[],"rewardLinks":[]}])"));
    // Pass 51 gives the list in its column order: item 1, the gold, comes first and item 7, the
    // card, second. The two pointers below rely on that order.
    preview->SetData(league.GetCurrentLeagueScheduleData(), 51);
    ASSERT_EQ(preview->productItemInfoList().size(), 2u);
    krov::ProductItemInfo* gold = preview->productItemInfoList()[0].get();
    krov::ProductItemInfo* card = preview->productItemInfoList()[1].get();
    // Gold is pressed before the card, while the popup is still closed, so an opening could only
    // come from the gold itself.
    gold->OnClick();
    EXPECT_FALSE(cardInfo->isOpen()) << "gold is no card";
    card->OnClick();
    EXPECT_TRUE(cardInfo->isOpen());
    // The popups are registered beyond this test's own objects, so they are destroyed here, and
    // the league schedule is emptied as well.
    krov::PopupBase::DestroyAllView();
    league.ClearAllData();
}

// The map add-on pictures the rule's chosen stage, counts down to the map's
// end with UI string 284 and runs the end action, and draws the tile strips
// only when asked; a mode without a rule hides it.
TEST_F(CenterAddonsTest, TheMapAddonShowsTheRulesStageItsCountdownAndOnRequestTheTiles) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    constexpr int64_t kHourMs = 3'600'000;
    // Both clocks are set to the same instant, so the end time given to the add-on lies exactly
    // one hour ahead for the countdown.
    wallClock().SetUtcMs(kNowMs);
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    // The picture file has to exist before the page is loaded and the stage asks for it. Only its
    // name is checked.
    dataDir().Write("diorama/Diorama_1.png", "");
    ReloadPage();
    auto* map = Addon<krov::BattleMenuPageCenterAddonMapInformation>("1_MapInformation");
    const std::string at = "10_CenterAddon/1_MapInformation/";
    engine::GameObject* timer = Find(at + "4_MapRemainingTimer");
    engine::GameObject* tiles = Find(at + "1_MiniMapGrid/Grid");
    // The expected map name is read from the same stage row, so the checks hold whether or not the
    // shipped stage has a name.
    const krov::TableStageData* stage = krov::TableStage::GetData(1);
    ASSERT_NE(stage, nullptr);

    int ended = 0;
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    map->Active();
    map->SetMapData(BattleModeType::Trophy, 1, krov::DateTime::FromUnixMilliseconds(kNowMs + kHourMs), [&ended] { ++ended; },
                    true);
    EXPECT_TRUE(map->gameObject().activeSelf());
    auto* picture = Find(at + "3_DioramaMap")->GetComponent<engine::UITexture>();
    EXPECT_TRUE(picture->gameObject().activeSelf());
    ASSERT_NE(picture->mainTexture, nullptr);
    EXPECT_EQ(picture->mainTexture->name(), "Diorama_1") << "rule 1 selects stage 1";
    EXPECT_FALSE(Find(at + "5_IpLogo")->activeSelf()) << "the stage has no series";
    EXPECT_EQ(Find(at + "6_MapName")->activeSelf(), !stage->mapNameText().empty());
    EXPECT_EQ(Find(at + "6_MapName")->GetComponent<engine::UILabel>()->text(), stage->mapNameText());
    EXPECT_TRUE(timer->activeSelf());
    // One step lets the timer write its label. The text is then compared only at its start,
    // because the remaining time follows string 284.
    Step();
    EXPECT_EQ(timer->Find("2_TimeLabel")->GetComponent<engine::UILabel>()->text().rfind(krov::TableUIString::GetUIString(284), 0), 0u);
    EXPECT_TRUE(tiles->activeSelf());
    EXPECT_EQ(tiles->childCount(), 9 + 11 + 9) << "one icon per tile of the three lines";
    // The loop stops as soon as the end action has run. Eighty steps of sixty seconds make 4800,
    // past the 3600 of the countdown, and the bound keeps a timer that never fires from looping
    // forever.
    for (int i = 0; i < 80 && ended == 0; ++i) StepClocks(60);
    EXPECT_EQ(ended, 1) << "the map's end runs the end action";

    // The same add-on is fed again, so this also shows that a countdown and tile strips left from
    // an earlier call are taken down.
    map->SetMapData(BattleModeType::Trophy, 1, std::nullopt, nullptr, false);
    EXPECT_FALSE(timer->activeSelf()) << "no end time, no countdown";
    EXPECT_FALSE(tiles->activeSelf());

    map->SetMapData(BattleModeType::NONE, 1, std::nullopt, nullptr, true);
    EXPECT_FALSE(map->gameObject().activeSelf()) << "no rule";
}

// The stage follows the rule's map selection: the named stage, the stage
// of the player's tier, or none, and then no picture and no name.
TEST_F(CenterAddonsTest, TheMapAddonsStageFollowsTheRulesMapSelection) {
    struct Case {
        const char* mapSelectType;
        bool pictured;
    };
    // The four values go into the second cell of rule 1. Of these, 3 and 1 lead to a stage, while
    // 0 and 2 leave the add-on without one.
    for (const Case& c : {Case{"3", true}, Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
        SCOPED_TRACE(c.mapSelectType);
        // The rule is edited before the page loads again, and the add-on is looked up after it, so
        // each pass reads its own selection.
        EditShippedSheet("tabledata/250_BattleRule", [&c](modestest::Cells& row) {
            if (row[0] == "1") row[1] = c.mapSelectType;
        });
        ReloadPage();
        auto* map = Addon<krov::BattleMenuPageCenterAddonMapInformation>("1_MapInformation");
        map->Active();
        map->SetMapData(BattleModeType::Trophy, 1, std::nullopt, nullptr, false);
        // The add-on stays visible in all four cases, since the mode has a rule. Without a stage
        // only the picture and the name are hidden.
        EXPECT_TRUE(map->gameObject().activeSelf());
        EXPECT_EQ(Find("10_CenterAddon/1_MapInformation/3_DioramaMap")->activeSelf(), c.pictured);
        // The name is checked only when there is no stage. A pictured stage may have an empty
        // name, and its label would then be hidden too.
        if (!c.pictured) {
            EXPECT_FALSE(Find("10_CenterAddon/1_MapInformation/6_MapName")->activeSelf());
        }
    }
}

}  // namespace
