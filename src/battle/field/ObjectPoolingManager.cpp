/*
 * Hands out pooled battle objects by key, reusing the first free one and making a prefab only when
 * none is free. Unit views, effects and status effects are keyed by string, while the two summon
 * widgets have one flat list each. Nothing is handed back explicitly: an object becomes free again
 * when it turns inactive, so a caller must activate what it gets before the next request for the
 * same key, or that request returns the same object. The reset methods empty the lists, and later
 * requests then start from new prefabs.
 */
#include "battle/field/ObjectPoolingManager.h"

#include "battle/field/MultiBattleLink.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "framework/Debug.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "rules/BattleUsers.h"

namespace krov {

namespace {

// Scans in creation order and returns the first live, inactive entry. With a destroyed, an active
// and an inactive entry in that order, the first fails the null test, the second the activity
// test, and the third is returned. An empty pool gives null, which callers take as the signal to
// create.
engine::GameObject* FreeObject(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const auto& entry : pool)
        if (engine::GameObject* object = entry.get(); object && !object->activeInHierarchy()) return object;
    return nullptr;
}

KrovSummonControllerBase* FreeUnitView(const std::vector<engine::Ref<KrovSummonControllerBase>>& pool) {
    for (const auto& entry : pool)
        if (KrovSummonControllerBase* view = entry.get(); view && !view->gameObject().activeInHierarchy()) return view;
    return nullptr;
}

}  // namespace

// The path matters only when no view is free, so a key must stand for one path: a reused view
// comes from whichever path first filled the pool. An unknown key gets an empty pool here.
KrovSummonControllerBase* ObjectPoolingManager::GetIngameUnitObject(const std::string& key, const std::string& path) {
    UnitViewPool& pool = _ingameUnitObjectList[key];
    if (KrovSummonControllerBase* view = FreeUnitView(pool)) return view;
    return NewUnitView(pool, path);
}

KrovSummonControllerBase* ObjectPoolingManager::GetIngameUnitView(const std::string& resourceName) {
    // Shares the map with GetIngameUnitObject, so a key equal to this resource name there draws on
    // the same views.
    UnitViewPool& pool = _ingameUnitObjectList[resourceName];
    if (KrovSummonControllerBase* view = FreeUnitView(pool)) return view;
    return NewUnitView(pool, "ingameunit/" + resourceName);
}

// Takes the caller's pool by reference and adds to it only after the view is found and set up, so
// a failed creation leaves no entry behind. A missing prefab and a prefab without the component
// end in the same failure branch.
KrovSummonControllerBase* ObjectPoolingManager::NewUnitView(UnitViewPool& pool, const std::string& path) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(path, engine::Vec3{}, false);
    KrovSummonControllerBase* view = created ? created->GetComponent<KrovSummonControllerBase>() : nullptr;
    if (!view) {
        Debug::LogError("[ObjectPoolingManager] GetIngameUnitObject, Not Create UnitResource... Name : " + path);
        if (const auto link = MultiBattleLink::Live(); link->isConnecting()) link->DisconnectServer();
        // The popup gets a static function, so its callback depends on no manager instance.
        GlobalMobileMessagePopup::OpenInGameExceptionPopup(&ObjectPoolingManager::RestartGame);
        return nullptr;
    }
    view->SetUp();
    pool.emplace_back(view);
    return view;
}

// A battle still linked to its server restarts through the link.
void ObjectPoolingManager::RestartGame() {
    if (const auto link = MultiBattleLink::Live(); link->isConnecting()) return link->RestartGame();
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

engine::GameObject* ObjectPoolingManager::GetIngameEffectObject(const std::string& key, const std::string& path,
                                                                engine::GameObject* parent, bool isBundle) {
    auto& pool = _ingameEffectObjectList[key];
    // A reused effect comes back as it was left: parent and isBundle apply only to a new one, so
    // the caller has to place it.
    if (engine::GameObject* effect = FreeObject(pool)) return effect;
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(path, parent, isBundle)
                                         : ResourceLoader::CreatePrefab(path, engine::Vec3{}, isBundle);
    if (!created) {
        Debug::LogError("[ObjectPoolingManager] GetIngameEffectObject, Not Create EffectResource... Name : " + path);
        return nullptr;
    }
    pool.emplace_back(created);
    return created;
}

StatusEffectDirecting* ObjectPoolingManager::GetIngameStatusEffectObjectList(const std::string& key,
                                                                             const std::string& path,
                                                                             engine::GameObject* parent) {
    auto& pool = _ingameStatusEffectObjectList[key];
    StatusEffectDirecting* directing = nullptr;
    for (const auto& entry : pool)
        if (StatusEffectDirecting* free = entry.get(); free && !free->gameObject().activeInHierarchy()) {
            directing = free;
            break;
        }
    if (!directing) {
        engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(path, parent, false)
                                             : ResourceLoader::CreatePrefab(path, engine::Vec3{}, false);
        directing = created ? created->GetComponent<StatusEffectDirecting>() : nullptr;
        if (!directing) {
            Debug::LogError(
                "[ObjectPoolingManager] GetIngameStatusEffectObjectList, Not Create StatusEffectDirecting "
                "Resoruce... Name : " +
                path);
            return nullptr;
        }
        pool.emplace_back(directing);
    }
    // Runs for reused and new directings alike, because a reused one may still hang under the unit
    // it last served.
    directing->SetParentTransform(parent);
    return directing;
}

engine::GameObject* ObjectPoolingManager::GetSummonProgress() {
    engine::GameObject* progress = FreeObject(_ingameSummonProgressList);
    if (!progress) {
        progress = ResourceLoader::CreatePrefab("Directing/SummonProgress", engine::Vec3{}, false);
        if (!progress) return nullptr;
        _ingameSummonProgressList.emplace_back(progress);
    }
    // Activating here takes the widget out of the free set at once, so two calls in a row give two
    // different widgets.
    progress->SetActive(true);
    return progress;
}

engine::GameObject* ObjectPoolingManager::GetConsumeSummonCost(engine::GameObject* parent) {
    // The parent is used only on creation; a reused directing keeps the one it has.
    if (engine::GameObject* cost = FreeObject(_consumeSummonCostList)) return cost;
    engine::GameObject* cost = ResourceLoader::CreatePrefab("Directing/ConsumeSummonCost", parent, false);
    if (cost) _consumeSummonCostList.emplace_back(cost);
    return cost;
}

// Covers all five pools; a newly added pool needs its reset called here too.
void ObjectPoolingManager::ResetIngameAllObjectList() {
    ResetIngameUnitObjectList();
    ResetIngameEffectObjectList();
    ResetIngameStatusEffectObjectList();
    ResetSummonProgressList();
    ResetConsumeSummonCostList();
}

}  // namespace krov
