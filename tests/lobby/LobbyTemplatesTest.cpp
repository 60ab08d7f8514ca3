/*
 * Builds JSON prefab templates from the data folder with the engine and checks that each one
 * carries the component class the lobby code looks for on it. The component types are registered
 * first, then a local helper reads and instantiates each template by its path.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/options/SelectListPopups.h"
#include "lobby/profile/ProfileBuffItemInfo.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/topbar/TopBarComponents.h"
#include "lobby/topbar/TopNotificationPrefab.h"
#include "support/EngineFixture.h"
#include "widgets/CommonWidgets.h"

namespace {

class LobbyTemplatesTest : public testsupport::EngineFixture {};

// Every lobby template shipped in the data folder builds with its component.
TEST_F(LobbyTemplatesTest, ShippedTemplatesBuildWithTheirComponents) {
    // The component types have to be known before a template that uses them is instantiated, so
    // these calls come ahead of the first build.
    krov::RegisterCommonWidgetComponents();
    krov::RegisterTopBarComponents();
    krov::RegisterOptionComponents();
    krov::RegisterProfileComponents();
    auto build = [&](const std::string& path) {
        std::string text;
        // EXPECT rather than ASSERT: ASSERT returns without a value, which a function returning
        // the built object does not allow.
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
        return engine().Instantiate(engine::Prefab(path, text), nullptr);
    };
    for (const char* banner : {"UIPrefab/TopNotificationPrefab", "UIPrefab/TopNotificationTranslucentPrefab"})
        EXPECT_NE(build(banner)->GetComponent<krov::TopNotificationPrefab>(), nullptr) << banner;
    EXPECT_NE(build("SimpleInfo/SoundSimpleInfo")->GetComponent<krov::SoundSimpleInfo>(), nullptr);
    EXPECT_NE(build("SimpleInfo/LanguageSimpleInfo")->GetComponent<krov::LanguageSimpleInfo>(), nullptr);
    EXPECT_NE(build("SimpleInfo/LocationSimpleInfo")->GetComponent<krov::LocationSimpleInfo>(), nullptr);
    EXPECT_NE(build("ListItem/ProfileBuffItemInfo")->GetComponent<krov::ProfileBuffItemInfo>(), nullptr);
}

}  // namespace
