#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "support/EngineFixture.h"

namespace {

using krov::GameInfoNetManager;
using krov::HTTPResponse;
using krov::UserWealthData;

// A game handler that keeps each request until the test answers it.
class GameInfoNetManagerTest : public testsupport::EngineFixture {
protected:
    GameInfoNetManagerTest() {
        krov::PlatformGameHooks::instance().signedInUserNo = [] { return uint64_t{77}; };
        auto& link = GameInfoNetManager::instance().link;
        link.loginKey = [] { return std::string("login-key"); };
        link.sendGameRequest = [this](krov::HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            sentPaths_.push_back(request.Type());
            sentBodies_.push_back(request.ToJsonText());
            pending_.push_back(std::move(onReply));
        };
        link.setUserWealth = [this](const std::vector<UserWealthData>& wealth) {
            applied_ = wealth;
            ++applyCount_;
        };
    }

    std::vector<std::string> sentPaths_, sentBodies_;
    std::vector<GameInfoNetManager::ReplyHandler> pending_;
    std::vector<UserWealthData> applied_;
    int applyCount_ = 0;
};

TEST_F(GameInfoNetManagerTest, WealthIsAppliedBeforeTheCallback) {
    int calls = 0;
    GameInfoNetManager::instance().RequestUserWealthInfo([&] {
        EXPECT_EQ(applyCount_, 1) << "applied first";
        ++calls;
    });
    ASSERT_EQ(sentPaths_, std::vector<std::string>{"user/wealth"});
    EXPECT_EQ(nlohmann::json::parse(sentBodies_[0]), nlohmann::json::parse(R"({"key":"login-key","userNo":77})"));
    pending_[0](HTTPResponse::Parse(R"({"wealth":[{"tableNo":1,"quantity":500},{"tableNo":2,"quantity":12345678901}]})"));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(applied_.size(), 2u);
    EXPECT_EQ(applied_[1].wealthType, krov::WealthType{2});
    EXPECT_EQ(applied_[1].quantity, 12345678901u);
}

TEST_F(GameInfoNetManagerTest, AReplyWithoutAWealthListAppliesNothingAndCallsNothing) {
    engine::LogCapture log;
    int calls = 0;
    GameInfoNetManager::instance().RequestUserWealthInfo([&] { ++calls; });
    pending_[0](HTTPResponse::Parse(R"({"other":1})"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(applyCount_, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestUserWealthInfo, Decode failed."));
}

TEST_F(GameInfoNetManagerTest, TheInstalledHookLetsTheFrameworkRequestTheWealth) {
    GameInfoNetManager::InstallWealthRequestHook();
    int applied = 0;
    krov::PlatformGameHooks::instance().RequestUserWealthInfo([&] { ++applied; });
    ASSERT_EQ(pending_.size(), 1u);
    pending_[0](HTTPResponse::Parse(R"({"wealth":[]})"));
    EXPECT_EQ(applied, 1);
}

}  // namespace
