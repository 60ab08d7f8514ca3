#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/enums/WealthType.h"
#include "shop/CrystalPackButton.h"
#include "shop/GrantFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"

using State = krov::CrystalPackButton::CrystalPackState;
using krov::FreeBoosterData;
using krov::WealthType;

namespace {

class CrystalPackButtonTest : public testsupport::GrantFixture {
protected:
    CrystalPackButtonTest() {
        for (const char* path : {"tabledata/902_InitTable", "tabledata/1501_PushNotification", "tabledata/261_SubStory",
                                 "tabledata/807_WealthTypeLimit"})
            CopyRepositorySheet(path);
        CopyLayout("UIPrefab/MessagePopup");
        SetUIStrings({{751, "Gold is full"}, {752, "Candy is full"}});
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        WriteRows("tabledata/801_ShopItem", {{{0, "145"}, {1, "145"}, {2, "1"}, {4, "86400"}}});
        Reset();
        user.SetAvaliableSubStoryNo(1000000);
        user.SetUserNo(5);  // tier 1: the sample ladder asks 10 crystal points
        krov::UserDataPoolManager::instance().AddUserData(
            std::make_shared<krov::UserData>(5, "me", "id", 3, 0, krov::LadderTier{1}, 0, krov::LadderTier{1}, 0));
        root = Build(R"({"name":"Crystal","components":[{"type":"UIButton"},{"type":"CrystalPackButton"}],"children":[
            {"name":"2_Lock","components":[{"type":"UILabel"}]},{"name":"3_Gauge","components":[{"type":"UISlider"}]},
            {"name":"4_GaugeLabel","components":[{"type":"UILabel"}]},
            {"name":"5_Timer","children":[{"name":"0_Background","components":[{"type":"UISprite"}]},
              {"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Reset","components":[{"type":"UIButton"}]}]},
            {"name":"6_Openable"},{"name":"10_New"}]})");
        button = root->GetComponent<krov::CrystalPackButton>();
        button->Initialize(nullptr);
    }
    void AddPack(uint64_t no, int64_t activateMs) {
        user.SetFreeBoosterPack(std::make_shared<FreeBoosterData>(no, 145, true, false, std::to_string(activateMs), ""));
    }

    krov::StorageUser& user = krov::StorageUser::instance();
    engine::GameObject* root = nullptr;
    krov::CrystalPackButton* button = nullptr;
};

TEST_F(CrystalPackButtonTest, ShowsTheEarliestPackAndItsState) {
    AddPack(1, kNowMs + 2000);
    AddPack(2, kNowMs + 1000);
    button->SetData();
    ASSERT_NE(button->packData(), nullptr);
    EXPECT_EQ(button->packData()->boosterNo(), 2u);
    EXPECT_EQ(button->currentPackState(), State::kWait);
    EXPECT_EQ(button->packLimitHour(), 24);

    SetLobbyTimeMs(kNowMs + 1000);  // reached exactly
    user.SetUserWealth(WealthType::CrystalPoint, 9);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kNeedPoint);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kOpen);  // points equal to the need

    user.SetAvaliableSubStoryNo(0);
    button->SetData();
    EXPECT_EQ(button->currentPackState(), State::kLock);
}

TEST_F(CrystalPackButtonTest, OpeningAsksAboutGoldFirstThenOpensThePack) {
    AddPack(3, kNowMs - 1);
    user.SetUserWealth(WealthType::Gold, 1'000'000'000);
    user.SetUserWealth(WealthType::Candy, 1'000'000'000);
    user.SetUserWealth(WealthType::CrystalPoint, 10);
    button->SetData();
    ASSERT_EQ(button->currentPackState(), State::kOpen);
    testsupport::ShopRequests requests;
    button->PackOpenButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    std::vector<std::string> texts;
    for (auto* label : engine().FindObject("UI Root")->GetComponentsInChildren<engine::UILabel>(true))
        texts.push_back(label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gold is full"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Candy is full"), texts.end());

    button->RequestPackOpen();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/free/open"}));
    EXPECT_EQ(requests.bodies[0]["packNo"], 3);
    requests.Answer(R"({"packNo":145,"products":[],"productsFromPack":[{"no":1,"wealthType":1,"deltaQuantity":5}],)"
                    R"("freePacks":[],"wealth":[],"appliedBuffs":[]})");
    ASSERT_NE(PackPopup(), nullptr);
    EXPECT_EQ(PackPopup()->packDirectionDataList().size(), 1u);
}

TEST_F(CrystalPackButtonTest, OpeningWithoutAPackIsLogged) {
    button->RequestPackOpen();
    EXPECT_TRUE(log.Contains("[CrystalPackButton] RequestPackOpen, _packData is null"));
}

}  // namespace
