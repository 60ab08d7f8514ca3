#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "shop/BoosterPackPage.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/ToastMessage.h"

using krov::BoosterData;
using krov::BoosterPackPage;
using krov::LadderTier;

namespace {

constexpr const char* kPage = R"({"name":"BoosterPage","components":[{"type":"BoosterPackPage"}],"children":[
    {"name":"1_Slot"},{"name":"2_Slot"},{"name":"3_Slot"},{"name":"4_Slot"},
    {"name":"10_Huge","components":[{"type":"UIButton"}],"children":[{"name":"2_TimerIcon"},
      {"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"}]},
    {"name":"99_Close","components":[{"type":"UIButton"}]},
    {"name":"100_Buffs","components":[{"type":"BuffDisplayParent"}],"children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]}]})";

class BoosterPackPageTest : public testsupport::ShopFixture {
protected:
    BoosterPackPageTest() {
        for (const char* path :
             {"tabledata/1501_PushNotification", "tabledata/301_LadderTier", "tabledata/807_WealthTypeLimit",
              "tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/215_StageDifficulty",
              "tabledata/221_StageTileInit", "tabledata/222_StageFixedTIleInit", "tabledata/261_SubStory",
              "tabledata/51_Card", "tabledata/1004_ContentsClientError"})
            CopyRepositorySheet(path);
        std::string item;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/ListItem/BoosterPackItem.json", item));
        dataDir().Write("ListItem/BoosterPackItem.json", item);
        for (const char* layout : {"UIPrefab/PackOpenPopup", "ListItem/PackOpenResult", "ListItem/PackOpenItem"}) {
            std::string text;
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text));
            dataDir().Write(std::string(layout) + ".json", text);
        }
        root = Build(kPage);
        page = root->GetComponent<BoosterPackPage>();
    }
    // The opened pack's shop item and its reveal steps, as the pack opening popup shows them.
    std::string Opened() const {
        auto* popup = dynamic_cast<krov::PackOpenPopup*>(krov::GlobalPackOpenPopup::instance().currentPopup());
        if (!popup || !popup->isOpen()) return "closed";
        return popup->packOpenObjectPath() + " x" + std::to_string(popup->packDirectionDataList().size());
    }
    static std::shared_ptr<BoosterData> Pack(uint64_t no, int slot, bool isUnlocked) {
        return std::make_shared<BoosterData>(no, slot, 19, LadderTier{1}, isUnlocked, false, "", false);
    }

    testsupport::ShopRequests requests;
    engine::GameObject* root = nullptr;
    BoosterPackPage* page = nullptr;
    krov::StorageUser& user = krov::StorageUser::instance();
};

TEST_F(BoosterPackPageTest, OpeningShowsTheStoredSlotPacksAndClosingRunsTheCallbackOnce) {
    user.SetBoosterPackData(Pack(7, 2, false));
    EXPECT_TRUE(page->OpenPage());
    EXPECT_FALSE(page->OpenPage());
    for (int slot = 1; slot <= 4; ++slot) ASSERT_NE(page->GetSlot(slot), nullptr) << slot;
    EXPECT_EQ(page->GetSlot(2)->boosterData()->boosterNo(), 7u);
    EXPECT_FALSE(page->GetSlot(1)->gameObject().activeSelf());
    EXPECT_FALSE(root->Find("100_Buffs")->activeSelf());  // no buff acts on packs
    EXPECT_TRUE(log.Contains("[ContentsMainView] SetFreeBoosterData, freeBoosterData is Null"));

    int closed = 0;
    page->SetCloseAfterFunc([&closed] { ++closed; });
    root->Find("99_Close")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(page->isOpen());
    page->OpenPage();
    page->ClosePage();
    EXPECT_EQ(closed, 1);
}

TEST_F(BoosterPackPageTest, TappingAnOpenablePackOpensItAndEmptiesItsSlot) {
    user.SetBoosterPackData(Pack(8, 1, true));  // unlocked without an open time: openable at once
    page->OpenPage();
    page->GetSlot(1)->BackboardButtonClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/open"}));
    EXPECT_EQ(requests.bodies[0]["useCandy"], false);
    requests.Answer(R"({"packNo":8,"products":[],"productsFromPack":[{"no":1,"wealthType":1,"deltaQuantity":5}],)"
                    R"("wealth":[],"appliedBuffs":[]})");
    EXPECT_EQ(Opened(), "packopenobject/" + krov::TableShopItem::GetData(19)->imageName() + " x1");
    EXPECT_EQ(user.GetBoosterPackData(1), nullptr);
    EXPECT_FALSE(page->GetSlot(1)->gameObject().activeSelf());
}

TEST_F(BoosterPackPageTest, FreeHugePackNotReadyIsRefusedAndAReadyOneIsOpened) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    user.SetFreeHugeBoosterPack(std::make_shared<krov::FreeBoosterData>(31, 18, false, false, std::to_string(kNowMs + 60'000), ""));
    page->OpenPage();
    page->FreeHugePackClick();
    EXPECT_TRUE(requests.paths.empty());
    EXPECT_FALSE(krov::ToastMessage::requests().empty());

    user.SetFreeHugeBoosterPack(std::make_shared<krov::FreeBoosterData>(31, 18, false, false, std::to_string(kNowMs - 1), ""));
    page->ClosePage();
    page->OpenPage();
    EXPECT_TRUE(root->Find("10_Huge/4_Ready")->activeSelf());
    page->FreeHugePackClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/free/huge/open"}));
    EXPECT_EQ(requests.bodies[0]["packNo"], 31);
    requests.Answer(R"({"tableNo":18,"freeHugePacks":[],"products":[],"productsFromPack":[],"wealth":[],"appliedBuffs":[]})");
    EXPECT_EQ(Opened(), "packopenobject/" + krov::TableShopItem::GetData(18)->imageName() + " x0");
}

}  // namespace
