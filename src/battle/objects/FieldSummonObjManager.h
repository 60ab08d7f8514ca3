#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace krov {

class KrovSummonControllerBase;

// The scene's live object views by their model's sequence number.
class FieldSummonObjManager : public MonoSingleton<FieldSummonObjManager> {
public:
    // Keeps the first view of a number; a view without a model is not kept.
    void AddSummonObj(KrovSummonControllerBase* objController);
    void RemoveSummonObj(KrovSummonControllerBase* objController);
    // None when the number is not registered or its view is gone.
    KrovSummonControllerBase* GetSummonObj(uint64_t objSeqNo) const;
    // Takes every view off the field through its own removal, then forgets them.
    void RemoveAllSummonObj();
    // Forgets every view and leaves them as they are.
    void DestroyAllSummonObj() { _summonedObjectDictionary.clear(); }
    void LoopAllSummonObject(const std::function<void(KrovSummonControllerBase&)>& additionalAction) const;

private:
    std::map<uint64_t, engine::Ref<KrovSummonControllerBase>> _summonedObjectDictionary;
};

}  // namespace krov
