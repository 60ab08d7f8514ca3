/*
 * Drives a fusing unit from pairing through destruction to the spawn of the fused card. While in
 * play, FrameMove searches for a partner, and the unit whose search succeeds becomes the base: it
 * stores the spawn data and puts a FusionDestroy effect on the other. The partner reads that
 * effect in its own FrameMove and enters the same state as the target. Both then run the countdown
 * through UpdateState, and at its end the base hands the stored data to the spawn delegate. The
 * destroy type tells the two roles apart, so it is set before the state changes.
 */
#include "battle/objects/InGameFusionUnitData.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/CardRules.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/CardIndexes.h"

namespace krov {

namespace {

// The order of the numbers matters: the base comes first. Mutual pairing looks a pair up both ways
// round, so the table must answer both orders. Null means no such pair, or no fusion table.
const TableFusionTableData* FusionRow(int baseUnitNo, int targetUnitNo) {
    using Manager = TableCustomDataManager;
    const auto fusions = Manager::GetTableCustomData<Manager::FusionData>(Manager::kFusionTableData);
    return fusions ? fusions->GetSourceUnitToPossibleFusionTableData(baseUnitNo, targetUnitNo) : nullptr;
}

int UnitNoOf(const InGameObjDataBase& object) { return object.tableUnitData() ? object.tableUnitData()->no() : 0; }

bool IsFusing(const InGameObjDataBase& object) {
    return object.destroyType() == Protocol::DestroyType::FUSION_BASE ||
           object.destroyType() == Protocol::DestroyType::FUSION_TARGET;
}

// Compares enum values, both ends included, so reordering UnitState changes which states may fuse.
bool InPlay(UnitState state) {
    return ToInt(state) >= ToInt(UnitState::Summoning) && ToInt(state) <= ToInt(UnitState::SpecialState);
}

}  // namespace

void InGameFusionUnitData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                 int summonUnitIdx, int tileSize, int offsetPosX) {
    // Cleared first, so a rebuilt object cannot spawn from data stored before.
    _fusionUnitSpawnData = FusionUnitSpawnData();
    InGameUnitData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    if (!_tableUnitData) return;
    // Without timing data the countdown keeps its earlier value. On a fresh object that is 0, so
    // the destruction ends on its first counted step.
    if (const auto timing = StorageUnit::instance().GetUnitControllerData(_tableUnitData->no())) {
        _fusionDestroyActionTime = timing->fusionDestroyAnimationTime();
        _fusionDestroyActionTimeTicks = SecondsToTicks(_fusionDestroyActionTime);
    }
}

void InGameFusionUnitData::SetStateFunctionList() {
    InGameUnitData::SetStateFunctionList();
    // Added after the base class's entries so that they cannot replace it. The pointer is to a
    // virtual method, so an override in a subclass is what runs.
    _stateFunctionList.Set(UnitState::FusionDestroy, &InGameFusionUnitData::OnFusionDestroy);
}

UnitState InGameFusionUnitData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (EnterDeadWhenSpent(true)) return _curState;
    // Runs before the state is tested, so a state change made here takes effect within the same
    // step.
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    // At speed rate 0 the countdown stands still. Above 0 it runs at full pace, since the ticks
    // are passed on unscaled.
    if (_curState == UnitState::FusionDestroy && _speedRate > 0)
        UpdateFusionDestroy(deltaTimeTicks, playTimeTicks);
    else
        UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return _curState;
}

void InGameFusionUnitData::FrameMove(int64_t, int64_t playTimeTicks) {
    if (!InPlay(_curState)) return;
    // A unit already claimed by a base follows it instead of searching for a partner of its own.
    if (HasStatusEffectByEffectType(UnitStatusEffectType::FusionDestroy)) {
        _destroyType = Protocol::DestroyType::FUSION_TARGET;
        ChangeState(UnitState::FusionDestroy);
        return;
    }
    // A unit that has taken a role must not search again, as a new match would overwrite its spawn
    // data.
    if (!IsFusing(*this)) SetCheckFusion(playTimeTicks);
}

InGameObjDataBase* InGameFusionUnitData::GetFusionTargetUnit(int& distanceFromTarget, const InGameObjDataBase* base,
                                                             InGameObjDataBase* target) const {
    if (!base || !target || base == target) return nullptr;
    // The base's own type is not tested here; the return search of SetCheckFusion tests it, with
    // the roles swapped.
    if (!target->tableUnitData() || target->tableUnitData()->fusionActiveType() != FusionActiveType::FusionDefault)
        return nullptr;
    if (target->teamDirection() != base->teamDirection() || target->summonType() != UnitSummonType::Unit ||
        target->curLine() != base->curLine())
        return nullptr;
    if (!InPlay(target->state()) || target->GetAfterHP() < 1 || IsFusing(*target)) return nullptr;
    const TableFusionTableData* row = FusionRow(UnitNoOf(*base), UnitNoOf(*target));
    if (!row) return nullptr;
    const int distance = std::abs(target->curPositionX() - base->curPositionX());
    // The range is in tiles: with range 2 and tiles of 100, a distance of 200 passes and 201
    // fails. An equal distance is refused, so among ties the first met stays.
    if (distance > row->fusionRanage() * _stageTileSize || distance >= distanceFromTarget) return nullptr;
    distanceFromTarget = distance;
    return target;
}

InGameObjDataBase* InGameFusionUnitData::NearestPartnerOf(const InGameObjDataBase& base) const {
    int distance = INT_MAX;
    InGameObjDataBase* nearest = nullptr;
    for (const auto& [seq, unit] : *_fieldUnitList)
        if (InGameObjDataBase* better =
                GetFusionTargetUnit(distance, &base, ObjDataOf(unit.get())))
            nearest = better;
    return nearest;
}

void InGameFusionUnitData::SetCheckFusion(int64_t playTimeTicks) {
    InGameObjDataBase* partner = NearestPartnerOf(*this);
    // Only two units that are each other's nearest fuse; the one testing first is the base.
    if (!partner || NearestPartnerOf(*partner) != this) return;
    // The search has already found this row; it is fetched again for the fused card's number.
    const TableFusionTableData* row = FusionRow(UnitNoOf(*this), UnitNoOf(*partner));
    if (!row) {
        Debug::LogErrorWithAdditionalData("[InGameFusionUnitData] SetCheckFusion, fusionTableData is null... "
                                          "baseUnitTableNo : " + std::to_string(UnitNoOf(*this)) +
                                              " / sourceUnitTableNo : ",
                                          std::to_string(UnitNoOf(*partner)));
        return;
    }
    // Nothing has changed on either unit up to here, so a missing card leaves both in play.
    const TableCardData* fused = TableCard::GetData(row->targetFusionUnitCardTableNo());
    if (!fused) {
        Debug::LogErrorWithAdditionalData(
            "[InGameFusionUnitData] SetCheckFusion, fusionCardData is null... fusionTableDataNo : ",
            std::to_string(row->targetFusionUnitCardTableNo()));
        return;
    }
    // Card levels of different rarities are brought to the common UI scale before they are
    // averaged.
    const auto uiLevel = [](const InGameObjDataBase& unit) {
        const CardRarity rarity = unit.tableCardData() ? unit.tableCardData()->rarity() : CardRarity::NONE;
        return KROVUtil::GetCardUILevel(rarity, unit.cardLevel());
    };
    // The division drops the half: UI levels 7 and 10 give 8, which is then turned into a card
    // level of the fused card's rarity.
    const int level = KROVUtil::GetUILevelToCardLevel(fused->rarity(), (uiLevel(*partner) + uiLevel(*this)) / 2);
    // The halved gap rounds towards the base: from 100 to 205 gives 152, from 205 to 100 gives
    // 153.
    _fusionUnitSpawnData.SetData(fused->no(), level,
                                 _curPositionX + (partner->curPositionX() - _curPositionX) / 2);
    partner->SetStatusEffectSequence(
        StatusEffectPackList{StatusEffectPack(_userNo, _unitNo, UnitStatusEffectType::FusionDestroy,
                                              QVConst::FUSION_DESTROY_STATUS_EFFECT_STAT_NO, _curPositionX)},
        playTimeTicks, 0);
    _destroyType = Protocol::DestroyType::FUSION_BASE;
    ChangeState(UnitState::FusionDestroy);
}

void InGameFusionUnitData::UpdateFusionDestroy(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    _fusionDestroyActionTimeTicks -= deltaTimeTicks;
    // Zero or negative once time is up, the overshoot of the step: 30 ticks left and a step of 50
    // give -20, and the spawn is dated 20 ticks before the play time.
    const int64_t remaining = _fusionDestroyActionTimeTicks;
    if (remaining > 0) return;
    // The target holds no spawn data and just leaves; one fusion yields one spawn.
    if (_destroyType == Protocol::DestroyType::FUSION_BASE) SpawnFusedUnit(playTimeTicks, remaining);
    // Reached even when the spawn gave up, so the unit does not linger in the destruction state.
    ChangeState(UnitState::Remove);
}

void InGameFusionUnitData::SpawnFusedUnit(int64_t playTimeTicks, int64_t remaining) {
    if (!_fusionUnitSpawnData.isDataSet()) {
        Debug::LogError("[InGameFusionUnitData] UpdateFusionDesrtoy, _fusionUnitSpawnData.isDataSet is not set.");
        return;
    }
    int tile = _curTileNo;
    // Tile numbers are handed over as seen from the allies' direction, so the other side's are
    // reversed along the line.
    if (_teamDirection != StorageBattle::instance().alliesTeamDirection())
        tile = StageManager::instance().ReverseTileNo(_curLine, tile);
    const TableCardData* card = TableCard::GetData(_fusionUnitSpawnData.cardTableNo());
    if (!card) {
        Debug::LogErrorWithAdditionalData(
            "[InGameFusionUnitData] UpdateFusionDesrtoy, fusionUnitData is null... fusionUnitCardTableNo : ",
            std::to_string(_fusionUnitSpawnData.cardTableNo()));
        return;
    }
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    const auto& links = card->unitLinkList();
    // The sequence numbers derive from the base's own card, not the fused one, with 0 when it has
    // none.
    const int ownCardTableNo = _tableCardData ? _tableCardData->no() : 0;
    for (size_t i = 0; i < links.size(); ++i) {
        const uint64_t seq = StorageBattle::instance().GetCloneSeqNo(static_cast<uint64_t>(ownCardTableNo), _userNo,
                                                                     links[i], playTimeTicks);
        // A link without its own return mana or stat cell reads 0: a missing
        // cell must not fail the step of the whole field.
        const float mana = i < card->returnManaList().size() ? card->returnManaList()[i] : 0.0f;
        const int stat = i < card->unitLinkStatList().size() ? card->unitLinkStatList()[i] : 0;
        units->push_back(std::make_shared<SummonUnit>(seq, links[i], _fusionUnitSpawnData.cardLv(),
                                                      card->unitSummonType(), card->cardDifferentiateType(),
                                                      card->summonCoolTime(), mana, stat));
    }
    const std::string& sound =
        card->unitSummonType() == UnitSummonType::Spell ? card->startEffectSound() : card->startUnitSound();
    // Without a delegate nothing enters, yet the pair still leaves. The tile is the base's own,
    // while the position is the halfway point stored at pairing.
    if (_unitSpawnDelegate)
        _unitSpawnDelegate(UnitSpawnData(_userNo, _unitNo, card->no(), units, playTimeTicks + remaining,
                                         _fusionUnitSpawnData.cardLv(), _curLine, 0, sound, 0, tile,
                                         UnitSpawnType::Fusion, _fusionUnitSpawnData.posX()));
}

}  // namespace krov
