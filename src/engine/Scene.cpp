#include "engine/Scene.h"

#include <algorithm>
#include <iterator>

#include "engine/Object.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->scene_ = this;
    if (root->parent_) {
        root->parent_ = nullptr;
        root->SyncActivity();
        root->InvalidateWorldPose();
    }
    roots_.push_back(std::move(root));
    return roots_.back().get();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    // Looked for from the last: the roots that come and go (effects, summons)
    // are the latest, behind those the scene was built with.
    const auto last = std::find_if(roots_.rbegin(), roots_.rend(), [root](auto& r) { return r.get() == root; });
    if (last == roots_.rend()) return nullptr;
    const auto it = std::prev(last.base());
    auto out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

}  // namespace engine
