// What a locally simulated battle does while it runs: the frame, the step
// with mana and the computer players, summons, tile changes, destroyed
// objects and emoticons.

#include <algorithm>
#include <string>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/LocalFrame.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "battle/field/SingleQuestProcess.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

// The cap for mana gained over time, applied in UpdateBattleData: 9.95 plus a gain of 0.1 gives
// 10, not 10.05.
constexpr float kMaxMana = 10.0f;
// Battle times are in ticks, 10,000,000 to a second, so a tile change falls due one second after
// its request and a story battle ends two seconds after its conditions are met.
constexpr int64_t kTileChangeDelayTicks = 10'000'000;
constexpr int64_t kStoryEndDelayTicks = 20'000'000;

// Lends the local player's battle data without passing ownership. It is null when either the user
// or the user's battle data is missing, so each caller tests it before touching mana.
InGameUserData* MyInGameUser() {
    const UserData* me = StorageBattle::instance().FindMyUserData();
    return me ? me->inGameUserData().get() : nullptr;
}

}  // namespace

// One frame of the local battle. The simulation steps come first, then the time quests, the story
// conditions and finally the time limit. Each part may end the battle, so the state is tested
// again before the next one runs.
void SingleBattleManager::UpdateBattle() {
    if (!RunLocalFrame(PlayMode::SINGLE)) return;
    const int64_t playTime = _battleTimer->playTimeTicks();
    // The time played since the last frame, held at 0 if the play time went back, so the time
    // quests never lose seconds. The stored value is updated even when the battle has just ended.
    const int64_t frameDelta = std::max<int64_t>(0, playTime - _lastFramePlayTimeTicks);
    _lastFramePlayTimeTicks = playTime;
    // A camp that fell in this frame's steps has ended the battle and settled
    // the time quests: its frame adds nothing on top of the settled totals.
    if (_playState != PlayState::PLAYING) return;
    if (_singleQuestProcess) {
        // A frame of 166,667 ticks adds about 0.0167 seconds. These sums serve the checks during
        // the battle; CheckResult drops them at the end and puts the final time in their place.
        const float seconds = static_cast<float>(frameDelta) / 10'000'000.0f;
        _singleQuestProcess->AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeConditionWin, seconds, 0);
        _singleQuestProcess->AddQuestTargetTypeData(SingleQuestProcess::QuestType::kTimeAttack, seconds, 0);
    }
    // Checked before the time limit, so a story battle whose end falls due in its last frame still
    // finishes as a quest clear. The state test after it keeps BattleStop from running a second
    // time below.
    if (_storyBattleData && _singleQuestProcess && !IsRepeatStoryBattle()) {
        CheckStoryClearConditions(playTime);
        if (_playState != PlayState::PLAYING) return;
    }
    if (_battleTimer->leftTimeTicks() <= 0) {
        Debug::LogWarning("-------------------------------Time Out---");
        BattleStop(false);
    }
}

// Calls the visitor for each first-clear condition the player has not cleared yet, with its goal,
// sub goal and present progress. It calls nothing when the story data, its table row, its record
// or the quest process is missing, and the visitors here rely on that.
void SingleBattleManager::VisitOpenStoryConditions(const StoryConditionVisitor& visit) const {
    const TableSubStoryData* sub = _storyBattleData ? _storyBattleData->subTableData() : nullptr;
    const SubStoryData* record = _storyBattleData ? _storyBattleData->subData() : nullptr;
    if (!sub || !record || !_singleQuestProcess) return;
    const auto& targets = sub->storyFirstClearConditionalList();
    const auto& goals = sub->firstClearConditionalValueList();
    const auto& subGoals = sub->firstClearConditionalSubValueList();
    // The three lists belong together by index, and the list of targets sets the length. A goal or
    // sub goal missing from a shorter list counts as 0.
    for (size_t i = 0; i < targets.size(); ++i) {
        // Conditions cleared in an earlier battle are not played for again.
        if (record->GetIndexToClearConditionState(static_cast<int>(i))) continue;
        const int goal = i < goals.size() ? goals[i] : 0;
        // The goal is also passed to the progress lookup: for a card condition it is the card
        // number whose plays are wanted.
        visit(targets[i], goal, i < subGoals.size() ? subGoals[i] : 0,
              _singleQuestProcess->GetQuestTargetTypeToValue(targets[i], goal));
    }
}

// Expects _storyBattleData and the quest process to exist, which UpdateBattle has tested. It
// copies the progress into the story data each frame and, once everything is met, schedules the
// end of the battle instead of stopping at once.
void SingleBattleManager::CheckStoryClearConditions(int64_t playTimeTicks) {
    if (_storyBattleData->subTableData() && _storyBattleData->subData()) {
        // Starts as met and can only be turned to false, so a single open condition that fails
        // holds the end back.
        bool allMet = true;
        VisitOpenStoryConditions([&](QuestTargetType target, int goal, int subGoal, float progress) {
            float limit = static_cast<float>(goal);
            // Here the limit is the sub goal, since the goal holds the card's number. Goal 1203
            // with sub goal 3 needs three plays of card 1203, so a progress of 2 fails and 3
            // passes.
            if (target == QuestTargetType::StorySelectCardUse) {
                limit = static_cast<float>(subGoal);
                _storyBattleData->SetQuestTargetTypeToValue(target, static_cast<float>(goal),
                                                            static_cast<int>(progress));
            } else {
                _storyBattleData->SetQuestTargetTypeToValue(target, progress, 0);
            }
            // Set up with the story: a story battle always has the quest index.
            if (_customQuestTableData->GetSubCheckTypeToQuestTargetType(target) == SubCheckType::NONE)
                allMet = false;
            // Time is an upper limit and everything else a lower one. With a limit of 120, 95
            // seconds pass and 121 fail; with a goal of 3 destroyed units, 2 fail and 3 pass.
            const bool failed =
                target == QuestTargetType::StoryBattleTimeConditionWin ? progress > limit : progress < limit;
            if (failed) allMet = false;
        });
        // The end time is set once and not moved by later frames. Conditions met at 600,000,000
        // ticks end the battle in the first frame after 620,000,000.
        if (allMet && !_storyBattleData->checkBattleEndImmediately())
            _storyBattleData->SetBattleEndImmediatelyData(playTimeTicks + kStoryEndDelayTicks);
    }
    // Tested apart from the conditions, so an end already scheduled is carried out even if a
    // condition fails in the meantime, such as a time limit passed during the two seconds.
    if (_storyBattleData->checkBattleEndImmediately() &&
        _storyBattleData->battleEndImmediatelyTimeTicks() < playTimeTicks) {
        Debug::LogWarning("-------------------------------Battle End Immediatelytely---");
        BattleStop(true);
    }
}

// One simulation step. The base class runs first, then the due spawns, the computer players and
// last the local player's mana.
void SingleBattleManager::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) {
    BattleManagerBase::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
    const bool burning = IsBurning();
    const float rate = ManaRatePerTick(burning);
    // The rate is per tick, so the gain follows the length of the step: a rate of 0.0000001 over
    // 500,000 ticks gives 0.05 mana. The computer players get the same gain as the player.
    const float gain = rate * static_cast<float>(deltaTimeTicks);
    // Most steps have no spawn due, and the spawns of an empty list do nothing.
    if (!_spawnList.empty()) UpdateUnitSpawnData(deltaTimeTicks, curTimeTicks, false, nullptr);
    // The opponent, the player's own AI and the auto play runner share one path. Those that don't
    // exist are null and skipped, and the player's AI takes part only while it is switched on.
    for (BattleAIPlayer* process :
         {_battleAIProcess.get(), _isUserAIActive ? _userAIProcess.get() : nullptr, _runnerAutoPlay.get()}) {
        if (!process) continue;
        // Each computer player is set up on its first step, before it is asked to act.
        if (!process->isAISetting()) process->SetInGameBattleInfoData();
        process->UpdateAIData(deltaTimeTicks, curTimeTicks, gain, burning);
    }
    if (InGameUserData* me = MyInGameUser()) me->SetManaValue(std::min(me->mana() + gain, kMaxMana));
}

// The common path of a summon by hand and by the player's AI. All checks come before the first
// change, so a false result leaves the mana, the spawn queue and the quests as they were.
bool SingleBattleManager::SummonForPlayer(const CardData& cardData, LineType line, int tileNo,
                                          int64_t spawnTimeTicks, bool withSound) {
    InGameUserData* me = MyInGameUser();
    const TableCardData* row = cardData.cardTableData();
    if (!me || !row) return false;
    const auto cost = static_cast<float>(row->summonCost());
    // The full cost must be there: 4.9 mana does not pay for a card that costs 5. This also keeps
    // the subtraction below from going under zero.
    if (me->mana() < cost) return false;
    const bool spell = row->unitSummonType() == UnitSummonType::Spell;
    std::string sound;
    float soundDelay = 0;
    if (withSound) {
        // Spells have their own start sound and delay in the table, apart from those of units and
        // buildings. Summons by the player's AI come without sound, leaving the text empty and the
        // delay 0.
        sound = spell ? row->startEffectSound() : row->startUnitSound();
        soundDelay = spell ? row->startEffectDelayTime() : row->startUnitDelayTime();
    }
    PushUnitSpawnData(StorageBattle::instance().myUserNo(), cardData.cardNo(), cardData.tableNo(), spawnTimeTicks,
                      MakeCardSummonUnits(*row, cardData.level()), cardData.level(), line, 0, std::move(sound),
                      soundDelay, tileNo, UnitSpawnType::None, 0);
    // The quests count a card when it is queued, not when its units appear.
    if (_singleQuestProcess)
        _singleQuestProcess->SpawnCard(withSound ? TableCard::GetData(cardData.originTableNo()) : row);
    me->SetManaValue(me->mana() - cost);
    return true;
}

// Queues the selected card at once, without a server. The delegate is not called, so the caller
// learns the outcome from the return value alone.
bool SingleBattleManager::RequestSummon(LineType lineType, int tileNo, ResponseDelegate) {
    if (!_selectedCardData) return false;
    return SummonForPlayer(*_selectedCardData, lineType, tileNo,
                           _battleTimer->playTimeTicks() + _adjustSpawnTimeTicks, true);
}

bool SingleBattleManager::UserAIRequestSummon(uint64_t, LineType summonLine, int summonTileNo,
                                              const CardData* cardData, int64_t summonTimeTicks) {
    if (!IsSummonRequestAble() || !cardData) return false;
    // The request list is changed only after the summon has gone through; a refusal, for instance
    // for lack of mana, must not use up an entry.
    if (!SummonForPlayer(*cardData, summonLine, summonTileNo, summonTimeTicks, false)) return false;
    AddRequestCardData(cardData->cardNo());
    RemoveRequestCardNoAtFirst();
    return true;
}

// The start callback runs at once, while the change itself is queued to fall due one second later,
// at currentTimeTicks plus 10,000,000.
void SingleBattleManager::RequestTileChange(uint64_t userNo, LineType line, int tileNo,
                                            Protocol::TeamDirection teamDirection, int64_t currentTimeTicks) {
    if (_startChangeTileCallback) _startChangeTileCallback(line, tileNo, teamDirection);
    _tileChangeCallbackList.emplace_back(0, userNo, line, tileNo, currentTimeTicks + kTileChangeDelayTicks);
}

// Handles an object leaving the field. The destroy type selects the path: returned mana, or a real
// loss that can open a camp to attack or end the battle. Other types only reach the notice to the
// opponent's AI at the end.
void SingleBattleManager::DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t) {
    if (!objData) return;
    StorageBattle& battle = StorageBattle::instance();
    const bool ally = battle.IsAlly(objData->userNo());
    if (objData->destroyType() == Protocol::DestroyType::RETURN_MANA) {
        // A clone gives no mana back, and neither does an enemy object; the quest for returned
        // mana follows the same rule.
        if (ally && !objData->isClone()) {
            if (InGameUserData* me = MyInGameUser()) me->SetManaValue(me->mana() + objData->returnMana());
            if (QVConfigHandler::instance().IsReporterOn())
                Debug::Log("[SingleBattleManager] DestroyUnit, RETURN_MANA. objData.returnMana= " +
                           QVPlayerPrefs::FloatText(objData->returnMana()));
            if (_singleQuestProcess)
                _singleQuestProcess->AddQuestTargetTypeData(SingleQuestProcess::QuestType::kReturnManaAccumulated,
                                                            objData->returnMana(), 0);
        }
    } else if (objData->destroyType() == Protocol::DestroyType::NONE_DT) {
        const UnitSummonType type = objData->summonType();
        const bool camp = type == UnitSummonType::Camp;
        // A fallen guardian opens its own side's camp to attack and marks the placement on its
        // line as destroyed, which BattleStop later counts.
        if (type == UnitSummonType::Guardian) {
            (ally ? _isAlliesCampAttackPossible : _isEnemiesCampAttackPossible) = true;
            _warfCheckList.Open(objData->teamDirection(), objData->curLine());
            SetPlacementDestroyed(objData->teamDirection(), objData->curLine());
        } else if (camp) {
            // A fallen camp takes all placements of its side with it, and then the units of that
            // side still on the field.
            SetAllPlacementDestroyed(ally ? battle.alliesTeamDirection() : battle.enemiesTeamDirection());
            DestroyLoseFieldUnits(ally);
        }
        // Runs before the state changes below, so the camp that ends the battle still counts for
        // the quests. Objects destroyed after that count for nothing.
        if (_singleQuestProcess && _playState == PlayState::PLAYING) {
            const auto deck = battle.GetDeckData(battle.myUserNo());
            // The last attacker is looked up in the player's own deck. If it is not found there,
            // the killer is null and the quests that ask for a certain kind of killer are not
            // credited.
            const auto killer = deck ? deck->GetCard(objData->lastAttackerUnitNo()) : nullptr;
            _singleQuestProcess->UnitDestroy(ally, killer ? killer->cardTableData() : nullptr, type);
        }
        // The first camp to fall decides the battle. The steps left in its
        // frame still run, and a hit already on its way may fell the other
        // camp there: that neither decides again nor reports a second result.
        if (camp && _playState == PlayState::PLAYING) {
            // Changed first, so that a camp falling later in the same frame fails the test above.
            _playState = PlayState::GAME_RESULT;
            const GameResult result =
                objData->userNo() == battle.myUserNo() ? GameResult::Lose : GameResult::CastleWin;
            _battleTimer->StopTimer();
            // Same order as in BattleStop: the timer stops, the quests are settled, then the
            // result is reported. A fallen camp is never a win by stars, hence the false.
            if (_singleQuestProcess)
                _singleQuestProcess->CheckResult(result, _battleTimer->playTimeSecond(), _battleTimer->leftTimeSecond(),
                                                 false);
            ProcessingBattleResult(result);
        }
    }
    // The opponent's AI is told about each object that is not a clone, whatever its destroy type,
    // and also about the one that ended the battle.
    if (!objData->isClone() && _battleAIProcess) _battleAIProcess->DestroyUnit(*objData, IsBurning());
}

// No server takes part in a local battle, so the player's emoticon is handed straight to the
// receiving side.
void SingleBattleManager::RequestEmoticon(int index) {
    const StorageBattle& battle = StorageBattle::instance();
    ReceiveEmoticon(battle.myUserNo(), battle.GetUserEmoticonTableNo(battle.myUserNo()), index);
}

void SingleBattleManager::ReceiveEmoticon(uint64_t userNo, int emoticonTableNo, int emoticonIndex) {
    // Emoticons of other users are passed on to the callback but do not count for the player's
    // quest.
    if (_singleQuestProcess && userNo == StorageBattle::instance().myUserNo())
        _singleQuestProcess->AddQuestTargetTypeData(SingleQuestProcess::QuestType::kEmoticonUse, 1, 0);
    if (_receiveEmoticonCallback) _receiveEmoticonCallback(userNo, emoticonTableNo, emoticonIndex);
}

}  // namespace krov
