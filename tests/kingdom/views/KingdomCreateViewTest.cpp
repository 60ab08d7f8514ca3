/*
 * Drives the kingdom creation view from opening to founding and checks what it refuses, shows and
 * sends. The constructor leaves a player who exactly meets the level, tier and price, so a test
 * can lower one thing to see one refusal. A test then goes through Opens(), Type() and
 * KingdomCreateButtonClick(), which sends kingdom/words/validation. Requests wait until Answer()
 * replies, and a reply without complaints makes the view send kingdom/create. Toasts and request
 * paths pile up during a test, so steps that compare the whole list clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KingdomViewFixture.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomCreateView.h"
#include "state/DeckRecords.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_create_view_test {

using kingdomtest::InfoStandIn;
using kingdomtest::kUserNo;
using kingdomtest::OpenCountingView;
using krov::HTTPResponse;
using krov::UIViewNo;

// The clock is pinned here, so withdrawal times can be written as exact offsets from it.
constexpr int64_t kNowMs = 1'800'000'000'000;
// The shipped kingdom table: level 5 and tier 2 to found, 1,000 gold, names
// of 2 to 12 characters, an hour's wait after leaving.
constexpr int kRequiredLevel = 5;
constexpr int kRequiredTier = 2;
// The view lets one more second pass on top of this wait, which is why the tests subtract a
// further 1000.
constexpr int64_t kRejoinWaitMs = 3'600'000;

// Holds no view pointer: views, user pool and back list are reached through global accessors, and
// the helpers look them up at each call.
class KingdomCreateViewTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomCreateViewTest()
        : KingdomViewFixture({"UIPrefab/KingdomCreateView.json", "ListItem/KingdomMarkItem.json",
                              "UIPrefab/MessagePopupWithDescription.json"}) {
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        // The clock is set before the lobby's time unit is asked for, so whatever that takes from
        // the clock is already kNowMs.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        auto& storage = krov::StorageUser::instance();
        storage.SetUserNo(kUserNo);
        storage.SetUserWealth(krov::WealthType::Gold, 1000);
        Player(kRequiredLevel, kRequiredTier);
        // From here a request stays pending until the test calls Answer(), which lets a test act
        // between a click and its reply.
        HoldGameRequests();
        BuildViews(R"({"name": "10_Entry", "components": [{"type": "OpenCountingView"}]},
            {"name": "12_KingdomCreateView", "layout": "UIPrefab/KingdomCreateView"},
            {"name": "20_Info", "components": [{"type": "InfoStandIn"}]},
            {"name": "99_Home", "components": [{"type": "OpenCountingView"}]})");
        // The back list is global, so it is emptied before the starting views open; the founding
        // test compares it whole.
        krov::BackButton::openViewList().clear();
        krov::ContentsUIBase::GetView(UIViewNo::kContentsMainView)->OpenView();
        krov::ContentsUIBase::GetView(UIViewNo::kKingdomView)->OpenView();
    }
    // Makes a whole new record and pools it under the same user number, so the next Opens() judges
    // the new values. An empty withdrawTime stands for a player who never left a kingdom.
    void Player(int level, int tier, const std::string& withdrawTime = "") {
        me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", level, 0, static_cast<krov::LadderTier>(tier), 0,
                                              static_cast<krov::LadderTier>(tier), 0);
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, krov::DeckDataMap{}, nullptr, withdrawTime));
        krov::UserDataPoolManager::instance().AddUserData(me);
    }
    static krov::KingdomCreateView* View() {
        return krov::ContentsUIBase::GetView<krov::KingdomCreateView>(UIViewNo::kKingdomCreateView);
    }
    // Tells whether the creation view let itself be opened. It goes back to the kingdom view
    // first: after an earlier success the creation view would still be current, and a refusal
    // would then read as an opening. Toasts are cleared, so afterwards they hold this attempt's
    // messages alone.
    bool Opens() {
        toasts.clear();
        krov::ContentsUIBase::GetView(UIViewNo::kKingdomView)->OpenView();
        View()->OpenView();
        return krov::ContentsUIBase::currentView() == View();
    }
    // Sets the inputs directly and sends nothing. Call it after Opens(), because a successful
    // opening empties the name again.
    void Type(const std::string& name, const std::string& description) {
        View()->gameObject().Find("21_Name")->GetComponent<engine::UIInput>()->SetValue(name);
        View()->gameObject().Find("22_Description")->GetComponent<engine::UIInput>()->SetValue(description);
    }
    // ASSERT_NE needs a void function and leaves only Click(), so the calling test is marked
    // failed but carries on.
    static void Click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    std::shared_ptr<krov::UserData> me;
};

TEST_F(KingdomCreateViewTest, TheRequiredLevelTierAndRejoinTimeThemselvesMayFound) {
    EXPECT_TRUE(Opens());
    // One level short with the tier still met, so only the level can refuse; the next case swaps
    // the two.
    Player(kRequiredLevel - 1, kRequiredTier);
    EXPECT_FALSE(Opens());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI425"});
    Player(kRequiredLevel, kRequiredTier - 1);
    EXPECT_FALSE(Opens());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI426"});
    // Left at 1,799,996,399,000, which is 3,601,000 ms ago: the hour plus the extra second, the
    // latest leaving time that passes.
    Player(kRequiredLevel, kRequiredTier, std::to_string(kNowMs - kRejoinWaitMs - 1000));
    EXPECT_TRUE(Opens()) << "the rejoin time itself has passed";
    // One millisecond later, 3,600,999 ms ago, is still refused.
    Player(kRequiredLevel, kRequiredTier, std::to_string(kNowMs - kRejoinWaitMs - 1000 + 1));
    EXPECT_FALSE(Opens());
    EXPECT_EQ(toasts, std::vector<std::string>{"UI786"});
}

// A withdrawal time the server sent unreadable holds nobody back and is
// logged; the server still judges the founding.
TEST_F(KingdomCreateViewTest, AnUnreadableWithdrawalTimeIsLoggedAndHoldsNobodyBack) {
    Player(kRequiredLevel, kRequiredTier, "soon");
    // Capturing starts before the opening, since the line is logged while the view opens.
    engine::LogCapture log;
    EXPECT_TRUE(Opens());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(log.Contains("[KingdomCreateView] OpenView, kingdomWithdrawTime is unreadable: soon"));
}

// The founding rules are kingdom row 1 as the view's first opening read it:
// a kingdom table read again later moves neither the name limits of the
// local check nor those the server's verdict is told with.
TEST_F(KingdomCreateViewTest, TheRulesAreTheKingdomRowReadAtTheFirstOpening) {
    // Text 429 gets placeholders so that the toast reveals the limits it was filled with; other
    // numbers give just UI and the number.
    testsupport::UpperStub::Get().uiString = [](int no) {
        return no == 429 ? std::string("UI429 {0}~{1}") : "UI" + std::to_string(no);
    };
    // This opening has to come before the reread, as it is the one that fixes the rules.
    ASSERT_TRUE(Opens());
    RereadKingdomTableWithLongerNames();

    // Opening again shows that a later opening does not pick up the longer names either.
    ASSERT_TRUE(Opens());
    paths.clear();
    // One character is below the minimum of 2, so the local check refuses and no request goes out.
    Type("N", "d");
    View()->KingdomCreateButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI429 2~12"});
    EXPECT_TRUE(paths.empty());
    toasts.clear();
    Type("North", "d");
    View()->KingdomCreateButtonClick();
    // North passes the local check, so this refusal is the server's, yet it is told with the same
    // 2 and 12.
    Answer(R"({"invalidNameLength": true})");
    EXPECT_EQ(toasts, std::vector<std::string>{"UI429 2~12"});
}

TEST_F(KingdomCreateViewTest, NamesAtTheLengthLimitsPassAndOthersAreRefusedLocally) {
    ASSERT_TRUE(Opens());
    // Lengths 2 and 12 pass, 1 and 13 are refused with UI429, and an empty name gets its own
    // message, UI428.
    const std::pair<std::string, const char*> cases[] = {
        {"ab", nullptr}, {"abcdefghijkl", nullptr}, {"a", "UI429"}, {"abcdefghijklm", "UI429"}, {"", "UI428"}};
    // The validation requests are left unanswered, and a pending one does not stop the next click
    // from sending.
    for (const auto& [name, refusal] : cases) {
        toasts.clear();
        paths.clear();
        Type(name, "d");
        View()->KingdomCreateButtonClick();
        if (refusal)
            EXPECT_EQ(toasts, std::vector<std::string>{refusal}) << name;
        else
            EXPECT_EQ(paths, std::vector<std::string>{"kingdom/words/validation"}) << name;
    }
}

// The price label is white while the gold pays the 1,000 and red one gold
// below, where the founding is refused before any request.
TEST_F(KingdomCreateViewTest, GoldEqualToThePricePaysAndOneGoldLessIsRedAndRefused) {
    const struct {
        uint64_t gold;
        engine::Color color;
        const char* refusal;
    } cases[] = {{1000, engine::Color::White(), nullptr}, {999, engine::Color{1, 0, 0, 1}, "UI702"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, c.gold);
        // Opened again after the gold changes, so the label is read as drawn for the new amount.
        ASSERT_TRUE(Opens());
        const auto* price = View()->gameObject().Find("31_Create/1_Price")->GetComponent<engine::UILabel>();
        EXPECT_EQ(price->text(), "1,000");
        EXPECT_EQ(price->color, c.color);
        toasts.clear();
        paths.clear();
        // Both texts are acceptable, which leaves the gold as the only ground for refusal.
        Type("North", "Cold");
        View()->KingdomCreateButtonClick();
        if (c.refusal) {
            EXPECT_EQ(toasts, std::vector<std::string>{c.refusal});
            EXPECT_TRUE(paths.empty());
        } else {
            EXPECT_EQ(paths, std::vector<std::string>{"kingdom/words/validation"});
        }
    }
}

// The arrows wrap: left of the first choice is the last, right of the last
// is the first, and the label follows.
TEST_F(KingdomCreateViewTest, TheOptionArrowsWrapAroundTheirLists) {
    using Key = krov::KingdomCreateView::OptionButtons;
    ASSERT_TRUE(Opens());
    auto label = [](const char* row) {
        return krov::ContentsUIBase::GetView<krov::KingdomCreateView>(UIViewNo::kKingdomCreateView)
            ->gameObject().Find(std::string("10_Options/") + row + "/10_Label")->GetComponent<engine::UILabel>()->text();
    };
    const std::string first = label("1_JoinType");
    // Join type starts at position 0, so one step left would be -1 and wraps to 2, the last of
    // three.
    Click(View()->gameObject().Find("10_Options/1_JoinType/1_Left"));
    EXPECT_EQ(View()->optionIndex(Key::kJoinType), 2) << "the shipped join types hold three choices";
    EXPECT_NE(label("1_JoinType"), first);
    Click(View()->gameObject().Find("10_Options/1_JoinType/2_Right"));
    EXPECT_EQ(View()->optionIndex(Key::kJoinType), 0);
    EXPECT_EQ(label("1_JoinType"), first);
    // An assertion, because the next click only proves a wrap if the position is already the last
    // one.
    ASSERT_EQ(View()->optionIndex(Key::kMaxMembers), 2) << "the member limit starts at its last choice";
    Click(View()->gameObject().Find("10_Options/4_MaxMembers/2_Right"));
    EXPECT_EQ(View()->optionIndex(Key::kMaxMembers), 0);
    View()->OptionButtonClick(9, 1);  // no such option: nothing changes
    EXPECT_EQ(View()->optionIndex(Key::kJoinType), 0);
}

TEST_F(KingdomCreateViewTest, PunctuationIsReportedBeforeWhiteSpaceWithTheWordsAsTyped) {
    ASSERT_TRUE(Opens());
    // Five characters, within the length limits, so the name gets past the local check and the
    // server's reply decides.
    Type("a[b c", "d");
    View()->KingdomCreateButtonClick();
    // Both complaints are raised at once, but a single popup text is expected. The colour code
    // inside the words must come through unchanged behind the view's own red prefix.
    Answer(R"({"hasNamePunctuation": true, "hasNameWhitespace": true, "prohibitedNameWords": "[00FF00]abc"})");
    auto* popup = engine().FindObjectOfType<krov::MessagePopupWithDescription>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Find("10_Description")->GetComponent<engine::UILabel>()->text(),
              "[F42020FF][00FF00]abc");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(KingdomCreateViewTest, ACleanNameFoundsTheKingdomWithTheChosenPositionsAndOpensIt) {
    ASSERT_TRUE(Opens());
    Type("North", "Cold");
    View()->KingdomCreateButtonClick();
    // An empty reply raises no complaint, so the view goes on to send kingdom/create by itself.
    Answer("{}");
    ASSERT_EQ(paths.back(), "kingdom/create");
    // Positions in the filter lists, not values: the shipped rows start at 0, 0, 0 and 2.
    const std::pair<const char*, int> options[] = {
        {"joinType", 0}, {"joinConditionLV", 0}, {"joinConditionTier", 0}, {"maxMemberCount", 2}};
    for (const auto& [option, position] : options) EXPECT_EQ(bodies.back()[option], position) << option;
    // Put on the back list by hand, so that the last check can show the founding takes it off
    // again.
    krov::BackButton::AddView(UIViewNo::kKingdomCreateView);
    // The number in this reply, 800, is what the information view must be opened with.
    Answer(R"({"kingdom": {"kingdomNo": 800}, "wealth": [{"tableNo": 1, "quantity": 0}]})");
    auto* info = dynamic_cast<InfoStandIn*>(krov::ContentsUIBase::GetView(UIViewNo::kKingdomInfoView));
    EXPECT_EQ(info->shown, 800);
    EXPECT_EQ(krov::BackButton::openViewList(), (std::vector<UIViewNo>{UIViewNo::kContentsMainView, UIViewNo::kKingdomInfoView}));
}

TEST_F(KingdomCreateViewTest, TheChosenCountryAndEmblemGoIntoTheFounding) {
    ASSERT_TRUE(Opens());
    View()->SetLocationSelectTableNo(2);
    View()->SetLocationSelectTableNo(77);  // no such country: the choice stays
    EXPECT_EQ(View()->selectedLocationTableNo(), 2);
    // Four of the five emblem parts are given; the border is left out to see that it is logged and
    // skipped.
    krov::OrderedMap<krov::LogoType, int> chosen;
    for (krov::LogoType type : {krov::LogoType::Pattern, krov::LogoType::PatternColor, krov::LogoType::Symbol, krov::LogoType::SymbolColor})
        chosen.Set(type, 3);
    engine::LogCapture log;
    View()->SetKingdomMarkTableNoData(chosen);
    EXPECT_TRUE(log.Contains("[KingdomCreateView] SetKingdomMarkTableNoData, No data. logoType= Border"));
    Type("North", "Cold");
    View()->KingdomCreateButtonClick();
    Answer("{}");
    ASSERT_EQ(paths.back(), "kingdom/create");
    EXPECT_EQ(bodies.back()["location"], 2);
    EXPECT_EQ(bodies.back()["markPattern"], 3);
    EXPECT_EQ(bodies.back()["markBorder"], 1) << "a part the popup left out keeps its value";
}

// The description must be given and may hold up to the shipped 60
// characters, counted as characters, not bytes.
TEST_F(KingdomCreateViewTest, DescriptionsUpToTheLimitPassAndOthersAreRefusedLocally) {
    ASSERT_TRUE(Opens());
    // Sixty letters take 120 bytes, so a limit counted in bytes would refuse this text. One more
    // letter makes 61 characters and gets UI431.
    std::string sixtyLetters;
    for (int i = 0; i < 60; ++i) sixtyLetters += "\xC3\xA9";  // 60 two-byte letters
    const std::pair<std::string, const char*> cases[] = {
        {sixtyLetters, nullptr}, {sixtyLetters + "e", "UI431"}, {"", "UI430"}};
    for (const auto& [description, refusal] : cases) {
        toasts.clear();
        paths.clear();
        // The name is valid throughout, so only the description can cause a refusal.
        Type("North", description);
        View()->KingdomCreateButtonClick();
        if (refusal)
            EXPECT_EQ(toasts, std::vector<std::string>{refusal}) << description.size();
        else
            EXPECT_EQ(paths, std::vector<std::string>{"kingdom/words/validation"}) << description.size();
    }
}

// What the player changes while the server checks the words does not reach
// the founding: it sends what stood at the click.
TEST_F(KingdomCreateViewTest, TheFoundingSendsWhatStoodAtTheClick) {
    ASSERT_TRUE(Opens());
    Type("North", "Cold");
    View()->KingdomCreateButtonClick();
    // The validation is still pending here. Name, description, join type (0 to 1) and country (0
    // to 2) all change before the reply arrives.
    Type("South", "Warm");
    Click(View()->gameObject().Find("10_Options/1_JoinType/2_Right"));
    View()->SetLocationSelectTableNo(2);
    // Only this reply releases kingdom/create, so the request is sent after the edits and must
    // still carry the earlier values.
    Answer("{}");
    ASSERT_EQ(paths.back(), "kingdom/create");
    EXPECT_EQ(bodies.back()["name"], "North");
    EXPECT_EQ(bodies.back()["description"], "Cold");
    EXPECT_EQ(bodies.back()["joinType"], 0);
    EXPECT_EQ(bodies.back()["location"], 0);
}

// A refused opening keeps the choices of the last one.
TEST_F(KingdomCreateViewTest, ARefusedOpeningLeavesTheEarlierChoices) {
    ASSERT_TRUE(Opens());
    View()->SetLocationSelectTableNo(2);
    Type("North", "Cold");
    // Dropping to level 4 makes the next opening fail after the choices were made.
    Player(kRequiredLevel - 1, kRequiredTier);
    EXPECT_FALSE(Opens());
    EXPECT_EQ(View()->selectedLocationTableNo(), 2);
    EXPECT_EQ(View()->gameObject().Find("21_Name")->GetComponent<engine::UIInput>()->value(), "North");
    Player(kRequiredLevel, kRequiredTier);
    // A successful opening, unlike the refused one, resets the country to 0 and empties the name.
    ASSERT_TRUE(Opens());
    EXPECT_EQ(View()->selectedLocationTableNo(), 0) << "an opening starts afresh";
    EXPECT_EQ(View()->gameObject().Find("21_Name")->GetComponent<engine::UIInput>()->value(), "");
}

}  // namespace kingdom_create_view_test
