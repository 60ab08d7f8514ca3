#include <gtest/gtest.h>

#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "story/tutorial/TutorialLinks.h"
#include "support/EngineFixture.h"

namespace {

class TutorialServerLinksTest : public testsupport::EngineFixture {};

TEST_F(TutorialServerLinksTest, ASavedStepGoesToTheServerAndWaitsForItsReply) {
    std::vector<std::string> paths;
    krov::GameInfoNetManager::ReplyHandler reply;
    krov::GameInfoNetManager::instance().link.sendGameRequest = [&](krov::HTTPRequest request,
                                                                    krov::GameInfoNetManager::ReplyHandler onReply) {
        paths.push_back(request.Type());
        reply = std::move(onReply);
    };
    krov::TutorialLinks::InstallGameServerLinks();

    int saved = 0;
    krov::TutorialLinks::Get().requestTutorialComplete(7, [&] { ++saved; });
    ASSERT_EQ(paths, std::vector<std::string>{"tutorial/complete"});
    // Nothing has answered yet, so a callback run on sending would already show here as 1.
    EXPECT_EQ(saved, 0);
    // The count is checked right after, so the callback has to run inside this call.
    reply(krov::HTTPResponse::Parse(R"({"wealth":[]})"));
    EXPECT_EQ(saved, 1);
}

}  // namespace
