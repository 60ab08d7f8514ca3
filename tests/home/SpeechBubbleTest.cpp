#include "LobbyHomeFixture.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/LadderTier.h"
#include "home/ContentsMainView.h"
#include "home/ContentsMainViewAdditionalPrefab.h"
#include "state/records/shop/PackRecords.h"
#include "support/TutorialStateStub.h"
#include "tables/content/HelpTables.h"

namespace {

using krov::ContentsMainView;

const std::string kHome = "3_ContentsView/99_ContentsMainView";

// The shipped rows that wait at the player's tier are 1 (a text after 1.5 s
// for 3 s) and 3 (a plunder row, never shown); row 2 needs a higher tier.
class SpeechBubbleTest : public lobbytest::LobbyHomeFixture {
protected:
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(krov::UIViewNo::kContentsMainView));
    }
    engine::UILabel* Wisket() { return Find(kHome + "/101_WisketSpeechBubble")->GetComponent<engine::UILabel>(); }
    bool Speaking() { return Wisket()->gameObject().activeSelf(); }
};

TEST_F(SpeechBubbleTest, TheRowsOfThePlayersTierTakeTurnsAndStartOverAfterThePause) {
    ContentsMainView* home = OpenHome();
    home->SpeechBubbleOnOff(true);
    ASSERT_EQ(home->waitSpeechBubbleList().size(), 2u);
    EXPECT_EQ(home->waitSpeechBubbleList()[0]->no(), 1) << "by flow";
    RunFor(1.4);
    EXPECT_FALSE(Speaking()) << "before the play time";
    RunFor(0.2);
    ASSERT_TRUE(Speaking());
    EXPECT_FALSE(Wisket()->text().empty());
    EXPECT_EQ(Wisket()->gameObject().localPosition(), engine::Vec3(120, 80, 0));
    RunFor(3.0);
    EXPECT_FALSE(Speaking()) << "after the exposure; the plunder row is skipped, then the pause";
    RunFor(7.5);
    EXPECT_FALSE(Speaking());
    RunFor(2.5);
    EXPECT_TRUE(Speaking()) << "row 1 again after 8 s and its play time";

    home->SpeechBubbleOnOff(false);
    EXPECT_FALSE(Speaking());
    RunFor(15);
    EXPECT_FALSE(Speaking());
}

// The shipped lobby turns the bubble on from a tap on its character; a control
// whose word is neither "true" nor "false" is reported by its delegate and
// changes nothing.
TEST_F(SpeechBubbleTest, ATapOnTheLobbyCharacterStartsTheBubble) {
    ContentsMainView* home = OpenHome();
    engine::LogCapture log;
    engine::EventDelegate(&home->gameObject(), "SpeechBubbleOnOff", {std::string("yes")}).Execute();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'SpeechBubbleOnOff' is not an operation of any component on '99_ContentsMainView'"));
    EXPECT_FALSE(log.Contains("[ContentsMainView]"));
    RunFor(2);
    EXPECT_FALSE(Speaking());
    Find(kHome + "/1_LobbyCharacterAttackMotion")->GetComponent<engine::UIButton>()->OnPointerClick();
    RunFor(1.6);
    EXPECT_TRUE(Speaking());
}

TEST_F(SpeechBubbleTest, TheBoosterFullRowSpeaksOnlyWithMoreThanThreePacks) {
    CopySheetRow("963_ContentsExplanation", 3, 3,
                 {{"speechBubbleImgCondition", "8"}, {"speechBubbleImgType", "1"}, {"speechBubbleImgFlow", "0"},
                  {"speechBubbleImgPlayTime", "0"}, {"speechBubbleImgString", "21082"}});
    ContentsMainView* home = OpenHome();
    auto hold = [](int packs) {
        for (int slot = 1; slot <= packs; ++slot)
            krov::StorageUser::instance().SetBoosterPackData(std::make_shared<krov::BoosterData>(
                slot, slot, 19, krov::LadderTier::Prologue, false, false, "0", false));
    };
    hold(3);
    home->SpeechBubbleOnOff(true);
    Step();
    EXPECT_FALSE(Speaking()) << "skipped at once: row 1 waits for its play time";
    hold(4);
    home->SpeechBubbleOnOff(true);
    Step();
    EXPECT_TRUE(Speaking());
    krov::StorageUser::instance().DestroyAllData();
}

// An advertisement row shows nothing but still takes its turn; the next row
// speaks on the tick where its play time is reached and for its exposure.
TEST_F(SpeechBubbleTest, AnAdvertisementRowKeepsItsTurnAndTheNextRowKeepsItsTimes) {
    CopySheetRow("963_ContentsExplanation", 1, 1, {{"speechBubbleImgType", "3"}});
    CopySheetRow("963_ContentsExplanation", 1, 3,
                 {{"speechBubbleImgType", "1"}, {"speechBubbleImgFlow", "3"}, {"speechBubbleImgPlayTime", "1.0"}, {"speechBubbleImgExposure", "2.0"}});
    ContentsMainView* home = OpenHome();
    home->SpeechBubbleOnOff(true);
    RunFor(4.3);
    EXPECT_FALSE(Speaking()) << "the advertisement row's 4.5 s";
    RunFor(1.0);
    EXPECT_FALSE(Speaking()) << "before the next row's play time";
    RunFor(0.4);
    EXPECT_TRUE(Speaking());
    RunFor(1.6);
    EXPECT_TRUE(Speaking()) << "for its exposure";
    RunFor(0.4);
    EXPECT_FALSE(Speaking());
}

TEST_F(SpeechBubbleTest, NoWaitingRowWithinThePlayersTierShowsNothing) {
    for (int no : {1, 3}) CopySheetRow("963_ContentsExplanation", no, no, {{"speechBubbleTierLimit", "2"}});
    ContentsMainView* home = OpenHome();
    home->SpeechBubbleOnOff(true);
    EXPECT_TRUE(home->waitSpeechBubbleList().empty());
    RunFor(15);
    EXPECT_FALSE(Speaking());
}

// With no pause after the last row and every row skipped, the rotation still
// gives the frame back each round instead of spinning forever.
TEST_F(SpeechBubbleTest, ARotationOfSkippedRowsWithoutAPauseDoesNotHang) {
    CopySheetRow("902_InitTable", 1, 1, {{"speechBubbleImgReExposure", "0"}});
    CopySheetRow("963_ContentsExplanation", 1, 1, {{"speechBubbleImgCondition", "7"}});
    ContentsMainView* home = OpenHome();
    home->SpeechBubbleOnOff(true);
    ASSERT_EQ(home->waitSpeechBubbleList().size(), 2u);
    RunFor(1);
    EXPECT_FALSE(Speaking());
}

// A row whose text cell is "-1" holds an empty text list: its bubble shows
// with no text rather than reading past the list.
TEST_F(SpeechBubbleTest, ARowWithoutItsTextShowsAnEmptyBubble) {
    CopySheetRow("963_ContentsExplanation", 1, 1, {{"speechBubbleImgString", "-1"}});
    ContentsMainView* home = OpenHome();
    home->SpeechBubbleOnOff(true);
    RunFor(1.6);
    ASSERT_TRUE(Speaking());
    EXPECT_TRUE(Wisket()->text().empty());
}

// The pause after the last row is read through the init table's column
// accessor: without init row 1 the missing key is logged and the pause is 0.
TEST_F(SpeechBubbleTest, APauseWithoutItsInitRowLogsTheMissingKey) {
    DropSheetRow("902_InitTable", 1);
    ContentsMainView* home = OpenHome();
    engine::LogCapture log;
    home->SpeechBubbleOnOff(true);
    RunFor(4.6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
    RunFor(2);
    EXPECT_TRUE(Speaking()) << "row 1 again without a pause";
}

// An overlay of a later area: opens itself when it has something to show.
class StandInOverlay : public krov::ContentsMainViewAdditionalPrefab {
public:
    void Activate() override {
        ++activations;
        if (hasSomethingToShow) Open();
    }
    void Initialize() override {}
    bool hasSomethingToShow = true;
    int activations = 0;
};

class OverlayTest : public SpeechBubbleTest {
protected:
    OverlayTest() {
        engine::ComponentRegistry::Global().Register<StandInOverlay>("StandInOverlay");
        std::ifstream in(dataDir().path() + "/scenes/Lobby.json");
        auto scene = nlohmann::ordered_json::parse(in);
        for (auto& child : scene["children"])
            if (child["name"] == "3_ContentsView")
                for (auto& view : child["children"])
                    if (view["name"] == "99_ContentsMainView")
                        for (auto& part : view["children"])
                            if (part["name"] == "2001_DailyRewardBuff" || part["name"] == "2002_TemporaryPack")
                                part["components"] = {{{"type", "StandInOverlay"}}};
        dataDir().Write("scenes/Lobby.json", scene.dump());
    }
    StandInOverlay* Overlay(const std::string& name) { return Find(kHome + "/" + name)->GetComponent<StandInOverlay>(); }
};

TEST_F(OverlayTest, EachOverlayWaitsForTheOneBeforeToClose) {
    OpenHome();
    Answer(R"({"couponInfos": []})");
    StandInOverlay* buff = Overlay("2001_DailyRewardBuff");
    StandInOverlay* pack = Overlay("2002_TemporaryPack");
    RunFor(0.5);
    ASSERT_TRUE(buff->isOpen()) << "the chain reached the overlays";
    EXPECT_EQ(pack->activations, 0);
    buff->Close();
    RunFor(0.2);
    EXPECT_TRUE(pack->isOpen());

    buff->hasSomethingToShow = false;
    pack->Close();
    dynamic_cast<ContentsMainView*>(View(krov::UIViewNo::kContentsMainView))->CheckContentsMainViewAdditionalPrefab();
    EXPECT_EQ(buff->activations, 2);
    EXPECT_TRUE(pack->isOpen()) << "activated in the same frame when the buff has nothing to show";

    pack->Close();
    dynamic_cast<ContentsMainView*>(View(krov::UIViewNo::kContentsMainView))->CloseBattleMenuPageAction();
    EXPECT_EQ(buff->activations, 3) << "the battle menu's close action runs the overlays again";
    EXPECT_TRUE(pack->isOpen());
}

// While a tutorial plays the chain shows the overlays and stops there: no
// coupons are asked for and the donated-card step is not reached.
TEST_F(OverlayTest, ATutorialLeavesOnlyTheOverlays) {
    auto tutorial = testsupport::TutorialStateStub::Install();
    tutorial->playing = [] { return true; };
    ContentsMainView* home = OpenHome();
    RunFor(0.5);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "coupon/list/unprovided"), 0);
    EXPECT_EQ(Overlay("2001_DailyRewardBuff")->activations, 1);
    EXPECT_TRUE(Overlay("2001_DailyRewardBuff")->isOpen());
    EXPECT_FALSE(home->isUnprovidedCouponCheck());
    EXPECT_FALSE(home->isShowDonatedCheck());
}

}  // namespace
