#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRoadFixture.h"
#include "engine/Object.h"
#include "tables/content/EventTables.h"
#include "tables/economy/TableEmoticonCycle.h"
#include "tables/economy/TableFullPackOpenValue.h"
#include "tables/economy/TablePackOpenCardProbability.h"
#include "tables/economy/TableShopItemPackSlotIdx.h"

namespace {

// A player who stops on a screen costs the game server at most a request a
// second: the server answers one request at a time, so a request loop
// starves every request after it.
class IdleRequestsRoadTest : public testsupport::LobbyRoadFixture {
protected:
    static constexpr double kSettle = 1;
    static constexpr double kIdle = 5;

    // The requests sent while the screen stays as it is, each answered with
    // an empty reply on the frame after it, once the replies to its opening are in.
    std::vector<std::string> IdleRequests() {
        RunAnswering(kSettle);
        const size_t before = paths.size();
        RunAnswering(kIdle);
        return {paths.begin() + static_cast<std::ptrdiff_t>(before), paths.end()};
    }
    void RunAnswering(double seconds) {
        for (double at = 0; at < seconds; at += 1.0 / 30) {
            // Only what was sent before this frame: a reply that asks again waits for the next.
            for (size_t due = pending.size(); due > 0; --due) {
                auto onReply = std::move(pending.front());
                pending.pop_front();
                onReply(krov::HTTPResponse::Parse("{}"));
            }
            Step();
        }
    }
    static std::string Joined(const std::vector<std::string>& requests) {
        std::string out;
        for (const std::string& request : requests) out += request + " ";
        return out;
    }
    // The battle menu's mode buttons as the page lays them out.
    std::vector<std::string> ModeButtons() {
        std::vector<std::string> buttons;
        engine::GameObject* grid = engine().FindObject(kMenu + std::string("/4_BattleModeSelectButtonParent/Grid"));
        if (grid)
            for (engine::GameObject* child : grid->children())
                if (child->activeSelf()) buttons.push_back("30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/" + child->name());
        return buttons;
    }
    static constexpr const char* kMenu = "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage";
};

TEST_F(IdleRequestsRoadTest, TheLobbyAndEachBattleModeSendAtMostARequestASecondWhileIdle) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    EnterLobby();
    const auto home = IdleRequests();
    EXPECT_LE(home.size(), static_cast<size_t>(kIdle)) << Joined(home);

    Click("200_WrappedUI/450_Bottom/1_Play");
    const std::vector<std::string> modes = ModeButtons();
    ASSERT_FALSE(modes.empty());
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        Click(mode);
        const auto idle = IdleRequests();
        EXPECT_LE(idle.size(), static_cast<size_t>(kIdle)) << Joined(idle);
    }
}

// The buttons of the home view that open its screens.
constexpr const char* kHomeScreens[] = {
    "450_Bottom/7_Achievement",  "450_Bottom/11_DeckSetting", "450_Bottom/12_Kingdom",     "450_Bottom/14_Shop",
    "450_Bottom/15_DailyQuest",  "450_Bottom/16_ZorpGame",    "450_Bottom/30_CostumeShop", "200_TopRight/0_Help",
    "200_TopRight/1_WatchGame",  "200_TopRight/2_Ranking",    "200_TopRight/3_Social",     "200_TopRight/4_Option",
    "200_TopRight/5_EventQuest", "200_TopRight/6_News",       "200_TopRight/13_ServerEventShop"};

TEST_F(IdleRequestsRoadTest, EachScreenOfTheHomeViewSendsAtMostARequestASecondWhileIdle) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    for (const char* button : kHomeScreens) {
        SCOPED_TRACE(button);
        EnterLobby();
        Click(std::string("200_WrappedUI/") + button);
        const auto idle = IdleRequests();
        EXPECT_LE(idle.size(), static_cast<size_t>(kIdle)) << Joined(idle);
    }
}

// The tables no feature reads are loaded only when something asks for them:
// no screen of the lobby, nor the battle menu, does.
TEST_F(IdleRequestsRoadTest, TheTablesNoFeatureReadsStayUnloadedOnEveryScreen) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    const auto noneLoaded = [] {
        EXPECT_FALSE(krov::TableEventControl::IsLoaded());
        EXPECT_FALSE(krov::TableEventList::IsLoaded());
        EXPECT_FALSE(krov::TablePackOpenCardProbability::IsLoaded());
        EXPECT_FALSE(krov::TableFullPackOpenValue::IsLoaded());
        EXPECT_FALSE(krov::TableEmoticonCycle::IsLoaded());
        EXPECT_FALSE(krov::TableShopItemPackSlotIdx::IsLoaded());
    };
    for (const char* button : kHomeScreens) {
        SCOPED_TRACE(button);
        EnterLobby();
        Click(std::string("200_WrappedUI/") + button);
        RunAnswering(kSettle);
        noneLoaded();
    }
    EnterLobby();
    Click("200_WrappedUI/450_Bottom/1_Play");
    for (const std::string& mode : ModeButtons()) {
        SCOPED_TRACE(mode);
        Click(mode);
        RunAnswering(kSettle);
    }
    noneLoaded();
}

}  // namespace
