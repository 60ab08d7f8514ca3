#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AnimationHash.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/PlainJson.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class EndListener : public engine::Component {
public:
    int ends = 0;
    bool OnMessage(std::string_view name, const engine::MessageArgs&) override {
        if (name != "EndAnimator") return false;
        ++ends;
        return true;
    }
};

class AnimationTest : public testsupport::EngineFixture {
protected:
    GameObject* Build(const std::string& json) {
        dataDir().Write("Prefab/Unit.json", json);
        return engine().Instantiate(*engine().resources().Load<engine::Prefab>("Prefab/Unit"));
    }
};

TEST_F(AnimationTest, AnimatorRunsStatesFromLayoutData) {
    dataDir().Write("Animators/Unit.json", R"({
      "states": [ { "name": "Idle", "length": 1, "loop": true },
                  { "name": "Attack", "length": 0.5, "events": [ { "time": 0.4, "function": "EndAnimator" } ] } ],
      "transitions": [ { "from": "Idle", "to": "Attack", "trigger": "attack" },
                       { "from": "Attack", "to": "Idle", "exitTime": 1 },
                       { "from": "Any", "to": "Idle", "bool": "dead", "value": true } ] })");
    GameObject* unit = Build(R"({ "name": "Unit", "components": [ { "type": "Animator", "controller": "Animators/Unit" } ] })");
    auto* listener = unit->AddComponent<EndListener>();
    auto* animator = unit->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator->HasStateHash(engine::AnimationNameHash("Attack"))) << "a state is found by its name's hash";
    EXPECT_FALSE(animator->HasStateHash(engine::AnimationNameHash("attack")));
    Step(0.25);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    animator->SetTrigger("attack");
    Step(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    Step(0.25);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    Step(0.25);
    EXPECT_EQ(listener->ends, 1) << "the clip's event calls its operation by name";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the clip's end leads back";
    engine::LogCapture log;
    animator->Play("Nope");
    EXPECT_TRUE(log.Contains("no state 'Nope'"));
    animator->Play("Attack", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FALSE(animator->TryPlay("Missing")) << "a state it lacks is only reported back";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_TRUE(animator->TryPlay("Idle", 0, 0.25f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_FALSE(log.Contains("no state 'Missing'"));
}

TEST_F(AnimationTest, AnIntegerConditionLeadsToTheStateOfItsValue) {
    GameObject* unit = Build(R"({ "name": "Unit", "components": [ { "type": "Animator",
      "states": [ { "name": "Idle", "loop": true }, { "name": "Wave", "loop": true }, { "name": "Jump", "loop": true } ],
      "transitions": [ { "from": "Any", "to": "Wave", "int": "track", "equals": 1 },
                       { "from": "Any", "to": "Jump", "int": "track", "equals": 2 } ] } ] })");
    auto* animator = unit->GetComponent<engine::Animator>();
    const std::pair<int, const char*> cases[] = {{0, "Idle"}, {2, "Jump"}, {1, "Wave"}, {5, "Wave"}, {2, "Jump"}};
    for (auto [track, state] : cases) {
        animator->SetInteger("track", track);
        Step(0.1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(state)) << track;
    }
}

// Plays a state of an animator from its own Update; added before the
// animator, it is updated before it in each frame.
class StatePlayer : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    std::string state;

private:
    void Update() override {
        if (animator && !state.empty()) animator->Play(std::exchange(state, {}));
    }
};

// An animator without a state to play rests off the frame's updates; a state
// entered brings it back in time for the frame it was entered in.
TEST_F(AnimationTest, AnAnimatorWithoutAStateRestsUntilOneIsEntered) {
    struct Case {
        const char* what;
        bool fromEarlierComponent;
    };
    for (const Case& c : {Case{"played between frames", false}, Case{"played by a component updated first", true}}) {
        auto* unit = GameObject::Create("Unit");
        auto* player = unit->AddComponent<StatePlayer>();
        auto* animator = unit->AddComponent<engine::Animator>();
        player->animator = animator;
        RunFor(0.5, 0.05);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "") << c.what;
        animator->AddState({{"Walk", 1, true, {}}, 1});
        RunFor(0.5, 0.05);
        if (c.fromEarlierComponent)
            player->state = "Walk";
        else
            animator->Play("Walk");
        Step(0.25);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk")) << c.what;
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f) << c.what;
        Step(0.25);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f) << c.what;
    }
}

// A state that fires nothing and that nothing leads out of keeps its time
// from the frame clock; speed changes count from when they are made, and a
// disabled animator's time stands still.
TEST_F(AnimationTest, AStateThatOnlyKeepsTimeFollowsTheFrameClock) {
    auto* unit = GameObject::Create("Unit");
    auto* animator = unit->AddComponent<engine::Animator>();
    animator->AddState({{"Idle", 2, true, {}}, 1});
    animator->AddState({{"Die", 1, false, {}}, 1});
    animator->Play("Idle");
    Step(0.25);
    Step(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
    animator->SetSpeed(2);
    Step(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    unit->SetActive(false);
    Step(1);
    unit->SetActive(true);
    Step(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-5f) << "no time passed while disabled";
    animator->Play("Die");
    Step(0.5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Die"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-5f);
}

// Acts on an animator in its Update, then reads the animator's time there.
class AnimatorWatch : public engine::Component {
public:
    engine::Animator* watched = nullptr;
    std::vector<float> times;
    std::function<void(AnimatorWatch&, size_t frame)> act;

protected:
    void Update() override {
        if (act) act(*this, times.size());
        times.push_back(watched->GetCurrentAnimatorStateInfo().normalizedTime);
    }
};

engine::Animator* WalkingAnimator(const char* name) {
    auto* animator = GameObject::Create(name)->AddComponent<engine::Animator>();
    animator->AddState({{"Walk", 1, true, {}}, 1});
    return animator;
}

engine::Routine PlayNextFrame(engine::Animator* animator) {
    co_await engine::NextFrame();
    animator->Play("Walk");
}

// A state that only keeps time counts its first frame in the animator's
// place in the frame's Update pass: what comes before that place finds no
// time passed yet, what comes after finds the frame's, and from then on it
// follows the frame clock; a state entered once the pass went past its
// place counts from the next frame.
TEST_F(AnimationTest, AStateThatOnlyKeepsTimeCountsItsFirstFrameInItsPlaceInThePass) {
    struct Case {
        const char* what;
        std::function<void(AnimatorWatch& early, AnimatorWatch& late, engine::Animator& animator)> arrange;
        std::vector<float> early, late;  // read before and after the animator's place, frame by frame
        bool betweenFrames = false;       // entered between the first two frames
    };
    const auto playAt = [](size_t at) {
        return [at](AnimatorWatch& watch, size_t frame) {
            if (frame == at) watch.watched->Play("Walk");
        };
    };
    const auto none = [](auto&, auto&, auto&) {};
    const std::vector<Case> cases = {
        {"entered between frames", none, {0, 0, 0.5f, 0.75f}, {0, 0.25f, 0.5f, 0.75f}, true},
        {"entered before its place", [&](auto& early, auto&, auto&) { early.act = playAt(1); },
         {0, 0, 0.5f, 0.75f}, {0, 0.25f, 0.5f, 0.75f}},
        {"entered after its place", [&](auto&, auto& late, auto&) { late.act = playAt(1); },
         {0, 0, 0, 0.5f}, {0, 0, 0.25f, 0.5f}},
        {"entered again after its place",
         [&](auto& early, auto& late, auto&) {
             early.act = playAt(1);
             late.act = playAt(1);
         },
         {0, 0, 0, 0.5f}, {0, 0, 0.25f, 0.5f}},
        {"entered by a routine, after the pass",
         [&](auto& early, auto&, auto& animator) {
             early.act = [&animator](AnimatorWatch& watch, size_t frame) {
                 if (frame == 0) watch.StartRoutine(PlayNextFrame(&animator));
             };
         },
         {0, 0, 0, 0.5f}, {0, 0, 0.25f, 0.5f}},
        {"switched off after its place, on again before it",
         [&](auto& early, auto& late, auto&) {
             early.act = [](AnimatorWatch& watch, size_t frame) {
                 if (frame == 1) watch.watched->Play("Walk");
                 if (frame == 2) watch.watched->SetEnabled(true);
             };
             late.act = [](AnimatorWatch& watch, size_t frame) {
                 if (frame == 1) watch.watched->SetEnabled(false);
             };
         },
         {0, 0, 0.25f, 0.75f}, {0, 0.25f, 0.5f, 0.75f}},
        {"made and entered in the pass, before it started",
         [&](auto& early, auto& late, auto&) {
             early.act = [&late](AnimatorWatch& watch, size_t frame) {
                 if (frame != 1) return;
                 watch.watched = late.watched = WalkingAnimator("made");
                 watch.watched->Play("Walk");
             };
         },
         {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        auto* early = GameObject::Create("early")->AddComponent<AnimatorWatch>();
        engine::Animator* animator = WalkingAnimator("animator");
        auto* late = GameObject::Create("late")->AddComponent<AnimatorWatch>();
        early->watched = late->watched = animator;
        c.arrange(*early, *late, *animator);
        for (int frame = 0; frame < 4; ++frame) {
            Step(0.25);
            if (frame == 0 && c.betweenFrames) animator->Play("Walk");
        }
        EXPECT_EQ(early->times, c.early) << c.what;
        EXPECT_EQ(late->times, c.late) << c.what;
        for (const char* name : {"early", "animator", "late", "made"})
            if (GameObject* object = engine().FindObject(name)) engine().DestroyImmediate(object);
    }
}

// The animators built from one layout part are copies of the one that read
// it: each plays on its own from the states the part names, and one whose
// part names a controller loads it at each build, so a missing one is
// reported every time.
TEST_F(AnimationTest, AnimatorsBuiltFromOnePartEachPlayTheirOwnCopyOfItsStates) {
    dataDir().Write("Prefab/Units.json", R"({ "name": "Unit", "components": [ { "type": "Animator",
        "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Hit", "length": 0.5 } ] } ],
        "children": [ { "name": "1_lost", "components": [ { "type": "Animator", "controller": "Animators/None" } ] } ] })");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefab/Units");
    std::vector<engine::Animator*> made;
    for (int build = 0; build < 3; ++build) {
        engine::LogCapture log;
        GameObject* unit = engine().Instantiate(*prefab);
        ASSERT_TRUE(unit);
        EXPECT_EQ(log.Count("Animator controller 'Animators/None' could not be read"), 1) << "build " << build;
        made.push_back(unit->GetComponent<engine::Animator>());
        ASSERT_TRUE(made.back());
    }
    made[0]->Play("Hit");
    made[1]->AddState({{"Walk", 1, true, {}}, 1});
    Step(0.25);
    EXPECT_TRUE(made[0]->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_NEAR(made[0]->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    for (engine::Animator* copy : {made[1], made[2]}) {
        EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo().IsName("Idle"));
        EXPECT_NEAR(copy->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
        EXPECT_TRUE(copy->HasState("Hit"));
    }
    EXPECT_TRUE(made[1]->HasState("Walk"));
    EXPECT_FALSE(made[0]->HasState("Walk") || made[2]->HasState("Walk")) << "a state added to one copy is its own";

    // The copies share what the part names until one changes it: a state
    // written over or a transition added stays that copy's own, and later
    // builds still get the part's states as read.
    made[2]->AddState({{"Idle", 2, true, {}}, 1});
    engine::Animator::Transition rest;
    rest.from = "Any";
    rest.to = "Idle";
    rest.trigger = "rest";
    made[0]->AddTransition(rest);
    made[0]->SetTrigger("rest");
    made[1]->SetTrigger("rest");
    made[1]->Play("Hit");
    Step(0.1);
    EXPECT_FLOAT_EQ(made[2]->GetCurrentAnimatorStateInfo().length, 2);
    EXPECT_TRUE(made[0]->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(made[1]->GetCurrentAnimatorStateInfo().IsName("Hit")) << "the transition is only the first copy's";
    GameObject* later = engine().Instantiate(*prefab);
    ASSERT_TRUE(later);
    auto* fresh = later->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(fresh->GetCurrentAnimatorStateInfo().length, 1);
    EXPECT_FALSE(fresh->HasState("Walk"));
    fresh->SetTrigger("rest");
    fresh->Play("Hit");
    Step(0.1);
    EXPECT_TRUE(fresh->GetCurrentAnimatorStateInfo().IsName("Hit"));
}

// A default state the part lacks is made, empty, as a copy is first
// enabled: in that copy alone.
TEST_F(AnimationTest, ADefaultStateThePartLacksIsMadeInTheCopyEnabled) {
    dataDir().Write("Prefab/Runner.json", R"({ "name": "Runner", "components": [ { "type": "Animator",
        "states": [ { "name": "Idle", "length": 0.5 } ], "defaultState": "Run" } ] })");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefab/Runner");
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* shown = engine().Instantiate(*prefab);
    GameObject* kept = engine().Instantiate(*prefab, shelf);
    ASSERT_TRUE(shown && kept);
    auto* running = shown->GetComponent<engine::Animator>();
    auto* waiting = kept->GetComponent<engine::Animator>();
    EXPECT_TRUE(running->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_FLOAT_EQ(running->GetCurrentAnimatorStateInfo().length, 1) << "an empty clip";
    EXPECT_FALSE(waiting->HasState("Run")) << "a copy not yet enabled has only the part's states";
    EXPECT_TRUE(waiting->HasState("Idle"));
    shelf->SetActive(true);
    EXPECT_TRUE(waiting->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_TRUE(running->HasState("Idle") && waiting->HasState("Idle"));
}

TEST_F(AnimationTest, LegacyAnimationPlaysClipsOnceOrLooping) {
    GameObject* unit = Build(R"({ "name": "Unit", "components": [ { "type": "Animation", "playAutomatically": false,
        "clips": [ { "name": "Open", "length": 0.5 }, { "name": "Spin", "length": 1, "loop": true } ] } ] })");
    auto* anim = unit->GetComponent<engine::Animation>();
    EXPECT_EQ(anim->defaultClip, "Open");
    EXPECT_TRUE(anim->Play());
    Step(0.25);
    EXPECT_FLOAT_EQ(anim->GetState("Open")->normalizedTime(), 0.5f);
    anim->GetState("Open")->speed = 0;
    Step(0.25);
    EXPECT_FLOAT_EQ(anim->GetState("Open")->normalizedTime(), 0.5f) << "speed 0 freezes it";
    anim->GetState("Open")->speed = 1;
    Step(0.3);
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("Spin");
    RunFor(2.5, 0.5);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_FALSE(anim->Play("Missing"));
}

// A clip's keys show and hide objects below the animated one: a key at the
// start holds as the clip plays from its start, a later one when it is passed.
TEST_F(AnimationTest, AClipsActiveKeysShowAndHideObjectsBelowIt) {
    GameObject* panel = Build(R"({ "name": "Panel", "components": [ { "type": "Animation", "playAutomatically": false,
        "clips": [ { "name": "Intro", "length": 1, "activeKeys": [ { "time": 0, "path": "1_Intro" },
                                                                    { "time": 0.5, "path": "1_Intro/1_Hint", "active": false } ] },
                   { "name": "Broken", "activeKeys": [ { "time": 0, "path": "9_Missing" } ] } ] } ],
        "children": [ { "name": "1_Intro", "active": false, "children": [ { "name": "1_Hint" } ] } ] })");
    auto* anim = panel->GetComponent<engine::Animation>();
    GameObject* intro = panel->Find("1_Intro");
    EXPECT_TRUE(anim->Play("Intro"));
    EXPECT_TRUE(intro->activeSelf()) << "shown as the clip starts";
    Step(0.25);
    EXPECT_TRUE(intro->Find("1_Hint")->activeSelf());
    Step(0.5);
    EXPECT_FALSE(intro->Find("1_Hint")->activeSelf()) << "hidden once the clip passes its key";
    engine::LogCapture log;
    anim->Play("Broken");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animation key '9_Missing' finds no object under 'Panel'"));
}

// An animation laid out without clips waits through the frames for one; a
// clip added later plays on the frame clock from then on.
TEST_F(AnimationTest, LegacyAnimationWithoutClipsPlaysAClipAddedLater) {
    GameObject* map = Build(R"({ "name": "Map", "components": [ { "type": "Animation" } ] })");
    auto* anim = map->GetComponent<engine::Animation>();
    RunFor(1, 0.25);
    EXPECT_FALSE(anim->isPlaying());
    anim->AddClip({"Open", 1, false, {}});
    EXPECT_TRUE(anim->Play());
    Step(0.25);
    Step(0.25);
    EXPECT_FLOAT_EQ(anim->GetState("Open")->normalizedTime(), 0.5f);
    Step(0.6);
    EXPECT_FALSE(anim->isPlaying()) << "a clip played once stops at its end";
}

TEST_F(AnimationTest, SimulationSpeedScalesTheParticleClock) {
    auto* ps = GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0;
    ps->SetSimulationSpeed(0.5f);
    ps->Play();
    RunFor(1.5, 0.1);
    EXPECT_TRUE(ps->isPlaying()) << "half speed doubles the duration";
    RunFor(0.6, 0.1);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(AnimationTest, ParticlesPlayForTheirDurationAndLifetime) {
    auto* fx = GameObject::Create("fx");
    auto* child = GameObject::Create("spark");
    child->SetParent(fx);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    auto* sparks = child->AddComponent<engine::ParticleSystem>();
    ps->loop = sparks->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    sparks->duration = 2;
    sparks->startLifetime = 0;
    ps->Play();
    RunFor(1.2, 0.1);
    EXPECT_TRUE(ps->isPlaying()) << "the last particles still fly";
    RunFor(0.4, 0.1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->IsAlive()) << "a child system still emits";
    sparks->Stop();
    EXPECT_FALSE(ps->IsAlive());

    ps->loop = true;
    ps->Play(false);
    RunFor(3);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive(false));
    RunFor(0.6, 0.1);
    EXPECT_FALSE(ps->IsAlive(false)) << "the stopped system's last particles are gone";
    ps->Play(false);
    RunFor(0.5, 0.1);
    EXPECT_TRUE(ps->isPlaying()) << "played again after resting";
    EXPECT_GT(ps->time(), 0.3f);
}

// Asks a particle system for its clock in its Update, each frame, and may
// change the system's speed, stop or pause it there.
class ParticleWatch : public engine::Component {
public:
    engine::ParticleSystem* watched = nullptr;
    std::vector<float> times;
    std::vector<bool> playing;
    std::function<void(engine::ParticleSystem&, size_t frame)> act;

protected:
    void Update() override {
        if (act) act(*watched, times.size());
        times.push_back(watched->time());
        playing.push_back(watched->isPlaying());
    }
};

// A playing emitter's clock steps once a frame in its place in the Update
// pass: what comes before it there finds the last frame's clock, what comes
// after finds this frame's, and a change of speed, a stop or a pause takes
// effect on the side of that place it was made on.
TEST_F(AnimationTest, AnEmittersClockStepsInItsPlaceInTheFramesUpdates) {
    auto* before = GameObject::Create("before")->AddComponent<ParticleWatch>();
    GameObject* fx = GameObject::Create("fx");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 100;
    ps->startLifetime = 0.5f;
    fx->SetActive(true);
    auto* after = GameObject::Create("after")->AddComponent<ParticleWatch>();
    before->watched = after->watched = ps;
    // The clock as the system keeps it: each frame's delta at its speed then.
    float clock = 0, speed = 1;
    std::vector<float> beforeExpected, afterExpected;
    before->act = [&](engine::ParticleSystem& p, size_t frame) {
        beforeExpected.push_back(clock);
        if (frame == 3) p.SetSimulationSpeed(speed = 2);
        if (frame == 6) p.Pause();
        if (frame == 8) p.Play(false);
        // The system's own step, between the two watches.
        if (!p.isPaused()) clock += engine::Time::deltaTime() * speed;
    };
    after->act = [&](engine::ParticleSystem& p, size_t frame) {
        afterExpected.push_back(clock);
        if (frame == 4) p.SetSimulationSpeed(speed = 0.5f);
    };
    for (int frame = 0; frame < 10; ++frame) Step(frame % 2 ? 0.03 : 0.04);
    EXPECT_EQ(before->times, beforeExpected);
    EXPECT_EQ(after->times, afterExpected);
    ASSERT_EQ(after->times.size(), 10u);
    EXPECT_EQ(after->times[7], after->times[5]) << "held while paused";
    EXPECT_GT(after->times[8], after->times[7]) << "played again from where it stood";

    // Switched off with its object, it keeps its clock; destroyed, it is gone.
    fx->SetActive(false);
    const float held = ps->time();
    Step();
    fx->SetActive(true);
    EXPECT_EQ(ps->time(), held);
    Step();
    EXPECT_GT(ps->time(), held);
    ps->Stop(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive(false)) << "stopped: its last particles still fly";
    RunFor(1.1, 0.1);
    EXPECT_FALSE(ps->IsAlive(false));
    ps->Play(false);
    Step();
    engine().DestroyImmediate(fx);
    before->act = after->act = nullptr;
    before->watched = after->watched = nullptr;
    before->SetEnabled(false);
    after->SetEnabled(false);
    Step();
}

// Switches an object off in its Update of a given frame.
class SwitchOffAt : public engine::Component {
public:
    GameObject* target = nullptr;
    int frame = 0;

protected:
    void Update() override {
        if (++updates_ == frame) target->SetActive(false);
    }

private:
    int updates_ = 0;
};

// An emitter of one run on an object of its own, played as it wakes once its
// fields are set.
engine::ParticleSystem* PlayedEmitter(const char* name, float duration, float lifetime) {
    GameObject* fx = GameObject::Create(name);
    fx->SetActive(false);
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->duration = duration;
    system->startLifetime = lifetime;
    fx->SetActive(true);
    return system;
}

// An emitter switched off, after its place in the frame's updates, in the
// frame whose step lets its last particles go leaves the systems stepped
// together once: the others there go on stepping.
TEST_F(AnimationTest, AnEmitterSwitchedOffAsItEndsLeavesTheOthersStepping) {
    engine::ParticleSystem* ends = PlayedEmitter("ending", 0.2f, 0.1f);
    engine::ParticleSystem* goesOn = PlayedEmitter("goes on", 100, 1);
    auto* switcher = GameObject::Create("switcher")->AddComponent<SwitchOffAt>();
    switcher->target = &ends->gameObject();
    // Stepped in its Update of the first frame, then with the others: its
    // second step ends its emission and its third, in the frame it is
    // switched off, lets its last particles go.
    switcher->frame = 3;
    for (int frame = 0; frame < 13; ++frame) Step(0.1);
    EXPECT_FALSE(ends->gameObject().activeSelf());
    EXPECT_FALSE(ends->IsAlive(false));
    EXPECT_NEAR(goesOn->time(), 1.3f, 1e-4f) << "stepped in each of the 13 frames";
}

using Systems = std::vector<engine::Ref<engine::ParticleSystem>>;

bool AnyPlaying(const Systems& systems) {
    return std::any_of(systems.begin(), systems.end(), [](const auto& handle) {
        const engine::ParticleSystem* system = handle.get();
        return system && system->isPlaying();
    });
}

// Ends once none of the systems plays, checking every 0.2 s.
engine::Routine EndsByChecking(Systems systems, long* endedAt) {
    while (AnyPlaying(systems)) co_await engine::WaitSeconds(0.2f);
    *endedAt = engine::Time::frameCount();
}

// The same, told by the systems when to check (every 0.2 s, or as given).
engine::Routine EndsByWatching(Systems systems, long* endedAt, float checkEvery = 0.2f) {
    engine::ParticleStopWait untilOneStops(systems, checkEvery);
    while (AnyPlaying(systems)) co_await untilOneStops;
    *endedAt = engine::Time::frameCount();
}

// Acts on the systems in its Update, its LateUpdate and the routines it
// starts before and after the ones that wait.
class SystemsActor : public engine::Component {
public:
    enum Place { InUpdate, InEarlyRoutine, InLateRoutine, InLateUpdate };
    std::function<void(Place, long frame)> act;
    engine::Routine Acting(Place place) {
        for (;;) {
            if (act) act(place, engine::Time::frameCount());
            co_await engine::NextFrame();
        }
    }

protected:
    void Update() override {
        if (act) act(InUpdate, engine::Time::frameCount());
    }
    void LateUpdate() override {
        if (act) act(InLateUpdate, engine::Time::frameCount());
    }
};

// A routine told when its systems may have stopped ends in the frame one
// that checks them every 0.2 s ends in, whatever stops them, in whichever
// frame and wherever in it: their own ends, a stop, a pause, a clear, a
// destroy, a stop undone by a play before the check, one of two stopping.
TEST_F(AnimationTest, AWaitToldByItsSystemsEndsWithTheOneThatChecksThem) {
    enum Action { None, Stop, Pause, Clear, Destroy, StopThenPlay, StopFirstOfTwo };
    const Action actions[] = {None, Stop, Pause, Clear, Destroy, StopThenPlay, StopFirstOfTwo};
    const SystemsActor::Place places[] = {SystemsActor::InUpdate, SystemsActor::InEarlyRoutine,
                                          SystemsActor::InLateRoutine, SystemsActor::InLateUpdate};
    int cases = 0;
    for (const Action action : actions)
        for (const SystemsActor::Place place : places)
            for (long actAt = 2; actAt < 20; ++actAt) {
                if (action == None && (place != SystemsActor::InUpdate || actAt > 2)) continue;
                RestartEngine();
                auto* actor = GameObject::Create("actor")->AddComponent<SystemsActor>();
                actor->StartRoutine(actor->Acting(SystemsActor::InEarlyRoutine));
                engine::ParticleSystem* first = PlayedEmitter("first", 0.3f, 0.2f);
                engine::ParticleSystem* second =
                    action == StopFirstOfTwo ? PlayedEmitter("second", 1.2f, 0.1f) : nullptr;
                const Systems systems = second ? Systems{first, second} : Systems{first};
                long checked = -1, watched = -1;
                auto* waiter = GameObject::Create("waiter")->AddComponent<SystemsActor>();
                waiter->StartRoutine(EndsByChecking(systems, &checked));
                waiter->StartRoutine(EndsByWatching(systems, &watched));
                actor->StartRoutine(actor->Acting(SystemsActor::InLateRoutine));
                actor->act = [&](SystemsActor::Place at, long frame) {
                    if (at != place || !first) return;
                    if (frame == actAt + 1 && action == StopThenPlay) first->Play();
                    if (frame != actAt) return;
                    switch (action) {
                        case None: break;
                        case Stop:
                        case StopThenPlay:
                        case StopFirstOfTwo: first->Stop(); break;
                        case Pause: first->Pause(); break;
                        case Clear: first->Clear(); break;
                        case Destroy:
                            engine().DestroyImmediate(first);
                            first = nullptr;
                            break;
                    }
                };
                for (int frame = 0; frame < 60; ++frame) Step(frame % 3 ? 0.03 : 0.05);
                SCOPED_TRACE(testing::Message() << "action " << action << " in place " << place << " at frame "
                                                << actAt);
                EXPECT_NE(checked, -1);
                EXPECT_EQ(watched, checked);
                ++cases;
            }
    EXPECT_EQ(cases, 1 + 6 * 4 * 18);
}

// The same, with the systems the wait finds in the tree as it is made.
engine::Routine EndsByWatchingTree(const GameObject* tree, long* endedAt) {
    engine::ParticleStopWait untilOneStops(*tree, 0.2f);
    while (untilOneStops.AnyPlaying()) co_await untilOneStops;
    *endedAt = engine::Time::frameCount();
}

// A wait made from a tree watches the systems its active objects hold as
// it is made, in their order: it ends with a routine that checks those
// every 0.2 s, whatever becomes of them or of the tree afterwards.
TEST_F(AnimationTest, AWaitOnATreeWatchesTheSystemsOfItsActiveObjectsAsItIsMade) {
    enum Action { None, StopChild, DestroyChild, DestroyRoot, AddSystem, SwitchOnTheOff };
    const Action actions[] = {None, StopChild, DestroyChild, DestroyRoot, AddSystem, SwitchOnTheOff};
    for (const Action action : actions)
        for (const long actAt : {3L, 12L, 30L}) {
            RestartEngine();
            // The root's system ends by itself after about 0.5 s, the child's after 1.3 s;
            // the switched-off child's plays on.
            engine::ParticleSystem* root = PlayedEmitter("fx", 0.3f, 0.2f);
            GameObject* tree = &root->gameObject();
            engine::ParticleSystem* child = PlayedEmitter("child", 1.2f, 0.1f);
            child->gameObject().SetParent(tree, false);
            engine::ParticleSystem* off = PlayedEmitter("off", 100, 1);
            off->gameObject().SetParent(tree, false);
            off->gameObject().SetActive(false);
            long checked = -1, watched = -1;
            auto* waiter = GameObject::Create("waiter")->AddComponent<SystemsActor>();
            waiter->StartRoutine(EndsByChecking(tree->GetComponentRefsInChildren<engine::ParticleSystem>(), &checked));
            waiter->StartRoutine(EndsByWatchingTree(tree, &watched));
            waiter->act = [&](SystemsActor::Place at, long frame) {
                if (at != SystemsActor::InUpdate || frame != actAt) return;
                switch (action) {
                    case None: break;
                    case StopChild: child->Stop(); break;
                    case DestroyChild: engine().DestroyImmediate(child); break;
                    case DestroyRoot: engine().DestroyImmediate(root); break;
                    case AddSystem: PlayedEmitter("later", 100, 1)->gameObject().SetParent(tree, false); break;
                    case SwitchOnTheOff: off->gameObject().SetActive(true); break;
                }
            };
            for (int frame = 0; frame < 60; ++frame) Step(frame % 3 ? 0.03 : 0.05);
            SCOPED_TRACE(testing::Message() << "action " << action << " at frame " << actAt);
            EXPECT_NE(checked, -1);
            EXPECT_EQ(watched, checked);
        }
}

// Asks its system for its state in its Update, after the system's place,
// while the system lives.
class StateAsker : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> asked;

protected:
    void Update() override {
        if (engine::ParticleSystem* system = asked.get()) system->isStopped();
    }
};

// A drain left alone on a steady frame step ends, and tells its waits (here
// checking every frame), in the frame one asked after its place every frame
// (and so stepped there) does,
// whatever is done to both in between: the step or the time scale changed,
// a question, a stop, a play, a clear, a pause, a speed change, a switch off
// and on, a copy made, a destroy; done before their places or after the pass.
TEST_F(AnimationTest, ADrainLeftAloneEndsInTheFrameOfOneAskedEveryFrame) {
    enum Action { None, StepChanges, TimeScale, Ask, Stop, Play, Clear, Pause, Speed, SwitchOff, Copy, Destroy };
    const Action actions[] = {None, StepChanges, TimeScale, Ask,       Stop, Play,
                              Clear, Pause,       Speed,     SwitchOff, Copy, Destroy};
    const SystemsActor::Place places[] = {SystemsActor::InUpdate, SystemsActor::InLateUpdate};
    int cases = 0;
    for (const Action action : actions)
        for (const SystemsActor::Place place : places)
            for (long actAt = 8; actAt < 42; ++actAt) {
                RestartEngine();
                auto* actor = GameObject::Create("actor")->AddComponent<SystemsActor>();
                // 9 frames of emission, then 30 of drain at the steady step.
                engine::ParticleSystem* alone = PlayedEmitter("alone", 0.3f, 1);
                engine::ParticleSystem* asked = PlayedEmitter("asked", 0.3f, 1);
                GameObject::Create("asker")->AddComponent<StateAsker>()->asked = asked;
                long aloneEnded = -1, askedEnded = -1, aloneCopyEnded = -1, askedCopyEnded = -1;
                actor->StartRoutine(EndsByWatching({alone}, &aloneEnded, 0));
                actor->StartRoutine(EndsByWatching({asked}, &askedEnded, 0));
                double step = 1.0 / 30;
                actor->act = [&](SystemsActor::Place at, long frame) {
                    if (at != place) return;
                    for (engine::ParticleSystem* system : {alone, asked}) {
                        if (frame == actAt + 4 && (action == Pause || action == SwitchOff)) {
                            system->Play(false);
                            system->gameObject().SetActive(true);
                        }
                        if (frame != actAt) continue;
                        switch (action) {
                            case None: break;
                            case StepChanges: step = 0.04; break;
                            case TimeScale: engine().SetTimeScale(0.5f); break;
                            case Ask: EXPECT_EQ(system->isPlaying(), asked->isPlaying()); break;
                            case Stop: system->Stop(false); break;
                            case Play: system->Play(false); break;
                            case Clear: system->Clear(); break;
                            case Pause: system->Pause(); break;
                            case Speed: system->SetSimulationSpeed(1.5f); break;
                            case SwitchOff: system->gameObject().SetActive(false); break;
                            case Copy: {
                                GameObject* copy = engine().Instantiate(system->gameObject());
                                actor->StartRoutine(EndsByWatching({copy->GetComponent<engine::ParticleSystem>()},
                                                                   system == alone ? &aloneCopyEnded : &askedCopyEnded, 0));
                                break;
                            }
                            case Destroy: engine().DestroyImmediate(system); break;
                        }
                    }
                    if (frame == actAt && action == Destroy) alone = asked = nullptr;
                };
                for (int frame = 0; frame < 90; ++frame) Step(step);
                SCOPED_TRACE(testing::Message() << "action " << action << " in place " << place << " at frame "
                                                << actAt);
                EXPECT_NE(askedEnded, -1);
                EXPECT_EQ(aloneEnded, askedEnded);
                EXPECT_EQ(aloneCopyEnded, askedCopyEnded);
                if (action == None) {
                    EXPECT_EQ(askedEnded, 39) << "emitting in frames 1 to 9, draining in 10 to 39";
                }
                ++cases;
            }
    EXPECT_EQ(cases, 12 * 2 * 34);
}

// A copy takes its original as it would stand had it been stepped in its
// place in the Update pass: made in the pass before that place, it starts
// from the last frame's step; after that place, or after the pass, from this
// frame's (while emitting, and while its last particles run out on a steady
// step). Each copy then runs out on its own clock from the next frame.
TEST_F(AnimationTest, ACopyStartsFromTheOriginalAsTheFramesStepsLeftIt) {
    enum Place { BeforeItsPlace, AfterItsPlace, AfterThePass };
    struct Case {
        long copyAt;
        Place place;
        long copyEnds;
    };
    // The original emits in frames 1 and 2, and runs out in frames 3 to 10,
    // left alone until the copy is made; a copy takes its first step in the
    // frame after it was made.
    const Case cases[] = {{2, BeforeItsPlace, 11}, {2, AfterItsPlace, 10}, {2, AfterThePass, 10},
                          {5, BeforeItsPlace, 11}, {5, AfterItsPlace, 10}, {5, AfterThePass, 10}};
    for (const Case& c : cases) {
        RestartEngine();
        auto* early = GameObject::Create("early")->AddComponent<SystemsActor>();
        engine::ParticleSystem* original = PlayedEmitter("original", 0.25f, 1);
        original->playOnAwake = false;  // nor does its copy play anew
        auto* late = GameObject::Create("late")->AddComponent<SystemsActor>();
        engine::ParticleSystem* copy = nullptr;
        const SystemsActor::Place copiesIn = c.place == AfterThePass ? SystemsActor::InLateUpdate : SystemsActor::InUpdate;
        (c.place == BeforeItsPlace ? early : late)->act = [&](SystemsActor::Place at, long frame) {
            if (at == copiesIn && frame == c.copyAt)
                copy = engine().Instantiate(original->gameObject())->GetComponent<engine::ParticleSystem>();
        };
        long copyEnded = -1, originalEnded = -1;
        for (long frame = 1; frame <= 20; ++frame) {
            Step(0.125);
            if (copy && copyEnded == -1 && !copy->IsAlive(false)) copyEnded = frame;
            if (frame > c.copyAt && originalEnded == -1 && !original->IsAlive(false)) originalEnded = frame;
        }
        SCOPED_TRACE(testing::Message() << "copied in frame " << c.copyAt << ", place " << c.place);
        EXPECT_EQ(originalEnded, 10);
        EXPECT_EQ(copyEnded, c.copyEnds);
    }
}

// A looping emitter leaves the frame's updates: its place in the loop comes
// from the frame clock, held while it is paused or its object is inactive.
TEST_F(AnimationTest, ALoopingEmitterKeepsItsPlaceInTheLoopOffTheFrameUpdates) {
    auto* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    RunFor(0.25, 0.05);
    EXPECT_NEAR(ps->time(), 0.25f, 1e-4f);
    RunFor(1, 0.05);
    EXPECT_NEAR(ps->time(), 0.25f, 1e-4f) << "the loop began again";
    ps->SetSimulationSpeed(2);
    RunFor(0.25, 0.05);
    EXPECT_NEAR(ps->time(), 0.75f, 1e-4f) << "twice as fast from the change on";
    fx->SetActive(false);
    RunFor(0.5, 0.05);
    fx->SetActive(true);
    ps->Pause();
    RunFor(0.5, 0.05);
    EXPECT_NEAR(ps->time(), 0.75f, 1e-4f) << "held while inactive and while paused";
    ps->Play(false);
    RunFor(0.1, 0.05);
    EXPECT_NEAR(ps->time(), 0.95f, 1e-4f);
    ps->Stop(false);
    RunFor(0.2, 0.1);
    EXPECT_TRUE(ps->IsAlive(false)) << "the last particles still fly, at twice the speed";
    RunFor(0.1, 0.1);
    EXPECT_FALSE(ps->IsAlive(false));
}

TEST_F(AnimationTest, RenderersOwnTheirMaterialAndCamerasAreFound) {
    GameObject* unit = Build(R"({ "name": "Unit", "children": [
        { "name": "Body", "components": [ { "type": "SpriteRenderer", "sortingOrder": 3, "sortingLayerName": "Units",
                                             "materialColor": [0, 0, 0, 1], "boundsSize": [2, 1, 0] } ] },
        { "name": "Cam", "position": [0, 5, -10],
          "components": [ { "type": "Camera", "fieldOfView": 25, "main": true } ] } ] })");
    auto* body = unit->Find("Body")->GetComponent<engine::Renderer>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sortingOrder, 3);
    EXPECT_EQ(body->sortingLayerName, "Units");
    EXPECT_FLOAT_EQ(body->boundsSize.x, 2);
    GameObject* copy = engine().Instantiate(*unit->Find("Body"));
    body->material().color = {1, 0, 0, 1};
    EXPECT_EQ(copy->GetComponent<engine::Renderer>()->material().color, (engine::Color{0, 0, 0, 1}))
        << "a colour change affects one renderer only";
    EXPECT_EQ(body->sharedMaterial().color, (engine::Color{0, 0, 0, 1}));
    auto* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 25);
    EXPECT_FLOAT_EQ(cam->gameObject().localPosition().y, 5);
    cam->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// Each read of a renderer's fields leaves it a material of its own that
// holds what those fields say and nothing of an earlier read, and never
// changes the material a copy shares with it.
TEST_F(AnimationTest, ARendererReadAgainTakesAFreshMaterialAndLeavesTheOneItSharesAlone) {
    const auto read = [](engine::Renderer& renderer, const char* json) {
        const std::optional<engine::PlainDocument> document = engine::PlainDocument::Read(json);
        ASSERT_TRUE(document);
        renderer.ReadFields(engine::Fields(&document->root(), nullptr));
    };
    GameObject* unit = Build(R"({ "name": "Unit", "components": [ { "type": "SpriteRenderer", "material": "Glow",
                                   "materialColor": [0, 0, 1, 1], "renderQueue": 2000 } ] })");
    auto* body = unit->GetComponent<engine::Renderer>();
    ASSERT_TRUE(body);
    GameObject* copy = engine().Instantiate(*unit);
    auto* copied = copy->GetComponent<engine::Renderer>();
    ASSERT_EQ(&copied->sharedMaterial(), &body->sharedMaterial()) << "a copy shares the material it was copied with";

    read(*copied, R"({ "materialColor": [1, 0, 0, 1] })");
    EXPECT_EQ(body->sharedMaterial().name, "Glow") << "the shared material is left as it was";
    EXPECT_EQ(body->sharedMaterial().color, (engine::Color{0, 0, 1, 1}));
    EXPECT_NE(&copied->sharedMaterial(), &body->sharedMaterial());

    body->material().floats["_Glow"] = 2;
    ASSERT_TRUE(body->hasOwnMaterial());
    auto glowing = std::make_shared<engine::Material>();
    glowing->shader = "Glow";
    glowing->floats["_Glow"] = 2;
    copied->SetSharedMaterial(std::move(glowing));
    for (engine::Renderer* renderer : {body, copied}) {
        read(*renderer, R"({ "material": "Plain" })");
        const engine::Material& m = renderer->sharedMaterial();
        EXPECT_EQ(m.name, "Plain");
        EXPECT_EQ(m.color, engine::Color::White()) << "no colour of an earlier read is kept";
        EXPECT_EQ(m.renderQueue, 3000);
        EXPECT_TRUE(m.shader.empty());
        EXPECT_TRUE(m.floats.empty());
        EXPECT_FALSE(renderer->hasOwnMaterial());
    }
}

TEST_F(AnimationTest, CamerasAreListedInTheOrderOfTheScenesTrees) {
    GameObject* survivor = GameObject::Create("Survivor");
    auto* survivorCamera = survivor->AddComponent<engine::Camera>();
    engine().DontDestroyOnLoad(survivor);
    GameObject* rig = GameObject::Create("Rig");
    GameObject* near = GameObject::Create("Near");
    near->SetParent(rig);
    GameObject* far = GameObject::Create("Far");
    far->SetParent(rig);
    auto* farCamera = far->AddComponent<engine::Camera>();
    auto* nearCamera = near->AddComponent<engine::Camera>();
    far->SetSiblingIndex(0);
    auto* rigCamera = rig->AddComponent<engine::Camera>();  // added last, yet its object comes before its children
    auto* secondRigCamera = rig->AddComponent<engine::Camera>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<engine::Camera>();
    hidden->SetActive(false);
    rig->AddComponent<engine::Camera>()->SetEnabled(false);
    engine().Destroy(near->AddComponent<engine::Camera>());
    GameObject* copy = engine().Instantiate(*far);

    const std::vector<engine::Camera*> expected{rigCamera, secondRigCamera, farCamera, nearCamera,
                                                copy->GetComponent<engine::Camera>(), survivorCamera};
    EXPECT_EQ(engine::Camera::allCameras(), expected);
    EXPECT_EQ(engine::Camera::allCameras(), engine().FindObjectsOfType<engine::Camera>());

    survivorCamera->isMain = true;
    EXPECT_EQ(engine::Camera::main(), survivorCamera);
    nearCamera->isMain = true;
    EXPECT_EQ(engine::Camera::main(), nearCamera) << "the first main camera in tree order";
    engine().DestroyImmediate(near);
    EXPECT_EQ(engine::Camera::main(), survivorCamera) << "a destroyed camera is no longer listed";
}

}  // namespace
