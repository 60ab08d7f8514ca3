#include "framework/EncryptedPlayerPrefs.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "framework/AssetBundle.h"

namespace krov {

namespace {

constexpr const char* kIntegritySuffix = "__integrity";

engine::PlayerPrefs& Prefs() { return engine::Engine::Current().prefs(); }

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string IntegrityOf(const std::string& key, char kind, const std::string& valueText) {
    return Hash128::Compute(key + '\n' + kind + '\n' + valueText).ToString();
}

bool Holds(const std::string& key, char kind, const std::string& valueText) {
    return Prefs().HasKey(key) && Prefs().GetString(key + kIntegritySuffix) == IntegrityOf(key, kind, valueText);
}

void Seal(const std::string& key, char kind, const std::string& valueText) {
    Prefs().SetString(key + kIntegritySuffix, IntegrityOf(key, kind, valueText));
}

}  // namespace

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int value = Prefs().GetInt(key, defaultValue);
    return Holds(key, 'i', std::to_string(value)) ? value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float value = Prefs().GetFloat(key, defaultValue);
    return Holds(key, 'f', FloatText(value)) ? value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value = Prefs().GetString(key, defaultValue);
    return Holds(key, 's', value) ? value : defaultValue;
}

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
    Prefs().SetInt(key, value);
    Seal(key, 'i', std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    Prefs().SetFloat(key, value);
    Seal(key, 'f', FloatText(value));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Prefs().SetString(key, value);
    Seal(key, 's', value);
}

}  // namespace krov
