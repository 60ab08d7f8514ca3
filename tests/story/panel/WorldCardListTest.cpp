#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "story/StoryFixture.h"
#include "story/panel/WorldCardList.h"
#include "widgets/InGameCard.h"

namespace world_card_list_test {

// Cards 101 (released), 9 (closed) and 102 (not yet released) of one world.
class WorldCardListTest : public testsupport::StoryFixture {
protected:
    WorldCardListTest() {
        CopyRepositorySheets();
        EditSheet("tabledata/51_Card", 102, {{"cardPublicType", "3"}});
        CopyTemplate("UIUnitCard/SummonCard");
    }
    engine::UIGrid* NewGrid() {
        return Build(R"({"name":"Cards","components":[{"type":"UIPanel"},{"type":"UIGrid"}]})")->GetComponent<engine::UIGrid>();
    }
    static bool ProgressShown(engine::GameObject* card) { return card->Find("100_Progress")->activeSelf(); }
};

// The map page hides every card's progress bar; the new-world greeting marks
// the cards not yet released with it.
TEST_F(WorldCardListTest, TheProgressBarMarksCardsNotYetReleasedWhereAsked) {
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        engine::UIGrid* grid = NewGrid();
        krov::WorldCardList list(grid);
        list.Show({101, 9, 102}, false, true, marks);
        ASSERT_EQ(list.ShownCount(), 2) << "the closed card has no widget";
        std::vector<engine::GameObject*> shown;
        for (engine::GameObject* child : grid->gameObject().children())
            if (child->activeSelf()) shown.push_back(child);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_FALSE(ProgressShown(shown[0])) << "a released card";
        EXPECT_EQ(ProgressShown(shown[1]), marks) << "a card not yet released";
    }
}

// A world of six cards after one of nine hides the last three widgets, and a
// later world of nine shows them again: widgets are made once and reused.
TEST_F(WorldCardListTest, AWorldWithFewerCardsHidesTheRestAndALargerOneReusesThem) {
    engine::UIGrid* grid = NewGrid();
    krov::WorldCardList list(grid);
    const std::vector<int> nine{101, 103, 104, 105, 106, 107, 108, 109, 110};
    list.Show(nine, false, true, false);
    ASSERT_EQ(list.ShownCount(), 9);
    const std::vector<engine::GameObject*> made = grid->gameObject().children();
    ASSERT_EQ(made.size(), 9u);

    list.Show({101, 103, 104, 105, 106, 107}, false, true, false);
    EXPECT_EQ(list.ShownCount(), 6);
    ASSERT_EQ(grid->gameObject().children(), made) << "no widget made or dropped";
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->activeSelf(), i < 6) << i;

    list.Show(nine, false, true, false);
    EXPECT_EQ(list.ShownCount(), 9);
    EXPECT_EQ(grid->gameObject().children(), made);
}

// A press without a card widget behind it is logged and opens nothing.
TEST_F(WorldCardListTest, APressWithoutACardIsLogged) {
    engine::LogCapture log;
    krov::WorldCardList::OpenCardInfoPopup(nullptr, false, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MapInfoPage] OpenCardInfoPopup, inGameCard is null."));
}

}  // namespace world_card_list_test
