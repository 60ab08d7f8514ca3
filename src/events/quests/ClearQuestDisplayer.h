#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
enum class Ease;
class UILabel;
class UIWidget;
}  // namespace engine

namespace krov {

class WaitForSeconds;

// The banner that announces a cleared quest line: it pops up with the
// quest's name and a star, then shrinks away while the line's effect flies
// from the star to the line, and reports the end.
class ClearQuestDisplayer : public engine::Component {
public:
    enum class Parts : int { kQuestTitle = 1, kQuestInfo = 2, kStar = 3, kPathThroughPointsParent = 10 };
    static constexpr float DISPLAYER_START_DIRECTING_TIME = 0.25f;
    static constexpr float DISPLAYER_DIRECTING_HALF_TIME = 0.75f;
    static constexpr float DISPLAYER_END_DIRECTING_TIME = 0.5f;
    static constexpr float TARGET_DIRECTING_TIME = 0.75f;
    static constexpr const char* kDirectingRoutine = "Directing";

    void Initialize();
    void SetActive(bool isActive);
    // Announces a clear; `info` is not shown. A banner already showing starts over.
    void DisplayQuestClear(const std::string& title, const std::string& info, engine::GameObject* directingTarget,
                           std::function<void()> directingEndAction);
    // The announcement routine.
    engine::Routine Directing();

    const engine::UILabel* questTitle() const { return _questTitle; }
    const engine::GameObject* starObject() const { return _starObject; }

private:
    // How one of the banner's tweens runs.
    struct TweenParameters {
        float time = 0;
        engine::Ease ease{};
        bool isWorldSpace = false;
    };

    engine::UIWidget* _widget = nullptr;
    engine::UILabel* _questTitle = nullptr;
    engine::GameObject* _starObject = nullptr;
    std::shared_ptr<const WaitForSeconds> _waitDisplayerDirectingHalfTime;
    std::shared_ptr<const WaitForSeconds> _waitTargetDirecting;
    // The flight of the target, the banner's pop-up and its shrink.
    TweenParameters _directingTargetHash;
    TweenParameters _displayerDirectingStartHash;
    TweenParameters _displayerDirectingEndHash;
    engine::Ref<engine::GameObject> _directingTarget;
    std::function<void()> _directingEndAction;
    bool _isInitialized = false;
};

}  // namespace krov
