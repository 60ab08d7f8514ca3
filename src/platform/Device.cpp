#include "platform/Device.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct DeviceState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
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

}  // namespace platform
