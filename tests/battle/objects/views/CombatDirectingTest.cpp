/*
 * Checks how a view stages combat: which effects a state shows, hides or restarts, when bullets
 * are made, where they stand and how long they live, and what a hit does to colour and records.
 * Duel binds an attacker and a target to models kept in `field`, Aim gives the attacker's model
 * its target and flight time, and the attack calls then make bullets under the line or under the
 * attacker. Resources are built in memory from JSON, except in the layout test, which reads files.
 * Effect lists are filled before Init, which makes their instances, and time passes through RunFor
 * and Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "framework/ResourceLoader.h"
#include "widgets/effects/ParticleTargetPosGraphs.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "widgets/effects/DirectingController.h"
#include "widgets/effects/EffectWidgets.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;
using Pack = KrovObjControllerBase::BulletPack;

// Counts the restarts of an effect instance.
class EnableCounter : public engine::Component {
public:
    // Hiding an object and showing it again raises this by one, while an effect that simply runs
    // on leaves it alone, which is how the tests tell the two apart.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class CombatDirectingTest : public testsupport::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The resources here name their components by type in JSON, so the effect widgets' types
        // have to be registered before such a resource is instantiated.
        RegisterEffectWidgetComponents();
    }
    // `components` is pasted unchanged between the brackets of the JSON array, so it has to be the
    // text of one object, or of several parted by commas. The name goes in unescaped as well and
    // must not contain quotes.
    static std::shared_ptr<engine::Prefab> Resource(const std::string& name, const std::string& components = "") {
        return std::make_shared<engine::Prefab>(
            name, R"({"name":")" + name + R"(","components":[)" + components + "]}");
    }
    KrovObjControllerBase* View() { return MakeObjView<KrovObjControllerBase>(); }
    std::shared_ptr<LinedFieldObject> Model(uint64_t seq, int x, Protocol::TeamDirection team) {
        // x values whose view positions are exact in single precision.
        auto model = std::make_shared<LinedFieldObject>(seq, UnitSummonType::Unit, team, LineType::Middle, 1);
        model->MoveTo(x);
        // The model is filed under its sequence number, by which an attacker finds its target. A
        // second model with the same number replaces the first, so a repeated Duel leaves its own
        // pair under 1 and 2.
        field[seq] = model;
        return model;
    }
    // An attacker and its target, both shown.
    void Duel(int targetX, std::vector<Pack> packs, float triggerTime = 0, int attackerX = 0) {
        attacker = View();
        attacker->attackAnimationData.attackTriggerTime = triggerTime;
        attacker->attackAnimationData.bulletOriginObjectList = std::move(packs);
        // Copied after the trigger time and the packs are in place, so that normal and special
        // attacks fire the same bullets with the same trigger and differ only in how they are
        // handled.
        attacker->specialAnimationData = attacker->attackAnimationData;
        target = View();
        attackerModel = Model(1, attackerX, Protocol::TeamDirection::TEAM_LEFT);
        targetModel = Model(2, targetX, Protocol::TeamDirection::TEAM_RIGHT);
        attacker->Init(attackerModel);
        target->Init(targetModel);
        // The target is named by its model's number, so its view is bound before the attacker is
        // told to aim at it.
        attacker->OnSetAttackTarget(2);
    }
    // Direct children only, and the first of that name. With several bullets of one name on a line
    // the oldest may be returned, which is why a test that repeats a shot removes its bullet
    // first.
    engine::GameObject* FindUnder(engine::GameObject* parent, const std::string& name) {
        for (engine::GameObject* child : parent->children())
            if (child->name() == name) return child;
        return nullptr;
    }
    int CountUnder(engine::GameObject* parent, const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so 0 means that the bullet or effect
        // is absent and 2 that it was made twice.
        for (engine::GameObject* child : parent->children()) n += child->name() == name;
        return n;
    }

    FieldUnitList field;
    KrovObjControllerBase* attacker = nullptr;
    KrovObjControllerBase* target = nullptr;
    std::shared_ptr<LinedFieldObject> attackerModel, targetModel;
};

// Views built again and again from one layout read its records alike; the
// objects the records name are each view's own, the resources are found
// for each, and the timing lists are each view's own.
TEST_F(CombatDirectingTest, ViewsOfOneLayoutEachFindTheirOwnObjectsAndResources) {
    RegisterBattleViewComponents();
    dataDir().Write("FX_Prefab/Spark.json", R"({"name":"Spark"})");
    dataDir().Write("FX_Prefab/Shot.json", R"({"name":"Shot"})");
    // The records hold some odd entries on purpose: a parent given as a number, an effect without
    // a resource and a damage effect without a name. They must neither stop the reading nor shift
    // the entries around them.
    dataDir().Write("ingameunit/Twice.json", R"({"name":"Twice","components":[{"type":"KrovUnitController",
        "_attackEffect":[{"parent":"FX_Root","resource":"FX_Prefab/Spark"},{"parent":3}],
        "_deadEffect":[{"resource":"FX_Prefab/Shot"}],
        "attackAnimationData":{"animationPlayTime":0.8,"attackTriggerTime":0.3,"multiAttackTriggerTimeList":[0.3],
            "bulletOriginObjectList":[{"parent":"FX_Root/Muzzle","resource":"FX_Prefab/Shot",
                "finishEffectResource":"FX_Prefab/Spark","bulletMoveType":2,"hitPositionType":1,"destroyTime":0.5}]},
        "_damageEffect":["FX_Prefab/Spark",""],"fusionDestroyAnimationTime":1.25,"_anotherAnimatorTransform":"FX_Root"}],
        "children":[{"name":"FX_Root","children":[{"name":"Muzzle"}]}]})");
    const auto layout = engine::Engine::Current().resources().Load<engine::Prefab>("ingameunit/Twice");
    const auto spark = ResourceLoader::LoadAsset("FX_Prefab/Spark", false);
    const auto shot = ResourceLoader::LoadAsset("FX_Prefab/Shot", false);
    ASSERT_TRUE(layout && spark && shot);
    std::vector<KrovObjControllerBase*> views;
    for (int build = 0; build < 3; ++build) {
        engine::GameObject* root = engine::Engine::Current().Instantiate(*layout);
        ASSERT_TRUE(root);
        auto* view = root->GetComponent<KrovObjControllerBase>();
        ASSERT_TRUE(view);
        engine::GameObject* fxRoot = root->Find("FX_Root");
        ASSERT_EQ(view->_attackEffect.size(), 2u);
        EXPECT_EQ(view->_attackEffect[0].parent.get(), fxRoot);
        // Compared by identity: the view holds the very asset that the loader returned above.
        // Resources are shared between the views, whereas the objects named as parents belong to
        // each view.
        EXPECT_EQ(view->_attackEffect[0].resource, spark);
        EXPECT_FALSE(view->_attackEffect[1].parent) << "a number names no object";
        EXPECT_FALSE(view->_attackEffect[1].resource);
        ASSERT_EQ(view->_deadEffect.size(), 1u);
        EXPECT_EQ(view->_deadEffect[0].resource, shot);
        const auto& attack = view->attackAnimationData;
        EXPECT_FLOAT_EQ(attack.animationPlayTime, 0.8f);
        // The layout gives no value for this field, so it must keep the default. Comparing with a
        // fresh AnimationPack keeps the check right if that default changes.
        EXPECT_FLOAT_EQ(attack.bulletAnimationTime, KrovObjControllerBase::AnimationPack{}.bulletAnimationTime);
        ASSERT_EQ(attack.bulletOriginObjectList.size(), 1u);
        const Pack& bullet = attack.bulletOriginObjectList[0];
        EXPECT_EQ(bullet.parent.get(), root->Find("FX_Root/Muzzle"));
        EXPECT_EQ(bullet.resource, shot);
        EXPECT_EQ(bullet.finishEffectResource, spark);
        EXPECT_EQ(bullet.bulletMoveType, BulletMoveType::Laser);
        EXPECT_FLOAT_EQ(bullet.destroyTime, 0.5f);
        ASSERT_TRUE(view->_damageEffect);
        // The second entry finds no resource but keeps its place as a null, so the list stays as
        // long as in the layout.
        ASSERT_EQ(view->_damageEffect->size(), 2u);
        EXPECT_EQ((*view->_damageEffect)[0], spark);
        EXPECT_FALSE((*view->_damageEffect)[1]);
        EXPECT_FLOAT_EQ(view->fusionDestroyAnimationTime, 1.25f);
        EXPECT_EQ(view->_anotherAnimatorTransform.get(), fxRoot);
        views.push_back(view);
    }
    const auto& first = views[0]->viewTiming().hitPointObject->attackAnimationData.multiAttackTriggerTimeList;
    const auto& second = views[1]->viewTiming().hitPointObject->attackAnimationData.multiAttackTriggerTimeList;
    // First the contents are compared, then the pointers: two lists that both hold 0.3 but are
    // separate objects, so a change to one view's timing can't reach another view.
    EXPECT_EQ(*first, *second);
    EXPECT_NE(first, second) << "each view's timing lists are its own";
    EXPECT_NE(views[0]->_attackEffect[0].parent.get(), views[1]->_attackEffect[0].parent.get());
}

TEST_F(CombatDirectingTest, AttackEffectsRestartButSpecialMoveEffectsRunOn) {
    KrovObjControllerBase* view = View();
    view->_attackEffect = {{nullptr, Resource("slash", R"({"type":"ParticleSystem"})")}};
    view->_specialMoveEffect = {{nullptr, Resource("dash")}};
    auto model = Model(1, 0, Protocol::TeamDirection::TEAM_LEFT);
    // The rate is set before Init and must turn up as the particles' simulation speed once the
    // attack effect plays.
    model->SetSpeedRate(0.5f);
    view->Init(model);
    engine::GameObject* slash = view->gameObject().Find("slash");
    engine::GameObject* dash = view->gameObject().Find("dash");
    ASSERT_TRUE(slash && dash);
    EXPECT_FALSE(slash->activeSelf());

    view->PlayEffects(UnitState::Attack);
    EXPECT_TRUE(slash->activeSelf());
    EXPECT_FLOAT_EQ(slash->GetComponent<engine::ParticleSystem>()->simulationSpeed(), 0.5f);

    view->PlayEffects(UnitState::SpecialMove);
    EXPECT_FALSE(slash->activeSelf()) << "another state hides the attack effects";
    EXPECT_TRUE(dash->activeSelf());
    auto* dashStarts = dash->AddComponent<EnableCounter>();
    auto* slashStarts = slash->AddComponent<EnableCounter>();
    // Adding a component to an active object can itself count as an enable, and the dash is
    // running at this point, so both counters are put back to zero before the plays that matter.
    dashStarts->enables = slashStarts->enables = 0;
    view->PlayEffects(UnitState::SpecialMove);
    EXPECT_EQ(dashStarts->enables, 0) << "a running special-move effect is not restarted";
    view->PlayEffects(UnitState::Attack);
    // The first play shows the hidden slash and the second switches the running one off and on,
    // which makes two enables. The dash, played again while it ran, had none.
    view->PlayEffects(UnitState::Attack);
    EXPECT_EQ(slashStarts->enables, 2);

    // Binding again, as happens when a view is reused, must find the instances it already has; a
    // second slash here would mean that they pile up with each use.
    view->Init(model);
    EXPECT_EQ(CountUnder(&view->gameObject(), "slash"), 1) << "a reused view keeps its instances";
}

// What each state's handler does to the effects of the state before it and
// to the move sound: the idle handlers, and a special attack shown without
// its animation, leave a running attack effect on; the others hide it (the
// attack restarts it), and only a move starts the move sound.
TEST_F(CombatDirectingTest, EachHandlerHidesThePreviousEffectsOrNotAndOnlyAMoveStartsTheMoveSound) {
    struct Case {
        const char* handler;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // get the view as their argument.
        void (*run)(KrovObjControllerBase&);
        bool attackEffectShown, moveSoundOn;
    };
    const Case cases[] = {
        {"OnPreIdle", [](KrovObjControllerBase& v) { v.OnPreIdle(); }, true, false},
        {"OnIdle", [](KrovObjControllerBase& v) { v.OnIdle(); }, true, false},
        {"OnPreSummoning", [](KrovObjControllerBase& v) { v.OnPreSummoning(); }, false, false},
        {"OnSummoning", [](KrovObjControllerBase& v) { v.OnSummoning(); }, false, false},
        {"OnMove", [](KrovObjControllerBase& v) { v.OnMove(); }, false, true},
        {"OnSpecialIdle", [](KrovObjControllerBase& v) { v.OnSpecialIdle(); }, false, false},
        {"OnSpecialState", [](KrovObjControllerBase& v) { v.OnSpecialState(); }, false, false},
        {"OnSpecialMove", [](KrovObjControllerBase& v) { v.OnSpecialMove(); }, false, false},
        {"OnAttack", [](KrovObjControllerBase& v) { v.OnAttack(); }, true, false},
        {"OnSpecialAttack(true)", [](KrovObjControllerBase& v) { v.OnSpecialAttack(true); }, false, false},
        {"OnSpecialAttack(false)", [](KrovObjControllerBase& v) { v.OnSpecialAttack(false); }, true, false},
        {"OnDead", [](KrovObjControllerBase& v) { v.OnDead(); }, false, false},
    };
    KrovObjControllerBase* view = View();
    view->_attackEffect = {{nullptr, Resource("slash")}};
    view->Init(Model(1, 0, Protocol::TeamDirection::TEAM_LEFT));
    engine::GameObject* slash = view->gameObject().Find("slash");
    ASSERT_TRUE(slash && view->moveSoundSource());
    view->moveSoundSource()->SetClip(std::make_shared<engine::AudioClip>("steps", 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Each round starts from the same state, with the move sound on and the attack effect
        // shown. The order matters: OnMove hides a running attack effect, so the attack has to be
        // played after it.
        view->OnMove();
        view->PlayEffects(UnitState::Attack);
        ASSERT_TRUE(slash->activeSelf() && view->isMoveSoundOn());
        c.run(*view);
        EXPECT_EQ(slash->activeSelf(), c.attackEffectShown);
        EXPECT_EQ(view->isMoveSoundOn(), c.moveSoundOn);
    }
}

// An effect instance destroyed from outside is reported when its state
// plays, and the state's other instances still play.
TEST_F(CombatDirectingTest, AnEffectDestroyedFromOutsideIsReportedAndTheOthersStillPlay) {
    KrovObjControllerBase* view = View();
    view->_attackEffect = {{nullptr, Resource("slash")}, {nullptr, Resource("spark")}};
    view->Init(Model(1, 0, Protocol::TeamDirection::TEAM_LEFT));
    engine::GameObject* slash = view->gameObject().Find("slash");
    ASSERT_NE(slash, nullptr);
    // Destroyed at once, because the effects are played in the same frame, with no step in between
    // that could carry out a delayed destruction.
    engine::Engine::Current().DestroyImmediate(slash);
    // Capturing starts after the destruction, so a message found was written while the effects
    // played.
    engine::LogCapture log;
    view->PlayEffects(UnitState::Attack);
    EXPECT_TRUE(log.Contains("[KrovObCOntrollerBase][EffectPackContainObject] SetActive, rootGameObject is null..."));
    engine::GameObject* spark = view->gameObject().Find("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->activeSelf());
}

// An effect whose resource is missing makes no instance; the state's other
// effects are still made and played.
TEST_F(CombatDirectingTest, AnEffectWithoutItsResourceIsSkippedAndTheOthersStillPlay) {
    KrovObjControllerBase* view = View();
    // The entry without a resource comes first, so that stopping at it would leave the spark
    // unmade and fail the test.
    view->_attackEffect = {{nullptr, nullptr}, {nullptr, Resource("spark")}};
    view->Init(Model(1, 0, Protocol::TeamDirection::TEAM_LEFT));
    view->PlayEffects(UnitState::Attack);
    engine::GameObject* spark = view->gameObject().Find("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->activeSelf());
}

// An effect instance that is itself a unit view turns to its owner's facing
// when played; one that is another kind of object view keeps its own.
TEST_F(CombatDirectingTest, OnlyAnEffectThatIsAUnitViewTurnsWithItsOwner) {
    RegisterBattleViewComponents();
    const auto effectView = [](const std::string& name, const std::string& type) {
        return std::make_shared<engine::Prefab>(
            name, R"({"name":")" + name + R"(","components":[{"type":")" + type +
                      R"("}],"children":[{"name":"Animator","components":[{"type":"Animator"}]}]})");
    };
    KrovObjControllerBase* view = View();
    view->_attackEffect = {{nullptr, effectView("unitFx", "KrovUnitController")},
                           {nullptr, effectView("buildingFx", "KrovBuildingController")}};
    view->Init(Model(1, 0, Protocol::TeamDirection::TEAM_RIGHT));
    // The owner is turned away from the Right that the building effect is expected to keep, so the
    // two results differ. It must happen before the play, since that is when the facing is handed
    // on.
    view->SetDirection(UnitDirection::Left);
    view->PlayEffects(UnitState::Attack);
    engine::GameObject* unitFx = view->gameObject().Find("unitFx");
    engine::GameObject* buildingFx = view->gameObject().Find("buildingFx");
    ASSERT_TRUE(unitFx && buildingFx);
    EXPECT_EQ(unitFx->GetComponent<KrovObjControllerBase>()->curDirection(), UnitDirection::Left);
    EXPECT_EQ(buildingFx->GetComponent<KrovObjControllerBase>()->curDirection(), UnitDirection::Right);
}

TEST_F(CombatDirectingTest, EachStatePlaysItsOwnEffectsAndNumbersThatAreNoStatePlayNone) {
    KrovObjControllerBase* view = View();
    struct Case {
        UnitState state;
        // Points at the view's own list, so the loop that fills the table's packs fills the view.
        // It does so before Init, which is when the instances are made.
        std::vector<KrovObjControllerBase::EffectPack>* packs;
        const char* name;
    };
    const Case cases[] = {{UnitState::Attack, &view->_attackEffect, "attackFx"},
                          {UnitState::SpecialIdle, &view->_specialIdleEffect, "specialIdleFx"},
                          {UnitState::SpecialAttack, &view->_specialEffect, "specialAttackFx"},
                          {UnitState::SpecialMove, &view->_specialMoveEffect, "specialMoveFx"},
                          {UnitState::PreSummoning, &view->_preSummoningEffect, "preSummoningFx"},
                          {UnitState::Summoning, &view->_summoningEffect, "summoningFx"},
                          {UnitState::Move, &view->_moveEffect, "moveFx"},
                          {UnitState::Dead, &view->_deadEffect, "deadFx"}};
    for (const Case& c : cases) *c.packs = {{nullptr, Resource(c.name)}};
    // Collects the names in the table's order. An effect that can't be found counts as not shown,
    // so the lambda can be used whether or not the instance exists.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const Case& c : cases)
            if (engine::GameObject* effect = view->gameObject().Find(c.name); effect && effect->activeSelf())
                names.emplace_back(c.name);
        return names;
    };
    view->PlayEffects(UnitState::Attack);
    EXPECT_EQ(view->gameObject().Find("attackFx"), nullptr) << "nothing is made before the view is bound";
    view->Init(Model(1, 0, Protocol::TeamDirection::TEAM_LEFT));
    view->ResetObjList();
    EXPECT_TRUE(shown().empty());

    for (const Case& c : cases) {
        // The reset is needed in each round because playing a state hides only the attack effects
        // of another; without it the effects of earlier rounds would stay in the list.
        view->ResetObjList();
        view->PlayEffects(c.state);
        EXPECT_EQ(shown(), std::vector<std::string>{c.name}) << EnumName(c.state);
    }
    view->ResetObjList();
    view->PlayEffects(UnitState::Dead);
    // Idle and Warf are states without effects of their own, while 15 and -1 name no state and
    // must not lead outside the view's lists. In each round the attack effect joins deadFx, and
    // then the other value hides the attack effect and leaves deadFx showing.
    for (UnitState other : {UnitState::Idle, UnitState::Warf, static_cast<UnitState>(15), static_cast<UnitState>(-1)}) {
        view->PlayEffects(UnitState::Attack);
        view->PlayEffects(other);
        EXPECT_EQ(shown(), std::vector<std::string>{"deadFx"})
            << static_cast<int>(other) << ": the attack effects hide, the others stay as they are";
    }
    view->ResetObjList();
    EXPECT_TRUE(shown().empty()) << "a reset hides every state's effects";
}

TEST_F(CombatDirectingTest, HitEffectClearsTheLastAttackerUnlessASpellHit) {
    Duel(3000, {});
    // Set after Duel has bound the views, so the list is read when the hit is shown. One spark is
    // expected even though the list begins with a null entry.
    attacker->_damageEffect = std::vector<std::shared_ptr<engine::Asset>>{nullptr, Resource("spark")};
    targetModel->HitBy(1);
    target->OnDamage();
    // Zero stands for no attacker. The record is gone after this hit, which is why the model has
    // to be hit again before the second half.
    EXPECT_EQ(targetModel->lastAttackerSeq(), 0u);
    EXPECT_EQ(CountUnder(target->GetFxParentTrans(FxParentType::FX_Hit), "spark"), 1);

    // Changing the kind of the attacker's model is enough, because the view judges the hit by the
    // attacker recorded on the target and not by anything in the hit itself.
    attackerModel->SetSummonType(UnitSummonType::Spell);
    targetModel->HitBy(1);
    target->OnDamage();
    EXPECT_EQ(targetModel->lastAttackerSeq(), 1u) << "a spell's hit keeps its attacker recorded";
}

// A hit flashes blue on an allied view and red on an enemy one; each hit
// sets back the colour 0.15 s after itself, none cancelling another's.
TEST_F(CombatDirectingTest, AHitFlashesBySideAndEachHitSetsTheColourBackAfterItself) {
    const engine::Color black{0, 0, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    for (const auto team : {Protocol::TeamDirection::TEAM_LEFT, Protocol::TeamDirection::TEAM_RIGHT}) {
        KrovObjControllerBase* view = View();
        auto* sprite = display->AddComponent<engine::SpriteRenderer>();
        view->gameObject().AddComponent<DirectingController>();
        view->SetUp();
        // The side's value is added to 10 so that the two rounds use different model numbers.
        auto model = Model(10 + static_cast<uint64_t>(team), 3000, team);
        view->Init(model);
        const engine::Color flash = model->isAlly() ? blue : red;
        view->OnDamage();
        EXPECT_EQ(sprite->color, flash);
        // The hits fall at 0 s and 0.1 s, so their resets fall at 0.15 s and 0.25 s. At 0.13 s the
        // flash is still on; at 0.18 s the first reset has turned it black although the second
        // hit's is yet to come; at 0.28 s both have passed.
        RunFor(0.1);
        view->OnDamage();
        RunFor(0.03);
        EXPECT_EQ(sprite->color, flash);
        RunFor(0.05);
        EXPECT_EQ(sprite->color, black) << "the first hit's own reset, though another hit followed";
        RunFor(0.1);
        EXPECT_EQ(sprite->color, black);
    }
}

TEST_F(CombatDirectingTest, CloseForwardBulletIsNotMadeButItsFinishEffectShows) {
    // The two stand 1500 apart, which is 1.5 in the view and no more than the pack's last value.
    // At 6000 apart, in the next test, the same kind of pack does make its arrow.
    Duel(2000, {Pack{nullptr, Resource("arrow"), Resource("burst"), BulletMoveType::Forward, FxParentType::FX_Hit,
                     0, 1.5f}},
         0, 500);
    attackerModel->Aim(field, 2, 0.25f);
    attacker->OnAttack();
    engine::GameObject* line = lines[LineType::Middle].get();
    EXPECT_EQ(CountUnder(line, "arrow"), 0);
    engine::GameObject* hitAnchor = target->GetFxParentTrans(FxParentType::FX_Hit);
    // The waits end at 0.1, 0.2 and 0.3 s, and the third is the first to cover the flight of 0.25
    // s. The burst is therefore still missing at 0.25 s and there at 0.35 s.
    RunFor(0.25);
    EXPECT_EQ(CountUnder(hitAnchor, "burst"), 0);
    RunFor(0.1);
    EXPECT_EQ(CountUnder(hitAnchor, "burst"), 1) << "three waits of 0.1 s for a flight of 0.25 s";
}

TEST_F(CombatDirectingTest, ForwardBulletFliesAfterTheScaledTriggerAndEndsOnArrival) {
    Duel(6000, {Pack{nullptr, Resource("arrow"), nullptr,
                     BulletMoveType::Forward, FxParentType::FX_Hit, 0, 1.5f}},
         0.4f);
    attackerModel->Aim(field, 2, 0.5f, 2);
    attacker->OnAttack();
    engine::GameObject* line = lines[LineType::Middle].get();
    // The trigger of 0.4 s is halved to 0.2 s, so there is no arrow at 0.15 s and one at 0.25 s.
    // With its flight of 0.5 s it arrives at about 0.7 s and is gone when the last check looks at
    // 0.85 s.
    RunFor(0.15);
    EXPECT_EQ(CountUnder(line, "arrow"), 0);
    RunFor(0.1);
    ASSERT_EQ(CountUnder(line, "arrow"), 1) << "0.4 s at attack speed 2 fires after 0.2 s";
    RunFor(0.6);
    EXPECT_EQ(CountUnder(line, "arrow"), 0) << "the bullet destroys itself on arrival";
}

// Special bullets wait their trigger time in frame time, whatever the
// model's attack speed: at attack speed 2 a trigger of 0.4 s still takes 0.4 s.
TEST_F(CombatDirectingTest, SpecialBulletsWaitTheirTriggerUnscaledBySpeedRates) {
    Duel(6000, {Pack{nullptr, Resource("arrow"), nullptr, BulletMoveType::Forward, FxParentType::FX_Hit, 0, 1.5f}},
         0.4f);
    attackerModel->Aim(field, 2, 0.5f, 2);
    attacker->OnSpecialAttack(true);
    engine::GameObject* line = lines[LineType::Middle].get();
    // A trigger halved to 0.2 s would already show its arrow at this point. The unscaled 0.4 s has
    // passed only after the next wait, at 0.45 s.
    RunFor(0.25);
    EXPECT_EQ(CountUnder(line, "arrow"), 0) << "not halved by the attack speed";
    RunFor(0.2);
    EXPECT_EQ(CountUnder(line, "arrow"), 1);
}

// A Point bullet stands at the hit point, mirrored when it flies leftward; a
// Laser aims from its origin at the target's anchor and, without a life
// time, lives until the bullets are cleared. A pack without an origin is
// reported once and keeps the view as its origin.
TEST_F(CombatDirectingTest, PointBulletsStandAtTheHitPointAndLasersLiveUntilCleared) {
    // The attacker stands at 6000 and the target at 0, so the shots go leftward. The orb and the
    // ray get a life of 0.3 s and the beam gets 0, which for a Laser means that no time ends it.
    Duel(0, {Pack{nullptr, Resource("orb"), nullptr, BulletMoveType::Point, FxParentType::FX_Hit, 0.3f, 0},
             Pack{nullptr, Resource("beam", R"({"type":"BulletLaser"})"), nullptr, BulletMoveType::Laser,
                  FxParentType::FX_Hit, 0, 0},
             Pack{nullptr, Resource("ray", R"({"type":"BulletLaser"})"), nullptr, BulletMoveType::Laser,
                  FxParentType::FX_Hit, 0.3f, 0}},
         0, 6000);
    attackerModel->Aim(field, 2, 0.5f);
    engine::LogCapture log;
    attacker->PlayAttackBulletObj();
    // One report for each of the three packs, as none of them names an origin.
    EXPECT_EQ(log.Count("[KrovObjControlllerBase] PlayAttackBulletObj, pack.parent is null. name= "), 3);
    engine::GameObject* line = lines[LineType::Middle].get();
    // The orb hangs under the line, so it stays where it was put, while the lasers hang under
    // their origin, here the attacker itself.
    engine::GameObject* orb = FindUnder(line, "orb");
    ASSERT_TRUE(orb);
    const engine::Vec3 hitPoint = target->GetFxParentTransPos(FxParentType::FX_Hit);
    EXPECT_EQ(orb->position(), hitPoint);
    EXPECT_EQ(orb->localScale(), (engine::Vec3{-1, 1, 1})) << "the attacker stands right of the hit point";
    engine::GameObject* beam = FindUnder(&attacker->gameObject(), "beam");
    ASSERT_TRUE(beam);
    const auto* laser = beam->GetComponent<BulletLaser>();
    ASSERT_TRUE(laser);
    EXPECT_EQ(laser->Target(), target->GetFxParentTrans(FxParentType::FX_Hit));
    EXPECT_EQ(CountUnder(&attacker->gameObject(), "ray"), 1);

    RunFor(0.4);
    EXPECT_EQ(CountUnder(line, "orb"), 0) << "a Point bullet lives its destroy time";
    EXPECT_EQ(CountUnder(&attacker->gameObject(), "ray"), 0) << "so does a Laser with one";
    EXPECT_EQ(CountUnder(&attacker->gameObject(), "beam"), 1);
    // Emptied so that the next count covers the second attack alone.
    log.Clear();
    attacker->PlayAttackBulletObj();
    EXPECT_EQ(log.Count("pack.parent is null"), 0) << "the packs keep the view as their origin";
    EXPECT_EQ(CountUnder(&attacker->gameObject(), "beam"), 2) << "each attack adds a laser";
    // Clearing is the only end for a Laser without a life time, and it has to take both beams, the
    // one from each attack. The step lets the destruction take effect before the count.
    attacker->ClearBulletObjList();
    Step();
    EXPECT_EQ(CountUnder(&attacker->gameObject(), "beam"), 0);
}

// A ForwardWithDirection bullet is turned from (1, 0, 0), or from (-1, 0, 0)
// and mirrored when its origin stands right of the hit point, onto its way to
// the hit point; an origin level with the hit point shoots unmirrored.
TEST_F(CombatDirectingTest, ADirectedBulletIsTurnedOntoItsWay) {
    // Collects the side each origin really stood on, so that the checks after the loop can prove
    // that the level, left and right cases all came up.
    std::vector<float> dxSeen;
    for (const int attackerX : {3000, 0, 6000}) {
        SCOPED_TRACE(attackerX);
        // With -1 as its last value the pack makes its dart even when the attacker stands at the
        // same x as the target, which the first round needs.
        Duel(3000,
             {Pack{nullptr, Resource("dart"), nullptr, BulletMoveType::ForwardWithDirection, FxParentType::FX_Hit, 0,
                   -1}},
             0, attackerX);
        // The hit point a little above the target's feet: the way has a rise.
        engine::GameObject* anchor = target->GetFxParentTrans(FxParentType::FX_Hit);
        // In the level round there is no distance in x, so the length of the way, by which the
        // result is divided below, has to come from the rise.
        anchor->SetLocalPosition(anchor->localPosition() + engine::Vec3{0, 2, 0});
        attackerModel->Aim(field, 2, 0.5f);
        attacker->PlayAttackBulletObj();
        engine::GameObject* dart = FindUnder(lines[LineType::Middle].get(), "dart");
        ASSERT_TRUE(dart);
        const engine::Vec3 hitPoint = target->GetFxParentTransPos(FxParentType::FX_Hit);
        const float dx = attacker->gameObject().position().x - hitPoint.x;
        dxSeen.push_back(dx);
        // An origin at 6000 gives a positive dx, hence -1 and a mirrored dart; an origin at 0
        // gives a negative one, hence 1. A dx of exactly 0 falls to the unmirrored side.
        const float fromX = dx > 0 ? -1.0f : 1.0f;
        EXPECT_EQ(dart->localScale().x, fromX);
        const engine::Vec3 way = hitPoint - dart->position();
        // Turning the start direction by the dart's rotation must give the way scaled to length 1.
        // The mirrored dart starts from (-1, 0, 0), because its picture already points left.
        const engine::Vec3 turned = dart->rotation().Rotate({fromX, 0, 0});
        const float length = std::sqrt(way.SqrMagnitude());
        EXPECT_NEAR(turned.x, way.x / length, 1e-4f);
        EXPECT_NEAR(turned.y, way.y / length, 1e-4f);
        // The line is shared by all rounds and FindUnder returns the first match, so a dart left
        // here would be examined again in the next round.
        engine().Destroy(dart);
        Step();
    }
    ASSERT_EQ(dxSeen.size(), 3u);
    EXPECT_EQ(dxSeen[0], 0.0f) << "level with the hit point";
    // The comparison holds when exactly one of the two is positive. A zero would also count as not
    // positive, so the two checks after it are needed to prove that the other origin stood on the
    // opposite side.
    EXPECT_NE(dxSeen[1] > 0, dxSeen[2] > 0) << "one from each side";
    EXPECT_NE(dxSeen[1], 0.0f);
    EXPECT_NE(dxSeen[2], 0.0f);
}

TEST_F(CombatDirectingTest, TargetsInWarpGetNoAttackBulletsAndDeadOnesNoSpecialBullets) {
    // The orb lives 1 s and this test never steps the clock, so an orb once made stays and the
    // counts show exactly which calls made one.
    Duel(6000, {Pack{nullptr, Resource("orb"), nullptr, BulletMoveType::Point, FxParentType::FX_Hit, 1, 0}});
    attackerModel->Aim(field, 2, 0.5f);
    engine::GameObject* line = lines[LineType::Middle].get();

    // A target in this state is passed over altogether, in contrast to a dead one, which an attack
    // already under way may still hit.
    targetModel->ChangeState(UnitState::Warf);
    attacker->PlayAttackBulletObj();
    EXPECT_EQ(CountUnder(line, "orb"), 0);

    targetModel->ChangeState(UnitState::Dead);
    attacker->PlayAttackBulletObj();
    EXPECT_EQ(CountUnder(line, "orb"), 1) << "a dead target still receives attack bullets";
    attacker->PlaySpecialBulletObj(target);
    // Still the one orb from the attack before; a special bullet for the dead target would make it
    // two.
    EXPECT_EQ(CountUnder(line, "orb"), 1);
}

}  // namespace
