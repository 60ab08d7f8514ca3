#pragma once

#include "battle/objects/InGameObjDataBase.h"

namespace krov {

// A unit that walks its line and reports when it steps onto another tile
// (the manager then asks for the tile's capture).
class InGameUnitData : public InGameObjDataBase {
public:
    InGameUnitData() { _isUnitData = true; }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // The tile it stood on before its last change; -2 before the first.
    int prevTileNo() const { return _prevTileNo; }

    // The move along the line, then the tile test.
    // Final: the walk of every unit calls it directly (see UpdateMove).
    void UpdateObjPosition(int deltaPos) final;

protected:
    void OnPreSummoning() override;
    void OnMove() override;
    void OnDead() override;

    int _prevTileNo = -2;
};

// A building: stands on its tile, attacks what comes into reach and loses
// hit points steadily over its life time.
class InGameBuildingData : public InGameObjDataBase {
public:
    // Fixed-point factor of the life-time decay.
    static constexpr int ADDITIONAL_BUILDING_ADJUSTING_HP_VALUE = 1'000;

    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    void ReduceLifeTime(int64_t playTimeTicks);
    float hpDecreaseRate() const { return _hpDecreaseRate; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    // A building is not moved by the time it waited to arrive.
    bool WalksOnArrival() const override { return false; }
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void FrameMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void OnPreSummoning() override;
    void OnMove() override;
    void OnDead() override;

    int64_t _prevDecreaseTimeTicks = 0;
    float _hpDecreaseRate = 0;
};

}  // namespace krov
