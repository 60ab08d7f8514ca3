/*
 * Drives the kingdom card items, the card page, the card shop and the card popups with Google
 * Test, against sample tables, layouts and canned server replies. The base fixture signs user 7
 * into pooled kingdom 1; derived fixtures add request holding, a view root or a popup root on top
 * of it. Much of the state lives in process-wide singletons (kingdom pool, user pool, storage,
 * open-view list, popup registry), so fixtures seed it on entry and clear what would reach the
 * next test. A typical test opens a view, feeds replies with Answer in the order the requests go
 * out, triggers a click, then reads `sent`, `toasts` and nodes found by layout path. Those paths,
 * the table numbers and the UI string numbers are therefore part of what is pinned here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/objects/views/BattleViewComponents.h"
#include "cards/CardsFixture.h"
#include "cards/specials/SpecialListItems.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "framework/TextFormat.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/EffectAudioController.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/ViewComponents.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/cards/KingdomCardDetailView.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/cards/KingdomHistorySimpleInfo.h"
#include "kingdom/cards/KingdomCardSlotSpecialInfoPopup.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/views/KingdomMainView.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/TopBarComponents.h"
#include "widgets/CardGauges.h"
#include "widgets/GainWealthUIDirecting.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableSingleton.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_cards_test {

using krov::HTTPResponse;
using krov::KingdomCardInfoItem;
using Button = KingdomCardInfoItem::Buttons;
using Type = KingdomCardInfoItem::CardInfoItemType;

// The JSON below writes this number as a plain 7 in its member lists and histories. Change both
// together, or the signed-in user is no member of his own kingdom, which the page treats as an
// expulsion.
constexpr uint64_t kUserNo = 7;
// The fixed present, in milliseconds since the epoch. Join times are written in the same unit, so
// the default join time of "1000" lies one second after the epoch, far beyond the hour a newcomer
// has to wait before donating.
constexpr int64_t kNowMs = 1'800'000'000'000;

// The signed-in user 7 belongs to kingdom 1 (joined long ago), which holds
// 1,000 kingdom points. Sample card 101 is Normal: 2 copies and 10 points
// take it from level 1 to 2.
class KingdomCardsTest : public testsupport::CardsFixture {
protected:
    KingdomCardsTest() {
        krov::RegisterKingdomComponents();
        // Each UI string is replaced by its own number, so an expected toast such as "UI418" names
        // the string that was asked for and does not depend on wording. Tests that care about the
        // filled-in values or the shipped texts put another function here.
        testsupport::UpperStub::Get().uiString = [](int no) { return "UI" + std::to_string(no); };
        for (const char* layout : {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge",
                                   "UIComponentPrefab/CardRankGauge", "ListItem/DeckCardInfoForKingdom",
                                   "UIPrefab/KingdomCardListView", "SimpleInfo/KingdomHistorySimpleInfo"})
            CopyRepositoryLayout(layout);
        // The wall clock is set before the server time is first asked for, so a reading taken from
        // it on that call is the fixed moment and not the real date. The newcomer tests count back
        // from this moment to the second.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        auto& storage = krov::StorageUser::instance();
        storage.SetUserNo(kUserNo);
        // Held by the fixture and put into the user pool as the same object, so a test can change
        // likes and donation counts through `me` and the views, which look the user up, see the
        // change.
        me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                              krov::LadderTier::Prologue, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        // Links the user to kingdom 1. KingdomJson writes the same number and the tests fetch the
        // record with GetKingdomData(1), so the three have to agree.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
        Private(R"({"leftLikeCount": 3})");
        // The pool is a singleton and may still hold a kingdom of an earlier test, so it is
        // emptied before the default one is added: kingdom 1 at level 1 with the user as member
        // type 6, the King.
        pool().ClearAllData();
        Pool(6);
        // The list of open views is static and outlives the views of one test. It is emptied here
        // and again in the destructor, so a back click acts on the views of the running test and
        // not on an entry left over from a finished one.
        krov::BackButton::openViewList().clear();
    }
    ~KingdomCardsTest() override {
        pool().ClearAllData();
        krov::BackButton::openViewList().clear();
    }
    static krov::KingdomDataPoolManager& pool() { return krov::KingdomDataPoolManager::instance(); }
    // Builds the kingdom as the server would send it. Member type 6 is the King, 5 a Duke and 4 a
    // Commander, and wealth entry 8 holds the kingdom points. Some tests patch the returned text
    // by searching for `"quantity": 1000` and `"joinTime": "1000"`, so the spacing and the default
    // values must stay as written, and no earlier field may contain the same text.
    static std::string KingdomJson(int memberType, int level = 1, const std::string& cards =
                                                                   R"([{"tableNo": 101, "level": 1, "quantity": 1}])") {
        return R"({"kingdomNo": 1, "level": )" + std::to_string(level) + R"(, "members": [{"userNo": 7, "type": )" +
               std::to_string(memberType) + R"(, "joinTime": "1000"}], "cards": )" + cards +
               R"(, "wealth": [{"tableNo": 8, "quantity": 1000}]})";
    }
    // Puts a fresh record of kingdom 1 into the pool without going through a request. Calling it
    // again with another rank or level changes what items and views made afterwards read, which is
    // how a test switches level halfway through.
    void Pool(int memberType, int level = 1) {
        pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(memberType, level)), nullptr));
    }
    // A kingdom of the given level owning cards 101 onwards, `count` of them.
    void PoolOwning(int memberType, int count) {
        // The card list is written by hand, with a comma before each entry but the first: a count
        // of 2 gives cards 101 and 102, a count of 0 an empty list. The cards carry no quantity,
        // and the kingdom is at level 4, which the shop tests rely on for the range of cards on
        // sale.
        std::string cards = "[";
        for (int i = 0; i < count; ++i)
            cards += (i ? ", " : "") + std::string(R"({"tableNo": )") + std::to_string(101 + i) + R"(, "level": 1})";
        pool().AddKingdomData(
            krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(memberType, 4, cards + "]")), nullptr));
    }
    // Links a whole new private record, so likes, donation counts and limits set on the former one
    // are gone. Call this first and add the limits afterwards, as the donation tests do.
    void Private(const std::string& json) {
        me->SetKingdomPrivateUserDataLink(krov::KingdomPrivateUserData::ConvertToData(HTTPResponse::Parse(json)));
    }
    // Scrolls the open page's card panel down, leaves the page by its back button and reopens it: the panel
    // and the window it clips are back where they were.
    void ExpectReopenedAtTop(krov::KingdomCardPage& page, const char* panelPath, const std::function<void()>& reopen) {
        // The panel is looked up once and compared again after the reopening, so this relies on
        // the page being hidden and shown rather than rebuilt. The fatal assertions end this
        // helper alone, not the test that called it.
        engine::GameObject* panel = page.gameObject().Find(panelPath);
        ASSERT_NE(panel, nullptr);
        auto* clip = panel->GetComponent<engine::UIPanel>();
        // Both values are noted before the scroll, because scrolling moves the panel one way and
        // its clip offset the other. If a reopened page restored just one of them, the visible
        // window would no longer lie over the first cards, so both are compared at the end.
        const engine::Vec3 top = panel->localPosition();
        const engine::Vec2 window = clip->clipOffset;
        panel->GetComponent<engine::UIScrollView>()->MoveRelative({0, 300, 0});
        page.BackButtonClick();
        ASSERT_FALSE(page.gameObject().activeSelf());
        reopen();
        // The reopened page gets a second of engine time before it is measured, so a position that
        // is put back in a later frame counts as well.
        Step(1);
        EXPECT_FLOAT_EQ(panel->localPosition().y, top.y);
        EXPECT_FLOAT_EQ(clip->clipOffset.y, window.y) << "the clipped window scrolled back with the panel";
    }
    KingdomCardInfoItem* Item() {
        // Each call makes a new item under a parent of its own, so a case cannot inherit the
        // selection, labels or buttons an earlier case left behind. The item is initialized by
        // hand here, before a test gives it any data.
        auto* made = krov::ResourceLoader::CreatePrefab(krov::QVConst::DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB,
                                                        Build(R"({"name": "Grid"})"), false);
        auto* item = made->GetComponent<KingdomCardInfoItem>();
        item->Initialize();
        return item;
    }
    // Collects the buttons the item reports as shown, so that tests can compare the whole set and
    // a surplus button fails as surely as a missing one. The list is written out by hand: a button
    // added to the enum has to be added here too, or these comparisons will not notice it.
    static std::set<Button> Shown(const KingdomCardInfoItem& item) {
        std::set<Button> shown;
        for (Button button : {Button::kInfoButton, Button::kUpgradeButton, Button::kLikeButton, Button::kLikeCancelButton,
                              Button::kDonateButton, Button::kBuyButton, Button::kUseButton})
            if (item.IsButtonShown(button)) shown.insert(button);
        return shown;
    }
    std::shared_ptr<krov::UserData> me;
};

// One row of the button table. `likesLeft` feeds both the user's private record and the item's own
// count, and `expected` is the complete set of buttons, not a minimum.
struct ItemCase {
    const char* name;
    Type type;
    bool atMaxLevel;
    int quantity;
    int likesLeft;
    bool liked;
    std::set<Button> expected;
};

TEST_F(KingdomCardsTest, TheItemOffersTheButtonsItsTypeAndCopiesAllow) {
    // Card 101 needs 2 copies at level 1, so quantities 1 and 2 stand on either side of the
    // upgrade. The rows also fix which button gives way: an upgrade the viewer may make replaces
    // info and donate, cancel replaces like, and a member without the right keeps info yet loses
    // donate once the copies are there.
    const std::vector<ItemCase> cases = {
        {"max level: info and like only", Type::kKingdomDonationForKing, true, 5, 3, false,
         {Button::kInfoButton, Button::kLikeButton}},
        {"one copy short: donate, no upgrade", Type::kKingdomDonationForKing, false, 1, 3, false,
         {Button::kInfoButton, Button::kLikeButton, Button::kDonateButton}},
        {"the copies there: upgrade replaces info and donate", Type::kKingdomDonationForKing, false, 2, 3, false,
         {Button::kUpgradeButton, Button::kLikeButton}},
        {"no likes left, not liked: neither like nor cancel", Type::kKingdomDonation, false, 1, 0, false,
         {Button::kInfoButton, Button::kDonateButton}},
        {"liked: cancel", Type::kKingdomDonation, false, 1, 0, true,
         {Button::kInfoButton, Button::kLikeCancelButton, Button::kDonateButton}},
        {"owned in the deck setting: upgrade and use", Type::kKingdomOwnedForKing, false, 2, 3, false,
         {Button::kUpgradeButton, Button::kUseButton}},
        {"acquirable with the right: info and buy", Type::kKingdomNotFoundForKing, false, 0, 3, false,
         {Button::kInfoButton, Button::kBuyButton}},
        {"acquirable without the right: info only", Type::kKingdomNotFound, false, 0, 3, false, {Button::kInfoButton}},
        {"a member's card with the copies: info, no donation", Type::kKingdomDonation, false, 2, 3, false,
         {Button::kInfoButton, Button::kLikeButton}},
        {"a deck slot a copy short: info", Type::kKingdomDeckForKing, false, 1, 3, false, {Button::kInfoButton}},
        {"a deck slot with the copies: upgrade", Type::kKingdomDeckForKing, false, 2, 3, false, {Button::kUpgradeButton}},
        {"a battle info deck card: none", Type::kKingdomInfo, false, 2, 3, false, {}},
        {"the popup's own picture: none", Type::kNone, false, 2, 3, false, {}},
    };
    for (const auto& c : cases) {
        // The private record is replaced before the like is added to it. The other way round the
        // like would be lost with the old record, and the "liked: cancel" row would show no like
        // button at all.
        Private(R"({"leftLikeCount": )" + std::to_string(c.likesLeft) + "}");
        if (c.liked)
            me->kingdomPrivateUserData()->SetCardLikeData(HTTPResponse::Parse(R"([{"tableNo": 101, "liked": true}])"));
        // Read from a throwaway card instead of being written as a number, so the maximum-level
        // row follows the sample tables when they change.
        const int maxLevel = krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101)->maxLevel();
        auto* item = Item();
        // The donation allowance is handed to the item by its owner, before SetData draws the
        // buttons. It is the same in all rows, so the donate button differs by type, level and
        // copies alone.
        item->SetDonationRemainingData(5, 1, true);
        item->SetUserLeftLikeCount(c.likesLeft);
        item->SetData(krov::kingdom_cards::MakeCard(101, c.atMaxLevel ? maxLevel : 1, c.quantity, 0, 101), nullptr, c.type, 0);
        EXPECT_EQ(Shown(*item), c.expected) << c.name;
    }
}

// Below its maximum level the gauge counts to the next level's copies (2 for a
// Normal card at level 1); at the maximum it counts to the rarity's maximum
// card value (20 for Normal cards).
TEST_F(KingdomCardsTest, TheGaugeCountsToTheNextLevelOrAtTheMaximumToTheRaritysMaximumCardValue) {
    const int maxLevel = krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101)->maxLevel();
    // Five copies are held in both rows. At level 1 the gauge reads "5/2", which shows that a
    // surplus is displayed as it is and not cut to the 2 needed; at the maximum level the same
    // five read "5/20".
    for (const auto& [level, expected] : std::vector<std::pair<int, std::string>>{{1, "5/2"}, {maxLevel, "5/20"}}) {
        auto* item = Item();
        item->SetData(krov::kingdom_cards::MakeCard(101, level, 5, 0, 101), nullptr, Type::kKingdomDonationForKing, 0);
        EXPECT_EQ(item->cardInfoGauge()->gameObject().Find("2_Value")->GetComponent<engine::UILabel>()->text(), expected)
            << level;
    }
}

TEST_F(KingdomCardsTest, TheLikeCountShowsOnlyForDonationTypesAndNotWhileSelected) {
    // One item is reused throughout, which also checks that SetData hides a label that an earlier
    // type had shown. The count of 1234 is chosen for its thousands separator. The item is
    // deselected before the loop, so it is the type and not the selection that hides the count
    // there.
    auto* item = Item();
    item->SetData(krov::kingdom_cards::MakeCard(101, 1, 1, 1234, 101), nullptr, Type::kKingdomDonation, 0);
    EXPECT_TRUE(item->cardLikeCountLabel()->gameObject().activeSelf());
    EXPECT_EQ(item->cardLikeCountLabel()->text(), "1,234");
    item->SelectSlot(true);
    EXPECT_FALSE(item->cardLikeCountLabel()->gameObject().activeSelf());
    item->SelectSlot(false);
    EXPECT_TRUE(item->cardLikeCountLabel()->gameObject().activeSelf());
    for (Type type : {Type::kNone, Type::kKingdomInfo, Type::kKingdomDeckForKing, Type::kKingdomNotFoundForKing,
                      Type::kKingdomNotFound}) {
        item->SetData(krov::kingdom_cards::MakeCard(101, 1, 1, 5, 101), nullptr, type, 0);
        EXPECT_FALSE(item->cardLikeCountLabel()->gameObject().activeSelf()) << static_cast<int>(type);
    }
}

// The next upgrade's cost (10 points for card 101 at level 1) and an
// acquirable card's price (100 for a Normal card) are red while the kingdom's
// points fall short of them and white otherwise; only an affordable upgrade
// animates the gauge.
TEST_F(KingdomCardsTest, CostAndPriceAreRedWhileTheKingdomsPointsFallShort) {
    const engine::Color red = krov::kingdom_cards::kShortColor;
    // The four amounts sit on both sides of the two thresholds. With 9 points both labels are red;
    // with 10 the upgrade is white and its gauge animates while the price of 100 is still red; 99
    // changes nothing, and 100 turns the price white too. Having exactly the amount counts as
    // enough.
    for (uint64_t points : {9u, 10u, 99u, 100u}) {
        SCOPED_TRACE(points);
        // The pooled record is changed in place and the items are made after it, so they draw with
        // the new stock.
        pool().GetKingdomData(1)->SetKingdomWealth(krov::WealthType::KingdomPoint, points);
        auto* owned = Item();
        // Two copies are given, which is what level 1 needs, so the kingdom's points alone decide
        // whether the gauge animates.
        owned->SetData(krov::kingdom_cards::MakeCard(101, 1, 2, 0, 101), nullptr, Type::kKingdomDonationForKing, 0);
        EXPECT_EQ(owned->upgradeButtonCostLabel()->text(), "10");
        EXPECT_EQ(owned->upgradeButtonCostLabel()->color == red, points < 10);
        EXPECT_EQ(owned->cardInfoGauge()->isUpgradeAbleTweenActivate(), points >= 10);
        auto* forSale = Item();
        forSale->SetData(krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101), nullptr, Type::kKingdomNotFoundForKing, 0);
        EXPECT_EQ(forSale->unlockCostLabel()->text(), "100");
        EXPECT_EQ(forSale->unlockCostLabel()->color == red, points < 100);
    }
}

TEST_F(KingdomCardsTest, ACostOfZeroCountsAsTheMaximumLevel) {
    EditRow("tabledata/512_KingdomUpgradeCost", 1, {{26, "0"}});  // level 1 to 2 of a Normal card costs nothing
    auto* item = Item();
    item->SetDonationRemainingData(5, 1, true);
    // One copy is short of the usual 2 and an allowance has been given, so at the ordinary cost
    // this item would offer a donation. With a next-level cost of 0 it is drawn like a card at its
    // maximum level, which neither upgrades nor takes copies.
    item->SetData(krov::kingdom_cards::MakeCard(101, 1, 1, 0, 101), nullptr, Type::kKingdomDonationForKing, 0);
    EXPECT_EQ(Shown(*item), (std::set<Button>{Button::kInfoButton})) << "no upgrade and no donation";
}

TEST_F(KingdomCardsTest, AnAcquirableCardWithoutACostRowHidesItsPrice) {
    EditRow("tabledata/512_KingdomUpgradeCost", 1, {{1, "0"}});  // no row for Normal cards
    auto* item = Item();
    item->SetData(krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101), nullptr, Type::kKingdomNotFoundForKing, 0);
    // A cost of -1 means that there is no price at all, which is different from 0, a price that a
    // cost row can hold. The price label is hidden, yet the buy button stays, because the item
    // type decides that button and not the cost.
    EXPECT_EQ(item->cardUnlockCost(), -1);
    EXPECT_FALSE(item->unlockCostLabel()->gameObject().activeSelf());
    EXPECT_EQ(Shown(*item), (std::set<Button>{Button::kInfoButton, Button::kBuyButton}));
}

// An item without a card draws a face with nothing to upgrade; an unreadable
// cost sheet reaches the caller, as every unreadable sheet does.
TEST_F(KingdomCardsTest, AnItemWithoutACardIsEmptyAndAnUnreadableCostSheetReachesTheCaller) {
    auto* item = Item();
    // Without a card there is no level or price to look up, so even the King's donation type comes
    // down to the info button and a cost of -1.
    item->SetData(nullptr, nullptr, Type::kKingdomDonationForKing, 0);
    EXPECT_EQ(Shown(*item), std::set<Button>{Button::kInfoButton});
    EXPECT_EQ(item->cardUnlockCost(), -1);
    std::filesystem::remove(dataDir().path() + "/tabledata/512_KingdomUpgradeCost.txt");
    // Removing the file is not enough once the sheet has been read. The reset follows it so that
    // the next lookup goes back to the disk, finds nothing and throws through SetData to the
    // caller.
    Reset();
    EXPECT_THROW(item->SetData(krov::kingdom_cards::MakeCard(101, 1, 1, 0, 101), nullptr, Type::kKingdomDonationForKing, 0),
                 krov::TableLoadError);
}

// A locked card the King may acquire names the kingdom level that opens it;
// selecting it opens nothing and says so with the failure sound. Sample card
// 105 comes with kingdom level 2.
TEST_F(KingdomCardsTest, ALockedAcquirableCardNamesTheLevelThatOpensIt) {
    // The format now holds one place, so the filled-in value can be read in the result: string 402
    // with level 2 becomes "402:2". The sound setting and the clip file below are there so that
    // the failure sound can really be played and counted.
    testsupport::UpperStub::Get().uiString = [](int no) { return std::to_string(no) + ":{0}"; };
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    dataDir().Write("Sound/Se/failure_sound.clip", "length=1");
    for (int kingdomLevel : {1, 2}) {
        SCOPED_TRACE(kingdomLevel);
        // The pool gets the new level before the item is made, since the item compares the card's
        // opening level with the pooled kingdom. Level 1 leaves card 105 locked and level 2 opens
        // it.
        Pool(6, kingdomLevel);
        auto* item = Item();
        item->SetData(krov::kingdom_cards::MakeCard(105, 1, 0, 0, 105), nullptr, Type::kKingdomNotFoundForKing, 0);
        const bool locked = kingdomLevel < 2;
        // The condition text is written in both passes and merely hidden once the card is open, so
        // the text and the visibility are checked apart.
        EXPECT_EQ(item->unlockConditionLabel()->text(), "402:2");
        EXPECT_EQ(item->unlockConditionLabel()->gameObject().activeSelf(), locked);
        EXPECT_EQ(item->notFoundObject()->activeSelf(), !locked);
        EXPECT_EQ(item->unlockCostLabel()->gameObject().activeSelf(), !locked) << "the price only once it can be bought";
        // Emptied in each pass, so the comparison below sees what the selection itself caused and
        // nothing from the pass before.
        toasts.clear();
        item->SelectSlot(true);
        EXPECT_EQ(toasts, locked ? std::vector<std::string>{"466:2"} : std::vector<std::string>{});
        // The buy button can be switched on by itself while the node that holds the buttons is
        // off. It counts as offered when both are on, which is the case here just for the opened
        // card.
        EXPECT_EQ(item->IsButtonShown(Button::kBuyButton) && item->gameObject().Find("10_Buttons")->activeSelf(), !locked);
    }
    // Counted after both passes: the locked card at kingdom level 1 plays the sound once and the
    // opened one at level 2 adds none, so the total is 1. The player reports the clip name without
    // its extension.
    int failures = 0;
    for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
        failures += slot->audioClipName() == "failure_sound" ? 1 : 0;
    EXPECT_EQ(failures, 1) << "the locked card's refusal sounds";
}

// The information popup of a kingdom card prices its next level in the
// kingdom's copies and points. Card 101 (Normal) takes 2 copies and 10
// points from level 1 and brings the kingdom 4 experience.
class KingdomCardInfoPopupTest : public KingdomCardsTest {
protected:
    KingdomCardInfoPopupTest() {
        CopyRepositoryLayout("UIPrefab/KingdomCardInfoPopup");
        // The layout is copied before the popup tree is built, because the child refers to it by
        // path. The child's number is how GetPopup tells popups apart, so it has to match the
        // popup number the test asks for.
        krov::PopupBase::InitializePopupBase(Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [
            {"name": "121_Info", "layout": "UIPrefab/KingdomCardInfoPopup"}]})"));
    }
    // The popups are registered statically. Destroying them here keeps a later test from finding a
    // popup of this one.
    ~KingdomCardInfoPopupTest() override { krov::PopupBase::DestroyAllView(); }
};

// One case of the information popup. `upgrade`, `block` and `disabled` give the state of three
// separate nodes, and `possible` and `gainExp` what the popup computed. A null `logged` means the
// log is not looked at; it does not claim that nothing was logged.
struct InfoPopupCase {
    const char* name;
    Type type;
    int level, quantity;
    uint64_t points;
    int kingdomLevel;
    std::map<size_t, std::string> costRow;  // cells changed in the Normal cost row
    bool upgrade, block, disabled, possible;
    int gainExp;
    const char* logged;
};
class KingdomCardInfoPopupCaseTest : public KingdomCardInfoPopupTest, public ::testing::WithParamInterface<InfoPopupCase> {};

TEST_P(KingdomCardInfoPopupCaseTest, TheUpgradeIsOfferedBlockedOrDisabledByCopiesPointsAndLevel) {
    const InfoPopupCase& c = GetParam();
    // The cost row is changed before the popup reads it. Cell 1 is the rarity the row answers to,
    // so writing "0" there leaves Normal cards without a row, while cell 26 holds the points from
    // level 1 to 2.
    if (!c.costRow.empty()) EditRow("tabledata/512_KingdomUpgradeCost", 1, c.costRow);
    std::string kingdom = KingdomJson(6, c.kingdomLevel);
    // Swaps the kingdom's points inside the JSON text. The 16 is the length of the text searched
    // for; if KingdomJson wrote its stock differently, the search would fail and replace would
    // throw std::out_of_range.
    kingdom.replace(kingdom.find(R"("quantity": 1000)"), 16, R"("quantity": )" + std::to_string(c.points));
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(kingdom), nullptr));
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomCardInfoPopup>(krov::UIPopupNo::kKingdomCardInfoPopup);
    ASSERT_NE(popup, nullptr);
    popup->OpenDefaultPopup();
    popup->SetData(krov::kingdom_cards::MakeCard(101, c.level, c.quantity, 0, 101), nullptr, c.type);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
    if (c.kingdomLevel == 99) return;  // not redrawn
    auto shown = [popup](const char* path) { return popup->gameObject().Find(path)->activeSelf(); };
    // The nodes are read with activeSelf, so the block mark is judged apart from its parent, the
    // upgrade button. A refused upgrade shows the button with the block over it, while the maximum
    // level and a missing cost row swap it for the disabled button.
    EXPECT_EQ(shown("5_Buttons/10_Upgrade"), c.upgrade);
    EXPECT_EQ(shown("5_Buttons/10_Upgrade/2_Block"), c.block);
    EXPECT_EQ(shown("5_Buttons/11_UpgradeDisable"), c.disabled);
    // Whether copies and points suffice is a separate question from whether the button is offered:
    // a plain member's card with 2 copies and 1000 points is upgradable here although no upgrade
    // node is shown. Card 101 with 9 points falls one short of its 10 and is not.
    EXPECT_EQ(popup->isPossibleToUpgrade(), c.possible);
    EXPECT_EQ(popup->gainExp(), c.gainExp);
}

// Level 0 would read the experience before the list's first entry; without a
// row of the kingdom's level the popup keeps what it showed (nothing, here).
INSTANTIATE_TEST_SUITE_P(Cases, KingdomCardInfoPopupCaseTest, ::testing::Values(
    InfoPopupCase{"affordable", Type::kKingdomDonationForKing, 1, 2, 1000, 1, {}, true, false, false, true, 4, nullptr},
    InfoPopupCase{"a copy short", Type::kKingdomDonationForKing, 1, 1, 1000, 1, {}, true, true, false, false, 4, nullptr},
    InfoPopupCase{"points short", Type::kKingdomOwnedForKing, 1, 2, 9, 1, {}, true, true, false, false, 4, nullptr},
    InfoPopupCase{"a cost of 0", Type::kKingdomDeckForKing, 1, 2, 1000, 1, {{26, "0"}}, true, true, false, false, 4, nullptr},
    InfoPopupCase{"the maximum level", Type::kKingdomDonationForKing, 14, 2, 1000, 1, {}, false, false, true, false, 0, nullptr},
    InfoPopupCase{"information only", Type::kKingdomInfo, 1, 2, 1000, 1, {}, false, false, false, false, 0, nullptr},
    InfoPopupCase{"a member's card", Type::kKingdomDonation, 1, 2, 1000, 1, {}, false, false, false, true, 4, nullptr},
    InfoPopupCase{"no cost row", Type::kKingdomDonationForKing, 1, 2, 1000, 1, {{1, "0"}}, false, false, true, false, 0,
                  "[KingdomCardInfoPopup] SetData, tempKingdomUpgradeCostData is null"},
    InfoPopupCase{"no experience listed for level 13", Type::kKingdomDonationForKing, 13, 2, 1000, 1, {{58, "-1"}}, true, true,
                  false, false, 0, "[KingdomCardInfoItem] SetData, tempKingdomUpgradeCostData.upgradeKingdomEXPList is not enough"},
    InfoPopupCase{"level 0", Type::kKingdomDonationForKing, 0, 2, 1000, 1, {}, true, true, false, false, 0,
                  "[KingdomCardInfoItem] SetData, tempKingdomUpgradeCostData.upgradeKingdomEXPList is not enough"},
    InfoPopupCase{"no row of the kingdom's level", Type::kKingdomDonationForKing, 1, 2, 1000, 99, {}, false, false, false,
                  false, 0, "[KingdomCardInfoItem] SetData, _tableKingdomInfoData is null"}),
    [](const ::testing::TestParamInfo<InfoPopupCase>& info) {
        // Google Test accepts only letters, digits and underscores in a parameter name, so
        // everything else is dropped: "a cost of 0" becomes "acostof0". Case names have to stay
        // distinct after that. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* at = info.param.name; *at; ++at)
            if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
        return name;
    });

// The card page, opened as the kingdom main view opens it.
class KingdomCardListViewTest : public KingdomCardsTest {
protected:
    KingdomCardListViewTest() {
        // From here on requests are kept in `sent` until Answer replies to them, so a test can
        // look at the page between a request and its reply.
        HoldGameRequests();
        CopyRepositoryLayout("UIPrefab/KingdomMainView");
        engine::Prefab prefab("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"},
            {"name": "16_KingdomCardListView", "layout": "UIPrefab/KingdomCardListView"}]})");
        // The main view and the card page are built under one root and found by view number
        // afterwards. The pointer kept in `view` belongs to that view tree and is not freed by the
        // fixture.
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(prefab, nullptr));
        view = krov::ContentsUIBase::GetView<krov::KingdomCardListView>(krov::UIViewNo::kKingdomCardListView);
        view->Initialize();
    }
    // Opening takes two replies in this order: the kingdom first, and the history, which is asked
    // for once the kingdom has arrived. The kingdom in the first reply carries its own rank and
    // level, so the arguments here decide what the page draws. Both requests stay in `sent`, which
    // is why tests clear it before checking a click.
    void Open(int memberType = 6, int level = 1) {
        view->SetHistoryDataWithOpen();
        Answer(R"({"kingdom": )" + KingdomJson(memberType, level) + "}");
        Answer(R"({"kingdomHistory": [{"userNo": 7, "type": 1}]})");
    }
    // Lists the requests in the order they were sent, including those of the opening unless `sent`
    // was cleared in between.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : sent) paths.push_back(request.path);
        return paths;
    }
    // The card popups from their shipped layouts, under one popup root whose children are `children`.
    void BuildCardPopups(const std::vector<const char*>& layouts, const std::string& children) {
        // The components are registered and the layouts copied before the root is built, since
        // building it is what reads them. `children` is the inside of a JSON array, without its
        // brackets.
        krov::RegisterBattleViewComponents();
        krov::RegisterShopComponents();
        for (const char* path : {"UIComponentPrefab/InGameUnitPreview", "ListItem/SpecialTypeItem"}) CopyRepositoryLayout(path);
        for (const char* path : layouts) CopyRepositoryLayout(path);
        krov::PopupBase::InitializePopupBase(
            Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [)" + children + "]}"));
    }
    krov::KingdomCardListView* view = nullptr;
};

TEST_F(KingdomCardListViewTest, EveryOpeningReloadsTheKingdomThenItsHistory) {
    auto* main = krov::ContentsUIBase::GetView<krov::KingdomMainView>(krov::UIViewNo::kKingdomMainView);
    main->Initialize();
    // The first pair of requests comes from the main view's own donation button path and leaves a
    // fresh kingdom in the pool. The second pair comes from opening the page directly, so four
    // paths are expected even though the pool could have answered.
    main->OpenDonationView();
    Answer(R"({"kingdom": )" + KingdomJson(6) + "}");
    Answer(R"({"kingdomHistory": []})");
    Open();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"kingdom/info", "kingdom/history", "kingdom/info", "kingdom/history"}))
        << "the pooled record is fresh, yet the kingdom is asked for again";
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->kingdomHistoryDataList().size(), 1u);
    ASSERT_EQ(view->kingdomCardInfoItemList().size(), 1u);
    EXPECT_EQ(view->kingdomCardInfoItemList()[0]->currentItemType(), Type::kKingdomDonationForKing);
}

TEST_F(KingdomCardListViewTest, TheHistoryIsListedOneRowPerEntryTheLastReceivedFirst) {
    view->SetHistoryDataWithOpen();
    Answer(R"({"kingdom": )" + KingdomJson(6) + "}");
    Answer(R"({"kingdomHistory": [{"type": 1}, {"type": 3}, null, {"type": 7, "wealthType": 1}]})");
    // A null element of the reply stays in the history as received, but makes no row: one bad element
    // would otherwise stop the view's opening and hide every other entry and the kingdom's cards.
    EXPECT_EQ(view->kingdomHistoryDataList().size(), 4u);
    EXPECT_EQ(view->kingdomHistoryDataList()[2], nullptr);
    EXPECT_FALSE(view->kingdomCardInfoItemList().empty()) << "the cards are drawn";
    std::vector<krov::KingdomHistorySimpleInfo*> rows;
    std::vector<std::string> texts;
    // The list can hold cells of another kind or cells that are switched off, so both are passed
    // over and what remains are the visible history rows.
    for (const auto& cell : view->simpleInfoList())
        if (auto* row = dynamic_cast<krov::KingdomHistorySimpleInfo*>(cell.get()); row && row->gameObject().activeSelf()) {
            rows.push_back(row);
            texts.push_back(row->gameObject().Find("1_Label")->GetComponent<engine::UILabel>()->text());
        }
    // Four entries came in, the third of them null, and three rows remain in reverse order: type 7
    // with wealth type 1 has no text and gives an empty row, type 3 gives string 54, and type 1,
    // received first, comes last with string 49.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "UI54", "UI49"})) << "the list is not moved forward";
    // An item of another kind leaves the row without an item and its label as it was.
    ASSERT_FALSE(rows.empty());
    rows.back()->SetSimpleInfo(std::make_shared<krov::DataStructBase>());
    EXPECT_EQ(rows.back()->gameObject().Find("1_Label")->GetComponent<engine::UILabel>()->text(), "UI49");
}

// A history row of a layout without its label shows nothing rather than crash.
TEST_F(KingdomCardListViewTest, AHistoryRowWithoutItsLabelShowsNothing) {
    // The component sits on a bare object without a "1_Label" child, so both Initialize and
    // SetSimpleInfo have to cope with the missing label. Reaching the last line without a crash is
    // the point of the test.
    auto* row = engine::GameObject::Create("Row")->AddComponent<krov::KingdomHistorySimpleInfo>();
    row->Initialize();
    const auto entry = krov::KingdomHistoryData::ConvertToData(HTTPResponse::Parse(R"({"type": 1})"));
    ASSERT_NE(entry, nullptr);
    row->SetSimpleInfo(std::make_shared<krov::KingdomHistorySimpleInfoData>(*entry));
    EXPECT_EQ(row->gameObject().Find("1_Label"), nullptr);
}

// Each UI string of the history holds as many places as its type fills.
std::string HistoryFormat(int no) {
    // Strings 52 and 53 take three values, 54, 98, 99 and 100 one, and the others two. The number
    // in front shows which string was chosen and the bars keep an empty value visible: "55:|" is
    // string 55 with both names missing. A format with more places than its entry has values
    // throws.
    const std::set<int> three = {52, 53}, one = {54, 98, 99, 100};
    const char* places = three.count(no) ? "{0}|{1}|{2}" : one.count(no) ? "{0}" : "{0}|{1}";
    return std::to_string(no) + ":" + places;
}

TEST_F(KingdomCardsTest, AHistoryEntryIsWrittenWithTheTextOfItsType) {
    testsupport::UpperStub::Get().uiString = HistoryFormat;
    // The names are read from the card table instead of being typed in, so the expected texts
    // follow the sample data. Card 115 is checked for null because its name is used without a
    // further check in the cases.
    const std::string card = krov::TableCard::GetData(101)->nameText();
    const auto* special = krov::TableCard::GetData(115);
    ASSERT_NE(special, nullptr);
    struct Case {
        const char* json;
        std::string text;
    };
    // Quantities are told as a difference: 10 to 13 gives 3, and 200 to 1500 gives "1,300". The
    // two extreme rows need 64-bit arithmetic, since 2147483647 less -2147483648 is 4,294,967,295
    // and -2 less 2147483647 is -2147483649. An unknown card leaves its place empty, a nickname
    // keeps its markup as typed, a special is told with its base card's name first, and a type
    // without a text gives an empty string.
    const Case cases[] = {
        {R"({"type": 1, "beforeLevel": 3, "afterLevel": 4})", "49:3|4"},
        {R"({"type": 2, "cardType": 2, "beforeLevel": 3, "afterLevel": 4})", "50:3|4"},
        {R"({"type": 2, "cardType": 3, "beforeLevel": 3, "afterLevel": 4})", "51:3|4"},
        {R"({"type": 2, "cardType": 1, "beforeLevel": 3, "afterLevel": 4})", ""},
        {R"({"type": 3, "cardTableNo": 99999})", "54:"},
        {R"({"type": 4, "cardTableNo": 101, "beforeLevel": 1, "afterLevel": 2})", "52:" + card + "|1|2"},
        {R"({"type": 5, "nick": "[b]Ann", "cardTableNo": 101, "beforeQuantity": 10, "afterQuantity": 13})", "53:[b]Ann|" + card + "|3"},
        {R"({"type": 5, "cardTableNo": 101, "beforeQuantity": 10, "afterQuantity": 13})", "53:|" + card + "|3"},
        {R"({"type": 6, "cardTableNo": 115})", "55:" + card + "|" + special->nameText()},
        {R"({"type": 6, "cardTableNo": 99999})", "55:|"},
        {R"({"type": 7, "wealthType": 3, "cardTableNo": 101, "beforeQuantity": 0, "afterQuantity": 2})", "57:" + card + "|2"},
        {R"({"type": 7, "wealthType": 6, "cardTableNo": 115})", "100:" + special->nameText()},
        {R"({"type": 7, "wealthType": 7, "beforeQuantity": 200, "afterQuantity": 1500})", "98:1,300"},
        {R"({"type": 7, "wealthType": 8, "beforeQuantity": 0, "afterQuantity": 1500})", "99:1,500"},
        {R"({"type": 7, "wealthType": 8, "beforeQuantity": -2147483648, "afterQuantity": 2147483647})", "99:4,294,967,295"},
        {R"({"type": 5, "cardTableNo": 101, "beforeQuantity": 2147483647, "afterQuantity": -2})", "53:|" + card + "|-2147483649"},
        {R"({"type": 7, "wealthType": 1, "beforeQuantity": 0, "afterQuantity": 1500})", ""},
    };
    for (const Case& c : cases) {
        auto entry = krov::KingdomHistoryData::ConvertToData(HTTPResponse::Parse(c.json));
        ASSERT_NE(entry, nullptr) << c.json;
        EXPECT_EQ(krov::KingdomHistorySimpleInfoData(*entry).text(), c.text) << c.json;
    }
    // A UI string that asks for more than the entry gives is a bad table, and says so.
    testsupport::UpperStub::Get().uiString = [](int no) { return std::to_string(no) + ":{0}|{1}|{2}"; };
    auto levelUp = krov::KingdomHistoryData::ConvertToData(HTTPResponse::Parse(R"({"type": 1, "beforeLevel": 3, "afterLevel": 4})"));
    // The text is formatted while the object is being constructed, so a format that asks for a
    // third value throws from the constructor and not from a later call of text().
    EXPECT_THROW(krov::KingdomHistorySimpleInfoData{*levelUp}, krov::TextFormatError);
}

TEST_F(KingdomCardListViewTest, AnExpelledMemberIsSentBackToTheKingdomEntry) {
    view->SetHistoryDataWithOpen();
    // The member list holds user 9 but not user 7, which is how the page learns that the player is
    // out. It stops at this reply: it toasts, asks for no history and stays closed.
    Answer(R"({"kingdom": {"kingdomNo": 1, "members": [{"userNo": 9, "type": 6}]}})");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI412"});
    EXPECT_EQ(Paths(), std::vector<std::string>{"kingdom/info"}) << "no history asked for";
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(KingdomCardListViewTest, ADailyTotalAtItsLimitLeavesNoDonateButton) {
    // The player needs a copy of card 101 in his own collection before the page offers to donate
    // one, so each of the donation tests puts one there first.
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    Private(R"({"leftLikeCount": 3})");
    Open();
    auto* item = view->kingdomCardInfoItemList()[0].get();
    EXPECT_TRUE(item->IsButtonShown(Button::kDonateButton)) << "a copy of his own and allowance left";
    // 1000 copies in a day is far above the sample rules' daily total of 21, so the total closes
    // the donation although no count for the Normal rarity was given.
    me->kingdomPrivateUserData()->SetDonationTotalLimitData(
        HTTPResponse::Parse(R"([{"type": 1, "dailyQuantity": 1000}])"));
    // SetData takes the day's counts again and RefreshView draws them. The item list is refilled
    // in place, so the `item` fetched earlier is still the one on show.
    view->SetData();
    view->RefreshView();
    EXPECT_FALSE(item->IsButtonShown(Button::kDonateButton));
}

// A rarity's allowance is its kingdom limit less the copies of it given today
// (Normal: 4 in the sample rules, 21 a day in all): at the limit the card
// offers no donation. The tooltip tells what is left of the day first, then
// each rarity's use against its limit, and the likes left last.
TEST_F(KingdomCardListViewTest, ARaritysAllowanceIsItsLimitLessTodaysCopiesAndTheToolTipCountsTheDay) {
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    Open();
    Private(R"({"leftLikeCount": 2})");
    auto* privateData = me->kingdomPrivateUserData().get();
    // The day's total and the count per card are separate records and need not add up: 5 copies
    // today against 3 of card 101. The total feeds the first tooltip line and the per-card count
    // its rarity's line.
    privateData->SetDonationTotalLimitData(HTTPResponse::Parse(R"([{"type": 1, "dailyQuantity": 5}])"));
    privateData->SetDonationLimitData(HTTPResponse::Parse(R"([{"cardTableNo": 101, "quantity": 3}])"));
    view->SetData();
    view->RefreshView();
    auto* item = view->kingdomCardInfoItemList()[0].get();
    EXPECT_TRUE(item->IsButtonShown(Button::kDonateButton)) << "one Normal copy of four left";
    view->InfoButtonClick();
    auto* tip = view->gameObject().Find("90_DonationToolTip");
    ASSERT_TRUE(tip->activeSelf());
    std::vector<std::string> texts;
    for (int i = 1; i <= 7; ++i)
        texts.push_back(tip->Find("1_Labels/" + std::to_string(i) + "_Label")->GetComponent<engine::UILabel>()->text());
    // The first line counts down, 21 less 5 leaving 16, while the next five count up, with 3 of 4
    // Normal copies given. The last line is the bare number of likes left.
    EXPECT_EQ(texts, (std::vector<std::string>{"16/21", "3/4", "0/3", "0/2", "0/1", "0/0", "2"}));

    // The tooltip is still open from the click above, so this also checks that a refresh rewrites
    // its lines without closing and reopening it.
    privateData->SetDonationLimitData(HTTPResponse::Parse(R"([{"cardTableNo": 101, "quantity": 4}])"));
    view->SetData();
    view->RefreshView();
    EXPECT_FALSE(item->IsButtonShown(Button::kDonateButton)) << "the Normal limit is reached";
    EXPECT_EQ(tip->Find("1_Labels/2_Label")->GetComponent<engine::UILabel>()->text(), "4/4");
}

// The item's donate button gives one copy of the card's table number; the
// reply is told by UI string 416 and the page takes the day's counts again, so
// a donation that reaches the rarity's limit leaves no donate button.
TEST_F(KingdomCardListViewTest, ADonationIsToldAndTheAllowanceIsReadAgainFromTheReply) {
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    Open();
    Private(R"({"leftLikeCount": 3})");
    // Three Normal copies are noted against a limit of 4, so the one donation made below is
    // exactly the last that fits.
    me->kingdomPrivateUserData()->SetDonationLimitData(HTTPResponse::Parse(R"([{"cardTableNo": 101, "quantity": 3}])"));
    view->SetData();
    view->RefreshView();
    auto* item = view->kingdomCardInfoItemList()[0].get();
    ASSERT_TRUE(item->IsButtonShown(Button::kDonateButton));
    // The opening left its two requests in the list. Clearing it makes the donation the first
    // entry, which the body checks below rely on.
    sent.clear();
    toasts.clear();
    item->DonateButtonClick();
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/donate"});
    EXPECT_EQ(sent[0].body["tableNo"], 101);
    EXPECT_EQ(sent[0].body["quantity"], 1);
    // The reply gives the day's new count of 4, not an addition to the 3 known before. The button
    // is checked without another SetData or RefreshView, so the page has to redraw itself on the
    // reply.
    Answer(R"({"kingdomDonationLimits": [{"cardTableNo": 101, "quantity": 4}], "wealth": []})");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI416"});
    EXPECT_FALSE(item->IsButtonShown(Button::kDonateButton)) << "the fourth Normal copy of the day was the last";
}

// The kingdom's rules hold a newcomer back from donating for an hour (3600 s) after joining.
TEST_F(KingdomCardListViewTest, ANewcomerDonatesOnlyOnceTheKingdomsWaitAfterJoiningIsOver) {
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    // 3599 and 3600 seconds are the two sides of the hour: one second short still waits, and the
    // full hour is already enough.
    const struct {
        int64_t joinedAgoSeconds;
        bool donates;
    } cases[] = {{0, false}, {3599, false}, {3600, true}, {90000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joinedAgoSeconds);
        std::string kingdom = KingdomJson(6);
        // The join time is computed back from the fixed clock in milliseconds: 3600 seconds ago is
        // 1,800,000,000,000 less 3,600,000. It stays a quoted string, as in the text it replaces,
        // whose length of 18 includes both pairs of quotes.
        kingdom.replace(kingdom.find(R"("joinTime": "1000")"), 18,
                        R"("joinTime": ")" + std::to_string(kNowMs - c.joinedAgoSeconds * 1000) + R"(")");
        // The opening is spelled out instead of calling Open, because the first reply has to carry
        // the patched kingdom.
        view->SetHistoryDataWithOpen();
        Answer(R"({"kingdom": )" + kingdom + "}");
        Answer(R"({"kingdomHistory": []})");
        EXPECT_EQ(view->kingdomCardInfoItemList()[0]->IsButtonShown(Button::kDonateButton), c.donates);
    }
}

// A join time the server left empty or wrote unreadably cannot end the newcomer's wait: the page still opens
// with the kingdom's cards, none of them offering a donation.
TEST_F(KingdomCardListViewTest, AnUnreadableJoinTimeKeepsTheNewcomersWait) {
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    for (const char* joinTime : {"", "yesterday"}) {
        SCOPED_TRACE(joinTime);
        std::string kingdom = KingdomJson(6);
        kingdom.replace(kingdom.find(R"("joinTime": "1000")"), 18, R"("joinTime": ")" + std::string(joinTime) + R"(")");
        view->SetHistoryDataWithOpen();
        Answer(R"({"kingdom": )" + kingdom + "}");
        Answer(R"({"kingdomHistory": []})");
        ASSERT_TRUE(view->gameObject().activeSelf());
        ASSERT_EQ(view->kingdomCardInfoItemList().size(), 1u);
        auto* item = view->kingdomCardInfoItemList()[0].get();
        // The item is selected and must show its info button, so the missing donate button is the
        // effect of the join time and not of an item that was not drawn.
        item->SelectCurrent();
        view->SelectCardItem();
        EXPECT_TRUE(item->IsButtonShown(Button::kInfoButton));
        EXPECT_FALSE(item->IsButtonShown(Button::kDonateButton));
    }
}

// A donation's gold: a rise flies into the top bar's gold box; a reply that
// leaves less gold than was noted has no gain to show, where the difference of
// the two unsigned quantities would wrap to a gain of some 10^19 gold, whose
// flight of billions of icons hangs the client.
TEST_F(KingdomCardListViewTest, OnlyADonationThatRaisesTheGoldPlaysAGoldGain) {
    krov::RegisterTopBarComponents();
    for (const char* path : {"Directing/FixedUIGainWealthUIDirectingObject", "Directing/GainWealthUIDeltaValueDirectingObject"})
        CopyRepositoryLayout(path);
    // A cut-down top bar with a gold box and a pool node. The assertions below make sure that the
    // bar found its pool, because without one the icon count would have nothing to read.
    auto* topBar = Build(R"({"name":"FixedUI","components":[{"type":"FixedUI"}],"children":[{"name":"100_Anchor","children":[
        {"name":"3_Bars","components":[{"type":"UIGrid"}],"children":[{"name":"1_Gold","children":[
            {"name":"Bar","components":[{"type":"UIWidget"},{"type":"WealthInfoBar"}],"children":[
                {"name":"2_Value","components":[{"type":"UILabel"}]}]}]}]},
        {"name":"100_Pool"}]}]})")->GetComponent<krov::FixedUI>();
    ASSERT_NE(topBar, nullptr);
    topBar->Initialize();
    ASSERT_NE(topBar->directingPool(), nullptr);
    // The pool's list also holds icons that are not in flight, so the active ones are counted and
    // not the length of the list.
    auto activeIcons = [topBar] {
        const auto& icons = topBar->directingPool()->directionObjectList();
        return std::count_if(icons.begin(), icons.end(), [](auto* icon) { return icon->gameObject().activeSelf(); });
    };
    krov::StorageUser::instance().SetCardData(Card(5001, 101, 1, 3), true);
    struct Case {
        uint64_t goldAfter;
        bool gain;
    };
    // The three replies leave the gold the same, lower and higher than the 1000 noted before the
    // donation. Just the last one, a rise of 50, may send icons flying.
    for (const Case c : {Case{1000, false}, Case{400, false}, Case{1050, true}}) {
        SCOPED_TRACE(c.goldAfter);
        // The stock is put back to 1000 for each case, because the reply of the case before has
        // changed it.
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1000);
        Open();
        auto card = view->kingdomCardInfoItemList()[0]->cardData();
        view->KingdomCardDonateButtonClick(card, {}, 1);
        ASSERT_EQ(Paths().back(), "kingdom/donate");
        // The wealth in a reply is the new total and not the gain, so the page has to compare it
        // with what the user held before.
        Answer(R"({"kingdom": )" + KingdomJson(6) + R"(, "wealth": [{"tableNo": 1, "quantity": )" +
               std::to_string(c.goldAfter) + "}]}");
        // A short step lets a flight begin while its icons are still active. The longer step after
        // the check lets it finish, so the next case starts with none in the air.
        Step(0.001);
        EXPECT_EQ(activeIcons() > 0, c.gain);
        Step(2);
    }
}

TEST_F(KingdomCardListViewTest, AnItemCarriesTheKingdomsCostumeSlotOfItsCard) {
    Open();
    // The kingdom keeps its costume slots in a dictionary under the card's table number, here 101.
    // The comparison at the end is between shared pointers, so the item has to carry this very
    // slot and not an equal one.
    auto slot = std::make_shared<krov::CardSlotData>(krov::CardDataList{krov::kingdom_cards::MakeCard(101, 1, 0, 0, 101)});
    krov::OrderedMap<uint64_t, std::shared_ptr<krov::CardSlotData>> slots;
    slots.Add(101, slot);
    pool().GetKingdomData(1)->SetKingdomCardSlotDataDictionary(std::move(slots));
    view->RefreshView();
    EXPECT_EQ(view->kingdomCardInfoItemList()[0]->cardSlotData(), slot);
}

// The page left while its cards were scrolled down comes back at their top: the panel and the window it
// clips move back together, so the first cards show again rather than a window scrolled off them.
TEST_F(KingdomCardListViewTest, APageLeftScrolledDownReopensAtTheTopOfItsCards) {
    Open();
    // The reopening goes through the kingdom and history replies again, so the scroll position is
    // checked against a page that was also refilled on the way.
    ExpectReopenedAtTop(*view, "10_CardPanel", [this] { Open(); });
}

TEST_F(KingdomCardListViewTest, ReleasingADragOfTheCardsDeselectsTheCard) {
    Open();
    auto* item = view->kingdomCardInfoItemList()[0].get();
    // A tap has two halves: the item makes itself the current slot, and the page then takes that
    // over as its selected card. Tests that skip the button itself have to do both in this order.
    item->SelectCurrent();
    view->SelectCardItem();
    ASSERT_EQ(view->currentSelectItem(), item);
    auto* scroll = view->gameObject().Find("10_CardPanel")->GetComponent<engine::UIScrollView>();
    // Pressing and releasing the scroll view are checked apart, because the selection has to
    // survive the press and go on the release.
    scroll->Press(true);
    EXPECT_EQ(view->currentSelectItem(), item) << "still held";
    scroll->Press(false);
    EXPECT_EQ(view->currentSelectItem(), nullptr);
}

// A like is sent for the card's table number and told by UI string 415; the card's like then offers the King the
// reset, asked with UI strings 404 and 107 and told by 419, after which only the disabled reset is left. The
// tooltip, flipped by the info button, counts the day's kingdom donations and the likes left.
TEST_F(KingdomCardListViewTest, ALikeIsToldAndTheKingResetsTheLikesAfterAsking) {
    krov::RegisterViewComponents();
    CopyRepositoryLayout("UIPrefab/MessagePopup");
    // The question popup is created on demand and is not part of the fixture's tree. The tests
    // that expect a question therefore register its components, copy its layout and provide an
    // object named "UI Root" first.
    Build(R"({"name": "UI Root"})");
    Open();
    sent.clear();
    view->KingdomCardLikeButtonClickAction(view->kingdomCardDataList()[0]);
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/card/like"});
    EXPECT_EQ(sent[0].body["tableNo"], 101);
    EXPECT_EQ(sent[0].body["like"], true);
    toasts.clear();
    // The reply's like count of 1 is what switches the reset from its disabled to its enabled
    // form. The King had no card with a like before this.
    Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 1, "quantity": 1, "like": 1}]})");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI415"});
    ASSERT_TRUE(view->gameObject().Find("4_LikeReset/1_Reset")->activeSelf()) << "a card has a like";
    EXPECT_FALSE(view->gameObject().Find("4_LikeReset/2_ResetDisable")->activeSelf());

    sent.clear();
    // The click goes through the button in the layout and not through the view's method, so the
    // wiring between the two is checked as well.
    view->gameObject().Find("4_LikeReset/1_Reset")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* question = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(sent.empty()) << "nothing before the answer";
    question->OkButtonClick();
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/card/like/reset"});
    toasts.clear();
    // The reply is empty and brings no new cards, so the page has to take the likes off its cards
    // by itself before it falls back to the disabled reset.
    Answer("{}");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI419"});
    EXPECT_FALSE(view->gameObject().Find("4_LikeReset/1_Reset")->activeSelf());
    EXPECT_TRUE(view->gameObject().Find("4_LikeReset/2_ResetDisable")->activeSelf());

    auto* tip = view->gameObject().Find("90_DonationToolTip");
    EXPECT_FALSE(tip->activeSelf());
    view->InfoButtonClick();
    ASSERT_TRUE(tip->activeSelf());
    for (int i = 2; i <= 6; ++i) {
        const std::string used = tip->Find("1_Labels/" + std::to_string(i) + "_Label")->GetComponent<engine::UILabel>()->text();
        EXPECT_EQ(used.rfind("0/", 0), 0u) << "nothing donated of rarity " << i - 1 << ": " << used;
    }
    view->KingdomDonationToolTipButtonClick();
    EXPECT_FALSE(tip->activeSelf());
}

// A scene whose popups lack the kingdom card popups (a broken layout) leaves the card's information, specials and
// upgrade reply without a popup: nothing opens and the page stays as it was, where the missing popup's lookup
// threw out of the tap.
TEST_F(KingdomCardListViewTest, ASceneWithoutTheCardPopupsOpensNothing) {
    Open();
    auto card = view->kingdomCardDataList()[0];
    EXPECT_NO_THROW(view->KingdomCardInfoButtonClickAction(card, nullptr, Type::kKingdomDonationForKing));
    EXPECT_NO_THROW(view->KingdomCardSpecialButtonClickAction(card));
    sent.clear();
    view->KingdomCardUpgradeButtonClick(card);
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/card/level/up"});
    // The popup is looked up while the reply is handled, so it is the Answer call that must not
    // throw. The new level has to reach the page all the same, though nothing opens to celebrate
    // it.
    EXPECT_NO_THROW(Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 2, "quantity": 0}]})"));
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->kingdomCardDataList()[0]->level(), 2) << "the page redrawn with the upgraded card";
    EXPECT_EQ(krov::PopupBase::current(), nullptr);
}

// The King's two questions in the shipped texts of both languages: the like reset asks about resetting the likes
// (not about liking a card), the upgrade of a kingdom whose experience is full about upgrading (not donating).
TEST_F(KingdomCardListViewTest, TheLikeResetAndAFullKingdomsUpgradeAskWhatTheyDo) {
    krov::RegisterViewComponents();
    CopyRepositoryLayout("UIPrefab/MessagePopup");
    Build(R"({"name": "UI Root"})");
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    Open(6, 5);  // the top level: the kingdom's experience is full
    // A like has to exist before the reset asks anything, because without one the King has just
    // the disabled reset.
    view->KingdomCardLikeButtonClickAction(view->kingdomCardDataList()[0]);
    Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 1, "quantity": 1, "like": 1}]})");
    // Returns an empty text when no question is open, so a missing question fails the comparison
    // with a readable message instead of a null pointer.
    auto asked = [] {
        auto* question = krov::MessagePopup::currentMessagePopup();
        return question ? question->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text() : "";
    };
    const struct {
        krov::LocalizingNations nation;
        const char* reset;
        const char* upgrade;
    } languages[] = {
        {krov::LocalizingNations::ENG, "Reset the likes of every kingdom card?", "The kingdom's experience is full. Upgrade anyway?"},
        {krov::LocalizingNations::KOR, "모든 왕국 카드의 좋아요를 초기화하시겠습니까?", "왕국 경험치가 가득 찼습니다. 그래도 강화하시겠습니까?"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(static_cast<int>(language.nation));
        // The loaded tables still hold the texts of the language before. They are dropped before
        // the change of language, so the next lookup reads the strings afresh.
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::StringTableLoader::instance().ChangeLocalizeNation(language.nation);
        view->CardLikeResetButtonClick();
        EXPECT_EQ(asked(), language.reset);
        // Each question is cancelled before the next one is raised, so the text read afterwards
        // belongs to the new question, and neither the reset nor the upgrade is sent.
        krov::MessagePopup::currentMessagePopup()->CancelButtonClick();
        view->KingdomCardUpgradeButtonClick(view->kingdomCardDataList()[0]);
        EXPECT_EQ(asked(), language.upgrade);
        krov::MessagePopup::currentMessagePopup()->CancelButtonClick();
    }
}

// Clicking the selected card again deselects it and selects it again: it stays selected.
// The information popup keeps its buttons (121) for a member with the upgrade
// right and, for anyone else, for a card with a special; a card without one
// gets the popup without buttons (122), and a card without a row nothing.
TEST_F(KingdomCardListViewTest, TheInformationPopupHasButtonsForTheUpgradeRightOrACardWithASpecial) {
    BuildCardPopups({"UIPrefab/KingdomCardInfoPopup", "UIPrefab/KingdomCardInfoPopupWithoutButton"},
                    R"({"name": "121_Info", "layout": "UIPrefab/KingdomCardInfoPopup"},
                       {"name": "122_InfoWithoutButton", "layout": "UIPrefab/KingdomCardInfoPopupWithoutButton"})");
    auto* withButtons = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomCardInfoPopup);
    auto* withoutButtons = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomCardInfoPopupWithoutButton);
    // The rows cover both reasons for the buttons on their own: a King looking at a card without a
    // special, and a plain member at a card with one. With neither reason the popup without
    // buttons opens, and a null `opened` means that no popup may open.
    const struct {
        int memberType;
        int tableNo;  // 101 has a special, 102 none, 9999 no row
        krov::PopupBase* opened;
    } cases[] = {{6, 102, withButtons}, {2, 101, withButtons}, {2, 102, withoutButtons}, {2, 9999, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memberType) + " " + std::to_string(c.tableNo));
        // The rank comes from the pooled kingdom, since OpenView draws from the pool without a
        // request. It is therefore pooled anew before each opening.
        PoolOwning(c.memberType, 2);
        view->OpenView();
        auto card = krov::kingdom_cards::MakeCard(c.tableNo, 1, 0, 0, c.tableNo);
        view->KingdomCardInfoButtonClickAction(card, nullptr, Type::kKingdomDonation);
        EXPECT_EQ(withButtons->isOpen(), c.opened == withButtons);
        EXPECT_EQ(withoutButtons->isOpen(), c.opened == withoutButtons);
        // A dynamic_cast of a null pointer gives null, and so does one of a popup of another
        // class. The content is checked for the rows where the result really is an information
        // popup.
        if (auto* info = dynamic_cast<krov::KingdomCardInfoPopup*>(c.opened)) {
            EXPECT_EQ(info->cardData(), card);
            EXPECT_EQ(info->currentItemType(), Type::kKingdomDonation);
        }
        // Both popups are closed whichever one was expected, so a popup left open by one row
        // cannot satisfy or spoil the next.
        withButtons->ClosePopup();
        withoutButtons->ClosePopup();
        view->CloseView();
    }
    // The card page's fixture has no destructor of its own for popups, so a test that builds them
    // through BuildCardPopups destroys them itself at its end.
    krov::PopupBase::DestroyAllView();
}

// An accepted upgrade refills the information popup with the upgraded card,
// in the popup's own item type, and celebrates it in the level-up popup on top.
TEST_F(KingdomCardListViewTest, AnAcceptedUpgradeRefillsTheInformationAndOpensTheLevelUpOnTop) {
    BuildCardPopups({"UIComponentPrefab/CardInfoSingleStatItem", "UIPrefab/KingdomCardInfoPopup", "UIPrefab/CardLevelUpPopup"},
                    R"({"name": "121_Info", "layout": "UIPrefab/KingdomCardInfoPopup"},
                       {"name": "29_LevelUp", "layout": "UIPrefab/CardLevelUpPopup"})");
    Open();
    auto card = view->kingdomCardDataList()[0];
    view->KingdomCardInfoButtonClickAction(card, nullptr, Type::kKingdomDonationForKing);
    auto* info = krov::PopupBase::GetPopup<krov::KingdomCardInfoPopup>(krov::UIPopupNo::kKingdomCardInfoPopup);
    ASSERT_TRUE(info->isOpen());
    sent.clear();
    // At kingdom level 1 there is still experience to gain, so the request goes out at once. At
    // the top level the same call asks a question first.
    view->KingdomCardUpgradeButtonClick(card);
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/card/level/up"});
    EXPECT_EQ(sent[0].body["tableNo"], 101);
    auto* levelUp = krov::PopupBase::GetPopup(krov::UIPopupNo::kCardLevelUpPopup);
    // The level-up popup has to wait for the server's word: it is still closed after the request
    // and opens with the reply.
    EXPECT_FALSE(levelUp->isOpen());
    Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 2, "quantity": 0}]})");
    // The popup was filled with the level 1 card and must now hold the one from the reply. Its
    // item type is kept, since the reply says nothing about where the popup was opened from.
    ASSERT_NE(info->cardData(), nullptr);
    EXPECT_EQ(info->cardData()->level(), 2);
    EXPECT_EQ(info->currentItemType(), Type::kKingdomDonationForKing);
    EXPECT_TRUE(levelUp->isOpen());
    EXPECT_TRUE(info->isOpen()) << "the level-up opens on top";
    krov::PopupBase::DestroyAllView();
}

TEST_F(KingdomCardListViewTest, ClickingTheSelectedCardAgainKeepsItSelected) {
    Open();
    auto* item = view->kingdomCardInfoItemList()[0].get();
    item->SelectCurrent();
    view->SelectCardItem();
    item->SelectCurrent();
    view->SelectCardItem();
    EXPECT_EQ(view->currentSelectItem(), item);
    EXPECT_TRUE(item->isSelected());
}

TEST_F(KingdomCardListViewTest, TheKingsDisabledLikeResetToastsAndSendsNothing) {
    Open();
    auto* disabled = view->gameObject().Find("4_LikeReset/2_ResetDisable");
    ASSERT_TRUE(disabled->activeSelf()) << "no card has likes";
    EXPECT_FALSE(view->gameObject().Find("4_LikeReset/1_Reset")->activeSelf());
    sent.clear();
    // The disabled look is a working button of its own, which explains itself with a toast instead
    // of ignoring the click.
    disabled->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI852"});
    EXPECT_TRUE(sent.empty());
}

TEST_F(KingdomCardListViewTest, ADukeWithTheUpgradeRightSeesUpgradesButIsRefused) {
    // The Duke's rank is put both into the pool and into the reply, so the page sees the same rank
    // whichever record it reads.
    Pool(5);
    Open(5);
    // What is drawn goes by the upgrade right, which a Duke holds, while sending the upgrade is
    // kept for the King. On this page the like reset is the King's as well, so neither of its two
    // forms is shown; the shop page decides that by the right instead.
    EXPECT_EQ(view->kingdomCardInfoItemList()[0]->currentItemType(), Type::kKingdomDonationForKing);
    EXPECT_FALSE(view->gameObject().Find("4_LikeReset/1_Reset")->activeSelf());
    EXPECT_FALSE(view->gameObject().Find("4_LikeReset/2_ResetDisable")->activeSelf());
    sent.clear();
    view->KingdomCardUpgradeButtonClick(view->kingdomCardDataList()[0]);
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
    EXPECT_TRUE(sent.empty());
}

TEST_F(KingdomCardListViewTest, AKingdomWhoseExperienceCoversEveryLevelAsksBeforeEachUpgrade) {
    krov::RegisterViewComponents();
    CopyRepositoryLayout("UIPrefab/MessagePopup");
    Build(R"({"name": "UI Root"})");
    Open(6, 5);  // the top level: no experience is still needed
    sent.clear();
    // Kingdom level 5 has no further level to gain experience for, so the upgrade is held back
    // behind a question and the request leaves on its confirmation.
    view->KingdomCardUpgradeButtonClick(view->kingdomCardDataList()[0]);
    auto* question = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(sent.empty()) << "nothing before the answer";
    question->OkButtonClick();
    EXPECT_EQ(Paths(), std::vector<std::string>{"kingdom/card/level/up"});
}

// The card shop, opened as the kingdom main view's shop button opens it, with
// its purchase question. Kingdom level 4 opens cards 101 to 114; its camp
// (116) and guardian (115) are the kingdom's own and opened by no level.
class KingdomCardDetailViewTest : public KingdomCardsTest {
protected:
    KingdomCardDetailViewTest() {
        HoldGameRequests();
        CopyRepositoryLayout("UIPrefab/KingdomCardDetailView");
        CopyRepositoryLayout("UIPrefab/KingdomItemBuyPopup");
        engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "17_KingdomCardDetailView", "layout": "UIPrefab/KingdomCardDetailView"}]})");
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(views, nullptr));
        // The purchase question stands under number 197 here. The special popups use the same
        // layout under 198, and the number is what GetPopup tells them apart by.
        krov::PopupBase::InitializePopupBase(Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [
            {"name": "197_Buy", "layout": "UIPrefab/KingdomItemBuyPopup"}]})"));
        view = krov::ContentsUIBase::GetView<krov::KingdomCardDetailView>(krov::UIViewNo::kKingdomCardDetailView);
        view->Initialize();
    }
    ~KingdomCardDetailViewTest() override { krov::PopupBase::DestroyAllView(); }
    // Looked up on each call, so no pointer to the popup has to be kept by the fixture.
    krov::PopupBase* buyPopup() const { return krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomItemBuyPopup); }
    krov::KingdomCardDetailView* view = nullptr;
};

TEST_F(KingdomCardDetailViewTest, TheAcquirableCardsAreTheLevelCardsNotOwnedAndStartBelowTheOwnedRows) {
    // Nine cards are 101 to 109. Level 4 opens cards up to 114, so 110 to 114 remain, which makes
    // the five expected below.
    PoolOwning(6, 9);
    view->OpenView();
    EXPECT_TRUE(sent.empty()) << "the pooled record is enough";
    ASSERT_EQ(view->notFoundCardDataList().size(), 5u);
    for (const auto& card : view->notFoundCardDataList()) {
        EXPECT_GT(card->tableNo(), 109);
        EXPECT_LT(card->tableNo(), 115) << "the camp and the guardian are not for sale";
    }
    // The distance is measured in the grid's own cell height, so it follows the layout. Nine cards
    // at four to a line fill two rows and start a third, and y grows upward, which is why the
    // owned list's position is the larger one.
    const float cell = view->notFoundCardList()[0]->gameObject().parent()->GetComponent<engine::UIGrid>()->cellHeight;
    EXPECT_FLOAT_EQ(view->ownedCardListParent()->localPosition().y - view->notFoundCardListParent()->localPosition().y,
                    3 * cell) << "nine cards at four a line take three rows";

    // Sixteen cards reach from 101 to 116, so the kingdom's own guardian and camp are owned as
    // well and nothing is left to acquire. The empty list's parent is switched off and not left as
    // a bare heading.
    PoolOwning(6, 16);
    view->OpenView();
    EXPECT_TRUE(view->notFoundCardDataList().empty());
    EXPECT_FALSE(view->notFoundCardListParent()->activeSelf()) << "every level card is owned";
}

// The back button runs the back key, which closes the page as it closes any view (a page whose close ran
// its back button again never came back).
TEST_F(KingdomCardDetailViewTest, TheBackButtonClosesThePage) {
    PoolOwning(6, 1);
    view->OpenView();
    ASSERT_TRUE(view->gameObject().activeSelf());
    // The back key works on the current view, so the page has to be that view before the click
    // means anything.
    ASSERT_EQ(krov::ContentsUIBase::currentView(), view);
    view->BackButtonClick();
    EXPECT_FALSE(view->gameObject().activeSelf());
}

// The shop left while scrolled down comes back at its top, its clipped window with it.
TEST_F(KingdomCardDetailViewTest, AShopLeftScrolledDownReopensAtItsTop) {
    PoolOwning(6, 9);
    view->OpenView();
    // The page is given a second to settle before the helper notes its top position, so the
    // comparison is made against the resting place.
    Step(1);
    ExpectReopenedAtTop(*view, "10_DragPanel", [this] { view->OpenView(); });
}

// On the shop page the like reset goes by the LikeReset right, not by the King's rank: a Duke holds it, a
// Commander does not and is refused with UI string 418.
TEST_F(KingdomCardDetailViewTest, TheLikeResetGoesByTheRightNotByTheKingsRank) {
    krov::RegisterViewComponents();
    CopyRepositoryLayout("UIPrefab/MessagePopup");
    Build(R"({"name": "UI Root"})");
    const std::string liked = R"([{"tableNo": 101, "level": 1, "like": 2}])";
    // Member type 5 is the Duke and the card has 2 likes, the two things the enabled reset needs.
    // The pool is enough here, as the shop opens without a request.
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(5, 4, liked)), nullptr));
    view->OpenView();
    auto* reset = view->gameObject().Find("10_DragPanel/1_DeckBaseUI/4_LikeReset/1_Reset");
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->activeSelf()) << "a Duke holds the right and a card has likes";
    reset->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* question = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(question, nullptr);
    question->OkButtonClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "kingdom/card/like/reset");
    toasts.clear();
    Answer("{}");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI419"});

    // The same likes but member type 4, so it is the missing right alone that hides both forms of
    // the reset.
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(4, 4, liked)), nullptr));
    view->OpenView();
    EXPECT_FALSE(reset->activeSelf());
    EXPECT_FALSE(view->gameObject().Find("10_DragPanel/1_DeckBaseUI/4_LikeReset/2_ResetDisable")->activeSelf());
    sent.clear();
    toasts.clear();
    // The hidden button cannot be clicked, so the method is called directly: the right is checked
    // again there, and a refused call toasts and sends nothing.
    view->CardLikeResetButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
    EXPECT_TRUE(sent.empty());
}

TEST_F(KingdomCardDetailViewTest, ANonKingWithTheBuyRightSeesBuyButtonsThatDoNothing) {
    PoolOwning(5, 1);
    view->OpenView();
    auto* item = view->notFoundCardList()[0].get();
    EXPECT_EQ(item->currentItemType(), Type::kKingdomNotFoundForKing);
    // The item has the King's type because the right to buy shapes what is drawn. The click itself
    // is stopped by rank, so no question opens, and a confirmation made without a chosen card has
    // nothing to send either.
    item->BuyButtonClick();
    EXPECT_FALSE(buyPopup()->isOpen());
    view->KingdomCardBuy();
    EXPECT_TRUE(sent.empty());
}

TEST_F(KingdomCardDetailViewTest, TheKingConfirmsAGroupedPriceAndAConfirmationAfterARefillDoesNothing) {
    // Cell 3 is the price of acquiring a card of the row's rarity. With 1000 points in the kingdom
    // a Normal card at 900 can be paid and a Rare one at 12,345 cannot.
    EditRow("tabledata/512_KingdomUpgradeCost", 1, {{3, "900"}});
    EditRow("tabledata/512_KingdomUpgradeCost", 2, {{3, "12345"}});  // Rare cards cost more than the kingdom holds
    PoolOwning(6, 1);
    view->OpenView();
    // With just card 101 owned, the cards from 102 to 114 are on sale at level 4, so the search is
    // sure to find 103 and its result is used without a check.
    auto* rare = std::find_if(view->notFoundCardList().begin(), view->notFoundCardList().end(), [](const auto& item) {
        return item->cardData()->tableNo() == 103;
    })->get();
    EXPECT_EQ(rare->unlockCostLabel()->text(), "12,345");
    rare->BuyButtonClick();
    ASSERT_TRUE(buyPopup()->isOpen());
    const auto& texts = static_cast<krov::UIMultiPurposePopup*>(buyPopup())->multiPurposeObject()->labelList();
    EXPECT_EQ(texts[1]->text(), "12,345");
    view->KingdomCardBuy();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI702"}) << "the kingdom's points, not the user's";
    EXPECT_TRUE(sent.empty());

    // The item is looked up again for each click, because the refilling below draws the lists anew
    // and an item kept from before may then stand for another card.
    auto normal = [this] {
        return std::find_if(view->notFoundCardList().begin(), view->notFoundCardList().end(), [](const auto& item) {
            return item->cardData()->tableNo() == 102;
        })->get();
    };
    normal()->BuyButtonClick();
    // Refilling the lists drops the card the question was about, so the confirmation that follows
    // sends nothing. After SetUI and a new click the same confirmation goes through, which shows
    // that it was the refill and not the price that stopped it.
    view->SetData();  // a reply of this page refilled the lists meanwhile
    view->KingdomCardBuy();
    EXPECT_TRUE(sent.empty());
    view->SetUI();
    normal()->BuyButtonClick();
    view->KingdomCardBuy();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "kingdom/card/buy");
}

// A purchase confirmed after the player lost his kingdom (banished while the question was open, the page redrawn)
// sends nothing, even for a card its cost row prices at 0, where the purchase read the missing kingdom's number.
TEST_F(KingdomCardDetailViewTest, AConfirmationAfterTheKingdomIsGoneSendsNothing) {
    // A price of 0 passes any comparison with the kingdom's points, so the check of the stock
    // cannot be what stops the purchase. It has to be the missing kingdom itself.
    EditRow("tabledata/512_KingdomUpgradeCost", 1, {{3, "0"}});
    PoolOwning(6, 1);
    view->OpenView();
    auto* normal = std::find_if(view->notFoundCardList().begin(), view->notFoundCardList().end(), [](const auto& item) {
        return item->cardData()->tableNo() == 102;
    })->get();
    normal->BuyButtonClick();
    ASSERT_TRUE(buyPopup()->isOpen());
    // The kingdom is taken away while the question is open and the page is redrawn, but the popup
    // is not closed, so the confirmation arrives without a kingdom to buy for.
    krov::StorageUser::instance().ClearKingdomData();
    view->SetUI();
    view->KingdomCardBuy();
    EXPECT_TRUE(sent.empty());
}

TEST_F(KingdomCardDetailViewTest, AnUpgradeWithoutTheKingdomsLevelRowStopsBeforeAnyRequest) {
    // Level 99 has no row in the kingdom's level table. The page still lists the owned card, but
    // an upgrade needs that row to judge the kingdom's experience, so it ends there without a
    // toast or a request.
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(KingdomJson(6, 99)), nullptr));
    view->OpenView();
    ASSERT_EQ(view->ownedCardDataList().size(), 1u);
    view->KingdomCardUpgradeButtonClick(view->ownedCardDataList()[0]);
    EXPECT_TRUE(toasts.empty()) << "no upgrade limit to speak of";
    EXPECT_TRUE(sent.empty());
}

// The specials of card 101 (its base form, 106 and the worn 112) seen from
// the kingdom card page's special button.
class KingdomCardSpecialPopupTest : public KingdomCardListViewTest {
protected:
    KingdomCardSpecialPopupTest() {
        krov::RegisterBattleViewComponents();
        krov::RegisterShopComponents();
        for (const char* path : {"ListItem/SpecialTypeItem", "UIComponentPrefab/InGameUnitPreview",
                                 "ListItem/SpecialListItemNormal", "ListItem/SpecialListItemFusionSpecial",
                                 "UIPrefab/KingdomCardSpecialInfoPopup", "UIPrefab/KingdomItemBuyPopup"})
            CopyRepositoryLayout(path);
        // Gives card 101 two kinds of special in cells 2 and 4 and its two forms, 106 and 112, in
        // cells 11 and 14; -1 marks the cells that are not used. Kinds and forms have to be equal
        // in number, or the row is left out when the table is read.
        EditRow("tabledata/58_CardSpecial", 101,
                {{2, "1"}, {4, "1"}, {6, "-1"}, {8, "-1"}, {10, "0"}, {11, "106"}, {12, "7"}, {13, "1"}, {14, "112"},
                 {15, "-1"}, {16, "-1"}, {17, "-1"}, {18, "-1"}, {19, "-1"}, {20, "-1"}, {21, "-1"}});
        EditRow("tabledata/51_Card", 101, {{10, "101"}});
        // The purchase question uses the shop's layout under number 198, the number the special
        // popups look it up by.
        krov::PopupBase::InitializePopupBase(Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [
            {"name": "123_Special", "layout": "UIPrefab/KingdomCardSpecialInfoPopup"},
            {"name": "198_Buy", "layout": "UIPrefab/KingdomItemBuyPopup"}]})"));
    }
    // Takes the first card of the page, so the page has to be opened first. The popup is fetched
    // again by number and returned whether or not it opened, so callers check isOpen themselves.
    krov::KingdomCardSpecialInfoPopup* OpenSpecials() {
        view->KingdomCardSpecialButtonClickAction(view->kingdomCardDataList()[0]);
        return krov::PopupBase::GetPopup<krov::KingdomCardSpecialInfoPopup>(krov::UIPopupNo::kKingdomCardSpecialInfoPopup);
    }
    // Does what a tap does: the item becomes the current slot and then its click handler runs,
    // which is what makes the popup take over the selection. Cells that are switched off are
    // passed over, and false means that the form is not listed.
    static bool Select(krov::KingdomCardSpecialInfoPopup* popup, int tableNo) {
        for (auto& item : popup->currentPage()->specialListItemBaseList())
            if (item->gameObject().activeSelf() && item->specialCardTableNo() == tableNo) {
                item->SelectCurrent();
                item->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
                return true;
            }
        return false;
    }
    ~KingdomCardSpecialPopupTest() override {
        // The current slot is static and points at an item of the popup. It is reset before the
        // popups are destroyed, so it is not left pointing at a destroyed item.
        krov::SlotItemBase::ResetCurrent();
        krov::PopupBase::DestroyAllView();
    }
};

TEST_F(KingdomCardSpecialPopupTest, AKingdomCardWithoutSpecialsListsItselfOwnedAndInUseWithNothingToApplyOrBuy) {
    Open();
    view->KingdomCardSpecialButtonClickAction(view->kingdomCardDataList()[0]);
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomCardSpecialInfoPopup>(krov::UIPopupNo::kKingdomCardSpecialInfoPopup);
    ASSERT_TRUE(popup->isOpen());
    ASSERT_EQ(popup->specialDataList().size(), 1u);
    bool owned = false, used = false;
    // SetSpecialInfo answers through its two reference arguments. The same variables are used for
    // both calls, so the second one must set them back to false and cannot just leave them alone.
    popup->SetSpecialInfo(101, owned, used);
    EXPECT_TRUE(owned && used);
    popup->SetSpecialInfo(112, owned, used);
    EXPECT_FALSE(owned || used) << "the kingdom owns no other form";
    EXPECT_FALSE(popup->gameObject().Find("21_Buy")->activeSelf());
    auto* page = popup->currentPage();
    ASSERT_NE(page, nullptr);
    std::vector<int> listed;
    for (auto& item : page->specialListItemBaseList())
        if (auto* normal = dynamic_cast<krov::SpecialListItemNormal*>(item.get()); normal && normal->gameObject().activeSelf()) {
            listed.push_back(normal->specialCardTableNo());
            // activeInHierarchy is asked here because these buttons may be on by themselves under
            // a parent that is off. What matters is whether the player can see them.
            EXPECT_FALSE(normal->applyButton()->activeInHierarchy()) << normal->specialCardTableNo();
            EXPECT_FALSE(normal->purchaseButton()->activeInHierarchy()) << normal->specialCardTableNo();
        }
    // The order is part of the check: the base form comes first, followed by the linked forms as
    // the special row lists them.
    EXPECT_EQ(listed, (std::vector<int>{101, 106, 112}));
}

// A special row naming four kinds for its two forms is bad table data: the
// row is left out, so the popup never lists a card 0 without a base card.
TEST_F(KingdomCardSpecialPopupTest, ASpecialRowWhoseKindsAndFormsDoNotPairListsNoCardWithoutABase) {
    EditRow("tabledata/58_CardSpecial", 101, {{6, "1"}, {8, "3"}});
    // The capture has to exist before the popup reads the special row, since the complaint is
    // logged when the row is turned down.
    engine::LogCapture log;
    Open();
    auto* popup = OpenSpecials();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_TRUE(log.Contains("specialTypeList.Count value is not equal to specialUnitLinkList.Count value."));
    for (auto& item : popup->currentPage()->specialListItemBaseList())
        if (item->gameObject().activeSelf()) {
            EXPECT_NE(item->specialCardTableNo(), 0);
        }
}

// Kingdom card 102's slot takes cards 103 and 104; the shipped price of a
// slot form is 200 kingdom points.
class KingdomCardSlotSpecialPopupTest : public KingdomCardsTest {
protected:
    KingdomCardSlotSpecialPopupTest() {
        krov::RegisterBattleViewComponents();
        krov::RegisterShopComponents();
        HoldGameRequests();
        for (const char* path : {"UIComponentPrefab/InGameUnitPreview", "ListItem/SpecialListItemSlotSpecial",
                                 "UIPrefab/KingdomCardSlotSpecialInfoPopup", "UIPrefab/KingdomItemBuyPopup",
                                 "UIPrefab/KingdomCardInfoPopup"})
            CopyRepositoryLayout(path);
        // Three popups share one root: the slot popup under test, its purchase question, and the
        // information popup whose slot button one of the tests presses.
        krov::PopupBase::InitializePopupBase(Build(R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [
            {"name": "121_Info", "layout": "UIPrefab/KingdomCardInfoPopup"},
            {"name": "124_Slot", "layout": "UIPrefab/KingdomCardSlotSpecialInfoPopup"},
            {"name": "198_Buy", "layout": "UIPrefab/KingdomItemBuyPopup"}]})"));
    }
    ~KingdomCardSlotSpecialPopupTest() override {
        krov::SlotItemBase::ResetCurrent();
        krov::PopupBase::DestroyAllView();
    }
    // Pools a kingdom with cards 102 and 101 and the given points, then shows card 102's slot. It
    // can be called again on an open popup to refill it with another stock, as the price test does
    // with 199 and then 200.
    krov::KingdomCardSlotSpecialInfoPopup* Open(int kingdomPoints) {
        pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(
                                  R"({"kingdomNo": 1, "level": 1, "members": [{"userNo": 7, "type": 6, "joinTime": "1000"}],
                                      "cards": [{"tableNo": 102, "level": 1}, {"tableNo": 101, "level": 1}],
                                      "wealth": [{"tableNo": 8, "quantity": )" + std::to_string(kingdomPoints) + "}]}"),
                                  nullptr));
        auto* popup = krov::PopupBase::GetPopup<krov::KingdomCardSlotSpecialInfoPopup>(krov::UIPopupNo::kKingdomCardSlotSpecialInfoPopup);
        popup->OpenDefaultPopup();
        popup->SetData(pool().GetKingdomData(1), krov::kingdom_cards::MakeCard(102, 1, 0, 0, 102), false);
        return popup;
    }
    // Selects a listed form the way a tap does, marking it current before its click handler runs.
    // It searches the slot page and returns the item, or null when the form is not on show.
    static krov::SpecialListItemBase* Select(krov::KingdomCardSlotSpecialInfoPopup* popup, int tableNo) {
        for (auto& item : popup->slotPage()->specialListItemBaseList())
            if (item->gameObject().activeSelf() && item->specialCardTableNo() == tableNo) {
                item->SelectCurrent();
                item->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
                return item.get();
            }
        return nullptr;
    }
};

TEST_F(KingdomCardSlotSpecialPopupTest, TheCardPagesInfoPopupShowsTheSlotButtonButGivesItNothingToOpen) {
    EditRow("tabledata/51_Card", 102, {{11, "102"}});  // its slot special
    // The edited cell gives card 102 its slot special. The reset makes the tables be read again,
    // so that the edit is seen even if the card table was loaded before.
    Reset();
    // Called for its side effect of pooling a kingdom that owns card 102. The slot popup is closed
    // again at once, so that the check at the end can tell whether the slot button opened it.
    Open(1000)->ClosePopup();
    engine::Prefab prefab("Views", R"({"name": "3_ContentsView", "children": [
        {"name": "16_KingdomCardListView", "layout": "UIPrefab/KingdomCardListView"}]})");
    krov::ContentsUIBase::InitializeAllView(engine().Instantiate(prefab, nullptr));
    auto* view = krov::ContentsUIBase::GetView<krov::KingdomCardListView>(krov::UIViewNo::kKingdomCardListView);
    view->Initialize();
    view->OpenView();
    // The card is taken from the kingdom but no costume slot is passed along. The button still
    // shows, because it goes by the card's special, and a press then has no slot to open and
    // leaves the information popup where it was.
    view->KingdomCardInfoButtonClickAction(pool().GetKingdomData(1)->GetKingdomCardData(102), nullptr,
                                           Type::kKingdomDonationForKing);
    auto* info = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomCardInfoPopup);
    ASSERT_TRUE(info->isOpen());
    engine::GameObject* slotButton = info->gameObject().Find("5_Buttons/2_Slot");
    ASSERT_TRUE(slotButton->activeSelf()) << "card 102 has a slot special";
    EXPECT_FALSE(info->gameObject().Find("5_Buttons/3_Fusion")->activeInHierarchy());
    slotButton->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomCardSlotSpecialInfoPopup)->isOpen());
    EXPECT_TRUE(info->isOpen());
}

TEST_F(KingdomCardSlotSpecialPopupTest, OnlyTheCardItselfIsOwnedWhenTheKingdomLacksTheSlotsCards) {
    auto* popup = Open(1000);
    // The slot could take 103 and 104 as well, but the kingdom owns neither, so the popup's own
    // list comes down to card 102.
    ASSERT_EQ(popup->cardList().size(), 1u);
    bool owned = false, used = false;
    popup->SetSpecialInfo(102, owned, used);
    EXPECT_TRUE(owned);
    for (int other : {103, 104}) {
        popup->SetSpecialInfo(other, owned, used);
        EXPECT_FALSE(owned) << other;
    }
}

TEST_F(KingdomCardSlotSpecialPopupTest, APriceInKingdomPointsIsComparedWithTheKingdomsStock) {
    // The player himself is given far more points than the price, so a purchase that looked at the
    // wrong stock would go through and fail the test. The kingdom's 199 is one short of 200.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::KingdomPoint, 100000);
    auto* popup = Open(199);
    ASSERT_NE(Select(popup, 103), nullptr);
    EXPECT_TRUE(popup->gameObject().Find("21_Buy")->activeSelf()) << "a form the kingdom lacks, for the King";
    popup->SpecialBuyButtonClick();
    auto* confirm = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomSpecialBuyPopup);
    ASSERT_TRUE(confirm->isOpen());
    popup->KingdomCardSpecialBuy();
    EXPECT_TRUE(sent.empty()) << "the player's own points do not count";
    ASSERT_EQ(toasts.size(), 1u);
    // Just the beginning of the toast is compared, so further text may follow string 702.
    EXPECT_EQ(toasts[0].rfind("UI702", 0), 0u);

    // With exactly 200 points the purchase is paid. The form has to be selected again, because
    // opening the popup anew filled it afresh.
    popup = Open(200);
    ASSERT_NE(Select(popup, 103), nullptr);
    popup->KingdomCardSpecialBuy();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "kingdom/costume/buy");
}

}  // namespace kingdom_cards_test

namespace kingdom_cards_test {

// The buy button never shows, yet the purchase steps stand ready: the shipped
// price of a normal special is 100 kingdom points.
TEST_F(KingdomCardSpecialPopupTest, APurchaseAsksForTheBuyRightAndIsPaidFromTheKingdomsPoints) {
    Open(1);  // a plain member, without the right
    auto* popup = OpenSpecials();
    ASSERT_TRUE(Select(popup, 112));
    // The right is checked at the button already, so a member without it gets the toast and the
    // question does not open.
    popup->SpecialBuyButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
    auto* confirm = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomSpecialBuyPopup);
    EXPECT_FALSE(confirm->isOpen());

    // The popup is closed and the page opened again as King, because the rank comes with the
    // kingdom's record. The pointer to the question stays valid, since popups are hidden and not
    // destroyed when closed.
    popup->ClosePopup();
    Open();
    popup = OpenSpecials();
    ASSERT_TRUE(Select(popup, 112));
    sent.clear();
    popup->SpecialBuyButtonClick();
    ASSERT_TRUE(confirm->isOpen());
    EXPECT_EQ(static_cast<krov::UIMultiPurposePopup*>(confirm)->multiPurposeObject()->labelList()[1]->text(), "100");
    popup->KingdomCardSpecialBuy();
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/costume/buy"});
    // The request names the form that is bought, 112, and not the base card 101 it belongs to.
    EXPECT_EQ(sent[0].body["tableNo"], 112);
}

// Applying a special needs the DeckSetting right (UI string 418 without it) and sends the card and the special;
// a price the kingdom's points do not cover is refused with UI string 702 and the failure sound, unsent.
TEST_F(KingdomCardSpecialPopupTest, ApplyingNeedsTheDeckRightAndAPriceAboveTheStockIsRefused) {
    Open(1);  // waiting to join: no right at all
    auto* popup = OpenSpecials();
    sent.clear();
    toasts.clear();
    // Applying takes the form's number directly, so no item has to be selected first. Without the
    // right it ends in the toast and nothing is sent.
    popup->ApplySpecial(112);
    EXPECT_EQ(toasts, std::vector<std::string>{"UI418"});
    EXPECT_TRUE(sent.empty());
    popup->ClosePopup();

    Open();
    popup = OpenSpecials();
    sent.clear();
    popup->ApplySpecial(112);
    ASSERT_EQ(Paths(), std::vector<std::string>{"kingdom/costume/use"});
    EXPECT_EQ(sent[0].body["originalCardTableNo"], 101);
    EXPECT_EQ(sent[0].body["costumeCardTableNo"], 112);
    // The request is answered before the popup is closed, so no reply is still outstanding when
    // the next part of the test starts.
    Answer(R"({"kingdomCostumes": [{"cardTableNo": 112, "used": true}]})");
    popup->ClosePopup();

    // The third part lowers the kingdom's stock to 50, by patching the same 16 characters of JSON
    // as the popup cases do, and redraws the page from the pool without another request.
    std::string poor = KingdomJson(6);
    poor.replace(poor.find(R"("quantity": 1000)"), 16, R"("quantity": 50)");
    pool().AddKingdomData(krov::KingdomData::ConvertToData(HTTPResponse::Parse(poor), nullptr));
    view->RefreshView();
    popup = OpenSpecials();
    ASSERT_TRUE(Select(popup, 112));
    sent.clear();
    toasts.clear();
    // The button still opens the question, and the price is compared with the stock on the
    // confirmation. That is where string 702 comes from and why nothing is sent.
    popup->SpecialBuyButtonClick();
    popup->KingdomCardSpecialBuy();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("UI702", 0), 0u);
    EXPECT_TRUE(sent.empty()) << "50 kingdom points do not pay 100";
}

TEST_F(KingdomCardSlotSpecialPopupTest, TheSlotsAlternateCardIsTheOneInUse) {
    auto* popup = Open(1000);
    auto kingdom = pool().GetKingdomData(1);
    // Card 103 has to belong to the kingdom before the slot is built, since the slot's list takes
    // both cards from the kingdom's own records.
    kingdom->AddKingdomCardData(std::make_shared<krov::KingdomCardData>(103, 1, 0, 0));
    krov::OrderedMap<uint64_t, std::shared_ptr<krov::CardSlotData>> slots;
    // The slot is kept under its main card's number, 102, with that card first and the alternate
    // second.
    slots.Add(102, std::make_shared<krov::CardSlotData>(krov::CardDataList{kingdom->GetKingdomCardData(102),
                                                                           kingdom->GetKingdomCardData(103)}));
    kingdom->SetKingdomCardSlotDataDictionary(std::move(slots));
    // Open filled the popup before the slot existed, so it is filled again to pick up the slot and
    // the additional card.
    popup->SetData(kingdom, krov::kingdom_cards::MakeCard(102, 1, 0, 0, 102), false);
    struct Case {
        int tableNo;
        bool owned, used;
    };
    auto check = [popup](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            bool owned = false, used = false;
            popup->SetSpecialInfo(c.tableNo, owned, used);
            EXPECT_EQ(owned, c.owned) << c.tableNo;
            EXPECT_EQ(used, c.used) << c.tableNo;
        }
    };
    // The alternate, 103, is the one in use, so 102 is owned without being used, and 104, which
    // the kingdom lacks, is neither.
    check({Case{102, true, false}, Case{103, true, true}, Case{104, false, false}});
    // Owned and used both go by the number the card shows, so a card wearing
    // another form answers to that form.
    kingdom->GetKingdomCardData(103)->SetSpecialData(113);
    // The popup is not filled again after the card changes its form, so it has to read the live
    // record. Card 103 now shows as 113, which takes over both answers, and its own number counts
    // as neither owned nor used.
    check({Case{113, true, true}, Case{103, false, false}});
}

}  // namespace kingdom_cards_test
