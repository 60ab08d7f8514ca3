#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lobby/login/UIBase.h"

namespace krov {

// The device's system language as a language tag ("ko-KR", "zh-Hant", "en").
// Headless the device speaks English unless a test or the platform says so.
class DeviceLanguage {
public:
    static std::string Code();
    static void Set(std::string code);
};

class LogoUIBase : public SceneUIBase {};

// The logo scene's root: initialises its views, then starts the start-up music.
class LogoUIRoot : public engine::Component {
public:
    static constexpr const char* LOGO_SOUND_NAME = "game_start_bgm";
    void Initialize();

protected:
    void Start() override;

private:
    std::map<int, LogoUIBase*> _logoUIList;
};

// Chooses the language of the run, then shows the studio logos one after
// another for their durations and changes to the login scene.
class LogoView : public LogoUIBase {
public:
    static constexpr const char* LANGUAGE_KEY = "LANGUAGE";

    struct LogoDirectingData {
        engine::Ref<engine::GameObject> logoObject;
        float durationTime = 0;
    };

    void ReadFields(const engine::Fields& fields) override;
    void SetLogoDirectingDataList(std::vector<LogoDirectingData> list) { _logoDirectingDataList = std::move(list); }
    // The language the application runs in: the stored choice when it can be
    // set, else the device's (stored), else English.
    static void ApplyStartLanguage();
    bool isChangeScene() const { return _isChangeScene; }

protected:
    void OnInitialize() override;
    void Start() override;
    void Update() override;

private:
    void SetLogo();
    void ChangeScene();

    std::vector<LogoDirectingData> _logoDirectingDataList;
    float _logoDirectingTime = 0;
    int _currentLogoDirectingIndex = 0;
    float _currentLogoDurationTime = 0;
    bool _isChangeScene = false;
};

}  // namespace krov
