#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "framework/GSingleton.h"

namespace krov {

// A banner at the top of the lobby. A scheduled one carries the server's
// sequence, times (milliseconds since 1970) and showing count; a plain one
// shows once, now.
struct TopBannerNotice {
    bool scheduled = false;
    uint64_t sequence = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int showCount = 1;
    std::string title;
    std::string message;
};

// The chat view's messages changed.
struct ChatRefreshNotice {};

using Notice = std::variant<TopBannerNotice, ChatRefreshNotice>;

// Notices from the lower areas that any area above may hear. They are posted
// at any point of a frame and delivered once per frame, before the frame's
// updates, in posting order, to every listener of that moment. Main thread only.
class NoticeQueue : public GSingleton<NoticeQueue> {
public:
    using Listener = std::function<void(const Notice&)>;

    NoticeQueue();
    void Post(Notice notice);
    // A number to stop listening with.
    int Listen(Listener listener);
    void StopListening(int listenerId);
    // Delivers the notices posted so far; notices posted meanwhile wait for the next frame.
    void Deliver();
    size_t pendingCount() const { return _pending.size(); }

private:
    std::vector<Notice> _pending;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListenerId = 1;
};

}  // namespace krov
