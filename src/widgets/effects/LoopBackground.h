#pragma once

#include <list>
#include <map>

#include "engine/Object.h"

namespace engine {
class UIScrollView;
}

namespace krov {

// An endless background behind a long vertical scroll list: a top piece and
// a container of repeated pieces scroll with the list until the top piece is
// gone; then the container stays and its pieces are moved from one end to
// the other, one gap apart.
class LoopBackground : public engine::Component {
public:
    LoopBackground() = default;
    // A copy reads its own pieces and waits for its own set-up.
    LoopBackground(const LoopBackground& other) : engine::Component(other) {}
    void Initialize();
    void SetUp(engine::UIScrollView* scrollView, float objectGap);
    void UpdateScroll();
    void MomentMove();
    void ScrollStoppedMoving() { _isMomentumMove = false; }
    void Scroll(float offset);

    float limitGap() const { return _limitGap; }
    float loopBackgroundSize() const { return _loopBackgroundSize; }
    // The repeated pieces in their current top-to-bottom order.
    const std::list<engine::Ref<engine::GameObject>>& pieces() const { return _loopBackgroundObjects; }

protected:
    void LateUpdate() override;

private:
    void MoveDown();
    void MoveUp();
    float FirstY() const;
    float LastY() const;
    bool CanRecycle() const { return !_loopBackgroundObjects.empty() && _objectGap > 0; }

    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::GameObject> _loopBackgroundTop;
    engine::Ref<engine::GameObject> _loopBackgroundBottom;
    engine::Vec3 _topOriginPosition;
    engine::Vec3 _bottomOriginPosition;
    std::list<engine::Ref<engine::GameObject>> _loopBackgroundObjects;
    int _loopBackgroundObjectCount = 0;
    float _loopBackgroundSize = 0;
    engine::Ref<engine::UIScrollView> _scrollView;
    float _objectGap = 0;
    float _offSetValue = 0;
    float _limitGap = 0;
    bool _isInitialize = false;
    bool _isMomentumMove = false;
    bool _previousTopBackgroundMoveState = false;
};

}  // namespace krov
