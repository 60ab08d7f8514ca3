/*
 * Turns a text resource of tab-separated keys and values into a settings record, then answers from
 * that record which servers to use and what the build allows. Initialize drives the loading:
 * LoadConfig fetches the text, ParseConfigText splits it into a map, and SetDataForDictionary
 * converts the map's strings into typed fields. The URL getters choose an endpoint by devMode and
 * keep the resolved string, so a later change to devMode or manualIP takes effect on them only
 * through ServerAddressResetting. WriteSaveConfigFile goes the other way and writes the same keys
 * in the same format.
 */
#include "framework/QVConfigHandler.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/NetUtil.h"
#include "framework/NumberText.h"
#include "framework/PlatformBridge.h"
#include "framework/ResourceLoader.h"
#include "platform/Device.h"

namespace krov {

namespace buildmode {
// Reads the live record at each call, so the answer follows a run-time change of devMode and is 0
// until a configuration has been loaded.
int DevMode() { return QVConfigHandler::instance().configData().devMode; }
}  // namespace buildmode

namespace {

using Mode = QVConfigHandler::DEV_MODE;

// Where each server set lives: build settings, only the schemes and ports
// are part of the protocol.
struct Endpoint {
    // Carries the scheme as well as the host; the port stays apart because ResolveIPv4Address
    // takes the two separately.
    std::string address;
    std::string port;
};
struct ServerSet {
    // The order login, game, coupon matters: ServersFor fills this struct with positional braces,
    // so swapping members would silently swap servers.
    Endpoint login;
    Endpoint game;
    Endpoint coupon;
};

// The cast is well defined even for a number that no enumerator has, because DEV_MODE has a fixed
// underlying type. Such a value matches no case and reaches the return after the switch.
ServerSet ServersFor(const QVConfigData& config) {
    switch (static_cast<Mode>(config.devMode)) {
        case Mode::QA:
            return {{"http://qa.krov.example", "8181"}, {"http://qa.krov.example", "8184"}, {"http://192.0.2.10", "8700"}};
        case Mode::MANUAL: {
            const std::string host = "http://" + config.manualIP;
            return {{host, "8181"}, {host, "8184"}, {host, "8700"}};
        }
        case Mode::DEMO:
            return {{"http://demo-login.krov.example", "8181"},
                    {"http://demo-game.krov.example", "8184"},
                    {"http://192.0.2.11", "8700"}};
        case Mode::REVIEW:
            return {{"https://review-login.krov.example", "443"},
                    {"https://review-game.krov.example", "443"},
                    {"http://192.0.2.12", "8700"}};
        // Both modes share the live servers. They differ elsewhere: IsLive is false for
        // LIVE_DEBUG, which keeps the reporter and its logs on.
        case Mode::LIVE:
        case Mode::LIVE_DEBUG:
            return {{"https://login.krov.example", "443"},
                    {"https://game.krov.example", "443"},
                    {"https://coupon.krov.example", "8700"}};
    }
    // Reached when devMode names no mode, such as the default 0. The ports equal those of the
    // MANUAL set.
    return {{"", "8181"}, {"", "8184"}, {"", "8700"}};
}

void LogInvalidValue(const std::string& key, const std::string& value) {
    Debug::LogError("[QVConfigHandler] LoadConfig, invalid value for " + key + ": '" + value + "'");
}

// A missing key leaves the field as it was. The field itself is handed to TryParseInt32, so
// keeping the default after a bad value depends on that function not writing when it fails.
void ReadInt(const std::map<std::string, std::string>& dictionary, const std::string& key, int32_t& field) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return;
    if (!TryParseInt32(it->second, field)) LogInvalidValue(key, it->second);
}

// Blanks are trimmed for parsing only; the log gets the raw text, so stray blanks show up between
// the quotes.
void ReadBool(const std::map<std::string, std::string>& dictionary, const std::string& key, bool& field) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return;
    if (auto flag = TryParseBoolText(TrimBlanks(it->second)))
        field = *flag;
    else
        LogInvalidValue(key, it->second);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// Works as an overlay: keys absent from the map leave the fields' present values, so a fresh
// record ends up with defaults for them.
void QVConfigData::SetDataForDictionary(const std::map<std::string, std::string>& dictionary) {
    ReadInt(dictionary, "DEVMODE", devMode);
    ReadInt(dictionary, "IAPMODULE", iapModule);
    ReadInt(dictionary, "IAPTARGETANDROIDSTORE", iapTargetAndroidStore);
    ReadBool(dictionary, "DOWNLOAD", downloadBundle);
    ReadBool(dictionary, "DEBUGMODE", debugMode);
    ReadBool(dictionary, "TUTORIALUSE", tutorialUse);
    // Must come after DEVMODE has been read, since the address is taken only in MANUAL mode. With
    // DEVMODE 7 the IP is stored; with DEVMODE 5 the same line is ignored. The order of lines in
    // the file does not matter, because lookups go through the map.
    if (auto it = dictionary.find("IP"); it != dictionary.end() && devMode == static_cast<int32_t>(Mode::MANUAL))
        manualIP = it->second;
}

// A second call returns at once, so it cannot overwrite what was changed through configData. Call
// it before the URL getters, which would otherwise resolve from the default record and keep the
// result.
void QVConfigHandler::Initialize() {
    if (_isInitalize) return;
    _configData = LoadConfig();
    // Needs the loaded record in place, because IsReporterOn looks at devMode. LIVE builds skip
    // the device lines and the reporter prefab.
    if (IsReporterOn()) {
        // A tester's report starts with the device it came from.
        using platform::Device;
        Debug::LogWarning("deviceModel : " + Device::model());
        Debug::LogWarning("deviceName : " + Device::deviceName());
        Debug::LogWarning("deviceType : " + Device::deviceType());
        Debug::LogWarning("systemMemorySize : " + std::to_string(Device::systemMemorySize()));
        Debug::LogWarning("operatingSystem : " + Device::operatingSystem());
        Debug::LogWarning("systemLanguage : " + Device::systemLanguage());
        ResourceLoader::CreatePrefab("ReporterPrefab/QVReporter", engine::Vec3{}, false);
    }
    _isInitalize = true;
}

// "DEVMODE\t7\r\nIP\thost\n" yields DEVMODE = 7 and IP = host, plus an empty key for the piece
// after the last newline. SetDataForDictionary never asks for that key, so it does no harm.
std::map<std::string, std::string> QVConfigHandler::ParseConfigText(std::string_view text) {
    std::string clean(text);
    // Done before splitting; otherwise the values of a file with Windows line ends would carry a
    // trailing carriage return.
    std::erase(clean, '\r');
    std::map<std::string, std::string> dictionary;
    size_t start = 0;
    while (start <= clean.size()) {
        size_t end = clean.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = clean.size();
        const std::string_view line(clean.data() + start, end - start);
        const size_t tab = line.find('\t');
        // Without a tab, substr takes the whole line as the key and the value stays empty.
        std::string key(line.substr(0, tab));
        std::string value;
        if (tab != std::string_view::npos) {
            const std::string_view rest = line.substr(tab + 1);
            // Further columns are dropped: "DEVMODE\t5\tnote" gives the value "5".
            value = std::string(rest.substr(0, rest.find('\t')));
        }
        // A repeated key: the later line wins.
        dictionary[std::move(key)] = std::move(value);
        start = end + 1;
    }
    return dictionary;
}

// Touches no member, so it can be called without changing the running configuration. If the
// resource is missing, the defaults come back with devMode 0, which counts as not live.
QVConfigData QVConfigHandler::LoadConfig() {
    QVConfigData data;
    auto asset = engine::Engine::Current().resources().Load<engine::TextAsset>(std::string(CONFIG_NAME));
    if (!asset) return data;
    data.SetDataForDictionary(ParseConfigText(asset->text()));
    return data;
}

// An empty string means "not resolved yet", so an empty result would be resolved again at the next
// call. The returned reference is to the member, and its contents change on a reset.
const std::string& QVConfigHandler::LoginServerURL() {
    if (_loginServerURL.empty()) {
        const Endpoint e = ServersFor(_configData).login;
        _loginServerURL = NetUtil::ResolveIPv4Address(e.address, e.port);
        if (IsReporterOn()) Debug::Log("[QVConfigHandler] LoginServerURL, " + _loginServerURL);
    }
    return _loginServerURL;
}

const std::string& QVConfigHandler::GameServerURL() {
    if (_gameServerURL.empty()) {
        const Endpoint e = ServersFor(_configData).game;
        _gameServerURL = NetUtil::ResolveIPv4Address(e.address, e.port);
        if (IsReporterOn()) Debug::Log("[QVConfigHandler] GameServerURL, " + _gameServerURL);
    }
    return _gameServerURL;
}

const std::string& QVConfigHandler::CouponServerURL() {
    if (_couponServerURL.empty()) {
        const Endpoint e = ServersFor(_configData).coupon;
        _couponServerURL = NetUtil::ResolveIPv4Address(e.address, e.port);
        Debug::Log("[QVConfigHandler] CouponServerURL, " + _couponServerURL);
    }
    return _couponServerURL;
}

// Call after editing configData. Clearing comes first because the getters keep any non-empty URL;
// calling them then resolves all three again at once instead of at the next use.
void QVConfigHandler::ServerAddressResetting() {
    _loginServerURL.clear();
    _gameServerURL.clear();
    _couponServerURL.clear();
    const std::string& login = LoginServerURL();
    if (IsReporterOn()) Debug::Log("[QVConfigHandler] ServerAddressRestting, LoginServerURL" + login);
    const std::string& game = GameServerURL();
    if (IsReporterOn()) Debug::Log("[QVConfigHandler] ServerAddressRestting, GameServerURL" + game);
    const std::string& coupon = CouponServerURL();
    if (IsReporterOn()) Debug::Log("[QVConfigHandler] ServerAddressRestting, CouponServerURL" + coupon);
}

// Names the modes one by one, so LIVE_DEBUG and an unconfigured 0 get no cheats although
// IsReporterOn is true for both.
bool QVConfigHandler::IsCheatOn() const {
    return Is(DEV_MODE::QA) || Is(DEV_MODE::MANUAL) || Is(DEV_MODE::DEMO) || Is(DEV_MODE::REVIEW);
}

std::string QVConfigHandler::GetVersionStr() const {
    // The parentheses confine the choice to the suffix, since + binds tighter than ?:. Version
    // 1.2.3 in a QA build gives "Ver. 1.2.3 QA".
    return "Ver. " + PlatformBridge::instance().QVGetAppVersion() + (IsQA() ? " QA" : "");
}

void QVConfigHandler::ReceivedMemoryWarning(std::string_view) {
    Debug::Log("[QV Config Handler] Low Memory Manager RECEIVED LOW MEMORY WARNING! ");
    engine::Engine::Current().resources().UnloadUnusedAssets();
}

// The data folder is itself the root of the built-in resources here, so the
// file is written where LoadConfig reads it.
std::string QVConfigHandler::CONFIG_PATH() {
    return engine::Engine::Current().dataPath() + "/" + std::string(CONFIG_NAME) + ".txt";
}

// The keys must stay the same as those SetDataForDictionary looks up. IP is written in any mode
// but read back only for MANUAL. Nothing is escaped, so manualIP must contain no tab or newline.
void QVConfigHandler::WriteSaveConfigFile(const QVConfigData& data) {
    const std::string text = "DEVMODE\t" + std::to_string(data.devMode) + "\n" +          //
                             "IAPMODULE\t" + std::to_string(data.iapModule) + "\n" +      //
                             "IAPTARGETANDROIDSTORE\t" + std::to_string(data.iapTargetAndroidStore) + "\n" +
                             "DOWNLOAD\t" + BoolText(data.downloadBundle) + "\n" +        //
                             "DEBUGMODE\t" + BoolText(data.debugMode) + "\n" +            //
                             "TUTORIALUSE\t" + BoolText(data.tutorialUse) + "\n" +        //
                             "IP\t" + data.manualIP + "\n";
    // A failed write is only logged; the caller gets no result.
    if (!engine::WriteFile(CONFIG_PATH(), text))
        Debug::LogError("[QVConfigHandler] WriteSaveConfigFile, could not write " + CONFIG_PATH());
}

// Creating the component again is harmless, because Initialize runs its work once.
void QVConfig::Awake() { QVConfigHandler::instance().Initialize(); }

}  // namespace krov
