#pragma once

#include <map>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIGrid;
class UIPanel;
class UIScrollView;
class SpringPanel;
class UITweener;
}  // namespace engine

namespace krov {

// The scrolling list of a list page: a panel with its scroll view (child 1)
// and the up and down arrows (children 1 and 2 of child 2) that tell the
// player there is more to see.
struct ScrollListParts {
    // The numbered children of the list's root.
    std::map<int, engine::GameObject*> parts;
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::SpringPanel> springPanel;
    engine::Ref<engine::UIGrid> grid;
    engine::Vec3 origin;
    engine::Ref<engine::UITweener> arrowUp;
    engine::Ref<engine::UITweener> arrowDown;

    // Adds a spring mover to the scroll view when it has none.
    void Find(const engine::GameObject* root);
    engine::GameObject* gridObject() const;
    // Springs the content back to where it started.
    void ReturnToStart() const;
    // No arrow while the content is shorter than the view (their tweens left
    // as they are); else up when content lies above the view and down when it
    // lies below; both wanted restarts both tweens.
    void UpdateArrows() const;
};

}  // namespace krov
