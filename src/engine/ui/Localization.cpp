/*
 * Keeps one process-wide map from key to text behind a single mutex, so texts may be set and read
 * from different threads. Get returns a copy taken under the lock, which a later Set or Clear
 * cannot change.
 */
#include "engine/ui/Localization.h"

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> texts;
};
Table& TheTable() {
    static Table table;
    return table;
}
}  // namespace

std::string Localization::Get(std::string_view key) {
    {
        std::lock_guard lock(TheTable().mutex);
        if (auto it = TheTable().texts.find(key); it != TheTable().texts.end()) return it->second;
    }
    // Logged after the inner scope has released the mutex, so code that runs on a log line can use
    // the table.
    Log::Warning("Localization key not found: '" + std::string(key) + "'");
    return std::string(key);
}

bool Localization::Exists(std::string_view key) {
    std::lock_guard lock(TheTable().mutex);
    return TheTable().texts.find(key) != TheTable().texts.end();
}

void Localization::Set(std::string key, std::string text) {
    std::lock_guard lock(TheTable().mutex);
    TheTable().texts.insert_or_assign(std::move(key), std::move(text));
}

void Localization::Clear() {
    std::lock_guard lock(TheTable().mutex);
    TheTable().texts.clear();
}

}  // namespace engine
