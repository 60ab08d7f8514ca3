#pragma once

#include <optional>
#include <string>

namespace platform {

class DateTimeCulture;

// The platform the application runs on, as the engine names it.
enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    OSXEditor,
    WindowsEditor,
    LinuxEditor,
    OSXPlayer,
    WindowsPlayer,
    LinuxPlayer,
    WebGLPlayer,
    Tizen,
};

// The running device; a headless run is a Linux desktop player unless a test
// says otherwise for the running engine.
class Device {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // Vibrates the device once; the stand-in counts the vibrations.
    static void Vibrate();
    static int vibrationCount();
    // The engine's name of the platform ("LinuxPlayer").
    static std::string platformName();
    // The device's model and operating-system texts, as support pages ask for them.
    static std::string model();
    static std::string operatingSystem();
    static void SetModelAndOperatingSystem(std::string model, std::string operatingSystem);
    // The device's own name (the host name of a desktop), its kind ("Desktop",
    // "Handheld") and its memory in megabytes.
    static std::string deviceName();
    static std::string deviceType();
    static int systemMemorySize();
    // The language the device is set to, as a language tag ("en", "ko-KR",
    // "zh-Hant-TW").
    static std::string systemLanguage();
    static void SetSystemLanguage(std::string code);
    // The language a POSIX locale sets, as a language tag: the first of
    // LC_ALL, LC_MESSAGES and LANG that is set decides ("ko_KR.UTF-8" is
    // "ko-KR", "zh_TW" the traditional "zh-Hant-TW"); none for the C locale,
    // which names no language.
    static std::optional<std::string> LocaleLanguageTag(const char* lcAll, const char* lcMessages, const char* lang);
    // How the device's current culture writes a local date and time (the
    // invariant form unless set).
    static DateTimeCulture dateTimeCulture();
    static void SetDateTimeCulture(DateTimeCulture culture);
};

}  // namespace platform
