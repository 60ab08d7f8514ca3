#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// A game handler that keeps each request until the test answers it.
class ShopRequests {
public:
    ShopRequests() {
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameReply reply) {
            paths.push_back(request.Type());
            bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            pending.push_back(std::move(reply));
        });
    }
    // Answers the oldest request left.
    void Answer(const std::string& json) {
        ASSERT_FALSE(pending.empty()) << "no request to answer";
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(json));
    }
    // Ends the oldest request left without a reply, as a refused one ends.
    void Fail() {
        ASSERT_FALSE(pending.empty()) << "no request to fail";
        auto reply = std::move(pending.front());
        pending.pop_front();
        reply.Fail();
    }

    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::deque<krov::GameReply> pending;
};

}  // namespace testsupport
