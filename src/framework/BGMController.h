#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "framework/MonoSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace krov {

// The background music: one track at a time on one source, switched with a
// linear fade. Every new request cancels the running one, so the last
// request wins. Survives scene changes.
class BGMController : public MonoSingleton<BGMController> {
public:
    static constexpr std::string_view INGAME_WIN = "ingame_win_bgm";
    static constexpr std::string_view INGAME_LOSE = "ingame_lose_bgm";
    static constexpr std::string_view INGAME_DRAW = "ingame_draw_bgm";
    static constexpr std::string_view WIN_GAME_LOSE = "down_bgm";
    static constexpr std::string_view WIN_GAME_WIN = "up_bgm";
    static constexpr std::string_view INTRO = "Opening_theme_Loop";
    static constexpr std::string_view LOBBY = "LobbyBgm";
    static constexpr std::string_view LOADING = "loading_bgm";
    static constexpr std::string_view ONE_MIN_LEFT = "OneMin";
    static constexpr std::string_view VICTORY = "BattleResult";
    static constexpr std::string_view KINGDOM = "KingdomBGM";
    static constexpr std::string_view RESULT = "result_bgm";
    static constexpr std::string_view BOOSTER = "booster_bgm";
    static constexpr std::string_view ZORP_GAME = "zorpgame_bgm";
    static constexpr std::string_view GACHA = "costume_shop_bgm";

    void SetBGMVolume(float volumeValue);
    // Nothing when the track is the current one, whatever the other arguments,
    // unless that track is fading out to silence.
    void SetBGM(const std::string& value, bool isLoop, float bgmTransitionTime, bool isBundle);
    void RestartCurrentBGM(bool isLoop, float bgmTransitionTime);
    void OffCurrentBGM(float fadeOutSpeed);
    // Plays a track once and then returns to the one playing now.
    void SetBgmPlayAfterPreviousPlay(const std::string& value);

    const std::string& currentPlayingBGM() const { return _currentPlayingBGM; }
    engine::AudioSource* bgmSource() const { return _bgmSource; }

protected:
    void OnInitialize() override;

private:
    engine::Routine BGMTransitionSequence(float bgmTransitionTime);
    engine::Routine OffCurrentBGMSequance(float fadeOutSpeed);
    engine::Routine BgmPlayAfterPreviousPlaySequence();
    // Cancels every running request, the fade to silence included, and starts this one.
    void StartOnlyRoutine(engine::Routine routine);
    // Loads the requested track and makes it current; none (and no track
    // current) when it cannot be loaded.
    std::shared_ptr<engine::AudioClip> LoadTransitioningClip();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop);

    const std::string _bgmPath = "Sound/BGM/";
    const std::string _bgmBundlePath = "bgm/";
    std::string _currentPlayingBGM;
    std::string _transitioningBGM;
    std::string _previousBGM;
    std::string _currentEffectMusic;
    engine::AudioSource* _bgmSource = nullptr;
    bool _isLoop = true;
    bool _isBundle = false;
    float _originVolume = 1;
    // The fade started by OffCurrentBGM is running.
    bool _isSwitchingOff = false;
};

}  // namespace krov
