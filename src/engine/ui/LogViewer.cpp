/*
 * Gathers log lines in a buffer shared with a log watcher, and joins them into the label's text in
 * LateUpdate when something has changed.
 */
#include "engine/ui/LogViewer.h"

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace engine {

void LogViewer::ReadFields(const Fields& f) { maxLines_ = std::max(1, f.GetInt("maxLines", maxLines_)); }

void LogViewer::Awake() {
    // The callback holds the buffer itself and not the viewer, so a late line still has somewhere
    // to go. The limit is copied here: a maxLines read after Awake has no effect on it.
    watcher_ = Log::AddWatcher([shown = shown_, max = static_cast<size_t>(maxLines_)](const LogLine& line) {
        std::lock_guard lock(shown->mutex);
        shown->lines.push_back("[" + std::string(LogLevelName(line.level)) + "] " + line.text);
        if (shown->lines.size() > max) shown->lines.pop_front();
        shown->changed = true;
    });
}

void LogViewer::OnDestroy() {
    if (watcher_ != 0) Log::RemoveWatcher(watcher_);
    watcher_ = 0;
}

void LogViewer::LateUpdate() {
    UILabel* label = gameObject().GetComponent<UILabel>();
    if (!label) return;
    std::string text;
    {
        std::lock_guard lock(shown_->mutex);
        if (!shown_->changed) return;
        shown_->changed = false;
        for (const std::string& line : shown_->lines) {
            if (!text.empty()) text += '\n';
            text += line;
        }
    }
    label->SetText(std::move(text));
}

}  // namespace engine
