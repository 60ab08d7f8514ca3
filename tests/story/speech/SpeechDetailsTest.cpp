/*
 * Drives the speech system through made-up tutorial rows and checks what ends up on screen: text
 * segments, the effect of taps, the background picture and the speaker's balloon. The fixture
 * writes templates, strings and table rows into a data directory before it builds the UI root.
 * Tests of a running speech start it with SetSpeech, and those about text then let time pass and
 * tap through EndButtonClickAction. The balloon tests bypass that path and build their component
 * straight from JSON.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "story/StoryFixture.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechSystem.h"
#include "story/speech/SpeechViewer.h"
#include "tables/content/TutorialTables.h"
#include "widgets/TextEffects.h"

namespace {

using krov::SpeechSystem;

class SpeechDetailsTest : public testsupport::StoryFixture {
protected:
    SpeechDetailsTest() {
        CopyTemplate("UIPrefab/SpeechSystem");
        // The shipped viewer with a typing effect on it, which types only for
        // whoever sets it up.
        CopyTemplate("UIPrefab/SpeechViewer");
        std::string viewer;
        // Reads the copy just made in the data directory, so the CopyTemplate call above has to
        // come first.
        EXPECT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/SpeechViewer.json", viewer));
        const std::string component = R"({"type": "SpeechViewer"})";
        const size_t at = viewer.find(component);
        EXPECT_NE(at, std::string::npos);
        // EXPECT_NE records a failure but carries on, and replace would throw if given npos as its
        // position.
        if (at != std::string::npos)
            WriteTemplate("UIPrefab/SpeechViewer",
                          viewer.replace(at, component.size(),
                                         R"({"type": "SpeechViewer", "textTypingEffect": "."}, {"type": "TextTypingEffect"})"));
        // An empty file is enough for the texture to load. Row 2 names "missing", which is not
        // written here, so its load fails.
        dataDir().Write("Background/forest.png", "");
        // The semicolon parts string 10 into two segments, shown one after the other: "A rather
        // long first line", then "second".
        WriteUIStrings({{10, "A rather long first line;second"}, {30, "Guide"}, {31, "Hello there"}});
        WriteTutorialRows({{{"no", "1"}, {"tutorialText", "10"}, {"tutorialBackGroundResourceRoute", "Background/"},
                            {"tutorialBackGroundResourceNam", "forest"}},
                           {{"no", "2"}, {"tutorialText", "10"}, {"tutorialBackGroundResourceRoute", "Background/"},
                            {"tutorialBackGroundResourceNam", "missing"}}});
        BuildUIRoot();
    }
    SpeechSystem& System() { return *SpeechSystem::instance(); }
    // Nothing in this chain is checked for null, so call it only after SetSpeech has started a
    // speech.
    std::string Text() { return System().GetCurrentSpeechViewer()->currentSpeechPart()->speechText()->text(); }
};

TEST_F(SpeechDetailsTest, ASegmentShowsWholeAndTheFirstTapAdvances) {
    System().SetSpeech(krov::TableTutorial::GetDataShared(1), nullptr, nullptr);
    RunFor(0.2, 0.05);
    EXPECT_EQ(Text(), "A rather long first line") << "the viewer does not type by itself";
    System().EndButtonClickAction();
    Step(0.1);
    EXPECT_EQ(Text(), "second");
}

TEST_F(SpeechDetailsTest, ATapWhileATypingEffectRunsCompletesTheSegmentOnly) {
    System().SetSpeech(krov::TableTutorial::GetDataShared(1), nullptr, nullptr);
    RunFor(0.2, 0.05);
    krov::SpeechViewer* viewer = System().GetCurrentSpeechViewer();
    // The effect is started by hand, since the viewer has already shown the segment whole without
    // it.
    viewer->gameObject().GetComponent<krov::TextTypingEffect>()->SetUp(viewer->currentSpeechPart()->speechText(),
                                                                        "A rather long first line");
    // The 24 characters must not all be typed in this time, or the tap below would find a finished
    // segment and advance.
    RunFor(0.2, 0.05);
    EXPECT_NE(Text(), "A rather long first line") << "still typing";
    System().EndButtonClickAction();
    // Read with no step in between: the tap itself fills in the text. The step after it then gives
    // a wrongly started advance time to show.
    EXPECT_EQ(Text(), "A rather long first line");
    Step(0.1);
    EXPECT_EQ(Text(), "A rather long first line") << "the tap did not advance";
    System().EndButtonClickAction();
    Step(0.1);
    EXPECT_EQ(Text(), "second") << "the next tap advanced";
}

TEST_F(SpeechDetailsTest, TheBackgroundShowsWhenItsTextureLoads) {
    System().SetSpeech(krov::TableTutorial::GetDataShared(1), nullptr, nullptr);
    EXPECT_TRUE(System().backgroundTextureParent()->activeSelf());
    EXPECT_NE(System().backgroundTexture()->mainTexture, nullptr);
    engine::LogCapture log;
    // Row 1 left the background on, so this also shows that a failed load hides the picture of the
    // speech before.
    System().SetSpeech(krov::TableTutorial::GetDataShared(2), nullptr, nullptr);
    EXPECT_FALSE(System().backgroundTextureParent()->activeSelf());
    EXPECT_TRUE(log.Contains("[SpeechSystem] SetSpeech, Can't load background texture. path= Background/missing"));
}

TEST_F(SpeechDetailsTest, ASoftSpeechShowsItsFixedTextAndCharacter) {
    // Written before Build, because the balloon is checked right after it with no step between.
    // String 30 gives the name "Guide".
    WriteTemplate("speechcharacter/guide", R"({"name":"Guide","children":[{"name":"1_Body",
        "children":[{"name":"2_Name","components":[{"type":"UILang","key":"30"}]}]}]})");
    auto* balloon = Build(R"({"name":"Balloon","components":[{"type":"SoftSpeechUIComponent","speechTextStrNo":31,
        "speechCharacterPrefabName":"guide","characterDirectionType":1,"characterPostion":[5,6,0]}],"children":[
        {"name":"1_TextBackground"},{"name":"2_NameBackground"},
        {"name":"3_Text","components":[{"type":"UILabel"}]},{"name":"4_Name","components":[{"type":"UILabel"}]},
        {"name":"101_Character"}]})")->GetComponent<krov::SoftSpeechUIComponent>();
    EXPECT_EQ(balloon->speechText()->text(), "Hello there");
    EXPECT_EQ(balloon->speechCharacterName()->text(), "Guide");
    ASSERT_NE(balloon->speechCharacter(), nullptr);
    // Direction type 1 mirrors the character by scaling x to -1, and its position is taken from
    // characterPostion.
    EXPECT_EQ(balloon->speechCharacter()->characterObject()->localScale(), (engine::Vec3{-1, 1, 1}));
    EXPECT_EQ(balloon->speechCharacter()->characterObject()->localPosition(), (engine::Vec3{5, 6, 0}));
}

}  // namespace

namespace {

// The fixture is visible here because all unnamed namespaces of one translation unit are the same
// namespace.
TEST_F(SpeechDetailsTest, ABalloonWithoutASpeakerCentresItsText) {
    auto* balloon = Build(R"({"name":"Balloon","components":[{"type":"SpeechUIComponent"}],"children":[
        {"name":"1_TextBackground"},{"name":"2_NameBackground"},
        {"name":"3_Text","components":[{"type":"UILabel"}]},{"name":"4_Name","components":[{"type":"UILabel"}]}]})")
                        ->GetComponent<krov::SpeechUIComponent>();
    using Alignment = engine::UILabel::Alignment;
    struct Case {
        const char* name;
        Alignment alignment;
        bool nameBackground;
    };
    // One balloon serves all cases, so order matters: "Guide" must undo the centring and hidden
    // background left by the empty name. The name "-1" hides the background again but, unlike the
    // empty one, keeps the automatic alignment.
    for (const Case& c : {Case{"", Alignment::Center, false}, Case{"Guide", Alignment::Automatic, true},
                          Case{"-1", Alignment::Automatic, false}}) {
        SCOPED_TRACE(c.name);
        balloon->SetData(c.name, "Hello");
        EXPECT_EQ(balloon->speechText()->alignment, c.alignment);
        EXPECT_EQ(balloon->parts().at(2)->activeSelf(), c.nameBackground);
    }
}

}  // namespace
