/*
 * Declares the puzzle's display: number keys for finding its widgets, combo colours that a layout
 * can override, and calls to play, pause and hide the effects. The base class supplies the
 * numbered parts, and OnInitialize turns them into the pointers kept below. Two settings should be
 * made before the calls that read them: the after-start action before PlayStartSequance, and the
 * time bar's use and duration before a combo is played.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "minigames/ZorpGameUIBase.h"

namespace engine {
class Animation;
class UILabel;
class UITweener;
}  // namespace engine

namespace krov {

// The puzzle's display beside the board: the intro, the combo display and
// its time bar, and the swap, reset and life-added notices.
class GlimmerfallPangUI : public ZorpGameUIBase {
public:
    // Clip names handed to the animation as lookup keys, so they must match the names of the clips
    // on the object.
    static constexpr const char* ZORP_PANG_INTRO = "ZORP_Pang_Intro";
    static constexpr const char* ZORP_PANG_START = "ZORP_Pang_Start";
    // Keys into the base's numbered parts. Renumbering one means renumbering the matching child in
    // the layout.
    enum class Parts : int { ComboLeftTimeBar = 10, ComboLeftTimeBarBackground = 11 };
    // Keys among the children of the Animation part, a separate numbering from Parts above.
    enum class AnimationParentParts : int { Intro = 1, Start = 2, TileSwap = 3, TileReset = 4, LifeAdded = 5, Combo = 6 };

    // The combo count label's colours for combo steps 1, 2 and 3.
    engine::Color comboStep1GradientTop = engine::Color::White();
    engine::Color comboStep1GradientBottom = engine::Color::White();
    engine::Color comboStep1OutLine = engine::Color::White();
    engine::Color comboStep2GradientTop = engine::Color::White();
    engine::Color comboStep2GradientBottom = engine::Color::White();
    engine::Color comboStep2OutLine = engine::Color::White();
    engine::Color comboStep3GradientTop = engine::Color::White();
    engine::Color comboStep3GradientBottom = engine::Color::White();
    engine::Color comboStep3OutLine = engine::Color::White();

    void ReadFields(const engine::Fields& fields) override;
    void SetComboLeftTimeBarUseState(bool use, float time);
    void PlayStartSequance();
    void PlayStartAnimation();
    void PlayAnimation(const std::string& name);
    // Replaces any earlier action. PlayStartSequance checks for it when it starts, so an action
    // set later gets no scheduled call from that run.
    void SetOnAfterStartAnimation(std::function<void()> action) { _afterStartAnimation = std::move(action); }
    void AfterStartAnimation();
    void OnStartButtonClick();
    void InactiveComboObj();
    void PlayComboAnimation(int comboCount, int comboScore, int comboStep);
    void PauseComboTimerUI();
    void ResumeComboTimerUI();
    void NoticeSwap();
    float SwapAnimationLength() const;
    void NoticeReset();
    float ResetAnimationLength() const;
    void NoticeLifeAdded(int value);

    // The accessors hand out the stored pointers as they are: null before OnInitialize and also
    // when the widget was not found.
    engine::GameObject* comboObject() const { return _comboObject; }
    engine::UILabel* comboCountLabel() const { return _comboCountLabel; }
    engine::UILabel* comboScoreLabel() const { return _comboScoreLabel; }
    engine::UILabel* lifeAddedLabel() const { return _lifeAddedLabel; }
    engine::GameObject* comboLeftTimeBar() const { return _comboLeftTimeBar; }
    const std::vector<engine::UITweener*>& comboLeftTimeBarTweens() const { return _comboLeftTimeBarTweens; }

protected:
    void OnInitialize() override;

private:
    // These pointers refer to objects in the layout's tree; this class does not delete them.
    engine::GameObject* _comboLeftTimeBar = nullptr;
    std::vector<engine::UITweener*> _comboLeftTimeBarTweens;
    engine::GameObject* _comboLeftTimeBarBackground = nullptr;
    engine::GameObject* _introObject = nullptr;
    engine::GameObject* _startObject = nullptr;
    engine::Animation* _tileSwapAnimation = nullptr;
    engine::Animation* _tileResetAnimation = nullptr;
    engine::Animation* _lifeAddedAnimation = nullptr;
    engine::Animation* _comboAnimation = nullptr;
    engine::GameObject* _comboObject = nullptr;
    engine::UILabel* _lifeAddedLabel = nullptr;
    engine::UILabel* _comboCountLabel = nullptr;
    engine::UILabel* _comboScoreLabel = nullptr;
    // Progress saved by the last pause, entry i belonging to tween i of _comboLeftTimeBarTweens.
    std::vector<float> _tweenFactors;
    // Off by default, so combos leave the time bar alone until SetComboLeftTimeBarUseState turns
    // it on.
    bool _useComboLeftTimeBar = false;
    // May be empty, in which case the intro plays with no follow-up.
    std::function<void()> _afterStartAnimation;
};

}  // namespace krov
