/*
 * Supplies a concrete field object whose number, kind, side, position, tile size and facing a test
 * sets directly, and whose state stays where the test puts it, because its update ignores both
 * time arguments and returns the current state.
 */
#pragma once

#include "battle/objects/InGameObjDataBase.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace testsupport {

// A hit-point object placed by hand, for tests of the bases and the managers.
class TestFieldObject : public krov::InGameObjDataBase {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    TestFieldObject(uint64_t seq, krov::UnitSummonType summonType, Protocol::TeamDirection team) {
        _objSeqNo = seq;
        _summonType = summonType;
        // The current and the original side start out equal.
        _teamDirection = _originTeamDirection = team;
        SetStateFunctionList();
    }
    krov::UnitState UpdateState(int64_t, int64_t) override { return _curState; }
    void Place(int positionX, int tileSize, krov::UnitDirection direction) {
        PlaceAt(positionX);
        _stageTileSize = tileSize;
        SetFacing(direction);
    }
};

}  // namespace testsupport
