#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Lays its children out when it starts and in the Update after a
// reposition is asked for, then runs onReposition.
class UILayoutGroup : public Component {
public:
    bool hideInactive = true;
    EventDelegateList onReposition;

    // Asks for a reposition in the next Update (false: drops one not yet made).
    void SetRepositionNow(bool now) {
        repositionNow_ = now;
        if (now) SetUpdating(true);
    }
    bool repositionNow() const { return repositionNow_; }

    // The children that take part, in layout order.
    virtual std::vector<GameObject*> GetChildList() const;
    virtual void Reposition() = 0;
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override { onReposition.RemapReferences(map); }

protected:
    void Start() override { Reposition(); }
    // Rests between the asked repositions.
    void Update() override {
        if (repositionNow_) Reposition();
        if (!repositionNow_) SetUpdating(false);
    }
    bool repositionNow_ = false;
};

// Lays its children out in cells of a fixed size, line by line.
class UIGrid final : public UILayoutGroup {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line

    std::vector<GameObject*> GetChildList() const override;
    void Reposition() override;
    void ReadFields(const Fields& fields) override;
};

// Lays its children out in rows and columns sized by their widgets.
class UITable final : public UILayoutGroup {
public:
    enum class Direction { Down, Up };

    int columns = 0;  // 0: one row
    Direction direction = Direction::Down;
    Vec2 padding;

    void Reposition() override;
    void ReadFields(const Fields& fields) override;
};

// Moves its object towards a local position; the panel's clip offset moves
// the other way, so that the clip window stays where it is.
class SpringPanel final : public Component {
public:
    Vec3 target;
    float strength = 10;
    EventDelegateList onFinished;

    static SpringPanel* Begin(GameObject& object, Vec3 position, float strength);
    static void Stop(GameObject& object);
    // Moving towards a target given by Begin (a spring added without one stays put).
    bool isMoving() const { return moving_ && isActiveAndEnabled(); }
    void RemapReferences(const ReferenceMap& map) override { onFinished.RemapReferences(map); }

protected:
    void Update() override;

private:
    bool moving_ = false;
};

// A clipped panel whose content is dragged, keeps some momentum, and
// springs back inside the clip area when released beyond it.
class UIScrollView final : public Component, public PointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35;
    Vec3 currentMomentum;
    // Run in each frame in which momentum moves the content, and once when it comes to rest.
    EventDelegateList onMomentumMove;
    EventDelegateList onStoppedMoving;
    // Run when a press on the content begins a drag, and when it is released.
    EventDelegateList onDragStarted;
    EventDelegateList onDragFinished;

    UIPanel* panel() const { return owner() ? owner()->GetComponent<UIPanel>() : nullptr; }
    // The widgets below the panel, in its space.
    UIBounds bounds() const;
    bool canMoveHorizontally() const { return movement != Movement::Vertical; }
    bool canMoveVertically() const { return movement != Movement::Horizontal; }
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return pressed_; }

    // Moves the content (and the clip offset the other way).
    void MoveRelative(Vec3 delta);
    // Brings the content back inside the clip area, at once or by a spring;
    // false when it already was.
    bool RestrictWithinBounds(bool instant);
    void ResetMomentum() { currentMomentum = {}; }
    // Back to where the content started: every drag undone, no momentum left.
    void ResetPosition();
    // Places the content by fractions of its scroll range along the axes the
    // view moves on: 0 shows its left (top) edge, 1 its right (bottom) edge.
    void SetDragAmount(float x, float y);
    void Press(bool pressed);
    void Drag(Vec2 delta);

    void OnPointerPress(bool pressed) override { Press(pressed); }
    void OnPointerDrag(Vec2 delta) override { Drag(delta); }
    void ReadFields(const Fields& fields) override;

protected:
    void LateUpdate() override;

private:
    bool pressed_ = false;
    bool gliding_ = false;
};

// Forwards drags on its object to the scroll view above it.
class UIDragScrollView final : public Component, public PointerHandler {
public:
    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(Vec2 delta) override;

private:
    UIScrollView* ScrollView() const;
};

}  // namespace engine
