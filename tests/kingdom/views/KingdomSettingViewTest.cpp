/*
 * Exercises the kingdom settings view: what it refuses by itself, what it sends, and how it reacts
 * to each answer. A save takes two requests, first a check of the words and, when the answer
 * raises no flag, the settings themselves; the answer to the second closes the view. Requests are
 * held until a test calls Answer, which lets a test act while one is still pending. The other half
 * covers the emblem: buying parts with kingdom points, and the popup in which an emblem is put
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KingdomViewFixture.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EffectAudioController.h"
#include "framework/MessagePopup.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/KingdomSettingView.h"
#include "lobby/topbar/TopBarComponents.h"
#include "state/KingdomData.h"
#include "support/UpperStub.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace kingdom_setting_view_test {

using krov::HTTPResponse;
using krov::UIViewNo;

// Kingdom 3 of `members` members with its full emblem; the shipped member
// limits are 10, 20 and 30 (positions 0 to 2).
std::string Kingdom(int members, int limitIndex) {
    // maxMemberCount carries the position in the list of limits and not a number of members:
    // limitIndex 1 stands for 20 members. The emblem uses table row 1 for each of its five parts.
    return R"({"kingdomNo": 3, "description": "old", "memberCount": )" + std::to_string(members) +
           R"(, "maxMemberCount": )" + std::to_string(limitIndex) + R"(, "marks": [
        {"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 1, "used": true},
        {"type": 3, "tableNo": 1, "used": true}, {"type": 4, "tableNo": 1, "used": true},
        {"type": 5, "tableNo": 1, "used": true}]})";
}

class KingdomSettingViewTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomSettingViewTest()
        : KingdomViewFixture({"UIPrefab/KingdomSettingView.json", "ListItem/KingdomMarkItem.json",
                              "UIPrefab/MessagePopupWithDescription.json"}) {
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        // From here on a request is recorded in paths and bodies but stays unanswered until the
        // test calls Answer.
        HoldGameRequests();
        BuildViews(R"({"name": "20_Info", "components": [{"type": "OpenCountingView"}]},
            {"name": "22_KingdomSettingView", "layout": "UIPrefab/KingdomSettingView"})");
        // The list is emptied before the info view opens, not after, so that view remains the one
        // beneath the settings view. The tests recognise a finished save by the info view being
        // current again.
        krov::BackButton::openViewList().clear();
        krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView)->OpenView();
    }
    static krov::KingdomSettingView* View() {
        return krov::ContentsUIBase::GetView<krov::KingdomSettingView>(UIViewNo::kKingdomSettingView);
    }
    static engine::UILabel* OptionLabel(const std::string& option) {
        return View()->gameObject().Find("10_Options/" + option + "/10_Label")->GetComponent<engine::UILabel>();
    }
    // Clicks through the layout's own button, so the wiring of the button to its handler is tested
    // along with the handler.
    static void Press(const std::string& path) {
        View()->gameObject().Find(path)->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    // Runs a whole save attempt: loads the record, replaces the description and presses save. The
    // toasts are cleared just before the press, so those left afterwards come from the save. The
    // requests are not cleared, and a test that calls this twice sees both attempts in paths.
    void Open(int members, int limitIndex, const std::string& description) {
        View()->SetDataWithOpen(krov::KingdomData::ConvertToData(HTTPResponse::Parse(Kingdom(members, limitIndex)), nullptr));
        View()->gameObject().Find("20_Description")->GetComponent<engine::UIInput>()->SetValue(description);
        toasts.clear();
        View()->SettingButtonClick();
    }
};

TEST_F(KingdomSettingViewTest, NothingChangedClosesWithoutARequest) {
    // The typed description equals the record's "old" and no option was moved, so there is nothing
    // to save and the view just closes.
    Open(5, 1, "old");
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(krov::ContentsUIBase::currentView(), krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView));
}

TEST_F(KingdomSettingViewTest, ALimitBelowTheMembersIsRefusedAndOneEqualToThemAccepted) {
    // Position 1 allows 20 members: 25 are too many, while exactly 20 fit. The check runs even
    // though nothing was changed, ahead of the silent close.
    Open(25, 1, "old");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI452"});
    Open(20, 1, "new");
    EXPECT_TRUE(toasts.empty());
    // A single entry after two attempts shows that the refused one sent nothing.
    EXPECT_EQ(paths, std::vector<std::string>{"kingdom/words/validation"});
}

TEST_F(KingdomSettingViewTest, RefusedWordsAreShownRedAsTypedOrAsTheNoticeWithoutWords) {
    Open(5, 1, "new");
    // The flagged words appear in the popup behind a red colour code. When the flag comes without
    // words, as in the second answer, a toast takes the popup's place.
    Answer(R"({"hasDescriptionProhibitedWord": true, "prohibitedDescriptionWords": "abc"})");
    auto* popup = engine().FindObjectOfType<krov::MessagePopupWithDescription>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Find("10_Description")->GetComponent<engine::UILabel>()->text(), "[F42020FF]abc");
    Open(5, 1, "new");
    Answer(R"({"hasDescriptionProhibitedWord": true, "prohibitedDescriptionWords": ""})");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI902"});
}

TEST_F(KingdomSettingViewTest, CleanWordsSaveTheSettingsTakenAtThePressAndClose) {
    Open(5, 1, "new");
    // The word check for "new" is pending at this point. Moving the limit from position 1 to 2 and
    // typing "later" must not reach the save, or a description that was not checked could be
    // stored.
    View()->OptionButtonClick(4, 1);
    View()->gameObject().Find("20_Description")->GetComponent<engine::UIInput>()->SetValue("later");
    // An answer without flags counts as clean words and sets off the second request. The view
    // closes on the answer to that one.
    Answer("{}");
    ASSERT_EQ(paths.back(), "kingdom/change_setting");
    EXPECT_EQ(bodies.back()["maxMemberCount"], 1) << "a choice made while the words are checked is not sent";
    EXPECT_EQ(bodies.back()["description"], "new");
    Answer("{}");
    EXPECT_EQ(krov::ContentsUIBase::currentView(), krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView));
}

// The view sends no name, yet a name flag in the answer still refuses the
// save: the answer's first flag decides, a name's before the description's.
TEST_F(KingdomSettingViewTest, AnyFlagRefusesTheSaveAndTheFirstOneDecides) {
    // The first answer also raises invalidDescriptionLength, which alone gives UI431 as the last
    // case shows; the name's flag comes first and gives UI902.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hasNameWhitespace": true, "invalidDescriptionLength": true})", "UI902"},
        {R"({"invalidNameLength": true, "hasDescriptionPunctuation": true})", "UI429"},
        {R"({"nameDuplicated": true})", "UI584"},
        {R"({"invalidDescriptionLength": true})", "UI431"},
    };
    for (const auto& [answer, toast] : cases) {
        Open(5, 1, "new");
        EXPECT_FALSE(bodies.back().contains("name"));
        Answer(answer);
        EXPECT_EQ(toasts, std::vector<std::string>{toast}) << answer;
        // Earlier rounds leave their requests in paths, so the last entry is what matters: it is
        // still the word check and no save followed it. The view also stays current, so the player
        // can correct the text.
        EXPECT_EQ(paths.back(), "kingdom/words/validation") << answer;
        EXPECT_EQ(krov::ContentsUIBase::currentView(), View()) << answer;
    }
}

// The edited values are loaded by SetDataWithOpen only: an opening of the
// view itself (the back stack's) keeps what the player typed.
TEST_F(KingdomSettingViewTest, OnlyTheEntryPointLoadsTheRecordsValues) {
    View()->SetDataWithOpen(krov::KingdomData::ConvertToData(HTTPResponse::Parse(Kingdom(5, 1)), nullptr));
    auto* input = View()->gameObject().Find("20_Description")->GetComponent<engine::UIInput>();
    EXPECT_EQ(input->value(), "old");
    ASSERT_NE(input->label.get(), nullptr);
    EXPECT_EQ(input->label->GetComponent<engine::UILabel>()->text(), "old") << "the kingdom's description shows";
    input->SetValue("typed");
    // A plain opening must leave "typed" in the field; loading the record again here would bring
    // back "old" and lose the input.
    View()->OpenView();
    EXPECT_EQ(input->value(), "typed");
}

// The shipped logo row 2 sells its pattern for 100 kingdom points from kingdom level 2.
TEST_F(KingdomSettingViewTest, AnEmblemPartIsBoughtOnlyWithEnoughPointsAndNotTwice) {
    // The kingdom starts with row 1 of each part, so pattern 2 is new to it and pattern 1 is
    // already owned.
    const std::string marks = R"("marks": [{"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 1, "used": true},
        {"type": 3, "tableNo": 1, "used": true}, {"type": 4, "tableNo": 1, "used": true}, {"type": 5, "tableNo": 1, "used": true}])";
    auto kingdom = [&marks](int points) {
        return krov::KingdomData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": 3, "level": 2, "wealth": [{"tableNo": 8, "quantity": )" + std::to_string(points) +
                                "}], " + marks + "}"),
            nullptr);
    };
    // Text 702 gets a placeholder, so the toast shows what was filled in. Without {0} the name of
    // the missing currency could not be checked.
    testsupport::UpperStub::Get().uiString = [](int no) { return "UI" + std::to_string(no) + (no == 702 ? " {0}" : ""); };
    // 99 points are one short of the price of 100 and the purchase is refused before anything is
    // sent; exactly 100 is enough.
    View()->SetDataWithOpen(kingdom(99));
    View()->KingdomMarkBuy(2, krov::LogoType::Pattern);
    EXPECT_EQ(toasts.back(), "UI702 " + krov::TableUIString::GetUIString(290)) << "the name of kingdom points";
    EXPECT_TRUE(paths.empty());

    View()->SetDataWithOpen(kingdom(100));
    View()->KingdomMarkBuy(2, krov::LogoType::Pattern);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths.back(), "kingdom/mark/buy");
    // The clip has to exist before the answer arrives, because the answer is what starts the
    // success sound.
    AddClip("Sound/Se/success_sound", 0.5f);
    Answer(R"({"kingdomMarks": [{"type": 1, "tableNo": 2, "used": false}], "kingdomWealth": []})");
    bool played = false;
    // Any slot of the controller may have taken the sound, so they are all searched. The clip is
    // tested first, as a slot may have none.
    for (const auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
        played = played || (slot->audioSource()->clip() && slot->audioClipName() == "success_sound");
    EXPECT_TRUE(played);
    // Pattern 1 belongs to the kingdom from the start, so the request count stays at 1.
    View()->KingdomMarkBuy(1, krov::LogoType::Pattern);
    EXPECT_EQ(paths.size(), 1u) << "a part the kingdom owns is not bought again";
}

// A part offered below nothing costs the kingdom nothing: no stock is below
// it, so it is bought rather than refused for want of points.
TEST_F(KingdomSettingViewTest, APartPricedBelowNothingIsBoughtWithoutPoints) {
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/518_KingdomLogo.txt", sheet));
    // The leading newline ties the match to the start of a line, so a row whose number merely ends
    // in 2 cannot match. The tabs keep the columns in place when the price changes from 100 to -5.
    const std::string row2 = "\n2\t2\t1\t8\t100\t";
    const size_t at = sheet.find(row2);
    // Stops the test if the shipped row has changed, since replace must not be called with npos.
    ASSERT_NE(at, std::string::npos);
    sheet.replace(at, row2.size(), "\n2\t2\t1\t8\t-5\t");
    dataDir().Write("tabledata/518_KingdomLogo.txt", sheet);
    // Drops the tables already loaded, so the next lookup reads the edited sheet. This has to come
    // after the write and before the purchase.
    krov::TableSingletonManager::ClearAllTableSingleton();
    // The record lists no wealth at all, so the kingdom has no points to offer, while level 2
    // still meets what the row asks for.
    View()->SetDataWithOpen(krov::KingdomData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 3, "level": 2, "marks": [
        {"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 1, "used": true},
        {"type": 3, "tableNo": 1, "used": true}, {"type": 4, "tableNo": 1, "used": true},
        {"type": 5, "tableNo": 1, "used": true}]})"), nullptr));
    View()->KingdomMarkBuy(2, krov::LogoType::Pattern);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(paths, std::vector<std::string>{"kingdom/mark/buy"});
}

// Without a kingdom record the emblem setting still gets its data: the free parts, no points.
TEST_F(KingdomSettingViewTest, WithoutAKingdomTheEmblemSettingOffersTheFreeParts) {
    krov::RegisterCommonWidgetComponents();
    krov::RegisterTopBarComponents();
    UseShippedData("UIPrefab/KingdomMarkSettingPopup.json");
    BuildPopups(R"({"name": "100_KingdomMarkSettingPopup", "layout": "UIPrefab/KingdomMarkSettingPopup"})");
    // SetDataWithOpen has not been called, so the view opens the popup without any kingdom record.
    View()->KingdomMarkSettingButtonClick();
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomMarkSettingPopup>(krov::UIPopupNo::kKingdomMarkSettingPopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->gameObject().Find("1_Lists/1_Pattern/1_Value")->GetComponent<engine::UILabel>()->text(), "1/7");
    EXPECT_FALSE(popup->gameObject().Find("90_KingdomPoint")->activeSelf());
}

// The description is checked in characters against the kingdom table's limit (60) before anything is sent.
TEST_F(KingdomSettingViewTest, TheDescriptionIsNeededAndCountedInCharactersAgainstItsLimit) {
    // The placeholder in text 451 makes the toast name the limit, giving "UI451 60".
    testsupport::UpperStub::Get().uiString = [](int no) { return "UI" + std::to_string(no) + (no == 451 ? " {0}" : ""); };
    ASSERT_EQ(krov::TableKingdom::GetData(1)->kingdomExplanationLimitString(), 60);
    // Sixty syllables take 180 bytes, so this text passes only when characters are counted. One
    // more letter makes 61 and is refused.
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += "\xea\xb0\x80";  // a Hangul syllable, three bytes
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {"UI450"}}, {sixty, {}}, {sixty + "a", {"UI451 60"}}};
    for (const auto& [description, expected] : cases) {
        // Open leaves the earlier requests in place, so they are cleared here to let each case
        // compare the complete list.
        paths.clear();
        Open(5, 1, description);
        EXPECT_EQ(toasts, expected) << description.size();
        EXPECT_EQ(paths, expected.empty() ? std::vector<std::string>{"kingdom/words/validation"} : std::vector<std::string>{})
            << description.size();
        // The accepted text leaves its word check unanswered; the pending reply is dropped so that
        // it does not reach the next case.
        if (!heldReplies.empty()) heldReplies.clear();
    }
}

// The arrows step an option through its filter row's entries, wrapping at both ends; a save then sends every
// value, the unchanged ones too.
TEST_F(KingdomSettingViewTest, OptionsWrapThroughTheirRowAndASaveSendsEveryValue) {
    View()->SetDataWithOpen(krov::KingdomData::ConvertToData(HTTPResponse::Parse(Kingdom(5, 1)), nullptr));
    // Member limits 10, 20 and 30: the record's position 1 is 20.
    EXPECT_EQ(OptionLabel("4_MaxMembers")->text(), krov::TableUIString::GetUIString(22245));
    // Starting from 20, right leads to 30, right again wraps to 10, and left wraps back to 30. The
    // option ends at position 2, which the save sends as maxMemberCount.
    const std::pair<const char*, int> steps[] = {{"2_Right", 22247}, {"2_Right", 22243}, {"1_Left", 22247}};
    for (const auto& [arrow, text] : steps) {
        Press(std::string("10_Options/4_MaxMembers/") + arrow);
        EXPECT_EQ(OptionLabel("4_MaxMembers")->text(), krov::TableUIString::GetUIString(text)) << arrow;
    }
    Press("10_Options/1_JoinType/1_Left");  // from 0 to the last of three
    EXPECT_EQ(OptionLabel("1_JoinType")->text(), krov::TableUIString::GetUIString(22207));
    View()->gameObject().Find("20_Description")->GetComponent<engine::UIInput>()->SetValue("new");
    Press("98_Save/Button");
    ASSERT_EQ(paths, std::vector<std::string>{"kingdom/words/validation"});
    EXPECT_EQ(bodies[0]["description"], "new");
    EXPECT_FALSE(bodies[0].contains("name")) << "the view sends no name";
    Answer("{}");
    ASSERT_EQ(paths.back(), "kingdom/change_setting");
    nlohmann::json sent = bodies.back();
    EXPECT_EQ(sent["description"], "new");
    // The emblem was not touched, yet its five parts go along with the table numbers of the
    // record.
    for (const char* mark : {"markPattern", "markPatternColor", "markSymbol", "markSymbolColor", "markBorder"})
        EXPECT_EQ(sent[mark], 1) << mark;
    EXPECT_EQ(sent["joinType"], 2);
    // Join level and tier were neither in the record nor changed, and are sent as 0 instead of
    // being left out.
    EXPECT_EQ(sent["joinConditionLV"], 0);
    EXPECT_EQ(sent["joinConditionTier"], 0);
    EXPECT_EQ(sent["maxMemberCount"], 2);
    EXPECT_TRUE(sent.contains("location"));
}

// The emblem popup starts from the kingdom's saved emblem each time, while the view keeps the choice made in
// it; a choice missing a part keeps the view's own and says so.
TEST_F(KingdomSettingViewTest, TheEmblemPopupShowsTheSavedEmblemWhileTheViewKeepsItsChoice) {
    krov::RegisterCommonWidgetComponents();
    krov::RegisterTopBarComponents();
    UseShippedData("UIPrefab/KingdomMarkSettingPopup.json");
    BuildPopups(R"({"name": "100_KingdomMarkSettingPopup", "layout": "UIPrefab/KingdomMarkSettingPopup"})");
    View()->SetDataWithOpen(krov::KingdomData::ConvertToData(HTTPResponse::Parse(Kingdom(5, 1)), nullptr));
    View()->KingdomMarkSettingButtonClick();
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomMarkSettingPopup>(krov::UIPopupNo::kKingdomMarkSettingPopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->chosenTableNo(krov::LogoType::Pattern), 1);

    // The capture must exist before the call whose message it is to catch.
    engine::LogCapture log;
    krov::OrderedMap<krov::LogoType, int> chosen;
    // Four of the five parts are set to row 2. Border is left out on purpose, to reach the case of
    // a missing part.
    for (krov::LogoType type : {krov::LogoType::Pattern, krov::LogoType::PatternColor, krov::LogoType::Symbol,
                                krov::LogoType::SymbolColor})
        chosen.Set(type, 2);
    View()->SetKingdomMarkTableNoData(chosen);
    EXPECT_TRUE(log.Contains("[KingdomSettingPopup] SetKingdomMarkTableNoData, No data. logoType= Border"));
    ASSERT_NE(View()->marks().Find(krov::LogoType::Pattern), nullptr);
    EXPECT_EQ(*View()->marks().Find(krov::LogoType::Pattern), 2);
    EXPECT_EQ(*View()->marks().Find(krov::LogoType::Border), 1) << "a part missing from the choice is kept";

    popup->ClosePopup();
    View()->KingdomMarkSettingButtonClick();
    ASSERT_TRUE(popup->isOpen());
    // Two states are kept apart: the popup starts again from the record's pattern 1, while the
    // view still holds the chosen 2.
    EXPECT_EQ(popup->chosenTableNo(krov::LogoType::Pattern), 1) << "the saved emblem, not the view's choice";
    EXPECT_EQ(*View()->marks().Find(krov::LogoType::Pattern), 2);
}

}  // namespace kingdom_setting_view_test
