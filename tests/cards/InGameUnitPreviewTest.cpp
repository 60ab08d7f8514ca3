/*
 * Shows cards in the unit preview and reads back the resulting views, animator states, background,
 * sounds and log lines. The fixture first points the sample units at one view resource, then
 * builds and initializes the preview; a test edits table rows and writes resources before the
 * SetData call that should see them. SetData starts the attacks and a delayed return to a resting
 * state, and RunFor steps on either side of that delay pin its length. The component caches views
 * between cards, so the cache count tells whether a showing built anything new.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "engine/Input.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EffectAudioController.h"
#include "framework/ResourceLoader.h"
#include "support/UpperStub.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace in_game_unit_preview_test {

using namespace krov;
using testsupport::CardsFixture;

// Sample cards: 106 summons three goblins (unit 6, attack speed 0.8), 116 is
// a castle of one unit 16 (attack speed 1), 101 one footman (unit 1).
// Formation row 3 stands three units at x (0, -0.5, 0.5), z (0.5, -0.5, -0.5).
constexpr const char* kPreview = R"({"name":"Preview","components":[{"type":"InGameUnitPreviewComponent",
  "unitParentTransformSettingDataList":[{"unitSummonType":2,"localPosition":[0,-40,0],"localScale":[2,2,2]},
                                        {"unitSummonType":2,"localPosition":[9,9,9]}]}],
  "children":[{"name":"0_Background","components":[{"type":"UITexture"},{"type":"UIButton"}]},
    {"name":"1_Units","position":[0,-10,0]},
    {"name":"2_Name","components":[{"type":"UILabel"}]},
    {"name":"3_Logo","components":[{"type":"UISprite"}]},
    {"name":"10_Buttons","children":[{"name":"1_Attack","components":[{"type":"UIButton"}]}]}]})";

// Units 1, 6 and 16 share one view resource here, so differences between them in the tests come
// from their table rows and not from their models. That resource has an attack state but no
// lobby_attack, which is why the tests expect "attack" unless they swap the resource.
class InGameUnitPreviewTest : public CardsFixture {
protected:
    InGameUnitPreviewTest() {
        RegisterBattleViewComponents();
        dataDir().Write("ingameunit/TestUnit.json", R"({"name":"TestUnit","components":[{"type":"DirectingController"},
          {"type":"KrovUnitController"}],"children":[{"name":"Animator","components":[{"type":"Renderer"},{"type":"Animator","states":[
            {"name":"idle","length":1,"loop":true},{"name":"attack","length":0.5},{"name":"moveSp","length":1,"loop":true}]}]}]})");
        // Cell 37 of a unit row names the view resource to load. It is rewritten before the
        // preview is built and before a card is shown, so that no view is made from the cell's
        // earlier value.
        for (int unit : {1, 6, 16}) EditRow("tabledata/110_Unit", unit, {{37, "TestUnit"}});
        preview = Build(kPreview)->GetComponent<InGameUnitPreviewComponent>();
        preview->Initialize();
    }
    // The background the preview shows, and the one loaded from the bundles at `path` (which must exist).
    void ExpectBackground(const std::string& path) const {
        // A null here would make the comparison below meaningless, since a background that had
        // also failed to load would match it. A failed ASSERT returns from this helper, not from
        // the test that called it.
        const auto expected = ResourceLoader::LoadResource<engine::Texture>(path, true);
        ASSERT_NE(expected, nullptr) << path;
        EXPECT_EQ(preview->gameObject().Find("0_Background")->GetComponent<engine::UITexture>()->mainTexture, expected)
            << path;
    }
    // The sound slots that took `clip` (its length keeps each busy, so every request takes a slot of its own).
    static int Plays(const std::string& clip) {
        int plays = 0;
        // The result is a running total for the test, not a count per showing: a card with two
        // goblins gives 2 after the first showing and 4 after the second.
        for (const auto& slot : EffectAudioController::instance()->effectAudioPlayDataList())
            plays += slot->audioClipName() == clip ? 1 : 0;
        return plays;
    }
    // Gives one name per current view, in view order, from layer 0 of the animator found under it.
    // Comparing the result with a whole vector checks the number of views and their states
    // together, so a missing view fails just as a wrong state does.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (auto& view : preview->currentViews())
            states.push_back(view->gameObject().GetComponentInChildren<engine::Animator>(true)->GetCurrentAnimatorStateInfo(0).name);
        return states;
    }
    InGameUnitPreviewComponent* preview;
};

TEST_F(InGameUnitPreviewTest, AThreeUnitCardStandsInFormationAndReplaysItsAttackWhenChosenAgainWithoutRebuilding) {
    preview->SetData(TableCard::GetData(106));
    ASSERT_EQ(preview->currentViews().size(), 3u) << "one view per unit link, even of one unit kind";
    const std::vector<engine::Vec3> expected{{0, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(preview->currentViews()[i]->gameObject().localPosition(), expected[i]) << i;
        EXPECT_FLOAT_EQ(preview->currentViews()[i]->gameObject().localScale().x, 0.8f) << "the unit's size control";
    }
    EXPECT_EQ(States(), std::vector<std::string>(3, "attack"));
    EXPECT_EQ(preview->unitParent()->localPosition(), engine::Vec3(0, -10, 0)) << "a unit card keeps the default place";
    RunFor(0.7);
    // At 0.7 s the 0.5 s attack clip is over but the 0.8 s attack speed is not, which tells the
    // two possible delays apart. The next step reaches 0.9 s, past both.
    EXPECT_EQ(States(), std::vector<std::string>(3, "attack")) << "the return waits for the attack speed";
    RunFor(0.2);
    EXPECT_EQ(States(), std::vector<std::string>(3, "idle"));

    preview->SetData(TableCard::GetData(106));
    EXPECT_EQ(preview->cachedViewCount(), 3) << "nothing rebuilt";
    EXPECT_EQ(States(), std::vector<std::string>(3, "attack"));
    // Three goblin views and one footman make 4. Had the way back to card 106 built its goblins
    // again, the count would be 7.
    preview->SetData(TableCard::GetData(101));
    preview->SetData(TableCard::GetData(106));
    EXPECT_EQ(preview->cachedViewCount(), 4) << "the goblins' views are reused after another card";
}

TEST_F(InGameUnitPreviewTest, ACastleTakesTheCampPlaceAndEndsInTheSpecialMove) {
    // Logged by Initialize in the fixture's constructor: kPreview lists two settings for summon
    // type 2 and the second is dropped. The position check below confirms that (0, -40, 0) won
    // over (9, 9, 9).
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[InGameUnitPreviewComponent] Initialize, _unitParentTransformDataByUnitSummonTypeDictionary "
                             "already contain key. key=Camp"));
    // The file has to exist before SetData picks the background, and ExpectBackground loads the
    // same path to compare.
    dataDir().Write("texturespecial/special_background_tessivane_castle.png", "");
    preview->SetData(TableCard::GetData(116));
    ExpectBackground("texturespecial/special_background_tessivane_castle");
    EXPECT_EQ(preview->unitParent()->localPosition(), engine::Vec3(0, -40, 0)) << "the first setting of Camp";
    EXPECT_EQ(preview->unitParent()->localScale(), engine::Vec3(2, 2, 2));
    EXPECT_EQ(preview->gameObject().Find("2_Name")->GetComponent<engine::UILabel>()->text(),
              TableCard::GetData(116)->nameText());
    // 1.1 s is just past the castle's attack speed of 1 s. The goblins use the same resource,
    // moveSp state included, and still end in idle, so the resting state depends on the unit and
    // not on which states the animator has.
    RunFor(1.1);
    EXPECT_EQ(States(), std::vector<std::string>{"moveSp"});
}

TEST_F(InGameUnitPreviewTest, NoCardHidesTheViewsAndDisablingReleasesThemAll) {
    preview->SetData(TableCard::GetData(106));
    // A null card hides the views but clears neither the list of current views nor the current
    // card, so both can still be read below.
    preview->SetData(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[InGameUnitPreviewComponent] SetUI, cardTableData is null."));
    for (auto& view : preview->currentViews()) EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(preview->currentCardTableData(), TableCard::GetData(106)) << "the shown card stays";

    // The parent is switched off first so that the last part can show SetData switching it on
    // again. Deactivating the preview object then empties the cache and forgets the card, which a
    // null card does not do, so card 106 has to build its three views afresh.
    preview->SetUnitParentActive(false);
    preview->gameObject().SetActive(false);
    EXPECT_EQ(preview->cachedViewCount(), 0);
    EXPECT_EQ(preview->currentCardTableData(), nullptr);
    preview->gameObject().SetActive(true);
    preview->SetData(TableCard::GetData(106));
    EXPECT_TRUE(preview->unitParent()->activeSelf()) << "showing a card shows the unit parent again";
    EXPECT_EQ(preview->cachedViewCount(), 3) << "rebuilt after the release";
}

TEST_F(InGameUnitPreviewTest, ATapDuringTheAttackRestartsItAndPushesTheReturnBack) {
    preview->SetData(TableCard::GetData(106));
    for (const char* button : {"10_Buttons/1_Attack", "0_Background"}) {
        // The return is first due at 0.8 s. A tap at 0.5 s moves it to 1.3 s, so at 1.0 s the
        // views still attack, although the first due time has passed, and at 1.4 s they are idle.
        RunFor(0.5);
        ASSERT_EQ(States(), std::vector<std::string>(3, "attack")) << button;
        preview->gameObject().Find(button)->GetComponent<engine::UIButton>()->onClick.Execute();
        RunFor(0.5);
        EXPECT_EQ(States(), std::vector<std::string>(3, "attack")) << button << ": the return waits again";
        RunFor(0.4);
        EXPECT_EQ(States(), std::vector<std::string>(3, "idle")) << button;
        // Starts a fresh attack, so that the second button meets the same timeline as the first.
        preview->SetData(TableCard::GetData(106));
    }
}

TEST_F(InGameUnitPreviewTest, ACardWithoutUnitsShowsItsNameAndNoUnit) {
    // Unit links start at cell 17, so -1 there leaves card 101 with an empty link list. The
    // assertion on unitLinkList confirms this before the rest relies on it.
    EditRow("tabledata/51_Card", 101, {{17, "-1"}});
    preview->SetData(TableCard::GetData(106));
    // This is a copy, not a reference: showing the card without units empties currentViews, and
    // the goblin views must stay reachable to check that they were hidden.
    const auto goblins = preview->currentViews();
    const TableCardData* card = TableCard::GetData(101);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->unitLinkList().empty());
    preview->SetData(card);
    EXPECT_TRUE(preview->currentViews().empty());
    EXPECT_EQ(preview->cachedViewCount(), 3) << "the goblins stay cached";
    for (auto& view : goblins) EXPECT_FALSE(view->gameObject().activeSelf()) << "and out of sight";
    EXPECT_EQ(preview->gameObject().Find("2_Name")->GetComponent<engine::UILabel>()->text(), card->nameText());
    EXPECT_FALSE(preview->gameObject().Find("3_Logo")->GetComponent<engine::UISprite>()->spriteName.empty());
}

TEST_F(InGameUnitPreviewTest, AViewWithALobbyAttackPlaysItAndTheReturnWaitsForItsLength) {
    dataDir().Write("ingameunit/LobbyUnit.json", R"({"name":"LobbyUnit","components":[{"type":"DirectingController"},
      {"type":"KrovUnitController"}],"children":[{"name":"Animator","components":[{"type":"Animator","states":[
        {"name":"idle","length":1,"loop":true},{"name":"attack","length":0.5},{"name":"lobby_attack","length":1.5}]}]}]})");
    EditRow("tabledata/110_Unit", 1, {{37, "LobbyUnit"}});
    preview->SetData(TableCard::GetData(101));
    EXPECT_EQ(States(), std::vector<std::string>{"lobby_attack"});
    // The footman's attack speed is 1.2 s, the ordinary attack clip 0.5 s and lobby_attack 1.5 s.
    // At 1.3 s a return timed by either of the first two would already have happened; at 1.6 s the
    // third has passed as well.
    RunFor(1.3);
    EXPECT_EQ(States(), std::vector<std::string>{"lobby_attack"}) << "its own length, not the attack speed";
    RunFor(0.3);
    EXPECT_EQ(States(), std::vector<std::string>{"idle"});
}

// Card 101 made to link a goblin, a footman, a unit without a row and a goblin: formation row 4 places
// the three views by their links' places, the missing unit gets neither view nor sound, each view
// sounds its unit's attack once per showing, and the return to idle waits for the longest attack
// (the footman's 1.2 s, neither the first view's nor the last's 0.8 s). The views' renderers draw on
// the unit layer, and the series background is the plain one of a unit card.
TEST_F(InGameUnitPreviewTest, EachViewSoundsItsAttackAMissingUnitLeavesItsPlaceAndTheReturnWaitsForTheLongest) {
    // Gives the named layer the number 10 that the renderer check below expects. It is defined
    // before SetData, which makes the views.
    engine().layers().Define(10, "InGameUnit");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    for (const char* clip : {"goblin_attack", "footman_attack"})
        dataDir().Write(std::string("effectsound/") + clip + ".clip", "length=10");
    dataDir().Write("texturespecial/special_background_glimmerfall.png", "");
    // Each link takes three cells from 17 on, so the unit cells are 17, 20, 23 and 26.
    EditRow("tabledata/51_Card", 101,
            {{17, "6"}, {18, "0"}, {19, "6"}, {20, "1"}, {21, "0"}, {22, "1"}, {23, "99"}, {24, "0"}, {25, "99"},
             {26, "6"}, {27, "0"}, {28, "6"}});
    ASSERT_EQ(TableUnit::GetData(99), nullptr);
    preview->SetData(TableCard::GetData(101));

    ASSERT_EQ(preview->currentViews().size(), 3u);
    // Indexed by view, not by link: the third view belongs to the fourth link and takes the fourth
    // place. Choosing the formation by the three views instead of the four links would use row 3
    // and put the first two at (0, 0.5, 0.5) and (-0.5, -0.5, -0.5).
    const std::vector<engine::Vec3> places{{-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject& view = preview->currentViews()[i]->gameObject();
        EXPECT_EQ(view.localPosition(), places[i]) << i;
        EXPECT_EQ(view.GetComponentInChildren<engine::Renderer>(true)->gameObject().layer(), 10) << i;
    }
    ExpectBackground("texturespecial/special_background_glimmerfall");
    EXPECT_EQ(Plays("goblin_attack"), 2);
    EXPECT_EQ(Plays("footman_attack"), 1);

    // At 1.0 s the goblins' own 0.8 s is over, yet they hold the attack state until the footman's
    // 1.2 s has passed too.
    RunFor(1.0);
    EXPECT_EQ(States(), std::vector<std::string>(3, "attack")) << "the footman's attack is the longest";
    RunFor(0.3);
    EXPECT_EQ(States(), std::vector<std::string>(3, "idle"));

    // The clips last 10 s and about 1.3 s has run, so the slots of the first showing are still
    // taken and the totals double.
    preview->SetData(TableCard::GetData(101));
    EXPECT_EQ(Plays("goblin_attack"), 4) << "choosing the card again sounds every view again";
    EXPECT_EQ(Plays("footman_attack"), 2);
}

// A view resource without its view controller is reported and gets no view; the
// card's other units still stand in their places.
TEST_F(InGameUnitPreviewTest, AUnitResourceWithoutItsViewControllerIsReportedAndLeftOut) {
    dataDir().Write("ingameunit/NoController.json", R"({"name":"NoController","children":[{"name":"Model"}]})");
    EditRow("tabledata/110_Unit", 1, {{37, "NoController"}});
    // Two links select formation row 2 even though one view survives. The goblin is therefore view
    // 0 but stands at the second place, x 0.5, and not at the first, x -0.5.
    EditRow("tabledata/51_Card", 101, {{17, "1"}, {18, "0"}, {19, "1"}, {20, "6"}, {21, "0"}, {22, "6"}});
    preview->SetData(TableCard::GetData(101));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[InGameUnitPreviewComponent] GetObjController, no unit view. resource= NoController"));
    ASSERT_EQ(preview->currentViews().size(), 1u);
    EXPECT_EQ(preview->currentViews()[0]->gameObject().localPosition(), engine::Vec3(0.5f, 0, 0))
        << "the goblin keeps the second place of formation row 2";
    // The children are counted after a frame has passed, so the test does not demand that the
    // unusable instance is gone the moment SetData returns.
    Step();
    EXPECT_EQ(preview->unitParent()->children().size(), 1u) << "the unusable instance is not kept";
}

// Units past the places of the lobby formation, or a unit count the formation
// has no row for, keep where their views stand.
TEST_F(InGameUnitPreviewTest, UnitsBeyondTheirFormationKeepWhereTheirViewsStand) {
    // One expected position is listed per unit, so the loop over places checks each view of the
    // case.
    struct Case {
        const char* why;
        int units;
        std::vector<engine::Vec3> places;
    };
    const Case cases[] = {
        {"row 2 has one place", 2, {{-0.5f, 0, 0}, {0, 0, 0}}},
        {"no row 5", 5, std::vector<engine::Vec3>(5, engine::Vec3(0, 0, 0))},
    };
    // Takes the second place out of row 2 and leaves (-0.5, 0, 0), so the second of two units has
    // no place and stays at the origin.
    EditRow("tabledata/57_CardLobbyFormation", 2, {{3, "-1"}, {4, "-1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::map<size_t, std::string> links;  // each link: unit, returned mana, unit stat
        // Rewrites all 12 links, cells 17 to 52, so nothing from the previous case or the sample
        // row remains. With 5 units, link 4 fills cells 29 to 31 and the links after it get -1.
        for (size_t link = 0; link < 12; ++link) {
            const bool goblin = link < static_cast<size_t>(c.units);
            links[17 + 3 * link] = links[19 + 3 * link] = goblin ? "6" : "-1";
            links[18 + 3 * link] = goblin ? "0" : "-1";
        }
        EditRow("tabledata/51_Card", 101, links);
        Reset();
        // A new component starts without views from the previous case. A reused goblin could still
        // stand at x -0.5, and since a unit without a place keeps its view's position, it would
        // miss the origin expected for 5 units.
        auto* fresh = Build(kPreview)->GetComponent<InGameUnitPreviewComponent>();
        fresh->Initialize();
        fresh->SetData(TableCard::GetData(101));
        ASSERT_EQ(fresh->currentViews().size(), static_cast<size_t>(c.units));
        for (size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(fresh->currentViews()[i]->gameObject().localPosition(), c.places[i]) << i;
    }
}

}  // namespace in_game_unit_preview_test
