/*
 * Checks the reward item that shows a named picture, a shop item or an item box, together with the
 * two kinds of information its button opens. SetData chooses name, picture and whether the button
 * is shown; InfoButtonClick then opens the pack tooltip inside the item or toggles the shared text
 * tooltip. Pack contents depend on a tier, and the tests read the one asked for from the table's
 * log. Missing pictures, holders and tooltip layouts must leave the item usable.
 */
#include <functional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/RewardInfoItem.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "shop/BoosterPackWidgets.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/Tooltip.h"

namespace reward_info_item_test {

using krov::RewardInfoItem;
using Type = krov::ShopItemPackType;

// The shipped item over the shipped shop items (1: gold, 7: a card, 18: a
// pack) and item box 1.
class RewardInfoItemTest : public lobbytest::EventLobbyFixture {
protected:
    RewardInfoItemTest() {
        for (const char* path : {"ListItem/RewardInfoItem.json", "UIPrefab/Tooltip.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
            UseShippedData(path);
    }
    // The lobby must be loaded first, because the item is created below its UI root. Initialize
    // runs before any SetData of a test.
    RewardInfoItem* Item() {
        LoadLobby();
        engine::GameObject* object = krov::ResourceLoader::CreatePrefab(krov::QVConst::SIMPLE_REWARD_INFO_ITEM_PATH.data(),
                                                                        engine().FindObject("UI Root"), false);
        auto* item = object->GetComponent<RewardInfoItem>();
        item->Initialize();
        return item;
    }
    static std::string Name(RewardInfoItem& item) { return item.gameObject().Find("1_Name")->GetComponent<engine::UILabel>()->text(); }
    static bool InfoShown(RewardInfoItem& item) { return item.gameObject().Find("3_Info")->activeSelf(); }
};

TEST_F(RewardInfoItemTest, CurrenciesAreNamedByTheirQuantityAndOnlyPacksOfShopItemsHaveInfo) {
    RewardInfoItem* item = Item();
    // Item 1 is a currency, so its quantity takes the place of the name: 1500 reads "1,500". Items
    // 7 and 18 have no such amount to show.
    item->SetData(Type::ShopItem, 1, 1500, "about gold");
    EXPECT_EQ(Name(*item), "1,500");
    EXPECT_FALSE(InfoShown(*item)) << "a shop item's info text is dropped";
    item->SetData(Type::ShopItem, 7, 1, "");
    EXPECT_EQ(Name(*item), krov::TableShopItem::GetData(7)->nameText());
    item->SetData(Type::ShopItem, 18, 1, "");
    EXPECT_TRUE(InfoShown(*item)) << "a pack";
    item->InfoButtonClick();
    EXPECT_TRUE(item->gameObject().Find("10_ToolTip")->activeSelf());
    EXPECT_NE(item->gameObject().Find("10_ToolTip")->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true), nullptr);
}

// The pack's contents are those of its fixed tier, or of the player's tier
// when it has none. Pack 18 lists tiers 1 to 10; a tier it does not list is
// (League1 here) is logged by the table, which tells which tier was asked for.
TEST_F(RewardInfoItemTest, APackWithoutAFixedTierShowsTheContentsOfThePlayersTier) {
    // Row 99 is a copy of pack 18 that differs in its fixed tier of 4, so the two rows differ in
    // nothing else that could explain the result.
    CopySheetRow("801_ShopItem", 18, 99, {{"itemFixedTier", "4"}});
    RewardInfoItem* item = Item();
    struct Case {
        int shopItem;
        krov::LadderTier playerTier;
        bool asksPlayersTier;
    };
    // League1 is missing from the pack, so asking for it leaves a log line. Prologue is listed and
    // leaves none, and pack 99 ignores the player's League1 in favour of its fixed tier.
    for (const Case& c : {Case{18, krov::LadderTier::League1, true}, Case{18, krov::LadderTier::Prologue, false},
                          Case{99, krov::LadderTier::League1, false}}) {
        me->SetTier(c.playerTier);
        item->SetData(Type::ShopItem, c.shopItem, 1, "");
        // A new capture for each case, since a line logged by the first case would otherwise be
        // found again in the later ones.
        engine::LogCapture log;
        item->InfoButtonClick();
        EXPECT_EQ(log.Contains("Invalid tier : League1"), c.asksPlayersTier) << c.shopItem << " " << static_cast<int>(c.playerTier);
        EXPECT_TRUE(item->gameObject().Find("10_ToolTip")->activeSelf());
    }
}

// A pack's info button on a layout without the tooltip's holder, or whose
// tooltip layout lacks the tooltip, opens nothing and does not stop the client.
TEST_F(RewardInfoItemTest, APackTooltipWithoutItsHolderOrItsTooltipOpensNothing) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/ListItem/RewardInfoItem.json", layout));
    const size_t holder = layout.find("\"10_ToolTip\"");
    ASSERT_NE(holder, std::string::npos);
    // The 12 characters replaced are the ten of the holder's name and its two quotes. The object
    // stays in the layout, but a search for 10_ToolTip no longer finds it.
    dataDir().Write("ListItem/RewardInfoItemBare.json", layout.replace(holder, 12, "\"ToolTip\""));
    RewardInfoItem* item = Item();
    auto* bare = krov::ResourceLoader::CreatePrefab("ListItem/RewardInfoItemBare", engine().FindObject("UI Root"), false)
                     ->GetComponent<RewardInfoItem>();
    bare->SetData(Type::ShopItem, 18, 1, "");
    bare->InfoButtonClick();
    EXPECT_EQ(engine().FindObject("BoosterPackDetailInfoTooltip"), nullptr) << "no tooltip without its holder";

    // This template still yields an object, but one without the tooltip component. It is written
    // before the complete item's button is pressed, and the holder must then stay hidden.
    dataDir().Write("UIPrefab/BoosterPackDetailInfoTooltip.json", R"({"name":"BoosterPackDetailInfoTooltip"})");
    item->SetData(Type::ShopItem, 18, 1, "");
    item->InfoButtonClick();
    EXPECT_FALSE(item->gameObject().Find("10_ToolTip")->activeSelf()) << "a layout without the tooltip";
}

// A player not signed in sees the pack's contents of no tier.
TEST_F(RewardInfoItemTest, APackWithoutAFixedTierOpensForNoTierWithoutAPlayer) {
    RewardInfoItem* item = Item();
    // The stored user number no longer matches the player, so the lookup of the own player finds
    // nobody and there is no tier to take.
    krov::StorageUser::instance().SetUserNo(me->userNo() + 1);
    engine::LogCapture log;
    item->SetData(Type::ShopItem, 18, 1, "");
    item->InfoButtonClick();
    EXPECT_TRUE(item->gameObject().Find("10_ToolTip")->activeSelf());
    // The pack is asked for the tier NONE, which it does not list. That is logged, and the tooltip
    // opens all the same.
    EXPECT_TRUE(log.Contains("Invalid tier : NONE"));
}

// The item shown again for another reward: a picture that does not load
// shows none, not the reward shown before, in each of its three forms.
TEST_F(RewardInfoItemTest, APictureThatDoesNotLoadDropsThePictureOfTheRewardShownBefore) {
    // An empty file is enough here: the picture counts as loaded as long as a texture comes back,
    // whatever it contains.
    dataDir().Write("reward/shown.png", "");
    // Rows 98 are copies that point to a picture no file provides, one for the shop item form and
    // one for the item box form.
    CopySheetRow("801_ShopItem", 1, 98, {{"imageRoute", "reward/"}, {"imageName", "missing"}});
    CopySheetRow("806_ItemBox", 1, 98, {{"itemBoxPackRoute", "reward/"}, {"itemBoxPackImageName", "missing"}});
    RewardInfoItem* item = Item();
    auto* icon = item->gameObject().Find("2_Icon")->GetComponent<engine::UITexture>();
    const std::vector<std::pair<const char*, std::function<void()>>> forms = {
        {"named", [&] { item->SetData("Gold", "reward/missing", ""); }},
        {"shop item", [&] { item->SetData(Type::ShopItem, 98, 1, ""); }},
        {"item box", [&] { item->SetData(Type::ItemBox, 98, 1, ""); }}};
    for (const auto& [form, show] : forms) {
        // A picture that does load is put in first. Without it the icon could be empty from the
        // start and the check after show() would prove nothing.
        item->SetData("Gold", "reward/shown", "");
        ASSERT_TRUE(icon->mainTexture != nullptr) << form;
        show();
        EXPECT_TRUE(icon->mainTexture == nullptr) << form;
    }
}

TEST_F(RewardInfoItemTest, AnItemBoxKeepsItsInfoTextWhichTheButtonTogglesOpen) {
    RewardInfoItem* item = Item();
    // Unlike a shop item, an item box keeps the text it is given, and having one is what shows its
    // button here.
    item->SetData(Type::ItemBox, 1, 1, "Three of a kind");
    EXPECT_TRUE(InfoShown(*item));
    item->InfoButtonClick();
    Step();
    // The text opens in the lobby's shared tooltip and not in the item's own holder, so the same
    // box is examined after both presses.
    engine::UITooltip* box = krov::Tooltip::instance()->tooltip();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Three of a kind");
    item->InfoButtonClick();
    Step();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(RewardInfoItemTest, APressElsewhereClosesTheOpenInfoText) {
    RewardInfoItem* item = Item();
    item->SetData(Type::ItemBox, 1, 1, "Three of a kind");
    const std::string path = "UI Root/" + item->gameObject().name();
    // Clicks go through the input system here instead of calling InfoButtonClick, because closing
    // on a press elsewhere depends on the input the tooltip sees.
    engine().input().InjectClick(path + "/3_Info");
    Step();
    Step();
    engine::UITooltip* box = krov::Tooltip::instance()->tooltip();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    // The name label has no part in the information, so a press on it counts as elsewhere.
    engine().input().InjectClick(path + "/1_Name");
    Step();
    EXPECT_FALSE(box->isVisible()) << "a press elsewhere closes it";

    engine().input().InjectClick(path + "/3_Info");
    Step();
    EXPECT_TRUE(box->isVisible()) << "the press that opens it does not close it";
    // One more frame, in case the opening press were taken for a press elsewhere a frame late.
    Step();
    EXPECT_TRUE(box->isVisible());
    // The button lies outside the text box too, yet its press must end with the box closed and not
    // close it and open it again.
    engine().input().InjectClick(path + "/3_Info");
    Step();
    EXPECT_FALSE(box->isVisible()) << "a second press of the button closes it";
}

}  // namespace reward_info_item_test
