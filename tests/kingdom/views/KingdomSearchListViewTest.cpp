#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/ViewFixture.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/marks/KingdomMarkItem.h"
#include "kingdom/views/KingdomSearchListView.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "tables/core/TableSingleton.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace kingdom_search_list_view_test {

using krov::HTTPResponse;
using krov::UIViewNo;

class InfoStandIn : public krov::ContentsUIBase, public krov::ContentsSetDataView {
public:
    void OpenViewWithSetData(int64_t record) override {
        shown = record;
        OpenView();
    }
    int64_t shown = 0;

protected:
    void OnInitialize() override {}
};

class KingdomSearchListViewTest : public viewtest::ViewFixture {
protected:
    KingdomSearchListViewTest() {
        krov::RegisterKingdomComponents();
        krov::RegisterCommonWidgetComponents();
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<krov::KingdomMarkItem>("KingdomMarkItem");
        registry.Register<InfoStandIn>("InfoStandIn");
        for (const char* layout :
             {"UIPrefab/KingdomSearchListView.json", "SimpleInfo/KingdomSimpleInfo.json", "ListItem/KingdomMarkItem.json"})
            UseShippedData(layout);
        UseShippedSheets();
        engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            paths.push_back(request.Type());
            bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            onReply(HTTPResponse::Parse(R"({"list": [
                {"kingdomNo": 4, "name": "[00FF00]Green", "level": 3, "joinType": 0, "memberCount": 2},
                {"kingdomNo": 5, "name": "Shut", "joinType": 2}]})"));
        });
        engine::Prefab prefab("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "13_KingdomSearchView", "layout": "UIPrefab/KingdomSearchListView"},
            {"name": "20_Info", "components": [{"type": "InfoStandIn"}]}]})");
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(prefab, nullptr));
        krov::BackButton::openViewList().clear();
    }
    ~KingdomSearchListViewTest() override {
        krov::BackButton::openViewList().clear();
        krov::TableSingletonManager::ClearAllTableSingleton();
    }
    static krov::KingdomSearchListView* View() {
        return krov::ContentsUIBase::GetView<krov::KingdomSearchListView>(UIViewNo::kKingdomSearchView);
    }
    static void Type(const std::string& text) {
        View()->gameObject().Find("2_Input")->GetComponent<engine::UIInput>()->SetValue(text);
    }
    std::vector<krov::KingdomSimpleInfo*> Rows() const {
        std::vector<krov::KingdomSimpleInfo*> rows;
        for (const auto& cell : View()->gameObject().Find("30_List")->GetComponent<krov::ListViewerComponent>()->simpleInfoList())
            if (auto* row = dynamic_cast<krov::KingdomSimpleInfo*>(cell.get()); row && row->gameObject().activeSelf())
                rows.push_back(row);
        return rows;
    }
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
};

TEST_F(KingdomSearchListViewTest, TheRecommendedListIsReusedForAMinute) {
    View()->OpenView();
    EXPECT_EQ(paths, std::vector<std::string>{"kingdom/list"});
    wallClock().AdvanceMs(50'000);
    View()->OpenView();
    EXPECT_EQ(paths.size(), 1u);
    wallClock().AdvanceMs(11'000);
    View()->OpenView();
    EXPECT_EQ(paths, (std::vector<std::string>{"kingdom/list", "kingdom/list"}));
}

TEST_F(KingdomSearchListViewTest, RowsShowTheKingdomAsTypedAndLeadToItsPage) {
    View()->OpenView();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->gameObject().Find("2_LevelAndName")->GetComponent<engine::UILabel>()->text(), "Lv.3 [[]00FF00]Green");
    EXPECT_TRUE(rows[0]->gameObject().Find("5_Free")->activeSelf()) << "anyone may join";
    EXPECT_FALSE(rows[1]->gameObject().Find("5_Free")->activeSelf());
    rows[1]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(dynamic_cast<InfoStandIn*>(krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView))->shown, 5);
}

TEST_F(KingdomSearchListViewTest, ATextSearchIgnoresTheFiltersButNotTheLocation) {
    View()->OpenView();
    View()->OptionButtonClick(1, 1);
    View()->JoinableKingdomOptionButtonClick();
    Type("a");
    View()->KingdomNameSearchButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI429"}) << "kingdom names have 2 to 12 letters";
    Type("North");
    View()->KingdomNameSearchButtonClick();
    ASSERT_EQ(paths.back(), "kingdom/search");
    for (const char* option : {"level", "joinConditionTier", "score", "memberCount"}) EXPECT_EQ(bodies.back()[option], 0);
    EXPECT_EQ(bodies.back()["onlyCanJoin"], false);
    EXPECT_TRUE(bodies.back().contains("location"));
    View()->KingdomFilterSearchButtonClick();
    EXPECT_EQ(bodies.back()["level"], 1);
    EXPECT_EQ(bodies.back()["onlyCanJoin"], true);
}

}  // namespace kingdom_search_list_view_test
