#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/roots/NetworkedSceneFixture.h"
#include "battleui/BattleFieldWidgets.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameUIPlunderSelect.h"
#include "battleui/InGameUIRoot.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "battleui/PlunderInfoItem.h"
#include "cards/CardComponents.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/TopBarComponents.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/core/TableUIString.h"
#include "widgets/CardGauges.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"
#include "widgets/WealthInfoBar.h"

namespace {

using namespace krov;
using Protocol::PacketType;
using Part = InGameUIPlunderSelect::Parts;
using ResultPart = InGameUIPlunderSelect::ResultParts;

// The pick of a won (or lost) normal win-card battle, on the scene of
// battles against a player, against the scripted battle server. The offer:
// a footman (normal, 5 held: 3 takeable), an archer (normal, 1 held), a
// knight (rare) and a catapult (unique, a rarity the pick does not offer).
class PlunderSelectTest : public testsupport::NetworkedSceneFixture {
protected:
    void SetUp() override {
        NetworkedSceneFixture::SetUp();
        for (const char* folder : {"UIUnitCard", "UIComponentPrefab", "UIPrefab"}) CopyRepositoryFolder(folder);
        // One second to choose: the countdown lasts 4 s, well within the link's 5 s of allowed silence.
        EditSheetCell("tabledata/902_InitTable", 1, "plunderModeCardSelectTime", "1");
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterCardComponents();
        RegisterTopBarComponents();
        RegisterShopComponents();
        RegisterBattleInterfaceComponents();
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        StartNetworkedBattle(std::make_shared<BattleFieldWidgets>(), BattleModeType::PlunderNormal);
        if (HasFatalFailure()) return;
        auto me = std::make_shared<UserData>(kMe, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        UserDataPoolManager::instance().AddUserData(me);
        me->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(1, 0, 0, 0));
        ASSERT_TRUE(PumpUntil([&] { return View() && View()->isInitialize(); }, 0.1));
    }

    static InGameUIPlunderSelect* View() {
        engine::GameObject* object = engine::Engine::Current().FindObject("UI Root/1_InGameUIRoot/101_PlunderSelect");
        return object ? object->GetComponent<InGameUIPlunderSelect>() : nullptr;
    }
    // The offer as card table no and copies held.
    void Open(bool isWin, uint64_t coins,
              const std::vector<std::pair<int, int>>& cards = {{101, 5}, {102, 1}, {103, 2}, {105, 4}}) {
        StorageUser::instance().SetUserWealth(WealthType::PlunderTicket, coins);
        auto* manager = dynamic_cast<NormalMultiBattleManager*>(Manager());
        ASSERT_TRUE(manager);
        std::vector<std::shared_ptr<CardData>> offer;
        for (const auto& [tableNo, qty] : cards)
            offer.push_back(std::make_shared<CardData>(900 + tableNo, tableNo, 1, qty, 0, 0, 0, 0));
        manager->OpenPlunderSelectView(100, static_cast<int>(BattleModeType::PlunderNormal), isWin, offer,
                                       [this](bool isPlunder) { ended = isPlunder; });
        Step(0);
    }
    PlunderInfoItem& Slot(int i) { return *View()->plunderCardList().at(static_cast<size_t>(i)); }
    static void Click(const engine::GameObject* object) {
        ASSERT_TRUE(object);
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    std::vector<Protocol::Request::PlunderCardReq> Picks() const {
        std::vector<Protocol::Request::PlunderCardReq> picks;
        for (const auto& frame : peer->frames(PacketType::PlunderCard)) picks.push_back(*frame.request.PlunderCard);
        return picks;
    }
    void Echo(int tableNo, bool selected, int qty = 0, int gold = 0) {
        Protocol::Response res;
        auto& ack = res.PlunderCard.emplace();
        ack.PlunderCardTableNo = tableNo;
        ack.Selected = selected;
        ack.PlunderCardQty = qty;
        ack.ExchangeGold = gold;
        Deliver(PacketType::PlunderCard, res);
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    static std::string Text(const engine::GameObject* object) {
        return object->GetComponent<engine::UILabel>()->text();
    }
    static bool Toasted(int textNo) {
        for (const auto& request : ToastMessage::requests())
            if (request.message == TableUIString::GetUIString(textNo)) return true;
        return false;
    }

    void TearDown() override {
        UserDataPoolManager::instance().RemoveUserData(kMe);
        NetworkedSceneFixture::TearDown();
    }

    std::optional<bool> ended;
};

TEST_F(PlunderSelectTest, TheWinnerPicksThroughTheServersEchoAndSeesWhatHeGained) {
    Open(true, 1);
    InGameUIPlunderSelect& view = *View();
    ASSERT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(view.needWinCardCoin(), 1);
    EXPECT_EQ(Text(view.part(Part::OwendWinCardCoinLabel)), "[FFFFFF]1");
    EXPECT_TRUE(Shown(view.part(Part::CardFlipButton))) << "coins enough for the reveal";
    EXPECT_FALSE(Shown(view.part(Part::BlockObj)));
    EXPECT_EQ(view.plunderCardQtyList(), (std::map<int, int>{{101, 3}, {102, 1}, {103, 1}}));
    EXPECT_FALSE(Slot(3).gameObject().activeSelf()) << "a unique card is not offered";
    EXPECT_FALSE(Slot(4).gameObject().activeSelf()) << "no card beyond the offer";
    EXPECT_EQ(Slot(0).cardBackFrame()->spriteName, "ingame_Card_Back_normal");
    EXPECT_FALSE(Slot(0).summonCard()->gameObject().activeSelf()) << "face down";
    EXPECT_EQ(Slot(0).plunderCardQty()->text(), "3");

    Click(&Slot(0).gameObject());
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 1; }));
    EXPECT_EQ(Picks()[0].PlunderCardTableNo, 101);
    EXPECT_FALSE(Picks()[0].Selected);
    RunFor(0.5, 0.1);
    EXPECT_FALSE(Shown(Slot(0).selectMark())) << "the highlight waits for the server";

    Echo(101, false);
    RunFor(0.25, 0.05);
    EXPECT_EQ(view.selectCardTableNo(), 101);
    EXPECT_TRUE(Shown(Slot(0).selectMark()));
    EXPECT_TRUE(Shown(Slot(0).selectButton()));
    Click(&Slot(0).gameObject());
    Step(0);
    EXPECT_EQ(Picks().size(), 1u) << "the selected card again sends nothing";

    Click(Slot(0).selectButton());
    RunFor(1.1, 0.05);
    EXPECT_TRUE(Slot(0).isFlip());
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 2; }));
    EXPECT_EQ(Picks()[1].PlunderCardTableNo, 101);
    EXPECT_TRUE(Picks()[1].Selected);
    EXPECT_FALSE(Shown(view.part(Part::DiscardButton)));
    // A tap after the final pick would send another final pick, of another card: none goes.
    Click(&Slot(1).gameObject());
    // A reveal request sent after the tap arrives after anything the tap sent.
    view.CardFlipButtonClick();
    ASSERT_TRUE(PumpUntil([&] { return !peer->frames(PacketType::PlunderCardFlip).empty(); }));
    EXPECT_EQ(Picks().size(), 2u) << "the final pick stands";

    Echo(101, true, 3);
    ASSERT_TRUE(PumpUntil([&] { return Shown(view.part(Part::ResultPopup)); }, 0.05));
    EXPECT_TRUE(StorageUser::instance().isUpdateCardData());
    RunFor(2.3, 0.05);
    EXPECT_EQ(view.quantityLabel()->text(), "x3");
    EXPECT_FALSE(Shown(view.resultPart(ResultPart::MaxLabel))) << "all takeable copies came";
    EXPECT_FALSE(Shown(view.resultPart(ResultPart::OK)));
    RunFor(0.2, 0.05);
    ASSERT_TRUE(Shown(view.resultPart(ResultPart::OK))) << "2.4 s after opening";
    EXPECT_FALSE(ended.has_value());
    Click(view.resultPart(ResultPart::OK));
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_FALSE(view.gameObject().activeSelf());
}

// A loser without a card to give offers nothing: no slot of the template shows.
TEST_F(PlunderSelectTest, AnEmptyOfferShowsNoSlot) {
    auto* manager = dynamic_cast<NormalMultiBattleManager*>(Manager());
    ASSERT_TRUE(manager);
    manager->OpenPlunderSelectView(100, static_cast<int>(BattleModeType::PlunderNormal), true, {},
                                   [this](bool isPlunder) { ended = isPlunder; });
    Step(0);
    ASSERT_TRUE(View()->gameObject().activeSelf());
    ASSERT_FALSE(View()->plunderCardList().empty());
    for (PlunderInfoItem* slot : View()->plunderCardList()) EXPECT_FALSE(slot->gameObject().activeSelf());
    EXPECT_TRUE(View()->plunderCardQtyList().empty());
}

// The winner changes his mind: the other card goes out as a selection, and
// the highlight leaves the first card for it only with the server's echo.
TEST_F(PlunderSelectTest, AnotherCardChosenTakesTheHighlightWithItsEcho) {
    Open(true, 1);
    InGameUIPlunderSelect& view = *View();
    Echo(101, false);
    RunFor(0.25, 0.05);
    ASSERT_TRUE(Shown(Slot(0).selectMark()));

    Click(&Slot(1).gameObject());
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 1; }));
    EXPECT_EQ(Picks()[0].PlunderCardTableNo, 102);
    EXPECT_FALSE(Picks()[0].Selected);
    RunFor(0.25, 0.05);
    EXPECT_TRUE(Shown(Slot(0).selectMark())) << "the highlight waits for the server";
    EXPECT_FALSE(Shown(Slot(1).selectMark()));

    Echo(102, false);
    RunFor(0.25, 0.05);
    EXPECT_EQ(view.selectCardTableNo(), 102);
    EXPECT_FALSE(Shown(Slot(0).selectMark()));
    EXPECT_FALSE(Shown(Slot(0).selectButton()));
    EXPECT_TRUE(Shown(Slot(1).selectMark()));
    EXPECT_TRUE(Shown(Slot(1).selectButton()));
}

// A costume card stands in the offer as its base card: card 115 is a costume
// of the footman 101, and the pick's echo names the footman.
TEST_F(PlunderSelectTest, ACostumeCardIsOfferedAndSelectedAsItsBaseCard) {
    Open(true, 1, {{115, 5}});
    InGameUIPlunderSelect& view = *View();
    EXPECT_EQ(view.plunderCardQtyList(), (std::map<int, int>{{101, 3}}));
    ASSERT_TRUE(Slot(0).gameObject().activeSelf());
    EXPECT_EQ(Slot(0).cardData()->tableNo(), 101);
    Echo(101, false);
    RunFor(0.25, 0.05);
    EXPECT_EQ(view.selectCardTableNo(), 101);
    EXPECT_TRUE(Shown(Slot(0).selectMark()));
}

// The server's final pick may name the costume itself: the result shows its
// base card, the footman the offer held, not a card never offered.
TEST_F(PlunderSelectTest, AFinalPickNamingACostumeShowsItsBaseCard) {
    Open(true, 1, {{101, 5}});
    InGameUIPlunderSelect& view = *View();
    Echo(115, true, 3);
    ASSERT_TRUE(PumpUntil([&] { return Shown(view.part(Part::ResultPopup)); }, 0.05));
    EXPECT_FALSE(log.Contains("completed pick not in the offer"));
    RunFor(2.3, 0.05);
    EXPECT_EQ(view.quantityLabel()->text(), "x3");
    EXPECT_FALSE(Shown(view.resultPart(ResultPart::MaxLabel))) << "the base card's takeable copies all came";
    EXPECT_FALSE(ended.has_value());
}

TEST_F(PlunderSelectTest, TheLoserWatchesAndItsCountdownEndSendsNothingTaken) {
    Open(false, 0);
    InGameUIPlunderSelect& view = *View();
    EXPECT_TRUE(Shown(view.part(Part::BlockObj)));
    EXPECT_FALSE(Shown(view.part(Part::OwendWinCardCoinLabel)));
    EXPECT_FALSE(Shown(view.part(Part::DiscardButton)));
    EXPECT_FALSE(Shown(view.part(Part::CardFlipButton)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i).disable())) << i;
    auto timeText = [](int seconds) { return TextFormat::Format(TableUIString::GetUIString(487), {seconds}); };
    EXPECT_EQ(Text(view.part(Part::RemaningTimeLabel)), timeText(4)) << "select time 1 s + 3 s";

    Echo(102, false);
    RunFor(0.25, 0.05);
    EXPECT_TRUE(Shown(Slot(1).selectMark()));
    EXPECT_FALSE(Shown(Slot(1).selectButton())) << "the loser cannot confirm";
    Echo(999, false);
    RunFor(0.25, 0.05);
    EXPECT_EQ(view.selectCardTableNo(), 102) << "a card the offer never held is refused";
    EXPECT_EQ(log.Count("card not in the offer. tableNo= 999"), 1) << "logged once, however often it is polled";

    RunFor(2.3, 0.1);
    EXPECT_EQ(Text(view.part(Part::RemaningTimeLabel)), timeText(1));
    EXPECT_TRUE(Picks().empty());
    RunFor(0.3, 0.1);
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 1; }));
    EXPECT_EQ(Picks()[0].PlunderCardTableNo, 0);
    EXPECT_TRUE(Picks()[0].Selected);

    Echo(0, true);
    RunFor(0.25, 0.05);
    EXPECT_TRUE(Toasted(1215));
    EXPECT_EQ(ended, std::optional<bool>(false));
    EXPECT_FALSE(view.gameObject().activeSelf());
}

// Without the init table's first row the select time is reported missing and
// the countdown lasts only its added three seconds.
TEST_F(PlunderSelectTest, WithoutTheInitRowTheMissingSelectTimeIsReported) {
    EditSheetCell("tabledata/902_InitTable", 1, "no", "2");
    Reset();
    Open(false, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
    EXPECT_EQ(Text(View()->part(Part::RemaningTimeLabel)), TextFormat::Format(TableUIString::GetUIString(487), {3}));
    RunFor(2.3, 0.1);
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 1; }));
    EXPECT_EQ(Picks()[0].PlunderCardTableNo, 0);
}

TEST_F(PlunderSelectTest, AWinnerShortOfCoinsCanTakeNothingAndTheRevealFollowsTheServer) {
    Open(true, 0);
    InGameUIPlunderSelect& view = *View();
    EXPECT_EQ(Text(view.part(Part::OwendWinCardCoinLabel)), "[FF0000]0");
    EXPECT_EQ(Text(view.part(Part::CardFlipButton)), "[FF0000]1");
    EXPECT_FALSE(Shown(view.part(Part::CardFlipButton)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i).disable())) << i;
    Click(&Slot(0).gameObject());
    view.CardFlipButtonClick();
    Step(0);
    EXPECT_TRUE(Toasted(1411));
    EXPECT_TRUE(Picks().empty());
    EXPECT_TRUE(peer->frames(PacketType::PlunderCardFlip).empty());

    Protocol::Response res;
    auto& ack = res.PlunderCardFlip.emplace();
    ack.Check = 1;
    ack.RemainPlunderTicket = 4;
    Deliver(PacketType::PlunderCardFlip, res);
    RunFor(1.3, 0.05);
    EXPECT_TRUE(view.isCardFlip());
    EXPECT_EQ(Text(view.part(Part::OwendWinCardCoinLabel)), "[FFFFFF]4");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Slot(i).isFlip()) << i;
        EXPECT_FALSE(Shown(Slot(i).disable())) << "coins enough once revealed: " << i;
    }
}

// Operations the game never calls: the offer rebuilt with coins read again,
// and the result card's count.
TEST_F(PlunderSelectTest, ARefreshReadsTheCoinsAgainAndTheCountLabelMarksWhatWasGained) {
    Open(true, 0);
    InGameUIPlunderSelect& view = *View();
    ASSERT_TRUE(Shown(Slot(0).disable()));
    StorageUser::instance().SetUserWealth(WealthType::PlunderTicket, 5);
    view.RefreshDataAndUI();
    EXPECT_EQ(Text(view.part(Part::OwendWinCardCoinLabel)), "[FFFFFF]5");
    EXPECT_FALSE(Shown(Slot(0).disable())) << "the footman can be taken with the coins now held";

    const engine::UILabel* count = view.quantityLabel();
    ASSERT_TRUE(count);
    for (const auto& [value, text] : {std::pair{3, "x3"}, std::pair{0, "0"}, std::pair{-2, "-2"}}) {
        view.SetCardQtyLabel(value);
        EXPECT_EQ(count->text(), text) << value;
    }
}

TEST_F(PlunderSelectTest, TheDiscardAndARevealRequestGoToTheServer) {
    Open(true, 2);
    InGameUIPlunderSelect& view = *View();
    Click(view.part(Part::CardFlipButton));
    ASSERT_TRUE(PumpUntil([&] { return !peer->frames(PacketType::PlunderCardFlip).empty(); }));
    EXPECT_EQ(peer->frames(PacketType::PlunderCardFlip)[0].request.PlunderCardFlip->CardGrade, 1);
    view.DiscardPlunderCard();
    auto* question = engine::Engine::Current().FindObjectOfType<MessagePopup>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(Picks().empty()) << "nothing is given up before the answer";
    question->OkButtonClick();
    ASSERT_TRUE(PumpUntil([&] { return Picks().size() == 1; }));
    EXPECT_EQ(Picks()[0].PlunderCardTableNo, 0);
    EXPECT_TRUE(Picks()[0].Selected);
    EXPECT_FALSE(Shown(view.part(Part::DiscardButton)));
}

// A difficulty row that lists no rarity has no grade to flip: the flip sends nothing and fails no lookup.
TEST_F(PlunderSelectTest, ADifficultyWithoutRaritiesFlipsNothing) {
    for (const char* column : {"cardRarity1", "cardRarity2"}) EditSheetCell("tabledata/230_StageControl", 1, column, "-1");
    Open(true, 2);
    InGameUIPlunderSelect& view = *View();
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(Slot(i).gameObject().activeSelf()) << "no rarity, no card offered: " << i;
    view.CardFlipButtonClick();
    RunFor(0.2, 0.05);
    EXPECT_TRUE(peer->frames(PacketType::PlunderCardFlip).empty());
    EXPECT_FALSE(view.isCardFlip());
}

// The server's final pick is what changed hands, offered or not: card 104
// (never offered) and 999 (no card of the tables) show their result to its OK.
class PlunderSelectNotOfferedTest : public PlunderSelectTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlunderSelectNotOfferedTest, ACompletedPickOfACardNotOfferedShowsWhatChangedHands) {
    Open(true, 1);
    InGameUIPlunderSelect& view = *View();
    Echo(GetParam(), true, 2);
    ASSERT_TRUE(PumpUntil([&] { return Shown(view.part(Part::ResultPopup)); }, 0.05));
    RunFor(2.5, 0.05);
    EXPECT_EQ(view.quantityLabel()->text(), "x2");
    ASSERT_TRUE(Shown(view.resultPart(ResultPart::OK)));
    Click(view.resultPart(ResultPart::OK));
    EXPECT_EQ(ended, std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Cards, PlunderSelectNotOfferedTest, ::testing::Values(104, 999));

TEST_F(PlunderSelectTest, ALostConnectionEndsThePickInTheExceptionPopup) {
    Open(true, 1);
    peer->Close();
    // Frames of no time while the close travels: the pick's own countdown must not run out first.
    ASSERT_TRUE(PumpUntil([&] { return View()->isExited; }));
    EXPECT_TRUE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    RunFor(20, 0.5);
    EXPECT_FALSE(View()->isSelectComplete()) << "nothing runs any more";
}

// Once a win-card result is counted, the loser's cards go to the pick: the
// opponent's after a win, the player's own after a loss; a draw has no pick
// and lets the player go. Cards of the player's own offer that the account
// does not hold are logged.
TEST_F(PlunderSelectTest, TheResultHandsTheLosersCardsToThePickAndADrawHasNone) {
    auto userOffering = [](uint64_t userNo, const std::vector<std::pair<int, int>>& cards) {
        std::vector<Protocol::PlunderAbleCard> offer;
        for (const auto& [tableNo, qty] : cards) {
            Protocol::PlunderAbleCard& card = offer.emplace_back();
            card.CardNo = userNo * 1000 + static_cast<uint64_t>(tableNo);
            card.TableNo = tableNo;
            card.Level = 1;
            card.Qty = qty;
        }
        auto user = std::make_shared<UserData>(userNo, "p", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        user->SetInGameUserDataLink(std::make_shared<InGameUserData>(
            Protocol::UserType::PLAYER, Protocol::TeamDirection::TEAM_LEFT,
            std::make_shared<InGameDeckData>(std::vector<Protocol::Card>{}, std::vector<Protocol::CardSlot>{}, &offer)));
        return user;
    };
    auto* result = engine::Engine::Current()
                       .FindObject("UI Root/1_InGameUIRoot/12_BattleResult")
                       ->GetComponent<NormalInGameUIBattleResult>();
    ASSERT_TRUE(result);
    struct Case {
        GameResult result;
        std::optional<std::map<int, int>> offered;  // none: no pick
    };
    for (const Case& c : {Case{GameResult::Draw, std::nullopt}, Case{GameResult::Lose, std::map<int, int>{{103, 1}}},
                          Case{GameResult::Win, std::map<int, int>{{101, 3}, {102, 1}}}}) {
        log.Clear();
        result->okBtn()->gameObject().SetActive(false);
        NormalInGameUIBattleResult::ResultInfo info;
        info.resultType = c.result;
        info.battleMode = BattleModeType::PlunderNormal;
        info.allies = userOffering(kMe, {{103, 2}});
        info.enemies = userOffering(kThem, {{101, 5}, {102, 1}});
        result->OpenView();
        result->SetNormalBattleResultView(info);
        RunFor(6, 0.05);
        const auto label = static_cast<int>(c.result);
        InGameUIPlunderSelect& view = *View();
        EXPECT_EQ(view.gameObject().activeSelf(), c.offered.has_value()) << label;
        EXPECT_EQ(result->okBtn()->gameObject().activeSelf(), !c.offered) << label;
        EXPECT_EQ(log.Contains("plunder card is not find to my owend card list... cardNo = 77103"),
                  c.offered.has_value())
            << label;
        if (!c.offered) continue;
        EXPECT_EQ(view.plunderCardQtyList(), *c.offered) << label;
        EXPECT_EQ(Shown(view.part(Part::WinView)), c.result == GameResult::Win) << label;
        view.CloseView(false);
    }
}

// The popup names what changed hands under the side's header, plays the
// side's jingle 0.8 s after opening and counts the card's gauge from the
// copies held to held + the delta (less for the loser).
TEST_F(PlunderSelectTest, TheResultPopupNamesTheCardAndCountsItsGaugeWithTheSidesJingle) {
    struct Case {
        bool isWin;
        const char* jingle;
        int gaugeEnd;  // from 4 held, 3 copies changing hands
    };
    for (const Case& c : {Case{true, "up_bgm", 7}, Case{false, "down_bgm", 1}}) {
        Open(c.isWin, 1);
        log.Clear();
        InGameUIPlunderSelect& view = *View();
        view.OpenResultPopup(std::make_shared<CardData>(0, 101, 2, 4, 0, 0, 0, 0), 3, 0, 1000);
        EXPECT_EQ(Shown(view.resultPart(ResultPart::WinView)), c.isWin);
        EXPECT_EQ(Shown(view.resultPart(ResultPart::LoseView)), !c.isWin);
        EXPECT_EQ(Text(view.resultPart(ResultPart::UnitName)), "보병") << "the footman's name";
        EXPECT_EQ(Text(view.resultPart(ResultPart::CardTier)), "일반") << "the normal rarity's name";
        EXPECT_EQ(Text(view.resultPart(ResultPart::PlunderDataInfo)), "Lv.2");
        RunFor(0.7, 0.05);
        const std::string jingle = std::string("_transitioningBGM : bgm/") + c.jingle;
        EXPECT_FALSE(log.Contains(jingle));
        EXPECT_FALSE(Shown(view.resultPart(ResultPart::CardInfoParent)));
        RunFor(0.2, 0.05);
        EXPECT_TRUE(log.Contains(jingle));
        EXPECT_TRUE(Shown(view.resultPart(ResultPart::CardInfoParent)));
        RunFor(0.8, 0.05);
        const auto* gauge = view.resultPart(ResultPart::CardInfoParent)->GetComponentInChildren<CardInfoGauge>(true);
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->shownQuantity(), c.gaugeEnd) << c.isWin;
        view.CloseView(true);
    }
}

// The popup's phases: the copies count up, a card at its maximum fades to
// the exchanged gold; OK shows after 2.4 s, 4.0 s or 4.8 s.
TEST_F(PlunderSelectTest, TheResultPopupDirectsItsPhasesByWhatChangedHands) {
    struct Case {
        bool isWin;
        int deltaQty, gold;
        double okAfter;
        const char* finalCount;
        uint64_t goldAfter;  // the gold bar's end, from 1000 held
    };
    // An exchange that takes gold (bad server data) ends the bar lower, never wrapped round.
    for (const Case& c : {Case{true, 1, 500, 4.8, "x1", 1500}, Case{true, 1, 0, 4.0, "x1", 1000},
                          Case{true, 1, -300, 4.0, "x1", 700}, Case{true, 1, -3000, 4.0, "x1", 0},
                          Case{false, 2, 0, 2.4, "-2", 0}}) {
        Open(c.isWin, 1);
        InGameUIPlunderSelect& view = *View();
        view.OpenResultPopup(std::make_shared<CardData>(0, 101, 1, 0, 0, 0, 0, 0), c.deltaQty, c.gold, 1000);
        RunFor(c.okAfter - 0.1, 0.05);
        EXPECT_FALSE(Shown(view.resultPart(ResultPart::OK))) << c.okAfter;
        EXPECT_EQ(view.quantityLabel()->text(), c.finalCount) << c.okAfter;
        if (c.isWin) {
            EXPECT_TRUE(Shown(view.resultPart(ResultPart::MaxLabel)));
            EXPECT_EQ(Text(view.resultPart(ResultPart::MaxLabel)), TableUIString::GetUIString(c.gold > 0 ? 776 : 761));
            EXPECT_TRUE(Shown(view.resultPart(ResultPart::GoldInfoParent)));
            const auto* bar = view.resultPart(ResultPart::GoldInfoParent)->GetComponentInChildren<WealthInfoBar>(true);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->currentValue(), c.goldAfter) << c.gold;
            if (c.gold > 0) {
                EXPECT_EQ(Text(view.resultPart(ResultPart::PlunderDataInfo)), TableUIString::GetUIString(777) + "+500");
            }
        }
        RunFor(0.2, 0.05);
        EXPECT_TRUE(Shown(view.resultPart(ResultPart::OK))) << c.okAfter;
        view.CloseView(true);
    }
}

}  // namespace

namespace {

// The scene of battles against a player whose server answers a ping later
// than the ping limit allows and then no more: the connection warning is
// raised and stays up.
class MultiRootWarningTest : public testsupport::NetworkedSceneFixture {
protected:
    void SetUp() override {
        NetworkedSceneFixture::SetUp();
        EditSheetCell("tabledata/902_InitTable", 1, "pingLimitTime", "1000");
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterShopComponents();
        RegisterBattleInterfaceComponents();
        StartNetworkedBattle(std::make_shared<BattleFieldWidgets>());
        if (HasFatalFailure()) return;
        // The ping left waiting since the connection is answered 1.5 s late; the next one waits for good.
        peer->HoldRoundTripPings();
        ASSERT_TRUE(PumpUntil([&] { return peer->hasUnansweredPings(); }));
        wallClock().AdvanceMs(1500);
        peer->AnswerLatePings();
        // Frames of no time until the late answer is taken: frames that move
        // the clock before it arrives count as the server's silence, which
        // ends the battle when it lasts.
        ASSERT_TRUE(PumpUntil([&] { return handler->GetPingTime() >= 1500; }));
    }
    static MultiInGameUIRoot* Root() {
        engine::GameObject* object = engine::Engine::Current().FindObject("UI Root/1_InGameUIRoot");
        return object ? object->GetComponent<MultiInGameUIRoot>() : nullptr;
    }
};

}  // namespace

// The warning object follows the manager's warning flag, and once a result
// has come it is hidden for good although the flag stays up.
TEST_F(MultiRootWarningTest, TheWarningFollowsTheManagerUntilAResultHidesItForGood) {
    if (HasFatalFailure()) return;
    auto* manager = dynamic_cast<NormalMultiBattleManager*>(Manager());
    ASSERT_TRUE(manager);
    MultiInGameUIRoot* root = Root();
    ASSERT_TRUE(root);
    ASSERT_TRUE(PumpUntil([&] { return root->ingameWarningObject() != nullptr; }, 0.1));
    ASSERT_TRUE(PumpUntil([&] { return manager->isInGameWarning(); }, 0.1));
    ASSERT_TRUE(PumpUntil([&] { return root->ingameWarningObject()->activeSelf(); }, 0.1));

    root->OpenNormalResultView(GameResult::Win, 30, 0, 0, 0, 0, 0, 0, BattleModeType::Ladder);
    Step();
    Step();
    EXPECT_FALSE(root->ingameWarningObject()->activeSelf());
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_TRUE(manager->isInGameWarning());
    EXPECT_FALSE(root->ingameWarningObject()->activeSelf()) << "the check has ended";
}
