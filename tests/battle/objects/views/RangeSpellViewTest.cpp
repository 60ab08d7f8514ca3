#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "framework/enums/UnitState.h"

namespace {

using namespace krov;
using testsupport::TestSpellObject;

class RangeSpellViewTest : public testsupport::ViewFixture {
protected:
    KrovRangeSpellController* View(bool isAbleFlip, KrovRangeSpellController::FlipType flip) {
        engine::GameObject* root = engine::GameObject::Create("spell");
        engine::GameObject* animatorObject = engine::GameObject::Create("Animator");
        animatorObject->SetParent(root);
        animator = animatorObject->AddComponent<engine::Animator>();
        for (const char* name : {"presummoning", "attack", "idle", "die"})
            animator->AddState({engine::AnimationClipInfo{name, 1.0f, false, {}}, 1});
        link = animatorObject->AddComponent<UnitLinkSoundController>();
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

    engine::Animator* animator = nullptr;
    UnitLinkSoundController* link = nullptr;
};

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
    view->SetDirection(UnitDirection::Left);
    EXPECT_EQ(view->curDirection(), UnitDirection::Right);
    EXPECT_EQ(view->gameObject().localRotation(), engine::Quat::Identity());
}

TEST_F(RangeSpellViewTest, FollowsTheModelEasingFarAndSnappingNear) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto spell = Spell(1, Protocol::TeamDirection::TEAM_LEFT);
    view->Init(spell);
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

    spell->ChangeState(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack");
    ASSERT_NE(link->audioSource(), nullptr);
    EXPECT_TRUE(link->audioSource()->isPlaying());

    spell->ChangeState(UnitState::Remove);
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
    view->PlayAnimation(UnitState::Idle, 0, 0.5f);
    EXPECT_EQ(currentState(), "idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    view->PlayAnimation(UnitState::Attack);
    EXPECT_EQ(currentState(), "attack") << "no layer passed: the defaults";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(RangeSpellViewTest, ImmediateRemovalCancelsTheScheduledReturn) {
    auto* view = View(false, KrovRangeSpellController::FlipType::Rotate);
    auto first = Spell(1, Protocol::TeamDirection::TEAM_LEFT);
    view->Init(first);
    first->ChangeState(UnitState::Remove);
    view->RemoveObject();
    EXPECT_FALSE(view->InUse());

    view->gameObject().SetActive(true);
    view->Init(Spell(2, Protocol::TeamDirection::TEAM_LEFT));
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

}  // namespace
