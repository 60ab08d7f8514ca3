#pragma once

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include "support/SourcePaths.h"
#include "support/UpperStub.h"
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cards/CardComponents.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/PopupBase.h"
#include "framework/UpperServices.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/CardRecords.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// The repository's sample sheets, the common widgets and the card
// components; layouts are built from JSON text.
//
// Sample cards used here: 101 to 116 summon units 1 to 16. Rarity: 101,
// 102, 106 Normal, 103, 104, 107 Rare, 105, 108 Epic, 114 Legend. Mana:
// 101 3, 103 4, 105 5, 114 7. Card 101's unit walks, card 104's flies.
class CardsFixture : public IndexedTableFixture {
protected:
    CardsFixture() {
        CopyRepositorySheets();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterCardComponents();
        testsupport::UpperStub::Get().showToast = [this](const std::string& message, float, float) {
            toasts.push_back(message);
        };
    }
    engine::GameObject* Build(const std::string& json, engine::GameObject* parent = nullptr) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab, parent);
    }
    // Copies a layout of the repository's data folder into the fixture's.
    void CopyRepositoryLayout(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
        dataDir().Write(path + ".json", text);
    }
    // Replaces cells of the row numbered `no` in a sheet of the fixture's data folder.
    void EditRow(const std::string& path, int no, const std::map<size_t, std::string>& cells) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".txt", text));
        std::istringstream in(text);
        std::string out, lineText;
        while (std::getline(in, lineText)) {
            std::vector<std::string> parts;
            std::stringstream split(lineText);
            for (std::string cell; std::getline(split, cell, '\t');) parts.push_back(cell);
            if (!parts.empty() && parts[0] == std::to_string(no))
                for (auto& [index, value] : cells) parts.at(index) = value;
            for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\t" : "") + parts[i];
            out += "\n";
        }
        WriteSheet(path, out);
    }
    // The shipped card information popups, with buttons (21) and without (22), on a popup layer.
    void BuildCardInfoPopups() {
        for (const char* layout : {"UIPrefab/UserCardInfoPopup", "UIPrefab/UserCardInfoPopupWithoutButton"})
            CopyRepositoryLayout(layout);
        krov::PopupBase::InitializePopupBase(Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"21_Info","layout":"UIPrefab/UserCardInfoPopup"},
            {"name":"22_InfoWithoutButton","layout":"UIPrefab/UserCardInfoPopupWithoutButton"}]})"));
    }
    void AppendRow(const std::string& path, const std::string& row) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".txt", text));
        WriteSheet(path, text + row + "\n");
    }

    static std::shared_ptr<krov::CardData> Card(uint64_t cardNo, int tableNo, int level = 1, int quantity = 0) {
        return std::make_shared<krov::CardData>(cardNo, tableNo, level, quantity, 0, 0, 0, 0);
    }

    // The game server's requests are kept until the test answers them.
    void HoldGameRequests() {
        krov::GameRequestSender::Install([this](krov::HTTPRequest request,
                                                krov::GameInfoNetManager::ReplyHandler onReply) {
            sent.push_back({request.Type(), nlohmann::json::parse(request.ToJsonText())});
            pending.push_back(std::move(onReply));
        });
    }
    // Answers the oldest request left.
    void Answer(const std::string& json) {
        ASSERT_FALSE(pending.empty()) << "no request to answer";
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(json));
    }

    struct Sent {
        std::string path;
        nlohmann::json body;
    };
    std::vector<Sent> sent;
    std::deque<krov::GameInfoNetManager::ReplyHandler> pending;
    engine::LogCapture log;
    std::vector<std::string> toasts;
};

}  // namespace testsupport
