#include "modes/league/LeagueMode.h"

#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "net/socket/MatchmakingManager.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/content/GuideTables.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

namespace {

constexpr int kLeagueStoryLockUIString = 807;

std::string LeagueStartKey() {
    return std::string(QVConst::LEAGUE_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo());
}

bool IsReceivablePassQuest(const LeagueArenaPassData& pass, QuestType type) {
    const TableQuestData* quest = pass.GetQuestTableDataByQuestType(type);
    return quest && StorageUser::instance().IsReceivableQuest(quest->no());
}

}  // namespace

void BattleMenuPageModeDetailComponentLeague::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::League; }

void BattleMenuPageModeDetailComponentLeague::SetUI() {
    _currentLeagueScheduleData = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    _currentLeagueArenaPassData = LeagueArenaPassData::ConvertToData(_currentLeagueScheduleData);
    if (_currentLeagueScheduleData) QVPlayerPrefs::SetString(LeagueStartKey(), _currentLeagueScheduleData->startTime());
    SetLeaguePageData();
}

void BattleMenuPageModeDetailComponentLeague::SetLeaguePageData() {
    engine::Ref<BattleMenuPageModeDetailComponentLeague> self(this);
    ReadBattleRule([self] {
        if (self) self->BattleRuleUpdated();
    });
}

// The reply's own refresh reads without a refresh action: a rule still
// missing then costs one more request, never a request loop.
void BattleMenuPageModeDetailComponentLeague::BattleRuleUpdated() { ReadBattleRule(nullptr); }

void BattleMenuPageModeDetailComponentLeague::ReadBattleRule(std::function<void()> refresh) {
    _hasBattleRule = false;
    const auto rule = BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::League, std::move(refresh), true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    _hasBattleRule = rule && index && index->GetBattleRuleData(BattleModeType::League, rule->battleRuleTableNo());
}

void BattleMenuPageModeDetailComponentLeague::BattleButtonProcessPlayBattle() {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!index) return;
    const int limit = index->GetBattleModeLimitStory(BattleModeType::League, 0);
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        RefuseWithFailureSound(SubStoryLockText(kLeagueStoryLockUIString, limit));
        return;
    }
    CheckForStartBattle([] {
        if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
            matchmaking->RequestMatching(BattleModeType::League);
    });
}

bool BattleMenuPageModeDetailComponentLeague::HasNewMarkActivatedReason() const {
    const auto current = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!current || !index) return false;
    StorageUser& user = StorageUser::instance();
    if (user.availableSubStoryNo() < index->GetBattleModeLimitStory(BattleModeType::League, 0)) return false;
    if (QVPlayerPrefs::GetString(LeagueStartKey(), "0") != current->startTime()) return true;
    const auto me = user.userData();
    if (me && me->leagueUserData() && me->leagueUserData()->isAbleToRequestReward()) return true;
    if (!me || !me->isInLeague()) return false;
    const auto pass = LeagueArenaPassData::ConvertToData(current);
    if (!pass) return false;
    return IsReceivablePassQuest(*pass, QuestType::SeasonPass) || IsReceivablePassQuest(*pass, QuestType::FreePass);
}

}  // namespace krov
