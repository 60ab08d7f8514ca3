/*
 * Checks a pack opening from the granted products to the closed popup. PackReveal::Build turns
 * products into an ordered list of steps and a list of results; the popup plays the steps one at a
 * time through a PackOpenItem and then pages the results through the cells of a PackOpenResult.
 * Taps carry it on: one settles a running animation, the next moves to the following step or page,
 * and the last closes the popup. Cards and wealth sit in the StorageUser singleton as they stand
 * after the grant, so the values shown before a gain are counted back from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/EffectAudioController.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "shop/GrantFixture.h"
#include "engine/Log.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenItem.h"
#include "shop/PackOpenResult.h"
#include "widgets/CardGauges.h"
#include "widgets/WealthInfoBar.h"
#include "state/CardRecords.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "support/UpperStub.h"

using krov::DirectionType;
using krov::PackDirectionData;
using krov::PackOpenItem;
using krov::PackReveal;
using krov::ProductData;
using krov::WealthType;
using testsupport::Grant;

namespace {

// Sample cards: 101 Normal, 103 and 104 Rare, 114 Legend.
class PackRevealTest : public testsupport::GrantFixture {
protected:
    PackRevealTest() {
        SetUIStrings({{1, "Normal"}, {2, "Rare"}, {3, "Unique"}, {4, "Hero"}, {5, "Legend"}, {777, "Gold "}});
        // The first number is the card's own number in the player's records, the one grants use as
        // key; the second is its table number, which decides the rarity. Tests name cards by the
        // first, so "card 9" is the Legend with table number 114.
        AddCard(7, 103, 3);
        AddCard(8, 104, 2);
        AddCard(9, 114, 1);
        AddCard(11, 101, 1);
        // These are holdings with the gains already in them: an opening that grants 10 gold counts
        // its bar from 990 to 1,000.
        user.SetUserWealth(WealthType::Gold, 1000);
        user.SetUserWealth(WealthType::Candy, 50);
    }
    void AddCard(uint64_t no, int tableNo, int quantity) {
        user.SetCardData(std::make_shared<krov::CardData>(no, tableNo, 1, quantity, 0, 0, 0, 0), false);
    }
    // Builds without shop items and as a personal opening; only the tier tests need those two
    // arguments. The name hides the fixture's own Build for layouts, both in this class and in
    // those derived from it.
    PackReveal Build(const std::vector<ProductData>& products, bool isCombine = true) {
        return PackReveal::Build({}, products, nullptr, false, isCombine, random);
    }
    // Each step as wealth type and key.
    static std::vector<std::string> Names(const krov::PackDirectionList& steps) {
        // The wealth type is written as its enum number, gold 1, candy 2 and card 3, so "3:7"
        // stands for card 7 and "1:1" for gold with key 1.
        std::vector<std::string> names;
        for (const auto& step : steps)
            names.push_back(std::to_string(static_cast<int>(step->wealthType())) + ":" + std::to_string(step->key()));
        return names;
    }

    // The fixed seed makes the draws repeat from run to run. Drawing moves the generator on, so
    // tests that need a known start assign a new one first.
    engine::Random random{7};
    krov::StorageUser& user = krov::StorageUser::instance();
};

// Wealth ranks below cards. A card gets 100 plus its rarity, so a Rare (2) gives 102 and a Legend
// (5) gives 105, while a chance card gets 1000 plus its rarity, so even a Normal one (1) ranks
// above a Legend. A type without a rank and a null step both give 0.
TEST_F(PackRevealTest, PriorityByWealthTypeAndRarity) {
    auto card = [&](uint64_t no) { return user.GetCardData(no); };
    struct Case {
        PackDirectionData step;
        int priority;
    } cases[] = {
        {{1, WealthType::Gold, DirectionType::NONE, 0, 1, nullptr, 0}, 1},
        {{2, WealthType::Candy, DirectionType::NONE, 0, 1, nullptr, 0}, 10},
        {{8, WealthType::KingdomPoint, DirectionType::NONE, 0, 1, nullptr, 0}, 10},
        {{7, WealthType::Card, DirectionType::NONE, 0, 1, card(7), 0}, 102},
        {{9, WealthType::KingdomCard, DirectionType::NONE, 0, 1, card(9), 0}, 105},
        {{11, WealthType::Card, DirectionType::ProbabilityCard, 0, 1, card(11), 0}, 1001},
        {{3, WealthType::CostumeCoin, DirectionType::NONE, 0, 1, nullptr, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(krov::GetPackDirectionDataPriority(&c.step), c.priority) << c.step.key();
    EXPECT_EQ(krov::GetPackDirectionDataPriority(nullptr), 0);
}

TEST_F(PackRevealTest, StepsRiseInValueChanceCardsLastWealthFromACardAfterIt) {
    // The products are given out of order on purpose. Sorting by priority gives gold 1, candy 10,
    // card 7 at 102, card 9 at 105 and the chance card at 1001. The gold with direction Card names
    // card 7 in its second argument, so it leaves its place among the wealth and follows that
    // card.
    const PackReveal reveal = Build({Grant(WealthType::Card, 114, 1, DirectionType::NONE, 9),
                                     Grant(WealthType::Card, 101, 1, DirectionType::ProbabilityCard, 11),
                                     Grant(WealthType::Gold, 7, 30, DirectionType::Card, 1),
                                     Grant(WealthType::Gold, 0, 100, DirectionType::NONE, 1),
                                     Grant(WealthType::Candy, 0, 20, DirectionType::NONE, 2),
                                     Grant(WealthType::Card, 103, 2, DirectionType::NONE, 7)});
    EXPECT_EQ(Names(reveal.steps), (std::vector<std::string>{"1:1", "2:2", "3:7", "1:1", "3:9", "3:11"}));
    EXPECT_EQ(reveal.steps[3]->directionType(), DirectionType::Card);
    // Each card once in the results, the copies turned into gold counted with it.
    EXPECT_EQ(Names(reveal.results), (std::vector<std::string>{"1:1", "2:2", "3:7", "3:9", "3:11"}));
}

TEST_F(PackRevealTest, EachStepEndsAtItsOwnShareOfTheHolding) {
    const std::vector<ProductData> gold{Grant(WealthType::Gold, 0, 30, DirectionType::NONE, 1),
                                        Grant(WealthType::Gold, 0, 70, DirectionType::NONE, 1)};
    // The 1,000 gold held already include both gains. The first step therefore ends at 1,000 - 70
    // = 930, leaving room for the second, which ends at the full 1,000.
    const PackReveal apart = Build(gold, false);
    ASSERT_EQ(apart.steps.size(), 2u);
    EXPECT_EQ(apart.steps[0]->displayValue(), 930u);
    EXPECT_EQ(apart.steps[1]->displayValue(), 1000u);
    // Merging adds up the gains of the same key, 30 + 70 = 100, and the single step then ends at
    // the whole holding.
    const PackReveal merged = Build(gold, true);
    ASSERT_EQ(merged.steps.size(), 1u);
    EXPECT_EQ(merged.steps[0]->deltaValue(), 100);
    EXPECT_EQ(merged.steps[0]->displayValue(), 1000u);
}

// With merging on, a wealth-from-card step is merged into the held step of
// its card through the record's own merge, which refuses another key.
TEST_F(PackRevealTest, AWealthFromCardStepOfAnotherKeyIsRefusedByTheMerge) {
    engine::LogCapture log;
    // Both gold products belong to card 7, but their keys are 7 and 2. The second is refused, so
    // the gain stays at 30 instead of growing to 50, and the refused 20 gold do not get a step of
    // their own either.
    const PackReveal reveal = Build({Grant(WealthType::Card, 103, 2, DirectionType::NONE, 7),
                                     Grant(WealthType::Gold, 7, 30, DirectionType::Card, 7),
                                     Grant(WealthType::Gold, 7, 20, DirectionType::Card, 2)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PackDirectionData] UpdateData, key is not equal."));
    ASSERT_EQ(Names(reveal.steps), (std::vector<std::string>{"3:7", "1:7"}));
    EXPECT_EQ(reveal.steps[1]->deltaValue(), 30);
}

// A result entry shows the whole holding, not the step's lowered one.
TEST_F(PackRevealTest, AResultEntryShowsTheWholeHolding) {
    const PackReveal apart = Build({Grant(WealthType::Gold, 0, 30, DirectionType::NONE, 1),
                                    Grant(WealthType::Gold, 0, 70, DirectionType::NONE, 1)}, false);
    ASSERT_EQ(apart.steps.size(), 2u);
    ASSERT_EQ(apart.steps[0]->displayValue(), 930u);
    ASSERT_FALSE(apart.results.empty());
    // While the first step is lowered to 930 to leave room for the second, the entry's display
    // value has to equal its current value, because the result page sums up the opening instead of
    // replaying it.
    EXPECT_EQ(apart.results[0]->displayValue(), apart.results[0]->currentValue());
}

TEST_F(PackRevealTest, MergingJoinsTwoProductsOfOneCardAndAGainWithoutItsCardIsNotRevealed) {
    const std::vector<ProductData> twice{Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                         Grant(WealthType::Card, 103, 2, DirectionType::NONE, 7)};
    // Two grants of card 7 with 1 and 2 copies become one step with a gain of 3; without merging,
    // the same products stay two steps.
    const PackReveal merged = Build(twice, true);
    ASSERT_EQ(Names(merged.steps), (std::vector<std::string>{"3:7"}));
    EXPECT_EQ(merged.steps[0]->deltaValue(), 3);
    EXPECT_EQ(Names(Build(twice, false).steps), (std::vector<std::string>{"3:7", "3:7"}));
    // Gold for copies of card 8, which the opening did not reveal.
    const PackReveal lone = Build({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                   Grant(WealthType::Gold, 8, 30, DirectionType::Card, 1)});
    // Card 8 is in the player's records but has no step in this opening, so its gold has nothing
    // to follow and is left out.
    EXPECT_EQ(Names(lone.steps), (std::vector<std::string>{"3:7"}));
}

// Gold for copies of a card the records lack has no card to follow: logged,
// and not revealed.
TEST_F(PackRevealTest, GoldForCopiesOfACardTheRecordsLackIsLoggedAndNotRevealed) {
    engine::LogCapture log;
    // Card number 78 was not added to the records. The gold is dropped while the products are
    // converted, so it is missing from the results as well as from the steps.
    const PackReveal reveal = Build({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                     Grant(WealthType::Gold, 78, 30, DirectionType::Card, 1)});
    EXPECT_TRUE(log.Contains("[PackOpenPopup] SetInfo, Convert to PackDirectionData tempPackDirectionData.cardData is null."));
    EXPECT_EQ(Names(reveal.steps), (std::vector<std::string>{"3:7"}));
    EXPECT_EQ(Names(reveal.results), (std::vector<std::string>{"3:7"}));
}

// A step without gain is dropped while two or more steps remain; the one left keeps its holding.
TEST_F(PackRevealTest, AStepWithoutGainIsDroppedUnlessItIsTheLastOneLeft) {
    // Both products gain nothing. Gold goes first while two steps remain; candy is then the last
    // one and stays, showing the 50 candy held. An opening with products therefore does not end up
    // without a step.
    const PackReveal reveal = Build({Grant(WealthType::Gold, 0, 0, DirectionType::NONE, 1),
                                     Grant(WealthType::Candy, 0, 0, DirectionType::NONE, 2)});
    ASSERT_EQ(Names(reveal.steps), (std::vector<std::string>{"2:2"}));
    EXPECT_EQ(reveal.steps[0]->displayValue(), 50u);
}

// The copies a made-up count draws on come from the tier packs of the opened
// shop items: the pack of the ladder tier, or of the kingdom's level.
class PackTierTest : public PackRevealTest {
protected:
    PackTierTest() {
        // Tier packs 1 and 2 hold 7 and 4 Rare copies; shop item 145 links tier 1 to pack 1, tier 2 to pack 2.
        auto pack = [](const char* no, const char* rare) {
            // Column 0 is the pack number and column 11 its Rare copies. The other count columns
            // are 0, so only Rare cards have copies to draw on.
            return std::vector<std::pair<int, std::string>>{{0, no}, {8, "0"}, {11, rare}, {14, "0"}, {17, "0"}, {20, "0"}};
        };
        WriteRows("tabledata/402_TierPack", {pack("1", "7"), pack("2", "4")});
        // From column 12 on, the row holds the links in pairs of columns: 12 and 13 for tier 1
        // with pack 1, 14 and 15 for tier 2 with pack 2.
        std::vector<std::pair<int, std::string>> crystal{{0, "145"}, {1, "145"}, {12, "1"}, {13, "1"}, {14, "2"}, {15, "2"}};
        // The remaining link columns get -1, which adds no link. The item thus ends up with
        // exactly two, which the test for tier 3 relies on.
        for (int column = 16; column < 68; ++column) crystal.emplace_back(column, "-1");
        WriteRows("tabledata/801_ShopItem", {{{0, "1"}}, crystal});
        CopyRepositorySheet("tabledata/520_KingdomFilter");
        CopyRepositorySheet("tabledata/1002_CounntyCodeString");
        Reset();
        user.SetUserNo(7);
        // The object is kept in a member because the tests change its tier and kingdom link after
        // the pool has received it, and the build has to see those changes.
        me = std::make_shared<krov::UserData>(7, "Me", "me", 1, 0, krov::LadderTier::Prologue, 0,
                                              krov::LadderTier::Prologue, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::KingdomDataPoolManager::instance().AddKingdomData(krov::KingdomData::ConvertToData(
            krov::HTTPResponse::Parse(R"({"kingdomNo": 4, "level": 2})"), nullptr));
    }
    // The made-up copy counts of two Rare cards' gold steps, after one copy of each was revealed.
    std::vector<int> MadeUp(const std::vector<int>& shopItems, bool isKingdom) {
        // The two gold steps have a gain of 0 and still stay in the reveal, as the callers' size
        // checks demand. Merging is off, and each Rare card is revealed with one copy, so two
        // copies of the pack are used up before the counts are drawn.
        const PackReveal reveal = PackReveal::Build(shopItems,
                                                    {Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                                     Grant(WealthType::Card, 104, 1, DirectionType::NONE, 8),
                                                     Grant(WealthType::Gold, 7, 0, DirectionType::Card, 1),
                                                     Grant(WealthType::Gold, 8, 0, DirectionType::Card, 1)},
                                                    nullptr, isKingdom, false, random);
        std::vector<int> madeUp;
        for (const auto& step : reveal.steps)
            if (step->wealthType() == WealthType::Gold) madeUp.push_back(step->gainCardQuantity());
        return madeUp;
    }
    std::shared_ptr<krov::UserData> me;
};

// The copies left are the packs' Rare copies minus the two revealed: 7 - 2 = 5 for pack 1, 4 - 2 =
// 2 for pack 2, and 7 + 7 - 2 = 12 when item 145 is opened twice. In the fourth case tier 1 alone
// would leave 5, so the 2 shows that the kingdom's level was used.
TEST_F(PackTierTest, MadeUpCountsShareTheRareCopiesLeftInTheTierPacks) {
    struct Case {
        const char* name;
        int tier;
        bool inKingdom;
        bool isKingdom;
        std::vector<int> shopItems;
        int left;  // Rare copies left once the two revealed are counted
    } cases[] = {
        {"tier 1: pack 1", 1, false, false, {145}, 5},
        {"tier 2: pack 2", 2, false, false, {145}, 2},
        {"each shop item adds its pack; a gold item none", 1, false, false, {145, 1, 145}, 12},
        {"the kingdom's level 2: pack 2", 1, true, true, {145}, 2},
        {"a kingdom opening without a kingdom: the ladder tier", 1, false, true, {145}, 5},
        {"a kingdom member's own opening: the ladder tier", 2, true, false, {145}, 2},
    };
    for (const Case& c : cases) {
        me->SetTier(static_cast<krov::LadderTier>(c.tier));
        // The user object is shared by the cases, so the kingdom link has to be set or cleared for
        // each one; otherwise a case would inherit the link of the one before.
        if (c.inKingdom)
            me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
        else
            me->ClearKingdomBaseDataLink();
        // The split is random, so several seeds are tried and only the rule is checked. With 5
        // copies left, the first step may show 1 to 4, since at least one has to remain for the
        // second, and the second shows the rest. With 2 left, only 1 and 1 is possible.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            random = engine::Random(seed);
            const std::vector<int> madeUp = MadeUp(c.shopItems, c.isKingdom);
            ASSERT_EQ(madeUp.size(), 2u) << c.name;
            EXPECT_GE(madeUp[0], 1) << c.name;
            EXPECT_LE(madeUp[0], c.left - 1) << c.name;
            EXPECT_EQ(madeUp[0] + madeUp[1], c.left) << c.name << " the last step takes the rest";
        }
    }
}

TEST_F(PackTierTest, ATierPastTheLinksAddsNoPackAndEachStepCountsOneCopy) {
    // Tier 3 asks for the link at index 2, but item 145 has links only at 0 and 1. No pack is
    // added, and the usable count falls back to 1.
    me->SetTier(static_cast<krov::LadderTier>(3));
    const std::vector<int> madeUp = MadeUp({145}, false);
    EXPECT_TRUE(log.Contains("[PackOpenPopup] SetInfo, shopItemTierLink is not enough tierOrder= 2. "
                             "shopItemTableNo= 145 isKingdom= False"));
    EXPECT_TRUE(log.Contains("[PackOpenPopup] SetInfo, packContainCardRarityCountDictionary is not contain. "
                             "Usable card count set to 1"));
    ASSERT_EQ(madeUp.size(), 2u);
    EXPECT_EQ(madeUp[1], 1);
    // With fewer copies than steps, every step still shows one copy, whatever the draw.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // One usable copy has to serve two steps here. Each count is kept at 1 or more, so the
        // draw cannot push a step down to x0.
        random = engine::Random(seed);
        EXPECT_EQ(MadeUp({145}, false), (std::vector<int>{1, 1})) << "seed " << seed;
    }
}

class PackOpenPopupTest : public PackRevealTest {
protected:
    krov::PackOpenPopup* Open(const std::vector<ProductData>& products) {
        // Opening and SetInfo are separate calls: the popup and its pack body exist after the
        // first, while the reveal starts with the second. Tests that change the popup in between
        // do not use this helper.
        krov::PackOpenPopup* popup = krov::GlobalPackOpenPopup::OpenPopup();
        if (popup) popup->SetInfo(std::vector<int>{}, products, nullptr, false, true);
        return popup;
    }
    // A gold and a candy step, opened with the template at `layout` left without its component.
    krov::PackOpenPopup* OpenWithBareTemplate(const std::string& layout) {
        // Written into the data folder before the popup opens, so that its templates are made from
        // this file. The object is named after the part of the path behind the slash,
        // "PackOpenItem" for "ListItem/PackOpenItem", and has no components.
        dataDir().Write(layout + ".json", R"({"name":")" + layout.substr(layout.find('/') + 1) + R"("})");
        return Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                     Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    }
    // The click is followed by one frame, because a settled reveal item shows its final state only
    // on the next frame.
    void Tap(krov::PackOpenPopup* popup) {
        popup->BackgroundButtonClick();
        Step();
    }
    // What the current item's gold bar shows.
    static std::string GoldBar(krov::PackOpenPopup* popup) {
        return popup->currentPackOpenItem()->wealthInfoBar(PackOpenItem::InfoBarType::kGold)->valueLabel()->text();
    }
    int ShownCells(krov::PackOpenPopup* popup) {
        int shown = 0;
        // Counts the cells by their own active flag, so the number does not depend on whether the
        // view around them is visible.
        for (const auto& cell : popup->packOpenResult()->cells()) shown += cell->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(PackOpenPopupTest, OpeningPlaysThePackMusicAndLocksBackUntilClosed) {
    for (const char* clip : {"bgm/LobbyBgm", "bgm/booster_bgm"}) dataDir().Write(std::string(clip) + ".clip", "length=60");
    krov::BGMController& bgm = *krov::BGMController::instance();
    // A track has to be playing before the popup opens, since closing goes back to the one that
    // was interrupted.
    bgm.SetBGM("LobbyBgm", true, 0, true);
    constexpr int kPopupLayer = 8;
    // The layer is defined before the popup is opened, so that the popup can be placed on it by
    // its name.
    engine().layers().Define(kPopupLayer, "Popup");
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().layer(), kPopupLayer);
    EXPECT_NE(popup->packOpenItemBody(), nullptr) << "the pack body is made with the popup";
    EXPECT_EQ(bgm.currentPlayingBGM(), "booster_bgm");
    EXPECT_TRUE(bgm.bgmSource()->loop());
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    popup->ClosePopup();
    EXPECT_EQ(bgm.currentPlayingBGM(), "LobbyBgm");
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

TEST_F(PackOpenPopupTest, AnOpeningBegunInSilenceClosesWithoutLookingForATrack) {
    dataDir().Write("bgm/booster_bgm.clip", "length=60");
    // Nothing was playing before, so there is no track to return to. Closing then leaves the pack
    // music running instead of asking for a track without a name.
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    ASSERT_EQ(krov::BGMController::instance()->currentPlayingBGM(), "booster_bgm");
    popup->ClosePopup();
    Step();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "bgm")) << "no track without a name is asked for";
    EXPECT_EQ(krov::BGMController::instance()->currentPlayingBGM(), "booster_bgm");
}

TEST_F(PackOpenPopupTest, ATapDuringTheAnimationOnlyFinishesIt) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    ASSERT_NE(popup->currentPackOpenItem(), nullptr);
    EXPECT_TRUE(popup->currentPackOpenItem()->IsPlayAnimation());
    // This tap only brings the gold step to its end: the step stays the same and its bar jumps to
    // the 1,000 held. It takes a second tap to reach the candy.
    Tap(popup);
    EXPECT_FALSE(popup->currentPackOpenItem()->IsPlayAnimation());
    EXPECT_EQ(popup->currentPackDirectionData()->wealthType(), WealthType::Gold);
    EXPECT_EQ(GoldBar(popup), "1,000");
    Tap(popup);
    EXPECT_EQ(popup->currentPackDirectionData()->wealthType(), WealthType::Candy);
}

TEST_F(PackOpenPopupTest, ResultPagesHoldAsManyEntriesAsTheGridHasCells) {
    CopyLayout("ListItem/PackOpenResult");
    std::string five = R"({"name":"PackOpenResult","components":[{"type":"PackOpenResult"}],"children":[{"name":"1_Grid","children":[)";
    for (int i = 0; i < 5; ++i)
        five += std::string(i ? "," : "") + R"({"name":"Cell","components":[{"type":"PackOpenResultAcquireListItem"}]})";
    dataDir().Write("ListItem/PackOpenResult.json", five + "]}]}");
    std::vector<ProductData> gold;
    // Merging is on in Open, so every grant gets a key of its own; with a shared key the seven
    // would become a single step.
    for (uint64_t key = 1; key <= 7; ++key) gold.push_back(Grant(WealthType::Gold, 0, 10, DirectionType::NONE, key));
    krov::PackOpenPopup* popup = Open(gold);
    // 1.1 s is enough for a wealth step to finish its animation, so each tap moves on instead of
    // only settling the step. The seventh tap opens the first result page.
    for (int step = 0; step < 7; ++step) {
        RunFor(1.1);
        Tap(popup);
    }
    // Cells appear 0.05 s apart, so half a second is enough for a full page. Seven entries on five
    // cells give pages of 5 and 2, and the tap after the second page closes the popup.
    RunFor(0.5);
    EXPECT_EQ(ShownCells(popup), 5);
    Tap(popup);
    RunFor(0.5);
    EXPECT_EQ(ShownCells(popup), 2);
    Tap(popup);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(PackOpenPopupTest, CopiesTurnIntoWealthStepByStepOrAtOnceOnATap) {
    // A Rare copy beyond the maximum returns 10 gold: 30 gold are 3 copies.
    const std::vector<ProductData> products{Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                            Grant(WealthType::Gold, 7, 30, DirectionType::Card, 1)};
    auto label = [](krov::PackOpenPopup* popup, const char* child) {
        return popup->currentPackOpenItem()->gameObject().Find(child)->GetComponent<engine::UILabel>()->text();
    };
    // Both ways through the conversion have to end in the same state: played to its end in 2.5 s,
    // or settled by a tap right after it began. The popup is closed after each round so that the
    // second starts with a new opening.
    for (bool tapEarly : {false, true}) {
        krov::PackOpenPopup* popup = Open(products);
        RunFor(4.1);  // card 7 is new to the player: the longer reveal
        // The card's reveal has finished by now, so this tap moves on to the gold that came from
        // its copies.
        Tap(popup);
        ASSERT_EQ(popup->currentPackDirectionData()->directionType(), DirectionType::Card);
        EXPECT_EQ(label(popup, "3_RewardFrame/2_Value"), "x3");
        if (tapEarly)
            Tap(popup);
        else
            RunFor(2.5);
        EXPECT_EQ(label(popup, "12_RewardCurrentLevel"), "Gold +30") << tapEarly;
        EXPECT_EQ(label(popup, "3_RewardFrame/2_Value"), "x0") << tapEarly;
        EXPECT_EQ(GoldBar(popup), "1,000") << tapEarly;
        EXPECT_FALSE(popup->currentPackOpenItem()->cardInfoGauge()->gameObject().activeInHierarchy()) << tapEarly;
        popup->ClosePopup();
    }
}

TEST_F(PackOpenPopupTest, AnEmptyOpeningShowsNoStepAndOnlyItsCloseButtonClosesIt) {
    krov::PackOpenPopup* popup = krov::GlobalPackOpenPopup::OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto* count = popup->gameObject().Find("2_RewardRemainingCountLabel")->GetComponent<engine::UILabel>();
    // The text is set by hand before SetInfo, so that finding it unchanged afterwards proves that
    // an empty opening does not touch the count.
    count->SetText("9");
    popup->SetInfo(std::vector<int>{}, {}, nullptr, false, true);
    EXPECT_EQ(popup->currentPackOpenItem(), nullptr);
    EXPECT_EQ(count->text(), "9");
    Tap(popup);
    EXPECT_TRUE(popup->isOpen());
    popup->gameObject().Find("98_Close")->GetComponent<engine::UIButton>()->onClick.Execute();
    Step();
    EXPECT_FALSE(popup->isOpen());

    // The same popup, opened once with a card and then with nothing, leaves the card behind.
    popup = Open({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7)});
    ASSERT_NE(popup->currentPackOpenItem(), nullptr);
    popup->ClosePopup();
    // The popup still has its state from the card opening. SetInfo without products has to clear
    // both the current item and the current step, or the next tap would act on the old card.
    popup = Open({});
    EXPECT_EQ(popup->currentPackOpenItem(), nullptr);
    EXPECT_EQ(popup->currentPackDirectionData(), nullptr);
    Tap(popup);
    EXPECT_FALSE(popup->packOpenResult()->gameObject().activeInHierarchy()) << "no result page for an empty opening";
}

// A reveal item or result template without its component (a damaged data
// folder) leaves that part out; the opening counts its steps and closes on
// the tap after them, as it would have.
TEST_F(PackOpenPopupTest, ARevealItemTemplateWithoutItsComponentShowsNoItem) {
    krov::PackOpenPopup* popup = OpenWithBareTemplate("ListItem/PackOpenItem");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentPackOpenItem(), nullptr);
    // Two steps were given and the first counts as being shown, so one remains although no item
    // could be made for it. The tap then moves to the second step and leaves the popup open.
    EXPECT_EQ(popup->rewardRemainingCount(), 1);
    Tap(popup);
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(PackOpenPopupTest, AResultTemplateWithoutItsComponentShowsNoPageAndTheNextTapCloses) {
    krov::PackOpenPopup* popup = OpenWithBareTemplate("ListItem/PackOpenResult");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->packOpenResult(), nullptr);
    // The two taps pass the gold and the candy step. The popup is then at its result page, which
    // has no view here, and stays open until one more tap.
    for (int tap = 0; tap < 2; ++tap) {
        RunFor(1.1);
        Tap(popup);
    }
    EXPECT_TRUE(popup->isOpen()) << "the result page, without its view";
    Tap(popup);
    EXPECT_FALSE(popup->isOpen());
}

// The opening's own sound plays as the reveal starts, unless the name holds no value.
TEST_F(PackOpenPopupTest, TheRevealStartsWithThePackSoundUnlessItsNameIsEmpty) {
    dataDir().Write("effectsound/pack_sound.clip", "length=0.5");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    krov::EffectAudioController* audio = krov::EffectAudioController::instance();
    ASSERT_NE(audio, nullptr);
    audio->SetEffectAudioVolume(1);
    // Slots keep their clip names after an opening, so the test compares the count before and
    // after each case instead of expecting a fixed number.
    const auto handed = [audio] {
        int count = 0;
        for (auto& slot : audio->effectAudioPlayDataList())
            count += slot->audioClipName().find("pack_sound") != std::string::npos ? 1 : 0;
        return count;
    };
    struct Case {
        const char* name;
        int played;
    } cases[] = {{"-1", 0}, {"", 0}, {"pack_sound", 1}};
    for (const Case& c : cases) {
        const int before = handed();
        krov::PackOpenPopup* popup = krov::GlobalPackOpenPopup::OpenPopup();
        ASSERT_NE(popup, nullptr);
        // The name has to be set between opening the popup and SetInfo, because SetInfo starts the
        // reveal and with it the sound.
        popup->SetPackSoundName(c.name);
        popup->SetInfo(std::vector<int>{}, {Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)}, nullptr, false, true);
        EXPECT_EQ(handed() - before, c.played) << "sound name '" << c.name << "'";
        popup->ClosePopup();
    }
}

// The touch guide waits 4 s on each step and each result page, and every
// tap that moves on hides it and starts the wait again.
TEST_F(PackOpenPopupTest, TheTouchGuideShowsAfterFourIdleSecondsOnEachStepAndPage) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    engine::GameObject* guide = popup->gameObject().Find("20_TouchGuide");
    ASSERT_NE(guide, nullptr);
    // Brackets the 4 s: the guide is still hidden at 3.9 s and has to be visible at 4.1 s. Those
    // 4.1 s also let a wealth step finish its animation, so the single tap that follows moves on
    // and restarts the wait.
    const auto waitsFourSeconds = [&](const char* where) {
        EXPECT_FALSE(guide->activeSelf()) << where;
        RunFor(3.9);
        EXPECT_FALSE(guide->activeSelf()) << where;
        RunFor(0.2);
        EXPECT_TRUE(guide->activeSelf()) << where;
    };
    waitsFourSeconds("the first step");
    Tap(popup);
    waitsFourSeconds("the next step");
    Tap(popup);
    ASSERT_TRUE(popup->packOpenResult()->gameObject().activeSelf());
    waitsFourSeconds("the result page");
}

TEST_F(PackOpenPopupTest, BeforeALegendStepTheCountTurnsLegendAndTapsWaitASecond) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                       Grant(WealthType::Card, 114, 1, DirectionType::NONE, 9)});
    engine::GameObject* count = popup->gameObject().Find("2_RewardRemainingCountLabel");
    // The count's background announces the step that comes next, not the one on screen. Card 7 is
    // showing while the Legend is still waiting, so the Legend background is already on.
    EXPECT_TRUE(count->Find("2_Legend")->activeSelf());
    EXPECT_FALSE(count->Find("1_Normal")->activeSelf());
    EXPECT_TRUE(krov::GlobalUIEventBlocker::instance()->isBlocked());
    RunFor(1.1);
    EXPECT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked());
    // Together with the 1.1 s above this makes 4.1 s, long enough for the reveal of a new card, so
    // the tap goes to the Legend instead of settling card 7.
    RunFor(3);
    Tap(popup);
    ASSERT_EQ(popup->currentPackDirectionData()->key(), 9u);
    EXPECT_TRUE(count->Find("1_Normal")->activeSelf()) << "no step follows the Legend";
    EXPECT_FALSE(count->Find("2_Legend")->activeSelf());
}

TEST_F(PackOpenPopupTest, NewCardsAreAnnouncedOnceAndLegendsAlways) {
    const std::string key = "newCardDirectingList" + std::to_string(user.userNo());
    // The state records listed every card as new when it was first received; 8 was shown already.
    krov::QVPlayerPrefs::RemoveList(key, std::string("8"));
    // Cards 7 and 8 are both Rare and rank 102, so they keep the order in which they were granted,
    // and the Legend at 105 comes last although it was granted second.
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                       Grant(WealthType::Card, 114, 1, DirectionType::NONE, 9),
                                       Grant(WealthType::Card, 104, 1, DirectionType::NONE, 8)});
    std::vector<PackOpenItem::OpenItemType> types;
    for (int step = 0; step < 3; ++step) {
        // The type is read before time runs, while the item still belongs to this step. The 4.1 s
        // cover the longest reveal, so a single tap is enough to move on.
        types.push_back(popup->currentPackOpenItem()->openItemType());
        RunFor(4.1);
        Tap(popup);
    }
    EXPECT_EQ(types, (std::vector<PackOpenItem::OpenItemType>{PackOpenItem::OpenItemType::kNewCard,
                                                              PackOpenItem::OpenItemType::kNormal,
                                                              PackOpenItem::OpenItemType::kLegend}));
    // Showing a card takes it off the list of new ones. That includes 9, which was shown as a
    // Legend and not as a new card; 11 was not part of this opening and stays.
    EXPECT_EQ(krov::QVPlayerPrefs::GetList(key), (std::vector<std::string>{"11"}));
}

TEST_F(PackOpenPopupTest, TheCountBumpsUpAndBackEasedAndATapPutsItBack) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    engine::GameObject* count = popup->gameObject().Find("2_RewardRemainingCountLabel");
    const engine::Vec3 origin = count->localPosition();
    // The bump starts at 0.5 s, so the position is still exact at 0.45 s. At 0.7 s the label is
    // near its peak, more than 25 units up and over 1.4 times its size, and at 1.0 s it is back,
    // give or take the rounding of the movement.
    RunFor(0.45);
    EXPECT_EQ(count->localPosition().y, origin.y) << "the bump waits half a second";
    RunFor(0.25);
    EXPECT_GT(count->localPosition().y, origin.y + 25);
    EXPECT_GT(count->localScale().x, 1.4f);
    RunFor(0.3);
    EXPECT_NEAR(count->localPosition().y, origin.y, 0.01);
    EXPECT_NEAR(count->localScale().x, 1, 0.01);
    // The click is called directly instead of through Tap so that no frame runs in between, and
    // the times below count from the moment the candy step begins.
    popup->BackgroundButtonClick();  // settles the gold step
    popup->BackgroundButtonClick();  // the candy step, whose bump a tap stops
    RunFor(0.6);
    // At 0.6 s the bump is under way. The click has to restore position and scale at once and
    // exactly, which is why the checks follow without a frame and compare for equality.
    popup->BackgroundButtonClick();
    EXPECT_EQ(count->localPosition().y, origin.y);
    EXPECT_EQ(count->localScale().x, 1);
    RunFor(0.5);
    EXPECT_EQ(count->localPosition().y, origin.y) << "no bump goes on after the tap";
}

TEST_F(PackOpenPopupTest, ADuplicateCountBackgroundIsLoggedAndSkipped) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/PackOpenPopup.json", layout));
    // The search text has to match the layout's spacing exactly. The assert below guards the
    // replacement, since replace throws for a position that was not found.
    const std::string legend = R"("name": "2_Legend")";
    ASSERT_NE(layout.find(legend), std::string::npos);
    // The number in front of the underscore says which background a child is. Two children now
    // claim number 1: the first one keeps the place, while the second is reported and stays
    // hidden.
    layout.replace(layout.find(legend), legend.size(), R"("name": "1_AlsoNormal")");
    dataDir().Write("UIPrefab/PackOpenPopup.json", layout);
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("[PackOpenPopup] Initialize, RemainingCountParts exception. e= "));
    EXPECT_FALSE(popup->gameObject().Find("2_RewardRemainingCountLabel/1_AlsoNormal")->activeSelf());
}

TEST_F(PackOpenPopupTest, TheAppliedBuffsShowTheirIconsInTheLaidOutGrid) {
    CopyRepositorySheet("tabledata/810_Buff");
    CopyRepositorySheet("tabledata/811_BuffPercentage");
    SetUIStrings({{21092, "Gold +{0}%"}, {21094, "Packs {0}% sooner"}, {539, "applied"}});
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    // Each buff takes the next icon in order, and icons past the last buff are switched off. The
    // description puts each value in place of {0}, joins the parts with a comma and ends with text
    // 539.
    popup->SetBuffData({1, 2});
    engine::GameObject* icons = popup->gameObject().Find("10_BuffInfoParent/1_BuffIconsParent");
    EXPECT_TRUE(icons->Find("Icon1")->activeSelf());
    EXPECT_TRUE(icons->Find("Icon2")->activeSelf());
    EXPECT_FALSE(icons->Find("Icon3")->activeSelf());
    // Two icons at the same place would mean that the grid was not arranged again after they were
    // switched on.
    EXPECT_NE(icons->Find("Icon1")->localPosition().x, icons->Find("Icon2")->localPosition().x) << "the grid is laid out";
    EXPECT_EQ(popup->buffDescription(), "Gold +20%, Packs 25% sooner applied");
    popup->SetBuffData({});
    EXPECT_FALSE(popup->gameObject().Find("10_BuffInfoParent")->activeSelf());
}

TEST_F(PackOpenPopupTest, ABuffValuePastTheIntRangeShowsItsEnd) {
    // 3e7 itself still fits an int; as a percentage it becomes 3e9, which does not. The shown
    // value therefore has to stop at 2147483647 instead of overflowing in the conversion.
    WriteRows("tabledata/810_Buff", {{{11, "1"}, {12, "3e7"}}});
    SetUIStrings({{21092, "Gold +{0}%"}, {539, "applied"}});
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    popup->SetBuffData({1});
    EXPECT_EQ(popup->buffDescription(), "Gold +2147483647% applied");
}

// The popup opens again with other buffs in the same icons: one whose picture
// does not load shows none, not the picture of the buff that stood there.
TEST_F(PackOpenPopupTest, ABuffIconWhosePictureDoesNotLoadDropsTheOneShownThereBefore) {
    CopyRepositorySheet("tabledata/810_Buff");
    CopyRepositorySheet("tabledata/811_BuffPercentage");
    dataDir().Write("buff/buff_gold.png", "");
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    const auto icon = [popup] {
        return popup->gameObject().Find("10_BuffInfoParent/1_BuffIconsParent/Icon1")->GetComponent<engine::UITexture>()->mainTexture;
    };
    popup->SetBuffData({1});
    EXPECT_NE(icon(), nullptr) << "the gold buff's picture";
    // The single buff lands in Icon1 again, where the gold picture still hangs. Only the gold
    // picture was written, so the icon has to be emptied by the failed load.
    popup->SetBuffData({2});
    EXPECT_EQ(icon(), nullptr) << "the pack buff's picture does not load";
}

// One result cell of the shipped grid: the count by the entry's look, and an
// entry that cannot be drawn reported as an error.
class PackOpenResultCellTest : public testsupport::GrantFixture {};

TEST_F(PackOpenResultCellTest, ACellCountsByItsLookAndAnEntryWithoutItsCardIsAnError) {
    auto card = std::make_shared<krov::CardData>(7, 103, 1, 4, 0, 0, 0, 0);
    krov::StorageUser::instance().SetCardData(card, false);
    auto* cell = Build(R"({"name":"Results","children":[{"name":"R","layout":"ListItem/PackOpenResult"}]})")
                     ->GetComponentInChildren<krov::PackOpenResultAcquireListItem>(true);
    ASSERT_NE(cell, nullptr);
    const auto count = [cell] { return cell->gameObject().Find("4_AcquireCount")->GetComponent<engine::UILabel>()->text(); };
    // A wealth shows its gain with a plus sign, except that a gain of 0 shows nothing. A card
    // shows its copies as "x4", and a costume card has no count at all.
    const struct {
        const char* name;
        std::shared_ptr<PackDirectionData> entry;
        const char* count;
    } cases[] = {
        {"gold of 0", std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::NONE, 1000, 0, nullptr, 0), ""},
        {"candy of 20", std::make_shared<PackDirectionData>(2, WealthType::Candy, DirectionType::NONE, 70, 20, nullptr, 0), "+20"},
        {"card of 4 copies", std::make_shared<PackDirectionData>(7, WealthType::Card, DirectionType::NONE, 4, 4, card, 4), "x4"},
        {"costume card", std::make_shared<PackDirectionData>(7, WealthType::Special, DirectionType::NONE, 1, 1, card, 1), ""},
    };
    for (const auto& c : cases) {
        cell->SetData(c.entry);
        EXPECT_EQ(count(), c.count) << c.name;
    }
    engine::LogCapture errors;
    // The last entry drawn above was the costume card, whose count is empty, so an empty text
    // afterwards means that the two failed entries did not write to the cell. The capture is
    // opened just before, so it holds only the messages of this loop.
    for (WealthType type : {WealthType::Card, WealthType::Special})
        cell->SetData(std::make_shared<PackDirectionData>(9, type, DirectionType::NONE, 1, 1, nullptr, 1));
    EXPECT_TRUE(errors.Contains(engine::LogLevel::Error, "[PackOpenresultAcquireListItem] SetCardUI, cardData is null"));
    EXPECT_TRUE(errors.Contains(engine::LogLevel::Error, "[PackOpenresultAcquireListItem] SetCostumeCardUI, cardData is null"));
    EXPECT_EQ(count(), "") << "the cell is left as it was";
}

// What a cell draws by its look: a wealth in the normal frame without a unit
// type, a card in its base row's frame and picture, a costume card in the
// worn row's; a picture that is not there leaves the icon empty, not showing
// the cell's previous one; an entry whose rows are missing is an error and
// changes nothing.
TEST_F(PackOpenResultCellTest, ACellDrawsTheFrameAndPictureOfItsLooksRow) {
    // A Rare building (107) wearing the row of a Unique spell (110).
    auto card = std::make_shared<krov::CardData>(7, 107, 1, 4, 0, 0, 0, 0);
    // The card now has two rows to draw from: its base row 107 and the worn row 110. The two
    // differ in rarity, picture and unit type, so every part of the drawing tells which row was
    // used.
    card->SetSpecialData(110);
    auto rowless = std::make_shared<krov::CardData>(8, 9999, 1, 1, 0, 0, 0, 0);
    // The worn row exists here but the base row does not. This reaches a later check than a card
    // without a worn row, and so a different error line.
    auto wornWithoutBase = std::make_shared<krov::CardData>(9, 9999, 1, 1, 0, 0, 0, 0);
    wornWithoutBase->SetSpecialData(110);
    for (const char* picture : {"texturewealthicon/gold_icon", "card/card_watchtower", "card/card_frost"})
        dataDir().Write(std::string(picture) + ".png", "");
    auto* cell = Build(R"({"name":"Results","children":[{"name":"R","layout":"ListItem/PackOpenResult"}]})")
                     ->GetComponentInChildren<krov::PackOpenResultAcquireListItem>(true);
    ASSERT_NE(cell, nullptr);
    const auto sprite = [cell](const char* part) {
        return cell->gameObject().Find(part)->GetComponent<engine::UISprite>()->spriteName;
    };
    const auto picture = [cell] {
        const auto& texture = cell->gameObject().Find("2_Icon")->GetComponent<engine::UITexture>()->mainTexture;
        return texture ? texture->name() : std::string();
    };
    // Puts the whole look of the cell in one line: background, frame, picture and unit type. A
    // hidden unit type becomes "-" and an empty icon leaves nothing, which is why the candy case
    // expects two spaces in a row.
    const auto drawn = [&] {
        engine::GameObject* unitType = cell->gameObject().Find("3_UnitType");
        return sprite("0_Background") + " " + sprite("1_CardFrame") + " " + picture() + " " +
               (unitType->activeSelf() ? sprite("3_UnitType") : std::string("-"));
    };
    const struct {
        const char* name;
        std::shared_ptr<PackDirectionData> entry;
        std::string drawn;
        const char* error;
    } cases[] = {
        {"gold", std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::NONE, 1000, 10, nullptr, 0),
         "ingame_Card_Frame_normal_bg ingame_Card_Frame_normal gold_icon -", nullptr},
        {"candy, whose picture is not there",
         std::make_shared<PackDirectionData>(2, WealthType::Candy, DirectionType::NONE, 70, 20, nullptr, 0),
         "ingame_Card_Frame_normal_bg ingame_Card_Frame_normal  -", nullptr},
        {"card", std::make_shared<PackDirectionData>(7, WealthType::Card, DirectionType::NONE, 4, 4, card, 4),
         "ingame_Card_Frame_rare_bg ingame_Card_Frame_rare card_watchtower ingame_card_type_building", nullptr},
        {"costume card", std::make_shared<PackDirectionData>(7, WealthType::Special, DirectionType::NONE, 1, 1, card, 1),
         "ingame_Card_Frame_unique_bg ingame_Card_Frame_unique card_frost ingame_card_type_spell", nullptr},
        {"card without its base row",
         std::make_shared<PackDirectionData>(8, WealthType::Card, DirectionType::NONE, 1, 1, rowless, 1), "",
         "[PackOpenresultAcquireListItem] SetCardUI, originCardTabledata is null"},
        {"costume card without its row",
         std::make_shared<PackDirectionData>(8, WealthType::CastleGuardian, DirectionType::NONE, 1, 1, rowless, 1), "",
         "[PackOpenresultAcquireListItem] SetCostumeCardUI, cardTableData is null"},
        {"costume card without its base row",
         std::make_shared<PackDirectionData>(9, WealthType::Special, DirectionType::NONE, 1, 1, wornWithoutBase, 1), "",
         "[PackOpenresultAcquireListItem] SetCostumeCardUI, originCardTabledata is null"},
    };
    // Keeps the drawing of the previous case, so the order of the table matters: candy follows
    // gold to show that the old picture goes, and the failing entries come last, after a case that
    // has filled every part.
    std::string before;
    for (const auto& c : cases) {
        // A capture for each case keeps an error line of an earlier entry from satisfying a later
        // check. It shadows the fixture's own log inside the loop.
        engine::LogCapture log;
        cell->SetData(c.entry);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.name;
            EXPECT_EQ(drawn(), before) << c.name << ": the cell is left as it was";
        } else {
            EXPECT_EQ(drawn(), c.drawn) << c.name;
        }
        before = drawn();
    }
}

// A page of the shipped grid: the cells pop in one by one, 0.05 s apart; a
// new page restarts the fill and hiding the view stops it.
TEST_F(PackOpenResultCellTest, APageShowsItsCellsOneByOneAndANewPageRestartsTheFill) {
    auto* result = Build(R"({"name":"Results","children":[{"name":"R","layout":"ListItem/PackOpenResult"}]})")
                       ->GetComponentInChildren<krov::PackOpenResult>(true);
    ASSERT_NE(result, nullptr);
    result->Initialize();
    ASSERT_EQ(result->packOpenResultAcquireListItemCount(), 10);
    engine::GameObject* grid = result->gameObject().Find("1_AcquiredListItemGrid");
    const auto cell = [grid](int i) { return grid->Find("Cell" + std::to_string(i + 1)); };
    const auto shown = [&] {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += cell(i)->activeSelf() ? 1 : 0;
        return n;
    };
    const auto count = [&](int i) { return cell(i)->Find("4_AcquireCount")->GetComponent<engine::UILabel>()->text(); };
    // Makes one gold entry for each gain with keys counting up from 1. The gain becomes the cell's
    // "+n" text, so the tests can tell from it which page a cell was filled from.
    const auto page = [](std::initializer_list<int> gains) {
        std::vector<std::shared_ptr<PackDirectionData>> entries;
        uint64_t key = 1;
        for (int gain : gains)
            entries.push_back(std::make_shared<PackDirectionData>(key++, WealthType::Gold, DirectionType::NONE, 1000, gain,
                                                                  nullptr, 0));
        return entries;
    };

    // SetData switches on as many cells as the page has entries right away, so that the grid can
    // be arranged for three, before the fill hides them again and brings them in one at a time.
    result->SetData(page({1, 2, 3}));
    EXPECT_EQ(shown(), 3) << "the grid is laid out for the page before the fill";
    EXPECT_FALSE(cell(3)->activeSelf());
    // The fill waits a frame, hides every cell, then shows them 0.05 s apart.
    Step(0.01);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(count(0), "+1");
    // The first cell appears at 0.01 s, so the second is due at 0.06 s and is seen on the frame at
    // 0.07 s. The third then follows on the frame at 0.13 s, because a cell can only appear when a
    // frame runs.
    const int expected[] = {1, 2, 2, 3, 3};  // at 0.04, 0.07, 0.10, 0.13, 0.16 s
    for (size_t k = 0; k < std::size(expected); ++k) {
        Step(0.03);
        EXPECT_EQ(shown(), expected[k]) << "step " << k;
    }
    RunFor(0.5, 0.01);
    EXPECT_EQ(shown(), 3) << "cells past the entries stay hidden";
    EXPECT_EQ(count(2), "+3");

    // A new page while the first still fills: only the new entries appear.
    result->SetData(page({1, 2, 3, 4, 5}));
    RunFor(0.07, 0.01);
    // The five-entry page is still filling at this point. If its fill went on beside the new one,
    // cells three to five would appear and the count below would be more than 2.
    result->SetData(page({7, 8}));
    RunFor(0.5, 0.01);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(count(0), "+7");
    EXPECT_EQ(count(1), "+8");

    // Hiding the view stops the fill where it stands.
    result->SetData(page({1, 2, 3, 4}));
    Step(0.01);
    // One cell has appeared by now. Making the view active again does not resume the fill, so the
    // count has to stay at 1 however long the test runs on.
    result->gameObject().SetActive(false);
    RunFor(0.5, 0.01);
    result->gameObject().SetActive(true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(shown(), 1);

    // A page given to the hidden view starts no fill, and the engine says so.
    result->gameObject().SetActive(false);
    engine::LogCapture log;
    // A coroutine cannot start on an inactive object, so the new gain of 9 does not reach the
    // cell, not even after the view is shown again. A page has to be given while the view is
    // active.
    result->SetData(page({9}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Coroutine couldn't be started"));
    result->gameObject().SetActive(true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(count(0), "+1") << "the cell keeps its previous entry";
}

}  // namespace
