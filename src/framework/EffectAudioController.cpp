/*
 * Plays effect sounds on a pool of audio sources that grows when every slot is busy. PlayAudio
 * only gives a slot its clip and its start and end ticks; the loop routine starts and stops the
 * source once the clock has passed them. Slots report through OnSlotHeld and OnSlotFreed, which
 * maintain a bit mask of held slots and the tick up to which a frame can skip its walk. The loop
 * ends when a walk finds no active slot, and the next accepted request starts it again. The
 * ResourceLoader functions at the end load clips by path and feed them in.
 */
#include "framework/EffectAudioController.h"

#include <algorithm>
#include <bit>

#include "engine/Audio.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
constexpr const char* kAudioLoopName = "AudioLoop";

int64_t NowTick() { return DateTime::UtcNow().ticks; }
}  // namespace

// The clip must not be null, as its name and length are read here. For a request at tick T, a
// delay of 0.5 s and a clip of 2 s give a start of T + 5,000,000 and an end of T + 25,000,000; a
// negative delay counts as none.
void EffectAudioController::EffectAudioPlayData::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                                      float pitch, float delayTimeSecond, int64_t nowTick) {
    _audioSource->SetClip(clip);
    _audioSource->volume = volume;
    _audioSource->SetPitch(pitch);
    _audioClipName = clip->name();
    _playStartTimeTick = nowTick;
    if (delayTimeSecond > 0)
        _playStartTimeTick += static_cast<int64_t>(delayTimeSecond * static_cast<float>(DateTime::kTicksPerSecond));
    _playEndTimeTick =
        _playStartTimeTick + static_cast<int64_t>(clip->length() * static_cast<float>(DateTime::kTicksPerSecond));
    // A slot past its end tick can be taken again before the loop has stopped it. Were the flag
    // still true, Advance would wait for the new end without starting the new clip.
    _isPlay = false;
    _owner.OnSlotHeld(_index, _playStartTimeTick);
}

// Both comparisons are strict: with start 100 and end 300, a walk at 100 does nothing, one at 101
// starts the source and one at 301 stops it. One call takes one step, so a clip whose start and
// end both passed during a long frame is started now and stopped on the next walk.
bool EffectAudioController::EffectAudioPlayData::Advance(int64_t currentTimeTick) {
    if (_isPlay) {
        if (_playEndTimeTick < currentTimeTick) {
            Stop();
            return false;
        }
        return true;
    }
    if (_playStartTimeTick < currentTimeTick) {
        _audioSource->Play();
        _isPlay = true;
    }
    return true;
}

void EffectAudioController::EffectAudioPlayData::Stop() {
    _audioSource->Stop();
    // A source without a clip is what Update takes as idle; the zeroed times below make the slot
    // free for PlayAudio and end its part in the repeat rule.
    _audioSource->SetClip(nullptr);
    _isPlay = false;
    _playStartTimeTick = 0;
    _playEndTimeTick = 0;
    _owner.OnSlotFreed(_index);
}

// With a start at 1000 ms and a skip of 50, a request at 1049 ms is a repeat and one at 1050 is
// not. A copy still waiting for its delayed start counts as well, even with a skip of 0.
bool EffectAudioController::EffectAudioPlayData::IsRecentCopy(const std::string& clipName, int64_t nowTick,
                                                              int skipMilliSecond) const {
    // The times first: most slots are idle or long started, and their names need no comparing.
    return nowTick < _playStartTimeTick + static_cast<int64_t>(skipMilliSecond) * DateTime::kTicksPerMillisecond &&
           _audioClipName == clipName;
}

void EffectAudioController::OnSlotHeld(size_t index, int64_t startTick) {
    // Slot 70 is bit 6 of word 1.
    _heldSlots[index / 64] |= uint64_t{1} << (index % 64);
    // Only ever lowered here, so a sound that starts earlier than the others is not slept through.
    if (startTick < _quietUntilTick) _quietUntilTick = startTick;
}

void EffectAudioController::OnSlotFreed(size_t index) {
    _heldSlots[index / 64] &= ~(uint64_t{1} << (index % 64));
    // Forces a walk on the next frame, which may find nothing active and end the loop. During a
    // walk this value is replaced by the walk's own result.
    _quietUntilTick = kWalkNextFrame;
}

void EffectAudioController::OnInitialize() {
    for (int i = 0; i < BASE_AUDIO_COUNT; ++i) CreateEffectAudioPlayData();
}

EffectAudioController::EffectAudioPlayData& EffectAudioController::CreateEffectAudioPlayData() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    const size_t index = _effectAudioPlayDataList.size();
    // Slots 0, 64, 128 and so on each open a new word, so the mask has a bit for a slot before it
    // can be held.
    if (index % 64 == 0) _heldSlots.push_back(0);
    _effectAudioPlayDataList.push_back(std::make_unique<EffectAudioPlayData>(*this, index, source));
    return *_effectAudioPlayDataList.back();
}

void EffectAudioController::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip, float pitch,
                                      float delayTimeSecond, int sameSkipTimeMilliSecond, float initialVolume) {
    if (_effectAudioVolume <= 0) return;
    const int64_t now = NowTick();
    // The repeat rule covers the slots walked up to the free one taken, not those after it.
    EffectAudioPlayData* taken = nullptr;
    for (auto& slot : _effectAudioPlayDataList) {
        if (slot->IsRecentCopy(clip->name(), now, sameSkipTimeMilliSecond)) return;
        if (slot->IsBusy(now)) continue;
        taken = slot.get();
        break;
    }
    if (!taken) taken = &CreateEffectAudioPlayData();
    // One reading of the clock serves the request: its repeat rule and its start.
    taken->Play(clip, _effectAudioVolume * initialVolume, pitch, delayTimeSecond, now);
    // Comes after the slot is filled: a loop whose first frame finds no held clip ends at once.
    if (!_isAudioLoopActive) StartAudioLoop();
}

// Also drops sounds still waiting for their delayed start.
void EffectAudioController::StopAllEffectAudio() {
    StopAudioLoop();
    for (auto& slot : _effectAudioPlayDataList) slot->Stop();
}

void EffectAudioController::StartAudioLoop() {
    // Set before the routine starts, because AudioLoopFrame gives up at once when the flag is
    // false.
    _isAudioLoopActive = true;
    _quietUntilTick = kWalkNextFrame;
    StartRoutine(AudioLoop(), kAudioLoopName);
}

void EffectAudioController::StopAudioLoop() {
    StopRoutine(kAudioLoopName);
    _isAudioLoopActive = false;
}

bool EffectAudioController::AudioLoopFrame() {
    if (!_isAudioLoopActive) return false;
    const int64_t now = NowTick();
    if (now > _quietUntilTick) {
        // Every slot in pool order, the idle ones passed over: only a slot
        // holding a clip changes or stays active.
        bool anyActive = false;
        int64_t quietUntil = std::numeric_limits<int64_t>::max();
        // held is a copy, so a slot that clears its own bit while being updated does not disturb
        // the walk. held &= held - 1 drops the lowest set bit: binary 1010 visits bit 1, becomes
        // 1000, then visits bit 3.
        for (size_t word = 0; word < _heldSlots.size(); ++word)
            for (uint64_t held = _heldSlots[word]; held != 0; held &= held - 1) {
                EffectAudioPlayData& slot = *_effectAudioPlayDataList[word * 64 + std::countr_zero(held)];
                if (slot.Update(now)) {
                    anyActive = true;
                    quietUntil = std::min(quietUntil, slot.quietUntilTick());
                }
            }
        // Must follow the walk, since slots freed during it have reset this tick.
        _quietUntilTick = quietUntil;
        if (!anyActive) {
            _isAudioLoopActive = false;
            return false;
        }
    }
    return true;
}

engine::Routine EffectAudioController::AudioLoop() {
    // The first frame as the loop starts, the later ones in its turn of each frame.
    struct Frames {
        EffectAudioController& audio;
        bool Step(float) { return !audio.AudioLoopFrame(); }
    } frames{*this};
    if (AudioLoopFrame()) co_await engine::EachFrame(frames);
}

}  // namespace krov

// The effect-sound shortcuts of the resource loader live with the controller they feed.
namespace krov {

void ResourceLoader::PlayEffectSound(const std::string& path, const std::string& audioFileName, bool isBundle,
                                     float pitch, float delayTimeSecond, int sameSkipTime, float volume) {
    // The empty name has to be caught here: joined to a path it would give a non-empty string and
    // pass the next function's test.
    if (UpperServices::EffectSoundSetting() <= 0 || !KROVUtil::HasStringValue(audioFileName)) return;
    PlayEffectSoundFullPath(path + audioFileName, isBundle, pitch, delayTimeSecond, sameSkipTime, volume);
}

void ResourceLoader::PlayEffectSoundFullPath(const std::string& fullPath, bool isBundle, float pitch,
                                             float delayTimeSecond, int sameSkipTime, float volume) {
    // The setting acts only as an on/off switch, tested before loading so that no clip is loaded
    // while effects are off. Loudness comes from the controller's volume times the volume
    // argument.
    if (UpperServices::EffectSoundSetting() <= 0 || !KROVUtil::HasStringValue(fullPath)) return;
    if (const auto& clip = LoadAudioClip(fullPath, isBundle)) {
        // None once the application quits, while the rest of the frame that
        // asked to quit may still ask for sounds: those play nowhere.
        if (auto* controller = EffectAudioController::instance())
            controller->PlayAudio(clip, pitch, delayTimeSecond, sameSkipTime, volume);
    } else if (QVConfigHandler::instance().IsReporterOn()) {
        Debug::Log("[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : " + fullPath);
    }
}

}  // namespace krov
