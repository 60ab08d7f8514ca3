/*
 * Appends each requested URL to a list held per engine and hands out copies of that list; repeated
 * URLs are kept, and the text is not checked.
 */
#include "platform/Browser.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct BrowserState {
    std::vector<std::string> opened;
};
PerEngine<BrowserState>& browserState() {
    static PerEngine<BrowserState> s;
    return s;
}
}  // namespace

void Browser::OpenURL(const std::string& url) {
    browserState().With([&](BrowserState& s) { s.opened.push_back(url); });
}

std::vector<std::string> Browser::openedURLs() {
    return browserState().With([](BrowserState& s) { return s.opened; });
}

}  // namespace platform
