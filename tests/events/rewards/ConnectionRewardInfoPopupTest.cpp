/*
 * Drives the connection reward popup inside a loaded test lobby and checks what its step items
 * show. Table rows, templates and the stored reward record are prepared first, then the popup is
 * opened and its grid children are read back as items, states and labels. The stored record
 * together with the lobby's server time decides each step's state, so tests set the record
 * relative to that clock. Pressing receive sends a request whose reply carries the next record,
 * and the tooltip tests check where a pack's information opens.
 */
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/ConnectionRewardInfoPopup.h"
#include "framework/DateTime.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "shop/ProductDirecting.h"
#include "state/records/events/ConnectionRewardData.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::ConnectionRewardInfoItem;
using krov::ConnectionRewardInfoPopup;
using State = ConnectionRewardInfoItem::State;

const std::string kRewardInfoPopup = "5_PopupView/351_ConnectionRewardInfoPopup";

// The shipped ladder: steps 1, 2 and 3 (the last), of 10, 30 and 60 minutes.
class ConnectionRewardInfoPopupTest : public lobbytest::EventLobbyFixture {
protected:
    // Row 1291 is overwritten in place in both language sheets, so the time labels read "{0} min"
    // whichever of the two languages the lobby loads. The expected "10 min" texts depend on this.
    ConnectionRewardInfoPopupTest() {
        for (const char* path : {"UIPrefab/ConnectionRewardInfoPopup.json", "ListItem/ConnectionRewardItem.json",
                                 "UIPrefab/BoosterPackDetailInfoTooltip.json"})
            UseShippedData(path);
        for (const char* sheet : {"tabledatalocalize/1001_UIString_ENG", "tabledatalocalize/1001_UIString_KOR"})
            CopySheetRow(sheet, 1291, 1291, {{"text", "{0} min"}});
        // The hook counts the calls instead of refreshing a real top bar, so a test can tell that
        // a receipt refreshed it exactly once.
        krov::GrantTopBarLink::RefreshAll::Install([this] { ++topBarRefreshes; });
    }

    // Changes to sheets and templates have to be made before this call, because it loads the lobby
    // and fills the popup. A record set later takes effect through SetData.
    ConnectionRewardInfoPopup* Open() {
        LoadLobby();
        auto* popup = krov::PopupBase::GetPopup<ConnectionRewardInfoPopup>(krov::UIPopupNo::kConnectionRewardInfoPopup);
        popup->OpenPopup(false, true, true);
        return popup;
    }
    // Server ticks count from an earlier origin than the Unix epoch, so the epoch is subtracted
    // before dividing down to milliseconds. The integer division drops any part of a millisecond.
    static int64_t NowMs() {
        return (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond;
    }
    // Builds the record in the server's JSON form. The reset time lies 86,400,000 ms, one day,
    // ahead of the lobby clock, so the record has not run out while a test uses it.
    static std::string Record(int tableNo, bool allReceived, int64_t rewardTime) {
        return R"({"tableNo": )" + std::to_string(tableNo) + R"(, "hasReceivedAllRewards": )" +
               (allReceived ? "true" : "false") + R"(, "rewardTime": )" + std::to_string(rewardTime) +
               R"(, "nextResetTime": )" + std::to_string(NowMs() + 86'400'000) + "}";
    }
    static void SetRecord(int tableNo, bool allReceived, int64_t rewardTime) {
        krov::StorageUser::instance().SetConnectionReward(
            krov::HTTPResponse::Parse(Record(tableNo, allReceived, rewardTime)));
    }
    // Children without the item component and inactive children are skipped, so the size of the
    // result is the number of steps listed and index 0 is the first step.
    std::vector<ConnectionRewardInfoItem*> Items() {
        std::vector<ConnectionRewardInfoItem*> items;
        for (auto* child : Find(kRewardInfoPopup + "/1_RewardGrid")->children())
            if (auto* item = child->GetComponent<ConnectionRewardInfoItem>(); item && child->activeSelf())
                items.push_back(item);
        return items;
    }
    std::vector<State> States() {
        std::vector<State> states;
        for (auto* item : Items()) states.push_back(item->currentState());
        return states;
    }
    static std::string Label(ConnectionRewardInfoItem* item, const std::string& path) {
        return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }
    int topBarRefreshes = 0;
};

TEST_F(ConnectionRewardInfoPopupTest, StepStatesFollowTheRecordAndTheLobbyClock) {
    Open();
    // Without a record no step counts as started, so even the first one is not reachable.
    EXPECT_EQ(States(), (std::vector{State::kNotReachable, State::kNotReachable, State::kNotReachable})) << "no record";

    // tableNo is the step the record stands at. Steps before it are complete and steps after it
    // are not reachable, while the step itself depends on the delay and on allReceived.
    struct Case {
        int tableNo;
        bool allReceived;
        int64_t rewardDelayMs;
        std::vector<State> states;
    };
    const Case cases[] = {
        {2, false, 0, {State::kComplete, State::kReceiveable, State::kNotReachable}},  // due this very millisecond
        {2, false, 1, {State::kComplete, State::kInProgress, State::kNotReachable}},
        {3, true, 0, {State::kComplete, State::kComplete, State::kComplete}},
    };
    auto* popup = krov::PopupBase::GetPopup<ConnectionRewardInfoPopup>(krov::UIPopupNo::kConnectionRewardInfoPopup);
    for (const Case& c : cases) {
        // The due time is taken from the clock anew for each case. The 1 ms case relies on the
        // clock not moving on before SetData reads it, or the step would already be receivable.
        SetRecord(c.tableNo, c.allReceived, NowMs() + c.rewardDelayMs);
        popup->SetData();
        EXPECT_EQ(States(), c.states) << "step " << c.tableNo << " due in " << c.rewardDelayMs;
    }
    // The last case left a record with all rewards received. Its reward time has been reached, yet
    // nothing may be offered, so the flag outweighs the time.
    EXPECT_FALSE(krov::StorageUser::instance().connectionRewardData()->IsRewardReceivePossible());

    // The same record makes the second step complete, and of its four state parts just the
    // complete one may be active.
    ConnectionRewardInfoItem* second = Items()[1];
    for (const auto& [part, shown] : std::vector<std::pair<std::string, bool>>{
             {"4_Progress", false}, {"5_Receive", false}, {"6_Complete", true}, {"7_Wait", false}})
        EXPECT_EQ(second->gameObject().Find(part)->activeSelf(), shown) << part;
}

TEST_F(ConnectionRewardInfoPopupTest, TheLadderEndsAtTheFirstLastLinkAndShowsWholeMinutes) {
    // Link number 0 on step 2 ends the ladder there although row 3 is still in the sheet. The
    // limit of 90 gives 90 / 60 = 1.5, which is shown as "1 min".
    CopySheetRow("831_ConnectBenefits", 2, 2, {{"linkNo", "0"}, {"limitValue", "90"}});
    Open();
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u) << "the row after the last link is not listed";
    EXPECT_EQ(Label(items[1], "2_Time"), "1 min");
    EXPECT_EQ(Label(items[0], "2_Time"), "10 min");
    const auto* grid = Find(kRewardInfoPopup + "/1_RewardGrid")->GetComponent<engine::UIGrid>();
    // The background follows the number of listed steps: two cells plus a fixed 40, not the three
    // cells of the full ladder.
    EXPECT_EQ(Find(kRewardInfoPopup + "/0_InnerBackground")->GetComponent<engine::UISprite>()->width,
              static_cast<int>(grid->cellWidth * 2) + 40);
}

TEST_F(ConnectionRewardInfoPopupTest, AFirstStepThatEndsTheChainIsTheOnlyOneListed) {
    // A link of -1 ends the chain just as 0 does, here already on the first row.
    CopySheetRow("831_ConnectBenefits", 1, 1, {{"linkNo", "-1"}});
    Open();
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Label(Items()[0], "2_Time"), "10 min");
}

TEST_F(ConnectionRewardInfoPopupTest, AWealthStepShowsItsGroupedAmountAndAPackStepOnlyItsInfoButton) {
    // Step 1 pays gold, step 3 a pack (the shipped rows); step 1's amount is raised to show the grouping.
    CopySheetRow("802_ShopItemPack", 1, 1, {{"shopItemCount1", "12345"}});
    Open();
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    // Reads the part's own active flag, so the result does not depend on whether its parents are
    // shown.
    const auto shown = [](ConnectionRewardInfoItem* item, const std::string& part) {
        return item->gameObject().Find("3_RewardInfo/" + part)->activeSelf();
    };
    // The raised amount 12345 is printed with a thousands separator and stands in place of a name.
    EXPECT_EQ(Label(items[0], "3_RewardInfo/1_ItemName"), "12,345");
    EXPECT_TRUE(shown(items[0], "1_ItemName"));
    EXPECT_TRUE(shown(items[0], "2_CommonTexture"));
    EXPECT_FALSE(shown(items[0], "3_PackTexture"));
    EXPECT_FALSE(shown(items[0], "10_Info"));

    EXPECT_FALSE(shown(items[2], "1_ItemName")) << "a pack shows no name";
    EXPECT_FALSE(shown(items[2], "2_CommonTexture"));
    EXPECT_TRUE(shown(items[2], "3_PackTexture"));
    EXPECT_TRUE(shown(items[2], "10_Info"));
}

// Step 1's gold pack with one of its lists empty: the step is still listed
// with its time, its name names no amount, and the empty list is logged.
struct EmptyPackList {
    const char* column;
    const char* error;
};

class ConnectionRewardEmptyPackListTest : public ConnectionRewardInfoPopupTest,
                                          public testing::WithParamInterface<EmptyPackList> {};

TEST_P(ConnectionRewardEmptyPackListTest, TheStepKeepsItsTimeAndSaysWhatIsMissing) {
    CopySheetRow("802_ShopItemPack", 1, 1, {{GetParam().column, "-1"}});
    // The capture has to exist before Open, because the error is logged while the popup fills its
    // items.
    engine::LogCapture log;
    Open();
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Label(items[0], "2_Time"), "10 min");
    EXPECT_EQ(Label(items[0], "3_RewardInfo/1_ItemName"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
}

// An empty count list is reported when the name is set, an empty link list earlier, when no shop
// item can be looked up. Both leave the name blank.
INSTANTIATE_TEST_SUITE_P(
    Lists, ConnectionRewardEmptyPackListTest,
    testing::Values(EmptyPackList{"shopItemCount1",
                                  "[ConnectionRewardInfoItem] SetItemNameTextUI, shopItemCountList is empty. tableNo= 1"},
                    EmptyPackList{"shopItemLink1", "[ConnectionRewardInfoItem] SetItemUI, _shopItemTableData is null."}));

TEST_F(ConnectionRewardInfoPopupTest, ReceivingAStepPaysItOutAndShowsTheNewStates) {
    // Step 1 is due at the current moment, so it opens as receivable and its button has something
    // to receive.
    SetRecord(1, false, NowMs());
    Open();
    ASSERT_EQ(States()[0], State::kReceiveable);
    pending.clear();  // the lobby's own requests
    Items()[0]->ReceiveBtnClick();
    ASSERT_EQ(paths.back(), "login/reward");
    Answer(R"({"tableNo": 1, "products": [], "productsFromPack": [], "wealth": [],
               "loginReward": )" + Record(2, false, NowMs() + 60'000) + "}");
    RunFor(0.1);
    // The reply's loginReward replaces the stored record: it stands at step 2, due in 60,000 ms,
    // so step 1 turns complete and step 2 is in progress.
    EXPECT_EQ(States(), (std::vector{State::kComplete, State::kInProgress, State::kNotReachable}));
    EXPECT_EQ(topBarRefreshes, 1);
}

// Without the tooltip's template a pack step's information has nothing to show.
TEST_F(ConnectionRewardInfoPopupTest, WithoutTheTooltipTemplateThePackInformationShowsNothing) {
    // An empty JSON list takes the place of the shipped template set up by the constructor. It is
    // written before Open so that the tooltip cannot be built from the shipped one.
    dataDir().Write("UIPrefab/BoosterPackDetailInfoTooltip.json", "[]");
    ConnectionRewardInfoPopup* popup = Open();
    popup->OpenToolTip(1, krov::LadderTier::Show1);
    EXPECT_FALSE(Find(kRewardInfoPopup + "/10_ToolTipParent")->activeSelf());
    EXPECT_TRUE(Find(kRewardInfoPopup + "/10_ToolTipParent")->children().empty());
}

TEST_F(ConnectionRewardInfoPopupTest, ThePackTooltipOpensBesideThePressedButtonKeptInsideTheScreen) {
    Open();
    RunFor(1);  // the opening's scale directing is over
    engine::GameObject* info = nullptr;
    // Inactive info buttons belong to steps that pay no pack. Checking the whole hierarchy picks
    // one that can really be pressed.
    for (auto* item : Items())
        if (engine::GameObject* button = item->gameObject().Find("3_RewardInfo/10_Info"); button->activeInHierarchy()) info = button;
    ASSERT_NE(info, nullptr) << "a pack step";
    const engine::Screen& screen = engine().screen();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    // The button is moved to (x, y) of the screen and pressed while the pointer rests elsewhere.
    const auto pressAt = [&](float x, float y) {
        info->SetPosition(engine::UICamera::ScreenToWorldPoint({x, y}));
        // The touch rests in the middle of the screen, so a tooltip placed by the pointer instead
        // of by the button would fail the position checks below.
        engine().input().InjectTouch({0, {w * 0.5f, h * 0.5f}, engine::TouchPhase::Began});
        Step();
        info->GetComponent<engine::UIButton>()->OnPointerClick();
        return Find(kRewardInfoPopup + "/10_ToolTipParent")->children().front()->position();
    };
    // Right and low: moved left by a third of the width and up by a quarter of the height.
    const engine::Vec3 rightLow = pressAt(w * 0.75f, h * 0.25f);
    const engine::Vec3 again = pressAt(w * 0.75f, h * 0.25f);
    EXPECT_FLOAT_EQ(again.x, rightLow.x) << "the offset is added to the new place, not to the last";
    EXPECT_FLOAT_EQ(again.y, rightLow.y);
    // A button at the left and high up has room beside it, so the tooltip is expected at the
    // button's own place without an offset.
    const engine::Vec3 leftHigh = pressAt(w * 0.25f, h * 0.75f);
    const auto roots = engine::UIRoot::list();
    // Converts screen pixels into the units of world positions. Without a UI root there is nothing
    // to scale, hence 1.
    const float scale = roots.empty() ? 1.0f : roots.front()->pixelSizeAdjustment();
    // Across, the two places differ by 0.25w - (0.75w - 0.333w), about -0.167w. Upwards they
    // differ by 0.75h - (0.25h + 0.25h) = 0.25h. Comparing differences cancels any offset common
    // to both tooltips.
    EXPECT_NEAR(leftHigh.x - rightLow.x, (w * 0.25f - (w * 0.75f - w / 3)) * scale, 0.01);
    EXPECT_NEAR(leftHigh.y - rightLow.y, (h * 0.75f - (h * 0.25f + h / 4)) * scale, 0.01);
}

}  // namespace
