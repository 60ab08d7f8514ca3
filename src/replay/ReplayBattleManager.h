#pragma once

// The manager of a replay: the ordinary fixed-step simulation on a local
// clock, fed at their recorded times with the cards both players played and
// the emoticons they sent. Everything else is simulated again; the outcome
// shown is the recorded winner. Nobody plays: the hand's requests do nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "battle/field/BattleRoundData.h"
#include "battle/field/TeamBattleScore.h"
#include "battleui/ReplayWaveRounds.h"
#include "framework/OrderedMap.h"
#include "state/records/replay/ReplayBattleData.h"

namespace krov {

enum class GameResult : int;
enum class LineType : int;

class InGamePlacementUnitData;
class ReplayData;
class TableWaveData;

class ReplayBattleManager : public BattleManagerBase, public TeamBattleScore, public ReplayWaveRounds {
public:
    using OnReplayGameResult =
        std::function<void(BattleModeType battleMode, GameResult result, uint64_t alliesScore, uint64_t enemiesScore,
                           int alliesCampCheckCount, int enemiesCampCheckCount)>;

    // The recorded room number the replay plays in.
    static constexpr uint64_t REPLAY_ROOM_NO = 11;
    static constexpr int64_t TILE_CHANGE_DELAY_TICKS = 10'000'000;
    static constexpr float MAX_MANA = 10;

    ReplayBattleManager();

    void OnInitialize() override;
    void SetBattleData(const std::vector<int>& dummyUnits) override;
    void SetPlacementUnitList() override;
    void SetBattleMapEffectSpell() override;
    bool RequestSummon(LineType, int, ResponseDelegate) override { return true; }
    void UpdateBattle() override;
    bool IsTileChangeAble(LineType, int, Protocol::TeamDirection) override { return true; }
    void RequestTileChange(uint64_t userNo, LineType line, int tileNo, Protocol::TeamDirection teamDirection,
                           int64_t currentTimeTicks) override;
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) override;
    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override;
    void RequestEmoticon(int) override {}

    // The end report. One registered after the end hears the end at once.
    void replayGameResultCallBack(OnReplayGameResult callback);

    const std::optional<std::vector<BattleRoundData>>& battleRoundInfoList() const override {
        return _battleRoundInfoList;
    }
    int currentRoundIndex() const override { return _currentRoundIndex; }
    const std::optional<std::vector<std::shared_ptr<InGamePlacementUnitData>>>& placementUnitDataList() const {
        return _placementUnitDataList;
    }
    // The damage the other side's passive pre-placed units took, weighted by the wave row.
    uint64_t GetTeamBattleScore(Protocol::TeamDirection team) const override;
    std::map<uint64_t, uint64_t> GetTeamBattleScoreByUnitNoDictionary(Protocol::TeamDirection team) const;

    int64_t adjustSpawnTimeTicks() const { return _adjustSpawnTimeTicks; }
    bool isIncludeWaveBattleUpdateData() const { return _isIncludeWaveBattleUpdateData; }
    // The result the replay ended with; none while it plays.
    const std::optional<GameResult>& gameResult() const { return _gameResult; }

private:
    struct ResultReport {
        BattleModeType battleMode;
        GameResult result;
        uint64_t alliesScore;
        uint64_t enemiesScore;
        int alliesCampCheckCount;
        int enemiesCampCheckCount;
    };

    void StartTiles();
    void ReleaseSpawns(int64_t curTimeTicks);
    void ReleaseSpawn(const ReplayUnitSpawnData& spawn);
    void ShowEmoticons(int64_t curTimeTicks);
    void SetPassivePlacements();
    // False when the step must stop: the round list holds no round.
    bool UpdateRoundIndex(int64_t curTimeTicks);
    std::shared_ptr<SummonUnit> MakePlacementSummonUnit(const Protocol::Unit& unit);
    // The queued pre-placed units become objects now, or at the first step
    // where the recorded battle made them then.
    void MakeQueuedPlacements();
    // Every weighted damage of the other side's passive pre-placed units.
    void VisitScoredDamage(Protocol::TeamDirection team,
                           const std::function<void(const InGamePlacementUnitData&, int percentage)>& visit) const;
    void EndReplay(bool isTimeOut);
    float ManaOf(uint64_t userNo) const;

    std::shared_ptr<const ReplayData> _replayData;
    OrderedMap<uint64_t, std::vector<ReplayUnitSpawnData>> _playUnitSummonReplayDataList;
    OrderedMap<uint64_t, std::vector<ReplayEmoticonData>> _playEmoticonReplayDataList;
    std::vector<uint64_t> _battlePlacementSeqList;
    bool _isPlacementUnitSetting = false;
    OnReplayGameResult _replayGameResultCallBack;
    int64_t _adjustSpawnTimeTicks = 0;
    bool _isIncludeWaveBattleUpdateData = false;
    const TableWaveData* _waveTableData = nullptr;
    std::optional<std::vector<BattleRoundData>> _battleRoundInfoList;
    int _currentRoundIndex = 0;
    std::optional<std::vector<std::shared_ptr<InGamePlacementUnitData>>> _placementUnitDataList;
    std::optional<GameResult> _gameResult;
    std::optional<ResultReport> _pendingReport;
};

// Lets BattleController make a ReplayBattleManager for PlayMode REPLAY. The
// app calls it once at start, with the other managers' registrations.
void RegisterReplayBattleManager();

}  // namespace krov
