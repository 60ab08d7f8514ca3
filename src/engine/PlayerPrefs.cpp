/*
 * Keeps typed preferences in a map, filled from one JSON file by the constructor and written back
 * whole by Save. In the file each key maps to an object whose "t" gives the type (i, f or s) and
 * whose "v" gives the value, so an int and a float stay apart across runs. Setters and deletions
 * touch only the map and raise dirty_; Save writes only while that is set and loading left
 * writable_ true.
 */
#include "engine/PlayerPrefs.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "engine/KeepAside.h"
#include "engine/Log.h"
#include "engine/NumberRead.h"
#include "engine/Resources.h"

namespace engine {

using nlohmann::json;

PlayerPrefs::PlayerPrefs(std::string filePath) : path_(std::move(filePath)) { LoadFile(); }

void PlayerPrefs::LoadFile() {
    std::error_code ec;
    // A missing file is an ordinary empty start: writable_ stays true, so Save can create it.
    if (!std::filesystem::exists(path_, ec) && !ec) return;
    if (ec) {
        // Nothing to keep aside: whether there is a file at all cannot be told.
        writable_ = false;
        Log::Error("PlayerPrefs: '" + path_ + "' cannot be looked for (" + ec.message() +
                   "): its folder cannot be read or written; starting empty, changes are not saved.");
        return;
    }
    std::string text;
    // The depth is checked on the raw text before the parser runs. A failed read or too deep a
    // nesting gives null, and a syntax error gives a discarded value instead of throwing, so the
    // one is_object test catches all three.
    json doc = ReadFile(path_, text) && JsonDepthWithinLimit(text) ? json::parse(text, nullptr, false) : json();
    if (!doc.is_object()) {
        if (auto aside = KeepFileAside(path_)) {
            Log::Error("PlayerPrefs: '" + path_ + "' is not a preference file; starting empty. kept as " + *aside);
        } else {
            // Without this, the next Save would replace the file that could not be kept.
            writable_ = false;
            Log::Error("PlayerPrefs: '" + path_ + "' is not a preference file and could not be kept aside; " +
                       "starting empty, changes are not saved.");
        }
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("v")) continue;
        const auto& v = entry["v"];
        std::string type = entry.value("t", "");
        int whole = 0;
        float number = 0;
        // A double holds each 32-bit int exactly, so the detour loses nothing. A "v" of 1.5 marked
        // "i" is skipped, while 3 marked "f" loads as 3.0.
        if (type == "i" && v.is_number_integer() && FitNumber(v.get<double>(), whole) == NumberFault::None)
            values_[key] = whole;
        else if (type == "f" && v.is_number() && FitNumber(v.get<double>(), number) == NumberFault::None)
            values_[key] = number;
        else if (type == "s" && v.is_string())
            values_[key] = v.get<std::string>();
    }
}

// Types are not converted: a key set as float 2.0 gives the fallback here, though HasKey is true.
int PlayerPrefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }

void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

// A key set to the value it holds changes nothing, so the file is not written again for it.
void PlayerPrefs::Put(const std::string& key, Value value) {
    // The variant compares type as well as value, so int 1 over float 1.0 counts as a change.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

// Or-ing keeps an earlier unsaved change marked when this key is absent.
void PlayerPrefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

void PlayerPrefs::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

void PlayerPrefs::Save() {
    if (!dirty_ || !writable_) return;
    json doc = json::object();
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"t", "f"}, {"v", *f}};
        else
            doc[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    // After a failed write dirty_ stays set, so a later Save tries again.
    if (WriteFile(path_, doc.dump(1)))
        dirty_ = false;
    else
        Log::Error("PlayerPrefs: could not write '" + path_ + "'.");
}

}  // namespace engine
