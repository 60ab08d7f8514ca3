/*
 * Checks the loading screen that shows one of several pictures and changes it with a fade after
 * each rotation time. The entries and the rotation time come from UpperStub, and the layout and
 * picture files are written to a data directory. The current picture is static, shared by all
 * screens, which is how a new screen can continue the one before it. The tests move the wall clock
 * to make a rotation due and then run frames to let the fade play.
 */
#include <gmock/gmock.h>

#include "support/UpperStub.h"
#include "ViewFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/LoadingImageChangerComponent.h"

namespace {

using krov::LoadingImageChangerComponent;
using krov::LoadingImageEntry;

constexpr const char* kPictureLayout = R"({ "name": "Pictures",
  "components": [ { "type": "UIPanel" }, { "type": "LoadingImageChangerComponent" } ],
  "children": [ { "name": "1_Background", "components": [ { "type": "UISprite", "alpha": 0.4 } ] },
                { "name": "2_Image", "components": [ { "type": "UITexture" } ] } ] })";

// The smallest header the texture reader sizes a picture from.
std::string PngHeader(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes; without it the string would end
    // at once. The chunk length 13 covers two four-byte sizes and the five bytes at the end.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG sizes are stored with the high byte first: 64 becomes 0, 0, 0, 64.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) png += static_cast<char>((v >> shift) & 0xff);
    png += std::string(5, '\0');
    return png;
}

class LoadingImageChangerTest : public viewtest::ViewFixture {
protected:
    LoadingImageChangerTest() {
        dataDir().Write("test/Pictures.json", kPictureLayout);
        dataDir().Write("Texture/Loading/loading_a.png", PngHeader(64, 32));
        dataDir().Write("Texture/Loading/loading_b.png", PngHeader(64, 32));
        // Five seconds, the same period that Rotate steps through in milliseconds; the two must
        // change together.
        testsupport::UpperStub::Get().loadingImageRotationTime = [] { return 5; };
    }
    void UseEntries(std::vector<LoadingImageEntry> entries) {
        // The entries are captured by copy, since the stub calls this long after the parameter is
        // gone.
        testsupport::UpperStub::Get().loadingImages = [entries] { return entries; };
    }
    LoadingImageChangerComponent* Screen() {
        auto* object = krov::ResourceLoader::CreatePrefab("test/Pictures", nullptr, false);
        auto* screen = object->GetComponent<LoadingImageChangerComponent>();
        screen->Initialize(true);
        return screen;
    }
    // Needs at least one entry: with none there is no current picture to dereference.
    int Shown() { return LoadingImageChangerComponent::currentLoadingImage()->tableNo; }
    // Rotation periods pass; answers the pictures shown after each.
    std::vector<int> Rotate(int periods) {
        std::vector<int> shown;
        for (int i = 0; i < periods; ++i) {
            wallClock().AdvanceMs(5000);
            // The clock jump only makes the change due; these eight frames notice it and play the
            // fade to its end.
            RunFor(0.4, 0.05);
            shown.push_back(Shown());
        }
        return shown;
    }
    const LoadingImageEntry a{1, {1, 0, 0, 1}, "Texture/Loading/loading_a"};
    const LoadingImageEntry b{2, {0, 0, 1, 1}, "Texture/Loading/loading_b"};
};

TEST_F(LoadingImageChangerTest, SinglePictureNeverChanges) {
    UseEntries({a});
    LoadingImageChangerComponent* screen = Screen();
    EXPECT_EQ(Shown(), 1);
    auto* texture = screen->gameObject().Find("2_Image")->GetComponent<engine::UITexture>();
    ASSERT_TRUE(texture->mainTexture);
    EXPECT_EQ(texture->mainTexture->name(), "loading_a");
    EXPECT_EQ(screen->gameObject().Find("1_Background")->GetComponent<engine::UISprite>()->color, a.loadingBackgroundColor);
    EXPECT_THAT(Rotate(3), testing::Each(1));
}

// The picture is the index's random entry even when it holds one: that draw
// takes its turn of the engine's random source, as every later draw sees.
TEST_F(LoadingImageChangerTest, ALonePictureIsDrawnFromTheRandomSource) {
    UseEntries({a});
    engine().random().Seed(42);
    engine::Random expected(42);
    // Mirrors the one draw the screen should make. If it made none, or two, the next numbers of
    // the two sources would differ.
    expected.Range(0, 1);
    Screen();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(engine().random().Range(0, 1000000), expected.Range(0, 1000000));
}

TEST_F(LoadingImageChangerTest, TwoPicturesAlternateWithAFade) {
    UseEntries({a, b});
    LoadingImageChangerComponent* screen = Screen();
    const int first = Shown();
    auto* panel = screen->gameObject().GetComponent<engine::UIPanel>();
    wallClock().AdvanceMs(5000);
    Step(0.05);
    // After one frame the new entry is already current, while the panel is still fading out the
    // old picture. The fade is past half by 0.15 s and back to full by 0.45 s.
    EXPECT_NE(Shown(), first);
    RunFor(0.1, 0.05);
    EXPECT_LT(panel->alpha(), 0.5f) << "fading out before the new picture";
    RunFor(0.3, 0.05);
    EXPECT_NEAR(panel->alpha(), 1.0f, 1e-3);
    const auto shown = Rotate(4);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
}

TEST_F(LoadingImageChangerTest, ANewScreenWithinTheRotationTimeContinuesThePicture) {
    UseEntries({a, b});
    Screen();
    const int first = Shown();
    // Two of the five seconds have passed, so the second screen must take over the current entry
    // instead of drawing a new one, and load the matching texture.
    wallClock().AdvanceMs(2000);
    auto* second = Screen();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(second->gameObject().Find("2_Image")->GetComponent<engine::UITexture>()->mainTexture->name(),
              first == 1 ? "loading_a" : "loading_b");
}

TEST_F(LoadingImageChangerTest, MissingPictureIsLoggedAndLeavesTheTextureEmpty) {
    engine::LogCapture log;
    UseEntries({{7, {0, 0, 0, 1}, "Texture/Loading/gone"}});
    auto* screen = Screen();
    EXPECT_FALSE(screen->gameObject().Find("2_Image")->GetComponent<engine::UITexture>()->mainTexture);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LoadingImageChangerComponent] GetLoadingImageTexutre, loadingImageTexture is null. "
                             "path= Texture/Loading/gone"));
}

TEST_F(LoadingImageChangerTest, NoPicturesShowsNothing) {
    UseEntries({});
    Screen();
    EXPECT_FALSE(LoadingImageChangerComponent::currentLoadingImage().has_value());
    // Frames must also pass with no current entry, not just the start.
    RunFor(0.2);
}

}  // namespace
