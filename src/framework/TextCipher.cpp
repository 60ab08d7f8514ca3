/*
 * Enciphers text into Base64 and back. Encrypt128 runs RunCipher and then ToBase64; Decrypt128
 * goes the other way, through FromBase64 and a block-size check. The overloads without a key take
 * the one from BuildKey. Failures differ by direction: enciphering throws, deciphering returns
 * none.
 */
#include "framework/TextCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#ifndef KROV_TEXT_CIPHER_KEY
#error "KROV_TEXT_CIPHER_KEY must be set by the build"
#endif

namespace krov {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Runs the whole input through AES-128-CBC; none when OpenSSL refuses (a
// wrong key length, or bad padding while deciphering).
std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    // OpenSSL gets only a pointer to the key and reads 16 bytes from it, so a shorter key would be
    // read past its end.
    if (key.size() != TextCipher::KEY_LENGTH) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. One spare block is
    // therefore enough.
    std::string out(input.size() + 16, '\0');
    int written = 0, tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // Update writes the blocks it can finish; Final appends the last one behind them, or checks
    // and strips the padding when deciphering. The sum of both counts is the real length.
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

std::string_view TextCipher::BuildKey() {
    static constexpr std::string_view key = KROV_TEXT_CIPHER_KEY;
    // A build key of the wrong length stops the compilation, so the overloads without a key cannot
    // fail on its length.
    static_assert(key.size() == KEY_LENGTH, "the text cipher key has 16 characters");
    return key;
}

std::string TextCipher::Encrypt128(std::string_view plainText) { return Encrypt128(plainText, BuildKey()); }

std::string TextCipher::Encrypt128(std::string_view plainText, std::string_view key) {
    auto cipher = RunCipher(plainText, key, true);
    if (!cipher) throw std::invalid_argument("TextCipher: the key must have 16 bytes");
    return ToBase64(*cipher);
}

std::optional<std::string> TextCipher::Decrypt128(std::string_view base64Text) {
    return Decrypt128(base64Text, BuildKey());
}

std::optional<std::string> TextCipher::Decrypt128(std::string_view base64Text, std::string_view key) {
    auto cipher = FromBase64(base64Text);
    // Padded cipher text has at least one block and only whole ones, so 0 or 20 bytes are refused
    // here.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    return RunCipher(*cipher, key, false);
}

std::string TextCipher::ToBase64(std::string_view bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> TextCipher::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // '=' may stand only in the last two places, and in the last but one only before another
        // '=': "TQ==" passes, "TQ=A" does not. The check is needed because EVP_DecodeBlock
        // tolerates white space around the text.
        const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!alphabet && !padding) return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives 3 bytes, and taking off 2 leaves
    // "M".
    size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace krov
