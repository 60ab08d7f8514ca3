#pragma once

#include <string>
#include <vector>

namespace krov {

// The toast of the common widgets, as far as the framework needs it: a
// text shown for a while after an optional delay. Toasts are kept as
// requested, in order; the widget that draws them comes with the widgets.
class ToastMessage {
public:
    struct Request {
        std::string message;
        float time = 0;
        float delay = 0;
    };

    static void SetMessage(const std::string& message, float time, float delay);
    // The toasts requested since the engine started, oldest first.
    static const std::vector<Request>& requests();
    // Routes the framework's toasts here.
    static void InstallFrameworkService();
};

}  // namespace krov
