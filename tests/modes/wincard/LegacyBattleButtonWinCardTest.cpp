/*
 * Checks how a win-card battle button draws itself and answers a play request, on a small object
 * tree built by hand over the shipped tables. The fixture pins the wall clock and the lobby server
 * time to one instant, builds the named parts, then adds and initializes the button. The tests
 * hand it an event and a stage-control row through SetWinCardEventData, call SetUI and read
 * labels, sprites and colours back from the tree. SetUI is called again after new event data or a
 * new coupon balance, since the checks read only what drawing wrote.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "framework/TimeSpan.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "modes/wincard/LegacyBattleButtonWinCard.h"
#include "rules/DisplayTexts.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace legacybattlebuttonwincardtest {

using krov::BattleModeType;

// Event times are written as offsets from this instant, which is also the clock's reading, so a
// countdown has one exact expected text however long the test takes to run.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The button on its own numbered parts, over the shipped tables.
class LegacyBattleButtonWinCardTest : public modestest::BattleMenuFixture {
protected:
    // The named parts exist before the button component is added and initialized, so its look-ups
    // by path can find them whichever of the two steps makes them. The play action only counts its
    // calls, which keeps a real battle from starting.
    LegacyBattleButtonWinCardTest() {
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        holder = Child(root, "LegacyButton");
        holder->AddComponent<engine::UIButton>();
        Child(holder, "1_DisableBackground");
        Child(Child(holder, "100_Timer"), "2_TimerLabel")->AddComponent<engine::UILabel>();
        Child(holder, "111_Coupon")->AddComponent<engine::UILabel>();
        Child(Child(holder, "2_Lock"), "1_Label")->AddComponent<engine::UILabel>();
        Child(holder, "120_DifficultIcon")->AddComponent<engine::UISprite>();
        Child(holder, "121_DifficultText")->AddComponent<engine::UILabel>();
        button = holder->AddComponent<krov::LegacyBattleButtonWinCard>();
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        button->Initialize(index, BattleModeType::PlunderNormal);
        button->SetPlayBattleAction([this] { ++started; });
    }
    // Returns the new child rather than the parent, so calls nest into a path: Child(Child(holder,
    // "100_Timer"), "2_TimerLabel") makes 100_Timer/2_TimerLabel.
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->SetParent(parent, false);
        return child;
    }
    // The path is relative to the holder and must name an object with a label, as neither look-up
    // is checked here.
    std::string Text(const std::string& path) { return holder->Find(path)->GetComponent<engine::UILabel>()->text(); }

    engine::GameObject* holder = nullptr;
    krov::LegacyBattleButtonWinCard* button = nullptr;
    int started = 0;
};

TEST_F(LegacyBattleButtonWinCardTest, AWaitingEventCountsToItsStartAndStillLetsThePlayActionRun) {
    toasts.clear();
    button->ProcessPlayBattle();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)}) << "no event";

    const krov::TableStageControlData* normal = krov::TableStageControl::GetData(1);
    ASSERT_NE(normal, nullptr);
    // Starting one hour from now and ending in two, the event is still waiting, so the state is
    // READY and the countdown runs to the start: exactly one hour.
    button->SetWinCardEventData(krov::EventData(krov::EventType::Normal, static_cast<double>(kNowMs + kHourMs),
                                                static_cast<double>(kNowMs + 2 * kHourMs), 0),
                                normal);
    button->SetUI();
    EXPECT_EQ(button->currentEventState(), krov::EventState::READY);
    EXPECT_EQ(Text("100_Timer/2_TimerLabel"),
              krov::TableUIString::GetUIString(283) + krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(kHourMs)));
    EXPECT_TRUE(button->IsDisableBackgroundActive());
    button->ProcessPlayBattle();
    // The count is read only here, so 1 also shows that the refused play at the top, before any
    // event was set, did not run the action.
    EXPECT_EQ(started, 1);
}

// An event that ends, or starts, past what 64 bits of milliseconds hold
// counts down to the calendar's last day.
TEST_F(LegacyBattleButtonWinCardTest, AnEventTimePastTheCalendarCountsDownToItsLastDay) {
    // Both cases expect this one span, because an end of 1e20 and a start of 1e20 are each held to
    // the same last millisecond of the calendar.
    const krov::TimeSpan left = krov::TimeSpan::Between(
        krov::DateTime::FromUnixMilliseconds(kNowMs), krov::DateTime::FromUnixMilliseconds(krov::DateTime::kMaxUnixMilliseconds));
    struct Case {
        double start, end;
        krov::EventState state;
        int prefix;
    };
    // A signed 64-bit number ends near 9.2e18, so 1e20 cannot be converted to one. The first event
    // began an hour ago and counts to its end after text 284; the second has not begun and counts
    // to its start after text 283.
    for (const Case& c : {Case{static_cast<double>(kNowMs - kHourMs), 1e20, krov::EventState::PROGRESS, 284},
                          Case{1e20, 1e21, krov::EventState::READY, 283}}) {
        SCOPED_TRACE(c.prefix);
        button->SetWinCardEventData(krov::EventData(krov::EventType::Normal, c.start, c.end, 0), krov::TableStageControl::GetData(1));
        button->SetUI();
        EXPECT_EQ(button->currentEventState(), c.state);
        EXPECT_EQ(Text("100_Timer/2_TimerLabel"),
                  krov::TableUIString::GetUIString(c.prefix) + krov::KROVUtil::GetDisplayTimeString(left));
    }
}

TEST_F(LegacyBattleButtonWinCardTest, TooFewCouponsShowTheCostInRed) {
    const krov::TableStageControlData* normal = krov::TableStageControl::GetData(1);
    ASSERT_NE(normal, nullptr);
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const int cost = index->GetCountOfTicketsUsed(normal->battleModeType(), 0);
    // The loop below casts cost - 1 to an unsigned type; with a cost of 0 that would wrap to a
    // huge balance and the "too few" case would test the opposite.
    ASSERT_GT(cost, 0);
    button->SetWinCardEventData(krov::EventData(krov::EventType::Normal, static_cast<double>(kNowMs - kHourMs),
                                                static_cast<double>(kNowMs + kHourMs), 0),
                                normal);
    // These are the two balances on either side of the limit: one coupon short must be red, the
    // exact cost must not.
    for (uint64_t coupons : {static_cast<uint64_t>(cost - 1), static_cast<uint64_t>(cost)}) {
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::PlunderTicket, coupons);
        button->SetUI();
        auto* label = holder->Find("111_Coupon")->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->text(), std::to_string(cost));
        // Comparing two booleans checks both directions at once: red when short, and not red when
        // there is enough.
        EXPECT_EQ(label->color == engine::Color(1, 0, 0, 1), coupons < static_cast<uint64_t>(cost)) << coupons;
    }
}

// The row gives the difficulty icon its sprite, which the drawing leaves
// hidden, and the text its name; without a row the lock label says the mode
// is closed and no difficulty is drawn.
TEST_F(LegacyBattleButtonWinCardTest, TheDifficultyFollowsTheStageControlRow) {
    const krov::TableStageControlData* normal = krov::TableStageControl::GetData(1);
    ASSERT_NE(normal, nullptr);
    // The sprite name expected below belongs to the normal difficulty, so the test first makes
    // sure that row 1 is that mode.
    ASSERT_EQ(normal->battleModeType(), BattleModeType::PlunderNormal);
    const krov::EventData running(krov::EventType::Normal, static_cast<double>(kNowMs - kHourMs),
                                  static_cast<double>(kNowMs + kHourMs), 0);
    auto* icon = holder->Find("120_DifficultIcon")->GetComponent<engine::UISprite>();

    button->SetWinCardEventData(running, normal);
    button->SetUI();
    EXPECT_FALSE(icon->gameObject().activeSelf()) << "the row sets the icon's sprite only";
    EXPECT_EQ(icon->spriteName, "difficulty_normal_icon");
    EXPECT_EQ(Text("121_DifficultText"), normal->nameText());

    // The same button is redrawn with the event still running and only the row gone, so the empty
    // text shows that the name from the first drawing is cleared and not left standing.
    button->SetWinCardEventData(running, nullptr);
    button->SetUI();
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_EQ(Text("121_DifficultText"), "");
    EXPECT_EQ(Text("2_Lock/1_Label"), krov::TableUIString::GetUIString(853));
}

// The button leaves its hidden reward images as its layout has them: it
// finds them but does not set them up, so drawing fills none of them.
TEST_F(LegacyBattleButtonWinCardTest, TheHiddenRewardImagesStayAsTheLayoutHasThem) {
    engine::GameObject* other = Child(root, "LegacyButtonWithRewards");
    engine::GameObject* rewards = Child(other, "10_Reward");
    engine::GameObject* grid = Child(rewards, "1_Grid");
    grid->AddComponent<engine::UIGrid>();
    auto* image = Child(grid, "1_Image")->AddComponent<engine::UISprite>();
    image->spriteName = "layout_image";
    rewards->AddComponent<krov::BattleButtonBaseRewardComponent>();
    auto* withRewards = other->AddComponent<krov::LegacyBattleButtonWinCard>();
    // There is neither a stage index nor an event here, so this also shows that SetUI can draw a
    // button that was given nothing but its mode.
    withRewards->Initialize(nullptr, BattleModeType::PlunderNormal);
    withRewards->SetUI();
    // The parent is switched off while the image below it keeps its own active flag and its sprite
    // name, which shows that the drawing did not reach into the grid.
    EXPECT_FALSE(rewards->activeSelf());
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_EQ(image->spriteName, "layout_image");
}

// A button given no stage index counts no coupons for a battle rather than
// reading through the missing index.
TEST_F(LegacyBattleButtonWinCardTest, WithoutAStageIndexABattleCostsNoCoupons) {
    engine::GameObject* other = Child(root, "LegacyButtonWithoutIndex");
    // The coupon label is the sole part built under this button, so the drawing must also cope
    // with a missing timer, lock and difficulty icon.
    auto* coupons = Child(other, "111_Coupon")->AddComponent<engine::UILabel>();
    auto* withoutIndex = other->AddComponent<krov::LegacyBattleButtonWinCard>();
    withoutIndex->Initialize(nullptr, BattleModeType::PlunderNormal);
    withoutIndex->SetWinCardEventData(krov::EventData(krov::EventType::Normal, static_cast<double>(kNowMs - kHourMs),
                                                      static_cast<double>(kNowMs + kHourMs), 0),
                                      krov::TableStageControl::GetData(1));
    withoutIndex->SetUI();
    EXPECT_EQ(coupons->text(), "0");
    // A cost of 0 cannot exceed an unsigned balance, so the label is white whatever the player
    // holds.
    EXPECT_EQ(coupons->color, engine::Color::White());
}

}  // namespace legacybattlebuttonwincardtest
