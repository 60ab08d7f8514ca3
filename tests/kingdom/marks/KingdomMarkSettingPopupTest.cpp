/*
 * Checks the popup in which a kingdom's mark is put together from five kinds of parts, using a
 * small logo sheet built here so that prices, level limits and page counts are known. The fixture
 * opens the popup once; a test then hands it either five table numbers or a kingdom, clicks item
 * buttons and reads the chosen numbers, sprites and toasts. A click can choose a part, refuse it
 * with a toast or open the purchase question, depending on ownership, price and kingdom level.
 * Purchase and confirmation leave the popup through callbacks that a test sets after opening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/ViewFixture.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "lobby/topbar/TopBarComponents.h"
#include "state/KingdomData.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/HTTPResponse.h"

namespace kingdom_mark_setting_popup_test {

using krov::KingdomMarkSettingPopup;
using krov::LogoType;

// A logo sheet of 13 patterns (row 1 free, the others 100 kingdom points;
// row 13 from kingdom level 5) and one free part of every other layer.
std::string LogoSheet() {
    // Two leading columns and five slots of five columns each make 27 tab-separated columns; the
    // rows below must match that width.
    std::string sheet = "no\tkingdomLvLimit";
    for (int slot = 1; slot <= 5; ++slot)
        for (const char* column : {"logoType", "kingdomLogoPurchaseType", "purchaseCount", "iconResourceName", "resourceName"})
            sheet += std::string("\t") + column + std::to_string(slot);
    sheet += "\n";
    // Fills the five columns of one slot with -1, for a row that offers nothing in that slot. Rows
    // 2 to 13 need it four times, after their pattern.
    const std::string none = "\t-1\t-1\t-1\t-1\t-1";
    for (int row = 1; row <= 13; ++row) {
        const std::string n = std::to_string(row);
        // Row 13, for example, gets level limit 5, type 1, price 100 and the names icon_pattern_13
        // and pattern_13; row 1 has price 0.
        sheet += n + "\t" + (row == 13 ? "5" : "1") + "\t1\t" + (row == 1 ? "0\t0" : "8\t100") + "\ticon_pattern_" + n + "\tpattern_" + n;
        if (row == 1)
            sheet += "\t2\t0\t0\ticon_color_1\tcolor_1\t3\t0\t0\ticon_symbol_1\tsymbol_1\t4\t0\t0\ticon_color_1\tcolor_1\t5\t0\t0\ticon_border_1\tborder_1";
        else
            sheet += none + none + none + none;
        sheet += "\n";
    }
    return sheet;
}

// Builds the popup over the test's own logo sheet and leaves it open but without data, so a test
// starts with SetData.
class KingdomMarkSettingPopupTest : public viewtest::ViewFixture {
protected:
    KingdomMarkSettingPopupTest() {
        testsupport::DropTablesAndIndexes();
        krov::RegisterKingdomComponents();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterTopBarComponents();
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        for (const char* layout : {"UIPrefab/KingdomMarkSettingPopup.json", "UIPrefab/KingdomItemBuyPopup.json",
                                   "ListItem/KingdomMarkItem.json"})
            UseShippedData(layout);
        UseShippedSheets();
        // Written after the shipped sheets so that it takes the place of the shipped logo sheet,
        // and before the popups are created.
        dataDir().Write("tabledata/518_KingdomLogo.txt", LogoSheet());
        krov::PopupBase::InitializePopupBase(engine().Instantiate(engine::Prefab("Popups", R"({"name": "Popups",
            "components": [{"type": "UIPanel"}], "children": [
            {"name": "100_KingdomMarkSettingPopup", "layout": "UIPrefab/KingdomMarkSettingPopup"},
            {"name": "197_KingdomItemBuyPopup", "layout": "UIPrefab/KingdomItemBuyPopup"}]})"), nullptr));
        popup = krov::PopupBase::GetPopup<KingdomMarkSettingPopup>(krov::UIPopupNo::kKingdomMarkSettingPopup);
        popup->OpenDefaultPopup();
    }
    ~KingdomMarkSettingPopupTest() override {
        krov::PopupBase::DestroyAllView();
        testsupport::DropTablesAndIndexes();
    }
    // A kingdom of that level owning the free parts and, of the patterns, these rows.
    static std::shared_ptr<krov::KingdomData> Kingdom(int level, const std::vector<int>& patterns) {
        // The free part of all five types is owned and in use, so row 1 is the starting choice.
        // The extra patterns are owned but not marked as used.
        std::string marks = R"({"type": 1, "tableNo": 1, "used": true})";
        for (int type = 2; type <= 5; ++type) marks += R"(, {"type": )" + std::to_string(type) + R"(, "tableNo": 1, "used": true})";
        for (int row : patterns) marks += R"(, {"type": 1, "tableNo": )" + std::to_string(row) + "}";
        return krov::KingdomData::ConvertToData(
            krov::HTTPResponse::Parse(R"({"kingdomNo": 3, "level": )" + std::to_string(level) + R"(, "marks": [)" + marks + "]}"),
            nullptr);
    }
    // The tests ask for list 1, the patterns, and list 2, their colours. The result of Find is
    // dereferenced, so the list must exist in the layout.
    engine::GameObject& List(int number) const {
        return *popup->gameObject().Find("1_Lists/" + std::to_string(number) + (number == 1 ? "_Pattern" : "_PatternColor"));
    }
    // The index is the button's place on the page now shown, not a table number: place 0 is row 1
    // on the first page and row 13 on the third.
    KingdomMarkSettingPopup::SettingItem& Item(LogoType type, size_t i) const { return *(*popup->settingItems(type))[i]; }
    static std::string Sprite(const KingdomMarkSettingPopup::SettingItem& item) {
        return item.root().GetComponent<engine::UISprite>()->spriteName;
    }

    // Borrowed from the popup registry, not owned; it must not be used once the destructor has
    // destroyed the popups.
    KingdomMarkSettingPopup* popup = nullptr;
};

TEST_F(KingdomMarkSettingPopupTest, ThirteenOffersOnSixButtonsMakeThreePagesThatDoNotWrap) {
    popup->SetData(1, 1, 1, 1, 1);
    // Thirteen offers at six to a page fill two pages and leave one offer for a third.
    EXPECT_EQ(popup->pageCount(LogoType::Pattern), 3);
    auto* right = List(1).Find("11_Right")->GetComponent<engine::UIButton>();
    // Two clicks lead from page 0 to page 2, where only offer 13 is left, so one button of the six
    // stays active.
    right->onClick.Execute();
    right->onClick.Execute();
    ASSERT_EQ(popup->currentPage(LogoType::Pattern), 2);
    int shown = 0;
    for (const auto& item : *popup->settingItems(LogoType::Pattern)) shown += item->root().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_LT(right->defaultColor.r, 1.0f) << "grey on the last page";
    EXPECT_EQ(right->hoverColor.r, right->defaultColor.r) << "the hover colour greys with the others";
    // One more click on the last page must neither go on nor wrap to page 0.
    right->onClick.Execute();
    EXPECT_EQ(popup->currentPage(LogoType::Pattern), 2);
    // Place 1 on page 2 would be offer 14 of 13. The click is ignored without a toast, and the
    // choice stays at row 1.
    popup->SettingItemClick(static_cast<int>(LogoType::Pattern), 1);
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 1) << "a place past the offers takes none";
    EXPECT_TRUE(toasts.empty());
    List(1).Find("10_Left")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(popup->currentPage(LogoType::Pattern), 1);
}

// The first draw after opening comes before the grid has laid its buttons out.
TEST_F(KingdomMarkSettingPopupTest, TheSelectionFrameMarksTheChosenButtonOnTheFirstDraw) {
    // Row 3 is the third button of the first page, which is why place 2 is compared below.
    popup->SetData(3, 1, 1, 1, 1);
    const engine::GameObject& frame = *List(1).Find("20_SelectEffect");
    ASSERT_TRUE(frame.activeSelf());
    const engine::Vec3 chosen = Item(LogoType::Pattern, 2).root().localPosition();
    // Makes sure the buttons are really spread out; if they all still sat at one spot, the frame
    // would match any of them.
    EXPECT_NE(chosen.x, Item(LogoType::Pattern, 0).root().localPosition().x);
    // The button's position is relative to the grid while the frame lies beside the grid in the
    // list, so the grid's own offset has to be added.
    EXPECT_EQ(frame.localPosition().x, List(1).Find("2_Grid")->localPosition().x + chosen.x);
    EXPECT_EQ(frame.localPosition().y, List(1).Find("2_Grid")->localPosition().y + chosen.y);
}

TEST_F(KingdomMarkSettingPopupTest, WithoutAKingdomOnlyFreePartsAreChosen) {
    popup->SetData(1, 1, 1, 1, 1);
    EXPECT_EQ(List(1).Find("1_Value")->GetComponent<engine::UILabel>()->text(), "1/13") << "the free offers count as owned";
    // Place 1 is row 2, which costs 100. With no kingdom to pay for it the click ends in a toast,
    // and the first pattern keeps the selected sprite.
    Item(LogoType::Pattern, 1).ButtonClick();
    EXPECT_EQ(toasts.back(), "UI390");
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 1);
    EXPECT_EQ(Sprite(Item(LogoType::Pattern, 0)), "icon_pattern_1_select");
    EXPECT_EQ(Item(LogoType::Pattern, 0).rootButton()->normalSprite, "icon_pattern_1_select") << "the button's normal sprite";
}

TEST_F(KingdomMarkSettingPopupTest, APartAboveTheKingdomsLevelIsLockedEvenWhenOwned) {
    // Lets texts come from the real string table, so that the toast's wording and the level inside
    // it can be compared.
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    popup->SetData(Kingdom(3, {13}));
    // Two page turns bring row 13 to the first place of the third page.
    for (int i = 0; i < 2; ++i) List(1).Find("11_Right")->GetComponent<engine::UIButton>()->onClick.Execute();
    auto& locked = Item(LogoType::Pattern, 0);
    EXPECT_EQ(locked.root().Find("1_Label")->GetComponent<engine::UILabel>()->text(), "Lv.5");
    EXPECT_TRUE(locked.root().Find("2_Lock")->activeSelf());
    EXPECT_LT(locked.rootButton()->defaultColor.r, 1.0f);
    // The kingdom owns row 13 but has level 3 where 5 is needed. The level is decisive: the click
    // names the required level and the choice stays at row 1.
    locked.ButtonClick();
    EXPECT_EQ(toasts.back(), "왕국 레벨 5 이상이 필요합니다.");
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 1);
}

TEST_F(KingdomMarkSettingPopupTest, AnOwnedPartIsChosenAndAnotherIsOfferedForPoints) {
    popup->SetData(Kingdom(3, {2}));
    // The callbacks only write down what they receive, so the test can tell an offer, a purchase
    // and a confirmation apart.
    std::vector<std::pair<int, LogoType>> bought;
    popup->SetMarkBuyAction([&bought](int tableNo, LogoType type) { bought.emplace_back(tableNo, type); });
    krov::KingdomMarkSettingPopup::MarkTableNoDictionary confirmed;
    popup->SetMarkTableNoDataAction([&confirmed](const auto& chosen) { confirmed = chosen; });

    // Place 1 is row 2, which this kingdom owns, so it is chosen at once and no question opens.
    Item(LogoType::Pattern, 1).ButtonClick();
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 2);
    Item(LogoType::PatternColor, 0).ButtonClick();
    EXPECT_EQ(Sprite(Item(LogoType::PatternColor, 0)), "icon_color_1") << "colours never carry the selection postfix";
    EXPECT_TRUE(List(2).Find("20_SelectEffect")->activeSelf());

    // Place 2 is row 3, neither free nor owned, so the click opens the question with its price of
    // 100 and leaves the choice alone.
    Item(LogoType::Pattern, 2).ButtonClick();
    auto* ask = krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomItemBuyPopup);
    ASSERT_TRUE(ask->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "opened on top of the editor";
    // No clock has been stepped since the click, so this is the first moment of the opening:
    // already fully opaque, but still below full size.
    EXPECT_EQ(ask->gameObject().GetComponent<engine::UIPanel>()->alpha(), 1.0f) << "without a fade";
    EXPECT_LT(ask->gameObject().localScale().x, 1.0f) << "scaled in";
    EXPECT_EQ(ask->gameObject().Find("1_Contents/1_Labels/2_Price")->GetComponent<engine::UILabel>()->text(), "100");
    // Agreeing only reports table number 3 and its type to the buy callback. The choice stays at
    // row 2 until the user picks another part.
    ask->gameObject().Find("98_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], std::make_pair(3, LogoType::Pattern));
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 2) << "a purchase chooses nothing";

    // The editor's own confirm button closes it and passes on the chosen numbers by part type.
    popup->gameObject().Find("98_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->isOpen());
    ASSERT_NE(confirmed.Find(LogoType::Pattern), nullptr);
    EXPECT_EQ(*confirmed.Find(LogoType::Pattern), 2);
}

// A scene without the purchase question offers nothing to buy, and the editor stays as it was.
TEST_F(KingdomMarkSettingPopupTest, WithoutThePurchaseQuestionAPartNotOwnedStaysUnchosen) {
    // The question is destroyed at once, not at the end of a frame, so the lookup on the next line
    // already finds nothing.
    engine().DestroyImmediate(&krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomItemBuyPopup)->gameObject());
    ASSERT_EQ(krov::PopupBase::FindPopup(krov::UIPopupNo::kKingdomItemBuyPopup), nullptr);
    popup->SetData(Kingdom(3, {}));
    // Row 2 would normally bring up the question. Without it the click has no effect at all: no
    // choice, no toast, and the editor stays open.
    Item(LogoType::Pattern, 1).ButtonClick();
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 1);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(toasts.empty());
}

// A row the logo table does not offer for its part is told and leaves the part
// unchosen (0), so the preview shows no emblem; the offered parts are taken.
TEST_F(KingdomMarkSettingPopupTest, ARowNotOfferedForItsPartIsLoggedAndLeavesThePartUnchosen) {
    engine::LogCapture log;
    // The first number is the pattern and the third the symbol, both row 2 here. Row 2 has a
    // pattern but -1 in its symbol slot, so only the symbol is refused.
    popup->SetData(2, 1, 2, 1, 1);
    EXPECT_EQ(popup->chosenTableNo(LogoType::Pattern), 2);
    EXPECT_EQ(popup->chosenTableNo(LogoType::Symbol), 0) << "row 2 offers a pattern only";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KingdomMarkSettingPopup] SetKingdomMarkSettingCurrentIndex, tempKingdomUnitData == null. "
                             "logoType= Symbol, tableNo= \t additionalData= 2"));
    // The refusal is told per part: the pattern from the same row is accepted and must leave no
    // such message.
    EXPECT_FALSE(log.Contains("logoType= Pattern, tableNo= "));
    const auto* preview = popup->gameObject().GetComponentInChildren<krov::KingdomMarkItem>(true);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isNoKingdomMarkShown());
}

// With a kingdom the point bar shows its kingdom points at once; after a
// purchase the refresh counts the bar to the new stock.
TEST_F(KingdomMarkSettingPopupTest, TheKingdomsPointsShowAtOnceAndARefreshCountsToTheNewStock) {
    // The stock is set before the kingdom is handed over, so the very first draw can show 250
    // without counting up.
    auto kingdom = Kingdom(3, {});
    kingdom->SetKingdomWealth(krov::WealthType::KingdomPoint, 250);
    popup->SetData(kingdom);
    const engine::GameObject& bar = *popup->gameObject().Find("90_KingdomPoint");
    ASSERT_TRUE(bar.activeSelf());
    const auto* label = bar.Find("2_Value")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->text(), "250");
    kingdom->SetKingdomWealth(krov::WealthType::KingdomPoint, 150);
    // The call takes no argument: the new stock comes from the kingdom object the popup was
    // already given and the test has just changed.
    popup->RefreshUI();
    EXPECT_EQ(label->text(), "250") << "the bar counts rather than jumps";
    // Sixty clock steps give the count time to finish; it has to end exactly on 150, not near it.
    for (int frame = 0; frame < 60; ++frame) StepClocks();
    EXPECT_EQ(label->text(), "150");
}

TEST_F(KingdomMarkSettingPopupTest, ReopeningStartsOnTheFirstPagesWithoutCallbacks) {
    popup->SetData(1, 1, 1, 1, 1);
    bool confirmed = false;
    popup->SetMarkTableNoDataAction([&confirmed](const auto&) { confirmed = true; });
    // Turns to the second page first, so that page 0 after reopening proves a reset.
    List(1).Find("11_Right")->GetComponent<engine::UIButton>()->onClick.Execute();
    // Opening again drops the callback set above, so a caller has to set its callbacks after each
    // opening. The confirmation below therefore reaches no one.
    popup->OpenDefaultPopup();
    popup->SetData(1, 1, 1, 1, 1);
    EXPECT_EQ(popup->currentPage(LogoType::Pattern), 0);
    popup->OkButtonClick();
    EXPECT_FALSE(confirmed);
}

}  // namespace kingdom_mark_setting_popup_test
