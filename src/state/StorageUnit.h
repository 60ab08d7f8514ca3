#pragma once

#include <map>
#include <memory>

#include "framework/GSingleton.h"

namespace krov {

enum class UnitSummonType : int;

class SpellControllerData;
class UnitControllerData;
struct UnitViewTiming;

// The animation timings of field-object views by unit table number, read
// once while a battle is prepared; emptied only by the start-up step.
class StorageUnit : public GSingleton<StorageUnit> {
public:
    // Caches the view's timings under `key` unless the key is known: the
    // first view handed over for a unit wins. A view of the wrong kind for
    // the summon type is logged and cached nowhere.
    void AddUnitControllerData(UnitSummonType summonType, int key, const UnitViewTiming& view);
    // None, logged, when the key has no record.
    std::shared_ptr<UnitControllerData> GetUnitControllerData(int key) const;
    std::shared_ptr<SpellControllerData> GetSpellControllerData(int key) const;
    bool HasControllerData(int key) const;
    void ClearData();

private:
    std::map<int, std::shared_ptr<UnitControllerData>> _unitControllerDataList;
    std::map<int, std::shared_ptr<SpellControllerData>> _spellControllerDataList;
};

}  // namespace krov
