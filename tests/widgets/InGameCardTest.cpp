/*
 * Checks how a card widget turns table rows and card records into sprites, texts and visible
 * parts, and how it reacts to clicks, tints and progress requests. SetUp writes a small card sheet
 * of four rows, adds matching names to the string sheets and only then builds the card from a JSON
 * template. Tests pick a row by its number and compare the named child parts with the cells of
 * that row. Tables and resources are shared by the whole process, so the fixture clears them both
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include "support/SourcePaths.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "framework/ResourceLoader.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/InGameCard.h"
#include "WidgetFixture.h"

namespace {

using krov::CardData;
using krov::CardSlotData;
using krov::InGameCard;

constexpr int kCardColumns = 74;
// Card 3, for example, gets the text id 999003, which SetUp maps to "name3".
constexpr int kNameBase = 999000;

// Holds just the cells that differ between the test cards; CardLine fills in the rest with fixed
// values.
struct CardRow {
    int no;
    int rarity;
    int cost;
    int frame;
    int slotSpecialLink = -1;
};

// A spell card (no unit links) whose texts are all UI string kNameBase + no.
std::string CardLine(const CardRow& r) {
    std::vector<std::string> cells(kCardColumns, "0");
    // This covers columns 17 to 52, so it ends just before the frame cell at 53 and overwrites
    // none of the cells set below.
    for (int c = 17; c < 17 + 36; ++c) cells[static_cast<size_t>(c)] = "-1";
    cells[0] = std::to_string(r.no);
    for (int text : {1, 60, 64, 65}) cells[static_cast<size_t>(text)] = std::to_string(kNameBase + r.no);
    cells[2] = "4";
    cells[4] = "1";
    cells[5] = std::to_string(r.rarity);
    cells[9] = std::to_string(r.cost);
    cells[11] = std::to_string(r.slotSpecialLink);
    cells[53] = std::to_string(r.frame);
    cells[55] = "cards/";
    cells[56] = "card_" + std::to_string(r.no);
    cells[57] = "sub_" + std::to_string(r.no);
    std::string line;
    // The tab goes before every cell but the first, so the row has exactly as many cells as the
    // header and no empty one at its end.
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line + "\n";
}

// The number that starts a child's name identifies the part, and it is the number quoted when a
// part is reported. The Shadow label sits one level deeper than the numbered parts so that a test
// can show where tinting stops.
constexpr const char* kCard = R"({"name":"Card","components":[{"type":"UIWidget"},{"type":"UIButton"},
    {"type":"BoxCollider"},{"type":"InGameCard"}],"children":[
    {"name":"0_Background","components":[{"type":"UISprite"}]},
    {"name":"1_CardFrame","components":[{"type":"UISprite"}]},
    {"name":"2_Illust","components":[{"type":"UITexture"}]},
    {"name":"3_CostBG","components":[{"type":"UISprite"}]},
    {"name":"4_Cost","components":[{"type":"UILabel"}]},
    {"name":"5_UnitType","components":[{"type":"UISprite"}]},
    {"name":"6_LegendEffect"},
    {"name":"7_SubIllust","components":[{"type":"UITexture"}]},
    {"name":"8_SubSlotLock"},
    {"name":"11_UnitName","components":[{"type":"UILabel"}],"children":[{"name":"Shadow","components":[{"type":"UILabel"}]}]},
    {"name":"12_CantTouch"},
    {"name":"100_Progress","children":[{"name":"1_Fill","components":[{"type":"UISprite"}]}]}]})";

class InGameCardTest : public testsupport::WidgetFixture {
protected:
    InGameCardTest() { ResetTables(); }
    ~InGameCardTest() override { ResetTables(); }
    // Run from the constructor, this comes before SetUp writes the sheets, so the tables are read
    // afresh from this test's data. Run from the destructor, it keeps these four cards from
    // leaking into other tests.
    static void ResetTables() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }
    // The side sheets a card record reads its level cap and tier from.
    static std::string SampleSheet(const std::string& path) {
        std::string text;
        // An ASSERT cannot be used in a function that returns a value, so an unreadable file
        // records a failure and the function goes on with empty text.
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        // Callers append rows to this text. Without a final newline the first added row would
        // merge with the last sample row.
        if (!text.empty() && text.back() != '\n') text += '\n';
        return text;
    }
    void CopySampleSheet(const std::string& path) { WriteSheet(path, SampleSheet(path)); }
    void WriteSheet(const std::string& path, const std::string& text) { dataDir().Write(path + ".txt", text); }
    // The sheets are written before the card is built, so any table the widget reads finds them in
    // place.
    void SetUp() override {
        std::string header;
        for (int c = 0; c < kCardColumns; ++c) header += (c ? "\tc" : "c") + std::to_string(c);
        // The values are number, rarity, cost and frame, with a slot link on card 3 alone. As the
        // tests show, rarities 2, 3, 4 and 5 draw as rare, unique, hero and legend. Card 2 costs
        // nothing, to cover the hidden cost, and its frame cell differs from card 1's.
        WriteSheet("tabledata/51_Card", header + "\n" + CardLine({1, 2, 4, 0}) + CardLine({2, 5, 0, 2}) +
                                            CardLine({3, 3, 6, 1, 7}) + CardLine({4, 4, 2, 0}));
        std::string names;
        for (int no = 1; no <= 4; ++no) names += std::to_string(kNameBase + no) + "\tname" + std::to_string(no) + "\n";
        // The names go into both the base and the Korean sheet, so a lookup gives the same name
        // whichever of them supplies it.
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            WriteSheet(path, SampleSheet(path) + names);
        for (const char* path : {"tabledata/52_CardExp", "tabledata/53_CardUpgradeCost", "tabledata/301_LadderTier",
                                 "tabledata/902_InitTable"})
            CopySampleSheet(path);
        root = Build(kCard);
        card = root->GetComponent<InGameCard>();
    }
    engine::GameObject* Part(const char* name) { return root->Find(name); }
    // The result of the lookup is used unchecked, so this form is only for parts that the template
    // contains.
    template <class T>
    T* Part(const char* name) { return Part(name)->GetComponent<T>(); }

    engine::GameObject* root = nullptr;
    InGameCard* card = nullptr;
};

TEST_F(InGameCardTest, CreationHidesTheOptionalPartsAndTheEffect) {
    EXPECT_FALSE(Part("6_LegendEffect")->activeSelf());
    EXPECT_FALSE(Part("12_CantTouch")->activeSelf());
    EXPECT_FALSE(Part("100_Progress")->activeSelf());
}

TEST_F(InGameCardTest, DrawsCostNameRarityFrameAndLegendEffect) {
    // The second argument selects the table row. Row 1 has rarity 2 and frame 0, so frame and
    // background both take the plain rarity name.
    card->SetDataForTableNo(11, 1, 1, nullptr);
    EXPECT_TRUE(card->costLabel()->gameObject().activeSelf());
    EXPECT_EQ(card->costLabel()->text(), "4");
    EXPECT_EQ(Part<engine::UILabel>("11_UnitName")->text(), "name1");
    EXPECT_EQ(card->background()->spriteName, "ingame_Card_Frame_rare_bg");
    EXPECT_EQ(card->cardFrame()->spriteName, "ingame_Card_Frame_rare");
    EXPECT_EQ(card->unitType()->spriteName, "ingame_card_type_spell");
    EXPECT_FALSE(Part("6_LegendEffect")->activeSelf());

    // Row 2 has rarity 5 and frame 2: the background still follows the rarity, while the frame
    // cell replaces the rarity frame with the fusion one.
    card->SetDataForTableNo(12, 2, 1, nullptr);
    EXPECT_FALSE(card->costLabel()->gameObject().activeSelf()) << "cost 0 shows no cost";
    EXPECT_EQ(card->costLabel()->text(), "0") << "the hidden label still holds the card's own cost";
    EXPECT_FALSE(card->costBG()->gameObject().activeSelf());
    EXPECT_EQ(card->background()->spriteName, "ingame_Card_Frame_legend_bg");
    EXPECT_EQ(card->cardFrame()->spriteName, "ingame_Card_Frame_fusion");
    EXPECT_TRUE(Part("6_LegendEffect")->activeSelf());

    card->ResetCardData();
    // With the record gone, SetUI returns without clearing anything, so the face of card 2
    // remains.
    card->SetUI();
    EXPECT_EQ(card->cardFrame()->spriteName, "ingame_Card_Frame_fusion") << "no record draws nothing";
}

TEST_F(InGameCardTest, CostumeTakesFrameFromTheBaseCardAndTheRestFromTheCostume) {
    // Both records point at row 3, and SetSpecialData then lays row 4 over the first as its
    // costume. The expected cost is therefore 2 from row 4, not 6 from row 3. The frame name joins
    // both rows: "hero" from the costume's rarity and "coravex" from the base row's frame cell.
    auto base = std::make_shared<CardData>(21, 3, 1, 1, 0, 0, 0, 0);
    auto costumed = std::make_shared<CardData>(22, 3, 1, 1, 0, 0, 0, 0);
    costumed->SetSpecialData(4);
    auto slot = std::make_shared<CardSlotData>(krov::CardDataList{costumed, base});
    card->SetData(costumed, slot, nullptr);
    EXPECT_EQ(card->costLabel()->text(), "2");
    EXPECT_EQ(Part<engine::UILabel>("11_UnitName")->text(), "name4");
    EXPECT_EQ(card->cardFrame()->spriteName, "ingame_Card_Frame_hero_coravex");
    EXPECT_EQ(card->background()->spriteName, "ingame_Card_Frame_hero_bg");
    EXPECT_TRUE(Part("7_SubIllust")->activeSelf()) << "coravex base with a slot link and a sub card";

    // The second picture is on from the draw above, so this call has to switch it off; merely not
    // showing it would leave it visible.
    card->SetCardDataAndUI(costumed, nullptr);
    EXPECT_FALSE(Part("7_SubIllust")->activeSelf()) << "a card that lost its costume loses the second picture";
    EXPECT_FALSE(Part("8_SubSlotLock")->activeSelf());
}

// A card number that the card table lacks (an old record, a stale reply)
// leaves the face as it was and says so, rather than reading a missing row.
TEST_F(InGameCardTest, ACardTheTableLacksIsReportedAndLeavesTheFace) {
    // A valid card is drawn first so that there is a known face to compare with after the failed
    // draw.
    card->SetDataForTableNo(11, 1, 1, nullptr);
    engine::LogCapture log;
    card->SetDataForTableNo(12, 999, 1, nullptr);
    EXPECT_TRUE(log.Contains("[InGameCard] SetUI, no card row. tableNo= 999"));
    EXPECT_EQ(Part<engine::UILabel>("11_UnitName")->text(), "name1");
    EXPECT_EQ(card->costLabel()->text(), "4");
}

// A template that lacks a required part is reported by the part's number;
// the card is still drawn with the parts it has.
TEST_F(InGameCardTest, ATemplateLackingARequiredPartIsReportedAndDrawsTheRest) {
    // The parts are looked up while the template is being built, so the capture has to exist
    // before Build or the reports would be lost.
    engine::LogCapture log;
    auto* lacking = Build(R"({"name":"Lacking","components":[{"type":"UIWidget"},{"type":"UIButton"},
        {"type":"BoxCollider"},{"type":"InGameCard"}],"children":[
        {"name":"0_Background","components":[{"type":"UISprite"}]},
        {"name":"2_Illust","components":[{"type":"UITexture"}]},
        {"name":"3_CostBG","components":[{"type":"UISprite"}]},
        {"name":"4_Cost"},
        {"name":"5_UnitType","components":[{"type":"UISprite"}]},
        {"name":"11_UnitName","components":[{"type":"UILabel"}]}]})");
    for (const char* part : {"1", "4", "6", "7", "8"})
        EXPECT_TRUE(log.Contains(std::string("[InGameCard] OnInitialize, part ") + part + " is missing on 'Lacking'"))
            << part;
    auto* face = lacking->GetComponent<InGameCard>();
    face->SetDataForTableNo(11, 3, 1, nullptr);
    // These three calls reach for parts that this template lacks, so they must pass over them
    // without failing. Row 3 costs 6, which is why the cost background still shows although there
    // is no label for the number.
    face->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 1});
    face->SetProgressParentActive(true);
    face->SetProgressValue(0.5f);
    EXPECT_EQ(lacking->Find("11_UnitName")->GetComponent<engine::UILabel>()->text(), "name3");
    EXPECT_EQ(face->background()->spriteName, "ingame_Card_Frame_unique_bg");
    EXPECT_TRUE(face->costBG()->gameObject().activeSelf());
}

TEST_F(InGameCardTest, ActionDecidesWhetherTheCardCanBePressed) {
    auto* collider = root->GetComponent<engine::BoxCollider>();
    int clicks = 0;
    card->SetDataForTableNo(1, 1, 1, [&] { ++clicks; });
    EXPECT_TRUE(collider->enabled());
    root->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicks, 1);

    // Drawing the same card with a null action must also let go of the action set before, so the
    // second click leaves the count at 1.
    card->SetDataForTableNo(1, 1, 1, nullptr);
    EXPECT_FALSE(collider->enabled());
    root->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InGameCardTest, TintColoursTheNumberedPartsOnceUntilTheColourChanges) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    card->SetColor(grey);
    EXPECT_EQ(card->cardFrame()->color, grey);
    EXPECT_EQ(Part<engine::UILabel>("11_UnitName")->color, grey);
    EXPECT_EQ(Part("11_UnitName")->Find("Shadow")->GetComponent<engine::UILabel>()->color, engine::Color::White())
        << "widgets deeper down are not tinted";

    // The frame is changed behind the card's back. If it is still white after the next SetColor,
    // the card compared the request with its kept colour and skipped the parts.
    card->cardFrame()->color = engine::Color::White();
    card->SetColor(grey);
    EXPECT_EQ(card->cardFrame()->color, engine::Color::White()) << "the same colour again recolours nothing";
    card->SetColor(engine::Color::White());
    EXPECT_EQ(Part<engine::UILabel>("4_Cost")->color, engine::Color::White());

    card->SetOpacity(0.25f);
    // The label was just tinted opaque white, so its final alpha is the card's opacity alone: 1 ×
    // 0.25.
    EXPECT_FLOAT_EQ(card->costLabel()->finalAlpha(), 0.25f);
}

TEST_F(InGameCardTest, AFixedTintRecoloursExactlyWhenItsPlainColourWould) {
    // Kept colours around each tint: the same, one part off in either word, next to 1, signed zeros, NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The closest float below 1, to catch a comparison that would treat nearly equal colours
    // differently in the two forms.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    const std::vector<engine::Color> kept = {
        {1, 1, 1, 1},     {0.5f, 0.5f, 0.5f, 1}, {0.5f, 1, 1, 1}, {1, 1, 0.5f, 1}, {1, 1, 1, 0.5f},
        {belowOne, 1, 1, 1}, {1, 1, 1, belowOne}, {0, 0, 0, 0}, {-0.0f, -0.0f, -0.0f, -0.0f},
        {nan, 1, 1, 1},   {1, 1, 1, nan},        {0.5f, 0.5f, nan, 1}, {0.5f, 0.5f, 0.5f, -1},
    };
    constexpr krov::FixedTint kWhite{1, 1, 1, 1};
    constexpr krov::FixedTint kGrey{0.5f, 0.5f, 0.5f, 1};
    // The marker differs from both tints and from every kept colour, so finding it on the frame
    // afterwards can only mean that nothing was recoloured.
    const engine::Color marker{0.25f, 0.25f, 0.25f, 0.25f};
    // Whether setting the tint over the kept colour recoloured the parts.
    const auto recolours = [&](engine::Color keptColour, const auto& tint) {
        // Going through the marker first makes the next call a real change, so the kept colour is
        // stored whatever the previous round left. The frame is then marked by hand, and only a
        // recolouring by the last call can remove the mark.
        card->SetColor(marker);
        card->SetColor(keptColour);
        card->cardFrame()->color = marker;
        card->SetColor(tint);
        return !(card->cardFrame()->color == marker);
    };
    for (const krov::FixedTint& tint : {kWhite, kGrey})
        for (const engine::Color& colour : kept) {
            // The plain colour's result is the reference for the fixed tint, and it must itself
            // agree with the colour's own ==. Over a kept {1, 1, 1, 1}, white recolours nothing;
            // over {1, 1, 1, NaN} it must recolour, since NaN equals nothing.
            const bool plain = recolours(colour, tint.color());
            EXPECT_EQ(recolours(colour, tint), plain)
                << colour.r << " " << colour.g << " " << colour.b << " " << colour.a;
            EXPECT_EQ(plain, !(colour == tint.color()));
        }
}

TEST_F(InGameCardTest, ProgressBarFollowsTheHierarchyAndBounceReturns) {
    card->SetProgressParentActive(true);
    EXPECT_TRUE(Part("100_Progress")->activeSelf());
    card->SetProgressValue(0.75f);
    EXPECT_FLOAT_EQ(Part("100_Progress")->Find("1_Fill")->GetComponent<engine::UISprite>()->fillAmount, 0.75f);

    auto* parent = Build(R"({"name":"Hand","active":false})");
    root->SetParent(parent);
    // The bar was shown earlier and the card now hangs under an inactive parent, so this request
    // to hide it has no effect.
    card->SetProgressParentActive(false);
    EXPECT_TRUE(Part("100_Progress")->activeSelf()) << "not active in the hierarchy: unchanged";

    parent->SetActive(true);
    card->SetBounceScaleDirection();
    // After 0.15 s the bounce must be visibly under way, and after 0.45 s in total the scale must
    // be exactly one again, with no remainder to build up over repeated bounces.
    RunFor(0.15f);
    EXPECT_NE(root->localScale(), engine::Vec3::One());
    RunFor(0.3f);
    EXPECT_EQ(root->localScale(), engine::Vec3::One());
}

TEST_F(InGameCardTest, ProgressBarRequestsLeaveItAsTheHierarchyWalkWould) {
    // A shown bar is hidden only when the whole card is shown; a hidden bar is shown whatever its card.
    struct Case {
        bool cardShown, barShown, request, barShownAfter;
    };
    // The rows cover all eight combinations of the three inputs. The odd one is {false, true,
    // false}: the bar is asked to hide but stays, because its card is not shown.
    const Case cases[] = {
        {true, false, true, true},   {true, true, true, true},    {true, true, false, false},
        {true, false, false, false}, {false, false, true, true},  {false, true, true, true},
        {false, true, false, true},  {false, false, false, false},
    };
    auto* hand = Build(R"({"name":"Hand"})");
    root->SetParent(hand);
    for (const Case& c : cases) {
        hand->SetActive(c.cardShown);
        // The bar is set directly, not through the card, so the starting state does not depend on
        // the rule under test. activeSelf is read afterwards because a hidden hand would make
        // every bar count as inactive in the hierarchy.
        Part("100_Progress")->SetActive(c.barShown);
        card->SetProgressParentActive(c.request);
        EXPECT_EQ(Part("100_Progress")->activeSelf(), c.barShownAfter)
            << "card shown " << c.cardShown << ", bar shown " << c.barShown << ", request " << c.request;
    }
}

}  // namespace
