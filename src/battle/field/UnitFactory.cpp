// The factory of field objects: the unit-creation type of a unit's row
// alone selects the model class.

#include <string>
#include <type_traits>

#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/units/UnitKinds.h"
#include "framework/Debug.h"
#include "framework/LogText.h"
#include "framework/enums/BattleEnums.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// Builds a kind from the one set of field-object arguments.
struct KindMaker {
    // The fields are filled by position in MakeUnitData's brace list, so their order here must
    // match that list. The two references mean a KindMaker must not outlive the call whose
    // arguments it borrows. Here it lives on the stack of MakeUnitData and is gone when that
    // returns.
    const FieldUnitList& fieldUnitList;
    uint64_t objSeqNo;
    const UnitSpawnData& data;
    int summonUnitIdx;
    int tileSize;
    int offsetPosX;

    // T names the model class, and KindArgs are the extra constructor arguments a kind takes after
    // the common ones. The fold compares each decayed extra type with the spawn delegate type, so
    // a delegate passed as a const reference still matches. With no extra arguments the fold is
    // false, and a MovingValueType does not match either, so those objects stay unmarked.
    template <class T, class... KindArgs>
    std::shared_ptr<InGameSummonDataBase> Make(KindArgs&&... kindArgs) const {
        // Create may hand back null, so the result is tested before it is marked. The extras are
        // forwarded last, after the six common values, and a kind's constructor has to take them
        // in that order.
        auto object = InGameSummonDataBase::Create<T>(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize,
                                                      offsetPosX, std::forward<KindArgs>(kindArgs)...);
        // The kinds that spawn are the kinds given the spawn delegate.
        if (object && (std::is_same_v<std::decay_t<KindArgs>, InGameSummonDataBase::UnitSpawnDelegate> || ...))
            object->SetMaySpawn();
        return object;
    }
};

// Maps one creation type to one model class. Passing the delegate in a case does two things: the
// object receives it, and Make marks the object as one that may spawn. A new kind that spawns
// therefore needs the delegate in its case, or it will be left unmarked.
std::shared_ptr<InGameSummonDataBase> MakeOfType(UnitCreateType type, const KindMaker& make,
                                                 const InGameSummonDataBase::UnitSpawnDelegate& spawnDelegate) {
    switch (type) {
        case UnitCreateType::UnitCommon: return make.Make<InGameUnitData>();
        case UnitCreateType::BuildingCommon: return make.Make<InGameBuildingData>();
        case UnitCreateType::SpellCommon: return make.Make<InGameRangeSpellData>();
        case UnitCreateType::CampCommon: return make.Make<InGameCampData>();
        case UnitCreateType::GuardCommon: return make.Make<InGameGuardData>();
        case UnitCreateType::UnitBarvolio: return make.Make<InGameUnitBarvolioData>();
        case UnitCreateType::UnitKestrand: return make.Make<InGameUnitKestrandData>();
        case UnitCreateType::UnitTobbrel: return make.Make<InGameUnitTobbrelData>();
        // The first case that hands over the delegate. Compare the plain cases above, whose
        // objects never reach SetMaySpawn in Make.
        case UnitCreateType::UnitPlimsy: return make.Make<InGameUnitPlimsyData>(spawnDelegate);
        case UnitCreateType::BuildingVelmorran: return make.Make<InGameBuildingVelmorranData>(spawnDelegate);
        case UnitCreateType::UnitThrenholt: return make.Make<InGameUnitThrenholtData>(spawnDelegate);
        case UnitCreateType::BuildingGrevlinTomb: return make.Make<InGameBuildingGrevlinTombData>(spawnDelegate);
        case UnitCreateType::BuildingPemblecotBarracks: return make.Make<InGameBuildingPemblecotBarracksData>(spawnDelegate);
        case UnitCreateType::UnitTavrishPup: return make.Make<InGameUnitTavrishPupData>();
        case UnitCreateType::UnitLedrowan: return make.Make<InGameUnitLedrowanData>();
        case UnitCreateType::UnitIsoveth: return make.Make<InGameUnitIsovethData>(spawnDelegate);
        case UnitCreateType::UnitDrubnik: return make.Make<InGameUnitDrubnikData>();
        case UnitCreateType::UnitGrevlin: return make.Make<InGameUnitGrevlinData>();
        case UnitCreateType::UnitWembrot: return make.Make<InGameUnitWembrotData>();
        case UnitCreateType::UnitPellavine: return make.Make<InGameUnitPellavineData>();
        case UnitCreateType::UnitVispera: return make.Make<InGameUnitVispera>();
        case UnitCreateType::UnitTindrel: return make.Make<InGameUnitTindrelData>();
        case UnitCreateType::UnitObrentaWarriorBM: return make.Make<InGameUnitObrentaWarriorBMData>(spawnDelegate);
        case UnitCreateType::UnitCallowmereWarriorMM: return make.Make<InGameUnitCallowmereWarriorMMData>();
        case UnitCreateType::UnitQuorvel: return make.Make<InGameUnitQuorvelData>();
        case UnitCreateType::UnitElwethra: return make.Make<InGameUnitElwethraData>();
        case UnitCreateType::FusionUnitAldermoss: return make.Make<InGameFusionUnitAldermossData>(spawnDelegate);
        case UnitCreateType::UnitHalvendorRugby: return make.Make<InGameUnitHalvendorRugbyData>();
        case UnitCreateType::UnitSaffronel: return make.Make<InGameUnitSaffronelData>();
        // Both moving-speed spells share one class, and the extra argument alone tells an increase
        // from a decrease.
        case UnitCreateType::SpellMovingSpeedIncreaseType: return make.Make<InGameMovingSpellData>(MovingValueType::Increase);
        case UnitCreateType::SpellMovingSpeedDecreaseType: return make.Make<InGameMovingSpellData>(MovingValueType::Decrease);
        case UnitCreateType::UnitMulvarro: return make.Make<InGameUnitMulvarroData>();
        case UnitCreateType::UnitTobrecht: return make.Make<InGameUnitTobrechtData>();
        case UnitCreateType::UnitQuimbly: return make.Make<InGameUnitQuimblyData>();
        case UnitCreateType::BuildingTavrishBarracks: return make.Make<InGameBuildingTavrishBarracksData>(spawnDelegate);
        case UnitCreateType::UnitGrisvaltKestrand: return make.Make<InGameUnitGrisvaltKestrandData>();
        case UnitCreateType::UnitHestmire: return make.Make<InGameUnitHestmireData>(spawnDelegate);
        case UnitCreateType::UnitUlvendry: return make.Make<InGameUnitUlvendryData>();
        case UnitCreateType::UnitGastrelle: return make.Make<InGameUnitGastrelleData>();
        case UnitCreateType::UnitTorvanek: return make.Make<InGameUnitTorvanekData>();
        case UnitCreateType::SpellBrunmantle: return make.Make<InGameSpellBrunmantleData>();
        case UnitCreateType::UnitSkorrath: return make.Make<InGameUnitSkorrathData>(spawnDelegate);
        case UnitCreateType::BuildingKelvaret: return make.Make<InGameBuildingKelvaretData>();
        case UnitCreateType::FusionUnitCommon: return make.Make<InGameFusionUnitData>(spawnDelegate);
        case UnitCreateType::FusionUnitOrrindel: return make.Make<InGameFusionUnitOrrindelData>(spawnDelegate);
        case UnitCreateType::UnitVelquist: return make.Make<InGameUnitVelquistData>();
        case UnitCreateType::BuildingZephrane: return make.Make<InGameBuildingZephraneData>();
        case UnitCreateType::UnitArwendy: return make.Make<InGameUnitArwendyData>(spawnDelegate);
        case UnitCreateType::BattleMapEffectSpell: return make.Make<InGameBattleMapEffectSpellData>();
        case UnitCreateType::BattleMapEffectSpellBuff: return make.Make<InGameBattleMapEffectSpellBuffData>();
        case UnitCreateType::UnitTumbrick: return make.Make<InGameUnitTumbrickData>();
        case UnitCreateType::UnitTullivex: return make.Make<InGameUnitTullivexData>();
        case UnitCreateType::SpellDregmoth: return make.Make<InGameSpellDregmothData>();
        case UnitCreateType::UnitGorvane: return make.Make<InGameUnitGorvaneData>();
        case UnitCreateType::BuildingHestmireZururazud: return make.Make<InGameBuildingHestmireZururazudData>(spawnDelegate);
        // A creation type without a case ends here and becomes a failed spawn with a warning in
        // MakeUnitData. Because a default exists, compilers usually stay quiet about a newly added
        // enum value, so a forgotten case shows up only at run time.
        default: return nullptr;
    }
}

}  // namespace

// Turns one entry of a spawn's unit list into a field object: index to table number, table number
// to creation type, creation type to class. The spawn data must carry a unit list, since it is
// dereferenced at once. Callers have to expect null, both for a bad index and for a type that
// yields no object.
std::shared_ptr<InGameSummonDataBase> BattleManagerBase::MakeUnitData(
    const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
    int tileSize, int offsetPosX, const InGameSummonDataBase::UnitSpawnDelegate& spawnDelegate) {
    const auto& units = *data.summonUnitList();
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index. With
    // three units, indices 0 to 2 pass, while -1 and 3 return null without the warning below.
    if (summonUnitIdx < 0 || summonUnitIdx >= static_cast<int>(units.size())) return nullptr;
    const int unitTableNo = units[static_cast<size_t>(summonUnitIdx)]->tableNo();
    // A unit without a row is a table error: logged, and the spawn fails.
    const UnitCreateType createType = TableUnit::GetCreateType(unitTableNo);
    const KindMaker make{fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX};
    auto object = MakeOfType(createType, make, spawnDelegate);
    // Reached with null either from the default case or from a Create that gave nothing, so the
    // warning can also name a type that does have a case.
    if (!object) Debug::LogWarning("Wrong unit create type : " + EnumName(createType));
    return object;
}

// Wraps MakeUnitData and adds a play-log line, returning the same object whether or not the line
// is written.
std::shared_ptr<InGameSummonDataBase> BattleManagerBase::CreateUnitData(
    const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
    int tileSize, int offsetPosX, const InGameSummonDataBase::UnitSpawnDelegate& spawnDelegate) {
    auto object = MakeUnitData(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX, spawnDelegate);
    // Leaves before any text is built when there is no object or no play log is kept, so ordinary
    // spawns skip the second table lookup and the formatting.
    if (!object || !Debug::KeepsPlayLog()) return object;
    // Made, so the spawn's unit and its row are there.
    const auto& unit = *(*data.summonUnitList())[static_cast<size_t>(summonUnitIdx)];
    const TableUnitData* row = TableUnit::GetData(unit.tableNo());
    LogText line;
    // The creation time and sequence come from the finished object and not from the arguments, so
    // the line shows what the object really holds.
    line << "[BattleManagerBase] CreateUnitData, CreationTime : " << object->creationTimeTicks()
         << "\tUnitTableNo : " << row->no() << "\tSequence : " << object->objSeqNo();
    Debug::LogSave(line.view());
    return object;
}

}  // namespace krov
