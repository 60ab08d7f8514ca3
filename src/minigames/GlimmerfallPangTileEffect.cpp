/*
 * Runs one clearing as a chain of callbacks. SetEffect pairs each cleared tile with a burst part
 * and starts the line part for its direction; the end of the line's tween starts the burst, and an
 * event in the burst's clip starts the tile's fade. A separate timed call marks the whole effect
 * idle, so that it can be used again. Initialize must come before SetEffect, as it finds the parts
 * and works out that time.
 */
#include "minigames/GlimmerfallPangTileEffect.h"

#include <cstdlib>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/ScheduledCall.h"
#include "minigames/ZorpGameWidgets.h"

namespace krov {

using Effect = GlimmerfallPangTileEffect;

void Effect::GlimmerfallPangTileEffectPartBase::OnEffectEnd() {
    // The action runs before the flag is cleared, so it still sees inProgress as true.
    if (_onEffectEndAction) _onEffectEndAction();
    _inProgress = false;
}

void Effect::GlimmerfallPangTileDestroyPart::Initialize() {
    if (_initialized) return;
    _initialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _normalScoreLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::NormalScoreLabel));
    _animation = gameObject().GetComponent<engine::Animation>();
    // The event is put into the default clip, and playback reports it by name to OnMessage. The
    // guard above keeps a second call from adding it twice.
    if (_animation)
        if (engine::Animation::State* state = _animation->GetState(_animation->defaultClip))
            state->clip.events.push_back({END_EVENT_TIME, "OnDestroyEffectEnd", {}});
}

float Effect::GlimmerfallPangTileDestroyPart::Duration() const { return ClipLength(_animation); }

void Effect::GlimmerfallPangTileDestroyPart::StartEffect() {
    if (!_initialized || !_effectTarget) return;
    PlayClipFromStart(_animation);
    GlimmerfallPangTileEffectPartBase::StartEffect();
    // The score is read here, when the line has ended, so SetScore must come before the start: 30
    // shows as "+30".
    if (_normalScoreLabel) _normalScoreLabel->SetText("+" + std::to_string(_score));
}

// Answers true only for the event added in Initialize; other names are left unhandled.
bool Effect::GlimmerfallPangTileDestroyPart::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != "OnDestroyEffectEnd") return false;
    OnDestroyEffectEnd();
    return true;
}

void Effect::GlimmerfallPangTileDestroyPart::OnDestroyEffectEnd() {
    if (_onEffectEndAction) _onEffectEndAction();
    _inProgress = false;
    // The target is looked up again because the event comes later than the start; if it is gone,
    // nothing fades.
    if (GlimmerfallPangTile* tile = _effectTarget.get()) tile->StartTweenWithSetUI();
}

void Effect::GlimmerfallPangTileLinePart::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _sprite = gameObject().GetComponent<engine::UISprite>();
    _tween = gameObject().GetComponent<engine::UITweener>();
    if (_tween) _tween->onFinished.Add([this] { OnEffectEnd(); });
}

// The delay counts too, since the burst waits for the tween to finish: a delay of 0.25 and a
// duration of 0.5 give 0.75.
float Effect::GlimmerfallPangTileLinePart::Duration() const { return _tween ? _tween->duration + _tween->delay : 0; }

void Effect::GlimmerfallPangTileLinePart::StartEffect() {
    if (!_initialized || !_effectTarget) return;
    PlayTweenFromStart(_tween);
    GlimmerfallPangTileEffectPartBase::StartEffect();
}

// Hands over from the line to its burst. The line's object is switched off last, once the burst
// has begun.
void Effect::GlimmerfallPangTileLinePart::OnEffectEnd() {
    GlimmerfallPangTileEffectPartBase::OnEffectEnd();
    if (_lineEndEffect) _lineEndEffect->StartEffect();
    gameObject().SetActive(false);
}

void Effect::Initialize() {
    if (_initialized) return;
    _initialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _lineEffectParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::LineEffectParent));
    _destroyEffectParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::DestroyEffectParent));
    if (_lineEffectParent) _lineEffectTween = _lineEffectParent->GetComponent<engine::TweenAlpha>();
    float destroyTime = 0, lineTime = 0;
    for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(_destroyEffectParent)) {
        auto* part = child->AddComponent<GlimmerfallPangTileDestroyPart>();
        part->Initialize();
        _destroyEffectList.push_back(part);
        // Each child overwrites the value, so the last one stands for all. The sum below therefore
        // relies on bursts of equal length, and the same goes for the lines.
        destroyTime = part->Duration();
    }
    for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(_lineEffectParent)) {
        auto* part = child->AddComponent<GlimmerfallPangTileLinePart>();
        part->Initialize();
        // The child's number is its direction, so child 3 is found later as Up.
        _lineParts[static_cast<LineEffectParts>(no)] = part;
        lineTime = part->Duration();
    }
    _mustRunEffectTime = destroyTime + lineTime;
    _effectTime = _mustRunEffectTime;
    for (auto& [direction, part] : _lineParts) part->gameObject().SetActive(false);
}

Effect::GlimmerfallPangTileLinePart* Effect::linePart(LineEffectParts direction) const {
    auto it = _lineParts.find(direction);
    return it == _lineParts.end() ? nullptr : it->second;
}

void Effect::SetEffect(const std::vector<GlimmerfallPangTile*>& destroyTargets, GlimmerfallPangTile& startTarget,
                       int score) {
    _isRunning = true;
    // Frees the effect after the time of one line plus one burst, since the lines start together
    // and each burst follows its own line.
    ScheduleCall(*this, "StateEnd", _effectTime, [this] { StateEnd(); });
    // An earlier run may have used other directions, so all lines go off before the needed ones
    // are switched on.
    for (auto& [direction, part] : _lineParts) part->gameObject().SetActive(false);
    if (_lineEffectParent) _lineEffectParent->SetPosition(startTarget.gameObject().position());
    // Target i takes burst i, and targets beyond the number of burst parts are left out. The
    // pointers are used without a test, so none may be null.
    for (size_t i = 0; i < destroyTargets.size() && i < _destroyEffectList.size(); ++i) {
        GlimmerfallPangTileDestroyPart& destroyPart = *_destroyEffectList[i];
        destroyPart.RegistEffectTarget(destroyTargets[i]);
        destroyPart.SetScore(score);
        destroyPart.gameObject().SetPosition(destroyTargets[i]->gameObject().position());
        AttachLinePart(*destroyTargets[i], startTarget, destroyPart);
    }
    PlayTweenFromStart(_lineEffectTween);
}

void Effect::AttachLinePart(GlimmerfallPangTile& target, GlimmerfallPangTile& startTarget,
                            GlimmerfallPangTileDestroyPart& destroyPart) {
    const int dh = target.numH() - startTarget.numH();
    const int dv = target.numV() - startTarget.numV();
    // A line runs along one axis only. A diagonal target is logged and gets no burst either,
    // because the line is what starts the burst.
    if (dh != 0 && dv != 0) {
        Debug::LogError("[GlimmerfallPangEffect] GetLineParts, Something wrong.");
        return;
    }
    const LineEffectParts direction = dh < 0   ? LineEffectParts::Up
                                      : dh > 0 ? LineEffectParts::Down
                                      : dv < 0 ? LineEffectParts::Left
                                               : LineEffectParts::Right;
    GlimmerfallPangTileLinePart* part = linePart(direction);
    if (!part) return;
    part->gameObject().SetActive(true);
    // One of the two differences is 0 here, so their sum is the distance: dh = -2 and dv = 0 give
    // 2 steps and a width of 100.
    if (engine::UISprite* sprite = part->sprite())
        sprite->width = static_cast<int>(static_cast<float>(std::abs(dh + dv)) * TILE_INTERVAL);
    // Target and burst are set before the start: StartEffect returns without a target, and the
    // tween's end needs the burst to go on to.
    part->RegistEffectTarget(&target);
    part->SetLineEndEffect(&destroyPart);
    part->StartEffect();
}

}  // namespace krov
