/*
 * Loads the lobby and login scenes and opens the game tips, then reads off the objects found there
 * which texture or logo template they ended up with. Two inputs decide the pictures: the bundle
 * source that ResourceLoader holds for everyone, and the language held by StringTableLoader. A
 * case sets its input first and loads the scene after it, then checks the result. The fixture
 * remembers the bundle source it found and puts it back, so a case may swap it freely.
 */
#include <gtest/gtest.h>

#include <map>

#include "LobbyRoadFixture.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "story/help/GameTips.h"
#include "tables/core/StringTableLoader.h"

namespace {

// Bundles as the download leaves them: loaded, holding what the test puts in.
class LoadedBundles : public krov::BundleAssetSource {
public:
    // Keyed by bundle and asset name joined with a slash: bundle "texturepack" and asset
    // "lobby_background" are looked up as "texturepack/lobby_background".
    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    // Stays 1 even while assets is empty, so a case can have bundles that count as loaded and
    // still lack a picture.
    int loadedBundleCount() const override { return 1; }
    std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundle, const std::string& asset) override {
        auto it = assets.find(bundle + "/" + asset);
        // A missing picture is reported as a null pointer, not as an exception; the case of the
        // hidden background depends on that.
        return it == assets.end() ? nullptr : it->second;
    }
};

class ShippedPicturesTest : public testsupport::LobbyRoadFixture {
protected:
    // The bundles a case installs are locals of its body, so the loader must not go on pointing at
    // them. This runs before the base fixture's destructor, which therefore has the earlier source
    // again.
    ~ShippedPicturesTest() override { krov::ResourceLoader::SetBundleSource(installedBundles_); }

    // Takes the bundles by pointer, so the caller keeps them alive while scenes load. The release
    // comes after the switch, so that a picture loaded from the earlier source does not stand in
    // for the bundle's.
    void UseBundles(LoadedBundles& bundles) {
        krov::ResourceLoader::SetBundleSource(&bundles);
        krov::ResourceLoader::ReleaseAllResource();
    }
    engine::GameObject* Background() { return engine().FindObject("UI Root/LobbyBackground"); }
    // Looks the object up afresh on each call, so it follows a reloaded scene. Check Background()
    // for null first, as it is dereferenced here.
    engine::UITexture* BackgroundTexture() { return Background()->GetComponent<engine::UITexture>(); }

private:
    // Read while the fixture is constructed, before a test body can call UseBundles.
    krov::BundleAssetSource* installedBundles_ = krov::ResourceLoader::bundleSource();
};

// The lobby's background is the bundle picture "texturepack/lobby_background":
// the built-in copy before any bundle is loaded, the bundle's once they are,
// stretched over the UI camera's whole view.
TEST_F(ShippedPicturesTest, TheLobbyBackgroundIsTheBundlePictureOverTheWholeView) {
    EnterLobby();
    ASSERT_NE(Background(), nullptr);
    EXPECT_TRUE(Background()->activeSelf());
    ASSERT_NE(BackgroundTexture()->mainTexture, nullptr) << "the built-in copy before the bundles";
    EXPECT_EQ(BackgroundTexture()->mainTexture->name(), "lobby_background");
    const auto* root = engine().FindObject("UI Root")->GetComponent<engine::UIRoot>();
    const float scale = root->pixelSizeAdjustment();
    // The cast drops the fraction just as the expected size must: a screen 1281 pixels wide at a
    // scale of 1.5 gives 1921.5, hence 1921.
    EXPECT_EQ(BackgroundTexture()->width, static_cast<int>(static_cast<float>(engine().screen().width()) * scale));
    EXPECT_EQ(BackgroundTexture()->height, static_cast<int>(static_cast<float>(engine().screen().height()) * scale));

    LoadedBundles bundles;
    auto fromBundle = std::make_shared<engine::Texture>("lobby_background", 8, 8);
    bundles.assets["texturepack/lobby_background"] = fromBundle;
    UseBundles(bundles);
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    // Compares the pointers because the built-in copy has the same name, so a name check would
    // pass with either picture.
    EXPECT_EQ(BackgroundTexture()->mainTexture, fromBundle) << "read from the bundle once bundles are loaded";
}

TEST_F(ShippedPicturesTest, ABundleWithoutTheLobbyBackgroundHidesIt) {
    LoadedBundles bundles;
    UseBundles(bundles);
    // Capturing starts before the lobby is entered, since the error is logged on the way in.
    engine::LogCapture log;
    EnterLobby();
    ASSERT_NE(Background(), nullptr);
    EXPECT_FALSE(Background()->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SetBundleTextureComponent] Initialize, bundleTexture is null. path= \t additionalData= "
                             "texturepack/lobby_background"));
}

// The title copy under the login title is "Texture/TitleCopy", with the
// Korean picture "Texture/TitleCopy_kor"; English takes the base picture.
TEST_F(ShippedPicturesTest, TheLoginTitleCopyFollowsTheLanguage) {
    const std::pair<krov::LocalizingNations, const char*> cases[] = {
        {krov::LocalizingNations::ENG, "TitleCopy"},
        {krov::LocalizingNations::KOR, "TitleCopy_kor"},
    };
    for (const auto& [nation, picture] : cases) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
        engine().LoadScene(krov::ToInt(krov::SceneList::Login));
        Step();
        engine::GameObject* copy = engine().FindObject("UI Root/1_LoginView/901_TitleLogoParent/TitleCopy");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf()) << picture;
        const auto& texture = copy->GetComponent<engine::UITexture>()->mainTexture;
        ASSERT_NE(texture, nullptr) << picture;
        EXPECT_EQ(texture->name(), picture);
    }
}

// The title logo under the login view is the template of the language in
// use; a language without one of its own takes the English logo.
TEST_F(ShippedPicturesTest, TheLoginTitleLogoFollowsTheLanguageAndFallsBackToEnglish) {
    // Thai comes straight after Korean, so a Korean logo left in place would fail the case instead
    // of passing for the fallback.
    const std::pair<krov::LocalizingNations, const char*> cases[] = {
        {krov::LocalizingNations::KOR, "Fx_Main_Logo_kor"},
        {krov::LocalizingNations::THA, "Fx_Main_Logo_eng"},
        {krov::LocalizingNations::ENG, "Fx_Main_Logo_eng"},
    };
    for (const auto& [nation, logo] : cases) {
        SCOPED_TRACE(krov::EnumName(nation));
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
        engine().LoadScene(krov::ToInt(krov::SceneList::Login));
        Step();
        engine::GameObject* parent = engine().FindObject("UI Root/1_LoginView/901_TitleLogoParent");
        ASSERT_NE(parent, nullptr);
        std::vector<std::string> logos;
        // TitleCopy hangs under the same parent, hence the filter by prefix. Collecting the
        // matches and comparing the whole list also fails when there is no logo or more than one.
        for (engine::GameObject* child : parent->children())
            if (child->name().starts_with("Fx_Main_Logo")) logos.push_back(child->name());
        EXPECT_EQ(logos, std::vector<std::string>{logo});
    }
}

// Every guide page of the shipped game tips shows its picture, in each
// category the popup opens on.
TEST_F(ShippedPicturesTest, EveryGameTipPageShowsItsPicture) {
    using Category = krov::GameTipPopup::TipCategory;
    EnterLobby();
    auto* tips =
        Registered([] { return krov::PopupBase::GetPopup<krov::GameTipPopup>(krov::UIPopupNo::kGameTipPopup); });
    ASSERT_NE(tips, nullptr);
    for (Category category : {Category::InGameBattleRule, Category::WorldTourGuide, Category::ArenaGuide}) {
        SCOPED_TRACE(static_cast<int>(category));
        tips->OpenPopupToCategory(category);
        // Without this check a category with no pages would pass, as the loop below would have
        // nothing to look at.
        ASSERT_FALSE(tips->Pages(category).empty());
        for (const krov::GameTipPageItem* page : tips->Pages(category)) {
            SCOPED_TRACE(page->imageTextureName);
            ASSERT_NE(page->image(), nullptr);
            ASSERT_NE(page->image()->mainTexture, nullptr);
            EXPECT_EQ(page->image()->mainTexture->name(), page->imageTextureName);
        }
        tips->ClosePopup();
    }
}

}  // namespace
