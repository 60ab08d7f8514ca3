#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/FirebaseController.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/LadderTier.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "platform/MobileAnalyticsService.h"
#include "state/AccountFixture.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/UserData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// The members of a request body in their written order.
inline std::vector<std::string> BodyKeys(const std::string& body) {
    const auto parsed = nlohmann::ordered_json::parse(body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    return keys;
}

// The game API over a signed-in account (user 77 with login key
// "login-key", two decks of three slots and empty wave decks) and a game
// handler that keeps each request until the test answers it.
class GameApiFixture : public AccountFixture {
protected:
    static constexpr uint64_t kUserNo = 77;

    GameApiFixture() {
        user.SetUserNo(kUserNo);
        user.SetKey("login-key");
        signedIn = std::make_shared<krov::UserData>(kUserNo, "me", "id", 3, 0, krov::LadderTier{1}, 0,
                                                    krov::LadderTier{1}, 0);
        krov::DeckDataMap decks;
        decks.Add(0, std::make_shared<krov::OutGameDeckData>(0, std::vector<uint64_t>{0, 0, 0}));
        decks.Add(1, std::make_shared<krov::OutGameDeckData>(1, std::vector<uint64_t>{0, 0, 0}));
        waveDecks = std::make_shared<krov::OutGameWaveDeckData>();
        signedIn->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(0, std::move(decks), waveDecks, ""));
        krov::UserDataPoolManager::instance().AddUserData(signedIn);
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            sent.push_back({request.Type(), nlohmann::ordered_json::parse(request.ToJsonText())});
            pending.push_back(std::move(onReply));
        });
    }

    struct Sent {
        std::string path;
        nlohmann::ordered_json body;
    };

    // Answers the oldest request left.
    void Answer(const std::string& json) {
        ASSERT_FALSE(pending.empty()) << "no request to answer";
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(json));
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.path);
        return out;
    }
    // The one request sent; fails the test when there is not exactly one.
    const Sent& Only() const {
        EXPECT_EQ(sent.size(), 1u);
        return sent.back();
    }
    // The members of the last body in their written order.
    std::vector<std::string> LastBodyKeys() const { return BodyKeys(sent.back().body.dump()); }
    // The same without the base members.
    std::vector<std::string> OwnFields() const {
        std::vector<std::string> names;
        if (sent.empty()) return names;
        for (const auto& [key, value] : sent.back().body.items())
            if (key != "key" && key != "userNo") names.push_back(key);
        return names;
    }
    nlohmann::json LastBody() const { return nlohmann::json::parse(sent.back().body.dump()); }
    bool DecodeFailed() const { return log.Contains(engine::LogLevel::Error, "Decode failed."); }
    std::shared_ptr<krov::UserData> me() const { return user.userData(); }

    // Records analytics events from here on.
    void CaptureAnalytics() {
        krov::QVConfigHandler::instance().configData().devMode = 6;  // analytics leave LIVE builds only
        krov::FirebaseController::instance().FirebaseInitialize();
        platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    }
    static std::vector<platform::AnalyticsEvent> Analytics() {
        return platform::MobileAnalyticsService::Current().loggedEvents();
    }
    // The spend reports sent so far, as "tag:wealth type:value".
    static std::vector<std::string> SpendReports() {
        std::vector<std::string> out;
        for (const auto& e : Analytics())
            if (e.name == "spend_virtual_currency")
                out.push_back(e.parameters.at("item_name") + ":" + e.parameters.at("virtual_currency_name") + ":" +
                              e.parameters.at("value"));
        return out;
    }

    std::shared_ptr<krov::CardData> OwnCard(uint64_t cardNo, int tableNo, int level = 1, int quantity = 1) {
        auto card = std::make_shared<krov::CardData>(cardNo, tableNo, level, quantity, 0, 0, 0, 0);
        user.SetCardData(card, false);
        return card;
    }

    std::shared_ptr<krov::UserData> signedIn;
    std::shared_ptr<krov::OutGameWaveDeckData> waveDecks;
    std::vector<Sent> sent;
    std::deque<krov::GameInfoNetManager::ReplyHandler> pending;
    engine::LogCapture log;
};

// The body begins with the base members of the signed-in user.
MATCHER(HasBaseFields, "") {
    auto it = arg.begin();
    return arg.size() >= 2 && it.key() == "key" && *it == "login-key" && (++it).key() == "userNo" && *it == 77;
}

}  // namespace testsupport
