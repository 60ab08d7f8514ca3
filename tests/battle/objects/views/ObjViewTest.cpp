#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/AnimationHash.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "framework/DateTime.h"
#include "framework/EffectAudioController.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "support/ShippedData.h"
#include "tables/battle/CardTables.h"
#include "widgets/effects/DirectingController.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;

class RecordingBar : public InGameUIProgressBase {
public:
    void ActiveHpProgress() override { active = true; }
    void DeactiveHpProgress() override { active = false; }
    bool UpdateValue(int, int, int hp, bool isDirecting) override {
        updates.push_back(hp);
        directing = isDirecting;
        return true;
    }
    bool active = false;
    bool directing = false;
    std::vector<int> updates;
};

// A view resource as the templates build it: the animator with the
// display child and a link sound for Move.
class ObjViewTest : public testsupport::ViewFixture {
protected:
    KrovObjControllerBase* View(float animatorRotationY = 0) {
        // The directing controller and link sound sit there before the view wakes.
        auto* view = MakeObjView<KrovObjControllerBase>();
        engine::GameObject& animatorObject = animator->gameObject();
        animatorObject.SetLocalRotation(engine::Quat::Euler(0, animatorRotationY, 0));
        for (const auto& [state, name] : KrovObjControllerBase::aniList())
            if (state != UnitState::Summoning) animator->AddState({engine::AnimationClipInfo{name, 0.8f, false, {}}, 1});
        link = animatorObject.AddComponent<UnitLinkSoundController>();
        link->_activateState = UnitState::Move;
        link->_audioClip = std::make_shared<engine::AudioClip>("march", 1);
        view->gameObject().AddComponent<DirectingController>();
        view->SetUp();
        return view;
    }
    std::shared_ptr<LinedFieldObject> Model(uint64_t seq, Protocol::TeamDirection team = Protocol::TeamDirection::TEAM_LEFT) {
        return std::make_shared<LinedFieldObject>(seq, UnitSummonType::Unit, team, LineType::Middle, 1);
    }
    float animatorY() const { return animator->gameObject().localRotation().ToEuler().y; }
    std::string currentState() const { return animator->GetCurrentAnimatorStateInfo().name; }
    // The view's move sound, given a clip of steps to play.
    static engine::AudioSource* StepsSource(KrovObjControllerBase& view) {
        engine::AudioSource* source = view.moveSoundSource();
        if (source) source->SetClip(std::make_shared<engine::AudioClip>("steps", 5));
        return source;
    }

    // A view bound to a fresh model, its move sound given a clip of steps.
    struct Walker {
        KrovObjControllerBase* view;
        std::shared_ptr<LinedFieldObject> model;
        engine::AudioSource* source;
    };
    Walker BoundWalker(uint64_t seq, float speedRate = 1) {
        KrovObjControllerBase* view = View();
        auto model = Model(seq);
        model->SetSpeedRate(speedRate);
        view->Init(model);
        return {view, model, StepsSource(*view)};
    }

    UnitLinkSoundController* link = nullptr;
};

TEST_F(ObjViewTest, TurnsItsAnimatorFromItsOriginRotation) {
    struct Case {
        float originY;
        float leftY;
    };
    for (const Case c : {Case{30, 150}, Case{200, 20}}) {
        KrovObjControllerBase* view = View(c.originY);
        view->Init(Model(1, Protocol::TeamDirection::TEAM_RIGHT));
        view->SetDirection(UnitDirection::Left);
        EXPECT_NEAR(animatorY(), c.leftY, 1e-3) << c.originY;
        view->SetDirection(UnitDirection::Right);
        EXPECT_NEAR(animatorY(), c.originY, 1e-3) << c.originY;

        animator->gameObject().SetLocalRotation(engine::Quat::Euler(0, 90, 0));
        view->SetDirection(UnitDirection::Right);
        EXPECT_NEAR(animatorY(), 90, 1e-3) << "the current facing is not set again";
        view->DestroyThisObject();
    }
}

TEST_F(ObjViewTest, AnAnimatorFoundAgainKeepsTheFirstOriginRotation) {
    KrovObjControllerBase* view = View(30);
    view->Init(Model(1, Protocol::TeamDirection::TEAM_RIGHT));
    view->SetDirection(UnitDirection::Left);
    ASSERT_NEAR(animatorY(), 150, 1e-3);
    engine::GameObject& animatorObject = animator->gameObject();
    engine::Engine::Current().DestroyImmediate(animator);
    animator = animatorObject.AddComponent<engine::Animator>();
    view->SetDirection(UnitDirection::Right);
    EXPECT_NEAR(animatorY(), 30, 1e-3) << "the turned angle is not taken as the origin";
}

TEST_F(ObjViewTest, BindingTakesTheDisplayAnglesAndShowsTheBarAtFullScale) {
    KrovObjControllerBase* view = View();
    display->SetLocalRotation(engine::Quat::Euler(10, 20, 30));
    auto* bar = engine::GameObject::Create("bar")->AddComponent<RecordingBar>();
    bar->gameObject().SetLocalScale({});
    view->SetProgressBar(bar);
    view->Init(Model(2));
    const engine::Vec3 angle = view->originAngle();
    EXPECT_NEAR(angle.x, 10, 1e-3);
    EXPECT_NEAR(angle.y, 20, 1e-3);
    EXPECT_NEAR(angle.z, 30, 1e-3);
    EXPECT_FLOAT_EQ(bar->gameObject().localScale().x, 1);
    EXPECT_TRUE(bar->active);
}

TEST_F(ObjViewTest, ANamedStateTheControllerLacksIsSkippedSilently) {
    KrovObjControllerBase* view = View();
    view->Init(Model(3));
    engine::LogCapture log;
    view->PlayAnimationWithName(nullptr, "idle", 0, 0);
    view->PlayAnimationWithName(nullptr, "dance", 0, 0);
    EXPECT_EQ(currentState(), "idle");
    EXPECT_EQ(log.Count("no state"), 0);
}

TEST_F(ObjViewTest, PlaysEachStateOfItsModel) {
    KrovObjControllerBase* view = View();
    auto model = Model(2);
    view->Init(model);
    EXPECT_EQ(currentState(), "presummoning");

    model->ChangeState(UnitState::Idle);
    EXPECT_EQ(currentState(), "idle");
    model->ChangeState(UnitState::Summoning);
    EXPECT_EQ(currentState(), "idle") << "a state the resource lacks is skipped";
    view->OnAnimation(UnitState::Warf);
    EXPECT_EQ(currentState(), "idle");

    model->ChangeState(UnitState::Move);
    EXPECT_EQ(currentState(), "move");
    ASSERT_NE(link->audioSource(), nullptr);
    EXPECT_TRUE(link->audioSource()->isPlaying());
    view->OnAnimation(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack");
    EXPECT_FALSE(link->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(view->GetCurrentAnimationPlayTime(), 0.8f);
}

TEST_F(ObjViewTest, PlaysOnlyTheListedStatesEachByItsOwnName) {
    KrovObjControllerBase* view = View();
    view->Init(Model(3));
    for (const auto& [state, name] : KrovObjControllerBase::aniList()) {
        if (state == UnitState::Summoning) continue;  // the resource lacks it
        view->PlayAnimation(state, 0, 0);
        EXPECT_EQ(currentState(), name) << EnumName(state);
    }
    view->PlayAnimation(UnitState::Idle, 0, 0);
    // States without an animation, and numbers that are no state, play nothing.
    for (UnitState unlisted : {UnitState::None, UnitState::Warf, UnitState::Remove, static_cast<UnitState>(15),
                               static_cast<UnitState>(-1), static_cast<UnitState>(1000)}) {
        view->PlayAnimation(unlisted, 0, 0);
        EXPECT_EQ(currentState(), "idle") << static_cast<int>(unlisted);
    }
}

// Outside battle a state is asked for by number: only the states with a
// handler of their own play, even where the resource has an animation.
TEST_F(ObjViewTest, OnAnimationPlaysOnlyTheStatesWithAHandler) {
    KrovObjControllerBase* view = View();
    animator->AddState({engine::AnimationClipInfo{"summoning", 0.8f, false, {}}, 1});
    view->Init(Model(3));
    struct Case {
        UnitState state;
        const char* shown;
    };
    const Case handled[] = {{UnitState::PreIdle, "preidle"},   {UnitState::Idle, "idle"},
                            {UnitState::Attack, "attack"},     {UnitState::Move, "move"},
                            {UnitState::SpecialIdle, "idleSp"}, {UnitState::SpecialAttack, "attackSp"},
                            {UnitState::SpecialMove, "moveSp"}, {UnitState::SpecialState, "Spstate"},
                            {UnitState::Dead, "die"}};
    for (const Case& c : handled) {
        view->PlayAnimationWithName(nullptr, "summoning", 0, 0);
        view->OnAnimation(c.state);
        EXPECT_EQ(currentState(), c.shown) << EnumName(c.state);
    }
    for (UnitState unhandled : {UnitState::None, UnitState::PreSummoning, UnitState::Summoning,
                                UnitState::FusionDestroy, UnitState::Warf, UnitState::Remove}) {
        view->PlayAnimation(UnitState::Idle, 0, 0);
        view->OnAnimation(unhandled);
        EXPECT_EQ(currentState(), "idle") << EnumName(unhandled);
    }
}

TEST_F(ObjViewTest, AStateAddedLaterAndANewAnimatorsOwnStatesArePlayed) {
    KrovObjControllerBase* view = View();
    view->Init(Model(3));
    view->PlayAnimation(UnitState::Idle, 0, 0);
    view->PlayAnimation(UnitState::Summoning, 0, 0);
    EXPECT_EQ(currentState(), "idle") << "the resource lacks it";
    animator->AddState({engine::AnimationClipInfo{"summoning", 0.4f, false, {}}, 1});
    view->PlayAnimation(UnitState::Summoning, 0, 0);
    EXPECT_EQ(currentState(), "summoning") << "a state the animator gained is found";

    // A replacement animator plays its own states, not the destroyed one's.
    engine::GameObject& animatorObject = animator->gameObject();
    engine::Engine::Current().DestroyImmediate(animator);
    auto* replacement = animatorObject.AddComponent<engine::Animator>();
    replacement->AddState({engine::AnimationClipInfo{"idle", 0.5f, false, {}}, 1});
    view->PlayAnimation(UnitState::Idle, 0, 0);
    EXPECT_EQ(replacement->GetCurrentAnimatorStateInfo().name, "idle");
    EXPECT_FLOAT_EQ(view->GetCurrentAnimationPlayTime(), 0.5f);
    animator = replacement;
}

// Animators built from one layout part share its states until one changes
// them: a state found in the shared set is not played once the animator
// holds its own.
TEST_F(ObjViewTest, AStateFoundInSharedStatesIsFoundAgainOnceTheAnimatorHoldsItsOwn) {
    KrovObjControllerBase* view = View();
    view->Init(Model(3));
    engine::Prefab part("Animator", R"({"name":"Animator","components":[{"type":"Animator",
        "states":[{"name":"idle","length":0.8,"loop":false}]}]})");
    engine::Engine::Current().DestroyImmediate(&animator->gameObject());
    animator = engine::Engine::Current().Instantiate(part, &view->gameObject())->GetComponent<engine::Animator>();
    engine::GameObject* copy = engine::Engine::Current().Instantiate(part);
    ASSERT_EQ(animator->FindState("idle"), copy->GetComponent<engine::Animator>()->FindState("idle")) << "shared";
    view->PlayAnimation(UnitState::Idle, 0, 0);
    ASSERT_FLOAT_EQ(view->GetCurrentAnimationPlayTime(), 0.8f);
    animator->AddState({engine::AnimationClipInfo{"idle", 0.5f, false, {}}, 2});
    engine::Engine::Current().DestroyImmediate(copy);
    view->PlayAnimation(UnitState::Idle, 0, 0);
    animator->Advance(0.2f);
    EXPECT_FLOAT_EQ(view->GetCurrentAnimationPlayTime(), 0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.8f, 1e-5f) << "stepped at its own speed";
}

TEST_F(ObjViewTest, AViewWithoutAnAnimatorTellsEachAskAndFindsOneThatComesLater) {
    engine::GameObject* root = engine::GameObject::Create("view");
    auto* view = root->AddComponent<KrovObjControllerBase>();
    engine::LogCapture log;
    EXPECT_EQ(view->GetAnimator(), nullptr);
    view->PlayAnimation(UnitState::Idle, 0, 0);
    EXPECT_EQ(log.Count("GetAnimator, _animator is null"), 2) << "each ask is logged";

    engine::GameObject* animatorObject = engine::GameObject::Create("Animator");
    animatorObject->SetParent(root);
    auto* first = animatorObject->AddComponent<engine::Animator>();
    EXPECT_EQ(view->GetAnimator(), first);
    engine::Engine::Current().DestroyImmediate(first);
    auto* second = animatorObject->AddComponent<engine::Animator>();
    second->AddState({engine::AnimationClipInfo{"idle", 0.5f, false, {}}, 1});
    view->PlayAnimation(UnitState::Idle, 0, 0);
    EXPECT_EQ(second->GetCurrentAnimatorStateInfo().name, "idle") << "a destroyed animator is not asked again";
    EXPECT_EQ(log.Count("GetAnimator, _animator is null"), 2);
}

TEST_F(ObjViewTest, EachStateNameHasAHashOfItsOwn) {
    // A view plays a state by its name and answers for a hash by the first
    // state that has it: the two agree only while no two names share a hash.
    std::set<int32_t> hashes;
    for (const auto& [state, name] : KrovObjControllerBase::aniList()) {
        EXPECT_EQ(KrovObjControllerBase::aniHashDictionary().at(state), engine::AnimationNameHash(name)) << name;
        hashes.insert(engine::AnimationNameHash(name));
    }
    EXPECT_EQ(hashes.size(), KrovObjControllerBase::aniList().size());
}

TEST_F(ObjViewTest, SpecialAttackWithoutAnimationOnlyStopsTheMoveSound) {
    KrovObjControllerBase* view = View();
    auto model = Model(3);
    view->Init(model);
    view->moveSoundSource()->SetClip(std::make_shared<engine::AudioClip>("steps", 5));
    model->ChangeState(UnitState::Move);
    EXPECT_TRUE(view->isMoveSoundOn());
    view->OnSpecialAttack(false);
    EXPECT_EQ(currentState(), "move");
    EXPECT_FALSE(view->isMoveSoundOn());
}

TEST_F(ObjViewTest, MoveSoundStartsAfterItsDelayAndNeedsVolume) {
    KrovObjControllerBase* view = View();
    auto model = Model(4);
    view->Init(model);
    engine::AudioSource* source = StepsSource(*view);
    ASSERT_NE(source, nullptr);

    EffectAudioController::instance()->SetEffectAudioVolume(0);
    model->ChangeState(UnitState::Move);
    EffectAudioController::instance()->SetEffectAudioVolume(0.6f);
    RunFor(1);
    EXPECT_FALSE(source->isPlaying()) << "a silent start stays silent until the next move";

    model->ChangeState(UnitState::Move);
    RunFor(0.1);  // the row waits 0.2 s before the first step
    EXPECT_FALSE(source->isPlaying());
    RunFor(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

// The footman's row waits 0.2 s before the first step and 1.5 s between
// steps, both counted in frame time at the model's walking speed.
TEST_F(ObjViewTest, MoveStepsCountTheirDelaysAtTheWalkingSpeed) {
    struct Case {
        float speedRate;
        double firstStep, secondStep;  // seconds after the move starts
    };
    for (const Case& c : {Case{1, 0.2, 1.7}, Case{0.5f, 0.4, 3.4}}) {
        SCOPED_TRACE(c.speedRate);
        const auto [view, model, source] = BoundWalker(7, c.speedRate);
        ASSERT_NE(source, nullptr);
        EffectAudioController::instance()->SetEffectAudioVolume(0.6f);
        model->ChangeState(UnitState::Move);
        // Two frames either side of each step.
        const double margin = 2.0 / 30;
        RunFor(c.firstStep - margin);
        EXPECT_FALSE(source->isPlaying());
        RunFor(2 * margin);
        ASSERT_TRUE(source->isPlaying());
        EXPECT_LT(source->time(), 3 * margin) << "the first step starts at its delay";
        RunFor(c.secondStep - c.firstStep - 2 * margin);
        EXPECT_GT(source->time(), c.secondStep - c.firstStep - 3 * margin) << "no step before the loop delay";
        RunFor(2 * margin);
        EXPECT_LT(source->time(), 3 * margin) << "the next step starts after the loop delay";
    }
}

// The frame in which the application quits still steps the battle: a unit
// that starts walking then has no effect volume to walk to, and stays silent.
TEST_F(ObjViewTest, AUnitThatStartsWalkingAsTheApplicationQuitsStaysSilent) {
    const auto [view, model, source] = BoundWalker(8);
    ASSERT_NE(source, nullptr);
    engine().Quit();
    model->ChangeState(UnitState::Move);
    EXPECT_FALSE(view->isMoveSoundOn());
    EXPECT_EQ(currentState(), "move");
    RestartEngine();  // the fixture's managers end with a live engine
}

TEST_F(ObjViewTest, AStopOrARestartEndsTheMoveSoundsRoutine) {
    KrovObjControllerBase* view = View();
    auto model = Model(6);
    view->Init(model);
    engine::AudioSource* source = StepsSource(*view);
    ASSERT_NE(source, nullptr);
    EffectAudioController::instance()->SetEffectAudioVolume(0.6f);
    model->ChangeState(UnitState::Move);
    RunFor(0.1);
    view->PlayMoveSound();
    RunFor(0.15);
    EXPECT_FALSE(source->isPlaying()) << "a restart waits the whole delay again: the first routine is gone";
    RunFor(0.1);
    EXPECT_TRUE(source->isPlaying());

    view->StopMoveSound();
    source->Stop();
    source->SetEnabled(true);
    RunFor(2);
    EXPECT_FALSE(source->isPlaying()) << "a stopped move sound plays no more steps";
}

TEST_F(ObjViewTest, PreSummoningShowsTheDisplayOnceTheModelLeavesIt) {
    KrovObjControllerBase* view = View();
    display->SetActive(false);
    auto model = Model(5);
    view->Init(model);
    Step();
    EXPECT_FALSE(display->activeSelf());
    model->ChangeState(UnitState::Idle);
    Step();
    Step();
    EXPECT_TRUE(display->activeSelf());

    KrovObjControllerBase* late = View();
    display->SetActive(false);
    auto idle = Model(6);
    idle->ChangeState(UnitState::Idle);
    late->Init(idle);
    Step();
    EXPECT_TRUE(display->activeSelf()) << "bound after PreSummoning, it shows at once";
}

TEST_F(ObjViewTest, BarFollowsUntilDeathAndTheViewReturnsAfterRemoval) {
    KrovObjControllerBase* view = View();
    RecordingBar bar;
    view->SetProgressBar(&bar);
    auto model = Model(7);
    view->Init(model);
    EXPECT_TRUE(bar.active);
    Step();
    EXPECT_FALSE(bar.updates.empty());
    EXPECT_TRUE(bar.directing);

    model->ChangeState(UnitState::Dead);
    const size_t updatesAtDeath = bar.updates.size();
    Step();
    EXPECT_EQ(bar.updates.size(), updatesAtDeath);

    model->ChangeState(UnitState::Remove);
    EXPECT_FALSE(bar.active);
    RunFor(2.9);
    EXPECT_TRUE(view->InUse());
    RunFor(0.2);
    EXPECT_FALSE(view->InUse());
    EXPECT_EQ(FieldSummonObjManager::instance()->GetSummonObj(7), nullptr);

    // Taken from the pool again, the view follows its new model's bar.
    view->gameObject().SetActive(true);
    view->Init(Model(8));
    const size_t updatesBeforeReuse = bar.updates.size();
    Step();
    EXPECT_GT(bar.updates.size(), updatesBeforeReuse) << "a view that rested after a death follows its next model";
}

TEST_F(ObjViewTest, ImmediateRemovalLeavesNoLateReturn) {
    KrovObjControllerBase* view = View();
    view->Init(Model(8));
    view->RemoveObject();
    EXPECT_FALSE(view->InUse());
    view->gameObject().SetActive(true);
    view->Init(Model(9));
    RunFor(4);
    EXPECT_TRUE(view->InUse());
}

// A model outlives its view when the view goes back to the pool while the
// model is still on the field, or when the battle's scene is left with the
// battle still stepping: from then on the model's events reach no view,
// neither the view's next model nor a view that is gone.
TEST_F(ObjViewTest, AModelThatOutlivesItsViewNoLongerReachesIt) {
    KrovObjControllerBase* view = View();
    auto first = Model(8);
    view->Init(first);
    view->DestroyThisObject();
    view->gameObject().SetActive(true);
    auto second = std::make_shared<testsupport::StandingModel>(9, UnitSummonType::Unit);
    second->SetHP(100);
    view->Init(second);
    first->ChangeState(UnitState::Dead);
    first->ChangeState(UnitState::Remove);
    RunFor(4);
    EXPECT_TRUE(view->InUse()) << "the first model's removal does not return its successor's view";
    EXPECT_EQ(view->summonData(), second);
    EXPECT_EQ(FieldSummonObjManager::instance()->GetSummonObj(9), view);

    engine().Destroy(&view->gameObject());
    Step();
    for (UnitState state : {UnitState::Summoning, UnitState::Move, UnitState::Attack, UnitState::Dead})
        second->ChangeState(state);
    second->Hit(-10);
    SUCCEED() << "the destroyed view's model changed state with nothing to call";
}

TEST_F(ObjViewTest, AttackTargetIsTheRegisteredObjectView) {
    KrovObjControllerBase* attacker = View();
    KrovObjControllerBase* target = View();
    attacker->Init(Model(10));
    target->Init(Model(11, Protocol::TeamDirection::TEAM_RIGHT));
    attacker->OnSetAttackTarget(11);
    EXPECT_EQ(attacker->attackTargetController(), target);
    attacker->OnSetAttackTarget(99);
    EXPECT_EQ(attacker->attackTargetController(), nullptr);
    attacker->OnSetAttackTarget(11);
    attacker->OnSetAttackTarget(0);
    EXPECT_EQ(attacker->attackTargetController(), nullptr) << "0 clears the target";
}

// The frame in which the application quits still steps the battle, after
// the view registry is gone: a target chosen, a hit and a removal then
// find no view, and nothing breaks.
TEST_F(ObjViewTest, ViewsWorkOnWithoutTheirRegistryAsTheApplicationQuits) {
    KrovObjControllerBase* attacker = View();
    KrovObjControllerBase* target = View();
    attacker->specialAnimationData.bulletOriginObjectList.emplace_back();
    auto attackerModel = Model(10);
    auto targetModel = Model(11, Protocol::TeamDirection::TEAM_RIGHT);
    FieldUnitList field;
    field[10] = attackerModel;
    field[11] = targetModel;
    attackerModel->Aim(field, 11, 0.5f);
    attacker->Init(attackerModel);
    target->Init(targetModel);
    attacker->OnSetAttackTarget(11);
    engine().Quit();
    attacker->OnSetAttackTarget(11);
    EXPECT_EQ(attacker->attackTargetController(), nullptr);
    attacker->OnSpecialAttack(true);
    targetModel->HitBy(10);
    target->OnDamage();
    target->RemoveObject();
    EXPECT_FALSE(target->InUse());
    View()->Init(Model(12));
    RestartEngine();  // the fixture's managers end with a live engine
}

}  // namespace

// A unit whose summon sound the test sets beside the sample card row 101,
// whose unit sound is "effectsound/summon_unit" and whose effect sound is empty.
class SoundingModel : public LinedFieldObject {
public:
    SoundingModel(std::string sound, bool withCardRow)
        : LinedFieldObject(7, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT, LineType::Middle, 1) {
        if (withCardRow) _tableCardData = TableCard::GetDataShared(101);
        _summonSoundName = std::move(sound);
    }
};

TEST_F(ObjViewTest, PlaysTheModelsSummonSoundWhateverTheCardRowHolds) {
    const auto missLine = [](const std::string& path) {
        return "[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : " + path;
    };
    struct Case {
        const char* sound;
        bool withCardRow;
    };
    // The row's unit sound, the row's empty effect sound, a sound of no row,
    // and the row's sound without the row.
    for (const Case c : {Case{"effectsound/summon_unit", true}, Case{"", true}, Case{"effectsound/summon_other", true},
                         Case{"effectsound/summon_unit", false}}) {
        SCOPED_TRACE(c.sound);
        engine::LogCapture log;
        KrovObjControllerBase* view = View();
        for (int summon = 0; summon < 2; ++summon) view->Init(std::make_shared<SoundingModel>(c.sound, c.withCardRow));
        const int expected = *c.sound ? 2 : 0;
        EXPECT_EQ(log.Count(missLine(c.sound)), expected) << "each summon plays the model's own sound";
        if (std::string_view(c.sound) != "effectsound/summon_unit") {
            EXPECT_EQ(log.Count(missLine("effectsound/summon_unit")), 0) << "never the row's in its place";
        }
    }
}

namespace {

// A footman (unit row 1: attack sound after 0.1 s, dead sound at once) whose
// summon sound, clone flag and rates the test sets.
class FootmanModel : public LinedFieldObject {
public:
    FootmanModel(bool isClone, float speedRate, float attackSpeedRate)
        : LinedFieldObject(8, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT, LineType::Middle, 1) {
        _summonSoundName = "effectsound/footman_hit";
        _summonSoundDelayTime = 0.25f;
        _isClone = isClone;
        _speedRate = speedRate;
        _attackSpeedRate = attackSpeedRate;
    }
};

class ObjViewSoundTest : public ObjViewTest {
protected:
    void SetUp() override {
        ObjViewTest::SetUp();
        HearShippedEffectSounds();
    }
    using Heard = testsupport::HeardSound;
    static std::vector<Heard> TakeHeard(const std::string& clip) { return testsupport::TakeHeard(clip); }
};

}  // namespace

// Each handler's own sound of the unit row: the attack at the attack speed
// after the row's delay, the death at pitch 1; the summon sound a second
// after the row's delay unless a clone, and never in a wave battle.
TEST_F(ObjViewSoundTest, EachHandlerPlaysItsRowSoundAtItsPitchAndDelay) {
    struct Case {
        const char* what;
        BattleModeType mode;
        bool isClone;
        std::vector<float> summonDelays;
    };
    for (const Case& c : {Case{"a summoned unit", BattleModeType::Ladder, false, {1.25f}},
                          Case{"a clone", BattleModeType::Ladder, true, {0.25f}},
                          Case{"in a wave battle", BattleModeType::Wave, false, {}}}) {
        SCOPED_TRACE(c.what);
        StorageBattle::instance().SetBattleModeAndRule(c.mode, 1);
        EffectAudioController::instance()->StopAllEffectAudio();
        KrovObjControllerBase* view = View();
        auto model = std::make_shared<FootmanModel>(c.isClone, 0.5f, 1.5f);
        view->Init(model);
        std::vector<float> summonDelays;
        for (const Heard& heard : TakeHeard("footman_hit")) {
            EXPECT_FLOAT_EQ(heard.pitch, 1);
            summonDelays.push_back(heard.delaySeconds);
        }
        ASSERT_EQ(summonDelays.size(), c.summonDelays.size());
        for (size_t i = 0; i < summonDelays.size(); ++i) EXPECT_NEAR(summonDelays[i], c.summonDelays[i], 1e-3);

        view->OnAttack();
        const auto attack = TakeHeard("footman_attack");
        ASSERT_EQ(attack.size(), 1u);
        EXPECT_FLOAT_EQ(attack[0].pitch, 1.5f) << "the attack speed, not the move speed";
        EXPECT_NEAR(attack[0].delaySeconds, 0.1f, 1e-3);

        view->OnDead();
        const auto dead = TakeHeard("footman_dead");
        ASSERT_EQ(dead.size(), 1u);
        EXPECT_FLOAT_EQ(dead[0].pitch, 1);
        EXPECT_NEAR(dead[0].delaySeconds, 0, 1e-3);
    }
}

// Without a bound model the attack handlers warn and play no row sound.
TEST_F(ObjViewSoundTest, AttackWithoutAModelWarnsAndPlaysNoRowSound) {
    KrovObjControllerBase* view = View();
    engine::LogCapture log;
    view->OnAttack();
    view->OnSpecialAttack(true);
    view->OnSpecialAttack(false);
    EXPECT_EQ(log.Count("Object Data is null"), 2) << "only the handlers that would fire bullets";
    EXPECT_TRUE(TakeHeard("footman").empty());
}

// The skill sounds of the unit row: waking and the special move at the
// walking speed, the special attack at the attack speed, each after its own
// delay; a special attack without animation still sounds.
TEST_F(ObjViewSoundTest, SkillSoundsPlayAtTheirStatesPitchAndDelay) {
    for (const auto& [column, value] : std::vector<std::pair<const char*, const char*>>{
             {"idleSkillSound", "effectsound/archer_attack"}, {"idleSkillSoundDelayTime", "0.3"},
             {"moveSkillSound", "effectsound/archer_dead"}, {"moveSkillSoundDelayTime", "0.4"},
             {"attackSkillSound", "effectsound/archer_hit"}, {"attackSkillSoundDelayTime", "0.5"}})
        EditSheetCell("tabledata/110_Unit", 1, column, value);
    Reset();
    KrovObjControllerBase* view = View();
    view->Init(std::make_shared<FootmanModel>(false, 0.5f, 1.5f));
    struct Case {
        const char* what;
        std::function<void()> handler;
        const char* clip;
        float pitch;
        float delaySeconds;
    };
    for (const Case& c : {Case{"waking", [view] { view->OnSpecialIdle(); }, "archer_attack", 0.5f, 0.3f},
                          Case{"special move", [view] { view->OnSpecialMove(); }, "archer_dead", 0.5f, 0.4f},
                          Case{"special attack", [view] { view->OnSpecialAttack(true); }, "archer_hit", 1.5f, 0.5f},
                          Case{"unanimated special attack", [view] { view->OnSpecialAttack(false); }, "archer_hit",
                               1.5f, 0.5f}}) {
        SCOPED_TRACE(c.what);
        EffectAudioController::instance()->StopAllEffectAudio();
        c.handler();
        const auto heard = TakeHeard(c.clip);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FLOAT_EQ(heard[0].pitch, c.pitch);
        EXPECT_NEAR(heard[0].delaySeconds, c.delaySeconds, 1e-3);
    }
}
