#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinkCheck.h"
#include "Services.h"
#include "engine/Object.h"
#include "framework/NoticeQueue.h"
#include "framework/PlatformGameHooks.h"
#include "framework/enums/ServiceEnums.h"
#include "lobby/topbar/TopNotification.h"
#include "net/http/core/ServerTimeManager.h"
#include "state/AccountServices.h"
#include "state/LobbyClock.h"
#include "state/StorageUser.h"
#include "support/EngineFixture.h"

namespace {

// The links as the shipped executable installs them at start.
class InstallationTest : public testsupport::EngineFixture {
protected:
    InstallationTest() { krov::InstallServices(engine()); }
};

TEST_F(InstallationTest, TheStartFillsEveryRequiredLink) {
    EXPECT_EQ(krov::MissingRequiredLinks(), std::vector<std::string>{});
    EXPECT_TRUE(krov::CheckRequiredLinks());
}

TEST_F(InstallationTest, TheBattleFieldReachesTheBattleInterfaceAndTheTutorial) {
    for (const krov::LinkState& link : krov::InstalledLinks()) {
        if (link.name.rfind("Battle", 0) == 0 && link.name.find(".Installed") != std::string::npos) {
            EXPECT_TRUE(link.installed) << link.name;
        }
    }
}

TEST_F(InstallationTest, EveryLinkIsListedOnceByName) {
    std::vector<std::string> names;
    for (const krov::LinkState& link : krov::InstalledLinks()) {
        EXPECT_NE(link.name.find('.'), std::string::npos) << link.name << " names its table";
        EXPECT_EQ(std::count(names.begin(), names.end(), link.name), 0) << link.name;
        names.push_back(link.name);
    }
}

TEST_F(InstallationTest, TheLobbyClockAndTheSignedInUserHaveOneOwner) {
    constexpr int64_t kServerMs = 1'800'000'000'000;
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kServerMs)));
    krov::StorageUser::instance().SetUserNo(4242);
    const auto& hooks = krov::PlatformGameHooks::instance();
    EXPECT_EQ(hooks.LobbyServerTime(), krov::LobbyServerTime());
    EXPECT_EQ(krov::LobbyServerTime().ticks / krov::DateTime::kTicksPerMillisecond,
              krov::DateTime::FromUnixMilliseconds(kServerMs).ticks / krov::DateTime::kTicksPerMillisecond);
    EXPECT_EQ(hooks.UserNo(), 4242u);
}

TEST_F(InstallationTest, ABannerPostedBelowTheLobbyReachesItsTopNotificationOnTheNextFrame) {
    auto* banners = engine::GameObject::Create("TopNotification")->AddComponent<krov::TopNotification>();
    krov::TopBannerNotice handover;
    handover.title = "Kingdom";
    handover.message = "You lead the kingdom now";
    krov::NoticeQueue::instance().Post(handover);
    EXPECT_TRUE(banners->messageList().empty()) << "delivered once per frame";
    Step();
    ASSERT_EQ(banners->messageList().size(), 1u);
    EXPECT_EQ(banners->messageList()[0].titleText(), "Kingdom");
    EXPECT_EQ(krov::NoticeQueue::instance().pendingCount(), 0u);
}

}  // namespace
