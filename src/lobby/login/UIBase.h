#pragma once

#include <map>

#include "engine/Object.h"
#include "framework/TREE.h"

namespace krov {

// A view of the logo, login or start-up scene: its scene's root initialises
// it once, before the view's own first frame.
class SceneUIBase : public engine::Component {
public:
    void Initialize() {
        if (_isInitialize) return;
        OnInitialize();
        _isInitialize = true;
    }
    bool isInitialize() const { return _isInitialize; }

protected:
    virtual void OnInitialize() = 0;

private:
    bool _isInitialize = false;
};

// Collects the root's numbered views and initialises each one not yet done.
template <class View>
std::map<int, View*> InitializeSceneViews(const engine::GameObject& root) {
    auto views = TREE::GetChildList<View>(&root);
    for (auto& [no, view] : views) view->Initialize();
    return views;
}

}  // namespace krov
