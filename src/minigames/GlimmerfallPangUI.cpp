/*
 * Drives the puzzle's on-screen feedback: start clips, combo display with its time bar, and short
 * notices. OnInitialize looks up the widgets by number and keeps plain pointers that the other
 * methods reuse, so it has to run before they have something to show. PlayComboAnimation shows the
 * combo and restarts the bar, InactiveComboObj hides them, and the pause and resume pair freezes
 * the bar and continues it from saved progress. The use flag set by SetComboLeftTimeBarUseState
 * decides whether showing and hiding touch the bar.
 */
#include "minigames/GlimmerfallPangUI.h"

#include <string>

#include "engine/Layout.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "minigames/ScheduledCall.h"
#include "minigames/ZorpGameWidgets.h"

namespace krov {

namespace {
// Accepts null, so a notice that is absent simply yields a null clip during set-up.
engine::Animation* ClipOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animation>() : nullptr;
}
}  // namespace

// Passes each colour's present value as the fallback, so a colour the layout leaves out keeps its
// default from the header.
void GlimmerfallPangUI::ReadFields(const engine::Fields& fields) {
    comboStep1GradientTop = fields.GetColor("comboStep1GradientTop", comboStep1GradientTop);
    comboStep1GradientBottom = fields.GetColor("comboStep1GradientBottom", comboStep1GradientBottom);
    comboStep1OutLine = fields.GetColor("comboStep1OutLine", comboStep1OutLine);
    comboStep2GradientTop = fields.GetColor("comboStep2GradientTop", comboStep2GradientTop);
    comboStep2GradientBottom = fields.GetColor("comboStep2GradientBottom", comboStep2GradientBottom);
    comboStep2OutLine = fields.GetColor("comboStep2OutLine", comboStep2OutLine);
    comboStep3GradientTop = fields.GetColor("comboStep3GradientTop", comboStep3GradientTop);
    comboStep3GradientBottom = fields.GetColor("comboStep3GradientBottom", comboStep3GradientBottom);
    comboStep3OutLine = fields.GetColor("comboStep3OutLine", comboStep3OutLine);
}

void GlimmerfallPangUI::OnInitialize() {
    // The base goes first because the lines below read parts().
    ZorpGameUIBase::OnInitialize();
    _comboLeftTimeBar = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::ComboLeftTimeBar));
    _comboLeftTimeBarBackground =
        PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::ComboLeftTimeBarBackground));
    // Collected once here. Without a bar the list stays empty, and the loops over it then do
    // nothing.
    if (_comboLeftTimeBar) _comboLeftTimeBarTweens = _comboLeftTimeBar->GetComponents<engine::UITweener>();
    // The notices are numbered children of the Animation part, so AnimationParentParts indexes
    // this list and not parts().
    const auto notices = TREE::GetChildList<engine::GameObject>(
        PartOf<engine::GameObject>(parts(), static_cast<int>(ZorpGameUIBase::Parts::Animation)));
    auto notice = [&](AnimationParentParts part) { return PartOf<engine::GameObject>(notices, static_cast<int>(part)); };
    // Finds a label by its number among the parent's own children: in the combo object, 1 is the
    // count and 2 is the score.
    auto labelIn = [](engine::GameObject* parent, int no) {
        return PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(parent), no);
    };
    _introObject = notice(AnimationParentParts::Intro);
    _startObject = notice(AnimationParentParts::Start);
    _tileSwapAnimation = ClipOf(notice(AnimationParentParts::TileSwap));
    _tileResetAnimation = ClipOf(notice(AnimationParentParts::TileReset));
    engine::GameObject* lifeAdded = notice(AnimationParentParts::LifeAdded);
    _lifeAddedAnimation = ClipOf(lifeAdded);
    _lifeAddedLabel = labelIn(lifeAdded, 1);
    _comboObject = notice(AnimationParentParts::Combo);
    _comboAnimation = ClipOf(_comboObject);
    _comboCountLabel = labelIn(_comboObject, 1);
    _comboScoreLabel = labelIn(_comboObject, 2);
    // The start button is child 1 of the intro object. An intro without one is accepted and gets
    // no click handler.
    if (auto* start = PartOf<engine::UIButton>(TREE::GetChildList<engine::GameObject>(_introObject), 1))
        start->onClick.Add([this] { OnStartButtonClick(); });
}

// Stores the flag and gives every bar tween the same duration. Nothing is shown or hidden here:
// the flag is read by the next PlayComboAnimation or InactiveComboObj, so call this before the
// first combo.
void GlimmerfallPangUI::SetComboLeftTimeBarUseState(bool use, float time) {
    _useComboLeftTimeBar = use;
    for (engine::UITweener* tween : _comboLeftTimeBarTweens) tween->duration = time;
}

// Plays the intro clip and schedules the follow-up for the moment the clip's length has passed.
// The action must be set beforehand, since without one no call is scheduled.
void GlimmerfallPangUI::PlayStartSequance() {
    PlayAnimation(ZORP_PANG_INTRO);
    if (_afterStartAnimation)
        ScheduleCall(*this, "AfterStartAnimation", ClipLength(animation(), ZORP_PANG_INTRO),
                     [this] { AfterStartAnimation(); });
}

void GlimmerfallPangUI::PlayStartAnimation() { PlayAnimation(ZORP_PANG_START); }

void GlimmerfallPangUI::PlayAnimation(const std::string& name) { PlayClipFromStart(animation(), name); }

void GlimmerfallPangUI::AfterStartAnimation() {
    // Tested again because the action can be replaced with an empty one while the intro clip runs,
    // and calling an empty std::function throws.
    if (_afterStartAnimation) _afterStartAnimation();
}

void GlimmerfallPangUI::OnStartButtonClick() {
    if (_introObject) _introObject->SetActive(false);
}

void GlimmerfallPangUI::InactiveComboObj() {
    if (_useComboLeftTimeBar) {
        if (_comboLeftTimeBarBackground) _comboLeftTimeBarBackground->SetActive(false);
        if (_comboLeftTimeBar) _comboLeftTimeBar->SetActive(false);
    }
    if (_comboObject) _comboObject->SetActive(false);
}

// Shows one combo: activates the object, stops a clip left from the previous combo, sets colours
// and texts, then starts the clip and, if in use, the time bar. Calling it again during a combo
// restarts both, which gives the bar its full time again.
void GlimmerfallPangUI::PlayComboAnimation(int comboCount, int comboScore, int comboStep) {
    if (_comboObject) _comboObject->SetActive(true);
    if (_comboAnimation && _comboAnimation->isPlaying()) _comboAnimation->Stop();
    // Recolours the count label alone; the score label keeps its own look.
    auto paint = [this](engine::Color top, engine::Color bottom, engine::Color outLine) {
        if (!_comboCountLabel) return;
        _comboCountLabel->gradientTop = top;
        _comboCountLabel->gradientBottom = bottom;
        _comboCountLabel->effectColor = outLine;
    };
    switch (comboStep) {
        case 1: paint(comboStep1GradientTop, comboStep1GradientBottom, comboStep1OutLine); break;
        case 2: paint(comboStep2GradientTop, comboStep2GradientBottom, comboStep2OutLine); break;
        case 3: paint(comboStep3GradientTop, comboStep3GradientBottom, comboStep3OutLine); break;
        default: break;  // other steps keep the colours the label has
    }
    if (_comboCountLabel) _comboCountLabel->SetText(std::to_string(comboCount));
    // A score below 1 clears the text instead of showing "+0": 250 gives "+250", while 0 gives an
    // empty label.
    if (_comboScoreLabel) _comboScoreLabel->SetText(comboScore < 1 ? std::string() : "+" + std::to_string(comboScore));
    PlayClipFromStart(_comboAnimation);
    if (!_useComboLeftTimeBar) return;
    // The bar and its background are made active before their tweens are started.
    if (_comboLeftTimeBar) _comboLeftTimeBar->SetActive(true);
    if (_comboLeftTimeBarBackground) _comboLeftTimeBarBackground->SetActive(true);
    for (engine::UITweener* tween : _comboLeftTimeBarTweens) PlayTweenFromStart(tween);
}

// Saves each tween's progress, then disables it so the bar stands still. ResumeComboTimerUI relies
// on the saved values having the same order as the tween list.
void GlimmerfallPangUI::PauseComboTimerUI() {
    // Cleared first, or a second pause would append its values behind the old ones and resume
    // would read the outdated front entries.
    _tweenFactors.clear();
    for (engine::UITweener* tween : _comboLeftTimeBarTweens) {
        _tweenFactors.push_back(tween->tweenFactor());
        tween->SetEnabled(false);
    }
}

void GlimmerfallPangUI::ResumeComboTimerUI() {
    for (size_t i = 0; i < _comboLeftTimeBarTweens.size(); ++i) {
        // The restart has to precede SetTweenFactor, because restarting afterwards would throw the
        // restored progress away.
        PlayTweenFromStart(_comboLeftTimeBarTweens[i]);
        // Guards against a resume with no earlier pause; such a tween just runs from its start.
        if (i < _tweenFactors.size()) _comboLeftTimeBarTweens[i]->SetTweenFactor(_tweenFactors[i]);
    }
}

// Starts the clip and returns at once. SwapAnimationLength gives the time a caller needs to wait
// for its end.
void GlimmerfallPangUI::NoticeSwap() { PlayClipFromStart(_tileSwapAnimation); }
float GlimmerfallPangUI::SwapAnimationLength() const { return ClipLength(_tileSwapAnimation); }
void GlimmerfallPangUI::NoticeReset() { PlayClipFromStart(_tileResetAnimation); }
float GlimmerfallPangUI::ResetAnimationLength() const { return ClipLength(_tileResetAnimation); }

// Puts a plus sign before the value as it is, so 2 reads "+2"; it is meant for gains and does not
// format negative numbers.
void GlimmerfallPangUI::NoticeLifeAdded(int value) {
    if (_lifeAddedLabel) _lifeAddedLabel->SetText("+" + std::to_string(value));
    PlayClipFromStart(_lifeAddedAnimation);
}

}  // namespace krov
