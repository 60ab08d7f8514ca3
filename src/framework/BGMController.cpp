/*
 * Requests store the wanted track in fields, then start a coroutine that loads, fades and plays
 * it. LoadTransitioningClip turns the wanted name into the current one, and PlayClip puts the clip
 * on the source. _originVolume is the level that PlayClip restores and the fades scale by, while
 * the source's own volume moves during a fade.
 */
#include "framework/BGMController.h"

#include <algorithm>
#include <utility>

#include "engine/Audio.h"
#include "engine/Math.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

void BGMController::OnInitialize() {
    _bgmSource = gameObject().AddComponent<engine::AudioSource>();
    _bgmSource->SetLoop(true);
    _bgmSource->volume = 0;
}

void BGMController::SetBGMVolume(float volumeValue) {
    _originVolume = volumeValue;
    _bgmSource->volume = volumeValue;
}

void BGMController::SetBGM(const std::string& value, bool isLoop, float bgmTransitionTime, bool isBundle) {
    // A track being switched off is current only until its fade ends: asked for again, it must come
    // back, or the fade would silence the screen that wants it.
    if (value == _currentPlayingBGM && !_isSwitchingOff) return;
    _transitioningBGM = value;
    _isLoop = isLoop;
    _isBundle = isBundle;
    StartOnlyRoutine(BGMTransitionSequence(bgmTransitionTime));
}

// Goes round the same-name check in SetBGM, so the current track is played again from PlayClip.
// _isBundle keeps its last value.
void BGMController::RestartCurrentBGM(bool isLoop, float bgmTransitionTime) {
    if (_currentPlayingBGM.empty()) return;
    _transitioningBGM = _currentPlayingBGM;
    _isLoop = isLoop;
    StartOnlyRoutine(BGMTransitionSequence(bgmTransitionTime));
}

void BGMController::OffCurrentBGM(float fadeOutSpeed) {
    StopAllRoutines();
    _isSwitchingOff = true;
    StartRoutine(OffCurrentBGMSequance(fadeOutSpeed));
}

void BGMController::SetBgmPlayAfterPreviousPlay(const std::string& value) {
    if (value == _currentPlayingBGM) return;
    _transitioningBGM = value;
    _isLoop = false;
    // Saved now, because LoadTransitioningClip overwrites the current name before the sequence
    // needs the old one.
    _previousBGM = _currentPlayingBGM;
    StartOnlyRoutine(BgmPlayAfterPreviousPlaySequence());
}

void BGMController::StartOnlyRoutine(engine::Routine routine) {
    StopAllRoutines();
    // A cancelled fade to silence does not reach its own reset, so the flag is cleared here.
    _isSwitchingOff = false;
    StartRoutine(std::move(routine));
}

std::shared_ptr<engine::AudioClip> BGMController::LoadTransitioningClip() {
    const std::string path = (_isBundle ? _bgmBundlePath : _bgmPath) + _transitioningBGM;
    Debug::LogWarning("\t\t_transitioningBGM : " + path);
    auto clip = ResourceLoader::LoadResource<engine::AudioClip>(path, _isBundle);
    if (!clip) {
        _currentPlayingBGM.clear();
        _transitioningBGM.clear();
        return nullptr;
    }
    // Current from the start of the fade, so asking for the track again meanwhile does not restart
    // the fade.
    _currentPlayingBGM = _transitioningBGM;
    _transitioningBGM.clear();
    return clip;
}

void BGMController::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop) {
    _bgmSource->SetClip(clip);
    _bgmSource->volume = _originVolume;
    _bgmSource->Play();
    _bgmSource->SetLoop(isLoop);
}

engine::Routine BGMController::BGMTransitionSequence(float bgmTransitionTime) {
    auto clip = LoadTransitioningClip();
    if (!clip) co_return;
    const bool isLoop = _isLoop;
    if (!_bgmSource->isPlaying()) {
        PlayClip(clip, isLoop);
        co_return;
    }
    float t = 0;
    while (true) {
        // With 2 seconds and frames of 0.5, t goes 0.25, 0.5, 0.75, 1 and the volume reaches 0 at
        // the fourth step; the new clip starts one frame later at full _originVolume. A time of 0
        // or less jumps to t = 1 at once, which also avoids the division.
        t += bgmTransitionTime > 0 ? engine::Time::deltaTime() / bgmTransitionTime : 1.0f;
        _bgmSource->volume = engine::Lerp(_originVolume, 0.0f, std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
        if (t >= 1) {
            PlayClip(clip, isLoop);
            co_return;
        }
    }
}

engine::Routine BGMController::OffCurrentBGMSequance(float fadeOutSpeed) {
    // Asked once: a track that ends during the fade keeps its name until the fade is over.
    if (_bgmSource->isPlaying()) {
        while (_bgmSource->volume > 0) {
            // fadeOutSpeed is a rate, not a time: at 2, a fade from _originVolume takes about half
            // a second. It must be above 0 for the volume to fall and the loop to end.
            _bgmSource->volume -= _originVolume * engine::Time::deltaTime() * fadeOutSpeed;
            if (_bgmSource->volume <= 0) break;
            co_await engine::NextFrame();
        }
    }
    _bgmSource->Stop();
    _currentPlayingBGM.clear();
    _isSwitchingOff = false;
}

engine::Routine BGMController::BgmPlayAfterPreviousPlaySequence() {
    auto clip = LoadTransitioningClip();
    if (!clip) co_return;
    if (_bgmSource->isPlaying()) {
        while (_bgmSource->volume > 0) {
            _bgmSource->volume -= _originVolume * engine::Time::deltaTime();
            if (_bgmSource->volume <= 0) break;
            co_await engine::NextFrame();
        }
    }
    PlayClip(clip, false);
    while (_bgmSource->isPlaying()) co_await engine::NextFrame();
    // The one-shot has ended, so the source is idle and the transition starts the old track
    // without using the 1 second fade.
    SetBGM(_previousBGM, true, 1, true);
}

}  // namespace krov
