#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVConfigHandler.h"
#include "framework/SceneChanger.h"
#include "framework/ViewFixture.h"
#include "lobby/login/LoginChecks.h"
#include "lobby/login/LoginComponents.h"
#include "lobby/login/LoginPlatforms.h"
#include "lobby/login/LoginServices.h"
#include "lobby/login/LoginView.h"
#include "lobby/login/LogoView.h"
#include "net/http/HTTPHandlers.h"
#include "support/HttpTestServer.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/DropTablesAndIndexes.h"

namespace logintest {

using testsupport::HttpTestServer;

// Handlers of the login and game servers that talk to the loopback server.
class LoopbackLoginHandler : public krov::LoginHTTPHandler_Clone {
public:
    std::string url;

protected:
    std::string GetServerUrl() override { return url; }
};

class LoopbackGameHandler : public krov::GameHTTPHandler_Clone {
public:
    std::string url;

protected:
    std::string GetServerUrl() override { return url; }
};

inline HttpTestServer::Response Json(std::string body) {
    HttpTestServer::Response r;
    r.body = std::move(body);
    return r;
}

// The shipped logo, login and start-up scenes and languages over a loopback
// login, game and resource server.
// Every test reads its own sheets: no table or index of an earlier test is kept.
class LoginFixture : public viewtest::ViewFixture {
protected:
    LoginFixture() {
        testsupport::DropTablesAndIndexes();
        for (const char* file : {"scenes/Logo.json", "scenes/Login.json", "scenes/StartUp.json",
                                 "UIPrefab/GlobalUIBlocker.json", "UIPrefab/MessagePopup.json",
                                 "UIPrefab/MessagePopupWithDescription.json", "UIPrefab/MessagePopupWithTimer.json",
                                 "tabledata/902_InitTable.txt", "tabledata/903_SettingLocalizing.txt",
                                 "tabledata/904_InGameConfig.txt"})
            UseShippedData(file);
        SetConfig(5, false);  // a release build that still logs
        PrepareEngine();
    }

    // What every engine of a test needs; run again after RestartEngine.
    void PrepareEngine() {
        InstallUpperStubs();
        engine().layers().Define(8, "Popup");
        krov::RegisterLoginComponents();
        const char* names[] = {"Logo",         "Login",        "Lobby",    "MultiInGame",     "Loading",   "StartUp",
                               "SingleInGame", "ReplayInGame", "Synopsis", "WorldRaidInGame", "WaveInGame"};
        for (int i = 0; i < 11; ++i) engine().RegisterScene({i, names[i], {}, {}});
        krov::LoginUIRoot::InstallPreferenceKeys();
        krov::LoginPlatformManager::instance().Reset();
        krov::DeviceLanguage::Set("en");
        krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
        krov::ResourceServer::SetAddress(server.Url("/res/"));
        auto* login = engine::GameObject::Create("login handler");
        login->AddComponent<LoopbackLoginHandler>()->url = server.Url("/login/");
        engine().DontDestroyOnLoad(login);
        auto* game = engine::GameObject::Create("game handler");
        game->AddComponent<LoopbackGameHandler>()->url = server.Url("/game/");
        engine().DontDestroyOnLoad(game);
        krov::GameHTTPHandler_Clone::LinkGameInfoNetManager();
    }
    ~LoginFixture() override {
        if (::testing::Test::HasFailure())
            for (auto& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
        krov::ResourceServer::SetAddress("https://resource.krov.example/");
        testsupport::DropTablesAndIndexes();
    }

    // The build configuration: dev mode and the debug flag.
    void SetConfig(int devMode, bool debug) {
        dataDir().Write("qvconfig.txt", "DEVMODE\t" + std::to_string(devMode) + "\nDEBUGMODE\t" +
                                            (debug ? "True" : "False") + "\n");
        krov::QVConfigData& config = krov::QVConfigHandler::instance().configData();
        config.devMode = devMode;
        config.debugMode = debug;
    }

    // Release gate files: a review file that is not this build, no maintenance.
    void ServeNoReviewNoMaintenance() {
        server.ServeBody("/res/review.txt", "0.9.0");
        server.ServeBody("/res/maintenance_ENG.json", R"({"startDate":"0","endDate":"1000","title":"t","mention":"m"})");
    }

    void LoadLogin() {
        engine().LoadScene(1);
        Step();
        Step();
    }

    void RunUntil(const std::function<bool()>& done, int frames = 600) {
        // A frame waits for the local server's answer while a request is out, so that a loaded
        // machine answering late costs wall time, not the frames the flow is given.
        for (int i = 0; i < frames && !done(); ++i) {
            engine().web().WaitForActivity(engine().web().pendingCount() > 0 ? 50 : 5);
            Step();
        }
        ASSERT_TRUE(done());
    }

    // Requests for a path under the server, in arrival order.
    std::vector<nlohmann::json> Bodies(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& r : server.requests())
            if (r.target.substr(0, r.target.find('?')) == path) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return out;
    }
    int Count(const std::string& path) const { return static_cast<int>(Bodies(path).size()); }
    void ServeLogin(const std::string& path, std::string reply) {
        server.Route(path, [reply](const HttpTestServer::Request&) { return Json(reply); });
    }

    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* root = nullptr;
        for (engine::GameObject* o : engine().activeScene()->rootObjects())
            if (o->name() == "UI Root") root = o;
        return root ? root->Find(path) : nullptr;
    }
    krov::LoginView* View() { return Find("1_LoginView")->GetComponent<krov::LoginView>(); }
    bool Active(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    HttpTestServer server;
    engine::LogCapture log;
};

}  // namespace logintest

#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"

namespace logintest {

// Every label text of the open message popups, joined by "|".
inline std::string PopupTexts() {
    std::string out;
    for (krov::MessagePopup* popup : engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>())
        for (engine::UILabel* label : popup->gameObject().GetComponentsInChildren<engine::UILabel>(true))
            out += label->text() + "|";
    return out;
}

inline krov::MessagePopup* FirstPopup() {
    auto popups = engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>();
    return popups.empty() ? nullptr : popups.front();
}

}  // namespace logintest
