/*
 * Drives the league panel of the battle menu. SetUI takes the current season, derives the pass
 * data from it, remembers the season's start in the player preferences and then reads the battle
 * rule. The rule may arrive later through a callback that reads it once more, so the rule members
 * can be null in between. HasNewMarkActivatedReason compares against the preference that SetUI
 * writes, which ties the new mark to the panel having been drawn. The start button and the mark
 * share one story limit.
 */
#include "modes/league/LeagueMode.h"

#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "net/socket/MatchmakingManager.h"
#include "shop/BoosterPackWidgets.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr int kLeagueStoryLockUIString = 807;
constexpr int kRuleEndedUIString = 1258;
constexpr float kToastSeconds = 0.75f;

// The user number ends the key, so two accounts on one device each remember their own last seen
// season.
std::string LeagueStartKey() {
    return std::string(QVConst::LEAGUE_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo());
}

// A pass without a quest of this type counts as nothing to receive.
bool IsReceivablePassQuest(const LeagueArenaPassData& pass, QuestType type) {
    const TableQuestData* quest = pass.GetQuestTableDataByQuestType(type);
    return quest && StorageUser::instance().IsReceivableQuest(quest->no());
}

}  // namespace

void BattleMenuPageModeDetailComponentLeague::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::League; }

void BattleMenuPageModeDetailComponentLeague::InitializeModeParts() {
    auto part = [this](LeagueParts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    _noSeasonObject = part(LeagueParts::kNoSeasonObject);
    _resultProcessingObject = part(LeagueParts::kResultProcessingObject);
    // The assignment doubles as the test: without this parent its button and mark are skipped and
    // their Refs stay empty.
    if ((_arenaPassInfoButtonParent = part(LeagueParts::kRewardInfoParent))) {
        // Child numbers count within their own parent, so number 1 here is the info button and has
        // nothing to do with the numbers in parts().
        const auto infoParts = TREE::GetChildList<engine::GameObject>(_arenaPassInfoButtonParent.get());
        BindClick(PartOf<engine::GameObject>(infoParts, static_cast<int>(RewardInfoParts::kInfoButton)), this,
                  &BattleMenuPageModeDetailComponentLeague::LeagueBattleRewardInfoButtonClick);
        _arenaPassInfoNewMarkObject = PartOf<engine::GameObject>(infoParts, static_cast<int>(RewardInfoParts::kNewMark));
    }
    if ((_rewardReceivableObject = part(LeagueParts::kRewardReceivableObject))) {
        engine::GameObject* pack = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_rewardReceivableObject.get()),
                                                              static_cast<int>(RewardReceivableParts::kRewardPackUIComponent));
        // The click below goes to the object itself, so it doesn't depend on this component being
        // found.
        if (pack && (_rewardReceivablePackUIComponent = pack->GetComponent<PackUIComponent>()))
            _rewardReceivablePackUIComponent->Initialize();
        BindClick(pack, this, &BattleMenuPageModeDetailComponentLeague::LeagueBattleRewardButtonClick);
    }
}

void BattleMenuPageModeDetailComponentLeague::ScheduleTimerEndAction(KROVBattleScheduleTimer::RunningState state) {
    if (state == KROVBattleScheduleTimer::RunningState::kProcessResult)
        RefreshUI(RefreshUIType::kWave);
    else
        SetUI();
}

void BattleMenuPageModeDetailComponentLeague::CurrentBattleRuleRemainingTimeEndAction() {
    const std::string message = TableUIString::GetUIString(kRuleEndedUIString);
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    // Just a league search is cancelled; a search for another mode goes on, and the player gets
    // the plain toast instead.
    if (matchmaking && matchmaking->GetCurrentMatchingBattleModeType() == BattleModeType::League) {
        RefuseWithFailureSound(message);
        matchmaking->RequestCurrentMatchingCancel();
    } else {
        ToastMessage::SetMessage(message, kToastSeconds, 0);
    }
    // Drawing again clears the ended rule and asks for the one that follows.
    SetUI();
}

void BattleMenuPageModeDetailComponentLeague::SetUI() {
    _currentLeagueScheduleData = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    // Must follow the season read above, so that pass and season belong together.
    _currentLeagueArenaPassData = LeagueArenaPassData::ConvertToData(_currentLeagueScheduleData);
    // Without a season the old value stays, so a gap between seasons doesn't make a season already
    // seen look new.
    if (_currentLeagueScheduleData) QVPlayerPrefs::SetString(LeagueStartKey(), _currentLeagueScheduleData->startTime());
    SetLeaguePageData();
}

void BattleMenuPageModeDetailComponentLeague::SetLeaguePageData() {
    // The reply can come after the panel is gone, so the callback holds a Ref and tests it instead
    // of capturing a bare this.
    engine::Ref<BattleMenuPageModeDetailComponentLeague> self(this);
    ReadBattleRule([self] {
        if (self) self->BattleRuleUpdated();
    });
}

// The reply's own refresh reads without a refresh action: a rule still
// missing then costs one more request, never a request loop.
void BattleMenuPageModeDetailComponentLeague::BattleRuleUpdated() { ReadBattleRule(nullptr); }

void BattleMenuPageModeDetailComponentLeague::ReadBattleRule(std::function<void()> refresh) {
    // Both are cleared first, so a failed read leaves no rule rather than the former one.
    _currentBattleRuleData.reset();
    _battleRuleTableData.reset();
    _currentBattleRuleData = BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::League, std::move(refresh), true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // The table row is found by the number in the rule data, so it stays null if either the rule
    // or the index is absent.
    if (_currentBattleRuleData && index)
        _battleRuleTableData = index->GetBattleRuleData(BattleModeType::League, _currentBattleRuleData->battleRuleTableNo());
}

void BattleMenuPageModeDetailComponentLeague::BattleButtonProcessPlayBattle() {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!index) return;
    const int limit = index->GetBattleModeLimitStory(BattleModeType::League, 0);
    // The limit itself is enough: with a limit of 12, progress 11 is refused with the lock text
    // and 12 goes on.
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        RefuseWithFailureSound(SubStoryLockText(kLeagueStoryLockUIString, limit));
        return;
    }
    // The manager is looked up when the check lets the start through, not before, and a null one
    // means no request.
    CheckForStartBattle([] {
        if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
            matchmaking->RequestMatching(BattleModeType::League);
    });
}

// The checks run from lock to reasons, and the first one that decides ends the search: season
// unseen, league reward waiting, then pass quests for league members.
bool BattleMenuPageModeDetailComponentLeague::HasNewMarkActivatedReason() const {
    const auto current = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!current || !index) return false;
    StorageUser& user = StorageUser::instance();
    // A player who can't start the mode yet gets no mark, not even for a new season.
    if (user.availableSubStoryNo() < index->GetBattleModeLimitStory(BattleModeType::League, 0)) return false;
    // An account with nothing saved reads the default text, which differs from a real season
    // start, so its first season counts as new.
    const std::string seen = QVPlayerPrefs::GetString(LeagueStartKey(), std::string(QVConst::DEFAULT_START_TIME_TEXT));
    if (seen != current->startTime()) return true;
    const auto me = user.userData();
    // Asked before the membership test below, so a waiting reward lights the mark even for a
    // player who is not in the league now.
    if (me && me->leagueUserData() && me->leagueUserData()->isAbleToRequestReward()) return true;
    if (!me || !me->isInLeague()) return false;
    const auto pass = LeagueArenaPassData::ConvertToData(current);
    if (!pass) return false;
    return IsReceivablePassQuest(*pass, QuestType::SeasonPass) || IsReceivablePassQuest(*pass, QuestType::FreePass);
}

}  // namespace krov
