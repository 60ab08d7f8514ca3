/*
 * Looks up the pieces of a scrolling list by child number, then uses them to send the list back to
 * its start and to switch the two arrows on and off. Find must run first, because ReturnToStart
 * and UpdateArrows read the references and the start position it stores. A reference stays empty
 * when the layout has no such part, so both methods test before use.
 */
#include "cards/specials/ScrollListParts.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

namespace {
enum class ListParts : int { kList = 1, kArrowsParent = 2 };
enum class ArrowParts : int { kUp = 1, kDown = 2 };
}  // namespace

void ScrollListParts::Find(const engine::GameObject* root) {
    parts = TREE::GetChildList<engine::GameObject>(root);
    if (auto* list = PartOf<engine::GameObject>(parts, static_cast<int>(ListParts::kList))) {
        panel = list->GetComponent<engine::UIPanel>();
        scrollView = list->GetComponent<engine::UIScrollView>();
    }
    if (engine::UIScrollView* view = scrollView.get()) {
        engine::GameObject& object = view->gameObject();
        // The start is whatever position the scroll view has at this moment, so Find belongs
        // before any scrolling; a later call would store the moved position as the start.
        origin = object.localPosition();
        springPanel = object.GetComponent<engine::SpringPanel>();
        if (!springPanel) springPanel = object.AddComponent<engine::SpringPanel>();
        grid = object.GetComponentInChildren<engine::UIGrid>(true);
    }
    const auto* arrows = PartOf<engine::GameObject>(parts, static_cast<int>(ListParts::kArrowsParent));
    const auto arrowParts = TREE::GetChildList<engine::GameObject>(arrows);
    arrowUp = PartOf<engine::UITweener>(arrowParts, static_cast<int>(ArrowParts::kUp));
    arrowDown = PartOf<engine::UITweener>(arrowParts, static_cast<int>(ArrowParts::kDown));
}

engine::GameObject* ScrollListParts::gridObject() const { return grid ? &grid->gameObject() : nullptr; }

void ScrollListParts::ReturnToStart() const {
    if (scrollView) engine::SpringPanel::Begin(scrollView->gameObject(), origin, 1'000'000);
}

void ScrollListParts::UpdateArrows() const {
    // A list part the layout lacks measures 0, so the arrows still follow the rule.
    float contentHeight = 0;
    if (const engine::UIScrollView* view = scrollView.get()) {
        const engine::UIBounds bounds = view->bounds();
        contentHeight = bounds.max.y - bounds.min.y;
    }
    const engine::UIPanel* clip = panel.get();
    const float viewHeight = clip ? clip->GetViewSize().y : 0;
    const float offset = clip ? clip->clipOffset.y : 0;
    const float cell = grid ? grid->cellHeight : 0;
    if (contentHeight < viewHeight) {
        // Only the arrows go; their tweens keep their state for the next show.
        for (engine::UITweener* tweener : {arrowUp.get(), arrowDown.get()})
            if (tweener) tweener->gameObject().SetActive(false);
        return;
    }
    // With origin.y 0, a cell of 100 and content 1000 high, up needs an offset below -50 and down
    // one above 150 - 1000 = -850. At offset 0 just the down arrow shows, at -400 both do, at -900
    // just the up arrow.
    const bool up = offset < -origin.y - cell / 2;
    const bool down = offset > 1.5f * cell - (contentHeight - origin.y);
    if (up && down)
        for (engine::UITweener* tweener : {arrowUp.get(), arrowDown.get()})
            if (tweener) {
                // Both tweens restart in the same pass, so two arrows shown together begin their
                // movement together.
                tweener->PlayForward();
                tweener->ResetToBeginning();
            }
    for (auto [tweener, wanted] : {std::pair{arrowUp.get(), up}, std::pair{arrowDown.get(), down}}) {
        if (!tweener) continue;
        tweener->gameObject().SetActive(wanted);
        tweener->SetEnabled(wanted);
    }
}

}  // namespace krov
