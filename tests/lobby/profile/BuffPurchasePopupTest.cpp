/*
 * Runs the buff shop popup in the shipped lobby scene and checks its list, its countdowns and a
 * purchase from the button to the server's reply. Open loads the lobby, answers the start-up
 * requests and clears the request records, so the tests see just the requests they cause. A
 * purchase passes from an item's button to the package popup, which sends shop/buy; the test plays
 * the server with Answer. What follows depends on the reply: the directing, the pack opening or
 * neither. Sheet rows are changed before the lobby is loaded.
 */
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/LobbySceneFixture.h"
#include "lobby/profile/ProfilePopup.h"
#include "shop/BuffPurchasePopup.h"
#include "shop/GrantNoticePopups.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "state/StorageShop.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace buff_purchase_popup_test {

using krov::BuffPurchasePopup;

// Expiry times in the tests are offsets from this instant in milliseconds: 86'400'000 for a day,
// 3'600'000 for an hour.
constexpr int64_t kNowMs = 1'798'286'400'000;  // 2026-12-26 12:00:00 UTC

// The shipped Lobby scene and buff sheet: buffs 1 and 2 are sold (products
// 15 and 16, 30 candy each), buff 3 is not.
class BuffPurchasePopupTest : public lobbytest::LobbySceneFixture {
protected:
    BuffPurchasePopupTest() {
        for (const char* path : {"UIPrefab/BuffPurchasePopup.json", "ListItem/BuffPurchaseItem.json",
                                 "UIPrefab/ShopBuyPackagePopup.json", "UIPrefab/ShopGetNewItemPopup.json",
                                 "Sound/Se/success_sound.clip"})
            UseShippedData(path);
        // The local clock is set first and the lobby server's time is then given as the same
        // instant, so the two agree and the remaining times come out exact.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
        // The buff store is a singleton and would carry buffs from one test to the next, so it is
        // cleared here and again in the destructor.
        krov::BuffDataManager::instance().ClearData();
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 1000);
    }
    ~BuffPurchasePopupTest() override { krov::BuffDataManager::instance().ClearData(); }

    BuffPurchasePopup* Open() {
        LoadLobby();
        while (!pending.empty()) Answer("{}");
        // Cleared after the start-up requests have been answered and not before, so that paths[0]
        // and bodies[0] belong to the first request the test itself causes.
        paths.clear();
        bodies.clear();
        auto* popup = krov::PopupBase::GetPopup<BuffPurchasePopup>(krov::UIPopupNo::kBuffPurchasePopup);
        popup->OpenSeparatePopup();
        popup->SetData();
        Step();
        return popup;
    }
    // Lists the buff numbers of the active items in display order. An item hidden by the popup is
    // left out, so the result is what the player sees.
    static std::vector<int> Shown(const BuffPurchasePopup& popup) {
        std::vector<int> rows;
        for (const auto& item : popup.items())
            if (item->rootObject()->activeSelf()) rows.push_back(item->buffTableData()->no());
        return rows;
    }
    // Counts from the engine's whole list of sound events, so an expected 1 means once in the
    // entire test and not once since the last action.
    int SuccessSounds() {
        int plays = 0;
        for (const auto& event : engine().audio().events())
            if (event.clip.find("success_sound") != std::string::npos) ++plays;
        return plays;
    }
    // Goes through the button's pointer handling and then runs a frame. The object must carry a
    // UIButton itself; a child's button is not searched for.
    void Press(engine::GameObject* object) {
        object->GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    }
    // The gold buff (product 15), bought through the package popup.
    void BuyTheFirstBuff(BuffPurchasePopup& popup) {
        // The press just opens the confirmation. The request is sent by OnClickBuy, and that only
        // if the balance covers the price.
        Press(&popup.items()[0]->purchaseButton()->gameObject());
        krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup)->OnClickBuy();
    }
    // Product 15 holding item box 1, whose opening the lobby can show.
    void PutAnItemBoxInTheGoldBuff() {
        // Both callers run this before Open, so the lobby loads with the changed product row.
        UseShippedData("UIPrefab/PackOpenPopup.json");
        CopySheetRow("802_ShopItemPack", 15, 15, {{"itemInfo1", "2"}, {"shopItemLink1", "1"}});
    }
};

TEST_F(BuffPurchasePopupTest, TheProfileOpensTheBuffsOnSaleAndAnOwnedBuffCountsDown) {
    // Copies row 3 onto itself with one column changed. With the sheet unchanged the popup lists
    // buff 3 as well, as the test of the missing product row shows.
    CopySheetRow("810_Buff", 3, 3, {{"emoticonUseType", "0"}});  // the candy buff taken off sale
    // 16 is the product of buff 2, which is why the second item counts down. The expiry is two
    // days and one hour away and reads as such in the label.
    krov::BuffDataManager::instance().AddBuffDataFromItemData(
        krov::ItemData(7, 16, 1, std::to_string(kNowMs + 2 * 86'400'000LL + 3'600'000), ""));
    LoadLobby();
    while (!pending.empty()) Answer("{}");
    auto* profile = krov::PopupBase::GetPopup<krov::ProfilePopup>(krov::UIPopupNo::kProfilePopup);
    ASSERT_NE(profile, nullptr);
    profile->OpenDefaultPopup();
    auto mine = std::make_shared<krov::ProfileData>();
    krov::ProfileData::Identity identity;
    identity.userNo = lobbytest::kUserNo;
    mine->SetProfileData(identity);
    profile->SetProfileData(mine, false, false);
    Step();
    engine::GameObject* button = Find("5_PopupView/13_ProfilePopup/1_UserInfo/11_Buff/2_Setting");
    ASSERT_NE(button, nullptr) << "the profile's buff panel carries the way to the popup";
    ASSERT_TRUE(button->activeInHierarchy()) << "on the player's own profile";
    Press(button);
    EXPECT_FALSE(profile->isOpen());
    auto* popup = krov::PopupBase::GetPopup<BuffPurchasePopup>(krov::UIPopupNo::kBuffPurchasePopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(Shown(*popup), (std::vector{1, 2})) << "only buffs sold in the popup";

    const auto& items = popup->items();
    EXPECT_FALSE(items[0]->remainingTimeLabel()->gameObject().activeSelf()) << "a buff the player lacks";
    EXPECT_EQ(items[0]->priceLabel()->text(), "30");
    ASSERT_TRUE(items[1]->remainingTimeLabel()->gameObject().activeSelf());
    EXPECT_EQ(items[1]->remainingTimeLabel()->text(), "2일 1시간") << "days and hours while a day or more remains";
    // One second past the expiry: 3'601'000 against the 3'600'000 given above. The step after it
    // gives the countdown time to notice.
    wallClock().SetUtcMs(kNowMs + 2 * 86'400'000LL + 3'601'000);
    Step(1.5);
    EXPECT_FALSE(items[1]->remainingTimeLabel()->gameObject().activeSelf()) << "over: the label goes, the item stays";
    EXPECT_TRUE(items[1]->rootObject()->activeSelf());
}

// Each item shows the picture, name and description of the product that sells
// its buff, with the product's price and currency.
TEST_F(BuffPurchasePopupTest, AnItemShowsItsProductsPictureNameDescriptionAndPrice) {
    // The file is empty because the test compares which texture is shown and not what is in it. It
    // is written before Open, so the picture is there when the item is filled.
    dataDir().Write("shoppackage/package_15.png", "");
    BuffPurchasePopup* popup = Open();
    const auto& item = *popup->items()[0];
    const krov::TableShopItemPackData* product = krov::TableShopItemPack::GetData(15);
    ASSERT_NE(product, nullptr);
    ASSERT_EQ(item.shopItemPackTableData(), product) << "the product the buff row links";
    engine::GameObject* root = item.rootObject();
    // Loads the same path once more and expects the very texture the item holds, so the loader has
    // to hand out one shared object per path.
    const auto picture = krov::ResourceLoader::LoadResource<engine::Texture>("shoppackage/package_15", true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(root->Find("1_Texture")->GetComponent<engine::UITexture>()->mainTexture, picture);
    EXPECT_EQ(item.nameLabel()->text(), product->packageNameText());
    EXPECT_FALSE(item.nameLabel()->text().empty());
    EXPECT_EQ(root->Find("3_Description/1_Label")->GetComponent<engine::UILabel>()->text(),
              product->shopItemExplanationText());
    EXPECT_EQ(root->Find("10_Purchase/1_WealthType")->GetComponent<engine::UISprite>()->spriteName,
              krov::WealthIconSpriteName(krov::WealthType::Candy, "test"));
    EXPECT_EQ(item.priceLabel()->text(), "30");
}

// A buff row whose product row is missing is listed with nothing to show or
// buy; the rows after it are filled as ever.
TEST_F(BuffPurchasePopupTest, ABuffWhoseProductRowIsMissingIsListedEmptyAndBuysNothing) {
    // No product has the number 9999, so the link leads nowhere. The buff row itself is intact,
    // which is why the popup still lists it.
    CopySheetRow("810_Buff", 1, 1, {{"shopItemLink", "9999"}});
    BuffPurchasePopup* popup = Open();
    ASSERT_EQ(Shown(*popup), (std::vector{1, 2, 3}));
    const auto& broken = *popup->items()[0];
    EXPECT_EQ(broken.shopItemPackTableData(), nullptr);
    EXPECT_EQ(broken.nameLabel()->text(), "") << "nothing written";
    EXPECT_EQ(popup->items()[1]->priceLabel()->text(), "30") << "the next row is filled";
    // The press still records the item as the current one, but without a product there is nothing
    // to confirm and the package popup stays closed.
    Press(&broken.purchaseButton()->gameObject());
    EXPECT_EQ(BuffPurchasePopup::BuffPurchaseItem::current, &broken);
    EXPECT_FALSE(krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup)->isOpen());
}

// The pressed item goes with its popup: a later popup's purchase starts its
// directing from no item rather than from a destroyed one.
TEST_F(BuffPurchasePopupTest, AnItemPressedBeforeItsPopupWentIsNoLongerTheCurrentOne) {
    BuffPurchasePopup* popup = Open();
    Press(&popup->items()[0]->purchaseButton()->gameObject());
    ASSERT_NE(BuffPurchasePopup::BuffPurchaseItem::current, nullptr);
    // The current item is static while the items belong to the popup, so the pointer has to be
    // reset when the popup is destroyed. The frame run afterwards lets the destruction take effect
    // before the pointer is read.
    engine().Destroy(&popup->gameObject());
    Step();
    EXPECT_EQ(BuffPurchasePopup::BuffPurchaseItem::current, nullptr);

    BuffPurchasePopup* again = Open();
    // Called directly with product 15 and empty lists, as no item of this second popup was
    // pressed. The directing must start all the same.
    again->PurchaseSuccess(15, {}, {});
    auto* directing = again->gameObject().GetComponent<krov::ProductDirectingComponent>();
    EXPECT_TRUE(directing->isDirecting());
}

TEST_F(BuffPurchasePopupTest, OneCloseButtonHidesEveryOpenDescription) {
    BuffPurchasePopup* popup = Open();
    const auto& items = popup->items();
    EXPECT_FALSE(popup->descriptionHideButton()->activeSelf());
    for (const auto& item : items) {
        ASSERT_NE(item->infoButton(), nullptr);
        ASSERT_NE(item->purchaseButton(), nullptr);
        Press(&item->infoButton()->gameObject());
    }
    EXPECT_TRUE(items[0]->descriptionParent()->activeSelf());
    EXPECT_TRUE(items[1]->descriptionParent()->activeSelf());
    ASSERT_TRUE(popup->descriptionHideButton()->activeSelf());
    // The button appears once a description is open, closes them all with one press and then hides
    // itself.
    Press(popup->descriptionHideButton());
    EXPECT_FALSE(items[0]->descriptionParent()->activeSelf());
    EXPECT_FALSE(items[1]->descriptionParent()->activeSelf());
    EXPECT_FALSE(popup->descriptionHideButton()->activeSelf());
}

TEST_F(BuffPurchasePopupTest, ABuyGoesThroughThePackagePopupAndTheListIsRebuiltAfterTheDirecting) {
    BuffPurchasePopup* popup = Open();
    std::vector<std::pair<bool, bool>> openings;  // the confirmation open, its ordinary background shown
    // The action records the state at the moment it runs and not after the press. The single entry
    // compared below also shows that it runs once.
    popup->SetOnPurchasePopupOpen([&openings] {
        auto* shown = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
        openings.emplace_back(shown->isOpen(), shown->gameObject().Find("0_Background")->activeSelf());
    });
    Press(&popup->items()[0]->purchaseButton()->gameObject());
    EXPECT_EQ(openings, (std::vector<std::pair<bool, bool>>{{true, false}}))
        << "the open action runs once the confirmation is open without its ordinary background";
    EXPECT_EQ(BuffPurchasePopup::BuffPurchaseItem::current, popup->items()[0].get()) << "the item pressed last";
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(confirm->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "on top of the buff popup";
    confirm->OnClickBuy();
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 15);
    EXPECT_FALSE(bodies[0].contains("count"));

    // The reply's item is the bought buff; the list shows it once the directing ends.
    Answer(R"({"products": [{"no": 9, "wealthType": 5, "directionType": 0, "subValue": 15, "deltaQuantity": 1}],
               "productsFromPack": [], "wealth": [],
               "items": [{"no": 9, "tableNo": 15, "quantity": 1, "expireTime": ")" +
           std::to_string(kNowMs + 3'600'000) + R"(", "nextAvailableTime": ""}]})");
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "골드 버프을(를) 구매했습니다.");
    auto* directing = popup->gameObject().GetComponent<krov::ProductDirectingComponent>();
    ASSERT_TRUE(directing->isDirecting());
    EXPECT_FALSE(popup->items()[0]->remainingTimeLabel()->gameObject().activeSelf())
        << "the list stays the old one while the directing runs";
    bool announced = false;
    // At most 600 frames of 0.1, so a directing that does not end fails the check after the loop
    // instead of hanging the test.
    for (int frame = 0; frame < 600 && directing->isDirecting(); ++frame) {
        for (auto* open : {krov::PopupBase::current()})
            if (open && open != popup) {
                // A popup lying over the buff popup holds up the directing until it is closed. Its
                // type is noted first, and the flag keeps its value once set, so later popups do
                // not undo it.
                announced = announced || dynamic_cast<krov::ShopGetNewItemPopup*>(open) != nullptr;
                open->ClosePopup();
            }
        Step(0.1);
    }
    EXPECT_FALSE(directing->isDirecting());
    EXPECT_TRUE(announced) << "the lobby's item notice announces the buff";
    EXPECT_TRUE(popup->items()[0]->remainingTimeLabel()->gameObject().activeSelf()) << "the bought buff counts down";
    // The reply put the expiry 3'600'000 ms after kNowMs, just one hour. Below a day the label
    // changes from days and hours to hours and minutes.
    EXPECT_EQ(popup->items()[0]->remainingTimeLabel()->text(), "1시간 0분") << "hours and minutes under a day";
}

// The item counts down to the expiry its buff's text gives; a text that is no
// time shows no countdown and is logged.
TEST_F(BuffPurchasePopupTest, AnItemCountsDownToTheExpiryTextOfItsBuff) {
    BuffPurchasePopup* popup = Open();
    auto& item = *popup->items()[1];
    // Hands the item a buff directly, without a purchase. 90'000 ms are 90 seconds, shown as 1
    // minute and 30 seconds.
    item.SetData(krov::BuffData(7, 16, std::to_string(kNowMs + 90'000), ""));
    Step();
    ASSERT_TRUE(item.remainingTimeLabel()->gameObject().activeSelf());
    EXPECT_EQ(item.remainingTimeLabel()->text(), "1분 30초");

    engine::LogCapture log;
    auto& other = *popup->items()[0];
    // The text cannot be read as a time, but that costs the item its countdown alone: the table
    // row is still found through product 15.
    other.SetData(krov::BuffData(8, 15, "soon", ""));
    Step();
    EXPECT_FALSE(other.remainingTimeLabel()->gameObject().activeSelf());
    EXPECT_EQ(other.buffTableData(), krov::TableBuff::GetData(1)) << "still filled from its row";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuffPurchaseItem] SetData, expireTime not a number: 'soon'"));
}

// A bought buff pack holding an item box opens the pack opening only when
// some grant is left for it to show.
TEST_F(BuffPurchasePopupTest, AnItemBoxWithNothingLeftToShowOpensNoPackOpening) {
    PutAnItemBoxInTheGoldBuff();
    BuffPurchasePopup* popup = Open();
    BuyTheFirstBuff(*popup);
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    Answer(R"({"products": [{"no": 1, "wealthType": 2, "directionType": 0, "subValue": 0, "deltaQuantity": -30}],
               "productsFromPack": [], "wealth": []})");
    StepClocks();
    // The pack opening may not exist at all, so a null result counts as not open, just like a
    // closed popup.
    const auto* opening = engine().FindObjectOfType<krov::PackOpenPopup>();
    EXPECT_FALSE(opening && opening->isOpen()) << "spent candy is nothing to open";
    // The reply grants nothing, so neither follow-up runs. The purchase itself still succeeded,
    // hence the toast and the single sound.
    EXPECT_FALSE(popup->gameObject().GetComponent<krov::ProductDirectingComponent>()->isDirecting());
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "골드 버프을(를) 구매했습니다.");
    EXPECT_EQ(SuccessSounds(), 1);
}

TEST_F(BuffPurchasePopupTest, ADisabledProductIsMarkedAndStartsNoDirecting) {
    BuffPurchasePopup* popup = Open();
    BuyTheFirstBuff(*popup);
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // Counted just before the reply, so toasts from earlier steps do not matter. This local hides
    // the fixture's own toasts list, which the balance test below reads.
    const size_t toasts = krov::ToastMessage::requests().size();
    Answer(R"({"isDisabled": true})");
    StepClocks();
    // The reply names no product; the one marked is the one that was asked for, 15.
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(15));
    EXPECT_FALSE(popup->gameObject().GetComponent<krov::ProductDirectingComponent>()->isDirecting());
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts) << "no purchase toast";
    EXPECT_EQ(SuccessSounds(), 0);
}

TEST_F(BuffPurchasePopupTest, ABuyTheBalanceRefusesSendsNoRequest) {
    // Replaces the 1000 candy from the constructor before the purchase begins. The refusal comes
    // from the client's own check, so no reply is needed.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 25);
    BuffPurchasePopup* popup = Open();
    BuyTheFirstBuff(*popup);
    Step();
    EXPECT_EQ(paths, std::vector<std::string>{}) << "25 candy against a price of 30";
    EXPECT_FALSE(popup->gameObject().GetComponent<krov::ProductDirectingComponent>()->isDirecting());
    EXPECT_THAT(toasts, testing::ElementsAre("캔디이(가) 부족합니다.")) << "the refusal is shown";
}

// A bought product holding an item box opens the pack opening with the grants
// it shows, in place of the directing.
TEST_F(BuffPurchasePopupTest, AnItemBoxWithGrantsToShowOpensThePackOpeningInsteadOfTheDirecting) {
    PutAnItemBoxInTheGoldBuff();
    BuffPurchasePopup* popup = Open();
    BuyTheFirstBuff(*popup);
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // The two entries differ in sign: 30 candy go out and 100 gold come in. Entries with a
    // negative amount are left out, so one grant remains for the pack opening.
    Answer(R"({"products": [{"no": 1, "wealthType": 2, "directionType": 0, "subValue": 0, "deltaQuantity": -30},
                            {"no": 2, "wealthType": 1, "directionType": 0, "subValue": 0, "deltaQuantity": 100}],
               "productsFromPack": [], "wealth": []})");
    StepClocks();
    const auto* opening = engine().FindObjectOfType<krov::PackOpenPopup>();
    ASSERT_TRUE(opening && opening->isOpen());
    EXPECT_EQ(opening->packOpenObjectPath(), "packopenobject/box_bronze_pack") << "the item box's pack";
    EXPECT_EQ(opening->packSoundName(), "sfx_pack_open");
    EXPECT_EQ(opening->packDirectionDataList().size(), 1u) << "the gold; the candy spent is no grant";
    // Exactly one of the two follow-ups may run: with the pack opening on screen the directing
    // must stay off.
    EXPECT_FALSE(popup->gameObject().GetComponent<krov::ProductDirectingComponent>()->isDirecting());
    EXPECT_EQ(SuccessSounds(), 1);
}

}  // namespace buff_purchase_popup_test
