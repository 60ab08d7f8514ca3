/*
 * Drives a link sound and a status effect directly on bare game objects and checks the state each
 * call leaves behind. The sound tests report unit states to a controller tied to Move, then read
 * its audio source. The effect tests reparent an effect to see when its layer changes, then take
 * one from activation to its end.
 */
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"

namespace {

using namespace krov;

class UnitLinkSoundTest : public testsupport::ViewFixture {
protected:
    // The state, clip and loop flag are set by hand here, so they are in place before a test makes
    // its first PlaySound call.
    UnitLinkSoundController* Link(bool isLoop) {
        auto* link = engine::GameObject::Create("Animator")->AddComponent<UnitLinkSoundController>();
        link->_activateState = UnitState::Move;
        link->_audioClip = std::make_shared<engine::AudioClip>("march", 0.5f);
        link->isLoop = isLoop;
        return link;
    }
};

TEST_F(UnitLinkSoundTest, PlaysThroughItsStateAndStopsAtTheNext) {
    auto* link = Link(true);
    link->PlaySound(UnitState::Move, 0.5f);
    // Fetched only after PlaySound: the source is null until a sound has really started, as the
    // silent case below shows.
    engine::AudioSource* source = link->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f);

    Step(1);
    // The same state with a new rate: the pitch goes from 0.5 to 1 on the source already playing.
    link->PlaySound(UnitState::Move, 1);
    EXPECT_TRUE(source->isPlaying()) << "a repeated report keeps the loop going";
    EXPECT_FLOAT_EQ(source->pitch(), 1);

    // Attack differs from the controller's Move, so this report ends even a looping sound and
    // disables its source.
    link->PlaySound(UnitState::Attack, 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->enabled());
}

TEST_F(UnitLinkSoundTest, SilentOptionNeverStartsIt) {
    // Set before the report. The state matches, so only the zero volume can keep the source from
    // appearing.
    effectVolume = 0;
    auto* link = Link(false);
    link->PlaySound(UnitState::Move, 1);
    EXPECT_EQ(link->audioSource(), nullptr);
}

class StatusEffectDirectingTest : public testsupport::ViewFixture {
protected:
    int defaultLayer() { return engine::Engine::Current().layers().NameToLayer("Default"); }
};

TEST_F(StatusEffectDirectingTest, TakesTheLayerOfItsParentOnlyFromDefault) {
    engine::GameObject* effect = engine::GameObject::Create("stun");
    engine::GameObject* child = engine::GameObject::Create("spark");
    child->SetParent(effect);
    // Inactive before the reparenting, to show that the layer change also reaches children that
    // are switched off.
    child->SetActive(false);
    effect->SetLayer(defaultLayer());
    child->SetLayer(defaultLayer());
    auto* directing = effect->AddComponent<StatusEffectDirecting>();

    directing->SetParentTransform(lines[LineType::Top].get());
    EXPECT_EQ(effect->parent(), lines[LineType::Top].get());
    EXPECT_EQ(effect->layer(), kTopLayer);
    EXPECT_EQ(child->layer(), kTopLayer) << "inactive children follow";

    engine::GameObject* onDefault = engine::GameObject::Create("plain");
    onDefault->SetLayer(defaultLayer());
    // The effect now sits on kTopLayer from the first call, so this parent's Default layer must
    // not replace it.
    directing->SetParentTransform(onDefault);
    EXPECT_EQ(effect->layer(), kTopLayer) << "a layer of its own stays";
    EXPECT_EQ(effect->localPosition(), engine::Vec3{});
}

TEST_F(StatusEffectDirectingTest, EndingReturnsItToThePool) {
    auto* directing = engine::GameObject::Create("slow")->AddComponent<StatusEffectDirecting>();
    // Switched off first, so that the active flag checked below can only come from Initialize.
    directing->gameObject().SetActive(false);
    directing->Initialize(UnitStatusEffectType{}, StatusEffect{});
    EXPECT_TRUE(directing->gameObject().activeSelf());
    directing->ReSettingStatusEffectDirecting(500);
    EXPECT_EQ(directing->durationTicks(), 500);
    // Ending clears the 500 ticks and deactivates the object without destroying it, which is why
    // it can still be read afterwards.
    directing->DirectingEnd();
    EXPECT_EQ(directing->durationTicks(), 0);
    EXPECT_FALSE(directing->gameObject().activeSelf());
}

}  // namespace
