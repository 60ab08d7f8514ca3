#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "framework/enums/BattleModeType.h"
#include "modes/ModeComponents.h"
#include "modes/preview/MatchingComponents.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/SocketManagerFixture.h"

namespace {

namespace MP = MatchmakingProtocol;
using krov::BattleModeType;

// The shipped wait widgets, shown by the matchmaking client over a real
// matchmaking connection that takes the cancel.
class MatchingCancelTest : public sockettest::SocketManagerFixture {
protected:
    MatchingCancelTest() {
        krov::RegisterModeComponents();
        UseShippedSheets();
        for (const char* path : {"UIPrefab/MatchingPrefab.json", "UIPrefab/ArenaMatchingPrefab.json"}) UseShippedData(path);
    }
    void SetUp() override {
        ASSERT_TRUE(peer.started()) << peer.error();
        SignIn(0);
        server().Initialize(peer.url());
        ASSERT_TRUE(PumpUntil(handler(), [&] { return server().isHeartbeatRunning(); }));
    }

    krov::MatchmakingServerManager_Clone& server() { return *krov::MatchmakingServerManager::instance(); }
    krov::MatchmakingNetHandler_Clone& handler() { return *krov::MatchmakingNetHandler::instance(); }
    engine::UIButton* Button(const std::string& path) {
        engine::GameObject* found = engine().FindObject("UI Root/" + path);
        return found ? found->GetComponent<engine::UIButton>() : nullptr;
    }
    // The requests the server received up to the next one of type `last`.
    std::vector<MP::PacketType> RequestsUpTo(MP::PacketType last) {
        std::vector<MP::PacketType> types;
        while (types.empty() || types.back() != last) {
            const auto request = NextRequest<MP::Request>();
            if (!request) break;
            types.push_back(request->PacketType);
        }
        return types;
    }
};

// A cancel the client accepts disables the cancel buttons, so that a second
// press sends nothing; the common widget leaves its background button as it was.
TEST_F(MatchingCancelTest, AnAcceptedCancelIsSentOnceAndDisablesTheCancelButtons) {
    struct Case {
        BattleModeType mode;
        std::string widget;
        std::vector<std::pair<std::string, bool>> enabledAfter;
    };
    for (const Case& c : {Case{BattleModeType::Trophy, "MatchingPrefab",
                               {{"99_Cancel/Button", false}, {"42_CancelWithAI", false}, {"100_CancelBackground", true}}},
                          Case{BattleModeType::League, "ArenaMatchingPrefab",
                               {{"99_Cancel/Button", false}, {"100_CancelBackground", false}}}}) {
        SCOPED_TRACE(c.widget);
        krov::MatchmakingManager& matchmaking = *krov::MatchmakingManager::instance();
        matchmaking.SetCurrentMatchingData(c.mode, MP::Target::CHANNEL, 0, "token", 1, 30'000, false);
        for (int second = 0; second < 3; ++second) {
            wallClock().AdvanceMs(1000);
            Step(1);
        }
        engine::UIButton* cancel = Button(c.widget + "/99_Cancel/Button");
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(cancel->gameObject().activeInHierarchy());
        cancel->OnPointerClick();
        cancel->OnPointerClick();
        for (const auto& [path, enabled] : c.enabledAfter) EXPECT_EQ(Button(c.widget + "/" + path)->isEnabled(), enabled) << path;

        // A request of another kind marks where the cancels end.
        ASSERT_TRUE(server().RequestExceptAiBattle(1));
        EXPECT_EQ(RequestsUpTo(MP::PacketType::exceptAiBattle),
                  (std::vector{MP::PacketType::cancelOfficialMatch, MP::PacketType::exceptAiBattle}));
        matchmaking.ClearCurrentMatchingData();
    }
}

}  // namespace
