/*
 * Tests the win-card mode from its user record and cell-width rule up to the whole battle menu
 * page. The fixture edits shipped table sheets, reloads the page and pins the clock; Events then
 * feeds the event store with server-like JSON, and Open shows the mode and returns its battle
 * button. From there the tests tap objects by path and read back labels, active flags, toasts,
 * popups, stored preferences and requested server paths. Sheet edits need a page reload, and
 * events and the last result are set before opening, because opening is what chooses a difficulty
 * and draws it.
 */
#include <gmock/gmock.h>

#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/ContentsUIBase.h"
#include "framework/EffectAudioController.h"
#include "framework/MessagePopup.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wincard/WinCardMode.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "state/CardRecords.h"
#include "state/StorageEvent.h"
#include "state/records/modes/WinCardUserData.h"
#include "support/SheetEdits.h"
#include "support/UpperStub.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace wincardmodetest {

using krov::BattleModeType;
using krov::EventType;

// The clock stands still at this instant unless a test moves it, so events placed around it in
// whole or half hours give exact countdown texts.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

TEST(WinCardRecordTest, ALevelOfZeroKeepsTheLevelAndARiseIsMarked) {
    // The first two arguments are the level and the experience. An update with level 0 takes over
    // the experience, 10 to 20, but leaves level 3 alone; the next one raises 3 to 4 and sets the
    // tier-up flag.
    krov::WinCardUserData record(3, 10, 0, 0);
    record.UpdateData(krov::WinCardUserData(0, 20, 1, 2));
    EXPECT_EQ(record.lv(), 3);
    EXPECT_EQ(record.exp(), 20);
    EXPECT_FALSE(record.isRankTierUp());
    record.UpdateData(krov::WinCardUserData(4, 30, 1, 2));
    EXPECT_EQ(record.lv(), 4);
    EXPECT_TRUE(record.isRankTierUp());
    EXPECT_EQ(krov::WinCardUserData(0, 0, 0, 0).rankTier(), krov::LadderTier::UnrankedLeague);
}

TEST(WinCardButtonGridTest, ThreeButtonsAre96WideAndFiveAre72) {
    // No value means that the grid keeps the width it has. From three buttons on, each further one
    // takes 12 off: 96, 84, 72.
    EXPECT_EQ(krov::WinCardButtonCellWidth(2), std::nullopt);
    EXPECT_EQ(krov::WinCardButtonCellWidth(3), 96.0f);
    EXPECT_EQ(krov::WinCardButtonCellWidth(4), 84.0f);
    EXPECT_EQ(krov::WinCardButtonCellWidth(5), 72.0f);
}

// The shipped page for a player of win-card level 0 (the unranked tier),
// which opens Normal, Hell and Legend (and Hard when asked); Normal asks for
// `rareCopies` rare copies.
class WinCardModeTest : public modestest::BattleMenuFixture {
protected:
    // The level-0 record puts the player in the unranked tier, whose row the sheet edit opens. The
    // clip is registered here because FailureSoundPlayed looks for it by name.
    WinCardModeTest() {
        me->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(0, 0, 0, 0));
        AddClip("Sound/Se/failure_sound", 0.5f);
        OpenUnrankedDifficulties(false, "3");
    }
    // Can be called again in the middle of a test to change the tier's openings or the copies
    // required, since it reloads the page and sets the clock itself.
    void OpenUnrankedDifficulties(bool hard, const std::string& rareCopies) {
        // Row 99 is the unranked tier. Cells 2 to 6 stand for Normal, Hard, Hell, Hero and Legend
        // in that order, and -1 closes a difficulty, so Hero stays closed in all tests and Hard
        // opens only on request.
        EditShippedSheet("tabledata/215_StageDifficulty", [hard](modestest::Cells& c) {
            if (c[0] != "99") return;
            c[2] = "1";
            c[3] = hard ? "2" : "-1";
            c[4] = "1";
            c[5] = "-1";
            c[6] = "1";
        });
        // Cell 11 of the stage-control row is the required rarity, where 2 is Rare, and cell 12 is
        // the number of copies of it that the player must own.
        EditShippedSheet("tabledata/230_StageControl", [rareCopies](modestest::Cells& c) {
            if (c[0] == "1") {
                c[11] = "2";
                c[12] = rareCopies;
            }
        });
        ReloadPage();
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    }
    // The event store is a singleton that outlives the test, so it is emptied here; otherwise the
    // next test would begin with these events.
    ~WinCardModeTest() override { krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]")); }
    // Each event lasts two hours from now plus its offset. An offset of -kHourMs gives an event
    // that has run for an hour and has one left; +kHourMs gives one that waits an hour. An empty
    // vector sends "[]", which means no events.
    static void Events(std::vector<std::pair<EventType, int64_t>> startOffsets) {
        std::string list;
        for (auto [type, offset] : startOffsets)
            list += std::string(list.empty() ? "" : ",") + R"({"contentsType": 2, "eventType": )" +
                    std::to_string(static_cast<int>(type)) + R"(, "startTime": )" + std::to_string(kNowMs + offset) +
                    R"(, "endTime": )" + std::to_string(kNowMs + offset + 2 * kHourMs) + R"(, "increase": 0})";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + list + "]"));
    }
    // Returns null when no panel opened or when its button is of another type, so tests that use
    // the result assert it first.
    krov::BattleButtonWinCard* Open() {
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Plunder);
        auto* panel = page->currentPanel();
        return panel ? dynamic_cast<krov::BattleButtonWinCard*>(panel->battleButtonBase()) : nullptr;
    }
    // The page over the shipped sheet with one cell changed, opened while
    // Normal's event runs.
    krov::BattleButtonWinCard* OpenNormalWithCell(const std::string& sheet, const std::string& row, size_t column,
                                                  const std::string& value) {
        // The row is matched by the text of its first cell. The edit comes before the reload and
        // the events before Open, so that the page is built from the changed sheet and finds
        // Normal running when it chooses.
        EditShippedSheet(sheet, [&](modestest::Cells& c) {
            if (c[0] == row) c[column] = value;
        });
        ReloadPage();
        Events({{EventType::Normal, -kHourMs}});
        return Open();
    }
    // The key carries the user number, so the choice is kept per user. Its value is an event type
    // as a number, not a battle mode: 12 is Hard, 13 Hell and 19 Legend.
    static std::string LastKey() { return "last_played_wincard" + std::to_string(modestest::kUserNo); }
    krov::BattleMenuPageModeDetailComponentWinCard* Panel() {
        return dynamic_cast<krov::BattleMenuPageModeDetailComponentWinCard*>(page->currentPanel());
    }
    // Tells that some effect slot holds the failure clip, not how many times or at which step it
    // was played.
    static bool FailureSoundPlayed() {
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            if (slot->audioClipName() == "failure_sound") return true;
        return false;
    }
    // What a matching request shows without a matchmaking connection.
    std::vector<std::string> MatchingRefusal() {
        // Sets the collected toasts aside, lets the request write into an empty list, then returns
        // that list and puts the old one back, so the caller's own toasts are still there to
        // compare with.
        const std::vector<std::string> before = std::exchange(toasts, {});
        krov::MatchmakingManager::instance()->RequestMatching(BattleModeType::PlunderNormal);
        return std::exchange(toasts, before);
    }
};

// A lobby view that records its opening.
class DeckView : public krov::ContentsUIBase {
protected:
    // The test reads the opening from ContentsUIBase::currentView, so the view has nothing to set
    // up.
    void OnInitialize() override {}
};

TEST_F(WinCardModeTest, TheRankTierIsTheLevelTablesTierAndALevelItLacksIsReportedNotTakenAsUnranked) {
    EXPECT_EQ(krov::WinCardUserData(3, 0, 0, 0).rankTier(), static_cast<krov::LadderTier>(202));
    // Capturing starts after the lookup of level 3, so the message found below comes from level
    // 99, which the level table lacks.
    engine::LogCapture log;
    EXPECT_EQ(krov::ToInt(krov::WinCardUserData(99, 0, 0, 0).rankTier()), 0);
    EXPECT_TRUE(log.Contains("The key is not valid : 99"));
}

TEST_F(WinCardModeTest, TheLastPlayedDifficultyIsChosenElseTheFirstOpenOne) {
    // Hard, Normal and Legend are running and Hell starts in an hour. Hard is listed first but
    // closed to the tier, so a choice made by the event list alone would give the wrong button.
    Events({{EventType::Hard, -kHourMs}, {EventType::Normal, -kHourMs}, {EventType::Legend, -kHourMs},
            {EventType::Hell, kHourMs}});
    krov::BattleButtonWinCard* button = nullptr;
    // 14 names no button; Hard (12) runs but is closed to the tier.
    for (int last : {14, 12}) {
        SCOPED_TRACE(last);
        krov::QVPlayerPrefs::SetInt(LastKey(), last);
        button = Open();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->currentModeButton(), nullptr);
        EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal);
        EXPECT_FALSE(button->modeButton(BattleModeType::PlunderHard)->root()->activeSelf()) << "closed to the tier";
    }

    // A waiting difficulty keeps the choice, with the 0.75 s toast and the failure sound.
    std::vector<float> durations;
    // Replaces the toast hook in order to see the duration as well; it must go on filling toasts,
    // which the checks below read.
    testsupport::UpperStub::Get().showToast = [this, &durations](const std::string& message, float duration, float) {
        toasts.push_back(message);
        durations.push_back(duration);
    };
    toasts.clear();
    // Hell is open to the tier but has not begun, so the tap is refused and Normal stays chosen.
    button->WinCardModeChangeButtonClick(button->modeButton(BattleModeType::PlunderHell));
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});
    EXPECT_EQ(durations, std::vector<float>{0.75f});
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal);

    // Legend runs and is open, so this tap does change the choice. After Play the key holds 19,
    // and the SetUI below, which reads the key again, must come back to Legend instead of the
    // fallback.
    button->WinCardModeChangeButtonClick(button->modeButton(BattleModeType::PlunderLegend));
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(LastKey()), 19);
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderLegend);
}

// The fallback takes the first difficulty the tier opens, whether or not an
// event runs for it: a difficulty without an event chooses nothing.
TEST_F(WinCardModeTest, TheFallbackIsTheFirstDifficultyTheTierOpensEvenWithoutAnEvent) {
    Events({{EventType::Legend, -kHourMs}});
    // 14 matches no button, which forces the fallback. That gives Normal, the first one open to
    // the tier, and as only Legend has an event the page ends with no chosen button.
    krov::QVPlayerPrefs::SetInt(LastKey(), 14);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentModeButton(), nullptr) << "Normal, first in table order, has no event";
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});

    // A stored choice that has a running event is taken on the next drawing, so the empty choice
    // above does not last.
    krov::QVPlayerPrefs::SetInt(LastKey(), static_cast<int>(EventType::Legend));
    page->currentPanel()->SetUI();
    ASSERT_NE(button->currentModeButton(), nullptr);
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderLegend);
}

// Normal (last played by default) and Legend run, Hell starts in an hour,
// Hard runs but the tier closes it, Hero has no event. Each button shows
// the state object of its state and the mode's card picture; the chosen
// difficulty's picture and countdown follow a tap on another button.
TEST_F(WinCardModeTest, EachDifficultyButtonShowsItsStateAndPictureAndTheChosenOneItsCountdown) {
    Events({{EventType::Normal, -kHourMs}, {EventType::Hard, -kHourMs}, {EventType::Hell, kHourMs},
            {EventType::Legend, -kHourMs / 2}});
    ASSERT_NE(Open(), nullptr);
    const std::string path = "11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/";
    auto sprite = [this](const std::string& at) { return Find(at)->GetComponent<engine::UISprite>()->spriteName; };
    auto timer = [this, &path] { return Find(path + "20_Timer")->GetComponent<engine::UILabel>()->text(); };
    // The state names the one state object that should be active; the picture is expected on all
    // three, hidden ones included. The lock flag stands for the tier only, so a waiting difficulty
    // has none.
    struct Case {
        const char* button;
        bool shown;
        const char* state;
        const char* picture;
        bool tierLock;
    };
    auto expect = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            const std::string at = path + "30_ModeButtons/" + c.button;
            EXPECT_EQ(Find(at)->activeSelf(), c.shown);
            // Walking through all three objects proves that exactly one is active, where checking
            // the expected one alone would miss a second left on.
            for (const char* state : {"10_Disable", "11_Enable", "12_Selected"}) {
                EXPECT_EQ(Find(at + "/" + state)->activeSelf(), std::string(state) == c.state) << state;
                EXPECT_EQ(sprite(at + "/" + state + "/0_CardImage"), c.picture);
            }
            EXPECT_EQ(Find(at + "/Lock")->activeSelf(), c.tierLock);
        }
    };
    // Hard runs, so its state is still 11_Enable, but the tier lock hides the whole button. Hell
    // is open and shown, yet 10_Disable because it is waiting.
    expect({{"6_Normal", true, "12_Selected", "arena_card_normal_icon", false},
            {"7_Hard", false, "11_Enable", "arena_card_rare_icon", true},
            {"8_Hell", true, "10_Disable", "arena_card_ultimate_icon", false},
            {"17_Legend", true, "11_Enable", "arena_card_legend_icon", false}});
    EXPECT_FALSE(Find(path + "30_ModeButtons/16_Hero")->activeSelf()) << "no event";
    EXPECT_EQ(sprite(path + "10_WinCardModeImage"), "arena_card_normal_icon");
    EXPECT_EQ(timer(), krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(kHourMs)));

    Click(path + "30_ModeButtons/17_Legend");
    // Only the two buttons whose state changes are checked again: the selected mark moves to
    // Legend and Normal falls back to enabled.
    expect({{"6_Normal", true, "11_Enable", "arena_card_normal_icon", false},
            {"17_Legend", true, "12_Selected", "arena_card_legend_icon", false}});
    EXPECT_EQ(sprite(path + "10_WinCardModeImage"), "arena_card_legend_icon");
    // Legend began half an hour ago and lasts two hours, so 1.5 hours are left, which is 5,400,000
    // ms.
    EXPECT_EQ(timer(), krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(3 * kHourMs / 2)));
}

// An event whose end, as the server sends it, is past what 64 bits of
// milliseconds hold counts down to the calendar's last day, as it runs.
TEST_F(WinCardModeTest, AnEventEndingPastTheCalendarCountsDownToItsLastDay) {
    // The JSON is written out here because Events builds its times from 64-bit offsets and could
    // not express an end of 1e20.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        R"([{"contentsType": 2, "eventType": )" + std::to_string(static_cast<int>(EventType::Normal)) +
        R"(, "startTime": )" + std::to_string(kNowMs - kHourMs) + R"(, "endTime": 1e20, "increase": 0}])"));
    // Cleared just before opening, so the check at the end sees the requests made by Open alone.
    paths.clear();
    ASSERT_NE(Open(), nullptr);
    const krov::TimeSpan left = krov::TimeSpan::Between(
        krov::DateTime::FromUnixMilliseconds(kNowMs), krov::DateTime::FromUnixMilliseconds(krov::DateTime::kMaxUnixMilliseconds));
    EXPECT_EQ(Find("11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/20_Timer")->GetComponent<engine::UILabel>()->text(),
              krov::KROVUtil::GetDisplayTimeString(left));
    EXPECT_THAT(paths, testing::Not(testing::Contains("contents"))) << "the event runs: it is not asked for again";
}

TEST_F(WinCardModeTest, TheLevelTooltipShowsTheChosenDifficultysRuleLevelsAndThePreviewItsMap) {
    // Normal's rule raises the camps to 3 and 4 and the cards to 1 to 5.
    EditShippedSheet("tabledata/250_BattleRule", [](modestest::Cells& c) {
        if (c[0] != "1") return;
        // Fills cells 19 to 25: i = 0 and 1 write the camp levels 3 and 4, and i = 2 to 6 write i
        // - 1, the card levels 1 to 5 from Normal to Legend.
        for (int i = 0; i < 7; ++i) c[19 + i] = std::to_string(i < 2 ? 3 + i : i - 1);
    });
    ReloadPage();
    Events({{EventType::Normal, -kHourMs}});
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    const std::string path = "11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/";
    engine::GameObject* tooltip = Find(path + "51_LevelInfoToolTip");
    EXPECT_FALSE(tooltip->activeSelf());
    // One button opens the tooltip, and a tap on the tooltip itself closes it again further down.
    Click(path + "50_LevelInfoButton");
    EXPECT_TRUE(tooltip->activeSelf());
    auto text = [tooltip](const char* child) { return tooltip->Find(child)->GetComponent<engine::UILabel>()->text(); };
    auto ui = [](int no) { return krov::TableUIString::GetUIString(no); };
    EXPECT_EQ(text("0_Title"), ui(125) + " " + ui(335));
    EXPECT_EQ(text("1_CampTitle"), ui(962102) + ", " + ui(962103));
    EXPECT_EQ(text("2_CardTitle"), ui(141));
    EXPECT_EQ(text("10_CampLevelInfo"), ui(962102) + " : Lv.3\n" + ui(962103) + " : Lv.4");
    std::string cards;
    // The level climbs with the rarity, 1 for Normal up to 5 for Legend, matching the cells
    // written above. GetCardUILevel turns each into the number that the label shows, so the raw
    // rule level is not what is expected.
    int level = 1;
    for (auto rarity : {krov::CardRarity::Normal, krov::CardRarity::Rare, krov::CardRarity::Unique, krov::CardRarity::Hero,
                        krov::CardRarity::Legend})
        cards += std::string(cards.empty() ? "" : "\n") + krov::KROVUtil::GetCardRarityName(rarity) +
                 " : Lv." + std::to_string(krov::KROVUtil::GetCardUILevel(rarity, level++));
    EXPECT_EQ(text("11_CardLevelInfo"), cards);
    Click(path + "51_LevelInfoToolTip");
    EXPECT_FALSE(tooltip->activeSelf());

    engine::GameObject* preview = Find(path + "40_MapInfoTileUIParent");
    // The map preview is not part of the tooltip; this call both shows its parent and fills the
    // grid with tiles.
    button->SetMapInformationUI();
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(preview->Find("1_NormalTileGrid")->children().empty()) << "the map's tiles";
}

// Two rare copies against (Rare, 3): the card popup, whose OK opens the
// deck; against (Rare, 2) the battle starts.
TEST_F(WinCardModeTest, TooFewCopiesOfTheRequiredRarityAskToOpenTheDeckAndEnoughStartTheMatching) {
    engine::GameObject* views = engine::GameObject::Create("3_Views");
    engine::GameObject* deckObject = engine::GameObject::Create("1_DeckView");
    deckObject->SetParent(views);
    auto* deck = deckObject->AddComponent<DeckView>();
    // The deck view has to be set up before OK is pressed, as the popup opens it through the
    // shared view handling and the test then compares currentView with it.
    krov::ContentsUIBase::InitializeAllView(views);
    Events({{EventType::Normal, -kHourMs}});
    // Gives the player card 103 with two copies. The assertion below makes sure that this card is
    // Rare; with another rarity the first half would pass for the wrong reason.
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(900, 103, 1, 2, 0, 0, 0, 0), false);
    ASSERT_EQ(krov::TableCard::GetData(103)->rarity(), krov::CardRarity::Rare);
    Open();
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    krov::MessagePopup* asked = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(asked, nullptr);
    auto ui = [](int no) { return krov::TableUIString::GetUIString(no); };
    EXPECT_EQ(asked->type(), krov::MessagePopup::PopupType::YesNo);
    EXPECT_EQ(asked->titleText(), ui(404));
    // The message has three parts split by blank lines: a lead text, the requirement as
    // stage-control row 1 words it, and the closing question.
    EXPECT_EQ(asked->messageText(), ui(14) + "\n\n" + krov::TableStageControl::GetPlunderExplanationText(1) + "\n\n" + ui(15));
    EXPECT_EQ(asked->buttonTexts().front(), ui(311));
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_TRUE(toasts.empty());
    asked->OkButtonClick();
    EXPECT_EQ(krov::ContentsUIBase::currentView(), deck);

    // Lowers the requirement to two copies and rebuilds the page, so the same two cards now just
    // meet it.
    OpenUnrankedDifficulties(false, "2");
    Open();
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
    EXPECT_FALSE(toasts.empty());
    // There is no matchmaking connection in the test, so a start cannot succeed. Showing the same
    // toasts as a direct matching request proves that Play got past the card check and on to the
    // matching.
    EXPECT_EQ(toasts, MatchingRefusal()) << "the start asked for a matching";
    // Runs the view set-up again on a tree without views, so the test does not leave its own deck
    // tree as the last one set up.
    krov::ContentsUIBase::InitializeAllView(engine::GameObject::Create("3_NoViews"));
}

// The title names the rarity the difficulty asks for before the family's
// name; a difficulty that asks for none keeps the family's name.
TEST_F(WinCardModeTest, TheTitleNamesTheFirstRequiredRarity) {
    const std::string family = krov::TableBattleMode::GetDataByType(BattleModeType::Plunder)->contentNameText();
    // Cell 11 is the required rarity: 2 puts the Rare name and a blank before the family name, and
    // -1 leaves the family name alone.
    for (const char* rarity : {"2", "-1"}) {
        SCOPED_TRACE(rarity);
        OpenNormalWithCell("tabledata/230_StageControl", "1", 11, rarity);
        const std::string title =
            std::string(rarity) == "2" ? krov::KROVUtil::GetCardRarityName(krov::CardRarity::Rare) + " " + family : family;
        const std::string name = "11_BattleMenuPageModeDetailParent/2_WinCard/0_BattleModeName";
        EXPECT_EQ(Find(name)->GetComponent<engine::UILabel>()->text(), title);
        // The shadow is a label of its own and has to be written along with the title, or the old
        // text would show behind it.
        EXPECT_EQ(Find(name + "/Shadow")->GetComponent<engine::UILabel>()->text(), title);
    }
}

// A chosen difficulty whose event has not started counts down to it.
TEST_F(WinCardModeTest, AWaitingDifficultyCountsDownToItsStartWithTheFailureSound) {
    Events({{EventType::Normal, -kHourMs}});
    Open();
    // The waiting event is given straight to the panel, because a tap on a waiting difficulty is
    // refused and could never make it the chosen one.
    Panel()->SetSelectWinCardBattle(krov::EventData(EventType::Normal, static_cast<double>(kNowMs + kHourMs),
                                                    static_cast<double>(kNowMs + 2 * kHourMs), 0));
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  1시간 0분"}) << "the shipped prefix, its own blank, a blank, the time";
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
}

// An event's start past what 64 bits of milliseconds hold reads as the calendar's end, as its countdowns read it:
// the new mark compares and keeps that end's milliseconds, and the refusal counts down to it, where the unchecked
// conversion gave the lowest 64-bit number and the mark never went out.
TEST_F(WinCardModeTest, AStartPastWhat64BitsHoldReadsAsTheCalendarsEnd) {
    const std::string key = "plunderBattleStartTime" + std::to_string(modestest::kUserNo);
    // Takes the start as text so that 1e20 and -1e20 reach the parser just as a server would send
    // them.
    const auto events = [](const std::string& start, int64_t endMs) {
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            R"([{"contentsType": 2, "eventType": )" + std::to_string(static_cast<int>(EventType::Normal)) +
            R"(, "startTime": )" + start + R"(, "endTime": )" + std::to_string(endMs) + R"(, "increase": 0}])"));
    };
    events("1e20", kNowMs + kHourMs);
    // The panel is fetched without opening the page: opening chooses a running difficulty, and
    // that writes the key which this part of the test sets by hand.
    auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentWinCard*>(page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::Plunder));
    ASSERT_NE(panel, nullptr);
    // With the calendar's last millisecond stored, the mark is off only if the event's start of
    // 1e20 is brought down to that same number before the comparison.
    krov::QVPlayerPrefs::SetString(key, std::to_string(krov::DateTime::kMaxUnixMilliseconds));
    EXPECT_FALSE(panel->HasNewMarkActivatedReason()) << "the waiting event's start is the one kept";

    // A start far before the calendar counts as already begun, so Open can choose the difficulty.
    // Choosing it stores the start, held to the calendar's first millisecond.
    events("-1e20", kNowMs + kHourMs);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(key, ""), std::to_string(krov::DateTime::kMinUnixMilliseconds))
        << "the running event chosen keeps the calendar's first day";

    Panel()->SetSelectWinCardBattle(krov::EventData(EventType::Normal, 1e20, 2e20, 0));
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    const krov::TimeSpan left = krov::TimeSpan::Between(
        krov::DateTime::FromUnixMilliseconds(kNowMs), krov::DateTime::FromUnixMilliseconds(krov::DateTime::kMaxUnixMilliseconds));
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  " + krov::KROVUtil::GetDisplayTimeString(left)});
}

// Hard asks for a later sub-story than the family's button does.
TEST_F(WinCardModeTest, ADifficultyBeyondTheStoryNamesTheSubStoryToClear) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        // Row 7 is Hard, and cell 2 is the sub-story that it needs. The player is given sub-story
        // 2 below, so 3 is one too many.
        if (c[0] == "7") c[2] = "3";
    });
    // Opens Hard to the tier so that the story is the one thing in the way. This call also reloads
    // the page, so the sheet edit above needs no reload of its own.
    OpenUnrankedDifficulties(true, "3");
    krov::StorageUser::instance().SetAvaliableSubStoryNo(2);
    Events({{EventType::Normal, -kHourMs}, {EventType::Hard, -kHourMs}});
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    button->WinCardModeChangeButtonClick(button->modeButton(BattleModeType::PlunderHard));
    ASSERT_EQ(Panel()->selectedWinCardBattleModeType(), BattleModeType::PlunderHard);
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    krov::MessagePopup* asked = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(asked, nullptr);
    // The popup offers only one button, unlike the question about too few cards, because there is
    // nothing here for the player to decide.
    EXPECT_EQ(asked->type(), krov::MessagePopup::PopupType::Yes);
    EXPECT_EQ(asked->titleText(), krov::TableUIString::GetUIString(570));
    const std::string story = krov::TableSubStory::GetSubStoryNameText(3);
    // An empty name would make the find below succeed at position 0 and prove nothing.
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(asked->messageText(), krov::TextFormat::Format(krov::TableUIString::GetUIString(746), {story}));
    EXPECT_NE(asked->messageText().find(story), std::string::npos);
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_TRUE(toasts.empty());
}

// Without a win-card record there is no tier, so no difficulty row: the
// button offers no difficulty and the play is refused.
TEST_F(WinCardModeTest, WithoutAWinCardRecordNoDifficultyIsOfferedAndThePlayIsRefused) {
    me->SetWinCardUserDataLink(nullptr);
    Events({{EventType::Normal, -kHourMs}});
    // The capture has to exist before Open, since the message is logged while the button takes its
    // data.
    engine::LogCapture log;
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleButtonWinCard] SetData, stageDifficultyTableData is null."));
    EXPECT_EQ(button->currentModeButton(), nullptr);
    // Normal's event is running, yet its button holds none: without a difficulty row the events
    // are not handed out to the buttons.
    EXPECT_FALSE(button->modeButton(BattleModeType::PlunderNormal)->eventData());
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
}

// The end of the chosen difficulty's event asks the server for the events
// again and redraws with its answer.
TEST_F(WinCardModeTest, TheEndOfTheEventAsksForTheEventsAgain) {
    Events({{EventType::Normal, -kHourMs}});
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    // Old requests are dropped so that the path check and the Answer below both concern the
    // request made by TimerEndAction.
    paths.clear();
    pending.clear();
    ASSERT_NE(button->modeButton(BattleModeType::PlunderHell), nullptr);
    EXPECT_FALSE(button->modeButton(BattleModeType::PlunderHell)->eventData());
    // Called directly in place of moving the clock, so this test covers what follows the end of
    // the countdown and not the countdown itself.
    button->TimerEndAction();
    EXPECT_EQ(paths, std::vector<std::string>{"contents"});
    const std::string start = std::to_string(kNowMs - kHourMs), end = std::to_string(kNowMs + kHourMs);
    // Event type 13 is Hell, which had no event before, so finding one on its button proves that
    // the answer was both stored and drawn.
    Answer(R"({"events": [{"contentsType": 2, "eventType": 13, "startTime": )" + start + R"(, "endTime": )" + end +
           R"(, "increase": 0}]})");
    EXPECT_TRUE(button->modeButton(BattleModeType::PlunderHell)->eventData()) << "redrawn with the new events";
}

// The last played difficulty's event has ended and the answer lists only
// Hell: Normal's button keeps nothing of its old event, so its ended
// countdown cannot ask for the events again and again.
TEST_F(WinCardModeTest, ADifficultyLeftOutOfTheAnswerIsNotChosenWithItsEndedEvent) {
    Events({{EventType::Normal, -kHourMs}});
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->currentModeButton(), button->modeButton(BattleModeType::PlunderNormal));
    paths.clear();
    pending.clear();
    // Normal's event ends one hour after kNowMs; one second past that its countdown is over, but
    // the page notices only when frames are stepped.
    wallClock().SetUtcMs(kNowMs + kHourMs + 1000);
    // Stops at the first request, so the frame on which it comes does not matter, and gives up
    // after 30 frames so that a missing request fails the test and does not hang it.
    for (int frame = 0; frame < 30 && paths.empty(); ++frame) Step(1);
    ASSERT_EQ(paths, std::vector<std::string>{"contents"}) << "Normal's countdown ended";
    const std::string start = std::to_string(kNowMs), end = std::to_string(kNowMs + 4 * kHourMs);
    Answer(R"({"events": [{"contentsType": 2, "eventType": 13, "startTime": )" + start + R"(, "endTime": )" + end +
           R"(, "increase": 0}]})");
    // The answer is in and the clock is still past Normal's old end, so an event kept by mistake
    // would send a second request during these frames.
    for (int frame = 0; frame < 30; ++frame) Step(1);
    EXPECT_EQ(paths, std::vector<std::string>{"contents"}) << "no second request";
    EXPECT_FALSE(button->modeButton(BattleModeType::PlunderNormal)->root()->activeSelf());
    EXPECT_FALSE(button->modeButton(BattleModeType::PlunderNormal)->eventData());
    // Hell is running, but the choice still falls on Normal, the first one open to the tier, and
    // that has no event, so nothing can be played until another difficulty is tapped.
    EXPECT_FALSE(button->IsWinCardAble());
}

// Normal costs two coupons: red with one, the enough colour with two.
TEST_F(WinCardModeTest, TheCouponCostIsRedWhileThePlayerHasFewerCoupons) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        // Row 6 is Normal, and cell 17 is its price in coupons.
        if (c[0] == "6") c[17] = "2";
    });
    ReloadPage();
    Events({{EventType::Normal, -kHourMs}});
    const std::pair<uint64_t, engine::Color> cases[] = {{1, engine::Color{1, 0, 0, 1}},
                                                        {2, krov::BattleButtonWinCard::ENOUGH_COUPON_COLOR}};
    for (auto [coupons, color] : cases) {
        SCOPED_TRACE(coupons);
        // The balance is set before the page opens, because the colour is decided while the button
        // is drawn.
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::PlunderTicket, coupons);
        ASSERT_NE(Open(), nullptr);
        auto* label = Find("11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/11_Coupon")->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->text(), "2");
        EXPECT_EQ(label->color, color);
    }
}

// The cell width follows the count of difficulties with an event, the two
// closed to the tier included; up to two keep the grid as it stands.
TEST_F(WinCardModeTest, FiveDifficultiesNarrowTheGridTo72AndTwoLeaveIt) {
    // Five events set the width to 72 although the tier shows only three of the buttons.
    Events({{EventType::Normal, -kHourMs}, {EventType::Hard, -kHourMs}, {EventType::Hell, -kHourMs},
            {EventType::Hero, -kHourMs}, {EventType::Legend, -kHourMs}});
    ASSERT_NE(Open(), nullptr);
    const std::string grid = "11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/30_ModeButtons";
    EXPECT_EQ(Find(grid)->GetComponent<engine::UIGrid>()->cellWidth, 72.0f);
    const float normal = Find(grid + "/6_Normal")->localPosition().x;
    EXPECT_FLOAT_EQ(Find(grid + "/8_Hell")->localPosition().x - normal, 72.0f) << "the shown buttons repositioned";
    // Hidden buttons take no place in the grid: Legend is the third one shown and stands two cells
    // from Normal, 2 x 72 = 144.
    EXPECT_FLOAT_EQ(Find(grid + "/17_Legend")->localPosition().x - normal, 144.0f);

    // The reload brings back the layout's own width of 108. Without it the grid would still be 72
    // wide and the second half could not show that two events leave the width alone.
    ReloadPage();
    Events({{EventType::Normal, -kHourMs}, {EventType::Hell, -kHourMs}});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Find(grid)->GetComponent<engine::UIGrid>()->cellWidth, 108.0f);
}

// A difficulty whose rule list is empty, or names no rule, leaves its
// tooltip and preview hidden instead of reading past the list.
TEST_F(WinCardModeTest, ADifficultyWithoutARuleShowsNoLevelsAndNoMap) {
    // -1 stands for an empty rule list, while 9999 gives the list an entry that matches no rule.
    // Both must leave the button usable, with a chosen difficulty.
    for (const char* rule : {"-1", "9999"}) {
        SCOPED_TRACE(rule);
        auto* button = OpenNormalWithCell("tabledata/240_BattleMode", "6", 4, rule);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->currentModeButton(), nullptr);
        const std::string path = "11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/";
        EXPECT_FALSE(Find(path + "51_LevelInfoToolTip")->activeSelf());
        EXPECT_EQ(Find(path + "51_LevelInfoToolTip/10_CampLevelInfo")->GetComponent<engine::UILabel>()->text(), "");
        button->SetMapInformationUI();
        // The two cases part here: with an empty list the preview's parent stays hidden, while
        // with 9999 it is switched on when the map is asked for.
        EXPECT_EQ(Find(path + "40_MapInfoTileUIParent")->activeSelf(), std::string(rule) != "-1");
    }
}

TEST_F(WinCardModeTest, TheRewardButtonOpensTheRewardPage) {
    Events({{EventType::Normal, -kHourMs}});
    Open();
    engine::GameObject* rewards = Find("20_OtherPageParent/4_WorldRewardInfoPage");
    ASSERT_NE(rewards, nullptr);
    // Checked before the tap as well, so that a page already open cannot make the test pass.
    EXPECT_FALSE(rewards->activeSelf());
    Click("11_BattleMenuPageModeDetailParent/2_WinCard/30_RewardButton/Button");
    EXPECT_TRUE(rewards->activeSelf());
}

TEST_F(WinCardModeTest, ADifficultyIsOpenUnlessItsSettingIsMinusOneAndTheFamilyModeReadsNormal) {
    // This is the row that the fixture edits, with Hard and Hero at -1. The family mode Plunder
    // has no cell of its own and follows Normal, and a mode outside the family, such as Ladder, is
    // closed.
    const krov::TableStageDifficultyData* unranked = krov::TableStageDifficulty::GetData(99);
    ASSERT_NE(unranked, nullptr);
    const std::pair<BattleModeType, bool> cases[] = {
        {BattleModeType::Plunder, true},      {BattleModeType::PlunderNormal, true}, {BattleModeType::PlunderHard, false},
        {BattleModeType::PlunderHell, true},  {BattleModeType::PlunderHero, false},  {BattleModeType::PlunderLegend, true},
        {BattleModeType::Ladder, false},
    };
    for (auto [mode, open] : cases) EXPECT_EQ(krov::IsActiveWinCardMode(unranked, mode), open) << krov::ToInt(mode);
    // A missing row closes every difficulty; a player without a win-card record has no row.
    EXPECT_FALSE(krov::IsActiveWinCardMode(nullptr, BattleModeType::PlunderNormal));
}

}  // namespace wincardmodetest

namespace wincardmodetest {

// Guides that show when asked and end when the test closes them.
class RecordingGuides : public krov::ModeSoftTutorial {
public:
    // Returns true to say that a guide is on show, and keeps the end action for Close, so a test
    // decides when each guide ends.
    bool ShowSoftTutorial(int tableNo, std::function<void()> endAction) override {
        shown.push_back(tableNo);
        end = std::move(endAction);
        return true;
    }
    // The member is emptied before the action runs, because the action may show the next guide and
    // store a new end in it; emptying it afterwards would lose that one. A guide must be open, as
    // calling an empty std::function throws.
    void Close() { std::exchange(end, nullptr)(); }
    std::vector<int> shown;
    std::function<void()> end;
};

// Only the arena tips are counted; the other calls are accepted and ignored.
class RecordingTips : public krov::BattleMenuPageNeighbours {
public:
    void SetChattingUIActive(bool) override {}
    void OpenBattleRuleGameTips() override {}
    void OpenArenaGuideGameTips() override { ++arenaTips; }
    int arenaTips = 0;
};

TEST_F(WinCardModeTest, ARunningDifficultyShowsTheArenaGuidesInTurnAndTheFirstWinLeadsToTheWorldTour) {
    UseShippedData("UIPrefab/CommentAfterFirstBattle.json");
    auto guides = std::make_shared<RecordingGuides>();
    auto tips = std::make_shared<RecordingTips>();
    krov::ModeSoftTutorial::Install(guides);
    krov::BattleMenuPageNeighbours::Install(tips);
    Events({{EventType::Normal, -kHourMs}});
    // The result is also set before opening, as it is what brings up the comment overlay tapped at
    // the end.
    krov::StorageUser::instance().SetLastArenaBattleResult(krov::GameResult::Win);
    ASSERT_NE(Open(), nullptr);

    // Only guide 37 is out at this point. Each Close starts the one after it, so two calls give 39
    // and 80, and the third, with no guide left, opens the tips.
    EXPECT_EQ(guides->shown, std::vector<int>{37});
    guides->Close();
    guides->Close();
    EXPECT_EQ(guides->shown, (std::vector<int>{37, 39, 80}));
    EXPECT_EQ(tips->arenaTips, 0);
    guides->Close();
    EXPECT_EQ(tips->arenaTips, 1) << "the arena's game tips end the guides";

    // The link sits inside the overlay made for the first win; pressing it must switch the page to
    // the Story mode.
    engine::GameObject* link =
        Find("11_BattleMenuPageModeDetailParent/2_WinCard/101_FirstBattleComment/CommentAfterFirstBattle/10_ButtonParent/"
             "2_WorldTourLinkButton");
    ASSERT_NE(link, nullptr);
    link->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Story);
}

TEST_F(WinCardModeTest, ADifficultyItemShowsItsNameWhenTheTierOpensItElseTheTierThatDoes) {
    UseShippedData("ListItem/WinCardDifficultyItem.json");
    Events({{EventType::Normal, -kHourMs}, {EventType::Hard, -kHourMs}});
    // Returns both events whether or not the tier opens them, which the size check confirms, so
    // the item can be tried in its open and its locked form.
    const auto events = krov::StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(true);
    ASSERT_TRUE(events && events->size() == 2u);
    auto* item = krov::ResourceLoader::CreatePrefab(std::string(krov::QVConst::WIN_CARD_DIFFICULTY_ITEM), root, false)
                     ->GetComponent<krov::WinCardDifficultyItem>();
    ASSERT_NE(item, nullptr);
    engine::GameObject& object = item->gameObject();
    for (const auto& event : *events) {
        const bool open = event.eventType() == EventType::Normal;  // row 99 opens Normal only
        SCOPED_TRACE(open);
        // One item serves both events in turn, so each SetData has to set the name, lock and icon
        // shade anew and cannot rely on how the prefab starts.
        item->SetData(event, 99);
        EXPECT_EQ(object.Find("2_DifficultyLabel")->GetComponent<engine::UILabel>()->text(),
                  open ? krov::TableStageControl::GetData(1)->nameText() : "");
        EXPECT_EQ(object.Find("4_Lock")->activeSelf(), !open);
        if (!open) {
            EXPECT_EQ(object.Find("4_Lock")->GetComponent<engine::UILabel>()->text(),
                      krov::KROVUtil::GetTierName(static_cast<krov::LadderTier>(
                          krov::StorageEvent::GetPlunderDifficultyLimitTier(EventType::Hard))));
        }
        // One colour channel is enough to tell full brightness from the half-dark icon of a locked
        // difficulty.
        EXPECT_EQ(object.Find("1_DifficultyIcon")->GetComponent<engine::UISprite>()->color.r, open ? 1.0f : 0.5f);
        EXPECT_FALSE(object.Find("3_SelectMark")->activeSelf());
    }
    // Selecting does not depend on the data: it shows the mark and enlarges the icon by a tenth.
    item->SelectSlot(true);
    EXPECT_TRUE(object.Find("3_SelectMark")->activeSelf());
    EXPECT_FLOAT_EQ(object.Find("1_DifficultyIcon")->localScale().x, 1.1f);
}

// Each comment is shown once per user: a second win shows nothing, a first
// loss afterwards shows the loss comment.
TEST_F(WinCardModeTest, TheWinAndTheLossCommentsAreEachShownOnce) {
    UseShippedData("UIPrefab/CommentAfterFirstBattle.json");
    Events({{EventType::Normal, -kHourMs}});
    ASSERT_NE(Open(), nullptr);
    const std::string comment = "11_BattleMenuPageModeDetailParent/2_WinCard/101_FirstBattleComment/CommentAfterFirstBattle";
    struct Case {
        krov::GameResult result;
        bool shown, win;
    };
    // The order of the cases matters. CastleWin counts as a win and uses up the win comment, so
    // the plain Win after it shows nothing; a draw has no comment; the loss still has its own to
    // show.
    for (const Case& c : {Case{krov::GameResult::CastleWin, true, true}, Case{krov::GameResult::Win, false, false},
                          Case{krov::GameResult::Draw, false, false}, Case{krov::GameResult::Lose, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        krov::StorageUser::instance().SetLastArenaBattleResult(c.result);
        // Activating the panel again is enough to look at the new result, so the page is not
        // reopened and the overlay is looked up afresh for each case.
        page->currentPanel()->Active();
        engine::GameObject* overlay = Find(comment);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(overlay->Find("1_WinUIParent")->activeSelf(), c.win);
            // Showing a comment consumes the result by setting it back to NONE, so the next
            // activation does not take the same battle for a new one.
            EXPECT_EQ(krov::StorageUser::instance().lastArenaBattleResult(), krov::GameResult::NONE);
        }
    }
}

// Without its parent the comment is made at the top of the scene.
TEST_F(WinCardModeTest, AFirstWinCommentIsShownEvenWithoutItsParent) {
    UseShippedData("UIPrefab/CommentAfterFirstBattle.json");
    Events({{EventType::Normal, -kHourMs}});
    // Removed at once and before the page opens, so the code that makes the comment really finds
    // no parent.
    engine::Engine::Current().DestroyImmediate(Find("11_BattleMenuPageModeDetailParent/2_WinCard/101_FirstBattleComment"));
    krov::StorageUser::instance().SetLastArenaBattleResult(krov::GameResult::Win);
    ASSERT_NE(Open(), nullptr);
    // Searched by name through the scene, since the path used in the other tests no longer exists.
    engine::GameObject* comment = engine::Engine::Current().FindObject("CommentAfterFirstBattle");
    ASSERT_NE(comment, nullptr);
    EXPECT_TRUE(comment->activeSelf());
    EXPECT_TRUE(comment->Find("1_WinUIParent")->activeSelf());
}

// The mark stays on until a difficulty of the current event is chosen, and
// is off without any event.
TEST_F(WinCardModeTest, TheNewMarkStaysUntilADifficultyOfTheCurrentEventIsChosen) {
    // The panel is fetched without being opened, so no difficulty is chosen and the event's start
    // is not yet stored; the mark can then go from off to on when the event appears.
    Events({});
    auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentWinCard*>(page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::Plunder));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasNewMarkActivatedReason());
    Events({{EventType::Normal, -kHourMs}});
    EXPECT_TRUE(panel->HasNewMarkActivatedReason());
    // A panel not set up yet has no story limits to read and asks only the start time.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<krov::BattleMenuPageModeDetailComponentWinCard>();
    EXPECT_TRUE(bare->HasNewMarkActivatedReason());
    ASSERT_NE(Open(), nullptr);
    // The first panel is asked again, not the result of Open: choosing Normal stored the event's
    // start, and the mark goes out because the two now agree.
    EXPECT_FALSE(panel->HasNewMarkActivatedReason()) << "opening chose the running difficulty";
}


}  // namespace wincardmodetest

namespace wincardmodetest {

TEST_F(WinCardModeTest, AnUnreadableLastDifficultyIsLoggedAndNormalIsChosen) {
    // Legend is listed first and is open to the tier, so getting Normal shows that the choice does
    // not simply follow the order of the events.
    Events({{EventType::Legend, -kHourMs}, {EventType::Normal, -kHourMs}});
    // Stored as text under a key that is read as a number, which is how a damaged preference looks
    // to GetInt.
    krov::QVPlayerPrefs::SetString(LastKey(), "hard");
    engine::LogCapture log;
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->currentModeButton(), nullptr);
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal);
    // The store reports the damaged text and answers the default, so the choice falls to Normal all the same.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] GetInt, stored text is not readable"));
}

}  // namespace wincardmodetest
