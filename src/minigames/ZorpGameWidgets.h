#pragma once

#include <string>
#include <vector>

#include "framework/TextFormat.h"

namespace engine {
class Animation;
class UITweener;
}  // namespace engine

namespace krov {

// The UI string of a number with its "{N}" places filled; a malformed text is shown as it stands.
std::string FormatUIString(int uiStringNo, const std::vector<FormatArgument>& arguments);

// An effect sound from the downloaded bundles ("effectsound/").
void PlayBundleEffectSound(const std::string& name);

// Plays a tween forward (or backward) from the start of that direction.
void PlayTweenFromStart(engine::UITweener* tween, bool forward = true);
// Plays a clip from its beginning; an empty name plays the default clip.
void PlayClipFromStart(engine::Animation* animation, const std::string& clip = {});
// The clip's length in seconds (the default clip for an empty name), 0 without one.
float ClipLength(engine::Animation* animation, const std::string& clip = {});

}  // namespace krov
