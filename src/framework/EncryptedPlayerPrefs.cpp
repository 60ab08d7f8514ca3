/*
 * Stores preferences as text with a keyed digest beside each one, and hands a value back only when
 * its digest still fits. The setters turn a value into text and pass it to Store, which writes the
 * text as it is and then an HMAC-SHA256 digest of key, kind and text. The getters go through Load,
 * which computes the digest again from the stored text and compares. The key list is shared
 * process-wide state, so it has to be installed before the first read or write.
 */
#include "framework/EncryptedPlayerPrefs.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>

#include "engine/Engine.h"
#include "engine/NumberRead.h"
#include "engine/PlayerPrefs.h"
#include "framework/Debug.h"
#include "framework/QVPlayerPrefs.h"

namespace krov {

namespace {

// A function-local static is built on first use, so the list exists even for a caller that runs
// during static initialisation.
EncryptedPlayerPrefs::KeyList& Keys() {
    static EncryptedPlayerPrefs::KeyList keys;
    return keys;
}

// An entry "gold" keeps its digest under "gold__h".
const std::string kDigestSuffix = "__h";

// The digest of one stored value under the installed key list.
std::string Digest(const std::string& key, char kind, const std::string& value) {
    std::string secret;
    for (const std::string& k : Keys()) secret += k;
    // The separators keep the fields apart. Without them key "a", kind 'i', value "s5" and key
    // "ai", kind 's', value "5" would both give "ais5" and share a digest.
    const std::string message = key + '\x1f' + kind + '\x1f' + value;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
    std::string hex;
    // Two hex digits and the terminating zero; the 32 bytes of SHA-256 become 64 characters.
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", out[i]);
        hex += byte;
    }
    return hex;
}

engine::PlayerPrefs& Prefs() { return engine::Engine::Current().prefs(); }

bool Ready(const char* operation) {
    if (EncryptedPlayerPrefs::HasKeys()) return true;
    Debug::LogError(std::string("[EncryptedPlayerPrefs] ") + operation + ", the key list is not installed");
    return false;
}

void Store(const std::string& key, char kind, const std::string& text) {
    if (!Ready("Set")) return;
    Prefs().SetString(key, text);
    Prefs().SetString(key + kDigestSuffix, Digest(key, kind, text));
}

// The stored text of the kind when its digest matches.
bool Load(const std::string& key, char kind, std::string& text) {
    if (!Ready("Get") || !Prefs().HasKey(key)) return false;
    // The text is filled in before the check, so a caller must ignore it when the result is false.
    text = Prefs().GetString(key);
    return Prefs().GetString(key + kDigestSuffix) == Digest(key, kind, text);
}

}  // namespace

// Entries whose digest was made with another secret stop matching and read as defaults until they
// are stored again.
void EncryptedPlayerPrefs::SetKeys(KeyList keys) { Keys() = std::move(keys); }

bool EncryptedPlayerPrefs::HasKeys() {
    for (const std::string& k : Keys())
        if (k.empty()) return false;
    return true;
}

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::string text;
    int value = 0;
    if (!Load(key, 'i', text)) return defaultValue;
    // Text that passes the digest but does not parse as an int also gives the default.
    return engine::ReadNumber(text, value) == engine::NumberFault::None ? value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::string text;
    float value = 0;
    if (!Load(key, 'f', text)) return defaultValue;
    return engine::ReadNumber(text, value) == engine::NumberFault::None ? value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return Load(key, 's', text) ? text : defaultValue;
}

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) { Store(key, 'i', std::to_string(value)); }

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    Store(key, 'f', QVPlayerPrefs::FloatText(value));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) { Store(key, 's', value); }

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
    Prefs().DeleteKey(key);
    // The digest goes with its value, so no orphan stays behind.
    Prefs().DeleteKey(key + kDigestSuffix);
}

}  // namespace krov
