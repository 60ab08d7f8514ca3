/*
 * Plays by the clock alone: Play rewinds and starts, Update adds the frame's scaled time, and
 * playing ends at the clip's length.
 */
#include "engine/render/Video.h"

#include "engine/Engine.h"
#include "engine/Layout.h"

namespace engine {

void VideoPlayer::Play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Engine::Current().deltaTime();
    if (time_ >= clip->length()) playing_ = false;
}

void VideoPlayer::ReadFields(const Fields& f) { playOnAwake = f.GetBool("playOnAwake", playOnAwake); }

}  // namespace engine
