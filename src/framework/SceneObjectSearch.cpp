/*
 * Finds an object by exact name, walking each loaded scene's roots in turn and stopping at the
 * first match.
 */
#include "framework/SceneObjectSearch.h"

#include "engine/Engine.h"

namespace krov {

namespace {
engine::GameObject* Search(engine::GameObject* object, std::string_view name) {
    // An inactive or dying object hides its whole subtree, so a match has only active ancestors; a
    // parent is tested before its children.
    if (!object->activeSelf() || object->IsDestroyRequested()) return nullptr;
    if (object->name() == name) return object;
    for (engine::GameObject* child : object->children())
        if (engine::GameObject* found = Search(child, name)) return found;
    return nullptr;
}
}  // namespace

engine::GameObject* FindActiveObjectByName(std::string_view name) {
    for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
        for (engine::GameObject* root : scene->rootObjects())
            if (engine::GameObject* found = Search(root, name)) return found;
    return nullptr;
}

}  // namespace krov
