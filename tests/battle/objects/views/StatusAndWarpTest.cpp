/*
 * Checks how a unit's view shows the status effects its model carries, where effects are anchored,
 * and how the view hides and reappears during a warp. Tests change the model's effects, call
 * OnStatusEffect, and read the directings, the animator's speed or the sprite's tint. FakePool
 * supplies the directings and effects and keeps them for inspection. Several tests turn on one
 * rule: a view may end a directing only while that directing still sits under it, since the pool
 * can pass it to another object. The warp tests run from the Warf state to OnWarfFinish and
 * compare effect positions with the stage's tiles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/views/FieldViewPool.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/core/TableErrors.h"
#include "widgets/effects/DirectingController.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;

// Hands out a free directing of the key as the battle's pool does (one not
// shown), else a new one; none for keys it cannot make.
class FakePool : public FieldViewPool {
public:
    // Makes a new object on each call, hidden and without a parent. The view has to place it and
    // switch it on, so ShownEffectsX finds only effects the view really showed.
    engine::GameObject* GetIngameEffectObject(const std::string& key, const std::string&, engine::GameObject*,
                                              bool) override {
        effectKeys.push_back(key);
        engine::GameObject* effect = engine::GameObject::Create(key);
        effect->SetActive(false);
        effects.push_back(effect);
        return effect;
    }
    StatusEffectDirecting* GetIngameStatusEffectObjectList(const std::string& key, const std::string&,
                                                           engine::GameObject* parent) override {
        // Row 905 names this key, which gives the tests an effect that is carried but has no
        // directing.
        if (key == "FX_Missing") return nullptr;
        // Free means not active in the hierarchy, so a directing under a hidden view counts as
        // free even if its own flag is still on.
        for (StatusEffectDirecting* free : made)
            if (free->gameObject().name() == key && !free->gameObject().activeInHierarchy()) {
                // Taking a free directing only moves it to the new parent. The view that had it
                // before is not told and may still list it, which is the case the tests on
                // rebinding cover.
                free->SetParentTransform(parent);
                return free;
            }
        auto* directing = engine::GameObject::Create(key)->AddComponent<StatusEffectDirecting>();
        directing->SetParentTransform(parent);
        made.push_back(directing);
        return directing;
    }
    // In order of creation, so made[0] is the first directing a test caused. A reused directing is
    // not added again, and the size therefore counts new ones only.
    std::vector<StatusEffectDirecting*> made;
    std::vector<std::string> effectKeys;
    std::vector<engine::GameObject*> effects;
};

class StatusAndWarpTest : public testsupport::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Effects by move-speed rate; 905 has no directing resource.
        std::string sheet =
            "no\tspecialDamage\tspecialBuildingDamage\tcardInfoDurationValue\tstatusEffectDuration\t"
            "statusEffectApplyTime\treStartTime\tdamageValue\tmoveSpeedRate\tattackSpeedRate\tmagnetMovePos\t"
            "knockbackPow\tprefabName\tstatusShaderR\tstatusShaderG\tstatusShaderB\n";
        // 906 tints its object red.
        for (const auto& [no, rate, prefab, shader] :
             std::vector<std::tuple<int, const char*, const char*, const char*>>{
                 {901, "0.7", "FX_Slow", "0\t0\t0"}, {902, "0.9", "FX_Chill", "0\t0\t0"},
                 {903, "1.2", "FX_Haste", "0\t0\t0"}, {904, "1.5", "FX_Rush", "0\t0\t0"},
                 {905, "0.5", "FX_Missing", "0\t0\t0"}, {906, "1", "FX_Glow", "255\t0\t0"}})
            sheet += std::to_string(no) + "\t0\t0\t2\t2\t0\t0\t0\t" + rate + "\t1\t0\t0\t" + prefab + "\t" + shader + "\n";
        // Each row has sixteen cells to match the header. Row 901 reads 901, 0, 0, 2, 2, 0, 0, 0,
        // 0.7, 1, 0, 0, FX_Slow, 0, 0, 0, which puts 0.7 under moveSpeedRate and FX_Slow under
        // prefabName.
        WriteSheet("tabledata/117_UnitStatusEffect", sheet);
        // Installed before the view is built and bound, so the view's requests go to the fake.
        FieldViewPool::Install(pool);
        view = MakeObjView<KrovObjControllerBase>(true);
        model = std::make_shared<LinedFieldObject>(1, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                   LineType::Top, 1);
        view->Init(model);
    }
    // The row is dereferenced unchecked, so dataNo must be one of the numbers in the sheet, 901 to
    // 906.
    static StatusEffect Effect(int dataNo, int64_t startTicks = 0) {
        return StatusEffect(2, 2, *TableUnitStatusEffect::GetData(dataNo), 0, startTicks, 0);
    }
    // Gives the animator speed for exactly the given effects. Only Slow, Increase and Stun are
    // cleared first; another type, such as Fear, would stay carried into the next call, so a case
    // using one has to come last.
    float Speed(const std::map<UnitStatusEffectType, int>& effects) {
        for (auto type : {UnitStatusEffectType::Slow, UnitStatusEffectType::Increase, UnitStatusEffectType::Stun})
            model->Lose(type);
        for (const auto& [type, dataNo] : effects) model->Carry(type, Effect(dataNo));
        view->OnStatusEffect();
        return animator->speed();
    }

    std::shared_ptr<FakePool> pool = std::make_shared<FakePool>();
    KrovObjControllerBase* view = nullptr;
    std::shared_ptr<LinedFieldObject> model;
};

// The rate decides whether an effect slows or hastes, not its type. Of several slows the strongest
// counts: 0.7 and 0.9 give 0.7, not their product. Of several hastes the largest counts: 1.2 and
// 1.5 give 1.5. One of each is summed around 1: 0.7 + 1.5 - 1 = 1.2. Row 905 has rate 0.5, but
// without a directing the speed stays 1.
TEST_F(StatusAndWarpTest, SlowsAndHastesOffsetEachOther) {
    using T = UnitStatusEffectType;
    EXPECT_FLOAT_EQ(Speed({{T::Slow, 901}, {T::Stun, 902}}), 0.7f);
    EXPECT_FLOAT_EQ(Speed({{T::Slow, 903}, {T::Increase, 904}}), 1.5f);
    EXPECT_FLOAT_EQ(Speed({{T::Slow, 901}, {T::Increase, 904}}), 1.2f);
    EXPECT_FLOAT_EQ(Speed({{T::Fear, 905}}), 1.0f) << "an effect without a directing does not slow the view";
}

TEST_F(StatusAndWarpTest, ShownTypesOnlyRefreshAndEndedOnesAreDropped) {
    model->Carry(UnitStatusEffectType::Slow, Effect(901));
    view->OnStatusEffect();
    ASSERT_EQ(pool->made.size(), 1u);
    StatusEffectDirecting* slow = pool->made[0];
    EXPECT_TRUE(slow->gameObject().activeSelf());

    StatusEffect again = Effect(901);
    // Changes the timing on a copy, so the directing shows the new duration only if OnStatusEffect
    // passes it on.
    again.ReSettingStatusEffect(0, 5, 0);
    model->Carry(UnitStatusEffectType::Slow, again);
    view->OnStatusEffect();
    EXPECT_EQ(pool->made.size(), 1u) << "the same type keeps its directing";
    EXPECT_EQ(slow->durationTicks(), again.durationTicks());

    model->Lose(UnitStatusEffectType::Slow);
    view->OnStatusEffect();
    EXPECT_FALSE(slow->gameObject().activeSelf());
    // Find still returns an entry for the type, but the entry is empty. Code walking the list must
    // expect such empty places.
    EXPECT_FALSE(*view->statusEffectDirectings().Find(UnitStatusEffectType::Slow));
}

// An ended type keeps its place, and a type shown again returns to it.
TEST_F(StatusAndWarpTest, DirectingsStayInTheOrderTheirTypesWereFirstShown) {
    using T = UnitStatusEffectType;
    // Lists the types of empty entries too, which is what lets the test see the place an ended
    // type keeps.
    const auto types = [&] {
        std::vector<T> listed;
        for (const auto& [type, directing] : view->statusEffectDirectings()) listed.push_back(type);
        return listed;
    };
    model->Carry(T::Increase, Effect(904));
    view->OnStatusEffect();
    model->Carry(T::Slow, Effect(901));
    view->OnStatusEffect();
    EXPECT_EQ(types(), (std::vector<T>{T::Increase, T::Slow}));
    model->Lose(T::Increase);
    view->OnStatusEffect();
    // Increase comes back while Slow is still shown. Were its entry erased and added anew, the
    // order would now be Slow, Increase.
    model->Carry(T::Increase, Effect(904));
    view->OnStatusEffect();
    EXPECT_EQ(types(), (std::vector<T>{T::Increase, T::Slow}));
}

// An effect whose row left the sheet after it was made: its resource name
// cannot be read, which is logged and fails the change rather than reading
// a row that is not there.
TEST_F(StatusAndWarpTest, AnEffectWhoseRowIsGoneIsLoggedAndFailsTheChange) {
    // The effect is made while row 901 still exists and keeps that number after the sheet is
    // replaced.
    model->Carry(UnitStatusEffectType::Slow, Effect(901));
    WriteSheet("tabledata/117_UnitStatusEffect", "no\tsd\tsbd\tinfo\tdur\tapply\trestart\tdmg\tmove\tatk\tmagnet\t"
                                                 "knock\tprefab\tr\tg\tb\n");
    // Follows the new sheet, which has a header and no rows, so that the next lookup of 901 fails.
    Reset();
    engine::LogCapture log;
    EXPECT_THROW(view->OnStatusEffect(), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 901"));
    // The failure comes before the pool is asked, so no directing is left without an owner.
    EXPECT_TRUE(pool->made.empty());
}

TEST_F(StatusAndWarpTest, ADirectingTakenByAnotherObjectIsForgottenNotEnded) {
    model->Carry(UnitStatusEffectType::Slow, Effect(901));
    view->OnStatusEffect();
    StatusEffectDirecting* slow = pool->made.at(0);
    // Only the parent changes. The view's entry still points at the directing, and the new parent
    // is the sole sign that it now belongs to someone else.
    slow->SetParentTransform(engine::GameObject::Create("other view"));
    model->Lose(UnitStatusEffectType::Slow);
    view->OnStatusEffect();
    // Losing the effect empties the view's entry but leaves the directing shown for its new owner.
    EXPECT_TRUE(slow->gameObject().activeSelf());
    EXPECT_FALSE(*view->statusEffectDirectings().Find(UnitStatusEffectType::Slow));
}

// Two more ways a view lets go of its directings, removal of its unit and a new Init, must respect
// the same change of parent.
TEST_F(StatusAndWarpTest, ARemovedOrBoundAgainViewLeavesADirectingAnotherObjectTook) {
    using Act = std::function<void(KrovObjControllerBase&, LinedFieldObject&)>;
    const std::pair<const char*, Act> cases[] = {
        {"removed", [](KrovObjControllerBase&, LinedFieldObject& m) { m.ChangeState(UnitState::Remove); }},
        {"bound again",
         [](KrovObjControllerBase& v, LinedFieldObject&) {
             v.Init(std::make_shared<LinedFieldObject>(30, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                       LineType::Top, 1));
         }},
    };
    // The rounds use models 11 and 12, apart from model 1 of SetUp and model 30 of the second
    // case.
    uint64_t seq = 10;
    for (const auto& [what, act] : cases) {
        // Each round needs a view of its own. The directing of the first round is still active
        // under its "other view", so the pool does not count it as free and makes a new one for
        // the second.
        auto* shown = MakeObjView<KrovObjControllerBase>(true);
        auto shownModel = std::make_shared<LinedFieldObject>(++seq, UnitSummonType::Unit,
                                                             Protocol::TeamDirection::TEAM_LEFT, LineType::Top, 1);
        shown->Init(shownModel);
        shownModel->Carry(UnitStatusEffectType::Slow, Effect(901));
        shown->OnStatusEffect();
        StatusEffectDirecting* slow = shown->statusEffectDirectings().Find(UnitStatusEffectType::Slow)->get();
        // An empty entry here would mean the effect was never shown, and the next line would
        // dereference null.
        ASSERT_NE(slow, nullptr);
        slow->SetParentTransform(engine::GameObject::Create("other view"));
        act(*shown, *shownModel);
        EXPECT_TRUE(slow->gameObject().activeSelf()) << what;
        shown->RemoveObject();
    }
}

TEST_F(StatusAndWarpTest, TheTintIsTheIncreaseColourElseGreyInRangeElseBlack) {
    auto* sprite = display->AddComponent<engine::SpriteRenderer>();
    view->gameObject().AddComponent<DirectingController>();
    // Run again now that the sprite renderer and the directing controller have been added, before
    // any step changes the tint.
    view->SetUp();
    // Red is the shader colour of row 906, 255, 0, 0, scaled to the range 0 to 1.
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, black{0, 0, 0, 1}, red{1, 0, 0, 1};
    const auto increase = [&](bool carried) {
        if (carried)
            model->Carry(UnitStatusEffectType::Increase, Effect(906));
        else
            model->Lose(UnitStatusEffectType::Increase);
        view->OnStatusEffect();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        engine::Color tint;
    };
    // The steps build on each other and must stay in this order. Entering range paints grey even
    // over a carried Increase; leaving it brings the red back, or black when no Increase is
    // carried. Ending a blink restores the tint that is due at that moment rather than plain
    // black.
    const Step steps[] = {
        {"range in", [&] { view->SetActiveSummonUnitAttackRangeIn(true); }, grey},
        {"blink off in range", [&] { view->SetColorBlink(false, BlinkColorType::Red); }, grey},
        {"range out", [&] { view->SetActiveSummonUnitAttackRangeIn(false); }, black},
        {"increase", [&] { increase(true); }, red},
        {"range in over increase", [&] { view->SetActiveSummonUnitAttackRangeIn(true); }, grey},
        {"range out with increase", [&] { view->SetActiveSummonUnitAttackRangeIn(false); }, red},
        {"blink off with increase", [&] { view->SetColorBlink(false, BlinkColorType::Red); }, red},
        {"increase over", [&] { increase(false); }, black},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(sprite->color, step.tint) << step.what;
    }
}

TEST_F(StatusAndWarpTest, BoundAgainAViewEndsTheDirectingsItStillHolds) {
    model->Carry(UnitStatusEffectType::Slow, Effect(901));
    view->OnStatusEffect();
    StatusEffectDirecting* slow = pool->made.at(0);
    // The directing stays listed and under this view, so it is left to the next Init to end it.
    view->DestroyThisObject();  // as a camp returns, without ending them
    view->gameObject().SetActive(true);
    view->Init(std::make_shared<LinedFieldObject>(2, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                  LineType::Top, 1));
    EXPECT_FALSE(slow->gameObject().activeSelf());
    // A new binding clears the list entirely, unlike a single ended effect, whose empty entry
    // stays.
    EXPECT_TRUE(view->statusEffectDirectings().empty());
}

// The pool hands an ended directing to the next unit that needs one while
// the view that ended it still lists it: that view, bound again, must not
// end it on the unit that now shows it.
TEST_F(StatusAndWarpTest, BoundAgainAViewLeavesTheDirectingsThePoolGaveAnotherUnit) {
    model->Carry(UnitStatusEffectType::Slow, Effect(901));
    view->OnStatusEffect();
    StatusEffectDirecting* slow = pool->made.at(0);
    model->ChangeState(UnitState::Remove);
    // Long enough for the removed unit's view to go out of use; the check below makes sure of it.
    RunFor(3.1);
    ASSERT_FALSE(view->InUse());

    auto* second = MakeObjView<KrovObjControllerBase>(true);
    auto secondModel = std::make_shared<LinedFieldObject>(2, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                          LineType::Top, 1);
    second->Init(secondModel);
    secondModel->Carry(UnitStatusEffectType::Slow, Effect(901));
    second->OnStatusEffect();
    // Confirms the situation the test is about: the pool reused the first view's directing instead
    // of making a second one.
    ASSERT_EQ(second->statusEffectDirectings().Find(UnitStatusEffectType::Slow)->get(), slow);

    view->gameObject().SetActive(true);
    // The first view binds a new model while the directing sits under the second. It must drop its
    // old list without switching the directing off.
    view->Init(std::make_shared<LinedFieldObject>(3, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                  LineType::Top, 1));
    EXPECT_TRUE(slow->gameObject().activeSelf()) << "the second unit still shows its slow";
    EXPECT_TRUE(view->statusEffectDirectings().empty());
}

TEST_F(StatusAndWarpTest, EffectAnchorsAreTheNamedChildrenOfTheEffectsRootOrElseTheViewItself) {
    engine::GameObject* fxRoot = view->gameObject().Find("Animator/FX_Root");
    ASSERT_NE(fxRoot, nullptr);
    // FX_Root holds an FX_Hit child, so that type gets its own anchor. The other types listed here
    // have no child of their name and fall back to the view's object.
    const std::pair<FxParentType, engine::GameObject*> anchors[] = {
        {FxParentType::None, &view->gameObject()},      {FxParentType::FX_Top, &view->gameObject()},
        {FxParentType::FX_Hit, fxRoot->Find("FX_Hit")}, {FxParentType::FX_Center, &view->gameObject()},
        {FxParentType::FX_Shield, &view->gameObject()},
    };
    for (const auto& [type, anchor] : anchors) EXPECT_EQ(view->GetFxParentTrans(type), anchor) << EnumName(type);

    // A second root of the same name is not searched: the first one holds the anchors.
    auto* bare = MakeObjView<KrovObjControllerBase>();
    engine::GameObject* animatorObject = bare->gameObject().Find("Animator");
    // The first FX_Root stays empty and the second gets the FX_Top child. A search through both
    // would find it, so the fallback to the view shows that only the first is used.
    engine::GameObject::Create("FX_Root")->SetParent(animatorObject);
    engine::GameObject* second = engine::GameObject::Create("FX_Root");
    second->SetParent(animatorObject);
    engine::GameObject::Create("FX_Top")->SetParent(second);
    bare->Init(std::make_shared<LinedFieldObject>(2, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                                  LineType::Top, 1));
    EXPECT_EQ(bare->GetFxParentTrans(FxParentType::FX_Top), &bare->gameObject());
}

// Null and the fallback mean different things. A type in the list yields an object once the view
// has been bound, if need be the view itself. Before the first Init, even the existing FX_Hit
// yields null, as do Count and -1 at any time, so callers that may pass these have to check.
TEST_F(StatusAndWarpTest, EffectAnchorsAreNoneBeforeTheFirstBindingAndForTypesOutsideTheList) {
    auto* unbound = MakeObjView<KrovObjControllerBase>(true);
    EXPECT_EQ(unbound->GetFxParentTrans(FxParentType::FX_Hit), nullptr);
    EXPECT_EQ(view->GetFxParentTrans(FxParentType::Count), nullptr);
    EXPECT_EQ(view->GetFxParentTrans(static_cast<FxParentType>(-1)), nullptr);
    EXPECT_NE(view->GetFxParentTrans(FxParentType::FX_Bullet), nullptr);
}

// A warping unit's view, with its directing controller, bar and animator.
class WarpTest : public StatusAndWarpTest {
protected:
    // Holds what belongs to one warping view. The animator is not among it: the fixture's own
    // pointer serves, and it follows the view built last.
    struct Warping {
        KrovObjControllerBase* view;
        std::shared_ptr<LinedFieldObject> model;
        engine::SpriteRenderer* sprite;
        engine::GameObject* bar;
    };
    // Builds a complete view and binds it last. MakeObjView comes first because the sprite and the
    // states go onto the display and animator of the new view; SetUp, the bar and the model's
    // position are all in place before Init.
    Warping MakeWarping(Protocol::TeamDirection team) {
        auto* warpingView = MakeObjView<KrovObjControllerBase>(true);
        auto* sprite = display->AddComponent<engine::SpriteRenderer>();
        // Adds a state for every entry of aniList, so the view can switch to any of them,
        // including the Idle expected when a warp starts.
        for (const auto& [state, name] : KrovObjControllerBase::aniList())
            animator->AddState({engine::AnimationClipInfo{name, 0.8f, false, {}}, 1});
        warpingView->gameObject().AddComponent<DirectingController>();
        warpingView->SetUp();
        auto* progress = engine::GameObject::Create("bar")->AddComponent<testsupport::PlainBar>();
        warpingView->SetProgressBar(progress);
        auto warping = std::make_shared<LinedFieldObject>(2, UnitSummonType::Unit, team, LineType::Top, 1);
        // Sets the position before binding, so the unit starts its warp from x 4.0 in view units.
        warping->MoveTo(4000);
        warpingView->Init(warping);
        return {warpingView, warping, sprite, progress->barObject()};
    }
    // The effects the pool handed out under `parent`, shown, at these field x.
    std::vector<float> ShownEffectsX(const engine::GameObject* parent, const std::string& key) const {
        // In the order the pool made them. Tests compare the whole vector, so an effect shown
        // twice fails just as a missing one does.
        std::vector<float> xs;
        for (engine::GameObject* effect : pool->effects)
            if (effect->parent() == parent && effect->name() == key && effect->activeSelf())
                xs.push_back(effect->localPosition().x);
        return xs;
    }
};

TEST_F(WarpTest, WarpHidesTheUnitAndShowsItAgainOnTheMiddleLine) {
    struct Side {
        Protocol::TeamDirection team;
        std::string successKey;
    };
    for (const Side& side : {Side{Protocol::TeamDirection::TEAM_LEFT, "UnitRevert_red_success"},
                             Side{Protocol::TeamDirection::TEAM_RIGHT, "UnitRevert_blue_success"}}) {
        SCOPED_TRACE(side.successKey);
        // Both rounds share the pool and the lines, so the effects of the first side must not be
        // left for the second.
        pool->effects.clear();
        Warping w = MakeWarping(side.team);
        const bool isAlly = w.model->isAlly();
        const StageManager& stage = StageManager::instance();
        // The departure effect is expected at the position of the unit's tile on the Top line, not
        // at the unit's exact x. The factor 0.001 turns the stage's units into view units, as 4000
        // into 4.0.
        const float leftX = static_cast<float>(stage.ConvertUnitPositionFromTileNo(!isAlly, LineType::Top,
                                                                                   w.model->curTileNo(), 0)) * 0.001f;
        // The arrival tile comes from the battle rule and is looked up on the Middle line,
        // whatever tile the unit left from.
        const float arrivalX = static_cast<float>(stage.ConvertUnitPositionFromTileNo(
                                   !isAlly, LineType::Middle, stage.curBattleRuleTableData()->warpTileLocation(), 0)) *
                               0.001f;
        w.model->ChangeState(UnitState::Move);  // summoned, faded in and walking
        RunFor(0.5);
        w.model->ChangeState(UnitState::Warf);  // the model reports the warp start
        EXPECT_EQ(ShownEffectsX(lines[LineType::Top].get(), side.successKey), std::vector<float>{leftX});
        engine::GameObject* hit = w.view->GetFxParentTrans(FxParentType::FX_Hit);
        // Hiding is immediate for the hit anchor and the bar; the unit's own shrinking and fading
        // are checked only after the half second below.
        EXPECT_FALSE(hit->activeSelf());
        EXPECT_FALSE(w.bar->activeSelf());
        EXPECT_EQ(w.bar->localScale(), engine::Vec3{});
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, KrovObjControllerBase::aniList().at(UnitState::Idle));
        EXPECT_FALSE(w.view->isMoveSoundOn());
        RunFor(0.5);
        // The unit shrinks to a thousandth of its size, not to zero, while the bar's scale above
        // is exactly zero.
        EXPECT_NEAR(w.view->gameObject().localScale().x, 0.001f, 1e-6f);
        EXPECT_FLOAT_EQ(w.sprite->material().color.a, 0);

        // The model must change lines before OnWarfFinish, because the view then moves under the
        // model's current line and shows the arrival effect there.
        w.model->MoveToLine(LineType::Middle);
        w.view->OnWarfFinish();
        EXPECT_EQ(w.view->gameObject().parent(), lines[LineType::Middle].get());
        EXPECT_TRUE(hit->activeSelf());
        EXPECT_TRUE(w.bar->activeSelf());
        EXPECT_EQ(ShownEffectsX(lines[LineType::Middle].get(), side.successKey), std::vector<float>{arrivalX});
        // The anchor, the bar and the effect are back at once; full size and opacity are checked
        // after this half second.
        RunFor(0.5);
        EXPECT_FLOAT_EQ(w.view->gameObject().localScale().x, 1);
        EXPECT_EQ(w.bar->localScale(), engine::Vec3::One());
        EXPECT_FLOAT_EQ(w.sprite->material().color.a, 1);
        w.view->RemoveObject();
    }
}

TEST_F(WarpTest, DamageDuringAWarpShowsNothingAndFlashesAgainOnceItIsOver) {
    Warping w = MakeWarping(Protocol::TeamDirection::TEAM_LEFT);
    // Taken before the warp as the colour to compare with, so the test does not depend on the
    // sprite's actual default.
    const engine::Color unlit = w.sprite->color;
    w.model->ChangeState(UnitState::Warf);
    w.view->OnDamage();
    EXPECT_EQ(w.sprite->color, unlit);
    w.model->MoveToLine(LineType::Middle);
    w.view->OnWarfFinish();
    // No time passes after OnWarfFinish, so damage flashes again from that call on and does not
    // wait for the unit to finish fading in.
    w.view->OnDamage();
    EXPECT_NE(w.sprite->color, unlit);
}

// A battle whose rule the tables lack still warps its units, to the first
// tile of the Middle line: the view shows their arrival there.
TEST_F(WarpTest, WithoutARuleRowTheArrivalShowsOnTheFirstTile) {
    // Comes before MakeWarping, so the unit is bound to a stage whose rule number, 999, has no
    // row. The assertion below makes sure the row is really missing.
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Ladder, 999);
    ASSERT_EQ(StageManager::instance().curBattleRuleTableData(), nullptr);
    Warping w = MakeWarping(Protocol::TeamDirection::TEAM_LEFT);
    w.model->ChangeState(UnitState::Warf);
    w.model->MoveToLine(LineType::Middle);
    w.view->OnWarfFinish();
    // With no warpTileLocation to read, the arrival falls to the first tile, which lies at x 0 for
    // the left team.
    EXPECT_EQ(ShownEffectsX(lines[LineType::Middle].get(), "UnitRevert_red_success"), std::vector<float>{0});
}

}  // namespace
