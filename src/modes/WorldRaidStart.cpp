/*
 * Plays a world raid's opening banner: Initialize finds the alert and its alpha tween, then a
 * timed routine grays the field while the tween's finish event hides the banner. The two run
 * independently of each other.
 */
#include "modes/WorldRaidStart.h"

#include "battle/field/roots/WorldRaidBattleFieldRoot.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"

namespace krov {

void WorldRaidStart::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _alert = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                        static_cast<int>(Parts::kAlert));
    _tweenAlpha = _alert ? _alert->GetComponent<engine::TweenAlpha>() : nullptr;
    if (_tweenAlpha)
        _tweenAlpha->onFinished.Add(engine::EventDelegate([this] { TweenAlphaFinishedEvent(); }, {}, true));
    // Activated before the routine starts, since hiding an object loses its waiting routines.
    gameObject().SetActive(true);
    // A fade of 2 seconds gives a wait of 1, before the finish event hides this object; without a
    // tween the wait is 0.
    StartRoutine(ShaderApplyAfter(_tweenAlpha ? _tweenAlpha->duration * 0.5f : 0));
}

engine::Routine WorldRaidStart::ShaderApplyAfter(float seconds) {
    co_await *YieldUtil::GetWaitForSeconds(seconds);
    ShaderApplyTime();
}

void WorldRaidStart::ShaderApplyTime() {
    // Looked up when the wait ends; a scene without this root is left unchanged.
    if (auto* root = engine::Engine::Current().FindObjectOfType<WorldRaidBattleFieldRoot>())
        root->ApplyGrayScaleShader();
}

void WorldRaidStart::TweenAlphaFinishedEvent() { gameObject().SetActive(false); }

}  // namespace krov
