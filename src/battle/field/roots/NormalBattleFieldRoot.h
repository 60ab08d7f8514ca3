#pragma once

// The field root of every battle in which the player places cards: a finger
// on the field shows the selected card's ghost where it would go, tinted by
// whether it may go there and is affordable, highlights the allowed tiles
// and marks the objects the card would meet; lifting it over an allowed tile
// summons the card through the mode's request, reserves it when mana is a
// little short, or refuses with a toast.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/field/BattleFieldInterface.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/UnitGhostInfo.h"

namespace krov {

enum class LineType : int;
enum class UnitSummonType : int;

class CardData;
class InGameTile;
class KrovObjControllerBase;
class ObjectPicker;
class TableCardData;
class TableInitTableData;
class TableUnitData;

class NormalBattleFieldRoot : public BattleFieldRootBase {
public:
    static constexpr const char* SUMMON_UNIT_INFO_PREFAB_PATH = "InGameUI/SummonUnitInfo";
    static constexpr const char* MIDDLE_LINE_WARNING_PREFAB_PATH = "InGameUI/SummonWarning";
    static constexpr const char* TILE_TAG = "Tile";
    static constexpr const char* BACK_COLLIDER_TAG = "InGameBackCollider";
    static constexpr const char* HAND_COLLIDER_TAG = "InGameHandCollider";
    static constexpr float TOASTMESSAGE_RESTART_COOLTIME = 1.0f;

    bool BattleFieldInitialize() override;
    void UpdateBattleField(BattleManagerBase& manager) override;
    // The mode's summon request for the selected card at the selected tile.
    virtual void SummonSelectedCard() = 0;
    virtual void SetSummonWarningPrefab(const TableInitTableData* tableInitTableData);
    // A subclass may allow a drop that the placement rule refuses.
    virtual bool DropAbleAdditionalConditionCheck() { return false; }
    virtual void UpdateDrawCard(BattleManagerBase& manager);

    void CheckSummonMiddleLineWarning(UnitSummonType summonType, LineType lineType);
    // The player's spawn was accepted; `unitSpawnTime` in battle ticks.
    void UseCardAndDirection(int64_t unitSpawnTime);
    void SummonFailedDirection();
    // The start directing of these battles is not hurried.
    void StartDirectionSkip() {}

    // The placement rule: whether the tile refuses the card.
    bool IsRefusedTile(const TableCardData& card, const InGameTile& tile) const;
    bool CheckBuildingSummonTile(const InGameTile& tile) const;
    bool CheckBuildingSummonTileDirecting(const InGameTile& tile) const;
    void CheckSetSummonTileDirecting();
    void CheckSetSummonTileDirectingUnitSummonTypeToUnit(const TableCardData& cardData);
    void CheckSetSummonTileDirectingUnitSummonTypeToBuilding(const TableCardData& cardData);
    void CheckSetSummonTileDirectingUnitSummonTypeToSpell(const TableCardData& cardData);
    void SummonTileDirectingClear();
    static bool IsAttackableTargetFromTarget(const TableCardData* attackerCardData,
                                             const TableUnitData* attackerUnitData, LineType attackerLine,
                                             const InGameObjDataBase* target);
    static bool IsAttackableTargetFromAttacker(const InGameObjDataBase* attacker, const TableCardData* targetCardData,
                                               const TableUnitData* targetUnitData, LineType targetLine);
    void CheckEnemiesAttackPossibleMarkOnUnits(const TableCardData& targetCardData, const InGameTile& targetPosTile);
    void CheckSummonUnitAttackRangeInTargetUnits(const TableCardData& attackerCardData,
                                                 const InGameTile& attackerPosTile);
    void CheckFusionPossibleMarkOnUnits(const TableCardData& summonCardData, const InGameTile& summonTile);
    void ResetEnemiesAttackPossibleUnitList();
    void ResetSummonUnitAttackRangeInTargetList();
    void ResetFusionPossibleUnitList();
    void SetActiveSummonUnitAttackPossible(bool isActive);
    void SetActiveSummonUnitFusionPossible(bool isActive);

    InGameTile* curSelectedTile() const { return _curSelectedTile.get(); }
    InGameTile* reservationTile() const { return _reservationTile.get(); }
    const std::shared_ptr<CardData>& reservationUnitCardData() const { return _reservationUnitCardData; }
    const std::shared_ptr<CardData>& summonWaitUnitCardData() const { return _summonWaitUnitCardData; }
    const UnitGhostInfo& summonUnitGhostInfo() const { return _summonUnitGhostInfo; }
    const UnitGhostInfo& reservationUnitGhostInfo() const { return _reservationUnitGhostInfo; }
    const UnitGhostInfo& summonWaitUnitGhostInfo() const { return _summonWaitUnitGhostInfo; }
    const std::vector<uint64_t>& enemiesAttackPossibleUnitList() const { return _enemiesAttackPossibleUnitList; }
    const std::vector<uint64_t>& summonUnitAttackRangeInTargetList() const { return _summonUnitAttackRangeInTargetList; }
    const std::vector<uint64_t>& fusionPossibleUnitList() const { return _fusionPossibleUnitList; }
    bool isSummonTileDirectingOn() const { return _isSummonTileDirectingOn; }
    float pickingRatio() const { return _pickingRatio; }

protected:
    BattleFieldInterface* Interface() const { return BattleFieldInterface::Installed(); }
    // The card position used by the marks: the tile's local x, in positions.
    static int TilePosition(const InGameTile& tile);
    void SetSelectedCard(std::shared_ptr<CardData> card);
    void ClearSummonGhost();
    // Neither the ghost, its card, its marks list nor the tile directing
    // holds anything that a frame without a card in hand would clear.
    bool IsSummonGhostCleared() const;
    // No card in hand, no reservation, no marks to reset and the ghost
    // cleared: the frame's drawing would change nothing.
    bool HasNothingToDraw(const BattleManagerBase& manager) const;
    void HandleDrag(engine::GameObject* hit, engine::Vec3 hitPoint, const TableCardData& card, float mana);
    // False when the frame's work ends early.
    bool HandleRelease(BattleManagerBase& manager, engine::GameObject* hit, const TableCardData& card, float mana);
    void RaiseMarkResets();
    void ShowRefusalToast();
    static bool IsOwnTile(const InGameTile* tile);
    static void ForEachTile(const std::map<LineType, TileList>& tiles, const std::function<void(InGameTile&)>& action);
    // The summon of battles the client simulates: the manager spawns the
    // card at once and it shows its summon one second ahead.
    void SummonOnClient();

    engine::Ref<ObjectPicker> _objectPicker;
    bool _isCheckSummonTileDirecting = true;
    bool _isSummonTileDirectingOn = false;
    float _pickingRatio = 1;
    engine::Ref<InGameTile> _curSelectedTile;
    UnitGhostInfo _summonUnitGhostInfo;
    UnitGhostInfo _reservationUnitGhostInfo;
    std::shared_ptr<CardData> _reservationUnitCardData;
    engine::Ref<InGameTile> _reservationTile;
    UnitGhostInfo _summonWaitUnitGhostInfo;
    std::shared_ptr<CardData> _summonWaitUnitCardData;
    std::vector<engine::Ref<KrovObjControllerBase>> _summonUnitControllerList;
    std::vector<uint64_t> _enemiesAttackPossibleUnitList;
    bool _isResetEnemiesAttackPossibleUnitMark = false;
    std::vector<uint64_t> _summonUnitAttackRangeInTargetList;
    bool _isResetSummonUnitAttackRangeInTargetList = false;
    std::vector<uint64_t> _fusionPossibleUnitList;
    bool _isResetFusionPossibleUnitMark = false;
    bool _isResetSummonUnitAttackPossibleMark = false;
    float _checkToastMessageRestartTime = 0;
    bool _isStartDirectionSkip = false;
    std::unique_ptr<BattleFieldInterface::SummonWarning> _summonWarning;
};

}  // namespace krov
