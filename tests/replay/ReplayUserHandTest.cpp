#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameOptions.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/PlayMode.h"
#include "replay/ReplayFixture.h"
#include "replay/ReplayInGameUIUserHand.h"
#include "replay/ReplayInterfaceComponents.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"
#include "widgets/effects/EffectWidgets.h"

namespace {

using namespace krov;

// A replay played through the controller, as the replay scene plays it, with its hand widget.
class ReplayUserHandTest : public testsupport::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterEffectWidgetComponents();
        RegisterBattleInterfaceComponents();
        RegisterReplayInterfaceComponents();
        for (const char* path : {"InGameUI/ReplayUserHand.json", "InGameUI/ReturnManaUI.json",
                                 "UIUnitCard/SummonCard.json", "emoticons/basic.json"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
            dataDir().Write(path, text);
        }
    }
    // `shape` edits the widget's layout before the widget reads it.
    void Play(const std::function<void(engine::GameObject&)>& shape = {}) {
        RegisterReplayBattleManager();
        Select();
        BattleController::instance()->SetBattleManager(PlayMode::REPLAY);
        manager = dynamic_cast<ReplayBattleManager*>(BattleController::instance()->battleManager());
        ASSERT_NE(manager, nullptr);
        Load(*manager);
        engine::GameObject* widget = ResourceLoader::CreatePrefab("InGameUI/ReplayUserHand", nullptr, false);
        ASSERT_NE(widget, nullptr);
        if (shape) shape(*widget);
        hand = widget->GetComponent<ReplayInGameUIUserHand>();
        ASSERT_NE(hand, nullptr);
        hand->Initialize();
    }
    void TearDown() override {
        BattleController::instance()->ReleaseBattleManager();
        ReplayFixture::TearDown();
    }
    static InGameUserData& User(uint64_t userNo) {
        return *StorageBattle::instance().GetUserData(userNo)->inGameUserData();
    }
    static uint64_t Shown(const ReplayInGameUIUserHand::Side& side, int slot) {
        return side.unitCards.at(slot)->cardData()->cardNo();
    }

    // A replay played for 0.5 s, its allied gauge then emptied.
    engine::UISprite& EmptiedAlliedGauge() {
        Play();
        for (int i = 0; i < 20; ++i) Step(0.025);
        engine::UISprite& gauge = *hand->allies().manaGauge;
        gauge.fillAmount = 0;
        return gauge;
    }
    // Holds the owner's mana at `mana` for one 0.025 s frame per expected fill.
    void ExpectGaugeFills(float mana, const std::vector<float>& fills, const char* what) {
        for (size_t frame = 0; frame < fills.size(); ++frame) {
            User(kOwner).SetManaValue(mana);
            Step(0.025);
            EXPECT_NEAR(hand->allies().manaGauge->fillAmount, fills[frame], 1e-5f) << what << ", frame " << frame;
        }
    }

    ReplayBattleManager* manager = nullptr;
    ReplayInGameUIUserHand* hand = nullptr;
};

TEST_F(ReplayUserHandTest, BothHandsShowTheirDecksAndTruncatedMana) {
    Play();
    for (const auto& side : {hand->allies(), hand->enemies()}) {
        ASSERT_EQ(side.unitCards.size(), 4u);
        for (int slot = 0; slot < 4; ++slot) {
            const auto expected = side.deckData->GetCardBySlotInOrderDeck(slot)->mainCardNo();
            EXPECT_EQ(Shown(side, slot), expected);
        }
        ASSERT_NE(side.nextCard, nullptr);
        EXPECT_EQ(side.nextCard->cardData()->cardNo(), side.deckData->GetCardBySlotInOrderDeck(4)->mainCardNo());
        EXPECT_EQ(side.mana->text(), "0");
    }
    EXPECT_GT(Shown(hand->allies(), 0), 1000u) << "the owner's cards on the allied side";
    EXPECT_GT(Shown(hand->enemies(), 0), 2000u);

    const struct {
        float mana;
        const char* shown;
        float fill;
    } cases[] = {{7.9f, "7", 0.7f}, {-0.5f, "0", 0.0f}, {10.0f, "10", 1.0f}};
    for (const auto& c : cases) {
        User(kOwner).SetManaValue(c.mana);
        Step(0.02);  // shorter than a battle step: the mana stays as set
        EXPECT_EQ(hand->allies().mana->text(), c.shown) << c.mana;
        for (int i = 0; i < 9; ++i) {
            Step(0.02);
            User(kOwner).SetManaValue(c.mana);
        }
        EXPECT_NEAR(hand->allies().manaGauge->fillAmount, c.fill, 1e-5f) << c.mana;
    }
}

// A hand card goes under the side's anchor of its number while the anchors
// number more than its position, otherwise under the widget itself.
TEST_F(ReplayUserHandTest, AHandCardPastTheNumberOfAnchorsGoesUnderTheWidget) {
    Play([](engine::GameObject& widget) {
        engine::GameObject* anchors = widget.Find("100_HandPanel/1005_AlliesCards");
        ASSERT_NE(anchors, nullptr);
        for (const char* unnumbered : {"1_Slot", "2_Slot"}) anchors->Find(unnumbered)->SetName("Slot");
    });
    const auto parentOf = [](const ReplayInGameUIUserHand::Side& side, int slot) {
        return side.unitCards.at(slot)->gameObject().parent()->name();
    };
    EXPECT_EQ(parentOf(hand->allies(), 0), "0_Slot");
    EXPECT_EQ(parentOf(hand->allies(), 1), "3_UserHand") << "two anchors, none numbered 1";
    EXPECT_EQ(parentOf(hand->allies(), 3), "3_UserHand") << "past the two anchors, though one is numbered 3";
    EXPECT_EQ(parentOf(hand->enemies(), 3), "3_Slot") << "four anchors";
}

// The next card and the returned-mana effects go under their own anchors,
// and only there: a layout without them leaves them without a parent.
TEST_F(ReplayUserHandTest, TheNextCardAndTheReturnedManaEffectGoUnderTheirAnchors) {
    using Parts = ReplayInGameUIUserHand::AddParts;
    const auto numbered = [](Parts part, const char* name) { return std::to_string(static_cast<int>(part)) + name; };
    Play([&](engine::GameObject& widget) {
        engine::GameObject* panel = widget.Find("100_HandPanel");
        ASSERT_NE(panel, nullptr);
        panel->Find(numbered(Parts::EnemiesNextCardParent, "_EnemiesNextCard"))->SetName("EnemiesNextCard");
        panel->Find(numbered(Parts::EnemiesReturnManaParent, "_EnemiesReturnMana"))->SetName("EnemiesReturnMana");
    });
    EXPECT_EQ(hand->allies().nextCard->gameObject().parent()->name(),
              numbered(Parts::AlliesNextCardParent, "_AlliesNextCard"));
    EXPECT_EQ(hand->enemies().nextCard->gameObject().parent(), nullptr);
    manager->setIsAlliesManaReturnEffectOn(true);
    manager->setIsEnemiesManaReturnEffectOn(true);
    for (int i = 0; i < 12; ++i) Step(0.05);
    ASSERT_EQ(hand->alliesReturnManaEffects().size(), 1u);
    EXPECT_EQ(hand->alliesReturnManaEffects().front()->parent()->name(),
              numbered(Parts::AlliesReturnManaParent, "_AlliesReturnMana"));
    ASSERT_EQ(hand->enemiesReturnManaEffects().size(), 1u);
    EXPECT_EQ(hand->enemiesReturnManaEffects().front()->parent(), nullptr);
}

// A record may list one side only: the other half of the hand stays empty
// and its mana at "0" while the listed side plays on.
TEST_F(ReplayUserHandTest, AReplayOfOneSideLeavesTheOtherHalfEmpty) {
    record.Users.pop_back();
    Play();
    EXPECT_EQ(hand->enemies().deckData, nullptr);
    EXPECT_EQ(hand->enemies().unitCards.at(0)->cardData(), nullptr);
    User(kOwner).SetManaValue(3.5f);
    for (int i = 0; i < 5; ++i) Step(0.02);
    EXPECT_EQ(hand->allies().mana->text(), "3");
    EXPECT_EQ(hand->enemies().mana->text(), "0");
}

// The next card is drawn again at every showing of the hand, even from the
// slot it already shows; a deck of four has no next card to draw.
TEST_F(ReplayUserHandTest, EveryShowingRedrawsTheNextCardWhereTheDeckHasOne) {
    RecordedUser(kOpponent).Cards.resize(4);
    Play();
    InGameCard& next = *hand->allies().nextCard;
    next.SetCostActive(false);
    hand->AlliesDeckReorderHand();
    EXPECT_TRUE(next.costBG()->gameObject().activeSelf()) << "its cost shows again";
    EXPECT_EQ(hand->enemies().nextCard->cardData(), nullptr);
    hand->EnemiesDeckReorderHand();
    EXPECT_NE(hand->enemies().unitCards.at(3)->cardData(), nullptr) << "the four cards are the hand";
}

// The gauge overshoots, rebounds and settles, moving from the frame the new
// number is shown in: each frame by the phase's time over its length.
TEST_F(ReplayUserHandTest, TheManaGaugeMovesFromTheFrameTheNumberChanges) {
    EmptiedAlliedGauge();
    // Toward 0.2: 0.21 for 0.06 s, 0.195 for 0.03 s, then 0.2.
    ExpectGaugeFills(2.5f, {0.0875f, 0.189583f, 0.21f, 0.1975f, 0.195f, 0.199167f, 0.2f, 0.2f}, "toward 0.2");
    EXPECT_EQ(hand->allies().mana->text(), "2");
}

// A new number while the gauge still moves replaces its move: the old one
// would pull the fill back toward its own goal in the same frame.
TEST_F(ReplayUserHandTest, ANewNumberWhileTheGaugeMovesRestartsItTowardTheNewRatio) {
    EmptiedAlliedGauge();
    ExpectGaugeFills(2.5f, {0.0875f}, "toward 0.2");
    // Toward 0.5 now: 0.51 for 0.06 s, 0.495 for 0.03 s, then 0.5.
    ExpectGaugeFills(5.5f, {0.263542f, 0.468924f, 0.51f, 0.4975f, 0.495f, 0.499167f, 0.5f, 0.5f}, "toward 0.5");
    EXPECT_EQ(hand->allies().mana->text(), "5");
}

// The gauge moves on game time: at x4 its three phases pass in three real
// frames of 0.025 s, and while the replay is paused it stands still.
TEST_F(ReplayUserHandTest, TheGaugeFollowsTheReplaySpeed) {
    EmptiedAlliedGauge();
    engine().SetTimeScale(0);
    ExpectGaugeFills(2.5f, {0, 0, 0, 0, 0}, "paused");
    EXPECT_EQ(hand->allies().mana->text(), "2") << "the number shows at once";
    engine().SetTimeScale(4);
    ExpectGaugeFills(2.5f, {0.21f, 0.195f, 0.2f, 0.2f}, "x4");
    engine().SetTimeScale(1);
}

// A replay file may carry any finite mana: past an int's range it shows the
// largest int instead of an out-of-range conversion.
TEST_F(ReplayUserHandTest, AManaPastAnIntsRangeShowsTheLargestInt) {
    Play();
    User(kOwner).SetManaValue(3e9f);
    Step(0.02);
    EXPECT_EQ(hand->allies().mana->text(), "2147483647");
}

TEST_F(ReplayUserHandTest, AUsedCardRisesBackAndTheNextCardSlidesInFromItsSide) {
    Play();
    InGameCard& next = *hand->enemies().nextCard;
    InGameCard& used = *hand->enemies().unitCards.at(0);
    const engine::GameObject& alliedNext = hand->allies().nextCard->gameObject();
    const float alliedRestX = alliedNext.localPosition().x;
    const float restX = next.gameObject().localPosition().x;
    const float restY = used.gameObject().localPosition().y;
    const uint64_t before = next.cardData()->cardNo();
    // As the replay plays a card from the enemy's hand.
    User(kOpponent).inGameDeckData()->UseCard(*used.cardData());
    Step(0.02);
    EXPECT_FLOAT_EQ(used.gameObject().localPosition().y, restY - 300);
    EXPECT_EQ(used.cardData()->cardNo(), before) << "the next card takes the used card's place";
    EXPECT_FLOAT_EQ(next.gameObject().localPosition().x, restX + 800) << "the enemy's next card comes from the right";
    EXPECT_NE(hand->enemies().nextCard->cardData()->cardNo(), before);
    EXPECT_FALSE(User(kOpponent).inGameDeckData()->isDeckChanged());
    EXPECT_EQ(User(kOpponent).inGameDeckData()->curHandOrder(), -1);
    for (int i = 0; i < 60; ++i) Step(0.05);
    EXPECT_NEAR(next.gameObject().localPosition().x, restX, 0.01f) << "back in place after 1.3 s";
    EXPECT_NEAR(used.gameObject().localPosition().y, restY, 0.01f);
    EXPECT_FLOAT_EQ(alliedNext.localPosition().x, alliedRestX) << "the other side did not move";
}

TEST_F(ReplayUserHandTest, ACardPlayedWhileTheLastStillSlidesComesBackToItsOwnPlace) {
    Play();
    InGameCard& next = *hand->enemies().nextCard;
    const float restX = next.gameObject().localPosition().x;
    InGameDeckData& deck = *User(kOpponent).inGameDeckData();
    deck.UseCard(*hand->enemies().unitCards.at(0)->cardData());
    for (int i = 0; i < 24; ++i) Step(0.05);  // 1.2 s: the next card is halfway home
    deck.UseCard(*hand->enemies().unitCards.at(1)->cardData());
    Step(0.02);
    EXPECT_FLOAT_EQ(next.gameObject().localPosition().x, restX + 800) << "it starts again from its place's offset";
    for (int i = 0; i < 60; ++i) Step(0.05);
    EXPECT_NEAR(next.gameObject().localPosition().x, restX, 0.01f) << "and ends at its place";
}

TEST_F(ReplayUserHandTest, ReturnedManaFlagsOverlapWithPooledEffects) {
    Play();
    manager->setIsAlliesManaReturnEffectOn(true);
    Step(0.05);
    EXPECT_FALSE(manager->IsAlliesManaReturnEffectOn()) << "the hand takes the flag";
    for (int i = 0; i < 4; ++i) Step(0.05);
    manager->setIsAlliesManaReturnEffectOn(true);  // 0.2 s after the first
    for (int i = 0; i < 13; ++i) Step(0.05);  // each shows 0.5 s after its flag, for 0.5 s
    ASSERT_EQ(hand->alliesReturnManaEffects().size(), 2u) << "the second one is a new pooled effect";
    const auto shown = [&] {
        int count = 0;
        for (const auto* effect : hand->alliesReturnManaEffects()) count += effect->activeSelf();
        return count;
    };
    EXPECT_EQ(shown(), 2) << "both at once";
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(hand->enemiesReturnManaEffects().empty());
}

// Nobody in a replay turns receiving on: every recorded emoticon shows, at
// its sender's side.
TEST_F(ReplayUserHandTest, EveryRecordedEmoticonShowsAtItsSendersSide) {
    Play();
    ASSERT_FALSE(hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kEmoticonReceive));
    for (const auto& [sender, side] : {std::pair{kOpponent, "2_Enemies"}, std::pair{kOwner, "1_Allies"}}) {
        hand->ReceiveEmoticon(sender, 1, 1);
        const engine::GameObject* shown = hand->emoticonObject(sender);
        ASSERT_NE(shown, nullptr) << sender;
        EXPECT_TRUE(shown->activeSelf()) << sender;
        EXPECT_EQ(shown->parent()->name(), side);
    }
}

}  // namespace
