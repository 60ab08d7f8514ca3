#include "framework/EffectAudioController.h"

#include "engine/Audio.h"
#include "engine/Log.h"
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

void EffectAudioController::EffectAudioPlayData::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                                      float pitch, float delayTimeSecond, int64_t nowTick) {
    _audioSource->clip = clip;
    _audioSource->volume = volume;
    _audioSource->pitch = pitch;
    _audioClipName = clip->name();
    _playStartTimeTick = nowTick;
    if (delayTimeSecond > 0)
        _playStartTimeTick += static_cast<int64_t>(delayTimeSecond * static_cast<float>(DateTime::kTicksPerSecond));
    _playEndTimeTick =
        _playStartTimeTick + static_cast<int64_t>(clip->length() * static_cast<float>(DateTime::kTicksPerSecond));
    _isPlay = false;
}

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
    _audioSource->clip.reset();
    _isPlay = false;
    _playStartTimeTick = 0;
    _playEndTimeTick = 0;
}

bool EffectAudioController::EffectAudioPlayData::IsRecentCopy(const std::string& clipName, int64_t nowTick,
                                                              int skipMilliSecond) const {
    return _audioClipName == clipName &&
           nowTick < _playStartTimeTick + static_cast<int64_t>(skipMilliSecond) * DateTime::kTicksPerMillisecond;
}

void EffectAudioController::OnInitialize() {
    for (int i = 0; i < BASE_AUDIO_COUNT; ++i) CreateEffectAudioPlayData();
}

EffectAudioController::EffectAudioPlayData& EffectAudioController::CreateEffectAudioPlayData() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    _effectAudioPlayDataList.push_back(std::make_unique<EffectAudioPlayData>(source));
    return *_effectAudioPlayDataList.back();
}

void EffectAudioController::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip, float pitch,
                                      float delayTimeSecond, int sameSkipTimeMilliSecond, float initialVolume) {
    if (_effectAudioVolume <= 0 || !clip) return;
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
    taken->Play(clip, _effectAudioVolume * initialVolume, pitch, delayTimeSecond, now);
    if (!_isAudioLoopActive) StartAudioLoop();
}

void EffectAudioController::StopAllEffectAudio() {
    StopAudioLoop();
    for (auto& slot : _effectAudioPlayDataList) slot->Stop();
}

void EffectAudioController::StartAudioLoop() {
    _isAudioLoopActive = true;
    StartRoutine(AudioLoop(), kAudioLoopName);
}

void EffectAudioController::StopAudioLoop() {
    StopRoutine(kAudioLoopName);
    _isAudioLoopActive = false;
}

engine::Routine EffectAudioController::AudioLoop() {
    while (_isAudioLoopActive) {
        co_await engine::NextFrame();
        const int64_t now = NowTick();
        bool anyActive = false;
        for (auto& slot : _effectAudioPlayDataList)
            if (slot->Update(now)) anyActive = true;
        if (!anyActive) {
            _isAudioLoopActive = false;
            co_return;
        }
    }
}

}  // namespace krov

// The effect-sound shortcuts of the resource loader live with the controller they feed.
namespace krov {

void ResourceLoader::PlayEffectSound(const std::string& path, const std::string& audioFileName, bool isBundle,
                                     float pitch, float delayTimeSecond, int sameSkipTime, float volume) {
    if (UpperServices::EffectSoundSetting() <= 0 || !KROVUtil::HasStringValue(audioFileName)) return;
    PlayEffectSoundFullPath(path + audioFileName, isBundle, pitch, delayTimeSecond, sameSkipTime, volume);
}

namespace {
// Asked at each missing sound's play: the log's level, one load, is asked
// before the build's mode, which is read from the configuration.
bool LogsMissingEffectSounds() {
    return engine::Log::Takes(engine::LogLevel::Info) && Debug::Logs() && QVConfigHandler::instance().IsReporterOn();
}

void LogMissingEffectSound(const std::string& fullPath) {
    Debug::Log("[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : " + fullPath);
}
}  // namespace

void ResourceLoader::PlayEffectSoundFullPath(const std::string& fullPath, bool isBundle, float pitch,
                                             float delayTimeSecond, int sameSkipTime, float volume) {
    // Many plays are of sounds the data lacks: nothing plays whatever the
    // setting, which only decides whether the miss is logged.
    if (IsKeptClipLess(fullPath, isBundle)) {
        if (LogsMissingEffectSounds() && UpperServices::EffectSoundSetting() > 0) LogMissingEffectSound(fullPath);
        return;
    }
    if (UpperServices::EffectSoundSetting() <= 0 || !KROVUtil::HasStringValue(fullPath)) return;
    if (auto clip = LoadAudioClip(fullPath, isBundle)) {
        if (auto* controller = EffectAudioController::instance())
            controller->PlayAudio(clip, pitch, delayTimeSecond, sameSkipTime, volume);
    } else if (LogsMissingEffectSounds()) {
        LogMissingEffectSound(fullPath);
    }
}

}  // namespace krov
