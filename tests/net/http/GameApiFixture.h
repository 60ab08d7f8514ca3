#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// The game API facade over a send hook that keeps each request until the
// test answers it, and a signed-in user 77 with login key "login-key".
class GameApiFixture : public TableFixture {
protected:
    static constexpr uint64_t kUserNo = 77;

    GameApiFixture() {
        krov::PlatformGameHooks::instance().signedInUserNo = [] { return kUserNo; };
        auto& link = api().link;
        link.loginKey = [] { return std::string("login-key"); };
        link.sendGameRequest = [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            sent_.push_back({request.Type(), nlohmann::ordered_json::parse(request.ToJsonText())});
            pending_.push_back(std::move(onReply));
        };
        user().SetUserNo(kUserNo);
        user().SetKey("login-key");
        krov::UserDataPoolManager::instance().AddUserData(std::make_shared<krov::UserData>(
            kUserNo, "me", "", 10, 0, krov::LadderTier::Prologue, 0, krov::LadderTier::Prologue, 0));
    }

    static krov::GameInfoNetManager& api() { return krov::GameInfoNetManager::instance(); }
    static krov::StorageUser& user() { return krov::StorageUser::instance(); }
    static std::shared_ptr<krov::UserData> me() { return user().userData(); }

    struct Sent {
        std::string path;
        nlohmann::ordered_json body;
    };
    // The one request sent; fails the test when there is not exactly one.
    const Sent& Only() const {
        EXPECT_EQ(sent_.size(), 1u);
        return sent_.back();
    }
    // The latest body's member names in order, without the base members.
    std::vector<std::string> OwnFields() const {
        std::vector<std::string> names;
        if (sent_.empty()) return names;
        for (const auto& [key, value] : sent_.back().body.items())
            if (key != "key" && key != "userNo") names.push_back(key);
        return names;
    }
    // Answers the oldest unanswered request with the JSON text.
    void Reply(const std::string& text) {
        ASSERT_FALSE(pending_.empty());
        auto handler = std::move(pending_.front());
        pending_.erase(pending_.begin());
        handler(krov::HTTPResponse::Parse(text));
    }
    bool DecodeFailed() const { return log.Contains(engine::LogLevel::Error, "Decode failed."); }

    std::vector<Sent> sent_;
    std::vector<krov::GameInfoNetManager::ReplyHandler> pending_;
    engine::LogCapture log;
};

// The body begins with the base members of the signed-in user.
MATCHER(HasBaseFields, "") {
    auto it = arg.begin();
    return arg.size() >= 2 && it.key() == "key" && *it == "login-key" && (++it).key() == "userNo" && *it == 77;
}

}  // namespace testsupport
