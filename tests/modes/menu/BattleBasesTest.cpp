/*
 * Exercises the training mode's panel and battle button on the fixture's battle menu page,
 * together with the reward row, the lock, the streak badge and the comment overlay after a first
 * battle. The tests share the page's training panel and button, or build small object trees by
 * hand where the shipped layout would hide the case. A press on the play button goes through the
 * page to the fixture's request sender, which records the path and holds the reply handler; the
 * battle is stored and the scene chosen when a test calls Answer. Tests that edit a sheet must
 * reload the page afterwards, because loaded tables are kept.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "framework/BackButton.h"
#include "framework/EffectAudioController.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LayoutMisses.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/CommentAfterFirstBattle.h"
#include "modes/training/TrainingMode.h"
#include "state/StorageBattle.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "widgets/DisplayWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;

class BattleBasesTest : public modestest::BattleMenuFixture {
protected:
    // Scenes are registered from the enum, without its None and Count markers, so the tests can
    // follow a change to a scene such as SingleInGame. The page is then opened on training, which
    // makes its current panel the training one. A missing panel leaves the button null instead of
    // crashing here, so tests that need the button assert it first.
    BattleBasesTest() {
        for (const auto& entry : krov::EnumEntries<krov::SceneList>())
            if (entry.value != krov::SceneList::None && entry.value != krov::SceneList::Count)
                engine().RegisterScene({krov::ToInt(entry.value), std::string(entry.name), {}, {}});
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
        panel = page->currentPanel();
        button = panel ? panel->battleButtonBase() : nullptr;
    }
    // The path is relative to the training button and is looked up from the current page at each
    // call, so it also works after ReloadPage.
    engine::GameObject* ButtonPart(const std::string& path) {
        return Find("11_BattleMenuPageModeDetailParent/11_Training/1_BattleButton/" + path);
    }

    // Both pointers are taken once, in the constructor. ReloadPage replaces only the fixture's
    // page, so a test that reloads has to go through Find or the new page and not through these.
    krov::BattleMenuPageModeDetailComponentBase* panel = nullptr;
    krov::BattleButtonBase* button = nullptr;
};

TEST_F(BattleBasesTest, ASecondSetUpIsRefusedAndChangesNothing) {
    ASSERT_TRUE(button);
    EXPECT_FALSE(panel->Initialize(nullptr, nullptr, nullptr, {}));
    // Trophy differs from the mode the button already has, so a second set-up that got through
    // would show in the next check.
    EXPECT_FALSE(button->Initialize(nullptr, BattleModeType::Trophy));
    EXPECT_EQ(button->battleModeType(), BattleModeType::Training);
    EXPECT_NE(button->battleModeStageCustomTableData(), nullptr);
    auto* addon = engine::GameObject::Create("Addon")->AddComponent<krov::BattleMenuPageCenterAddonBase>();
    EXPECT_TRUE(addon->Initialize());
    EXPECT_FALSE(addon->Initialize());
}

TEST_F(BattleBasesTest, TheStoryLimitLocksBelowItAndANoRuleModeNeverLocks) {
    ASSERT_TRUE(button);
    const int limit = button->currentBattleButtonLimitStory();
    // The limit itself is already enough: with a limit of N, N available opens the button and N -
    // 1 locks it. Both sides are tried so that a shift of the comparison by one is caught.
    for (auto [available, locked] : {std::pair{limit, false}, {limit - 1, true}}) {
        krov::StorageUser::instance().SetAvaliableSubStoryNo(available);
        // IsLock answers from the stored progress, while the lock and the grey background change
        // when the UI is set again, so this call must come between the new progress and the checks
        // of the parts.
        panel->SetUI();
        EXPECT_EQ(button->IsLock(), locked) << available;
        EXPECT_EQ(ButtonPart("2_Lock")->activeSelf(), locked);
        EXPECT_EQ(ButtonPart("1_DisableBackground")->activeSelf(), locked);
    }
    button->SetCurrentBattleModeType(BattleModeType::KingdomTeamBattle);
    EXPECT_EQ(button->currentBattleButtonLimitStory(), -1);
    // The limit of -1 means no rule and is not a threshold. Compared as a number, -100 would be
    // below -1 and the button would lock.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(-100);
    EXPECT_FALSE(button->IsLock());
    button->SetUI();
    EXPECT_EQ(ButtonPart("2_Lock/1_Label")->GetComponent<engine::UILabel>()->text(), "");
}

TEST_F(BattleBasesTest, TheBadgeHidesAtNoStreakAndTheRewardsShowAsManyAsBothHave) {
    // A button with just a badge and a grey background is built by hand, so the streak's
    // visibility depends on nothing else in the page. The parts are in place before the button is
    // initialized.
    engine::GameObject* object = engine::GameObject::Create("Button");
    engine::GameObject* badge = engine::GameObject::Create("3_Streak");
    badge->SetParent(object);
    engine::GameObject* greyed = engine::GameObject::Create("1_DisableBackground");
    greyed->SetParent(object);
    auto* streak = badge->AddComponent<krov::WinningStreakUIComponent>();
    auto* bare = object->AddComponent<krov::BattleButtonTraining>();
    ASSERT_TRUE(bare->Initialize(nullptr, BattleModeType::Training));
    // The badge is switched on first, so that finding it hidden shows that a count of 0 hides it,
    // and not that it was never shown.
    streak->SetActive(true);
    bare->SetWinningStreakCount(0);
    EXPECT_FALSE(badge->activeSelf());
    // Any streak stays hidden while the button is greyed.
    for (auto [isGreyed, shown] : {std::pair{true, false}, {false, true}}) {
        greyed->SetActive(isGreyed);
        bare->SetWinningStreakCount(4);
        EXPECT_EQ(badge->activeSelf(), shown) << isGreyed;
    }

    auto* rewards = ButtonPart("10_Reward")->GetComponent<krov::BattleButtonBaseRewardComponent>();
    // The reward row takes its mode as an argument, so the ladder's pictures can be shown in
    // training's layout.
    rewards->SetRewardList(BattleModeType::Ladder);
    const auto& images = krov::TableBattleMode::GetData(1)->battleRewardImageList();
    ASSERT_EQ(images.size(), 2u) << "three sprites in the layout, two pictures in the table";
    std::vector<std::string> shown;
    // Collecting the active sprites in grid order checks count, order and names at once: a third
    // sprite left on would make this list longer than the table's two pictures.
    for (engine::GameObject* sprite : ButtonPart("10_Reward/1_Grid")->children())
        if (sprite->activeSelf()) shown.push_back(sprite->GetComponent<engine::UISprite>()->spriteName);
    EXPECT_EQ(shown, images);
}

// The win-card row given five pictures: a grid of five sprites shows the
// ladder's two, a grid of three shows three of the five.
TEST_F(BattleBasesTest, TheRewardGridShowsAsManyPicturesAsBothTheRowAndItsSpritesHave) {
    // Row 2 is the one the Plunder case below reads. Its cells 26 to 30 receive picture_1 to
    // picture_5, and the reload after the edit is what makes the tables read them.
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& cells) {
        if (cells[0] != "2") return;
        for (int i = 0; i < 5; ++i) cells[26 + i] = "picture_" + std::to_string(i + 1);
    });
    ReloadPage();
    struct Case {
        int sprites;
        BattleModeType mode;
        std::vector<std::string> shown;
    };
    // The number shown is the smaller of the two counts: 5 sprites and 2 pictures give 2, 3
    // sprites and 5 pictures give 3. Neither surplus sprites nor surplus pictures may break the
    // row.
    for (const Case& c : {Case{5, BattleModeType::Ladder, {"reward_gold", "reward_pack"}},
                          Case{3, BattleModeType::Plunder, {"picture_1", "picture_2", "picture_3"}}}) {
        engine::GameObject* object = engine::GameObject::Create("10_Reward");
        engine::GameObject* grid = engine::GameObject::Create("1_Grid");
        grid->SetParent(object);
        grid->AddComponent<engine::UIGrid>();
        for (int i = 1; i <= c.sprites; ++i) {
            engine::GameObject* sprite = engine::GameObject::Create(std::to_string(i) + "_Reward");
            sprite->SetParent(grid);
            sprite->AddComponent<engine::UISprite>();
        }
        auto* rewards = object->AddComponent<krov::BattleButtonBaseRewardComponent>();
        // The sprites are all in the grid before this call, and the component stands outside the
        // page, so the test has to set it up itself.
        rewards->Initilaize();
        rewards->SetRewardList(c.mode);
        std::vector<std::string> shown;
        for (engine::GameObject* sprite : grid->children())
            if (sprite->activeSelf()) shown.push_back(sprite->GetComponent<engine::UISprite>()->spriteName);
        EXPECT_EQ(shown, c.shown) << c.sprites << " sprites";
        // Some sprites are showing at this point, so the check that none is active afterwards
        // tests the hiding itself.
        rewards->DisableRewardList();
        const std::vector<engine::GameObject*> sprites = grid->children();
        EXPECT_TRUE(std::none_of(sprites.begin(), sprites.end(),
                                 [](engine::GameObject* sprite) { return sprite->activeSelf(); }));
    }
}

TEST_F(BattleBasesTest, APanelWithoutANameAndAButtonWithoutABadgeWorkWithoutALayoutMiss) {
    std::vector<std::string> misses;
    // The collector is global and writes to a local vector by reference. It has to be removed
    // before the test returns, or a later miss would write to a vector that no longer exists.
    krov::LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    engine::GameObject* object = engine::GameObject::Create("11_Training");
    engine::GameObject* buttonObject = engine::GameObject::Create("1_BattleButton");
    buttonObject->SetParent(object);
    for (const char* part : {"1_DisableBackground", "2_Lock"}) engine::GameObject::Create(part)->SetParent(buttonObject);
    auto* bare = buttonObject->AddComponent<krov::BattleButtonTraining>();
    auto* namelessPanel = object->AddComponent<krov::BattleMenuPageModeDetailComponentTraining>();
    EXPECT_TRUE(namelessPanel->Initialize(nullptr, nullptr, nullptr, {}));
    EXPECT_EQ(namelessPanel->battleModeName(), nullptr);
    EXPECT_EQ(namelessPanel->battleButtonBase(), bare);
    namelessPanel->SetUI();
    bare->SetWinningStreakCount(3);
    // Only misses about the name, its shadow and the badge count here; this bare tree may lack
    // other parts. The space after the digit keeps a number such as 30 from matching as part 3.
    EXPECT_EQ(std::count_if(misses.begin(), misses.end(),
                            [](const std::string& miss) { return miss.find("Shadow") != std::string::npos ||
                                                                 miss.find("part 0 ") != std::string::npos ||
                                                                 miss.find("part 3 ") != std::string::npos; }),
              0)
        << (misses.empty() ? "" : misses.front());

    // A name without its "Shadow" child is a broken layout.
    engine::GameObject* named = engine::GameObject::Create("11_Training");
    engine::GameObject::Create("0_BattleModeName")->SetParent(named);
    engine::GameObject::Create("1_BattleButton")->SetParent(named);
    named->Find("1_BattleButton")->AddComponent<krov::BattleButtonTraining>();
    // The misses of the first panel are dropped, so the count of exactly one below belongs to the
    // named panel alone.
    misses.clear();
    named->AddComponent<krov::BattleMenuPageModeDetailComponentTraining>()->Initialize(nullptr, nullptr, nullptr, {});
    EXPECT_EQ(std::count_if(misses.begin(), misses.end(),
                            [](const std::string& miss) { return miss.find("Shadow") != std::string::npos; }),
              1);
    krov::LayoutMisses::SetCollector(nullptr);
}

// A panel whose subclass forgets to name its mode.
class PanelWithoutAMode : public krov::BattleMenuPageModeDetailComponentBase {
protected:
    // Leaving the mode unset keeps it at NONE, the state in which Initialize refuses.
    void SetBattleModeType() override {}
    void BattleButtonProcessPlayBattle() override {}
};

TEST_F(BattleBasesTest, APanelThatNamesNoModeIsNotSetUpAndSaysSoAsInformation) {
    engine::GameObject* object = engine::GameObject::Create("0_Broken");
    engine::GameObject::Create("1_BattleButton")->SetParent(object);
    auto* broken = object->AddComponent<PanelWithoutAMode>();
    // The capture has to exist before Initialize runs, since the line is logged during that call.
    // Checking both levels pins the message as information and not as an error.
    engine::LogCapture log;
    EXPECT_FALSE(broken->Initialize(nullptr, nullptr, nullptr, {}));
    const std::string line =
        "[BattleMenuPageModeDetailComponent] Initialize, _battleModeType is NONE. Need to setup before call initialize.";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, line));
    EXPECT_EQ(broken->battleButtonBase(), nullptr) << "nothing of the panel is read";
}

// A panel of a mode the battle-mode table has no row for: the name labels
// are emptied, not left with an earlier text.
class PanelOfAModeWithoutARow : public krov::BattleMenuPageModeDetailComponentBase {
protected:
    void SetBattleModeType() override { _battleButtonBattleModeType = BattleModeType::KingdomTeamBattle; }
    void BattleButtonProcessPlayBattle() override {}
};

TEST_F(BattleBasesTest, APanelWhoseModeHasNoTableRowShowsAnEmptyName) {
    // The test rests on this mode having no row. If one were added to the table, the test would
    // stop here instead of failing on the label texts.
    ASSERT_EQ(krov::TableBattleMode::GetDataByType(BattleModeType::KingdomTeamBattle), nullptr);
    engine::GameObject* object = engine::GameObject::Create("9_Kingdom");
    const auto child = [](engine::GameObject* parent, const char* name) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->SetParent(parent);
        return made;
    };
    engine::GameObject* name = child(object, "0_BattleModeName");
    std::vector<engine::UILabel*> labels{name->AddComponent<engine::UILabel>(),
                                         child(name, "Shadow")->AddComponent<engine::UILabel>()};
    // Both the name and its shadow start with a text, so a label that is merely skipped would
    // still read "earlier" and fail.
    for (engine::UILabel* label : labels) label->SetText("earlier");
    child(object, "1_BattleButton")->AddComponent<krov::BattleButtonTraining>();
    auto* panelWithoutARow = object->AddComponent<PanelOfAModeWithoutARow>();
    ASSERT_TRUE(panelWithoutARow->Initialize(nullptr, nullptr, nullptr, {}));
    panelWithoutARow->Active();
    for (engine::UILabel* label : labels) EXPECT_EQ(label->text(), "") << label->gameObject().name();
}

// The shipped lock text (UI string 807, in the default language) names the
// sub-story; the press sounds the failure and sends nothing.
TEST_F(BattleBasesTest, ALockedTrainingToastsItsStoryWithTheFailureSoundAndSendsNothing) {
    // The fixture's constructor replaced string 807 with a test text. Putting the shipped files
    // back is not enough on its own: the loaded tables and resources must be released too, so that
    // the next lookup reads these files.
    for (const char* file : {"tabledatalocalize/1001_UIString_KOR.txt", "tabledatalocalize/1001_UIString_ENG.txt"})
        UseShippedData(file);
    krov::TableSingletonManager::ClearAllTableSingleton();
    krov::ResourceLoader::ReleaseAllResource();
    AddClip("Sound/Se/failure_sound", 0.5f);
    const int limit = button->currentBattleButtonLimitStory();
    const std::string name = krov::TableSubStory::GetSubStoryNameText(limit);
    ASSERT_FALSE(name.empty()) << "the shipped training limit names a sub-story";
    // One sub-story short of the limit is the nearest locked state. The recorded requests and
    // toasts are then cleared, so that what is found after the click comes from the click.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    paths.clear();
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"먼저 " + name + "을(를) 클리어하세요."});
    const auto& played = krov::EffectAudioController::instance()->effectAudioPlayDataList();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const auto& slot) { return slot->audioClipName() == "failure_sound"; }));
}

// The map is the trophy mode's first, whatever rule training plays; the
// battle takes training's own first rule, and a training row without a rule
// starts no battle: the reply's handling fails on it.
TEST_F(BattleBasesTest, TrainingShowsTheTrophyModesFirstMapAndPlaysItsOwnFirstRule) {
    struct Case {
        const char* name;
        const char* trainingRule;
        // Empty means that the reply must start no battle.
        std::optional<int> playedRule;
    };
    for (const Case& c : {Case{"training has no rule", "-1", std::nullopt}, Case{"training plays rule 3", "3", 3}}) {
        EditShippedSheet("tabledata/240_BattleMode", [&](modestest::Cells& cells) {
            // Cell 4 is the first rule of the row. Trophy's becomes 2 while training's is -1 or 3,
            // so the expected map of rule 2 cannot come from training's own row.
            if (cells[0] == "11") cells[4] = c.trainingRule;
            if (cells[0] == "22") std::swap(cells[4], cells[5]);  // trophy: rules 2, 1, 3
        });
        ReloadPage();
        // Trophy with rule 1 serves as a marker: if the reply starts no battle, the stored mode
        // must still be Trophy, and if it does, both mode and rule must change.
        krov::StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Trophy, 1);
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
        const auto* label = Find("10_CenterAddon/1_MapInformation/6_MapName")->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->text(), krov::TableStage::GetMapNameText(krov::TableBattleRule::GetMapData(2))) << c.name;
        EXPECT_TRUE(label->gameObject().activeSelf()) << c.name;

        paths.clear();
        pending.clear();
        Click("30_PlayButton/PlayButton");
        ASSERT_EQ(paths, std::vector<std::string>{"quest/done"}) << c.name;
        // Capturing starts after the press and before the answer, so an error found in it was
        // logged while the reply was handled.
        engine::LogCapture log;
        Answer();
        if (c.playedRule) {
            EXPECT_EQ(krov::StorageBattle::instance().battleMode(), BattleModeType::Training) << c.name;
            EXPECT_EQ(krov::StorageBattle::instance().battleRuleTableNo(), *c.playedRule) << c.name;
            EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::SingleInGame) << c.name;
        } else {
            EXPECT_EQ(krov::StorageBattle::instance().battleMode(), BattleModeType::Trophy) << c.name;
            EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::SingleInGame) << c.name;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Decode failed.")) << c.name;
        }
    }
}

TEST_F(BattleBasesTest, TrainingReportsItsQuestAndOnlyThenLoadsTheSingleBattleWithoutTheGoldCheck) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    // The reset time lies 60,000 ms after kNowMs, one minute ahead, so the count of 9 has not yet
    // been reset when the button is pressed.
    krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(
        R"([{"userNo": 5, "tableNo": 1, "count": 9, "resetTime": "1800000060000"}])"));
    // The page is closed and opened again after the shop data has changed; no mode is named, so it
    // returns to the remembered one, training.
    page->ClosePage();
    page->OpenPage();
    krov::StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Trophy, 1);
    // The wealth before the battle is what its result is measured against.
    auto& user = krov::StorageUser::instance();
    // The record is first taken at 40 and the gold then raised to 100. The press must take a new
    // record: 180 after the battle then gives 180 - 100 = 80, whereas the old record would give
    // 140.
    user.SetGoldInfo(40);
    user.SetUserInGameWealthRecordData();
    user.SetGoldInfo(100);
    paths.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    // Sending the request must not touch the stored battle. The mode is still Trophy until Answer
    // runs the reply handler.
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), BattleModeType::Trophy);
    Answer();
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), BattleModeType::Training);
    EXPECT_EQ(krov::StorageBattle::instance().battleRuleTableNo(), krov::TableBattleMode::GetData(11)->battleRuleList().front());
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::SingleInGame);
    user.SetGoldInfo(180);
    user.SetUserInGameWealthRecordData();
    uint64_t gold = 0, raid = 0;
    int tile = 0;
    user.CheckDeltaInGameWealthRecordData(gold, tile, raid);
    EXPECT_EQ(gold, 80u) << "measured from the press";
}

}  // namespace

namespace {

TEST_F(BattleBasesTest, TheFirstBattleCommentShowsItsResultAndLeadsToTheWorldTour) {
    UseShippedData("UIPrefab/CommentAfterFirstBattle.json");
    // The back button is shared through a static instance, so one is created only if none exists
    // yet.
    if (!krov::BackButton::instance()) engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
    krov::BackButton* back = krov::BackButton::instance();
    ASSERT_NE(back, nullptr);
    auto* comment = krov::ResourceLoader::CreatePrefab(krov::CommentAfterFirstBattle::PREFAB_PATH, root, false)
                        ->GetComponent<krov::CommentAfterFirstBattle>();
    engine::GameObject& overlay = comment->gameObject();
    // Opening the story mode is visible in lastOpenBattleModeType, which lets the test tell
    // whether this callback ran.
    const auto toWorldTour = [this] { page->OpenPageWithSpecifiedBattleMode(BattleModeType::Story); };
    // The win comes last on purpose for the draw that follows: the win part is then showing, and a
    // draw taken for a loss would swap the two parts.
    for (auto [result, win] : {std::pair{krov::GameResult::Lose, false}, {krov::GameResult::CastleWin, true}}) {
        comment->SetData(result, toWorldTour);
        EXPECT_TRUE(overlay.activeSelf());
        EXPECT_TRUE(back->isLock()) << "the back key waits while the comment shows";
        EXPECT_EQ(overlay.Find("1_WinUIParent")->activeSelf(), win);
        EXPECT_EQ(overlay.Find("2_LoseUIParent")->activeSelf(), !win);
    }
    // A result without a comment is not read as a loss.
    comment->SetData(krov::GameResult::Draw, toWorldTour);
    EXPECT_TRUE(overlay.Find("1_WinUIParent")->activeSelf());
    EXPECT_FALSE(overlay.Find("2_LoseUIParent")->activeSelf());

    overlay.Find("10_ButtonParent/1_CloseButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(back->isLock());
    comment->SetData(krov::GameResult::Win, toWorldTour);
    back->RunBackButton();
    EXPECT_FALSE(overlay.activeSelf()) << "the back key's event closes the comment";
    EXPECT_FALSE(back->isLock());
    // Neither the close button nor the back key may run the callback; only the link button below
    // does.
    EXPECT_NE(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Story);

    comment->SetData(krov::GameResult::Win, toWorldTour);
    overlay.Find("10_ButtonParent/2_WorldTourLinkButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(back->isLock());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Story);
}

}  // namespace
