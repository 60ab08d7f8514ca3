/*
 * Tests the level-up popup against a loaded lobby and the card tables. The fixture adds guardian
 * rows to the card sheet; a test then loads the lobby, places a castle and a guardian as JSON
 * records and gives the popup two levels, either through the level gauge or by opening it and
 * calling SetData. Results are read from the popup's labels, the music controller or a thrown
 * table error. Placements live in the StorageUser singleton, so the fixture's destructor wipes it.
 */
#include "LobbyHomeFixture.h"

#include "engine/Audio.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "rules/DeviceChoices.h"
#include "framework/PopupBase.h"
#include "home/UserLevelUpPopup.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/UserLevelInfoGauge.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableErrors.h"

namespace {

using krov::TableCard;
using krov::UserLevelUpPopup;

const std::string kLevelUpPopup = "5_PopupView/322_UserLevelUpPopup";

// The shipped camp 116 and guardian 115, and copies of the guardian with
// additional stats: 117 and 118 of value 2, 119 of value 1.
class UserLevelUpPopupTest : public lobbytest::LobbyHomeFixture {
protected:
    UserLevelUpPopupTest() {
        // Done in the constructor, so the rows are in the sheet before a test body loads the
        // lobby. The three share one stat type, so the value alone decides between them.
        for (auto [no, value] : {std::pair{117, "2"}, {118, "2"}, {119, "1"}})
            CopySheetRow("51_Card", 115, no, {{"unitAddStatType", "1"}, {"unitAddStatValue", value}});
    }
    ~UserLevelUpPopupTest() override { krov::StorageUser::instance().DestroyAllData(); }

    static void Place(const std::vector<std::pair<int, int>>& lineAndCard) {
        nlohmann::json placements = nlohmann::json::array();
        for (auto [line, card] : lineAndCard)
            placements.push_back({{"userNo", lobbytest::kUserNo}, {"lineType", line}, {"unitType", line == 2 ? 2 : 3},
                                  {"tableNo", card}});
        krov::StorageUser::instance().SetLinePlacementUnit(krov::HTTPResponse::Parse(placements.dump()));
    }
    // Activity is asked of the whole hierarchy, so a stat row under a hidden block counts as
    // hidden too.
    bool Shown(const std::string& path) { return Find(kLevelUpPopup + "/" + path)->activeInHierarchy(); }
    std::string Text(const std::string& path) { return Find(kLevelUpPopup + "/" + path)->GetComponent<engine::UILabel>()->text(); }
};

TEST_F(UserLevelUpPopupTest, TwoLevelsGainedOpenThePopupWithTheLastLevelAndTheCastleAndGuardianStats) {
    LoadLobby();
    Answer("{}");
    Place({{2, 116}, {3, 115}});
    // The views that show the account level rather than the arena's.
    krov::FixedUI::instance()->SetDisplayMode(krov::FixedUI::FixedUIDisplayMode::kNormal,
                                              krov::FixedUI::FixedUIUserInfoType::kUserLevelInfo);
    auto* gauge = Find("0_FixedUI/100_Anchor/1_User/2_UserLevel/Gauge")->GetComponent<krov::UserLevelInfoGauge>();
    gauge->SetData(50, 1);
    // From level 1 to 3 two levels are passed, yet the popup covers the last step, 2 to 3. The
    // gauge opens it while running, so time must pass before the checks.
    gauge->UpdateDataWithDirection(40, 3, 0);
    RunFor(1.0);

    auto* popup = krov::PopupBase::GetPopup<UserLevelUpPopup>(krov::UIPopupNo::kUserLevelUpPopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->prevLevel(), 2);
    EXPECT_EQ(Text("1_Level"), "3");
    // Level 2's stats with the gain to level 3's: the second and third stat
    // rows of each card (camp 1602 -> 1603, guardian 1502 -> 1503).
    struct Block {
        const char* name;
        const char* hitPoints;
        const char* damage;
    };
    // The number before the colour tag is the level 2 value and the one inside it the gain: 3300 +
    // 300 makes 3600 for the castle at level 3, 1980 + 180 makes 2160 for the guardian.
    for (Block b : {Block{"2_CastleStatInfo", "3300[8FDB29FF] +300[-]", "99[8FDB29FF] +9[-]"},
                    {"3_GuardianStatInfo", "1980[8FDB29FF] +180[-]", "77[8FDB29FF] +7[-]"}}) {
        SCOPED_TRACE(b.name);
        const std::string block = b.name;
        EXPECT_EQ(Text(block + "/0_Stat/1_Value"), b.hitPoints);
        EXPECT_EQ(Text(block + "/1_Stat/1_Value"), b.damage);
        EXPECT_FALSE(Shown(block + "/2_Stat")) << "no third upgrade entry";
    }
}

// The jingle plays once over the lobby's music, which comes back as the popup closes.
TEST_F(UserLevelUpPopupTest, ThePopupPlaysItsJingleOnceAndGivesTheMusicBackAsItCloses) {
    const std::string lobbyTrack = krov::KROVUtil::GetLobbyBGMName();
    // Both clips are written before the lobby loads, because its track must already be playing
    // when the popup opens.
    for (const std::string& track : {lobbyTrack, std::string("up_bgm")})
        dataDir().Write("bgm/" + track + ".clip", "length=60");
    LoadLobby();
    Answer("{}");
    Place({{2, 116}, {3, 115}});
    RunFor(1.5);
    krov::BGMController* bgm = krov::BGMController::instance();
    ASSERT_EQ(bgm->currentPlayingBGM(), lobbyTrack);
    auto* popup = krov::PopupBase::GetPopup<UserLevelUpPopup>(krov::UIPopupNo::kUserLevelUpPopup);
    popup->OpenPopup(false, true, false);
    popup->SetData(1, 2, 0);
    RunFor(2.5);
    EXPECT_EQ(bgm->currentPlayingBGM(), "up_bgm");
    EXPECT_EQ(bgm->bgmSource()->clip()->name(), "up_bgm");
    EXPECT_FALSE(bgm->bgmSource()->loop()) << "played once";
    popup->ClosePopup();
    RunFor(2.5);
    EXPECT_EQ(bgm->currentPlayingBGM(), lobbyTrack);
    EXPECT_TRUE(bgm->bgmSource()->loop());
}

TEST_F(UserLevelUpPopupTest, AMissingPlacementSlotLeavesItsBlockHidden) {
    LoadLobby();
    Answer("{}");
    Place({{3, 115}});
    auto* popup = krov::PopupBase::GetPopup<UserLevelUpPopup>(krov::UIPopupNo::kUserLevelUpPopup);
    popup->OpenPopup(false, true, false);
    popup->SetData(1, 2, 0);
    EXPECT_FALSE(Shown("2_CastleStatInfo"));
    EXPECT_TRUE(Shown("3_GuardianStatInfo/0_Stat"));
}

// The castle's stats of level L are its stat link L - 1: a level past its 14 links fails the fill.
TEST_F(UserLevelUpPopupTest, ALevelPastTheCastleStatLinksFailsTheStatLookup) {
    LoadLobby();
    Answer("{}");
    Place({{2, 116}, {3, 115}});
    auto* popup = krov::PopupBase::GetPopup<UserLevelUpPopup>(krov::UIPopupNo::kUserLevelUpPopup);
    popup->OpenPopup(false, true, false);
    // Level 14 reads link 13, the last of the 14 counted from 0, so it still fills. Level 15 would
    // need link 14 and throws.
    EXPECT_NO_THROW(popup->SetData(13, 14, 0));
    EXPECT_THROW(popup->SetData(14, 15, 0), krov::TableOrderError);
}

TEST_F(UserLevelUpPopupTest, TheGuardianWithTheGreaterAdditionalStatIsShownAndBottomOnATie) {
    LoadLobby();
    struct Case {
        int bottom, top, chosen;
    };
    // Order is bottom, top, expected. 117 against 118 is 2 to 2 and stays with the bottom card;
    // 119 against 117 is 1 to 2 and goes to the top one.
    for (Case c : {Case{115, 115, 115}, {115, 117, 117}, {117, 115, 117}, {117, 118, 117}, {119, 117, 117},
                   {117, 119, 117}}) {
        SCOPED_TRACE(std::to_string(c.bottom) + "/" + std::to_string(c.top));
        EXPECT_EQ(UserLevelUpPopup::ChooseGuardian(TableCard::GetData(c.bottom), TableCard::GetData(c.top)),
                  TableCard::GetData(c.chosen));
    }
}

}  // namespace
