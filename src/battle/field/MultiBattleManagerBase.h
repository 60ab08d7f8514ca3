#pragma once

// The base of the managers of battles ordered by a battle server: the
// server's answers reach the battle through it, the fixed steps follow the
// server's time, destroyed objects, battle reports and the result go back to
// the server, and snapshots of the field let a client that fell behind
// rebuild its battle and replay it to the present.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "battle/field/MultiBattleLink.h"

namespace krov {

class InGameUserData;

class MultiBattleManagerBase : public BattleManagerBase {
public:
    static constexpr int BATTLE_SYNC_DATA_MAX_COUNT = 2;
    static constexpr int SAVE_BATTLE_SYNC_DATA_COUNT_NORMALIZE_VALUE = 12;
    static constexpr int64_t REPORT_TIME_TICKS = 100'000'000;

    using PacketResponse = std::pair<Protocol::PacketType, Protocol::Response>;
    using PacketRequest = std::pair<Protocol::PacketType, Protocol::Request>;
    using OnPlunderSelect = std::function<void(double endCheckTime, int battleMode, bool isWin,
                                               const std::vector<std::shared_ptr<CardData>>& cardList,
                                               std::function<void(bool)> endCallBack)>;

    // One saved state of the battle: everything the steps change, deep-copied.
    class BattleSyncData {
    public:
        void SetBattleSyncData(const std::string& battleToken_, int64_t playTimeTicks_,
                               uint64_t appliedResponsePacketSequence_, int64_t nextBattleReportTimeTicks_,
                               const TileTable& tileList_, PlayState playState_, const FieldUnitList& fieldUnitList_,
                               const std::vector<uint64_t>& removeUnitList_,
                               const std::map<uint64_t, UnitCreatePack>& instantiateUnitDataDictionary_,
                               const std::vector<ChangeTilePack>& tileChangeCallbackList_,
                               const std::vector<UnitSpawnData>& spawnList_, uint64_t alliesCampSeqNo_,
                               uint64_t enemiesCampSeqNo_, const SideLineFlags& placementDestroyedDictionary_,
                               const WarfFlags& warfCheckList_, bool isAlliesCampAttackPossible_,
                               bool isEnemiesCampAttackPossible_, bool isAlliesManaReturnEffectOn_,
                               bool isEnemiesManaReturnEffectOn_, int cloneSequence_,
                               const std::map<int, Protocol::TeamDirection>& clientTileChangeStatusDictionary_,
                               int64_t tileChangeClientSequence_, const std::vector<int>& userCardHandOrderList_,
                               int userCardHandOrder_);
        void ResetPlayTimeTicks() {
            _playTimeTicks = 0;
            _isSetBattleSyncData = false;
        }

        const std::string& battleToken() const { return _battleToken; }
        int64_t playTimeTicks() const { return _playTimeTicks; }
        uint64_t appliedResponsePacketSequence() const { return _appliedResponsePacketSequence; }
        int64_t nextBattleReportTimeTicks() const { return _nextBattleReportTimeTicks; }
        bool isSetBattleSyncData() const { return _isSetBattleSyncData; }
        const TileTable& tileList() const { return _tileList; }
        PlayState playState() const { return _playState; }
        const FieldUnitList& fieldUnitList() const { return _fieldUnitDictionary; }
        const std::vector<uint64_t>& removeUnitList() const { return _removeUnitList; }
        const std::map<uint64_t, UnitCreatePack>& instantiateUnitDataDictionary() const {
            return _instantiateUnitDataDictionary;
        }
        const std::vector<ChangeTilePack>& tileChangeCallbackList() const { return _tileChangeCallbackList; }
        const std::vector<UnitSpawnData>& spawnList() const { return _spawnList; }
        uint64_t alliesCampSeqNo() const { return _alliesCampSeqNo; }
        uint64_t enemiesCampSeqNo() const { return _enemiesCampSeqNo; }
        const SideLineFlags& placementDestroyedDictionary() const { return _placementDestroyedDictionary; }
        const WarfFlags& warfCheckList() const { return _warfCheckList; }
        bool isAlliesCampAttackPossible() const { return _isAlliesCampAttackPossible; }
        bool isEnemiesCampAttackPossible() const { return _isEnemiesCampAttackPossible; }
        bool isAlliesManaReturnEffectOn() const { return _isAlliesManaReturnEffectOn; }
        bool isEnemiesManaReturnEffectOn() const { return _isEnemiesManaReturnEffectOn; }
        int cloneSequence() const { return _cloneSequence; }
        const std::map<int, Protocol::TeamDirection>& clientTileChangeStatusDictionary() const {
            return _clientTileChangeStatusDictionary;
        }
        int64_t tileChangeClientSequence() const { return _tileChangeClientSequence; }
        const std::vector<int>& userCardOrderList() const { return _userCardOrderList; }
        int userCardHandOrder() const { return _userCardHandOrder; }

    private:
        std::string _battleToken;
        int64_t _playTimeTicks = 0;
        uint64_t _appliedResponsePacketSequence = 0;
        int64_t _nextBattleReportTimeTicks = 0;
        bool _isSetBattleSyncData = false;
        TileTable _tileList;
        PlayState _playState = PlayState::WAIT;
        FieldUnitList _fieldUnitDictionary;
        std::vector<uint64_t> _removeUnitList;
        std::map<uint64_t, UnitCreatePack> _instantiateUnitDataDictionary;
        std::vector<ChangeTilePack> _tileChangeCallbackList;
        std::vector<UnitSpawnData> _spawnList;
        uint64_t _alliesCampSeqNo = 0;
        uint64_t _enemiesCampSeqNo = 0;
        SideLineFlags _placementDestroyedDictionary;
        WarfFlags _warfCheckList;
        bool _isAlliesCampAttackPossible = false;
        bool _isEnemiesCampAttackPossible = false;
        bool _isAlliesManaReturnEffectOn = false;
        bool _isEnemiesManaReturnEffectOn = false;
        int _cloneSequence = 0;
        std::map<int, Protocol::TeamDirection> _clientTileChangeStatusDictionary;
        int64_t _tileChangeClientSequence = 0;
        std::vector<int> _userCardOrderList;
        int _userCardHandOrder = -1;
    };

    struct PlunderSelectPack {
        bool isSelectComplete = false;
        int selectCardTableNo = 0;
        int cardQty = 0;
        int exchangeGold = 0;
        void Reset() { *this = {}; }
    };
    struct PlunderCardFlipPack {
        bool isFlip = false;
        int owendWinCardCoin = 0;
        void Reset() { *this = {}; }
    };

    ~MultiBattleManagerBase() override;

    void SetFrameAsyncTime(int64_t syncTimeTicks) override;
    void SetBattleData(const std::vector<int>& dummyUnits) override;
    void SetPlacementUnitList() override {}
    void SetBattleMapEffectSpell() override {}
    void UpdateBattle() override;
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) override;
    void OnInitialize() override;
    void ChangeLoginScene() override;
    void RequestEmoticon(int index) override;

    virtual void CheckBattleResult() = 0;
    virtual void BattleTimerEnd();
    // Each kind of battle starts the game from the steps below.
    virtual void ResponseGameStart(const Protocol::Response& res, bool isProcessResync) = 0;
    virtual void SetGameResultRequestData(Protocol::Request& rq, Protocol::GameEndType endType);
    virtual void SetDestroyUnitRequestData(Protocol::Request& rq, const InGameObjDataBase& objData,
                                           int64_t playTimeTicks);
    virtual void ResponseDestroyUnit(const Protocol::Response::DestroyUnitAck* ack);
    virtual void ProcessBattleResync(int64_t playTimeTicksCondition);

    void RequestGameStart();
    void ReportBattle(int64_t playTimeTicks);
    void CheckCurrentPing();
    void RequestGameResult(Protocol::GameEndType resultType);
    void LeaveServerAction() { _isLeaveServer = true; }

    // The receive path.
    bool KeepServerPacket(Protocol::PacketType packetType, const Protocol::Response& res);
    bool NotificateMessageReceiver(Protocol::PacketType packetType, const Protocol::Response& res);
    bool CheckErrorCode(const Protocol::Response& res);
    bool ProcessingResponseData(Protocol::PacketType packetType, const Protocol::Response& res,
                                bool isProcessResync);

    // Snapshots and resynchronisation.
    bool ApplyBattleSyncData(int64_t playTimeTicksCondition, uint64_t& appliedResponsePacketSequence);
    void ForceResync();

    bool isInGameWarning() const { return _isPingLimit || _isProcessBattleSync; }
    const PlunderSelectPack& plunderSelectData() const { return _plunderSelectData; }
    const PlunderCardFlipPack& plunderCardFlipData() const { return _plunderCardFlipData; }
    const OnPlunderSelect& plunderSelectCallBack() const { return _plunderSelectCallBack; }
    void plunderSelectCallBack(OnPlunderSelect callback) { _plunderSelectCallBack = std::move(callback); }
    const std::vector<BattleSyncData>& battleSyncDataList() const { return _battleSyncDataList; }
    const std::vector<PacketResponse>& battleResponsePacketList() const { return _battleResponsePacketList; }
    uint64_t appliedResponsePacketSequence() const { return _appliedResponsePacketSequence; }
    bool isProcessBattleSync() const { return _isProcessBattleSync; }
    int nextSaveBattleSyncDataCount() const { return _nextSaveBattleSyncDataCount; }
    int64_t nextBattleReportTimeTicks() const { return _nextBattleReportTimeTicks; }
    const std::vector<uint64_t>& battlePlacementSeqList() const { return _battlePlacementSeqList; }
    MultiBattleLink& link() const { return *_link; }

protected:
    // The battle connection; the live one unless a test gives its own.
    explicit MultiBattleManagerBase(std::shared_ptr<MultiBattleLink> link = nullptr);

    // Sends now, or holds the request for the Resync request while catching up.
    void SendOrHold(Protocol::PacketType packetType, Protocol::Request request);
    void SaveBattleSyncData(int64_t playTimeTicks);
    // The in-battle user record of the player; none outside a seated battle.
    static InGameUserData* MyInGameUser();
    static InGameUserData* InGameUser(uint64_t userNo);
    // The pre-placed units of one side from the game start, one lane each in
    // the order of their sequence numbers; the camp's sequence is kept.
    void CreatePlacements(const std::vector<Protocol::PlacementUnit>& units, uint64_t userNo, bool isAllies);
    // Sets every given (side, line) flag; entries are never removed.
    static void MergeSideLineFlags(SideLineFlags& into, const SideLineFlags& from);
    // The first user of a side's list; none for an empty or missing list.
    static std::shared_ptr<UserData> FirstUser(const std::vector<std::shared_ptr<UserData>>* users);

    // The steps of the game start, in their order. The first accepts the
    // answer: it starts the battle clock, `addTime` milliseconds longer than
    // the server's play time; none when there is no start (a cancelled game
    // goes back to the lobby). `logName` names the kind of battle in the
    // reporter's log.
    const Protocol::Response::GameStartAck* AcceptGameStart(const Protocol::Response& res, const char* logName,
                                                            int64_t addTime);
    // Lays the lines' tiles and draws them, unless the field has its tiles already.
    void LayStartTiles(const Protocol::Response::GameStartAck& ack);
    // Both sides' pre-placed units and map effects, with the spawns due at the
    // start; `beforeSide` runs with each side's user before its placements.
    using StartSideAction = std::function<void(const std::shared_ptr<UserData>& user)>;
    void CreateStartUnits(const Protocol::Response::GameStartAck& ack, const StartSideAction& beforeSide = nullptr);
    // The answers the loading missed, then the battle entered or resumed; none while catching up.
    void ApplyMissedResponses(const Protocol::Response::GameStartAck& ack, bool isProcessResync);

    ResponseDelegate _responseSummon;
    std::map<int, Protocol::TeamDirection> _clientTileChangeStatusDictionary;
    int64_t _tileChangeClientSequence = 0;
    bool _isLeaveServer = false;
    std::optional<Protocol::Response> _gameResultResponse;
    bool _isGameResultReceive = false;
    int _nextSaveBattleSyncDataCount = 0;
    std::vector<BattleSyncData> _battleSyncDataList;
    int _nextSaveBattleSyncDataTimeCount = 0;
    bool _isNeedBattleResync = false;
    int64_t _battleResyncTimeTicks = 0;
    bool _isProcessBattleSync = false;
    std::vector<PacketResponse> _battleResponsePacketList;
    uint64_t _appliedResponsePacketSequence = 0;
    std::vector<PacketRequest> _battleResyncRequestPacketList;
    int _pingLimitTime = 1000;
    bool _isPingLimit = false;
    int64_t _nextBattleReportTimeTicks = REPORT_TIME_TICKS;
    std::vector<uint64_t> _battlePlacementSeqList;
    PlunderSelectPack _plunderSelectData;
    PlunderCardFlipPack _plunderCardFlipData;
    OnPlunderSelect _plunderSelectCallBack;
    bool _isDestroyUnitAnsHealthCheckRequsetExcept = false;
    std::vector<PacketResponse> _loadingResponsePacketList;
    std::vector<uint64_t> _gainSeqList;

private:
    // Whether an answer under a seen Seq is none of the ones kept under it:
    // a new answer, not a resend.
    bool IsOtherAnswerUnderSeq(Protocol::PacketType packetType, const Protocol::Response& res) const;
    void ApplyGameResult(const Protocol::Response& res);
    void ApplyUnitSummon(const Protocol::Response& res, bool isProcessResync);
    void ApplyPlunderCard(const Protocol::Response::PlunderCardAck& ack);
    void EndCatchUp();
    std::shared_ptr<MultiBattleLink> _link;
    // Last, so that it goes first: the link's delegates see the manager as gone
    // from the start of its destruction on.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace krov
