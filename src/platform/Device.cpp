#include "platform/Device.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct State {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int vibrations = 0;
};
PerEngine<State>& state() {
    static PerEngine<State> s;
    return s;
}
}  // namespace

RuntimePlatform Device::platform() {
    return state().With([](State& s) { return s.platform; });
}

void Device::SetPlatform(RuntimePlatform platform) {
    state().With([&](State& s) { s.platform = platform; });
}

void Device::Vibrate() {
    state().With([](State& s) { ++s.vibrations; });
}

int Device::vibrationCount() {
    return state().With([](State& s) { return s.vibrations; });
}

}  // namespace platform
