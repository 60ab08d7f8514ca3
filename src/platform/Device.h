#pragma once

namespace platform {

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
};

}  // namespace platform
