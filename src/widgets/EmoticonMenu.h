#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UIButton;
class UISprite;
class UISpriteAnimation;
class UITweener;
}  // namespace engine

namespace krov {

class TableEmoticonData;

// The button grid of one emoticon set, built from the set's menu template:
// the i-th numbered button stands for emoticon i and reports its index.
class EmoticonMenu : public engine::Component {
public:
    static constexpr const char* EMOTICON_FIRST = "_0";

    void SetUp(const TableEmoticonData* emoticonTableData, bool isShowBackground);
    void SetEmoticonButtonClickAction(std::function<void(int)> action) { _emoticonButtonAction = std::move(action); }
    void EmoticonButtonClick(int emoticonIndex);
    // The index-th shown button; none outside the list.
    engine::GameObject* GetEmoticonButtonTransform(int index) const;

    const TableEmoticonData* emoticonTableData() const { return _emoticonTableData; }
    const std::vector<engine::UIButton*>& emoticonButtonList() const { return _emoticonButtonList; }

private:
    engine::GameObject* _emoticonMenuObject = nullptr;
    std::vector<engine::UIButton*> _emoticonButtonList;
    const TableEmoticonData* _emoticonTableData = nullptr;
    std::function<void(int)> _emoticonButtonAction;
};

// The player of one animated emoticon: plays the frames of one emoticon of
// its set and stops by itself 2.6 s after it started.
class EmoticonDetailComponent : public engine::Component {
public:
    static constexpr float kPlayTime = 2.6f;
    static constexpr const char* kStopRoutine = "StopAnimation";

    void Initialize();
    // Hides the widgets around the image unless asked, switches the pop-in
    // tween, and sets the image's depth when above 0.
    void SetUp(bool isBackgroundActive, bool isTweenEnable, int depth);
    // `animationNamePrefix` is the emoticon's resource name followed by "_".
    void PlayAnimation(const std::string& animationNamePrefix, bool isLoop);
    void StopAnimation();
    void SetStopAnimationAction(std::function<void()> action) { _stopAnimationAction = std::move(action); }

    const engine::UISprite* image() const { return _emoticonDetailImageSprite; }
    const engine::UISpriteAnimation* animation() const { return _emoticonDetailAnimation; }

private:
    engine::Routine StopAfterPlayTime();

    engine::UISprite* _emoticonDetailImageSprite = nullptr;
    engine::UISpriteAnimation* _emoticonDetailAnimation = nullptr;
    engine::UITweener* _emoticonDetailPlayTween = nullptr;
    std::function<void()> _stopAnimationAction;
    bool _isInitialize = false;
};

}  // namespace krov
