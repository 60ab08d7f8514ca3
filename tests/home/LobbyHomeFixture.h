#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/CardComponents.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "events/EventComponents.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/ViewFixture.h"
#include "home/LobbyHomeComponents.h"
#include "lobby/BattleMenuPageBase.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/topbar/TopBarComponents.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "shop/ShopComponents.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "support/SourcePaths.h"
#include "tables/core/TableSingleton.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace lobbytest {

// A view of a later area: counts its openings.
class StandInView : public krov::ContentsUIBase {
public:
    void OpenView() override {
        ++opens;
        ContentsUIBase::OpenView();
    }
    int opens = 0;

protected:
    void OnInitialize() override {}
};

// The battle menu page of a later area: records the modes it was opened on.
class StandInBattleMenuPage : public krov::BattleMenuPageBase {
public:
    void OpenPageWithSpecifiedBattleMode(krov::BattleModeType mode) override {
        modes.push_back(mode);
        OpenPage();
    }
    bool IsOtherPageOpen() const override { return isArenaPassPageOpen; }
    void CloseOtherOpendPage() override { isArenaPassPageOpen = false; }
    void OpenArenaPassPage() override;
    bool IsArenaPassPageOpen() const override { return isArenaPassPageOpen; }
    std::vector<krov::BattleModeType> modes;
    bool isArenaPassPageOpen = false;
};

constexpr uint64_t kUserNo = 7;

// The signed-in player: a newcomer at the first story tier. Out of line, with
// the page's arena pass, so that the tests that include this fixture do not
// rebuild on a change to the tiers or modes.
std::shared_ptr<krov::UserData> NewHero();

// The shipped Lobby scene, with stand-ins for the views of later areas
// (deck 1, kingdom 10 and 20), over the shipped tables and a game handler
// that keeps each request until the test answers it.
class LobbyHomeFixture : public viewtest::ViewFixture {
protected:
    LobbyHomeFixture() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterCardComponents();
        krov::RegisterProfileComponents();
        krov::RegisterOptionComponents();
        krov::RegisterShopComponents();
        krov::RegisterShopViewsComponents();
        krov::RegisterSocialComponents();
        krov::RegisterEventComponents();
        krov::RegisterTopBarComponents();
        krov::RegisterLobbyHomeComponents();
        engine::ComponentRegistry::Global().Register<StandInView>("StandInView");
        engine::ComponentRegistry::Global().Register<StandInBattleMenuPage>("StandInBattleMenuPage");
        for (const char* path : {"Directing/FixedUIGainWealthUIDirectingObject.json",
                                 "Directing/GainWealthUIDeltaValueDirectingObject.json", "UIPrefab/MessagePopup.json",
                                 "UIPrefab/GlobalUIBlocker.json", "ListItem/BoosterPackItem.json"})
            UseShippedData(path);
        UseShippedSheets();
        WriteLobbyScene();
        engine().RegisterScene({2, "Lobby", {}, {}});
        engine().RegisterScene({1, "Login", {}, {}});

        auto& user = krov::StorageUser::instance();
        user.SetUserNo(kUserNo);
        me = NewHero();
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::BackButton::openViewList().clear();
        krov::BattleMenuPageBase::isPageOpen = false;
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            paths.push_back(request.Type());
            bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            pending.push_back(std::move(onReply));
        });
    }
    ~LobbyHomeFixture() override {
        krov::BackButton::openViewList().clear();
        krov::BattleMenuPageBase::isPageOpen = false;
        krov::TableSingletonManager::ClearAllTableSingleton();
    }

    // The shipped scene with the stand-ins added under the views' parent.
    void WriteLobbyScene() {
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/scenes/Lobby.json");
        std::stringstream text;
        text << in.rdbuf();
        auto scene = nlohmann::ordered_json::parse(text.str());
        for (auto& child : scene["children"]) {
            if (child["name"] != "3_ContentsView") continue;
            for (const char* name : {"1_DeckView", "10_KingdomView", "20_KingdomInfoView"}) {
                auto& views = child["children"];
                for (auto shipped = views.begin(); shipped != views.end();)
                    shipped = (*shipped)["name"] == name ? views.erase(shipped) : shipped + 1;
                views.push_back({{"name", name}, {"components", {{{"type", "StandInView"}}}}});
            }
            for (auto& view : child["children"])
                if (view["name"] == "99_ContentsMainView")
                    for (auto& part : view["children"])
                        if (part["name"] == "30_BattleMenuPage") part = {{"name", part["name"]}, {"components", {{{"type", "StandInBattleMenuPage"}}}}};
        }
        dataDir().Write("scenes/Lobby.json", scene.dump());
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
    engine::GameObject* Find(const std::string& path) { return engine().FindObject("UI Root/" + path); }
    krov::ContentsUIBase* View(krov::UIViewNo no) { return krov::ContentsUIBase::GetView(no); }
    StandInView* StandIn(krov::UIViewNo no) { return dynamic_cast<StandInView*>(View(no)); }

    std::shared_ptr<krov::UserData> me;
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::deque<krov::GameInfoNetManager::ReplyHandler> pending;
};

}  // namespace lobbytest
