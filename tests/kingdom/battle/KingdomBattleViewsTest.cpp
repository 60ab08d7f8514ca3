/*
 * Tests the kingdom battle page, the castle and guardian upgrade popup and the deck-setting page
 * on shipped layouts and tables. A test shapes a kingdom record as JSON and brings it in either as
 * the answer to the battle page's request or straight into the pool; the views draw from the
 * pooled record. Actions end in a toast, a popup, a log line or a request caught in sent.
 * Deck-setting tests also move a fixed wall clock, on its own or together with engine frames.
 * Pool, popups and the back-button list are shared singletons, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cards/CardsFixture.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/TimeSpan.h"
#include "framework/ViewComponents.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/battle/KingdomBattleInfoView.h"
#include "kingdom/battle/KingdomDeckSettingView.h"
#include "kingdom/battle/KingdomNonUnitUpgradePopup.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "rules/DisplayTexts.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_battle_views_test {

using krov::HTTPResponse;
using krov::UIViewNo;

// KingdomJson writes this number into its member list as a literal 7, so the two must change
// together; otherwise the user would count as expelled.
constexpr uint64_t kUserNo = 7;
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// Schedule times travel as decimal text of milliseconds, here given as an offset from the fixed
// start of the test, not from the clock's current time.
std::string Ms(int64_t offset) { return std::to_string(kNowMs + offset); }

// User 7 belongs to kingdom 1 (level 1: castle and guardian limits 2),
// whose deck 1 holds card 101 and which also owns card 102. The sample
// castle cost row asks 25 kingdom points at level 1 and gives 10 experience.
class KingdomBattleViewsTest : public testsupport::CardsFixture {
protected:
    KingdomBattleViewsTest() {
        // Components are registered before any layout is instantiated, because the layouts name
        // their component types and the views are looked up by type later.
        krov::RegisterKingdomComponents();
        krov::RegisterViewComponents();
        // Texts become their numbers, so 89 reads UI89. Text 422 alone gets a placeholder, since
        // the view fills a time into it; this is why its toast is tested by the prefix UI422 and a
        // blank.
        testsupport::UpperStub::Get().uiString = [](int no) { return "UI" + std::to_string(no) + (no == 422 ? " {0}" : ""); };
        for (const char* layout : {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge", "UIComponentPrefab/CardRankGauge",
                                   "UIComponentPrefab/CardInfoSingleStatItem", "ListItem/DeckCardInfoForKingdom",
                                   "UIPrefab/KingdomBattleInfoView", "UIPrefab/KingdomNonUnitUpgradePopup",
                                   "UIPrefab/KingdomDeckSettingView", "UIPrefab/KingdomCardInfoPopup",
                                   "UIPrefab/KingdomCardInfoPopupWithoutButton", "UIPrefab/KingdomView", "UIPrefab/MessagePopup"})
            CopyRepositoryLayout(layout);
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        krov::StorageUser::instance().SetUserNo(kUserNo);
        me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                              krov::LadderTier::Prologue, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        // Links the user to kingdom 1, the number KingdomJson uses, so an answered record is taken
        // as the user's own kingdom.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
        pool().ClearAllData();
        // Requests stay in sent until a test calls Answer, which allows checks on the state
        // between asking and answering.
        HoldGameRequests();
        engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "10_KingdomView", "layout": "UIPrefab/KingdomView"},
            {"name": "14_KingdomBattleInfoView", "layout": "UIPrefab/KingdomBattleInfoView"},
            {"name": "15_KingdomDeckSettingView", "layout": "UIPrefab/KingdomDeckSettingView"}]})");
        // Views and popups are set up from separate roots. The lookups by UIViewNo and UIPopupNo
        // in the tests depend on these two calls having run.
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(views, nullptr));
        krov::PopupBase::InitializePopupBase(Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [
            {"name": "101_NonUnit", "layout": "UIPrefab/KingdomNonUnitUpgradePopup"},
            {"name": "121_Info", "layout": "UIPrefab/KingdomCardInfoPopup"},
            {"name": "122_InfoWithoutButton", "layout": "UIPrefab/KingdomCardInfoPopupWithoutButton"}]})"));
        // The list is static, so it starts empty here whatever an earlier test or the set-up above
        // left in it; one test reads its front entry.
        krov::BackButton::openViewList().clear();
    }
    // Pool, popups and view list outlive the fixture object and would otherwise carry this test's
    // kingdom and widgets into the next one.
    ~KingdomBattleViewsTest() override {
        pool().ClearAllData();
        krov::PopupBase::DestroyAllView();
        krov::BackButton::openViewList().clear();
    }
    static krov::KingdomDataPoolManager& pool() { return krov::KingdomDataPoolManager::instance(); }
    // The member types used are 6 for the King, 5 for a Duke with upgrade rights but no kingship,
    // and 1 or 2 for lower ranks. Among the non-units, type 2 is the castle and 3 the guardian.
    // Several tests edit this text by find and replace: the kingdom's own level must stay the
    // first match of its pattern, and the deck entry must keep its exact spelling and spacing.
    static std::string KingdomJson(int memberType, int castleLevel = 1, int points = 1000) {
        return R"({"kingdomNo": 1, "level": 1, "members": [{"userNo": 7, "type": )" + std::to_string(memberType) +
               R"(, "joinTime": "1000"}], "cards": [{"tableNo": 101, "level": 1, "quantity": 1}, {"tableNo": 102, "level": 1}],
               "decks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101}],
               "nonUnits": [{"type": 2, "level": )" + std::to_string(castleLevel) + R"(}, {"type": 3, "level": 1}],
               "wealth": [{"tableNo": 8, "quantity": )" + std::to_string(points) + "}]}";
    }
    // Bypasses the server round trip, so sent stays empty. Adding kingdom 1 again updates the
    // castle level and the members of the pooled record without a clear, which tests use to change
    // the user's rank while a view is open.
    void Pool(int memberType, int castleLevel = 1, int points = 1000) {
        pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(memberType, castleLevel, points)), nullptr));
    }
    // The deck-setting phase, relative to now; an empty text for a missing end.
    void DeckSettingPhase(int64_t start, const std::string& end) {
        // Type 2 marks the deck-setting phase. The start is an offset but the end is finished
        // text, so a caller passes Ms for a real end: -kHourMs with Ms(kHourMs) is a phase half
        // over.
        pool().SetKingdomScheduleDataDictionay(HTTPResponse::Parse(R"([{"type": 2, "no": 4, "startTime": ")" + Ms(start) +
                                                                    R"(", "endTime": ")" + end + R"("}])"));
    }
    // Opening sends the info request and the page is drawn once the answer is in. The kingdom
    // comes with the default 1000 points, which the payment test relies on. Calling it again
    // reopens the same view object with a new record.
    krov::KingdomBattleInfoView* OpenBattleInfo(int memberType, int castleLevel = 1) {
        auto* view = krov::ContentsUIBase::GetView<krov::KingdomBattleInfoView>(UIViewNo::kKingdomBattleInfoView);
        view->OpenViewWithSetData();
        Answer(R"({"kingdom": )" + KingdomJson(memberType, castleLevel) + "}");
        return view;
    }
    // Reads the object's own flag and ignores its parents, so it tells what the view decided for
    // this object even if something above it is hidden.
    static bool Shown(krov::ContentsUIBase* view, const char* path) { return view->gameObject().Find(path)->activeSelf(); }
    // The icon's colour, once the button's normal, hover and pressed colours are seen to match it.
    static engine::Color IconColour(krov::ContentsUIBase* view) {
        const engine::Color icon = view->gameObject().Find("4_DeckSetting/1_Icon")->GetComponent<engine::UISprite>()->color;
        const auto* button = view->gameObject().Find("4_DeckSetting")->GetComponent<engine::UIButton>();
        EXPECT_TRUE(button && button->defaultColor == icon && button->hoverColor == icon && button->pressedColor == icon);
        return icon;
    }
    static std::string Remaining(krov::ContentsUIBase* view) {
        return view->gameObject().Find("5_RemainingTime")->GetComponent<engine::UILabel>()->text();
    }
    krov::KingdomNonUnitUpgradePopup* NonUnitPopup() {
        return krov::PopupBase::GetPopup<krov::KingdomNonUnitUpgradePopup>(krov::UIPopupNo::kKingdomNonUnitUpgradePopup);
    }
    // Moves the wall clock first, so the frame already sees the new time. The added 0.5 rounds to
    // whole milliseconds: the default 1/30 s is 33.3 and becomes 33. Calling wallClock().AdvanceMs
    // alone moves time without a frame, so countdowns have not ticked yet.
    void StepClocks(double seconds = 1.0 / 30) {
        wallClock().AdvanceMs(static_cast<int64_t>(seconds * 1000 + 0.5));
        Step(seconds);
    }
    // Keeps the order of sending. Earlier requests stay listed until sent is cleared, so a test
    // that opens the battle page first clears it or expects kingdom/info in front.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : sent) paths.push_back(request.path);
        return paths;
    }
    std::shared_ptr<krov::UserData> me;
};

TEST_F(KingdomBattleViewsTest, EveryDeckCardNumberHasItsItemEvenWithoutTheKingdomsCard) {
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomBattleInfoView>(UIViewNo::kKingdomBattleInfoView);
    view->OpenViewWithSetData();
    std::string kingdom = KingdomJson(2);
    const std::string deck = R"("decks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101})";
    // The deck entry is replaced by itself plus a second one for card 109, which the kingdom's
    // card list lacks. The item must still exist and be active, with null card data.
    kingdom.replace(kingdom.find(deck), deck.size(), deck + R"(, {"deckIdx": 1, "cardIdx": 2, "cardTableNo": 109})");
    Answer(R"({"kingdom": )" + kingdom + "}");
    const auto& items = view->kingdomCardInfoItemList();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_NE(items[0]->cardData(), nullptr);
    EXPECT_EQ(items[0]->cardData()->originTableNo(), 101);
    EXPECT_TRUE(items[1]->gameObject().activeSelf());
    EXPECT_EQ(items[1]->cardData(), nullptr) << "the kingdom holds no card 109";
}

TEST_F(KingdomBattleViewsTest, AShorterDeckHidesTheSurplusItemsAndALongerOneShowsThemAgain) {
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomBattleInfoView>(UIViewNo::kKingdomBattleInfoView);
    const std::string oneCard = R"("decks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101})";
    // Replaces the one-card deck in the standard kingdom by the given entries and reopens the page
    // with the result.
    auto openWithDeck = [&](const std::string& decks) {
        std::string kingdom = KingdomJson(2);
        kingdom.replace(kingdom.find(oneCard), oneCard.size(), decks);
        // A pooled deck keeps its length: each deck comes with a fresh record.
        pool().ClearAllData();
        view->OpenViewWithSetData();
        Answer(R"({"kingdom": )" + kingdom + "}");
    };
    const std::string twoCards = oneCard + R"(, {"deckIdx": 1, "cardIdx": 2, "cardTableNo": 102})";
    openWithDeck(twoCards);
    ASSERT_EQ(view->kingdomCardInfoItemList().size(), 2u);
    // Kept to compare addresses later: the same item must come back for the two-card deck instead
    // of a newly built one.
    const krov::KingdomCardInfoItem* second = view->kingdomCardInfoItemList()[1].get();

    openWithDeck(oneCard);
    const auto& items = view->kingdomCardInfoItemList();
    ASSERT_EQ(items.size(), 2u) << "kept for a later deck";
    EXPECT_TRUE(items[0]->gameObject().activeSelf());
    EXPECT_FALSE(items[1]->gameObject().activeSelf());

    openWithDeck(twoCards);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].get(), second) << "the hidden item is reused";
    EXPECT_TRUE(items[1]->gameObject().activeSelf());
    ASSERT_NE(items[1]->cardData(), nullptr);
    EXPECT_EQ(items[1]->cardData()->originTableNo(), 102);
}

TEST_F(KingdomBattleViewsTest, OutsideTheDeckSettingPhaseTheKingsButtonIsDimmedUntilFiveSecondsAfterItsStart) {
    // The phase runs from one to two hours ahead, so the test walks through all three stretches:
    // before, during and after.
    DeckSettingPhase(kHourMs, Ms(2 * kHourMs));
    auto* view = OpenBattleInfo(6);
    EXPECT_EQ(Paths(), std::vector<std::string>{"kingdom/info"});
    ASSERT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(IconColour(view), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(Remaining(view), "-");
    view->DeckSettingButtonClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("UI422 ", 0), 0u) << toasts[0];
    EXPECT_NE(toasts[0], "UI422 ") << "the time to the start follows";

    // The hour passes without a frame, then one short frame runs just past the start. The page
    // still holds its old state, as its redraw comes up to five seconds later.
    wallClock().AdvanceMs(kHourMs);
    StepClocks();
    EXPECT_FALSE(view->isKingdomDeckSettingTime()) << "not yet redrawn at the start itself";
    StepClocks(5);
    EXPECT_TRUE(view->isKingdomDeckSettingTime());
    EXPECT_EQ(IconColour(view), engine::Color::White());
    EXPECT_NE(Remaining(view), "-");

    // The clock is now past the two-hour end. The two one-second frames after it give the
    // countdown time to notice the end and redraw the page.
    wallClock().AdvanceMs(kHourMs);
    StepClocks(1);
    StepClocks(1);
    EXPECT_FALSE(view->isKingdomDeckSettingTime()) << "dimmed again at the end";
    EXPECT_EQ(Remaining(view), "-");
    // The first click's toast is dropped, so the size check below counts this click alone.
    toasts.clear();
    view->DeckSettingButtonClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("UI422 ", 0), 0u) << "a phase that does not run is refused as not yet begun: " << toasts[0];
}

TEST_F(KingdomBattleViewsTest, ADeckCardCarriesTheKingdomsCostumeSlotIntoItsItemAndItsPopup) {
    auto* view = OpenBattleInfo(2);
    auto slot = std::make_shared<krov::CardSlotData>(krov::CardDataList{krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101)});
    krov::OrderedMap<uint64_t, std::shared_ptr<krov::CardSlotData>> slots;
    // The slot is filed under card number 101, the number the deck entry names; that is how the
    // item finds it.
    slots.Add(101, slot);
    pool().GetKingdomData(1)->SetKingdomCardSlotDataDictionary(std::move(slots));
    // The slots were put into the pooled kingdom after the first drawing, so the page is opened
    // again to pick them up. This needs no request.
    view->OpenView();
    auto* item = view->kingdomCardInfoItemList().at(0).get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->cardSlotData(), slot);
    // A tap in two halves: the item makes itself the selected one, then the view handles the
    // selection. For member type 2 the popup without buttons is the one that opens.
    item->SelectCurrent();
    view->SelectCardItem();
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomCardInfoPopup>(krov::UIPopupNo::kKingdomCardInfoPopupWithoutButton);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cardSlotData(), slot);
}

TEST_F(KingdomBattleViewsTest, APhaseWithNothingAheadStartsNoCountdown) {
    // Both phases began two hours ago; one has no end and the other ended an hour ago. Neither
    // leaves a moment to count towards.
    for (const std::string& end : {std::string(), Ms(-kHourMs)}) {
        DeckSettingPhase(-2 * kHourMs, end);
        auto* view = OpenBattleInfo(6);
        // A countdown starts working on later frames, so a few must pass before its absence means
        // anything.
        for (int frame = 0; frame < 5; ++frame) StepClocks();
        EXPECT_FALSE(view->isKingdomDeckSettingTime());
        EXPECT_EQ(Remaining(view), "-");
        EXPECT_FALSE(log.Contains("[KingdomBattleInfoView] SetUI")) << "end: " << end;
    }
}

// Each drawing starts the countdowns afresh: a King's countdown left running
// after he steps down would write the phase's time over the "-" the view
// draws for a member.
TEST_F(KingdomBattleViewsTest, AKingWhoStepsDownSeesTheCountdownStop) {
    DeckSettingPhase(-kHourMs, Ms(kHourMs));
    auto* view = OpenBattleInfo(6);
    StepClocks(1);
    ASSERT_NE(Remaining(view), "-") << "the King's countdown runs";
    view = OpenBattleInfo(2);
    // Three seconds are enough for a leftover countdown to tick and overwrite the dash.
    for (int second = 0; second < 3; ++second) StepClocks(1);
    EXPECT_EQ(Remaining(view), "-");
    EXPECT_FALSE(view->isKingdomDeckSettingTime());
}

TEST_F(KingdomBattleViewsTest, OnlyTheKingSeesTheManagementButtonsAndACastleAtItsLimitHasNoUpgrade) {
    DeckSettingPhase(-kHourMs, Ms(kHourMs));
    // The phase is running, so the hidden deck button here comes from the rank and not from the
    // time.
    auto* view = OpenBattleInfo(5);
    EXPECT_FALSE(Shown(view, "4_DeckSetting"));
    EXPECT_FALSE(Shown(view, "10_Castle/2_Upgrade"));
    EXPECT_FALSE(Shown(view, "11_Guardian/2_Upgrade")) << "a Duke holds the upgrade rights, but is no King";

    // Castle level 2 meets the limit of 2 while the guardian stays at level 1, so the two upgrade
    // buttons must differ on the same page.
    view = OpenBattleInfo(6, 2);
    EXPECT_TRUE(Shown(view, "4_DeckSetting"));
    EXPECT_TRUE(view->isKingdomDeckSettingTime());
    EXPECT_FALSE(Shown(view, "10_Castle/2_Upgrade")) << "castle level 2 is the limit of kingdom level 1";
    EXPECT_TRUE(Shown(view, "11_Guardian/2_Upgrade"));
    EXPECT_EQ(view->gameObject().Find("20_KingdomStats/2_CastleLv/1_Value")->GetComponent<engine::UILabel>()->text(), "2");
    // The answered kingdom has no round ranking, which the page shows as a dash.
    EXPECT_EQ(view->gameObject().Find("20_KingdomStats/4_RoundRanking/1_Value")->GetComponent<engine::UILabel>()->text(), "-");
    ASSERT_EQ(view->kingdomCardInfoItemList().size(), 1u);
    EXPECT_EQ(view->kingdomCardInfoItemList()[0]->cardData()->originTableNo(), 101);
}

TEST_F(KingdomBattleViewsTest, TheNonUnitPopupRefusesALimitOrAMissingPriceAndOpensOtherwise) {
    struct Case {
        const char* name;
        int castleLevel;
        const char* toast;
    };
    // With a limit of 2, level 2 is refused before any price matters, level 0 is under the limit
    // but finds no price, and level 1 is priced by the sample row.
    const std::vector<Case> cases = {
        {"at campUpgradeLimit", 2, "UI392"},
        {"level 0 has no entry", 0, "UI393"},
        {"priced", 1, nullptr},
    };
    for (const auto& c : cases) {
        Pool(6, c.castleLevel);
        toasts.clear();
        NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), krov::UnitSummonType::Camp);
        EXPECT_EQ(NonUnitPopup()->isOpen(), c.toast == nullptr) << c.name;
        EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{}) << c.name;
        if (c.toast) continue;
        EXPECT_EQ(NonUnitPopup()->upgradeCost(), 25);
        EXPECT_EQ(NonUnitPopup()->upgradeGainKingdomExp(), 10);
        // Closed again, because isOpen is what tells a refusal from an opening.
        NonUnitPopup()->ClosePopup();
    }
}

// The popup draws the castle or guardian at its level and the next, with the stat lines its card lists;
// each side's first line (health) reads the shipped stats of its own level.
TEST_F(KingdomBattleViewsTest, TheNonUnitPopupShowsTheCardAtItsLevelAndTheNextWithItsListedStatLines) {
    struct Case {
        krov::UnitSummonType type;
        int level;
        const char* sprite;
        const char* healthNow;
        const char* healthNext;
    };
    // The two health values are the stats of levels 1 and 2, without a gain marked: the castle
    // goes from 3000 to 3300 and the guardian from 1800 to 1980.
    for (const Case& c : {Case{krov::UnitSummonType::Camp, 1, "castle", "3000", "3300"},
                          Case{krov::UnitSummonType::Guardian, 1, "guardian", "1800", "1980"}}) {
        Pool(6, c.level);
        NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), c.type);
        ASSERT_TRUE(NonUnitPopup()->isOpen()) << c.sprite;
        engine::GameObject& popup = NonUnitPopup()->gameObject();
        auto text = [&](const char* path) { return popup.Find(path)->GetComponent<engine::UILabel>()->text(); };
        EXPECT_EQ(popup.Find("0_Image")->GetComponent<engine::UISprite>()->spriteName, c.sprite);
        EXPECT_EQ(text("1_BeforeLevel"), std::to_string(c.level));
        EXPECT_EQ(text("11_AfterLevel"), std::to_string(c.level + 1));
        EXPECT_EQ(text("20_GainExp"), "+" + std::to_string(NonUnitPopup()->upgradeGainKingdomExp()));

        const krov::TableKingdomData* kingdom = krov::TableKingdom::GetData(1);
        ASSERT_NE(kingdom, nullptr);
        // The card is reached as the tables link it: the level 1 kingdom row names the castle or
        // guardian card, and that card names the row listing its stat lines.
        const int cardNo = c.type == krov::UnitSummonType::Camp ? kingdom->kingdomCastleLink() : kingdom->kingdomGuardianLink();
        const krov::TableCardData* card = krov::TableCard::GetData(cardNo);
        ASSERT_NE(card, nullptr);
        const krov::TableCardInfoControlData* info = krov::TableCardInfoControl::GetData(card->unitInfo());
        ASSERT_NE(info, nullptr);
        const size_t listed = info->unitInfoList().size();
        for (const char* side : {"2_BeforeStats", "12_AfterStats"}) {
            engine::GameObject* lines = popup.Find(side);
            ASSERT_EQ(lines->childCount(), 4) << side;
            for (int k = 0; k < 4; ++k) {
                engine::GameObject* line = lines->Find(std::to_string(k) + "_Stat");
                EXPECT_EQ(line->activeSelf(), static_cast<size_t>(k) < listed) << side << " line " << k;
                if (static_cast<size_t>(k) < listed) {
                    EXPECT_EQ(line->Find("3_Name")->GetComponent<engine::UILabel>()->text(), info->unitInfoStringTextList()[k])
                        << side << " line " << k;
                }
            }
        }
        EXPECT_EQ(text("2_BeforeStats/0_Stat/1_Value"), c.healthNow) << c.sprite;
        EXPECT_EQ(text("12_AfterStats/0_Stat/1_Value"), c.healthNext) << c.sprite;
        NonUnitPopup()->ClosePopup();
        // The pool is emptied so that the next type is drawn from a fresh kingdom record.
        pool().ClearAllData();
    }
}

TEST_F(KingdomBattleViewsTest, AKingdomWithoutTheCardsRecordOpensNothingAndNamesTheType) {
    // The record has no nonUnits, so neither castle nor guardian data exists. The expected log
    // line names the type in words, as a maintainer reading it would need.
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1, "level": 1})"), nullptr));
    NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), krov::UnitSummonType::Guardian);
    EXPECT_FALSE(NonUnitPopup()->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[KingdomNonUnitUpgradePopup] SetData, _kingdomNonUnitCardData is null. type= Guardian"));
}

TEST_F(KingdomBattleViewsTest, ACostRowWithoutPointsForTheLevelIsRefused) {
    std::map<size_t, std::string> noPoints;
    // Columns 26 to 45 of row 6 are the castle's 20 point cells, and -1 marks a cell as empty.
    // With all of them empty, level 1 has no price.
    for (size_t column = 26; column < 46; ++column) noPoints[column] = "-1";
    EditRow("tabledata/512_KingdomUpgradeCost", 6, noPoints);
    Pool(6, 1);
    NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), krov::UnitSummonType::Camp);
    EXPECT_FALSE(NonUnitPopup()->isOpen());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI393"});
}

// A castle the tables cannot price opens nothing and says why: without a kingdom-info row for the
// kingdom's level or a cost row for the castle, only the log; with a cost list too short for the level,
// the log and the no-price toast.
struct NonUnitRefusal {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Put into the kingdom's JSON in place of level 1. Level 9 has no kingdom-info row.
    int kingdomLevel;
    bool withoutCastleCostRow;
    std::map<size_t, std::string> castleCostCells;  // of the castle's cost row
    // Looked for within the Info log lines, so the beginning of a message is enough.
    const char* log;
    // Compared as a whole list: an empty one demands that no toast appears.
    std::vector<std::string> toasts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the struct's raw bytes.
void PrintTo(const NonUnitRefusal& c, std::ostream* os) { *os << c.name; }

// The 20 cells of a cost list, from its first column, left empty.
std::map<size_t, std::string> Cleared(size_t first) {
    // Starting at 26 this covers columns 26 to 45, the point list; starting at 46 it covers 46 to
    // 65, the experience list.
    std::map<size_t, std::string> cells;
    for (size_t column = first; column < first + 20; ++column) cells[column] = "-1";
    return cells;
}

// Inherits the whole kingdom set-up and adds the parameter, so the sheet edits in the body apply
// to one case at a time.
class KingdomNonUnitRefusalTest : public KingdomBattleViewsTest, public ::testing::WithParamInterface<NonUnitRefusal> {};

TEST_P(KingdomNonUnitRefusalTest, OpensNothingAndLogsWhy) {
    const NonUnitRefusal& c = GetParam();
    // The tables are changed before the popup first asks for a price. Row 6 is the castle's cost
    // row: one case removes it from the sheet, others keep it and empty some cells.
    if (c.withoutCastleCostRow)
        WriteSheet("tabledata/512_KingdomUpgradeCost", RepositorySheetWithout("tabledata/512_KingdomUpgradeCost", {6}));
    if (!c.castleCostCells.empty()) EditRow("tabledata/512_KingdomUpgradeCost", 6, c.castleCostCells);
    std::string kingdom = KingdomJson(6);
    // The first match is the kingdom's own level, as it precedes cards and non-units in the text.
    // The 11 is the length of the pattern with its comma, which the replacement puts back.
    kingdom.replace(kingdom.find(R"("level": 1,)"), 11, R"("level": )" + std::to_string(c.kingdomLevel) + ",");
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(kingdom), nullptr));
    NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), krov::UnitSummonType::Camp);
    EXPECT_FALSE(NonUnitPopup()->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.log)) << c.log;
    EXPECT_EQ(toasts, c.toasts);
}

// The generator at the end turns the name into the suffix, giving for instance
// Tables/KingdomNonUnitRefusalTest.OpensNothingAndLogsWhy/NoCostRow. The expected log texts follow
// the popup's wording letter for letter, spelling included.
INSTANTIATE_TEST_SUITE_P(
    Tables, KingdomNonUnitRefusalTest,
    ::testing::Values(
        NonUnitRefusal{"NoKingdomInfoRow", 9, false, {}, "[KingdomNonUnitUpgradePopup] SetData, _kingdomInfoTableData is null", {}},
        NonUnitRefusal{"NoCostRow", 1, true, {}, "[KingdomNonUnitUpgradePopup] SetData, tempKingdomNonUnitUpgradeCostData is null", {}},
        NonUnitRefusal{"ShortExperienceList", 1, false, Cleared(46),
                       "[KingdomNonUnitUpgradePopup] SetData, tempKingdomUpgradeCostData.upgradeKingdomEXPList is not enough",
                       {"UI393"}},
        NonUnitRefusal{"ShortPointList", 1, false, Cleared(26),
                       "[KingdomNonUnitUpgradePopup] SetData, tempKingdomUpgradeCostData.nextUpgradePointList is not enugh",
                       {"UI393"}}),
    [](const ::testing::TestParamInfo<NonUnitRefusal>& info) { return std::string(info.param.name); });

TEST_F(KingdomBattleViewsTest, PointsEqualToTheCostLeaveTheCostWhite) {
    // The price is 25, so these are the last payable amount and the first one short. The popup
    // opens for both and shows the lack by colour alone; the refusal comes later, from the view's
    // upgrade action.
    for (int points : {25, 24}) {
        Pool(6, 1, points);
        NonUnitPopup()->SetDataWithOpen(pool().GetKingdomData(1), krov::UnitSummonType::Camp);
        ASSERT_TRUE(NonUnitPopup()->isOpen());
        auto* cost = NonUnitPopup()->gameObject().Find("98_Upgrade/1_Cost")->GetComponent<engine::UILabel>();
        EXPECT_EQ(cost->text(), "25");
        EXPECT_EQ(cost->color == engine::Color::White(), points == 25) << points;
        NonUnitPopup()->ClosePopup();
    }
}

TEST_F(KingdomBattleViewsTest, AnUpgradeTheKingdomCannotPayIsRefusedAndOneItCanIsSent) {
    auto* view = OpenBattleInfo(6);
    // Drops the kingdom/info request of the opening, so what follows counts upgrade requests
    // alone.
    sent.clear();
    // One point more than the 1000 the kingdom holds is refused with a toast. The exact amount of
    // 1000 goes through below, so the comparison lets equality pass.
    view->KingdomNonUnitUpgradeAction(krov::UnitSummonType::Camp, krov::WealthType::KingdomPoint, 1001);
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("UI702", 0), 0u);
    view->KingdomNonUnitUpgradeAction(krov::UnitSummonType::Guardian, krov::WealthType::KingdomPoint, 1000);
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/non_unit/level/up"});
    // The request names the guardian by type 3, the same number the kingdom's nonUnits use.
    EXPECT_EQ(sent[0].body["type"], 3);
}

// The user's own kingdom no longer lists the user: the battle page does not open, every view closes and the
// kingdom entry view opens over the lobby with the expulsion toast.
TEST_F(KingdomBattleViewsTest, AnExpelledUserIsSentBackToTheKingdomEntryView) {
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomBattleInfoView>(UIViewNo::kKingdomBattleInfoView);
    view->OpenViewWithSetData();
    // The sole member is user 8, so user 7 is missing from the very kingdom that the local user
    // data still links to.
    Answer(R"({"kingdom": {"kingdomNo": 1, "level": 1, "members": [{"userNo": 8, "type": 6, "joinTime": "1000"}]}})");
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(krov::ContentsUIBase::currentView(), krov::ContentsUIBase::GetView(UIViewNo::kKingdomView));
    // The lobby's main view must stand first in the list, so that the kingdom entry view lies over
    // it.
    EXPECT_EQ(krov::BackButton::openViewList().front(), UIViewNo::kContentsMainView);
    EXPECT_EQ(toasts, std::vector<std::string>{"UI412"});
}

// The deck-setting button of a King: no deck-setting schedule at all is refused with its own toast.
TEST_F(KingdomBattleViewsTest, TheDeckSettingButtonWithoutAScheduleIsRefused) {
    // No schedule was ever set here, unlike a phase that exists but is not running, which gives
    // the UI422 toast with a time.
    auto* view = OpenBattleInfo(6);
    view->DeckSettingButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI421"});
    EXPECT_FALSE(krov::ContentsUIBase::GetView(UIViewNo::kKingdomDeckSettingView)->gameObject().activeSelf());
}

// A kingdom holding the experience of the top level is asked before an upgrade; Yes sends it.
TEST_F(KingdomBattleViewsTest, AnUpgradeAtTheTopLevelsExperienceAsksFirst) {
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomBattleInfoView>(UIViewNo::kKingdomBattleInfoView);
    view->OpenViewWithSetData();
    std::string kingdom = KingdomJson(6);
    // The experience is slipped in behind the kingdom's level, which stays 1: the question depends
    // on the experience held and not on the level. Two billion still fits a signed 32-bit integer.
    kingdom.replace(kingdom.find(R"("level": 1,)"), 11, R"("level": 1, "exp": 2000000000,)");
    Answer(R"({"kingdom": )" + kingdom + "}");
    sent.clear();
    // The cost of 25 is well within the 1000 points, so the question cannot be confused with a
    // refusal for lack of points.
    view->KingdomNonUnitUpgradeAction(krov::UnitSummonType::Camp, krov::WealthType::KingdomPoint, 25);
    EXPECT_TRUE(sent.empty()) << "nothing before the answer";
    krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->type(), krov::GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(ask->titleText(), std::string("UI570"));
    EXPECT_EQ(ask->messageText(), std::string("UI765"));
    // Yes runs the postponed upgrade; the request it sends carries type 2, the castle.
    ask->OkButtonClick();
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/non_unit/level/up"});
    EXPECT_EQ(sent[0].body["type"], 2);
}

// The deck setting opened on kingdom 1, with card 102 outside the deck.
class KingdomDeckSettingViewTest : public KingdomBattleViewsTest {
protected:
    // The kingdom goes straight into the pool and opening sends nothing, so sent starts empty in
    // these tests. For a user who is not King the view is returned all the same, but stays
    // inactive.
    krov::KingdomDeckSettingView* Open(int memberType) {
        Pool(memberType);
        auto* view = krov::ContentsUIBase::GetView<krov::KingdomDeckSettingView>(UIViewNo::kKingdomDeckSettingView);
        view->OpenView();
        return view;
    }
};

// The countdown to the end of the deck-setting phase: the time left while it
// runs, "-" once it has ended, whether it ends with the view open or before.
TEST_F(KingdomDeckSettingViewTest, TheRemainingTimeCountsToThePhasesEndAndThenReadsADash) {
    const auto remaining = [](krov::ContentsUIBase* view) {
        return view->gameObject().Find("10_DragPanel/1_DeckBase/1_RemainingTime")->GetComponent<engine::UILabel>()->text();
    };
    DeckSettingPhase(-kHourMs, Ms(kHourMs));
    auto* view = Open(6);
    EXPECT_TRUE(view->isKingdomDeckSettingTime());
    StepClocks(1);
    const std::string hourLeft = krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(kHourMs));
    ASSERT_NE(hourLeft, "-");
    EXPECT_EQ(remaining(view), hourLeft) << "the time left";
    // With the second already stepped, the clock stands one second past the end. Two more frames
    // let the countdown see it and stop the phase.
    wallClock().AdvanceMs(kHourMs);
    StepClocks(1);
    StepClocks(1);
    EXPECT_FALSE(view->isKingdomDeckSettingTime()) << "the end stops the phase";
    EXPECT_EQ(remaining(view), "-");

    // The second half opens the view anew with the phase already over, where no countdown will
    // tick and the first drawing itself must give the dash.
    view->CloseView();
    view = Open(6);
    for (int frame = 0; frame < 5; ++frame) StepClocks();
    EXPECT_FALSE(view->isKingdomDeckSettingTime()) << "ended before the opening";
    EXPECT_EQ(remaining(view), "-");
}

// A redraw that comes after the phase's end, before its countdown ticked to
// it, stops the phase: the view no longer takes the phase for running.
TEST_F(KingdomDeckSettingViewTest, ARedrawPastThePhasesEndStopsThePhase) {
    DeckSettingPhase(-kHourMs, Ms(kHourMs));
    auto* view = Open(6);
    ASSERT_TRUE(view->isKingdomDeckSettingTime());
    // No frame runs after the jump, so the countdown has not noticed the end; SetUI has to compare
    // the clock with the phase by itself.
    wallClock().AdvanceMs(2 * kHourMs);
    view->SetUI();
    EXPECT_FALSE(view->isKingdomDeckSettingTime());
    EXPECT_EQ(view->gameObject().Find("10_DragPanel/1_DeckBase/1_RemainingTime")->GetComponent<engine::UILabel>()->text(), "-");
}

// The phase ending while a card is being placed redraws the view, which
// leaves the list unscrollable until the placing ends.
TEST_F(KingdomDeckSettingViewTest, ThePhasesEndWhilePlacingKeepsTheListFromScrolling) {
    DeckSettingPhase(-kHourMs, Ms(kHourMs));
    auto* view = Open(6);
    const auto* scroll = view->gameObject().Find("10_DragPanel")->GetComponent<engine::UIScrollView>();
    ASSERT_TRUE(scroll->enabled());
    // Starts placing card 102, which locks the list. That lock is what the redraw at the phase's
    // end must not undo.
    view->KingdomCardUseButtonClickAction(krov::kingdom_cards::MakeCard(102, 1, 0, 0, 102));
    ASSERT_TRUE(view->isDeckSettingMode());
    wallClock().AdvanceMs(kHourMs);
    StepClocks(1);
    StepClocks(1);
    ASSERT_FALSE(view->isKingdomDeckSettingTime());
    EXPECT_TRUE(view->isDeckSettingMode());
    EXPECT_FALSE(scroll->enabled());
    // Tapping the backboard ends the placing and gives the scrolling back, even though the phase
    // is over.
    view->BackboardButtonClick();
    EXPECT_TRUE(scroll->enabled());
}

// With every card of the kingdom in its deck, the list beneath is empty: the
// no-card object shows and the list does not scroll.
TEST_F(KingdomDeckSettingViewTest, AKingdomWithAllItsCardsInTheDeckShowsTheNoCardObjectAndDoesNotScroll) {
    std::string kingdom = KingdomJson(6);
    const std::string deck = R"({"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101})";
    // Cards 101 and 102 are all the kingdom has, so with both in the deck nothing is left for the
    // owned list.
    kingdom.replace(kingdom.find(deck), deck.size(), deck + R"(, {"deckIdx": 1, "cardIdx": 2, "cardTableNo": 102})");
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(kingdom), nullptr));
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomDeckSettingView>(UIViewNo::kKingdomDeckSettingView);
    view->OpenView();
    ASSERT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->deckCardDataList().size(), 2u);
    EXPECT_TRUE(view->ownedCardDataList().empty());
    EXPECT_TRUE(Shown(view, "11_NoCard"));
    EXPECT_FALSE(Shown(view, "10_DragPanel/3_OwnedCards"));
    EXPECT_FALSE(view->gameObject().Find("10_DragPanel")->GetComponent<engine::UIScrollView>()->enabled());
}

TEST_F(KingdomDeckSettingViewTest, ANonKingIsRefused) {
    // Type 5 is a Duke: the right to upgrade is not enough to open the deck setting.
    auto* view = Open(5);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
}

TEST_F(KingdomDeckSettingViewTest, TheDeckIsAboveTheKingdomsOtherCardsAndASecondTapRemovesAHighlight) {
    auto* view = Open(6);
    ASSERT_TRUE(view->gameObject().activeSelf());
    ASSERT_EQ(view->deckCardDataList().size(), 1u);
    EXPECT_EQ(view->deckCardDataList()[0]->originTableNo(), 101);
    ASSERT_EQ(view->ownedCardDataList().size(), 1u);
    EXPECT_EQ(view->ownedCardDataList()[0]->originTableNo(), 102);
    // The slot index is the entry's cardIdx, which counts from 1.
    EXPECT_EQ(view->deckCardList()[0]->slotIndex(), 1);
    EXPECT_FALSE(Shown(view, "11_NoCard"));

    // The item first marks itself as current, then the view acts on it, as a tap on the item would
    // do.
    view->ownedCardList()[0]->SelectCurrent();
    view->SelectCardItem();
    EXPECT_EQ(view->currentSelectItem(), view->ownedCardList()[0].get());
    // The list has moved far from the item meanwhile: the second tap still brings it into view.
    engine::GameObject* panel = view->gameObject().Find("10_DragPanel");
    ASSERT_NE(panel, nullptr);
    // Any scrolling still under way is stopped, so the position read next does not drift.
    engine::SpringPanel::Stop(*panel);
    const engine::Vec3 at = panel->localPosition();
    // Moves the list 10000 units off, so a scroll back to the item needs a target clearly below
    // the present height.
    panel->SetLocalPosition({at.x, at.y + 10000, at.z});
    view->SelectCardItem();
    EXPECT_EQ(view->currentSelectItem(), nullptr) << "a second tap removes the highlight";
    auto* spring = panel->GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->isMoving()) << "and scrolls to the item";
    EXPECT_LT(spring->target.y, at.y + 10000);
}

// Taps through the items' own buttons: each tap runs its one handler. A tap highlights an owned card and
// shows its buttons, its use button starts placing, a tap on a deck item sends one change; back in browsing,
// a deck item's tap only highlights it.
TEST_F(KingdomDeckSettingViewTest, ATapHighlightsACardItsUseButtonPlacesItAndBrowsingTapsSendNothing) {
    auto* view = Open(6);
    const auto tap = [](krov::KingdomCardInfoItem& item, const char* button) {
        // Without a child path the tap goes to the item's own button. OnPointerClick runs what is
        // bound to the button, so a handler bound twice would show up here as a doubled effect.
        engine::GameObject* target = *button ? item.gameObject().Find(button) : &item.gameObject();
        // A failed assertion leaves this lambda alone; the test body goes on after the tap.
        ASSERT_NE(target, nullptr) << button;
        target->GetComponent<engine::UIButton>()->OnPointerClick();
    };
    krov::KingdomCardInfoItem& owned = *view->ownedCardList()[0];
    tap(owned, "");
    EXPECT_EQ(view->currentSelectItem(), &owned);
    ASSERT_TRUE(owned.gameObject().Find("10_Buttons")->activeInHierarchy()) << "the highlighted card shows its buttons";
    tap(owned, "10_Buttons/16_Use");
    ASSERT_TRUE(view->isDeckSettingMode());
    // The shipped item's wobble plays on the deck's cards only while the deck is set.
    const auto wobbles = [](const krov::KingdomCardInfoItem& item) {
        const auto* wobble = item.gameObject().GetComponent<engine::TweenRotation>();
        return wobble && wobble->enabled();
    };
    EXPECT_TRUE(wobbles(*view->deckCardList()[0]));
    tap(*view->deckCardList()[0], "");
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/deck/set"});
    // The answer puts card 102 in the slot, which ends the placing. The deck item is tapped again
    // below to show that its handler now only highlights.
    Answer(R"({"kingdomDecks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 102}]})");
    ASSERT_FALSE(view->isDeckSettingMode());
    EXPECT_FALSE(wobbles(*view->deckCardList()[0]));

    tap(*view->deckCardList()[0], "");
    EXPECT_EQ(view->currentSelectItem(), view->deckCardList()[0].get());
    EXPECT_EQ(Paths(), std::vector<std::string>{"kingdom/deck/set"}) << "a browsing tap changes no deck";
}

TEST_F(KingdomDeckSettingViewTest, ReleasingOverEmptySpaceSendsNothingAndOverASlotSendsOneChangeWithTheOriginCard) {
    auto* view = Open(6);
    // Card 102 wears the form of card 112.
    view->KingdomCardUseButtonClickAction(krov::kingdom_cards::MakeCard(102, 1, 0, 0, 112));
    ASSERT_TRUE(view->isDeckSettingMode());
    auto* floating = view->selectCardInfoItem();
    ASSERT_TRUE(floating->gameObject().activeSelf());
    // Pressed and released without a drop. The return to browsing comes some frames after the
    // release, which is why two steps follow before the check.
    view->SelectCardItemPressAction(true);
    StepClocks();
    view->SelectCardItemPressAction(false);
    StepClocks();
    StepClocks();
    EXPECT_FALSE(view->isDeckSettingMode()) << "back to browsing";
    EXPECT_TRUE(sent.empty());

    view->KingdomCardUseButtonClickAction(krov::kingdom_cards::MakeCard(102, 1, 0, 0, 112));
    view->SelectCardItemPressAction(true);
    StepClocks();
    view->SelectCardItemPressAction(false);
    // The drop arrives after the release, in the same frame. The view must therefore not end the
    // placing on release at once, or this drop would be lost.
    view->DeckCardItemDropAction(&floating->gameObject(), &view->deckCardList()[0]->gameObject());
    StepClocks();
    StepClocks();
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/deck/set"});
    EXPECT_EQ(sent[0].body["deckIdx"], 1);
    EXPECT_EQ(sent[0].body["cardIdx"], 1);
    EXPECT_EQ(sent[0].body["tableNo"], 102) << "the origin card, not the form it wears";
    Answer(R"({"kingdomDecks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 102}]})");
    EXPECT_EQ(view->deckCardDataList()[0]->originTableNo(), 102);
    EXPECT_FALSE(view->isDeckSettingMode());
}

// The deck name's input is bound at set-up, and so is the UI root's pixel
// size the floating card's drag scales the pointer's movement by: a root
// resized later leaves the drag as it was.
TEST_F(KingdomDeckSettingViewTest, SetUpBindsTheDeckNameInputAndTakesTheDragsPixelSizeOnce) {
    auto* view = Open(6);
    EXPECT_EQ(view->kingdomDeckNameInputLabel(), view->gameObject().Find("10_DragPanel/1_DeckBase/3_DeckName")->GetComponent<engine::UIInput>());
    ASSERT_NE(view->kingdomDeckNameInputLabel(), nullptr);
    // No name is ever set here: the input shows its layout's placeholder.
    const engine::UIInput* name = view->kingdomDeckNameInputLabel();
    EXPECT_TRUE(name->value().empty());
    EXPECT_FALSE(name->defaultText().empty());
    EXPECT_EQ(name->label->GetComponent<engine::UILabel>()->text(), name->defaultText());
    auto roots = engine::UIRoot::list();
    // With no root present the scale counts as 1; otherwise it is the value that set-up found.
    const float atSetUp = roots.empty() ? 1.0f : roots.front()->pixelSizeAdjustment();
    engine::UIRoot* root = roots.empty() ? engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>() : roots.front();
    root->fitWidth = false;
    // Gives the root a different scale after set-up. The assertion below makes sure of it, as with
    // equal scales the drag check would prove nothing.
    root->manualHeight = 3 * engine::Engine::Current().screen().height();
    ASSERT_NE(root->pixelSizeAdjustment(), atSetUp);

    view->KingdomCardUseButtonClickAction(krov::kingdom_cards::MakeCard(102, 1, 0, 0, 102));
    engine::GameObject& floating = view->selectCardInfoItem()->gameObject();
    // The touch begins before the press, and a frame runs in between, so the drag has a starting
    // point to measure from.
    engine().input().InjectTouch({0, {100, 100}, engine::TouchPhase::Began});
    StepClocks();
    view->SelectCardItemPressAction(true);
    engine().input().InjectTouch({0, {130, 90}, engine::TouchPhase::Moved});
    StepClocks();
    // The finger went from (100, 100) to (130, 90), a move of 30 and -10, multiplied by the scale
    // of set-up and not by the root's present one.
    EXPECT_NEAR(floating.localPosition().x, 30 * atSetUp, 0.01);
    EXPECT_NEAR(floating.localPosition().y, -10 * atSetUp, 0.01);
}

TEST_F(KingdomDeckSettingViewTest, ACardAtItsRaritysLimitIsNotUpgraded) {
    auto* view = Open(6);
    // The card stands at level 3, exactly its limit, so equality is already refused and no request
    // leaves.
    view->KingdomCardUpgradeButtonClick(krov::kingdom_cards::MakeCard(102, 3, 5, 0, 102));  // Normal: limit 3 at kingdom level 1
    EXPECT_EQ(toasts, std::vector<std::string>{"UI89"});
    EXPECT_TRUE(sent.empty());
}

}  // namespace kingdom_battle_views_test

namespace kingdom_battle_views_test {

TEST_F(KingdomDeckSettingViewTest, TheInformationPopupHasButtonsAndItsUseButtonChoosesTheCardForTheDeck) {
    auto* view = Open(6);
    EditRow("tabledata/51_Card", 102, {{10, "-1"}});  // a card without specials still gets the popup with buttons
    // Opened from an owned card while the King sets the deck, which is the case that gets the
    // popup with buttons.
    view->ownedCardList()[0]->InfoButtonClick();
    auto* info = krov::PopupBase::GetPopup<krov::KingdomCardInfoPopup>(krov::UIPopupNo::kKingdomCardInfoPopup);
    ASSERT_TRUE(info->isOpen());
    EXPECT_EQ(info->currentItemType(), krov::KingdomCardInfoItem::CardInfoItemType::kKingdomOwnedForKing);
    // Leads into the same placing mode as the use button on the card item, with the card carried
    // over to the floating item.
    info->UseButtonClick();
    EXPECT_TRUE(view->isDeckSettingMode());
    EXPECT_EQ(view->selectCardInfoItem()->cardData()->originTableNo(), 102);
}

TEST_F(KingdomDeckSettingViewTest, AnUpgradeAsksForTheUpgradeRightNotForTheKing) {
    auto* view = Open(6);
    // Changes the pooled record under the open view without a redraw, so the click has to look up
    // the current rank instead of the one at opening.
    Pool(1);  // demoted to a plain member while the view is open
    view->KingdomCardUpgradeButtonClick(view->ownedCardDataList()[0]);
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
    Pool(5);  // a rank with the right that is not King
    view->KingdomCardUpgradeButtonClick(view->ownedCardDataList()[0]);
    // A single path in the list also shows that the refused click above sent nothing.
    EXPECT_EQ(Paths(), std::vector<std::string>{"kingdom/card/level/up"});
}

}  // namespace kingdom_battle_views_test
