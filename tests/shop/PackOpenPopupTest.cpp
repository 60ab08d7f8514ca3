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
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "shop/GrantFixture.h"
#include "engine/Log.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenItem.h"
#include "shop/PackOpenResult.h"
#include "widgets/CardGauges.h"
#include "widgets/WealthInfoBar.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"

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
        AddCard(7, 103, 3);
        AddCard(8, 104, 2);
        AddCard(9, 114, 1);
        AddCard(11, 101, 1);
        user.SetUserWealth(WealthType::Gold, 1000);
        user.SetUserWealth(WealthType::Candy, 50);
    }
    void AddCard(uint64_t no, int tableNo, int quantity) {
        user.SetCardData(std::make_shared<krov::CardData>(no, tableNo, 1, quantity, 0, 0, 0, 0), false);
    }
    PackReveal Build(const std::vector<ProductData>& products, bool isCombine = true) {
        return PackReveal::Build({}, products, nullptr, false, isCombine, random);
    }
    // Each step as wealth type and key.
    static std::vector<std::string> Names(const krov::PackDirectionList& steps) {
        std::vector<std::string> names;
        for (const auto& step : steps)
            names.push_back(std::to_string(static_cast<int>(step->wealthType())) + ":" + std::to_string(step->key()));
        return names;
    }

    engine::Random random{7};
    krov::StorageUser& user = krov::StorageUser::instance();
};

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
    const PackReveal apart = Build(gold, false);
    ASSERT_EQ(apart.steps.size(), 2u);
    EXPECT_EQ(apart.steps[0]->displayValue(), 930u);
    EXPECT_EQ(apart.steps[1]->displayValue(), 1000u);
    const PackReveal merged = Build(gold, true);
    ASSERT_EQ(merged.steps.size(), 1u);
    EXPECT_EQ(merged.steps[0]->deltaValue(), 100);
    EXPECT_EQ(merged.steps[0]->displayValue(), 1000u);
}

// With merging on, a wealth-from-card step is merged into the held step of
// its card through the record's own merge, which refuses another key.
TEST_F(PackRevealTest, AWealthFromCardStepOfAnotherKeyIsRefusedByTheMerge) {
    engine::LogCapture log;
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
    EXPECT_EQ(apart.results[0]->displayValue(), apart.results[0]->currentValue());
}

TEST_F(PackRevealTest, MadeUpCopyCountsNeverDropBelowOne) {
    // No tier pack tells how many Rare copies are left, so one is usable for two steps.
    const PackReveal reveal = Build({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                     Grant(WealthType::Card, 104, 1, DirectionType::NONE, 8),
                                     Grant(WealthType::Gold, 7, 0, DirectionType::Card, 1),
                                     Grant(WealthType::Gold, 8, 0, DirectionType::Card, 1)},
                                    false);
    std::vector<int> madeUp;
    for (const auto& step : reveal.steps)
        if (step->wealthType() == WealthType::Gold) madeUp.push_back(step->gainCardQuantity());
    EXPECT_EQ(madeUp, (std::vector<int>{1, 1}));
}

class PackOpenPopupTest : public PackRevealTest {
protected:
    krov::PackOpenPopup* Open(const std::vector<ProductData>& products) {
        krov::PackOpenPopup* popup = krov::GlobalPackOpenPopup::OpenPopup();
        if (popup) popup->SetInfo(std::vector<int>{}, products, nullptr, false, true);
        return popup;
    }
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
        for (const auto& cell : popup->packOpenResult()->cells()) shown += cell->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(PackOpenPopupTest, OpeningPlaysThePackMusicAndLocksBackUntilClosed) {
    for (const char* clip : {"bgm/LobbyBgm", "bgm/booster_bgm"}) dataDir().Write(std::string(clip) + ".clip", "length=60");
    krov::BGMController& bgm = *krov::BGMController::instance();
    bgm.SetBGM("LobbyBgm", true, 0, true);
    constexpr int kPopupLayer = 8;
    engine().layers().Define(kPopupLayer, "Popup");
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().layer(), kPopupLayer);
    EXPECT_NE(popup->packOpenItemBody(), nullptr) << "the pack body is made with the popup";
    EXPECT_EQ(bgm.currentPlayingBGM(), "booster_bgm");
    EXPECT_TRUE(bgm.bgmSource()->loop);
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    popup->ClosePopup();
    EXPECT_EQ(bgm.currentPlayingBGM(), "LobbyBgm");
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

TEST_F(PackOpenPopupTest, ATapDuringTheAnimationOnlyFinishesIt) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    ASSERT_NE(popup->currentPackOpenItem(), nullptr);
    EXPECT_TRUE(popup->currentPackOpenItem()->IsPlayAnimation());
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
    for (uint64_t key = 1; key <= 7; ++key) gold.push_back(Grant(WealthType::Gold, 0, 10, DirectionType::NONE, key));
    krov::PackOpenPopup* popup = Open(gold);
    for (int step = 0; step < 7; ++step) {
        RunFor(1.1);
        Tap(popup);
    }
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
    for (bool tapEarly : {false, true}) {
        krov::PackOpenPopup* popup = Open(products);
        RunFor(4.1);  // card 7 is new to the player: the longer reveal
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

TEST_F(PackOpenPopupTest, AnEmptyOpeningClosesOnATap) {
    krov::PackOpenPopup* popup = Open({});
    ASSERT_TRUE(popup->isOpen());
    Tap(popup);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(PackOpenPopupTest, NewCardsAreAnnouncedOnceAndLegendsAlways) {
    const std::string key = "newCardDirectingList" + std::to_string(user.userNo());
    // The state records listed every card as new when it was first received; 8 was shown already.
    krov::QVPlayerPrefs::RemoveList(key, std::string("8"));
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Card, 103, 1, DirectionType::NONE, 7),
                                       Grant(WealthType::Card, 114, 1, DirectionType::NONE, 9),
                                       Grant(WealthType::Card, 104, 1, DirectionType::NONE, 8)});
    std::vector<PackOpenItem::OpenItemType> types;
    for (int step = 0; step < 3; ++step) {
        types.push_back(popup->currentPackOpenItem()->openItemType());
        RunFor(4.1);
        Tap(popup);
    }
    EXPECT_EQ(types, (std::vector<PackOpenItem::OpenItemType>{PackOpenItem::OpenItemType::kNewCard,
                                                              PackOpenItem::OpenItemType::kNormal,
                                                              PackOpenItem::OpenItemType::kLegend}));
    EXPECT_EQ(krov::QVPlayerPrefs::GetList(key), (std::vector<std::string>{"11"}));
}

TEST_F(PackOpenPopupTest, TheCountBumpsUpAndBackEasedAndATapPutsItBack) {
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Candy, 0, 5, DirectionType::NONE, 2)});
    engine::GameObject* count = popup->gameObject().Find("2_RewardRemainingCountLabel");
    const engine::Vec3 origin = count->localPosition();
    RunFor(0.45);
    EXPECT_EQ(count->localPosition().y, origin.y) << "the bump waits half a second";
    RunFor(0.25);
    EXPECT_GT(count->localPosition().y, origin.y + 25);
    EXPECT_GT(count->localScale().x, 1.4f);
    RunFor(0.3);
    EXPECT_NEAR(count->localPosition().y, origin.y, 0.01);
    EXPECT_NEAR(count->localScale().x, 1, 0.01);
    popup->BackgroundButtonClick();  // settles the gold step
    popup->BackgroundButtonClick();  // the candy step, whose bump a tap stops
    RunFor(0.6);
    popup->BackgroundButtonClick();
    EXPECT_EQ(count->localPosition().y, origin.y);
    EXPECT_EQ(count->localScale().x, 1);
    RunFor(0.5);
    EXPECT_EQ(count->localPosition().y, origin.y) << "no bump goes on after the tap";
}

TEST_F(PackOpenPopupTest, ADuplicateCountBackgroundIsLoggedAndSkipped) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/PackOpenPopup.json", layout));
    const std::string legend = R"("name": "2_Legend")";
    ASSERT_NE(layout.find(legend), std::string::npos);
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
    SetUIStrings({{21091, "Gold +{0}%"}, {21093, "Cards +{0}%"}, {539, "applied"}});
    krov::PackOpenPopup* popup = Open({Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1)});
    popup->SetBuffData({1, 2});
    engine::GameObject* icons = popup->gameObject().Find("10_BuffInfoParent/1_BuffIconsParent");
    EXPECT_TRUE(icons->Find("Icon1")->activeSelf());
    EXPECT_TRUE(icons->Find("Icon2")->activeSelf());
    EXPECT_FALSE(icons->Find("Icon3")->activeSelf());
    EXPECT_NE(icons->Find("Icon1")->localPosition().x, icons->Find("Icon2")->localPosition().x) << "the grid is laid out";
    EXPECT_NE(popup->buffDescription().find(", "), std::string::npos);
    popup->SetBuffData({});
    EXPECT_FALSE(popup->gameObject().Find("10_BuffInfoParent")->activeSelf());
}

}  // namespace
