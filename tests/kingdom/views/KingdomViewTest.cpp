#include <gtest/gtest.h>

#include <string>

#include "KingdomViewFixture.h"
#include "engine/ui/Controls.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVPlayerPrefs.h"
#include "kingdom/views/KingdomView.h"
#include "rules/DeviceChoices.h"
#include "state/StorageUser.h"
#include "story/StoryComponents.h"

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
        // Emptied before the two opens below, so the back history holds the main view first and
        // the kingdom view after it.
        krov::BackButton::openViewList().clear();
        View(UIViewNo::kContentsMainView)->OpenView();
        View(UIViewNo::kKingdomView)->OpenView();
    }
    static krov::ContentsUIBase* View(UIViewNo no) { return krov::ContentsUIBase::GetView(no); }
    // Works only for the views built as OpenCountingView; for the kingdom view itself the cast
    // gives null.
    static int Opens(UIViewNo no) { return dynamic_cast<OpenCountingView*>(View(no))->opens; }
    void Click(const char* path) {
        // The path is relative to the kingdom view. A failed assertion here ends Click, not the
        // calling test.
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
    // The first click left for the founding view, so the kingdom view is opened again before its
    // second button is pressed.
    View(UIViewNo::kKingdomView)->OpenView();
    Click("2_Search");
    EXPECT_EQ(Opens(UIViewNo::kKingdomSearchView), 1);
}

TEST_F(KingdomViewTest, BackReturnsToTheViewBefore) {
    Click("99_Back/Button");
    EXPECT_EQ(krov::ContentsUIBase::currentView(), View(UIViewNo::kContentsMainView));
    // One open comes from the constructor and one from going back.
    EXPECT_EQ(Opens(UIViewNo::kContentsMainView), 2);
}

// The entry view asks for the kingdom guide: once the player's story allows
// it, the guide opens on the first visit and never again.
TEST_F(KingdomViewTest, TheFirstVisitShowsTheKingdomGuideOnceTheStoryAllowsIt) {
    krov::RegisterStoryComponents();
    UseShippedData("Guide/guide_kingdom.json");
    krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
    // Clears the stored flags, so an earlier visit can't count as the first one.
    krov::QVPlayerPrefs::DeleteAll();
    auto guide = [this] { return engine().FindObject("guide_kingdom"); };
    View(UIViewNo::kKingdomView)->OpenView();
    EXPECT_EQ(guide(), nullptr) << "the shipped guide waits for the fourth story stage";
    EXPECT_FALSE(krov::KROVUtil::IsShownSoftTutorial(100));
    krov::StorageUser::instance().SetAvaliableSubStoryNo(4);
    View(UIViewNo::kKingdomView)->OpenView();
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(100));
    engine().Destroy(guide());
    // Lets a frame pass after the destruction, so a guide found below could only be a new one.
    Step();
    View(UIViewNo::kKingdomView)->OpenView();
    EXPECT_EQ(guide(), nullptr) << "shown once";
    // The story number and the preferences are shared state, put back here for the tests that
    // follow.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(0);
    krov::EncryptedPlayerPrefs::DeleteKey("RENEWAL_SOFT_TUTO_");
    krov::QVPlayerPrefs::DeleteAll();
}

}  // namespace kingdom_view_test
