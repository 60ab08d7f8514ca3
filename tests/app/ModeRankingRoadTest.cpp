#include <gtest/gtest.h>

#include <string>

#include "LobbyRoadFixture.h"
#include "framework/enums/BattleModeType.h"
#include "modes/menu/BattleMenuPage.h"

namespace {

// The shipped battle menu: a mode panel's ranking button opens its player
// ranking popup of the social area, which first asks for its ranking.
class ModeRankingRoadTest : public testsupport::LobbyRoadFixture {};

TEST_F(ModeRankingRoadTest, ThePanelsRankingButtonsAskForTheirRankings) {
    struct Case {
        krov::BattleModeType mode;
        const char* button;
        const char* request;
    };
    const Case cases[] = {
        {krov::BattleModeType::Trophy, "22_Trophy/21_RankingButton/Button", "ranking/user"},
        {krov::BattleModeType::Plunder, "2_WinCard/31_RankingButton/Button", "ranking/plunder"},
    };
    EnterLobby();
    Click("200_WrappedUI/450_Bottom/1_Play");
    const std::string page = "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage";
    auto* menu = engine().FindObject(page)->GetComponent<krov::BattleMenuPage>();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        menu->OpenPageWithSpecifiedBattleMode(c.mode);
        paths.clear();
        ClickObject(page + "/11_BattleMenuPageModeDetailParent/" + c.button);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths.front(), c.request);
        AnswerAll();
    }
}

}  // namespace
