#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/MessagePopup.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wincard/WinCardMode.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "state/CardRecords.h"
#include "state/StorageEvent.h"
#include "state/records/modes/WinCardUserData.h"
#include "support/SheetEdits.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace wincardmodetest {

using krov::BattleModeType;
using krov::EventType;

constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

TEST(WinCardRecordTest, ALevelOfZeroKeepsTheLevelAndARiseIsMarked) {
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
    EXPECT_EQ(krov::WinCardButtonCellWidth(2), std::nullopt);
    EXPECT_EQ(krov::WinCardButtonCellWidth(3), 96.0f);
    EXPECT_EQ(krov::WinCardButtonCellWidth(4), 84.0f);
    EXPECT_EQ(krov::WinCardButtonCellWidth(5), 72.0f);
}

// The shipped page with the unranked tier opening Normal, Hell and Legend;
// Normal asks for three rare copies.
class WinCardModeTest : public modestest::BattleMenuFixture {
protected:
    WinCardModeTest() {
        EditShippedSheet("tabledata/215_StageDifficulty", [](modestest::Cells& c) {
            if (c[0] != "99") return;
            c[2] = "1";
            c[3] = "-1";
            c[4] = "1";
            c[5] = "-1";
            c[6] = "1";
        });
        EditShippedSheet("tabledata/230_StageControl", [](modestest::Cells& c) {
            if (c[0] == "1") {
                c[11] = "2";
                c[12] = "3";
            }
        });
        ReloadPage();
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    }
    ~WinCardModeTest() override { krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]")); }
    static void Events(std::vector<std::pair<EventType, int64_t>> startOffsets) {
        std::string list;
        for (auto [type, offset] : startOffsets)
            list += std::string(list.empty() ? "" : ",") + R"({"contentsType": 2, "eventType": )" +
                    std::to_string(static_cast<int>(type)) + R"(, "startTime": )" + std::to_string(kNowMs + offset) +
                    R"(, "endTime": )" + std::to_string(kNowMs + offset + 2 * kHourMs) + R"(, "increase": 0})";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + list + "]"));
    }
    krov::BattleButtonWinCard* Open() {
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Plunder);
        auto* panel = page->currentPanel();
        return panel ? dynamic_cast<krov::BattleButtonWinCard*>(panel->battleButtonBase()) : nullptr;
    }
    static std::string LastKey() { return "last_played_wincard" + std::to_string(modestest::kUserNo); }
};

TEST_F(WinCardModeTest, TheRankTierIsTheLevelTablesTierAndALevelItLacksIsReportedNotTakenAsUnranked) {
    EXPECT_EQ(krov::WinCardUserData(3, 0, 0, 0).rankTier(), static_cast<krov::LadderTier>(202));
    engine::LogCapture log;
    EXPECT_EQ(krov::ToInt(krov::WinCardUserData(99, 0, 0, 0).rankTier()), 0);
    EXPECT_TRUE(log.Contains("The key is not valid : 99"));
}

TEST_F(WinCardModeTest, TheLastPlayedDifficultyIsChosenElseTheFirstOpenOne) {
    Events({{EventType::Hard, -kHourMs}, {EventType::Normal, -kHourMs}, {EventType::Legend, -kHourMs},
            {EventType::Hell, kHourMs}});
    krov::QVPlayerPrefs::SetInt(LastKey(), 14);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->currentModeButton(), nullptr);
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal) << "14 names no button";
    EXPECT_FALSE(button->modeButton(BattleModeType::PlunderHard)->root()->activeSelf()) << "closed to the tier";

    // A waiting difficulty keeps the choice.
    toasts.clear();
    button->WinCardModeChangeButtonClick(button->modeButton(BattleModeType::PlunderHell));
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal);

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
    krov::QVPlayerPrefs::SetInt(LastKey(), 14);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentModeButton(), nullptr) << "Normal, first in table order, has no event";
    toasts.clear();
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});

    krov::QVPlayerPrefs::SetInt(LastKey(), static_cast<int>(EventType::Legend));
    page->currentPanel()->SetUI();
    ASSERT_NE(button->currentModeButton(), nullptr);
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderLegend);
}

TEST_F(WinCardModeTest, TheLevelTooltipShowsTheChosenDifficultysRuleLevelsAndThePreviewItsMap) {
    // Normal's rule raises the camps to 3 and 4 and the cards to 1 to 5.
    EditShippedSheet("tabledata/250_BattleRule", [](modestest::Cells& c) {
        if (c[0] != "1") return;
        for (int i = 0; i < 7; ++i) c[19 + i] = std::to_string(i < 2 ? 3 + i : i - 1);
    });
    ReloadPage();
    Events({{EventType::Normal, -kHourMs}});
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    const std::string path = "11_BattleMenuPageModeDetailParent/2_WinCard/1_BattleButton/";
    engine::GameObject* tooltip = Find(path + "51_LevelInfoToolTip");
    EXPECT_FALSE(tooltip->activeSelf());
    Click(path + "50_LevelInfoButton");
    EXPECT_TRUE(tooltip->activeSelf());
    auto text = [tooltip](const char* child) { return tooltip->Find(child)->GetComponent<engine::UILabel>()->text(); };
    auto ui = [](int no) { return krov::TableUIString::GetUIString(no); };
    EXPECT_EQ(text("0_Title"), ui(125) + " " + ui(335));
    EXPECT_EQ(text("1_CampTitle"), ui(962102) + ", " + ui(962103));
    EXPECT_EQ(text("2_CardTitle"), ui(141));
    EXPECT_EQ(text("10_CampLevelInfo"), ui(962102) + " : Lv.3\n" + ui(962103) + " : Lv.4");
    std::string cards;
    int level = 1;
    for (auto rarity : {krov::CardRarity::Normal, krov::CardRarity::Rare, krov::CardRarity::Unique, krov::CardRarity::Hero,
                        krov::CardRarity::Legend})
        cards += std::string(cards.empty() ? "" : "\n") + krov::KROVUtil::GetCardRarityName(rarity) +
                 " : Lv." + std::to_string(krov::KROVUtil::GetCardUILevel(rarity, level++));
    EXPECT_EQ(text("11_CardLevelInfo"), cards);
    Click(path + "51_LevelInfoToolTip");
    EXPECT_FALSE(tooltip->activeSelf());

    engine::GameObject* preview = Find(path + "40_MapInfoTileUIParent");
    button->SetMapInformationUI();
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(preview->Find("1_NormalTileGrid")->children().empty()) << "the map's tiles";
}

TEST_F(WinCardModeTest, TooFewCopiesOfTheRequiredRarityAskToOpenTheDeck) {
    Events({{EventType::Normal, -kHourMs}});
    auto& user = krov::StorageUser::instance();
    user.SetCardData(std::make_shared<krov::CardData>(900, 103, 1, 2, 0, 0, 0, 0), false);
    Open();
    Click("30_PlayButton/PlayButton");
    krov::MessagePopup* asked = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->gameObject().Find("2_Message") ? asked->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text()
                                                   : std::string(),
              krov::TableUIString::GetUIString(14) + "\n\n" + krov::TableStageControl::GetPlunderExplanationText(1) + "\n\n" +
                  krov::TableUIString::GetUIString(15));
    asked->ClosePopup();

    user.SetCardData(std::make_shared<krov::CardData>(900, 103, 1, 3, 0, 0, 0, 0), false);
    Click("30_PlayButton/PlayButton");
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr) << "three rare copies meet the condition";
}

TEST_F(WinCardModeTest, ADifficultyIsOpenUnlessItsSettingIsMinusOneAndTheFamilyModeReadsNormal) {
    const krov::TableStageDifficultyData* unranked = krov::TableStageDifficulty::GetData(99);
    ASSERT_NE(unranked, nullptr);
    const std::pair<BattleModeType, bool> cases[] = {
        {BattleModeType::Plunder, true},      {BattleModeType::PlunderNormal, true}, {BattleModeType::PlunderHard, false},
        {BattleModeType::PlunderHell, true},  {BattleModeType::PlunderHero, false},  {BattleModeType::PlunderLegend, true},
        {BattleModeType::Ladder, false},
    };
    for (auto [mode, open] : cases) EXPECT_EQ(krov::IsActiveWinCardMode(unranked, mode), open) << krov::ToInt(mode);
    EXPECT_FALSE(krov::IsActiveWinCardMode(nullptr, BattleModeType::PlunderNormal));
}

}  // namespace wincardmodetest

namespace wincardmodetest {

// Guides that show when asked and end when the test closes them.
class RecordingGuides : public krov::ModeSoftTutorial {
public:
    bool ShowSoftTutorial(int tableNo, std::function<void()> endAction) override {
        shown.push_back(tableNo);
        end = std::move(endAction);
        return true;
    }
    void Close() { std::exchange(end, nullptr)(); }
    std::vector<int> shown;
    std::function<void()> end;
};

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
    krov::StorageUser::instance().SetLastArenaBattleResult(krov::GameResult::Win);
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(guides->shown, std::vector<int>{37});
    guides->Close();
    guides->Close();
    EXPECT_EQ(guides->shown, (std::vector<int>{37, 39, 80}));
    EXPECT_EQ(tips->arenaTips, 0);
    guides->Close();
    EXPECT_EQ(tips->arenaTips, 1) << "the arena's game tips end the guides";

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
    const auto events = krov::StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(true);
    ASSERT_TRUE(events && events->size() == 2u);
    auto* item = krov::ResourceLoader::CreatePrefab(std::string(krov::QVConst::WIN_CARD_DIFFICULTY_ITEM), root, false)
                     ->GetComponent<krov::WinCardDifficultyItem>();
    ASSERT_NE(item, nullptr);
    engine::GameObject& object = item->gameObject();
    for (const auto& event : *events) {
        const bool open = event.eventType() == EventType::Normal;  // row 99 opens Normal only
        SCOPED_TRACE(open);
        item->SetData(event, 99);
        EXPECT_EQ(object.Find("2_DifficultyLabel")->GetComponent<engine::UILabel>()->text(),
                  open ? krov::TableStageControl::GetData(1)->nameText() : "");
        EXPECT_EQ(object.Find("4_Lock")->activeSelf(), !open);
        if (!open) {
            EXPECT_EQ(object.Find("4_Lock")->GetComponent<engine::UILabel>()->text(),
                      krov::KROVUtil::GetTierName(static_cast<krov::LadderTier>(
                          krov::StorageEvent::GetPlunderDifficultyLimitTier(EventType::Hard))));
        }
        EXPECT_EQ(object.Find("1_DifficultyIcon")->GetComponent<engine::UISprite>()->color.r, open ? 1.0f : 0.5f);
        EXPECT_FALSE(object.Find("3_SelectMark")->activeSelf());
    }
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
    for (const Case& c : {Case{krov::GameResult::CastleWin, true, true}, Case{krov::GameResult::Win, false, false},
                          Case{krov::GameResult::Draw, false, false}, Case{krov::GameResult::Lose, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        krov::StorageUser::instance().SetLastArenaBattleResult(c.result);
        page->currentPanel()->Active();
        engine::GameObject* overlay = Find(comment);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(overlay->Find("1_WinUIParent")->activeSelf(), c.win);
            EXPECT_EQ(krov::StorageUser::instance().lastArenaBattleResult(), krov::GameResult::NONE);
        }
    }
}

// The mark stays on until a difficulty of the current event is chosen, and
// is off without any event.
TEST_F(WinCardModeTest, TheNewMarkStaysUntilADifficultyOfTheCurrentEventIsChosen) {
    Events({});
    auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentWinCard*>(page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::Plunder));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasNewMarkActivatedReason());
    Events({{EventType::Normal, -kHourMs}});
    EXPECT_TRUE(panel->HasNewMarkActivatedReason());
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(panel->HasNewMarkActivatedReason()) << "opening chose the running difficulty";
}


}  // namespace wincardmodetest

namespace wincardmodetest {

TEST_F(WinCardModeTest, AnUnreadableLastDifficultyIsLoggedAndNormalIsChosen) {
    Events({{EventType::Legend, -kHourMs}, {EventType::Normal, -kHourMs}});
    krov::QVPlayerPrefs::SetString(LastKey(), "hard");
    engine::LogCapture log;
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->currentModeButton(), nullptr);
    EXPECT_EQ(button->currentModeButton()->targetBattleModeType(), BattleModeType::PlunderNormal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleMenuPageCenterAddonWinCardInfo] GetLastWinCardMode, exception ="));
}

}  // namespace wincardmodetest
