/*
 * Runs the waiting screen shown while a match is being sought: elapsed and estimated time, deck
 * and season texts, and the cancel buttons. MatchingComponent carries the shared behaviour, and
 * the common and arena variants add their own texts and button rules. OnInitialize binds the
 * labels and buttons, after which SetMatchingPrefabData fills them and starts a routine that
 * counts seconds. That count also decides whether a found match vibrates the device and is sent
 * with the cancel log. Disabling the component stops the count and sets it back to zero.
 */
#include "modes/preview/MatchingComponents.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "lobby/options/GameOptionController.h"
#include "net/socket/MatchmakingManager.h"
#include "platform/Device.h"
#include "rules/DeviceChoices.h"
#include "rules/DisplayNames.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kKingdomDeckUIString = 742;
constexpr int kKingdomFriendshipUIString = 96;
constexpr int kFriendshipUIString = 95;
// The season and round texts are formats that take a number; the others are used as they stand.
constexpr int kKingdomSeasonUIString = 387;
constexpr int kKingdomRoundUIString = 388;

// Switches the whole button object on or off, while Enable below leaves it in place and changes
// just the button's enabled state. Both skip a missing button.
void Show(const engine::Ref<engine::UIButton>& button, bool isShown) {
    if (button) button->gameObject().SetActive(isShown);
}

void Enable(const engine::Ref<engine::UIButton>& button, bool isEnabled) {
    if (button) button->SetEnabled(isEnabled);
}

// The round whose window holds the lobby time, as the kingdom battle's
// season name; empty when none does.
std::string CurrentKingdomRoundText() {
    const auto* rounds = KingdomDataPoolManager::instance().GetKingdomScheduleDataList(KingdomBattleScheduleType::Round);
    if (!rounds) return "";
    // Rounds are compared with the lobby server's time, so a wrong device clock does not change
    // the result.
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    for (const auto& round : *rounds) {
        if (!round) continue;
        // A round whose times cannot be converted is logged and passed over, so the ones after it
        // are still tried.
        try {
            const DateTime start = Util::ConvertUnixTimeToDateTime(round->startTime());
            const DateTime end = Util::ConvertUnixTimeToDateTime(round->endTime());
            // The end is exclusive. When one round ends at the moment the next starts, that moment
            // belongs to the next one.
            if (start <= now && now < end)
                return TextFormat::Format(TableUIString::GetUIString(kKingdomRoundUIString), {round->kingdomBattleRoundIndex()});
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[CommonMatchingComponent] round time, ") + e.what());
        }
    }
    return "";
}

// At least two digits, the sign before them: -5 is "-05".
std::string TwoDigits(int value) {
    char text[16];
    // The sign is written apart because the width in "%02d" includes it, which would turn -5 into
    // "-5" and not "-05".
    std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return text;
}

}  // namespace

// Both parts drop fractions, so 125.9 seconds reads "02:05". There is no hour part: 3600 seconds
// reads "60:00".
std::string MatchingComponent::FormatMinutesSeconds(float seconds) {
    return TwoDigits(static_cast<int>(seconds / 60)) + ":" + TwoDigits(static_cast<int>(std::fmod(seconds, 60.0f)));
}

// Without user data the name of deck number 0 is asked for.
std::string MatchingComponent::SelectedDeckName() {
    const auto me = StorageUser::instance().userData();
    const auto& privateData = me ? me->privateUserData() : nullptr;
    return KROVUtil::GetDeckName(privateData ? privateData->selectedDeckNo() : 0);
}

void MatchingComponent::OnInitialize() {
    TREE::GetChildList(_parts, &gameObject());
    _matchingProgressTimeLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kMatchingProgressTimeLabel));
    _matchingEstimateTimeLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kMatchingEstimateTimteLabel));
    _deckNameLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kDeckNameLabel));
    // This part is a plain object with the button somewhere below it; true includes inactive
    // children in the search.
    if (engine::GameObject* cancel = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kMatchingCancelButton)))
        _matchingCancelButton = cancel->GetComponentInChildren<engine::UIButton>(true);
    _matchingCancelBackgroundButton =
        PartOf<engine::UIButton>(_parts, static_cast<int>(Parts::kMatchingCancelBackgroundButton));
    // The handlers hold a reference and test it on each click, so a click that arrives after the
    // component is gone does nothing.
    engine::Ref<MatchingComponent> self(this);
    for (auto* button : {_matchingCancelButton.get(), _matchingCancelBackgroundButton.get()})
        if (button)
            button->onClick.Add([self] {
                if (self) self->MatchingCancel();
            });
    // Without this table row the alert time keeps the value it already had.
    if (const TableInitTableData* init = TableInitTable::GetData(1))
        _matchingAlertTime = static_cast<float>(init->inGameStartVibration());
}

std::shared_ptr<const WaitForSeconds> MatchingComponent::WAIT_FOR_SECOND;

// The first component built makes the one-second wait that they all share. The routines use it
// without a null check, relying on this constructor having run.
MatchingComponent::MatchingComponent() {
    if (!WAIT_FOR_SECOND) WAIT_FOR_SECOND = YieldUtil::GetWaitForSeconds(1);
}

bool MatchingComponent::SetMatchingPrefabData(const MatchingData& matchingData) {
    // If the base refuses the data, nothing below runs and the screen keeps its earlier state. The
    // derived versions pass the refusal on in the same way.
    if (!MatchingComponentBase::SetMatchingPrefabData(matchingData)) return false;
    // An accepted cancel disables these buttons, so they must be enabled again when the screen is
    // reused.
    Enable(_matchingCancelButton, true);
    Enable(_matchingCancelBackgroundButton, true);
    // The estimate comes in milliseconds: 90000 becomes 90 seconds and reads "01:30".
    if (_matchingEstimateTimeLabel)
        _matchingEstimateTimeLabel->SetText(FormatMinutesSeconds(matchingData.matchingEstimatedTime() / 1000.0f));
    SetCardListUI();
    SetTitleAndDeckNameUI();
    if (gameObject().activeInHierarchy()) {
        // The old routine is stopped first, as two running together would both add to the same
        // counter and the clock would go twice as fast.
        StopRoutine("UpdateTime");
        StartRoutine(UpdateTime(), "UpdateTime");
    }
    return true;
}

// Shows the time before waiting, so the label starts at "00:00". The loop has no end of its own
// and runs until it is stopped by name.
engine::Routine MatchingComponent::UpdateTime() {
    _matchingProgressTime = 0;
    while (true) {
        if (_matchingProgressTimeLabel) _matchingProgressTimeLabel->SetText(FormatMinutesSeconds(_matchingProgressTime));
        co_await *WAIT_FOR_SECOND;
        _matchingProgressTime += 1;
    }
}

void MatchingComponent::SuccessMatching(BattleModeType battleModeType) {
    // Vibrates just for a player who has waited longer than the alert time and switched the option
    // on; with an alert time of 10, a count of 10 stays silent and 11 vibrates. The option counts
    // as off when it is not set.
    if (_matchingProgressTime > _matchingAlertTime &&
        GameOptionController::instance().GetSettingBoolean(GameOptionController::OptionFlag::VIBRATE, false)) {
        platform::Device::Vibrate();
        Debug::Log("[MatchingPrefab] SuccessMatching. VIBRATE----------");
    }
    MatchingComponentBase::SuccessMatching(battleModeType);
}

// False when there is no matchmaking manager or it does not accept the request; callers then leave
// their buttons usable.
bool MatchingComponent::RequestCancel() {
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    return matchmaking && matchmaking->RequestCurrentMatchingCancel();
}

void MatchingComponent::SendCancelLog() const {
    AnalyticsManager::instance().SendBattleCancelLog(_battleModeType, _matchingProgressTime);
}

void MatchingComponent::MatchingCancel() {
    Debug::Log("[MatchingPrefab] MatchingCancel");
    // Disabling the buttons after an accepted request prevents a second one, while a failed
    // request can be tried again. The log is sent in both cases.
    if (RequestCancel()) {
        Enable(_matchingCancelButton, false);
        Enable(_matchingCancelBackgroundButton, false);
    }
    SendCancelLog();
}

void MatchingComponent::OnDisable() {
    StopRoutine("UpdateTime");
    _matchingProgressTime = 0;
    MatchingComponentBase::OnDisable();
}

void CommonMatchingComponent::OnInitialize() {
    // The base call comes first because it fills _parts, from which the lookups below read.
    MatchingComponent::OnInitialize();
    _seasonTitleLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(CommonParts::kSeasonTitleLabel));
    _seasonNameLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(CommonParts::kSeasonNameLabel));
    _notAIBattleButton = PartOf<engine::UIButton>(_parts, static_cast<int>(CommonParts::kNotAIBattleButton));
    _matchingCancelButtonWhenUserOnlyCheckable =
        PartOf<engine::UIButton>(_parts, static_cast<int>(CommonParts::kMatchingCancelWithAIButton));
    engine::Ref<CommonMatchingComponent> self(this);
    if (_notAIBattleButton)
        _notAIBattleButton->onClick.Add([self] {
            if (self) self->NotAIBattle();
        });
    if (_matchingCancelButtonWhenUserOnlyCheckable)
        _matchingCancelButtonWhenUserOnlyCheckable->onClick.Add([self] {
            // The qualified name picks the base cancel over this class's own. The two differ in
            // which buttons they disable once the request is accepted.
            if (self) self->MatchingComponent::MatchingCancel();
        });
}

bool CommonMatchingComponent::SetMatchingPrefabData(const MatchingData& matchingData) {
    if (!MatchingComponent::SetMatchingPrefabData(matchingData)) return false;
    Enable(_matchingCancelButton, true);
    Enable(_matchingCancelButtonWhenUserOnlyCheckable, true);
    // Enabled and shown are separate states: the cancel button is ready for use here but stays
    // hidden until UpdateUI reveals it.
    Show(_matchingCancelButton, false);
    Show(_matchingCancelButtonWhenUserOnlyCheckable, false);
    Show(_notAIBattleButton, false);
    // A delay left over from an earlier match would reveal the cancel button too soon, so it is
    // restarted.
    StopRoutine("UpdateUI");
    StartRoutine(UpdateUI(), "UpdateUI");
    return true;
}

engine::Routine CommonMatchingComponent::UpdateUI() {
    _updateUITime = 0;
    Show(_matchingCancelButton, false);
    while (_updateUITime < kCancelDelaySeconds) {
        co_await *WAIT_FOR_SECOND;
        _updateUITime += 1;
    }
    Show(_matchingCancelButton, true);
}

void CommonMatchingComponent::NotAIBattle() {
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    // The button goes away once the request is accepted; otherwise it stays and can be pressed
    // again.
    if (matchmaking && matchmaking->RequestExceptAiBattle()) Show(_notAIBattleButton, false);
}

void CommonMatchingComponent::MatchingCancel() {
    Debug::Log("[CommonMatchingComponent] MatchingCancel");
    if (RequestCancel()) {
        Enable(_matchingCancelButton, false);
        Enable(_matchingCancelButtonWhenUserOnlyCheckable, false);
    }
    SendCancelLog();
}

// Called while the match data is being set. The mode chooses the title and season texts, and the
// deck label shows the selected deck unless the mode replaces it.
void CommonMatchingComponent::SetTitleAndDeckNameUI() {
    const std::string deckName = SelectedDeckName();
    auto set = [](const engine::Ref<engine::UILabel>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    std::string deckLabel = deckName;
    switch (_battleModeType) {
        case BattleModeType::Plunder: case BattleModeType::PlunderNormal: case BattleModeType::PlunderHard:
        case BattleModeType::PlunderHell: case BattleModeType::PlunderHero: case BattleModeType::PlunderLegend:
        case BattleModeType::Trophy: {
            const auto me = StorageUser::instance().userData();
            // Without user data the tier is NONE, and a tier without a table row gives an empty
            // season name.
            const LadderTier tier = me ? me->tier() : LadderTier::NONE;
            const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
            set(_seasonTitleLabel, KROVUtil::GetTierName(tier));
            set(_seasonNameLabel, row ? row->lobbyResourceNameText() : "");
            break;
        }
        case BattleModeType::KingdomBattle: {
            // Without a current season both labels are cleared and the rounds are not searched.
            const auto season = KingdomDataPoolManager::instance().GetKingdomScheduleData(KingdomBattleScheduleType::Season);
            set(_seasonTitleLabel, season ? TextFormat::Format(TableUIString::GetUIString(kKingdomSeasonUIString),
                                                               {static_cast<int64_t>(season->no())})
                                          : "");
            set(_seasonNameLabel, season ? CurrentKingdomRoundText() : "");
            // A kingdom battle shows a fixed text in place of the player's own deck name.
            deckLabel = TableUIString::GetUIString(kKingdomDeckUIString);
            break;
        }
        case BattleModeType::KingdomFriendshipBattle:
            set(_seasonTitleLabel, TableUIString::GetUIString(kKingdomFriendshipUIString));
            set(_seasonNameLabel, "");
            break;
        case BattleModeType::FriendshipBattle:
            set(_seasonTitleLabel, TableUIString::GetUIString(kFriendshipUIString));
            set(_seasonNameLabel, "");
            break;
        // Other modes leave the title and season labels as they are and set just the deck label.
        default: break;
    }
    set(_deckNameLabel, deckLabel);
}

bool ArenaMatchingComponent::SetMatchingPrefabData(const MatchingData& matchingData) {
    if (!MatchingComponent::SetMatchingPrefabData(matchingData)) return false;
    // The arena offers cancel at once, without the delay of the common screen.
    Show(_matchingCancelButton, true);
    return true;
}

// The arena screen sets no season texts here, just the deck name.
void ArenaMatchingComponent::SetTitleAndDeckNameUI() {
    if (_deckNameLabel) _deckNameLabel->SetText(SelectedDeckName());
}

}  // namespace krov
