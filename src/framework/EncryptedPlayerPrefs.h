#pragma once

#include <array>
#include <string>

namespace krov {

// Engine preferences with an integrity value: each value is stored with a
// keyed digest of key, kind and value, and a value whose digest does not
// match (edited by hand, or written under other keys) reads as the default.
// The key list must be installed before the first read or write.
class EncryptedPlayerPrefs {
public:
    using KeyList = std::array<std::string, 5>;
    static void SetKeys(KeyList keys);
    static bool HasKeys();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
};

}  // namespace krov
