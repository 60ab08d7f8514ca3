/*
 * Turns the animation timings of a unit or spell view into small shared records that can be read
 * later by key. Adding picks the record kind from the summon type and checks that the view carries
 * the matching part; the getters look in one map each and share the stored record. A key counts as
 * known when either map holds it, so a unit and a spell cannot both be cached under one number.
 */
#include "state/StorageUnit.h"

#include <string>
#include <vector>

#include "framework/Debug.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/UnitViewTiming.h"

namespace krov {

namespace {

// Keeps the order of the bullet list, one entry per bullet, duplicates included; an empty list
// gives an empty vector.
std::vector<BulletMoveType> BulletMoveTypes(const UnitViewTiming::AnimationPack& pack) {
    std::vector<BulletMoveType> types;
    for (const auto& bullet : pack.bulletOriginObjectList) types.push_back(bullet.bulletMoveType);
    return types;
}

void LogWrongView(UnitSummonType summonType, int key) {
    Debug::LogError("[StorageUnit] AddUnitControllerData, the view does not fit its summon type. summonType= " +
                    EnumName(summonType) + ", key= " + std::to_string(key));
}

// Uses find rather than operator[], which would insert an empty record and make HasControllerData
// report the key as known.
template <class Map>
typename Map::mapped_type FindOrLog(const Map& records, int key, const char* missingLog) {
    auto it = records.find(key);
    if (it != records.end()) return it->second;
    Debug::LogError(missingLog + std::to_string(key));
    return nullptr;
}

}  // namespace

void StorageUnit::AddUnitControllerData(UnitSummonType summonType, int key, const UnitViewTiming& view) {
    if (HasControllerData(key)) return;
    switch (summonType) {
        case UnitSummonType::Unit:
        case UnitSummonType::Camp:
        case UnitSummonType::Guardian:
        case UnitSummonType::Building: {
            const bool isCamp = summonType == UnitSummonType::Camp;
            // Checked before anything is built: the code below dereferences hitPointObject, and
            // for a camp also the camp part, so a partial view must not get past here.
            if (!view.hitPointObject || (isCamp && !view.camp)) return LogWrongView(summonType, key);
            const auto& attack = view.hitPointObject->attackAnimationData;
            const auto& special = view.hitPointObject->specialAnimationData;
            auto data = std::make_shared<UnitControllerData>(
                attack.animationPlayTime, attack.attackTriggerTime, attack.damageTriggerTime,
                special.animationPlayTime, special.attackTriggerTime, special.damageTriggerTime,
                attack.multiAttackTriggerTimeList, special.multiAttackTriggerTimeList, BulletMoveTypes(attack),
                BulletMoveTypes(special), view.hitPointObject->fusionDestroyAnimationTime);
            // Only camps carry the extra awake time; for the other unit kinds the record is stored
            // without it.
            if (isCamp) data->SetAddCampData(CampControllerData(view.camp->awakePlayTime));
            _unitControllerDataList.emplace(key, std::move(data));
            return;
        }
        case UnitSummonType::Spell:
            if (!view.rangeSpell) return LogWrongView(summonType, key);
            _spellControllerDataList.emplace(key, std::make_shared<SpellControllerData>(
                                                      view.rangeSpell->attackTriggerTime,
                                                      view.rangeSpell->attackMultiTriggerTimeList));
            return;
        // Summon types without a timing record are passed over without a log; it is a later getter
        // call for such a key that reports it as missing.
        default:
            return;
    }
}

std::shared_ptr<UnitControllerData> StorageUnit::GetUnitControllerData(int key) const {
    return FindOrLog(_unitControllerDataList, key,
                     "[StorageUnit] GetUnitContollerData, _unitControllerDataList not conatin key. key= ");
}

std::shared_ptr<SpellControllerData> StorageUnit::GetSpellControllerData(int key) const {
    return FindOrLog(_spellControllerDataList, key,
                     "[StorageUnit] GetSpellControllerData, _spellControllerDataList not contain key. key= ");
}

bool StorageUnit::HasControllerData(int key) const {
    return _unitControllerDataList.count(key) > 0 || _spellControllerDataList.count(key) > 0;
}

void StorageUnit::ClearData() {
    _unitControllerDataList.clear();
    _spellControllerDataList.clear();
}

}  // namespace krov
