/*
 * Runs a quest-clear banner through its whole announcement on simulated time. SetUp builds the
 * banner with a title and a star by hand, and the tests then call DisplayQuestClear and step the
 * clock with RunFor, reading scale, alpha and active flags between steps. The sequence they pin
 * down is a pop-up within 0.25 s, a hand-over from star to target, a flight with the banner
 * shrinking and fading, and one end callback.
 */
#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "events/quests/ClearQuestDisplayer.h"
#include "support/EngineFixture.h"

namespace {

using namespace krov;

class ClearQuestDisplayerTest : public testsupport::EngineFixture {
protected:
    // The children are in place before the component is added and initialized, and the banner is
    // switched off last, so each test starts from a hidden banner that DisplayQuestClear has to
    // activate itself.
    void SetUp() override {
        engine::GameObject* banner = engine::GameObject::Create("Banner");
        banner->AddComponent<engine::UIWidget>();
        engine::GameObject* title = engine::GameObject::Create("1_Title");
        title->AddComponent<engine::UILabel>();
        title->SetParent(banner);
        _star = engine::GameObject::Create("3_Star");
        _star->SetParent(banner);
        _star->SetLocalPosition({0, 100, 0});
        _displayer = banner->AddComponent<ClearQuestDisplayer>();
        _displayer->Initialize();
        _displayer->SetActive(false);
        _target = engine::GameObject::Create("Effect");
        _target->SetPosition({300, -200, 0});
    }

    float Alpha() const { return _displayer->gameObject().GetComponent<engine::UIWidget>()->alpha(); }

    ClearQuestDisplayer* _displayer = nullptr;
    engine::GameObject* _star = nullptr;
    engine::GameObject* _target = nullptr;
    int _ended = 0;
};

// Checkpoints fall at 0, 0.5, 0.8 and 1.6 s. The target stays hidden while the star shows, and
// they have swapped by 0.8 s, before the end is reported.
TEST_F(ClearQuestDisplayerTest, TheBannerPopsUpThenTheEffectFliesFromTheStarToItsLineAndTheEndIsReported) {
    _displayer->DisplayQuestClear("Win", "unused", _target, [this] { ++_ended; });
    EXPECT_TRUE(_displayer->gameObject().activeSelf());
    EXPECT_EQ(_displayer->questTitle()->text(), "Win");
    EXPECT_TRUE(_star->activeSelf());
    EXPECT_FALSE(_target->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0) << "the banner fades in from nothing";
    RunFor(0.5, 0.05);
    EXPECT_NEAR(Alpha(), 1, 1e-4) << "faded in within 0.25 s";
    RunFor(0.3, 0.05);
    EXPECT_FALSE(_star->activeSelf());
    EXPECT_TRUE(_target->activeSelf());
    EXPECT_EQ(_ended, 0);
    RunFor(0.8, 0.05);
    EXPECT_EQ(_ended, 1);
    EXPECT_FALSE(_displayer->gameObject().activeSelf());
    EXPECT_NEAR(Alpha(), 0, 1e-4) << "faded out as it shrank";
    EXPECT_NEAR(_target->position().x, 300, 0.01) << "the effect lands where its line keeps it";
    EXPECT_NEAR(_target->position().y, -200, 0.01);
}

// With a null target the title is still set, but the callback is not run even after 2 s, so a
// caller must not wait for it.
TEST_F(ClearQuestDisplayerTest, AnAnnouncementWithoutATargetOnlySetsTheTitle) {
    _displayer->DisplayQuestClear("Win", "", nullptr, [this] { ++_ended; });
    EXPECT_EQ(_displayer->questTitle()->text(), "Win");
    RunFor(2.0, 0.1);
    EXPECT_EQ(_ended, 0);
}

TEST_F(ClearQuestDisplayerTest, ANewAnnouncementOnAShownBannerRestartsItAndOnlyItsOwnEndIsReported) {
    int firstEnded = 0;
    _displayer->DisplayQuestClear("Win", "", _target, [&firstEnded] { ++firstEnded; });
    EXPECT_NEAR(_displayer->gameObject().localScale().x, 0.01f, 1e-4) << "the banner starts small";
    RunFor(0.5, 0.05);
    EXPECT_NEAR(_displayer->gameObject().localScale().x, 1, 0.01) << "popped up within 0.25 s";
    engine::GameObject* second = engine::GameObject::Create("Effect2");
    _displayer->DisplayQuestClear("Use a card", "", second, [this] { ++_ended; });
    EXPECT_EQ(_displayer->questTitle()->text(), "Use a card");
    EXPECT_NEAR(_displayer->gameObject().localScale().x, 0.01f, 1e-4) << "started afresh";
    // The first run would be 0.5 + 1.2 = 1.7 s old here, past the 1.6 s by which a run ends, while
    // the second is only 1.2 s old.
    RunFor(1.2, 0.05);
    EXPECT_TRUE(_displayer->gameObject().activeSelf()) << "the first run would have ended by now";
    EXPECT_EQ(firstEnded + _ended, 0);
    RunFor(0.5, 0.05);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(_ended, 1);
    EXPECT_FALSE(_displayer->gameObject().activeSelf());
}

}  // namespace
