#include "battle/field/ObjectPoolingManager.h"

#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

engine::GameObject* ObjectPoolingManager::GetIngameEffectObject(const std::string& key, const std::string& path,
                                                                engine::GameObject* parent, bool isBundle) {
    auto& pool = _ingameEffectObjectList[key];
    for (const auto& entry : pool)
        if (engine::GameObject* effect = entry.get(); effect && !effect->activeInHierarchy()) return effect;
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(path, parent, isBundle)
                                         : ResourceLoader::CreatePrefab(path, engine::Vec3{}, isBundle);
    if (!created) {
        Debug::LogError("[ObjectPoolingManager] GetIngameEffectObject, Not Create EffectResource... Name : " + path);
        return nullptr;
    }
    pool.emplace_back(created);
    return created;
}

void ObjectPoolingManager::ResetIngameAllObjectList() {
    ResetIngameEffectObjectList();
}

}  // namespace krov
