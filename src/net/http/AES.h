#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace krov {

// The text cipher of request and reply bodies: the framework's AES-128 text
// cipher under the build's key, or the text unchanged while switched off.
class AES {
public:
    static inline bool UsingAES128 = true;

    static std::string AESEncrypt128(std::string_view text);
    // None when the text is no cipher text of the build's key.
    static std::optional<std::string> AESDecrypt128(std::string_view text);
};

}  // namespace krov
