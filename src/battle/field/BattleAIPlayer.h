#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/field/BattleManagerBase.h"
#include "engine/Link.h"

namespace krov {

enum class LineType : int;

class CardData;
class InGameObjDataBase;
class UserData;

// A computer player inside a locally simulated battle: the scripted
// opponent, or the auto-play that plays for the user. It keeps its own view
// of the battle and summons through the request it was made with.
class BattleAIPlayer {
public:
    // (userNo, line, tile, card, summon time in ticks): true when queued.
    using RequestSummonDelegate =
        std::function<bool(uint64_t userNo, LineType line, int tileNo, const CardData* card, int64_t summonTimeTicks)>;
    // What a process is made from: the side it plays, its opponent row, the
    // manager's tile and fixed-tile tables, its summon request and the
    // manager whose field it reads.
    struct Setup {
        std::shared_ptr<UserData> battleUser;
        int aiTableNo = 0;
        const BattleManagerBase::TileTable* tileList = nullptr;
        const BattleManagerBase::TileTable* fixedTileList = nullptr;
        RequestSummonDelegate requestSummon;
        BattleManagerBase* manager = nullptr;
    };
    // The computer players are built with their own subsystem, which
    // provides their makers: the scripted opponent, without which a battle
    // against the computer has no opponent, and the auto-play.
    using NormalMaker = engine::RequiredFunctionLink<std::unique_ptr<BattleAIPlayer>(const Setup&),
                                                     "BattleAIPlayer::NormalMaker">;
    using ReactionMaker = engine::RequiredFunctionLink<std::unique_ptr<BattleAIPlayer>(const Setup&),
                                                       "BattleAIPlayer::ReactionMaker">;

    virtual ~BattleAIPlayer() = default;
    virtual bool isAISetting() const = 0;
    virtual void SetInGameBattleInfoData() = 0;
    // One step: its length, its time, the mana made in it and the burning
    // phase; true when the step was processed.
    virtual bool UpdateAIData(int64_t deltaTimeTicks, int64_t curTimeTicks, float addMana, bool isBurning) = 0;
    virtual void DestroyUnit(const InGameObjDataBase& objData, bool isBurning) = 0;
    // Holds the opponent's next spawns back by that many more seconds.
    virtual void SetAddSpawnPauseTime(float) {}
    // Look-ahead of the auto-play; the opponent ignores it.
    virtual void SetBattleSyncCheckTimeTick(int64_t) {}
};

}  // namespace krov
