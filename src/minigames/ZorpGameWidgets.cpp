/*
 * Small helpers that look up UI strings and start sounds, tweens and clips; the tween and clip
 * helpers accept a null pointer and then do nothing.
 */
#include "minigames/ZorpGameWidgets.h"

#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "tables/core/TableUIString.h"

namespace krov {

std::string FormatUIString(int uiStringNo, const std::vector<FormatArgument>& arguments) {
    const std::string text = TableUIString::GetUIString(uiStringNo);
    try {
        return TextFormat::Format(text, arguments, TextFormat::MissingArgument::Empty);
    } catch (const TextFormatError&) {
        return text;
    }
}

void PlayBundleEffectSound(const std::string& name) {
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_BUNDLE_PATH), name, true, 1, 0, 0, 1);
}

void PlayTweenFromStart(engine::UITweener* tween, bool forward) {
    if (!tween) return;
    // The direction is set first because the rewind depends on it: a backward tween begins at its
    // far end.
    tween->Play(forward);
    tween->ResetToBeginning();
}

void PlayClipFromStart(engine::Animation* animation, const std::string& clip) {
    if (!animation) return;
    const std::string& name = clip.empty() ? animation->defaultClip : clip;
    // Rewinds a clip that is midway; without a state there is nothing to rewind, but Play is still
    // called.
    if (engine::Animation::State* state = animation->GetState(name)) state->time = 0;
    animation->Play(name);
}

float ClipLength(engine::Animation* animation, const std::string& clip) {
    if (!animation) return 0;
    engine::Animation::State* state = animation->GetState(clip.empty() ? animation->defaultClip : clip);
    return state ? state->length() : 0;
}

}  // namespace krov
