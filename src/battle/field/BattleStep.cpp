// The parts of a simulation step that every battle manager shares. Two
// clients of a battle and its replay run the same steps from the same
// spawns, so the order of every walk and every piece of arithmetic is fixed.

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "battle/field/BattleManagerBase.h"
#include "battle/field/BattleReport.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/LogText.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"

namespace krov {

namespace {

// Play-log positions and tiles are written in the right-hand player's frame.
bool LogsMirror() { return StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_LEFT; }

// The tile lines go to the play log of a reporter build: built only where a play log is kept.
bool WritesTileLog() { return Debug::KeepsPlayLog() && QVConfigHandler::instance().IsReporterOn(); }

// Gives NONE_TD for an unknown user or one without in-game data, so a tile change carrying such a
// user number writes the tile as unowned.
Protocol::TeamDirection SideOf(uint64_t userNo) {
    const auto user = StorageBattle::instance().GetUserData(userNo);
    const InGameUserData* side = user ? user->inGameUserData().get() : nullptr;
    return side ? side->teamDirection() : Protocol::TeamDirection::NONE_TD;
}

}  // namespace

// Spends the time gathered in _addedDeltaTimeTicks in steps of one fixed length and leaves the
// remainder for a later call. With a step of 100, 250 gathered and a playTime of 1000, steps end
// at 850 and 950 and 50 stays. The comparison is strict, so exactly one step's worth of time still
// waits.
void BattleManagerBase::RunLocalSteps(int64_t playTime, bool stopsAtTheEnd) {
    bool stepped = false;
    // With stopsAtTheEnd the play state is read again before each step, so a battle that leaves
    // PLAYING during a backlog runs no further steps from it.
    while (_addedDeltaTimeTicks > _frameAsyncTicks && (!stopsAtTheEnd || _playState == PlayState::PLAYING)) {
        _addedDeltaTimeTicks -= _frameAsyncTicks;
        // Taken after the subtraction: what is still unspent lies ahead of this step, so playTime
        // less that rest is the moment the step ends.
        const int64_t stepEnd = playTime - _addedDeltaTimeTicks;
        UpdateBattleData(_frameAsyncTicks, stepEnd, false);
        // Most steps have no tile change queued.
        if (!_tileChangeCallbackList.empty()) UpdateTileChangeCallbackList(stepEnd);
        stepped = true;
    }
    // Views are made once after the whole backlog, so the limit in InstantiateUnits holds per
    // call, however many steps were caught up.
    if (stepped) InstantiateUnits();
}

// Every step of the battle: flattened, the tile checks of walking objects inline.
[[gnu::flatten]] void BattleManagerBase::UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool) {
    // Both guardian counts and the removal list are rebuilt from nothing in each step; nothing
    // carries over from the step before.
    _removeUnitList.clear();
    _alliesGuardianCount = _enemiesGuardianCount = 0;
    const StorageBattle& battle = StorageBattle::instance();
    for (const auto& [seq, unit] : _fieldUnitList) {
        const UnitState state = unit->UpdateState(deltaTimeTicks, curTimeTicks);
        const bool spell = unit->summonType() == UnitSummonType::Spell;
        // Most objects of a step neither walk nor leave: the cast waits for those that do.
        if ((state == UnitState::Move || state == UnitState::SpecialMove) && !spell)
            if (InGameObjDataBase* obj = ObjDataOf(unit.get())) TileChangeLogic(*obj, curTimeTicks);
        // Leaving is decided by the numeric order of UnitState: a value above Warf takes the
        // object off the field. A state added to the enum must be placed on the right side of
        // Warf.
        if (ToInt(state) > ToInt(UnitState::Warf)) {
            _removeUnitList.push_back(seq);
            // Spells leave the field without DestroyUnit. The static cast rests on ObjDataOf
            // having just found this object to be an InGameObjDataBase.
            if (!spell && ObjDataOf(unit.get()))
                DestroyUnit(std::static_pointer_cast<InGameObjDataBase>(unit), curTimeTicks);
        }
        // A guardian that fell in this step still counts.
        if (unit->summonType() == UnitSummonType::Guardian) {
            // Sides are compared with the directions held by StorageBattle, so a guardian whose
            // direction matches neither side enters neither count.
            if (unit->teamDirection() == battle.alliesTeamDirection()) ++_alliesGuardianCount;
            if (unit->teamDirection() == battle.enemiesTeamDirection()) ++_enemiesGuardianCount;
        }
    }
    // Erased after the walk, because erasing an entry while the range loop stands on it would
    // invalidate the loop's iterator.
    for (const uint64_t seq : _removeUnitList) _fieldUnitList.erase(seq);
}

// Asks for the tile an object has just entered, after ruling out tiles that cannot or need not
// change. It does not write _tileList itself: the owner is set when UpdateTileChangeCallbackList
// applies a queued change.
void BattleManagerBase::TileChangeLogic(InGameObjDataBase& data, int64_t currentTimeTicks) {
    // Asked at every step of every walking object; few of those steps enter a new tile.
    if (!data.tileChanged()) return;
    const TableUnitData* row = data.tableUnitData();
    const int tile = data.curTileNo();
    // The negative check must come before the size checks below: they compare as int, so a tile of
    // -1 would pass them and index outside the line.
    if (!row || row->moveSpeed() <= 0 || tile < 0) return;
    const auto fixed = _fixedTileList.find(data.curLine());
    if (fixed == _fixedTileList.end() || tile >= static_cast<int>(fixed->second.size())) return;
    // A tile with an owner in the fixed list never gets a request from here, whichever side walks
    // onto it.
    if (fixed->second[tile] != Protocol::TeamDirection::NONE_TD) return;
    // A tile the object's side already owns needs no request. A line or tile absent from _tileList
    // does not end the method; the decision then falls to IsTileChangeAble.
    const auto current = _tileList.find(data.curLine());
    if (current != _tileList.end() && tile < static_cast<int>(current->second.size()) &&
        current->second[tile] == data.teamDirection())
        return;
    if (!IsTileChangeAble(data.curLine(), tile, data.teamDirection())) return;
    RequestTileChange(data.userNo(), data.curLine(), tile, data.teamDirection(), currentTimeTicks);
    if (WritesTileLog()) {
        // Mirroring touches the logged position alone; the request above has already gone out with
        // the object's own line and tile.
        const int x = LogsMirror() ? StageManager::instance().ConvertToEnemyPosition(data.curLine(), data.curPositionX())
                                   : data.curPositionX();
        LogText line;
        line << "RequestTileChange ChangeTimeTicks : " << currentTimeTicks << "\t Unit Seq : " << data.objSeqNo()
             << "\t UnitPositionX : " << x;
        Debug::LogSave(line.view());
    }
}

// Makes the objects of every queued record in queue order, then empties the queue. A played card
// whose time has already passed ends the walk at once: the timer stops, and either the caller's
// action or an error popup takes over. Both ways out return null.
std::shared_ptr<InGameObjDataBase> BattleManagerBase::UpdateUnitSpawnData(
    int64_t, int64_t curTimeTicks, bool isProcessResync, const std::function<void(int64_t)>& spawnTimeErrorAction) {
    // Spawns queued by objects during the walk are made in the same walk.
    for (size_t index = 0; index < _spawnList.size(); ++index) {
        // A copy, not a reference: SpawnObjects hands objects a callback that queues more spawns,
        // and a growing list could move its records while this one is still in use.
        const UnitSpawnData record = _spawnList[index];
        // Spawns of another type, or with a time below 1, are exempt from the lateness check. Were
        // the adjusting value 300, a card timed at 1000 would pass in a step at 700 and fail in
        // one at 701.
        if (record.spawnType() == UnitSpawnType::None && record.spawnTimeTicks() >= 1 &&
            record.spawnTimeTicks() - SPAWN_TIME_ADJUSTING_VALUE < curTimeTicks) {
            _battleTimer->EndTimer();
            if (spawnTimeErrorAction) {
                // The action is given the adjusted moment that was missed, the same value the
                // check compared, and not the record's raw spawn time.
                spawnTimeErrorAction(record.spawnTimeTicks() - SPAWN_TIME_ADJUSTING_VALUE);
                Debug::LogError("[BattleManagerBase] UpdateUnitSpawnData, unitSpawnData.spawnTimeTicks lower than "
                                "curTimeTicks. Processing spawnTimeErrorAction.");
            } else {
                GlobalMobileMessagePopup::OpenInGameExceptionPopup([this] { ChangeLoginScene(); },
                                                                   TableContentsClientError::GetMessageText(35));
                Debug::LogError("[BattleManagerBase] UpdateUnitSpawnData, unitSpawnData.spawnTimeTicks lower than "
                                "curTimeTicks");
            }
            return nullptr;
        }
        SpawnObjects(record, isProcessResync);
        UpdateDeckDataUserCard(record);
    }
    _spawnList.clear();
    return nullptr;
}

// Turns one record into field objects, one for each summon unit, and queues a view for each under
// the same sequence number. A unit that fails is skipped and the rest still land.
void BattleManagerBase::SpawnObjects(const UnitSpawnData& record, bool isProcessResync) {
    const auto& units = *record.summonUnitList();
    const int count = static_cast<int>(units.size());
    // Camps and other kinds leave this untouched, so a record without a Unit or Building reports
    // Spell to the effect callback. In a mixed record the last Unit or Building decides.
    UnitSummonType effectType = UnitSummonType::Spell;
    CardDifferentiateType differentiate = CardDifferentiateType::NONE;
    for (int i = 0; i < count; ++i) {
        const SummonUnit& unit = *units[static_cast<size_t>(i)];
        engine::Vec3 offset{};
        switch (unit.summonType()) {
            case UnitSummonType::Unit: {
                // The formation is picked by the size of the whole record, and the unit's index
                // picks the place in it. For three units, the second takes entry 1 of row 3; a
                // missing row or entry leaves the offset at zero.
                auto row = _formation.find(count);
                if (row != _formation.end() && i < static_cast<int>(row->second.size())) offset = row->second[i];
                effectType = UnitSummonType::Unit;
                break;
            }
            case UnitSummonType::Camp:
                offset = {static_cast<float>(StageManager::CAMP_POSITION_X_OFFSET_VALUE), 0, 0};
                break;
            case UnitSummonType::Building: effectType = UnitSummonType::Building; break;
            default: break;
        }
        differentiate = unit.cardDifferentiateType();
        auto object = CreateUnitData(_fieldUnitList, unit.seqNo(), record, i,
                                     StageManager::instance().convertTileSize(), static_cast<int>(offset.x),
                                     [this](const UnitSpawnData& spawn) { PushUnitSpawnData(spawn); });
        if (!object) continue;
        // On a repeated sequence number the object already on the field stays and the new one is
        // dropped, with no view queued for it.
        if (_fieldUnitList.count(unit.seqNo())) {
            Debug::LogErrorWithAdditionalData(
                "[BattleManagerBase] UpdateUnitSpawnData, fieldUnitList has unitSeqNo... objSeqNo : ",
                std::to_string(unit.seqNo()));
            continue;
        }
        _fieldUnitList.emplace(unit.seqNo(), object);
        const TableUnitData* row = object->tableUnitData();
        // An enemy's linked row replaces the row for the view's resource name alone; the object
        // keeps its own table data. A link that finds no row leaves the original in place.
        if (row && !object->isAlly() && row->enemyUnitLink() > 0)
            if (const TableUnitData* enemyRow = TableUnit::GetData(row->enemyUnitLink())) row = enemyRow;
        UnitCreatePack pack(row ? row->resourceName() : std::string(), count == 1, offset);
        // This copy has to come before the move below, which empties the pack. InstantiateUnits
        // drains the second dictionary and leaves this one alone.
        _allUnitCreatePackDataDictioanry.emplace(unit.seqNo(), pack);
        _instantiateUnitDataDictionary.emplace(unit.seqNo(), std::move(pack));
        // Card-wide work hangs on the first unit, so a card of three units is updated and reported
        // once. If that first unit was skipped above, neither happens for this record.
        if (i == 0) {
            UpdatedCard(record, object);
            if (BattleReport* report = BattleReport::Installed()) report->CardLanded(record);
        }
    }
    // The effect is shown once for the record, after its units, and a resync shows none. The
    // differentiate type passed is the one of the last unit in the list.
    if (!isProcessResync && _createSummonEffectObjCallback)
        _createSummonEffectObjCallback(StorageBattle::instance().IsAlly(record.userNo()), record.spawnType(),
                                       effectType, differentiate, record.lineType(), record.tileNo());
}

void BattleManagerBase::PushUnitSpawnData(uint64_t userNo, uint64_t unitNo, int cardTableNo, int64_t spawnTimeTicks,
                                          SummonUnitList summonUnitList, int cardLevel, LineType line,
                                          uint64_t linkUnitSeqNo, std::string summonSoundName,
                                          float summonSoundDelayTime, int tileId, UnitSpawnType spawnType,
                                          int positionX) {
    // The record's constructor takes the unit list before the spawn time, the reverse of this
    // method's own parameter order.
    PushUnitSpawnData(UnitSpawnData(userNo, unitNo, cardTableNo, std::move(summonUnitList), spawnTimeTicks, cardLevel,
                                    line, linkUnitSeqNo, std::move(summonSoundName), summonSoundDelayTime, tileId,
                                    spawnType, positionX));
}

// Tells the deck that one of its cards was used. Wave battles, spawns without a unit number and
// spawns of a type other than None leave the deck alone, as do a card or deck that cannot be
// found.
void BattleManagerBase::UpdateDeckDataUserCard(const UnitSpawnData& spawnData) {
    StorageBattle& battle = StorageBattle::instance();
    if (battle.battleMode() == BattleModeType::Wave || spawnData.unitNo() == 0 ||
        spawnData.spawnType() != UnitSpawnType::None)
        return;
    const auto card = battle.GetCardData(spawnData.userNo(), spawnData.unitNo());
    if (!card) return;
    if (const auto deck = battle.GetDeckData(spawnData.userNo())) deck->UseCard(*card);
}

void BattleManagerBase::UpdateTileChangeCallbackList(int64_t currentTimeTicks) {
    // Changes that are due leave the queue in one pass: those still waiting
    // close up in their order instead of each due one being erased alone.
    auto& queue = _tileChangeCallbackList;
    // Entries before this index are kept ones. With times 5, 20 and 8 at moment 10, the first and
    // last are applied, 20 moves to slot 0 and the tail is cut to leave one entry. A change timed
    // exactly at the current moment counts as due.
    size_t kept = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].changedTimeTicks() > currentTimeTicks) {
            if (kept != i) queue[kept] = std::move(queue[i]);
            ++kept;
            continue;
        }
        // Held in a local, so nothing below refers into the queue while the callback runs.
        const ChangeTilePack change = std::move(queue[i]);
        // The side is looked up when the change is applied, not when it was requested.
        const Protocol::TeamDirection owner = SideOf(change.userNo());
        auto& line = EditTiles()[change.lineType()];
        // A tile number outside the line writes nothing, yet the callback below is still told of
        // the change.
        if (change.tileNo() >= 0 && change.tileNo() < static_cast<int>(line.size())) line[change.tileNo()] = owner;
        if (_setChangedTileCallback) _setChangedTileCallback(change.lineType(), change.tileNo(), owner);
        if (WritesTileLog()) {
            const int tile = LogsMirror() ? StageManager::instance().ReverseTileNo(change.lineType(), change.tileNo())
                                          : change.tileNo();
            LogText text;
            text << "PlayTime : " << currentTimeTicks << "\tTileChange ChangeTimeTicks : " << change.changedTimeTicks()
                 << "\tOwnerUserNo : " << change.userNo() << "\tLine : " << EnumName(change.lineType())
                 << "\tTileNo : " << tile;
            Debug::LogSave(text.view());
        }
    }
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(kept), queue.end());
}

// Makes the views of waiting objects, at most INSTATIATE_UNIT_MAX_COUNT entries in a call. Were
// the limit 3 and 7 waiting, three calls would take 3, 3 and 1.
void BattleManagerBase::InstantiateUnits() {
    if (_instantiateUnitDataDictionary.empty()) return;
    _instatiateUnitRemoveList.clear();
    for (const auto& [seq, pack] : _instantiateUnitDataDictionary) {
        auto unit = _fieldUnitList.find(seq);
        // An object gone before its view was made gets none.
        if (unit != _fieldUnitList.end() && _createUnitObjCallback)
            _createUnitObjCallback(unit->second, pack.resourceName(), pack.offsetPos(), pack.isRandPosY());
        // Entries that got no view are listed too, so they leave the dictionary and count towards
        // the limit. Erasing waits until the walk is over.
        _instatiateUnitRemoveList.push_back(seq);
        if (static_cast<int>(_instatiateUnitRemoveList.size()) >= INSTATIATE_UNIT_MAX_COUNT) break;
    }
    for (const uint64_t seq : _instatiateUnitRemoveList) _instantiateUnitDataDictionary.erase(seq);
}

// Queues a card for an AI player; true means it was queued, and the objects are made when
// UpdateUnitSpawnData walks the queue. The type None makes the record subject to the lateness
// check there.
bool BattleManagerBase::RequsetAISummon(uint64_t userNo, LineType summonLine, int summonTileNo,
                                        const CardData* cardData, int64_t summonTimeTicks) {
    if (summonTileNo < 0 || summonLine == LineType::NONE || !cardData || !cardData->cardTableData()) return false;
    const TableCardData& row = *cardData->cardTableData();
    // The given tile is turned round within its line before it goes into the record, so callers
    // must pass the number as it was before that turn.
    const int tile = StageManager::instance().ReverseTileNo(summonLine, summonTileNo);
    const SummonUnitList units = MakeCardSummonUnits(row, cardData->level());
    const bool spell = row.unitSummonType() == UnitSummonType::Spell;
    PushUnitSpawnData(UnitSpawnData(userNo, cardData->cardNo(), cardData->tableNo(), units, summonTimeTicks,
                                    cardData->level(), summonLine, 0,
                                    spell ? row.startEffectSound() : row.startUnitSound(),
                                    spell ? row.startEffectDelayTime() : row.startUnitDelayTime(), tile,
                                    UnitSpawnType::None, 0));
    return true;
}

// Makes one unit for each link of the card and advances the caller's counter by as many. With
// three links and a counter of 40, the units get 40, 41 and 42 and the counter ends at 43, so the
// order of calls decides the numbers.
SummonUnitList BattleManagerBase::MakeCardSummonUnits(const TableCardData& row, int cardLevel, uint64_t& nextSeqNo) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    const auto& links = row.unitLinkList();
    for (size_t k = 0; k < links.size(); ++k) {
        // The mana and stat lists may be shorter than the link list; a link beyond their end takes
        // zero.
        const float mana = k < row.returnManaList().size() ? row.returnManaList()[k] : 0.0f;
        const int stat = k < row.unitLinkStatList().size() ? row.unitLinkStatList()[k] : 0;
        units->push_back(std::make_shared<SummonUnit>(nextSeqNo++, links[k], cardLevel,
                                                      row.unitSummonType(), row.cardDifferentiateType(),
                                                      row.summonCoolTime(), mana, stat));
    }
    return units;
}

// Queues a single unit that comes from no played card. The unit number of 0 keeps
// UpdateDeckDataUserCard from touching a deck for it.
void BattleManagerBase::CreateEtcUnit(uint64_t userNo, int cardTableNo, LineType line, int tileIdx,
                                      std::shared_ptr<SummonUnit> unit, int cardLevel) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::move(unit));
    PushUnitSpawnData(UnitSpawnData(userNo, 0, cardTableNo, units, UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS,
                                    cardLevel, line, 0, "", 0, tileIdx, UnitSpawnType::None, 0));
}

// Builds the owners of one line. Allied tiles count from its start and enemy tiles from its far
// end: with 5 tiles, allies {0, 1} and enemies {0}, tiles 0 and 1 are allied, 4 is the enemy's,
// and 2 and 3 have no owner. A tile claimed by both goes to the allies.
std::vector<Protocol::TeamDirection> BattleManagerBase::MakeTileState(int lineIdx, const std::vector<int>& alliesTiles,
                                                                      const std::vector<int>& enemiesTiles) {
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // The conditional yields a temporary vector, which this reference keeps alive to the end of
    // the method.
    const auto& counts = rule ? rule->tileCountList() : std::vector<int>{};
    // Without a rule, or with a line index outside its list, the count is 0 and the result is
    // empty.
    const int count = lineIdx >= 0 && lineIdx < static_cast<int>(counts.size()) ? counts[lineIdx] : 0;
    const StorageBattle& battle = StorageBattle::instance();
    const auto holds = [](const std::vector<int>& tiles, int tile) {
        return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
    };
    std::vector<Protocol::TeamDirection> owners;
    for (int i = 0; i < count; ++i) {
        if (holds(alliesTiles, i))
            owners.push_back(battle.alliesTeamDirection());
        else if (holds(enemiesTiles, count - 1 - i))
            owners.push_back(battle.enemiesTeamDirection());
        else
            owners.push_back(Protocol::TeamDirection::NONE_TD);
    }
    return owners;
}

}  // namespace krov
