/*
 * Drives the gold-rush ranking popup from outside and checks what it asks the server and what it
 * then shows. The fixture replaces the request sender with one that stores the request text and
 * holds the reply handler, so a test acts, looks at what was asked, and then feeds in a JSON reply
 * through AnswerLast. One test comes in through the mode panel and switches opponents; the others
 * open the popup directly, without a ranking or with an opponent missing from the table, or tap
 * through the wembrot and the egg.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/PopupBase.h"
#include "framework/enums/BattleModeType.h"
#include "modes/goldrush/GoldRushRankingPopup.h"
#include "modes/preview/AISelectPortrait.h"
#include "net/http/GameRequestSender.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableSingleton.h"

namespace goldrushrankingtest {

// The shipped gold-rush ranking popup in the registry, the gold-rush list of
// the init table's tier limit (10) naming opponents 2 and 3, and a game
// server whose requests are kept whole.
class GoldRushRankingPopupTest : public modestest::BattleMenuFixture {
protected:
    // The order counts: the data and the sheet edit are in place before ReloadPage, and the popup
    // hangs under its parent before InitializePopupBase receives that parent, because GetPopup
    // asks the registry for it right after.
    GoldRushRankingPopupTest() {
        for (const char* path : {"UIPrefab/GoldRushRankingPopup.json", "SimpleInfo/GoldRushRankingSimpleInfo.json",
                                 "SimpleInfo/AISelectPortrait.json"})
            UseShippedData(path);
        // Cells are text, so the tier is matched as "10". The comma keeps both writes under the
        // one condition, and rows of other tiers stay as shipped.
        EditShippedSheet("tabledata/301_LadderTier", [](modestest::Cells& c) {
            if (c[0] == "10") c[115] = "2", c[116] = "3";
        });
        ReloadPage();
        // Handlers are moved into the list and wait there until a test answers, which lets a test
        // look at the state between request and reply.
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            bodies.push_back(request.Type() + " " + request.ToJsonText());
            pending.push_back(std::move(onReply));
        });
        engine::GameObject* popups = engine::GameObject::Create("Popups");
        popups->AddComponent<engine::UIPanel>();
        krov::ResourceLoader::CreatePrefab("UIPrefab/GoldRushRankingPopup", popups, false)->SetName("255_GoldRushRankingPopup");
        krov::PopupBase::InitializePopupBase(popups);
        popup = krov::PopupBase::GetPopup<krov::GoldRushRankingPopup>(krov::UIPopupNo::kGoldRushBattleRangkingPopup);
    }
    // A derived destructor runs before the base one, so the views go while the base fixture still
    // exists.
    ~GoldRushRankingPopupTest() override { krov::PopupBase::DestroyAllView(); }

    // Answers the newest request only, after dropping the rest.
    void AnswerLast(const std::string& reply) {
        ASSERT_FALSE(pending.empty());
        // The handler is taken out and both lists are emptied before it runs, so a request sent
        // from inside the handler stays recorded for the next check.
        auto onReply = std::move(pending.back());
        pending.clear();
        bodies.clear();
        onReply(krov::HTTPResponse::Parse(reply));
    }
    bool Asked(const std::string& what) const {
        for (const std::string& body : bodies)
            if (body.find(what) != std::string::npos) return true;
        return false;
    }
    engine::GameObject* Part(const std::string& path) { return popup->gameObject().Find(path); }

    krov::GoldRushRankingPopup* popup = nullptr;
    std::vector<std::string> bodies;
};

TEST_F(GoldRushRankingPopupTest, TheShownOpponentOpensItsRankingAndThePageSwitchesToAnother) {
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::GoldRush);
    AnswerLast(R"({"goldRushAITableNo": 2, "rankings": []})");
    Click("11_BattleMenuPageModeDetailParent/14_GoldRush/11_CurrentAiInfo");
    // The blank and brace after the path pin its end: a request to a longer path with the same
    // beginning would not match.
    EXPECT_TRUE(Asked(R"(ranking/goldrush {)")) << "asked for the shown opponent";
    EXPECT_TRUE(Asked(R"("tableNo":2)"));
    EXPECT_FALSE(popup->isOpen());
    AnswerLast(R"({"rankings": [{"userNo": 9, "rank": 1, "score": 100, "nick": "A"},
                                {"userNo": 8, "rank": 2, "score": 90, "nick": "B"}]})");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->listViewerComponent()->dataList().size(), 2u);
    EXPECT_EQ(popup->currentSelectAI(), 2);
    EXPECT_EQ(Part("12_AIPortrait")->GetComponent<engine::UISprite>()->spriteName, krov::TableTutorialAI::GetData(2)->aIFancyicon());
    ASSERT_EQ(popup->aiPortraitButtonList().size(), 2u) << "the list's -1 entries have no portrait";

    popup->OpenAIPage();
    EXPECT_TRUE(Part("13_AISelectView")->activeSelf());
    // The buttons are keyed by the opponent's table number, not by position: with two entries,
    // at(3) still finds opponent 3. The running rotation marks the opponent now shown.
    auto rocks = [&](int ai) { return popup->aiPortraitButtonList().at(ai)->gameObject().GetComponent<engine::TweenRotation>()->enabled(); };
    EXPECT_TRUE(rocks(2)) << "the shown opponent's portrait";
    EXPECT_FALSE(rocks(3));
    popup->aiPortraitButtonList().at(3)->ExcuteButton();
    EXPECT_TRUE(Asked(R"("tableNo":3)"));
    AnswerLast(R"({"rankings": []})");
    EXPECT_EQ(popup->currentSelectAI(), 3);
    EXPECT_FALSE(Part("13_AISelectView")->activeSelf());
    EXPECT_TRUE(popup->listViewerComponent()->dataList().empty());
}

// Opened before any ranking names an opponent, the popup leaves its current
// portrait as its layout draws it: only an opponent of the list shows there.
TEST_F(GoldRushRankingPopupTest, AFirstOpeningWithoutAListedOpponentKeepsTheCurrentPortrait) {
    auto* current = Part("12_AIPortrait")->GetComponent<engine::UISprite>();
    // A name set by the test before the opening, so that a write to the portrait during the
    // opening would show up in the last check.
    current->spriteName = "ai_unknown";
    popup->OpenPopup(false, true, true);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->aiPortraitButtonList().size(), 2u);
    EXPECT_EQ(current->spriteName, "ai_unknown");
}

// The portraits take each opponent's name through the table's own text
// accessor: an opponent of the list without a row is logged and fails.
TEST_F(GoldRushRankingPopupTest, AListedOpponentWithoutARowIsLoggedAndFailsTheOpening) {
    EditShippedSheet("tabledata/301_LadderTier", [](modestest::Cells& c) {
        if (c[0] == "10") c[115] = "2", c[116] = "98";
    });
    // The constructor has already loaded the tables with opponent 3 in the list; dropping them
    // makes the next access read the sheet with 98.
    krov::TableSingletonManager::ClearAllTableSingleton();
    engine::LogCapture log;
    EXPECT_THROW(popup->OpenPopup(false, true, true), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 98"));
    EXPECT_EQ(popup->aiPortraitButtonList().size(), 1u) << "opponent 2 came first";
}

TEST_F(GoldRushRankingPopupTest, TheWembrotLeavesAfterSeventyShakesAndTheEggHatchesOnItsThirtySecondTap) {
    popup->RequestAnotherAIRankList(2);
    AnswerLast(R"({"rankings": []})");
    engine::GameObject* wembrot = Part("1_Wembrot");
    auto* eggCollider = Part("3_Egg")->GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(eggCollider->enabled()) << "the egg waits behind the wembrot";
    // Read before the first tap, because the distance of the exit is measured from here.
    const float startY = wembrot->localPosition().y;
    // The position tween is missing through tap 70 and appears with tap 71. The egg's collider
    // comes on with that same tap, without waiting for the wembrot's move to end.
    for (int tap = 0; tap < krov::GoldRushRankingPopup::kWembrotShakeCount; ++tap) popup->ShakeWembrot();
    EXPECT_EQ(wembrot->GetComponent<engine::TweenPosition>(), nullptr) << "the 70th tap still shakes";
    EXPECT_FALSE(eggCollider->enabled());
    popup->ShakeWembrot();
    auto* leave = wembrot->GetComponent<engine::TweenPosition>();
    ASSERT_NE(leave, nullptr);
    EXPECT_FLOAT_EQ(leave->to.y, startY - 2000);
    EXPECT_TRUE(eggCollider->enabled());

    auto* hatch = Part("3_Egg/Hatch")->GetComponent<engine::TweenScale>();
    // The loop makes 31 taps and hatching starts with the next one. That tap leaves the collider
    // on; the 33rd turns it off.
    for (int tap = 0; tap < krov::GoldRushRankingPopup::kEggShakeCount; ++tap) popup->ShakeEgg();
    EXPECT_FALSE(hatch->enabled());
    popup->ShakeEgg();
    EXPECT_TRUE(hatch->enabled()) << "the 32nd tap plays the hatching";
    EXPECT_TRUE(eggCollider->enabled());
    popup->ShakeEgg();
    EXPECT_FALSE(eggCollider->enabled());
}

}  // namespace goldrushrankingtest
