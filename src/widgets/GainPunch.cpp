/*
 * Plays a short scale punch by adding two tweens to the target, one out to a peak and one back to
 * full size.
 */
#include "widgets/GainPunch.h"

#include "engine/tween/Tween.h"

namespace krov {

namespace {
constexpr float kPunchSeconds = 0.05f;
// Longer than kPunchSeconds, so the way back starts 0.01 s after the peak is reached and the
// tweens do not overlap.
constexpr float kReturnDelay = 0.06f;
constexpr float kPunchingScale = 1.08f;
}  // namespace

void PlayGainPunch(engine::GameObject& target, const engine::GameObject& guard, engine::Vec3 peak) {
    if (guard.localScale().x > kPunchingScale) return;
    PlayScalePunch(target, peak);
}

void PlayScalePunch(engine::GameObject& target, engine::Vec3 peak) {
    engine::TweenScale::Add(target, kPunchSeconds, peak, 0)->method = engine::Ease::EaseInOutCubic;
    engine::TweenScale::Add(target, kPunchSeconds, engine::Vec3::One(), kReturnDelay)->method =
        engine::Ease::EaseInOutCubic;
}

}  // namespace krov
