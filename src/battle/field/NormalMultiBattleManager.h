#pragma once

#include <memory>
#include <vector>

#include "battle/field/MultiBattleManagerBase.h"

namespace krov {

enum class LineType : int;

class CardData;

// The manager of a card battle between two players through the battle
// server: summon requests for the dropped card, tile changes each client
// schedules from its own steps, the game start, the player's mana per step,
// late-spawn detection and the server's result.
class NormalMultiBattleManager : public MultiBattleManagerBase {
public:
    static constexpr int64_t TILE_CHANGE_ADJUST_TIME = 10'000'000;
    static constexpr int64_t TILE_CHANGE_LIMIT_TIME = 10'000'000;

    explicit NormalMultiBattleManager(std::shared_ptr<MultiBattleLink> link = nullptr);
    ~NormalMultiBattleManager() override;

    bool RequestSummon(LineType lineType, int tileNo, ResponseDelegate summonCallback) override;
    void UpdateBattle() override;
    bool IsTileChangeAble(LineType line, int tileNo, Protocol::TeamDirection teamDirection) override;
    void RequestTileChange(uint64_t userNo, LineType line, int tileNo, Protocol::TeamDirection teamDirection,
                           int64_t currentTimeTicks) override;
    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override;
    void CheckBattleResult() override;
    void ResponseGameStart(const Protocol::Response& res, bool isProcessResync) override;

    void OpenPlunderSelectView(double endCheckTime, int battleMode, bool isWin,
                               const std::vector<std::shared_ptr<CardData>>& cardList,
                               std::function<void(bool)> endCallback);
};

}  // namespace krov
