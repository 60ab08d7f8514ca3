/*
 * Sets up a battle object from a spawn record and holds the rules its kinds share: state changes,
 * damage, status effects, target filters and look-ahead copies. Build runs once, with InitData
 * filling identity, team, table rows and timing before the spawn type decides the position and
 * first state. From then on ChangeState stores each new state, runs its entry function from the
 * table and tells the view. A hit asks StatusEffectPacksFor what the target may receive, and
 * StartStatusEffectCoolTimes then blocks those effects through the cool-time map that
 * IsStatusEffectPossible reads. Clone copies the object through its concrete kind and then points
 * its self-binding at the copy.
 */
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/PlayersSide.h"

#include <algorithm>
#include <string>

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnitStat.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/BattleUnits.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameSummonDataBase::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                 int summonUnitIdx, int tileSize, int offsetPosX) {
    // Must be set before InitData, which converts the summon cool time to ticks with it.
    _adjustingValue = InGameBattleConfig::instance().battleDataMultiplyAdjustingValue();
    const auto& units = *data.summonUnitList();
    const SummonUnit& unit = *units.at(static_cast<size_t>(summonUnitIdx));
    InitData(fieldUnitList, data, data.unitNo(), data.userNo(), objSeqNo, unit.tableNo(), unit.statControlLinkNo(),
             unit.summonType(), unit.cardDifferentiateType(), unit.summonCoolTime(), unit.returnMana(),
             data.summonSoundName(), data.summonSoundDelayTime(), data.cardLevel(), data.lineType(),
             data.spawnTimeTicks(), static_cast<float>(tileSize));

    // The formation offset is mirrored by side: with a forced position of 5000 and an offset of
    // 300, an ally stands at 5300 and an opponent at 4700. isAlly() has its answer only once
    // InitData has set the team.
    const int forcedX = isAlly() ? data.forcedPositionX() + offsetPosX : data.forcedPositionX() - offsetPosX;
    switch (data.spawnType()) {
        case UnitSpawnType::None:
            // An ordinary summon stays in PreSummoning, as InitData left it, and its creation time
            // lies one summon cool time after the spawn time.
            _creationTimeTicks = _spawnTimeTicks + _summonCoolTimeTicks;
            _curPositionX = StageManager::instance().ConvertUnitPositionFromTileNo(!isAlly(), _curLine, data.tileNo(),
                                                                                   offsetPosX);
            _isClone = false;
            break;
        case UnitSpawnType::Clone:
        case UnitSpawnType::MoveToRight:
        case UnitSpawnType::MoveToLeft:
            // These types have no summon wait: creation time equals spawn time, and the object
            // goes straight to Summoning. Fusion below also enters Summoning but keeps the cool
            // time.
            _creationTimeTicks = _spawnTimeTicks;
            _isClone = true;
            _curPositionX = forcedX;
            ChangeState(UnitState::Summoning);
            break;
        case UnitSpawnType::Fusion:
            _creationTimeTicks = _spawnTimeTicks + _summonCoolTimeTicks;
            _isClone = true;
            _curPositionX = forcedX;
            if (QVConfigHandler::instance().IsReporterOn())
                Debug::LogSave("\tFusionUnit: " + std::to_string(unit.tableNo()) + "\tUserNo : " +
                               std::to_string(_userNo) + "\tTSeq : " + std::to_string(_objSeqNo) +
                               "\tCurPosX : " + std::to_string(LoggedPositionX()));
            ChangeState(UnitState::Summoning);
            break;
    }
    _prevPositionX = _curPositionX;
    // Needs the facing, tile size and position set above. With tiles of 1000, position 2500 gives
    // tile 2 facing right and tile 3 facing left, while 2000 gives 2 for both.
    _curTileNo = ConvertTileNoFromPositionX();
    // The table is filled after the state changes above, so those store the state without running
    // an entry function set here.
    SetStateFunctionList();
    SetDelegate();
}

void InGameSummonDataBase::InitData(const FieldUnitList& fieldUnitData, const UnitSpawnData& unitSpawnData,
                                    uint64_t unitNo, uint64_t userNo, uint64_t unitSeq, int unitTableNo,
                                    int statControlLinkNo, UnitSummonType summonType,
                                    CardDifferentiateType cardDifferentiateType, float summonCoolTime,
                                    float returnMana, const std::string& summonSoundName, float summonSoundDelayTime,
                                    int level, LineType summonLine, int64_t spawnTimeTicks, float tileSize) {
    // Only the address is kept, so the list must outlive the object or be replaced through
    // ChangedFieldAndDelegate.
    _fieldUnitList = &fieldUnitData;
    const auto owner = StorageBattle::instance().GetUserData(userNo);
    const InGameUserData* side = owner ? owner->inGameUserData().get() : nullptr;
    // A user without battle data leaves the object with no team. The direction must be known
    // before isAlly() picks the facing below.
    _originTeamDirection = _teamDirection = side ? side->teamDirection() : Protocol::TeamDirection::NONE_TD;
    _userNo = userNo;
    _unitNo = unitNo;
    _objSeqNo = unitSeq;
    _originDirection = isAlly() ? UnitDirection::Right : UnitDirection::Left;
    SetFacing(_originDirection);
    _tableCardData = TableCard::GetDataShared(unitSpawnData.cardTableNo());
    _tableUnitData = TableUnit::GetDataShared(unitTableNo);
    // The filter is a digest of the unit row, so it has to be rebuilt whenever _tableUnitData is
    // set.
    KeepTargetFilter();
    _summonType = summonType;
    _cardDifferentiateType = cardDifferentiateType;
    _returnMana = returnMana;
    _summonSoundName = summonSoundName;
    _summonSoundDelayTime = summonSoundDelayTime;
    _summonCoolTimeTicks = SecondsToTicks(summonCoolTime);
    // Levels count from 1 and the stat link's orders from 0, so level 1 reads order 0.
    _cardLevel = level;
    // A level without a stat link, or a stat group without a row, is a table
    // error that fails the object's making.
    const int statTableNo = TableUnitStatControl::GetStatTableLinkByOrder(statControlLinkNo, _cardLevel - 1);
    _unitStatData = StorageUnitStat::instance().GetUnitStatData(statTableNo, _tableCardData.get());
    // -1 marks a unit without status effects; the set then stays null.
    if (_tableUnitData && _tableUnitData->statusEffect() != -1)
        _statusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(_tableUnitData->statusEffect());
    _stageTileSize = static_cast<int>(tileSize);
    _spawnTimeTicks = spawnTimeTicks;
    _curLine = summonLine;
    ChangeState(UnitState::PreSummoning);
}

void InGameSummonDataBase::SetDelegate() {
    // GetDamage is virtual, so a call through this member pointer reaches the override of the
    // object's own kind.
    _attackDamageDelegate.Bind(this, &InGameSummonDataBase::GetDamage);
}

// A view delegate missing from here would stay bound after ReleaseView. The damage and spawn
// delegates are left alone, since they serve the model and not the view.
void InGameSummonDataBase::ClearViewDelegates() {
    for (ViewAction* delegate :
         {&_idleDelegate, &_attackDelegate, &_preSummoningDelegate, &_summoningDelegate, &_moveDelegate, &_dieDelegate,
          &_removeDelegate, &_damageDelegate, &_warfDelegate, &_warfFinishDelegate, &_fusionDestroyDelegate,
          &_specialIdleDelegate, &_specialStateDelegate, &_specialMoveDelegate, &_shownChangeDelegate})
        *delegate = nullptr;
    _specialAttackDelegate = nullptr;
    _changeStateDelegate = nullptr;
}

int InGameSummonDataBase::GetDamage(UnitSummonType targetSummonType, bool isSpecialAttack, bool isLastTrigger,
                                    float damageIncreaseRate) {
    float attack = _unitStatData ? static_cast<float>(_unitStatData->attack()) : 0.0f;
    const bool fortified = targetSummonType == UnitSummonType::Camp || targetSummonType == UnitSummonType::Guardian;
    // A building attack below 1 counts as none, and the ordinary attack stands.
    if (fortified && _unitStatData && _unitStatData->buildingAttack() >= 1)
        attack = static_cast<float>(_unitStatData->buildingAttack());
    // -1 means no fixed damage. A fixed value, 0 included, replaces both the attack stat and the
    // increase rate.
    const float base = _statusDamage == -1 ? attack * damageIncreaseRate : static_cast<float>(_statusDamage);
    // Damage is counted in hundredths of the attack stat: a base of 18 gives 1800, plus the
    // adjusting value before the fraction is cut off.
    const int total = static_cast<int>(_adjustingValue + base * 100.0f);
    const auto& triggers = isSpecialAttack ? _multiSpecialAttackTriggerTimeList : _multiAttackTriggerTimeList;
    const int n = triggers ? static_cast<int>(triggers->size()) : 0;
    // Without triggers each call deals the whole total, whatever isLastTrigger says. With three
    // triggers a total of 1000 is dealt as 333, 333 and 334.
    if (n == 0) return total;
    // The last trigger takes the remainder, so one attack deals exactly the total.
    return isLastTrigger ? total - (total / n) * (n - 1) : total / n;
}

int64_t InGameSummonDataBase::SecondsToTicks(float seconds) const {
    return BattleUnits::SecondsToTicks(seconds, _adjustingValue);
}

InGameSummonDataBase::Object InGameSummonDataBase::Clone(Object kept) const {
    auto copy = CloneData(std::move(kept));
    // The copied damage binding still points at the source, so without this step the copy would
    // deal damage from the source's stats.
    copy->RebindAfterCopy();
    return copy;
}

void InGameSummonDataBase::RebindAfterCopy() { SetDelegate(); }

bool InGameSummonDataBase::WritesPlayLog() const {
    return Debug::KeepsPlayLog();
}

bool InGameSummonDataBase::IsStatusEffectPossible(const InGameSummonDataBase& target,
                                                  UnitStatusEffectType statusEffect) const {
    if (statusEffect == UnitStatusEffectType::NONE) return false;
    if (const TableUnitData* row = target.tableUnitData()) {
        const auto& immunities = row->statusEffectImmunityList();
        const auto immune = [&](StatusEffectImmunityType type) {
            return std::find(immunities.begin(), immunities.end(), type) != immunities.end();
        };
        using I = StatusEffectImmunityType;
        switch (statusEffect) {
            case UnitStatusEffectType::Knockback:
                // A target fixed in position resists both effects that would move it, knockback
                // here and magnet below.
                if (immune(I::KnockBack) || immune(I::PositionFixed)) return false;
                break;
            case UnitStatusEffectType::Magnet:
                if (immune(I::Magnet) || immune(I::PositionFixed)) return false;
                break;
            case UnitStatusEffectType::MindControl:
                if (immune(I::MindControl)) return false;
                break;
            case UnitStatusEffectType::Fear:
                if (immune(I::Fear)) return false;
                break;
            case UnitStatusEffectType::Charmed:
                if (immune(I::Charmed)) return false;
                break;
            default: break;
        }
    }
    // The map is this attacker's own, not the target's. An entry blocks by its presence alone,
    // whatever time it holds, so the effect stays blocked until the entry is gone.
    return _statusEffectCoolTimeList.count(statusEffect) == 0;
}

// Starts no cool time itself, so several targets of the same hit can all receive an effect before
// StartStatusEffectCoolTimes is called.
std::vector<StatusEffectPack> InGameSummonDataBase::StatusEffectPacksFor(const TableUnitStatusEffectAddData& set,
                                                                        const InGameSummonDataBase& target,
                                                                        int attackerPositionX,
                                                                        std::vector<size_t>* applied) const {
    std::vector<StatusEffectPack> packs;
    const auto& baseRows = set.statusEffectStatList();
    for (size_t i = 0; i < baseRows.size(); ++i) {
        const UnitStatusEffectType type =
            TableUnitStatusEffectAdd::GetStatusEffectTypeByOrder(set.no(), static_cast<int>(i));
        if (!IsStatusEffectPossible(target, type)) continue;
        // The rows of one effect must follow each other by level: base row 100 at card level 3
        // gives row 102.
        packs.emplace_back(_userNo, _unitNo, type, baseRows[i] + _cardLevel - 1, attackerPositionX);
        // Each place is noted once, however many targets received its effect.
        if (applied && std::find(applied->begin(), applied->end(), i) == applied->end()) applied->push_back(i);
    }
    return packs;
}

void InGameSummonDataBase::StartStatusEffectCoolTimes(const TableUnitStatusEffectAddData& set, int64_t playTimeTicks,
                                                      const std::vector<size_t>& applied) {
    // The places must come from this same set, as they index its rows unchecked.
    for (const size_t i : applied) {
        const float coolTime = TableUnitStatusEffect::GetReStartTime(set.statusEffectStatList()[i]);
        // An effect with no restart time gets no entry and can be applied again by the next hit.
        if (coolTime > 0)
            _statusEffectCoolTimeList.insert_or_assign(
                TableUnitStatusEffectAdd::GetStatusEffectTypeByOrder(set.no(), static_cast<int>(i)),
                StatusEffectCoolTime(playTimeTicks, SecondsToTicks(coolTime)));
    }
}

void InGameSummonDataBase::KeepTargetFilter() {
    // Cleared first, so nothing of a former row survives. Without a row no kind is allowed, and as
    // a target the object fails any layer demand.
    _targetFilter = {};
    const TableUnitData* row = _tableUnitData.get();
    if (!row) return;
    _targetFilter.hasRow = true;
    _targetFilter.layer = static_cast<int>(row->flyingType());
    _targetFilter.requiredLayer = static_cast<int>(row->attackPossibleFlyingType());
    for (const UnitSummonType kind : row->attackPossibleSummonTypeList()) {
        // A kind of value 3 sets bit 3, adding 8 to the mask. A negative value turns into a huge
        // unsigned one and so counts as unusual.
        const auto bit = static_cast<unsigned>(kind);
        if (kind == UnitSummonType::NONE) continue;
        if (kind == UnitSummonType::All) _targetFilter.anyKind = true;
        else if (bit < 32) _targetFilter.kinds |= 1u << bit;
        else _targetFilter.unusualKinds = true;
    }
}

// The unusual flag only says that some listed kind lies beyond the bits, so the list itself must
// confirm this target's kind.
bool InGameSummonDataBase::ListsKindOf(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target) {
    const TableUnitData* row = attacker.tableUnitData();
    if (!row || target.summonType() == UnitSummonType::NONE) return false;
    const auto& kinds = row->attackPossibleSummonTypeList();
    return std::find(kinds.begin(), kinds.end(), target.summonType()) != kinds.end();
}

int InGameSummonDataBase::LoggedPositionX() const {
    return StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_LEFT
               ? StageManager::instance().ConvertToEnemyPosition(_curLine, _curPositionX)
               : _curPositionX;
}

void InGameSummonDataBase::ChangedFieldAndDelegate(const FieldUnitList& fieldUnitList,
                                                   UnitSpawnDelegate unitSpawnDelegate) {
    _fieldUnitList = &fieldUnitList;
    _unitSpawnDelegate = std::move(unitSpawnDelegate);
    // Its searches read another list now: what they kept was of the former
    // one. The others' answers stand, as nothing of theirs moved.
    ForgetKeptSearches();
}

void InGameSummonDataBase::ChangeState(UnitState state) {
    if (state == UnitState::Attack && _summonType == UnitSummonType::Camp) Fire(_specialMoveDelegate);
    // An object coming into play becomes a candidate of every search.
    if (!MayBeChosenIn(_curState) && MayBeChosenIn(state)) FieldMotion::Changed();
    // Stored before the entry function runs, so a state change made inside that function is not
    // overwritten. The view then hears the inner state first and this call's state after it, while
    // state() answers the inner one.
    _curState = state;
    _stateFunctionList.Run(state, *this);
    if (_changeStateDelegate) _changeStateDelegate(state);
}

std::shared_ptr<InGameSummonDataBase> InGameSummonDataBase::GetUnit(uint64_t unitSeq) const {
    // An object with no field list answers null, just as for an unknown number.
    if (!_fieldUnitList) return nullptr;
    auto it = _fieldUnitList->find(unitSeq);
    return it == _fieldUnitList->end() ? nullptr : it->second;
}

// Follows the current team, not the origin team, so the answer changes with _teamDirection.
bool InGameSummonDataBase::isAlly() const { return OnPlayersSide(_teamDirection); }

}  // namespace krov
