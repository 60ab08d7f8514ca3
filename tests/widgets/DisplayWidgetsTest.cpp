/*
 * Builds small widgets from JSON layouts, gives them data or lets frames pass, and reads the
 * result from labels, sprites, renderers, the captured log or the list of opened pages. Layouts
 * name their components by type, which works only after the fixture has registered them. Timed
 * widgets move on when RunFor or Step advances the engine, so those tests control time exactly.
 * Sheets are written before the widget that needs them is given its data. The static text and
 * platform helpers are checked with plain tables of cases.
 */
#include <gtest/gtest.h>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/RecordsFixture.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/core/StringTableLoader.h"
#include "framework/enums/CardEnums.h"
#include "widgets/CommonWidgets.h"
#include "widgets/DonationCardInfo.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/LocalizedWidgets.h"
#include "widgets/TextEffects.h"
#include "widgets/UI.h"
#include "widgets/UIBehaviours.h"

namespace {

using krov::TrophyScoreType;
using krov::TrophyUIComponent;

// The sample card sheets back the card records of the trophy sums.
class DisplayWidgetsTest : public testsupport::RecordsFixture {
protected:
    // Registration has to come before the first Build. The localised widgets are registered
    // separately, by the test that uses one.
    DisplayWidgetsTest() { krov::RegisterCommonWidgetComponents(); }
    // Components initialise within Instantiate, so a LogCapture must be opened before this call to
    // catch their messages. The prefab is local, while the object made from it lives on in the
    // engine.
    engine::GameObject* Build(const std::string& json) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab);
    }
    static std::string Text(engine::GameObject* object) { return object->GetComponent<engine::UILabel>()->text(); }
};

// The values of scoreLabel and trophySprite are names of child objects; the component is linked to
// its parts through them.
constexpr const char* kTrophyLayout = R"({"name":"Trophy","components":[
    {"type":"TrophyUIComponent","scoreLabel":"Score","trophySprite":"Icon"}],
  "children":[{"name":"Score","components":[{"type":"UILabel"}]},{"name":"Icon","components":[{"type":"UISprite"}]}]})";

TEST_F(DisplayWidgetsTest, TrophyScoresAndIcons) {
    auto* root = Build(kTrophyLayout);
    auto* trophy = root->GetComponent<TrophyUIComponent>();
    // A negative score is drawn as a dash instead of a number.
    trophy->SetData(TrophyScoreType::kLeagueTrophy, -1);
    EXPECT_EQ(Text(root->Find("Score")), "-");
    EXPECT_EQ(trophy->trophySprite()->spriteName, "trophy_2");
    // This form takes a suffix in place of a type, so the type set by the call before stays in
    // force.
    trophy->SetData(1200, " pts");
    EXPECT_EQ(Text(root->Find("Score")), "1200 pts");
    EXPECT_EQ(trophy->trophyType(), TrophyScoreType::kLeagueTrophy);

    struct Case {
        TrophyScoreType type;
        const char* sprite;
    };
    // The same component is reused, so each type has to replace the sprite of the one before.
    // Sprites are not unique to a type: trophy_2 serves kWaveTrophy here and kLeagueTrophy above.
    for (Case c : {Case{TrophyScoreType::kNormalTrophy, "trophy_1"}, Case{TrophyScoreType::kWaveTrophy, "trophy_2"},
                   Case{TrophyScoreType::kWinGameCard, "card_icon"},
                   Case{TrophyScoreType::kGoldRushTimeRecord, "time_attack_icon"},
                   Case{TrophyScoreType::kKingdomScore, "kingdom_emblem_deco"},
                   Case{TrophyScoreType::kWaveScore, "raid_attack_point_icon"},
                   Case{TrophyScoreType::kWaveDeckTrophy, "trophy_auto_arena_icon"},
                   Case{TrophyScoreType::kWorldTourIcon, "world_tour_star"}}) {
        trophy->SetData(c.type, std::string("text"));
        EXPECT_EQ(trophy->trophySprite()->spriteName, c.sprite) << krov::EnumName(c.type);
        EXPECT_TRUE(root->Find("Icon")->activeSelf());
    }
    // Types without a sprite hide the icon. The icon is still on from the last case, so this call
    // really has to switch it off; a number such as 42 is then treated like kNone.
    trophy->SetTrophyType(TrophyScoreType::kNone);
    EXPECT_FALSE(root->Find("Icon")->activeSelf());
    trophy->SetTrophyType(static_cast<TrophyScoreType>(42));
    EXPECT_FALSE(root->Find("Icon")->activeSelf());
}

TEST_F(DisplayWidgetsTest, UnlinkedTrophyHidesItselfAndRefusesData) {
    engine::LogCapture log;
    auto* root = Build(R"({"name":"Trophy","components":[{"type":"TrophyUIComponent"}]})");
    EXPECT_TRUE(log.Contains("[TrophyUIComponent] Initialize, _scoreLabel and _trophySprite is null. Need to link object."));
    EXPECT_FALSE(root->activeSelf());
    // The failed link is remembered: a later call logs that the component is not initialised
    // instead of reaching for the absent label.
    root->GetComponent<TrophyUIComponent>()->SetString("x");
    EXPECT_TRUE(log.Contains("[TrophyUIComponent] SetData, Need to Initialize"));
}

// A trophy display linked to its label alone shows its scores; the icon it
// lacks is left out rather than reached.
TEST_F(DisplayWidgetsTest, TrophyWithOnlyALabelShowsTheScore) {
    auto* root = Build(R"({"name":"Trophy","components":[{"type":"TrophyUIComponent","scoreLabel":"Score"}],
      "children":[{"name":"Score","components":[{"type":"UILabel"}]}]})");
    auto* trophy = root->GetComponent<TrophyUIComponent>();
    trophy->SetData(TrophyScoreType::kLeagueTrophy, 5);
    EXPECT_EQ(Text(root->Find("Score")), "5");
    EXPECT_EQ(trophy->trophyType(), TrophyScoreType::kLeagueTrophy);
}

// The deck names cards 1, 2, 3 and 99 with trophies 10, -1, 5 and no record. Skipping the negative
// one gives 10 + 5 = 15, where adding it would give 14.
TEST_F(DisplayWidgetsTest, DeckTrophiesSkipMissingCardsAndNegativeTrophies) {
    std::map<uint64_t, std::shared_ptr<krov::CardData>> cards;
    for (auto [no, trophy] : {std::pair<uint64_t, int>{1, 10}, {2, -1}, {3, 5}}) {
        cards[no] = std::make_shared<krov::CardData>(no, 101, 1, 1, 0, trophy, 0, 0);
        // A deck and a wave map hold card numbers, not cards, so the records must be in the user's
        // storage before a sum is asked for.
        krov::StorageUser::instance().SetCardData(cards[no], false);
    }
    auto* root = Build(kTrophyLayout);
    auto* trophy = root->GetComponent<TrophyUIComponent>();

    EXPECT_EQ(trophy->SetLeagueTrophy(krov::OutGameDeckData(0, {1, 2, 3, 99})), 15);
    EXPECT_EQ(Text(root->Find("Score")), "15");
    // This form is given the cards themselves, and a null entry adds nothing.
    EXPECT_EQ(trophy->SetLeagueTrophy(std::vector<std::shared_ptr<krov::CardData>>{cards[1], nullptr}), 10);

    // Null returns 0 without touching the label, which keeps the 10 of the previous sum.
    EXPECT_EQ(trophy->SetWaveTrophy(nullptr), 0);
    EXPECT_EQ(Text(root->Find("Score")), "10") << "a null map shows nothing";
    krov::OrderedMap<uint64_t, std::shared_ptr<krov::WaveDeckData>> waves;
    // The waves name cards 3 and 1, whose trophies 5 and 10 are again looked up in storage.
    for (uint64_t no : {3, 1})
        waves.Add(no, std::make_shared<krov::WaveDeckData>(no, 1, krov::LineType{}, 0, krov::UnitSummonType{}));
    EXPECT_EQ(trophy->SetWaveTrophy(&waves), 15);
    EXPECT_EQ(trophy->trophyType(), TrophyScoreType::kWaveTrophy);
}

// The first argument of SetData is the row number and the second a set of bits. Row 5 is shown
// only if bit 0 is set; otherwise row 0 takes its place. A row number of -1 hides the whole
// object, while an unknown row or sprite only disables the sprite.
TEST_F(DisplayWidgetsTest, CountryFlagShowsTheRowsSpriteWhenTheAtlasHasIt) {
    WriteSheet("tabledata/1001_UIString", "no\tuIString\n1\tKorea\n2\tNowhere\n");
    WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n1\tKorea\n2\tNowhere\n");
    WriteSheet("tabledata/1002_CounntyCodeString", "no\tname\talpha2\tsprite\n0\t1\tKR\tflag_kr\n5\t2\tXX\tflag_xx\n");
    // The atlas lists flag_kr alone, so flag_xx has a table row but no picture.
    WriteSheet("Atlas/Flags", "flag_kr\n");
    auto* root = Build(R"({"name":"Flag","components":[{"type":"UISprite","atlas":"Atlas/Flags"},
                                                       {"type":"CountryFlagDisplayer"}]})");
    auto* flag = root->GetComponent<krov::CountryFlagDisplayer>();
    auto* sprite = root->GetComponent<engine::UISprite>();
    flag->SetData(-1, 1);
    EXPECT_FALSE(root->activeSelf());
    flag->SetData(5, 1);
    EXPECT_TRUE(root->activeSelf());
    // The name is set even though the atlas lacks it; only the enabled state tells whether there
    // is something to draw.
    EXPECT_EQ(sprite->spriteName, "flag_xx");
    EXPECT_FALSE(sprite->enabled()) << "not in the atlas";
    flag->SetData(5, 0);
    EXPECT_EQ(sprite->spriteName, "flag_kr") << "bit 0 clear shows row 0";
    EXPECT_TRUE(sprite->enabled());
    flag->SetData(77, 1);
    EXPECT_FALSE(sprite->enabled()) << "no row";
    flag->SetSize(40);
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->height, 40);
}

// A size given before any data still reaches the flag; a displayer whose
// object has no sprite shows and hides itself and has no width.
TEST_F(DisplayWidgetsTest, CountryFlagTakesASizeBeforeItsDataAndWorksWithoutASprite) {
    auto* root = Build(R"({"name":"Flag","components":[{"type":"UISprite"},{"type":"CountryFlagDisplayer"}]})");
    // With no SetData before it, SetSize has to find the sprite by itself.
    root->GetComponent<krov::CountryFlagDisplayer>()->SetSize(30);
    EXPECT_EQ(root->GetComponent<engine::UISprite>()->width, 30);
    EXPECT_EQ(root->GetComponent<engine::UISprite>()->height, 30);

    WriteSheet("tabledata/1002_CounntyCodeString", "no\tname\talpha2\tsprite\n0\t1\tKR\tflag_kr\n");
    auto* bare = Build(R"({"name":"Flag","components":[{"type":"CountryFlagDisplayer"}]})");
    auto* flag = bare->GetComponent<krov::CountryFlagDisplayer>();
    flag->SetData(0, 1);
    EXPECT_TRUE(bare->activeSelf());
    flag->SetSize(30);
    // The size given just before has no sprite to go to, so the width stays 0 instead of 30.
    EXPECT_EQ(flag->minWidth(), 0);
    flag->SetData(-1, 1);
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(DisplayWidgetsTest, WealthItemGroupsTheQuantityOrHidesForAnUnknownType) {
    auto* root = Build(R"({"name":"Wealth","components":[{"type":"SimpleWealthItem"}],"children":[
        {"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Count","components":[{"type":"UILabel"}]}]})");
    auto* item = root->GetComponent<krov::SimpleWealthItem>();
    // This component is initialised by hand before its first data, unlike the trophy display,
    // which does so while it is built.
    item->Initialize();
    item->SetData(krov::WealthType::Gold, 1234567);
    EXPECT_EQ(root->Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, "gold_icon");
    EXPECT_EQ(Text(root->Find("2_Count")), "1,234,567");
    engine::LogCapture log;
    // Buff has no entry in the sprite names, so the item logs that and hides itself as a whole
    // rather than keep the gold icon beside a new count.
    item->SetData(krov::WealthType::Buff, 1);
    EXPECT_TRUE(log.Contains("[SimpleWealthItem] SetData, QVConst.WEALTH_TYPE_SPRITE_IMAGE_NAME not contain wealthType. type= "));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(DisplayWidgetsTest, WinningStreakBadgeFollowsTheThresholds) {
    using krov::WinningStreakUIComponent;
    struct Case {
        int count;
        const char* sprite;
    };
    // The cases sit on the edges of the steps: 4 wins still give the first badge and 5 give the
    // second, which holds at 9. No wins give an empty name. The space after the underscore is part
    // of the sprite names and has to stay.
    for (Case c : {Case{0, ""}, Case{1, "consecutive_ victories_01"}, Case{4, "consecutive_ victories_01"},
                   Case{5, "consecutive_ victories_02"}, Case{9, "consecutive_ victories_02"},
                   Case{20, "consecutive_ victories_04"}, Case{77, "consecutive_ victories_06"}})
        EXPECT_EQ(WinningStreakUIComponent::GetConsecutiveWinCountSpriteName(c.count), c.sprite) << c.count;

    auto* root = Build(R"({"name":"Streak","components":[{"type":"WinningStreakUIComponent",
        "winningStreakCount":"1_Count","winningStreakImage":"2_Image"}],"children":[
        {"name":"1_Count","components":[{"type":"UILabel"}]},{"name":"2_Image","components":[{"type":"UISprite"}]}]})");
    auto* badge = root->GetComponent<WinningStreakUIComponent>();
    badge->SetData(4);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Text(root->Find("1_Count")), "4");
    EXPECT_EQ(root->Find("2_Image")->GetComponent<engine::UISprite>()->spriteName, "consecutive_ victories_01");
    // A streak of 0 hides the badge object that the call before had shown.
    badge->SetData(0);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(DisplayWidgetsTest, DotsCycleOnceASecondWhileEnabled) {
    auto* root = Build(R"({"name":"Wait","components":[{"type":"UILabel","text":"Loading"},{"type":"DotDotDot"}]})");
    std::vector<std::string> seen;
    // One sample is taken per second. The text runs through three states, none, one and two dots,
    // so the fourth sample is the bare text again.
    for (int i = 0; i < 5; ++i) {
        RunFor(1.0, 0.05);
        seen.push_back(Text(root));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading", "Loading."}));
    root->SetActive(false);
    // Three seconds is a full cycle and more than enough for a step, yet the text stays as it was
    // when the object was switched off.
    RunFor(3);
    EXPECT_EQ(Text(root), "Loading.");

    // A label localised on the same object: the dots follow the localised text,
    // even when the localiser comes after the dots on the object.
    krov::RegisterLocalizedWidgetComponents();
    auto* localised = Build(R"({"name":"Wait","components":[{"type":"UILabel","text":"raw"},{"type":"DotDotDot"},
                                                            {"type":"UILang","key":"1"}]})");
    // Two seconds in, the sample list above also shows one dot. What matters is the text before
    // it: the localised one and not "raw", so the dots must not take their base text before the
    // localiser has run.
    RunFor(2.0, 0.05);
    EXPECT_EQ(Text(localised), "\xec\x9d\xbc\xeb\xb0\x98.");
}

// Dots on an object without a label have nothing to cycle: the routine ends.
TEST_F(DisplayWidgetsTest, DotsWithoutALabelDoNothing) {
    auto* root = Build(R"({"name":"Wait","components":[{"type":"DotDotDot"}]})");
    RunFor(2.0, 0.5);
    EXPECT_TRUE(root->activeSelf());
}

// Typing runs at 0.05 seconds a character, so 20 characters take 1 second. At that rate 100 would
// take 5, and the limit speeds them up to fit into 3.
TEST_F(DisplayWidgetsTest, TypingTakesAtMostThreeSeconds) {
    struct Case {
        int characters;
        double seconds;
    };
    for (Case c : {Case{20, 1.0}, Case{100, 3.0}}) {
        auto* root = Build(R"({"name":"Dialogue","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]})");
        auto* typing = root->GetComponent<krov::TextTypingEffect>();
        const std::string text(static_cast<size_t>(c.characters), 'a');
        typing->SetUp(root->GetComponent<engine::UILabel>(), text);
        RunFor(c.seconds / 2, 0.02);
        const size_t halfway = Text(root).size();
        // Time moves in steps of 0.02 seconds, which do not meet the character times exactly; the
        // check therefore allows two characters either way.
        EXPECT_NEAR(static_cast<double>(halfway), c.characters / 2.0, 2) << c.characters;
        EXPECT_FALSE(typing->IsTypingEffectEnd());
        // The extra 0.05 seconds lets the last character appear despite the rounding to whole
        // steps.
        RunFor(c.seconds / 2 + 0.05, 0.02);
        EXPECT_EQ(Text(root), text);
        EXPECT_TRUE(typing->IsTypingEffectEnd());
    }
}

TEST_F(DisplayWidgetsTest, TypingStartsAgainWhenReenabledAndEndsAtOnceWithNothingToType) {
    auto* root = Build(R"({"name":"Dialogue","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]})");
    auto* typing = root->GetComponent<krov::TextTypingEffect>();
    auto* label = root->GetComponent<engine::UILabel>();
    typing->SetUp(label, std::string(20, 'a'));
    // Half of the one second needed, so about 10 of the 20 characters are out and the text is
    // plainly cut short when the object is disabled.
    RunFor(0.5, 0.02);
    EXPECT_GT(Text(root).size(), 5u);
    root->SetActive(false);
    EXPECT_TRUE(typing->IsTypingEffectEnd()) << "disabling forgets the routine";
    root->SetActive(true);
    EXPECT_EQ(Text(root), "") << "typing starts again from the start";
    EXPECT_FALSE(typing->IsTypingEffectEnd());
    // The full second is needed again: a routine that resumed where it stopped would have needed
    // only half of it.
    RunFor(1.05, 0.02);
    EXPECT_EQ(Text(root), std::string(20, 'a'));

    typing->SetUp(label, "");
    EXPECT_TRUE(typing->IsTypingEffectEnd()) << "an empty text";
    // Without a label there is no place for the text, so the effect counts as ended, and the label
    // of the earlier calls is left empty.
    typing->SetUp(nullptr, "lost");
    EXPECT_TRUE(typing->IsTypingEffectEnd()) << "no label";
    EXPECT_EQ(Text(root), "");
}

TEST_F(DisplayWidgetsTest, StoppingTypingShowsTheWholeText) {
    auto* root = Build(R"({"name":"Dialogue","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]})");
    auto* typing = root->GetComponent<krov::TextTypingEffect>();
    // The text has six characters in twelve bytes: three of three bytes each, then a space and two
    // letters. After 0.06 seconds one character is due, and cutting by bytes would leave a broken
    // one.
    typing->SetUp(root->GetComponent<engine::UILabel>(), "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4 go");
    Step(0.06);
    EXPECT_EQ(Text(root), "\xea\xb0\x80") << "whole characters only";
    // Stopping fills in the rest at once, so a caller can skip the effect without losing text.
    typing->StopTypingEffect();
    EXPECT_EQ(Text(root), "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4 go");
    EXPECT_TRUE(typing->IsTypingEffectEnd());
}

TEST_F(DisplayWidgetsTest, TimerEndActions) {
    // End action 2 hides its target at the start and shows it when the timer runs out. Here no
    // target is named, so the component's own object would be the one to hide.
    auto* own = Build(R"({"name":"Own","components":[{"type":"TimerEndAction","endAction":2,"timer":1}]})");
    RunFor(2);
    EXPECT_TRUE(own->activeSelf()) << "hide-and-show of its own object schedules nothing";

    auto* root = Build(R"({"name":"Mana","components":[{"type":"TimerEndAction","endAction":2,"timer":1,
                           "targetObject":"Label"}],"children":[{"name":"Label"}]})");
    auto* label = root->Find("Label");
    EXPECT_FALSE(label->activeSelf());
    RunFor(0.9);
    EXPECT_FALSE(label->activeSelf());
    // The restart comes 0.9 seconds into a 1 second timer. If the first action were still pending
    // it would show the label 0.1 seconds later, so the check 0.9 seconds on would fail. The label
    // appears only after 1.1 seconds of the new run.
    root->GetComponent<krov::TimerEndAction>()->StartTimer();
    RunFor(0.9);
    EXPECT_FALSE(label->activeSelf()) << "a restart cancels the pending action";
    RunFor(0.2);
    EXPECT_TRUE(label->activeSelf());

    auto* doomed = Build(R"({"name":"Fx","components":[{"type":"TimerEndAction","endAction":1,"timer":0.5}]})");
    // End action 1 destroys the object, so the test keeps a Ref, which turns false when its object
    // is gone, and does not touch the raw pointer again.
    engine::Ref<engine::GameObject> ref(doomed);
    RunFor(0.6);
    EXPECT_FALSE(ref);

    // A target destroyed before its time leaves the end action nothing to do.
    auto* holder = Build(R"({"name":"Holder","components":[{"type":"TimerEndAction","endAction":3,"timer":0.5,
                             "targetObject":"Gone"}],"children":[{"name":"Gone"}]})");
    // The target goes before the 0.5 seconds are over, so the action comes due with a target that
    // no longer exists.
    engine().Destroy(holder->Find("Gone"));
    RunFor(0.6);
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(DisplayWidgetsTest, SplittingByAString) {
    using krov::UI;
    struct Case {
        const char* text;
        const char* split;
        std::vector<std::string> parts;
    };
    // Matches are taken from the left, so "a:::b" splits at the first two colons and the third
    // stays with b. A separator at the end adds an empty part, and one standing alone gives two.
    // An empty separator matches nowhere and returns the text whole.
    for (const Case& c : {Case{"a::b::", "::", {"a", "b", ""}}, Case{"abc", "::", {"abc"}},
                          Case{"a:::b", "::", {"a", ":b"}}, Case{"::", "::", {"", ""}},
                          Case{"a::b", "", {"a::b"}}})
        EXPECT_EQ(UI::SplitByString(c.text, c.split), c.parts) << c.text;
}

// The answer comes from the last letter or digit, with punctuation after it passed over. A Latin
// letter at the end answers false and the search does not go on to the syllable before it, as the
// "abc" case shows.
TEST_F(DisplayWidgetsTest, FinalConsonants) {
    using krov::UI;
    struct Case {
        std::string text;
        bool expected;
    };
    // 각 (final consonant), 가 (none)
    for (const Case& c : {Case{"\xea\xb0\x81!", true}, Case{"\xea\xb0\x80", false}, Case{"Level 3", true},
                          Case{"Level 2", false}, Case{"\xea\xb0\x81 abc", false}, Case{"!?", false},
                          Case{"", false}})
        EXPECT_EQ(UI::HasFinalConsonant(&c.text), c.expected) << c.text;
    EXPECT_FALSE(UI::HasFinalConsonant(nullptr));
    // Digits answer by how they are read in Korean: 3 is sam, which ends in a consonant, and 2 is
    // i, which does not. "Level 3" and "Level 2" above follow from this.
    for (char32_t d : {U'0', U'1', U'3', U'6', U'7', U'8'}) EXPECT_TRUE(UI::HasFinalConsonant(d));
    for (char32_t d : {U'2', U'4', U'5', U'9'}) EXPECT_FALSE(UI::HasFinalConsonant(d));
}

// Takes the operation "Pick" with whatever parameters it is given.
class PickSink : public engine::Component {
public:
    // Answering false for other names reports the message as not handled. The arguments are kept
    // as they came, types included, so a test can compare them after the call.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override {
        if (name != "Pick") return false;
        calls.push_back(args);
        return true;
    }
    std::vector<engine::MessageArgs> calls;
};

// A delegate can be given objects, strings or a ready list of mixed arguments, and the three must
// reach the component in the same form, in the order given. The number 3 stays a number, while
// "101" and "2" stay strings although they look like numbers.
TEST_F(DisplayWidgetsTest, EventDelegatesCallTheNamedOperationWithTheirOwnArguments) {
    using krov::UI;
    auto* root = Build(R"({"name":"List","children":[{"name":"Row"}]})");
    auto* sink = root->AddComponent<PickSink>();
    engine::GameObject* row = root->Find("Row");

    UI::MakeEventDelegate(sink, "Pick", std::vector<engine::Ref<engine::GameObject>>{row, root}).Execute();
    UI::MakeEventDelegate(sink, "Pick", engine::MessageArgs{3, std::string("emoticon")}).Execute();
    UI::MakeEventDelegate(sink, "Pick", std::vector<std::string>{"101", "2"}).Execute();
    // An ASSERT, because the three entries are indexed below.
    ASSERT_EQ(sink->calls.size(), 3u);
    EXPECT_EQ(sink->calls[0], (engine::MessageArgs{engine::Ref<engine::GameObject>(row), engine::Ref<engine::GameObject>(root)}));
    EXPECT_EQ(sink->calls[1], (engine::MessageArgs{3, std::string("emoticon")}));
    EXPECT_EQ(sink->calls[2], (engine::MessageArgs{std::string("101"), std::string("2")}));
    EXPECT_EQ(UI::MakeParameter(std::string("x")), engine::MessageArg(std::string("x")));
}

TEST_F(DisplayWidgetsTest, MegabytesAndPlatforms) {
    // The argument is in bytes and a megabyte is 1024 * 1024 of them, so 1536 * 1024 comes to 1.5.
    // Two decimals are kept, and thousands are grouped as in the second case.
    EXPECT_EQ(krov::UI::GetMbytesStr(1536.0 * 1024), "1.50MB");
    EXPECT_EQ(krov::UI::GetMbytesStr(1234.5 * 1024 * 1024), "1,234.50MB");
    using Device = krov::UI::DevicePlatform;
    using Runtime = platform::RuntimePlatform;
    const std::pair<Runtime, Device> cases[] = {{Runtime::Android, Device::kAndroid},
                                                {Runtime::IPhonePlayer, Device::kiOS},
                                                {Runtime::Tizen, Device::kTizen},
                                                {Runtime::LinuxPlayer, Device::kUnknown},
                                                {Runtime::WebGLPlayer, Device::kUnknown}};
    for (const auto& [runtime, device] : cases) {
        // The platform is set through a static call and not on an object of this test, so each
        // case replaces the setting of the one before.
        platform::Device::SetPlatform(runtime);
        EXPECT_EQ(krov::UI::GetDevicePlatform(), device) << platform::Device::platformName();
    }
}

// The base widget draws at queue 3204 and the other at 3211. Between them is the middle in whole
// numbers, (3204 + 3211) / 2 = 3207; behind is one below the base and front one above it. The
// sorting order 7 comes from the panel over them.
TEST_F(DisplayWidgetsTest, SortBehaviourPlacesRenderersAroundTheWidgets) {
    auto* root = Build(R"({"name":"Fx","components":[{"type":"UIPanel","depth":2,"sortingOrder":7}],"children":[
        {"name":"Base","components":[{"type":"UISprite","depth":4}]},
        {"name":"Other","components":[{"type":"UISprite","depth":11}]},
        {"name":"Particles","components":[{"type":"UISortBehavior","baseWidget":"Base","anotherWidget":"Other",
            "sortType":3}],"children":[{"name":"Mesh","active":false,"components":[{"type":"MeshRenderer"}]}]}]})");
    auto* behaviour = root->Find("Particles")->GetComponent<krov::UISortBehavior>();
    // The mesh is inactive when the layout is built and is switched on only now, so the behaviour
    // must also place renderers that were not active at its start.
    root->Find("Particles/Mesh")->SetActive(true);
    Step();
    auto* renderer = root->Find("Particles/Mesh")->GetComponent<engine::Renderer>();
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(renderer->material().renderQueue, 3207) << "between 3204 and 3211";
    // Changing the type does nothing by itself; the next frame applies it, hence a Step before
    // each check.
    behaviour->sortType = krov::UISortBehavior::SortType::kBehind;
    Step();
    EXPECT_EQ(renderer->material().renderQueue, 3203);
    behaviour->sortType = krov::UISortBehavior::SortType::kFront;
    Step();
    EXPECT_EQ(renderer->material().renderQueue, 3205);

    engine::LogCapture log;
    // An old layout with only isFront is converted while it is built: false becomes kBehind. The
    // capture is therefore opened before Build.
    auto* legacy = Build(R"({"name":"Old","components":[{"type":"UISortBehavior","isFront":false}]})");
    EXPECT_TRUE(log.Contains("[UISortBehavior] Initialize, Using obsolete value. Convert to sortType."));
    EXPECT_EQ(legacy->GetComponent<krov::UISortBehavior>()->sortType, krov::UISortBehavior::SortType::kBehind);
}

// Between two widgets without the second one (or with a sort type it does not
// know) the renderer keeps its own sorting order and queue, and each frame says why.
TEST_F(DisplayWidgetsTest, ASortBehaviourThatCannotPlaceARendererLeavesItAlone) {
    // The mesh brings its own order 2 and queue 3100, which differ from the panel's 7 and from the
    // queues near the base widget, so a placement by mistake would show.
    auto* root = Build(R"({"name":"Fx","components":[{"type":"UIPanel","depth":2,"sortingOrder":7}],"children":[
        {"name":"Base","components":[{"type":"UISprite","depth":4}]},
        {"name":"Particles","components":[{"type":"UISortBehavior","baseWidget":"Base","sortType":3}],
         "children":[{"name":"Mesh","components":[{"type":"MeshRenderer","sortingOrder":2,"renderQueue":3100}]}]}]})");
    auto* behaviour = root->Find("Particles")->GetComponent<krov::UISortBehavior>();
    auto* renderer = root->Find("Particles/Mesh")->GetComponent<engine::Renderer>();
    for (int type : {3, 0}) {
        behaviour->sortType = static_cast<krov::UISortBehavior::SortType>(type);
        // A new capture for each type keeps the counts apart. Two frames give the message twice
        // for type 3; type 0 never gets as far as asking for the second widget, so it is absent
        // there.
        engine::LogCapture log;
        Step();
        Step();
        EXPECT_EQ(renderer->sortingOrder, 2) << type;
        EXPECT_EQ(renderer->material().renderQueue, 3100) << type;
        EXPECT_EQ(log.Count("[UISortBehavior] _anotherWidget is null or _anotherWidget.drawCall is null."),
                  type == 3 ? 2 : 0);
    }
}

TEST_F(DisplayWidgetsTest, WebButtonOpensTheLinkOfTheCurrentLanguage) {
    // The list is matched by the number of the language, not by position: KOR is 1 and stands
    // second here.
    auto* root = Build(R"({"name":"Web","components":[{"type":"UIButton"},{"type":"OpenWebButton",
        "isUseLocalizing":true,"pageLinkDataList":[{"localizingNations":2,"url":"https://en"},
                                                   {"localizingNations":1,"url":"https://ko"}]}]})");
    auto* button = root->GetComponent<engine::UIButton>();
    button->OnPointerClick();
    EXPECT_EQ(platform::Browser::openedURLs(), std::vector<std::string>{"https://ko"}) << "KOR at start";
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::JPN);
    button->OnPointerClick();
    // The count is still 1 from the first click, so a missing language does not fall back to
    // another entry.
    EXPECT_EQ(platform::Browser::openedURLs().size(), 1u) << "no link for the language: nothing";
}

// With a page type the language settings' link comes first; the button's own
// list serves a language the settings have no link for.
TEST_F(DisplayWidgetsTest, WebButtonOfAPageTypeOpensTheLanguageSettingsLinkBeforeItsOwn) {
    WriteSheet("tabledata/903_SettingLocalizing", ReadSource("tabledata/903_SettingLocalizing"));
    struct Case {
        bool isUseLocalizing;
        krov::LocalizingNations language;
        const char* opened;
    };
    // KOR has a link in the settings, which wins over the button's own. JPN has none there, so the
    // button's entry 4 is used. Without localising, entry 0 is opened even though the settings and
    // the list both have one for KOR.
    const Case cases[] = {{true, krov::LocalizingNations::KOR, "https://krov.example/ko/shop-terms"},
                          {true, krov::LocalizingNations::JPN, "https://jp"},
                          {false, krov::LocalizingNations::KOR, "https://any"}};
    for (const Case& c : cases) {
        auto* root = Build(std::string(R"({"name":"Web","components":[{"type":"UIButton"},{"type":"OpenWebButton",
            "pageLinkType":5,"isUseLocalizing":)") + (c.isUseLocalizing ? "true" : "false") + R"(,
            "pageLinkDataList":[{"localizingNations":1,"url":"https://ko"},{"localizingNations":4,"url":"https://jp"},
                                {"localizingNations":0,"url":"https://any"}]}]})");
        // The language is set again for each case, as the third needs KOR after the second has
        // left JPN. The click comes afterwards, since the link is chosen at that moment.
        krov::StringTableLoader::instance().ChangeLocalizeNation(c.language);
        engine::LogCapture log;
        root->GetComponent<engine::UIButton>()->OnPointerClick();
        // Opened pages pile up over the cases, so the newest is the last one. The ASSERT comes
        // first because back() on an empty list is undefined.
        ASSERT_FALSE(platform::Browser::openedURLs().empty());
        EXPECT_EQ(platform::Browser::openedURLs().back(), c.opened) << krov::EnumName(c.language);
        EXPECT_TRUE(log.Contains(std::string("[OpenWebButton] ButtonClick, Open url= ") + c.opened));
    }
}

// The third argument decides whether the "or" label shows. The same line is then filled a second
// time, so icon and label must both change from what the first call left.
TEST_F(DisplayWidgetsTest, ADonationRarityLineShowsItsIconAndQuantityAndTheOrOnlyAfterTheFirst) {
    auto* root = Build(R"({"name":"Rule","components":[{"type":"DonationCardInfo"}],"children":[
        {"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Count","components":[{"type":"UILabel"}]},
        {"name":"3_Or","components":[{"type":"UILabel"}]}]})");
    auto* line = root->GetComponent<krov::DonationCardInfo>();
    line->SetData(krov::CardRarity::Unique, 3, false);
    EXPECT_EQ(root->Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, "card_tier_unique");
    EXPECT_EQ(Text(root->Find("2_Count")), "x3");
    EXPECT_FALSE(root->Find("3_Or")->activeSelf()) << "hidden from the first use";
    line->SetData(krov::CardRarity::Legend, 1, true);
    EXPECT_EQ(root->Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, "card_tier_legend");
    EXPECT_TRUE(root->Find("3_Or")->activeSelf());
}

}  // namespace
