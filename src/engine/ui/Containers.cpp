/*
 * Places the children of grids and tables, and moves scroll views by shifting their object and
 * their panel's clip offset by opposite amounts, so content slides under a clip window that stays
 * put. Both Reposition methods fetch the child list, set local positions and then run
 * onReposition. Pointer events climb from UIDragScrollView to the nearest scroll view, where Drag
 * moves the content and builds momentum, which LateUpdate spends after release.
 * RestrictWithinBounds brings content back at once or through a SpringPanel on the same object;
 * Press and SetDragAmount stop that spring before taking over the position.
 */
#include "engine/ui/Containers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Layout.h"

namespace engine {

namespace {
// Tests the child's own active flag, so a layout below an inactive parent still places its
// children.
std::vector<GameObject*> LaidOutChildren(const GameObject& parent, bool hideInactive) {
    std::vector<GameObject*> out;
    for (GameObject* c : parent.children())
        if (!hideInactive || c->activeSelf()) out.push_back(c);
    return out;
}

// The widgets of a child's tree, in the child's space.
UIBounds ChildBounds(GameObject& child) {
    UIBounds b;
    for (UIWidget* w : child.GetComponentsInChildren<UIWidget>()) {
        UIBounds wb = w->BoundsIn(child);
        if (wb.empty) continue;
        b.Encapsulate(wb.min);
        b.Encapsulate(wb.max);
    }
    // A child without visible widgets counts as a point at its own origin, which gives the table a
    // zero-size cell to work with.
    if (b.empty) b.Encapsulate({0, 0});
    return b;
}
}  // namespace

// --- layout groups ----------------------------------------------------------

std::vector<GameObject*> UILayoutGroup::GetChildList() const { return LaidOutChildren(gameObject(), hideInactive); }

void UILayoutGroup::ReadFields(const Fields& f) { hideInactive = f.GetBool("hideInactive", true); }

std::vector<GameObject*> UIGrid::GetChildList() const {
    auto list = UILayoutGroup::GetChildList();
    // The sort is stable, so equal names keep their child order. Names compare character by
    // character: "Item10" comes before "Item2".
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
    return list;
}

// Here x counts along a line and y counts lines; Vertical swaps their roles. With maxPerLine 3 the
// fourth child has x 0 and y 1: Horizontal puts it at (0, -cellHeight), Vertical at (cellWidth,
// 0).
void UIGrid::Reposition() {
    repositionNow_ = false;
    auto list = GetChildList();
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (GameObject* child : list) {
        float depth = child->localPosition().z;
        Vec3 pos = arrangement == Arrangement::Horizontal
                       ? Vec3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth}
                       : Vec3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth};
        child->SetLocalPosition(pos);
        // Taken before the wrap below, so a last line that is exactly full doesn't count an empty
        // one after it.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // Cells start with the first at the origin; this moves the block so that its pivot lies there
    // instead. Three columns of width 100 with po.x 0.5 give across 2 and fx 100, so they end up
    // at -100, 0 and 100.
    if (pivot != UIPivot::TopLeft) {
        Vec2 po = PivotOffset(pivot);
        float across = static_cast<float>(arrangement == Arrangement::Horizontal ? maxX : maxY);
        float down = static_cast<float>(arrangement == Arrangement::Horizontal ? maxY : maxX);
        float fx = Lerp(0, across * cellWidth, po.x);
        float fy = Lerp(-down * cellHeight, 0, po.y);
        for (GameObject* child : list) child->SetLocalPosition(child->localPosition() - Vec3{fx, fy, 0});
    }
    onReposition.Execute();
}

void UIGrid::ReadFields(const Fields& f) {
    arrangement = f.GetText("arrangement") == "Vertical" ? Arrangement::Vertical : Arrangement::Horizontal;
    sorting = f.GetText("sorting") == "Alphabetic" ? Sorting::Alphabetic : Sorting::None;
    pivot = ParsePivot(f.GetText("pivot"), UIPivot::TopLeft);
    cellWidth = f.GetFloat("cellWidth", cellWidth);
    cellHeight = f.GetFloat("cellHeight", cellHeight);
    maxPerLine = f.GetInt("maxPerLine");
    UILayoutGroup::ReadFields(f);
}

// --- table ------------------------------------------------------------------

void UITable::Reposition() {
    repositionNow_ = false;
    auto list = GetChildList();
    // Must come before the division by cols: with no children and no column count set, cols would
    // be 0.
    if (list.empty()) return onReposition.Execute();
    size_t cols = columns > 0 ? static_cast<size_t>(columns) : list.size();
    std::vector<UIBounds> bounds;
    for (GameObject* c : list) bounds.push_back(ChildBounds(*c));
    // Rows round up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    std::vector<float> colWidth(cols, 0), rowHeight((list.size() + cols - 1) / cols, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        colWidth[i % cols] = std::max(colWidth[i % cols], bounds[i].size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], bounds[i].size().y);
    }
    float yOffset = 0;
    for (size_t r = 0; r < rowHeight.size(); ++r) {
        float xOffset = 0;
        for (size_t c = 0; c < cols && r * cols + c < list.size(); ++c) {
            size_t i = r * cols + c;
            const UIBounds& b = bounds[i];
            // Lines up the edge of the child's widgets, not its origin, with the cell. With
            // xOffset 0, padding 5 and widgets starting at -50, an unscaled child goes to 55 and
            // its left edge to 5. Down aligns the top edge, Up the bottom one.
            float px = xOffset + padding.x - b.min.x;
            float py = direction == Direction::Down ? -(yOffset + padding.y) - b.max.y : yOffset + padding.y - b.min.y;
            list[i]->SetLocalPosition({px, py, list[i]->localPosition().z});
            xOffset += colWidth[c] + 2 * padding.x;
        }
        yOffset += rowHeight[r] + 2 * padding.y;
    }
    onReposition.Execute();
}

void UITable::ReadFields(const Fields& f) {
    columns = f.GetInt("columns");
    direction = f.GetString("direction") == "Up" ? Direction::Up : Direction::Down;
    padding = f.GetVec2("padding");
    UILayoutGroup::ReadFields(f);
}

// --- spring -----------------------------------------------------------------

SpringPanel* SpringPanel::Begin(GameObject& object, Vec3 position, float strength) {
    // Reusing the spring redirects one already running instead of leaving two to pull at the same
    // position. Its onFinished delegates stay.
    auto* sp = object.GetComponent<SpringPanel>();
    if (!sp) sp = object.AddComponent<SpringPanel>();
    sp->target = position;
    sp->strength = strength;
    sp->moving_ = true;
    sp->SetEnabled(true);
    return sp;
}

// Leaves the object where it is and doesn't run onFinished.
void SpringPanel::Stop(GameObject& object) {
    if (auto* sp = object.GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void SpringPanel::Update() {
    if (!moving_) return;
    float dt = std::min(Engine::Current().unscaledDeltaTime(), 1.0f);
    Vec3 before = gameObject().localPosition();
    // The exponential makes the path independent of frame rate: two short steps cover what one
    // long step would. Strength 13 over 0.016 seconds covers about 19% of the remaining way.
    Vec3 after = Lerp(before, target, 1 - std::exp(-strength * dt));
    // The curve approaches the target without reaching it, so the last 0.05 units are snapped.
    bool arrived = (after - target).Magnitude() < 0.05f;
    if (arrived) after = target;
    gameObject().SetLocalPosition(after);
    if (auto* panel = gameObject().GetComponent<UIPanel>()) {
        Vec3 moved = after - before;
        panel->clipOffset = panel->clipOffset - Vec2{moved.x, moved.y};
    }
    if (arrived) {
        // Switched off before the delegates run, so one of them can call Begin again without its
        // new move being cancelled here.
        moving_ = false;
        SetEnabled(false);
        onFinished.Execute();
    }
}

// --- scroll view --------------------------------------------------------------

UIBounds UIScrollView::bounds() const {
    // Starts at the children, so widgets on the view's own object don't count. Measured in the
    // view's space, the result doesn't change as the view scrolls, but every call walks the whole
    // tree.
    UIBounds b;
    for (GameObject* child : gameObject().children())
        for (UIWidget* w : child->GetComponentsInChildren<UIWidget>()) {
            UIBounds wb = w->BoundsIn(gameObject());
            if (wb.empty) continue;
            b.Encapsulate(wb.min);
            b.Encapsulate(wb.max);
        }
    return b;
}

namespace {
Vec2 VisibleSize(const UIPanel& p) {
    Vec2 size = p.GetViewSize();
    // The soft border takes room at both edges: a width of 300 with softness 10 leaves 280.
    if (p.clipping == UIPanel::Clipping::SoftClip) size = size - p.clipSoftness * 2;
    return size;
}
}  // namespace

bool UIScrollView::shouldMoveHorizontally() const {
    UIPanel* p = panel();
    UIBounds b = bounds();
    return p && !b.empty && b.size().x - VisibleSize(*p).x > 0.0001f;
}

bool UIScrollView::shouldMoveVertically() const {
    UIPanel* p = panel();
    UIBounds b = bounds();
    return p && !b.empty && b.size().y - VisibleSize(*p).y > 0.0001f;
}

// Position and clip offset must change together, since the bounds checks compare content with the
// clip area: a delta.y of 40 takes a clip offset of 0 to -40.
void UIScrollView::MoveRelative(Vec3 delta) {
    gameObject().SetLocalPosition(gameObject().localPosition() + delta);
    if (UIPanel* p = panel()) p->clipOffset = p->clipOffset - Vec2{delta.x, delta.y};
}

void UIScrollView::ResetPosition() {
    ResetMomentum();
    // Moving by the clip offset itself brings that offset to zero, and the object back to where it
    // belongs at that offset.
    if (UIPanel* p = panel()) MoveRelative({p->clipOffset.x, p->clipOffset.y, 0});
}

void UIScrollView::SetDragAmount(float x, float y) {
    UIPanel* p = panel();
    const UIBounds b = bounds();
    if (!p || b.empty || b.min.x == b.max.x || b.min.y == b.max.y) return;
    SpringPanel::Stop(gameObject());
    ResetMomentum();
    const UIBounds area = p->ClipArea();
    const Vec2 room = area.size();
    // 0 shows the left or top end, 1 the right or bottom. Content from 0 to 1000 in a room of 300
    // at x 0.5 gives left 350, so a clip area starting at 0 needs a move of -350.
    const float left = b.min.x + (b.max.x - room.x - b.min.x) * x;
    const float top = b.max.y + (b.min.y + room.y - b.max.y) * y;
    MoveRelative({canMoveHorizontally() ? area.min.x - left : 0, canMoveVertically() ? area.max.y - top : 0, 0});
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || b.empty) return false;
    Vec2 c = p->CalculateConstrainOffset(b.min, b.max);
    if (!canMoveHorizontally()) c.x = 0;
    if (!canMoveVertically()) c.y = 0;
    // Compares squared length, so a correction under about 0.32 units is left alone. Locked axes
    // are zeroed first and can't trigger one.
    if (c.x * c.x + c.y * c.y <= 0.1f) return false;
    if (instant) {
        MoveRelative({c.x, c.y, 0});
        // Momentum left over would push the content out again in the next LateUpdate.
        ResetMomentum();
    } else {
        SpringPanel::Begin(gameObject(), gameObject().localPosition() + Vec3{c.x, c.y, 0}, 13);
    }
    return true;
}

void UIScrollView::Press(bool pressed) {
    if (!isActiveAndEnabled()) return;
    // Pairs the two events: a repeated press doesn't start a second drag, and a release without a
    // press finishes none.
    const bool wasPressed = pressed_;
    pressed_ = pressed;
    if (pressed) {
        ResetMomentum();
        SpringPanel::Stop(gameObject());
        if (!wasPressed) onDragStarted.Execute();
        return;
    }
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->clipping != UIPanel::Clipping::None)
        RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    if (wasPressed) onDragFinished.Execute();
}

void UIScrollView::Drag(Vec2 delta) {
    if (!isActiveAndEnabled()) return;
    if (disableDragIfFits && !shouldMoveHorizontally() && !shouldMoveVertically()) return;
    Vec3 offset{canMoveHorizontally() ? delta.x : 0, canMoveVertically() ? delta.y : 0, 0};
    if (dragEffect != DragEffect::None)
        currentMomentum = Lerp(currentMomentum, currentMomentum + offset * (0.01f * momentumAmount), 0.67f);
    MoveRelative(offset);
    UIPanel* p = panel();
    // MomentumAndSpring may be dragged past the edge; its spring pulls back on release.
    if (restrictWithinPanel && p && p->clipping != UIPanel::Clipping::None &&
        dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true);
}

void UIScrollView::LateUpdate() {
    if (pressed_ || dragEffect == DragEffect::None) return;
    float mag2 = currentMomentum.x * currentMomentum.x + currentMomentum.y * currentMomentum.y;
    if (mag2 <= 0.0001f) {
        currentMomentum = {};
        // gliding_ makes onStoppedMoving run once per glide, not in every frame at rest.
        if (std::exchange(gliding_, false)) onStoppedMoving.Execute();
        return;
    }
    gliding_ = true;
    // Momentum fades exponentially, as a damped spring would.
    float dt = std::min(Engine::Current().unscaledDeltaTime(), 1.0f);
    // Momentum keeps 0.991 of itself per millisecond, and the distance is the sum over that decay.
    // After 16 ms a momentum of 10 has moved the view about 8.9 units and is down to about 8.7.
    float damp = 1 - 9 * 0.001f;
    float total = std::pow(damp, std::round(dt * 1000));
    Vec3 travelled = currentMomentum * ((total - 1) / std::log(damp) * 0.06f);
    currentMomentum = currentMomentum * total;
    MoveRelative(travelled);
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->clipping != UIPanel::Clipping::None)
        RestrictWithinBounds(dragEffect == DragEffect::Momentum);
    onMomentumMove.Execute();
}

void UIScrollView::ReadFields(const Fields& f) {
    const std::string_view m = f.GetText("movement", "Vertical");
    // Unknown text falls back to Vertical, and below to MomentumAndSpring.
    movement = m == "Horizontal" ? Movement::Horizontal : m == "Unrestricted" ? Movement::Unrestricted : Movement::Vertical;
    const std::string_view d = f.GetText("dragEffect", "MomentumAndSpring");
    dragEffect = d == "None" ? DragEffect::None : d == "Momentum" ? DragEffect::Momentum : DragEffect::MomentumAndSpring;
    restrictWithinPanel = f.GetBool("restrictWithinPanel", true);
    disableDragIfFits = f.GetBool("disableDragIfFits");
    momentumAmount = f.GetFloat("momentumAmount", momentumAmount);
}

UIScrollView* UIDragScrollView::ScrollView() const {
    // Looked up per event, beginning with its own object, so moving the object to another parent
    // needs no update here.
    for (GameObject* o = owner(); o; o = o->parent())
        if (auto* sv = o->GetComponent<UIScrollView>()) return sv;
    return nullptr;
}

void UIDragScrollView::OnPointerPress(bool pressed) {
    if (auto* sv = ScrollView(); sv && isActiveAndEnabled()) sv->Press(pressed);
}

void UIDragScrollView::OnPointerDrag(Vec2 delta) {
    if (auto* sv = ScrollView(); sv && isActiveAndEnabled()) sv->Drag(delta);
}

}  // namespace engine
