/*
 * Tests the widgets that answer a summon: the unit tag that follows the dragged ghost, the spawn
 * clock, the warning picture and the rising cost text. Each is made from its layout, or in one
 * case on a bare object, given its data and then watched while frames run. Two clocks are
 * involved: RunFor moves the frame time that animations and periodic checks use, while SetPlayTime
 * moves the battle time that the spawn clock waits for. Components must be registered and layouts
 * copied before a prefab is created, which SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/SummonFeedback.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Widgets.h"
#include "framework/LayoutMisses.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/CommonWidgets.h"
#include "widgets/MultiPurpose.h"

namespace {

using namespace krov;

class SummonFeedbackTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/SummonUnitInfo", "InGameUI/SummonWarning", "Directing/SummonProgress",
                                   "Directing/ConsumeSummonCost"})
            CopyRepositoryFile(std::string(layout) + ".json");
    }
    template <class T>
    T* Create(const std::string& path) {
        // Gives nullptr both when the layout cannot be made and when its root lacks the component,
        // so callers assert on the result before they use it.
        engine::GameObject* object = ResourceLoader::CreatePrefab(path, nullptr, false);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(SummonFeedbackTest, UnitInfoShowsManaOnlyWhileShortAndStopsCheckingOnceEnough) {
    // Sample card 105 costs 5.
    const auto card = std::make_shared<CardData>(1, 105, 1, 1, 0, 0, 0, 0);
    // 4.8 is short of the cost of 5 by less than one. The label is expected to read "4/5": the
    // whole part is shown, since rounding up would claim enough mana.
    std::shared_ptr<InGameUserData> me = SeatPlayer(4.8f);
    auto* info = Create<SummonUnitInfoUI>("InGameUI/SummonUnitInfo");
    ASSERT_NE(info, nullptr);
    info->Initialize();
    EXPECT_FALSE(info->gameObject().activeSelf());

    engine::GameObject* ghost = engine::GameObject::Create("Ghost");
    // The ghost is placed before it becomes the target, so that the single frame after SetData is
    // enough for the tag to stand at x = 300.
    ghost->SetPosition({300, 0, 40});
    info->SetData(nullptr, card.get());
    EXPECT_FALSE(info->gameObject().activeSelf()) << "no target";
    info->SetData(ghost, nullptr);
    EXPECT_FALSE(info->gameObject().activeSelf()) << "no card";

    info->SetData(ghost, card.get());
    Step();
    EXPECT_TRUE(info->gameObject().activeSelf());
    EXPECT_EQ(info->unitNameLabel()->text(), card->cardTableData()->nameText());
    EXPECT_EQ(info->manaLabel()->text(), "4/5");
    EXPECT_TRUE(info->manaLabel()->gameObject().activeSelf());
    EXPECT_EQ(info->arrow()->localPosition().y, SummonUnitInfoUI::ARROW_TOP_POS.y);
    EXPECT_FLOAT_EQ(info->gameObject().position().x, 300) << "it follows the ghost";

    me->SetManaValue(5.0f);
    // Long enough for the widget's next check to notice that 5.0 covers the cost; the arrow then
    // moves to its lower place because the mana line is gone.
    RunFor(0.12);
    EXPECT_FALSE(info->manaLabel()->gameObject().activeSelf());
    EXPECT_EQ(info->arrow()->localPosition().y, SummonUnitInfoUI::ARROW_BOTTOM_POS.y);
    // Mana far below the cost again would bring the label back if the check were still running.
    me->SetManaValue(1.0f);
    RunFor(0.3);
    EXPECT_FALSE(info->manaLabel()->gameObject().activeSelf()) << "the check ended once mana sufficed";
}

// The widget follows with the follower of its layout: one the layout lacks
// is a layout miss, not made up. A card the card table lacks shows no name.
TEST_F(SummonFeedbackTest, UnitInfoWithoutItsFollowerOrItsCardsRowSaysSoAndStillShows) {
    std::vector<std::string> misses;
    // The collector writes into the local vector, so it is removed again below, before the shipped
    // layout is made and before the vector goes out of scope.
    LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    engine::GameObject* bare = engine::GameObject::Create("SummonUnitInfo");
    // Added by hand to an empty object, the component finds none of the parts a layout would
    // bring, the follower included.
    auto* info = bare->AddComponent<SummonUnitInfoUI>();
    info->Initialize();
    LayoutMisses::SetCollector(nullptr);
    EXPECT_EQ(bare->GetComponent<engine::UIFollowTarget>(), nullptr);
    EXPECT_TRUE(std::any_of(misses.begin(), misses.end(),
                            [](const std::string& miss) { return miss.find("UIFollowTarget") != std::string::npos; }))
        << "the follower is missed";

    auto* shipped = Create<SummonUnitInfoUI>("InGameUI/SummonUnitInfo");
    ASSERT_NE(shipped, nullptr);
    shipped->Initialize();
    engine::GameObject* ghost = engine::GameObject::Create("Ghost");
    // Row 999 is not in the card table, so this card has no table data to take a name from.
    const CardData stranger(1, 999, 1, 1, 0, 0, 0, 0);
    shipped->SetData(ghost, &stranger);
    Step();
    EXPECT_TRUE(shipped->gameObject().activeSelf());
    EXPECT_EQ(shipped->unitNameLabel()->text(), "");
}

TEST_F(SummonFeedbackTest, ProgressGrowsFillsStaysFullAndFadesFromTheSpawnTime) {
    StartBattle(180);
    // The play time is set before SetData, which compares the spawn time with it: a spawn not
    // later than now is refused.
    _manager->SetPlayTime(10);
    auto* progress = Create<SummonProgress>("Directing/SummonProgress");
    ASSERT_NE(progress, nullptr);
    // Sample card 101 has a cool time of 1 s: it grows 0.3 s, fills 0.7 s, stays full 0.3 s, fades 0.25 s.
    const TableCardData& row = *std::make_shared<CardData>(1, 101, 1, 1, 0, 0, 0, 0)->cardTableData();
    ASSERT_FLOAT_EQ(row.summonCoolTime(), 1);
    // Battle times are passed in ticks; 10.5 s lies half a second ahead of the play time of 10 s.
    progress->SetData(static_cast<int64_t>(10.5 * BattleTimer::TICKS_PER_SECOND), row);

    RunFor(0.3, 0.05);
    EXPECT_EQ(progress->gameObject().localScale().x, 0) << "waits for the spawn time";
    _manager->SetPlayTime(10.5);
    RunFor(0.25, 0.05);  // the 0.1 s checks see the spawn time, then one more wait and a frame
    EXPECT_FLOAT_EQ(progress->clockSprite()->fillAmount, 0);
    RunFor(0.3 + 0.35, 0.05);  // grown (0.3 s) and half of the 0.7 s fill
    // The growth has finished, and about 0.35 / 0.7 = half of the fill. The wide bounds of 0.2 and
    // 0.8 leave room for the check interval and the frame on which the fill began.
    EXPECT_GT(progress->gameObject().localScale().x, 0.99f);
    EXPECT_GT(progress->clockSprite()->fillAmount, 0.2f);
    EXPECT_LT(progress->clockSprite()->fillAmount, 0.8f);
    // 0.35 + 0.5 = 0.85 s since the fill began, past its 0.7 s and still inside the 0.3 s for
    // which the full clock stays.
    RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(progress->clockSprite()->fillAmount, 1);
    EXPECT_TRUE(progress->gameObject().activeSelf()) << "full for 0.3 s after the fill";
    // About 0.75 s after the fill ended, beyond the 0.3 s of standing full plus the 0.25 s fade.
    RunFor(0.6, 0.05);
    EXPECT_FALSE(progress->gameObject().activeSelf()) << "faded 0.25 s after the cool time";
}

TEST_F(SummonFeedbackTest, ProgressWithoutACoolTimeSkipsTheClockAndOnlyFades) {
    // Sample card 101 with its cool time set to 0.
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", sheet));
    std::istringstream in(sheet);
    std::string edited;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        // The cool time is addressed by position, the ninth cell. at() throws if the row is
        // shorter, and the assertion on summonCoolTime below confirms that the right column was
        // changed.
        if (!cells.empty() && cells[0] == "101") cells.at(8) = "0";
        for (size_t i = 0; i < cells.size(); ++i) edited += (i ? "\t" : "") + cells[i];
        edited += "\n";
    }
    // Written before the card's row is first read, so the table is loaded with the edited cell.
    WriteSheet("tabledata/51_Card", edited);
    StartBattle(180);
    _manager->SetPlayTime(10);
    auto* progress = Create<SummonProgress>("Directing/SummonProgress");
    ASSERT_NE(progress, nullptr);
    // The CardData is a temporary that is gone after this statement, while the row is still used
    // below, so the row must belong to the table and not to the card.
    const TableCardData& row = *std::make_shared<CardData>(1, 101, 1, 1, 0, 0, 0, 0)->cardTableData();
    ASSERT_FLOAT_EQ(row.summonCoolTime(), 0);
    progress->SetData(static_cast<int64_t>(10.2 * BattleTimer::TICKS_PER_SECOND), row);
    _manager->SetPlayTime(10.2);
    RunFor(0.25, 0.05);  // the check sees the spawn time, one more wait, a frame
    EXPECT_TRUE(progress->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(progress->clockSprite()->fillAmount, 1) << "full at once, no clock";
    RunFor(0.35, 0.05);
    EXPECT_FALSE(progress->gameObject().activeSelf()) << "gone after the 0.25 s fade";
}

TEST_F(SummonFeedbackTest, ProgressForASpawnAlreadyReachedIsHiddenWithAWarning) {
    engine::LogCapture log;
    StartBattle(180);
    _manager->SetPlayTime(20);
    auto* progress = Create<SummonProgress>("Directing/SummonProgress");
    const TableCardData& row = *std::make_shared<CardData>(1, 101, 1, 1, 0, 0, 0, 0)->cardTableData();
    // The spawn time equals the play time exactly, and equality already counts as reached.
    progress->SetData(static_cast<int64_t>(20 * BattleTimer::TICKS_PER_SECOND), row);
    EXPECT_FALSE(progress->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("[SummonProgress] SetData, spawnTime over."));
}

// Outside a battle there is no clock to wait on: the same warning, no display.
TEST_F(SummonFeedbackTest, ProgressOutsideABattleIsHiddenWithTheSameWarning) {
    engine::LogCapture log;
    auto* progress = Create<SummonProgress>("Directing/SummonProgress");
    const TableCardData& row = *std::make_shared<CardData>(1, 101, 1, 1, 0, 0, 0, 0)->cardTableData();
    progress->SetData(static_cast<int64_t>(20 * BattleTimer::TICKS_PER_SECOND), row);
    EXPECT_FALSE(progress->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("[SummonProgress] SetData, spawnTime over."));
}

TEST_F(SummonFeedbackTest, WarningShowsOneAtATimeUpToItsCountAndItsBattleSecond) {
    auto* warning = Create<SummonWarning>("InGameUI/SummonWarning");
    ASSERT_NE(warning, nullptr);
    // Two warnings may be shown in all, and none once the battle second is past 30.
    warning->Initialize(2, 30);
    auto shownCount = [&] {
        int shown = 0;
        // Counts the active direct children, since each warning picture is a child that is
        // switched on while it plays.
        for (engine::GameObject* child : warning->gameObject().children()) shown += child->activeSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownCount(), 0);
    warning->ActiveWarning(31);
    EXPECT_EQ(shownCount(), 0) << "past its battle second";
    warning->ActiveWarning(5);
    EXPECT_EQ(shownCount(), 1);
    // This call is ignored because the first picture is still playing, and it uses up nothing: the
    // count stays at 1, as it also did for the call at second 31.
    warning->ActiveWarning(6);
    EXPECT_EQ(warning->warningActivateCount(), 1) << "never two at once";
    RunFor(2.1);  // the picture's animation ends and hides it
    EXPECT_EQ(shownCount(), 0);
    EXPECT_FALSE(warning->isDisplaying());
    warning->ActiveWarning(7);
    // Letting the second picture end first means that the last call is refused for the count of 2
    // and not because a picture is still showing.
    RunFor(2.1);
    warning->ActiveWarning(8);
    EXPECT_EQ(shownCount(), 0) << "both warnings used";
}

TEST_F(SummonFeedbackTest, AWarningPictureWithoutItsEndActionSaysSoOutsideLiveBuildsOnly) {
    auto* warning = Create<SummonWarning>("InGameUI/SummonWarning");
    ASSERT_NE(warning, nullptr);
    // The argument true includes inactive children. Initialize is not called in this test, so the
    // picture has no end action and AnimationEnd reaches the branch that logs.
    auto* picture = warning->gameObject().GetComponentInChildren<SummonWarningObject>(true);
    ASSERT_NE(picture, nullptr);
    auto& config = QVConfigHandler::instance().configData();
    // The mode lives in a shared configuration, so it is kept here and put back after the loop;
    // otherwise later tests would run in LIVE mode.
    const int32_t devMode = config.devMode;
    for (auto [mode, lines] : {std::pair{QVConfigHandler::DEV_MODE::QA, 1}, std::pair{QVConfigHandler::DEV_MODE::LIVE, 0}}) {
        config.devMode = static_cast<int32_t>(mode);
        // A new capture for each mode starts its count at zero: one line in QA, none in LIVE.
        engine::LogCapture log;
        picture->AnimationEnd();
        EXPECT_EQ(log.Count("[SummonWarningObject] AnimationEnd, _animationEndAction is null"), lines)
            << static_cast<int>(mode);
    }
    config.devMode = devMode;
}

TEST_F(SummonFeedbackTest, CostTextPlaysItsTweensAndHidesWhenItsTimerEnds) {
    auto* cost = Create<ConsumeSummonCost>("Directing/ConsumeSummonCost");
    ASSERT_NE(cost, nullptr);
    cost->Initialize();
    ASSERT_NE(cost->uiMultiPurposeObject(), nullptr);
    // SetTexts hands over the strings and SetUI follows it, before Play; the first label is then
    // checked for the text.
    cost->uiMultiPurposeObject()->SetTexts({"-5"});
    cost->uiMultiPurposeObject()->SetUI();
    cost->Play();
    EXPECT_TRUE(cost->gameObject().GetComponentInChildren<engine::TweenPosition>(true)->enabled());
    EXPECT_EQ(cost->uiMultiPurposeObject()->labelList().front()->text(), "-5");
    // Past the end of the widget's timer, which switches the object off.
    RunFor(1.3);
    EXPECT_FALSE(cost->gameObject().activeSelf());
}

// The field places the cost text over the tile it was played on: the text
// rises and fades there, the object itself stays where it was placed.
TEST_F(SummonFeedbackTest, CostTextRisesAndFadesOverThePlaceItWasPutAt) {
    auto* cost = Create<ConsumeSummonCost>("Directing/ConsumeSummonCost");
    ASSERT_NE(cost, nullptr);
    const engine::Vec3 tile{-120, 240, 0};
    // Placed before Initialize and Play, so the tweens have to work from this position: a tween
    // that moved the object itself to a fixed place would lose the tile.
    cost->gameObject().SetLocalPosition(tile);
    cost->Initialize();
    cost->Play();
    const engine::UILabel* label = cost->uiMultiPurposeObject()->labelList().front().get();
    // At 0.4 s the text is on its way up and still opaque; at 1.0 s in total it has lost more than
    // half its alpha. That separates the rise from the fade that follows.
    RunFor(0.4);
    EXPECT_FLOAT_EQ(cost->gameObject().localPosition().x, tile.x);
    EXPECT_FLOAT_EQ(cost->gameObject().localPosition().y, tile.y);
    EXPECT_GT(label->gameObject().position().y, cost->gameObject().position().y) << "the text rises";
    EXPECT_FLOAT_EQ(label->finalAlpha(), 1);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(cost->gameObject().localPosition().y, tile.y);
    EXPECT_LT(label->finalAlpha(), 0.5f) << "the text fades";
}

}  // namespace
