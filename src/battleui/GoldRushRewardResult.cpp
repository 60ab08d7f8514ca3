/*
 * Plays the gold rush result as one long routine: the play time counts up, the three rewards
 * appear, and the gold of each flies into a running total, followed by the bonus and the arena
 * coins. SetResultView and SetDefeat are the ways in, and both initialize first. A reward part
 * needs SetData before ValueDirecting, which counts down from the stored total. The main routine
 * awaits each flight, so the total label has one writer at a time.
 */
#include "battleui/GoldRushRewardResult.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battleui/ResultViewParts.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/SaturatingTruncate.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/GainWealthUIDirecting.h"

namespace krov {

namespace {
constexpr const char* kGoldIconName = "gold_icon";
// Seconds added to a flight's duration, for the icons' timing as well as for the counting loop.
constexpr float kDirectingExtraTime = 0.2f;
constexpr float kHotTimeStep = 0.1f;
constexpr float kHotTimeWait = 0.05f;

std::string Price(int64_t value) { return Util::GetPriceStringFromValue(value); }
using result_view::SetText;
// Two decimals, whatever the locale.
std::string TwoDecimals(float value) {
    // 85.5 becomes 85.50. A value whose digits don't fit into the buffer gives an empty string.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
// The gold per unit at the player's tier; 0 (logged) when the tables lack the row.
int GoldPerValue(int shopItemNo) {
    if (!TableShopItem::GetData(shopItemNo)) {
        Debug::LogError("[GoldRushRewardResult] GoldPerValue, no ShopItem row " + std::to_string(shopItemNo));
        return 0;
    }
    std::shared_ptr<UserData> me = StorageUser::instance().userData();
    // Without user data the default tier is used.
    return TableShopItem::GetTierLinkByTier(shopItemNo, me ? me->tier() : LadderTier{});
}
}  // namespace

// --- RewardEachPart ---

GoldRushRewardResult::RewardEachPart::RewardEachPart(const engine::GameObject* rootObject) {
    auto parts = TREE::GetChildList<engine::GameObject>(rootObject);
    _totalGoldRewardLabel = PartOf<engine::UILabel>(parts, static_cast<int>(RewardParts::kTotalGoldLabel));
    _gainValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(RewardParts::kValueLabel));
    _goldPerValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(RewardParts::kGoldValueLabel));
}

void GoldRushRewardResult::RewardEachPart::SetData(int totalGoldReward, int gainValue, int goldPerValue) {
    _totalGoldReward = totalGoldReward;
    _gainValue = gainValue;
    _goldPerValue = goldPerValue;
    SetText(_totalGoldRewardLabel, Price(totalGoldReward));
    SetText(_gainValueLabel, Price(gainValue));
    SetText(_goldPerValueLabel, Price(goldPerValue));
}

// Counts the part's gold down to 0 over one second: a total of 500 reads 375 after a quarter of
// it. It only changes the label; the stored total stays as it was, because the main routine still
// reads it.
engine::Routine GoldRushRewardResult::RewardEachPart::ValueDirecting() {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + engine::Time::deltaTime());
        SetText(_totalGoldRewardLabel, Price(static_cast<int64_t>(engine::Lerp(static_cast<float>(_totalGoldReward), 0, t))));
        co_await engine::NextFrame();
    }
    SetText(_totalGoldRewardLabel, "0");
}

// Where this part's flight starts. Without a label it falls back to the zero position.
engine::Vec3 GoldRushRewardResult::RewardEachPart::GetTotalGoldValueWorldPosition() const {
    return _totalGoldRewardLabel ? _totalGoldRewardLabel->gameObject().position() : engine::Vec3{};
}

// --- GoldRushRewardResult ---

int GoldRushRewardResult::IconCount(uint64_t quantity) {
    // Up to 10, each unit gets its own icon. Above that the count is the root of half the
    // quantity, cut to a whole number: 200 gives 10 icons and 20000 gives 100. It isn't steady at
    // the border, as 10 gives 10 icons and 11 gives 2.
    if (quantity <= 10) return static_cast<int>(quantity);
    return static_cast<int>(std::sqrt(static_cast<double>(quantity) * 0.5));
}

engine::GameObject* GoldRushRewardResult::Part(Parts part) const {
    return PartOf<engine::GameObject>(_goldRushRewardParts, static_cast<int>(part));
}

void GoldRushRewardResult::Initialize() {
    // Both entry points call this, and a second pass would add another pool component to the same
    // object.
    if (_isInitialize) return;
    _goldRushRewardParts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _defeatMessage = Part(Parts::kDefeatMessage);
    _timeRecord = PartOf<engine::UILabel>(_goldRushRewardParts, static_cast<int>(Parts::kTimeRecordMessage));
    _tileRewardPart = RewardEachPart(Part(Parts::kTileReward));
    _destroyRewardPart = RewardEachPart(Part(Parts::kDestroyReward));
    _timeRewardPart = RewardEachPart(Part(Parts::kTimeReward));
    _totalGoldRewardLabel = PartOf<engine::UILabel>(_goldRushRewardParts, static_cast<int>(Parts::kTotalGoldValueLabel));
    _hotTimeBuffIcon = Part(Parts::kHotTimeBuffIcon);
    // Stays hidden until the bonus stage, which is skipped when there is no bonus.
    if (_hotTimeBuffIcon) _hotTimeBuffIcon->SetActive(false);
    _arenaCoinReward = PartOf<engine::UILabel>(_goldRushRewardParts, static_cast<int>(Parts::kArenaCoinRewardValue));
    if (engine::GameObject* pool = Part(Parts::kGoldDirectingPool)) {
        _gainWealthUIDirectingPoolComponent = pool->AddComponent<GainWealthUIDirectingPoolComponent>();
        _gainWealthUIDirectingPoolComponent->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT, 1);
    }
    _isInitialize = true;
}

// Only starts the routine, so the call returns long before the view has reached its final state.
void GoldRushRewardResult::SetResultView(int tileCount, int tileGold, int destroyCount, int destroyGold,
                                         float remainingTimeSec, int timeGold, int additionalGold,
                                         int arenaCoinReward) {
    Initialize();
    StartRoutine(DirectingGoldRushResultView(tileCount, tileGold, destroyCount, destroyGold, remainingTimeSec, timeGold,
                                             additionalGold, arenaCoinReward));
}

// Shows the message at once without a routine, and hides the time record and all the reward
// objects.
void GoldRushRewardResult::SetDefeat() {
    Initialize();
    if (_defeatMessage) _defeatMessage->SetActive(true);
    if (_timeRecord) _timeRecord->gameObject().SetActive(false);
    ActiveRewardUI(false);
}

void GoldRushRewardResult::ActiveRewardUI(bool isActive) {
    // Parts the layout lacks come back as null here and are skipped in the loop, while the two
    // labels are tested before their objects are taken.
    std::vector<engine::GameObject*> objects{Part(Parts::kTimeReward), Part(Parts::kTileReward),
                                             Part(Parts::kDestroyReward)};
    if (_totalGoldRewardLabel) objects.push_back(&_totalGoldRewardLabel->gameObject());
    if (_arenaCoinReward) objects.push_back(&_arenaCoinReward->gameObject());
    for (engine::GameObject* object : objects) {
        if (!object) continue;
        object->SetActive(isActive);
        // Shown objects bring their own scale-in; hidden ones start from nothing.
        if (!isActive) object->SetLocalScale(engine::Vec3{0, 0, 0});
    }
}

engine::Routine GoldRushRewardResult::DirectingGoldRushResultView(int tileCount, int tileGold, int destroyCount,
                                                                  int destroyGold, float remainingTimeSec,
                                                                  int timeGold, int additionalGold,
                                                                  int arenaCoinReward) {
    // The record shows the time used, not the time left: with 30.5 seconds remaining it counts up
    // to PLAY_TIME less 30.5.
    const float playTime = PLAY_TIME - remainingTimeSec;
    SetText(_timeRecord, "0");
    if (_timeRecord) _timeRecord->gameObject().SetActive(true);
    // The rewards stay hidden and at scale zero while the time record counts, until
    // ActiveRewardUI(true) further down.
    ActiveRewardUI(false);
    co_await *YieldUtil::GetWaitForSeconds(0.4f);

    float t = 0;
    while (t < 1.0f) {
        // Here t may run past 1, so it is limited when used, and the exact time is written after
        // the loop.
        t += engine::Time::deltaTime();
        SetText(_timeRecord, TwoDecimals(engine::Lerp(0, playTime, std::min(t, 1.0f))));
        co_await engine::NextFrame();
    }
    SetText(_timeRecord, TwoDecimals(playTime));
    co_await *YieldUtil::GetWaitForSeconds(1.0f);

    if (_timeRecord) _timeRecord->gameObject().SetActive(false);
    if (_defeatMessage) _defeatMessage->SetActive(false);
    // Set while the labels are still hidden, so they don't appear with an old or layout text.
    SetText(_totalGoldRewardLabel, "0");
    SetText(_arenaCoinReward, "0");
    ActiveRewardUI(true);
    // The gold amounts are taken from the caller as they are. The count and the gold per unit are
    // only shown beside them, and nothing here multiplies the two.
    _tileRewardPart.SetData(tileGold, tileCount, GoldPerValue(QVConst::GOLD_RUSH_BATTLE_TILE_REWARD_TABLE_NO));
    _destroyRewardPart.SetData(destroyGold, destroyCount,
                               GoldPerValue(QVConst::GOLD_RUSH_BATTLE_DESTROYED_COUNT_REWARD_TABLE_NO));
    // The label takes a whole number of seconds, while timeGold was worked out by the caller and
    // isn't affected by the conversion.
    _timeRewardPart.SetData(timeGold, SaturatingTruncate(remainingTimeSec),
                            GoldPerValue(QVConst::GOLD_RUSH_BATTLE_REMANING_TIME_REWARD_TABLE_NO));
    co_await *YieldUtil::GetWaitForSeconds(2.0f);

    // The shared target of all three flights, read once after the rewards are active and the wait
    // is over.
    const engine::Vec3 totalPosition = _totalGoldRewardLabel ? _totalGoldRewardLabel->gameObject().position() : engine::Vec3{};
    // Counted past an int: three rewards at the most an int holds still add up.
    int64_t startGold = 0;
    // Points at the members themselves rather than copies, because the routine started on a part
    // keeps using it after this statement.
    for (RewardEachPart* source : {&_tileRewardPart, &_destroyRewardPart, &_timeRewardPart}) {
        // Not awaited, so the part counts down while its gold flies to the total. The flight below
        // is awaited, which keeps the next part from starting early.
        StartRoutine(source->ValueDirecting());
        // A flight counts an unsigned amount: a source below zero flies and adds nothing.
        const int gold = std::max(source->totalGoldReward(), 0);
        engine::Routine flight = UpdateTotalGoldReward(static_cast<uint64_t>(gold), DIRECTION_TIME,
                                                       source->GetTotalGoldValueWorldPosition(), totalPosition, startGold);
        co_await flight;
        // Moved on only after the flight, which needs the old value as its start. With 500, 300
        // and 200 the label runs 0 to 500, 500 to 800 and 800 to 1000.
        startGold += gold;
    }
    SetText(_totalGoldRewardLabel, Price(startGold));

    // A bonus below 1 skips this stage.
    if (additionalGold >= 1) {
        if (_hotTimeBuffIcon) _hotTimeBuffIcon->SetActive(true);
        float step = 0;
        int64_t value = 0;
        while (true) {
            // Ten steps of a tenth each: a bonus of 200 grows by about 20 at every step, with a
            // short wait between them.
            step = std::min(1.0f, step + kHotTimeStep);
            // The last step shows the bonus itself: a float rounds amounts past 2^24, and one
            // rounded down would never reach the bonus and never end the count.
            value = step >= 1.0f ? additionalGold
                                 : static_cast<int64_t>(engine::Lerp(0, static_cast<float>(additionalGold), step));
            // The bonus is written behind the total and not added to it, so the label ends as a
            // sum of two amounts and startGold stays without the bonus.
            SetText(_totalGoldRewardLabel, Price(startGold) + "[FFDA50] +" + Price(value));
            if (value >= additionalGold) break;
            co_await *YieldUtil::GetWaitForSeconds(kHotTimeWait);
        }
    }
    // Also not awaited: this routine ends here while the arena coins are still counting.
    StartRoutine(RewardValueDirecting(_arenaCoinReward, arenaCoinReward));
}

// Sends out the icons first and then counts the label from startGold to startGold plus quantity.
// The caller awaits the whole of it before starting the next flight.
engine::Routine GoldRushRewardResult::UpdateTotalGoldReward(uint64_t quantity, float durationTime,
                                                            engine::Vec3 startWorldPosition,
                                                            engine::Vec3 endWorldPosition, int64_t startGold) {
    const int iconCount = IconCount(quantity);
    const int breakCount = iconCount / 5;
    // More icons spread wider, up to a radius of 50.
    const float radius = static_cast<float>(std::min(iconCount, 50));
    const float totalTime = durationTime + kDirectingExtraTime;
    // Spreads the icons evenly over the duration: 10 icons in 1 second are 0.1 apart. A quantity
    // of 0 has no icons, and the test avoids dividing by zero.
    const float delayStep = iconCount > 0 ? durationTime / static_cast<float>(iconCount) : 0;
    // Without a pool no icons fly, but the label still counts.
    if (_gainWealthUIDirectingPoolComponent)
        _gainWealthUIDirectingPoolComponent->SetUIDeltaDirectingData(quantity, endWorldPosition, radius * 0.5f,
                                                                     totalTime, 0);
    engine::Random& random = engine::Engine::Current().random();
    for (int i = 0; i < iconCount; ++i) {
        // A random turn of the up vector with a random signed length, so each icon's offset lies
        // within the radius on the view's plane.
        const engine::Quat turn = engine::Quat::Euler(0, 0, random.Range(0.0f, 360.0f));
        const engine::Vec3 offset = turn.Rotate(engine::Vec3{0, 1, 0}) * random.Range(-radius, radius);
        // The time passed shrinks with each icon: with a total of 1.2 and steps of 0.1, icon 0
        // gets 1.2 and icon 3 gets 0.9.
        if (_gainWealthUIDirectingPoolComponent)
            _gainWealthUIDirectingPoolComponent->SetUIDirectingData(kGoldIconName, startWorldPosition, endWorldPosition,
                                                                    offset, totalTime - delayStep * i, delayStep);
        if (breakCount != 0 && iconCount % breakCount == 0) co_await engine::NextFrame();
    }
    // Added up in 64 bits, as the running total may exceed an int.
    const int64_t target = startGold + static_cast<int64_t>(quantity);
    float t = 0;
    // t is in seconds and limited to 1 for the label: counting from 500 to 800 reads 650 after
    // half a second and 800 after one, and the loop then holds until totalTime is over.
    while (t < totalTime) {
        t += engine::Time::deltaTime();
        SetText(_totalGoldRewardLabel,
                Price(static_cast<int64_t>(engine::Lerp(static_cast<float>(startGold), static_cast<float>(target),
                                                    std::min(t, 1.0f)))));
        co_await engine::NextFrame();
    }
    // Written from the integer, since the counting goes through float: 16777217 would come out as
    // 16777216. This also completes the count when the loop ends before t reaches 1.
    SetText(_totalGoldRewardLabel, Price(target));
}

// Counts a label up from 0 in one second. Label and amount come in as arguments, so it needs no
// state of the view.
engine::Routine GoldRushRewardResult::RewardValueDirecting(engine::UILabel* valueLabel, int rewardValue) {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + engine::Time::deltaTime());
        SetText(valueLabel, Price(static_cast<int64_t>(engine::Lerp(0, static_cast<float>(rewardValue), t))));
        co_await engine::NextFrame();
    }
    // The exact amount replaces the last value counted in float, which can be off for large
    // rewards.
    SetText(valueLabel, Price(rewardValue));
}

}  // namespace krov
