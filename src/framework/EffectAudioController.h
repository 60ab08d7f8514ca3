#pragma once

#include <cstdint>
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
        explicit EffectAudioPlayData(engine::AudioSource* audioSource) : _audioSource(audioSource) {}
        void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch, float delayTimeSecond,
                  int64_t nowTick);
        // Starts or ends the clip as its times come; false once the slot is
        // idle. Every frame walks every slot, most of them idle: that answer
        // is given inline.
        bool Update(int64_t currentTimeTick) { return _audioSource->clip && Advance(currentTimeTick); }
        void Stop();

        bool IsBusy(int64_t nowTick) const { return nowTick < _playEndTimeTick; }
        // The same clip started less than `skipMilliSecond` before now.
        bool IsRecentCopy(const std::string& clipName, int64_t nowTick, int skipMilliSecond) const;
        engine::AudioSource* audioSource() const { return _audioSource; }
        const std::string& audioClipName() const { return _audioClipName; }
        int64_t playStartTimeTick() const { return _playStartTimeTick; }
        int64_t playEndTimeTick() const { return _playEndTimeTick; }
        bool isPlay() const { return _isPlay; }

    private:
        // Update of a slot holding a clip.
        bool Advance(int64_t currentTimeTick);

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
    engine::Routine AudioLoop();

    std::vector<std::unique_ptr<EffectAudioPlayData>> _effectAudioPlayDataList;
    float _effectAudioVolume = 1;
    bool _isAudioLoopActive = false;
};

}  // namespace krov
