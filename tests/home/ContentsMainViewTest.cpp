#include "LobbyHomeFixture.h"
#include "support/UpperStub.h"

#include <array>
#include <fstream>
#include <regex>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TapjoyHelper.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "home/ContentsMainView.h"
#include "lobby/login/ChangeNamePopup.h"
#include "lobby/login/LoginComponents.h"
#include "lobby/options/GameOptionSettingPopup.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "minigames/MiniGameComponents.h"
#include "modes/ModeComponents.h"
#include "platform/OfferwallService.h"
#include "rules/DeviceChoices.h"
#include "shop/BoosterPackPage.h"
#include "shop/ProductDirecting.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "social/chat/ChattingView.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "story/StoryComponents.h"
#include "story/tutorial/SoftTutorialPopup.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableSingleton.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::ContentsMainView;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;
using lobbytest::StandInBattleMenuPage;

// A popup of a later area: records how it was opened.
class StandInPopup : public krov::PopupBase {
public:
    // Notes the flags first and then lets the base open the popup for real, so that it counts as
    // open and can be closed like any other.
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecting) override {
        openings.push_back({isIndependent, isFadeDirecting, isScaleDirecting});
        PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecting);
    }
    // One entry for each opening, in the order independent, fade, scale. Its size is thus the
    // number of openings.
    std::vector<std::array<bool, 3>> openings;

protected:
    void OnInitialize() override {}
};

class ContentsMainViewTest : public LobbyHomeFixture {
protected:
    // Text 807 is the locked toast and keeps its {0}, so a test can see what is filled in. Other
    // numbers come back as "UI" plus the number: a toast "UI1257" names the text that was asked
    // for.
    ContentsMainViewTest() {
        testsupport::UpperStub::Get().uiString = [](int no) {
            return no == 807 ? std::string("Clear {0} first") : "UI" + std::to_string(no);
        };
        AddClip("Sound/Se/failure_sound", 0.5f);
    }

    // Puts stand-ins in place of the screens of the scene's folder (views or popups) that are named.
    void StandIns(const std::string& folder, const std::vector<std::string>& names, const std::string& type) {
        // The scene names its components by string, so the type is registered before the scene can
        // create it. A replaced screen keeps only its name and this one component; its children
        // are dropped. Names that the folder does not hold are passed over.
        engine::ComponentRegistry::Global().Register<StandInPopup>("StandInPopup");
        EditLobbyScene([&](nlohmann::ordered_json& scene) {
            for (auto& child : scene["children"])
                if (child["name"] == folder)
                    for (auto& screen : child["children"])
                        if (std::find(names.begin(), names.end(), screen["name"].get<std::string>()) != names.end())
                            screen = {{"name", screen["name"]}, {"components", {{{"type", type}}}}};
        });
    }
    StandInPopup* Popup(krov::UIPopupNo no) { return dynamic_cast<StandInPopup*>(krov::PopupBase::FindPopup(no)); }
    // The sounds played by the frame that has just ended.
    int Plays(const std::string& clip) {
        int plays = 0;
        // Only the start of a clip counts, not its other events. Tests that check a click's sound
        // let a frame end first.
        for (const auto& event : engine().audio().events())
            plays += event.kind == engine::AudioEvent::Play && event.clip == clip ? 1 : 0;
        return plays;
    }

    // The shipped battle modes with the Plunder row's tier limit at 5.
    void PlunderLimitFive() {
        // Copies the shipped table into the test's data with one number changed. The pattern
        // begins at a line break, so only a row that starts with 2 and 2 matches, and whatever
        // number stands third becomes 5.
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/240_BattleMode.txt");
        std::stringstream text;
        text << in.rdbuf();
        dataDir().Write("tabledata/240_BattleMode.txt",
                        std::regex_replace(text.str(), std::regex("\n2\t2\t[0-9]+\t"), "\n2\t2\t5\t"));
    }
    ContentsMainView* OpenHome() {
        // Requests left from before are dropped, so that the empty reply goes to this loading. A
        // test may therefore open the home a second time to see how it comes back.
        pending.clear();
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    // The path is relative to the home view. A failed assertion here leaves only this helper and
    // not the calling test, so the missing path is printed with it.
    void Click(const std::string& path) {
        engine::GameObject* object = Find("3_ContentsView/99_ContentsMainView/" + path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    // Looked up on each call, so it also finds the page of a lobby that was loaded again.
    StandInBattleMenuPage* Menu() {
        return Find("3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<StandInBattleMenuPage>();
    }
    float MenusAlpha() {
        return Find("3_ContentsView/99_ContentsMainView/200_WrappedUI")->GetComponent<engine::UIPanel>()->alpha();
    }
};

TEST_F(ContentsMainViewTest, PlayOpensTheBattleMenuOnStoryBelowThePlunderLimitAndRemembersTheMode) {
    PlunderLimitFive();
    OpenHome();
    // With the limit at 5, sub-story 4 is still below it and leads to Story, while 5 has reached
    // it and leads to Plunder.
    for (auto [subStory, mode] : {std::pair{4, BattleModeType::Story}, {5, BattleModeType::Plunder}}) {
        SCOPED_TRACE(subStory);
        krov::StorageUser::instance().SetAvaliableSubStoryNo(subStory);
        // Closes the page of the round before, so that the click has to open it afresh and fade
        // the menus again.
        Menu()->ClosePage();
        Click("200_WrappedUI/450_Bottom/1_Play");
        ASSERT_FALSE(Menu()->modes.empty());
        EXPECT_EQ(Menu()->modes.back(), mode);
        EXPECT_EQ(krov::QVPlayerPrefs::GetInt("LastEnteredBattleMode7"), static_cast<int>(mode));
        EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen());
        EXPECT_FLOAT_EQ(MenusAlpha(), 0.0f) << "the menus fade out under the page";
    }
    Menu()->ClosePage();
    EXPECT_FALSE(krov::BattleMenuPageBase::isPageOpen());
    EXPECT_FLOAT_EQ(MenusAlpha(), 1.0f);
}

TEST_F(ContentsMainViewTest, TheKingdomsOpenFromTutorialStep1001) {
    // The fixture's made-up texts give way to the real table, because this test checks the wording
    // shown to the player.
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    ContentsMainView* home = OpenHome();
    int step = 1000;
    // The callback holds the local variable by reference: setting step to 1001 further down is
    // enough to move the tutorial on.
    tutorial->step = [&] { return step; };
    Click("200_WrappedUI/450_Bottom/12_Kingdom");
    EXPECT_THAT(toasts, testing::ElementsAre("킹덤은 튜토리얼을 더 진행하면 열립니다.")) << "the shipped text";
    StepClocks();
    EXPECT_EQ(Plays("failure_sound"), 1);
    EXPECT_EQ(StandIn(UIViewNo::kKingdomView)->opens, 0);

    step = 1001;
    Click("200_WrappedUI/450_Bottom/12_Kingdom");
    EXPECT_EQ(StandIn(UIViewNo::kKingdomView)->opens, 1) << "without a kingdom, the kingdom list";
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    // The kingdom was linked to the player behind the view's back; opening the view again comes
    // before the click that should lead to the player's own kingdom.
    home->OpenView();
    Click("200_WrappedUI/450_Bottom/12_Kingdom");
    EXPECT_EQ(StandIn(UIViewNo::kKingdomInfoView)->opens, 1);
    EXPECT_THAT(dynamic_cast<lobbytest::StandInKingdomInfoView*>(View(UIViewNo::kKingdomInfoView))->kingdoms,
                testing::ElementsAre(4)) << "the player's own kingdom";
    EXPECT_EQ(toasts.size(), 1u);
}

// The three locked buttons, with stand-ins for the screens they open.
class HomeLocksTest : public ContentsMainViewTest {
protected:
    // Runs after the base constructor and before a test loads the lobby, which is when the scene
    // can still be edited.
    HomeLocksTest() {
        StandIns("3_ContentsView", {"52_CostumeShopView", "101_ZorpGameView"}, "StandInView");
        StandIns("5_PopupView", {"900_DailyQuestPopup"}, "StandInPopup");
    }
    // One row for each locked button. The threshold is a member function, asked on the view at
    // hand, and opens counts the openings, so that a popup and a view can be checked by the same
    // loop.
    struct Lock {
        const char* button;
        int (ContentsMainView::*threshold)() const;
        std::function<size_t()> opens;
    };
    std::vector<Lock> Locks() {
        return {{"15_DailyQuest", &ContentsMainView::dailyQuestLockLimitStoryNo,
                 [this] { return Popup(krov::UIPopupNo::kDailyQuestPopup)->openings.size(); }},
                {"30_CostumeShop", &ContentsMainView::costumeShopLockLimitStoryNo,
                 [this] { return static_cast<size_t>(StandIn(UIViewNo::kCostumeShopView)->opens); }},
                {"16_ZorpGame", &ContentsMainView::zorpGameLockLimitStoryNo,
                 [this] { return static_cast<size_t>(StandIn(UIViewNo::kZorpGameView)->opens); }}};
    }
    // Back on the home, with nothing open over it.
    void Home(ContentsMainView* home) {
        // A screen opened by the lock before would otherwise stand over the home when the next
        // button is clicked. The second of running time lets the closing and opening play out.
        if (krov::PopupBase* popup = krov::PopupBase::current()) popup->ClosePopup();
        home->OpenView();
        RunFor(1.0);
    }
};

TEST_F(HomeLocksTest, BelowItsThresholdEachLockToastsTheSubStoryWithTheFailureSoundAndFromItOpens) {
    // Makes mode 21 out of row 2 with a tier limit of 4, so the mini-game is locked at sub-story 3
    // and open at 4.
    CopySheetRow("240_BattleMode", 2, 21, {{"modeType", "21"}, {"battleModeTierLimit", "4"}});
    ContentsMainView* home = OpenHome();
    EXPECT_EQ(home->zorpGameLockLimitStoryNo(), 4) << "the mini-game's limit is its battle mode's";
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.button);
        const int threshold = (home->*lock.threshold)();
        // A lock without a table row answers -1. Asserting a positive threshold makes sure there
        // is a lock to test and that the progress one below it is not negative.
        ASSERT_GT(threshold, 0);
        toasts.clear();
        const int sounds = Plays("failure_sound");
        krov::StorageUser::instance().SetAvaliableSubStoryNo(threshold - 1);
        Click(std::string("200_WrappedUI/450_Bottom/") + lock.button);
        EXPECT_THAT(toasts, testing::ElementsAre("Clear " + krov::TableSubStory::GetSubStoryNameText(threshold) + " first"));
        StepClocks();
        EXPECT_EQ(Plays("failure_sound"), sounds + 1);
        EXPECT_EQ(lock.opens(), 0u);

        krov::StorageUser::instance().SetAvaliableSubStoryNo(threshold);
        Click(std::string("200_WrappedUI/450_Bottom/") + lock.button);
        EXPECT_EQ(lock.opens(), 1u) << "the lock holds only below the threshold";
        EXPECT_EQ(toasts.size(), 1u);
        Home(home);
    }
}

TEST_F(HomeLocksTest, WithoutTheInitRowOrAMiniGameRowNothingIsLocked) {
    // Only the header line is left, so the table loads but has no row to take the two thresholds
    // from.
    dataDir().Write("tabledata/902_InitTable.txt", "no\tdailyQuestActivationTier\tcostumeShopActivationTier\n");
    std::ifstream in(dataDir().path() + "/tabledata/240_BattleMode.txt");
    std::string modes;
    // Copies every line except the one for mode 21. The tab in the compared text keeps a longer
    // number that merely begins with 21.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("21\t", 0) != 0) modes += line + "\n";
    dataDir().Write("tabledata/240_BattleMode.txt", modes);
    ContentsMainView* home = OpenHome();
    krov::StorageUser::instance().SetAvaliableSubStoryNo(0);
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.button);
        // -1 stands for no lock: even progress 0 is not below it, so the clicks go through and no
        // toast appears.
        EXPECT_EQ((home->*lock.threshold)(), -1);
        Click(std::string("200_WrappedUI/450_Bottom/") + lock.button);
        EXPECT_EQ(lock.opens(), 1u);
        Home(home);
    }
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ContentsMainViewTest, TheLocksFollowTheProgressAndThePlusButtonsShowFromStep900) {
    ContentsMainView* home = OpenHome();
    const std::string bottom = "3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/";
    const int threshold = home->dailyQuestLockLimitStoryNo();
    // Progress one below the lock and step 899 one below the plus buttons put both conditions on
    // their closed side; further down each moves up by one and both open.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(threshold - 1);
    home->SetTutorialUI(899);
    EXPECT_TRUE(Find(bottom + "15_DailyQuest/Lock")->activeSelf());
    EXPECT_EQ(Find(bottom + "15_DailyQuest/Lock/Label")->GetComponent<engine::UILabel>()->text(),
              krov::TableSubStory::GetSubStoryNameText(threshold));
    EXPECT_FALSE(Find(bottom + "12_Kingdom/Lock")->activeSelf()) << "the kingdom lock is the tutorial's";
    EXPECT_FALSE(Find("0_FixedUI/100_Anchor/3_Bars/1_Gold/Bar/5_Plus")->activeSelf());

    krov::StorageUser::instance().SetAvaliableSubStoryNo(threshold);
    home->SetTutorialUI(900);
    EXPECT_FALSE(Find(bottom + "15_DailyQuest/Lock")->activeSelf());
    EXPECT_TRUE(Find("0_FixedUI/100_Anchor/3_Bars/1_Gold/Bar/5_Plus")->activeSelf());
}

TEST_F(ContentsMainViewTest, ALockWhoseSubStoryHasNoRowIsLoggedAndNamesNothing) {
    // Row 1 is copied onto itself with a threshold that no sub-story has, which keeps the lock on
    // while its name cannot be found.
    CopySheetRow("902_InitTable", 1, 1, {{"dailyQuestActivationTier", "99999"}});
    ContentsMainView* home = OpenHome();
    const std::string lock = "3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/15_DailyQuest/Lock";
    // The old text shows that the label is really overwritten with nothing, rather than never
    // written.
    Find(lock + "/Label")->GetComponent<engine::UILabel>()->SetText("stale");
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    engine::LogCapture log;
    home->SetTutorialUI(900);
    EXPECT_TRUE(Find(lock)->activeSelf());
    EXPECT_EQ(Find(lock + "/Label")->GetComponent<engine::UILabel>()->text(), "");
    EXPECT_TRUE(log.Contains("The key is not valid : 99999"));

    // A second capture keeps the toast's own lookup apart from the one made for the label, as both
    // log the same line. The toast has two spaces where the empty name went in.
    engine::LogCapture toastLog;
    Click("200_WrappedUI/450_Bottom/15_DailyQuest");
    EXPECT_THAT(toasts, testing::ElementsAre("Clear  first"));
    EXPECT_TRUE(toastLog.Contains("The key is not valid : 99999")) << "the toast asks for the name as well";
}

TEST_F(ContentsMainViewTest, ClosingTheBattleMenuOfATierWithoutARowIsLoggedAndEndsThere) {
    DropSheetRow("301_LadderTier", 3);
    ContentsMainView* home = OpenHome();
    Click("200_WrappedUI/450_Bottom/1_Play");
    // The tier changes only after the lobby and the menu are open, so the missing row is first met
    // while closing. The menu itself is closed before that lookup fails.
    me->SetTier(static_cast<krov::LadderTier>(3));
    engine::LogCapture log;
    EXPECT_THROW(home->OpenPagesClose(), krov::TableKeyError) << "the frame's handler boundary reports it";
    EXPECT_FALSE(Menu()->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 3"));
    EXPECT_FALSE(log.Contains("SetLobbyBackgroundPrefab")) << "the handler ends at the failing lookup";
}

TEST_F(ContentsMainViewTest, Step950OpensTheShippedNamePopupAsAFirstChangeWhoseFrameFollowsEachStep) {
    krov::RegisterLoginComponents();
    UseShippedData("UIPrefab/ChangeNamePopup.json");
    ContentsMainView* home = OpenHome();
    // Empty until the callback runs, so a callback that never came is not mistaken for one that
    // answered false.
    std::optional<bool> finished;
    home->ProcessTutorialAddtionalAction(950, false, {}, [&](bool isContinue) { finished = isContinue; });
    EXPECT_EQ(finished, false) << "the view took the step over";
    auto* popup = dynamic_cast<krov::ChangeNamePopup*>(krov::PopupBase::FindPopup(krov::UIPopupNo::kChangeNamePopup));
    ASSERT_TRUE(popup && popup->isOpen());
    const std::string root = "5_PopupView/600_ChangeNamePopup/";
    // Reads a widget's height under the popup, to compare the frame (0_Anchor) with the background
    // of the part on show.
    auto height = [&](const std::string& path) { return Find(root + path)->GetComponent<engine::UIWidget>()->height; };
    EXPECT_EQ(height("0_Anchor"), height("1_InputPart/0_Background"));
    ASSERT_NE(Find(root + "1_InputPart/2_LimitLabel")->GetComponent<engine::TweenScale>(), nullptr);

    // The order follows the player: type a name, have the change noticed, ask the server whether
    // it is free, and confirm only after the reply. Clearing the pending requests makes sure that
    // the reply goes to the name check.
    Find(root + "1_InputPart/1_NameInput")->GetComponent<engine::UIInput>()->SetValue("Newer");
    popup->NickInputChange();
    pending.clear();
    popup->CheckNickNameButtonClick();
    Answer("{}");
    ASSERT_TRUE(popup->isCheckNick());
    popup->OkButtonClick();
    EXPECT_EQ(popup->currentState(), krov::ChangeNamePopup::State::kConfirm);
    EXPECT_TRUE(Find(root + "2_ConfirmPart")->activeSelf());
    EXPECT_EQ(height("0_Anchor"), height("2_ConfirmPart/0_Background"));
    // The two parts differ in height. Without this the check before it would also pass for a frame
    // that never moved from the first part.
    EXPECT_NE(height("2_ConfirmPart/0_Background"), height("1_InputPart/0_Background"));
}

TEST_F(ContentsMainViewTest, ThePageLeftOpenReopensUnlessTheHighestTierChanged) {
    // The flag is static and outlives the scene. Setting it by hand stands for a menu page that
    // was open when the lobby was left.
    krov::BattleMenuPageBase::_isPageOpen = true;
    OpenHome();
    EXPECT_TRUE(Menu()->isOpen());
    EXPECT_FLOAT_EQ(MenusAlpha(), 0.0f);

    // The same flag with a changed tier: this time the home must neither reopen the page nor leave
    // the flag set.
    me->SetTier(krov::LadderTier::Show3);
    krov::BattleMenuPageBase::_isPageOpen = true;
    OpenHome();
    EXPECT_FALSE(Menu()->isOpen());
    EXPECT_FALSE(krov::BattleMenuPageBase::isPageOpen());
}

TEST_F(ContentsMainViewTest, TheBackKeyClosesTheBattleMenuPage) {
    ContentsMainView* home = OpenHome();
    EXPECT_FALSE(home->IsOpenPages());
    Click("200_WrappedUI/450_Bottom/1_Play");
    EXPECT_TRUE(home->IsOpenPages());
    home->OpenPagesClose();
    EXPECT_FALSE(Menu()->isOpen());
    EXPECT_FLOAT_EQ(MenusAlpha(), 1.0f);
}

TEST_F(ContentsMainViewTest, TheBackKeyCountsTheBoosterPackPageAsOpenButLeavesItOpen) {
    ContentsMainView* home = OpenHome();
    auto* booster = Find("3_ContentsView/99_ContentsMainView/7_BoosterPackPage")->GetComponent<krov::BoosterPackPage>();
    Click("200_WrappedUI/300_BottomLeft/5_BoosterPackPage");
    ASSERT_TRUE(booster->isOpen());
    EXPECT_TRUE(home->IsOpenPages());
    // The call closes other open pages, yet the pack page stays open and goes on counting as one.
    home->OpenPagesClose();
    EXPECT_TRUE(booster->isOpen());
    EXPECT_TRUE(home->IsOpenPages()) << "the back key offers no quit over the pack page";
}

TEST_F(ContentsMainViewTest, TheBackKeyClosesTheOpenChatBeforeTheBattleMenuPage) {
    UseShippedData("UIPrefab/ChattingView.json");
    ContentsMainView* home = OpenHome();
    krov::ChattingView* chat = krov::ChattingView::instance();
    ASSERT_NE(chat, nullptr);
    chat->OpenChattingView();
    EXPECT_TRUE(home->IsOpenPages()) << "an open chat is an open page: the back key offers no quit";
    Click("200_WrappedUI/450_Bottom/1_Play");
    // Chat and battle menu are both open now. One call closes one of them, so it takes two calls
    // to clear the home, the chat first.
    home->OpenPagesClose();
    EXPECT_FALSE(chat->isChattingOpen());
    EXPECT_TRUE(Menu()->isOpen()) << "the chat goes first";
    home->OpenPagesClose();
    EXPECT_FALSE(Menu()->isOpen());
    EXPECT_FALSE(home->IsOpenPages());
}

TEST_F(ContentsMainViewTest, TheRecordRoomsReplyHidesTheWatchMarkAndTheViewCarriesItsOwnGrantDirecting) {
    ContentsMainView* home = OpenHome();
    EXPECT_NE(home->gameObject().GetComponent<krov::ProductDirectingComponent>(), nullptr);
    engine::GameObject* mark = Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/1_WatchGame/NewMark");
    ASSERT_NE(mark, nullptr);
    // Turned on by hand, so that its disappearance can be put down to the reply. The recorded
    // paths and pending requests are cleared next, which leaves the click's own request as the
    // only one.
    mark->SetActive(true);
    paths.clear();
    pending.clear();
    Click("200_WrappedUI/200_TopRight/1_WatchGame");
    EXPECT_EQ(paths, std::vector<std::string>{"replay"});
    EXPECT_TRUE(mark->activeSelf()) << "until the reply";
    Answer("{}");
    EXPECT_FALSE(mark->activeSelf());
}

}  // namespace

namespace {

TEST_F(ContentsMainViewTest, AtStep949TheTutorialLeadsIntoTheDeckView) {
    krov::TutorialProcessInfo* tutorial = krov::TutorialProcessInfo::instance();
    tutorial->SetTutorialBaseData();
    // The step has to be set before the lobby loads, because the home picks its tutorial screen
    // while opening.
    tutorial->SetNormalTypeCurrentTutorialTableNo(949);
    OpenHome();
    EXPECT_EQ(StandIn(UIViewNo::kDeckView)->opens, 1);
    EXPECT_EQ(krov::ContentsUIBase::currentView()->viewNo(), UIViewNo::kDeckView);
    EXPECT_TRUE(Menu()->modes.empty());
}

}  // namespace

namespace {

TEST_F(ContentsMainViewTest, TheModeSelectionButtonOpensTheCardsAndACardOpensTheMenuOnItsMode) {
    krov::RegisterModeComponents();
    UseShippedData("UIPrefab/BattleModeSelectTrans.json");
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);  // a new player: training needs the first stage
    OpenHome();
    engine::GameObject* selection = Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/2_BattleModeSelectTrans");
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(selection->activeSelf());
    Click("200_WrappedUI/450_Bottom/BattleModeSelect");
    ASSERT_TRUE(selection->activeSelf());

    Click("200_WrappedUI/2_BattleModeSelectTrans/1_BattleModeParent/11_Training");
    ASSERT_FALSE(Menu()->modes.empty());
    EXPECT_EQ(Menu()->modes.back(), BattleModeType::Training);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("LastEnteredBattleMode7"), static_cast<int>(BattleModeType::Training));
    EXPECT_FLOAT_EQ(MenusAlpha(), 0.0f);
    auto* guide = Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/2_BattleModeSelectTrans/31_GuideUnitName")
                      ->GetComponent<engine::UILabel>();
    // A marker text: once it is gone, the panel must have drawn its cards again. Comparing with
    // the real text could not show this, as a redraw might write the same words.
    guide->SetText("as drawn");
    Menu()->ClosePage();
    EXPECT_FALSE(krov::BattleMenuPageBase::isPageOpen());
    EXPECT_FLOAT_EQ(MenusAlpha(), 1.0f) << "the home's own close handling";
    EXPECT_NE(guide->text(), "as drawn") << "the panel redraws its cards after the home's own handling";
    EXPECT_TRUE(selection->activeSelf());

    Click("200_WrappedUI/2_BattleModeSelectTrans/99_Close");
    EXPECT_FALSE(selection->activeSelf()) << "the home closes the selection";
    Click("200_WrappedUI/450_Bottom/BattleModeSelect");
    EXPECT_TRUE(selection->activeSelf()) << "and opens it again";
}

}  // namespace

namespace {

TEST_F(ContentsMainViewTest, OpeningCountsTheTrophyLossShopTurnsTheChatOnAndWaitsForTheOfferwall) {
    UseShippedData("UIPrefab/ChattingView.json");
    auto& user = krov::StorageUser::instance();
    // Puts the flag back to a first run, so that this opening has to set the count from the table.
    user.SetIsTrophyLoseEventShopActivateCountInitied(false);
    ContentsMainView* home = OpenHome();
    EXPECT_TRUE(user.isTrophyLoseEventShopActivateCountInitied());
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(),
              krov::TableInitTable::GetTrophyLoseEventShopActivationLimitCount(1));
    // A value that differs from the table's limit. If the second opening set the count again, the
    // 0 would be lost.
    user.SetTrophyLoseEventShopCount(0);
    // The number of running routines is the same before and after the second opening, so the old
    // ones end as the new ones start. Otherwise each return to the home would add another set.
    const size_t running = engine::Engine::Current().routines().ActiveCount();
    home->OpenView();
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 0) << "set once a run";
    EXPECT_EQ(engine::Engine::Current().routines().ActiveCount(), running)
        << "opened again, the view restarts its routines: one offerwall check, one popup chain";
    EXPECT_TRUE(Find("1_ChattingUI")->activeSelf());

    ASSERT_TRUE(home->isCheckingOfferwall());
    auto& offerwall = platform::OfferwallService::Current();
    offerwall.SetContentAvailable(krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME, true);
    offerwall.NotifyRequestSuccess(krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME);
    EXPECT_TRUE(home->isCheckingOfferwall()) << "until the next check";
    // The offerwall's success does not end the waiting by itself; the home notices it at its next
    // regular check, which falls within these 1.1 seconds.
    RunFor(1.1);
    EXPECT_FALSE(home->isCheckingOfferwall());
}

TEST_F(ContentsMainViewTest, ClosingStopsTheOfferwallCheckAndTurnsTheChatOff) {
    UseShippedData("UIPrefab/ChattingView.json");
    ContentsMainView* home = OpenHome();
    ASSERT_TRUE(home->isCheckingOfferwall());
    // Opening the deck view closes the home, and that is what has to end the check and hide the
    // chat.
    Click("200_WrappedUI/450_Bottom/11_DeckSetting");
    EXPECT_FALSE(home->isCheckingOfferwall());
    EXPECT_FALSE(Find("1_ChattingUI")->activeSelf());
}

// The mini-game view fades the lobby's music out as it opens; a player who
// leaves it before that fade is over comes back to the lobby's music.
TEST_F(ContentsMainViewTest, LeavingTheMiniGameViewDuringItsFadeBringsTheLobbyMusicBack) {
    const std::string lobbyTrack = krov::KROVUtil::GetLobbyBGMName();
    // The clip has to exist before the lobby loads, or there would be no lobby track to come back
    // to.
    AddClip("bgm/" + lobbyTrack, 60);
    krov::RegisterMiniGameComponents();
    for (const char* layout : {"ZorpGame/ZorpGameView.json", "ZorpGame/GlimmerfallPang.json"}) UseShippedData(layout);
    OpenHome();
    RunFor(1.5);
    krov::BGMController* bgm = krov::BGMController::instance();
    ASSERT_EQ(bgm->currentPlayingBGM(), lobbyTrack);
    krov::ContentsUIBase* miniGames = View(UIViewNo::kZorpGameView);
    ASSERT_NE(miniGames, nullptr);
    miniGames->OpenView();
    // Long enough for the mini-game's fade to have begun and too short for it to end, so the
    // return falls into the middle of it.
    RunFor(0.3);
    krov::BackButton::instance()->RunBackButton();
    ASSERT_TRUE(View(UIViewNo::kContentsMainView)->gameObject().activeSelf());
    RunFor(3);
    EXPECT_EQ(bgm->currentPlayingBGM(), lobbyTrack);
    ASSERT_TRUE(bgm->bgmSource()->isPlaying());
    EXPECT_EQ(bgm->bgmSource()->clip()->name(), lobbyTrack);
    // A track can be the right one and still play without sound after a broken-off fade, so the
    // volume is checked as well as the name.
    EXPECT_GT(bgm->bgmSource()->volume, 0);
}

TEST_F(ContentsMainViewTest, TheLeagueButtonOfTheMapInfoMenuNeedsALeagueSchedule) {
    ContentsMainView* home = OpenHome();
    const std::string menu = "3_ContentsView/99_ContentsMainView/52_MapInfoMenu";
    me->SetTier(krov::LadderTier::Show3);
    auto& leagues = krov::LeagueDataManager::instance();
    // The league data is a singleton; clearing it leaves neither a running nor a previous season,
    // and the locked button takes the place of the open one.
    leagues.ClearAllData();
    home->OpenMapInfoMenu();
    ASSERT_TRUE(Find(menu)->activeSelf());
    EXPECT_FALSE(Find(menu + "/2_LeagueInfo")->activeSelf());
    ASSERT_TRUE(Find(menu + "/12_LeagueInfoLock")->activeSelf());
    Click("52_MapInfoMenu/12_LeagueInfoLock");
    EXPECT_THAT(toasts, testing::ElementsAre("UI1257"));
    StepClocks();
    EXPECT_EQ(Plays("failure_sound"), 1);

    // Only a previous season is given, with no quests or rewards. That alone has to unlock the
    // button.
    leagues.SetLeaguePrevScheduleDataDictionay(krov::HTTPResponse::Parse(R"([{"no":6,"quests":[],"rewardLinks":[]}])"));
    home->OpenMapInfoMenu();
    EXPECT_TRUE(Find(menu + "/2_LeagueInfo")->activeSelf()) << "the previous season will do";
    EXPECT_FALSE(Find(menu + "/12_LeagueInfoLock")->activeSelf());
    Click("52_MapInfoMenu/2_LeagueInfo");
    EXPECT_FALSE(Find(menu)->activeSelf());
    EXPECT_EQ(toasts.size(), 1u);

    // The click on the league button has already closed the menu, so for this tier the call has to
    // leave it closed.
    me->SetTier(krov::LadderTier::Prologue);
    home->OpenMapInfoMenu();
    EXPECT_FALSE(Find(menu)->activeSelf()) << "below the second tier";
    leagues.ClearAllData();
}

TEST_F(ContentsMainViewTest, APopupNamedByAControlOpensFromTheShippedLayout) {
    krov::RegisterLoginComponents();
    UseShippedData("UIPrefab/AgeSelectPopup.json");
    OpenHome();
    Click("200_WrappedUI/200_TopRight/AgeSelect");
    engine::GameObject* age = Find("5_PopupView/800_AgeSelectPopup");
    ASSERT_NE(age, nullptr);
    EXPECT_TRUE(age->activeSelf());
    EXPECT_EQ(Find("5_PopupView/800_AgeSelectPopup/3_Age")->GetComponent<engine::UILabel>()->text(), "10");
}

// The home's own social button starts hidden and only opens the popup; the
// friends control of the layout opens it and asks for the list.
TEST_F(ContentsMainViewTest, TheFriendsControlOpensTheFriendsPopupAndAsksForTheList) {
    for (const char* path : {"UIPrefab/SocialPopup.json", "SimpleInfo/FriendSimpleInfo.json"}) UseShippedData(path);
    OpenHome();
    engine::GameObject* social = Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/3_Social");
    ASSERT_NE(social, nullptr);
    EXPECT_FALSE(social->activeSelf()) << "the home hides it as it starts";
    engine::GameObject* popup = Find("5_PopupView/71_SocialPopup");
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* control;
        std::vector<std::string> requests;
    };
    // Both controls open the same popup; they differ in the requests they send, none for the first
    // and "friend" for the second. The order matters, as the second one's request is still pending
    // when the list is answered after the loop.
    for (const Case& c : {Case{"3_Social", {}}, Case{"Friends", {"friend"}}}) {
        SCOPED_TRACE(c.control);
        // Closes the popup left by the round before, so that its being active below is the work of
        // this click.
        if (krov::PopupBase* open = krov::PopupBase::current()) open->ClosePopup();
        ASSERT_FALSE(popup->activeSelf());
        // The home hides this button when it starts, so it is shown again for the click.
        social->SetActive(true);
        paths.clear();
        pending.clear();
        Click(std::string("200_WrappedUI/200_TopRight/") + c.control);
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(paths, c.requests) << "the list is asked for by the control, not by the opening";
    }
    // One friend in the reply makes the count read "1", which ties the number to the list and not
    // to the opening.
    Answer(R"({"friends": [{"userNo": 8, "level": 3, "nick": "pal", "ladderPoint": 10, "kingdomNo": 0}]})");
    EXPECT_EQ(Find("5_PopupView/71_SocialPopup/1_OnlineCountParent/1_Count")->GetComponent<engine::UILabel>()->text(), "1");
}

TEST_F(ContentsMainViewTest, TheModeSoftTutorialsComeOnlyWhileTheirModeCanBeFought) {
    krov::RegisterStoryComponents();
    // The shown guides are kept in encrypted preferences, so the keys are set before the lobby
    // opens and a guide can be stored.
    krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
    UseShippedData("Guide/guide_deck.json");
    // Three active guides without limits that share one layout. They differ only in their number,
    // so which of them appears depends on whether its mode can be fought.
    dataDir().Write("tabledata/711_SoftTutorial.txt",
                    "no\tsoftTutorialSaveCondition\tlimitLeagueTier\tlimitTier\tguidePrefabPath\tactivate\n"
                    "38\t0\t0\t0\tGuide/guide_deck\t1\n50\t0\t0\t0\tGuide/guide_deck\t1\n70\t0\t0\t0\tGuide/guide_deck\t1\n");
    ContentsMainView* home = OpenHome();
    RunFor(0.2);
    // The entry chain waits for its coupon request; with an empty list it goes on to the guides.
    Answer(R"({"couponInfos": []})");
    RunFor(0.5);
    // The preference holds the numbers of the guides shown so far, separated by commas, with the
    // latest at the end.
    auto shown = [] { return krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_"); };
    EXPECT_THAT(shown(), testing::EndsWith("70")) << "the entry chain's guide: no win-card event and no world raid run";

    const int64_t nowMs = wallClock().UtcNowMs();
    // A raid that began an hour ago (3,600,000 ms) and ends in two hours (7,200,000 ms), so the
    // current time lies inside it.
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(
        R"([{"no":1,"startTime":")" + std::to_string(nowMs - 3'600'000) + R"(","endTime":")" +
        std::to_string(nowMs + 7'200'000) + R"(","quests":[],"rewardLinks":[]}])"));
    // The guide for 70 is still on screen, and an open popup holds the next one back. It is
    // destroyed and a frame passes before the next guide is asked for.
    for (auto* popup : engine().FindObjectsOfType<krov::SoftTutorialPopup>()) engine().Destroy(&popup->gameObject());
    Step();
    ASSERT_TRUE(home->ShowSoftTutorial());
    EXPECT_THAT(shown(), testing::EndsWith(",50")) << "the world raid runs";
    krov::WorldRaidDataManager::instance().ClearAllData();
}

TEST_F(ContentsMainViewTest, OptionsOpenTheLastShownOptionPopupFadingWithoutScale) {
    StandIns("5_PopupView", {"81_GameOptionSettingPopup", "82_GameOptionAccountPopup"}, "StandInPopup");
    OpenHome();
    for (krov::UIPopupNo no : {krov::UIPopupNo::kGameAccountOptionPopup, krov::UIPopupNo::kGameSettingOptionPopup}) {
        SCOPED_TRACE(static_cast<int>(no));
        // The option button opens whichever popup this static setting names, so each round names
        // another one and expects that one.
        krov::GameOptionSettingPopup::SetCurrentOptionPopup(no);
        Click("200_WrappedUI/200_TopRight/4_Option");
        ASSERT_NE(Popup(no), nullptr);
        // Exactly one opening: not independent, with a fade and without a scale.
        EXPECT_THAT(Popup(no)->openings, testing::ElementsAre(std::array{false, true, false}));
        Popup(no)->ClosePopup();
    }
}

TEST_F(ContentsMainViewTest, TheEventShopPopupRemembersTheLobbyDayItOpenedOn) {
    StandIns("5_PopupView", {"701_EventShopPopup"}, "StandInPopup");
    ContentsMainView* home = OpenHome();
    // 2027-01-15 12:00 UTC on the lobby server.
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, "1800014400000");
    // The server time is set after the lobby has loaded, so the day stored is the one at this
    // opening and not the one at the start.
    home->OpenEventShopPopup();
    EXPECT_THAT(Popup(krov::UIPopupNo::kEventShopPopup)->openings, testing::ElementsAre(std::array{false, true, true}));
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("eventShopOpenDay7"), 15);
}

// The day is stored with the opening, so that the entry chain holds the shop
// back that day, also when the scene carries no event shop.
TEST_F(ContentsMainViewTest, WithoutTheEventShopPopupTheDayIsStoredAllTheSame) {
    EditLobbyScene([](nlohmann::ordered_json& scene) {
        for (auto& child : scene["children"])
            if (child["name"] == "5_PopupView") {
                auto& popups = child["children"];
                for (auto it = popups.begin(); it != popups.end(); ++it)
                    if ((*it)["name"] == "701_EventShopPopup") {
                        // Erasing invalidates the iterator, so the loop has to end right here.
                        popups.erase(it);
                        break;
                    }
            }
    });
    ContentsMainView* home = OpenHome();
    // Makes sure that the popup is really gone; otherwise the stored day would prove nothing about
    // a scene without it.
    ASSERT_EQ(krov::PopupBase::FindPopup(krov::UIPopupNo::kEventShopPopup), nullptr);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, "1800014400000");
    home->OpenEventShopPopup();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("eventShopOpenDay7"), 15);
}

// The wealth the offerwall paid, applied at once.
class AppliedWealth : public krov::UserWealthRequest {
public:
    // Runs the callback within the call itself, so no server reply is needed before the reward is
    // shown.
    void RequestUserWealthInfo(std::function<void()> applied) override { applied(); }
};

TEST_F(ContentsMainViewTest, TheOfferwallsRewardFliesTheCandyItPaidToTheCandyBar) {
    // The installed request is shared by the program, which is why the test takes it out again at
    // its end.
    krov::UserWealthRequest::Install(std::make_shared<AppliedWealth>());
    OpenHome();
    auto& offerwall = platform::OfferwallService::Current();
    const std::string placement = krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME;
    offerwall.SetContentAvailable(placement, true);
    offerwall.NotifyRequestSuccess(placement);
    krov::FixedUI* topBar = krov::FixedUI::instance();
    ASSERT_NE(topBar, nullptr);
    // Gathers the texts of the value labels now on show in the top bar. The pool also keeps idle
    // labels, and those are left out by their active flag.
    auto labels = [topBar] {
        std::vector<std::string> texts;
        for (auto* label : topBar->directingPool()->deltaValueDirectionObjectList())
            if (label->gameObject().activeSelf()) texts.push_back(label->gameObject().GetComponent<engine::UILabel>()->text());
        return texts;
    };
    Find("3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/12_Offerwall")->SetActive(true);
    Click("200_WrappedUI/200_TopRight/12_Offerwall");
    // The candy rises by 9 between the click and the closing of the offerwall, so the difference
    // found at the closing is what should fly up as "+9".
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy,
                                                krov::StorageUser::instance().GetUserWealthQuantity(krov::WealthType::Candy) + 9);
    Step(0.001);
    EXPECT_TRUE(labels().empty()) << "nothing before the offerwall closes";
    offerwall.NotifyContentDismiss(placement);
    Step(0.001);
    EXPECT_THAT(labels(), testing::ElementsAre("+9")) << "the candy only";
    krov::UserWealthRequest::Install(nullptr);
}

TEST_F(ContentsMainViewTest, ATierChangeSwitchesTheLobbyWithTheMapSoundOnceAndTheKeptCardStandsInIt) {
    dataDir().Write("effectsound/map_change_sound.clip", "length=1");
    // Saved before the lobby opens, because the lobby chooses the card it shows while loading.
    krov::QVPlayerPrefs::SetInt("SaveUnitTableNo_7", 101);
    ContentsMainView* home = OpenHome();
    krov::LobbyMain* lobby = krov::LobbyMain::instance();
    ASSERT_NE(lobby->lobbyCurrentCardTableData(), nullptr);
    EXPECT_EQ(lobby->lobbyCurrentCardTableData()->no(), 101) << "the card chosen in the card information popup";
    // The opening may already have played the sound, so later counts are compared with this one
    // and not with zero.
    const int opening = Plays("map_change_sound");

    me->SetTier(krov::LadderTier::Show3);
    // Changing the player's tier does not touch the lobby by itself; the refresh compares it with
    // the lobby's own and makes the switch.
    home->RefreshLobbyData();
    StepClocks();
    EXPECT_EQ(lobby->curTier(), krov::LadderTier::Show3);
    EXPECT_EQ(Plays("map_change_sound"), opening + 1);
    home->RefreshLobbyData();
    StepClocks();
    EXPECT_EQ(Plays("map_change_sound"), opening + 1) << "the same tier again changes nothing";
}

// The home's tutorial routing on the shipped sections (the greeting's section
// at 901) with a normal track that runs to 9999, so that every step the home
// does not take over starts a section: seen in the process's complaint that
// the sample track has no row for it (its rows stop at 915, here without
// the naming step 950, and start again at 2069). Cards 42 and 32 are in the
// card table.
class HomeTutorialRoutingTest : public ContentsMainViewTest {
protected:
    HomeTutorialRoutingTest() {
        CopySheetRow("701_TutorialControl", 8, 8, {{"table702StartNo", "9999"}});
        DropSheetRow("702_Tutorial", 950);
        CopySheetRow("51_Card", 101, 42, {});
        CopySheetRow("51_Card", 101, 32, {});
        StandIns("3_ContentsView", {"52_CostumeShopView"}, "StandInView");
        // Comes last, after the edits to the sheets and the scene, so that the next read sees all
        // of them.
        Reload();
    }
    // The tutorial sheets are read when the fixture starts: read them anew.
    static void Reload() {
        // The sheets are held as loaded files, as table singletons and as lists derived from them.
        // All three are dropped, as one left behind could still give the old rows.
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }
    krov::TutorialProcessInfo* Tutorial() {
        // Starts from an empty tutorial process, so that nothing from the lobby's opening carries
        // over. The tests call it after OpenHome for that reason.
        krov::TutorialProcessInfo* tutorial = krov::TutorialProcessInfo::instance();
        tutorial->ClearData();
        return tutorial;
    }
    // The current deck holds one card of the given table row.
    void DeckHolds(int cardTableNo) {
        // The deck lists card numbers and not table rows. For row 42 the deck holds card 7042, and
        // the card record stored below ties 7042 back to row 42; without that record the row could
        // not be found from the deck.
        const uint64_t cardNo = 7000 + static_cast<uint64_t>(cardTableNo);
        krov::DeckDataMap decks;
        decks.Add(1, std::make_shared<krov::OutGameDeckData>(1, std::vector<uint64_t>{cardNo}));
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, decks, nullptr, ""));
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(cardNo, cardTableNo, 1, 1, 0, 0, 0, 0),
                                                  false);
    }
    // The line logged when a section has no row. It carries the number, so it shows which section
    // the home tried to start.
    static std::string Started(int tableNo) {
        return "StartTutorial, tutorialTableData is null. tableNo= " + std::to_string(tableNo);
    }
};

TEST_F(HomeTutorialRoutingTest, EachStepLeadsToItsScreenOrStartsItsSection) {
    ContentsMainView* home = OpenHome();
    krov::TutorialProcessInfo* tutorial = Tutorial();
    // Checks that the edited control sheet is the one in use: with a shorter track, high steps
    // could end without starting a section.
    ASSERT_EQ(tutorial->GetTutorialProcessComponent(krov::TutorialProcessInfo::TutorialPlayType::kNormal)
                  ->endTutorialTableNo(),
              9999);
    // Where a step should lead: to one of three screens, or to a tutorial section.
    enum class Goes { Story, Deck, CostumeShop, Section };
    // The current step, the table row of the card in the deck, the next step handed to the call,
    // the goal, and the section's number, which is 0 and not read when the goal is a screen.
    struct Case {
        int current;
        int cardInDeck;
        int next;
        Goes goes;
        int section;
    };
    // The card in the deck can move a step on: at 1221 card 101 starts section 1221, while card 42
    // goes on to 1227. The next step counts only in places: 1350 decides the outcome at 2000, but
    // at 500 a next step of 1358 still leads to Story.
    const Case cases[] = {
        {0, 101, 0, Goes::Story, 0},        {900, 101, 0, Goes::Story, 0},
        {903, 101, 0, Goes::Deck, 0},
        {949, 101, 0, Goes::Deck, 0},       {950, 101, 0, Goes::Section, 950},
        {1199, 101, 0, Goes::Story, 0},     {1220, 101, 0, Goes::Story, 0},
        {1221, 101, 0, Goes::Section, 1221}, {1221, 42, 0, Goes::Section, 1227},
        {1224, 42, 0, Goes::Deck, 0},       {1224, 101, 0, Goes::Deck, 0},
        {1226, 101, 0, Goes::Section, 1227}, {1226, 42, 0, Goes::Section, 1227},
        {1227, 101, 0, Goes::Section, 1227}, {1299, 101, 0, Goes::Story, 0},
        {1316, 101, 0, Goes::Section, 1316}, {1316, 32, 0, Goes::Section, 1322},
        {1318, 32, 0, Goes::Deck, 0},       {1321, 101, 0, Goes::Section, 1322},
        {1321, 32, 0, Goes::Section, 1322}, {1351, 101, 0, Goes::CostumeShop, 0},
        {1357, 101, 0, Goes::CostumeShop, 0}, {1358, 101, 0, Goes::Section, 1360},
        {1359, 101, 1358, Goes::Section, 1360}, {1361, 101, 0, Goes::Deck, 0},
        {1399, 101, 0, Goes::Deck, 0},      {1400, 101, 0, Goes::Section, 1400},
        {2000, 101, 1350, Goes::Section, 1350}, {500, 101, 1358, Goes::Story, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ", card " << c.cardInDeck << ", next " << c.next);
        tutorial->SetNormalTypeCurrentTutorialTableNo(c.current);
        DeckHolds(c.cardInDeck);
        const size_t menus = Menu()->modes.size();
        const int decks = StandIn(UIViewNo::kDeckView)->opens;
        const int costumes = StandIn(UIViewNo::kCostumeShopView)->opens;
        engine::LogCapture log;
        home->ShowTutorialMainView(c.next);
        EXPECT_EQ(Menu()->modes.size(), menus + (c.goes == Goes::Story ? 1 : 0));
        if (c.goes == Goes::Story) {
            EXPECT_EQ(Menu()->modes.back(), BattleModeType::Story);
        }
        EXPECT_EQ(StandIn(UIViewNo::kDeckView)->opens, decks + (c.goes == Goes::Deck ? 1 : 0));
        EXPECT_EQ(StandIn(UIViewNo::kCostumeShopView)->opens, costumes + (c.goes == Goes::CostumeShop ? 1 : 0));
        // Checked in both directions: a step that leads to a screen must not start a section as
        // well.
        EXPECT_EQ(log.Contains("StartTutorial"), c.goes == Goes::Section);
        if (c.goes == Goes::Section) {
            EXPECT_TRUE(log.Contains(Started(c.section)));
        }
        // The missing row keeps the section from playing, so the next case starts with an idle
        // tutorial.
        EXPECT_FALSE(tutorial->isPlayTutorial());
    }
}

TEST_F(HomeTutorialRoutingTest, WithoutTheGreetingsSectionNoStepLeadsToTheStoryMode) {
    std::ifstream in(dataDir().path() + "/tabledata/701_TutorialControl.txt");
    std::string text;
    // Leaves out the row that starts with 6 and 26, the greeting's section, and keeps the rest of
    // the sheet as it was.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("6\t26\t", 0) != 0) text += line + "\n";
    dataDir().Write("tabledata/701_TutorialControl.txt", text);
    // The fixture has already read the sheets once, so without this the removed row would still be
    // in use.
    Reload();
    ContentsMainView* home = OpenHome();
    krov::TutorialProcessInfo* tutorial = Tutorial();
    // With the greeting's section in place, step 0 leads to Story. Without it both steps go on to
    // start a section under their own number.
    for (int current : {0, 500}) {
        SCOPED_TRACE(current);
        tutorial->SetNormalTypeCurrentTutorialTableNo(current);
        engine::LogCapture log;
        home->ShowTutorialMainView(0);
        EXPECT_TRUE(Menu()->modes.empty());
        EXPECT_TRUE(log.Contains(Started(current)));
    }
}

TEST_F(HomeTutorialRoutingTest, TheStepsTheHomeTakesOverOpenTheirScreens) {
    ContentsMainView* home = OpenHome();
    enum class Opens { Nothing, Deck, Kingdom, Story, CostumeShop };
    // A step's number is enough to choose the screen here, with no deck or next step involved. The
    // last row holds steps that the home leaves alone, some of them neighbours of steps that it
    // takes.
    const std::pair<int, Opens> cases[] = {
        {902, Opens::Deck},    {1221, Opens::Deck},  {1316, Opens::Deck},        {1360, Opens::Deck},
        {1007, Opens::Kingdom}, {1227, Opens::Story}, {1322, Opens::Story},      {1350, Opens::CostumeShop},
        {901, Opens::Nothing}, {903, Opens::Nothing}, {1226, Opens::Nothing},    {1358, Opens::Nothing},
    };
    for (auto [tableNo, opens] : cases) {
        SCOPED_TRACE(tableNo);
        const size_t menus = Menu()->modes.size();
        const int decks = StandIn(UIViewNo::kDeckView)->opens;
        const int kingdoms = StandIn(UIViewNo::kKingdomView)->opens;
        const int costumes = StandIn(UIViewNo::kCostumeShopView)->opens;
        // A list rather than a flag, so that a callback that runs twice is caught too.
        std::vector<bool> finished;
        home->ProcessTutorialAddtionalAction(tableNo, true, {}, [&](bool isContinue) { finished.push_back(isContinue); });
        EXPECT_THAT(finished, testing::ElementsAre(opens == Opens::Nothing)) << "once, false when the home took over";
        EXPECT_EQ(StandIn(UIViewNo::kDeckView)->opens, decks + (opens == Opens::Deck ? 1 : 0));
        EXPECT_EQ(StandIn(UIViewNo::kKingdomView)->opens, kingdoms + (opens == Opens::Kingdom ? 1 : 0));
        EXPECT_EQ(Menu()->modes.size(), menus + (opens == Opens::Story ? 1 : 0));
        if (opens == Opens::Story) {
            EXPECT_EQ(Menu()->modes.back(), BattleModeType::Story);
        }
        EXPECT_EQ(StandIn(UIViewNo::kCostumeShopView)->opens, costumes + (opens == Opens::CostumeShop ? 1 : 0));
    }
}

TEST_F(ContentsMainViewTest, Step950AfterARenameOpensNoNamePopupButStillTakesTheStep) {
    krov::RegisterLoginComponents();
    UseShippedData("UIPrefab/ChangeNamePopup.json");
    ContentsMainView* home = OpenHome();
    // One rename already made is what sets this apart from the first change, for which step 950
    // opens the popup.
    krov::StorageUser::instance().SetNicknameChangeCount(1);
    std::vector<bool> finished;
    home->ProcessTutorialAddtionalAction(950, false, {}, [&](bool isContinue) { finished.push_back(isContinue); });
    // The step is taken over even so: false tells the tutorial not to carry on by itself.
    EXPECT_THAT(finished, testing::ElementsAre(false));
    auto* popup = krov::PopupBase::FindPopup(krov::UIPopupNo::kChangeNamePopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(ContentsMainViewTest, NoSoftTutorialComesOverAnOpenPopupOrTheBattleMenuAndTheFirstComesAfter) {
    krov::RegisterStoryComponents();
    krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
    UseShippedData("Guide/guide_deck.json");
    // Two active guides, 10 and 70, so that after the first has been shown there is still one that
    // an open menu can hold back.
    dataDir().Write("tabledata/711_SoftTutorial.txt",
                    "no\tsoftTutorialSaveCondition\tlimitLeagueTier\tlimitTier\tguidePrefabPath\tactivate\n"
                    "10\t0\t0\t0\tGuide/guide_deck\t1\n70\t0\t0\t0\tGuide/guide_deck\t1\n");
    StandIns("5_PopupView", {"81_GameOptionSettingPopup"}, "StandInPopup");
    ContentsMainView* home = OpenHome();
    auto shown = [] { return krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_"); };
    const std::string before = shown();
    // The number must not be there yet, or finding it at the end later on would not show that this
    // call added it.
    ASSERT_EQ(before.find("10"), std::string::npos) << "the entry chain has not reached its guides yet";

    // With a popup open both ways in are tried, the direct call and the tutorial check, and
    // neither may add to the stored list.
    Popup(krov::UIPopupNo::kGameSettingOptionPopup)->OpenPopup(false, false, false);
    EXPECT_FALSE(home->ShowSoftTutorial());
    home->ShowTutorialCheck(0);
    EXPECT_EQ(shown(), before);
    Popup(krov::UIPopupNo::kGameSettingOptionPopup)->ClosePopup();
    ASSERT_TRUE(home->ShowSoftTutorial());
    EXPECT_THAT(shown(), testing::EndsWith("10")) << "the deck's guide before the daily quests'";
    // Removes the guide just shown, so that from here on only the battle menu can be the reason
    // for holding back guide 70.
    for (auto* popup : engine().FindObjectsOfType<krov::SoftTutorialPopup>()) engine().Destroy(&popup->gameObject());
    Step();

    Click("200_WrappedUI/450_Bottom/1_Play");
    ASSERT_TRUE(Menu()->isOpen());
    EXPECT_FALSE(home->ShowSoftTutorial());
    home->ShowTutorialCheck(0);
    EXPECT_THAT(shown(), testing::EndsWith("10")) << "the open battle menu holds the next guide back";
}

}  // namespace
