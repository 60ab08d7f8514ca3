/*
 * Builds the shipped detail part prefabs under the battle menu fixture's root and checks what they
 * show with seasons, rules, story progress and table rows set by the test. The fixture pins the
 * clocks and opens the trophy and world raid seasons; Make then creates a part, hooks its enter
 * button and has it draw, and the checks read its child objects by path. The inputs live in
 * singletons, so they must be in place before Make or before another SetData. An edited sheet
 * needs a ReloadPage before the next part is made, and battle rules are loaded again after each
 * ClearData.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/BattleModeDetailPart.h"
#include "modes/preview/MapInfoTile.h"
#include "rules/DisplayTexts.h"
#include "framework/TimeSpan.h"
#include "state/StorageUser.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/indexes/BattleModeStageData.h"
#include "state/records/modes/TrophyUserData.h"
#include "tables/battle/StoryTables.h"
#include "widgets/DisplayWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace modedetailpartstest {

using krov::BattleModeType;

// Milliseconds since 1970, an instant in January 2027. The schedule windows are written as offsets
// from it, so no result hangs on the day the tests run.
constexpr int64_t kNowMs = 1'800'000'000'000;

// Builds a schedule reply with a single row. Both times are quoted, because the reply carries its
// 64-bit milliseconds as strings; a bare number would be another JSON type.
std::string Window(int64_t startMs, int64_t endMs) {
    return R"([{"no": 1, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" + std::to_string(endMs) + R"("}])";
}

// The shipped detail part layouts over the shipped tables, the trophy limit
// moved to sub-story 150 (no such row) when a test asks.
class ModeDetailPartsTest : public modestest::BattleMenuFixture {
protected:
    // Sets up what the parts read when they draw: layouts, clock, schedules and score. No league
    // or win-card season is installed, and the first test relies on that for its two parts out of
    // season.
    ModeDetailPartsTest() {
        for (const char* member : {"ModeDetailPartTrophy", "ModeDetailPartWave", "ModeDetailPartWinCard",
                                   "ModeDetailPartWorldRaid", "ModeDetailPartGoldRush"})
            UseShippedData(std::string("UIPrefab/") + member + ".json");
        // The wall clock and the lobby server are given the same instant, so that a window around
        // kNowMs is a running season by either clock.
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        // The season began a minute ago and ends in an hour. The timer test counts down from these
        // 3,600 seconds, so a change to the end time must be made there too.
        krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(
            krov::HTTPResponse::Parse(Window(kNowMs - 60'000, kNowMs + 3'600'000)));
        krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(
            krov::HTTPResponse::Parse(Window(kNowMs - 60'000, kNowMs + 3'600'000)));
        // 1234 is the score that the trophy label is expected to show; the tests compare against
        // it as text.
        me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(1234, 0, 0, 0));
    }
    // The schedule managers are singletons that outlive the fixture, so the seasons are cleared
    // here lest a later test start with one running.
    ~ModeDetailPartsTest() override {
        krov::TrophyDataManager::instance().ClearAllData();
        krov::WorldRaidDataManager::instance().ClearAllData();
    }
    // Creates the prefab named by member under root and draws it once. T must be a component that
    // sits on the prefab's top object, since the pointer is used straight away. The button
    // callback is set before SetData, so the part is fully wired by the time it first draws.
    template <class T>
    T* Make(const std::string& member) {
        auto* part = krov::ResourceLoader::CreatePrefab("UIPrefab/" + member, root, false)->GetComponent<T>();
        part->SetOnEnterButtonAction([this](BattleModeType mode) { entered.push_back(mode); });
        part->SetData();
        return part;
    }
    // Reads the object's own flag, so a child of a hidden block can still read as active; the
    // tests therefore ask about the block itself. The path is relative to the part and must exist,
    // as the found object is not checked.
    static bool Active(krov::ModeDetailPartBase* part, const std::string& path) {
        return part->gameObject().Find(path)->activeSelf();
    }
    // The object at the path must carry a UILabel itself; a label on one of its children is not
    // looked for.
    static std::string Text(krov::ModeDetailPartBase* part, const std::string& path) {
        return part->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }

    // The modes handed to the enter callback, in click order. Every part made by Make reports to
    // this one list, so it shows both which parts let the player in and which did not.
    std::vector<BattleModeType> entered;
};

// Goes through three situations in one root: parts with a running season, parts with none, and
// gold rush, which needs no schedule. The enter buttons are clicked only at the end, so the
// recorded list covers all the parts together.
TEST_F(ModeDetailPartsTest, EachPartShowsItsSeasonAndStandingAndEntersWithItsMode) {
    // With the season running and the mode unlocked, the trophy part shows the button, the timer
    // and the trophy block. The ranking block stays hidden, as it belongs to the raid part below,
    // where the two blocks change places.
    auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    EXPECT_TRUE(Active(trophy, "1_EnterButton"));
    EXPECT_TRUE(trophy->enterAble());
    EXPECT_FALSE(Active(trophy, "40_NoSeason"));
    EXPECT_TRUE(Active(trophy, "22_TimerUI"));
    EXPECT_TRUE(Active(trophy, "20_TrophyUI"));
    EXPECT_FALSE(Active(trophy, "21_RankingUI"));
    EXPECT_EQ(Text(trophy, "20_TrophyUI/1_Score"), "1234");
    EXPECT_EQ(trophy->gameObject().Find("20_TrophyUI/2_Icon")->GetComponent<engine::UISprite>()->spriteName,
              krov::TrophyUIComponent::NORMAL_TROPHY);

    auto* raid = Make<krov::ModeDetailPartWorldRaid>("ModeDetailPartWorldRaid");
    EXPECT_TRUE(Active(raid, "21_RankingUI"));
    EXPECT_FALSE(Active(raid, "20_TrophyUI"));
    EXPECT_EQ(Text(raid, "21_RankingUI/1_RankLabel"), "0") << "no raid record reads 0";

    // No league season and no win-card event: the no-season block only.
    for (krov::BattleModeDetailPart* part : {static_cast<krov::BattleModeDetailPart*>(Make<krov::ModeDetailPartWave>("ModeDetailPartWave")),
                                             static_cast<krov::BattleModeDetailPart*>(Make<krov::ModeDetailPartWinCard>("ModeDetailPartWinCard"))}) {
        // Without a season the part must also refuse entry through enterAble, not merely hide its
        // button, because code may ask the part without looking at the button.
        EXPECT_TRUE(part->noSeason());
        EXPECT_TRUE(Active(part, "40_NoSeason"));
        EXPECT_FALSE(Active(part, "1_EnterButton"));
        EXPECT_FALSE(part->enterAble());
        for (const char* block : {"20_TrophyUI", "21_RankingUI", "22_TimerUI"}) EXPECT_FALSE(Active(part, block)) << block;
    }

    // The fixture installs no schedule for this mode, so the part cannot be taking its season from
    // one.
    auto* goldRush = Make<krov::ModeDetailPartGoldRush>("ModeDetailPartGoldRush");
    EXPECT_FALSE(goldRush->noSeason()) << "gold rush is always in season";
    for (krov::BattleModeDetailPart* part : std::initializer_list<krov::BattleModeDetailPart*>{trophy, raid, goldRush})
        part->gameObject().Find("1_EnterButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    // The loop above kept its parts only as base pointers inside the loop, so the win card is
    // found again by its prefab name. The mode it reports is Plunder, which the name of the part
    // does not suggest.
    auto* winCard = root->Find("ModeDetailPartWinCard")->GetComponent<krov::ModeDetailPartWinCard>();
    EXPECT_EQ(winCard->battleModeType(), BattleModeType::Plunder);
    // Comparing the whole list checks the order and also that making and drawing the parts entered
    // no mode by itself.
    EXPECT_EQ(entered, (std::vector<BattleModeType>{BattleModeType::Trophy, BattleModeType::WorldRaid, BattleModeType::GoldRush}));
}

// Checks the accessors through which the drawing code reaches the rule, the two grids and the two
// tile lists, rather than what is visible on screen.
TEST_F(ModeDetailPartsTest, APartKeepsTheCurrentRuleAndNamesTheTileGridsAndListsItDrawsThrough) {
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const auto* trophyMode = index ? index->GetBattleModeTableData(BattleModeType::Trophy, 0) : nullptr;
    ASSERT_NE(trophyMode, nullptr);
    auto& rules = krov::BattleRuleDataManager::instance();
    // The rule number is taken from the shipped mode row, so the reply names a rule that the
    // tables know. Mode 22 is the trophy mode, and the end time lies decades after kNowMs, so the
    // rule is current.
    rules.SetBattleRuleDatas(krov::HTTPResponse::Parse(R"([{"battleMode": 22, "battleRule": )" +
                                                       std::to_string(trophyMode->battleRuleList().front()) +
                                                       R"(, "endTime": "4000000000000"}])"));
    auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    const auto rule = rules.GetBattleRuleData(BattleModeType::Trophy, nullptr, false);
    // The manager is emptied before the comparison, so the part must have kept the rule it found
    // while drawing; asking the manager again now could not give it. The test's own rule was
    // fetched before this line for the same reason.
    rules.ClearData();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(trophy->currentBattleRuleData(), rule);
    EXPECT_EQ(trophy->miniMapInfoTileListParentGrid(),
              trophy->gameObject().Find("11_TileUI/1_MiniMapGrid")->GetComponent<engine::UIGrid>());
    EXPECT_EQ(trophy->miniMapBuildingInfoTileListParentGrid(),
              trophy->gameObject().Find("11_TileUI/2_MiniMapBuildingGrid")->GetComponent<engine::UIGrid>());
    ASSERT_NE(trophy->mapInfoTileListItems(), nullptr);
    ASSERT_NE(trophy->buildingMapInfoTileListItems(), nullptr);
    // The lane tiles and the building tiles need a list each: with a shared one, filling the
    // second strip would disturb the first.
    EXPECT_NE(trophy->mapInfoTileListItems(), trophy->buildingMapInfoTileListItems());
    EXPECT_TRUE(trophy->runningStateUIDictionary().empty()) << "the shipped running-state UI has no numbered children";
}

// Each tile of the rule's lanes is its own icon (no run joins its
// neighbours), and a building strip lies only between a lane and the next.
TEST_F(ModeDetailPartsTest, TheTileStripsDrawEveryTileAloneAndABuildingStripOnlyBeforeAnotherLane) {
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const auto* trophyMode = index ? index->GetBattleModeTableData(BattleModeType::Trophy, 0) : nullptr;
    ASSERT_NE(trophyMode, nullptr);
    const int ruleNo = trophyMode->battleRuleList().front();
    auto& rules = krov::BattleRuleDataManager::instance();
    rules.SetBattleRuleDatas(krov::HTTPResponse::Parse(R"([{"battleMode": 22, "battleRule": )" + std::to_string(ruleNo) +
                                                       R"(, "endTime": "4000000000000"}])"));
    auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    rules.ClearData();
    const auto rule = index->GetBattleRuleData(BattleModeType::Trophy, ruleNo);
    ASSERT_NE(rule, nullptr);
    // The expected totals are worked out from the rule itself, so the test holds for whatever lane
    // lengths the shipped table has.
    size_t tiles = 0, buildingTiles = 0;
    const auto& lanes = rule->lineTileCountDictionary();
    // A lane counts once for the normal strip, and once more for the building strip if another
    // lane follows it. Lanes 0, 1 and 2 with 3, 4 and 5 tiles would give 12 tiles and 7 building
    // tiles, since nothing follows lane 2.
    for (const auto& [lane, count] : lanes) {
        tiles += count;
        if (lane <= 1 && lanes.Contains(lane + 1)) buildingTiles += count;
    }
    // Without this, a rule with no tiles would let the size checks below pass by comparing zero
    // with zero.
    ASSERT_GT(tiles, 0u);
    // Collects the sprite names of the tiles that can be seen. Children that are inactive, carry
    // no tile item or show no sprite are passed over, so an item left hidden in the grid does not
    // count as drawn.
    const auto shownIcons = [](engine::UIGrid* grid) {
        std::vector<std::string> names;
        for (engine::GameObject* child : grid->gameObject().children()) {
            auto* item = child->GetComponent<krov::MapInfoTileListItem>();
            engine::UISprite* sprite = item && child->activeSelf() ? item->shownSprite() : nullptr;
            if (sprite) names.push_back(sprite->spriteName);
        }
        return names;
    };
    const auto normal = shownIcons(trophy->miniMapInfoTileListParentGrid());
    const auto building = shownIcons(trophy->miniMapBuildingInfoTileListParentGrid());
    EXPECT_EQ(normal.size(), tiles);
    EXPECT_EQ(building.size(), buildingTiles);
    // A sprite name with one of these endings would be a piece of a joined run, which these strips
    // must not use.
    for (const auto* strip : {&normal, &building})
        for (const std::string& name : *strip)
            for (const char* run : {"_left", "_middle", "_right"})
                EXPECT_EQ(name.find(run), std::string::npos) << name;

    // A rule of two lanes has one building strip, before its second lane.
    ASSERT_TRUE(lanes.Contains(2));
    // The counts are copied out as numbers before the sheet is edited and reloaded, since lanes
    // refers into a rule of the tables as they are now.
    const size_t firstLane = *lanes.Find(0), secondLane = *lanes.Find(1);
    // Setting this cell to -1 in the rule's own row removes lane 2. Other rows pass through
    // untouched, because the callback sees every row of the sheet.
    EditShippedSheet("tabledata/250_BattleRule", [&](modestest::Cells& cells) {
        if (cells[0] == std::to_string(ruleNo)) cells[34] = "-1";
    });
    ReloadPage();
    // ClearData dropped the first reply, so the rule has to be supplied again before the new part
    // draws; otherwise its strips would have no rule to follow.
    rules.SetBattleRuleDatas(krov::HTTPResponse::Parse(R"([{"battleMode": 22, "battleRule": )" + std::to_string(ruleNo) +
                                                       R"(, "endTime": "4000000000000"}])"));
    auto* twoLanes = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    rules.ClearData();
    EXPECT_EQ(shownIcons(twoLanes->miniMapInfoTileListParentGrid()).size(), firstLane + secondLane);
    // Only lane 0 has a lane after it now, so the building strip has exactly that lane's tiles.
    EXPECT_EQ(shownIcons(twoLanes->miniMapBuildingInfoTileListParentGrid()).size(), firstLane);

    // Out of season the strips are emptied.
    krov::TrophyDataManager::instance().ClearAllData();
    // The same part draws a second time, so this shows that tiles already on screen are taken
    // away, not merely that a new part starts empty.
    twoLanes->SetData();
    EXPECT_TRUE(shownIcons(twoLanes->miniMapInfoTileListParentGrid()).empty());
    EXPECT_TRUE(shownIcons(twoLanes->miniMapBuildingInfoTileListParentGrid()).empty());
}

TEST_F(ModeDetailPartsTest, OnlyASelectedOrTierMapShowsItsPictureAndTheTimerCountsTheSeasonDown) {
    // Only the number leaves the block below. The table index is let go at its end, before the
    // loop edits and reloads the sheets, so no pointer into the old tables is carried along.
    int ruleNo = 0;
    {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        const auto* trophyMode = index ? index->GetBattleModeTableData(BattleModeType::Trophy, 0) : nullptr;
        ASSERT_NE(trophyMode, nullptr);
        ruleNo = trophyMode->battleRuleList().front();
    }
    // The types are strings because they are written into a sheet cell as they stand. Types 3 and
    // 1 show the map picture, 2 and 0 do not.
    const struct {
        const char* mapSelectType;
        bool pictureShown;
    } cases[] = {{"3", true}, {"1", true}, {"2", false}, {"0", false}};
    for (const auto& c : cases) {
        EditShippedSheet("tabledata/250_BattleRule", [&](modestest::Cells& cells) {
            if (cells[0] == std::to_string(ruleNo)) cells[1] = c.mapSelectType;
        });
        // Each case needs the full round of edit, reload, rule reply and new part, as a part made
        // earlier would have drawn from the previous type.
        ReloadPage();
        auto& rules = krov::BattleRuleDataManager::instance();
        rules.SetBattleRuleDatas(krov::HTTPResponse::Parse(R"([{"battleMode": 22, "battleRule": )" + std::to_string(ruleNo) +
                                                           R"(, "endTime": "4000000000000"}])"));
        auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
        rules.ClearData();
        EXPECT_EQ(Active(trophy, "10_MapDiorama"), c.pictureShown) << "map select type " << c.mapSelectType;
    }

    auto* trophy = root->Find("ModeDetailPartTrophy")->GetComponent<krov::ModeDetailPartTrophy>();
    // Lets the timer tick at least once, so the label checked is one kept up by the countdown and
    // not only the text of the first drawing.
    RunFor(1.5);
    const std::string shown = Text(trophy, "22_TimerUI/1_RemainingTime");
    // The display text for the season's hour less some seconds; for 1 it is the text of 3,599
    // seconds.
    const auto hourLess = [](int64_t seconds) {
        return krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds((3'600 - seconds) * 1'000));
    };
    // After a second and a half the label may stand at 3,600, 3,599 or 3,598 seconds, depending on
    // when it last ticked and how it rounds, so all three are accepted.
    EXPECT_TRUE(shown == hourLess(0) || shown == hourLess(1) || shown == hourLess(2))
        << shown << ": the season's end an hour away, with no prefix";
}

// Season times that are no numbers are reported; the part still draws,
// its window read as 1970.
TEST_F(ModeDetailPartsTest, ASeasonWithUnreadableTimesIsReportedAndThePartStillDraws) {
    // Takes the place of the running season from the fixture. The row is well formed but for its
    // times, so the failure lies in reading the numbers and not in parsing the reply.
    krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(
        krov::HTTPResponse::Parse(R"([{"no": 1, "startTime": "soon", "endTime": "later"}])"));
    // The capture must exist before Make, because the error is logged while the part draws.
    engine::LogCapture log;
    auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BattleModeDetailPart schedule time, not a number: 'soon'"));
    // A schedule row with unreadable times still counts as a season here, so the part goes on to
    // fill in its score instead of falling back to the no-season block.
    EXPECT_FALSE(trophy->noSeason());
    EXPECT_EQ(Text(trophy, "20_TrophyUI/1_Score"), "1234");
}

TEST_F(ModeDetailPartsTest, AGoldRushPartWithoutItsComputerOpponentLogsAndHidesTheOpponent) {
    // Set before the part is made, since the opponent is looked up during SetData. No opponent row
    // has this number, and the part must get by with a log entry and a hidden block.
    krov::StorageUser::instance().SetCurrentGoldRushAiTableNo(9999);
    engine::LogCapture log;
    auto* goldRush = Make<krov::ModeDetailPartGoldRush>("ModeDetailPartGoldRush");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ModeDetailPartGoldRush] SetUI, Ai Table Data is null."));
    EXPECT_FALSE(Active(goldRush, "100_CurrentAiInfo"));
}

TEST_F(ModeDetailPartsTest, ALockedPartHidesItsBlocksAndToastsTheSubStoryAndAnUnknownLimitIsReportedAndNamesNothing) {
    // Sub-story 1 lies before the trophy mode's limit, so the part is locked although its season
    // is running.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    auto* trophy = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
    ASSERT_TRUE(trophy->locked());
    EXPECT_TRUE(Active(trophy, "2_Locked"));
    // The lock outranks the season: the no-season block is hidden as well, so the locked block
    // stands alone.
    for (const char* hidden : {"1_EnterButton", "40_NoSeason", "20_TrophyUI", "22_TimerUI"}) EXPECT_FALSE(Active(trophy, hidden)) << hidden;
    const std::string name = krov::TableSubStory::GetSubStoryNameText(trophy->limitStoryNo());
    EXPECT_EQ(Text(trophy, "2_Locked/0_Label"), name);
    // The handler is called directly because the button is hidden while locked. It must still
    // refuse by itself, with a toast and without running the enter callback.
    trophy->OnEnterButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked until " + name});
    EXPECT_TRUE(entered.empty());

    // A limit without a sub-story row, and the -1 of a mode without a limit:
    // the label asks the table, which reports the number and names nothing.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    // With sub-story 100 reached, a limit of 150 still locks the mode and -1 does not. Neither
    // number has a name in the table, so the label must be empty in both cases.
    for (const char* limit : {"150", "-1"}) {
        SCOPED_TRACE(limit);
        // Rewrites the story limit in the trophy mode's row, the one with mode number 22.
        EditShippedSheet("tabledata/240_BattleMode", [&](modestest::Cells& c) {
            if (c[0] == "22") c[2] = limit;
        });
        ReloadPage();
        // A new capture for each limit, so the message for 150 cannot satisfy the check for -1.
        engine::LogCapture log;
        auto* unknown = Make<krov::ModeDetailPartTrophy>("ModeDetailPartTrophy");
        EXPECT_EQ(unknown->locked(), std::string(limit) == "150");
        EXPECT_EQ(Text(unknown, "2_Locked/0_Label"), "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("The key is not valid : ") + limit));
    }
}

}  // namespace modedetailpartstest
