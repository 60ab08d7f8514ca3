/*
 * Plays the result of a raid battle as one timed sequence. OnInitialize finds the parts by number,
 * hides those that appear later and wires the damage page. SetBattleResult stores the figures,
 * passes some of them to the damage page and starts DirectingResultView, which reads the stored
 * members while it runs over several seconds. Opening the damage page trades the OK and statistics
 * buttons for the page, and leaving it trades them back; the sequence ends through that same exit
 * path.
 */
#include "battleui/WorldRaidInGameUIBattleResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battleui/ResultPages.h"
#include "battleui/ResultViewParts.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"

namespace krov {

namespace {
// The count-up of the damage score runs 1.25 / 3 s. Its step is the frame
// time times 3, then divided by 1.25, in single precision: a product by the
// rounded 2.4 is another float at some frame rates (24 a second among them).
float CountUpStep(float frameTime) { return frameTime * 3.0f / 1.25f; }

void SetShown(engine::UILabel* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}
using result_view::SetText;
std::string RaidPrice(int32_t value) { return Util::GetPriceStringFromValue(value); }

// The count-up counts in 32 bits, as the accumulated raid score does; a
// shown value (never below 0) past them, from a battle score beyond that
// total, stays at the largest they hold rather than converting out of range.
int32_t CeilToInt32(float value) {
    const float ceiled = std::ceil(value);
    // 2147483647 has no exact float, so the test is against 2147483648, the first float outside
    // the 32-bit range.
    return ceiled >= 2147483648.0f ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(ceiled);
}
// 32-bit sums and differences wrap as the count's own arithmetic does.
int32_t Wrap32(uint32_t value) { return static_cast<int32_t>(value); }
}  // namespace

void WorldRaidInGameUIBattleResult::OnInitialize() {
    InGameBattleResultBase::OnInitialize();
    _resultObject = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::ResultObject));
    _worldRaidPoint = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::WorldRaidPoint));
    _damageScore = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::DamageScore));
    _totalScore = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::TotalScore));
    _additionalPageParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kAdditionalPageParent));
    _damageStatisticsButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::DamageStatisticsButton));
    // The handler keeps an engine::Ref and tests it on each click, rather than relying on a raw
    // this.
    if (_damageStatisticsButton)
        _damageStatisticsButton->onClick.Add([self = engine::Ref<WorldRaidInGameUIBattleResult>(this)] {
            if (self) self->DamageStatisticsButtonClick();
        });
    // These parts start hidden because DirectingResultView switches each of them on at its own
    // step.
    if (_resultObject) _resultObject->SetActive(false);
    SetShown(_worldRaidPoint, false);
    SetShown(_damageScore, false);
    SetShown(_totalScore, false);
    // The page is looked up among the children of the additional page parent, not in parts(), so
    // its number belongs to a separate list.
    _damageStatisticsPage = PartOf<WaveResultDamageStatisticsPage>(
        TREE::GetChildList<engine::GameObject>(_additionalPageParent), static_cast<int>(AdditionalPage::kDamageStatisticsPage));
    if (_damageStatisticsPage) {
        _damageStatisticsPage->Initialize();
        // The page is closed before its exit handler is attached; otherwise this first Exit could
        // reach OnAdditionalPageExitClick and switch the buttons on too early.
        _damageStatisticsPage->Exit();
        _damageStatisticsPage->SetOnExit([self = engine::Ref<WorldRaidInGameUIBattleResult>(this)] {
            if (self) self->OnAdditionalPageExitClick();
        });
    }
}

// The result type is ignored, so the same sequence plays for each outcome. The members must be
// filled before the last two calls, since both work from them.
void WorldRaidInGameUIBattleResult::SetBattleResult(GameResult /*resultType*/, std::shared_ptr<UserData> myUserData,
                                                    uint64_t curBattleScore,
                                                    std::map<uint64_t, uint64_t> scoreByUnitNoDictionary,
                                                    int totalBattleScore, int gainWorldRaidPoint,
                                                    int raidBossCardTableNo) {
    _myUserData = std::move(myUserData);
    _curBattleScore = curBattleScore;
    _scoreByUnitNoDictionary = std::move(scoreByUnitNoDictionary);
    _totalBattleScore = totalBattleScore;
    _gainWorldRaidPoint = gainWorldRaidPoint;
    _raidBossCardTableNo = raidBossCardTableNo;
    SetDamageStatisticsPart();
    StartRoutine(DirectingResultView());
}

void WorldRaidInGameUIBattleResult::SetDamageStatisticsPart() {
    // The page is given the address of the member map, not of a local copy, so the map has to stay
    // in place while the page uses it.
    if (_damageStatisticsPage) _damageStatisticsPage->SetData(_myUserData, &_scoreByUnitNoDictionary, _curBattleScore);
}

void WorldRaidInGameUIBattleResult::DamageStatisticsButtonClick() {
    OnAdditionalPageOpen();
    if (_damageStatisticsPage) _damageStatisticsPage->Open();
}

void WorldRaidInGameUIBattleResult::OnAdditionalPageOpen() {
    if (_additionalPageParent) _additionalPageParent->SetActive(true);
    if (_okBtn) _okBtn->gameObject().SetActive(false);
    if (_damageStatisticsButton) _damageStatisticsButton->gameObject().SetActive(false);
}

// Serves both as the damage page's exit handler and as the last step of the result sequence.
void WorldRaidInGameUIBattleResult::OnAdditionalPageExitClick() {
    if (_additionalPageParent) _additionalPageParent->SetActive(false);
    if (_okBtn) _okBtn->gameObject().SetActive(true);
    if (_damageStatisticsButton) _damageStatisticsButton->gameObject().SetActive(true);
}

// The fixed waits before the count-up add up to 1.0 + 0.4 + 5.0 + 0.5 = 6.9 s.
engine::Routine WorldRaidInGameUIBattleResult::DirectingResultView() {
    co_await *YieldUtil::GetWaitForSeconds(1.0f);
    if (_background) _background->SetActive(true);
    engine::TweenAlpha* alphaTween = gameObject().GetComponent<engine::TweenAlpha>();
    if (alphaTween) alphaTween->SetEnabled(true);
    co_await *YieldUtil::GetWaitForSeconds(0.4f);

    // The tween enabled 0.4 s earlier is now run backwards, while the music changes and the result
    // object appears.
    if (alphaTween) alphaTween->PlayReverse();
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::RESULT), true, 1.0f, true);
    if (_resultObject) _resultObject->SetActive(true);
    co_await *YieldUtil::GetWaitForSeconds(5.0f);

    SetShown(_damageScore, true);
    SetShown(_totalScore, true);
    co_await *YieldUtil::GetWaitForSeconds(0.5f);

    // The total already includes this battle, so the count starts from the difference: a total of
    // 5000 with 1200 from this battle starts at 3800 and ends at 5000.
    const int32_t start =
        Wrap32(static_cast<uint32_t>(_totalBattleScore) - static_cast<uint32_t>(_curBattleScore));
    int32_t shown = 0;
    float t = 0;
    // Each pass writes the current value before advancing, so the first frame shows 0 and the
    // value reached at t = 1 is left to the lines after the loop. At 60 frames a second the step
    // is 0.04, about 25 passes.
    while (t < 1) {
        SetText(_damageScore, "+ " + RaidPrice(shown));
        SetText(_totalScore, RaidPrice(Wrap32(static_cast<uint32_t>(start) + static_cast<uint32_t>(shown))));
        t = std::min(1.0f, t + CountUpStep(engine::Time::deltaTime()));
        // Rounding up makes a small score move at once: a score of 10 at t = 0.04 gives 0.4 and
        // shows 1.
        shown = CeilToInt32(engine::Lerp(0, static_cast<float>(_curBattleScore), t));
        co_await engine::NextFrame();
    }
    // The final texts come straight from the stored scores, so float rounding during the count and
    // the cap in CeilToInt32 leave no trace in them.
    SetText(_damageScore, "+ " + Util::GetPriceStringFromValue(_curBattleScore));
    SetText(_totalScore, RaidPrice(_totalBattleScore));
    co_await *YieldUtil::GetWaitForSeconds(0.5f);

    SetShown(_worldRaidPoint, true);
    co_await *YieldUtil::GetWaitForSeconds(0.7f);

    int value = 0;
    SetText(_worldRaidPoint, "+" + RaidPrice(value));
    // The points go up one at a time with a wait before each, so the duration grows with the gain:
    // 3 points show +0, +1, +2, +3. A gain of 0 skips the loop and leaves +0.
    while (value < _gainWorldRaidPoint) {
        co_await waitDirection();
        value = std::min(value + 1, _gainWorldRaidPoint);
        SetText(_worldRaidPoint, "+" + RaidPrice(value));
    }
    co_await *YieldUtil::GetWaitForSeconds(0.5f);
    OnAdditionalPageExitClick();
}

}  // namespace krov
