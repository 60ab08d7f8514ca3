#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/ModeDetailPartZorpGame.h"

namespace {

class ModeDetailPartZorpGameTest : public testsupport::MiniGameFixture {
protected:
    ModeDetailPartZorpGameTest() {
        dataDir().Write("Test/ModeDetailPartZorpGame.json", R"({
 "name": "ZorpGamePart", "components": [{"type": "ModeDetailPartZorpGame"}],
 "children": [
  {"name": "1_EnterButton", "components": [{"type": "UIWidget"}, {"type": "UIButton"}]},
  {"name": "2_Lock", "children": [{"name": "Label", "components": [{"type": "UILabel"}]}]},
  {"name": "10_Texture", "components": [{"type": "UITexture"}]},
  {"name": "11_Directions", "children": [
   {"name": "1_Left", "components": [{"type": "UIWidget"}, {"type": "UIButton"}]},
   {"name": "2_Right", "components": [{"type": "UIWidget"}, {"type": "UIButton"}]}]},
  {"name": "12_Ranking", "children": [{"name": "1_RankLabel", "components": [{"type": "UILabel"}]}]}]})");
        part_ = krov::ResourceLoader::CreatePrefab("Test/ModeDetailPartZorpGame", nullptr, false)
                    ->GetComponent<krov::ModeDetailPartZorpGame>();
    }
    krov::ModeDetailPartZorpGame* part_;
};

TEST_F(ModeDetailPartZorpGameTest, ListsThePlayableGamesWithArrowsAndShowsNoPointsWithoutARecord) {
    part_->SetData();
    EXPECT_EQ(part_->currentIndex(), 0);
    EXPECT_FALSE(part_->leftDirectionButton()->gameObject().activeSelf());
    EXPECT_TRUE(part_->rightDirectionButton()->gameObject().activeSelf());
    EXPECT_EQ(part_->rankLabel()->text(), "0");
    part_->RightDirectionButtonClick();
    EXPECT_EQ(part_->currentIndex(), 1);
    EXPECT_FALSE(part_->rightDirectionButton()->gameObject().activeSelf()) << "the row of use type -1 is not listed";
    part_->RightDirectionButtonClick();
    EXPECT_EQ(part_->currentIndex(), 1);
    EXPECT_FALSE(part_->lockObject()->activeSelf());
}

TEST_F(ModeDetailPartZorpGameTest, EnterHandsOnTheMiniGameModeUnlessLocked) {
    std::vector<krov::BattleModeType> entered;
    part_->SetOnEnterButtonAction([&](krov::BattleModeType mode) { entered.push_back(mode); });
    part_->SetData();
    part_->gameObject().Find("1_EnterButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    part_->SetTierLock(true);
    part_->gameObject().Find("1_EnterButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(entered, std::vector<krov::BattleModeType>{krov::BattleModeType::ZorpGame});
}

}  // namespace
