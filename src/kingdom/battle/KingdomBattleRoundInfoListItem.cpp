/*
 * Draws one battle round as a list row and keeps it current. SetData compares the round's two
 * times with the lobby server clock to pick a state, draws the row, and for the current round
 * starts the one countdown that state calls for. Ticks write only their own label, while a
 * countdown that runs out changes the state and redraws the row through SetUI.
 */
#include "kingdom/battle/KingdomBattleRoundInfoListItem.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/ServerType.h"
#include "kingdom/views/KingdomRankingTexts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "rules/DisplayTexts.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

using kingdom_view::UI;

constexpr int kRoundNameString = 388;
constexpr int kRoundEndedString = 282;
constexpr int kStartsInString = 283;
constexpr int kTimeLeftString = 284;

}  // namespace

// SetData calls this each time, so the flag is what keeps a reused row from adding a second pair
// of timers to its object.
void KingdomBattleRoundInfoListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto label = [&parts](Parts part) { return PartOf<engine::UILabel>(parts, static_cast<int>(part)); };
    _roundNameLabel = label(Parts::kRoundNameLabel);
    _timerLabel = label(Parts::kTimerLabel);
    _rankLabel = label(Parts::kRankLabel);
    _scoreLabel = label(Parts::kScoreLabel);
    _startsInLabel = label(Parts::kStartsInLabel);
    engine::Ref<KingdomBattleRoundInfoListItem> self(this);
    _roundStartTimer = gameObject().AddComponent<KROVTimer>();
    _roundStartTimer->SetTimerAction([self](TimeSpan left) {
        if (self) self->StartTimerAction(left);
    });
    _roundStartTimer->SetTimeEndAction([self] {
        if (self) self->StartTimeEndAction();
    });
    _roundEndTimer = gameObject().AddComponent<KROVTimer>();
    _roundEndTimer->SetTimerAction([self](TimeSpan left) {
        if (self) self->EndTimerAction(left);
    });
    _roundEndTimer->SetTimeEndAction([self] {
        if (self) self->EndTimeEndAction();
    });
}

void KingdomBattleRoundInfoListItem::SetData(std::shared_ptr<KingdomScheduleData> kingdomScheduleData,
                                             std::shared_ptr<KingdomRankingInfoData> kingdomRankingInfoData, int roundIndex,
                                             RoundType roundType) {
    Initialize();
    if (!kingdomScheduleData) return Debug::LogError("[KingdomBattleRoundInfoListItem] SetData, kingdomScheduleData is null");
    const auto start = kingdom_ranking::RankingTime(kingdomScheduleData->startTime());
    const auto end = kingdom_ranking::RankingTime(kingdomScheduleData->endTime());
    // The round's times come from the server: a round without readable
    // times has no state to show.
    if (!start || !end)
        return Debug::LogError("[KingdomBattleRoundInfoListItem] SetData, the round times are unreadable. startTime= " +
                               kingdomScheduleData->startTime() + ", endTime= " + kingdomScheduleData->endTime());
    // The pointer is moved from only here, after the checks and the error text have read through
    // it.
    _kingdomScheduleData = std::move(kingdomScheduleData);
    _roundStartTime = *start;
    _roundEndTime = *end;
    auto& clock = ServerTimeManager::instance();
    // The end is tested first because a finished round has passed its start as well. With a start
    // of 10:00 and an end of 12:00, 13:00 gives kEnd, 11:00 gives kPlaying and 9:00 gives
    // kWaitingStart.
    if (clock.IsTimeOver(ServerType::kLobby, _roundEndTime)) _progressingState = RoundProgressingState::kEnd;
    else if (clock.IsTimeOver(ServerType::kLobby, _roundStartTime)) _progressingState = RoundProgressingState::kPlaying;
    else _progressingState = RoundProgressingState::kWaitingStart;
    if (!kingdomRankingInfoData) return Debug::LogError("[KingdomBattleRoundInfoListItem] SetData, kingdomRankingInfoData is null");
    _kingdomRankingInfoData = std::move(kingdomRankingInfoData);
    _roundIndex = roundIndex;
    _roundType = roundType;
    // Drawing has to wait for the ranking above, which SetUI reads unchecked, and has to precede
    // the timers, since it blanks the timer label and would wipe a first tick.
    SetUI();
    if (_roundType != RoundType::kCurRound) return;
    if (_progressingState == RoundProgressingState::kWaitingStart) _roundStartTimer->StartTimer(_roundStartTime);
    else if (_progressingState == RoundProgressingState::kPlaying) _roundEndTimer->StartTimer(_roundEndTime);
}

// A label that was not found is skipped, so callers need no test of their own.
void KingdomBattleRoundInfoListItem::SetLabel(engine::UILabel* label, const std::string& text) const {
    if (label) label->SetText(text);
}

void KingdomBattleRoundInfoListItem::SetUI() {
    SetLabel(_roundNameLabel, TextFormat::Format(UI(kRoundNameString), {_roundIndex}, TextFormat::MissingArgument::Empty));
    const bool waiting = _progressingState == RoundProgressingState::kWaitingStart;
    // The starts-in label and these three take turns: a waiting round shows only the countdown to
    // its start beside its name.
    for (engine::UILabel* label : {_timerLabel, _rankLabel, _scoreLabel})
        if (label) label->gameObject().SetActive(!waiting);
    if (_startsInLabel) _startsInLabel->gameObject().SetActive(waiting);
    // Blank until EndTimerAction writes the time left; the ended text is fixed, as no countdown
    // runs then.
    SetLabel(_timerLabel, _progressingState == RoundProgressingState::kEnd ? UI(kRoundEndedString) : "");
    const bool next = _roundType == RoundType::kNextRound;
    // A next round shows dashes whatever the record holds: rank 3 and score 1200 read "3" and
    // "1200" for the current round, but "-" and "-" for the next.
    SetLabel(_rankLabel, next ? "-" : std::to_string(_kingdomRankingInfoData->rank()));
    SetLabel(_scoreLabel, next ? "-" : std::to_string(_kingdomRankingInfoData->score()));
}

void KingdomBattleRoundInfoListItem::StartTimerAction(TimeSpan left) {
    SetLabel(_startsInLabel, JoinWithBlank(UI(kStartsInString), KROVUtil::GetDisplayTimeString(left)));
}

void KingdomBattleRoundInfoListItem::EndTimerAction(TimeSpan left) {
    SetLabel(_timerLabel, JoinWithBlank(UI(kTimeLeftString), KROVUtil::GetDisplayTimeString(left)));
}

// The state must change before the redraw, because SetUI chooses the visible labels from it.
void KingdomBattleRoundInfoListItem::StartTimeEndAction() {
    _progressingState = RoundProgressingState::kPlaying;
    SetUI();
}

void KingdomBattleRoundInfoListItem::EndTimeEndAction() {
    _progressingState = RoundProgressingState::kEnd;
    SetUI();
}

}  // namespace krov
