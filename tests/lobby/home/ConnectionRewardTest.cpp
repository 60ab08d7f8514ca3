/*
 * Drives the connection reward button of the lobby's home view through its states: hidden,
 * counting down, collectable and counting to the reset. Each state is set by storing a reward
 * record in the user's storage and then telling the view to refresh its button, since the test
 * reads the result from the scene objects under one fixed path.
 */
#include "LobbyHomeFixture.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/enums/ServiceEnums.h"
#include "lobby/home/ContentsMainView.h"
#include "net/http/core/ServerTimeManager.h"

namespace {

using krov::ContentsMainView;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

const std::string kButton = "3_ContentsView/99_ContentsMainView/200_WrappedUI/501_ConnectionReward/1_Button";

class ConnectionRewardTest : public LobbyHomeFixture {
protected:
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    static int64_t NowMs() {
        // Server time comes in ticks; taking off the Unix epoch's ticks first gives Unix
        // milliseconds, the unit of the record's two times.
        return (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond;
    }
    static void GiveReward(bool allReceived, int64_t rewardTime, int64_t nextResetTime) {
        krov::StorageUser::instance().SetConnectionReward(krov::HTTPResponse::Parse(
            R"({"tableNo": 1, "hasReceivedAllRewards": )" + std::string(allReceived ? "true" : "false") +
            R"(, "rewardTime": )" + std::to_string(rewardTime) + R"(, "nextResetTime": )" + std::to_string(nextResetTime) + "}"));
    }
    // The child path brings its own leading slash, and an empty one means the button itself. Find
    // has to reach inactive objects, as the hidden button is looked up too.
    bool Shown(const std::string& child = "") { return Find(kButton + child)->activeSelf(); }
    std::string TimerText() { return Find(kButton + "/11_Timer")->GetComponent<engine::UILabel>()->text(); }
};

TEST_F(ConnectionRewardTest, HiddenThenCountingDownThenCollectableThenCountingToTheReset) {
    ContentsMainView* home = OpenHome();
    EXPECT_FALSE(Shown()) << "no reward record";

    GiveReward(false, NowMs() + 90'000, NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown("/1_GetIcon"));
    EXPECT_FALSE(Find(kButton + "/1_GetIcon")->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_TRUE(Shown("/11_Timer"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("1291")) << "a minute and a half to the reward counts in minutes";

    // One millisecond in the past is enough to make the reward due.
    GiveReward(false, NowMs() - 1, NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    EXPECT_TRUE(Find(kButton + "/1_GetIcon")->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_FALSE(Shown("/11_Timer")) << "collectable: no timer";

    // The extra minute keeps the remaining time above two hours while the test runs.
    GiveReward(true, NowMs() - 1, NowMs() + 2 * 3'600'000 + 60'000);
    home->SetConnectionRewardButton();
    Step();
    EXPECT_FALSE(Shown("/1_GetIcon"));
    EXPECT_TRUE(Shown("/11_Timer"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("1290")) << "two hours to the reset count in hours";
}

}  // namespace
