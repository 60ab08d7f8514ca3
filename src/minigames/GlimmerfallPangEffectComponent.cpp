/*
 * Plays the puzzle's feedback on child objects found by number and on a growing pool of clearing
 * effects. Initialize looks the children up first, and a child that is not found leaves its
 * pointer null. A tap mark or hint is moved and its tweens restarted, while a clearing takes an
 * idle pooled effect or builds a new one. The score count runs as a named routine that shares
 * _targetScore and _lastScore with UpdateScore and ResetScoreUpdate.
 */
#include "minigames/GlimmerfallPangEffectComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangTileEffect.h"
#include "minigames/ZorpGameWidgets.h"

namespace krov {

void GlimmerfallPangEffectComponent::Initialize() {
    // The flag is set before the lookups, so a later call keeps the first result even if a child
    // was not found then.
    if (_initialized) return;
    _initialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _tileEffectParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::TileEffectParent));
    const auto clicks =
        TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::ClickEffectParent)));
    _successObject = PartOf<engine::GameObject>(clicks, static_cast<int>(ClickEffectsParts::Success));
    _failedObject = PartOf<engine::GameObject>(clicks, static_cast<int>(ClickEffectsParts::Failed));
    _comboObject = PartOf<engine::UILabel>(clicks, static_cast<int>(ClickEffectsParts::Combo));
    _hintObject = PartOf<engine::GameObject>(clicks, static_cast<int>(ClickEffectsParts::Hint));
    if (_successObject) _successTween = _successObject->GetComponent<engine::TweenAlpha>();
    if (_failedObject) _failedTween = _failedObject->GetComponent<engine::TweenAlpha>();
    if (_comboObject) _comboTweens = _comboObject->gameObject().GetComponents<engine::UITweener>();
    if (_hintObject) _hintTweens = _hintObject->GetComponents<engine::UITweener>();
}

void GlimmerfallPangEffectComponent::SetClickEffect(bool isSuccess, engine::Vec3 position, bool isBonus,
                                                    int bonusScore) {
    engine::GameObject* mark = isSuccess ? _successObject : _failedObject;
    if (mark) mark->SetPosition(position);
    PlayTweenFromStart(isSuccess ? _successTween : _failedTween);
    if (!isSuccess || !isBonus || !_comboObject) return;
    _comboObject->SetText(std::to_string(bonusScore));
    engine::GameObject& label = _comboObject->gameObject();
    // The world position comes first and the offset is added in local units: a label that lands at
    // local (100, 40, 0) ends at (100, 35, 0). In the other order SetPosition would overwrite the
    // offset.
    label.SetPosition(position);
    label.SetLocalPosition(label.localPosition() + BONUS__INTERVAL_FROM_TILE);
    for (engine::UITweener* tween : _comboTweens) PlayTweenFromStart(tween);
}

GlimmerfallPangTileEffect* GlimmerfallPangEffectComponent::GetTileEffect() {
    // Searches from the newest for an effect whose run is over. Only when all are busy does a new
    // one join the list, so clearings that overlap do not share parts.
    for (auto it = _tileEffectList.rbegin(); it != _tileEffectList.rend(); ++it)
        if (!(*it)->isRunning()) return *it;
    engine::GameObject* created = ResourceLoader::CreatePrefab(TILE_EFFECT_PREFAB_PATH, _tileEffectParent, false);
    GlimmerfallPangTileEffect* effect = created ? created->GetComponent<GlimmerfallPangTileEffect>() : nullptr;
    if (effect) _tileEffectList.push_back(effect);
    return effect;
}

void GlimmerfallPangEffectComponent::SetTileEffect(const std::vector<GlimmerfallPangTile*>& destroyTargets,
                                                   GlimmerfallPangTile& startTarget, int score) {
    GlimmerfallPangTileEffect* effect = GetTileEffect();
    if (!effect) return;
    // A newly made effect does not know its parts or running time before this; a pooled one
    // returns at once.
    effect->Initialize();
    effect->SetEffect(destroyTargets, startTarget, score);
}

void GlimmerfallPangEffectComponent::ShowHint(engine::Vec3 position) {
    if (!_hintObject) return;
    // A repeated hint at the same place leaves its tweens running. After HideHint the object is
    // inactive, so the same place starts them again.
    if (_hintObject->activeSelf() && _hintObject->position() == position) return;
    _hintObject->SetPosition(position);
    _hintObject->SetActive(true);
    for (engine::UITweener* tween : _hintTweens) PlayTweenFromStart(tween);
}

void GlimmerfallPangEffectComponent::HideHint() {
    if (_hintObject) _hintObject->SetActive(false);
}

void GlimmerfallPangEffectComponent::UpdateScore(int score) {
    // ScoreIncrease calls the action without a test, so the routine must not start while it is
    // empty.
    if (!_afterScoreEffectAction) return;
    _targetScore = score;
    // Two counts at once would both write _lastScore. The restarted one goes on from the number
    // last shown.
    StopRoutine(SCORE_ROUTINE);
    StartRoutine(ScoreIncrease(), SCORE_ROUTINE);
}

void GlimmerfallPangEffectComponent::ResetScoreUpdate() {
    StopRoutine(SCORE_ROUTINE);
    _targetScore = 0;
    _lastScore = 0;
}

// Because _lastScore moves up with each shown number, the steps are not linear: from 0 to 100, t =
// 0.25 shows 25, then t = 0.5 lerps from 25 to 62.5 and shows 63. A target of 0 or less skips the
// loop, so the action is not called.
engine::Routine GlimmerfallPangEffectComponent::ScoreIncrease() {
    int shown = 0;
    int lastShown = 0;
    float t = 0;
    while (shown < _targetScore) {
        t = std::min(1.0f, t + 1.2f * engine::Time::deltaTime());
        shown = static_cast<int>(std::ceil(engine::Lerp(static_cast<float>(_lastScore), static_cast<float>(_targetScore), t)));
        if (shown != lastShown) {
            lastShown = shown;
            _afterScoreEffectAction(shown);
            _lastScore = shown;
        }
        co_await engine::WaitSeconds(0.05);
    }
}

}  // namespace krov
