#pragma once

#include "battle/objects/InGameUnitData.h"

namespace krov {

enum class UnitState : int;

class TableFusionTableData;

// A unit that fuses: two pairable units of one team that are each other's
// nearest partner on their line leave the field after a short destruction,
// and the fused card's unit enters halfway between them. Both clients test
// the same field in the same order, so they pair the same units.
class InGameFusionUnitData : public InGameUnitData {
public:
    // What to spawn once the destruction ends.
    class FusionUnitSpawnData {
    public:
        FusionUnitSpawnData() = default;
        FusionUnitSpawnData(int cardTableNo, int cardLv, int posX, bool isDataSet)
            : _cardTableNo(cardTableNo), _cardLv(cardLv), _posX(posX), _isDataSet(isDataSet) {}
        void SetData(int cardTableNo, int cardLv, int posX) { *this = FusionUnitSpawnData(cardTableNo, cardLv, posX, true); }
        int cardTableNo() const { return _cardTableNo; }
        int cardLv() const { return _cardLv; }
        int posX() const { return _posX; }
        bool isDataSet() const { return _isDataSet; }

    private:
        int _cardTableNo = 0;
        int _cardLv = 0;
        int _posX = 0;
        bool _isDataSet = false;
    };

    explicit InGameFusionUnitData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

    // `target` when it is a better partner for `base` than `distanceFromTarget` (then updated).
    InGameObjDataBase* GetFusionTargetUnit(int& distanceFromTarget, const InGameObjDataBase* base,
                                           InGameObjDataBase* target) const;
    void SetCheckFusion(int64_t playTimeTicks);
    const FusionUnitSpawnData& fusionUnitSpawnData() const { return _fusionUnitSpawnData; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void SetStateFunctionList() override;
    void FrameMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    virtual void UpdateFusionDestroy(int64_t deltaTimeTicks, int64_t playTimeTicks);
    virtual void OnFusionDestroy() { Fire(_fusionDestroyDelegate); }

    float _fusionDestroyActionTime = 0;
    int64_t _fusionDestroyActionTimeTicks = 0;
    FusionUnitSpawnData _fusionUnitSpawnData;

private:
    InGameObjDataBase* NearestPartnerOf(const InGameObjDataBase& base) const;
    void SpawnFusedUnit(int64_t playTimeTicks, int64_t remaining);
};

}  // namespace krov
