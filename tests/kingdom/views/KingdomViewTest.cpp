#include <gtest/gtest.h>

#include <string>

#include "KingdomViewFixture.h"
#include "engine/ui/Controls.h"
#include "kingdom/views/KingdomView.h"

namespace kingdom_view_test {

using kingdomtest::OpenCountingView;
using krov::UIViewNo;

// The lobby and the tutorial it asks for its first-visit guide read the shipped tables.
class KingdomViewTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomViewTest() : KingdomViewFixture({"UIPrefab/KingdomView.json"}) {
        BuildViews(R"({"name": "10_KingdomView", "layout": "UIPrefab/KingdomView"},
            {"name": "12_Create", "components": [{"type": "OpenCountingView"}]},
            {"name": "13_Search", "components": [{"type": "OpenCountingView"}]},
            {"name": "99_Home", "components": [{"type": "OpenCountingView"}]})");
        krov::BackButton::openViewList().clear();
        View(UIViewNo::kContentsMainView)->OpenView();
        View(UIViewNo::kKingdomView)->OpenView();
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
