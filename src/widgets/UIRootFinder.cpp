/*
 * Finds the UI root by a search and keeps it in the caller's cache; a failed search stores
 * nothing, so the next call searches again.
 */
#include "widgets/UIRootFinder.h"

#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"

namespace krov {

engine::GameObject* FindUIRootObject(engine::Ref<engine::GameObject>& cache, const std::string& errorLine) {
    if (cache) return cache.get();
    if (auto* root = engine::Engine::Current().FindObjectOfType<engine::UIRoot>()) {
        cache = &root->gameObject();
        return cache.get();
    }
    Debug::LogError(errorLine);
    return nullptr;
}

}  // namespace krov
