/*
 * Checks how a single tile shows its owner, its pending change and its summon mark, without
 * loading a battle scene. Most tests get a set-up tile from MakeTile, start an animation with
 * SetTileChangedResult or StartChangeTileDireting, and advance time with Step or RunFor before
 * reading sprite names, alpha and scale. Tests that need another tile type, a changed layout or an
 * object without children build the tile themselves, since SetTileInfo fixes those things at its
 * first call. Frame counts are turned into seconds at 30 frames per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FieldSceneFixture.h"
#include "battle/field/roots/InGameTile.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

class InGameTileTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    }
    // Stores the battle mode before the tile is created and set up, so that the tile finds the
    // wanted mode from the start. The tile comes back with a type, line and number but no owner.
    InGameTile* MakeTile(BattleModeType mode = BattleModeType::Ladder) {
        StorageBattle::instance().SetBattleModeAndRule(mode, 1);
        engine::GameObject* object = ResourceLoader::CreatePrefab("InGameTile/Tile_1_upper_0", engine::Vec3{}, false);
        InGameTile* tile = object->GetComponent<InGameTile>();
        tile->SetTileInfo(InGameTile::TileType::UnitLine, LineType::Middle, 3);
        return tile;
    }
};

TEST_F(InGameTileTest, EachModeShowsItsOwnersSpriteAndANeutralTileShowsNone) {
    struct Case {
        BattleModeType mode;
        TeamDirection owner;
        // Picks the fixed variant of the owner's sprite, as in the Ladder row for TEAM_RIGHT.
        bool isFixed;
        const char* sprite;  // none: hidden
    };
    const Case cases[] = {
        {BattleModeType::Ladder, TeamDirection::NONE_TD, false, nullptr},
        {BattleModeType::Ladder, TeamDirection::TEAM_LEFT, false, "blueteam_tile"},
        {BattleModeType::Ladder, TeamDirection::TEAM_RIGHT, true, "redteam_fixed_tile"},
        {BattleModeType::League, TeamDirection::TEAM_LEFT, false, "League_tile_blue"},
        {BattleModeType::League, TeamDirection::TEAM_RIGHT, false, "League_tile_red"},
        {BattleModeType::GoldRush, TeamDirection::TEAM_LEFT, false, "blueteam_gold_blue"},
        {BattleModeType::GoldRush, TeamDirection::TEAM_RIGHT, false, "redteam_tile"},
    };
    for (const Case& c : cases) {
        InGameTile* tile = MakeTile(c.mode);
        tile->SetTileChangedResult(c.owner, c.isFixed);
        Step();
        SCOPED_TRACE(EnumName(c.mode) + " " + EnumName(c.owner));
        // The expected visibility follows from the table: a null sprite means the object must be
        // off, and its name is then left unchecked.
        EXPECT_EQ(tile->tileSprite()->gameObject().activeSelf(), c.sprite != nullptr);
        if (c.sprite) {
            EXPECT_EQ(tile->tileSprite()->spriteName, c.sprite);
        }
    }
}

TEST_F(InGameTileTest, AShownTileFadesInFromHalfAndAHiddenOneFromZero) {
    InGameTile* tile = MakeTile();
    Step();
    // The fade's first frame runs at once, with this frame's time.
    const float firstStep = engine().deltaTime() / 0.3f;
    tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    // No Step comes between setting the owner and this check, because the call itself already
    // applies the first part of the fade.
    EXPECT_NEAR(tile->tileSprite()->color.a, firstStep, 1e-5);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(tile->tileSprite()->color.a, 1);
    tile->SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    // The tile is already visible here, so the fade covers only the upper half of the range: 0.5 +
    // 0.5 * 0.111 is about 0.556 after the first frame.
    EXPECT_NEAR(tile->tileSprite()->color.a, 0.5f + 0.5f * firstStep, 1e-5);
    EXPECT_EQ(tile->tileSprite()->spriteName, "redteam_tile");
}

TEST_F(InGameTileTest, TheChangeMarkRunsOnceUntilTheNewOwnerIsShown) {
    InGameTile* tile = MakeTile();
    tile->StartChangeTileDireting();
    RunFor(0.1);
    const float alpha = tile->changeTileDirectingSprite()->color.a;
    EXPECT_GT(alpha, 0);
    tile->StartChangeTileDireting();
    Step();
    // A restarted fade would drop back towards zero and fall below the alpha noted before the
    // second call.
    EXPECT_GE(tile->changeTileDirectingSprite()->color.a, alpha) << "a second start does not restart the fade";
    RunFor(1.0);
    EXPECT_TRUE(tile->changeTileDirectingSprite()->gameObject().activeSelf()) << "it pulses while waiting";
    tile->SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    // Leaves time for a running pulse to end, since the mark is not hidden at the moment the owner
    // is set.
    RunFor(0.5);
    EXPECT_FALSE(tile->isWaitingTileChangeResultDirectingPlay());
    EXPECT_FALSE(tile->changeTileDirectingSprite()->gameObject().activeSelf());
}

// The new owner shown while the mark still fades in: the fade runs to its
// end and the mark goes at the first pulse check after it.
TEST_F(InGameTileTest, AnOwnerShownDuringTheFadeInLetsTheFadeFinishThenHidesTheMark) {
    InGameTile* tile = MakeTile();
    tile->StartChangeTileDireting();
    RunFor(0.1);
    // Guards the premise: 0.7 is the alpha at which the fade-in ends, so a lower value proves the
    // owner arrives midway.
    ASSERT_LT(tile->changeTileDirectingSprite()->color.a, 0.7f);
    tile->SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    float brightest = 0;
    int shownFrames = 0;
    // The limit of 60 frames ends the loop even if the mark never goes away. Alpha is read before
    // the Step, so the full 0.7 must be seen on a frame where the mark is still active.
    while (tile->changeTileDirectingSprite()->gameObject().activeSelf() && shownFrames < 60) {
        brightest = std::max(brightest, tile->changeTileDirectingSprite()->color.a);
        Step();
        ++shownFrames;
    }
    EXPECT_FLOAT_EQ(brightest, 0.7f) << "the fade-in completes";
    EXPECT_LT(shownFrames, 60) << "then the mark is hidden";
    // The pulse works on the scale, so a scale still at 1 shows that none had begun.
    EXPECT_FLOAT_EQ(tile->changeTileDirectingSprite()->gameObject().localScale().x, 1) << "hidden before any pulse";
}

// The summon mark of either kind of tile names whether a card may be placed.
TEST_F(InGameTileTest, TheSummonMarkShowsWhetherPlacingIsAllowed) {
    // Runs the same checks on both types, because the mark is made during set-up and the type is
    // given there.
    for (auto type : {InGameTile::TileType::UnitLine, InGameTile::TileType::BuildingLine}) {
        engine::GameObject* object = ResourceLoader::CreatePrefab("InGameTile/Tile_1_upper_0", engine::Vec3{}, false);
        InGameTile* tile = object->GetComponent<InGameTile>();
        tile->SetTileInfo(type, LineType::Top, 0);
        engine::SpriteRenderer* mark = tile->summonPossibleDirectingSprite();
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->gameObject().activeSelf()) << "hidden at set-up";
        tile->SetSummonTileDirecting(true);
        EXPECT_EQ(mark->spriteName, "ingame_Summoned_Positioning_tile_1");
        EXPECT_TRUE(mark->gameObject().activeSelf());
        tile->SetSummonTileDirecting(false);
        EXPECT_EQ(mark->spriteName, "ingame_Summoned_Positioning_tile_2");
        tile->SummonTileDirectingOFF();
        EXPECT_FALSE(mark->gameObject().activeSelf());
    }
}

// A change announced again once the owner was shown, while the earlier
// mark still fades in, runs as one mark: it pulses as a mark started alone.
TEST_F(InGameTileTest, AChangeMarkStartedAgainWhileTheEarlierOneFadesInRunsAlone) {
    InGameTile* again = MakeTile();
    InGameTile* alone = MakeTile();
    again->StartChangeTileDireting();
    RunFor(0.1);
    again->SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    Step();
    // The waiting state must have ended before the second start, because a start during the wait
    // is ignored.
    ASSERT_FALSE(again->isWaitingTileChangeResultDirectingPlay());
    again->StartChangeTileDireting();
    alone->StartChangeTileDireting();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const engine::GameObject& mark = again->changeTileDirectingSprite()->gameObject();
        const engine::GameObject& reference = alone->changeTileDirectingSprite()->gameObject();
        ASSERT_FLOAT_EQ(mark.localScale().x, reference.localScale().x) << "frame " << frame;
        ASSERT_FLOAT_EQ(again->changeTileDirectingSprite()->color.a, alone->changeTileDirectingSprite()->color.a);
    }
}

// Set-up is once per tile object, also when its first type was none.
TEST_F(InGameTileTest, ATileFirstSetUpWithoutATypeIsNotSetUpAgain) {
    engine::GameObject* object = ResourceLoader::CreatePrefab("InGameTile/Tile_1_upper_0", engine::Vec3{}, false);
    InGameTile* tile = object->GetComponent<InGameTile>();
    // Counted before the first SetTileInfo, so children added by either call would show up.
    const int children = object->childCount();
    tile->SetTileInfo(InGameTile::TileType::None, LineType::Middle, 3);
    // The second call still updates the type and the number, from 3 to 4, but creates nothing, so
    // both sprites stay null.
    tile->SetTileInfo(InGameTile::TileType::UnitLine, LineType::Middle, 4);
    EXPECT_EQ(tile->tileType(), InGameTile::TileType::UnitLine);
    EXPECT_EQ(tile->tileNo(), 4);
    EXPECT_EQ(object->childCount(), children) << "no directing objects made";
    EXPECT_EQ(tile->tileSprite(), nullptr);
    EXPECT_EQ(tile->changeTileDirectingSprite(), nullptr);
    // With no sprites to drive, both calls must still work, and the owner must be stored all the
    // same.
    tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    tile->StartChangeTileDireting();
    Step();
    EXPECT_EQ(tile->tileTeamDirection(), TeamDirection::TEAM_LEFT);
}

// The owner's sprite swells a tenth above the scale it had at set-up and
// settles back on it, whatever that scale is.
TEST_F(InGameTileTest, TheOwnersSpriteSwellsATenthAboveItsSetUpScaleAndSettlesBack) {
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 1);
    engine::GameObject* object = ResourceLoader::CreatePrefab("InGameTile/Tile_1_upper_0", engine::Vec3{}, false);
    const engine::Vec3 setUpScale{2, 3, 1};
    // Scaled before SetTileInfo, which takes the resting scale from the layout. Unequal x and y
    // reveal an animation that settles on a uniform scale or on 1.
    object->GetChild(0)->SetLocalScale(setUpScale);
    InGameTile* tile = object->GetComponent<InGameTile>();
    tile->SetTileInfo(InGameTile::TileType::UnitLine, LineType::Middle, 3);
    tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    const engine::GameObject& sprite = tile->tileSprite()->gameObject();
    float widest = 0;
    // Fifteen frames are half a second, enough for the whole swell and return. The widest x should
    // be 2 * 1.1 = 2.2.
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        widest = std::max(widest, sprite.localScale().x);
    }
    EXPECT_NEAR(widest, setUpScale.x * 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(sprite.localScale().x, setUpScale.x);
    EXPECT_FLOAT_EQ(sprite.localScale().y, setUpScale.y);
}

// While it waits for the new owner the mark swells to twice its size and
// shrinks back, turning about every quarter second.
TEST_F(InGameTileTest, TheWaitingMarkPulsesBetweenItsSizeAndTwiceIt) {
    InGameTile* tile = MakeTile();
    tile->StartChangeTileDireting();
    // Runs past the fade-in, as the alpha of 0.7 confirms, so that what follows measures the pulse
    // alone.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(tile->changeTileDirectingSprite()->color.a, 0.7f);
    const engine::GameObject& mark = tile->changeTileDirectingSprite()->gameObject();
    std::vector<int> turns;  // frames where the scale changes direction
    float last = mark.localScale().x, widest = 0, narrowest = 10;
    int lastDirection = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float now = mark.localScale().x;
        widest = std::max(widest, now);
        // Starts counting after the first recorded turn, so the value has to come from the moving
        // mark and not from its resting size before the pulse.
        if (!turns.empty()) narrowest = std::min(narrowest, now);
        const int direction = now > last ? 1 : now < last ? -1 : 0;
        // Frames without movement are skipped, so a pause at either end is not taken for a turn.
        // The first movement counts as one, because no direction is known yet.
        if (direction != 0 && direction != lastDirection) {
            turns.push_back(frame);
            lastDirection = direction;
        }
        last = now;
    }
    EXPECT_NEAR(widest, 2, 0.01f);
    EXPECT_NEAR(narrowest, 1, 0.01f);
    // Sixty frames are two seconds, which holds about eight half periods of 0.25 seconds; six
    // leaves room for where the measurement begins.
    ASSERT_GE(turns.size(), 6u);
    for (size_t i = 1; i < turns.size(); ++i) {
        const double halfPeriod = (turns[i] - turns[i - 1]) / 30.0;
        // A quarter second is 7.5 frames, so turns fall 7 or 8 frames apart, which gives 0.233 or
        // 0.267. The tolerance accepts both and rejects 6 or 9 frames, which are off by 0.05.
        EXPECT_NEAR(halfPeriod, 0.25, 0.034) << "turn " << i;
    }
}

// A long frame (a hitch, a fast replay) carries the pulse past its half
// period at once: the mark reaches its target and goes no further, never
// past twice its size nor below its own, let alone mirrored.
TEST_F(InGameTileTest, ALongFrameTakesTheWaitingMarkToItsTargetAndNoFurther) {
    // All three lengths exceed the 0.25 second half period. Without a limit, a linear pulse would
    // reach 1 + 0.3 / 0.25 = 2.2 on the shortest, and on the longest would shrink from 2 to -2.
    for (const double longFrame : {0.3, 0.6, 1.0}) {
        SCOPED_TRACE(longFrame);
        InGameTile* tile = MakeTile();
        tile->StartChangeTileDireting();
        RunFor(0.35);
        const engine::GameObject& mark = tile->changeTileDirectingSprite()->gameObject();
        for (int frame = 0; frame < 8; ++frame) {
            // Long frames fall on even counts with a normal one after each, so the mark is checked
            // both right after a jump and as it moves on.
            Step(frame % 2 ? 1.0 / 30 : longFrame);
            EXPECT_GE(mark.localScale().x, 1 - 1e-5f) << "frame " << frame;
            EXPECT_LE(mark.localScale().x, 2 + 1e-5f) << "frame " << frame;
        }
    }
}

// A tile layout without its sprite part still takes its owner, with nothing
// to show it on, and its change mark still runs.
TEST_F(InGameTileTest, ATileLayoutWithoutItsSpritePartTakesItsOwnerUnshown) {
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 1);
    // A new object with only the tile component has no child to supply the owner's sprite. Unlike
    // a first set-up with type None, this one has a real type, so the change mark is still
    // created.
    InGameTile* tile = engine::GameObject::Create("bare tile")->AddComponent<InGameTile>();
    tile->SetTileInfo(InGameTile::TileType::UnitLine, LineType::Middle, 0);
    ASSERT_EQ(tile->tileSprite(), nullptr);
    tile->StartChangeTileDireting();
    RunFor(0.2);
    tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    RunFor(0.5);
    EXPECT_EQ(tile->tileTeamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_FALSE(tile->isWaitingTileChangeResultDirectingPlay());
    ASSERT_NE(tile->changeTileDirectingSprite(), nullptr);
    EXPECT_FALSE(tile->changeTileDirectingSprite()->gameObject().activeSelf()) << "the owner ends the mark";
}

TEST_F(InGameTileTest, AnInactiveTileOnlyStoresItsOwner) {
    InGameTile* tile = MakeTile();
    tile->gameObject().SetActive(false);
    tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    EXPECT_EQ(tile->tileTeamDirection(), TeamDirection::TEAM_LEFT);
    // Reads the sprite object's own flag, so false means the tile did not switch it on, and not
    // merely that its parent is inactive.
    EXPECT_FALSE(tile->tileSprite()->gameObject().activeSelf());
}

}  // namespace
