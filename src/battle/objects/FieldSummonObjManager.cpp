/*
 * Registers views under the number their model carries, so a view needs its model both to join and
 * to leave. Lookups and walks go through references that may have lost their view, and skip those.
 */
#include "battle/objects/FieldSummonObjManager.h"

#include <vector>

#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/KrovSummonControllerBase.h"

namespace krov {

void FieldSummonObjManager::AddSummonObj(KrovSummonControllerBase* objController) {
    if (!objController || !objController->summonData()) return;
    _summonedObjectDictionary.emplace(objController->summonData()->objSeqNo(), objController);
}

void FieldSummonObjManager::RemoveSummonObj(KrovSummonControllerBase* objController) {
    if (!objController) {
        Debug::LogErrorOnLocal("[FieldSummonObjManager] RemoveSummonObj to objcontroller Data is null...");
        return;
    }
    if (!objController->summonData()) {
        Debug::LogErrorOnLocal("[FieldSummonObjManager] RemoveSummonObj to summonData is null...");
        return;
    }
    // The entry is found by the model's number, so a view has to be removed while its model is
    // still attached.
    _summonedObjectDictionary.erase(objController->summonData()->objSeqNo());
}

KrovSummonControllerBase* FieldSummonObjManager::GetSummonObj(uint64_t objSeqNo) const {
    auto it = _summonedObjectDictionary.find(objSeqNo);
    return it == _summonedObjectDictionary.end() ? nullptr : it->second.get();
}

void FieldSummonObjManager::RemoveAllSummonObj() {
    // The numbers are copied first because a view's own removal may take it out of the map, which
    // would break a walk over the map itself. Each view is then looked up again, as an earlier
    // removal may have taken it along.
    std::vector<uint64_t> numbers;
    for (const auto& [seq, view] : _summonedObjectDictionary) numbers.push_back(seq);
    for (const uint64_t seq : numbers)
        if (KrovSummonControllerBase* view = GetSummonObj(seq)) view->RemoveObject();
    _summonedObjectDictionary.clear();
}

void FieldSummonObjManager::LoopAllSummonObject(
    const std::function<void(KrovSummonControllerBase&)>& additionalAction) const {
    if (!additionalAction) return;
    // This walks the map itself, so the action must not erase the entry being visited.
    for (const auto& [seq, view] : _summonedObjectDictionary)
        if (KrovSummonControllerBase* live = view.get()) additionalAction(*live);
}

}  // namespace krov
