#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace krov {

// AES-128 in CBC mode with PKCS#7 padding and an all-zero IV, carried as
// standard Base64 text. The key is 16 bytes; without one the build's text
// cipher key is used (build setting KROV_TEXT_CIPHER_KEY, never logged).
class TextCipher {
public:
    static constexpr size_t KEY_LENGTH = 16;

    static std::string Encrypt128(std::string_view plainText);
    static std::string Encrypt128(std::string_view plainText, std::string_view key);
    // None when the text is no Base64 or no valid cipher text for the key.
    static std::optional<std::string> Decrypt128(std::string_view base64Text);
    static std::optional<std::string> Decrypt128(std::string_view base64Text, std::string_view key);

    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);

private:
    static std::string_view BuildKey();
};

}  // namespace krov
