/*
 * Checks the widgets whose text, picture or font depends on the language in use. The fixture
 * writes small string sheets and an atlas, and Build instantiates an object from JSON; the
 * components localize themselves on the way, so the tests read the result right after Build. A
 * test that needs another language calls Change before it builds the object, while the others
 * expect Korean. WrappingFont keeps its fonts in static state, which the fixture resets around
 * each test. Failures show as a hidden object, an unchanged or empty label, or a log message.
 */
#include <gtest/gtest.h>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/LocalizedWidgets.h"

namespace {

using krov::LocalizingNations;
using krov::WrappingFont;

class LocalizedWidgetsTest : public testsupport::IndexedTableFixture {
protected:
    // The component types are registered first because Build finds them by name. Row 311 reads
    // differently in the base, Korean and Japanese sheets, so the text on a label tells which
    // sheet it came from.
    LocalizedWidgetsTest() {
        krov::RegisterLocalizedWidgetComponents();
        WrappingFont::Install();
        WrappingFont::Reset();
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n311\tOK\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n311\tko-OK\n");
        WriteSheet("tabledatalocalize/1001_UIString_JPN", "no\ttext\n311\tja-OK\n");
        // A header without rows makes every emoticon lookup come back empty, which the UILang test
        // uses to provoke the kEmoticonName message.
        WriteSheet("tabledata/820_Emoticon", "header only\n");
        // logo has a Korean and an English variant and banner has none; the image tests rest on
        // that difference.
        WriteSheet("Atlas/Common", "logo\nlogo_kor\nlogo_eng\nbanner\n");
    }
    // A font left behind in the static state would reach the labels of later tests in the same
    // process.
    ~LocalizedWidgetsTest() override { WrappingFont::Reset(); }

    engine::GameObject* Build(const std::string& json) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab);
    }
    static void Change(LocalizingNations n) { krov::StringTableLoader::instance().ChangeLocalizeNation(n); }
};

// The titles of the shipped loading and start-up screens are UI strings of
// the language in use.
TEST_F(LocalizedWidgetsTest, TheShippedLoadingScreensTitlesFollowTheLanguage) {
    // Replaces the fixture's sheet of the same name, whose only row is 311, because the titles
    // need rows 723 and 1056.
    CopyRepositorySheet("tabledata/1001_UIString");
    for (const char* layout : {"scenes/Loading.json", "scenes/StartUp.json"}) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) << layout;
        dataDir().Write(layout, text);
    }
    const std::pair<const char*, int> titles[] = {{"Loading", 723}, {"StartUp", 1056}};
    int index = 0;
    // The scenes get the numbers 0 and 1 in the order of the titles array, and the loop below
    // loads them by counting the same way.
    for (const auto& [scene, uiString] : titles) engine().RegisterScene({index++, scene, {}, {}});
    index = 0;
    for (const auto& [scene, uiString] : titles) {
        engine().LoadScene(index++);
        Step();
        // index was already advanced by the LoadScene call, so 1 stands for the first entry,
        // Loading, and 2 for StartUp.
        const char* path = index == 1 ? "UI Root/Loading/1_Progress/Title" : "UI Root/1_StartUpView/10_DownloadProgress/Title";
        const engine::GameObject* title = engine().FindObject(path);
        ASSERT_NE(title, nullptr) << scene;
        EXPECT_EQ(title->GetComponent<engine::UILabel>()->text(), krov::TableUIString::GetUIString(uiString)) << scene;
        // The comparison above would also hold if label and table were both empty, so the text is
        // checked on its own.
        EXPECT_FALSE(title->GetComponent<engine::UILabel>()->text().empty()) << scene;
    }
}

TEST_F(LocalizedWidgetsTest, LabelsTakeTheFontOfTheCurrentLanguageWhenCreated) {
    auto jpn = engine::UIFont::Get("jp-font");
    WrappingFont::AddDefaultFont(engine::UIFont::Get("default-font"));
    WrappingFont::AddFont({static_cast<int>(LocalizingNations::KOR), engine::UIFont::Get("kr-old")});
    WrappingFont::AddFont({static_cast<int>(LocalizingNations::KOR), engine::UIFont::Get("kr-new")});
    WrappingFont::AddFont({static_cast<int>(LocalizingNations::JPN), jpn});

    // A font registered for the language wins over the one the layout names.
    Change(LocalizingNations::JPN);
    auto* label = Build(R"({"name":"L","components":[{"type":"UILabel","font":"scene-font"}]})")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->font, jpn);

    // Nothing is registered for Thai, so there is no current entry. A label then keeps the font
    // its layout names, and the default font only fills in where the layout names none.
    Change(LocalizingNations::THA);
    EXPECT_EQ(WrappingFont::currentWrappingFontData(), nullptr);
    auto* own = Build(R"({"name":"L","components":[{"type":"UILabel","font":"scene-font"}]})")->GetComponent<engine::UILabel>();
    EXPECT_EQ(own->font->name, "scene-font");
    auto* bare = Build(R"({"name":"L","components":[{"type":"UILabel"}]})")->GetComponent<engine::UILabel>();
    EXPECT_EQ(bare->font->name, "default-font");

    Change(LocalizingNations::KOR);
    EXPECT_EQ(WrappingFont::currentWrappingFontData()->_uiFont->name, "kr-new") << "a second font replaces the first";
}

TEST_F(LocalizedWidgetsTest, FontDataObjectRegistersTheSceneFonts) {
    // Creating the object is enough to register its fonts. SetFont then picks the entry by its
    // nation number directly, without a change of the string table's language.
    Build(R"({"name":"Fonts","components":[{"type":"WrappingFontDataObject","defaultFont":"base",
              "wrappingFontDatas":[{"localizingNations":4,"uiFont":"jp"}]}]})");
    EXPECT_EQ(WrappingFont::defaultUIFont()->name, "base");
    WrappingFont::SetFont(4);
    EXPECT_EQ(WrappingFont::currentWrappingFontData()->_uiFont->name, "jp");
}

TEST_F(LocalizedWidgetsTest, TheEditorsFontDataRegistersNothing) {
    auto* object = Build(R"({"name":"Fonts","components":[{"type":"WrappingFontDataObjectForEditor","defaultFont":"base",
              "wrappingFontDatas":[{"localizingNations":4,"uiFont":"jp"}]}]})");
    ASSERT_NE(object->GetComponent<krov::WrappingFontDataObjectForEditor>(), nullptr);
    // The entries are read from the JSON as usual, so the missing fonts below are not the result
    // of an empty list.
    EXPECT_EQ(object->GetComponent<krov::WrappingFontDataObjectForEditor>()->_wrappingFontDatas.size(), 1u);
    EXPECT_EQ(WrappingFont::defaultUIFont(), nullptr);
    WrappingFont::SetFont(4);
    EXPECT_EQ(WrappingFont::currentWrappingFontData(), nullptr);
}

TEST_F(LocalizedWidgetsTest, UILangShowsTheTableTextOrLogs) {
    auto* ok = Build(R"({"name":"L","components":[{"type":"UILabel"},{"type":"UILang","key":"311"}]})");
    EXPECT_EQ(ok->GetComponent<engine::UILabel>()->text(), "ko-OK");

    // One capture serves all the cases that follow, so each expected message has to differ from
    // the earlier ones, by its wording or by the table it names.
    engine::LogCapture log;
    // The key has to be a number as a whole: 12a is refused and not read as 12.
    auto* bad = Build(R"({"name":"L","components":[{"type":"UILabel","text":"own"},{"type":"UILang","key":"12a"}]})");
    EXPECT_EQ(bad->GetComponent<engine::UILabel>()->text(), "own") << "a bad key leaves the label as it was";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UILang] Localize, INT32 Parse fail. key= "));

    // 0 passes the parsing but has no row, so this case fails one stage later than 12a: the lookup
    // returns an empty text, and that is what gets logged.
    auto* missing = Build(R"({"name":"L","components":[{"type":"UILabel"},{"type":"UILang","key":"0"}]})");
    EXPECT_EQ(missing->GetComponent<engine::UILabel>()->text(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UILang] SelectString, output is empty, Type= kUIString key="));

    // selectTable 3 leads to the emoticon sheet, which has no rows here, so key 1 finds nothing.
    Build(R"({"name":"L","components":[{"type":"UILabel"},{"type":"UILang","key":"1","selectTable":3}]})");
    EXPECT_TRUE(log.Contains("Type= kEmoticonName key="));
    Build(R"({"name":"L","components":[{"type":"UILabel"},{"type":"UILang"}]})");
    EXPECT_TRUE(log.Contains("[UILang] Localize, 'key' is null or empty, Object"));
}

// A card-table key names a card row, whose name is shown in the language in use.
TEST_F(LocalizedWidgetsTest, UILangShowsACardsName) {
    // The card sheet alone would not do: the fixture's string sheets hold nothing but row 311, so
    // the shipped ones take their place.
    for (const char* sheet : {"tabledata/51_Card", "tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
        CopyRepositorySheet(sheet);
    auto* card = Build(R"({"name":"L","components":[{"type":"UILabel"},{"type":"UILang","key":"9","selectTable":2}]})");
    EXPECT_EQ(card->GetComponent<engine::UILabel>()->text(), "보병");
}

TEST_F(LocalizedWidgetsTest, LocalizedImageTakesTheCurrentLanguageOrTheFirstEntry) {
    // In Korean the second entry wins, because its nation 1 matches. In Japanese neither 2 nor 1
    // matches, so the first entry, banner, is the fallback; the order of the list therefore
    // matters.
    const char* layout = R"({"name":"I","components":[{"type":"UISprite","atlas":"Atlas/Common"},
        {"type":"UILocalizedImage","localizedImageDataList":[
            {"localizingNations":2,"localizingImageName":"banner"},{"localizingNations":1,"localizingImageName":"logo_kor"}]}]})";
    EXPECT_EQ(Build(layout)->GetComponent<engine::UISprite>()->spriteName, "logo_kor");
    Change(LocalizingNations::JPN);
    EXPECT_EQ(Build(layout)->GetComponent<engine::UISprite>()->spriteName, "banner");
    // With no entries there is not even a first one to fall back on, so the object is hidden.
    auto* empty = Build(R"({"name":"I","components":[{"type":"UISprite"},{"type":"UILocalizedImage"}]})");
    EXPECT_FALSE(empty->activeSelf());
    engine::LogCapture log;
    // Without an imageType the component works on a sprite. The label here is the wrong kind of
    // widget, so the object is hidden whatever its entry names.
    auto* wrongWidget = Build(R"({"name":"I","components":[{"type":"UILabel"},{"type":"UILocalizedImage",
        "localizedImageDataList":[{"localizingNations":4,"localizingImageName":"x"}]}]})");
    EXPECT_FALSE(wrongWidget->activeSelf());
    EXPECT_TRUE(log.Contains("[UILocalizedImage] Localize, uiSprite is null!"));
}

// Texture entries name resources; the auto form succeeds only with a
// resource that exists.
TEST_F(LocalizedWidgetsTest, TexturePicturesLoadTheirResources) {
    // Title exists only in its Korean form and Copy only as the base name. The files may be empty,
    // and the layouts name them without the extension.
    dataDir().Write("Texture/Title_kor.png", "");
    dataDir().Write("Texture/Copy.png", "");
    auto* listed = Build(R"({"name":"I","components":[{"type":"UITexture"},{"type":"UILocalizedImage","imageType":2,
        "localizedImageDataList":[{"localizingNations":1,"localizingImageName":"Texture/Title_kor"}]}]})");
    EXPECT_NE(listed->GetComponent<engine::UITexture>()->mainTexture, nullptr);

    // Tries the Korean name before the base name: Texture/Title is found as Title_kor,
    // Texture/Copy as itself, and Texture/Nothing as neither, which hides the object.
    auto autoTexture = [&](const std::string& base) {
        return Build(R"({"name":"I","components":[{"type":"UITexture"},
            {"type":"UILocalizedImage_Auto","imageType":2,"defaultImage":")" + base + R"("}]})");
    };
    EXPECT_NE(autoTexture("Texture/Title")->GetComponent<engine::UITexture>()->mainTexture, nullptr) << "the Korean one";
    EXPECT_NE(autoTexture("Texture/Copy")->GetComponent<engine::UITexture>()->mainTexture, nullptr) << "the base one";
    EXPECT_FALSE(autoTexture("Texture/Nothing")->activeSelf());

    engine::LogCapture log;
    // Texture/Copy exists, so what fails here is the missing UITexture and not the loading.
    auto* wrongWidget = Build(R"({"name":"I","components":[{"type":"UISprite"},{"type":"UILocalizedImage","imageType":2,
        "localizedImageDataList":[{"localizingNations":1,"localizingImageName":"Texture/Copy"}]}]})");
    EXPECT_FALSE(wrongWidget->activeSelf());
    EXPECT_TRUE(log.Contains("[UILocalizedImage] Localize, uiTexture is null!"));
    auto* wrongAuto = Build(R"({"name":"I","components":[{"type":"UISprite"},
        {"type":"UILocalizedImage_Auto","imageType":2,"defaultImage":"Texture/Copy"}]})");
    EXPECT_FALSE(wrongAuto->activeSelf());
    EXPECT_TRUE(log.Contains("[UILocalizedImage_Auto] ApplyLocalize_Texture, uiTexture is null!"));
}

TEST_F(LocalizedWidgetsTest, AutoImageTriesTheLanguageSuffixThenTheBaseName) {
    // The first raw string ends with an opening quote and the second begins with the closing one,
    // so base ends up as a quoted JSON value. It must not contain quotes or backslashes itself.
    auto build = [&](const std::string& base) {
        return Build(R"({"name":"I","components":[{"type":"UISprite","atlas":"Atlas/Common"},
            {"type":"UILocalizedImage_Auto","defaultImage":")" + base + R"("}]})");
    };
    EXPECT_EQ(build("logo")->GetComponent<engine::UISprite>()->spriteName, "logo_kor");
    // The atlas has no banner_kor, so the second attempt, the plain name, is the one that
    // succeeds.
    EXPECT_EQ(build("banner")->GetComponent<engine::UISprite>()->spriteName, "banner");
    EXPECT_FALSE(build("nothing")->activeSelf());
    // The atlas does hold logo_eng, so an attempt with a suffix would find it and this check would
    // notice.
    Change(LocalizingNations::ENG);
    EXPECT_EQ(build("logo")->GetComponent<engine::UISprite>()->spriteName, "logo") << "no suffixed name is tried in English";
}

}  // namespace
