#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// The engine's stored preferences: int, float and text values by key, kept
// in a JSON file under the persistent data folder. Saved on Save() and when
// the engine shuts down. A file that cannot be read is kept aside, never
// overwritten.
class PlayerPrefs {
public:
    explicit PlayerPrefs(std::string filePath);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Save();
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void LoadFile();
    void Put(const std::string& key, Value value);
    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool writable_ = true;  // false while an unreadable file could not be moved away
};

}  // namespace engine
