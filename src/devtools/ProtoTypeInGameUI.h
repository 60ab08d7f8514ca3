#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

enum class LineType : int;

// A developer panel of the test battle scene: plays three prepared waves of
// spawns for both sides, one wave a press, and changes the game speed. The
// waves are the layout's.
class ProtoTypeInGameUI : public engine::Component {
public:
    enum class Parts : int {
        Run = 1,
        Wave = 2,
        DestroyGuardian = 4,
        DestroyFieldUnit = 5,
        GameSpeedHalfBtn = 6,
        GameSpeedx1Btn = 7,
        GameSpeedx2Btn = 8,
        GameSpeedx4Btn = 9,
        DestroyLeftFieldUnitBtn = 10,
        DestroyRightFieldUnitBtn = 11,
    };
    static constexpr int MAX_WAVE = 3;

    // One prepared spawn.
    struct WaveSpawnData {
        int cardTableNo = 0;
        int cardLevel = 1;
        LineType line{};
        int tile = 0;
    };
    using WaveList = std::vector<WaveSpawnData>;

    void Initialize();
    // Readies the views of every card of the six waves.
    void SummitTable();
    // Advances the wave (after the last comes the first) and queues its spawns.
    void RunSummon();
    void GameSpeedHalf();
    void GameSpeedx1();
    void GameSpeedx2();
    void GameSpeedx4();
    // The destroy buttons are laid out and bound; they do nothing.
    void DestroyGuardians() {}
    void DestroyFieldUnit() {}
    void DestroyLeftFieldUnit() {}
    void DestroyRightFieldUnit() {}

    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Initialize(); }

private:
    // The waves of side 0 and of side 1, from the layout.
    WaveList leftWave1SummonData, leftWave2SummonData, leftWave3SummonData;
    WaveList rightWave1SummonData, rightWave2SummonData, rightWave3SummonData;
    // Wave 1 to MAX_WAVE of side 0 (left) or 1 (right).
    WaveList& Wave(int side, int wave);
    engine::UILabel* _waveLabel = nullptr;
    int _wave = 0;
    // The wave units' own sequence, and the played-card numbers of the waves.
    uint64_t _unitSeqNo = 7;
    uint64_t _unitNo = 1;
};

}  // namespace krov
