#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/objects/views/FieldViewPool.h"
#include "engine/Object.h"
#include "framework/GSingleton.h"

namespace krov {

class KrovSummonControllerBase;

// Keeps the visual objects battles create again and again, so that a
// finished one is reused. A pooled object is free while it exists and is
// inactive; users deactivate what they are done with. Entries whose objects
// were destroyed (with a scene) stay, skipped, until the next reset.
class ObjectPoolingManager : public GSingleton<ObjectPoolingManager> {
public:
    // The first free effect of the key, or a new one from the path (under the
    // parent when given); none, logged, when the path makes nothing.
    engine::GameObject* GetIngameEffectObject(const std::string& key, const std::string& path,
                                              engine::GameObject* parent, bool isBundle);
    // The first free view of the key, or a new one from the path at the
    // origin; none when the resource makes no view, which the player is
    // told before the client restarts.
    KrovSummonControllerBase* GetIngameUnitObject(const std::string& key, const std::string& path);
    // The same for a unit's resource, keyed by its name and made from its
    // layout under "ingameunit/": the path is spelt only when a view is made.
    KrovSummonControllerBase* GetIngameUnitView(const std::string& resourceName);
    // The first free directing of the key, or a new one from the path; either
    // is attached under the parent. None, logged, when the path makes none.
    StatusEffectDirecting* GetIngameStatusEffectObjectList(const std::string& key, const std::string& path,
                                                           engine::GameObject* parent);

    // The battle interface's summon progress widget: the first free one, or
    // a new one from "Directing/SummonProgress" at the origin; active either way.
    engine::GameObject* GetSummonProgress();
    // The battle interface's mana-cost directing: the first free one, or a new
    // one from "Directing/ConsumeSummonCost" under the parent; left inactive
    // for its caller to set up.
    engine::GameObject* GetConsumeSummonCost(engine::GameObject* parent);

    void ResetIngameUnitObjectList() { _ingameUnitObjectList.clear(); }
    void ResetIngameEffectObjectList() { _ingameEffectObjectList.clear(); }
    void ResetIngameStatusEffectObjectList() { _ingameStatusEffectObjectList.clear(); }
    void ResetSummonProgressList() { _ingameSummonProgressList.clear(); }
    void ResetConsumeSummonCostList() { _consumeSummonCostList.clear(); }
    // Every pool, as when the in-battle data is reset.
    void ResetIngameAllObjectList();

private:
    using UnitViewPool = std::vector<engine::Ref<KrovSummonControllerBase>>;
    static KrovSummonControllerBase* NewUnitView(UnitViewPool& pool, const std::string& path);
    static void RestartGame();

    std::map<std::string, UnitViewPool> _ingameUnitObjectList;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _ingameEffectObjectList;
    std::map<std::string, std::vector<engine::Ref<StatusEffectDirecting>>> _ingameStatusEffectObjectList;
    // The widgets' own components belong to the battle interface, above this
    // area: the pools hold their objects.
    std::vector<engine::Ref<engine::GameObject>> _ingameSummonProgressList;
    std::vector<engine::Ref<engine::GameObject>> _consumeSummonCostList;
};

// The object views' pools: the running battle's, made on first use.
class FieldViewPoolOfManager : public FieldViewPool {
public:
    engine::GameObject* GetIngameEffectObject(const std::string& key, const std::string& path,
                                              engine::GameObject* parent, bool isBundle) override {
        return ObjectPoolingManager::instance().GetIngameEffectObject(key, path, parent, isBundle);
    }
    StatusEffectDirecting* GetIngameStatusEffectObjectList(const std::string& key, const std::string& path,
                                                           engine::GameObject* parent) override {
        return ObjectPoolingManager::instance().GetIngameStatusEffectObjectList(key, path, parent);
    }
};

}  // namespace krov
