#pragma once

#include <string>
#include <vector>

namespace platform {

// The device's web browser, headless: it records the pages it was asked to open.
class Browser {
public:
    static void OpenURL(const std::string& url);
    // Every page opened in the running engine, oldest first.
    static std::vector<std::string> openedURLs();
};

}  // namespace platform
