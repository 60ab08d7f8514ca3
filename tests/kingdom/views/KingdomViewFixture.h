#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/ViewFixture.h"
#include "framework/enums/LadderTier.h"
#include "kingdom/KingdomComponents.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/content/KingdomTables.h"
#include "support/OpenCountingView.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace kingdomtest {

using testsupport::OpenCountingView;

// A view of another area opened on a record: keeps the record.
class InfoStandIn : public OpenCountingView, public krov::ContentsSetDataView {
public:
    void OpenViewWithSetData(int64_t record) override {
        shown = record;
        OpenView();
    }
    int64_t shown = 0;
};

constexpr uint64_t kUserNo = 7;

// The kingdom's components and the stand-ins above over the shipped tables
// and the shipped layouts a test names, a back button and an empty kingdom
// pool; views and popups are built from the JSON of their numbered parts.
// Each test answers the game server its own way; the fixture unhooks it.
class KingdomViewFixture : public viewtest::ViewFixture {
protected:
    explicit KingdomViewFixture(std::initializer_list<const char*> layouts) {
        krov::RegisterKingdomComponents();
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<OpenCountingView>("OpenCountingView");
        registry.Register<InfoStandIn>("InfoStandIn");
        for (const char* layout : layouts) UseShippedData(layout);
        UseShippedSheets();
        engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
        krov::KingdomDataPoolManager::instance().ClearAllData();
    }
    ~KingdomViewFixture() override {
        krov::BackButton::openViewList().clear();
        krov::PopupBase::DestroyAllView();
        krov::KingdomDataPoolManager::instance().ClearAllData();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }

    // The signed-in player: a newcomer at the first story tier.
    std::shared_ptr<krov::UserData> SignIn() {
        krov::StorageUser::instance().SetUserNo(kUserNo);
        auto me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                                   krov::LadderTier::Prologue, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
        return me;
    }
    // The kingdom table read again, its row 1 now naming kingdoms of 1 to 30
    // characters in place of the shipped 2 to 12.
    void RereadKingdomTableWithLongerNames() {
        std::string sheet;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/510_Kingdom.txt", sheet));
        const std::string shipped = "\n1\t300\t600\t1000\t2\t12\t";
        ASSERT_NE(sheet.find(shipped), std::string::npos) << "the shipped names run from 2 to 12 characters";
        sheet.replace(sheet.find(shipped), shipped.size(), "\n1\t300\t600\t1000\t1\t30\t");
        dataDir().Write("tabledata/510_Kingdom.txt", sheet);
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableKingdom::ClearTableSingleton();
        ASSERT_EQ(krov::TableKingdom::GetData(1)->kingdomNameLimitMin(), 1);
    }
    // The views of `children` (their JSON objects) under the contents' part, registered.
    void BuildViews(const std::string& children) {
        engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [)" + children + "]}");
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(views, nullptr));
    }
    // The popups of `children` (their JSON objects) under a popup panel, registered.
    void BuildPopups(const std::string& children) {
        engine::Prefab popups("Popups", R"({"name": "Popups", "components": [{"type": "UIPanel"}], "children": [)" +
                                            children + "]}");
        krov::PopupBase::InitializePopupBase(engine().Instantiate(popups, nullptr));
    }
    // The game server's requests are recorded and kept until the test answers them.
    void HoldGameRequests() {
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
                heldReplies.push_back(std::move(onReply));
            });
    }
    // Answers the oldest request left.
    void Answer(const std::string& json) {
        auto reply = std::move(heldReplies.front());
        heldReplies.erase(heldReplies.begin());
        reply(krov::HTTPResponse::Parse(json));
    }

    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::vector<krov::GameInfoNetManager::ReplyHandler> heldReplies;
};

}  // namespace kingdomtest
