#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "framework/GSingleton.h"

namespace engine {
enum class LogLevel;
}  // namespace engine

namespace krov {

// The build configuration record, read from the text resource "qvconfig".
struct QVConfigData {
    int32_t devMode = 0;  // a QVConfigHandler::DEV_MODE value; 0 when none was configured
    bool downloadBundle = false;
    std::string manualIP;  // the server address of MANUAL builds
    bool debugMode = false;
    bool tutorialUse = false;
    int32_t iapModule = 0;              // 0: the platform's own store, 1: OneStore
    int32_t iapTargetAndroidStore = 0;  // with store channel 0 on Android: 0 Google Play, 1 Galaxy Store

    // Fills the record from the file's keys; unknown keys are ignored and
    // unreadable values keep their defaults.
    void SetDataForDictionary(const std::map<std::string, std::string>& dictionary);
};

// What kind of build this is, read once at start: server set, developer
// logs, analytics, cheats and store channel.
class QVConfigHandler : public GSingleton<QVConfigHandler> {
public:
    enum class DEV_MODE : int32_t { QA = 5, LIVE = 6, MANUAL = 7, DEMO = 8, REVIEW = 9, LIVE_DEBUG = 10 };
    static constexpr std::string_view CONFIG_NAME = "qvconfig";

    void Initialize();
    static QVConfigData LoadConfig();
    static std::map<std::string, std::string> ParseConfigText(std::string_view text);

    // The login scene rewrites devMode and manualIP at run time.
    QVConfigData& configData() { return _configData; }

    // Base URLs for the current mode, cached until ServerAddressResetting.
    const std::string& LoginServerURL();
    const std::string& GameServerURL();
    const std::string& CouponServerURL();
    void ServerAddressResetting();

    bool IsLive() const { return Is(DEV_MODE::LIVE); }
    bool IsQA() const { return Is(DEV_MODE::QA); }
    bool IsReview() const { return Is(DEV_MODE::REVIEW); }
    bool IsLiveDebug() const { return Is(DEV_MODE::LIVE_DEBUG); }
    bool IsDebug() const { return !IsLive() && _configData.debugMode; }
    bool IsReporterOn() const { return !IsLive(); }
    bool IsCheatOn() const;
    bool IsConsole() const { return false; }
    bool IsTutorialUse() const { return _configData.tutorialUse; }
    int32_t GetCurrentIAPModule() const { return _configData.iapModule; }
    int32_t GetIAPTargetAndroidStore() const { return _configData.iapTargetAndroidStore; }

    // "Ver. " and the application version, with " QA" in QA builds.
    std::string GetVersionStr() const;
    // The low-memory handler: releases assets nothing references.
    void ReceivedMemoryWarning(std::string_view message);
    // A handler for engine log messages; it ignores them.
    void HandleException(std::string_view /*message*/, std::string_view /*stackTrace*/, engine::LogLevel /*type*/) {}

    // Development tool: writes a record back as the configuration resource.
    static void WriteSaveConfigFile(const QVConfigData& data);
    static std::string CONFIG_PATH();

private:
    bool Is(DEV_MODE mode) const { return _configData.devMode == static_cast<int32_t>(mode); }

    QVConfigData _configData;
    bool _isInitalize = false;
    std::string _loginServerURL;
    std::string _gameServerURL;
    std::string _couponServerURL;
};

// Placed in the first scene: reads the build configuration when created.
class QVConfig : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace krov
