#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/GameEnums.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopFixture.h"
#include "state/StorageUser.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

using krov::ShopBuyItemData;
using krov::ShopBuyPackagePopup;
using krov::TableShopItemPack;
using krov::WealthType;

namespace {

constexpr const char* kPriceButton = R"({"name":"10_Buy","components":[{"type":"UIButton"},{"type":"ShopWealthUIComponent"}],
   "children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]})";

class ShopBuyPackagePopupTest : public testsupport::ShopFixture {
protected:
    ShopBuyPackagePopupTest() {
        SetUIStrings({{153, "Buy {0}?"}, {154, "Holds {0}"}});
        root = Build(std::string(R"({"name":"Package","active":false,"components":[{"type":"ShopBuyPackagePopup"}],
          "children":[{"name":"0_Background"},{"name":"1_Image","components":[{"type":"UITexture"}]},
            {"name":"2_Question","components":[{"type":"UILabel"}]},{"name":"3_Info","components":[{"type":"UILabel"}]},)") +
                     kPriceButton + "]}");
        popup = root->GetComponent<ShopBuyPackagePopup>();
        popup->SetAction([this](const ShopBuyItemData& data, bool isSpecial) {
            bought.push_back(data);
            boughtSpecial.push_back(isSpecial);
        });
    }
    // Product 1 for 100 gold holding the given (kind, shop item, count) entries.
    void WritePackage(const std::vector<std::vector<std::string>>& entries) {
        std::vector<std::pair<int, std::string>> row{{0, "1"}, {8, "1"}, {9, "100"}};
        for (size_t i = 0; i < 24; ++i)
            for (int j = 0; j < 3; ++j) row.emplace_back(22 + 3 * i + j, i < entries.size() ? entries[i][j] : "-1");
        WriteRows("tabledata/802_ShopItemPack", {row});
        Reset();
    }
    std::string Text(const char* child) const { return root->Find(child)->GetComponent<engine::UILabel>()->text(); }
    static std::string Name(int shopItem) { return krov::TableShopItem::GetNameText(shopItem); }

    engine::GameObject* root = nullptr;
    ShopBuyPackagePopup* popup = nullptr;
    std::vector<ShopBuyItemData> bought;
    std::vector<bool> boughtSpecial;
};

TEST_F(ShopBuyPackagePopupTest, ContentLinesSkipEmptyEntriesAndCountOtherThanOne) {
    WritePackage({{"1", "1", "1500"}, {"1", "4", "0"}, {"1", "5", "1"}, {"1", "6", "2"}});
    popup->OpenDefaultPopup();
    popup->SetData(TableShopItemPack::GetData(1), false, false);
    EXPECT_EQ(popup->contentLines(), (std::vector<std::string>{Name(1) + " x1,500", Name(5), Name(6) + " x2"}));
    EXPECT_EQ(Text("3_Info"), "Holds " + Name(1) + " x1,500, " + Name(5) + ", " + Name(6) + " x2");
    EXPECT_EQ(Text("2_Question"), "Buy " + TableShopItemPack::GetData(1)->packageNameText() + "?");
    EXPECT_EQ(Text("10_Buy/2_Value"), "100");
    EXPECT_TRUE(root->Find("0_Background")->activeSelf());
    EXPECT_TRUE(root->Find("10_Buy")->activeSelf());

    WritePackage({{"1", "5", "1"}});
    popup->SetData(TableShopItemPack::GetData(1), true, true);
    EXPECT_EQ(Text("3_Info"), "Holds " + Name(5));
    EXPECT_FALSE(root->Find("0_Background")->activeSelf());
    EXPECT_FALSE(root->Find("10_Buy")->activeSelf());
}

TEST_F(ShopBuyPackagePopupTest, ShortCountListIsLoggedAndEndsTheLines) {
    WritePackage({{"1", "1", "1"}, {"1", "2", "-1"}});  // the second count is a skipped cell
    popup->SetData(TableShopItemPack::GetData(1), false, false);
    EXPECT_TRUE(log.Contains("[ShopBuyPackagePopup] SetData, shopItemCountList is not enough"));
    EXPECT_EQ(popup->contentLines(), (std::vector<std::string>{Name(1)}));
}

TEST_F(ShopBuyPackagePopupTest, BuyClosesAndHandsTheRowPriceToTheAction) {
    WritePackage({{"1", "1", "1"}});
    popup->OpenDefaultPopup();
    popup->SetData(TableShopItemPack::GetData(1), true, false);
    root->Find("10_Buy")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].no, 1);
    EXPECT_EQ(bought[0].packageName, TableShopItemPack::GetData(1)->packageNameText());
    EXPECT_EQ(bought[0].wealthType, WealthType::Gold);
    EXPECT_EQ(bought[0].wealthValue, 100);
    EXPECT_TRUE(boughtSpecial[0]);
}

TEST_F(ShopBuyPackagePopupTest, MissingRowIsLoggedAndBuyOnlyCloses) {
    popup->OpenDefaultPopup();
    popup->SetData(nullptr, false, false);
    EXPECT_TRUE(log.Contains("[ShopBuyPackagePopup] SetData, _shopItemPackTableData is null"));
    popup->OnClickBuy();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(bought.empty());
}

}  // namespace
