/*
 * Scrolls a background by the clip offset of a scroll view's panel, in two phases split by the
 * offset at which the top piece disappears. SetUp collects the parts and hooks the scroll events;
 * the events and LateUpdate both lead to Scroll, which does the placing. While the top is shown,
 * the two parents move; after that the container is pinned and the pieces inside it move. The
 * piece list must stay sorted from top to bottom, because the recycling looks just at its two
 * ends.
 */
#include "widgets/effects/LoopBackground.h"

#include <cmath>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/TREE.h"

namespace krov {

void LoopBackground::Initialize() {
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto top = _parts.find(0), bottom = _parts.find(1);
    if (top == _parts.end() || bottom == _parts.end()) {
        Debug::LogError("[LoopBackground] Initialize, part 0 (top) or part 1 (pieces) is missing", this);
        return;
    }
    // Set after both parts are found, so a failed attempt can be repeated by a later call, while a
    // successful one is not run twice and cannot add the pieces again.
    _isInitialize = true;
    _loopBackgroundTop = top->second;
    _loopBackgroundBottom = bottom->second;
    _topOriginPosition = _loopBackgroundTop->localPosition();
    _bottomOriginPosition = _loopBackgroundBottom->localPosition();
    for (engine::GameObject* piece : _loopBackgroundBottom->children()) _loopBackgroundObjects.emplace_back(piece);
    _loopBackgroundObjectCount = static_cast<int>(_loopBackgroundObjects.size());
    // The distance between the two origins when they lie on opposite sides of zero: top at 300 and
    // bottom at -500 give 800.
    _loopBackgroundSize = std::abs(_bottomOriginPosition.y) + std::abs(_topOriginPosition.y);
}

void LoopBackground::SetUp(engine::UIScrollView* scrollView, float objectGap) {
    Initialize();
    _scrollView = scrollView;
    _objectGap = objectGap;
    if (!_scrollView) {
        Debug::LogError("[LoopBackground] SetUp, _scrollView is null!!", this);
        return;
    }
    // The callbacks may outlive this component, so they hold a reference they can test instead of
    // a bare this.
    engine::Ref<LoopBackground> self(this);
    _scrollView->onMomentumMove.Add([self] {
        if (self) self->UpdateScroll();
    });
    _scrollView->onStoppedMoving.Add([self] {
        if (self) self->ScrollStoppedMoving();
    });
    const float covered = _objectGap * static_cast<float>(_loopBackgroundObjectCount);
    if (_loopBackgroundSize > covered) Debug::LogWarning("[LoopBackground] Initialize not enough object", this);
    // Half of the surplus length, used as a margin at both ends. Five pieces with a gap of 200
    // cover 1000; for a size of 800 the margin is 100.
    _limitGap = (covered - _loopBackgroundSize) * 0.5f;
}

void LoopBackground::LateUpdate() {
    if (_scrollView && !_isMomentumMove) UpdateScroll();
}

void LoopBackground::UpdateScroll() {
    engine::UIPanel* panel = _scrollView ? _scrollView->panel() : nullptr;
    if (panel) Scroll(panel->clipOffset.y);
}

void LoopBackground::MomentMove() {
    _isMomentumMove = true;
    UpdateScroll();
}

float LoopBackground::FirstY() const { return _loopBackgroundObjects.front()->localPosition().y; }
float LoopBackground::LastY() const { return _loopBackgroundObjects.back()->localPosition().y; }

// Reuses the top piece as the new bottom one. Moving the list entry along with the object keeps
// the order that FirstY and LastY depend on; the list must not be empty.
void LoopBackground::MoveDown() {
    auto first = _loopBackgroundObjects.front();
    first->SetLocalPosition(_loopBackgroundObjects.back()->localPosition() + engine::Vec3{0, -_objectGap, 0});
    _loopBackgroundObjects.pop_front();
    _loopBackgroundObjects.push_back(first);
}

void LoopBackground::MoveUp() {
    auto last = _loopBackgroundObjects.back();
    last->SetLocalPosition(_loopBackgroundObjects.front()->localPosition() + engine::Vec3{0, _objectGap, 0});
    _loopBackgroundObjects.pop_back();
    _loopBackgroundObjects.push_front(last);
}

void LoopBackground::Scroll(float offset) {
    if (!_isInitialize || offset == _offSetValue) return;
    // A piece missing from the list would stop the recycling; a destroyed
    // piece is simply left out.
    _loopBackgroundObjects.remove_if([](const auto& piece) { return !piece; });
    const float previous = _offSetValue;
    _offSetValue = offset;
    // The offset falls as the list advances: with a size of 800 the top is shown at -799 and
    // hidden at -800.
    const bool topShown = offset > -_loopBackgroundSize;
    _loopBackgroundTop->SetActive(topShown);
    const float lowest = -(_loopBackgroundSize + _limitGap);
    // Without pieces or without a gap the moves below would never end.
    const bool recycle = CanRecycle();
    // Runs just on the change from shown to hidden, lifting pieces that hang below the lower limit
    // before the container is pinned.
    if (!topShown && _previousTopBackgroundMoveState && recycle)
        while (LastY() < lowest) MoveUp();
    _previousTopBackgroundMoveState = topShown;
    if (topShown) {
        // Computed from the origins and not from the last position, so repeated scrolling adds up
        // no error.
        engine::Vec3 top = _topOriginPosition, bottom = _bottomOriginPosition;
        top.y -= offset;
        bottom.y -= offset;
        _loopBackgroundTop->SetLocalPosition(top);
        _loopBackgroundBottom->SetLocalPosition(bottom);
        if (recycle)
            while (FirstY() > 0) MoveDown();
        return;
    }
    _loopBackgroundTop->SetLocalPosition(_topOriginPosition + engine::Vec3{0, _loopBackgroundSize, 0});
    _loopBackgroundBottom->SetLocalPosition(_topOriginPosition);
    if (!recycle) return;
    const float delta = previous - offset;
    // Copied before the loop, which moves this front piece too. Every piece is then placed from
    // it, which also closes the hole left by a destroyed one: front at 100, delta 50 and gap 200
    // give 150, -50, -250.
    const engine::Vec3 p = _loopBackgroundObjects.front()->localPosition();
    int i = 0;
    for (auto& piece : _loopBackgroundObjects)
        piece->SetLocalPosition({p.x, p.y + delta - static_cast<float>(i++) * _objectGap, p.z});
    // A positive delta raises the pieces, so they can leave just at the top. With five pieces, gap
    // 200 and margin 100, a front piece at 150 goes below the last one at -650, to -850, still
    // inside the lower limit of -900.
    if (delta > 0) {
        while (FirstY() > _limitGap) MoveDown();
    } else {
        while (LastY() < lowest) MoveUp();
    }
}

}  // namespace krov
