#include "modes/menu/BattleMenuFixture.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "modes/menu/CenterAddons.h"
#include "modes/trophy/ArenaTierGuidePopup.h"

namespace arenatierguidetest {

// The shipped tier guide in the popup registry, opened by the user
// information add-on over the shipped win-card levels.
class ArenaTierGuidePopupTest : public modestest::BattleMenuFixture {
protected:
    ArenaTierGuidePopupTest() {
        for (const char* path : {"UIPrefab/ArenaTierGuidePopup.json", "UIPrefab/ArenaTierGuideInfoItem.json"})
            UseShippedData(path);
        engine::GameObject* popups = engine::GameObject::Create("Popups");
        popups->AddComponent<engine::UIPanel>();
        krov::ResourceLoader::CreatePrefab("UIPrefab/ArenaTierGuidePopup", popups, false)->SetName("951_ArenaTierGuidePopup");
        krov::PopupBase::InitializePopupBase(popups);
        popup = krov::PopupBase::GetPopup<krov::ArenaTierGuidePopup>(krov::UIPopupNo::kArenaTierGuidePopup);
        ReloadPage();
    }
    ~ArenaTierGuidePopupTest() override { krov::PopupBase::DestroyAllView(); }

    // The text of one label of each made row, floor block by floor block.
    std::vector<std::string> RowTexts(const char* label) {
        std::vector<std::string> texts;
        for (engine::GameObject* block : popup->gameObject().Find("1_ScrollPanel")->children())
            if (engine::GameObject* grid = block->Find("1_Grid"))
                for (engine::GameObject* item : grid->children())
                    texts.push_back(item->Find(label)->GetComponent<engine::UILabel>()->text());
        return texts;
    }
    std::vector<std::string> ScoreTexts() { return RowTexts("3_Score"); }

    krov::ArenaTierGuidePopup* popup = nullptr;
};

TEST_F(ArenaTierGuidePopupTest, TheUserInfoGuideOpensOneRowPerLevelOnceWithTheExperienceBelowIt) {
    Find("10_CenterAddon/8_UserInfo")->GetComponent<krov::BattleMenuPageCenterAddonUserInfo>()->ArenaLevelGuideButtonClick();
    ASSERT_TRUE(popup->isOpen());
    // Levels 1 to 5 of the sample table gather 10, 30, 60 and 100 experience.
    std::vector<std::string> scores = ScoreTexts();
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<std::string>{"0 ~", "10 ~", "100 ~", "30 ~", "60 ~"}));
    // Each level's arena tier is named by its row of the shipped ladder tier table.
    std::vector<std::string> names = RowTexts("2_Name");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"루키", "브론즈 1", "브론즈 2", "브론즈 3", "실버 3"}));

    engine::GameObject* scroll = popup->gameObject().Find("1_ScrollPanel");
    auto* panel = scroll->GetComponent<engine::UIPanel>();
    const engine::Vec3 start = scroll->localPosition();
    const engine::Vec2 startClip = panel->clipOffset;
    scroll->GetComponent<engine::UIScrollView>()->MoveRelative({0, 900, 0});
    popup->ClosePopup();
    popup->OpenDefaultPopup();
    EXPECT_EQ(ScoreTexts().size(), 5u) << "the rows are made once";
    EXPECT_EQ(scroll->localPosition().y, start.y) << "each opening starts at the top";
    EXPECT_EQ(panel->clipOffset.y, startClip.y) << "with its clip area back there too";
}

// A level whose arena tier has no row in the ladder tier table keeps its
// row in the guide, with its experience and without a tier name.
TEST_F(ArenaTierGuidePopupTest, ALevelOfAnUnknownTierStillShowsItsExperience) {
    EditShippedSheet("tabledata/301_LadderTier", [](modestest::Cells& c) {
        if (c[0] == "200") c[0] = "9200";
    });
    ReloadPage();
    popup->OpenDefaultPopup();
    ASSERT_TRUE(popup->isOpen());
    engine::GameObject* rookie = popup->gameObject().Find("1_ScrollPanel/12_Rookie/1_Grid/ArenaTierGuideInfoItem");
    ASSERT_NE(rookie, nullptr);
    EXPECT_EQ(rookie->Find("2_Name")->GetComponent<engine::UILabel>()->text(), "");
    EXPECT_EQ(rookie->Find("3_Score")->GetComponent<engine::UILabel>()->text(), "0 ~");
}

}  // namespace arenatierguidetest
