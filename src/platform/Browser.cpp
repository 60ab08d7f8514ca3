#include "platform/Browser.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct State {
    std::vector<std::string> opened;
};
PerEngine<State>& state() {
    static PerEngine<State> s;
    return s;
}
}  // namespace

void Browser::OpenURL(const std::string& url) {
    state().With([&](State& s) { s.opened.push_back(url); });
}

std::vector<std::string> Browser::openedURLs() {
    return state().With([](State& s) { return s.opened; });
}

}  // namespace platform
