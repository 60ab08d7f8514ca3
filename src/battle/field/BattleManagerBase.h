#pragma once

// The base of every battle manager: the whole per-battle simulation state
// (field objects by sequence number, pending spawns, tile owners, the step
// accumulator, the clock, mana rates, placement and warp tables, the hand's
// summon requests) and the callbacks through which the field root draws and
// the battle interface shows the result.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/BattleFieldQueries.h"
#include "battle/field/WarfFlags.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "engine/Math.h"
#include "state/records/battlefield/BattleTimer.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "wire/protocol/BattleRecords.h"
#include "wire/protocol/BattleUserRecords.h"

namespace Protocol {
struct Response;
}

namespace krov {

enum class BattleModeType : int;
enum class CardDifferentiateType : int;
enum class GameResult : int;
enum class LadderTier : int;
enum class LineType : int;
enum class PlayMode : int;
enum class UnitSpawnType : int;
enum class UnitSummonType : int;

class BattleAIPlayer;
class BattleRoundData;
class CardData;
class InGameObjDataBase;
class StoryBattleData;
class TableCardData;
class UserData;

#define KROV_ENUM_PlayState(X) X(WAIT, 0) X(PLAYING, 1) X(REQUEST_GAME_RESULT, 2) X(GAME_RESULT, 3)
KROV_DECLARE_ENUM(PlayState)

class BattleManagerBase : public BattleFieldQueries {
public:
    static constexpr int64_t DEFAULT_FRAME_ASYNC_TIME_TICKS = 500'000;
    static constexpr int64_t SPAWN_TIME_ADJUSTING_VALUE = 500'000;
    static constexpr int INSTATIATE_UNIT_MAX_COUNT = 20;

    using TileTable = std::map<LineType, std::vector<Protocol::TeamDirection>>;
    using SideLineFlags = std::map<Protocol::TeamDirection, std::map<LineType, bool>>;
    using ResponseDelegate = std::function<void(const Protocol::Response&)>;

    // What the field root needs to create an object's view.
    class UnitCreatePack {
    public:
        UnitCreatePack(std::string resourceName, bool isRandPosY, engine::Vec3 offsetPos)
            : _resourceName(std::move(resourceName)), _isRandPosY(isRandPosY), _offsetPos(offsetPos) {}
        const std::string& resourceName() const { return _resourceName; }
        bool isRandPosY() const { return _isRandPosY; }
        engine::Vec3 offsetPos() const { return _offsetPos; }

    private:
        std::string _resourceName;
        bool _isRandPosY;
        engine::Vec3 _offsetPos;
    };

    // One scheduled change of a tile's owner, in the local frame.
    class ChangeTilePack {
    public:
        ChangeTilePack(int64_t sequence, uint64_t userNo, LineType lineType, int tileNo, int64_t changedTimeTicks)
            : _sequence(sequence), _userNo(userNo), _lineType(lineType), _tileNo(tileNo),
              _changedTimeTicks(changedTimeTicks) {}
        int64_t sequence() const { return _sequence; }
        uint64_t userNo() const { return _userNo; }
        LineType lineType() const { return _lineType; }
        int tileNo() const { return _tileNo; }
        int64_t changedTimeTicks() const { return _changedTimeTicks; }

    private:
        int64_t _sequence;
        uint64_t _userNo;
        LineType _lineType;
        int _tileNo;
        int64_t _changedTimeTicks;
    };

    using OnDrawUnit = std::function<void(const std::shared_ptr<InGameSummonDataBase>& unitData,
                                          const std::string& unitResourceName, engine::Vec3 vcOffsetPos,
                                          bool isRandPosY)>;
    using OnDrawSummonEffect = std::function<void(bool isAlly, UnitSpawnType spawnType, UnitSummonType summonType,
                                                  CardDifferentiateType differentiateType, LineType lineNo,
                                                  int tileNo)>;
    using OnDrawTile = std::function<void(LineType lineType, const std::vector<Protocol::TeamDirection>& scoreTileList,
                                          const std::vector<Protocol::TeamDirection>& fixedTileList)>;
    using OnStartChangeTile = std::function<void(LineType lineType, int tileNo, Protocol::TeamDirection direction)>;
    using OnSetChangedTile = OnStartChangeTile;
    using OnNormalGameResult =
        std::function<void(GameResult resultType, double endTime, int gainLadderPoint, int gainAdditionalLadderPoint,
                           int gainShopItemNo, int gainCrystalPoint, int gainGold, int gainAdditionalGold,
                           BattleModeType battleMode)>;
    using OnLeagueGameResult =
        std::function<void(GameResult resultType, double endTime, int gainLadderPoint, int gainShopItemNo,
                           int gainTilePoint, int gainGold, int gainAdditionalGold,
                           const std::vector<Protocol::CardTrophyReward>& cardRewardList)>;
    using OnStoryBattleGameResult = std::function<void(GameResult resultType, int gainShopItemNo, int gainGold,
                                                       const std::shared_ptr<StoryBattleData>& storyBattleData)>;
    using OnGoldRushGameResult =
        std::function<void(BattleModeType battleMode, GameResult userResultType, int totalGoldReward,
                           int additionalGold, int tileCount, int tileCountGoldReward, int destroyedCount,
                           int destroyedCountGoldReward, float remainingTimeSecond, int remainingTimeGoldReward,
                           int arenaCoinReward)>;
    using OnWorldRaidGameResult =
        std::function<void(GameResult result, uint64_t curBattleScore,
                           const std::map<uint64_t, uint64_t>& scoreByUnitNoDictionary, int totalBattleScore,
                           int gainWorldRaidPoint)>;
    using OnWaveGameResult =
        std::function<void(GameResult result, bool isAlliesCastleDestroy, bool isEnemiesCastleDestroy,
                           const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundDataList,
                           uint64_t winTotalScore, uint64_t loseTotalScore, int gainLadderPoint,
                           int gainAdditionalLadderPoint,
                           const std::vector<Protocol::CardTrophyReward>& cardRewardList)>;
    using OnReceiveEmoticon = std::function<void(uint64_t userNo, int emoticonNo, int emoticonIdx)>;

    // A new manager of kind T: its most derived OnInitialize runs as the
    // last step of construction, once all of it exists.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto manager = std::make_shared<T>(std::forward<Args>(args)...);
        manager->OnInitialize();
        return manager;
    }

    virtual ~BattleManagerBase();

    // The virtual operations, in slot order.
    virtual void SetFrameAsyncTime(int64_t syncTimeTicks);
    virtual void SetBattleData(const std::vector<int>& dummyUnits) = 0;
    virtual void SetPlacementUnitList() = 0;
    virtual void SetBattleMapEffectSpell() = 0;
    virtual bool RequestSummon(LineType lineType, int tileNo, ResponseDelegate summonCallback) = 0;
    virtual void UpdateBattle() = 0;
    virtual bool IsTileChangeAble(LineType line, int tileNo, Protocol::TeamDirection teamDirection) = 0;
    virtual void RequestTileChange(uint64_t userNo, LineType line, int tileNo, Protocol::TeamDirection teamDirection,
                                   int64_t currentTimeTicks) = 0;
    virtual void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) = 0;
    virtual void OnInitialize();
    // The object update of a step: every object once in ascending sequence
    // number; finished objects leave the field afterwards.
    virtual void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData);
    // Turns every pending spawn into objects; a card spawn too close to the
    // battle time stops the pipeline (spawnTimeErrorAction, or the way back
    // to the login scene).
    virtual std::shared_ptr<InGameObjDataBase> UpdateUnitSpawnData(
        int64_t deltaTimeTicks, int64_t curTimeTicks, bool isProcessResync,
        const std::function<void(int64_t)>& spawnTimeErrorAction);
    // Hook of the spawn pipeline: the object made from a spawn's first unit.
    virtual void UpdatedCard(const UnitSpawnData&, const std::shared_ptr<InGameSummonDataBase>&) {}
    virtual void PushUnitSpawnData(const UnitSpawnData& spawnData) { _spawnList.push_back(spawnData); }
    virtual void ChangeLoginScene();
    virtual void RequestEmoticon(int index) = 0;

    // One summon unit per unit linked to a card row, numbered from `nextSeqNo`, which advances per unit.
    static SummonUnitList MakeCardSummonUnits(const TableCardData& row, int cardLevel, uint64_t& nextSeqNo);
    void PushUnitSpawnData(uint64_t userNo, uint64_t unitNo, int cardTableNo, int64_t spawnTimeTicks,
                           SummonUnitList summonUnitList, int cardLevel, LineType line, uint64_t linkUnitSeqNo,
                           std::string summonSoundName, float summonSoundDelayTime, int tileId,
                           UnitSpawnType spawnType, int positionX);
    // Asks for the tile under a moving object.
    void TileChangeLogic(InGameObjDataBase& data, int64_t currentTimeTicks);
    // The owner's hand moves on after a card spawn.
    void UpdateDeckDataUserCard(const UnitSpawnData& spawnData);
    void UpdateTileChangeCallbackList(int64_t currentTimeTicks);
    // Creates at most INSTATIATE_UNIT_MAX_COUNT pending views.
    void InstantiateUnits();
    // A card played by the computer or the auto-play; false when nothing was queued.
    bool RequsetAISummon(uint64_t userNo, LineType summonLine, int summonTileNo, const CardData* cardData,
                         int64_t summonTimeTicks);
    // One pre-placed object: a camp, guardian or battle-map effect spell.
    void CreateEtcUnit(uint64_t userNo, int cardTableNo, LineType line, int tileIdx, std::shared_ptr<SummonUnit> unit,
                       int cardLevel);
    // The initial owner of every tile of one line (allied tiles from the local end, enemy ones from the far end).
    static std::vector<Protocol::TeamDirection> MakeTileState(int lineIdx, const std::vector<int>& alliesTiles,
                                                              const std::vector<int>& enemiesTiles);

    // Resets every per-battle state; the formation, the callbacks, the mana
    // rates, the step length, the local sequence counter and the clock stay.
    void InitializeBattleManager();
    void LoadingComplete(OnDrawUnit createUnitObjCallback, OnDrawSummonEffect createSummonEffectObjCallback,
                         OnDrawTile createTileObjCallback, OnStartChangeTile startChangeTileCallback,
                         OnSetChangedTile setChangedTileCallback, const std::vector<int>& dummyUnits);
    // Mana per second, normal and in the burning phase.
    void SetBattleMana(float manaRate, float underOneMinManaRate);

    int GetTileCount(Protocol::TeamDirection teamDirection, LineType line) const;
    int GetTileCount(Protocol::TeamDirection teamDirection) const;
    int GetStarCount(Protocol::TeamDirection teamDirection) const;
    static int GetLineTileKey(LineType line, int tileNo) { return static_cast<int>(line) * 10'000 + tileNo; }
    // Asked of every lane by both computer sides every step: final and
    // inline, so that a call through the manager needs no dispatch.
    bool IsWarfPossible(Protocol::TeamDirection direction, LineType line) const final {
        return _warfCheckList.IsOpen(direction, line);
    }
    // Moves whenever a warp flag changes: a reader that saw the same count saw the same flags.
    uint64_t warfChangeCount() const { return _warfCheckList.changeCount(); }
    void SetPlacementDestroyed(Protocol::TeamDirection direction, LineType line);
    void SetAllPlacementDestroyed(Protocol::TeamDirection direction);
    int GetPlacementDestroyedCount(Protocol::TeamDirection direction) const;
    bool AddRequestCardData(uint64_t cardNo);
    void RemoveRequestCardNoAtFirst();
    bool IsSummonRequestAble() const { return _requestCardNoList.empty(); }
    std::shared_ptr<InGameSummonDataBase> GetUnit(uint64_t unitSeq) const;
    void DestroyRightFieldUnit();
    void DestroyLoseFieldUnits(bool isAlly);
    void ChangeStateIdleFieldUnits();
    // The model object of one unit of a spawn, by its row's unit-creation
    // type; none (logged) for a type without a class. The object keeps the
    // field list; the caller adds it there.
    static std::shared_ptr<InGameSummonDataBase> CreateUnitData(
        const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
        int tileSize, int offsetPosX, const InGameSummonDataBase::UnitSpawnDelegate& spawnDelegate);
    // A locally simulated participant: the user record with its battle side linked.
    static std::shared_ptr<UserData> AllocateSingleBattleUserData(
        uint64_t userNo, const std::string& nick, int level, int locationNo, LadderTier userTier, int ladderPoint,
        LadderTier maxTier, const std::vector<Protocol::PlacementUnit>& placementUnits,
        const std::optional<Protocol::Unit>& battleMapEffect, const std::vector<Protocol::Card>& cardList,
        const std::vector<Protocol::CardSlot>& cardSlotList, Protocol::TeamDirection direction,
        int usingEmoticonTableNo);

    PlayState playState() const { return _playState; }
    const FieldUnitList& fieldUnitList() const { return _fieldUnitList; }
    const TileTable& tileList() const { return _tileList; }
    // How many times the tile owners have been edited: counts taken from
    // them stand while this stands.
    uint64_t tileOwnerEdits() const { return _tileOwnerEdits; }
    const TileTable& fixedTileList() const { return _fixedTileList; }
    const std::shared_ptr<CardData>& selectedCardData() const { return _selectedCardData; }
    void setSelectedCardData(std::shared_ptr<CardData> card) { _selectedCardData = std::move(card); }
    int alliesGuardianCount() const { return _alliesGuardianCount; }
    int enemiesGuardianCount() const { return _enemiesGuardianCount; }
    bool IsAlliesCampAttackPossible() const override { return _isAlliesCampAttackPossible; }
    bool IsEnemiesCampAttackPossible() const override { return _isEnemiesCampAttackPossible; }
    bool IsAlliesManaReturnEffectOn() const { return _isAlliesManaReturnEffectOn; }
    void setIsAlliesManaReturnEffectOn(bool on) { _isAlliesManaReturnEffectOn = on; }
    bool IsEnemiesManaReturnEffectOn() const { return _isEnemiesManaReturnEffectOn; }
    void setIsEnemiesManaReturnEffectOn(bool on) { _isEnemiesManaReturnEffectOn = on; }
    uint64_t localUnitSeqOnlySingle() const { return _localUnitSeqOnlySingle; }
    void setLocalUnitSeqOnlySingle(uint64_t seq) { _localUnitSeqOnlySingle = seq; }
    BattleTimer& battleTimer() { return *_battleTimer; }
    const BattleTimer& battleTimer() const { return *_battleTimer; }
    int64_t frameAsyncTicks() const { return _frameAsyncTicks; }
    float increaseManaRatePerTick() const { return _increaseManaRatePerTick; }
    float increaseManaUnderOneMinRatePerTick() const { return _increaseManaUnderOneMinRatePerTick; }
    // The unit offsets of a spawn by its number of units.
    const std::map<int, std::vector<engine::Vec3>>& formation() const { return _formation; }
    const std::vector<UnitSpawnData>& spawnList() const { return _spawnList; }
    // A player for the user's side that a runner brings (the headless runtime's auto-play): the single
    // battles step it after the opponent, the networked battle with the live battle only, never while a
    // catch-up replays the past.
    void SetRunnerAutoPlay(std::unique_ptr<BattleAIPlayer> autoPlay);
    BattleAIPlayer* runnerAutoPlay() const { return _runnerAutoPlay.get(); }

    void leagueGameResultCallBack(OnLeagueGameResult c) { _leagueGameResultCallBack = std::move(c); }
    void normalGameResultCallBack(OnNormalGameResult c) { _normalGameResultCallBack = std::move(c); }
    void storyBattleGameResultCallBack(OnStoryBattleGameResult c) { _storyBattleGameResultCallBack = std::move(c); }
    void goldRushResultCallBack(OnGoldRushGameResult c) { _goldRushResultCallBack = std::move(c); }
    void worldRaidGameResultCallBack(OnWorldRaidGameResult c) { _worldRaidGameResultCallBack = std::move(c); }
    void waveGameResultCallBack(OnWaveGameResult c) { _waveGameResultCallBack = std::move(c); }
    void receiveEmoticonCallBack(OnReceiveEmoticon c) { _receiveEmoticonCallback = std::move(c); }

protected:
    // Whether the battle is in its last stretch of faster mana; a battle without its rule row has none.
    bool IsBurning() const;
    float ManaRatePerTick(bool burning) const {
        return burning ? _increaseManaUnderOneMinRatePerTick : _increaseManaRatePerTick;
    }
    BattleManagerBase();

    TileTable _fixedTileList;
    // The owners, for a change: every edit goes through here and is counted.
    TileTable& EditTiles() {
        ++_tileOwnerEdits;
        return _tileList;
    }
    PlayState _playState = PlayState::WAIT;
    int64_t _addedDeltaTimeTicks = 0;
    FieldUnitList _fieldUnitList;
    std::vector<uint64_t> _removeUnitList;
    // Every object's view pack, kept for the whole battle: a restore makes the restored field's views again from it.
    std::map<uint64_t, UnitCreatePack> _allUnitCreatePackDataDictioanry;
    std::map<uint64_t, UnitCreatePack> _instantiateUnitDataDictionary;
    std::vector<uint64_t> _instatiateUnitRemoveList;
    std::vector<ChangeTilePack> _tileChangeCallbackList;
    std::vector<UnitSpawnData> _spawnList;
    std::shared_ptr<CardData> _selectedCardData;
    std::vector<uint64_t> _requestCardNoList;
    uint64_t _alliesCampSeqNo = 0;
    uint64_t _enemiesCampSeqNo = 0;
    int _alliesGuardianCount = 0;
    int _enemiesGuardianCount = 0;
    SideLineFlags _placementDestroyedDictionary;
    WarfFlags _warfCheckList;
    bool _isAlliesCampAttackPossible = false;
    bool _isEnemiesCampAttackPossible = false;
    bool _isAlliesManaReturnEffectOn = false;
    bool _isEnemiesManaReturnEffectOn = false;
    uint64_t _localUnitSeqOnlySingle = 1;
    int64_t _frameAsyncTicks = 0;
    std::unique_ptr<BattleTimer> _battleTimer;
    std::map<int, std::vector<engine::Vec3>> _formation;
    float _increaseManaRatePerTick = 0;
    float _increaseManaUnderOneMinRatePerTick = 0;
    OnDrawUnit _createUnitObjCallback;
    OnDrawSummonEffect _createSummonEffectObjCallback;
    OnDrawTile _createTileObjCallback;
    OnStartChangeTile _startChangeTileCallback;
    OnSetChangedTile _setChangedTileCallback;
    OnLeagueGameResult _leagueGameResultCallBack;
    OnNormalGameResult _normalGameResultCallBack;
    OnStoryBattleGameResult _storyBattleGameResultCallBack;
    OnGoldRushGameResult _goldRushResultCallBack;
    OnWorldRaidGameResult _worldRaidGameResultCallBack;
    OnWaveGameResult _waveGameResultCallBack;
    OnReceiveEmoticon _receiveEmoticonCallback;
    std::unique_ptr<BattleAIPlayer> _runnerAutoPlay;

    // The fixed steps of one frame of a locally timed battle: the clock's
    // advance joins the accumulator, which runs whole steps; the frame's
    // views follow its last step. False when the battle does not run.
    // With `stopsAtTheEnd`, no step follows the one that ended the battle.
    // Inline, in battle/field/LocalFrame.h: most frames only wait for the
    // next step.
    inline bool RunLocalFrame(PlayMode ownPlayMode, bool stopsAtTheEnd = false);
    // The whole steps the accumulator holds, up to the frame's `playTime`, and the views they made.
    void RunLocalSteps(int64_t playTime, bool stopsAtTheEnd);
    // Turns one spawn into its objects with their pending views, and plays
    // its summon effect unless resynchronising.
    void SpawnObjects(const UnitSpawnData& record, bool isProcessResync);
    // One summon unit per unit linked to a card row, each with the next local sequence number.
    SummonUnitList MakeCardSummonUnits(const TableCardData& row, int cardLevel) {
        return MakeCardSummonUnits(row, cardLevel, _localUnitSeqOnlySingle);
    }

private:
    // CreateUnitData without its play-log line.
    static std::shared_ptr<InGameSummonDataBase> MakeUnitData(
        const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
        int tileSize, int offsetPosX, const InGameSummonDataBase::UnitSpawnDelegate& spawnDelegate);
    void BuildFormation();
    static SideLineFlags NewSideLineFlags();

    // Read through tileList(), edited through EditTiles().
    TileTable _tileList;
    uint64_t _tileOwnerEdits = 0;
};

}  // namespace krov
