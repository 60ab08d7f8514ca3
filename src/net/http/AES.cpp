/*
 * Forwards text to the framework's cipher, reading the shared switch on each call; while it is
 * off, decryption yields a value for any text.
 */
#include "net/http/AES.h"

#include "framework/TextCipher.h"

namespace krov {

std::string AES::AESEncrypt128(std::string_view text) {
    if (!UsingAES128) return std::string(text);
    return TextCipher::Encrypt128(text);
}

std::optional<std::string> AES::AESDecrypt128(std::string_view text) {
    if (!UsingAES128) return std::string(text);
    return TextCipher::Decrypt128(text);
}

}  // namespace krov
