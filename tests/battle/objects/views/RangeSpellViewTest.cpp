/*
 * Checks what a range spell's view makes of its model: facing, position, animation state, sounds
 * and the moment the view goes out of use. A test builds a view with View(), binds a model with
 * Init, then either changes the model or calls a handler directly, and reads the result from the
 * view, the animator or the link's audio source. The animator and link pointers follow the view
 * built last. The sound tests use the same fixture but read requested effect sounds and their
 * delays.
 */
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "framework/EffectAudioController.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/UnitState.h"
#include "state/StorageBattle.h"
#include "support/ShippedData.h"

namespace {

using namespace krov;
using testsupport::TestSpellObject;

class RangeSpellViewTest : public testsupport::ViewFixture {
protected:
    // Returns the view unbound, so each test decides when Init runs, or leaves it out as the ghost
    // test does. The controller sits on the root while the animator and the sound link sit on a
    // child, which is why scale, rotation and position are read from view->gameObject().
    KrovRangeSpellController* View(bool isAbleFlip, KrovRangeSpellController::FlipType flip) {
        engine::GameObject* root = engine::GameObject::Create("spell");
        engine::GameObject* animatorObject = engine::GameObject::Create("Animator");
        animatorObject->SetParent(root);
        animator = animatorObject->AddComponent<engine::Animator>();
        // There is deliberately no "move" state: PlaysAStateOnlyWhenLayerZeroHoldsItsHash needs
        // one that the animator lacks.
        for (const char* name : {"presummoning", "attack", "idle", "die"})
            animator->AddState({engine::AnimationClipInfo{name, 1.0f, false, {}}, 1});
        link = animatorObject->AddComponent<UnitLinkSoundController>();
        // The link answers to Attack only, so a playing source shows that the model's change to
        // Attack reached it.
        link->_activateState = UnitState::Attack;
        link->_audioClip = std::make_shared<engine::AudioClip>("burn", 1);
        auto* view = root->AddComponent<KrovRangeSpellController>();
        view->_isAbleFlipForEnemy = isAbleFlip;
        view->flipType = flip;
        view->SetLineParentList(lines);
        return view;
    }
    std::shared_ptr<TestSpellObject> Spell(uint64_t seq, Protocol::TeamDirection team) {
        return std::make_shared<TestSpellObject>(seq, team);
    }
    std::string currentState() const { return animator->GetCurrentAnimatorStateInfo().name; }

    // Both are null until View() runs, so currentState() must not be called before it.
    engine::Animator* animator = nullptr;
    UnitLinkSoundController* link = nullptr;
};

// One view is used twice: the mirrored x of -1 left by the right team must be undone when the same
// object is bound to a left-team spell.
TEST_F(RangeSpellViewTest, MirrorsForTheEnemyAndBackForTheAlly) {
    auto* view = View(true, KrovRangeSpellController::FlipType::Scale);
    view->Init(Spell(1, Protocol::TeamDirection::TEAM_RIGHT));
    EXPECT_EQ(view->gameObject().localScale(), (engine::Vec3{-1, 1, 1}));
    view->DestroyThisObject();
    view->Init(Spell(2, Protocol::TeamDirection::TEAM_LEFT));
    EXPECT_EQ(view->gameObject().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(RangeSpellViewTest, WithoutFlipItKeepsFacingAndDirection) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    // With flipping off the whole request is dropped: curDirection stays Right as well, not just
    // the rotation.
    view->SetDirection(UnitDirection::Left);
    EXPECT_EQ(view->curDirection(), UnitDirection::Right);
    EXPECT_EQ(view->gameObject().localRotation(), engine::Quat::Identity());
}

TEST_F(RangeSpellViewTest, FollowsTheModelEasingFarAndSnappingNear) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto spell = Spell(1, Protocol::TeamDirection::TEAM_LEFT);
    view->Init(spell);
    // Model positions are thousandths of view units, so 3000 is x 3.0. One step covers a tenth of
    // that, 0.3. The next target, 1.8, is only 1.5 away, and the view jumps straight onto it.
    spell->MoveTo(3000);
    Step();
    EXPECT_NEAR(view->gameObject().localPosition().x, 0.3f, 1e-5);
    spell->MoveTo(1800);
    Step();
    EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, 1.8f);
}

TEST_F(RangeSpellViewTest, ShowsTheModelsStatesAndReturnsLater) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto spell = Spell(4, Protocol::TeamDirection::TEAM_LEFT);
    view->Init(spell);
    EXPECT_EQ(currentState(), "presummoning");
    view->OnAnimation(UnitState::Summoning);
    EXPECT_EQ(currentState(), "presummoning") << "spells show no summoning through OnAnimation";

    // The test touches only the model here; Init has tied the view to it, so the animation and the
    // link's sound both follow from the state change.
    spell->ChangeState(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack");
    ASSERT_NE(link->audioSource(), nullptr);
    EXPECT_TRUE(link->audioSource()->isPlaying());

    spell->ChangeState(UnitState::Remove);
    // The return is delayed: 4.4 s after Remove the view is still in use, and at 4.6 s it is not.
    Step(4.4);
    EXPECT_TRUE(view->InUse());
    Step(0.2);
    EXPECT_FALSE(view->InUse());
    EXPECT_EQ(FieldSummonObjManager::instance()->GetSummonObj(4), nullptr);
}

TEST_F(RangeSpellViewTest, PlaysAStateOnlyWhenLayerZeroHoldsItsHash) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    view->Init(Spell(1, Protocol::TeamDirection::TEAM_LEFT));
    view->PlayAnimation(UnitState::Idle, 1, 0);
    EXPECT_EQ(currentState(), "presummoning") << "the animator has no layer 1";
    view->PlayAnimation(UnitState::Move);
    EXPECT_EQ(currentState(), "presummoning") << "no state \"move\"";
    // The third argument is the normalised start time, so idle begins half way through its clip.
    view->PlayAnimation(UnitState::Idle, 0, 0.5f);
    EXPECT_EQ(currentState(), "idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    // The defaults start the clip at 0; the 0.5 of the call before is not carried over.
    view->PlayAnimation(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack") << "no layer passed: the defaults";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(RangeSpellViewTest, ImmediateRemovalCancelsTheScheduledReturn) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto first = Spell(1, Protocol::TeamDirection::TEAM_LEFT);
    view->Init(first);
    first->ChangeState(UnitState::Remove);
    // Ends the use at once while the return scheduled by Remove is still pending.
    view->RemoveObject();
    EXPECT_FALSE(view->InUse());

    view->gameObject().SetActive(true);
    view->Init(Spell(2, Protocol::TeamDirection::TEAM_LEFT));
    // Five seconds outlast the 4.4 to 4.6 s that a scheduled return takes, so a timer left from
    // the first spell would have fired by now.
    Step(5);
    EXPECT_TRUE(view->InUse()) << "the first use's return must not end the second";
}

TEST_F(RangeSpellViewTest, ItsLinkSoundsPlayAtPitchOne) {
    auto* view = View(true, KrovRangeSpellController::FlipType::Scale);
    view->Init(Spell(1, Protocol::TeamDirection::TEAM_LEFT));
    link->PlaySound(UnitState::Attack, 0.5f);
    ASSERT_NE(link->audioSource(), nullptr);
    view->SetPlayLinkSoundPitch();
    EXPECT_FLOAT_EQ(link->audioSource()->pitch(), 1);
}

// A spell whose summon sound the test sets; its unit row (the sample
// fireball) sounds its attack effect after 0.2 s.
class SoundingSpell : public TestSpellObject {
public:
    explicit SoundingSpell(uint64_t seq) : TestSpellObject(seq, Protocol::TeamDirection::TEAM_LEFT) {
        _summonSoundName = "effectsound/cast_spell";
        // Differs from the row's 0.2 s, so a sound that took the wrong delay would show.
        _summonSoundDelayTime = 0.25f;
    }
};

class RangeSpellSoundTest : public RangeSpellViewTest {
protected:
    void SetUp() override {
        RangeSpellViewTest::SetUp();
        HearShippedEffectSounds();
    }
    // The delays (s) of the requests for the clip since the last look, each at pitch 1.
    static std::vector<float> TakeHeard(const std::string& clip) {
        std::vector<float> delays;
        // The qualified name is needed because this member hides the support function of the same
        // name.
        for (const testsupport::HeardSound& heard : testsupport::TakeHeard(clip)) {
            EXPECT_FLOAT_EQ(heard.pitch, 1);
            delays.push_back(heard.delaySeconds);
        }
        return delays;
    }
};

// The summon sound comes at the model's own delay, without the second that
// object views add, in wave battles too; the attack sound at the row's delay.
TEST_F(RangeSpellSoundTest, ItsSoundsComeAtTheModelsAndRowsDelays) {
    for (BattleModeType mode : {BattleModeType::Ladder, BattleModeType::Wave}) {
        SCOPED_TRACE(static_cast<int>(mode));
        StorageBattle::instance().SetBattleModeAndRule(mode, 1);
        // Each round starts with no effect sound left from the round before.
        EffectAudioController::instance()->StopAllEffectAudio();
        auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
        auto spell = std::make_shared<SoundingSpell>(1);
        view->Init(spell);
        // Looking also uses up what was heard, so the single request counted below comes from the
        // Summoning change alone.
        EXPECT_TRUE(TakeHeard("cast_spell").empty()) << "binding plays no summon sound";
        spell->ChangeState(UnitState::Summoning);
        const std::vector<float> summon = TakeHeard("cast_spell");
        ASSERT_EQ(summon.size(), 1u);
        EXPECT_NEAR(summon[0], 0.25f, 1e-3);

        spell->ChangeState(UnitState::Attack);
        const std::vector<float> attack = TakeHeard("fireball_effect");
        ASSERT_EQ(attack.size(), 1u);
        EXPECT_NEAR(attack[0], 0.2f, 1e-3);
        // Ends this round's view before the next round binds another spell with the same sequence
        // number, 1.
        view->DestroyThisObject();
    }
}

// The special attack sounds the row's skill sound at pitch 1 after its
// delay, with the animation or without.
TEST_F(RangeSpellSoundTest, ItsSpecialAttackSoundsTheRowsSkillSoundEitherWay) {
    EditSheetCell("tabledata/110_Unit", 58, "attackSkillSound", "effectsound/frost_effect");
    EditSheetCell("tabledata/110_Unit", 58, "attackSkillSoundDelayTime", "0.6");
    // The edits come before Reset() and the spell is made after it, so its row is read with the
    // new cells. The 0.6 s differs from the attack's 0.2 s and the summon's 0.25 s.
    Reset();
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto spell = std::make_shared<SoundingSpell>(1);
    view->Init(spell);
    for (bool isPlayAni : {true, false}) {
        SCOPED_TRACE(isPlayAni);
        EffectAudioController::instance()->StopAllEffectAudio();
        view->OnSpecialAttack(isPlayAni);
        const std::vector<float> skill = TakeHeard("frost_effect");
        ASSERT_EQ(skill.size(), 1u);
        EXPECT_NEAR(skill[0], 0.6f, 1e-3);
    }
    view->DestroyThisObject();
}

// A summon ghost has no model: the handlers that show one warn, still
// animate, and sound nothing of a row.
TEST_F(RangeSpellSoundTest, AGhostWarnsWithoutAModelAndStillAnimates) {
    auto* view = View(true, KrovRangeSpellController::FlipType::Scale);
    // Capturing starts once the view is built, so only warnings from the calls below are counted.
    engine::LogCapture log;
    // Facing needs no model: an unbound view that may flip is mirrored like a bound one.
    view->SetDirection(UnitDirection::Left);
    EXPECT_EQ(view->gameObject().localScale(), (engine::Vec3{-1, 1, 1}));
    view->OnAnimation(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack");
    view->OnAnimation(UnitState::Dead);
    EXPECT_EQ(currentState(), "die");
    view->OnMove();
    view->OnSpecialAttack(true);
    // Adds no warning, and neither do OnSummoning and Idle below, which keeps the total at four.
    view->OnSpecialAttack(false);
    view->OnSummoning();
    view->OnAnimation(UnitState::Idle);
    EXPECT_EQ(currentState(), "idle");
    EXPECT_EQ(log.Count("Object Data is null"), 4) << "attack, dead, move and the animated special attack";
    EXPECT_TRUE(TakeHeard("fireball_effect").empty());
    EXPECT_TRUE(TakeHeard("cast_spell").empty());
}

}  // namespace
