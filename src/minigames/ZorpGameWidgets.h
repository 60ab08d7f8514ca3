#pragma once

#include <string>

namespace engine {
class Animation;
class GameObject;
class UITweener;
}  // namespace engine

namespace krov {

// Plays a tween forward (or backward) from the start of that direction.
void PlayTweenFromStart(engine::UITweener* tween, bool forward = true);
// Every tween on the object, forward from its start.
void PlayAllTweensFromStart(engine::GameObject* object);
// Plays a clip from its beginning; an empty name plays the default clip.
void PlayClipFromStart(engine::Animation* animation, const std::string& clip = {});
// The clip's length in seconds (the default clip for an empty name), 0 without one.
float ClipLength(engine::Animation* animation, const std::string& clip = {});

}  // namespace krov
