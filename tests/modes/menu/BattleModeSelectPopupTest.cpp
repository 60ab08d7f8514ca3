/*
 * Opens the mode selection popup from a battle menu page and checks its locks, new marks, win-card
 * countdown and the way a choice travels back to the page; a few tests call the event list and the
 * text helpers directly. The fixture pins the wall clock and the server time to one instant,
 * registers the popup and opens the page on Training. A test then sets the player's progress and
 * the events, and opens the popup through the page's panel, which is when the buttons are drawn.
 * Later changes to the progress show only after the popup is opened again.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/EffectAudioController.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TimeSpan.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/ServerType.h"
#include "modes/ModeDetailPartBase.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "rules/DisplayTexts.h"
#include "state/StorageEvent.h"
#include "state/records/modes/PlunderEvent.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::EventType;

// Both clocks start at this instant, so event times can be written as offsets from it and the
// remaining times come out as exact minutes.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kMinuteMs = 60'000;

// Extends the page fixture with the popup the page's mode change opens, and with helpers that
// reach into the parts of a mode button.
class BattleModeSelectPopupTest : public modestest::BattleMenuFixture {
protected:
    BattleModeSelectPopupTest() {
        for (const char* path : {"UIPrefab/BattleModeSelectPopup.json", "UIPrefab/ModeDetailPartTrophy.json",
                                 "UIPrefab/ModeDetailPartWave.json", "UIPrefab/ModeDetailPartWinCard.json",
                                 "UIPrefab/ModeDetailPartWorldRaid.json", "UIPrefab/ModeDetailPartGoldRush.json"})
            UseShippedData(path);
        // A refused press plays this clip; FailureSoundPlayed later looks for it by name.
        AddClip("Sound/Se/failure_sound", 0.5f);
        wallClock().SetUtcMs(kNowMs);
        engine::GameObject* popups = engine::GameObject::Create("Popups");
        popups->AddComponent<engine::UIPanel>();
        // The popup is put under the container before the container is handed to
        // InitializePopupBase, so that the popup can be found there and later be fetched by its
        // number.
        krov::ResourceLoader::CreatePrefab("UIPrefab/BattleModeSelectPopup", popups, false)->SetName("1_BattleModeSelectPopup");
        krov::PopupBase::InitializePopupBase(popups);
        // A constructor cannot use the ASSERT macros, as they return from the function, so a
        // failure here is only recorded.
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    }
    // The event store and the popup registry are shared by the whole process; without this, the
    // events and views of one test would reach the next.
    ~BattleModeSelectPopupTest() override {
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
        krov::PopupBase::DestroyAllView();
    }
    // One Normal win-card event, its start and end in minutes from now.
    static void NormalWinCardEvent(int64_t startMinutes, int64_t endMinutes) {
        // An event from -60 to 90 gets the start 1799996400000 and the end 1800005400000. Both are
        // written as strings.
        constexpr int kPlunder = 2, kNormalEvent = 11;
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            "[{\"contentsType\":" + std::to_string(kPlunder) + ",\"eventType\":" + std::to_string(kNormalEvent) +
            ",\"startTime\":\"" + std::to_string(kNowMs + startMinutes * kMinuteMs) + "\",\"endTime\":\"" +
            std::to_string(kNowMs + endMinutes * kMinuteMs) + "\",\"increase\":0}]"));
    }
    static bool FailureSoundPlayed() {
        // Looks at the clip name each audio slot holds, so it tells that the sound was started,
        // not that it is still heard.
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            if (slot->audioClipName() == "failure_sound") return true;
        return false;
    }

    // The panel's mode-change action: the page hands the popup its choice
    // and its new marks, and opens it.
    krov::BattleModeSelectPopup* OpenThroughThePage() {
        page->currentPanel()->BattleButtonClickAction();
        auto* popup = krov::PopupBase::GetPopup<krov::BattleModeSelectPopup>(krov::UIPopupNo::kBattleModeSelectPopup);
        EXPECT_TRUE(popup->isOpen());
        return popup;
    }
    engine::GameObject* ModeDetail(krov::BattleModeSelectPopup* popup, int mode, const std::string& path) {
        return popup->modePart(mode)->rootObject()->Find("1_Parent/" + path);
    }
    // Reads the limit from the shipped table, so the tests follow the data and hold no copy of the
    // number. Without the index it gives -1, which the check for a positive limit catches.
    int LimitOf(BattleModeType mode) {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index ? index->GetBattleModeLimitStory(mode, 0) : -1;
    }
};

// Runs the same button at limit - 1 and at the limit. Below it the press gives a toast and the
// failure sound and the popup stays open; at it the popup closes and the page is on Trophy.
TEST_F(BattleModeSelectPopupTest, ALockedModeRefusesAndStaysOpenAnOpenOneSwitchesThePage) {
    const int limit = LimitOf(BattleModeType::Trophy);
    ASSERT_GT(limit, 0);
    const std::string storyName = krov::TableSubStory::GetSubStoryNameText(limit);
    ASSERT_FALSE(storyName.empty());
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    auto* popup = OpenThroughThePage();
    // A panel with something new: the lock still hides the mark.
    popup->modePart(22)->SetBattleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate([](BattleModeType) { return true; });
    popup->OpenDefaultPopup();
    EXPECT_TRUE(ModeDetail(popup, 22, "2_Lock")->activeSelf());
    EXPECT_EQ(ModeDetail(popup, 22, "2_Lock/1_Label")->GetComponent<engine::UILabel>()->text(), storyName);
    EXPECT_TRUE(ModeDetail(popup, 22, "1_DisableBackground")->activeSelf());
    EXPECT_FALSE(ModeDetail(popup, 22, "3_NewMark")->activeSelf());
    toasts.clear();
    popup->ModeButtonClickAction(22);
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked until " + storyName});
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_TRUE(popup->isOpen());

    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit);
    popup->OpenDefaultPopup();
    EXPECT_FALSE(ModeDetail(popup, 22, "2_Lock")->activeSelf());
    EXPECT_TRUE(ModeDetail(popup, 22, "3_NewMark")->activeSelf()) << "open at its limit, the mark shows";
    popup->ModeButtonClickAction(22);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);
}

// The win-card button covers several difficulties. It takes its lock from the Normal one but hands
// on the general Plunder mode, leaving the difficulty to be chosen later.
TEST_F(BattleModeSelectPopupTest, TheWinCardButtonLocksByTheNormalDifficultyAndHandsOnPlunder) {
    auto* popup = OpenThroughThePage();
    EXPECT_EQ(popup->modePart(2)->limitStoryNo(), LimitOf(BattleModeType::PlunderNormal));
    EXPECT_FALSE(ModeDetail(popup, 2, "10_Timer")->activeSelf()) << "no win-card event";
    EXPECT_TRUE(ModeDetail(popup, 2, "1_DisableBackground")->activeSelf());
    std::vector<BattleModeType> chosen;
    // Replaces the action the page installed, so the choice is recorded here and the page does not
    // switch.
    popup->SetBattleModeSelectAction([&](BattleModeType mode) { chosen.push_back(mode); });
    popup->ModeButtonClickAction(2);
    EXPECT_EQ(chosen, std::vector<BattleModeType>{BattleModeType::Plunder});
}

// The win-card countdown in the shipped texts, each tick, and the button
// switching by itself when the countdown ends.
TEST_F(BattleModeSelectPopupTest, TheWinCardButtonCountsDownAndSwitchesStateWhenTheCountdownEnds) {
    struct Case {
        const char* name;
        int64_t startMinutes, endMinutes;
        krov::EventState state;
        int prefix;
        int64_t minutesLeft;
        krov::EventState stateAtEnd;
        int64_t minutesLeftAtEnd;  // -1: no countdown
    };
    // The running event started 60 minutes ago and has 90 left, after which nothing follows. The
    // waiting one starts in 60 minutes and ends in 180, so its first countdown leads into a
    // running state with 180 - 60 = 120 minutes left.
    const Case cases[] = {
        {"running", -60, 90, krov::EventState::PROGRESS, 284, 90, krov::EventState::NONE, -1},
        {"waiting", 60, 180, krov::EventState::READY, 283, 60, krov::EventState::PROGRESS, 120},
    };
    // Builds the expected label from the table's prefix and the game's own time format, so only
    // the minutes have to be given.
    auto countdown = [](int prefix, int64_t minutes) {
        return krov::TableUIString::GetUIString(prefix) +
               krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(minutes * kMinuteMs));
    };
    for (int prefix : {283, 284}) {
        const std::string text = krov::TableUIString::GetUIString(prefix);
        // The check below reads the last two characters, so the text needs at least two.
        ASSERT_GE(text.size(), 2u);
        EXPECT_TRUE(text.back() == ' ' && text[text.size() - 2] != ' ') << "one space before the time: \"" << text << "\"";
    }
    // Progress far beyond the limits keeps the lock out of the picture; the background then
    // depends on the event alone.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the clocks past its event, so both are set back before the new
        // event is placed around the starting instant.
        wallClock().SetUtcMs(kNowMs);
        ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        NormalWinCardEvent(c.startMinutes, c.endMinutes);
        auto* popup = OpenThroughThePage();
        auto* part = dynamic_cast<krov::BattleModeSelectPopup::WinCardModePart*>(popup->modePart(2));
        ASSERT_NE(part, nullptr);
        auto timerText = [&] { return ModeDetail(popup, 2, "10_Timer/2_Label")->GetComponent<engine::UILabel>()->text(); };
        // A frame passes before the label is read, so that the timer has written its text.
        Step();
        EXPECT_EQ(part->winCardEventState(), c.state);
        EXPECT_TRUE(ModeDetail(popup, 2, "10_Timer")->activeSelf());
        EXPECT_EQ(ModeDetail(popup, 2, "1_DisableBackground")->activeSelf(), c.state != krov::EventState::PROGRESS);
        EXPECT_EQ(timerText(), countdown(c.prefix, c.minutesLeft));

        // Half an hour goes by: the running case falls from 90 to 60 minutes, the waiting one from
        // 60 to 30.
        StepClocks(30 * 60.0);
        Step();
        EXPECT_EQ(timerText(), countdown(c.prefix, c.minutesLeft - 30)) << "each tick writes the time left";

        // Moves the clocks by exactly what is left, 60 or 30 minutes, to the end of the countdown.
        // The popup is not opened again; a few frames must be enough for the button to change its
        // state.
        StepClocks(static_cast<double>((c.minutesLeft - 30) * 60));
        for (int frame = 0; frame < 3; ++frame) Step();
        EXPECT_EQ(part->winCardEventState(), c.stateAtEnd) << "redrawn by itself";
        EXPECT_EQ(ModeDetail(popup, 2, "10_Timer")->activeSelf(), c.minutesLeftAtEnd >= 0);
        EXPECT_EQ(ModeDetail(popup, 2, "1_DisableBackground")->activeSelf(), c.stateAtEnd != krov::EventState::PROGRESS);
        if (c.minutesLeftAtEnd >= 0) {
            // Once the event has started the label changes to prefix 284, the one used for a
            // running event, and counts towards the end.
            EXPECT_EQ(timerText(), countdown(284, c.minutesLeftAtEnd));
        }
        popup->ClosePopup();
    }
}

// The toasts that say a mode opens later put a blank between the prefix and
// the time, whether or not the prefix ends in one (the shipped one does).
TEST_F(BattleModeSelectPopupTest, AModeThatOpensLaterSaysSoWithABlankBeforeTheTime) {
    // The expected text has two blanks, the prefix's own and the joined one; 90 minutes are
    // written as one hour and thirty minutes.
    EXPECT_EQ(krov::OpensInMessage(krov::DateTime::FromUnixMilliseconds(kNowMs + 90 * kMinuteMs)), "시작까지  1시간 30분");
    EXPECT_EQ(krov::JoinWithBlank("Starts in", "1 h"), "Starts in 1 h");
}

// The page's own answer: a running win-card event whose difficulties the
// player has not yet chosen from marks the win-card button, and the mark
// goes once the event's start is the one stored by a choice.
TEST_F(BattleModeSelectPopupTest, ANewMarkShowsForTheModeWhosePanelReportsAReason) {
    // A locked button hides its mark whatever the news, so every mode is unlocked first.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100000);
    NormalWinCardEvent(-60, 60);
    auto* popup = OpenThroughThePage();
    EXPECT_TRUE(ModeDetail(popup, 2, "3_NewMark")->activeSelf());
    EXPECT_FALSE(ModeDetail(popup, 22, "3_NewMark")->activeSelf()) << "the trophy panel reports nothing";
    popup->ClosePopup();

    // The stored text must equal the event's start, here 60 minutes before now, or 1799996400000.
    // The key ends in the user number, so the choice is remembered for each player separately.
    krov::QVPlayerPrefs::SetString("plunderBattleStartTime" + std::to_string(modestest::kUserNo),
                                   std::to_string(kNowMs - 60 * kMinuteMs));
    // The marks are worked out on opening, so the popup is opened afresh to take the stored start
    // into account.
    popup = OpenThroughThePage();
    EXPECT_FALSE(ModeDetail(popup, 2, "3_NewMark")->activeSelf()) << "chosen in the current event";
}

TEST_F(BattleModeSelectPopupTest, TheModeButtonsHostTheDetailPartsWhoseEnterButtonsChooseTheirMode) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100000);
    auto* popup = OpenThroughThePage();
    // The pairs tie the number of a button to the mode its detail part reports; for the win-card
    // button, number 2, that is the general Plunder mode.
    for (auto [no, mode] : std::vector<std::pair<int, BattleModeType>>{
             {2, BattleModeType::Plunder}, {14, BattleModeType::GoldRush}, {18, BattleModeType::WorldRaid},
             {20, BattleModeType::Wave}, {22, BattleModeType::Trophy}}) {
        ASSERT_NE(popup->modeDetailPart(no), nullptr) << no;
        EXPECT_EQ(popup->modeDetailPart(no)->battleModeType(), mode) << no;
    }
    EXPECT_TRUE(popup->modePart(22)->rootObject()->Find("2_Detail/40_NoSeason")->activeSelf())
        << "drawn on opening: no trophy season";

    std::vector<BattleModeType> chosen;
    popup->SetBattleModeSelectAction([&](BattleModeType mode) { chosen.push_back(mode); });
    // This presses the enter button inside the detail part, not the mode button itself. It has to
    // end the same way, with the choice handed on and the popup closed.
    popup->modePart(14)->rootObject()->Find("2_Detail/1_EnterButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(chosen, std::vector<BattleModeType>{BattleModeType::GoldRush});
    EXPECT_FALSE(popup->isOpen());
}

// The action belongs to whoever opened the popup, so an exception from it must not leave the popup
// standing: the error is logged at info level and the closing goes on.
TEST_F(BattleModeSelectPopupTest, AFailingChoiceIsLoggedAndThePopupStillCloses) {
    engine::LogCapture log;
    auto* popup = OpenThroughThePage();
    popup->SetBattleModeSelectAction([](BattleModeType) { throw std::runtime_error("boom"); });
    popup->ModeButtonClickAction(22);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleModeSelectPopup] ModeButtonClickAction, Error= boom"));
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(BattleModeSelectPopupTest, ALockTextOfAMissingSubStoryReportsTheRow) {
    engine::LogCapture log;
    // The missing row yields an empty name, which leaves the text with its trailing blank and
    // nothing after it.
    EXPECT_EQ(krov::SubStoryLockText(807, 987654), "Locked until ");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 987654"));
}

// The button's label asks the sub-story table for any limit: one the table
// lacks and the -1 of a mode without a limit are both reported, and name
// nothing.
TEST_F(BattleModeSelectPopupTest, ALockLabelOfAMissingSubStoryOrOfNoLimitIsReportedAndNamesNothing) {
    // Trophy gets a limit that has no row and mode 12 the -1 of no limit, so one opening covers
    // both kinds of failed lookup.
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& cells) {
        if (cells[0] == "22") cells[2] = "987654";
        if (cells[0] == "12") cells[2] = "-1";
    });
    // The reload builds a new page, so it has to be opened on a mode again; the popup is reached
    // through the current panel.
    ReloadPage();
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    // The labels are filled while the popup opens, so the capture begins just before.
    engine::LogCapture log;
    auto* popup = OpenThroughThePage();
    EXPECT_EQ(popup->modePart(22)->limitStoryNo(), 987654);
    EXPECT_EQ(popup->modePart(12)->limitStoryNo(), -1);
    for (int mode : {22, 12})
        EXPECT_EQ(ModeDetail(popup, mode, "2_Lock/1_Label")->GetComponent<engine::UILabel>()->text(), "") << mode;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 987654"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : -1"));
}

TEST_F(BattleModeSelectPopupTest, WinCardEventsRunningComeEasiestFirstElseOnlyTheSoonestWaiting) {
    const double now = static_cast<double>(kNowMs);
    krov::PlunderEvent events;
    // The flag chooses between the events that matter now and the whole list. With no events the
    // first gives no list at all, the second an empty one.
    EXPECT_FALSE(events.GetCurrentPlunderBattleModeList(false));
    EXPECT_TRUE(events.GetCurrentPlunderBattleModeList(true)->empty());
    // Hell starts in 9 seconds and Hard in 5. With nothing running only the soonest is given, so
    // the answer is Hard although it was added second.
    events.AddEvent({EventType::Hell, now + 9000, now + 20000, 0});
    events.AddEvent({EventType::Hard, now + 5000, now + 20000, 0});
    auto waiting = events.GetCurrentPlunderBattleModeList(false);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->size(), 1u);
    EXPECT_EQ(waiting->front().eventType(), EventType::Hard);
    EXPECT_FALSE(events.IsBattlePossible()) << "a waiting event allows no battle";
    // These events run from one second before the pinned instant to one second after it. As soon
    // as something is running, the waiting events drop out of the list.
    events.AddEvent({EventType::Hard, now - 1000, now + 1000, 0});
    events.AddEvent({EventType::Normal, now - 1000, now + 1000, 0});
    events.AddEvent({EventType::GoldUp, now - 1000, now + 1000, 0});
    auto running = events.GetCurrentPlunderBattleModeList(false);
    ASSERT_TRUE(running);
    ASSERT_EQ(running->size(), 2u);
    // Normal was added after Hard and still comes first, so the order follows the difficulty and
    // not the adding.
    EXPECT_EQ(running->at(0).eventType(), EventType::Normal);
    EXPECT_EQ(running->at(1).eventType(), EventType::Hard);
    EXPECT_TRUE(events.IsBattlePossible());
    // Five events were added but four are listed: GoldUp is a bonus, not a difficulty to play, and
    // appears in neither list.
    EXPECT_EQ(events.GetCurrentPlunderBattleModeList(true)->size(), 4u);
}

}  // namespace
