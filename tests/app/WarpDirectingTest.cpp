// Training battles as krov plays them with the shipped data, watched frame by
// frame on the field: a fallen guardian marks its warp points, and a unit
// that walks to the end of its line there warps, its view hidden while it is
// away and shown again on the Middle line, with the success effect where it
// left and where it arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovCampController.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace {

using namespace krov;

// An active child of that name at local x (in field units), or none.
engine::GameObject* ShownAt(const engine::GameObject* parent, const std::string& name, int positionX) {
    // A null parent yields no match. Field units are thousandths of a scene unit, so 1500 is
    // looked for at x = 1.5, and the small tolerance absorbs float rounding. The name alone is not
    // enough, since several children may share it at different places.
    if (parent)
        for (engine::GameObject* child : parent->children())
            if (child->name() == name && child->activeSelf() &&
                std::abs(child->localPosition().x - static_cast<float>(positionX) * 0.001f) < 1e-4f)
                return child;
    return nullptr;
}

// Reads the rule of the current battle, so it is called from the watch callbacks, while a battle
// is running.
int WarpTile() { return StageManager::instance().curBattleRuleTableData()->warpTileLocation(); }

// Plays whole battles and hands each frame to a callback. The tests keep their own record between
// frames, because a warp or a fallen guardian is recognised only by comparing one frame with
// earlier ones.
class WarpDirectingTest : public testsupport::HeadlessBattleFixture {
protected:
    WarpDirectingTest() : HeadlessBattleFixture("krov-warp-directing") {}

    // `watch` sees the field after every frame, with the field's views.
    void Play(uint64_t seed, const std::function<void(const FieldUnitList&, const BattleFieldRootBase&)>& watch) {
        const auto nextFrame = [&] {
            const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current());
            // Frames without a battle manager or without a field root are passed over, so a
            // callback may use both without checking.
            if (const auto* root = engine->FindObjectOfType<BattleFieldRootBase>(); manager && root)
                watch(manager->fieldUnitList(), *root);
            clock->Advance(1.0 / engine->targetFrameRate());
            // Zero lets the battle run on to its own end, which is why RunBattle must also return
            // 0 below.
            return 0;
        };
        std::ostringstream out, err;
        // A failed ASSERT here leaves only Play, not the test that called it; the caller goes on
        // to its next statement.
        ASSERT_EQ(RunBattle(*engine, nextFrame, {"training", seed, "", ""}, out, err), 0) << err.str();
    }

    // Matches by the model's address, so the model must be the live one from the field. Inactive
    // views are searched as well, and null is returned if no view shows the model.
    KrovObjControllerBase* ViewOf(const InGameObjDataBase* model) const {
        for (KrovObjControllerBase* view : engine->FindObjectsOfType<KrovObjControllerBase>(true))
            if (view->objData() == model) return view;
        return nullptr;
    }
};

// Seen at the frame a unit starts its warp, while it is away, and at the
// frame it is back on the Middle line.
TEST_F(WarpDirectingTest, AWarpingUnitIsHiddenAndShownAgainOnTheMiddleLine) {
    // Follows one unit through its warp. The entry is made in the first frame the unit is seen in
    // the Warf state, and back is set in the first later frame it is on the field in another
    // state.
    struct Warp {
        KrovObjControllerBase* view = nullptr;
        bool left = false, hidden = false, back = false, shownAgain = false;
        double seconds = 0;  // since the last change
    };
    // Warps counts the departures, checked those whose return was seen too; both cover all seeds.
    int warps = 0, checked = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Made anew for each seed, since the sequence numbers and view pointers belong to one
        // battle.
        std::map<uint64_t, Warp> warping;
        Play(seed, [&](const FieldUnitList& field, const BattleFieldRootBase& root) {
            const double frame = 1.0 / engine->targetFrameRate();
            // Times are advanced before this frame's changes are looked at, so a warp that starts
            // or ends now still stands at 0 and gains its first frame on the next call.
            for (auto& [seq, warp] : warping) {
                warp.seconds += frame;
                const float scale = warp.view->gameObject().localScale().x;
                // The view gets 0.45 s after each change to shrink or grow, about 27 frames at 60
                // a second, before its scale counts. Both flags latch: one frame at nearly zero
                // scale while away, and one at exactly 1 after the return, are enough.
                if (!warp.back && warp.seconds > 0.45) warp.hidden = warp.hidden || scale < 0.01f;
                if (warp.back && warp.seconds > 0.45) warp.shownAgain = warp.shownAgain || scale == 1.0f;
            }
            for (const auto& [seq, object] : field) {
                const InGameObjDataBase* model = ObjDataOf(object.get());
                if (!model) continue;
                // The effect's name depends on the unit's side, and the same name is expected
                // where it leaves and where it arrives.
                const std::string success = model->isAlly() ? "UnitRevert_red_success" : "UnitRevert_blue_success";
                auto found = warping.find(seq);
                // Only a unit without an entry starts one, so the later frames of the same warp do
                // not count again. As entries stay after the return, a second warp by the same
                // unit is not followed.
                if (object->state() == UnitState::Warf && found == warping.end()) {
                    ++warps;
                    Warp& warp = warping[seq];
                    warp.view = ViewOf(model);
                    ASSERT_NE(warp.view, nullptr);
                    SCOPED_TRACE("seed " + std::to_string(seed) + " unit " + std::to_string(seq));
                    // In this first frame the model still gives the line and tile it is leaving,
                    // so the effect is looked for there, under the view's present parent.
                    EXPECT_NE(ShownAt(warp.view->gameObject().parent(), success,
                                      StageManager::instance().ConvertUnitPositionFromTileNo(
                                          !model->isAlly(), model->curLine(), model->curTileNo(), 0)),
                              nullptr)
                        << "the success effect where it leaves";
                    EXPECT_FALSE(warp.view->GetFxParentTrans(FxParentType::FX_Hit)->activeSelf());
                    // A view may have no progress bar; the check applies only where there is one.
                    if (InGameUIProgressBase* bar = warp.view->progressBar()) {
                        EXPECT_FALSE(bar->barObject()->activeSelf());
                    }
                    EXPECT_FALSE(warp.view->isMoveSoundOn());
                    warp.left = true;
                } else if (found != warping.end() && !found->second.back && object->state() != UnitState::Warf) {
                    Warp& warp = found->second;
                    SCOPED_TRACE("seed " + std::to_string(seed) + " unit " + std::to_string(seq));
                    EXPECT_EQ(model->curLine(), LineType::Middle);
                    // The view itself must have been moved under the Middle line's parent, not
                    // just the model's line number changed.
                    EXPECT_EQ(warp.view->gameObject().parent(), root.lineParent(LineType::Middle));
                    // The arrival point comes from the rule's warp tile and not from the unit's
                    // current tile.
                    EXPECT_NE(ShownAt(root.lineParent(LineType::Middle), success,
                                      StageManager::instance().ConvertUnitPositionFromTileNo(
                                          !model->isAlly(), LineType::Middle, WarpTile(), 0)),
                              nullptr)
                        << "the success effect where it arrives";
                    EXPECT_TRUE(warp.view->GetFxParentTrans(FxParentType::FX_Hit)->activeSelf());
                    if (InGameUIProgressBase* bar = warp.view->progressBar()) {
                        EXPECT_TRUE(bar->barObject()->activeSelf());
                    }
                    warp.back = true;
                    // Restarts the wait, so that the scale after the return is judged on its own
                    // 0.45 s.
                    warp.seconds = 0;
                }
            }
        });
        for (const auto& [seq, warp] : warping) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " unit " + std::to_string(seq));
            if (!warp.back) continue;  // the battle ended while it was away
            EXPECT_TRUE(warp.hidden);
            EXPECT_TRUE(warp.shownAgain);
            ++checked;
        }
    }
    // Without these two, seeds in which nobody warps, or nobody comes back, would let the test
    // pass unchecked.
    EXPECT_GT(warps, 0);
    EXPECT_GT(checked, 0);
}

// A guardian's own marker lies where it stood, the middle one (one per user)
// where the opposing units arrive on the Middle line.
TEST_F(WarpDirectingTest, AFallenGuardianMarksItsWarpPoints) {
    // Copied while the guardian stands, so that the checks made after its fall need neither its
    // model nor its view.
    struct Guardian {
        uint64_t userNo = 0;
        bool isAlly = false;
        engine::GameObject* line = nullptr;
        float x = 0;
    };
    int marked = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        std::map<uint64_t, Guardian> guardians;
        // Guardians whose marker has been checked already; a missing key reads as false, so each
        // is checked once per battle.
        std::map<uint64_t, bool> seen;
        Play(seed, [&](const FieldUnitList&, const BattleFieldRootBase& root) {
            // The guardians stand from the battle's start, where they stay.
            if (guardians.empty())
                for (KrovGuardController* view : engine->FindObjectsOfType<KrovGuardController>(true))
                    if (const InGameObjDataBase* model = view->objData())
                        guardians[model->objSeqNo()] = {model->userNo(), model->isAlly(), view->gameObject().parent(),
                                                        view->gameObject().localPosition().x};
            for (const auto& [seq, guardian] : guardians) {
                if (seen[seq] || !guardian.line) continue;
                engine::GameObject* own = nullptr;
                // The marker is a sibling of the guardian, named by its sequence number plus the
                // postfix. It counts only when active, so a marker that exists but is still hidden
                // is tried again in the next frame.
                for (engine::GameObject* child : guardian.line->children())
                    if (child->name() == std::to_string(seq) + KrovGuardController::WARP_POST_FIX && child->activeSelf())
                        own = child;
                if (!own) continue;
                seen[seq] = true;
                ++marked;
                SCOPED_TRACE("seed " + std::to_string(seed) + " guardian " + std::to_string(seq));
                // Both x values are local to the same line parent, so they can be compared
                // directly.
                EXPECT_FLOAT_EQ(own->localPosition().x, guardian.x);
                // The side flag is the guardian's own, while the warping units above pass the
                // opposite of theirs. The two agree: an allied guardian gives true, and so does an
                // enemy unit, which places the marker where that unit arrives.
                EXPECT_NE(ShownAt(root.lineParent(LineType::Middle),
                                  std::to_string(guardian.userNo) + KrovGuardController::MIDDLE_WARP_POST_FIX,
                                  StageManager::instance().ConvertUnitPositionFromTileNo(
                                      guardian.isAlly, LineType::Middle, WarpTile(), 0)),
                          nullptr);
            }
        });
    }
    // At least one guardian must have fallen and shown its marker in the eight battles, or nothing
    // was checked.
    EXPECT_GT(marked, 0);
}

}  // namespace
