/*
 * Tests how the lobby's top bar shows a user's wealth, levels and kingdom, and how it animates
 * changes to them. The fixture fills the singleton stores and builds the bar from a JSON layout,
 * but leaves Initialize to the tests, so that they can alter the stores before the bar first reads
 * them. From then on a gain or loss is measured against what the bar last showed, so a test
 * changes a store and then asks for a plain or a directed refresh. Counting and flying icons take
 * time, so the clock is stepped before texts, active icons and labels are read.
 */
#include <gmock/gmock.h>
#include "support/SourcePaths.h"
#include "support/UpperStub.h"

#include <algorithm>
#include <memory>

#include "TopBarFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "lobby/topbar/KingdomLevelInfoGauge.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "lobby/topbar/UserLevelInfoGauge.h"
#include "widgets/WealthInfoBar.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/social/EmoticonData.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::FixedUI;
using krov::WealthType;
using InfoType = FixedUI::InfoType;
using Mode = FixedUI::FixedUIDisplayMode;
using Gauge = FixedUI::FixedUIUserInfoType;

// Builds the JSON of one gauge object: the gauge component named by type, a slider, a value label
// and the child passed in extra. The text before extra ends in a comma, so extra must hold at
// least one child object or the array would end in a stray comma.
std::string GaugeJson(const std::string& type, const std::string& extra) {
    return R"({"name":"Gauge","components":[{"type":"UIWidget"},{"type":")" + type + R"("}],"children":[
        {"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
        {"name":"2_Value","components":[{"type":"UILabel"}]}, )" + extra + "]}";
}

// Builds a layout with the ten areas the tests ask for: the user box, the kingdom box and eight
// wealth bars. The number prefixes belong to the names: a test further down renames 8_Costume to
// 80_Costume, and the bar then no longer finds that area.
std::string TopBarJson() {
    std::string bars;
    // The position in this array gives the prefix, so Gold becomes 1_Gold and Costume 8_Costume.
    // The loop bound of 8 has to change along with the number of names.
    const char* names[] = {"Gold", "Candy", "KingdomPoint", "Ticket", "Coupon", "Raid", "Zorp", "Costume"};
    for (int i = 0; i < 8; ++i) {
        if (i) bars += ",";
        bars += R"({"name":")" + std::to_string(i + 1) + "_" + names[i] +
                R"(","components":[{"type":"UIButton"}],"children":[{"name":"Bar","components":[{"type":"UIWidget"},{"type":"WealthInfoBar"}],"children":[
                    {"name":"2_Value","components":[{"type":"UILabel"}]},{"name":"5_Plus","components":[{"type":"UIButton"}]}]}]})";
    }
    // Some values here are read back by tests. The x of 300 on 3_ArenaLevel is where user gains
    // land, and it puts the description at 300 - 85 = 215. The grey default colour of
    // 10_Description is what Initialize has to turn white.
    return R"({"name":"FixedUI","components":[{"type":"FixedUI"}],"children":[{"name":"100_Anchor","children":[
      {"name":"1_User","children":[
        {"name":"0_Background","components":[{"type":"UIButton"}]},
        {"name":"1_Name","components":[{"type":"UILabel"}]},
        {"name":"2_UserLevel","children":[)" + GaugeJson("UserLevelInfoGauge", R"({"name":"10_Level","components":[{"type":"UILabel"}]})") + R"(]},
        {"name":"3_ArenaLevel","position":[300,0,0],"components":[{"type":"UIButton"}],"children":[)" +
           GaugeJson("UserArenaLevelInfoGauge", R"({"name":"10_Tier","components":[{"type":"UITexture"}]})") + R"(]},
        {"name":"10_EmoticonNew"},{"name":"11_PlacementNew"},
        {"name":"50_Emoticon","components":[{"type":"UIButton"}],"children":[{"name":"1_Icon","components":[{"type":"UISprite"}]}]}]},
      {"name":"2_Kingdom","children":[
        {"name":"0_Background","components":[{"type":"UIButton"}]},
        {"name":"1_Name","components":[{"type":"UILabel"}]},
        {"name":"2_Level","components":[{"type":"UIButton"}],"children":[)" + GaugeJson("KingdomLevelInfoGauge", R"({"name":"10_Level","components":[{"type":"UILabel"}]})") + R"(]},
        {"name":"3_Mark"}]},
      {"name":"3_Bars","components":[{"type":"UIGrid"}],"children":[)" + bars + R"(]},
      {"name":"10_Description","components":[{"type":"UIButton","defaultColor":[0.5,0.5,0.5,1]}],"children":[{"name":"1_Label","components":[{"type":"UILabel"}]}]},
      {"name":"100_Pool"},
      {"name":"1000_Buff"}]}]})";
}

// The number is also written out in the preference key newEmoticon7 used below, so the two must
// change together.
constexpr uint64_t kUserNo = 7;

class FixedUITest : public testsupport::TopBarFixture {
protected:
    // Fills the stores and the user pool first and builds the bar last. Initialize is left out on
    // purpose for the tests that take away the win-card record, add a kingdom or swap table sheets
    // before the first set-up.
    FixedUITest() {
        for (const char* path : {"Directing/FixedUIGainWealthUIDirectingObject", "Directing/GainWealthUIDeltaValueDirectingObject"}) {
            std::string text;
            engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text);
            WriteTemplate(path, text);
        }
        auto& store = krov::StorageUser::instance();
        store.SetUserNo(kUserNo);
        // These are the starting amounts that later expectations count from: 1,000 gold, 20 candy,
        // 3 plunder tickets and 50 exp at user level 2. A test that sets gold to 1,050 therefore
        // expects a gain of 50.
        store.SetUserExpInfo(50);
        store.SetUserWealth(WealthType::Gold, 1000);
        store.SetUserWealth(WealthType::Candy, 20);
        store.SetUserWealth(WealthType::PlunderTicket, 3);
        user = std::make_shared<krov::UserData>(kUserNo, "[b]Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                                krov::LadderTier::Prologue, 0);
        // Arena level 3 with 5 exp. The arena gauge test works out its gain from these two
        // numbers.
        user->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(3, 5, 0, 0));
        krov::UserDataPoolManager::instance().AddUserData(user);
        topBar = Build(TopBarJson())->GetComponent<FixedUI>();
    }

    // Puts the user in kingdom 4 in two steps: the link on the user record, then the full record
    // in the kingdom pool. Both must carry the same number, since the bar goes from the link to
    // the pooled record. The names differ, North on the link and [FF0000]North in the pool, so a
    // test can tell which of them the label draws.
    void GiveKingdom() {
        user->SetKingdomBaseDataLink(
            krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4, "kingdomName": "North"})")));
        CopyRepositorySheet("tabledata/520_KingdomFilter");
        CopyRepositorySheet("tabledata/1002_CounntyCodeString");
        krov::KingdomDataPoolManager::instance().AddKingdomData(krov::KingdomData::ConvertToData(
            krov::HTTPResponse::Parse(
                R"({"kingdomNo": 4, "name": "[FF0000]North", "level": 1, "wealth": [{"tableNo": 8, "quantity": 77}]})"),
            nullptr));
    }

    // Reads the area's own active flag and not that of its parents. The parent object is
    // dereferenced, so the layout must contain the area asked for.
    bool Shown(InfoType type) const { return topBar->GetInfoBarParent(type)->activeSelf(); }
    // Lists the shown areas in the order of their enum values, whatever their order on screen, and
    // the ElementsAre expectations rely on that. The bound of 10 covers the values 0 to 9, so an
    // area added after them stays out of the result until the bound is raised.
    std::vector<InfoType> ShownTypes() const {
        std::vector<InfoType> shown;
        for (int i = 0; i < 10; ++i)
            if (Shown(static_cast<InfoType>(i))) shown.push_back(static_cast<InfoType>(i));
        return shown;
    }
    std::string BarText(InfoType type) const { return topBar->GetWealthInfoBar(type)->valueLabel()->text(); }
    // The pool keeps its icons and switches them on and off, so the size of the list says nothing
    // about what is flying. Counting the active ones does.
    int ActiveIcons() const {
        auto& list = topBar->directingPool()->directionObjectList();
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto* icon) { return icon->gameObject().activeSelf(); }));
    }
    // Returns the texts in pool order, which need not be the order in which the gains were
    // started. A test with several gains at once has to compare them without order.
    std::vector<std::string> ActiveLabels() const {
        std::vector<std::string> texts;
        for (auto* label : topBar->directingPool()->deltaValueDirectionObjectList())
            if (label->gameObject().activeSelf()) texts.push_back(label->gameObject().GetComponent<engine::UILabel>()->text());
        return texts;
    }

    // The same record that was given to the pool, so a level or win-card link set on it by a test
    // is what the bar reads at its next refresh.
    std::shared_ptr<krov::UserData> user;
    // Points at a component of the built object and is not freed here. The ticket maximum test
    // builds a new bar for each case and sets this pointer to it.
    FixedUI* topBar = nullptr;
};

TEST_F(FixedUITest, InitializeShowsTheStoresInTheNormalModeWithTheArenaGauge) {
    topBar->Initialize();
    EXPECT_EQ(topBar->userNickNameLabel()->text(), "[b]Hero");
    EXPECT_EQ(BarText(InfoType::kGold), "1,000");
    EXPECT_EQ(BarText(InfoType::kCandy), "20");
    EXPECT_EQ(topBar->userLevelInfoGauge()->currentLevel(), 2);
    EXPECT_EQ(topBar->userArenaLevelInfoGauge()->currentExp(), 5);
    EXPECT_THAT(ShownTypes(), testing::ElementsAre(InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kWinCardCoupon));
    // The gauge switch turns the parents of the gauges on and off, so visibility has to be asked
    // through the hierarchy and not by the gauge's own flag.
    EXPECT_FALSE(topBar->userLevelInfoGauge()->gameObject().activeInHierarchy());
    EXPECT_TRUE(topBar->userArenaLevelInfoGauge()->gameObject().activeInHierarchy());
    EXPECT_FALSE(topBar->emoticonNewMark()->activeSelf());
    EXPECT_EQ(topBar->directingPool()->directionObjectList().size(), 50u);
    EXPECT_EQ(topBar->directingPool()->deltaValueDirectionObjectList().size(), 3u);
    // The layout tints the description box grey; the bar shows it untinted.
    const engine::Color rest = topBar->descriptionLabel()->gameObject().parent()->GetComponent<engine::UIButton>()->defaultColor;
    EXPECT_TRUE(rest == engine::Color::White());
}

TEST_F(FixedUITest, EachDisplayModeShowsItsAreas) {
    topBar->Initialize();
    // The three normal modes differ in their last bar alone. In kKingdom mode a user without a
    // kingdom sees just the user box.
    const std::pair<Mode, std::vector<InfoType>> cases[] = {
        {Mode::kNormalWinCard, {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kWinCardCoupon}},
        {Mode::kNormalWorldRaid, {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kWorldRaidPoint}},
        {Mode::kNormalCostumeCoin, {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kCostumeCoin}},
        {Mode::kZorpGame, {InfoType::kUserInfo, InfoType::kGold, InfoType::kZorpCoin}},
        {Mode::kZorpInGame, {}},
        {Mode::kKingdom, {InfoType::kUserInfo}},
    };
    for (const auto& [mode, shown] : cases) {
        topBar->SetDisplayMode(mode, Gauge::kUserLevelInfo);
        EXPECT_EQ(ShownTypes(), shown) << "mode " << static_cast<int>(mode);
    }
    EXPECT_TRUE(topBar->userLevelInfoGauge()->gameObject().parent()->activeSelf()) << "the gauge switch holds in any mode";

    // The same mode as the last case is set again, now with a kingdom. The areas change from the
    // user box to the kingdom's points and box, so SetDisplayMode must look at the kingdom each
    // time it is called, even when the mode stays the same.
    GiveKingdom();
    topBar->SetDisplayMode(Mode::kKingdom, Gauge::kUserArenaInfo);
    EXPECT_THAT(ShownTypes(), testing::ElementsAre(InfoType::kKingdomPoint, InfoType::kKingdomInfo));
}

TEST_F(FixedUITest, RefreshWithoutDirectingCountsEveryAreaAndTheKingdom) {
    topBar->Initialize();
    GiveKingdom();
    krov::StorageUser::instance().SetUserWealth(WealthType::Gold, 1500);
    // The key ends in the user number, so the mark belongs to one account on the device.
    krov::QVPlayerPrefs::SetBool("newEmoticon7", true);
    topBar->UpdateUIData();
    EXPECT_TRUE(topBar->emoticonNewMark()->activeSelf());
    EXPECT_EQ(topBar->kingdomNameLabel()->text(), "[FF0000]North") << "the server's name is drawn as it came";
    // Even without icons the bars count towards the new value over time, so the texts are read
    // after a second has passed.
    Run(1.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,500");
    EXPECT_EQ(BarText(InfoType::kKingdomPoint), "77");
    EXPECT_EQ(ActiveIcons(), 0) << "no icons without directing";
}

TEST_F(FixedUITest, AnEquippedEmoticonTheTableLacksIsLoggedAndTheAreasAfterItStillRefresh) {
    CopyRepositorySheet("tabledata/820_Emoticon");
    topBar->Initialize();
    auto& store = krov::StorageUser::instance();
    store.UpdateEmoticon(std::make_shared<krov::EmoticonData>(2, true));
    topBar->UpdateUsingEmoticon();
    auto* icon = topBar->usingEmoticonIconSprite();
    EXPECT_EQ(icon->spriteName, "emoticon_icon_knight");

    // Emoticon 2 has to be taken off first, so that 99, which has no row in the table, is the one
    // in use when the bar refreshes.
    store.UpdateEmoticon(std::make_shared<krov::EmoticonData>(2, false));
    store.UpdateEmoticon(std::make_shared<krov::EmoticonData>(99, true));
    store.SetUserWealth(WealthType::Gold, 1500);
    engine::LogCapture log;
    topBar->UpdateUIData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 99"));
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_EQ(icon->spriteName, "emoticon_icon_knight") << "the sprite keeps its look";
    Run(1.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,500") << "the bars after the player's box still count";
}

TEST_F(FixedUITest, GainsFlyOneIconPerUnitUpToFiftyAndFewerAbove) {
    topBar->Initialize();
    const engine::Vec3 from{10, 20, 0};
    // From 1,000 to 1,050 is a gain of 50, the largest that still flies one icon per unit.
    krov::StorageUser::instance().SetUserWealth(WealthType::Gold, 1050);
    topBar->UpdateUIDataWithDirection(from, {InfoType::kGold});
    // Sixty frames of a millisecond leave room to place 50 icons at one a frame, and end long
    // before the first of them lands, so all 50 are active together.
    RunFor(0.06, 0.001);
    EXPECT_EQ(ActiveIcons(), 50) << "one icon a frame";
    EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+50"));
    EXPECT_EQ(BarText(InfoType::kGold), "1,000") << "the bar waits for the icons";
    Run(2.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,050");

    // From 20 to 71 is a gain of 51, one above the limit. 51 / 4 is 12.75, its root is about 3.57,
    // and cut to a whole number that gives 3 icons.
    krov::StorageUser::instance().SetUserWealth(WealthType::Candy, 71);
    topBar->UpdateUIDataWithDirection(from, {InfoType::kCandy});
    Step(0.001);
    EXPECT_EQ(ActiveIcons(), 3) << "sqrt(51 / 4) icons, all at once";
    EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+51"));
}

// Without a list every area is directed in order, and the runs of several areas fly side by side.
TEST_F(FixedUITest, DirectingWithoutAListFliesTheGainsOfEveryArea) {
    topBar->Initialize();
    auto& store = krov::StorageUser::instance();
    // The gains are 6 gold, 4 candy and, from 50 to 57, 7 user exp. Each is at most 50 and flies
    // one icon per unit, which makes 6 + 4 + 7 = 17 icons. Three gains at once also use all three
    // pooled labels.
    store.SetUserWealth(WealthType::Gold, 1006);
    store.SetUserWealth(WealthType::Candy, 24);
    store.SetUserExpInfo(57);
    topBar->UpdateUIDataWithDirection({10, 20, 0});
    RunFor(0.06, 0.001);
    EXPECT_THAT(ActiveLabels(), testing::UnorderedElementsAre("+7", "+6", "+4"));
    EXPECT_EQ(ActiveIcons(), 17);
    Run(2.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,006");
    EXPECT_EQ(BarText(InfoType::kCandy), "24");
}

TEST_F(FixedUITest, SpendCountsDownAtOnceWithoutIcons) {
    topBar->Initialize();
    krov::StorageUser::instance().SetUserWealth(WealthType::Gold, 400);
    topBar->UpdateUIDataWithDirection({}, {InfoType::kGold});
    Step(0.05);
    EXPECT_EQ(ActiveIcons(), 0);
    // Taking out the character at index 1 removes the comma of a text such as 1,000 so that stoi
    // reads the whole number. A text already below a thousand loses a digit instead, 950 becoming
    // 90, and that still compares as less than 1000.
    EXPECT_LT(std::stoi(std::string(BarText(InfoType::kGold)).erase(1, 1)), 1000) << "counting down without delay";
}

// The exp alone falls from 50 to 40 here, so a plain difference would look like a loss. The gain
// has to be worked out across the level change from the level and exp that the gauge still shows.
TEST_F(FixedUITest, LevelGainAcrossALevelFliesTheRestOfTheOldLevelPlusTheNewExp) {
    topBar->Initialize();
    topBar->SetDisplayMode(Mode::kNormal, Gauge::kUserLevelInfo);
    user->SetLevel(3);
    krov::StorageUser::instance().SetUserExpInfo(40);
    topBar->UpdateUIDataWithDirection({}, {InfoType::kUserInfo});
    Step(0.001);
    // Shown 50 at level 2; need of level 3 is 200: 200 - 50 + 40 = 190 exp.
    EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+190"));
}

TEST_F(FixedUITest, ForcedDirectingDropsTheBarBackByTheGainAndCountsUpAfterTheDuration) {
    topBar->Initialize();
    // The store keeps its 1,000 gold throughout. The forced run takes 200 off the shown value at
    // once, giving 800, and counts back up to the stored amount when the duration of one second is
    // over.
    topBar->StartForceDirection(InfoType::kGold, WealthType::Gold, 200, 1.0f, {}, topBar->GetInfoBarWorldPosition(InfoType::kGold));
    EXPECT_EQ(BarText(InfoType::kGold), "800");
    // At 0.9 seconds the duration has not passed yet, so the bar must still stand at 800. The next
    // second takes the clock to 1.9, past the duration and the counting.
    Run(0.9);
    EXPECT_EQ(BarText(InfoType::kGold), "800");
    Run(1.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,000");

    topBar->StartForceDirection(InfoType::kKingdomPoint, WealthType::KingdomPoint, 5, 1.0f, {}, {});
    Step(0.001);
    EXPECT_TRUE(ActiveLabels().empty()) << "kingdom points take no forced directing";
    // The 300 is the x of 3_ArenaLevel in the layout, and the arena gauge is the one shown after
    // Initialize.
    EXPECT_EQ(topBar->GetInfoBarWorldPosition(InfoType::kUserInfo).x, 300) << "the arena gauge receives user gains";
}

// Each bar that takes icons flies its own wealth's icon and plays its sound, or flies silently.
TEST_F(FixedUITest, EachBarFliesItsWealthsIconAndPlaysItsSound) {
    // Gives the effect sounds a volume for this test, so that playing one leaves an effectsound/
    // line in the log to count. The stub is reached through a static accessor, so the setting is
    // put back to null at the end.
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    topBar->Initialize();
    struct Case {
        InfoType bar;
        WealthType wealth;
        const char* icon;
        const char* sound;  // none: silent
    };
    // The raid, zorp and costume bars are hidden in the mode Initialize sets, yet their gains must
    // fly as well. Directing does not depend on the bar being shown.
    const Case cases[] = {
        {InfoType::kGold, WealthType::Gold, "gold_icon", "gold_increasel_sound"},
        {InfoType::kCandy, WealthType::Candy, "candy_icon", "candy_increasel_sound"},
        {InfoType::kWinCardCoupon, WealthType::PlunderTicket, "wincard_coupon_icon", "ticket_sound"},
        {InfoType::kWorldRaidPoint, WealthType::WorldRaidPoint, "raid_point", nullptr},
        {InfoType::kZorpCoin, WealthType::ZorpGameCoin, "zorp_coin_icon", nullptr},
        {InfoType::kCostumeCoin, WealthType::CostumeCoin, "costume_coin", "costume_effect_sound_10"},
    };
    auto& store = krov::StorageUser::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        engine::LogCapture log;
        // Adds 4 to whatever the store holds, so the cases work alike for stocks that start at 0
        // and for those the fixture filled. A gain of 4 gives four icons, and all of them are out
        // after a single frame.
        store.SetUserWealth(c.wealth, store.GetUserWealthQuantity(c.wealth) + 4);
        topBar->UpdateUIDataWithDirection({}, {c.bar});
        Step(0.001);
        std::vector<std::string> icons;
        for (auto* icon : topBar->directingPool()->directionObjectList())
            if (icon->gameObject().activeSelf())
                icons.push_back(icon->gameObject().GetComponentInChildren<engine::UISprite>(true)->spriteName);
        EXPECT_THAT(icons, testing::ElementsAre(c.icon, c.icon, c.icon, c.icon));
        EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+4"));
        // One sound belongs to the whole gain: four icons fly, yet a bar with a sound logs it
        // once.
        EXPECT_EQ(log.Count("effectsound/"), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_TRUE(log.Contains(std::string("effectsound/") + c.sound));
        }
        // Lets the icons and the label go back to the pool, or the next case would count them
        // among its own.
        Run(2.0);
        EXPECT_EQ(ActiveIcons(), 0) << "landed";
    }
    // Kingdom points and tickets count without icons.
    store.SetUserWealth(WealthType::KingdomBattleTicket, 9);
    topBar->UpdateUIDataWithDirection({}, {InfoType::kKingdomBattleTicket, InfoType::kKingdomPoint});
    Step(0.001);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_TRUE(ActiveLabels().empty());
    testsupport::UpperStub::Get().effectSoundSetting = nullptr;
}

// The icons of a gain: one a unit up to 50, else the square root of a quarter of it; placed one a frame when
// their count divides by a fifth of it, else all at once, and never more than those of 100,000,000; none and
// no label for a wealth without an icon.
TEST_F(FixedUITest, AGainsIconCountAndPaceFollowItsSize) {
    topBar->Initialize();
    struct Case {
        uint64_t quantity;
        int icons;
        bool allAtOnce;
        const char* label;
    };
    // The icon counts follow from the rule: 1,000 / 4 = 250 has a root of 15.8, so 15 icons, and
    // 10,000 / 4 = 2,500 gives 50. For the pace, a fifth of 15 is 3 and divides it, so those are
    // placed one a frame. A fifth of 11, cut to a whole number, is 2 and leaves a rest of 1, so
    // all 11 come at once.
    const Case cases[] = {
        {1000, 15, false, "+1,000"},
        {10000, 50, false, "+10,000"},
        {11, 11, true, "+11"},
        {10, 10, false, "+10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        engine::LogCapture log;
        // Starts the run directly and leaves the store alone, so the icons and the label are
        // checked apart from the counting of the bar.
        topBar->StartDirection(WealthType::Gold, c.quantity, 0.75f, {}, {});
        Step(0.001);
        if (c.allAtOnce) {
            EXPECT_EQ(ActiveIcons(), c.icons);
        } else {
            EXPECT_LE(ActiveIcons(), 2) << "one a frame";
        }
        // A hundred frames are enough for the largest case, 50 icons at one a frame, and no icon
        // has landed by then.
        RunFor(0.1, 0.001);
        EXPECT_EQ(ActiveIcons(), c.icons);
        EXPECT_THAT(ActiveLabels(), testing::ElementsAre(c.label));
        EXPECT_TRUE(log.Contains("[FixedUI] WealthDirection, radius= " + std::to_string(c.icons)));
        Run(2.0);
    }
    // A gain at or past the gold stock's limit flies the icons of 100,000,000, one a frame: a reply's 2^53 placed tens
    // of millions at once and stalled the client.
    for (const uint64_t quantity : {uint64_t{100000000}, uint64_t{1} << 53}) {
        SCOPED_TRACE(quantity);
        engine::LogCapture log;
        topBar->StartDirection(WealthType::Gold, quantity, 0.75f, {}, {});
        Step(0.001);
        EXPECT_LE(ActiveIcons(), 2) << "one a frame";
        // By the rule 100,000,000 gives the root of 25,000,000, which is 5,000 icons. The logged
        // radius is 150 all the same, so it equals the icon count for the small gains above but no
        // longer for these.
        EXPECT_TRUE(log.Contains("[FixedUI] WealthDirection, radius= 150"));
        // Five seconds in frames of a millisecond are about 5,000 frames, as many as there are
        // icons to place. The last ones are still in the air when it ends.
        RunFor(5.0, 0.001);
        EXPECT_GT(ActiveIcons(), 0) << "still flying";
        Run(2.0);
        EXPECT_EQ(ActiveIcons(), 0) << "landed";
    }
    engine::LogCapture log;
    topBar->StartDirection(WealthType::KingdomBattleTicket, 30, 0.75f, {}, {});
    Step(0.001);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_TRUE(ActiveLabels().empty()) << "no icon row: no label either";
    EXPECT_FALSE(log.Contains("WealthDirection, radius="));
}

// The arena gauge's gain across a level takes the accumulated exp of the shown level; the kingdom gauge's
// the exp of the new level, with kingdom-exp icons.
TEST_F(FixedUITest, TheArenaAndKingdomGaugesFlyTheirGainAcrossALevel) {
    // The kingdom is given before Initialize, so the kingdom gauge starts from the pooled record
    // at level 1, and the later level 2 counts as a gain.
    GiveKingdom();
    topBar->Initialize();
    // Shown: arena level 3 with 5 exp; now level 4 with 10: 10 + (60 - 5).
    user->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(4, 10, 0, 0));
    topBar->UpdateUIDataWithDirection({}, {InfoType::kUserInfo});
    Step(0.001);
    EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+65")) << "the user level is unchanged: only the arena gains";
    Run(2.0);

    // Shown: kingdom level 1 with no exp; now level 2 with 300: 300 + (2,000 - 0).
    krov::KingdomDataPoolManager::instance().AddKingdomData(krov::KingdomData::ConvertToData(
        krov::HTTPResponse::Parse(R"({"kingdomNo": 4, "name": "North", "level": 2, "exp": 300})"), nullptr));
    topBar->UpdateUIDataWithDirection({}, {InfoType::kKingdomInfo});
    RunFor(0.1, 0.001);
    EXPECT_THAT(ActiveLabels(), testing::ElementsAre("+2,300"));
    // 2,300 / 4 = 575 has a root of 23.98, cut to 23 icons.
    EXPECT_EQ(ActiveIcons(), 23);
    EXPECT_EQ(topBar->directingPool()->directionObjectList().front()->gameObject().GetComponentInChildren<engine::UISprite>(true)->spriteName,
              "kingdom_exp_icon");
    // The kingdom pool is a singleton and would otherwise keep kingdom 4 after this test.
    krov::KingdomDataPoolManager::instance().ClearAllData();
}

TEST_F(FixedUITest, TapsShowDescriptionsAndOpenTheOwnProfileOnlyAfterTheTutorial) {
    topBar->Initialize();
    auto& arena = *topBar->userArenaLevelInfoGauge()->gameObject().parent();
    std::vector<std::string> requested;
    int tutorialNo = 899;
    // The step is read through a reference to tutorialNo, so the test can move the tutorial from
    // 899 to 900 between two taps without installing a new function.
    tutorial->step = [&] { return tutorialNo; };
    // Takes the place of the real sender: it notes the type and body of a request and ignores the
    // reply callback, so nothing goes out and no answer changes the state.
    krov::GameRequestSender::Install([&](krov::HTTPRequest request, auto) {
        requested.push_back(request.Type() + " " + request.ToJsonText());
    });

    arena.GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_TRUE(requested.empty()) << "before the tutorial reaches 900";
    tutorialNo = 900;
    arena.GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_THAT(requested[0], testing::StartsWith("get_another_user "));
    // The profile is asked for through the request for another user, with the user's own number in
    // it.
    EXPECT_THAT(requested[0], testing::HasSubstr("\"anotherUserNo\":" + std::to_string(kUserNo)));

    auto* description = topBar->descriptionLabel();
    topBar->GetInfoBarParent(InfoType::kGold)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(description->text(), UIText(12));
    EXPECT_TRUE(description->gameObject().parent()->activeSelf());
    description->gameObject().parent()->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(description->gameObject().parent()->activeSelf());
}

// A lobby view that notes the records it is opened on and the coin sales
// asked of it.
class RecordingView : public krov::ContentsUIBase, public krov::ContentsSetDataView, public krov::ContentsCoinAddView {
public:
    void OpenViewWithSetData(int64_t record) override { opened.push_back(record); }
    void CoinAddButtonClick() override { ++coinSales; }
    std::vector<int64_t> opened;
    int coinSales = 0;

protected:
    void OnInitialize() override {}
};

TEST_F(FixedUITest, TapsOnTheBarsShowTheirDescriptionsBesideThemAndThePlusButtonsLeadToTheirViews) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    // Makes a view object under the common parent. The names matter, since the bar's buttons have
    // to reach the shop and the mini-game hub by way of the registered views.
    auto view = [&](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetParent(views);
        return object->AddComponent<RecordingView>();
    };
    RecordingView* shop = view("51_ShopView");
    RecordingView* zorp = view("101_ZorpGameView");
    // Registers the views found below the parent, so they have to be created and attached before
    // this call and the buttons pressed after it.
    krov::ContentsUIBase::InitializeAllView(views);
    topBar->Initialize();
    auto& description = *topBar->descriptionLabel()->gameObject().parent();

    struct Case {
        InfoType bar;
        int textNo;
        std::vector<int64_t> shopCategories;  // what its plus button opens the shop on
    };
    // An empty list means that the plus button must leave the shop closed. Gold, candy and the
    // win-card coupon open it on categories 4, 5 and 1.
    const Case cases[] = {
        {InfoType::kGold, 12, {4}},         {InfoType::kCandy, 13, {5}},          {InfoType::kKingdomPoint, 72, {}},
        {InfoType::kKingdomBattleTicket, 81, {}}, {InfoType::kWinCardCoupon, 1354, {1}}, {InfoType::kWorldRaidPoint, 1353, {}},
        {InfoType::kZorpCoin, 1326, {}},    {InfoType::kCostumeCoin, 1178, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bar));
        engine::GameObject* bar = topBar->GetInfoBarParent(c.bar);
        // Gives each bar an x of its own, so a description left beside the previous bar would fail
        // the position check. The box is expected 85 to the left of the bar and 20 below it.
        bar->SetPosition(engine::Vec3{40.0f * static_cast<float>(c.bar), 10, 0});
        bar->GetComponent<engine::UIButton>()->onClick.Execute();
        EXPECT_EQ(topBar->descriptionLabel()->text(), UIText(c.textNo));
        EXPECT_TRUE(description.activeSelf());
        EXPECT_FLOAT_EQ(description.position().x, 40.0f * static_cast<float>(c.bar) - 85) << "beside the bar";
        EXPECT_FLOAT_EQ(description.position().y, 10 - 20);

        // The view adds to its list at each opening, so it is emptied before the press to leave
        // just what this bar's button opens.
        shop->opened.clear();
        topBar->GetWealthInfoBar(c.bar)->plusButton()->onClick.Execute();
        EXPECT_EQ(shop->opened, c.shopCategories);
    }
    // The loop has already pressed the zorp bar's plus button once while the hub was hidden, so
    // the count of 0 covers that press.
    EXPECT_EQ(zorp->coinSales, 0) << "the mini-game hub sells coins only while it is shown";
    zorp->gameObject().SetActive(true);
    topBar->GetWealthInfoBar(InfoType::kZorpCoin)->plusButton()->onClick.Execute();
    EXPECT_EQ(zorp->coinSales, 1);

    // The player's box shows the arena level's description beside the arena
    // level, not the profile.
    std::vector<std::string> requested;
    // At step 900 a tap on the arena level would be allowed to ask for the profile. That no
    // request goes out therefore shows that the background button leads to the description.
    tutorial->step = [] { return 900; };
    krov::GameRequestSender::Install([&](krov::HTTPRequest request, auto) { requested.push_back(request.Type()); });
    description.GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(description.activeSelf());
    topBar->GetInfoBarParent(InfoType::kUserInfo)->Find("0_Background")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(topBar->descriptionLabel()->text(), UIText(11));
    EXPECT_FLOAT_EQ(description.position().x, 300 - 85) << "beside the arena level";
    EXPECT_TRUE(requested.empty());
}

TEST_F(FixedUITest, TheKingdomGaugeAndItsTapFollowTheUsersKingdomRecord) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    engine::GameObject* info = engine::GameObject::Create("20_KingdomInfoView");
    info->SetParent(views);
    auto* kingdomView = info->AddComponent<RecordingView>();
    krov::ContentsUIBase::InitializeAllView(views);
    topBar->Initialize();
    auto* gauge = topBar->kingdomLevelInfoGauge();
    auto* levelButton = gauge->gameObject().parent()->GetComponent<engine::UIButton>();
    EXPECT_EQ(gauge->currentExp(), 0);
    EXPECT_EQ(gauge->currentLevel(), 1) << "no kingdom: exp 0 at level 1";
    levelButton->onClick.Execute();
    EXPECT_TRUE(kingdomView->opened.empty());

    // The kingdom is the user's but not pooled yet: the gauge and the name stay.
    user->SetKingdomBaseDataLink(
        krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4, "kingdomName": "North"})")));
    topBar->UpdateUIData({InfoType::kKingdomInfo, InfoType::kKingdomPoint});
    EXPECT_EQ(gauge->currentLevel(), 1);
    EXPECT_EQ(topBar->kingdomNameLabel()->text(), "");
    EXPECT_EQ(BarText(InfoType::kKingdomPoint), "0");
    levelButton->onClick.Execute();
    EXPECT_EQ(kingdomView->opened, std::vector<int64_t>{4}) << "the kingdom's own view on its number";

    GiveKingdom();
    topBar->UpdateUIData({InfoType::kKingdomInfo});
    // The pooled record is at level 1 too, so the level cannot show that the refresh took place.
    // The name, taken from the pool, does.
    EXPECT_EQ(gauge->currentLevel(), 1);
    EXPECT_EQ(topBar->kingdomNameLabel()->text(), "[FF0000]North");
}

// The top bar reads the kingdom's pooled record itself: every stock the
// kingdom holds, not only the points its bar shows.
TEST_F(FixedUITest, TheUsersKingdomIsItsPooledRecordWithEveryStockItHolds) {
    topBar->Initialize();
    EXPECT_EQ(topBar->GetUserKingdomData(), nullptr) << "no kingdom";
    EXPECT_EQ(topBar->GetKingdomWealth(WealthType::KingdomPoint), 0u);
    GiveKingdom();
    auto pooled = krov::KingdomDataPoolManager::instance().GetKingdomData(4);
    ASSERT_NE(pooled, nullptr);
    // Writes a stock to the pooled record itself, without any refresh. That the bar returns 6 for
    // it shows that it looks the record up when asked and keeps no copy.
    pooled->SetKingdomWealth(WealthType::KingdomDonationTicket, 6);
    EXPECT_EQ(topBar->GetUserKingdomData(), pooled);
    EXPECT_EQ(topBar->GetKingdomWealth(WealthType::KingdomPoint), 77u);
    EXPECT_EQ(topBar->GetKingdomWealth(WealthType::KingdomDonationTicket), 6u);
    // Empties the pool while the user's link to kingdom 4 stays. The lookup must then give null
    // and the wealth 0, as for a user without a kingdom.
    krov::KingdomDataPoolManager::instance().ClearAllData();
    EXPECT_EQ(topBar->GetUserKingdomData(), nullptr) << "the kingdom no longer pooled";
    EXPECT_EQ(topBar->GetKingdomWealth(WealthType::KingdomDonationTicket), 0u);
}

// The ticket bar's maximum is the tier link, for the player's tier, of the
// shop row that the kingdom battle's first rule starts with. The shipped
// rule starts with no row (-1), which no shop row answers: the bar then has
// no maximum, as for a tier the row has no link for.
TEST_F(FixedUITest, TheKingdomBattleTicketMaximumIsTheTierLinkOfTheRulesFirstTicketRow) {
    for (const char* sheet : {"tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/215_StageDifficulty",
                              "tabledata/221_StageTileInit", "tabledata/222_StageFixedTIleInit", "tabledata/801_ShopItem"})
        CopyRepositorySheet(sheet);
    krov::StorageUser::instance().SetUserWealth(WealthType::KingdomBattleTicket, 3);
    struct Case {
        const char* name;
        const char* initTicket;
        const char* tier;
        uint64_t max;
        const char* text;
    };
    // Tier cell 1 answers the player's tier and 4 does not. With a link the maximum is 5, the
    // value written to tierLink1, and the text reads 3/5. Without one the maximum is 0 and the bar
    // shows the bare count of 3.
    const Case cases[] = {
        {"the shipped rule", nullptr, nullptr, 0, "3"},
        {"a row linked for the player's tier", "2", "1", 5, "3/5"},
        {"a row without a link for the tier", "2", "4", 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the sheets as they were copied. Edits are not undone between
        // cases, so it has to come before the two that change cells.
        if (c.initTicket) {
            EditSheetCell("tabledata/240_BattleMode", 3, "initTicket", c.initTicket);
            EditSheetCell("tabledata/801_ShopItem", 2, "tier1", c.tier);
            EditSheetCell("tabledata/801_ShopItem", 2, "tierLink1", "5");
        }
        // Loaded sheets and the tables built from them are cached. They are dropped here, before
        // the new bar is built, or it would still read the cells of the previous case.
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
        // The old bar is switched off before its successor is built, so that two top bars are not
        // active side by side.
        topBar->gameObject().SetActive(false);
        topBar = Build(TopBarJson())->GetComponent<FixedUI>();
        topBar->Initialize();
        EXPECT_EQ(topBar->kingdomBattleTicketMaxCount(), c.max);
        EXPECT_EQ(BarText(InfoType::kKingdomBattleTicket), c.text);
        EXPECT_THAT(ShownTypes(), testing::ElementsAre(InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy,
                                                       InfoType::kWinCardCoupon))
            << "the set-up went on to the display mode";
    }
}

// An account the server sent without a win-card record: the arena gauge
// keeps what it shows, and everything else is set and refreshed.
TEST_F(FixedUITest, WithoutAWinCardRecordTheArenaGaugeKeepsItsLookAndTheRestIsSet) {
    // The record is removed before Initialize, so the gauge never shows the fixture's 5 exp and
    // stays at 0 throughout.
    user->SetWinCardUserDataLink(nullptr);
    topBar->Initialize();
    EXPECT_EQ(BarText(InfoType::kGold), "1,000");
    EXPECT_EQ(topBar->userLevelInfoGauge()->currentLevel(), 2);
    EXPECT_EQ(topBar->userArenaLevelInfoGauge()->currentExp(), 0);
    krov::StorageUser::instance().SetUserWealth(WealthType::Gold, 1200);
    topBar->UpdateUIData();
    // The directed refresh goes through the user box as well, so both ways of refreshing are tried
    // without a win-card record.
    topBar->UpdateUIDataWithDirection(engine::Vec3{0, 0, 0});
    Run(2.0);
    EXPECT_EQ(BarText(InfoType::kGold), "1,200");
    EXPECT_EQ(topBar->userArenaLevelInfoGauge()->currentExp(), 0);
}

TEST_F(FixedUITest, AnAreaTheLayoutLacksIsLoggedAndTheOthersAreStillShown) {
    std::string json = TopBarJson();
    // The 11 is the length of the name with both of its quotes, which keep the match to that exact
    // name. If TopBarJson stopped using the name, find would return npos and replace would throw.
    json.replace(json.find("\"8_Costume\""), 11, "\"80_Costume\"");
    topBar->gameObject().SetActive(false);
    auto* other = Build(json)->GetComponent<FixedUI>();
    engine::LogCapture log;
    other->Initialize();
    // This mode asks for the costume bar, the area that was just renamed away.
    other->SetDisplayMode(Mode::kNormalCostumeCoin, Gauge::kUserArenaInfo);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[FixedUI] SetInfoBarParentActive, _infoBarParentDictionary not contain type. type= kCostumeCoin"));
    // Asks for these three areas one by one, since ShownTypes would also dereference the area that
    // is not there.
    for (InfoType type : {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy})
        EXPECT_TRUE(other->GetInfoBarParent(type)->activeSelf()) << static_cast<int>(type);
}

}  // namespace
