#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/MessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/TREE.h"
#include "framework/ViewFixture.h"
#include "framework/enums/LadderTier.h"
#include "lobby/BattleMenuPageBase.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/TopBarComponents.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "shop/ShopComponents.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "support/SourcePaths.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace lobbytest {

// Builds the lobby's frame as the home's root does, for a test that does not
// link the home: the top bar, the views and the popups, registered hidden.
// It asks nothing of the game server.
class LobbyFrameStandIn : public engine::Component {
protected:
    void Awake() override {
        const auto parts = krov::TREE::GetChildList<engine::GameObject>(&gameObject());
        auto shown = [&parts](int part) {
            engine::GameObject* child = krov::PartOf<engine::GameObject>(parts, part);
            if (child) child->SetActive(true);
            return child;
        };
        if (engine::GameObject* topBar = shown(kFixedUI))
            if (auto* fixedUI = topBar->GetComponent<krov::FixedUI>()) fixedUI->Initialize();
        if (engine::GameObject* views = shown(kContentsView)) krov::ContentsUIBase::InitializeAllView(views);
        if (engine::GameObject* popups = krov::PartOf<engine::GameObject>(parts, kPopupView))
            krov::PopupBase::InitializePopupBase(popups);
    }

private:
    static constexpr int kFixedUI = 0;
    static constexpr int kContentsView = 3;
    static constexpr int kPopupView = 5;
};

// Gives the scene's root the component `to` in place of `from`.
inline void SwapRootComponent(nlohmann::ordered_json& scene, const std::string& from, const std::string& to) {
    for (auto& component : scene["components"])
        if (component["type"] == from) component = {{"type", to}};
}

constexpr uint64_t kUserNo = 7;

// The shipped Lobby scene over the shipped tables, the lobby's and the shop's
// components registered, and a game handler that keeps each request until
// the test answers it. The signed-in player is a newcomer at the first story
// tier. The scene's root is the stand-in above until a fixture of the home
// gives it the home's own.
class LobbySceneFixture : public viewtest::ViewFixture {
protected:
    LobbySceneFixture() {
        testsupport::DropTablesAndIndexes();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterProfileComponents();
        krov::RegisterOptionComponents();
        krov::RegisterShopComponents();
        krov::RegisterTopBarComponents();
        engine::ComponentRegistry::Global().Register<LobbyFrameStandIn>("LobbyFrameStandIn");
        for (const char* path : {"Directing/FixedUIGainWealthUIDirectingObject.json",
                                 "Directing/GainWealthUIDeltaValueDirectingObject.json", "UIPrefab/MessagePopup.json",
                                 "UIPrefab/GlobalUIBlocker.json", "ListItem/BoosterPackItem.json"})
            UseShippedData(path);
        UseShippedSheets();
        UseShippedData("scenes/Lobby.json");
        EditLobbyScene([](nlohmann::ordered_json& scene) { SwapRootComponent(scene, "ContentsUIRoot", "LobbyFrameStandIn"); });
        engine().RegisterScene({2, "Lobby", {}, {}});
        engine().RegisterScene({1, "Login", {}, {}});

        auto& user = krov::StorageUser::instance();
        user.SetUserNo(kUserNo);
        me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                              krov::LadderTier::Prologue, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::BackButton::openViewList().clear();
        krov::BattleMenuPageBase::_isPageOpen = false;
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameReply reply) {
                paths.push_back(request.Type());
                bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
                hiddenInLogs.push_back(request.HiddenMembers());
                pending.push_back(std::move(reply));
            });
    }
    ~LobbySceneFixture() override {
        krov::BackButton::openViewList().clear();
        krov::BattleMenuPageBase::_isPageOpen = false;
        testsupport::DropTablesAndIndexes();
    }

    // Writes the sheet (under tabledata/ unless a folder is named) with row `fromNo` copied (or replaced, when
    // `toNo` equals it) as row `toNo`, the named columns set to new values.
    void CopySheetRow(const std::string& sheet, int fromNo, int toNo,
                      const std::vector<std::pair<std::string, std::string>>& cells) {
        const std::string path = (sheet.find('/') == std::string::npos ? "tabledata/" : "") + sheet + ".txt";
        std::ifstream in(dataDir().path() + "/" + path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        auto split = [](const std::string& line) {
            std::vector<std::string> parts;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) parts.push_back(cell);
            return parts;
        };
        const std::vector<std::string> header = split(lines.at(0));
        std::vector<std::string> copy;
        for (const std::string& line : lines)
            if (line.rfind(std::to_string(fromNo) + "\t", 0) == 0) copy = split(line);
        copy.at(0) = std::to_string(toNo);
        for (const auto& [column, value] : cells)
            copy.at(static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin())) = value;
        std::string joined, text;
        for (const std::string& cell : copy) joined += (joined.empty() ? "" : "\t") + cell;
        bool replaced = false;
        for (std::string& line : lines)
            if (line.rfind(std::to_string(toNo) + "\t", 0) == 0) line = joined, replaced = true;
        if (!replaced) lines.push_back(joined);
        for (const std::string& line : lines) text += line + "\n";
        dataDir().Write(path, text);
    }

    // Writes the sheet (under tabledata/) without its row `no`.
    void DropSheetRow(const std::string& sheet, int no) {
        const std::string path = "tabledata/" + sheet + ".txt";
        std::ifstream in(dataDir().path() + "/" + path);
        std::string text;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(std::to_string(no) + "\t", 0) != 0) text += line + "\n";
        dataDir().Write(path, text);
    }

    // Rewrites the scene the lobby loads.
    void EditLobbyScene(const std::function<void(nlohmann::ordered_json& scene)>& edit) {
        std::ifstream in(dataDir().path() + "/scenes/Lobby.json");
        auto scene = nlohmann::ordered_json::parse(in);
        edit(scene);
        dataDir().Write("scenes/Lobby.json", scene.dump());
    }

    void LoadLobby() {
        engine().LoadScene(2);
        Step();
        Step();
    }
    // Answers the oldest request left.
    void Answer(const std::string& json) {
        ASSERT_FALSE(pending.empty()) << "no request to answer";
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(json));
        Step();
    }
    // Ends the oldest request left without a reply, as a refused one ends.
    void Fail() {
        ASSERT_FALSE(pending.empty()) << "no request to fail";
        auto reply = std::move(pending.front());
        pending.pop_front();
        reply.Fail();
        Step();
    }
    engine::GameObject* Find(const std::string& path) { return engine().FindObject("UI Root/" + path); }
    krov::ContentsUIBase* View(krov::UIViewNo no) { return krov::ContentsUIBase::GetView(no); }
    static std::vector<krov::MessagePopup*> OpenMessages() {
        std::vector<krov::MessagePopup*> open;
        for (auto* popup : engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>())
            if (popup->gameObject().activeInHierarchy()) open.push_back(popup);
        return open;
    }

    std::shared_ptr<krov::UserData> me;
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::vector<std::vector<std::string>> hiddenInLogs;  // the members each request keeps out of the logs
    std::deque<krov::GameReply> pending;
};

}  // namespace lobbytest
