#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Enum.h"
#include "framework/SceneChanger.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/StorageUser.h"
#include "story/StoryFixture.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// A lobby scene with a UI root, the speech and finger templates, the
// tutorial sections (Section1 from row 10, Section2 from 20, the end of the
// normal track at 100, the story track from 500) and recording links to the
// game server and the battle clock.
class TutorialFixture : public StoryFixture {
protected:
    TutorialFixture() {
        for (const char* path : {"UIPrefab/SpeechSystem", "UIPrefab/SpeechViewer", "TutorialRelated/TutorialFinger",
                                 "UIPrefab/GlobalUIBlocker", "UIPrefab/MessagePopup"})
            CopyTemplate(path);
        for (const char* path : {"tabledata/1003_MainServerError", "tabledatalocalize/1003_MainServerError_KOR",
                                 "tabledatalocalize/1003_MainServerError_ENG"})
            CopyRepositorySheet(path);
        WriteTemplate("Finger/hand", R"({"name":"Hand"})");
        WriteTemplate("Finger/point", R"({"name":"Point"})");
        WriteSheet("tabledata/701_TutorialControl",
                   "no\ttutorialSkipType\ttable702StartNo\n1\t3\t10\n2\t4\t20\n3\t1000\t100\n4\t1001\t500\n");
        dataDir().Write("test/Scene.json", R"({"name":"UI Root","components":[{"type":"UIRoot"}]})");
        for (auto scene : {krov::SceneList::Login, krov::SceneList::Lobby, krov::SceneList::SingleInGame,
                           krov::SceneList::WaveInGame, krov::SceneList::Loading})
            engine().RegisterScene({krov::ToInt(scene), krov::EnumName(scene), "test/Scene", {}});
        LoadScene(krov::SceneList::Lobby);
        krov::StorageUser::instance().SetUserNo(77);
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameReply reply) {
            if (request.Type() != "tutorial/complete") return;
            serverSaves.push_back(nlohmann::json::parse(request.ToJsonText()).at("tableNo").get<int>());
            pendingSave = reply;
            pendingReply = [reply = std::move(reply)] { reply(krov::HTTPResponse::Parse(R"({"wealth":[]})")); };
        });
    }

    void LoadScene(krov::SceneList scene) {
        engine().LoadScene(krov::ToInt(scene));
        Step();
    }
    krov::TutorialProcessInfo& Process() { return *krov::TutorialProcessInfo::instance(); }
    void ServerReplies() {
        auto reply = std::move(pendingReply);
        pendingReply = nullptr;
        ASSERT_TRUE(reply) << "no save under way";
        reply();
    }

    std::vector<int> serverSaves;
    std::function<void()> pendingReply;
    // The last save as the game handler holds it, for a test to answer with a reply of its own or to fail.
    krov::GameReply pendingSave;
};

}  // namespace testsupport
