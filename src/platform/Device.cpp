/*
 * Answers questions about the device partly from settable state kept per engine and partly from
 * the host, through gethostname and sysconf. platformName and deviceType are worked out from
 * platform(), so SetPlatform changes their answers too. LocaleLanguageTag touches no state: it
 * turns the caller's locale strings into a tag, which systemLanguage reports only after it is
 * passed to SetSystemLanguage.
 */
#include "platform/Device.h"

#include <unistd.h>

#include <climits>
#include <initializer_list>

#include "platform/DateTimeCulture.h"
#include "platform/PerEngine.h"

namespace platform {

namespace {
struct DeviceState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int vibrations = 0;
    std::string model = "Headless";
    std::string operatingSystem = "Linux";
    std::string language = "en";
    DateTimeCulture culture = DateTimeCulture::Invariant();
};
PerEngine<DeviceState>& deviceState() {
    static PerEngine<DeviceState> s;
    return s;
}
}  // namespace

RuntimePlatform Device::platform() {
    return deviceState().With([](DeviceState& s) { return s.platform; });
}

void Device::SetPlatform(RuntimePlatform platform) {
    deviceState().With([&](DeviceState& s) { s.platform = platform; });
}

void Device::Vibrate() {
    deviceState().With([](DeviceState& s) { ++s.vibrations; });
}

int Device::vibrationCount() {
    return deviceState().With([](DeviceState& s) { return s.vibrations; });
}

std::string Device::platformName() {
    switch (platform()) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
        case RuntimePlatform::Tizen: return "Tizen";
    }
    // Reached only for a value outside the enumerators. With no default case above, a compiler can
    // warn when a new platform is not handled.
    return {};
}

std::string Device::model() {
    return deviceState().With([](DeviceState& s) { return s.model; });
}

std::string Device::operatingSystem() {
    return deviceState().With([](DeviceState& s) { return s.operatingSystem; });
}

void Device::SetModelAndOperatingSystem(std::string model, std::string operatingSystem) {
    deviceState().With([&](DeviceState& s) {
        s.model = std::move(model);
        s.operatingSystem = std::move(operatingSystem);
    });
}

std::string Device::deviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back from the call, so the zeroed buffer still ends in a terminator if the
    // name fills the rest.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string Device::deviceType() {
    // Only the two phone platforms are handheld; WebGLPlayer and Tizen count as desktop.
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer ? "Handheld"
                                                                                                : "Desktop";
}

int Device::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot determine; 0 then stands for an unknown size.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplying as long long before dividing keeps the full byte count: 2097152 pages of 4096
    // bytes are 8589934592 bytes, or 8192 megabytes.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string Device::systemLanguage() {
    return deviceState().With([](DeviceState& s) { return s.language; });
}

void Device::SetSystemLanguage(std::string code) {
    deviceState().With([&](DeviceState& s) { s.language = std::move(code); });
}

std::optional<std::string> Device::LocaleLanguageTag(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = nullptr;
    // An empty string counts as unset, like a null pointer, so the next variable in order gets to
    // decide.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) {
            locale = value;
            break;
        }
    if (!locale) return std::nullopt;
    // "language[_territory][.codeset][@modifier]": the codeset and modifier name no language.
    std::string name(locale);
    // With neither mark present the search gives npos and substr keeps the whole name;
    // "de_AT.UTF-8@euro" is cut to "de_AT".
    name = name.substr(0, name.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" is turned away just as "C" is.
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return name;
    const std::string language = name.substr(0, underscore);
    const std::string territory = name.substr(underscore + 1);
    // A device tag names the script that these territories write Chinese in.
    const bool traditional = language == "zh" && (territory == "TW" || territory == "HK" || territory == "MO");
    // "zh_HK" gives "zh-Hant-HK", while "zh_CN" gives plain "zh-CN" and "pt_BR" gives "pt-BR".
    return language + (traditional ? "-Hant-" : "-") + territory;
}

DateTimeCulture Device::dateTimeCulture() {
    return deviceState().With([](DeviceState& s) { return s.culture; });
}

void Device::SetDateTimeCulture(DateTimeCulture culture) {
    deviceState().With([&](DeviceState& s) { s.culture = std::move(culture); });
}

}  // namespace platform
