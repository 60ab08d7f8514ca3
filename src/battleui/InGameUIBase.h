#pragma once

#include <map>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UITweener;
}  // namespace engine

namespace krov {

// The base of every widget of the battle interface that the interface root
// addresses by number. Its set-up runs once, however often it is asked for.
class InGameUIBase : public engine::Component {
public:
    // The tween group of the start-directing tweens, and the seconds a skip
    // takes off their delay.
    static constexpr int START_DIRECTION_TWEENER_GROUP_NO = 104;
    static constexpr float START_DIRECTION_TWEENER_SKIP_TIME = 2.0f;

    void Initialize();
    bool isInitialize() const { return _isInitialize; }
    // Shortens the start directing: each start-group tween runs 0.4 times as
    // long with 2 s less delay, and restarts.
    static void SkipStartDirectionTweeners(const std::vector<engine::UITweener*>& tweeners);

protected:
    virtual void OnInitialize() = 0;

private:
    bool _isInitialize = false;
};

// The two anchors of the timer and score views, each moving in with the
// start directing through the tweens below its directing parent.
class StartDirectingAnchors {
public:
    enum class AnchorParentParts : int { kTopAnchorParent = 1, kBottomAnchorParent = 2 };
    enum class DirectingParentPart : int { kDirectingParent = 100 };

    // Finds the directing parents below the view's anchors and the tweens on
    // the active objects under them.
    void Collect(const engine::GameObject& view);
    // Skips the start directing of both parents; nothing without the top parent.
    void Skip() const;

    engine::GameObject* topDirectingParent() const { return _topDirectingParent; }
    engine::GameObject* bottomDirectingParent() const { return _bottomDirectingParent; }

private:
    engine::GameObject* _topDirectingParent = nullptr;
    engine::GameObject* _bottomDirectingParent = nullptr;
    std::vector<engine::UITweener*> _startTopDirectionTweeners;
    std::vector<engine::UITweener*> _startBottomDirectionTweeners;
    bool _hasTopTweeners = false;
};

}  // namespace krov
