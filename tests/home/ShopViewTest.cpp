/*
 * Runs the shop inside the shipped Lobby scene against altered table rows, prepared server replies
 * and a fixed clock, and checks what is drawn, sent, told and sounded. The base fixture sets
 * sheets and clock before the lobby loads; the later fixtures add adverts, a single card slot and
 * special offers on top of it. Data reaches the shop through the storage singletons and is drawn
 * on opening or on SetData, clicks leave requests in paths and bodies, and Answer and Step carry
 * the replies and the time forward. Tests that install a rules state source or a wealth request
 * take it out again.
 */
#include "LobbyHomeFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "net/http/HTTPHandlerBase.h"
#include "net/http/UserRequests.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/MessagePopup.h"
#include "framework/PlatformGameHooks.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TapjoyHelper.h"
#include "framework/VideoAdsHelper.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "home/TemporaryPack.h"
#include "lobby/topbar/FixedUI.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "platform/OfferwallService.h"
#include "platform/RewardedVideoService.h"
#include "platform/Store.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "shop/ShopCardSlotItem.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopView.h"
#include "shopviews/ShopSpecialItems.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/StorageUserHooks.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "support/TutorialStateStub.h"
#include "tables/battle/CardTables.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/CardGauges.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using Category = krov::ShopView::ShopCategory;
using krov::ShopView;
using krov::UIPopupNo;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

// Renewal and expiry times in the tests are offsets from this instant. Its day of the month, 26,
// is also the entrance day the first shop test expects, so moving the constant to another day
// changes that expectation too.
constexpr int64_t kNowMs = 1'798'286'400'000;  // 2026-12-26 12:00:00 UTC

// The shipped Lobby scene with the Prologue tier row offering gold 7 and 8,
// candy 15 (first-purchase 17, once a period) and boosters 19 and 20 (the
// second raised by 5, the first by a negative increase that leaves it).
class ShopViewTest : public LobbyHomeFixture {
protected:
    ShopViewTest() {
        for (const char* path : {"UIPrefab/ShopView.json", "UIPrefab/ShopBuyPackagePopup.json",
                                 "UIPrefab/ShopBuyBoosterPackPopup.json", "ListItem/ShopWealthItem.json",
                                 "ListItem/ShopBoosterPackItem.json", "ListItem/ShopBuffItem.json",
                                 "ListItem/ShopCardSlotItem.json", "UIPrefab/TemporaryPack.json",
                                 "UIUnitCard/SummonCard.json", "UIComponentPrefab/CardInfoGauge.json"})
            UseShippedData(path);
        // Copying row 1 onto itself changes the named columns and keeps the rest, which is why the
        // shipped coupon columns still give three packs. A column of -1 offers nothing: gold 7, 8
        // and -1 make two slots.
        CopySheetRow("301_LadderTier", 1, 1,
                     {{"shopGoldFixedData1", "7"}, {"shopGoldFixedData2", "8"}, {"shopGoldFixedData3", "-1"},
                      {"shopCandyFixedData1", "15"}, {"shopCandyFixedData2", "-1"}, {"shopCandyFixedData3", "-1"},
                      {"shopCandyFirstPurchaseData1", "17"}, {"shopCandyFirstPurchaseData2", "-1"},
                      {"shopBoosterFixedData1", "19"}, {"fixedDataIncrease1", "-2"}, {"shopBoosterFixedData2", "20"},
                      {"fixedDataIncrease2", "5"}});
        // Wall clock and lobby server time are set to the same instant, the clock first. Tests
        // that later move only the wall clock count on the server time moving along with it.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    }

    // Loads a lobby and enters the shop as a player does, with the home view's button. Replies
    // still waiting from an earlier lobby are dropped first, and whatever the opening asks for is
    // answered with an empty object until nothing waits. paths and bodies are emptied last, so a
    // test sees only the requests it causes itself. A test that calls this again gets a newly
    // loaded lobby and has to fetch the shop and its slots anew. The result is null when the view
    // is no ShopView.
    ShopView* OpenShop() {
        pending.clear();
        LoadLobby();
        Answer("{}");
        Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/14_Shop")
            ->GetComponent<engine::UIButton>()
            ->OnPointerClick();
        Step();
        while (!pending.empty()) Answer("{}");
        paths.clear();
        bodies.clear();
        return dynamic_cast<ShopView*>(View(UIViewNo::kShopView));
    }
    // Goes by the slot's own active flag, so slots inside a hidden panel still count. The order of
    // the item list is kept, which lets tests index products in the order of the tier row. With
    // nothing shown the result is empty, and a caller's at(0) throws.
    static std::vector<krov::ShopItemBase*> ShownSlots(const ShopView& shop, Category category) {
        std::vector<krov::ShopItemBase*> shown;
        for (auto* slot : shop.categoryPart(category)->itemList())
            if (slot->gameObject().activeSelf()) shown.push_back(slot);
        return shown;
    }
    // Writes to the storage without drawing: a test whose shop is already open calls SetData
    // afterwards. The JSON is the bare shop object, while a reply to user/shop wraps the same
    // object in a "shop" key.
    static void SetShop(const std::string& json) {
        krov::StorageShop::instance().SetShopData(krov::HTTPResponse::Parse(json), true);
    }
    // One entry of the card list. The table number doubles as idx, the renewal time is written as
    // a string of UTC milliseconds, and nothing has been bought yet. Product type 3 is a card, 1
    // is gold and 2 is candy, so CardSlot(7, t, 1, 5'000) offers 5,000 gold as product 7 for a
    // price of 100. Card row 101 is written for every type.
    static std::string CardSlot(int tableNo, int64_t refreshMs, int productType = 3, int count = 2) {
        return R"({"tableNo":)" + std::to_string(tableNo) + R"(,"buyCount":0,"nextRefreshTime":")" +
               std::to_string(refreshMs) + R"(","idx":)" + std::to_string(tableNo) +
               R"(,"count":)" + std::to_string(count) + R"(,"priceType":1,"price":100,"productType":)" +
               std::to_string(productType) + R"(,"cardTableNo":101,"rarity":1})";
    }
    void Press(krov::ShopItemBase* slot) {
        slot->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    }
    // Writes the text to the base sheet and the Korean one, so it is found in whichever of the two
    // is read. The base sheet calls the column uIString, the localized one text; the slash in the
    // localized path tells them apart.
    void AddUIString(int no, const std::string& text) {
        for (const char* sheet : {"1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            CopySheetRow(sheet, 1, no, {{std::string(sheet).find('/') == std::string::npos ? "uIString" : "text", text}});
    }
    int Price(int shopItemPackNo) const { return krov::TableShopItemPack::GetData(shopItemPackNo)->wealthValue(); }
    // An effect sound the bundles hold under "effectsound/" alone.
    void AddBundleEffectSound(const std::string& name) { dataDir().Write("effectsound/" + name + ".clip", "length=1"); }
    // Counts the plays of one clip since the events were last cleared. Tests either clear the list
    // before the action or compare with a count taken before it, and run StepClocks first so that
    // the sound of the action is in the list.
    int Plays(const std::string& clip) {
        int plays = 0;
        for (const auto& event : engine().audio().events())
            plays += event.kind == engine::AudioEvent::Play && event.clip == clip ? 1 : 0;
        return plays;
    }
};

TEST_F(ShopViewTest, TheHomeShopButtonOpensTheShopBuiltFromTheTierRow) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr) << "view 51 of the shipped Lobby scene is the shop";
    EXPECT_EQ(krov::ContentsUIBase::currentView(), shop);
    auto* temporaryPack = Find("3_ContentsView/99_ContentsMainView/2002_TemporaryPack")->GetComponent<krov::TemporaryPack>();
    ASSERT_NE(temporaryPack, nullptr) << "the home view's temporary pack overlay";
    EXPECT_FALSE(temporaryPack->isOpen()) << "no pack held";
    // The preference key ends in the user number and the value is the day of the month of the
    // fixed clock.
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("shopEntranceDay" + std::to_string(lobbytest::kUserNo)), 26);

    EXPECT_TRUE(shop->categoryPart(Category::kCoupon)->rootObject()->activeSelf()) << "the shipped coupon packs";
    EXPECT_TRUE(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/1_Coupon")->activeSelf());
    const auto coupons = ShownSlots(*shop, Category::kCoupon);
    ASSERT_EQ(coupons.size(), 3u);
    EXPECT_EQ(coupons[0]->shopItemPackTableData()->no(), 34);
    EXPECT_EQ(ShownSlots(*shop, Category::kGold).size(), 2u);
    const auto boosters = ShownSlots(*shop, Category::kBoosterPack);
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters[0]->wealthValue(), Price(19)) << "a negative increase leaves the price";
    EXPECT_EQ(boosters[1]->wealthValue(), Price(20) + 5);

    // This test gives no card list, so the countdown shows a dash and stands still, and the card
    // panel and its tab are hidden together.
    EXPECT_EQ(shop->newCardAppearTimerLabel()->text(), "-");
    EXPECT_FALSE(shop->newCardAppearTimer()->isPlayTimer());
    EXPECT_FALSE(shop->categoryPart(Category::kCardSlot)->rootObject()->activeSelf());
    EXPECT_FALSE(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/6_CardSlot")->activeSelf());

    // A second drawing has to start from the table price again. Adding to the price already shown
    // would make Price(20) + 10 here.
    shop->SetData();
    EXPECT_EQ(ShownSlots(*shop, Category::kBoosterPack)[1]->wealthValue(), Price(20) + 5) << "increases never add up";
}

TEST_F(ShopViewTest, TheTermsButtonOpensTheShoppingTermsOfTheCurrentLanguage) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The list of opened pages is static and may already hold some, so the test compares with the
    // length before the click.
    const size_t opened = platform::Browser::openedURLs().size();
    Find("3_ContentsView/51_ShopView/100_Directing/11_Terms/Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(platform::Browser::openedURLs().size(), opened + 1);
    EXPECT_EQ(platform::Browser::openedURLs().back(), "https://krov.example/ko/shop-terms");
}

// The candy panel's offerwall button: shown while the offerwall has content;
// once the offerwall closes and the account's wealth is read again, the candy
// flies from the button into the top bar.
TEST_F(ShopViewTest, TheCandyPanelsOfferwallShowsWhileItHasContentAndItsRewardFliesFromIt) {
    // Installs the request that goes through the game API, so that reading the wealth again shows
    // up in paths as user/wealth. The last line of the test takes it out again.
    krov::UserWealthRequest::Install(std::make_shared<krov::WealthRequestOfGameApi>());
    std::vector<std::pair<engine::Vec3, krov::GrantTopBarLink::Part>> gains;
    krov::GrantTopBarLink::ShowGain::Install(
        [&gains](engine::Vec3 start, krov::GrantTopBarLink::Part part) { gains.emplace_back(start, part); });
    const std::string placement = krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME;
    auto& offerwall = platform::OfferwallService::Current();
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    engine::GameObject* button = Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop/1_Parts/5_Candy/2_Offerwall");
    EXPECT_FALSE(button->activeSelf()) << "no content yet";

    // Back home, where the offerwall finds content, and into the shop again.
    offerwall.SetContentAvailable(placement, true);
    offerwall.NotifyRequestSuccess(placement);
    Find("3_ContentsView/51_ShopView/100_Directing/99_Back/Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    EXPECT_EQ(krov::ContentsUIBase::currentView(), View(UIViewNo::kContentsMainView));
    Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/14_Shop")->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    ASSERT_EQ(krov::ContentsUIBase::currentView(), shop);
    ASSERT_TRUE(button->activeInHierarchy());
    button->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_FALSE(offerwall.shownPlacements().empty());
    EXPECT_EQ(offerwall.shownPlacements().back(), placement);

    while (!pending.empty()) Answer("{}");
    paths.clear();
    offerwall.NotifyContentDismiss(placement);
    EXPECT_TRUE(gains.empty()) << "nothing before the account's wealth is read again";
    ASSERT_EQ(paths, std::vector<std::string>{"user/wealth"});
    // The closing of the offerwall sends only the request; the flight waits for this reply, which
    // gives the quantity 59 for entry 2. The gain has to start at the button and go to the candy
    // part of the top bar.
    Answer(R"({"wealth":[{"tableNo":2,"quantity":59}]})");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].first, button->position());
    EXPECT_EQ(gains[0].second, krov::GrantTopBarLink::Part::kCandy);
    krov::UserWealthRequest::Install(nullptr);
}

// Opening the shop shows the offerwall button when the offerwall has content;
// an opening without content leaves the button as it was.
TEST_F(ShopViewTest, AnOpeningWithoutOfferwallContentLeavesTheButtonShown) {
    const std::string placement = krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME;
    auto& offerwall = platform::OfferwallService::Current();
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    engine::GameObject* button = Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop/1_Parts/5_Candy/2_Offerwall");
    engine::UIButton* back = Find("3_ContentsView/51_ShopView/100_Directing/99_Back/Button")->GetComponent<engine::UIButton>();
    engine::UIButton* shopButton =
        Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/14_Shop")->GetComponent<engine::UIButton>();
    // Gives back a bool because an ASSERT inside a lambda would leave only the lambda; the
    // ASSERT_TRUE around each call is what ends the test when the shop did not open again.
    const auto reopen = [&] {
        back->OnPointerClick();
        Step();
        shopButton->OnPointerClick();
        Step();
        return krov::ContentsUIBase::currentView() == shop;
    };
    offerwall.SetContentAvailable(placement, true);
    offerwall.NotifyRequestSuccess(placement);
    ASSERT_TRUE(reopen());
    ASSERT_TRUE(button->activeSelf());

    // Availability ends while the button is already shown. The assertion after it makes sure the
    // next opening really runs without content, since otherwise the last check would prove
    // nothing.
    offerwall.NotifyRequestFailure(placement, "no fill");
    ASSERT_FALSE(krov::TapjoyHelper::instance()->isAbleTapjoy());
    ASSERT_TRUE(reopen());
    EXPECT_TRUE(button->activeSelf());
}

// The panels stand in the template's child order: a buff panel placed before
// the coupon panel keeps its place, and the coupon panel is laid out after it.
TEST_F(ShopViewTest, ThePanelsStandInTheTemplatesChildOrder) {
    const std::string path = dataDir().path() + "/UIPrefab/ShopView.json";
    // ordered_json keeps the keys in the order they were read, so apart from formatting the
    // rewritten template differs from the shipped one only in the two swapped panels.
    nlohmann::ordered_json view = nlohmann::ordered_json::parse(std::ifstream(path));
    // Returns a reference into the parsed tree, so the swap further down changes view itself. A
    // name that is not there throws, which fails the test instead of altering some other node.
    const auto child = [](nlohmann::ordered_json& parent, const std::string& name) -> nlohmann::ordered_json& {
        for (auto& c : parent["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error("no " + name);
    };
    auto& panels = child(child(child(view, "100_Directing"), "2_ScrollShop"), "1_Parts")["children"];
    ASSERT_EQ(panels[0]["name"], "1_Coupon");
    std::swap(panels[0], panels[1]);
    // Written before OpenShop, because the panels are laid out from the template when the shop is
    // built.
    dataDir().Write("UIPrefab/ShopView.json", view.dump());

    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const ShopView::ShopItemParentPart* buff = shop->categoryPart(Category::kBuff);
    const ShopView::ShopItemParentPart* coupon = shop->categoryPart(Category::kCoupon);
    ASSERT_TRUE(buff && coupon);
    // Positions are panel centres, so the distance is half of both widths plus a gap of 90. With
    // widths of 400 and 600 the coupon panel would stand at 500 + 90 = 590, counted from the buff
    // panel at 0.
    EXPECT_FLOAT_EQ(coupon->rootObject()->localPosition().x,
                    (buff->GetScaledBackgroundWidth() + coupon->GetScaledBackgroundWidth()) / 2 + 90);
}

// A slot template that makes no shop slot is told, and its category gets no
// slot; the other categories are built as ever.
TEST_F(ShopViewTest, ASlotTemplateWithoutItsSlotIsToldAndTheOtherCategoriesAreBuilt) {
    // Gives the tier exactly one buff product, so the category has something to draw when its
    // template turns out to hold no slot.
    CopySheetRow("301_LadderTier", 1, 1, {{"shopBuffFixedData1", "9"}, {"shopBuffFixedData2", "-1"}});
    // Replaces the shipped layout the fixture put in place. The object has a button but no shop
    // slot component, which is the case the error is meant for.
    dataDir().Write("ListItem/ShopBuffItem.json", R"({"name": "ShopBuffItem", "components": [{"type": "UIButton"}]})");
    engine::LogCapture log;
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ShopView] SetCategoryItems, no slot template for category 2"));
    EXPECT_TRUE(shop->categoryPart(Category::kBuff)->itemList().empty());
    EXPECT_EQ(ShownSlots(*shop, Category::kGold).size(), 2u);
}

TEST_F(ShopViewTest, ATierWithoutCouponRowsHidesTheCouponPanelAndItsTab) {
    // The coupon columns are the ones named shopWinCard in this sheet. The row already carries the
    // fixture's gold columns, and copying it onto itself keeps them, hence the two gold slots at
    // the end.
    CopySheetRow("301_LadderTier", 1, 1,
                 {{"shopWinCardFixedData1", "-1"}, {"shopWinCardFixedData2", "-1"}, {"shopWinCardFixedData3", "-1"}});
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->categoryPart(Category::kCoupon)->rootObject()->activeSelf());
    EXPECT_FALSE(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/1_Coupon")->activeSelf());
    EXPECT_EQ(ShownSlots(*shop, Category::kGold).size(), 2u);
}

TEST_F(ShopViewTest, TitleBarsGlideInOrOutAndTheCurrentTabSwells) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    engine::GameObject* goldTitle = shop->categoryPart(Category::kGold)->titleBar();
    engine::GameObject* season = shop->categoryPart(Category::kBoosterPack)->rootObject()->Find("2_Season");
    ASSERT_NE(goldTitle, nullptr);
    ASSERT_NE(season, nullptr);
    // Each row gives the direction, the length of the glide and the x where the gold title and the
    // season sign must end. The way out comes first, so the way in starts from outside. Stepping
    // 0.05 s longer than the glide reads the end position and not a point shortly before it.
    for (auto [isAppear, seconds, titleX, seasonX] : {std::tuple{false, 0.1f, -1200.f, -550.f}, {true, 0.7f, -500.f, 175.f}}) {
        SCOPED_TRACE(isAppear);
        const float y = goldTitle->localPosition().y;
        // The template reaches the effect by name.
        EXPECT_TRUE(shop->OnMessage("TitleBarAppearEffectActive", {isAppear}));
        Step(seconds + 0.05f);
        EXPECT_FLOAT_EQ(goldTitle->localPosition().x, titleX);
        EXPECT_FLOAT_EQ(goldTitle->localPosition().y, y) << "y and z are kept";
        EXPECT_FLOAT_EQ(season->localPosition().x, seasonX);
    }
    // Choosing the category and marking its tab are two calls. After 0.2 s the swelling has to be
    // finished, with the tab at 1.1 times its size.
    shop->ChangeCategory(Category::kGold);
    shop->SetShopCategoryButtonSelectObjectCurrent();
    Step(0.2f);
    EXPECT_FLOAT_EQ(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/4_Gold")->localScale().x, 1.1f);
}

TEST_F(ShopViewTest, ADragMarksThePanelItEndsOnOrTheCardTabOutsideThemAll) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* scroll = Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop")->GetComponent<engine::UIScrollView>();
    ASSERT_NE(scroll, nullptr);
    // MoveRelative takes a distance, so the wanted x is turned into one by subtracting where the
    // strip stands now: going from 200 to -300 is a move of -500. The release at the end is what
    // makes the shop choose a category.
    const auto dragTo = [scroll](float x) {
        scroll->Press(true);
        scroll->MoveRelative({x - scroll->gameObject().localPosition().x, 0, 0});
        scroll->Press(false);
    };
    // The strip moves left to bring a panel on the right into view, hence the minus sign. The drag
    // to a million afterwards lies beyond every panel and must fall back to the card tab.
    dragTo(-shop->categoryPart(Category::kGold)->GetScaledLocalPosition().x);
    EXPECT_EQ(shop->currentCategory(), Category::kGold) << "marked when the drag ends, the strip not moved";
    dragTo(1'000'000);
    EXPECT_EQ(shop->currentCategory(), Category::kCardSlot);
}

TEST_F(ShopViewTest, TheNextSpecialOfferTimeIsKeptPerUser) {
    ASSERT_NE(OpenShop(), nullptr);
    const krov::DateTime now = krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby);
    EXPECT_TRUE(ShopView::IsNewSpecialOffer(now)) << "no time kept yet";
    // With 60 s ahead kept as the next time, now is too early and the kept time itself already
    // counts as new, so the comparison includes the bound.
    const krov::DateTime next = now + krov::TimeSpan::FromMilliseconds(60'000);
    ShopView::SaveNextSpecialOfferTime(next);
    EXPECT_FALSE(ShopView::IsNewSpecialOffer(now));
    EXPECT_TRUE(ShopView::IsNewSpecialOffer(next)) << "at the kept time";
    // A stored text that is no time counts as no new offer. That differs from a key never written,
    // which counts as new.
    krov::QVPlayerPrefs::SetString("shopSpecialOfferNextTime" + std::to_string(lobbytest::kUserNo), "soon");
    EXPECT_FALSE(ShopView::IsNewSpecialOffer(next));
}

TEST_F(ShopViewTest, TimerEndsTheTemplateBindsByNameTellAndReadTheShopAgain) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* handler;
        const char* toast;
    };
    const char* mismatch = "카드 데이터가 서버와 다릅니다.";
    // The handlers are called by name, as the template binds them, so a renamed method fails at
    // SendMessage. Every one of the four tells its toast and asks for the shop once. The reply is
    // given inside the pass, so the next handler starts with no shop request open.
    for (const Case& c : {Case{"BuffAvailableTimeEndAction", "버프가 끝났습니다."}, Case{"ShopItemRefresh", mismatch},
                          Case{"EmoticonAvailableTimeEndAction", mismatch},
                          Case{"SpecialCardAvailableTimeEndAction", mismatch}}) {
        SCOPED_TRACE(c.handler);
        paths.clear();
        ASSERT_TRUE(shop->gameObject().SendMessage(c.handler));
        ASSERT_FALSE(krov::ToastMessage::requests().empty());
        EXPECT_NE(krov::ToastMessage::requests().back().message.find(c.toast), std::string::npos);
        EXPECT_EQ(paths, std::vector<std::string>{"user/shop"});
        Answer("{}");
    }
    paths.clear();
    ASSERT_TRUE(shop->gameObject().SendMessage("CardResetTimeEndAction"));
    EXPECT_TRUE(paths.empty()) << "a card reset only redraws";
}

TEST_F(ShopViewTest, ACandyFirstPurchaseBoughtUpToItsLimitGivesWayToTheRegularProduct) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop->categoryRows(Category::kCandy))[0]->no(), 17);
    EXPECT_EQ(shop->candyFirstPurchaseConditionList(), std::vector<bool>{true});

    // One purchase uses up product 17, which is sold once a period, so the candy row falls back to
    // 15 and its flag turns false. The shop takes up the new count when SetData draws it.
    SetShop(R"({"itemPacks":[{"tableNo":17,"buyCount":1}]})");
    shop->SetData();
    EXPECT_EQ((*shop->categoryRows(Category::kCandy))[0]->no(), 15);
    EXPECT_EQ(shop->candyFirstPurchaseConditionList(), std::vector<bool>{false});
}

// Candy is sold for real money: the store sells it, the game server is not asked for it.
TEST_F(ShopViewTest, ACandyPackSoldForRealMoneyIsBoughtFromTheStoreNotTheServer) {
    // Product 4 holds the first-purchase place in front of 6, so 4 is the pack on show and the one
    // whose store id has to appear.
    CopySheetRow("301_LadderTier", 1, 1, {{"shopCandyFixedData1", "6"}, {"shopCandyFirstPurchaseData1", "4"}});
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    krov::ShopItemBase* slot = ShownSlots(*shop, Category::kCandy).at(0);
    ASSERT_EQ(slot->shopItemPackTableData()->no(), 4);
    Press(slot);
    ASSERT_TRUE(krov::PopupBase::GetPopup(UIPopupNo::kShopBuyPackagePopup)->isOpen());
    Find("5_PopupView/33_ShopBuyPackagePopup/10_Buy")->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    // No shop/buy went out; the purchase is recorded by the store alone, under an id that ends in
    // the product number.
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(platform::Store::purchasedProductIds(), std::vector<std::string>{"krov.product.4"});
}

TEST_F(ShopViewTest, TheCardListCountsDownToItsEarliestRenewalAndAnExpiredListIsAskedForOnce) {
    // The slots renew in 90 s and in 30 s. The countdown must take the nearer one, 30,000 ms,
    // although it is listed second.
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs + 90'000) + "," + CardSlot(2, kNowMs + 30'000) + "]}");
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->categoryPart(Category::kCardSlot)->rootObject()->activeSelf());
    EXPECT_TRUE(shop->newCardAppearTimer()->isPlayTimer());
    EXPECT_EQ(shop->newCardAppearTimer()->GetRemaningTime().TotalMilliseconds(), 30'000);
    EXPECT_TRUE(paths.empty());

    // The reply repeats a renewal time that is 1 ms past. If each such reply led to another
    // request, the shop would ask without end, so the number of requests has to stay at one and
    // the countdown has to stay off.
    const std::string expired = R"({"shop":{"items":[)" + CardSlot(1, kNowMs - 1) + "]}}";
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs - 1) + "]}");
    shop->SetData();
    ASSERT_EQ(paths, std::vector<std::string>{"user/shop"});
    Answer(expired);
    EXPECT_EQ(paths.size(), 1u) << "a reply that still carries the past time is not asked again";
    EXPECT_FALSE(shop->newCardAppearTimer()->isPlayTimer());
}

// A renewed card list binds its slots again: a currency whose picture does
// not load shows none, not the picture of the slot's product before it.
TEST_F(ShopViewTest, ARenewedCardSlotDropsTheCurrencyPictureOfItsProductBefore) {
    // An empty file is enough for the picture to load here. Only the gold picture is supplied, so
    // turning the same slot from 500 gold into 5 candy leaves it without one.
    dataDir().Write("textureshop/Shop_Gold_medium.png", "");
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs + 90'000, 1, 500) + "]}");  // gold
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Reads the texture anew at each call, from the first card slot's currency object, so the
    // check after the redraw does not look at a pointer taken before it.
    const auto currency = [shop] {
        return shop->categoryPart(Category::kCardSlot)->itemList().at(0)->gameObject().Find("100_Currency")
            ->GetComponent<engine::UITexture>()->mainTexture;
    };
    EXPECT_NE(currency(), nullptr);
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs + 90'000, 2, 5) + "]}");  // candy, whose picture does not load
    shop->SetData();
    EXPECT_EQ(currency(), nullptr);
}

// A grid without a line length takes one column in either arrangement (a
// vertical one would otherwise divide by zero).
TEST_F(ShopViewTest, AGridWithoutALineLengthSizesItsBackgroundToOneColumn) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const ShopView::ShopItemParentPart* part = shop->categoryPart(Category::kGold);
    ASSERT_TRUE(part && part->parentGrid() && part->background());
    engine::UIGrid& grid = *part->parentGrid();
    // With a single slot one column would be right in any case, so the test insists on at least
    // two.
    ASSERT_GT(part->itemList().size(), 1u);
    // One column is the cell width times the grid's scale, cut to a whole number, plus 50. A cell
    // of 300 at scale 0.5 gives 150 + 50 = 200.
    const int oneColumn = static_cast<int>(grid.cellWidth * grid.gameObject().localScale().x) + 50;
    grid.maxPerLine = 0;
    for (const auto arrangement : {engine::UIGrid::Arrangement::Horizontal, engine::UIGrid::Arrangement::Vertical}) {
        grid.arrangement = arrangement;
        shop->SetData();
        EXPECT_EQ(part->background()->width, oneColumn);
    }
}

TEST_F(ShopViewTest, RefusedClicksTellWhy) {
    // Gold 7 sold out (once a period, bought once) and disabled, gold 8 disabled.
    CopySheetRow("802_ShopItemPack", 7, 7, {{"repeatType", "1"}, {"repeatCount", "1"}});
    // One bought against a limit of one makes product 7 sold out. It is disabled as well, so its
    // toast shows which of the two reasons is told first, while product 8 has only the second.
    SetShop(R"({"itemPacks":[{"tableNo":7,"buyCount":1}]})");
    krov::StorageShop::instance().SetShopDisableItem(7);
    krov::StorageShop::instance().SetShopDisableItem(8);
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const auto gold = ShownSlots(*shop, Category::kGold);
    ASSERT_EQ(gold.size(), 2u);
    toasts.clear();
    Press(gold[0]);
    Press(gold[1]);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_TRUE(toasts[0].ends_with("매진되었습니다.")) << "sold out is told before disabled: " << toasts[0];
    EXPECT_TRUE(toasts[1].ends_with("판매하지 않는 아이템입니다.")) << toasts[1];
    EXPECT_FALSE(krov::PopupBase::GetPopup(UIPopupNo::kShopBuyPackagePopup)->gameObject().activeSelf());
}

TEST_F(ShopViewTest, ASoldOutBuffIsToldInItsOwnWords) {
    AddUIString(403, "Buff sold out");
    // Buff slot 9: once a period, bought once.
    CopySheetRow("802_ShopItemPack", 7, 9, {{"repeatType", "1"}, {"repeatCount", "1"}});
    // The tier's buff column makes product 9 a buff, although its row has just been copied from
    // product 7, which the fixture offers as gold.
    CopySheetRow("301_LadderTier", 1, 1, {{"shopBuffFixedData1", "9"}, {"shopBuffFixedData2", "-1"}});
    // Bought once of once a period, so the press must be refused with string 403 and not with the
    // text the gold slot gets.
    SetShop(R"({"itemPacks":[{"tableNo":9,"buyCount":1}]})");
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const auto buffs = ShownSlots(*shop, Category::kBuff);
    ASSERT_EQ(buffs.size(), 1u);
    ASSERT_TRUE(buffs[0]->isSoldOut());
    toasts.clear();
    Press(buffs[0]);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Buff sold out");
}

TEST_F(ShopViewTest, TheTopBarsCandyButtonOpensTheShopOnCandyAndOnlyScrollsWhenItIsShown) {
    LoadLobby();
    while (!pending.empty()) Answer("{}");
    krov::FixedUI::instance()->SetInfoBarPlusButtonActive(true);  // as for a player past the tutorial
    engine::GameObject* plus = Find("0_FixedUI/100_Anchor/3_Bars/2_Candy/Bar/5_Plus");
    ASSERT_TRUE(plus->activeInHierarchy());
    plus->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    auto* shop = dynamic_cast<ShopView*>(View(UIViewNo::kShopView));
    ASSERT_EQ(krov::ContentsUIBase::currentView(), shop);
    EXPECT_EQ(shop->currentCategory(), Category::kCandy);
    auto* spring = Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop")->GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->strength, 1000) << "opened from another view, the strip jumps";
    const float candyX = spring->target.x;

    // Moves the shop to gold without leaving it, so the second click finds it already shown. The
    // strip must then head for the same x as before, at the lower strength.
    shop->ChangeCategory(Category::kGold);
    plus->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(shop->currentCategory(), Category::kCandy);
    EXPECT_FLOAT_EQ(spring->target.x, candyX);
    EXPECT_FLOAT_EQ(spring->strength, 30) << "already shown, it only scrolls";
}

TEST_F(ShopViewTest, AGoldSlotSoundsItsSaleFromTheBundlesEffectSounds) {
    AddBundleEffectSound("gold_normal_sound");
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Drops the sounds of the opening, so the one play counted belongs to the press.
    engine().audio().ClearEvents();
    Press(ShownSlots(*shop, Category::kGold)[0]);
    StepClocks();
    EXPECT_EQ(Plays("gold_normal_sound"), 1);
}

TEST_F(ShopViewTest, ADisabledReplyShowsOnlyTheDisabledPopup) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Press(ShownSlots(*shop, Category::kGold)[0]);
    auto* popup = krov::PopupBase::GetPopup(UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    // The purchase is checked against the wealth this source reports. A million of every currency
    // keeps the click from being refused for want of money, so the request goes out.
    krov::rules::StateSource source;
    source.heldWealth = [](krov::WealthType) { return uint64_t{1'000'000}; };
    krov::rules::SetStateSource(source);
    Find("5_PopupView/33_ShopBuyPackagePopup/10_Buy")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    toasts.clear();
    // The request was sent, yet the reply calls the product disabled. Product 7 is then noted as
    // such in the storage, and neither the bought toast nor the purchase animation may follow.
    Answer(R"({"isDisabled":true})");
    krov::rules::SetStateSource({});
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(7));
    EXPECT_TRUE(toasts.empty()) << "no bought toast";
    EXPECT_FALSE(shop->productDirectingComponent()->isDirecting());
}

// The strip starts at the coupon panel; each panel stands (previous width
// + own width) / 2 + 90 right of the one before, counted from 0; a tab
// scrolls its panel to the rest position within the strip's bound.
TEST_F(ShopViewTest, TheStripIsLaidOutFromTheCouponCountAndATabScrollsToItsPanel) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const size_t coupons = shop->categoryRows(Category::kCoupon)->size();
    ASSERT_EQ(coupons, 3u);
    // With three coupons this is 76 x 3 - 514 = -286. The strip's root stands at -286 and the view
    // keeps the opposite, 286, as its additional x.
    const float offset = 76.f * static_cast<float>(coupons) - 514.f;
    EXPECT_FLOAT_EQ(shop->scrollParentAdditionalLocalX(), -offset);
    EXPECT_FLOAT_EQ(Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop/1_Parts")->localPosition().x, offset);

    // Adds up the expected positions in strip order; a previous width of 0 marks the first panel,
    // which has nothing before it. Widths of 400, 600 and 500 would put the panels at 0, at 500 +
    // 90 = 590 and at 590 + 550 + 90 = 1,230.
    float runningX = 0, previousWidth = 0;
    for (Category category : {Category::kCoupon, Category::kBuff, Category::kBoosterPack, Category::kGold,
                              Category::kCandy, Category::kCardSlot}) {
        SCOPED_TRACE(static_cast<int>(category));
        const ShopView::ShopItemParentPart* part = shop->categoryPart(category);
        ASSERT_NE(part, nullptr);
        const float width = part->GetScaledBackgroundWidth();
        if (previousWidth != 0) {
            runningX += (previousWidth + width) / 2 + 90;
            EXPECT_FLOAT_EQ(part->rootObject()->localPosition().x, runningX) << "hidden panels take part too";
        }
        previousWidth = width;
    }

    const ShopView::ShopItemParentPart* candy = shop->categoryPart(Category::kCandy);
    const ShopView::ShopItemParentPart* card = shop->categoryPart(Category::kCardSlot);
    auto* scroll = Find("3_ContentsView/51_ShopView/100_Directing/2_ScrollShop")->GetComponent<engine::UIScrollView>();
    ASSERT_TRUE(scroll && scroll->panel());
    // The furthest left the strip may be scrolled. Take a candy panel at 3,000 with width 600, a
    // card panel of width 800, a view of 1,280 and the offset -286: -3,000 + 286 - (300 + 90) -
    // (800 - 640) - 100 = -3,364. The value rests on the last two panels, so a change of their
    // widths moves it.
    const float bound = -candy->rootObject()->localPosition().x - offset -
                        (candy->GetScaledBackgroundWidth() * 0.5f + 90) -
                        (card->GetScaledBackgroundWidth() - scroll->panel()->GetViewSize().x * 0.5f) - 100;
    EXPECT_FLOAT_EQ(shop->scrollMaxValueX(), bound);

    auto* spring = scroll->gameObject().GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    const float restX = shop->categoryPart(Category::kCoupon)->rootObject()->localPosition().x;
    Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/4_Gold")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(shop->currentCategory(), Category::kGold);
    const float goldX = shop->categoryPart(Category::kGold)->rootObject()->localPosition().x;
    // The target is the rest position less the distance to the panel, held between the bound and
    // 0. With the offset -286 and the coupon panel at 0, a gold panel at 1,800 gives 286 - 1,800 =
    // -1,514, while the coupon panel itself would give 286, which is cut to 0.
    EXPECT_FLOAT_EQ(spring->target.x, std::clamp(-offset + (restX - goldX), bound, 0.f));
    EXPECT_FLOAT_EQ(spring->strength, 30);
    EXPECT_TRUE(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/4_Gold/1_Select")->activeSelf());
    EXPECT_FALSE(Find("3_ContentsView/51_ShopView/100_Directing/10_Category/100_Tabs/1_Coupon/1_Select")->activeSelf());
}

// When the card list runs out its open offer closes, the player is told and
// the shop is read again; the reply redraws on the coupons with the new list.
TEST_F(ShopViewTest, AnExpiringCardListClosesItsOfferAndTheShopIsReadAgain) {
    UseShippedData("UIPrefab/ShopBuyCardSlotPopup.json");
    AddUIString(454, "New cards");
    AddUIString(460, "Shop refreshed");
    SetShop(R"({"items":[)" + CardSlot(7, kNowMs + 30'000) + "]}");
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
    ASSERT_NE(popup, nullptr);
    popup->OpenPopupWithSetData(krov::StorageShop::instance().GetShopCardSlotDataEnumerator().begin()->second, nullptr);
    ASSERT_TRUE(popup->isOpen());
    // Leaves the coupons, so that the return to them after the reply can be seen.
    shop->ChangeCategory(Category::kGold);

    // The clock is put exactly on the renewal time, and two steps of a second let the countdown
    // find that it has run out.
    wallClock().SetUtcMs(kNowMs + 30'000);
    Step(1.0);
    Step(1.0);
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(paths, std::vector<std::string>{"user/shop"});
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "New cards");

    // The new list names product 8 with a time still ahead, so the countdown starts again and no
    // further request follows. The toast changes from the announcement of new cards to the
    // refreshed text only now.
    Answer(R"({"shop":{"items":[)" + CardSlot(8, kNowMs + 120'000) + "]}}");
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "Shop refreshed");
    EXPECT_EQ(shop->currentCategory(), Category::kCoupon);
    EXPECT_EQ(ShownSlots(*shop, Category::kCardSlot).at(0)->shopItemPackTableData()->no(), 8);
    EXPECT_TRUE(shop->newCardAppearTimer()->isPlayTimer());
    EXPECT_EQ(paths.size(), 1u);
}

// A bought package is told by its name; a buff also sounds its success, an
// ordinary package does not.
TEST_F(ShopViewTest, BoughtPackagesAreToldByNameAndBuffsSoundTheirSuccess) {
    // The package name goes in place of {0}, and the expected toast below is put together from the
    // same name.
    AddUIString(459, "Bought {0}");
    dataDir().Write("Sound/Se/success_sound.clip", "length=1");
    CopySheetRow("301_LadderTier", 1, 1, {{"shopBuffFixedData1", "9"}, {"shopBuffFixedData2", "-1"}});
    krov::rules::StateSource source;
    source.heldWealth = [](krov::WealthType) { return uint64_t{1'000'000}; };
    krov::rules::SetStateSource(source);
    struct Case {
        Category category;
        int successSounds;
    } cases[] = {{Category::kGold, 0}, {Category::kBuff, 1}};
    // The shop is opened again for each category, so the popup and the requests of the gold
    // purchase do not reach into the buff's.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        ShopView* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        krov::ShopItemBase* slot = ShownSlots(*shop, c.category).at(0);
        Press(slot);
        ASSERT_TRUE(krov::PopupBase::GetPopup(UIPopupNo::kShopBuyPackagePopup)->isOpen());
        paths.clear();
        bodies.clear();
        Find("5_PopupView/33_ShopBuyPackagePopup/10_Buy")->GetComponent<engine::UIButton>()->OnPointerClick();
        ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
        EXPECT_EQ(bodies[0]["tableNo"], slot->shopItemPackTableData()->no());
        // Cleared after the buy click, so only the sounds caused by the reply are counted.
        engine().audio().ClearEvents();
            Answer(R"({"products":[{"no":1,"wealthType":1,"deltaQuantity":100}],"productsFromPack":[],"wealth":[]})");
        StepClocks();
        ASSERT_FALSE(krov::ToastMessage::requests().empty());
        EXPECT_EQ(krov::ToastMessage::requests().back().message, "Bought " + slot->shopItemPackTableData()->packageNameText());
        EXPECT_EQ(Plays("success_sound"), c.successSounds);
    }
    krov::rules::SetStateSource({});
}

}  // namespace

namespace {

using platform::RewardedVideoService;

// A card slot of product 7 whose adverts count against shop item 29, which
// allows 3 a period, 1 used; advert 72 is ready now.
// The account store's answers, with a gain count a test may give the rows the
// sheet lacks.
struct AccountWithGainCount : krov::AccountOfStorageUser {
    // While it is empty the base class answers. Once set, the same number answers for every item:
    // 5 is then the count of 29 as well as of 72.
    std::optional<int32_t> gainCount;
    std::optional<int32_t> ShopItemAbleToGainCount(int32_t no) const override {
        return gainCount ? gainCount : krov::AccountOfStorageUser::ShopItemAbleToGainCount(no);
    }
};

class ShopAdvertResetTest : public ShopViewTest {
protected:
    // The fixture installs this very object, so setting gainCount in a test changes what the shop
    // is told.
    std::shared_ptr<AccountWithGainCount> account = std::make_shared<AccountWithGainCount>();

    // Row 72 is made as a copy of 29 with a limit of its own, 5. String 812 is given two open
    // places so the numbers in the confirm popup can be read. Account, server clock, ready video
    // and limits all stand before a test opens the shop, since the slot takes its advert state
    // when it is drawn.
    ShopAdvertResetTest() {
        CopySheetRow("801_ShopItem", 29, 29, {{"ableToGainCount", "3"}});
        CopySheetRow("801_ShopItem", 29, 72, {{"ableToGainCount", "5"}});
        AddUIString(812, "{0} of {1}");
        UseShippedData("UIPrefab/MessagePopupWithDescription.json");
        krov::SignedInAccount::Install(account);
        krov::LobbyServerClock::Install(std::make_shared<krov::LobbyClockOfServerTime>());
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
        krov::VideoAdsHelper::instance();
        SetShop(R"({"items":[)" + CardSlot(7, kNowMs + 600'000) + "]}");
        SetLimits(1);
    }
    // Advert 72 is unused and its waiting time ended 1 ms ago, so it is ready. Item 29 has the
    // given number used and resets in an hour. With its limit of 3, SetLimits(1) still lets an
    // advert run and SetLimits(3) does not. An open shop has to be redrawn to notice a change.
    static void SetLimits(int used) {
        krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(
            R"([{"tableNo":72,"count":0,"resetTime":")" + std::to_string(kNowMs - 1) + R"("},{"tableNo":29,"count":)" +
            std::to_string(used) + R"(,"resetTime":")" + std::to_string(kNowMs + 3'600'000) + R"("}])"));
    }
    // Throws when no card slot is shown, which fails the test at once; null means that the first
    // slot is of another type.
    krov::ShopCardSlotItem* CardSlotItem(ShopView& shop) {
        return dynamic_cast<krov::ShopCardSlotItem*>(ShownSlots(shop, Category::kCardSlot).at(0));
    }
    // Searches the running engine for the popup. The refusal test takes null as the sign that no
    // confirmation was opened.
    krov::MessagePopupWithDescription* ConfirmPopup() {
        return engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>();
    }
    // The lobby's message-server link, unconnected here, holds a block of its own.
    static void ReleaseOtherBlocks() {
        auto* blocker = krov::GlobalUIEventBlocker::instance();
        ASSERT_NE(blocker, nullptr);
        // Walks a copy of the key list, because lowering a key may change the list itself. The
        // asserts in this helper leave only the helper, not the test that called it.
        for (int32_t key : std::vector<int32_t>(blocker->blockKeyList())) blocker->SetEventBlocker(false, key);
        ASSERT_FALSE(blocker->isBlocked());
    }
    // Without a blocker object the answer is false, the same as for a lowered one.
    // ReleaseOtherBlocks is the place that insists on the object being there.
    static bool Blocked() {
        auto* blocker = krov::GlobalUIEventBlocker::instance();
        return blocker && blocker->isBlocked();
    }
};

TEST_F(ShopAdvertResetTest, TheAdvertStartsThenShowsThenRewardsAndLowersTheBlocker) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ReleaseOtherBlocks();
    krov::ShopCardSlotItem* slot = CardSlotItem(*shop);
    ASSERT_TRUE(slot->isAbleToShowAd());
    // The click only opens the confirm popup. With one of three used its text must read "2 of 3",
    // and the first request may go out no earlier than the OK.
    slot->ResetButtonClick();
    auto* popup = ConfirmPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Find("10_Description")->GetComponent<engine::UILabel>()->text(), "2 of 3");
    EXPECT_TRUE(paths.empty()) << "nothing is sent before the player confirms";

    popup->OkButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"ads/start"});
    EXPECT_EQ(bodies[0]["adsTableNo"], 72);
    // CardSlot writes the table number as idx too, so 7 names the slot in the list, while 72 names
    // the advert.
    EXPECT_EQ(bodies[0]["shopCardIdx"], 7);
    // This reply lets the advert run. The reward is asked for once the advert is reported as
    // finished, and the blocker stays up from here until the ads/reward reply has been applied.
    Answer("{}");
    EXPECT_TRUE(Blocked()) << "the shop is not used while the advert runs";
    EXPECT_EQ(paths.size(), 1u) << "no reward before the advert is watched";
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], "ads/reward");
    EXPECT_EQ(bodies[1]["adsTableNo"], 72);
    EXPECT_TRUE(Blocked()) << "up until the reward is in";
    AddBundleEffectSound("shop_item_refresh_sound");
    engine().audio().ClearEvents();
    Answer(R"({"products":[],"productsFromPack":[]})");
    EXPECT_FALSE(Blocked());
    StepClocks();
    EXPECT_EQ(Plays("shop_item_refresh_sound"), 1) << "the renewed list sounds from the bundles";
}

// Neither a refused nor an unreadable reward is called back; the game
// handler lowers its own key on that reply, which takes the unkeyed raise
// down with it.
TEST_F(ShopAdvertResetTest, ARewardThatEndsWithoutAUsableReplyIsNotCalledBack) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The first pass lets the reward request fail, the second answers it with a body that cannot
    // be applied. Both must end alike: the blocker is still up after the reply.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unreadable");
        ReleaseOtherBlocks();
        CardSlotItem(*shop)->ResetButtonClick();
        ConfirmPopup()->OkButtonClick();
        Answer("{}");
        ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
        ASSERT_EQ(paths.back(), "ads/reward");
        ASSERT_TRUE(Blocked());
        if (refused)
            Fail();
        else
            Answer(R"({"products":[]})");  // without "productsFromPack" the reply is not applied
        EXPECT_TRUE(Blocked());
        // The test lowers the game handler's key by hand here. That one call has to bring the
        // blocker down altogether, or the shop would stay shut after a lost reward.
        krov::GlobalUIEventBlocker::instance()->SetBlocker(false, krov::EventBlockType::None, krov::HTTPHandlerBase::HTTP_BLOCK_KEY);
        EXPECT_FALSE(Blocked());
        // The show has finished, so a ready video is supplied again for the second pass.
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    }
}

TEST_F(ShopAdvertResetTest, ASkippedAdvertSendsNoRewardAndLowersTheBlocker) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ReleaseOtherBlocks();
    CardSlotItem(*shop)->ResetButtonClick();
    ConfirmPopup()->OkButtonClick();
    Answer("{}");
    // Starts while the advert is already running, so the captured log holds only what the skip
    // causes.
    engine::LogCapture log;
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Skipped));
    EXPECT_EQ(paths, std::vector<std::string>{"ads/start"});
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[ShopView] CallbackNoMoreAds, No More Ads"))
        << "a skipped advert is no refusal: the failure step does not run";
}

TEST_F(ShopAdvertResetTest, AnAdvertWithoutItsShopItemRowStopsTheDrawingPass) {
    // The advert service counts advert 72 while the shop item sheet lacks its row.
    account->gainCount = 5;
    CopySheetRow("801_ShopItem", 29, 72, {{"ableToGainCount", "5"}});
    std::ifstream in(dataDir().path() + "/tabledata/801_ShopItem.txt");
    std::string text;
    // Copies the sheet without row 72. The tab in the comparison matters: a row numbered 720 would
    // begin with the same two digits and has to stay.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("72\t", 0) != 0) text += line + "\n";
    // With the row gone, the count of 5 set on the account is all that still answers for 72. The
    // advert is counted as usual, and the drawing then meets the row it cannot find.
    dataDir().Write("tabledata/801_ShopItem.txt", text);
    engine::LogCapture log;
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ShopView] SetUI, shopItemTableData is null"));
    EXPECT_FALSE(CardSlotItem(*shop)->isAbleToShowAd());
    EXPECT_EQ(ShownSlots(*shop, Category::kBoosterPack)[1]->wealthValue(), Price(20)) << "no booster increase after the stop";
    EXPECT_TRUE(shop->categoryPart(Category::kCardSlot)->rootObject()->activeSelf()) << "the slots were built before";
}

// The advert lock reads the init table's advertisement step, whose missing row is told by its key.
TEST_F(ShopAdvertResetTest, TheAdvertLockOfAMissingInitRowIsToldByItsKey) {
    DropSheetRow("902_InitTable", 1);
    ASSERT_NE(OpenShop(), nullptr);
    // The shop is opened before the capture begins, so the message can only come from IsAdLock.
    // Without the row the answer is false: no lock.
    engine::LogCapture log;
    EXPECT_FALSE(ShopView::IsAdLock());
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
}

TEST_F(ShopAdvertResetTest, EachRefusalIsToldAndSendsNothing) {
    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    krov::ShopCardSlotItem* slot = CardSlotItem(*shop);
    // Puts a state in place, asks for the reset and gives back the toast if there was exactly one.
    // Otherwise the result is "(none)", which none of the expected endings matches. paths is not
    // emptied between calls, so each check covers the refusals before it as well.
    const auto refusal = [&](auto arrange) {
        arrange();
        toasts.clear();
        shop->ShopCardResetButtonClick(*slot);
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(ConfirmPopup(), nullptr);
        return toasts.size() == 1 ? toasts[0] : std::string("(none)");
    };
    EXPECT_TRUE(refusal([&] { SetLimits(3); shop->SetData(); }).ends_with("오늘은 더 볼 수 있는 광고가 없습니다.")) << "all 3 used";
    // The states add up: all three adverts are still used when the video is taken away, so this
    // toast also shows that an unready video is told before a used-up limit.
    EXPECT_TRUE(refusal([&] { RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, false); shop->SetData(); })
                    .ends_with("준비된 광고가 없습니다. 잠시 후 다시 시도해 주세요."));
    auto tutorial = testsupport::TutorialStateStub::Install();
    tutorial->step = [] { return 0; };
    // The returned toast is not looked at here; the lock's text is read from the toast requests
    // below. The used-up limit and the unready video still hold, so the lock comes before both.
    refusal([&] { shop->SetData(); });
    EXPECT_TRUE(slot->isCardResetLock()) << "locked while the tutorial has not reached the advert";
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_TRUE(krov::ToastMessage::requests().back().message.ends_with("을(를) 클리어하세요."));
}

}  // namespace

namespace {

// One card-list slot of product 7, drawn by the shop: a card, or gold.
class ShopCardSlotTest : public ShopViewTest {
protected:
    // Fills the storage before the shop is opened, and the empty replies during the opening leave
    // that list in place. Each call loads a new lobby, so items from an earlier call are not to be
    // used any more. Null means no shop or a slot of another type.
    krov::ShopCardSlotItem* OpenWith(const std::string& slot) {
        SetShop(R"({"items":[)" + slot + "]}");
        shop = OpenShop();
        if (!shop) return nullptr;
        return dynamic_cast<krov::ShopCardSlotItem*>(ShownSlots(*shop, Category::kCardSlot).at(0));
    }
    static std::string ValueText(krov::ShopCardSlotItem* item) {
        // A card's count sits beside the card, a currency's under its picture.
        engine::GameObject* card = item->gameObject().Find("101_Card");
        return (card->activeSelf() ? card->Find("1_Value") : item->gameObject().Find("100_Currency/1_Value"))
            ->GetComponent<engine::UILabel>()
            ->text();
    }
    ShopView* shop = nullptr;
};

TEST_F(ShopCardSlotTest, ACardNewToThePlayerIsOfferedAtLevelOneAndOneAtItsMaximumIsNot) {
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 3, 4));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->cardData(), nullptr);
    // Card number 0 marks a card the player does not own. It is drawn at level 1 with an empty
    // gauge, so the offer still has something to show.
    EXPECT_EQ(item->cardData()->cardNo(), 0u);
    EXPECT_EQ(item->cardData()->level(), 1);
    EXPECT_TRUE(item->ableToBuyCard());
    EXPECT_FALSE(item->isCantBuy());
    EXPECT_EQ(ValueText(item), "x4");
    EXPECT_TRUE(item->isGaugeShown());
    ASSERT_NE(item->cardInfoGauge(), nullptr) << "the card gauge made under its parent";
    const auto gaugeText = [&] {
        return item->cardInfoGauge()->gameObject().Find("2_Value")->GetComponent<engine::UILabel>()->text();
    };
    EXPECT_EQ(gaugeText(), "0/" + std::to_string(krov::KROVUtil::GetCardGaugeMaxValue(item->cardData().get())));
    auto* card = item->gameObject().GetComponentInChildren<krov::InGameCard>(true);
    ASSERT_NE(card, nullptr) << "made under the card parent";
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(item->wealthValue(), 100) << "the slot's own price";

    // Gives the player card row 101 with a million copies, far more than its upgrades can take.
    // SetData binds the same slot again, so item stays usable.
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(55, 101, 1, 1'000'000, 0, 0, 0, 0), false);
    shop->SetData();
    EXPECT_FALSE(item->ableToBuyCard()) << "no copy more fits";
    EXPECT_TRUE(item->isCantBuy());
    EXPECT_TRUE(gaugeText().starts_with("1000000/")) << gaugeText();
    toasts.clear();
    Press(item);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0].ends_with("구매할 수 없는 아이템입니다.")) << toasts[0];
}

TEST_F(ShopCardSlotTest, AGoldSlotThatReachesTheGoldLimitCanBeBoughtOneThatPassesItCannot) {
    AddUIString(747, "Gold is full");
    // The source reads gold by reference, so a new value counts from the next SetData on. It has
    // to be replaced by the empty source before the test ends, because it refers to a local
    // variable.
    krov::rules::StateSource source;
    uint64_t gold = 0;
    source.heldWealth = [&](krov::WealthType type) { return type == krov::WealthType::Gold ? gold : 0; };
    source.wealthLimit = [](krov::WealthType) { return std::optional<uint64_t>(10'000); };
    krov::rules::SetStateSource(source);
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 1, 5'000));
    ASSERT_NE(item, nullptr);
    // The slot holds 5,000 gold and the limit is 10,000. Holding 5,000 makes exactly 10,000, which
    // is allowed; holding 5,001 makes 10,001, which is not.
    for (auto [held, cantBuy] : {std::pair<uint64_t, bool>{5'000, false}, {5'001, true}}) {
        SCOPED_TRACE(held);
        gold = held;
        shop->SetData();
        EXPECT_EQ(item->isCantBuy(), cantBuy);
        EXPECT_EQ(ValueText(item), "5,000");
        EXPECT_FALSE(item->isGaugeShown());
    }
    toasts.clear();
    Press(item);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Gold is full");

    // A count below zero, read as the unsigned amount it converts to, passes every limit.
    gold = 0;
    SetShop(R"({"items":[)" + CardSlot(7, kNowMs + 600'000, 1, -1) + "]}");
    shop->SetData();
    EXPECT_TRUE(item->isCantBuy());
    krov::rules::SetStateSource({});
}

TEST_F(ShopCardSlotTest, ACandySlotPastTheCandyLimitIsRefusedWithTheCandyText) {
    AddUIString(748, "Candy is full");
    krov::rules::StateSource source;
    source.heldWealth = [](krov::WealthType type) { return type == krov::WealthType::Candy ? uint64_t{9'000} : 0; };
    source.wealthLimit = [](krov::WealthType) { return std::optional<uint64_t>(10'000); };
    krov::rules::SetStateSource(source);
    // 9,000 held and 1,001 offered make 10,001, one past the limit. Candy has its own text, 748,
    // beside 747 for gold.
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 2, 1'001));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCantBuy());
    toasts.clear();
    Press(item);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Candy is full");
    krov::rules::SetStateSource({});
}

// One copy flies one card and the popup closes half a second after it; 80 copies fly
// as 50 cards 0.05 s apart before that half second.
TEST_F(ShopCardSlotTest, ABuyableSlotOpensItsPopupWhereTouchingTheOfferBuysItAndTheCardsFlyIntoTheGauge) {
    for (const char* path : {"UIPrefab/ShopBuyCardSlotPopup.json", "Directing/ShopCardBuyDirectionObject.json"})
        UseShippedData(path);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1'000'000);
    // A single card is launched at once and the popup closes 0.5 s later, which is 10 frames. For
    // 80 copies the 49 gaps between 50 cards take 49 frames, and 10 more make 59. The ranges leave
    // room for a few frames on either side.
    struct Case {
        int count, cards;
        int fewestFrames, mostFrames;  // of 0.05 s until the popup closes
    } cases[] = {{1, 1, 10, 13}, {80, 50, 55, 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 3, c.count));
        ASSERT_NE(item, nullptr);
        Press(item);
        auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
        ASSERT_NE(popup, nullptr) << "popup 31 is in the shipped scene";
        ASSERT_TRUE(popup->isOpen());
        // The popup draws the offer with a slot item of its own. Pressing the slot in the list
        // only opened the popup; pressing this one buys.
        krov::ShopCardSlotItem* offer = popup->shopCardSlotItem();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->shopCardSlotData()->tableNo(), 7);
        EXPECT_TRUE(popup->gameObject().Find("10_Info")->activeSelf()) << "a card has its information";

        Press(offer);
        ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
        EXPECT_EQ(bodies[0]["tableNo"], 7);
        // The count of the request is the number of purchases and not of copies, so it is 1 for
        // the 80 copies too.
        EXPECT_EQ(bodies[0]["count"], 1);
        // The reply grants the copies, which stores the card new to the player.
        Answer(R"({"products": [{"no": 900, "wealthType": 3, "subValue": 101, "deltaQuantity": )" +
               std::to_string(c.count) + R"(}], "productsFromPack": [], "wealth": []})");
        EXPECT_EQ(popup->flyingCardCount(), 1) << "the first card is on its way";
        // A card is launched when it shows at full size again: newly shown, or grown since the last frame.
        std::map<const krov::ShopCardBuyDirectionObject*, float> shownScales;
        int launched = 0;
        // One card object can be launched several times, so counting objects would give too few.
        // The cards shrink as they fly: a scale going from 0.4 to 1 is a new launch, one going
        // from 1 to 0.9 is not. The map is rebuilt from the cards on show, so one that was hidden
        // in between counts as new when it returns.
        const auto noteLaunches = [&] {
            std::map<const krov::ShopCardBuyDirectionObject*, float> scales;
            for (const auto* card : popup->gameObject().GetComponentsInChildren<krov::ShopCardBuyDirectionObject>()) {
                const float scale = card->gameObject().localScale().x;
                const auto shown = shownScales.find(card);
                if (shown == shownScales.end() || scale > shown->second) ++launched;
                scales[card] = scale;
            }
            shownScales = std::move(scales);
        };
        // Counts the first card, which is already flying before any frame has run.
        noteLaunches();
        int frames = 0;
        // The cap of 100 keeps the loop from running on when the popup does not close; the upper
        // bound checked below then fails.
        for (; frames < 100 && popup->isOpen(); ++frames) {
            Step(0.05);
            noteLaunches();
        }
        EXPECT_EQ(launched, c.cards);
        EXPECT_GE(frames, c.fewestFrames);
        EXPECT_LE(frames, c.mostFrames);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_EQ(popup->flyingCardCount(), 0);
    }
}

// A card new to the player goes on as the card the reply stored; a reply that
// stored none leaves no card, so the popup shows the gains and closes at once.
TEST_F(ShopCardSlotTest, ABoughtCardNewToThePlayerGoesOnAsTheStoredCard) {
    for (const char* path : {"UIPrefab/ShopBuyCardSlotPopup.json", "Directing/ShopCardBuyDirectionObject.json"})
        UseShippedData(path);
    AddUIString(457, "Bought {0}");
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1'000'000);
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 3, 1));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->cardData()->cardNo(), 0u) << "not owned";
    Press(item);
    auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
    ASSERT_TRUE(popup && popup->isOpen());
    toasts.clear();
    Press(popup->shopCardSlotItem());
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // The purchase succeeds but the reply lists no card, so the storage still has none of row 101.
    // The toast is told all the same, and the popup is closed without a frame in between.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message,
              "Bought " + krov::TableCard::GetData(101)->nameText());
    EXPECT_FALSE(popup->isOpen()) << "no stored card: nothing flies into the gauge";
    EXPECT_EQ(popup->flyingCardCount(), 0);
}

// The offer's own refusals while it is open: sold out is told first, then cannot buy, then
// disabled, each with the failure sound and no purchase.
TEST_F(ShopCardSlotTest, TheOpenOfferRefusesSoldOutBeforeCannotBuyBeforeDisabled) {
    for (const char* path : {"UIPrefab/ShopBuyCardSlotPopup.json", "Directing/ShopCardBuyDirectionObject.json"})
        UseShippedData(path);
    CopySheetRow("802_ShopItemPack", 7, 7, {{"repeatType", "1"}, {"repeatCount", "1"}});
    AddUIString(456, "Sold out");
    AddUIString(760, "Cannot buy");
    AddUIString(937, "Not on sale");
    AddClip("Sound/Se/failure_sound", 0.5f);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1'000'000);
    // Each row leaves out the reason that was told before it, so the next one in rank has to come
    // forward. The second row shows that being sold out is enough without the full card.
    struct Case {
        const char* state;
        bool isSoldOut, isCantBuy, isDisabled;
        const char* toast;
    } cases[] = {
        {"sold out, cannot buy and disabled", true, true, true, "Sold out"},
        {"sold out and disabled", true, false, true, "Sold out"},
        {"cannot buy and disabled", false, true, true, "Cannot buy"},
        {"disabled", false, false, true, "Not on sale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // One copy puts the card back into a state that can be bought, so the slot in the list can
        // open the popup. The reasons for refusal are brought in only afterwards.
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(55, 101, 1, 1, 0, 0, 0, 0), false);
        krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 3, 1));
        ASSERT_NE(item, nullptr);
        Press(item);
        auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
        ASSERT_TRUE(popup && popup->isOpen());
        auto record = krov::StorageShop::instance().GetShopCardSlotData(7);
        if (c.isSoldOut) record->setBuyCount(1);
        if (c.isCantBuy)
            krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(55, 101, 1, 1'000'000, 0, 0, 0, 0), false);
        if (c.isDisabled) krov::StorageShop::instance().SetShopDisableItem(7);
        // Fills the open popup again, since its offer has to take up the changed record, card and
        // disabled mark before it is pressed.
        popup->SetData(record, krov::StorageUser::instance().GetCardDataByOriginTableNo(101));
        toasts.clear();
        // The audio events are not cleared here, so the failure sound is compared with the count
        // before the press.
        const int failures = Plays("failure_sound");
        Press(popup->shopCardSlotItem());
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        StepClocks();
        EXPECT_EQ(Plays("failure_sound"), failures + 1);
        EXPECT_TRUE(paths.empty());
        popup->ClosePopup();
        Step();
    }
}

// A record of no product row, given to a popup whose offer was buyable, buys nothing and tells nothing.
TEST_F(ShopCardSlotTest, ARecordOfNoProductRowBuysNothingAndASuccessWithoutARecordFliesNothing) {
    for (const char* path : {"UIPrefab/ShopBuyCardSlotPopup.json", "Directing/ShopCardBuyDirectionObject.json"})
        UseShippedData(path);
    AddClip("Sound/Se/failure_sound", 0.5f);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1'000'000);
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 3, 1));
    ASSERT_NE(item, nullptr);
    Press(item);
    auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
    ASSERT_TRUE(popup && popup->isOpen());
    krov::ShopCardSlotItem* offer = popup->shopCardSlotItem();
    // Silence after Buy means something only if the offer could be bought before; otherwise an old
    // refusal might be what stopped it.
    ASSERT_FALSE(offer->isSoldOut() || offer->isCantBuy() || offer->isDisable()) << "the offer was buyable";
    // Product 9999 has no row in the sheet. The popup must not go on with the buyable state left
    // from product 7, so neither a request nor a toast nor the failure sound may follow.
    auto lost = std::make_shared<krov::ShopCardSlotData>();
    lost->setTableNo(9999);
    popup->SetData(lost, nullptr);
    toasts.clear();
    const int failures = Plays("failure_sound");
    popup->Buy();
    StepClocks();
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(Plays("failure_sound"), failures);

    // A success told without its record: the filling closes the popup, so no card flies.
    popup->OpenDefaultPopup();
    popup->CardSlotBuySuccess(nullptr, item->cardData());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->flyingCardCount(), 0);
}

TEST_F(ShopCardSlotTest, ABoughtGoldSlotFliesNoCardAndClosesItsPopupAtOnce) {
    for (const char* path : {"UIPrefab/ShopBuyCardSlotPopup.json", "Directing/ShopCardBuyDirectionObject.json"})
        UseShippedData(path);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 1'000'000);
    krov::ShopCardSlotItem* item = OpenWith(CardSlot(7, kNowMs + 600'000, 1, 5'000));
    ASSERT_NE(item, nullptr);
    Press(item);
    auto* popup = krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->gameObject().Find("10_Info")->activeSelf()) << "gold has no card information";
    Press(popup->shopCardSlotItem());
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // The checks follow the reply without a step in between: gold has no flight to wait for, so
    // the popup closes within the reply itself.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->flyingCardCount(), 0);
}

TEST_F(ShopCardSlotTest, ACardSlotWithoutACardRowOrWithAnUnreadableHoldingCannotBeBought) {
    // A card product naming no card row: nothing to show, nothing to buy.
    krov::ShopCardSlotItem* item = OpenWith(R"({"tableNo":7,"nextRefreshTime":")" + std::to_string(kNowMs + 600'000) +
                                            R"(","idx":1,"count":2,"priceType":1,"price":100,"productType":3,"cardTableNo":0})");
    ASSERT_NE(item, nullptr);
    // The entry above is written out by hand because CardSlot always names card row 101. Without a
    // card row there is no card data, and neither the card nor the currency picture may show.
    EXPECT_EQ(item->cardData(), nullptr);
    EXPECT_FALSE(item->ableToBuyCard());
    EXPECT_TRUE(item->isCantBuy());
    EXPECT_FALSE(item->gameObject().Find("101_Card")->activeSelf());
    EXPECT_FALSE(item->gameObject().Find("100_Currency")->activeSelf());

    // A gold product shows the gold picture.
    dataDir().Write("textureshop/Shop_Gold_medium.png", "");
    item = OpenWith(CardSlot(7, kNowMs + 600'000, 1, 5'000));
    ASSERT_NE(item, nullptr);
    auto* picture = item->gameObject().Find("100_Currency")->GetComponent<engine::UITexture>();
    EXPECT_TRUE(picture->gameObject().activeSelf());
    ASSERT_NE(picture->mainTexture, nullptr);
    EXPECT_EQ(picture->mainTexture->name(), "Shop_Gold_medium");

    // A product whose holding cannot be read is logged and refused.
    krov::rules::StateSource source;
    // Only type 4 throws, so the other currencies can still be read while the shop is drawn. The
    // exception has to end inside the slot, as a log entry and a refusal, and not break off the
    // opening of the shop.
    source.heldWealth = [](krov::WealthType type) -> uint64_t {
        if (static_cast<int>(type) == 4) throw std::runtime_error("no wealth record");
        return 0;
    };
    krov::rules::SetStateSource(source);
    engine::LogCapture log;
    item = OpenWith(CardSlot(7, kNowMs + 600'000, 4, 5));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCantBuy());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[ShopCardSlotItem] SetShopCardSlotData, _shopCardSlotData.productType Switch Exception= "
                             "no wealth record"));
    krov::rules::SetStateSource({});
}

TEST_F(ShopCardSlotTest, ASoldOutCardSlotKeepsItsCardButHidesTheGauge) {
    CopySheetRow("802_ShopItemPack", 7, 7, {{"repeatType", "1"}, {"repeatCount", "1"}});
    // Written out by hand because CardSlot always sets buyCount to 0. One bought against a limit
    // of one makes it sold out, yet the card data stays for the picture.
    krov::ShopCardSlotItem* item = OpenWith(R"({"tableNo":7,"buyCount":1,"nextRefreshTime":")" +
                                            std::to_string(kNowMs + 600'000) +
                                            R"(","idx":1,"count":2,"priceType":1,"price":100,"productType":3,"cardTableNo":101})");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isSoldOut());
    EXPECT_NE(item->cardData(), nullptr);
    EXPECT_FALSE(item->isGaugeShown());
}

}  // namespace

namespace shop_special_offer_test {

using krov::ShopView;
using lobbytest::LobbyHomeFixture;

// The shipped special offer item over product 21, a package of one gold pack,
// 1,000 gold and 50 candy, on show for `hours` more hours, bound on the lobby
// as a view that shows special offers binds it; the shipped local alarms 6 and
// 7 (registered as 1006 and 1007) run on an Android device.
class ShopSpecialOfferTest : public ShopViewTest {
protected:
    ShopSpecialOfferTest() {
        UseShippedData("UIPrefab/BoosterPackDetailInfoTooltip.json");
        UseShippedData("ListItem/ShopSpecialItem.json");
        CopySheetRow("801_ShopItem", 3, 40, {{"wealthValue", "1000"}});
        CopySheetRow("801_ShopItem", 5, 41, {{"wealthValue", "50"}});
        // Row 21 links to three items, each with a count. A currency is shown as the linked item's
        // amount times its count, here 1,000 x 1 gold and 50 x 1 candy, while link 20 is the gold
        // pack.
        CopySheetRow("802_ShopItemPack", 1, 21,
                     {{"shopDisplayType", "1"}, {"itemInfo1", "1"}, {"shopItemLink1", "20"}, {"shopItemCount1", "1"},
                      {"itemInfo2", "1"}, {"shopItemLink2", "40"}, {"shopItemCount2", "1"}, {"itemInfo3", "1"},
                      {"shopItemLink3", "41"}, {"shopItemCount3", "1"}});
        platform::Device::SetPlatform(platform::RuntimePlatform::Android);
        // With an argument this call sets the switch, although its name reads like a question.
        krov::LocalPushManager::instance()->isLocalPushEnable(true);
    }
    // The platform setting is shared by the whole test program, so it is put back for the tests
    // that follow.
    ~ShopSpecialOfferTest() override { platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer); }
    static std::string Offer(int64_t endMs) {
        return R"({"specialItemPacks":[{"tableNo":21,"buyCount":0,"endExposeTime":")" + std::to_string(endMs) + R"("}]})";
    }
    // Loads the lobby, stores the offer and only then makes and binds the item, because binding
    // reads the end of exposure from the storage. Initialize comes before the first Bind. When the
    // prefab or its component is not there, the result is null and nothing is bound.
    krov::ShopSpecialItem* OpenWithOffer(int64_t endMs) {
        pending.clear();
        LoadLobby();
        while (!pending.empty()) Answer("{}");
        SetShop(Offer(endMs));
        engine::GameObject* object = krov::ResourceLoader::CreatePrefab("ListItem/ShopSpecialItem", nullptr, false);
        auto* offer = object ? object->GetComponent<krov::ShopSpecialItem>() : nullptr;
        if (offer) {
            offer->Initialize();
            Bind(*offer);
        }
        return offer;
    }
    // Binds product 21 to whatever the storage holds at the moment. Tests change the storage first
    // and call this again in place of the shop's next update.
    static void Bind(krov::ShopSpecialItem& offer) {
        offer.SetItemData(krov::TableShopItemPack::GetData(21), krov::ShopSaleType::kSpecialOffer);
        offer.SetUI();
    }
    // Null both when no push object exists and when the id is not registered. Ids are the push row
    // plus 1000, so 1006 is row 6.
    static const krov::LocalPushBase::BasePushAlarmInfo* Alarm(int registerID) {
        const krov::LocalPushBase* pushes = krov::LocalPushManager::instance()->localPush();
        return pushes ? pushes->GetPushInfo(registerID) : nullptr;
    }
};

TEST_F(ShopSpecialOfferTest, TheCardListsRenewalIsAnnouncedByPush31) {
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs + 90'000) + "]}");
    engine::LogCapture pushLog;
    ASSERT_NE(OpenShop(), nullptr);
    const auto* alarm = Alarm(1031);
    ASSERT_NE(alarm, nullptr) << "push row 31, registered as 1031";
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 90'000);
    EXPECT_TRUE(pushLog.Contains("[ShopView] ReserveFreeItemLocalPush, ReserveLocalPush, Push reserved at 90000 ms later"));
}

// A renewal further ahead than a 32-bit count of milliseconds is announced
// after the longest delay the alarm takes, not at the table's default delay.
TEST_F(ShopSpecialOfferTest, ARenewalPastTheLongestAlarmDelayIsAnnouncedAtThatDelay) {
    // Thirty days are 2,592,000,000 ms, more than the largest signed 32-bit value, 2,147,483,647.
    // The LL suffix keeps the product itself from overflowing. The delay is cut to that largest
    // value, and the due time then loses the last 647 ms because it is kept in whole seconds.
    constexpr int64_t kThirtyDaysMs = 30LL * 86'400'000;
    SetShop(R"({"items":[)" + CardSlot(1, kNowMs + kThirtyDaysMs) + "]}");
    engine::LogCapture pushLog;
    ASSERT_NE(OpenShop(), nullptr);
    const auto* alarm = Alarm(1031);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + 2'147'483'000) << "the due time is kept to the second";
    EXPECT_TRUE(pushLog.Contains("[ShopView] ReserveFreeItemLocalPush, ReserveLocalPush, Push reserved at 2147483647 ms later"));
}

TEST_F(ShopSpecialOfferTest, AnOfferTakesTheLookOfItsDisplayTypeAndAsksOnlyForTheAlarmsStillAhead) {
    // Five hours before the end the twelve-hour reminder is seven hours too late, so only the
    // one-hour reminder is asked for, due in four hours.
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 5 * 3'600'000LL);
    ASSERT_NE(offer, nullptr) << "the shipped special offer item";
    ASSERT_TRUE(offer->gameObject().activeSelf());
    auto* normal = dynamic_cast<krov::ShopSpecialItemAddonNormal*>(offer->currentAddon());
    ASSERT_NE(normal, nullptr) << "display type 1";
    ASSERT_NE(normal->packShopItemTableData(), nullptr);
    EXPECT_EQ(normal->packShopItemTableData()->no(), 20);
    EXPECT_EQ(normal->packNameLabel()->color, krov::ShopSpecialItemAddonNormal::GetPackNameLabelColor(krov::WealthType::GoldPack));
    // Only the units on show are collected, in their own order, so a spare unit that is hidden
    // does not count.
    std::vector<std::string> units;
    for (const auto& unit : normal->wealthUnits())
        if (unit.root->activeSelf()) units.push_back(unit.value->text());
    EXPECT_EQ(units, (std::vector<std::string>{"1,000", "50"})) << "gold first, as the row lists it";

    EXPECT_EQ(Alarm(1006), nullptr) << "twelve hours before the end is already past";
    ASSERT_NE(Alarm(1007), nullptr);
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*Alarm(1007)), kNowMs + 4 * 3'600'000LL);
}

// A currency the row counts none of still has its total: its unit shows 0.
TEST_F(ShopSpecialOfferTest, ACurrencyOfCountZeroShowsItsZeroTotal) {
    CopySheetRow("802_ShopItemPack", 21, 22, {{"shopItemCount2", "0"}});
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 5 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    // Bound to row 22 by hand, since Bind takes 21. The amounts are read straight after
    // SetItemData; 1,000 x 0 has to appear as a unit showing 0, not as a hidden one.
    offer->SetItemData(krov::TableShopItemPack::GetData(22), krov::ShopSaleType::kSpecialOffer);
    auto* normal = dynamic_cast<krov::ShopSpecialItemAddonNormal*>(offer->currentAddon());
    ASSERT_NE(normal, nullptr);
    std::vector<std::string> units;
    for (const auto& unit : normal->wealthUnits())
        if (unit.root->activeSelf()) units.push_back(unit.value->text());
    EXPECT_EQ(units, (std::vector<std::string>{"0", "50"}));
}

// The shop binds its slots again to the offers of the next update: a currency
// whose icon does not load shows none, not the icon of the currency before it.
TEST_F(ShopSpecialOfferTest, ARefilledCurrencyUnitDropsTheIconOfTheCurrencyItShowedBefore) {
    // Row 22 moves the candy to the second link and ends the list with -1, so the candy lands in
    // the unit that showed the gold. Only the gold icon is supplied as a file.
    CopySheetRow("802_ShopItemPack", 21, 22, {{"shopItemLink2", "41"}, {"shopItemLink3", "-1"}});  // candy only
    dataDir().Write("textureshop/Shop_Gold_small.png", "");
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 5 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    auto* normal = dynamic_cast<krov::ShopSpecialItemAddonNormal*>(offer->currentAddon());
    ASSERT_NE(normal, nullptr);
    const auto& first = normal->wealthUnits().at(0);
    EXPECT_EQ(first.value->text(), "1,000");
    EXPECT_NE(first.icon->mainTexture, nullptr) << "the gold's icon";
    offer->SetItemData(krov::TableShopItemPack::GetData(22), krov::ShopSaleType::kSpecialOffer);
    offer->SetUI();
    // Fetched again, because SetItemData chooses the look anew and the pointer from before need
    // not be the current one.
    normal = dynamic_cast<krov::ShopSpecialItemAddonNormal*>(offer->currentAddon());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->wealthUnits().at(0).value->text(), "50");
    EXPECT_EQ(normal->wealthUnits().at(0).icon->mainTexture, nullptr) << "the candy's icon does not load";
}

TEST_F(ShopSpecialOfferTest, AnOfferEndingInThirteenHoursIsRemindedTwelveHoursAndOneHourBeforeItsEnd) {
    engine::LogCapture pushLog;
    ASSERT_NE(OpenWithOffer(kNowMs + 13 * 3'600'000LL), nullptr);
    ASSERT_NE(Alarm(1006), nullptr) << "the shipped push row 6";
    // Twelve hours before an end thirteen hours away is one hour from now, and one hour before it
    // is twelve hours from now.
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*Alarm(1006)), kNowMs + 3'600'000LL);
    ASSERT_NE(Alarm(1007), nullptr) << "the shipped push row 7";
    EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*Alarm(1007)), kNowMs + 12 * 3'600'000LL);
    EXPECT_FALSE(pushLog.Contains("pushNotificationTableData is null"));
}

TEST_F(ShopSpecialOfferTest, AnOfferEndingWithinTheHourAsksForNoAlarmAndFadesOutWhenItsCountdownEnds) {
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 30 * 60'000LL);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Alarm(1006), nullptr);
    EXPECT_EQ(Alarm(1007), nullptr);
    // The clock jumps to one second before the end and the last second is stepped. Of the fade, 20
    // frames of 0.05 s are a full second, twice what it takes.
    wallClock().SetUtcMs(kNowMs + 30 * 60'000LL - 1'000);
    Step(1.0);
    while (!pending.empty()) Answer("{}");
    for (int frame = 0; frame < 20; ++frame) Step(0.05);
    EXPECT_FALSE(offer->gameObject().activeSelf()) << "faded out over half a second";
}

TEST_F(ShopSpecialOfferTest, TheCountdownsEndDisablesTheOfferAndWithdrawsItsAlarms) {
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 13 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    auto* button = offer->gameObject().GetComponent<engine::UIButton>();
    EXPECT_TRUE(button->isEnabled());
    ASSERT_NE(Alarm(1006), nullptr);
    ASSERT_NE(Alarm(1007), nullptr);
    wallClock().SetUtcMs(kNowMs + 13 * 3'600'000LL - 1'000);
    // One second reaches the end and a short frame follows. Only 0.05 s of the half-second fade
    // can have passed, so the button and the alarms must go at the end itself and not when the
    // fade is over.
    for (double frame : {1.0, 0.05}) Step(frame);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(Alarm(1006), nullptr);
    EXPECT_EQ(Alarm(1007), nullptr);
}

// An offer its owner has hidden ends without a fade, which could not run, and without an error for it.
TEST_F(ShopSpecialOfferTest, AHiddenOffersEndWithdrawsItsAlarmsWithoutAFade) {
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 13 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    offer->gameObject().SetActive(false);
    engine::LogCapture log;
    // The end is called directly, with the object inactive. The button and both alarms must be
    // dealt with even though no fade can start.
    offer->TimerEnd();
    EXPECT_FALSE(log.Contains("Coroutine couldn't be started"));
    EXPECT_FALSE(offer->gameObject().GetComponent<engine::UIButton>()->isEnabled());
    EXPECT_EQ(Alarm(1006), nullptr);
    EXPECT_EQ(Alarm(1007), nullptr);
}

TEST_F(ShopSpecialOfferTest, AnOfferWithoutItsRecordStaysUnseenAndCannotBePressed) {
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 5 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    // The storage no longer has a record for product 21, so the binding finds no end time. The
    // item is made unseen by its alpha and cannot be pressed.
    SetShop(R"({"specialItemPacks":[]})");
    Bind(*offer);
    EXPECT_FALSE(offer->isEndTimeSetting()) << "no end of exposure is known";
    EXPECT_FLOAT_EQ(offer->gameObject().GetComponent<engine::UIWidget>()->alpha(), 0.f);
    EXPECT_FALSE(offer->gameObject().GetComponent<engine::UIButton>()->isEnabled());
}

TEST_F(ShopSpecialOfferTest, TheNextOfferBoundWhileTheLastOneFadesOutStaysShown) {
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 30 * 60'000LL);
    ASSERT_NE(offer, nullptr);
    wallClock().SetUtcMs(kNowMs + 30 * 60'000LL - 1'000);
    auto* widget = offer->gameObject().GetComponent<engine::UIWidget>();
    // Counts how often the owner is told; a second call during the fade would make it 2.
    int ends = 0;
    offer->SetTimerEndAction([&ends] { ++ends; });
    // The first frame reaches the end, and the two short ones go 0.1 s into the half-second fade,
    // far enough for the alpha to have dropped.
    for (double frame : {1.0, 0.05, 0.05}) Step(frame);
    ASSERT_LT(widget->alpha(), 1.f) << "fading";
    ASSERT_EQ(ends, 1) << "its owner hears of the end";
    SetShop(Offer(kNowMs + 5 * 3'600'000LL));
    // Binding in the middle of the fade has to do two things: set the alpha back to 1 and stop the
    // fade that is still running. Otherwise the old fade would hide the new offer when it
    // finished.
    Bind(*offer);
    ASSERT_TRUE(offer->isEndTimeSetting());
    EXPECT_FLOAT_EQ(widget->alpha(), 1.f) << "the next offer shows";
    // A full second outlasts the 0.4 s the old fade still had to go.
    for (int frame = 0; frame < 20; ++frame) Step(0.05);
    EXPECT_TRUE(offer->gameObject().activeSelf()) << "the last offer's fade does not hide the next one";
    EXPECT_FLOAT_EQ(widget->alpha(), 1.f);
}

TEST_F(ShopSpecialOfferTest, AnOfferOfADisplayTypeWithoutALookNamesTheTypeAndShowsNoLook) {
    CopySheetRow("802_ShopItemPack", 1, 23, {{"shopDisplayType", "0"}});
    krov::ShopSpecialItem* offer = OpenWithOffer(kNowMs + 5 * 3'600'000LL);
    ASSERT_NE(offer, nullptr);
    engine::LogCapture log;
    offer->SetItemData(krov::TableShopItemPack::GetData(23), krov::ShopSaleType::kSpecialOffer);
    EXPECT_TRUE(log.Contains("[ShopSpecialItem] SetItemData, _shopSpecialItemAddonBase is null. shopDisplayType= NONE"));
    EXPECT_EQ(offer->currentAddon(), nullptr);
    // The argument true takes in hidden objects as well, and the count of four makes sure the loop
    // below has looks to check and does not pass on an empty list.
    const auto looks = offer->gameObject().GetComponentsInChildren<krov::ShopSpecialItemAddonBase>(true);
    ASSERT_EQ(looks.size(), 4u) << "the shipped item's four looks";
    for (const auto* look : looks) EXPECT_FALSE(look->gameObject().activeSelf()) << look->gameObject().name();
}

TEST_F(ShopSpecialOfferTest, ASpecialCardAboveTheBestTierReachedShowsTheRequirementAndCannotBeBought) {
    AddUIString(1104, "from {0}");
    // Tier 210 is the one the expected text calls Platinum3. The two links fill the card's two
    // places.
    CopySheetRow("802_ShopItemPack", 1, 22,
                 {{"shopDisplayType", "2"}, {"limitTier", "210"}, {"itemInfo1", "1"}, {"shopItemLink1", "7"},
                  {"shopItemCount1", "1"}, {"itemInfo2", "1"}, {"shopItemLink2", "22"}, {"shopItemCount2", "1"}});
    LoadLobby();
    // A small card built in place, with just the objects the code looks for: the original and the
    // special card, each with a name label, and the label for the tier limit.
    engine::Prefab prefab("SpecialCard", R"({"name":"SpecialCard","components":[{"type":"UIButton"},{"type":"ShopSpecialCard"}],
        "children":[{"name":"100_Card","children":[{"name":"Addon","components":[{"type":"ShopSpecialItemAddonSpecialCard"}],
        "children":[{"name":"1_Origin","children":[{"name":"1_Card"},{"name":"2_Name","components":[{"type":"UILabel"}]}]},
                    {"name":"2_Special","children":[{"name":"1_Card"},{"name":"2_Name","components":[{"type":"UILabel"}]}]}]}]},
        {"name":"101_Limit","components":[{"type":"UILabel"}]}]})");
    auto* card = engine().Instantiate(prefab)->GetComponent<krov::ShopSpecialCard>();
    // Gold1 lies below the limit and Platinum3 is exactly on it, so the second pass shows that
    // reaching the tier is enough.
    for (auto [best, cantBuy] : {std::pair{krov::LadderTier::Gold1, true}, std::pair{krov::LadderTier::Platinum3, false}}) {
        SCOPED_TRACE(static_cast<int>(best));
        // The current tier is Prologue in both passes and only the best tier changes, so it is the
        // best tier reached that decides. The user is put in the pool before SetItemData, which
        // settles whether the card can be bought.
        me = std::make_shared<krov::UserData>(lobbytest::kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0, best, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        card->SetItemData(krov::TableShopItemPack::GetData(22), krov::ShopSaleType::kSpecialCard);
        EXPECT_EQ(card->isCantBuy(), cantBuy);
        EXPECT_EQ(card->limitBuyLabel()->gameObject().activeSelf(), cantBuy);
    }
    // The label is hidden after the second pass, but its text can still be read.
    EXPECT_EQ(card->limitBuyLabel()->text(), "from " + krov::KROVUtil::GetTierName(krov::LadderTier::Platinum3));
}

}  // namespace shop_special_offer_test
