#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "framework/MonoSingleton.h"

namespace krov {

// Short effect sounds, many at once, each on a slot of a pool made in
// advance. A request may be delayed and may be dropped when the same clip
// started less than a given time ago. Timing follows the device's UTC clock
// in 100-ns ticks, not the frame time. Survives scene changes.
class EffectAudioController : public MonoSingleton<EffectAudioController> {
public:
    static constexpr int BASE_AUDIO_COUNT = 30;

    // One slot: busy from the moment a clip is assigned until its end time.
    class EffectAudioPlayData {
    public:
        EffectAudioPlayData(EffectAudioController& owner, size_t index, engine::AudioSource* audioSource)
            : _owner(owner), _index(index), _audioSource(audioSource) {}
        // `nowTick` is the clock as the request read it.
        void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch, float delayTimeSecond,
                  int64_t nowTick);
        // Starts or ends the clip as its times come; false once the slot is
        // idle. Every frame walks every slot, most of them idle: that answer
        // is given inline.
        bool Update(int64_t currentTimeTick) { return _audioSource->clip() && Advance(currentTimeTick); }
        void Stop();

        bool IsBusy(int64_t nowTick) const { return nowTick < _playEndTimeTick; }
        // The same clip started less than `skipMilliSecond` before now.
        bool IsRecentCopy(const std::string& clipName, int64_t nowTick, int skipMilliSecond) const;
        engine::AudioSource* audioSource() const { return _audioSource; }
        const std::string& audioClipName() const { return _audioClipName; }
        int64_t playStartTimeTick() const { return _playStartTimeTick; }
        int64_t playEndTimeTick() const { return _playEndTimeTick; }
        bool isPlay() const { return _isPlay; }
        // The last tick up to which the slot's clip neither starts nor ends.
        int64_t quietUntilTick() const { return _isPlay ? _playEndTimeTick : _playStartTimeTick; }

    private:
        // Update of a slot holding a clip.
        bool Advance(int64_t currentTimeTick);

        EffectAudioController& _owner;
        size_t _index;
        engine::AudioSource* _audioSource;
        std::string _audioClipName;
        int64_t _playStartTimeTick = 0;
        int64_t _playEndTimeTick = 0;
        bool _isPlay = false;
    };

    void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float delayTimeSecond,
                   int sameSkipTimeMilliSecond, float initialVolume);
    // Sounds already scheduled keep their volume.
    void SetEffectAudioVolume(float volumeValue) { _effectAudioVolume = volumeValue; }
    void StopAllEffectAudio();
    void StartAudioLoop();
    void StopAudioLoop();
    EffectAudioPlayData& CreateEffectAudioPlayData();

    float effectAudioVolume() const { return _effectAudioVolume; }
    bool isAudioLoopActive() const { return _isAudioLoopActive; }
    const std::vector<std::unique_ptr<EffectAudioPlayData>>& effectAudioPlayDataList() const {
        return _effectAudioPlayDataList;
    }

protected:
    void OnInitialize() override;

private:
    static constexpr int64_t kWalkNextFrame = std::numeric_limits<int64_t>::min();

    engine::Routine AudioLoop();
    // One frame of the loop: walks the slots once a held clip's start or end
    // is due; false once the loop is over.
    bool AudioLoopFrame();
    // The slot at `index` took a clip starting at `startTick`, or gave its clip up.
    void OnSlotHeld(size_t index, int64_t startTick);
    void OnSlotFreed(size_t index);

    std::vector<std::unique_ptr<EffectAudioPlayData>> _effectAudioPlayDataList;
    // The slots holding a clip, a bit each in pool order: a slot without one
    // is idle, and the frame's walk passes over it.
    std::vector<uint64_t> _heldSlots;
    // Until this tick no held clip starts or ends: the walk of a frame
    // before it would change nothing and find a slot active.
    int64_t _quietUntilTick = kWalkNextFrame;
    float _effectAudioVolume = 1;
    bool _isAudioLoopActive = false;
};

}  // namespace krov
