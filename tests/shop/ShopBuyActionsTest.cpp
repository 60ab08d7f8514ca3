/*
 * Drives ShopBuyActions from a button press through to the server's answer and checks, in order,
 * what it asks of the view. The fixture's delegates append to one event list, a state source
 * reports an adjustable balance, and a request stays pending until the test calls Answer. A
 * typical test therefore buys, inspects the request, answers it with JSON, then compares events
 * and toasts. Refusals, a buyer destroyed while waiting, and the success sound are covered
 * alongside the normal buys.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EffectAudioController.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/enums/WealthType.h"
#include "rules/RuleSupport.h"
#include "shop/ShopBuyActions.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "support/UpperStub.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"

using krov::ShopBuyActions;
using krov::ShopBuyItemData;
using krov::WealthType;

namespace {

// A buyer whose delegates record what the view would do, over a game
// handler that keeps each request until the test answers it.
class ShopBuyActionsTest : public testsupport::ShopFixture {
protected:
    ShopBuyActionsTest() {
        SetUIStrings({{459, "Bought {0}"}, {702, "Not enough {0}"}, {937, "Disabled"}});
        UseMessagePopupAndToasts();
        // Only the balance is supplied, and it is the same for each wealth type. The lambda reads
        // held when called, so a test can change held after construction.
        krov::rules::StateSource source;
        source.heldWealth = [this](WealthType) { return held; };
        krov::rules::SetStateSource(source);
        ShopBuyActions::Delegates delegates;
        delegates.refreshView = [this] { events.push_back("view"); };
        delegates.refreshTopBar = [this] { events.push_back("topbar"); };
        // The number recorded after the x is the size of the first list, not a quantity. The end
        // action is kept rather than run, so a test decides when the directing finishes by calling
        // directingEnd.
        delegates.startDirecting = [this](int no, const ShopBuyActions::ProductList& products,
                                          const ShopBuyActions::ProductList&, engine::Vec3,
                                          ShopBuyActions::DirectingEndAction end) {
            events.push_back("directing " + std::to_string(no) + " x" + std::to_string(products.size()));
            directingEnd = std::move(end);
        };
        // The returned flag tells the buyer whether the card slot popup is open, and the buyer's
        // next step depends on it.
        delegates.cardSlotBuySuccess = [this](std::shared_ptr<krov::ShopCardSlotData>, std::shared_ptr<krov::CardData> card) {
            events.push_back("card slot popup");
            toldCard = std::move(card);
            return isCardSlotPopupOpen;
        };
        buyer = std::make_unique<ShopBuyActions>(delegates);
    }
    // The installed source captures this fixture, so it is replaced before the members are
    // destroyed; otherwise a later balance query would read a dead held.
    ~ShopBuyActionsTest() override { krov::rules::SetStateSource({}); }

    void Answer(const std::string& json) { requests.Answer(json); }
    // Messages come in request order, so back() is the newest. It needs a non-empty list.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& request : krov::ToastMessage::requests()) texts.push_back(request.message);
        return texts;
    }
    // Sample product 7 costs 200 gold.
    static ShopBuyItemData Gold200() { return ShopBuyItemData(7, "Pack", WealthType::Gold, 200); }

    // Declared before the two references, which bind to lists inside it.
    testsupport::ShopRequests requests;
    std::vector<std::string>& paths = requests.paths;
    std::vector<nlohmann::json>& bodies = requests.bodies;
    // Exactly the price of Gold200, so by default a buy passes on the boundary.
    uint64_t held = 200;
    bool isCardSlotPopupOpen = false;
    std::shared_ptr<krov::CardData> toldCard;
    std::vector<std::string> events;
    ShopBuyActions::DirectingEndAction directingEnd;
    // Declared last and so destroyed first, while the events and held that its delegates use still
    // exist.
    std::unique_ptr<ShopBuyActions> buyer;
};

// One granted product and nothing from a pack. That single entry is what the events show as x1;
// the quantity of 100 does not enter into it.
constexpr const char* kGrant = R"({"products":[{"no":1,"wealthType":1,"deltaQuantity":100}],"productsFromPack":[],"wealth":[]})";

TEST_F(ShopBuyActionsTest, PackageBuySendsTheRowAndDirectsTheGrants) {
    buyer->ShopBuyPackagePopupBuyButtonAction(Gold200(), false);
    ASSERT_EQ(paths, (std::vector<std::string>{"shop/buy"}));
    EXPECT_EQ(bodies[0]["tableNo"], 7);
    // A package buy leaves the count out of its body, unlike a card slot buy.
    EXPECT_FALSE(bodies[0].contains("count"));
    Answer(kGrant);
    EXPECT_EQ(events, (std::vector<std::string>{"view", "directing 7 x1"}));
    EXPECT_EQ(Toasts().back(), "Bought Pack");
    // Until the end action runs, the top bar has not been refreshed, so the old balance can stay
    // up during the directing.
    directingEnd();
    EXPECT_EQ(events.back(), "topbar");
}

TEST_F(ShopBuyActionsTest, BoosterBuyRefreshesTheTopBarBeforeTheDirecting) {
    buyer->ShopBuyBoosterPopupBuyButtonAction(Gold200(), {19});
    Answer(kGrant);
    EXPECT_EQ(events, (std::vector<std::string>{"view", "topbar", "directing 7 x1"}));
}

TEST_F(ShopBuyActionsTest, ShortBalanceIsRefusedWithAToastAndSendsNothing) {
    // One below the price of 200, the largest balance that must be refused.
    held = 199;
    buyer->ShopBuyBuffAction(Gold200(), false);
    EXPECT_TRUE(paths.empty());
    ASSERT_FALSE(Toasts().empty());
    // Searching backwards from position 0 makes this a prefix check; the wealth name after it is
    // left open.
    EXPECT_EQ(Toasts().back().rfind("Not enough ", 0), 0u);
}

TEST_F(ShopBuyActionsTest, DisabledAnswerRefusesThePackAndOnlyTheOkRefreshes) {
    buyer->ShopBuyPackagePopupBuyButtonAction(Gold200(), true);
    Answer(R"({"isDisabled":true})");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(7));
    // The emptiness check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(Toasts().empty() || Toasts().back() != "Bought Pack");
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    // The message popup just opened is the last child of the root.
    engine::GameObject* popup = engine().FindObject("UI Root")->children().back();
    EXPECT_EQ(popup->Find("2_Message")->GetComponent<engine::UILabel>()->text(), "Disabled");
    // The view refresh hangs on this button: the list was still empty after the answer.
    popup->Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(events, (std::vector<std::string>{"view"}));
}

TEST_F(ShopBuyActionsTest, ARepliedBuyAfterTheBuyerIsGoneDoesNothing) {
    buyer->ShopBuyPackagePopupBuyButtonAction(Gold200(), false);
    // Destroyed with its request pending. The events list belongs to the fixture, so it can still
    // be read after the answer.
    buyer.reset();
    Answer(kGrant);
    EXPECT_TRUE(events.empty());
}

TEST_F(ShopBuyActionsTest, CardSlotGoodsBuySendsTheCountAndTellsTheOpenPopup) {
    SetUIStrings({{469, "Goods bought"}});
    auto slot = std::make_shared<krov::ShopCardSlotData>();
    buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), slot, nullptr, 1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["count"], 1);
    Answer(kGrant);
    EXPECT_EQ(Toasts().back(), "Goods bought");
    EXPECT_EQ(events, (std::vector<std::string>{"view", "card slot popup", "topbar"}));  // the popup was closed

    // An open popup takes over from here, so the buyer leaves out the top bar refresh it made
    // above.
    isCardSlotPopupOpen = true;
    events.clear();
    buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), slot, nullptr, 1);
    Answer(kGrant);
    EXPECT_EQ(events, (std::vector<std::string>{"view", "card slot popup"}));
}

TEST_F(ShopBuyActionsTest, ACardSlotBuyWithoutItsRecordBuysThePopupsProduct) {
    auto slot = std::make_shared<krov::ShopCardSlotData>();
    slot->setTableNo(21);
    buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), slot, nullptr, 2);
    buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), nullptr, nullptr, 2);
    // Neither buy has been answered, so both requests are held at once and can be compared.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["tableNo"], 21) << "the slot's record names the product";
    EXPECT_EQ(bodies[1]["tableNo"], 7);
    EXPECT_EQ(bodies[1]["count"], 2);
}

// The popup hears of the card the user now owns: a card new to the user
// comes in the reply under its own number.
TEST_F(ShopBuyActionsTest, ACardNewToTheUserIsToldToThePopupAsTheOwnedCard) {
    for (const char* sheet : {"tabledata/51_Card", "tabledata/53_CardUpgradeCost", "tabledata/52_CardExp",
                              "tabledata/59_RarityStartLv", "tabledata/301_LadderTier", "tabledata/110_Unit",
                              "tabledata/58_CardSpecial"})
        CopyRepositorySheet(sheet);
    SetUIStrings({{457, "Got {0}"}});
    isCardSlotPopupOpen = true;
    auto offered = std::make_shared<krov::CardData>(0, 101, 1, 1, 0, 0, 0, 0);
    buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), std::make_shared<krov::ShopCardSlotData>(), offered, 1);
    auto owned = std::make_shared<krov::CardData>(55, 101, 1, 1, 0, 0, 0, 0);
    // Has to happen before the answer, because the buyer looks for the owned card while handling
    // it.
    krov::StorageUser::instance().SetCardData(owned, false);  // as the reply stores it
    Answer(kGrant);
    // Comparing shared pointers compares addresses, so an equal copy or the offered card would
    // fail here.
    EXPECT_EQ(toldCard, owned);
    EXPECT_EQ(Toasts().back().rfind("Got ", 0), 0u);
}

// Which buys end with the success sound: the card slot, the buff and a
// special package; a booster and a normal package do not.
TEST_F(ShopBuyActionsTest, OnlyCardSlotBuffAndSpecialPackageBuysPlayTheSuccessSound) {
    dataDir().Write("Sound/Se/success_sound.clip", "length=0.5");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    ASSERT_NE(krov::EffectAudioController::instance(), nullptr);
    krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
    // Counts the slots whose clip name contains the success sound; each match adds 1.
    const auto sounds = [] {
        int count = 0;
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            count += slot->audioClipName().find("success_sound") != std::string::npos;
        return count;
    };
    const struct {
        const char* name;
        std::function<void()> buy;
        int sounds;
    } cases[] = {
        {"booster", [this] { buyer->ShopBuyBoosterPopupBuyButtonAction(Gold200(), {19}); }, 0},
        {"normal package", [this] { buyer->ShopBuyPackagePopupBuyButtonAction(Gold200(), false); }, 0},
        {"special package", [this] { buyer->ShopBuyPackagePopupBuyButtonAction(Gold200(), true); }, 1},
        {"buff", [this] { buyer->ShopBuyBuffAction(Gold200(), false); }, 1},
        {"card slot", [this] { buyer->ShopBuyCardPopupBuyButtonAction(Gold200(), std::make_shared<krov::ShopCardSlotData>(), nullptr, 1); }, 1},
    };
    // Slots from earlier cases may still be counted, so each case is judged by the rise since the
    // last one. With one sound already there, a buff buy must bring the tally to two.
    int before = 0;
    for (const auto& c : cases) {
        c.buy();
        Answer(kGrant);
        EXPECT_EQ(sounds() - before, c.sounds) << c.name;
        before = sounds();
    }
}

}  // namespace
