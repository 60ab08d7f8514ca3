/*
 * Drives the emoticon preview of a shop item through a small hand-built object: an addon with a
 * menu child and a detail child. SetData takes a shop pack row, finds the emoticon set behind it
 * and parks the detail under the menu. EmoticonButtonClick then shows the chosen emoticon for a
 * limited time or, for an index outside the set, puts the detail back under the addon. Both tests
 * call SetData first, which gives the clicks their set.
 */
#include <gtest/gtest.h>

#include "shop/GrantFixture.h"
#include "shopviews/ShopSpecialItems.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItemPack.h"

namespace {

// Shop pack 17 sells shop item 17, the knight emoticons (row 2).
class ShopEmoticonAddonTest : public testsupport::GrantFixture {
protected:
    ShopEmoticonAddonTest() {
        // Registered before Build, which creates the components from the type names in its JSON.
        krov::RegisterSocialComponents();
        krov::RegisterShopViewsComponents();
        CopyLayout("emoticons/knight");
        auto* object = Build(R"({"name":"3_Emoticon","components":[{"type":"ShopSpecialItemAddonEmoticon"}],
            "children":[{"name":"1_Menu","components":[{"type":"EmoticonMenu"}]},{"name":"2_Detail"}]})");
        addon = object->GetComponent<krov::ShopSpecialItemAddonEmoticon>();
        detail = object->Find("2_Detail");
    }
    krov::ShopSpecialItemAddonEmoticon* addon = nullptr;
    engine::GameObject* detail = nullptr;
};

TEST_F(ShopEmoticonAddonTest, APressedEmoticonPlaysForItsTimeThenGoes) {
    addon->SetData(krov::TableShopItemPack::GetData(17));
    ASSERT_NE(addon->emoticonTableData(), nullptr);
    EXPECT_EQ(addon->emoticonTableData()->no(), 2);
    EXPECT_EQ(detail->parent()->name(), "1_Menu") << "the detail waits under the menu";
    addon->EmoticonButtonClick(0);
    EXPECT_TRUE(detail->activeInHierarchy());
    RunFor(2.0);
    addon->EmoticonButtonClick(1);
    // Four seconds after the first press but two after the second: a stop still timed from the
    // first would have come already.
    RunFor(2.0);
    EXPECT_TRUE(detail->activeInHierarchy()) << "a second press within the time delays the stop";
    RunFor(0.8);
    EXPECT_FALSE(detail->activeInHierarchy());
}

// A press past the set's emoticons (no button of the menu gives one) plays nothing.
TEST_F(ShopEmoticonAddonTest, AnIndexPastTheSetsEmoticonsPlaysNothing) {
    addon->SetData(krov::TableShopItemPack::GetData(17));
    ASSERT_NE(addon->emoticonTableData(), nullptr);
    const int past = static_cast<int>(addon->emoticonTableData()->resourceNameList().size());
    for (int index : {past, past + 1000, -1}) {
        SCOPED_TRACE(index);
        addon->EmoticonButtonClick(index);
        EXPECT_EQ(detail->parent(), &addon->gameObject()) << "no button of that index: under the addon";
    }
}

}  // namespace
