#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/ViewFixture.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/views/KingdomView.h"
#include "tables/core/TableSingleton.h"

namespace kingdom_view_test {

using krov::UIViewNo;

class OpenCountingView : public krov::ContentsUIBase {
public:
    void OpenView() override {
        ++opens;
        ContentsUIBase::OpenView();
    }
    int opens = 0;

protected:
    void OnInitialize() override {}
};

class KingdomViewTest : public viewtest::ViewFixture {
protected:
    KingdomViewTest() {
        krov::RegisterKingdomComponents();
        engine::ComponentRegistry::Global().Register<OpenCountingView>("OpenCountingView");
        UseShippedData("UIPrefab/KingdomView.json");
        // The lobby and the tutorial it asks for its first-visit guide read the shipped tables.
        UseShippedSheets();
        engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
        engine::Prefab prefab("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "10_KingdomView", "layout": "UIPrefab/KingdomView"},
            {"name": "12_Create", "components": [{"type": "OpenCountingView"}]},
            {"name": "13_Search", "components": [{"type": "OpenCountingView"}]},
            {"name": "99_Home", "components": [{"type": "OpenCountingView"}]}]})");
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(prefab, nullptr));
        krov::BackButton::openViewList().clear();
        View(UIViewNo::kContentsMainView)->OpenView();
        View(UIViewNo::kKingdomView)->OpenView();
    }
    ~KingdomViewTest() override {
        krov::BackButton::openViewList().clear();
        krov::TableSingletonManager::ClearAllTableSingleton();
    }
    static krov::ContentsUIBase* View(UIViewNo no) { return krov::ContentsUIBase::GetView(no); }
    static int Opens(UIViewNo no) { return dynamic_cast<OpenCountingView*>(View(no))->opens; }
    void Click(const char* path) {
        engine::GameObject* object = View(UIViewNo::kKingdomView)->gameObject().Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
};

TEST_F(KingdomViewTest, TheShippedLayoutLeadsToFoundingAndSearching) {
    ASSERT_NE(dynamic_cast<krov::KingdomView*>(View(UIViewNo::kKingdomView)), nullptr);
    EXPECT_EQ(krov::ContentsUIBase::currentView(), View(UIViewNo::kKingdomView));
    Click("1_Create");
    EXPECT_EQ(Opens(UIViewNo::kKingdomCreateView), 1);
    View(UIViewNo::kKingdomView)->OpenView();
    Click("2_Search");
    EXPECT_EQ(Opens(UIViewNo::kKingdomSearchView), 1);
}

TEST_F(KingdomViewTest, BackReturnsToTheViewBefore) {
    Click("99_Back/Button");
    EXPECT_EQ(krov::ContentsUIBase::currentView(), View(UIViewNo::kContentsMainView));
    EXPECT_EQ(Opens(UIViewNo::kContentsMainView), 2);
}

}  // namespace kingdom_view_test
