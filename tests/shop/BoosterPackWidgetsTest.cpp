/*
 * Builds small widget trees from JSON text and checks what the booster pack slot, tooltip,
 * contents panel, info popup and pack pictures show for given packs. A test hands a pack or table
 * rows to a component, then reads labels, outline colours and active flags back by child path.
 * Button presses are run through the widgets' click handlers and arrive as texts in a shared list.
 * Countdown tests move the wall clock and then run frames, because the state changes while the
 * widget is running. The popup fixture builds on the slot fixture and so shares its pack builder,
 * buff and list of taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/EffectAudioController.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/WealthType.h"
#include "rules/ShopPackRules.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ShopFixture.h"
#include "shop/ShopTime.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableShopItem.h"
#include "support/UpperStub.h"
#include "widgets/ToastMessage.h"

using krov::BoosterData;
using krov::BoosterPackItem;
using krov::LadderTier;

namespace {

// The two outline colours differ so that a test can tell them apart: black for the plain open
// time, green for one changed by a buff. The pulsing scale on the pack starts disabled, so finding
// it enabled later means that the slot switched it on.
constexpr const char* kSlot = R"({"name":"Slot","components":[{"type":"BoosterPackItem",
      "openTimeLabelNormalEffectColor":[0,0,0,1],"openTimeLabelBuffAppliedEffectColor":[0,1,0,1]}],"children":[
    {"name":"0_Back","components":[{"type":"UIButton"}]},
    {"name":"1_Pack","components":[{"type":"UITexture"},{"type":"PackUIComponent","packBodyTexture":"1_Pack"},
                                   {"type":"TweenScale","to":[1.1,1.1,1],"duration":0.5,"style":"PingPong","enabled":false}]},
    {"name":"2_Season","components":[{"type":"UILabel"}]},
    {"name":"10_Normal","children":[{"name":"1_Duration","components":[{"type":"UILabel"}]}]},
    {"name":"11_Waiting","children":[{"name":"1_Cash","children":[{"name":"1_Cost","components":[{"type":"UILabel"}]}]},
                                     {"name":"2_Remaining","components":[{"type":"UILabel"}]}]},
    {"name":"12_Open"}]})";

// Shop item 19 is a silver pack opening in 3 hours; buff 2 (shop item 16) takes 25 % off pack openings.
class BoosterPackItemTest : public testsupport::ShopFixture {
protected:
    BoosterPackItemTest() {
        CopyRepositorySheet("tabledata/902_InitTable");
        CopyRepositorySheet("tabledata/301_LadderTier");
        // The unit strings hold just the number and one letter, which keeps expected texts such as
        // "3h" independent of the real translations.
        SetUIStrings({{719, "{0}h"}, {720, "{0}m"}, {487, "{0}s"}});
        root = Build(kSlot);
        slot = root->GetComponent<BoosterPackItem>();
        // The three callbacks write different words into one list. A single tap on the slot's
        // button therefore shows which of them the current state has chosen.
        slot->Initialize([this](auto pack) { taps.push_back("unlock " + std::to_string(pack->boosterNo())); },
                         [this](auto pack) { taps.push_back("info " + std::to_string(pack->boosterNo())); },
                         [this](auto pack) { taps.push_back("open " + std::to_string(pack->boosterNo())); });
    }
    // Builds pack 9 in slot 1 at tier 1, outside the advert slot. The open time is text holding
    // Unix milliseconds, and an empty text stands for a pack without one.
    static std::shared_ptr<BoosterData> Pack(int tableNo, bool isUnlocked, std::string openTime,
                                             bool isOpenTimeReduced = false) {
        return std::make_shared<BoosterData>(9, 1, tableNo, LadderTier{1}, isUnlocked, isOpenTimeReduced,
                                             std::move(openTime), false);
    }
    // Gives the buff an end one hour after the fixture's current time, so it is still running when
    // the widgets read it.
    static void AddPackBuff() {
        krov::BuffDataManager::instance().AddBuffDataFromItemData(
            krov::ItemData(5, 16, 1, std::to_string(kNowMs + 3'600'000), ""));
    }
    std::string Text(const char* path) const { return root->Find(path)->GetComponent<engine::UILabel>()->text(); }
    engine::Color Outline(const char* path) const {
        return root->Find(path)->GetComponent<engine::UILabel>()->effectColor;
    }
    bool Shown(const char* path) const { return root->Find(path)->activeSelf(); }
    void Tap() { root->Find("0_Back")->GetComponent<engine::UIButton>()->onClick.Execute(); }

    engine::GameObject* root = nullptr;
    BoosterPackItem* slot = nullptr;
    // Keeps the order of the callbacks, so that a comparison with the whole list also catches a
    // callback that ran once too often.
    std::vector<std::string> taps;
};

TEST_F(BoosterPackItemTest, HeldPackShowsItsDurationWithThePackBuff) {
    slot->SetData(Pack(19, false, ""));
    EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kNormal);
    EXPECT_EQ(Text("10_Normal/1_Duration"), "3h");
    EXPECT_TRUE(Shown("10_Normal"));
    EXPECT_FALSE(Shown("11_Waiting"));
    EXPECT_EQ(root->Find("1_Pack")->GetComponent<krov::PackUIComponent>()->packImagePath(), "pack/pack_silver");

    // The plain outline is checked before the buff is added, so the green one further down is
    // known to be a change.
    EXPECT_EQ(Outline("10_Normal/1_Duration"), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("[BoosterPackItem] SetBoosterPackState, CurrentState = kNormal"));

    AddPackBuff();
    // The pack is handed over again after the buff was added, and the new text and outline are
    // read from that second call.
    slot->SetData(Pack(19, false, ""));
    // The label keeps the full duration and appends the reduction. It does not show the shortened
    // time, which would be 2 hours and 15 minutes.
    EXPECT_EQ(Text("10_Normal/1_Duration"), "3h(-25%)");
    EXPECT_EQ(Outline("10_Normal/1_Duration"), (engine::Color{0, 1, 0, 1})) << "the buff colour of the template";
    Tap();
    EXPECT_EQ(taps, (std::vector<std::string>{"unlock 9"}));
}

TEST_F(BoosterPackItemTest, CountdownOutlineTellsWhetherTheOpeningWasShortened) {
    // The plain pack comes first and the shortened one second on the same slot, so the outline has
    // to be set anew by the later call. No buff is active here: the colour follows the flag in the
    // pack.
    for (bool isReduced : {false, true}) {
        slot->SetData(Pack(19, true, std::to_string(kNowMs + 60'000), isReduced));
        EXPECT_EQ(Outline("11_Waiting/2_Remaining"), isReduced ? (engine::Color{0, 1, 0, 1}) : (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_TRUE(log.Contains("[BoosterPackItem] SetBoosterPackState, CurrentState = kWaiting"));
}

TEST_F(BoosterPackItemTest, UnlockingPackCountsDownAndOpensWhenItsTimeHasCome) {
    slot->SetData(Pack(19, true, std::to_string(kNowMs + 2000)));
    EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kWaiting);
    EXPECT_TRUE(Shown("11_Waiting"));
    EXPECT_FALSE(Shown("2_Season"));
    EXPECT_FALSE(Text("11_Waiting/1_Cash/1_Cost").empty());
    // A tap while the pack is waiting asks for its information, which is the first entry of the
    // list checked at the end.
    Tap();
    auto* tweener = root->Find("1_Pack")->GetComponent<engine::TweenScale>();
    EXPECT_FALSE(tweener->enabled());
    // The open time is 2 seconds away. The wall clock moves past it first and then the frames run,
    // so the slot finds the time reached while it updates. The pack is not set again, so the
    // change to the open state is the slot's own work.
    wallClock().AdvanceMs(2500);
    RunFor(2.5);
    EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kOpen);
    EXPECT_TRUE(tweener->enabled()) << "an openable pack's picture plays";
    EXPECT_TRUE(Shown("12_Open"));
    EXPECT_FALSE(Shown("11_Waiting"));
    Tap();
    EXPECT_EQ(taps, (std::vector<std::string>{"info 9", "open 9"}));
}

TEST_F(BoosterPackItemTest, UnlockedPackWithoutOpenTimeIsOpenableAndAnUnknownPackHides) {
    // An unlocked pack with an empty open time has nothing to wait for and counts as openable at
    // once.
    slot->SetData(Pack(19, true, ""));
    EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kOpen);
    slot->SetData(Pack(19, true, "soon"));  // a time that is no number is logged, not thrown
    EXPECT_TRUE(log.Contains("[Shop] ShopTimeOf, time is not a number"));
    EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kOpen);
    // Table number 9999 has no shop row. The slot hides its whole object and holds no pack, rather
    // than keeping the one shown before.
    slot->SetData(Pack(9999, false, ""));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(slot->boosterData(), nullptr);
}

// An open time past the calendar's last day, or past what 64 bits of
// milliseconds hold, waits to that last day: read as the epoch, the pack
// was ready to open at once.
TEST_F(BoosterPackItemTest, APackOpeningPastTheCalendarWaitsToItsLastDay) {
    // The first number, 1 with 17 zeros, fits into 64 bits but lies past the calendar. The second,
    // with 20 zeros, does not fit into 64 bits at all. Both have to end at the same last day.
    for (const char* openTime : {"100000000000000000", "100000000000000000000"}) {
        SCOPED_TRACE(openTime);
        slot->SetData(Pack(19, true, openTime));
        EXPECT_EQ(slot->currentStatus(), BoosterPackItem::BoosterPackState::kWaiting);
        EXPECT_TRUE(Shown("11_Waiting"));
        EXPECT_EQ(krov::ShopTimeOf(openTime), krov::DateTime::FromUnixMilliseconds(krov::DateTime::kMaxUnixMilliseconds));
    }
    EXPECT_FALSE(log.Contains("[Shop] ShopTimeOf, time is not a number")) << "a number is no unreadable text";
}

TEST_F(BoosterPackItemTest, OpenTimeTextTakesTheLargestWholeUnit) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // Each text is cut down to its unit, never rounded up: 3 hours 59 minutes give "3h", 59
    // minutes 59 seconds give "59m" and 1500 ms give "1s". Zero has no unit and becomes a dash.
    for (const Case& c : {Case{(3 * 60 + 59) * 60'000, "3h"}, Case{59 * 60'000 + 59'000, "59m"}, Case{1500, "1s"},
                          Case{0, "-"}})
        EXPECT_EQ(krov::GetDisplayPackOpenTimeString(krov::TimeSpan::FromMilliseconds(c.ms)), c.text) << c.ms;
}

class BoosterPackTooltipTest : public testsupport::ShopFixture {
protected:
    BoosterPackTooltipTest() { CopyRepositorySheet("tabledata/402_TierPack"); }
};

TEST_F(BoosterPackTooltipTest, NameAndContentsForTheTier) {
    auto* root = Build(R"({"name":"Tip","components":[{"type":"BoosterPackDetailInfoTooltip"}],"children":[
        {"name":"1_Name","components":[{"type":"UILabel"}]},{"name":"2_Tier","components":[{"type":"UILabel"}]},
        {"name":"11_Contains","components":[{"type":"BoosterPackContainInfo"}],"children":[
          {"name":"1_Gold","components":[{"type":"UILabel"}]},{"name":"2_Cards","components":[{"type":"UILabel"}]}]}]})");
    auto* tooltip = root->GetComponent<krov::BoosterPackDetailInfoTooltip>();
    // The first call reports true and a repeated one false, so a caller can tell whether the
    // set-up was done by its own call.
    EXPECT_TRUE(tooltip->Initialize());
    EXPECT_FALSE(tooltip->Initialize());
    // The tier label is hidden although it is part of the layout. The tier still matters, since it
    // selects the gold range read below.
    EXPECT_FALSE(root->Find("2_Tier")->activeSelf());
    tooltip->SetData(19, LadderTier{2});
    EXPECT_EQ(root->Find("1_Name")->GetComponent<engine::UILabel>()->text(), krov::TableShopItem::GetNameText(19));
    EXPECT_EQ(root->Find("11_Contains/1_Gold")->GetComponent<engine::UILabel>()->text(), "100 - 200");
    // A tier without a row yields a range of zeros. It neither throws nor leaves the previous "100
    // - 200" standing.
    tooltip->SetData(19, LadderTier{11});  // a tier the pack does not list
    EXPECT_EQ(root->Find("11_Contains/1_Gold")->GetComponent<engine::UILabel>()->text(), "0 - 0");
    // The known pack is set once more so that the panel shows "100 - 200" again before the failing
    // call. Without this step the zeros of the previous call would be what remains, and the check
    // for an untouched panel would need other values.
    tooltip->SetData(19, LadderTier{2});
    // A pack the shop table lacks ends in the table's missing-key error and shows nothing of it.
    EXPECT_THROW(tooltip->SetData(987654, LadderTier{2}), krov::TableKeyError);
    EXPECT_EQ(root->Find("1_Name")->GetComponent<engine::UILabel>()->text(), krov::TableShopItem::GetNameText(19));
    EXPECT_EQ(root->Find("11_Contains/1_Gold")->GetComponent<engine::UILabel>()->text(), "100 - 200");
}

class BoosterPackContainInfoTest : public testsupport::ShopFixture {
protected:
    // Writes its own tier pack and pack type rows, so expected series and rarities follow from the
    // few cells given here. The layout has three rarity rows while tier pack 1 has four rarities,
    // which one of the tests relies on.
    BoosterPackContainInfoTest() {
        SetUIStrings({{7, "{0} rare"}, {8, "{0} unique"}, {9, "{0} hero"}});
        // Tier packs (cells: 5 pack type, 8/11/14/17 cards of rarities 1-4): 1 of pack type 2
        // with one card of each of four rarities, 2 of pack type 3, 3 of a pack type the table lacks.
        WriteRows("tabledata/402_TierPack", {{{0, "1"}, {5, "2"}, {8, "1"}, {11, "1"}, {14, "1"}, {17, "1"}},
                                             {{0, "2"}, {5, "3"}},
                                             {{0, "3"}, {5, "99"}}});
        // Pack types: 2 of series 1-3, 3 of series 3 and 5.
        WriteRows("tabledata/411_PackTypeInfo", {{{0, "2"}, {1, "1"}, {2, "2"}, {3, "3"}}, {{0, "3"}, {1, "3"}, {2, "5"}}});
        root = Build(R"({"name":"Contains","components":[{"type":"BoosterPackContainInfo"}],"children":[
            {"name":"1_Gold","components":[{"type":"UILabel"}]},{"name":"2_Cards","components":[{"type":"UILabel"}]},
            {"name":"3_Rarities","children":[
              {"name":"1_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]},
              {"name":"2_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]},
              {"name":"3_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]}]},
            {"name":"20_Series","components":[{"type":"PackIpTypeListUIComponent"}],"children":[
              {"name":"1_Grid","components":[{"type":"UIGrid","maxPerLine":5}],"children":[
                {"name":"1_A","components":[{"type":"UISprite"}]},{"name":"2_B","components":[{"type":"UISprite"}]},
                {"name":"3_C","components":[{"type":"UISprite"}]},{"name":"4_D","components":[{"type":"UISprite"}]},
                {"name":"5_E","components":[{"type":"UISprite"}]}]}]}]})");
        contains = root->GetComponent<krov::BoosterPackContainInfo>();
    }
    // Joins the first character of each visible icon's name, so the visible icons 1_A and 3_C
    // would read "13". Icons are visited in layout order, which makes a plain text comparison
    // enough.
    std::string ShownSeries() const {
        std::string shown;
        for (const char* icon : {"1_A", "2_B", "3_C", "4_D", "5_E"})
            if (root->Find(std::string("20_Series/1_Grid/") + icon)->activeSelf()) shown += icon[0];
        return shown;
    }
    // Reads one part of a rarity row, counted from 1. An object with a sprite gives its sprite
    // name and anything else is read as a label, so the same helper serves icon and value.
    std::string Row(int row, const char* part) const {
        engine::GameObject* object = root->Find("3_Rarities/" + std::to_string(row) + "_Row/" + part);
        if (auto* sprite = object->GetComponent<engine::UISprite>()) return sprite->spriteName;
        return object->GetComponent<engine::UILabel>()->text();
    }

    engine::GameObject* root = nullptr;
    krov::BoosterPackContainInfo* contains = nullptr;
};

TEST_F(BoosterPackContainInfoTest, SeriesOfEveryPackTypeOnceAndNoneWithoutRows) {
    contains->SetData(std::vector<int>{1, 2, 3});
    EXPECT_TRUE(root->Find("20_Series")->activeSelf());
    // Pack type 2 brings series 1, 2 and 3, pack type 3 brings 3 and 5, and type 99 has no row.
    // Together that is 1, 2, 3 and 5, and the fourth icon stays hidden.
    EXPECT_EQ(ShownSeries(), "1235") << "series 3 of both pack types shown once, the missing pack type skipped";
    // With no rows there are no series, and the whole list is hidden rather than left with the
    // icons of the call before.
    contains->SetData(std::vector<int>{});
    EXPECT_FALSE(root->Find("20_Series")->activeSelf());
}

TEST_F(BoosterPackContainInfoTest, SumsTheRowsIntoRangesAndCountsWithThousandsSeparators) {
    // Tier packs (cells: 1/2 candy, 3/4 gold, 6 total cards, 8/11/14/17/20 cards of rarities 1-5).
    auto row = [](const char* no, const char* candyMax, const char* goldMin, const char* goldMax, const char* total,
                  std::vector<const char*> cards) {
        std::vector<std::pair<int, std::string>> cells{{0, no}, {1, "0"}, {2, candyMax}, {3, goldMin}, {4, goldMax}, {6, total}};
        for (int r = 0; r < 5; ++r) cells.emplace_back(8 + 3 * r, cards[static_cast<size_t>(r)]);
        return cells;
    };
    WriteRows("tabledata/402_TierPack", {row("1", "0", "900", "1500", "600", {"2", "0", "1", "0", "0"}),
                                         row("2", "1", "150", "2500", "700", {"4", "3", "0", "0", "0"}),
                                         row("3", "0", "5", "7", "1", {"0", "0", "0", "0", "0"})});
    // This layout adds a candy label and has no series list, so the panel must also work when that
    // part is absent.
    auto* fresh = Build(R"({"name":"Fresh","components":[{"type":"BoosterPackContainInfo"}],"children":[
        {"name":"1_Gold","components":[{"type":"UILabel"}]},{"name":"2_Cards","components":[{"type":"UILabel"}]},
        {"name":"3_Rarities","children":[
          {"name":"1_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]},
          {"name":"2_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]},
          {"name":"3_Row","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Value","components":[{"type":"UILabel"}]}]}]},
        {"name":"10_Candy","components":[{"type":"UILabel"}]}]})");
    SetUIStrings({{6, "{0} normal"}, {7, "{0} rare"}, {8, "{0} unique"}});
    auto* info = fresh->GetComponent<krov::BoosterPackContainInfo>();
    auto text = [&](const char* path) { return fresh->Find(path)->GetComponent<engine::UILabel>()->text(); };
    struct Case {
        std::vector<int> rows;
        const char* gold;
        const char* cards;
        bool candyShown;
        const char* candy;
        std::vector<std::string> rarities;  // the shown rows, in order
    };
    // For rows 1 and 2 the limits add up separately: 900 + 150 = 1,050 and 1500 + 2500 = 4,000,
    // with 600 + 700 = 1,300 cards. Normal cards are 2 + 4 = 6. Rare stands last because row 1 has
    // none and row 2 brings the first three.
    for (const Case& c : {
             Case{{1}, "900 - 1,500", "x 600", false, "", {"2 normal", "1 unique"}},
             // Rarities in the order they first appear over the rows, counts added up.
             Case{{1, 2}, "1,050 - 4,000", "x 1,300", true, "0 - 1", {"6 normal", "1 unique", "3 rare"}},
             Case{{3}, "5 - 7", "x 1", false, "", {}},
         }) {
        info->SetData(c.rows);
        EXPECT_EQ(text("1_Gold"), c.gold) << c.gold;
        EXPECT_EQ(text("2_Cards"), c.cards) << c.gold;
        EXPECT_EQ(fresh->Find("10_Candy")->activeSelf(), c.candyShown) << c.gold;
        // The candy text is compared only where the label is visible, since a hidden label may
        // still hold text from an earlier case.
        if (c.candyShown) {
            EXPECT_EQ(text("10_Candy"), c.candy) << c.gold;
        }
        std::vector<std::string> shown;
        for (int shownRow = 1; shownRow <= 3; ++shownRow) {
            const std::string path = "3_Rarities/" + std::to_string(shownRow) + "_Row";
            // Only visible rows are collected. A row left over from the case before would lengthen
            // the list and fail the comparison, which matters for the last case, where no rarity
            // has cards.
            if (fresh->Find(path)->activeSelf()) shown.push_back(text((path + "/2_Value").c_str()));
        }
        EXPECT_EQ(shown, c.rarities) << c.gold;
    }
}

TEST_F(BoosterPackContainInfoTest, MoreRaritiesThanRowsLeaveOutTheFirst) {
    // Row 1 holds one card of each of four rarities, but the layout has room for three. The lowest
    // one drops out, so the first line starts at rare and the third ends at hero.
    contains->SetData(1);
    EXPECT_EQ(Row(1, "1_Icon"), "card_tier_rare");
    EXPECT_EQ(Row(1, "2_Value"), "1 rare");
    EXPECT_EQ(Row(3, "1_Icon"), "card_tier_hero");
    EXPECT_EQ(Row(3, "2_Value"), "1 hero");
}

}  // namespace

namespace {

using krov::BoosterPackInfoPopup;

// The popup starts inactive and has four different outline colours: black and green for the open
// time, blue and red for the cost. A mix-up between the two labels or between the plain and the
// buffed state thus shows in the colour.
constexpr const char* kPopup = R"({"name":"PackInfo","active":false,"components":[{"type":"BoosterPackInfoPopup",
      "openTimeLabelNormalEffectColor":[0,0,0,1],"openTimeLabelBuffAppliedEffectColor":[0,1,0,1],
      "openCostLabelNormalEffectColor":[0,0,1,1],"openCostLabelBuffAppliedEffectColor":[1,0,0,1]}],"children":[
    {"name":"1_Name","components":[{"type":"UILabel"}]},{"name":"2_Season","components":[{"type":"UILabel"}]},
    {"name":"3_Pack","components":[{"type":"UITexture"},{"type":"PackUIDirectionComponent","packBodyTexture":"3_Pack"}]},
    {"name":"4_Contains","components":[{"type":"BoosterPackContainInfo"}],"children":[{"name":"1_Gold","components":[{"type":"UILabel"}]}]},
    {"name":"5_Timer","children":[{"name":"1_Title","components":[{"type":"UILabel"}]},{"name":"2_Time","components":[{"type":"UILabel"}]},
                                  {"name":"3_FX"}]},
    {"name":"6_Another"},
    {"name":"10_Open","components":[{"type":"UIButton"}]},
    {"name":"11_OpenNow","components":[{"type":"UIButton"}],"children":[{"name":"1_Cost","components":[{"type":"UILabel"}]}]}]})";

// Derives from the slot fixture to reuse its pack builder, pack buff and list of taps. The slot
// built by the base constructor stays in place, and the popup has a root object of its own.
class BoosterPackInfoPopupTest : public BoosterPackItemTest {
protected:
    BoosterPackInfoPopupTest() {
        CopyRepositorySheet("tabledata/402_TierPack");
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        SetUIStrings({{719, "{0}h"}, {504, "Opens in"}, {536, "Opening"}, {702, "Not enough {0}"}});
        popupRoot = Build(kPopup);
        popup = popupRoot->GetComponent<BoosterPackInfoPopup>();
        // The second callback also receives whether candy is to be used. The word "candy" is
        // appended only then, so a free opening and a paid one leave different entries.
        popup->SetButtonAction([this](auto pack) { taps.push_back("start " + std::to_string(pack->boosterNo())); },
                               [this](auto pack, bool isUseCandy) {
                                   taps.push_back("now " + std::to_string(pack->boosterNo()) + (isUseCandy ? " candy" : ""));
                               });
    }
    bool PopupShown(const char* path) const { return popupRoot->Find(path)->activeSelf(); }
    std::string PopupText(const char* path) const { return popupRoot->Find(path)->GetComponent<engine::UILabel>()->text(); }
    engine::Color PopupOutline(const char* path) const {
        return popupRoot->Find(path)->GetComponent<engine::UILabel>()->effectColor;
    }
    // Opens the popup before handing over the pack, in the order the tests rely on. Calling it
    // again on an open popup shows the new pack in place of the old one.
    void Show(std::shared_ptr<BoosterData> pack) {
        popup->OpenDefaultPopup();
        popup->SetData(std::move(pack));
    }

    engine::GameObject* popupRoot = nullptr;
    BoosterPackInfoPopup* popup = nullptr;
};

TEST_F(BoosterPackInfoPopupTest, HeldPackOffersTheUnlockAndPricesTheWholeDuration) {
    Show(Pack(19, false, ""));
    EXPECT_EQ(PopupText("5_Timer/1_Title"), "Opens in");
    EXPECT_EQ(PopupText("5_Timer/2_Time"), "3h");
    EXPECT_TRUE(PopupShown("10_Open"));
    EXPECT_FALSE(PopupShown("11_OpenNow"));
    EXPECT_FALSE(PopupShown("6_Another"));
    // The held pack has not started its 3 hours, so the price is that of all 180 minutes, even
    // though the button for opening now is hidden.
    EXPECT_EQ(popup->packImmediatelyOpenCandyCost(), krov::KROVUtil::GetPackImmediatelyOpenCost(180));
    EXPECT_EQ(PopupText("4_Contains/1_Gold"), "50 - 100");
    // Pressing the button closes the popup and reports the start once.
    popupRoot->Find("10_Open")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(taps, (std::vector<std::string>{"start 9"}));
}

TEST_F(BoosterPackInfoPopupTest, PercentageBuffLowersThePriceAndColoursBothTexts) {
    Show(Pack(19, false, ""));
    EXPECT_EQ(PopupOutline("5_Timer/2_Time"), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(PopupOutline("11_OpenNow/1_Cost"), (engine::Color{0, 0, 1, 1}));

    AddPackBuff();
    // The pack is shown again so that text, price and outlines are worked out with the buff. A
    // quarter off 180 minutes leaves 135, and the price is taken from that, while the text keeps
    // "3h" and appends the cut.
    Show(Pack(19, false, ""));
    EXPECT_EQ(PopupText("5_Timer/2_Time"), "3h(-25%)");
    EXPECT_EQ(popup->packImmediatelyOpenCandyCost(), krov::KROVUtil::GetPackImmediatelyOpenCost(135));
    EXPECT_EQ(PopupOutline("5_Timer/2_Time"), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(PopupOutline("11_OpenNow/1_Cost"), (engine::Color{1, 0, 0, 1}));
}

TEST_F(BoosterPackInfoPopupTest, PriceCountsTheMinutesWithTheirFraction) {
    // Three hours and one second: just over three units of an hour.
    std::string items;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/801_ShopItem.txt", items));
    // The duration cell holds seconds, and 10800 of them are 3 hours. The row is looked up before
    // it is replaced, because replacing at a position that was not found would throw.
    const std::string held = "\n19\t104\t1\t0\t0\t10800\t";
    ASSERT_NE(items.find(held), std::string::npos);
    items.replace(items.find(held), held.size(), "\n19\t104\t1\t0\t0\t10801\t");
    WriteSheet("tabledata/801_ShopItem", items);
    Reset();
    Show(Pack(19, false, ""));
    // One second more gives 180 and 1/60 minutes. The second check demands a higher price than for
    // 180 minutes, so dropping the fraction anywhere on the way would fail.
    EXPECT_EQ(popup->packImmediatelyOpenCandyCost(), krov::KROVUtil::GetPackImmediatelyOpenCost(180 + 1 / 60.0));
    EXPECT_GT(popup->packImmediatelyOpenCandyCost(), krov::KROVUtil::GetPackImmediatelyOpenCost(180));
}

TEST_F(BoosterPackInfoPopupTest, UnlockingPackOutlinesItsPriceByTheShortenedOpening) {
    // As on the slot, the flag stored in the pack picks the colour of the price, with no buff
    // active. The running effect beside the timer is shown in both rounds.
    for (bool isReduced : {false, true}) {
        Show(Pack(19, true, std::to_string(kNowMs + 60'000), isReduced));
        EXPECT_TRUE(PopupShown("5_Timer/3_FX"));
        EXPECT_EQ(PopupOutline("11_OpenNow/1_Cost"), isReduced ? (engine::Color{1, 0, 0, 1}) : (engine::Color{0, 0, 1, 1}));
    }
}

// Pack 4 in slot 2 is unlocking for another hour while pack 9 in slot 1 is still held. The timer
// and the normal start disappear, and opening at once for candy is what remains.
TEST_F(BoosterPackInfoPopupTest, WhileAnotherPackUnlocksOnlyTheCandyOpeningIsOffered) {
    krov::StorageUser::instance().SetBoosterPackData(std::make_shared<BoosterData>(
        4, 2, 19, LadderTier{1}, true, false, std::to_string(kNowMs + 3'600'000), false));
    Show(Pack(19, false, ""));
    EXPECT_TRUE(popup->anotherBoosterPackIsUnlock());
    EXPECT_TRUE(PopupShown("6_Another"));
    EXPECT_TRUE(PopupShown("11_OpenNow"));
    EXPECT_FALSE(PopupShown("10_Open"));
    EXPECT_FALSE(PopupShown("5_Timer"));

    // Without any candy the press must change nothing but the toast: the popup stays open and no
    // tap is recorded, which the comparison at the end of the test confirms.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 0);
    popup->OpenNowButtonClick();
    EXPECT_TRUE(popup->isOpen());
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the name of the missing currency open.
    EXPECT_EQ(krov::ToastMessage::requests().back().message.rfind("Not enough ", 0), 0u);

    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 100'000);
    popup->OpenNowButtonClick();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(taps, (std::vector<std::string>{"now 9 candy"}));
}

TEST_F(BoosterPackInfoPopupTest, OnlyAnotherBoosterSlotPackCountsAsUnlockingAndNeverForTheAdvertSlot) {
    // The same end time serves two unlocking packs, one per kind of slot. The advert pack stays
    // stored during the second half, so the held advert pack is shown while both kinds are
    // unlocking.
    const std::string unlockingUntil = std::to_string(kNowMs + 3'600'000);
    // An advert slot pack unlocking: a held booster slot pack may still start its own.
    krov::StorageUser::instance().SetAdsSlotBoosterPack(
        std::make_shared<BoosterData>(5, 1, 19, LadderTier{1}, true, false, unlockingUntil, true));
    Show(Pack(19, false, ""));
    EXPECT_FALSE(popup->anotherBoosterPackIsUnlock());
    EXPECT_TRUE(PopupShown("10_Open"));

    // A booster slot pack unlocking: a held advert slot pack may still start its own.
    krov::StorageUser::instance().SetBoosterPackData(
        std::make_shared<BoosterData>(4, 2, 19, LadderTier{1}, true, false, unlockingUntil, false));
    // This pack is built by hand because the shared builder always makes packs outside the advert
    // slot.
    Show(std::make_shared<BoosterData>(6, 1, 19, LadderTier{1}, false, false, "", true));
    EXPECT_FALSE(popup->anotherBoosterPackIsUnlock());
    EXPECT_TRUE(PopupShown("10_Open"));
    EXPECT_FALSE(PopupShown("6_Another"));
    EXPECT_FALSE(PopupShown("11_OpenNow"));
}

TEST_F(BoosterPackInfoPopupTest, APackWhoseTimeComesWhileItsPopupIsOpenOpensForFree) {
    // With no candy at all, the recorded opening at the end proves that the press was treated as
    // free. A paid one would have been refused.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 0);
    Show(Pack(19, true, std::to_string(kNowMs + 2000)));
    // The price must first be something other than "free", or the later check would pass without
    // the countdown having done anything.
    EXPECT_NE(PopupText("11_OpenNow/1_Cost"), "무료");
    wallClock().AdvanceMs(2500);
    RunFor(2.5);
    EXPECT_EQ(PopupText("11_OpenNow/1_Cost"), "무료") << "the countdown's end redraws";
    popup->OpenNowButtonClick();
    EXPECT_EQ(taps, (std::vector<std::string>{"now 9"})) << "no candy asked for";
}

TEST_F(BoosterPackInfoPopupTest, OpenablePackOpensForFreeAndNoPackIsLogged) {
    // The open time passed one millisecond ago, so the pack is openable from the first drawing and
    // the price label already reads "free".
    Show(Pack(19, true, std::to_string(kNowMs - 1)));
    EXPECT_EQ(PopupText("11_OpenNow/1_Cost"), "무료");
    popup->OpenNowButtonClick();
    EXPECT_EQ(taps, (std::vector<std::string>{"now 9"}));
    // A null pack is logged and the call returns normally.
    popup->SetData(nullptr);
    EXPECT_TRUE(log.Contains("[BoosterPackInfoPopup] SetData, boosterData is Null"));
}

}  // namespace

namespace {

class MinimalizePackItemTest : public testsupport::ShopFixture {};

TEST_F(MinimalizePackItemTest, ShowsThePackAndKeepsWhatItWasGiven) {
    // A link of "." names the object the component sits on, while "Head" names its child. The head
    // starts grey so that white, read back later, is known to be set by the picture.
    auto* root = Build(R"({"name":"Mini","components":[{"type":"UITexture"},
        {"type":"PackUIComponent","packBodyTexture":".","packHeadTexture":"Head"},{"type":"MinimalizePackItem"}],
        "children":[{"name":"3_Text","components":[{"type":"UILabel"}]},
                    {"name":"Head","components":[{"type":"UITexture","color":[0.5,0.5,0.5,1]}]}]})");
    auto* item = root->GetComponent<krov::MinimalizePackItem>();
    item->SetData(19, LadderTier{3}, "x2");
    EXPECT_EQ(item->shopItemTableNo(), 19);
    EXPECT_EQ(item->ladderTier(), LadderTier{3});
    EXPECT_EQ(root->Find("3_Text")->GetComponent<engine::UILabel>()->text(), "x2");
    const auto* picture = root->GetComponent<krov::PackUIComponent>();
    EXPECT_EQ(picture->packImagePath(), "pack/pack_silver");
    EXPECT_FALSE(picture->isSetHeadTexture()) << "asked for, but no head image is ever drawn";
    EXPECT_FALSE(root->Find("Head")->activeSelf());
    EXPECT_EQ(picture->packHeadTexture()->color, engine::Color::White());
    EXPECT_EQ(picture->packBodyTexture(), root->GetComponent<engine::UITexture>());
    // Table number 0 stands for no pack, and the whole object is hidden.
    item->SetData(0, LadderTier{3}, "");
    EXPECT_FALSE(root->activeSelf());
}


TEST_F(MinimalizePackItemTest, APictureWithoutLinkedTexturesHidesAndDrawsNothing) {
    // The object does have a texture, but neither link names it. The picture does not pick it up
    // by itself: it logs, hides its object and stays uninitialized.
    auto* root = Build(R"({"name":"Bare","components":[{"type":"UITexture"},{"type":"PackUIComponent"}]})");
    const auto* picture = root->GetComponent<krov::PackUIComponent>();
    EXPECT_FALSE(picture->isInitialize());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(log.Contains("[PackUIComponent] Initialize, _packBodyTexture and _packHeadTexture is null."));
}

// A picture needs one of its textures linked: with only the body or only the
// head it draws, tints and hides with the one it has.
TEST_F(MinimalizePackItemTest, APictureWithOneTextureLinkedDrawsWithThatOne) {
    dataDir().Write("texturepack/pack_a.png", "");
    // The single link points to the object itself in both rounds, first as the body and then as
    // the head, so the same texture can be checked each time.
    for (const char* linked : {R"("packBodyTexture":".")", R"("packHeadTexture":".")"}) {
        auto* root = Build(std::string(R"({"name":"Half","components":[{"type":"UITexture"},{"type":"PackUIComponent",)") +
                           linked + "}]}");
        auto* picture = root->GetComponent<krov::PackUIComponent>();
        ASSERT_TRUE(picture->isInitialize()) << linked;
        // The colour is set to red before the image. White afterwards shows that the tint asked
        // for does not last.
        picture->SetColor(engine::Color{1, 0, 0, 1});
        picture->SetPackImagePath("texturepack/pack_a", true);
        EXPECT_EQ(root->GetComponent<engine::UITexture>()->color, engine::Color::White()) << linked;
        picture->SetActive(false);
        EXPECT_FALSE(root->activeSelf()) << linked;
    }
}

// A pack picture never shows its head, whatever is asked, and is drawn white;
// a direction picture hands its pack sound to the effect sounds with each
// image, unless the sound name has no value.
TEST_F(BoosterPackItemTest, APackPictureHidesItsHeadAndItsDirectionPlaysANamedPackSound) {
    dataDir().Write("effectsound/pack_sound.clip", "length=0.5");
    // Setting and controller volume are both put to 1 before a sound is handed over, so that
    // neither of them mutes it.
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    ASSERT_NE(krov::EffectAudioController::instance(), nullptr);
    krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
    engine::GameObject* pack = Build(R"({"name":"Pack","components":[{"type":"UITexture"},
        {"type":"PackUIDirectionComponent","packBodyTexture":".","packHeadTexture":"Head"}],
        "children":[{"name":"Head","components":[{"type":"UITexture"}]}]})");
    auto* picture = pack->GetComponent<krov::PackUIDirectionComponent>();
    ASSERT_TRUE(picture->isInitialize());
    // Counts the entries of the controller's play list whose clip name contains the pack sound. A
    // comparison counts as 0 or 1 when added, so an empty or different name adds nothing.
    const auto handed = [] {
        int count = 0;
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            count += slot->audioClipName().find("pack_sound") != std::string::npos;
        return count;
    };
    // The count runs over the controller's whole list and is not reset between rounds. The two
    // names without a value therefore come first with 0, and the real name comes last with 1.
    for (const auto& [sound, expected] : {std::pair{"-1", 0}, std::pair{"", 0}, std::pair{"pack_sound", 1}}) {
        picture->SetColor(engine::Color{1, 0, 0, 1});
        // The sound name has to be set before the image, because setting the image is what hands
        // the sound on.
        picture->SetPackSoundName(sound);
        picture->SetPackImagePath("texturepack/pack_a", true);
        EXPECT_FALSE(picture->isSetHeadTexture()) << sound;
        EXPECT_FALSE(pack->Find("Head")->activeSelf()) << sound;
        EXPECT_EQ(picture->packBodyTexture()->color, engine::Color::White()) << sound;
        EXPECT_EQ(picture->packHeadTexture()->color, engine::Color::White()) << sound;
        EXPECT_EQ(handed(), expected) << sound;
    }
}

}  // namespace
