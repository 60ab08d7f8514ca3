/*
 * Collects notices as they are posted and hands them out from a frame hook set up in the
 * constructor. Delivery walks copies of both lists, so a listener may post, listen or stop from
 * inside its own call.
 */
#include "framework/NoticeQueue.h"

#include <algorithm>

#include "engine/Engine.h"

namespace krov {

NoticeQueue::NoticeQueue() {
    engine::Engine::Current().AddFrameHook(engine::FramePhase::BeforeUpdate, [this] { Deliver(); });
}

void NoticeQueue::Post(Notice notice) { _pending.push_back(std::move(notice)); }

int NoticeQueue::Listen(Listener listener) {
    const int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void NoticeQueue::StopListening(int listenerId) {
    std::erase_if(_listeners, [listenerId](const auto& entry) { return entry.first == listenerId; });
}

void NoticeQueue::Deliver() {
    if (_pending.empty()) return;
    const std::vector<Notice> notices = std::exchange(_pending, {});
    // A listener may stop listening, or another start, while a notice is delivered.
    const auto listeners = _listeners;
    // The copy fixes who may hear this batch; the check against the live list skips a listener
    // that was removed earlier in the same pass.
    for (const Notice& notice : notices)
        for (const auto& [id, listener] : listeners)
            if (std::any_of(_listeners.begin(), _listeners.end(), [id = id](const auto& e) { return e.first == id; }))
                listener(notice);
}

}  // namespace krov
