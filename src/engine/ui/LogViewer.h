#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Object.h"

namespace engine {

class UILabel;

// An on-screen log: the label on its object shows the newest log lines,
// one a line, each behind its level ("[Warning] ..."). Lines may come from
// any thread; the label is written on the main thread, once a frame at most.
class LogViewer final : public Component {
public:
    LogViewer() = default;
    LogViewer(const LogViewer& other) : Component(other), maxLines_(other.maxLines_) {}
    void ReadFields(const Fields& f) override;
    int maxLines() const { return maxLines_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LateUpdate() override;
    struct Shown {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool changed = false;
    };
    int maxLines_ = 30;
    int watcher_ = 0;
    std::shared_ptr<Shown> shown_ = std::make_shared<Shown>();
};

}  // namespace engine
