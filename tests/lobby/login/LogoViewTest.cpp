/*
 * Checks the logo screen, which picks the language, starts analytics, registers fonts and shows
 * the logos in turn before asking for the login scene. Some cases load the shipped logo scene,
 * while others build a view by hand to control the logo durations. A loaded scene needs two
 * frames: it is put in place at the end of the first, and its view is initialised in the second.
 * Language, stored preferences and the scene changer are shared, so cases set them before loading
 * and read them afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "framework/AnalyticsManager.h"
#include "LoginFixture.h"
#include "platform/AnalyticsService.h"
#include "engine/ui/Widgets.h"
#include "widgets/LocalizedWidgets.h"
#include "framework/PlatformComponents.h"
#include "framework/QVConst.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/SettingsIndexes.h"

namespace {

using krov::LocalizingNations;
using logintest::LoginFixture;

class LogoViewTest : public LoginFixture {};

// The shipped languages are Korean and English.
TEST_F(LogoViewTest, TheLanguageComesFromTheStoredChoiceThenTheDeviceThenEnglish) {
    // One start of the game: the stored choice (empty means the key is absent), the device
    // language, and what should then be stored and applied. The last two can differ, because a
    // device language may be stored even when its texts are not offered.
    struct Case {
        std::optional<int> stored;
        const char* device;
        int storedAfter;
        LocalizingNations applied;
    };
    // Take the stored 4 with a "ko" device: 4 is not offered, so the device decides, 1 replaces it
    // and Korean is applied. With nothing stored and "ja-JP", 4 is written but English is shown.
    const Case cases[] = {
        {17, "ko", 1, LocalizingNations::KOR},
        {-1, "ko-KR", 1, LocalizingNations::KOR},
        {0, "en", 0, LocalizingNations::ENG},
        {std::nullopt, "en-US", 0, LocalizingNations::ENG},
        {2, "ko", 2, LocalizingNations::ENG},  // a language offered: the device is not asked
        {1, "en", 1, LocalizingNations::KOR},
        {4, "ko", 1, LocalizingNations::KOR},  // JPN is not offered
        {std::nullopt, "ja-JP", 4, LocalizingNations::ENG},  // stored although not offered
        {std::nullopt, "zh-Hant-TW", 5, LocalizingNations::ENG},
        {std::nullopt, "zh-TW", 3, LocalizingNations::ENG},  // no script: simplified
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.stored.value_or(-100)));
        // The key is removed first, or a case with no stored choice would inherit the value left
        // by the case before it.
        engine().prefs().DeleteKey("LANGUAGE");
        if (c.stored) engine().prefs().SetInt("LANGUAGE", *c.stored);
        krov::DeviceLanguage::Set(c.device);
        engine().LoadScene(0);
        Step();
        Step();
        // The fallback -99 matches no expected value, so a key that was never written fails the
        // check instead of passing by chance.
        EXPECT_EQ(engine().prefs().GetInt("LANGUAGE", -99), c.storedAfter);
        EXPECT_EQ(krov::StringTableLoader::instance().localizing(), c.applied);
        EXPECT_TRUE(log.Contains("[LogoView] OnInitialize, Set language."));
    }
}

// A language is offered only with its texts: its UI strings, its server
// error texts and its title logo all ship.
TEST_F(LogoViewTest, EveryShippedLanguageIsAppliedWithItsWholeTexts) {
    for (const char* sheet : {"tabledata/1001_UIString.txt", "tabledata/1003_MainServerError.txt"})
        UseShippedData(sheet);
    const auto languages = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::SettingLanguageData>(
        krov::TableCustomDataManager::kSettingLanguageData);
    // Stops here when the settings table is missing, since the next loop reads through the
    // pointer.
    ASSERT_NE(languages, nullptr);
    std::vector<LocalizingNations> offered;
    for (const auto& [nation, links] : languages->GetSettingAbleLocalizingNationsEnumerator()) offered.push_back(nation);
    // The order is checked as well as the content: Korean comes before English.
    EXPECT_THAT(offered, testing::ElementsAre(LocalizingNations::KOR, LocalizingNations::ENG));
    for (LocalizingNations nation : offered) {
        const std::string name = krov::EnumName(nation);
        SCOPED_TRACE(name);
        for (const char* table : {"1001_UIString_", "1003_MainServerError_"})
            UseShippedData(std::string("tabledatalocalize/") + table + name + ".txt");
        const auto logos = krov::QVConst::TITLE_LOGO_FX_PREFAB_NAME;
        // A language without a logo entry of its own falls back to the English one, and whichever
        // is chosen must exist as a file in the source data.
        const auto logo = logos.contains(nation) ? logos.at(nation) : logos.at(LocalizingNations::ENG);
        EXPECT_TRUE(std::filesystem::exists(std::string(KROV_SOURCE_DATA_DIR) + "/" + std::string(logo) + ".json"));

        engine().prefs().SetInt("LANGUAGE", static_cast<int>(nation));
        engine().LoadScene(0);
        Step();
        Step();
        // Without this stop, a language that failed to apply would have its texts checked in some
        // other language.
        ASSERT_EQ(krov::StringTableLoader::instance().localizing(), nation);
        // Messages from loading the scene are dropped, so the loop below judges only the two text
        // lookups.
        log.Clear();
        EXPECT_NE(krov::TableUIString::GetUIString(311), "");
        // The key comes from the sheet's own first row, so the check holds whichever error codes
        // the table contains.
        EXPECT_NE(krov::TableMainServerError::GetMessage(krov::TableMainServerError::GetSheet().begin()->first), "");
        for (const engine::LogLine& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST_F(LogoViewTest, TheShippedLogoSceneStartsTheEngineBackEndWhoseEventsCarryTheUser) {
    // Earlier events are cleared before the scene loads, so the count of one below also means that
    // loading the scene sends none itself.
    platform::AnalyticsService::Current().Clear();
    engine().LoadScene(0);
    Step();
    Step();
    krov::AnalyticsManager::instance().SendAnalytics("QUADDLELog_Check");
    const auto sent = platform::AnalyticsService::Current().sentEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "QUADDLELog_Check");
    // Only the presence of the user keys is checked, since their values depend on the user and the
    // clock.
    for (const char* key : {"userNo", "userLevel", "userTier", "unixTime"})
        EXPECT_TRUE(sent[0].parameters.contains(key)) << key;
}

// The shipped logo scene registers the fonts of the languages: labels made
// afterwards take the font of the language chosen, or the default.
TEST_F(LogoViewTest, TheShippedLogoSceneRegistersTheLanguagesFonts) {
    krov::WrappingFont::Install();
    // Fonts are reset before the load, so the ones checked below have to come from the scene.
    krov::WrappingFont::Reset();
    krov::RegisterLocalizedWidgetComponents();
    engine().LoadScene(0);
    Step();
    Step();
    ASSERT_NE(krov::WrappingFont::defaultUIFont(), nullptr);
    EXPECT_EQ(krov::WrappingFont::defaultUIFont()->name, "Font_Latin");
    // The language changes before the label is made, because a label takes its font when it is
    // created.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::KOR);
    auto* label = engine::GameObject::Create("label")->AddComponent<engine::UILabel>();
    ASSERT_NE(label->font, nullptr);
    EXPECT_EQ(label->font->name, "Font_Hangul");
    // The language belongs to a shared loader, so it is set back to English for whatever runs
    // next.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
}

// A screen wider than the design keeps the design height and widens the
// UI roots of the shipped scenes by the same share.
TEST_F(LogoViewTest, TheShippedUIRootsWidenOnScreensWiderThanTheDesign) {
    krov::RegisterPlatformComponents();
    // The resolution is set before the scene loads, so its UI roots meet the wide screen from
    // their first frame.
    engine().screen().SetResolution(2520, 1080);  // 21:9
    engine().LoadScene(1);
    Step();
    const engine::UIRoot* root = engine().FindObject("UI Root")->GetComponent<engine::UIRoot>();
    ASSERT_NE(root, nullptr);
    // Only growth beyond 1280 is required; the exact width is left open.
    EXPECT_GT(root->manualWidth, 1280);
}

// Times the logo sequence itself, either on a view built from a list of durations or on an edited
// copy of the shipped scene.
class LogoSequenceTest : public LoginFixture {
protected:
    // Builds one logo object per duration under a common root and returns a view that is already
    // initialised. Each call appends to logos, so a test that calls it again must empty that list
    // first.
    krov::LogoView* MakeView(std::vector<float> durations) {
        auto* root = engine::GameObject::Create("logo root");
        std::vector<krov::LogoView::LogoDirectingData> list;
        for (size_t i = 0; i < durations.size(); ++i) {
            auto* logo = engine::GameObject::Create("logo" + std::to_string(i));
            logo->SetParent(root);
            logos.push_back(logo);
            list.push_back({logo, durations[i]});
        }
        auto* view = root->AddComponent<krov::LogoView>();
        // The list is handed over before Initialize, which already shows the first logo.
        view->SetLogoDirectingDataList(std::move(list));
        view->Initialize();
        return view;
    }
    // The shipped logo scene with `pattern` replaced by `replacement`.
    void WriteShippedLogoSceneWith(const std::string& pattern, const std::string& replacement) {
        // Reads from the source data and writes to the test's own data directory, so the shipped
        // scene file stays as it is.
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/scenes/Logo.json");
        std::stringstream scene;
        scene << in.rdbuf();
        // The pattern is a regular expression and every match is replaced, so brackets and other
        // special characters in it need escaping.
        const std::string changed = std::regex_replace(scene.str(), std::regex(pattern), replacement);
        // A pattern that matches nothing would leave the scene unchanged and the test would prove
        // nothing, so that counts as a failure.
        ASSERT_NE(changed, scene.str());
        dataDir().Write("scenes/Logo.json", changed);
    }
    // Kept in list order, so logos[i] is the object shown for durations[i].
    std::vector<engine::GameObject*> logos;
};

TEST_F(LogoSequenceTest, LogosFollowEachOtherAndTheLoginSceneIsAskedForAfterTheLast) {
    MakeView({1.5f, 2.0f});
    EXPECT_TRUE(logos[0]->activeSelf());
    EXPECT_FALSE(logos[1]->activeSelf());
    // The checks fall at 1.4, 1.6, 3.4 and 3.6 s, just before and after the changes due at 1.5 s
    // and at 1.5 + 2.0 = 3.5 s.
    RunFor(1.4);
    EXPECT_TRUE(logos[0]->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(logos[0]->activeSelf());
    EXPECT_TRUE(logos[1]->activeSelf()) << "the second after 1.5 s";
    RunFor(1.8);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None);
    RunFor(0.2);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login) << "3.5 s after the first, within a frame";
}

// A logo of no duration made current by a change ends the sequence; the
// first one, current from the start, gives way to the next at the first frame.
TEST_F(LogoSequenceTest, AnEmptyListOrALogoWithoutDurationEndsTheSequence) {
    struct Case {
        const char* name;
        std::vector<float> durations;
        int shownAfterFirstFrame;  // -1: the scene change is asked for in the first frame
        double loginAfter;         // seconds after the first frame
    };
    // With {1, 0, 5} the first logo shows for a second, then the second becomes current with no
    // duration and ends the sequence at 1.0 s. With {0, 1} the first frame moves on to the second
    // logo, which then lasts its full second.
    const Case cases[] = {
        {"empty list", {}, -1, 0},
        {"one logo without duration", {0.0f}, -1, 0},
        {"a first logo without duration", {0.0f, 1.0f}, 1, 1.0},
        {"a logo without duration after the first", {1.0f, 0.0f, 5.0f}, 0, 1.0},  // the third is never waited for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine, so a login scene asked for by the previous case cannot
        // satisfy this one. The logo pointers belong to the old engine's objects and are dropped
        // too.
        RestartEngine();
        PrepareEngine();
        logos.clear();
        krov::LogoView* view = MakeView(c.durations);
        // Even an empty list does not end the sequence during Initialize; the change waits for the
        // first frame.
        EXPECT_FALSE(view->isChangeScene());
        Step();
        if (c.shownAfterFirstFrame < 0) {
            EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login) << "in the first frame";
            continue;
        }
        for (size_t i = 0; i < logos.size(); ++i)
            EXPECT_EQ(logos[i]->activeSelf(), static_cast<int>(i) == c.shownAfterFirstFrame) << i;
        // Looks 0.1 s before and 0.1 s after the expected moment, so a duration of 1.0 is checked
        // at 0.9 and 1.1 s.
        RunFor(c.loginAfter - 0.1);
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None);
        RunFor(0.2);
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    }
}

// In the shipped scene the view is initialised in the scene's first frame,
// and an empty list asks for the login scene in that same frame.
TEST_F(LogoSequenceTest, TheShippedSceneWithoutLogosAsksForLoginInItsFirstFrame) {
    // The match runs from the list's name to the first closing bracket, so it covers the whole
    // list only while no entry contains a bracket.
    WriteShippedLogoSceneWith(R"("logoDirectingDataList": \[[^\]]*\])", R"("logoDirectingDataList": [])");
    engine().LoadScene(0);
    Step();  // the scene is loaded at the end of this frame
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None);
    Step();
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

TEST_F(LogoSequenceTest, ALogoNamingNoObjectIsLoggedAndItsTimeStillPasses) {
    // The closing quote in the pattern ties the match to the end of the path, so a longer name
    // starting with StudioLogo is left alone.
    WriteShippedLogoSceneWith("1_LogoView/StudioLogo\"", "1_LogoView/Missing\"");
    engine().LoadScene(0);
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LogoView] ReadFields, no logo object at '1_LogoView/Missing'"));
    // Reaching the login scene shows that an entry without an object does not hold up the logos
    // after it.
    RunUntil([] { return krov::SceneChanger::curScene() == krov::SceneList::Login; }, 120);
}

TEST_F(LogoSequenceTest, TheShippedLogoSceneReachesTheLoginScene) {
    engine().LoadScene(0);
    // Waits for the current scene, not just the requested one, so the change has to be carried out
    // and not only asked for.
    RunUntil([] { return krov::SceneChanger::curScene() == krov::SceneList::Login; }, 120);
}

}  // namespace
