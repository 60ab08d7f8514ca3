/*
 * Keeps the playing state and position of audio sources, and passes their play, stop and pause
 * requests to the engine's audio record when that is switched on. A playing source that has
 * started sits in the engine's playing list and is stepped there once a frame by StepTogether.
 * Code that reads or changes a source in mid-frame first goes through CatchUp, which takes the
 * frame's step early if the source's turn in the Update pass is over. The frame number stamped on
 * each step keeps the two routes from stepping a source twice.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/Layout.h"

namespace engine {

// The comma expression brings the original up to date before clip_ and the members declared after
// it are copied, since a catch-up may change playing_ and time_. The copy is in no list yet; if it
// is playing, it joins in Start.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      volume(other.volume),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      clip_((other.CatchUp(), other.clip_)),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playing_(other.playing_),
      time_(other.time_) {}

AudioSource::~AudioSource() {
    // The list belongs to the engine, so with no engine there is nothing to leave.
    if (stepped_.on && Engine::HasCurrent()) LeaveSteppedTogether();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The step due is taken with the old clip; the new one counts from the next step. SetPitch and
    // SetLoop keep the same order.
    CatchUp();
    clip_ = std::move(clip);
}

void AudioSource::SetPitch(float pitch) {
    CatchUp();
    pitch_ = pitch;
}

void AudioSource::SetLoop(bool loop) {
    CatchUp();
    loop_ = loop;
}

void AudioSource::Play() {
    if (!clip_) return;
    // Has to come before the reset: a step still owed would otherwise be added to the new
    // playback's position 0. It may also end the old clip and take the source off the list, which
    // the join below then makes good.
    CatchUp();
    playing_ = true;
    time_ = 0;
    Engine& e = Engine::Current();
    // One not started or not enabled joins as it starts or is enabled.
    if (!stepped_.on && stepped_.started && enableCalled()) JoinSteppedTogether(e.UpdatePassed(*this));
    Tell(AudioEvent::Play);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // A one-shot leaves the source's clip and position alone and is only recorded, at the product
    // of both volumes: 0.5 and 0.5 give 0.25.
    if (Engine& e = Engine::Current(); e.audio().recording())
        e.audio().Record({AudioEvent::PlayOneShot, oneShot->name(), volume * volumeScale, false, e.frameCount()});
}

void AudioSource::Stop() {
    CatchUp();
    // Asked after the catch-up, so a clip that ran out in this very step records no stop.
    if (playing_ && clip_) Tell(AudioEvent::Stop);
    playing_ = false;
    time_ = 0;
    if (stepped_.on) LeaveSteppedTogether();
}

void AudioSource::Pause() {
    CatchUp();
    if (playing_ && clip_) Tell(AudioEvent::Pause);
    // The position is kept for time() to read, but Play begins at 0 again.
    playing_ = false;
    if (stepped_.on) LeaveSteppedTogether();
}

namespace {
// Apart from the check, so that a play or stop while nothing records costs only the check.
[[gnu::noinline]] void RecordAudioEvent(Engine& e, AudioEvent::Kind kind, const std::string& clipName, float volume,
                                        bool loop) {
    e.audio().Record({kind, clipName, volume, loop, e.frameCount()});
}
}  // namespace

void AudioSource::Tell(AudioEvent::Kind kind) const {
    Engine& e = Engine::Current();
    if (e.audio().recording()) RecordAudioEvent(e, kind, clip_->name(), volume, loop_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Start() {
    stepped_.started = true;
    // The frame's Update pass, which comes after the starts, has this
    // frame's step still to take.
    if (playing_ && !stepped_.on) JoinSteppedTogether(false);
}

void AudioSource::OnEnable() {
    // Played while disabled: it plays on from here.
    if (playing_ && stepped_.started && !stepped_.on) JoinSteppedTogether(Engine::Current().UpdatePassed(*this));
}

void AudioSource::OnDisable() {
    CatchUp();
    // Disabling ends playback without recording an event, and enabling again does not resume it.
    playing_ = false;
    if (stepped_.on) LeaveSteppedTogether();
}

void AudioSource::JoinSteppedTogether(bool steppedThisFrame) {
    std::vector<AudioSource*>& playing = Engine::Current().playingSources_;
    stepped_.on = true;
    // The stamp decides whether this frame's step is still owed. In frame 10, a source already
    // passed gets 10 and is skipped; one not yet passed gets 9 and is stepped.
    stepped_.frame = Engine::Current().frameCount() - (steppedThisFrame ? 0 : 1);
    stepped_.index = playing.size();
    playing.push_back(this);
}

void AudioSource::LeaveSteppedTogether() {
    std::vector<AudioSource*>& playing = Engine::Current().playingSources_;
    // The last entry fills the gap, so leaving costs the same at any list length. Its stored index
    // must follow it: when entry 1 of 4 leaves, entry 3 becomes entry 1.
    playing[stepped_.index] = playing.back();
    playing[stepped_.index]->stepped_.index = stepped_.index;
    playing.pop_back();
    stepped_.on = false;
}

[[gnu::always_inline]] inline void AudioSource::StepOnce(long frame, float unscaledDelta) {
    stepped_.frame = frame;
    if (!clip_) return;
    time_ += unscaledDelta * pitch_;
    // With a clip of 2 seconds, position 1.9 and a step of 0.25 reach 2.15: a looping source goes
    // on at 0.15, another one ends. A clip of length zero ends even when set to loop.
    if (time_ >= clip_->length()) {
        if (loop_ && clip_->length() > 0) {
            time_ -= clip_->length();
        } else {
            playing_ = false;
            LeaveSteppedTogether();
        }
    }
}

void AudioSource::CatchUpInPass() const {
    const Engine& e = Engine::Current();
    // Uses the unscaled delta, so the game's time scale does not change how fast a clip runs.
    if (stepped_.frame != e.frameCount() && e.UpdatePassed(*this))
        const_cast<AudioSource*>(this)->StepOnce(e.frameCount(), e.unscaledDeltaTime());
}

void AudioSource::StepTogether(std::vector<AudioSource*>& playing, long frame, float unscaledDelta) {
    // From the end: one that leaves takes the last one's place, stepped already.
    for (size_t i = playing.size(); i-- > 0;)
        if (AudioSource& s = *playing[i]; s.stepped_.frame != frame) s.StepOnce(frame, unscaledDelta);
}

void AudioSource::ReadFields(const Fields& fields) {
    // A field that is absent keeps the present value, and the clip is loaded only when one is
    // named.
    volume = fields.GetFloat("volume", volume);
    pitch_ = fields.GetFloat("pitch", pitch_);
    loop_ = fields.GetBool("loop", loop_);
    mute = fields.GetBool("mute", mute);
    playOnAwake = fields.GetBool("playOnAwake", playOnAwake);
    if (fields.Has("clip")) clip_ = Engine::Current().resources().Load<AudioClip>(fields.GetString("clip"));
}

}  // namespace engine
