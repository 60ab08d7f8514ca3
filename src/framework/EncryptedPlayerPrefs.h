#pragma once

#include <string>

namespace krov {

// Engine preferences that carry an integrity value beside each entry (made
// from key, kind and value): a value edited by hand, or stored as another
// kind, reads as the default. Main thread only.
class EncryptedPlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace krov
