#include "platform/Device.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct DeviceState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int vibrations = 0;
    std::string model = "Headless";
    std::string operatingSystem = "Linux";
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

}  // namespace platform
