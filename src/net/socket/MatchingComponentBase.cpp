/*
 * Holds what the wait widgets share: one-time setup, the start of the wait, the report of its
 * length and the action run on hiding.
 */
#include "net/socket/MatchingComponentBase.h"

#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "net/socket/MatchingData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

namespace krov {

bool MatchingComponentBase::Initialize(DisappearAction disappearAction) {
    if (_isInitialize) return false;
    _isInitialize = true;
    _disappearAction = std::move(disappearAction);
    OnInitialize();
    return true;
}

bool MatchingComponentBase::SetMatchingPrefabData(const MatchingData& matchingData) {
    // Stored before the checks, so the reference is set even when this returns false; the start
    // time below is not.
    _matchingDataReference = &matchingData;
    if (!matchingData.IsUsableData()) return false;
    _battleModeType = matchingData.battleModeType();
    if (_battleModeType == BattleModeType::KingdomBattle) {
        const auto me = StorageUser::instance().userData();
        if (!me || !KingdomDataPoolManager::instance().GetKingdomData(me->GetUserKingdomNo())) {
            Debug::Log("[MatchingPrefab] SetCardListUI, kingdomData is null");
            return false;
        }
    }
    _matchingStartTime = DateTime::UtcNow();
    return true;
}

void MatchingComponentBase::SuccessMatching(BattleModeType battleModeType) {
    // The division comes before the cast, so with integer ticks a wait of 12.9 seconds is reported
    // as 12.
    const auto seconds = static_cast<float>((DateTime::UtcNow().ticks - _matchingStartTime.ticks) / DateTime::kTicksPerSecond);
    AnalyticsManager::instance().SendBattleLog(battleModeType, seconds);
}

// The manager's action may show this widget again while a matching is still held.
void MatchingComponentBase::OnDisable() {
    if (_disappearAction) _disappearAction();
}

}  // namespace krov
