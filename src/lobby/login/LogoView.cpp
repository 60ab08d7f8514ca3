/*
 * Runs the logo scene from its first frame to the change to the login scene. LogoUIRoot
 * initialises the views and starts the music, while LogoView steps through its list of logos on
 * frame time. SetLogo puts one logo on screen and sets its duration; Update counts the time and
 * asks for the next. A duration of -1 marks the end of the list, which Update takes as the signal
 * to change scene.
 */
#include "lobby/login/LogoView.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "framework/AppsFlyerManager.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/EngineAnalyticsManager.h"
#include "framework/FirebaseController.h"
#include "framework/SceneChanger.h"
#include "framework/ScreenManager.h"
#include "platform/Device.h"
#include "tables/core/LanguageSelection.h"
#include "tables/indexes/SettingsIndexes.h"

namespace krov {

std::string DeviceLanguage::Code() { return platform::Device::systemLanguage(); }
void DeviceLanguage::Set(std::string code) { platform::Device::SetSystemLanguage(std::move(code)); }

void LogoUIRoot::Start() {
    Initialize();
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(LOGO_SOUND_NAME, false, 1.0f, false);
}

void LogoUIRoot::Initialize() {
    _logoUIList = InitializeSceneViews<LogoUIBase>(gameObject());
    ScreenManager::instance().Initialize();
}

void LogoView::ReadFields(const engine::Fields& fields) {
    _logoDirectingDataList.clear();
    for (const engine::Fields& logo : fields.Children("logoDirectingDataList")) {
        engine::GameObject* object = logo.GetObject("logoObject");
        // The logo's time still passes, with nothing shown for it.
        if (!object)
            Debug::LogError("[LogoView] ReadFields, no logo object at '" + logo.GetString("logoObject") + "'");
        _logoDirectingDataList.push_back({object, logo.GetFloat("durationTime")});
    }
}

void LogoView::ApplyStartLanguage() {
    const auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
        TableCustomDataManager::kSettingLanguageData);
    // Without the settings table languages is null and the test answers false, so no nation counts
    // as settable.
    LanguageSelection::ApplyAtStart(engine::Engine::Current().prefs(), DeviceLanguage::Code(),
                                    [&languages](LocalizingNations nation) {
                                        return languages && languages->IsSettingAbleLocalizingNations(nation);
                                    });
}

void LogoView::OnInitialize() {
    Debug::Log("[LogoView] OnInitialize, Set language.");
    ApplyStartLanguage();
    AppsFlyerManager::instance().Initialize();
    _logoDirectingTime = 0;
    _currentLogoDirectingIndex = 0;
    _currentLogoDurationTime = 0;
    _isChangeScene = false;
    SetLogo();
}

void LogoView::Start() {
    FirebaseController::instance().FirebaseInitialize();
    EngineAnalyticsManager::instance().Initialize();
}

// The index names the next logo, not the one on screen. Past the end this returns before the
// hiding loop, so the last logo stays visible until the scene changes.
void LogoView::SetLogo() {
    const int count = static_cast<int>(_logoDirectingDataList.size());
    if (_currentLogoDirectingIndex < 0 || _currentLogoDirectingIndex >= count) {
        _currentLogoDurationTime = -1;
        return;
    }
    for (auto& logo : _logoDirectingDataList)
        if (logo.logoObject) logo.logoObject->SetActive(false);
    LogoDirectingData& current = _logoDirectingDataList[_currentLogoDirectingIndex];
    if (current.logoObject) current.logoObject->SetActive(true);
    _currentLogoDurationTime = current.durationTime;
    ++_currentLogoDirectingIndex;
}

void LogoView::Update() {
    if (!isInitialize() || _isChangeScene) return;
    // An empty list changes scene on the first update. With logos of 2 and 3 seconds, the time
    // restarts at 0 once the first has had its 2 seconds, and the change comes about 3 seconds
    // later.
    if (!_logoDirectingDataList.empty()) {
        _logoDirectingTime += engine::Engine::Current().deltaTime();
        if (_logoDirectingTime >= _currentLogoDurationTime) {
            _logoDirectingTime = 0;
            SetLogo();
        }
        if (_currentLogoDurationTime > 0) return;
    }
    ChangeScene();
    // Later updates return at once, so the scene change is requested only once.
    _isChangeScene = true;
}

void LogoView::ChangeScene() { SceneChanger::ChangeScene(SceneList::Login, false); }

}  // namespace krov
