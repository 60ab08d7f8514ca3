/*
 * Builds the tutorial's card and paged info views from inline JSON or shipped templates and checks
 * what their labels, buttons and panels show. The card tests put a deck into StorageBattle first,
 * because the view reads its cards from there while it is built; a test that edits a table sheet
 * later must call Reload before building. Clicks then drive the view through its own handlers, and
 * the tests read texts and active flags back. The paged tests need no deck: they turn pages and
 * watch which buttons are shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cards/CardComponents.h"
#include "cards/CardInfoWidgets.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "story/speech/SpeechSystem.h"
#include "story/tutorial/TutorialFixture.h"
#include "story/tutorial/TutorialInfoViews.h"
#include "tables/core/TableSingleton.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/TableUIString.h"
#include "wire/protocol/BattleRecords.h"
#include "wire/protocol/BattleUserRecords.h"

namespace {

using krov::TableUIString;
using krov::TutorialCardInfo;

// The comma goes in front of each entry but the first, so the result fits between the brackets of
// a JSON array. Thumbnails(2) gives 0_Card and 1_Card; a count of 0 gives an empty string and so
// an empty array.
std::string Thumbnails(int count) {
    std::string json;
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"name":")" + std::to_string(i) +
                R"(_Card","components":[{"type":"UIButton"},{"type":"UITexture"}]})";
    return json;
}

// The tests reach nodes by paths such as 2_Unit/100_Contents/3_Stat, so a renamed node makes Find
// miss it. The thumbnail count is left to the caller because the view compares it with the deck
// size.
std::string CardInfoJson(int thumbnails) {
    return R"({"name":"CardInfo","components":[{"type":"TutorialCardInfo"}],"children":[
      {"name":"1_List","children":[{"name":"1_Grid","children":[)" + Thumbnails(thumbnails) + R"(]},{"name":"2_Selected"}]},
      {"name":"2_Unit","children":[
        {"name":"1_Name","components":[{"type":"UILabel"}]},
        {"name":"10_Tabs","children":[
          {"name":"1_Attack","components":[{"type":"UIButton"}]},{"name":"2_Feature","components":[{"type":"UIButton"}]},
          {"name":"3_Stat","components":[{"type":"UIButton"}]},{"name":"10_Selected"}]},
        {"name":"100_Contents","children":[
          {"name":"1_Attack","children":[
            {"name":"1_Images","children":[{"name":"0_A","components":[{"type":"UITexture"}]}]},
            {"name":"2_Labels","children":[{"name":"0_A","components":[{"type":"UILabel"}]},
              {"name":"1_B","components":[{"type":"UILabel"}]},{"name":"2_C","components":[{"type":"UILabel"}]}]}]},
          {"name":"2_Feature","children":[
            {"name":"1_Flying","components":[{"type":"UITexture"}]},{"name":"2_FlyingLabel","components":[{"type":"UILabel"}]},
            {"name":"12_Features","components":[{"type":"UILabel"}]},
            {"name":"21_Skill","children":[{"name":"1_Icon","components":[{"type":"UITexture"}]},
              {"name":"2_Name","components":[{"type":"UILabel"}]},{"name":"3_Description","components":[{"type":"UILabel"}]}]}]},
          {"name":"3_Stat","children":[
            {"name":"1_Lines","children":[
              {"name":"0_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"Info","components":[{"type":"UIButton"}]}]},
              {"name":"1_Line","components":[{"type":"CardInfoSingleStatItem"}]},
              {"name":"2_Line","components":[{"type":"CardInfoSingleStatItem"}]},
              {"name":"3_Line","components":[{"type":"CardInfoSingleStatItem"}]}]},
            {"name":"2_Panel","children":[{"name":"Stats","components":[{"type":"MinionStatInfo"}]}]},
            {"name":"12_Story","components":[{"type":"UILabel"}]}]}]}]},
      {"name":"3_Skip","components":[{"type":"UIButton"}]}]})";
}

// The sample data's cards 101 and 102 in the player's battle deck.
class TutorialCardInfoTest : public testsupport::TutorialFixture {
protected:
    // The sheets are copied before single cells are edited, and the deck comes last so that its
    // cards are made from the edited rows. The edits give card 102 what card 101 lacks: a skill
    // icon, which opens the skill block, and a second feature to join.
    TutorialCardInfoTest() {
        krov::RegisterCardComponents();
        CopyRepositorySheets();
        EditSheet("tabledata/51_Card", 102, {{"skillIconlResourceName", "fire"}});
        EditSheet("tabledata/65_UnitFeature", 2, {{"unitFeature2", "20083"}});
        SetDeck({101, 102});
    }
    // The local player's battle deck, the cards at level 1 in this order.
    void SetDeck(const std::vector<int>& tableNos) {
        // Slot and card number both count from 1 and are independent of the table number, so a
        // deck may repeat a table number. SetDeck({101, 102}) stores card 1 of row 101 and card 2
        // of row 102.
        auto deck = std::make_shared<krov::InGameDeckData>();
        for (size_t i = 0; i < tableNos.size(); ++i)
            deck->AddCard(i + 1, std::make_shared<krov::CardData>(i + 1, tableNos[i], 1, 1, 0, 0, 0, 0));
        SetMe(deck);
    }
    // Reads the edited sheets anew, with cards made from the new rows.
    void Reload() {
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
        SetDeck({101, 102});
    }
    // A null deck is accepted, which the test of a battle without a deck uses. The user number 77
    // stands in the user record and in the room data, so both have to be changed together.
    void SetMe(std::shared_ptr<krov::InGameDeckData> deck) {
        auto me = std::make_shared<krov::UserData>(77, "me", "id", 1, 0, krov::LadderTier::Prologue, 0,
                                                   krov::LadderTier::Prologue, 0);
        me->SetInGameUserDataLink(std::make_shared<krov::InGameUserData>(
            Protocol::UserType::PLAYER, Protocol::TeamDirection::TEAM_LEFT, std::move(deck)));
        auto& battle = krov::StorageBattle::instance();
        battle.SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
        battle.SetRoomData(77, 1, {me}, 1);
    }
    std::vector<std::string> AttackTexts(const TutorialCardInfo& info) {
        std::vector<std::string> texts;
        for (const auto& label : info.attackTypeLabels()) texts.push_back(label->text());
        return texts;
    }
};

TEST_F(TutorialCardInfoTest, TheSelectedCardsTabsExplainIt) {
    // No click comes before the first checks, so they describe the state right after building: the
    // first card is selected and its attack tab is filled.
    auto* object = Build(CardInfoJson(2));
    auto* info = object->GetComponent<TutorialCardInfo>();
    ASSERT_TRUE(object->activeSelf());
    ASSERT_NE(info->currentCardData(), nullptr);
    EXPECT_EQ(info->currentCardData()->tableNo(), 101);
    EXPECT_EQ(info->unitNameLabel()->text(), TableUIString::GetUIString(20001));
    EXPECT_EQ(AttackTexts(*info), (std::vector<std::string>{TableUIString::GetUIString(672), TableUIString::GetUIString(675),
                                                           TableUIString::GetUIString(676)}))
        << "a ground attacker of every target kind";

    info->FeatureButtonClick();
    EXPECT_EQ(info->featureLabel()->text(), TableUIString::GetUIString(20081));
    EXPECT_FALSE(info->skillInfoParent()->activeSelf()) << "no skill icon: no skill block";
    EXPECT_FALSE(object->Find("2_Unit/100_Contents/1_Attack")->activeSelf());

    // The feature tab is still open when the second card is tapped, so finding the attack tab
    // afterwards shows that the tap switched back instead of keeping the open tab.
    object->Find("1_List/1_Grid/1_Card")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(info->currentContentsType(), TutorialCardInfo::ContentsType::kAttackType) << "a card tap opens the first tab";
    EXPECT_EQ(AttackTexts(*info)[1], TableUIString::GetUIString(674)) << "attacks air too";
    info->FeatureButtonClick();
    EXPECT_EQ(info->featureLabel()->text(), TableUIString::GetUIString(20082) + " & " + TableUIString::GetUIString(20083));
    EXPECT_TRUE(info->skillInfoParent()->activeSelf());

    info->StatButtonClick();
    auto* line0 = object->Find("2_Unit/100_Contents/3_Stat/1_Lines/0_Line");
    EXPECT_TRUE(line0->activeSelf());
    EXPECT_EQ(line0->GetComponent<krov::CardInfoSingleStatItem>()->infoOrder(), 0);
    EXPECT_EQ(info->unitStoryLabel()->text(), TableUIString::GetUIString(21002));
    // The unit panel opens only from the info button of a summoned-unit line.
    EXPECT_FALSE(object->Find("2_Unit/100_Contents/3_Stat/2_Panel/Stats")->activeSelf());
    EXPECT_TRUE(info->skipButton()->gameObject().activeSelf()) << "the scene's speech system takes the skip";
}

// Without a button for the open tab the tab marker goes to the zero position of the scene, not of its parent.
TEST_F(TutorialCardInfoTest, WithoutTheOpenTabsButtonTheTabMarkerGoesToTheZeroPosition) {
    std::string json = CardInfoJson(2);
    const std::string tabs = R"({"name":"10_Tabs","children":[
          {"name":"1_Attack","components":[{"type":"UIButton"}]},)";
    ASSERT_NE(json.find(tabs), std::string::npos);
    // The replacement drops the attack button and moves the parent to 30, 40. With the parent away
    // from the origin the two outcomes differ: a marker at its parent's zero would stand at 30,
    // 40, while one at the scene's zero reads 0, 0.
    json.replace(json.find(tabs), tabs.size(), R"({"name":"10_Tabs","position":[30,40,0],"children":[)");
    auto* object = Build(json);
    ASSERT_EQ(object->GetComponent<TutorialCardInfo>()->currentContentsType(), TutorialCardInfo::ContentsType::kAttackType);
    const engine::Vec3 marker = object->Find("2_Unit/10_Tabs/10_Selected")->position();
    EXPECT_EQ(marker.x, 0);
    EXPECT_EQ(marker.y, 0);
}

// The view's skip button ends the tutorial section through the speech's skip.
TEST_F(TutorialCardInfoTest, TheSkipButtonRunsTheSpeechsSkip) {
    int skips = 0;
    // The speech gets two callbacks, an empty one and a counting one, so the count of 1 shows
    // which of the two the button reached.
    krov::SpeechSystem::instance()->SetSpeech(krov::TableTutorial::GetDataShared(1), [] {}, [&skips] { ++skips; });
    auto* info = Build(CardInfoJson(2))->GetComponent<TutorialCardInfo>();
    info->skipButton()->OnPointerClick();
    EXPECT_EQ(skips, 1);
}

TEST_F(TutorialCardInfoTest, WithoutAUIRootThereIsNoSpeechSystemAndNoSkipButton) {
    for (auto* root : engine::UIRoot::list()) engine().Destroy(&root->gameObject());
    Step();
    auto* info = Build(CardInfoJson(2))->GetComponent<TutorialCardInfo>();
    EXPECT_FALSE(info->skipButton()->gameObject().activeSelf());
}

TEST_F(TutorialCardInfoTest, ADeckThatDoesNotFitTheThumbnailsHidesTheView) {
    engine::LogCapture log;
    auto* object = Build(CardInfoJson(3));
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(log.Contains("[TutorialcardInfo] SetData, _userCardDataList count not equal to _cardSpriteList count."));
}

TEST_F(TutorialCardInfoTest, ABattleWithoutAlliesOrWithoutADeckHidesTheView) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* line;
    };
    const Case cases[] = {
        {"no allied users",
         [] {
             auto& battle = krov::StorageBattle::instance();
             battle.SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
             battle.SetRoomData(77, 1, {}, 1);
         },
         "[TutorialCardInfo] SetData, StorageBattle.instance.GetAlliesUserList().Count <= 0."},
        {"no deck", [this] { SetMe(nullptr); }, "[TutorialCardInfo] SetData, _userCardDataList is null."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each arrangement overwrites the battle data of the fixture, and the second brings the
        // user back so that just the deck is absent. The capture opens afterwards, so the matched
        // line comes from building the view.
        c.arrange();
        engine::LogCapture log;
        auto* object = Build(CardInfoJson(2));
        EXPECT_FALSE(object->activeSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
    }
}

// The attack texts follow the unit's target kinds and the flying kinds it can
// hit; "all" ends the scan of the target kinds.
TEST_F(TutorialCardInfoTest, TheAttackTextsFollowTheTargetKindsAndTheFlyingKinds) {
    struct Case {
        const char* summonTypes[3];
        const char* flying;
        int texts[3];
    };
    // In these cases the second text follows the flying cell alone: 1 gives 675, while 0 and 2
    // give 674. The third follows the target kind: 1 gives 677, while 5 and 6 give 676. The first
    // needs both: kind 1 gives 672 with flying kind 1 but 673 with flying kind 2.
    const Case cases[] = {
        {{"5", "-1", "-1"}, "1", {673, 675, 676}},  // buildings only
        {{"6", "-1", "-1"}, "0", {672, 674, 676}},  // everything, any flying kind
        {{"1", "-1", "-1"}, "2", {673, 674, 677}},  // units in the air only
        {{"1", "-1", "-1"}, "1", {672, 675, 677}},  // units on the ground only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.summonTypes[0]) + "/" + c.flying);
        // Unit row 1 belongs to card 101, which is selected after building, so no tap is needed.
        // Each case writes all four cells, because the edits stay in the sheet and would otherwise
        // carry over into the next case.
        EditSheet("tabledata/110_Unit", 1,
                  {{"attackPossibleSummonType1", c.summonTypes[0]}, {"attackPossibleSummonType2", c.summonTypes[1]},
                   {"attackPossibleSummonType3", c.summonTypes[2]}, {"attackPossibleFlyingType", c.flying}});
        Reload();
        auto* info = Build(CardInfoJson(2))->GetComponent<TutorialCardInfo>();
        EXPECT_EQ(AttackTexts(*info), (std::vector<std::string>{TableUIString::GetUIString(c.texts[0]),
                                                                TableUIString::GetUIString(c.texts[1]),
                                                                TableUIString::GetUIString(c.texts[2])}));
    }
}

// Every text with a value is followed by the separator unless it is the
// list's last entry, so an empty last entry leaves the separator behind.
TEST_F(TutorialCardInfoTest, TheFeatureTextsAreJoinedBySeparatorsAfterEveryEntryButTheLast) {
    const std::string a = TableUIString::GetUIString(20081), b = TableUIString::GetUIString(20082);
    // Text 20083 without a value.
    EditSheet("tabledatalocalize/1001_UIString_KOR", 20083, {{"text", ""}});
    // The text is emptied in the base sheet as well as in the localized one, so that neither
    // supplies a value for 20083. The edits take effect with the Reload inside the loop.
    EditSheet("tabledata/1001_UIString", 20083, {{"uIString", ""}});
    struct Case {
        const char* cells[3];
        std::string label;
    };
    // In the first case 20081 and 20082 have texts and are not last, so both add a separator, and
    // the empty 20083 adds nothing. In the second the empty entry in the middle adds neither text
    // nor separator, and 20082 ends the list without one.
    const Case cases[] = {
        {{"20081", "20082", "20083"}, a + " & " + b + " & "},
        {{"20081", "20083", "20082"}, a + " & " + b},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        EditSheet("tabledata/65_UnitFeature", 1,
                  {{"unitFeature1", k.cells[0]}, {"unitFeature2", k.cells[1]}, {"unitFeature3", k.cells[2]}});
        Reload();
        auto* info = Build(CardInfoJson(2))->GetComponent<TutorialCardInfo>();
        info->FeatureButtonClick();
        EXPECT_EQ(info->featureLabel()->text(), k.label);
    }
}

// The shipped view, filled from a deck of nine: the info button of a line
// that stands for a summoned unit opens the unit's panel where it is seen.
TEST_F(TutorialCardInfoTest, TheShippedViewOpensTheSummonedUnitsPanelInSight) {
    for (const char* path : {"TutorialRelated/TutorialCardInfo", "UIComponentPrefab/CardInfoSingleStatItem"})
        CopyTemplate(path);
    // Card 108 comes first because the first card is the one shown after building; the eight
    // others bring the deck up to the nine thumbnails of the shipped template.
    SetDeck({108, 101, 101, 101, 101, 101, 101, 101, 101});
    engine::GameObject* root = &engine::UIRoot::list().front()->gameObject();
    engine::GameObject* object = krov::ResourceLoader::CreatePrefab("TutorialRelated/TutorialCardInfo", root, false);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->activeSelf()) << "nine cards, nine thumbnails";
    auto* info = object->GetComponent<TutorialCardInfo>();
    // The stat tab has to be open before the lines are searched: activeInHierarchy is false for a
    // button below a closed tab, whatever its own flag says.
    info->StatButtonClick();
    // The shipped line names its button 4_Info, unlike the Info of the inline template. The loop
    // has no break, so with several matches the last line is used.
    krov::CardInfoSingleStatItem* summonLine = nullptr;
    for (auto* line : object->GetComponentsInChildren<krov::CardInfoSingleStatItem>())
        if (engine::GameObject* button = line->gameObject().Find("4_Info"); button && button->activeInHierarchy())
            summonLine = line;
    ASSERT_NE(summonLine, nullptr) << "the card's soldier line offers its info button";
    auto* panel = object->GetComponentInChildren<krov::MinionStatInfo>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "closed until asked for";
    summonLine->InfoButtonClick();
    // Asked of the hierarchy and not of the panel's own flag, because an active panel below an
    // inactive parent would still be invisible.
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
}

class TutorialPagedInfoTest : public testsupport::TutorialFixture {
protected:
    TutorialPagedInfoTest() { WriteUIStrings({}); }
    // Makes a view of the named component type with two textures on each page. Paged(type, 3) has
    // the pages 0_Page to 2_Page. The type name goes into the JSON unchecked, so it must be one
    // the engine knows.
    engine::GameObject* Paged(const std::string& type, int pages) {
        std::string json = R"({"name":"Paged","components":[{"type":")" + type + R"("}],"children":[{"name":"1_Pages","children":[)";
        for (int p = 0; p < pages; ++p)
            json += std::string(p ? "," : "") + R"({"name":")" + std::to_string(p) +
                    R"(_Page","children":[{"name":"0_A","components":[{"type":"UITexture"}]},{"name":"1_B","components":[{"type":"UITexture"}]}]})";
        return Build(json + R"(]},{"name":"2_Buttons","children":[{"name":"1_Left","components":[{"type":"UIButton"}]},
            {"name":"2_Right","components":[{"type":"UIButton"}]},{"name":"3_Skip","components":[{"type":"UIButton"}]}]}]})");
    }
    static bool Shown(engine::UIButton* button) { return button->gameObject().activeSelf(); }
};

TEST_F(TutorialPagedInfoTest, TheSkipButtonComesOnceTheLastPageWasReached) {
    // The picture has to exist before the view is built, since the texture is checked with no call
    // in between.
    dataDir().Write("texturetutorial/tutorial_spell_0_1.png", "");
    auto* info = Paged("TutorialSpellInfo", 3)->GetComponent<krov::TutorialSpellInfo>();
    EXPECT_NE(info->pageTextures()[0][1]->mainTexture, nullptr) << "picture 1 of page 0";
    EXPECT_FALSE(Shown(info->leftButton()));
    EXPECT_TRUE(Shown(info->rightButton()));
    EXPECT_FALSE(Shown(info->skipButton()));
    // Three clicks on three pages: two lead from page 0 to page 2, the third finds no further page
    // and leaves the index at 2.
    info->RightButtonClick();
    info->RightButtonClick();
    info->RightButtonClick();
    EXPECT_EQ(info->currentPageIndex(), 2);
    EXPECT_FALSE(Shown(info->rightButton()));
    EXPECT_TRUE(Shown(info->skipButton()));
    info->LeftButtonClick();
    EXPECT_TRUE(Shown(info->skipButton())) << "stays once shown";

    // The single page is the last one from the start, yet the skip button stays hidden: it appears
    // on arriving at the last page, and this click turns no page.
    auto* single = Paged("TutorialBuildingInfo", 1)->GetComponent<krov::TutorialBuildingInfo>();
    single->RightButtonClick();
    EXPECT_FALSE(Shown(single->skipButton())) << "a single page never offers its skip button";
}

}  // namespace
