/*
 * Checks the rules for placing cards in the three waves of a wave deck, and the popup, panel and
 * add-on that use them. Rule tests build a deck in memory and question its rules without any
 * popup. Popup tests store placements in a slot, open the popup, which works on a copy of that
 * slot, and then act through taps and buttons. Table edits have to come before ReloadPage, and
 * both before a draft is made or the popup is opened. Saves end in a recorded request, and where a
 * reply matters the test delivers it by hand.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "cards/deck/SortCardDataButton.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wave/WaveDeckRules.h"
#include "modes/wave/WaveDeckSettingInformation.h"
#include "modes/wave/WaveDeckSettingPopup.h"
#include "modes/wave/WaveMode.h"
#include "net/http/GameRequestSender.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/SmallRecords.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/InGameCard.h"
#include "wire/http/ServerTimeManager.h"

namespace wavedecktest {

// The story's guides as the modes see them: a guide not seen yet shows once
// and keeps its end action until the test closes it.
class RecordingSoftTutorial : public krov::ModeSoftTutorial {
public:
    // The insertion both asks and marks: a number already in the set returns false, and the end
    // action is dropped without being run. A new number is recorded and its action is held back
    // until CloseGuide.
    bool ShowSoftTutorial(int tableNo, std::function<void()> endAction) override {
        if (!seen.insert(tableNo).second) return false;
        shown.push_back(tableNo);
        pendingEnd = std::move(endAction);
        return true;
    }
    void CloseGuide() {
        // The pending action is taken out before it runs, because it may show the next guide,
        // which stores a new pending action. Clearing the member afterwards would lose that one
        // and break the chain. With nothing pending the call does nothing.
        if (auto end = std::exchange(pendingEnd, nullptr)) end();
    }
    // A test can put a number in here beforehand to have that guide skipped; it then does not
    // appear in the list of shown guides.
    std::set<int> seen;
    std::vector<int> shown;
    std::function<void()> pendingEnd;
};

using krov::LineType;
using krov::UnitSummonType;
// Placements read against the wave mode's first rule, as the popup reads its working copy.
struct Deck {
    // Both pointers are dereferenced on each call of rules(), so a draft is usable only when the
    // rule and its wave row were found.
    std::shared_ptr<const krov::TableCustomDataManager::BattleRuleData> rule;
    std::shared_ptr<const krov::TableWaveData> wave;
    krov::WaveDeckMap placements;

    // Made anew on each call, so a test can go on placing or removing cards and ask again.
    krov::WaveDeckRules rules() const { return {placements, *rule, *wave}; }
    // Nothing is checked here. Tests can build decks the popup would refuse, such as five cards in
    // a wave of four, and can use numbers for which no card record exists.
    void Place(uint64_t no, int waveNo, LineType line, int tile, UnitSummonType type) {
        placements.Set(no, std::make_shared<krov::WaveDeckData>(no, waveNo, line, tile, type));
    }
};
// Takes the mode's first rule and the wave row that the rule's table names. The tables are read at
// the time of the call, so sheet edits have to be made and reloaded first.
Deck Draft() {
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    auto rule = index->GetBattleRuleData(krov::BattleModeType::Wave, 0);
    return Deck{rule, krov::TableWave::GetDataShared(rule->battleRuleTableData()->no()), {}};
}
// Gives a sorted set, so a comparison tells which cards are in the wave and says nothing about the
// order in which they were placed.
std::set<uint64_t> InWave(const krov::WaveDeckMap& placements, int wave) {
    std::set<uint64_t> cards;
    for (const auto& [no, placement] : placements)
        if (placement->waveNo() == wave) cards.insert(no);
    return cards;
}
std::shared_ptr<krov::CardData> Card(uint64_t no) { return krov::StorageUser::instance().GetCardData(no); }
// The first two numbers are the card's own number and its table row, which are equal here. Later
// tests give cards 201 to 204 the row 106 to get more units of cost 2.
void GiveSampleCards() {
    for (int no = 101; no <= 114; ++no)
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(no, no, 1, 1, 0, 0, 0, 0), false);
}

// Popup 301 from its shipped layout, under a popup root of its own.
krov::WaveDeckSettingPopup* MakeSettingPopup() {
    // The prefab is hung under the root and given its numbered name before the root is handed to
    // InitializePopupBase, since the lookup by popup number follows straight after.
    engine::GameObject* popups = engine::GameObject::Create("Popups");
    popups->AddComponent<engine::UIPanel>();
    krov::ResourceLoader::CreatePrefab("UIPrefab/WaveDeckSettingPopup", popups, false)->SetName("301_WaveDeckSettingPopup");
    krov::PopupBase::InitializePopupBase(popups);
    return krov::PopupBase::GetPopup<krov::WaveDeckSettingPopup>(krov::UIPopupNo::kWaveDeckSettingPopup);
}
// The popup's own layout and those of the items it draws: list cards, map tiles, the card picture
// and the rank gauge. Both fixtures load them before they make the popup.
constexpr const char* kSettingLayouts[] = {"UIPrefab/WaveDeckSettingPopup.json", "ListItem/WaveCardItem.json",
                                           "ListItem/WaveMapInfoTileListItem.json", "UIUnitCard/SummonCard.json",
                                           "UIComponentPrefab/CardRankGauge.json"};

// The shipped wave rule as it is: the automatic setting finds tiles past the
// camps, and a building a place between two lanes.
class ShippedWaveRuleTest : public modestest::BattleMenuFixture {
protected:
    ShippedWaveRuleTest() {
        for (const char* path : kSettingLayouts) UseShippedData(path);
        GiveSampleCards();
        popup = MakeSettingPopup();
    }
    ~ShippedWaveRuleTest() override { krov::PopupBase::DestroyAllView(); }
    krov::WaveDeckSettingPopup* popup = nullptr;
};

// Runs on the unedited sheets, so it guards the shipped data as well as the code: a rule that left
// no tile for units or for buildings would fail here.
TEST_F(ShippedWaveRuleTest, TheAutomaticSettingPlacesCardsAndABuildingFindsATile) {
    popup->OpenPopupWithSetData(1);
    ASSERT_TRUE(popup->HasWaveRule());
    popup->AutoSetButtonClick();
    EXPECT_FALSE(popup->setWaveCardList().empty()) << "the automatic setting places the wave";
    for (const auto& [no, placement] : popup->setWaveCardList()) EXPECT_GE(placement->tileIdx(), 1) << "never on a camp";
    bool buildingFits = false;
    // Two passes are enough because buildings stand on the rows between the three lanes, and there
    // are two of those. One tile that fits is all the test asks for.
    for (int lane = 0; lane < 2; ++lane)
        for (int tile = 0; tile < 9; ++tile)
            buildingFits = buildingFits || popup->rules().IsBuildingTileSettable(Card(107).get(), lane, tile);
    EXPECT_TRUE(buildingFits);
}

// Card and tile templates that are no such items leave the popup without
// items to draw on: it opens with an empty list and map and stays usable.
TEST_F(ShippedWaveRuleTest, TemplatesWithoutTheirItemsLeaveTheListAndTheMapEmpty) {
    // The fixture has already made the popup by now. Replacing the templates still has an effect
    // because the items are made from them when the popup opens.
    for (const char* path : {"ListItem/WaveCardItem.json", "ListItem/WaveMapInfoTileListItem.json"})
        dataDir().Write(path, R"({"name": "Item", "components": [{"type": "UIWidget"}]})");
    popup->OpenPopupWithSetData(1);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_TRUE(popup->cardItems().empty());
    EXPECT_TRUE(popup->tileItems().empty());
    popup->AutoSetButtonClick();
    EXPECT_FALSE(popup->setWaveCardList().empty()) << "the automatic setting needs no item";
}

// Units 101-106 and 112-114 (costs 3 3 4 3 5 2, 6 6 7), buildings 107 and
// 108, spells 109 (reach 1 tile each side), 110 (none) and 111 (2); card
// 102 is linked to 103 and 104. The shipped wave rule has lanes of 9, 11
// and 9 tiles; here the left team owns tiles 0 to 7 of each and the right
// team the far end. Waves (min, max, mana, spells): (2, 4, 12, 1),
// (3, 5, 16, 1), (4, 6, no limit, 2).
class WaveDeckSettingTest : public modestest::BattleMenuFixture {
protected:
    WaveDeckSettingTest() {
        // In row 2 all cells after the number are set to -1 first, so nothing of the shipped
        // ownership remains. Then tiles 0 to 7 go into cells 1 to 8, and cell 12 holds the one
        // entry of the other side.
        EditShippedSheet("tabledata/222_StageFixedTIleInit", [](modestest::Cells& c) {
            if (c[0] != "2") return;
            for (size_t i = 1; i < c.size(); ++i) c[i] = "-1";
            for (int tile = 0; tile <= 7; ++tile) c[1 + tile] = std::to_string(tile);
            c[12] = "0";
        });
        // With these two changes the three spells cover different widths: 110 its own tile alone,
        // 109 one more on each side and 111 two more on each side. The lane edge tests rely on
        // that.
        EditShippedSheet("tabledata/51_Card", [](modestest::Cells& c) {
            if (c[0] == "110") c[16] = "1";
            if (c[0] == "111") c[16] = "4";
        });
        for (const char* path : kSettingLayouts) UseShippedData(path);
        // The edited sheets have to be read again before the cards and the popup are made, as both
        // look things up in the tables.
        ReloadPage();
        GiveSampleCards();
        popup = MakeSettingPopup();
    }
    ~WaveDeckSettingTest() override {
        krov::PopupBase::DestroyAllView();
    }
    // To be called before the popup or page whose guides are watched is opened. The installed
    // recorder starts with no guide seen, and the returned pointer is the same object, so tests
    // can close guides and read the record.
    std::shared_ptr<RecordingSoftTutorial> InstallGuides() {
        auto guides = std::make_shared<RecordingSoftTutorial>();
        krov::ModeSoftTutorial::Install(guides);
        return guides;
    }

    // Takes the summon type from the card's table row, so the card must be one the player owns;
    // made-up numbers go through Place. The default puts all cards on tile 1 of the top lane,
    // which does no harm where a test is about counts or mana.
    static void Put(Deck& draft, uint64_t no, int wave, int tile = 1, LineType line = LineType::Top) {
        draft.Place(no, wave, line, tile, Card(no)->cardTableData()->unitSummonType());
    }
    // A placement of the stored slot 1, which the popup copies on opening.
    void Store(uint64_t no, int wave, int tile, LineType line = LineType::Top) {
        me->privateUserData()->waveDeckData()->AddDeckSlotIdxToWaveDeckData(
            1, std::make_shared<krov::WaveDeckData>(no, wave, line, tile, Card(no)->cardTableData()->unitSummonType()));
    }
    // Items that are switched off are passed over, since they may still hold a card from an
    // earlier drawing. Null means the card is not in the list as now shown.
    krov::WaveCardItem* ListItem(uint64_t no) {
        for (auto& item : popup->cardItems())
            if (item->gameObject().activeSelf() && item->cardData()->cardNo() == no) return item.get();
        return nullptr;
    }
    // Building rows are kept in a list of their own, so the same lane and tile can name two
    // different items. The flag picks the list.
    krov::WaveMapInfoTileListItem* Tile(LineType line, int tile, bool isBuildingRow = false) {
        for (auto& item : isBuildingRow ? popup->buildingTileItems() : popup->tileItems())
            if (item->gameObject().activeSelf() && item->line() == line && item->tileIdx() == tile) return item.get();
        return nullptr;
    }
    // A tap has two steps: the item marks itself as the current one, then the popup acts on it.
    // The ASSERT leaves only this helper, so a test goes on after a missing card with the failure
    // recorded.
    void Tap(uint64_t no) {
        krov::WaveCardItem* item = ListItem(no);
        ASSERT_NE(item, nullptr) << no;
        item->SelectCurrent();
        popup->SelectCardItem();
    }
    // Finds the message popup now on screen. Null means that nothing was asked, which several
    // tests check for.
    static krov::MessagePopup* Question() {
        for (auto* message : engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>())
            if (message->gameObject().activeInHierarchy()) return message;
        return nullptr;
    }
    static std::string UI(int no) { return krov::TableUIString::GetUIString(no); }
    // A league season running now, which the player takes part in.
    void OpenSeason() {
        constexpr int64_t kNowMs = 1'800'000'000'000, kHourMs = 3'600'000;
        // Wall clock and server time are set to the same moment, so a season from one hour before
        // to one hour after it is running by either of them.
        wallClock().SetUtcMs(kNowMs);
        ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
            R"([{"no": 2, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": ")" +
            std::to_string(kNowMs + kHourMs) + R"(", "quests": [], "rewardLinks": []}])"));
        // The league record has to be linked before the rule below is chosen, because the rule
        // number depends on the tier stored in it.
        LinkLeagueRecord(false);
        me->setIsInLeague(true);
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        const int ruleNo = index->GetStageDifficultyBattleRuleTableNoByTier(me->leagueUserData()->tier());
        // Hands over the rule as if the server had sent it for mode 20, the wave mode, with an end
        // far beyond the test's present.
        krov::BattleRuleDataManager::instance().SetBattleRuleDatas(krov::HTTPResponse::Parse(
            R"([{"battleMode": 20, "battleRule": )" + std::to_string(ruleNo) + R"(, "endTime": "4000000000000"}])"));
    }

    krov::WaveDeckSettingPopup* popup = nullptr;
};

// A spell fits when all the tiles it covers lie on the lane. On nine tiles, spell 111 at 6 covers
// 4 to 8 and fits, while at 7 it would need 9, which does not exist. Units follow another rule:
// they are refused on 0 and 8, where spell 110 is allowed.
TEST_F(WaveDeckSettingTest, ASpellFitsOnlyWhereItsWholeReachStaysOnTheLane) {
    Deck draft = Draft();
    struct Case {
        uint64_t card;
        int tile;
        bool fits;
    };
    // Lane 0 has 9 tiles: 0 and 8 are the camps' ends, 8 the right team's.
    for (const Case& c : {Case{110, 0, true}, Case{110, 8, true}, Case{109, 0, false}, Case{109, 1, true},
                          Case{109, 7, true}, Case{109, 8, false}, Case{111, 1, false}, Case{111, 2, true},
                          Case{111, 6, true}, Case{111, 7, false}, Case{101, 0, false}, Case{101, 1, true},
                          Case{101, 7, true}, Case{101, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.card) + " at " + std::to_string(c.tile));
        // The arguments after the card are wave, lane and tile. Waves count from 1, lanes and
        // tiles from 0.
        EXPECT_EQ(draft.rules().IsLaneTileSettable(Card(c.card).get(), 1, 0, c.tile), c.fits);
    }
    EXPECT_FALSE(draft.rules().IsLaneTileSettable(nullptr, 1, 0, 3)) << "nothing picked";
    // Wave 1 allows one spell, so after this placement tile 5 is refused although it would fit by
    // reach. Wave 2 counts its own spells.
    Put(draft, 109, 1, 3);
    EXPECT_FALSE(draft.rules().IsLaneTileSettable(Card(110).get(), 1, 0, 5)) << "the wave's one spell place is taken";
    EXPECT_TRUE(draft.rules().IsLaneTileSettable(Card(110).get(), 2, 0, 5)) << "the next wave has its own";
}

TEST_F(WaveDeckSettingTest, ABuildingKeepsThreeTilesFreeOnItsRowInEveryWave) {
    Deck draft = Draft();
    const auto building = Card(107);
    std::vector<int> open;
    for (int t = 0; t < 9; ++t)
        if (draft.rules().IsBuildingTileSettable(building.get(), 0, t)) open.push_back(t);
    // The tiles on both sides must belong to the left team as well. Tile 2 needs 1 to 3 and tile 6
    // needs 5 to 7; tile 1 would need the camp's tile 0, and tile 7 would need tile 8 of the right
    // team.
    EXPECT_EQ(open, (std::vector<int>{2, 3, 4, 5, 6})) << "where both lanes own the tiles around it";
    EXPECT_FALSE(draft.rules().IsBuildingTileSettable(Card(101).get(), 0, 3)) << "a unit never goes on a building row";

    // A building of the last wave keeps its row's tiles from every wave's buildings.
    draft.Place(108, 3, LineType::Top, 2, UnitSummonType::Building);
    // The new building is refused up to three tiles away from the one on tile 2, that is on 3, 4
    // and 5. Tile 6 is four away and free. The question takes no wave, so the placement in wave 3
    // counts here too.
    for (int t : {3, 4, 5}) EXPECT_FALSE(draft.rules().IsBuildingTileSettable(building.get(), 0, t)) << t;
    EXPECT_TRUE(draft.rules().IsBuildingTileSettable(building.get(), 0, 6));
    EXPECT_TRUE(draft.rules().IsBuildingTileSettable(building.get(), 1, 3)) << "the other row is free";
}

// A refusal is the number of the text to show, and 0 means the card may be picked. When several
// tests fail, the later one replaces the earlier, so the order of the tests inside the rule
// decides what the player reads.
TEST_F(WaveDeckSettingTest, TheLastFailingSelectionTestIsTheOneReported) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint64_t, int>> placed;  // card, wave
        uint64_t card;
        int wave;
        bool spellTab;
        int refusal;
    };
    // Six cards, two of them spells, reach both limits of wave 3 at once. Picking spell 111 then
    // fails for its spell place and for the full wave, and the second is reported. Card 102 also
    // meets its linked card 103, which is reported over the full wave.
    const std::vector<std::pair<uint64_t, int>> fullThird = {{109, 3}, {110, 3}, {101, 3}, {103, 3}, {105, 3}, {106, 3}};
    for (const Case& c : {Case{"open", {}, 101, 1, false, 0},
                          Case{"no spell place", {{109, 1}}, 110, 1, true, 1342},
                          Case{"full after no spell place", fullThird, 111, 3, true, 1341},
                          Case{"linked after full", fullThird, 102, 3, false, 1424},
                          Case{"too dear", {{112, 1}, {113, 1}}, 101, 1, false, 1343},
                          Case{"linked card in another wave", {{103, 2}}, 102, 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        Deck draft = Draft();
        for (auto [no, wave] : c.placed) Put(draft, no, wave);
        EXPECT_EQ(draft.rules().SelectionRefusal(*Card(c.card), c.wave, c.spellTab), c.refusal);
    }
}

// Text 1347 stands for too few cards and 1348 for too many. With 5, 3 and 4 cards the first wave
// is over its 4; with 2, 2 and 4 the second is under its 3.
TEST_F(WaveDeckSettingTest, SavingChecksEveryWavesCardCountFirstToLast) {
    struct Case {
        const char* name;
        std::vector<int> counts;  // cards in waves 1, 2, 3
        int refusal;
    };
    for (const Case& c : {Case{"empty", {0, 0, 0}, 1347}, Case{"first wave above", {5, 3, 4}, 1348},
                          Case{"second wave below", {2, 2, 4}, 1347}, Case{"within bounds", {2, 3, 4}, 0},
                          Case{"all at their most", {4, 5, 6}, 0}}) {
        SCOPED_TRACE(c.name);
        Deck draft = Draft();
        // The numbers from 200 on have no card record. That is enough, because the check before
        // saving looks at how many cards a wave has and not at what they cost.
        uint64_t next = 200;
        for (int wave = 1; wave <= 3; ++wave)
            for (int i = 0; i < c.counts[wave - 1]; ++i) draft.Place(next++, wave, LineType::Top, i, UnitSummonType::Unit);
        EXPECT_EQ(draft.rules().SaveRefusal(), c.refusal);
    }
}

TEST_F(WaveDeckSettingTest, TheAutomaticSettingFillsAWaveDearestFirstWithinItsBudget) {
    Store(109, 1, 4);
    Store(107, 1, 4);
    popup->OpenPopupWithSetData(1);
    // A reference to the popup's working list, so the checks below see each later automatic
    // setting without fetching it again.
    const auto& placements = popup->setWaveCardList();

    // 12 mana over 4 cards: average 3, so the dearer ones wait and the 4 places go to cost 3, 3, 3, 2.
    EXPECT_EQ(popup->rules().AutoSetAverageCost(1), 3);
    popup->AutoSetButtonClick();
    EXPECT_EQ(InWave(placements, 1), (std::set<uint64_t>{101, 102, 104, 106})) << "spell and building of the wave gone";
    // Placing goes round the lanes before it moves up a tile: 101 on the top lane, 102 on the
    // middle one, and the fourth card, 106, on tile 2 of the top lane again.
    EXPECT_EQ(popup->rules().Find(1, LineType::Top, 1, UnitSummonType::Unit)->cardNo(), 101u) << "tile 1 of each lane first";
    EXPECT_EQ(popup->rules().Find(1, LineType::Middle, 1, UnitSummonType::Unit)->cardNo(), 102u);
    EXPECT_EQ(popup->rules().Find(1, LineType::Top, 2, UnitSummonType::Unit)->cardNo(), 106u);
    EXPECT_TRUE(popup->isChanged());

    // Cards of wave 1 are skipped; the waiting ones then come cheapest first: 4, 5, 6 of 16.
    popup->WaveNoButtonClick(2);
    // The average for wave 2 is 16 / 5 = 3, and the five units left all cost more, so all of them
    // wait. Taken cheapest first, 4 + 5 + 6 makes 15, and another 6 would go over 16, which leaves
    // the wave at three cards.
    popup->AutoSetButtonClick();
    EXPECT_EQ(InWave(placements, 2), (std::set<uint64_t>{103, 105, 113}));

    // No mana limit: average 10 and no budget, so every card left goes in order.
    EXPECT_EQ(popup->rules().AutoSetAverageCost(3), 10);
    popup->WaveNoButtonClick(3);
    popup->AutoSetButtonClick();
    EXPECT_EQ(InWave(placements, 3), (std::set<uint64_t>{112, 114}));
    EXPECT_EQ(InWave(placements, 1).size(), 4u) << "other waves untouched";
}

TEST_F(WaveDeckSettingTest, TenManaOverThreeCardsAveragesThree) {
    EditShippedSheet("tabledata/241_Wave", [](modestest::Cells& c) {
        // Cell 17 is the card maximum of wave 1 and cell 18 its mana. The division drops the
        // remainder, 10 / 3 = 3, so three cards of cost 3 use 9 and the card of cost 4 finds no
        // place left.
        c[17] = "3";
        c[18] = "10";
    });
    ReloadPage();
    popup->OpenPopupWithSetData(1);
    EXPECT_EQ(popup->rules().AutoSetAverageCost(1), 3);
    popup->AutoSetButtonClick();
    EXPECT_EQ(InWave(popup->setWaveCardList(), 1), (std::set<uint64_t>{101, 102, 104})) << "cost 4 waits, three places";
}

// The search starts at the wave just filled and goes on to the first one below its card maximum,
// round past the last wave if needed. A wave that still has room is kept, and so is the present
// one when all are full.
TEST_F(WaveDeckSettingTest, AFullWaveMovesTheShownWaveToTheNextOneNotFull) {
    Deck draft = Draft();
    for (uint64_t no : {101, 102, 103, 104}) Put(draft, no, 1);
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(1), 2);
    for (uint64_t no : {105, 106, 112, 113, 114}) Put(draft, no, 2);
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(2), 3);
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(3), 3) << "a wave not full stays";
    for (uint64_t no = 301; no <= 306; ++no) draft.Place(no, 3, LineType::Top, 1, UnitSummonType::Unit);
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(3), 3) << "every wave full";
    // Leaves wave 1 with three of four cards. From the full wave 2 the search passes the full wave
    // 3 and comes round to 1.
    draft.placements.Remove(101);
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(2), 1) << "round after the last wave";
}

// A card maximum below 1, 0 (wave 2) or negative (wave 3; a "-1" cell is no
// list entry, so -2), sets no card limit in the popup; only the search for
// the wave to show next takes 0 as full.
TEST_F(WaveDeckSettingTest, AWaveCardMaximumBelowOneSetsNoCardLimit) {
    // The card maximums lie five cells apart: 17 for wave 1, 22 for wave 2 and 27 for wave 3.
    EditShippedSheet("tabledata/241_Wave", [](modestest::Cells& c) {
        c[22] = "0";
        c[27] = "-2";
    });
    ReloadPage();
    Deck draft = Draft();
    uint64_t next = 200;
    // Wave 1 is filled to its 4. The other two get nine cards, more than the shipped 5 and 6, so a
    // leftover limit would show up as a refusal.
    for (auto [wave, count] : {std::pair{1, 4}, std::pair{2, 9}, std::pair{3, 9}})
        for (int i = 0; i < count; ++i) draft.Place(next++, wave, LineType::Top, i, UnitSummonType::Unit);
    for (int wave : {2, 3}) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(draft.rules().SelectionRefusal(*Card(101), wave, false), 0) << "never full";
        EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(wave), wave);
    }
    EXPECT_EQ(draft.rules().SaveRefusal(), 0) << "saved without a maximum";
    EXPECT_EQ(draft.rules().WaveToShowAfterPlacing(1), 3) << "past the full wave 1, over 0, on to -2";

    popup->OpenPopupWithSetData(1);
    auto shown = [this](const char* path) { return popup->gameObject().Find(path)->activeSelf(); };
    for (int wave : {1, 2, 3}) {
        SCOPED_TRACE(wave);
        popup->WaveNoButtonClick(wave);
        EXPECT_EQ(shown("8_CardCount"), wave == 1);
        EXPECT_EQ(shown("9_CardCountNoLimit"), wave != 1);
    }
    // The loop has left wave 3 shown, and slot 1 has nothing stored, so all nine sample units are
    // still free to be placed.
    popup->AutoSetButtonClick();
    EXPECT_EQ(InWave(popup->setWaveCardList(), 3), (std::set<uint64_t>{101, 103, 104, 105, 106, 112, 113, 114}))
        << "every free key kept: all the units but 102, which its linked 103 keeps out";
}

// The card that fills wave 1 moves the popup on, past the full wave 2, to wave 3.
TEST_F(WaveDeckSettingTest, PlacingTheCardThatFillsAWaveShowsTheNextWaveNotFull) {
    // Wave 1 holds three cards costing 3 + 3 + 2 = 8, so 104 with its 3 fits into the 12 and is
    // the fourth and last. Wave 2 holds five cards and is full by count; that their costs go over
    // its mana does not matter to the search.
    for (auto [no, tile] : {std::pair<uint64_t, int>{101, 1}, {102, 2}, {106, 3}}) Store(no, 1, tile);
    for (auto [no, tile] : {std::pair<uint64_t, int>{103, 1}, {105, 2}, {112, 3}, {113, 4}, {114, 5}}) Store(no, 2, tile);
    popup->OpenPopupWithSetData(1);
    Tap(104);
    ASSERT_EQ(popup->currentSelectItem(), ListItem(104));
    popup->SelectTileItem(Tile(LineType::Top, 4));
    EXPECT_EQ(popup->rules().Find(1, LineType::Top, 4, UnitSummonType::Unit)->cardNo(), 104u) << "placed in the wave shown";
    EXPECT_EQ(popup->currWaveNo(), 3);
    EXPECT_EQ(popup->gameObject().Find("5_WaveInfo")->GetComponent<engine::UILabel>()->text(), "3 / 3");
}

// A wave without a mana maximum (the shipped wave 3) hides the mana label for the no-limit mark.
TEST_F(WaveDeckSettingTest, AWaveWithoutAManaMaximumShowsTheNoLimitMark) {
    popup->OpenPopupWithSetData(1);
    auto shown = [this](const char* path) { return popup->gameObject().Find(path)->activeSelf(); };
    for (int wave : {1, 2, 3}) {
        SCOPED_TRACE(wave);
        // Wave 3 does have a card maximum in the shipped rule, so this shows that the mana mark is
        // switched by the mana limit and not by the card limit.
        popup->WaveNoButtonClick(wave);
        EXPECT_EQ(shown("6_ManaCost"), wave != 3);
        EXPECT_EQ(shown("7_ManaCostNoLimit"), wave == 3);
    }
}

// Buildings stand between the lanes: rows 1 and 2 are drawn, the bottom lane has no row of its own.
TEST_F(WaveDeckSettingTest, OnlyTheTwoRowsBetweenTheLanesAreDrawnForBuildings) {
    popup->OpenPopupWithSetData(1);
    std::set<LineType> rows;
    for (const auto& item : popup->buildingTileItems())
        if (item->gameObject().activeSelf()) rows.insert(item->line());
    EXPECT_EQ(rows, (std::set<LineType>{LineType::Top, LineType::Middle}));
}

TEST_F(WaveDeckSettingTest, PickingACardThenATilePlacesItAndOnlyTileEditsAskOnClose) {
    popup->OpenPopupWithSetData(1);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->gameObject().Find("5_WaveInfo")->GetComponent<engine::UILabel>()->text(), "1 / 3");
    EXPECT_TRUE(popup->gameObject().Find("30_WaveNoButtons/3_Wave3")->activeSelf());
    EXPECT_FALSE(popup->gameObject().Find("30_WaveNoButtons/4_Wave4")->activeSelf())
        << "a wave the rule does not play takes no placements";
    {
        // Shown, such a button would lead to placements that a save sends and the stored decks then drop.
        engine::LogCapture log;
        // Slot 9 is used by no other step of the test, so the empty list afterwards shows that the
        // placement was turned away and not just hidden.
        me->privateUserData()->waveDeckData()->AddDeckSlotIdxToWaveDeckData(
            9, std::make_shared<krov::WaveDeckData>(101, 4, LineType::Top, 1, UnitSummonType::Unit));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageUser] AddWaveDeckData, Unavailable WaveNo... waveNo = "));
        EXPECT_TRUE(me->privateUserData()->waveDeckData()->GetDeckSlotIdxToWaveDeckList(9).empty());
    }
    Tap(101);
    ASSERT_EQ(popup->currentSelectItem(), ListItem(101));
    EXPECT_TRUE(Tile(LineType::Top, 3)->setPossibleMark()->activeSelf());
    EXPECT_FALSE(Tile(LineType::Top, 8)->setPossibleMark()->activeSelf());
    toasts.clear();
    // Tile 8 belongs to the right team. The tap brings the refusal text and must not set the
    // changed flag, or closing would ask about an edit that was never made.
    popup->SelectTileItem(Tile(LineType::Top, 8));
    EXPECT_EQ(toasts, std::vector<std::string>{UI(1345)});
    EXPECT_FALSE(popup->isChanged()) << "a refused tap changes nothing";

    auto* cardList = popup->gameObject().Find("1_DeckCardList")->GetComponent<engine::UIScrollView>();
    const engine::Vec3 listStart = cardList->gameObject().localPosition();
    // Press, drag and release in this order stand for a finger scrolling the list. The release
    // ends the drag, and with it the card's selection.
    cardList->Press(true);
    cardList->Drag({0, 40});
    cardList->Press(false);
    EXPECT_EQ(popup->currentSelectItem(), nullptr) << "the drag's end lets go of the card";
    // Momentum left over from the drag could move the list further, so it is stopped. The next
    // check makes sure the list really moved; otherwise the later return to the start would prove
    // nothing.
    cardList->ResetMomentum();
    ASSERT_NE(cardList->gameObject().localPosition().y, listStart.y);
    // The drag has dropped the selection, so the card has to be picked again before a tile is
    // tapped.
    Tap(101);

    popup->SelectTileItem(Tile(LineType::Top, 3));
    EXPECT_EQ(popup->currentSelectItem(), nullptr);
    EXPECT_EQ(cardList->gameObject().localPosition().y, listStart.y) << "each drawing puts the list back at its start";
    EXPECT_TRUE(popup->isChanged());
    EXPECT_EQ(Tile(LineType::Top, 3)->GetSettingCardNo(), 101u);
    EXPECT_EQ(popup->gameObject().Find("6_ManaCost")->GetComponent<engine::UILabel>()->text(), "3 / 12");

    // With an edit pending, closing puts up a question instead. Confirming it closes the popup and
    // throws the working copy away, so the stored slot stays empty.
    popup->ClosePopup();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->gameObject().Find("1_Title")->GetComponent<engine::UILabel>()->text(), UI(570));
    EXPECT_EQ(Question()->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), UI(895));
    Question()->OkButtonClick();
    EXPECT_FALSE(popup->isOpen());
    auto decks = me->privateUserData()->waveDeckData();
    EXPECT_TRUE(decks->GetDeckSlotIdxToWaveDeckList(1).empty()) << "the working copy is dropped";

    // Taking a stored card out through the list is no edit to confirm.
    decks->AddDeckSlotIdxToWaveDeckData(1, std::make_shared<krov::WaveDeckData>(102, 1, LineType::Top, 2, UnitSummonType::Unit));
    popup->OpenPopupWithSetData(1);
    // Tapping a card that is already placed takes it out instead of picking it, hence no selected
    // item. The changed flag stays off, so the popup closes without a question and the stored slot
    // keeps its card.
    Tap(102);
    EXPECT_EQ(popup->currentSelectItem(), nullptr);
    EXPECT_FALSE(popup->setWaveCardList().Contains(102));
    popup->ClosePopup();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(decks->GetDeckSlotIdxToWaveDeckList(1).size(), 1u) << "the stored slot waits for a save";
}

// The list runs by placed wave, unplaced cards first, and within a wave by the sort button's key in its
// direction; a key the list does not sort by leaves the waves alone. Seen as (wave, key) pairs, because
// cards of equal key have no order of their own.
TEST_F(WaveDeckSettingTest, TheCardListRunsByPlacedWaveThenByTheSortButtonsKey) {
    // These are the stored levels, at most 4. The list sorts by the level shown to the player,
    // which GetCardUILevel works out, so the expected values go up to 9.
    const std::pair<uint64_t, int> levels[] = {{101, 2}, {102, 3}, {103, 2}, {104, 1}, {105, 1}, {106, 4}, {112, 1}, {113, 2}, {114, 1}};
    for (auto [no, level] : levels)
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(no, static_cast<int>(no), level, 1, 0, 0, 0, 0),
                                                  true);
    // Cards 101 and 105 go into wave 1 and 112 into wave 2; the other six units stay unplaced. By
    // mana, dearest first, wave 1 therefore reads 5 then 3, and wave 2 has the single 6.
    Store(101, 1, 1);
    Store(105, 1, 2);
    Store(112, 2, 1);
    popup->OpenPopupWithSetData(1);
    auto* sort = popup->gameObject().Find("11_SortButton")->GetComponent<krov::SortCardDataButton>();
    using Sorting = krov::CardSortingType;
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        Sorting sorting;
        bool isOrderBy;
        Pairs expected;
    };
    for (const Case& c : {
             Case{"mana, dearest first", Sorting::kSortByMana, true, {{0, 7}, {0, 6}, {0, 4}, {0, 3}, {0, 3}, {0, 2}, {1, 5}, {1, 3}, {2, 6}}},
             Case{"mana, cheapest first", Sorting::kSortByMana, false, {{0, 2}, {0, 3}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {1, 3}, {1, 5}, {2, 6}}},
             Case{"rarity, rarest first", Sorting::kSortByRarity, true, {{0, 5}, {0, 4}, {0, 2}, {0, 2}, {0, 1}, {0, 1}, {1, 3}, {1, 1}, {2, 4}}},
             Case{"rarity, commonest first", Sorting::kSortByRarity, false, {{0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 4}, {0, 5}, {1, 1}, {1, 3}, {2, 4}}},
             Case{"level, highest first", Sorting::kSortByLevel, true, {{0, 9}, {0, 8}, {0, 4}, {0, 4}, {0, 3}, {0, 3}, {1, 5}, {1, 2}, {2, 7}}},
             Case{"level, lowest first", Sorting::kSortByLevel, false, {{0, 3}, {0, 3}, {0, 4}, {0, 4}, {0, 8}, {0, 9}, {1, 2}, {1, 5}, {2, 7}}},
             Case{"another key: waves only", Sorting::kSortByShow, true, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}}}}) {
        SCOPED_TRACE(c.name);
        // The direction is set before the click, so that the list read afterwards is sorted by
        // both.
        sort->SetOrderBy(c.isOrderBy);
        sort->SortButtonClick(static_cast<int>(c.sorting));
        Pairs shown;
        for (auto& item : popup->cardItems()) {
            // Unused items remain in the list switched off and would add pairs that are not on
            // screen.
            if (!item->gameObject().activeSelf()) continue;
            const krov::CardData& card = *item->cardData();
            const auto* placement = popup->setWaveCardList().Find(card.cardNo());
            const int key = c.sorting == Sorting::kSortByMana     ? card.cardTableData()->summonCost()
                            : c.sorting == Sorting::kSortByRarity ? static_cast<int>(card.cardTableData()->rarity())
                            : c.sorting == Sorting::kSortByLevel  ? krov::KROVUtil::GetCardUILevel(&card)
                                                                  : 0;
            // An unplaced card counts as wave 0, which is why those come before wave 1 in the
            // expected lists.
            shown.emplace_back(placement ? (*placement)->waveNo() : 0, key);
        }
        EXPECT_EQ(shown, c.expected);
    }
}

// A rule without buildings locks that tab; the shown wave goes round both ways; Reset empties every wave.
TEST_F(WaveDeckSettingTest, ALockedTabRefusesTheWavesGoRoundAndResetEmptiesEveryWave) {
    // The -1 in cell 9 leaves the rule without a place for buildings. Units and spells are not
    // affected, so the spell tab stays unlocked.
    EditShippedSheet("tabledata/241_Wave", [](modestest::Cells& c) { c[9] = "-1"; });
    ReloadPage();
    Store(101, 1, 1);
    Store(103, 2, 1);
    popup->OpenPopupWithSetData(1);
    EXPECT_TRUE(popup->gameObject().Find("27_Building/Lock")->activeSelf());
    EXPECT_FALSE(popup->gameObject().Find("28_Spell/Lock")->activeSelf());
    toasts.clear();
    popup->BuildingButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{UI(1422)});
    EXPECT_TRUE(popup->gameObject().Find("26_Unit/Selected")->activeSelf()) << "the tab stays";

    popup->PrevButtonClick();
    EXPECT_EQ(popup->currWaveNo(), 3) << "before the first wave comes the last";
    popup->NextButtonClick();
    EXPECT_EQ(popup->currWaveNo(), 1) << "after the last comes the first";

    // Going through the waves and tapping a locked tab are no edits. Reset is one: it empties
    // waves 1 and 2 although another wave's cards may not be on screen, and it sets the changed
    // flag.
    EXPECT_FALSE(popup->isChanged());
    popup->ResetButtonClick();
    EXPECT_TRUE(popup->setWaveCardList().empty());
    EXPECT_TRUE(popup->isChanged());
}

// A stored wave over its mana (6 + 6 + 3 of 12) shows the used mana in red,
// and a save within every card count still sends every placement.
TEST_F(WaveDeckSettingTest, AWaveOverItsManaIsShownInRedAndStillSaved) {
    const std::vector<std::pair<uint64_t, int>> stored = {{112, 1}, {113, 1}, {101, 1}, {102, 2}, {103, 2},
                                                          {104, 2}, {105, 3}, {106, 3}, {114, 3}, {107, 3}};
    int tile = 1;
    // Tiles count on across the waves, so no two of the ten cards share one. The waves get 3, 3
    // and 4 cards, each within its bounds.
    for (auto [no, wave] : stored) Store(no, wave, tile++);
    popup->OpenPopupWithSetData(1);
    EXPECT_EQ(popup->gameObject().Find("6_ManaCost")->GetComponent<engine::UILabel>()->text(), "[FF0000]15[-] / 12");

    paths.clear();
    // The check before saving asks about card counts alone, so the wave at 15 of 12 mana does not
    // hold the request back.
    popup->DoneButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"wave/set"});
    using Placed = std::set<std::pair<uint64_t, int>>;
    // Compared as a set of card and wave pairs, because the order of the placements in the request
    // does not matter here.
    Placed waves;
    const auto body = nlohmann::json::parse(lastBody);
    for (const auto& wave : body["waves"]) waves.emplace(wave["cardNo"], wave["waveNo"]);
    EXPECT_EQ(waves, Placed(stored.begin(), stored.end()));
}

TEST_F(WaveDeckSettingTest, ARankedCardShowsItsGaugeAndLiftsItsLevel) {
    // The fifth number is the rank, 2 for card 101. Card 103 gets 99, which has no row in the rank
    // table, and has to be drawn like a card without a rank.
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(101, 101, 1, 1, 2, 120, 0, 0), true);
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(103, 103, 1, 1, 99, 120, 0, 0), true);
    popup->OpenPopupWithSetData(1);
    auto levelY = [this](uint64_t no) { return ListItem(no)->gameObject().Find("2_CardLevel")->localPosition().y; };
    EXPECT_TRUE(ListItem(101)->gameObject().Find("3_CardRankGaugeParent")->activeSelf());
    EXPECT_FLOAT_EQ(levelY(101), krov::WaveCardItem::LEVEL_WITH_TROPHY_Y);
    EXPECT_FLOAT_EQ(levelY(102), krov::WaveCardItem::LEVEL_ORIGIN_Y) << "an unranked card has none";
    EXPECT_FLOAT_EQ(levelY(103), krov::WaveCardItem::LEVEL_ORIGIN_Y) << "nor has a rank the table does not know";
}

TEST_F(WaveDeckSettingTest, ASentSaveCountsAsSavedAndAnEditMadeBeforeItsReplyAsksAgain) {
    auto decks = me->privateUserData()->waveDeckData();
    // Four more cheap units, so that the automatic setting can fill every wave's minimum.
    for (uint64_t no = 201; no <= 204; ++no)
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(no, 106, 1, 1, 0, 0, 0, 0), false);
    auto fillEveryWave = [this] {
        for (int wave : {1, 2, 3}) {
            popup->WaveNoButtonClick(wave);
            popup->AutoSetButtonClick();
        }
        ASSERT_EQ(popup->rules().SaveRefusal(), 0);
    };
    popup->OpenPopupWithSetData(2);
    paths.clear();
    // Slot 2 is still empty, so the first wave is below its minimum: the popup shows the text and
    // sends nothing.
    popup->DoneButtonClick();
    EXPECT_EQ(toasts.back(), UI(1347));
    EXPECT_TRUE(paths.empty()) << "nothing sent below a wave's minimum";

    fillEveryWave();
    std::string sent;
    // This sender keeps the request's text and its reply action instead of answering. That leaves
    // the popup between sending and reply until Answer is called, which is the state the rest of
    // the test is about.
    krov::GameRequestSender::Install([&](krov::HTTPRequest request, auto onReply) {
        paths.push_back(request.Type());
        sent = request.ToJsonText();
        pending.push_back(std::move(onReply));
    });
    popup->DoneButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"wave/set"});
    const auto body = nlohmann::json::parse(sent);
    EXPECT_EQ(body["slotIdx"], 2);
    ASSERT_EQ(body["waves"].size(), popup->setWaveCardList().size());
    // The first placement is card 101 on the top lane. Waves go out counted from 1 but lanes from
    // 0, so the top lane is sent as 0.
    const auto& first = body["waves"][0];
    EXPECT_EQ(first["userNo"], modestest::kUserNo);
    EXPECT_EQ(first["slotIdx"], 2);
    EXPECT_EQ(first["waveNo"], 1);
    EXPECT_EQ(first["lineIdx"], 0) << "lanes counted from 0";
    EXPECT_EQ(first["tileIdx"], 1);
    EXPECT_FALSE(popup->isChanged()) << "sent counts as saved";

    bool closedAfter = false;
    popup->SetCloseAfterFunc([&] { closedAfter = true; });
    // The reply names a single placement although many were sent. The stored slot then holds one,
    // which shows that it is filled from the reply and not from the popup's working copy.
    Answer(R"({"slotIdx": 2, "waves": [{"userNo": 5, "slotIdx": 2, "waveNo": 1, "idx": 0, "lineIdx": 0, "tileIdx": 1,
               "cardNo": 101, "unitSummonType": 1}]})");
    EXPECT_FALSE(popup->isOpen()) << "the reply closes it without asking";
    EXPECT_TRUE(closedAfter);
    EXPECT_EQ(decks->GetDeckSlotIdxToWaveDeckList(2).size(), 1u);

    // An edit made while the reply is on its way is not dropped unasked when the reply closes the popup.
    popup->OpenPopupWithSetData(2);
    fillEveryWave();
    popup->DoneButtonClick();
    // This edit comes after the request went out, so it is not part of what counts as saved. The
    // reply would close the popup, and because of the edit it has to ask first.
    popup->ResetButtonClick();
    Answer(R"({"slotIdx": 2, "waves": []})");
    ASSERT_NE(Question(), nullptr) << "the reply's close asks about the newer edit";
    Question()->CancelButtonClick();
    // Time moves on before the check, so a close that came a moment late would be noticed.
    StepClocks();
    EXPECT_TRUE(popup->isOpen());

    // A failed request never answers; the sent edits count as saved, so closing asks nothing.
    fillEveryWave();
    // No reply is delivered to this request. The popup has to close on the strength of the sending
    // alone, without waiting and without asking.
    popup->DoneButtonClick();
    popup->ClosePopup();
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(WaveDeckSettingTest, ThePanelOpensTheSettingOnTheSelectedSlotAndRedrawsWhenItCloses) {
    auto& user = krov::StorageUser::instance();
    // Gives the player three deck slots, so that the third one can be the selected slot.
    user.SetUserWealth(krov::WealthType::ArenaDeckSlot, 3);
    auto decks = me->privateUserData()->waveDeckData();
    decks->SetSelectDeckSlotIdx(3);
    decks->AddDeckSlotIdxToWaveDeckData(3, std::make_shared<krov::WaveDeckData>(104, 1, LineType::Top, 2, UnitSummonType::Unit));
    // The season has to be running before the page opens, since the panel shows its deck part for
    // an open season.
    OpenSeason();
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    const std::string deck = "11_BattleMenuPageModeDetailParent/20_Wave/21_WaveDeckParts";
    ASSERT_TRUE(Find(deck)->activeInHierarchy()) << "an open season shows the deck part";
    EXPECT_EQ(Find(deck + "/2_DeckCardList/1_Grid")->children().size(), 1u) << "wave 1 of slot 3";

    Click(deck + "/3_DeckShortCut");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->currDeckSlotIdx(), 3);
    EXPECT_EQ(Tile(LineType::Top, 2)->GetSettingCardNo(), 104u);
    EXPECT_FALSE(Find(deck)->activeSelf()) << "hidden under the popup";
    // Nothing was edited, so the popup closes at once, and its closing is what makes the panel
    // show the deck part again.
    popup->ClosePopup();
    EXPECT_FALSE(popup->isOpen()) << "nothing edited, nothing to ask";
    EXPECT_TRUE(Find(deck)->activeSelf()) << "the panel redraws when the popup closes";
}

// The panel hands the popup its redraw before opening it: a popup that closes
// itself as it opens (no wave row to edit) still gives the panel its deck part back.
TEST_F(WaveDeckSettingTest, ASettingThatClosesAsItOpensGivesThePanelItsDeckBack) {
    // Puts a 9 in front of each row number, so 2 would become 92. The rule still names the old
    // number, finds no wave row, and the popup has nothing to edit.
    EditShippedSheet("tabledata/241_Wave", [](modestest::Cells& c) { c[0] = "9" + c[0]; });
    ReloadPage();
    OpenSeason();
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    const std::string deck = "11_BattleMenuPageModeDetailParent/20_Wave/21_WaveDeckParts";
    ASSERT_TRUE(Find(deck)->activeInHierarchy()) << "the panel's rule is the server's, the wave row aside";
    Click(deck + "/3_DeckShortCut");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(Find(deck)->activeSelf()) << "the panel redraws as the popup closes";
}

TEST_F(WaveDeckSettingTest, TheDeckInformationAddOnStepsThroughTheStoredSlotsWaves) {
    UseShippedData("UIPrefab/WaveDeckSettingInformation.json");
    auto& user = krov::StorageUser::instance();
    user.SetUserWealth(krov::WealthType::ArenaDeckSlot, 3);
    auto decks = me->privateUserData()->waveDeckData();
    decks->SetSelectDeckSlotIdx(2);
    // The card goes into wave 2 on purpose: the add-on starts at wave 1, where the same tile has
    // to be empty.
    decks->AddDeckSlotIdxToWaveDeckData(2, std::make_shared<krov::WaveDeckData>(104, 2, LineType::Top, 2, UnitSummonType::Unit));
    OpenSeason();
    auto* addon = krov::ResourceLoader::CreatePrefab("UIPrefab/WaveDeckSettingInformation", root, false)
                      ->GetComponent<krov::BattleMenuPageCenterAddonWaveDeckSettingInformation>();
    ASSERT_NE(addon, nullptr);
    // The add-on is made directly from its layout and not by the page, so the test has to call
    // Initialize and then SetData itself.
    ASSERT_TRUE(addon->Initialize());
    addon->SetData();
    ASSERT_TRUE(addon->gameObject().activeSelf());
    EXPECT_EQ(addon->currWaveNo(), 1);
    EXPECT_EQ(addon->currDeckSlotIdx(), 2);
    auto text = [addon](const char* part) { return addon->gameObject().Find(part)->GetComponent<engine::UILabel>()->text(); };
    EXPECT_EQ(text("13_DeckSlotIdxLabel"), krov::TextFormat::Format(UI(741), {"2"}));
    EXPECT_TRUE(addon->gameObject().Find("11_PrevButton")->activeSelf());
    // Four characters cover the wave number and the slash and leave out the total.
    EXPECT_EQ(text("4_WaveInfoLabel").substr(0, 4), "1 / ");
    // Gives 0 both for an empty tile and when no such tile is drawn. The typed zero is needed
    // because all returns of a lambda without a stated result type must have the same type.
    auto placedOnTopTwo = [addon] {
        for (engine::GameObject* tile : addon->gameObject().Find("1_MapInfoParent/Grid")->children()) {
            auto* item = tile->GetComponent<krov::WaveMapInfoTileListItem>();
            if (tile->activeSelf() && item->line() == LineType::Top && item->tileIdx() == 2) return item->GetSettingCardNo();
        }
        return uint64_t{0};
    };
    EXPECT_EQ(placedOnTopTwo(), 0u) << "the card waits in wave 2";
    addon->WaveNoButtonClick(2);
    EXPECT_EQ(text("4_WaveInfoLabel").substr(0, 4), "2 / ");
    EXPECT_EQ(placedOnTopTwo(), 104u);

    paths.clear();
    // Choosing the slot already shown must not send a request. Stepping to the next one has to,
    // because the selected slot is kept by the server.
    addon->SelectWaveDeckSlotIdx(2);
    EXPECT_TRUE(paths.empty()) << "the shown slot is not asked for again";
    addon->NextButtonClick();
    ASSERT_EQ(paths.size(), 1u) << "the next slot is selected on the server";
}

TEST_F(WaveDeckSettingTest, ANewcomersGuidesFillTheThreeWavesAndSave) {
    for (uint64_t no = 201; no <= 204; ++no)
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(no, 106, 1, 1, 0, 0, 0, 0), false);
    // The recorder goes in before the popup opens, as the opening shows the first guide. From
    // there each closing runs one step and shows the next guide: fill wave 1, go to wave 2, fill
    // it, go to wave 3, fill it, save.
    auto guides = InstallGuides();
    popup->OpenPopupWithSetData(1);
    ASSERT_EQ(guides->shown, std::vector<int>{22});
    guides->CloseGuide();
    EXPECT_EQ(popup->rules().CountInWave(1), 4) << "the first guide's end fills wave 1";
    guides->CloseGuide();
    EXPECT_EQ(popup->currWaveNo(), 2);
    guides->CloseGuide();
    EXPECT_EQ(popup->rules().CountInWave(2), 5);
    guides->CloseGuide();
    EXPECT_EQ(popup->currWaveNo(), 3);
    guides->CloseGuide();
    // Thirteen units are there in all, nine samples and four extra. The first two waves take 4 and
    // 5, which leaves 4, just the minimum of wave 3, so the save at the end is allowed.
    EXPECT_EQ(popup->rules().CountInWave(3), 4);
    EXPECT_EQ(guides->shown, (std::vector<int>{22, 23, 24, 25, 26, 27}));
    paths.clear();
    guides->CloseGuide();
    EXPECT_EQ(paths, std::vector<std::string>{"wave/set"}) << "the last one saves";
}

// Without the rule's wave row the popup closes itself, and the guides that follow every opening still
// run to their end: their automatic settings and their save find no rule to read and do nothing.
TEST_F(WaveDeckSettingTest, ANewcomersGuidesRunOnAnOpeningWithoutAWaveRowAndSendNothing) {
    EditShippedSheet("tabledata/241_Wave", [](modestest::Cells& c) { c[0] = "9" + c[0]; });
    ReloadPage();
    auto guides = InstallGuides();
    popup->OpenPopupWithSetData(1);
    EXPECT_FALSE(popup->HasWaveRule());
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(guides->shown, std::vector<int>{22});
    paths.clear();
    // CloseGuide does nothing when no guide is pending, so the loop alone proves little. The list
    // of shown guides below shows that the chain did run through all six.
    for (int guide = 22; guide <= 27; ++guide) guides->CloseGuide();
    EXPECT_EQ(guides->shown, (std::vector<int>{22, 23, 24, 25, 26, 27}));
    EXPECT_TRUE(popup->setWaveCardList().empty());
    EXPECT_TRUE(paths.empty());
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(WaveDeckSettingTest, OtherwiseTheBuildingThenTheSpellGuideOpenTheirTabs) {
    auto decks = me->privateUserData()->waveDeckData();
    // One stored card is enough to count as a deck already set, so the guides from 22 on are
    // skipped.
    decks->AddDeckSlotIdxToWaveDeckData(1, std::make_shared<krov::WaveDeckData>(101, 1, LineType::Top, 1, UnitSummonType::Unit));
    auto guides = InstallGuides();
    popup->OpenPopupWithSetData(1);
    ASSERT_EQ(guides->shown, std::vector<int>{30}) << "a wave deck already set skips the walk-through";
    guides->CloseGuide();
    EXPECT_TRUE(popup->gameObject().Find("27_Building/Selected")->activeSelf());
    // Opening a tab is no edit, so the popup closes without a question. On the next opening guide
    // 30 has been seen and 32 takes its turn.
    popup->ClosePopup();
    popup->OpenPopupWithSetData(1);
    EXPECT_EQ(guides->shown, (std::vector<int>{30, 32}));
    guides->CloseGuide();
    EXPECT_TRUE(popup->gameObject().Find("28_Spell/Selected")->activeSelf());
}

TEST_F(WaveDeckSettingTest, TheOpenPanelsGuideLeadsToTheWaveDeckSetting) {
    OpenSeason();
    auto guides = InstallGuides();
    // Marks guide 21 as seen without showing it, so that the panel goes on to guide 29, whose end
    // opens the popup.
    guides->seen.insert(21);
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    ASSERT_EQ(guides->shown, std::vector<int>{29}) << "the next guide not seen yet";
    EXPECT_FALSE(popup->isOpen());
    guides->CloseGuide();
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(WaveDeckSettingTest, ABuildingStandsFaintInTheOtherWavesAndASpellShowsItsReach) {
    auto decks = me->privateUserData()->waveDeckData();
    using krov::WaveDeckData;
    // The building is placed in wave 1 and the spell in wave 2, so switching between the two waves
    // shows each of them in and out of its own wave.
    decks->AddDeckSlotIdxToWaveDeckData(1, std::make_shared<WaveDeckData>(107, 1, LineType::Top, 3, UnitSummonType::Building));
    decks->AddDeckSlotIdxToWaveDeckData(1, std::make_shared<WaveDeckData>(109, 2, LineType::Middle, 4, UnitSummonType::Spell));
    popup->OpenPopupWithSetData(1);
    auto buildingMark = [this] {
        // The last argument picks the building rows; without it the lane tile of the same number
        // would be looked at.
        return Tile(LineType::Top, 3, true)->gameObject().Find("6_BuildingRange")->GetComponent<engine::UISprite>();
    };
    EXPECT_EQ(Tile(LineType::Top, 3, true)->GetSettingCardNo(), 107u);
    EXPECT_FLOAT_EQ(buildingMark()->alpha(), 1.0f);
    popup->WaveNoButtonClick(2);
    EXPECT_EQ(Tile(LineType::Top, 3, true)->GetSettingCardNo(), 107u) << "it stays on the field";
    // Half strength marks a building that belongs to another wave but still takes up its place.
    EXPECT_FLOAT_EQ(buildingMark()->alpha(), 0.5f);

    auto* reach = Tile(LineType::Middle, 4)->gameObject().Find("7_SpellRange")->GetComponent<engine::UISprite>();
    ASSERT_TRUE(reach->gameObject().activeSelf());
    ASSERT_NE(Tile(LineType::Middle, 4)->spellCard(), nullptr);
    EXPECT_FALSE(Tile(LineType::Middle, 4)->gameObject().Find("1_SpellCardParent")->activeSelf())
        << "the tile shows the spell's reach, not its card";
    EXPECT_EQ(Tile(LineType::Middle, 4)->spellCard()->cardData(), nullptr);
    // The width is 10 + 2.5 * 40 = 110. The height covers three lanes of 56, together 168, because
    // the middle lane has a neighbour on each side.
    EXPECT_EQ(reach->width, 10 + static_cast<int>(2.5f * 40)) << "its reach times the tile width";
    EXPECT_EQ(reach->height, 3 * 56) << "the middle lane's spell reaches both neighbours";
    auto* spellSlot = popup->gameObject().Find("4_SettingSpellInfo/SpellSlot")->GetComponent<krov::WaveSpellSettingInfoItem>();
    EXPECT_EQ(spellSlot->GetSettingCardNo(), 109u);
    // Taking the spell out this way changes the working copy but not the changed flag, just as
    // taking a card out through the list does.
    popup->SetSpellCardCancel(spellSlot);
    EXPECT_FALSE(popup->setWaveCardList().Contains(109));
    EXPECT_FALSE(popup->isChanged()) << "taking the spell out through its slot asks nothing on close";
}

}  // namespace wavedecktest
