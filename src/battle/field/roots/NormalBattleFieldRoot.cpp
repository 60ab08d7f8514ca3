/*
 * Carries a card from the player's hand to the field. Frame by frame it asks the picker what lies
 * under the touch, moves a ghost of the card's units there, and marks the objects that matter to
 * it; a release then summons, reserves or refuses the card. Separate ghosts stand for the drag,
 * for a reservation waiting for mana, and for a summon whose outcome is open. Marks are cleared
 * through flags raised in one frame and acted on in the next. UseCardAndDirection and
 * SummonFailedDirection end a placement: both drop the reservation and the chosen tile, but only
 * the first empties the hand.
 */
#include "battle/field/roots/NormalBattleFieldRoot.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "battle/field/BattleController.h"
#include "battle/field/ObjectPicker.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// Ghost tints, with alpha 128 in common: the first when mana covers the cost, the second when it
// falls short and for a reservation, the third over a place that refuses the card.
const engine::Color kAffordable{0, 0, 0, 128};
const engine::Color kShortOfMana{128, 128, 128, 128};
const engine::Color kNotAllowed{255, 0, 0, 128};


float MyMana() {
    const auto me = StorageBattle::instance().GetMyUserData();
    // Without user data the mana counts as 0, so a card that costs anything reads as too
    // expensive.
    return me && me->inGameUserData() ? me->inGameUserData()->mana() : 0;
}

// The mark lists hold sequence numbers, not pointers, and look up the view here each time. The
// result can be null, so each caller tests it before use.
KrovObjControllerBase* ObjView(uint64_t seqNo) {
    FieldSummonObjManager* views = FieldSummonObjManager::instance();
    return views ? ObjControllerOf(views->GetSummonObj(seqNo)) : nullptr;
}

bool IsListed(const std::vector<uint64_t>& list, uint64_t seqNo) {
    for (uint64_t listed : list)
        if (listed == seqNo) return true;
    return false;
}

void Unlist(std::vector<uint64_t>& list, uint64_t seqNo) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == seqNo) {
            // Erasing invalidates the iterator, so the function leaves at once. One removal is
            // enough: a number is added to a mark list only after IsListed has said no.
            list.erase(it);
            return;
        }
}

// Not a spell, and neither about to be summoned nor on its way off the field.
bool IsLive(const InGameSummonDataBase& object) {
    const UnitState state = object.state();
    // This depends on the order of the enum: states numbered above SpecialState count as leaving
    // the field, so a new UnitState must be placed on the right side of it.
    return object.summonType() != UnitSummonType::Spell && state != UnitState::PreSummoning &&
           static_cast<int>(state) <= static_cast<int>(UnitState::SpecialState);
}

// Only the first linked unit speaks for a card in the attack and fusion checks. A card with no
// links gives null, which the two attack tests answer with false.
const TableUnitData* FirstUnit(const TableCardData& card) {
    return card.unitLinkList().empty() ? nullptr : TableUnit::GetData(card.unitLinkList().front());
}

// NONE entries are skipped and All matches whatever is asked, so {NONE, Unit} accepts Unit alone,
// while an empty list accepts nothing.
bool HoldsSummonType(const std::vector<UnitSummonType>& list, UnitSummonType summonType) {
    for (UnitSummonType entry : list) {
        if (entry == UnitSummonType::NONE) continue;
        if (entry == UnitSummonType::All || entry == summonType) return true;
    }
    return false;
}

bool ReachesLine(bool targetIsBuilding, UnitSummonType attackerType, int attackerLine, int targetLine) {
    if (targetIsBuilding) return attackerLine - targetLine == 0 || attackerLine - targetLine == 1;
    if (attackerType == UnitSummonType::Building) return targetLine - attackerLine == 0 || targetLine - attackerLine == 1;
    if (attackerType == UnitSummonType::Guardian) return std::abs(targetLine - attackerLine) < 2;
    return targetLine == attackerLine;
}

// A card with its table row in the player's hand.
bool HoldsACard(const BattleManagerBase& manager) {
    const CardData* inHand = manager.selectedCardData().get();
    return inHand && inHand->cardTableData();
}

}  // namespace

// Fails only when the base setup fails. A missing picker is not fatal, because UpdateDrawCard then
// works with MouseState::NONE and no drag or release is handled.
bool NormalBattleFieldRoot::BattleFieldInitialize() {
    if (!BattleFieldRootBase::BattleFieldInitialize()) return false;
    _objectPicker = gameObject().GetComponent<ObjectPicker>();
    if (ObjectPicker* picker = _objectPicker.get()) {
        const int tileLayer = engine::Engine::Current().layers().NameToLayer(TILE_TAG);
        // The picker takes a bit mask, so layer 8 becomes 256. A negative layer number cannot be
        // shifted, and mask 0 goes in its place.
        picker->InitPicker(tileLayer >= 0 ? 1 << tileLayer : 0, true);
    } else {
        Debug::LogError("[NormalBattleFieldRoot] BattleFieldInitialize, the root has no picker: the field takes no touch.");
    }
    // The widget layer's camera may draw only a share of the screen: its own
    // pixels give the ratio.
    const auto widgetCameras = engine::UICamera::list();
    if (const engine::Camera* camera =
            widgetCameras.empty() ? nullptr : widgetCameras.front()->gameObject().GetComponent<engine::Camera>()) {
        const engine::Screen& screen = engine::Engine::Current().screen();
        const float pixelWidth = static_cast<float>(screen.width()) * camera->rect.width;
        const float pixelHeight = static_cast<float>(screen.height()) * camera->rect.height;
        // The ratio compares the camera's shape with 16:9: 1920 by 1080 gives 1, and 2400 by 1080
        // gives 1.25. With a height of 0 the division is skipped and the ratio keeps its earlier
        // value.
        if (pixelHeight > 0) _pickingRatio = (pixelWidth / pixelHeight) / 1.7777778f;
    }
    _summonUnitGhostInfo.Initialize(_progressUIRoot.get(), true);
    _reservationUnitGhostInfo.Initialize(_progressUIRoot.get(), false);
    _summonWaitUnitGhostInfo.Initialize(_progressUIRoot.get(), false);
    if (const TableInitTableData* init = TableInitTable::GetData(1); init && StorageUser::instance().userData())
        SetSummonWarningPrefab(init);
    _isInitialize = true;
    return true;
}

void NormalBattleFieldRoot::UpdateBattleField(BattleManagerBase& manager) {
    UpdateDrawCard(manager);
    // Runs even when UpdateDrawCard returns early, so the toast cooldown keeps counting in frames
    // without a drag.
    _checkToastMessageRestartTime += engine::Time::deltaTime();
}

// Players who have reached the tier in the row get no warning: with a threshold of 5, number 4
// still gets one and 5 does not. In that case _summonWarning stays as it was, and
// CheckSummonMiddleLineWarning does nothing while it is empty.
void NormalBattleFieldRoot::SetSummonWarningPrefab(const TableInitTableData* row) {
    BattleFieldInterface* ui = Interface();
    if (!row || !ui) return;
    if (StorageUser::instance().availableSubStoryNo() >= row->middleLineWarningActivateLadderTier()) return;
    const auto widgetRoots = engine::UIRoot::list();
    engine::GameObject* widgetRoot = widgetRoots.empty() ? nullptr : &widgetRoots.front()->gameObject();
    _summonWarning = ui->CreateSummonWarning(widgetRoot, row->middleLineWarningActivateMaxCount(),
                                             row->middleLineWarningActivateTime());
}

// Applies to units and spells alike, as buildings alone are left out by type. The warning stops
// once the destroyed count for the enemy team reaches 1.
void NormalBattleFieldRoot::CheckSummonMiddleLineWarning(UnitSummonType summonType, LineType lineType) {
    if (summonType == UnitSummonType::Building || lineType != LineType::Middle || !_summonWarning) return;
    BattleManagerBase* manager = CurrentManager();
    if (!manager || manager->GetPlacementDestroyedCount(StorageBattle::instance().enemiesTeamDirection()) >= 1) return;
    _summonWarning->ActiveWarning(manager->battleTimer().playTimeSecond());
}

// A null tile is not an own tile, which lets the footprint checks pass the result of GetTile
// straight in.
bool NormalBattleFieldRoot::IsOwnTile(const InGameTile* tile) {
    return tile && tile->tileTeamDirection() == StorageBattle::instance().alliesTeamDirection();
}

// The drag uses this to colour the ghost and the release uses it to refuse the drop, so the two
// agree. A spell has to meet the team rule alone; units must also keep off the end tiles, and
// buildings need a free footprint as well.
bool NormalBattleFieldRoot::IsRefusedTile(const TableCardData& card, const InGameTile& tile) const {
    if (card.unitLocationType() != UnitLocationType::All && !IsOwnTile(&tile)) return true;
    const int lastTile = StageManager::instance().GetTileCount(tile.lineType()) - 1;
    // With 20 tiles in a line, tiles 0 and 19 are refused and 1 to 18 go on to the next test.
    if (card.unitSummonType() != UnitSummonType::Spell && (tile.tileNo() == 0 || tile.tileNo() >= lastTile)) return true;
    // A building also stands on the line below its own, and Bottom has none to offer.
    if (card.unitSummonType() == UnitSummonType::Building)
        return tile.lineType() == LineType::Bottom || !CheckBuildingSummonTile(tile);
    return false;
}

// Tests the whole footprint of a building dropped on this tile: for tile 5 these are tiles 3 to 6
// on its line and on the line below, and all eight must belong to the player. Tile numbers under 2
// fail at once, since the footprint would begin before tile 0.
bool NormalBattleFieldRoot::CheckBuildingSummonTile(const InGameTile& tile) const {
    const int n = tile.tileNo();
    const LineType line = tile.lineType();
    const auto below = static_cast<LineType>(static_cast<int>(line) + 1);
    if (n < 2) return false;
    for (int offset : {0, 1, -1, -2})
        if (!IsOwnTile(GetTile(line, n + offset)) || !IsOwnTile(GetTile(below, n + offset))) return false;
    BattleManagerBase* manager = CurrentManager();
    // Without a manager there are no standing buildings to compare with, so ownership of the tiles
    // decides alone.
    if (!manager) return true;
    const int tileCount = StageManager::instance().GetTileCount(line);
    const auto allies = StorageBattle::instance().alliesTeamDirection();
    for (const auto& [seqNo, object] : manager->fieldUnitList()) {
        if (!object || object->summonType() != UnitSummonType::Building || object->curLine() != line) continue;
        const int c = object->curTileNo();
        const bool isOwn = object->teamDirection() == allies;
        // The span holds the tile numbers at which two footprints of four tiles would overlap. An
        // own building at 10 covers 8 to 11 and so blocks 7 to 13; an enemy building at 10 covers
        // 9 to 12, one tile further along, and blocks 8 to 14.
        const int from = isOwn ? c - 3 : c - 2;
        const int to = isOwn ? c + 3 : c + 4;
        if (from < 0 && to >= tileCount) continue;
        if (n >= from && n <= to) return false;
    }
    return true;
}

// Judges one tile for the highlight, not a whole footprint as CheckBuildingSummonTile does. With
// an own building at 10, tiles 8 to 11 stay dark; with an enemy one, 9 to 12. A lit tile is
// therefore no promise that the drop is accepted: beside that own building tile 12 is lit, yet a
// building dropped there would overlap and is refused.
bool NormalBattleFieldRoot::CheckBuildingSummonTileDirecting(const InGameTile& tile) const {
    const int n = tile.tileNo();
    const LineType line = tile.lineType();
    if (n < 0) return false;
    if (!IsOwnTile(GetTile(line, n)) || !IsOwnTile(GetTile(static_cast<LineType>(static_cast<int>(line) + 1), n)))
        return false;
    BattleManagerBase* manager = CurrentManager();
    if (!manager) return true;
    const auto allies = StorageBattle::instance().alliesTeamDirection();
    for (const auto& [seqNo, object] : manager->fieldUnitList()) {
        if (!object || object->summonType() != UnitSummonType::Building || object->curLine() != line) continue;
        const int c = object->curTileNo();
        const bool isOwn = object->teamDirection() == allies;
        if (n >= (isOwn ? c - 2 : c - 1) && n <= (isOwn ? c + 1 : c + 2)) return false;
    }
    return true;
}

void NormalBattleFieldRoot::CheckSetSummonTileDirecting() {
    BattleManagerBase* manager = CurrentManager();
    const CardData* card = manager ? manager->selectedCardData().get() : nullptr;
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    if (!row) return;
    switch (row->unitSummonType()) {
        case UnitSummonType::Building: CheckSetSummonTileDirectingUnitSummonTypeToBuilding(*row); break;
        case UnitSummonType::Spell: CheckSetSummonTileDirectingUnitSummonTypeToSpell(*row); break;
        case UnitSummonType::Unit: CheckSetSummonTileDirectingUnitSummonTypeToUnit(*row); break;
        default: break;
    }
    // Records that tiles may be lit, so that UpdateDrawCard knows to run SummonTileDirectingClear
    // when the highlight ends. With no card row the method has returned before this point.
    _isCheckSummonTileDirecting = true;
}

// Visits the lines in the order of kLanes, passing over lines without an entry and null tiles, so
// the action can use its reference without a test of its own.
void NormalBattleFieldRoot::ForEachTile(const std::map<LineType, TileList>& tiles,
                                        const std::function<void(InGameTile&)>& action) {
    for (LineType line : kLanes)
        if (const auto it = tiles.find(line); it != tiles.end())
            for (const auto& tile : it->second)
                if (tile) action(*tile);
}

// Lights tiles by the same team and end-tile rules as IsRefusedTile. The building tiles are put
// out in the same call, so changing from a building card to a unit card leaves no old highlight
// behind.
void NormalBattleFieldRoot::CheckSetSummonTileDirectingUnitSummonTypeToUnit(const TableCardData& cardData) {
    const StageManager& stage = StageManager::instance();
    ForEachTile(_tileListInLine, [&](InGameTile& tile) {
        const int last = stage.GetTileCount(tile.lineType()) - 1;
        tile.SetSummonTileDirecting((cardData.unitLocationType() == UnitLocationType::All || IsOwnTile(&tile)) &&
                                    tile.tileNo() != 0 && tile.tileNo() != last);
    });
    ForEachTile(_buildingTileListInLine, [](InGameTile& tile) { tile.SummonTileDirectingOFF(); });
}

// Buildings use a tile set of their own, judged tile by tile. The ordinary set goes dark first so
// that the two are not lit together.
void NormalBattleFieldRoot::CheckSetSummonTileDirectingUnitSummonTypeToBuilding(const TableCardData&) {
    ForEachTile(_tileListInLine, [](InGameTile& tile) { tile.SummonTileDirectingOFF(); });
    ForEachTile(_buildingTileListInLine,
                [this](InGameTile& tile) { tile.SetSummonTileDirecting(CheckBuildingSummonTileDirecting(tile)); });
}

// Both ends of a line are lit as well, because the end-tile rule in IsRefusedTile does not apply
// to spells.
void NormalBattleFieldRoot::CheckSetSummonTileDirectingUnitSummonTypeToSpell(const TableCardData&) {
    ForEachTile(_tileListInLine, [](InGameTile& tile) { tile.SetSummonTileDirecting(true); });
    ForEachTile(_buildingTileListInLine, [](InGameTile& tile) { tile.SummonTileDirectingOFF(); });
}

// Building tiles are found through the keys of _tileListInLine, so a line has to be in that map
// for its building tiles to go dark.
void NormalBattleFieldRoot::SummonTileDirectingClear() {
    for (const auto& [line, tiles] : _tileListInLine) {
        for (const auto& tile : tiles)
            if (tile) tile->SummonTileDirectingOFF();
        if (auto it = _buildingTileListInLine.find(line); it != _buildingTileListInLine.end())
            for (const auto& tile : it->second)
                if (tile) tile->SummonTileDirectingOFF();
    }
    _isCheckSummonTileDirecting = false;
}

// Asks whether the card, once placed on attackerLine, could attack an object already on the field.
// Only kind and line are judged; the distance is left to the caller.
bool NormalBattleFieldRoot::IsAttackableTargetFromTarget(const TableCardData* attackerCardData,
                                                         const TableUnitData* attackerUnitData, LineType attackerLine,
                                                         const InGameObjDataBase* target) {
    if (!attackerCardData || !attackerUnitData || !target) return false;
    const TableUnitData* targetRow = target->tableUnitData();
    // NONE puts no limit on what may be hit. Any other flying type must match exactly, and then a
    // target without a table row fails.
    if (attackerUnitData->attackPossibleFlyingType() != FlyingType::NONE &&
        (!targetRow || attackerUnitData->attackPossibleFlyingType() != targetRow->flyingType()))
        return false;
    if (!HoldsSummonType(attackerUnitData->attackPossibleSummonTypeList(), target->summonType())) return false;
    return ReachesLine(target->summonType() == UnitSummonType::Building, attackerCardData->unitSummonType(),
                       static_cast<int>(attackerLine), static_cast<int>(target->curLine()));
}

// The same question turned round: the standing object attacks and the card is its target. Both
// rows must be there, so a caller can pass on the null that FirstUnit gives for a card without
// units and get false.
bool NormalBattleFieldRoot::IsAttackableTargetFromAttacker(const InGameObjDataBase* attacker,
                                                           const TableCardData* targetCardData,
                                                           const TableUnitData* targetUnitData, LineType targetLine) {
    if (!attacker || !targetCardData || !targetUnitData) return false;
    const TableUnitData* attackerRow = attacker->tableUnitData();
    if (!attackerRow) return false;
    if (attackerRow->attackPossibleFlyingType() != FlyingType::NONE &&
        attackerRow->attackPossibleFlyingType() != targetUnitData->flyingType())
        return false;
    if (!HoldsSummonType(attackerRow->attackPossibleSummonTypeList(), targetCardData->unitSummonType())) return false;
    return ReachesLine(targetCardData->unitSummonType() == UnitSummonType::Building, attacker->summonType(),
                       static_cast<int>(attacker->curLine()), static_cast<int>(targetLine));
}

int NormalBattleFieldRoot::TilePosition(const InGameTile& tile) {
    // Brings a tile to the whole-number scale in which objects keep curPositionX, so the two can
    // be subtracted: a local x of 2.5 becomes 2500. The cast cuts off any fraction.
    return static_cast<int>(tile.gameObject().localPosition().x * 1000.0f);
}

// Marks the enemies that could attack the card if it landed on this tile, and takes the mark from
// those that no longer could. The list remembers who is marked, so effects are switched only on a
// change. Spells leave no unit to attack and are skipped.
void NormalBattleFieldRoot::CheckEnemiesAttackPossibleMarkOnUnits(const TableCardData& card, const InGameTile& tile) {
    if (card.unitSummonType() == UnitSummonType::Spell) return;
    BattleManagerBase* manager = CurrentManager();
    const TableUnitData* row = FirstUnit(card);
    if (!manager) return;
    const int a = TilePosition(tile);
    for (const auto& [seqNo, summon] : manager->fieldUnitList()) {
        auto* object = dynamic_cast<InGameObjDataBase*>(summon.get());
        if (!object || object->isAlly() || !IsLive(*object)) continue;
        const int d = std::abs(a - object->curPositionX());
        // An enemy needs a fitting target type, some attack reach, and a tracking reach that
        // covers the distance. With the tile at 2500 and a tracking reach of 3000, an enemy at
        // 5000 is marked (2500 away) and one at 6000 is not (3500 away).
        if (IsAttackableTargetFromAttacker(object, &card, row, tile.lineType()) && object->attackMaxReach() > 0 &&
            object->trackingReach() >= d) {
            KrovObjControllerBase* view = ObjView(seqNo);
            if (!view) {
                Debug::LogWarning(
                    "[NormalBattleField] isAttackable. CheckEnemiesAttackPosibleMarkOnUnits, attackerController is null.");
                // The enemy is not listed without a view, so the next call tries again.
                continue;
            }
            if (IsListed(_enemiesAttackPossibleUnitList, seqNo)) continue;
            view->SetActiveAttackPossibleMark(true);
            view->SetColorBlink(true, BlinkColorType::Red);
            _enemiesAttackPossibleUnitList.push_back(seqNo);
        } else if (IsListed(_enemiesAttackPossibleUnitList, seqNo)) {
            if (KrovObjControllerBase* view = ObjView(seqNo)) {
                view->SetActiveAttackPossibleMark(false);
                view->SetColorBlink(false, BlinkColorType::Red);
            } else {
                Debug::LogWarning(
                    "[NormalBattleField] !isAttackable. CheckEnemiesAttackPosibleMarkOnUnits, attackerController is null.");
            }
            // The number leaves the list even if its view is gone; otherwise the object would go
            // on counting as marked.
            Unlist(_enemiesAttackPossibleUnitList, seqNo);
        }
    }
}

// Marks the objects inside the card's own range. The row's activation type picks enemies or
// allies, and NONE switches the marks off altogether.
void NormalBattleFieldRoot::CheckSummonUnitAttackRangeInTargetUnits(const TableCardData& card, const InGameTile& tile) {
    const SummonRangeActivateType type = card.summonRangeActivateType();
    BattleManagerBase* manager = CurrentManager();
    if (type == SummonRangeActivateType::NONE || !manager) return;
    const TableUnitData* row = FirstUnit(card);
    const float range = card.summonRangeValue();
    const int tileSpan = StageManager::instance().convertTileSize();
    const float t = static_cast<float>(tileSpan);
    const int a = TilePosition(tile);
    const auto summonType = card.unitSummonType();
    for (const auto& [seqNo, summon] : manager->fieldUnitList()) {
        auto* object = dynamic_cast<InGameObjDataBase*>(summon.get());
        if (!object || !IsLive(*object)) continue;
        if (type == SummonRangeActivateType::EnemyActivate && object->isAlly()) continue;
        if (type == SummonRangeActivateType::AllyActivate && !object->isAlly()) continue;
        const int p = object->curPositionX();
        const int h = object->hitRange();
        // Stays false when the card cannot attack the object at all, which sends an object marked
        // earlier into the branch that removes its mark.
        bool inRange = false;
        if (IsAttackableTargetFromTarget(&card, row, tile.lineType(), object)) {
            if (summonType == UnitSummonType::Building && row && row->createType() == UnitCreateType::BuildingZephrane) {
                const int r = static_cast<int>(range * t);
                inRange = h < 1 ? p - a + static_cast<int>(t * 0.5f) <= r : (p - h - a <= r || p + h - a <= r);
            } else if (summonType == UnitSummonType::Spell) {
                const int w = static_cast<int>((range + QVConst::SPELL_STRIKE_RANGE_ADD_VALUE) * 0.5f * t);
                // A target counts when either of its edges lies in the struck span. With the tile
                // at 5000 and w at 1500 the span is 3500 to 6500, so a target at 7000 with a hit
                // range of 600 is in, its near edge being at 6400.
                inRange = (p - h >= a - w && p - h <= a + w) || (p + h >= a - w && p + h <= a + w);
            } else {
                // The range is a full width in tiles, so half of it lies on each side: a range of
                // 4 with a tile span of 1000 gives 2000.
                const int r = static_cast<int>(range * 0.5f * t);
                // A building's middle lies half a tile to the left of its tile, as in HandleDrag,
                // and the added half tile allows for that when the target has no hit range. For a
                // tile at 5000 and a span of 1000 the middle is 4500, so a target at 6400 is 1900
                // away and within 2000. With a hit range, either edge of the target may be the one
                // in reach.
                if (summonType == UnitSummonType::Building)
                    inRange = h < 1 ? std::abs(p - a + static_cast<int>(t * 0.5f)) <= r
                                    : (std::abs(p - a - h) <= r || std::abs(p - a + h) <= r);
                else
                    inRange = h < 1 ? std::abs(p - a) <= r : (std::abs(p - a - h) <= r || std::abs(p - a + h) <= r);
            }
        }
        const bool listed = IsListed(_summonUnitAttackRangeInTargetList, seqNo);
        if (inRange && !listed) {
            // The number is stored only when a view took the mark, so an object without one is
            // tried again on the next call.
            if (KrovObjControllerBase* view = ObjView(seqNo)) {
                view->SetActiveSummonUnitAttackRangeIn(true);
                _summonUnitAttackRangeInTargetList.push_back(seqNo);
            }
        } else if (!inRange && listed) {
            if (KrovObjControllerBase* view = ObjView(seqNo)) view->SetActiveSummonUnitAttackRangeIn(false);
            Unlist(_summonUnitAttackRangeInTargetList, seqNo);
        }
    }
}

// Picks one partner for the dragged unit, the nearest ally on the same line for which the fusion
// table has an entry, and lights the mark on it and on the ghost.
void NormalBattleFieldRoot::CheckFusionPossibleMarkOnUnits(const TableCardData& card, const InGameTile& tile) {
    BattleManagerBase* manager = CurrentManager();
    const TableUnitData* source = FirstUnit(card);
    using Manager = TableCustomDataManager;
    const auto fusions = Manager::GetTableCustomData<Manager::FusionData>(Manager::kFusionTableData);
    // Nothing can be chosen: the marks of an earlier frame go all the same.
    if (!manager || !source || !fusions) {
        _isResetFusionPossibleUnitMark = true;
        return;
    }
    const int a = TilePosition(tile);
    const int tileSpan = StageManager::instance().convertTileSize();
    const auto allies = StorageBattle::instance().alliesTeamDirection();
    // Starting from the largest int lets the first candidate in reach win, and the strict
    // comparison below keeps the earlier of two at equal distance.
    int best = 2147483647;
    uint64_t chosenSeq = 0;
    KrovObjControllerBase* chosen = nullptr;
    for (const auto& [seqNo, summon] : manager->fieldUnitList()) {
        auto* object = dynamic_cast<InGameObjDataBase*>(summon.get());
        const TableUnitData* row = object ? object->tableUnitData() : nullptr;
        // Units already taken up by a fusion, as base or as target, are passed over in the same
        // way as units entering or leaving the field, so they are not offered a second time.
        if (!row || object->summonType() != UnitSummonType::Unit ||
            row->fusionActiveType() != FusionActiveType::FusionDefault || object->teamDirection() != allies ||
            object->curLine() != tile.lineType() || object->state() == UnitState::PreSummoning ||
            static_cast<int>(object->state()) > static_cast<int>(UnitState::SpecialState) ||
            object->GetAfterHP() < 1 || object->destroyType() == Protocol::DestroyType::FUSION_BASE ||
            object->destroyType() == Protocol::DestroyType::FUSION_TARGET)
            continue;
        const TableFusionTableData* fusion = fusions->GetSourceUnitToPossibleFusionTableData(source->no(), row->no());
        if (!fusion) continue;
        const int d = std::abs(a - object->curPositionX());
        // With a tile span of 1000 and a fusion range of 2, the limit is 2000: candidates at 1800
        // and 700 both qualify and the one at 700 wins. The span is widened to 64 bits before the
        // multiplication.
        if (d < best && static_cast<int64_t>(d) <= static_cast<int64_t>(tileSpan) * fusion->fusionRanage()) {
            chosen = ObjView(seqNo);
            chosenSeq = seqNo;
            best = d;
        }
    }
    if (!chosen) {
        _isResetFusionPossibleUnitMark = true;
        return;
    }
    // The reset flag raised earlier in this frame is left up on purpose of this return: the next
    // frame empties the list and the mark is set afresh, which also removes a former partner still
    // listed beside the new one.
    if (IsListed(_fusionPossibleUnitList, chosenSeq)) return;
    _isResetFusionPossibleUnitMark = false;
    SetActiveSummonUnitFusionPossible(true);
    chosen->SetActiveFusionPossibleMark(true);
    _fusionPossibleUnitList.push_back(chosenSeq);
}

// A number whose view has gone is simply dropped with the rest. Lowering the flag at the end keeps
// the work from being repeated until a new request.
void NormalBattleFieldRoot::ResetEnemiesAttackPossibleUnitList() {
    for (uint64_t seqNo : _enemiesAttackPossibleUnitList)
        if (KrovObjControllerBase* view = ObjView(seqNo)) {
            view->SetActiveAttackPossibleMark(false);
            view->SetColorBlink(false, BlinkColorType::Red);
        }
    _enemiesAttackPossibleUnitList.clear();
    _isResetEnemiesAttackPossibleUnitMark = false;
}

// The list is emptied only after the loop has used it to find the views, since nothing else
// records which objects carry this mark.
void NormalBattleFieldRoot::ResetSummonUnitAttackRangeInTargetList() {
    for (uint64_t seqNo : _summonUnitAttackRangeInTargetList)
        if (KrovObjControllerBase* view = ObjView(seqNo)) view->SetActiveSummonUnitAttackRangeIn(false);
    _summonUnitAttackRangeInTargetList.clear();
    _isResetSummonUnitAttackRangeInTargetList = false;
}

// Covers the units on the field only. The mark on the ghost is put out by the
// SetActiveSummonUnitFusionPossible call that follows in UpdateDrawCard.
void NormalBattleFieldRoot::ResetFusionPossibleUnitList() {
    for (uint64_t seqNo : _fusionPossibleUnitList)
        if (KrovObjControllerBase* view = ObjView(seqNo)) view->SetActiveFusionPossibleMark(false);
    _fusionPossibleUnitList.clear();
    _isResetFusionPossibleUnitMark = false;
}

// Compares each mark with the wanted state first, so repeated calls from frame to frame switch a
// mark only when it really changes.
void NormalBattleFieldRoot::SetActiveSummonUnitFusionPossible(bool isActive) {
    for (const auto& view : _summonUnitControllerList)
        if (view && view->fusionPossibleMark() && view->fusionPossibleMark()->activeSelf() != isActive)
            view->SetActiveFusionPossibleMark(isActive);
}

void NormalBattleFieldRoot::SetActiveSummonUnitAttackPossible(bool isActive) {
    for (const auto& view : _summonUnitControllerList) {
        if (!view) continue;
        if (!view->attackPossibleMark()) {
            Debug::LogWarning("[NormalBattleFiledRoot] SetActiveSummonUnitAttackPossible is null.");
            continue;
        }
        if (view->attackPossibleMark()->activeSelf() != isActive) view->SetActiveAttackPossibleMark(isActive);
    }
}

// The selection lives in the manager, not in this class. Passing null empties the hand, and
// without a manager the call has no effect.
void NormalBattleFieldRoot::SetSelectedCard(std::shared_ptr<CardData> card) {
    if (BattleManagerBase* manager = CurrentManager()) manager->setSelectedCardData(std::move(card));
}

// The controller list points at views of the ghost's units, so the two are cleared together;
// otherwise the next drag would add its views behind stale ones. Callers that are finished with
// the card also clear the ghost's table data.
void NormalBattleFieldRoot::ClearSummonGhost() {
    _summonUnitGhostInfo.ClearUnits();
    _summonUnitControllerList.clear();
}

// True when UpdateDrawCard would have no work. A reservation alone makes it false, since mana may
// reach the cost in any frame. The flag for the ghost's attack mark can be left out: it acts on
// the controller list, which IsSummonGhostCleared requires to be empty.
bool NormalBattleFieldRoot::HasNothingToDraw(const BattleManagerBase& manager) const {
    return !_reservationUnitCardData && !_isResetEnemiesAttackPossibleUnitMark && !_isResetSummonUnitAttackRangeInTargetList &&
           !_isResetFusionPossibleUnitMark && !HoldsACard(manager) && IsSummonGhostCleared();
}

// Includes the table row and the tile highlight, because UpdateDrawCard clears both in its branch
// for an empty hand and must not return early while either remains.
bool NormalBattleFieldRoot::IsSummonGhostCleared() const {
    return _summonUnitGhostInfo.isCleared() && !_summonUnitGhostInfo.cardTableData() && !_isCheckSummonTileDirecting &&
           _summonUnitControllerList.empty();
}

// Only asks for the clearing; the marks disappear when UpdateDrawCard next reads the flags.
void NormalBattleFieldRoot::RaiseMarkResets() {
    _isResetEnemiesAttackPossibleUnitMark = true;
    _isResetSummonUnitAttackRangeInTargetList = true;
    _isResetSummonUnitAttackPossibleMark = true;
}

void NormalBattleFieldRoot::ShowRefusalToast() {
    // Message and sound are held back together until the cooldown has passed, so repeated refused
    // drops stay silent. The clock restarts only when a toast is really shown.
    if (_checkToastMessageRestartTime < TOASTMESSAGE_RESTART_COOLTIME) return;
    ToastMessage::SetMessage(TableContentsClientError::GetMessageText(33), 0.75f, 0);
    ResourceLoader::PlayEffectSoundFullPath("effectsound/ingame_not_summon_sound", true, 1, 0, 0, 1);
    _checkToastMessageRestartTime = 0;
}

// The order of the steps matters: old marks are cleared, then a reservation that can now be paid
// takes precedence, and only then does the card in hand follow the touch.
void NormalBattleFieldRoot::UpdateDrawCard(BattleManagerBase& manager) {
    // A button of the interface handling its event takes the touch.
    if (engine::UIButton::current()) {
        ClearSummonGhost();
        return;
    }
    BattleFieldInterface* ui = Interface();

    // These flags come from an earlier frame. They are handled ahead of the returns for an empty
    // hand and an open menu, so marks do not outlive the card that caused them.
    if (_isResetEnemiesAttackPossibleUnitMark) ResetEnemiesAttackPossibleUnitList();
    if (_isResetSummonUnitAttackRangeInTargetList) ResetSummonUnitAttackRangeInTargetList();
    if (_isResetSummonUnitAttackPossibleMark) SetActiveSummonUnitAttackPossible(false);
    if (_isResetFusionPossibleUnitMark) {
        ResetFusionPossibleUnitList();
        SetActiveSummonUnitFusionPossible(false);
    }

    // A reservation for a cost of 5 waits at 4.9 mana and goes out at 5.
    if (_reservationUnitCardData && _reservationUnitCardData->cardTableData() &&
        MyMana() >= static_cast<float>(_reservationUnitCardData->cardTableData()->summonCost())) {
        engine::GameObject* uiRoot = GetInGameUIRoot();
        const auto& selected = manager.selectedCardData();
        if (selected && selected->cardNo() != _reservationUnitCardData->cardNo() && ui)
            ui->SetCardPositionToZero(uiRoot, *selected);
        // SummonSelectedCard reads the manager's selection and _curSelectedTile, so both must be
        // switched to the reservation before it is called. A different card held at this moment
        // has just been put back in its place.
        SetSelectedCard(_reservationUnitCardData);
        _curSelectedTile = _reservationTile;
        if (ui) ui->ReservationSummon(uiRoot, *_reservationUnitCardData);
        _summonWaitUnitCardData = _reservationUnitCardData;
        _summonWaitUnitGhostInfo.SetUnit(*_summonWaitUnitCardData);
        _summonWaitUnitGhostInfo.CreateUnits();
        _summonWaitUnitGhostInfo.SetUnitsColor(kAffordable);
        _summonWaitUnitGhostInfo.SetPosition(_reservationUnitGhostInfo.unitGhostInfoPosition());
        SummonSelectedCard();
        // Only the drag ghost goes here. The reservation stays set until the placement succeeds or
        // fails, so this branch can be entered again in the frames between.
        ClearSummonGhost();
        return;
    }
    // Most frames have no card in hand and nothing of the ghost left to
    // clear, with the menu open or not: they end without asking for it.
    if (!HoldsACard(manager) && IsSummonGhostCleared()) return;
    if (ui && ui->IsEmoticonMenuOpen(GetInGameUIRoot())) {
        ClearSummonGhost();
        return;
    }
    // A copy, so the card stays alive through this frame even if a release empties the manager's
    // selection.
    const std::shared_ptr<CardData> selected = manager.selectedCardData();
    const TableCardData* selectedRow = selected ? selected->cardTableData() : nullptr;
    if (!selectedRow) {
        if (_summonUnitGhostInfo.cardTableData()) {
            ClearSummonGhost();
            _summonUnitGhostInfo.ClearUnitTableData();
        }
        if (_isCheckSummonTileDirecting) SummonTileDirectingClear();
        return;
    }
    // The ghost is set up again only when the table number changes, so one drag keeps its units
    // from frame to frame.
    if (!_summonUnitGhostInfo.cardTableData() || _summonUnitGhostInfo.cardTableData()->no() != selected->tableNo())
        _summonUnitGhostInfo.SetUnit(*selected);
    const TableCardData& card = _summonUnitGhostInfo.cardTableData() ? *_summonUnitGhostInfo.cardTableData() : *selectedRow;

    const float tileSize = static_cast<float>(StageManager::instance().tileSize());
    engine::Vec3 offset{};
    // The pick offset for buildings grows with the screen ratio: for a tile size of 100 it is {50,
    // 50, 0} at ratio 1 and {62.5, 62.5, 0} at 1.25. Other cards are picked with no offset.
    if (card.unitSummonType() == UnitSummonType::Building)
        offset = {_pickingRatio * tileSize * 0.5f, _pickingRatio * 50, 0};
    // All resets are requested in advance, and HandleDrag withdraws those whose marks it has just
    // brought up to date. Whatever is not renewed in this frame is cleared in the next.
    _isResetEnemiesAttackPossibleUnitMark = _isResetSummonUnitAttackRangeInTargetList = true;
    _isResetSummonUnitAttackPossibleMark = _isResetFusionPossibleUnitMark = true;

    engine::GameObject* hit = nullptr;
    engine::Vec3 hitPoint{};
    const MouseState state = _objectPicker ? _objectPicker->UpdatePickerFrame(hit, offset, hitPoint) : MouseState::NONE;
    const float mana = MyMana();
    bool goOn = true;
    if (state == MouseState::DOWN) HandleDrag(hit, hitPoint, card, mana);
    else if (state == MouseState::UP) goOn = HandleRelease(manager, hit, card, mana);
    // False comes back only when the card dropped is the one already reserved; the tile highlight
    // is then left as it is for this frame.
    if (!goOn) return;

    if (_isSummonTileDirectingOn) CheckSetSummonTileDirecting();
    else if (_isCheckSummonTileDirecting) SummonTileDirectingClear();
}

void NormalBattleFieldRoot::HandleDrag(engine::GameObject* hit, engine::Vec3 hitPoint, const TableCardData& card,
                                       float mana) {
    const UnitSummonType summonType = card.unitSummonType();
    const bool hasMarks = summonType == UnitSummonType::Unit || summonType == UnitSummonType::Building;
    // Units and their views are collected once, on the first frame of a drag, so the controller
    // list stays in step with the ghost. Spells get no entries, as they carry no marks.
    if (!_summonUnitGhostInfo.hasUnits()) {
        _summonUnitGhostInfo.CreateUnits();
        if (hasMarks)
            for (const auto& directing : _summonUnitGhostInfo.unitList())
                if (KrovObjControllerBase* objView =
                        directing ? directing->gameObject().GetComponent<KrovObjControllerBase>() : nullptr)
                    _summonUnitControllerList.emplace_back(objView);
    }
    _summonUnitGhostInfo.SetUnitsActive(true);
    if (summonType == UnitSummonType::Unit) _summonUnitGhostInfo.ActiveUnitSummonGrid();
    // The mana tint goes on first and a refused place paints over it below, so refusal wins over a
    // shortage of mana.
    _summonUnitGhostInfo.SetUnitsColor(mana >= static_cast<float>(card.summonCost()) ? kAffordable : kShortOfMana);

    const float tileSize = static_cast<float>(StageManager::instance().tileSize());
    const engine::Vec3 buildingShift{-tileSize * 0.5f, 0, -_buildingPosOffset};
    const bool isBuilding = summonType == UnitSummonType::Building;
    // Over a tile the ghost snaps to it; over the back or hand collider, or over nothing, it
    // follows the touch and shows as refused. A hit with some other tag leaves the ghost where it
    // was, with its mana tint.
    if (hit && hit->CompareTag(TILE_TAG)) {
        InGameTile* tile = hit->GetComponent<InGameTile>();
        _summonUnitGhostInfo.SetPosition(hit->position());
        if (isBuilding) {
            // Bottom cannot take a building, so the ghost follows the touch point there and does
            // not snap to the tile.
            if (tile && tile->lineType() == LineType::Bottom) _summonUnitGhostInfo.SetPosition(hitPoint);
            _summonUnitGhostInfo.AdjustPosition(buildingShift);
        }
        if (!tile || IsRefusedTile(card, *tile)) {
            _summonUnitGhostInfo.SetUnitsColor(kNotAllowed);
        } else {
            // Lowering the flag keeps this frame's marks, which the check itself adds and removes
            // one by one. The fusion flag is not touched here, because
            // CheckFusionPossibleMarkOnUnits decides about it.
            _isResetEnemiesAttackPossibleUnitMark = false;
            CheckEnemiesAttackPossibleMarkOnUnits(card, *tile);
            _isResetSummonUnitAttackRangeInTargetList = false;
            CheckSummonUnitAttackRangeInTargetUnits(card, *tile);
            CheckFusionPossibleMarkOnUnits(card, *tile);
        }
    } else if (hit && (hit->CompareTag(BACK_COLLIDER_TAG) || hit->CompareTag(HAND_COLLIDER_TAG))) {
        _summonUnitGhostInfo.SetUnitsColor(kNotAllowed);
        _summonUnitGhostInfo.SetPosition(hitPoint);
        if (isBuilding) _summonUnitGhostInfo.AdjustPosition(buildingShift);
    } else if (!hit) {
        _summonUnitGhostInfo.SetUnitsColor(kNotAllowed);
        _summonUnitGhostInfo.SetPosition(hitPoint);
    }
    // Set on each drag frame whatever was hit, so the allowed tiles stay lit while the ghost is
    // over a refused place.
    _isSummonTileDirectingOn = true;
}

// Settles the drop and returns false only for a card that is already reserved. With a cost of 5
// and a reservation allowance of 1, mana of 5 or more summons, 4.2 reserves, and 4 or less brings
// the toast about mana.
bool NormalBattleFieldRoot::HandleRelease(BattleManagerBase& manager, engine::GameObject* hit, const TableCardData& card,
                                          float mana) {
    BattleFieldInterface* ui = Interface();
    engine::GameObject* uiRoot = GetInGameUIRoot();
    InGameTile* tile = hit && hit->CompareTag(TILE_TAG) ? hit->GetComponent<InGameTile>() : nullptr;
    // A drop away from the tiles is no refusal: no toast is shown, and the card stays selected for
    // another try.
    if (!tile) {
        if (!hit || hit->CompareTag(BACK_COLLIDER_TAG)) RaiseMarkResets();
        ClearSummonGhost();
        return true;
    }
    _curSelectedTile = tile;
    // Not null at this point, since UpdateDrawCard returns earlier when the hand has no card row.
    // The copy is needed because the reservation branch empties the manager's selection.
    const std::shared_ptr<CardData> selected = manager.selectedCardData();
    const float cost = static_cast<float>(card.summonCost());
    float reservationCost = 0;
    // Without the table row the allowance is 0, and then nothing can be reserved: mana above the
    // cost has already taken the summon branch.
    if (const TableInitTableData* init = TableInitTable::GetData(1)) reservationCost = init->cardSummonReservationCost();

    // The additional check can let a card through on a tile that the ordinary rules refuse.
    if (IsRefusedTile(card, *tile) && !DropAbleAdditionalConditionCheck()) {
        RaiseMarkResets();
        ShowRefusalToast();
    } else if (mana >= cost) {
        if (_reservationUnitCardData && _reservationUnitCardData->cardNo() != selected->cardNo() && ui)
            ui->ReservationCancel(uiRoot, *_reservationUnitCardData);
        CheckSummonMiddleLineWarning(card.unitSummonType(), tile->lineType());
        // The waiting ghost has to be ready before SummonSelectedCard, which may finish the
        // placement and clear it. Built afterwards, it would be left standing on the field. It
        // takes its position from the drag ghost, which is removed at the end.
        _summonWaitUnitCardData = selected;
        _summonWaitUnitGhostInfo.SetUnit(*selected);
        _summonWaitUnitGhostInfo.CreateUnits();
        _summonWaitUnitGhostInfo.SetUnitsColor(kAffordable);
        _summonWaitUnitGhostInfo.SetPosition(_summonUnitGhostInfo.unitGhostInfoPosition());
        SummonSelectedCard();
    } else if (mana > cost - reservationCost) {
        if (_reservationUnitCardData) {
            // Dropping the reserved card again changes nothing: the earlier reservation and its
            // tile stand, and only the drag ghost and its marks go.
            if (_reservationUnitCardData->cardNo() == selected->cardNo()) {
                for (const auto& view : _summonUnitControllerList)
                    if (view) {
                        view->SetActiveAttackPossibleMark(false);
                        view->SetActiveFusionPossibleMark(false);
                    }
                ClearSummonGhost();
                return false;
            }
            if (ui) ui->ReservationCancel(uiRoot, *_reservationUnitCardData);
        }
        CheckSummonMiddleLineWarning(card.unitSummonType(), tile->lineType());
        _reservationUnitCardData = selected;
        // A replaced reservation's ghost would keep the old card's units:
        // a ghost that holds units does not make new ones.
        _reservationUnitGhostInfo.ClearUnits();
        _reservationUnitGhostInfo.SetUnit(*selected);
        _reservationUnitGhostInfo.CreateUnits();
        _reservationUnitGhostInfo.SetUnitsColor(kShortOfMana);
        _reservationUnitGhostInfo.SetPosition(_summonUnitGhostInfo.unitGhostInfoPosition());
        // Kept apart from _curSelectedTile, which a later drop of another card overwrites while
        // this one still waits for mana.
        _reservationTile = _curSelectedTile;
        if (ui) ui->HideReservationCard(uiRoot, *selected);
        // The reserved card leaves the hand, so the branch for an empty hand in UpdateDrawCard
        // puts out the tile highlight in a later frame.
        SetSelectedCard(nullptr);
        _summonUnitGhostInfo.ClearUnitTableData();
    } else {
        RaiseMarkResets();
        ToastMessage::SetMessage(TableContentsClientError::GetMessageText(8), 0.75f, 0);
    }
    ClearSummonGhost();
    return true;
}

// Finishes a successful placement: the cost and the progress display appear at the tile, then the
// state of all three ghosts is dropped. It must run while the selection and _curSelectedTile are
// still set. If the tile is gone, the displays are skipped but the cleanup still happens.
void NormalBattleFieldRoot::UseCardAndDirection(int64_t unitSpawnTime) {
    BattleManagerBase* manager = CurrentManager();
    // A raw pointer into the manager's selection, not to be used once SetSelectedCard(nullptr) has
    // run below.
    const CardData* card = manager ? manager->selectedCardData().get() : nullptr;
    if (InGameTile* tile = _curSelectedTile.get()) {
        const TableCardData* row = card ? card->cardTableData() : nullptr;
        engine::Vec3 p = tile->gameObject().position();
        if (row && row->unitSummonType() == UnitSummonType::Building) {
            // The same shift as the building ghost had, so the displays appear where the ghost
            // stood.
            p.z -= _buildingPosOffset;
            p.x -= static_cast<float>(StageManager::instance().tileSize()) * 0.5f;
        }
        // The tile's place on the screen, as a point of the widget layer.
        if (engine::Camera* mapCamera = _mapMainCamera.get()) {
            // Viewport coordinates mean the same to both cameras, which is what carries the point
            // from the map to the widgets. The depth belongs to the map camera and is dropped.
            engine::Vec3 viewport = mapCamera->WorldToViewportPoint(p);
            viewport.z = 0;
            if (engine::Camera* uiCamera = _uiCamera.get()) p = uiCamera->ViewportToWorldPoint(viewport);
        }
        engine::GameObject* progressRoot = _progressUIRoot.get();
        // The displays are placed relative to the progress root, so the point is turned into its
        // local space. For a local y of 100 the cost appears at 150 and the progress at 120.
        const engine::Vec3 q = progressRoot ? progressRoot->InverseTransformPoint(p) : p;
        BattleFieldInterface* ui = Interface();
        if (ui && row && progressRoot) ui->ShowSummonCost(progressRoot, {q.x, q.y + 50, 0}, row->summonCost());
        ResourceLoader::PlayEffectSoundFullPath("effectsound/cost_use_sound", true, 1, 0, 0, 1);
        if (ui && row && progressRoot) ui->StartSummonProgress(progressRoot, {q.x, q.y + 20, 0}, unitSpawnTime, *row);
        Debug::Log("[NormalBattleFiledRoot] UseCardAndDirection, _curSelectedTile != null");
    }
    SetSelectedCard(nullptr);
    _summonUnitGhostInfo.ClearUnitTableData();
    ClearSummonGhost();
    _reservationUnitGhostInfo.ClearUnitTableData();
    _reservationUnitCardData.reset();
    _reservationUnitGhostInfo.ClearUnits();
    _summonWaitUnitGhostInfo.ClearUnitTableData();
    _summonWaitUnitCardData.reset();
    _summonWaitUnitGhostInfo.ClearUnits();
    _curSelectedTile.reset();
    _isSummonTileDirectingOn = false;
    Debug::Log("[NormalBattleFiledRoot] UseCardAndDirection");
    // Done with or without a tile, so that each finished request gives up its entry at the front
    // of the queue.
    if (manager) manager->RemoveRequestCardNoAtFirst();
}

// Places the card without waiting for a reply: the request has no callback, and its return value
// alone decides whether the card is used.
void NormalBattleFieldRoot::SummonOnClient() {
    BattleManagerBase* manager = CurrentManager();
    InGameTile* tile = _curSelectedTile.get();
    if (!manager || !manager->IsSummonRequestAble() || !tile) return;
    const auto card = manager->selectedCardData();
    if (!card || !manager->RequestSummon(tile->lineType(), tile->tileNo(), nullptr)) return;
    // The number has to be added first, because UseCardAndDirection removes the one at the front
    // of the queue.
    manager->AddRequestCardData(card->cardNo());
    // The spawn time is counted from the present play time: at 25,000,000 ticks the unit is due at
    // 35,000,000.
    UseCardAndDirection(manager->battleTimer().playTimeTicks() + 10'000'000);
}

// Unlike UseCardAndDirection, this leaves the manager's selection alone, so the card stays in hand
// after a failure. A reservation is given up too, and the caller has to take the request's card
// number off the queue.
void NormalBattleFieldRoot::SummonFailedDirection() {
    _summonUnitGhostInfo.ClearUnitTableData();
    _reservationUnitGhostInfo.ClearUnitTableData();
    _reservationUnitCardData.reset();
    _reservationUnitGhostInfo.ClearUnits();
    _summonWaitUnitGhostInfo.ClearUnitTableData();
    _summonWaitUnitCardData.reset();
    _summonWaitUnitGhostInfo.ClearUnits();
    _curSelectedTile.reset();
    _isSummonTileDirectingOn = false;
}

}  // namespace krov
