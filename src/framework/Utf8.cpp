/*
 * Converts between UTF-8 and code points and shortens long texts without splitting a character.
 * Decode underlies both length functions, and Encode is Append repeated. Decoding does not fail: a
 * byte it cannot use becomes kReplacement and reading goes on. CutTellingLength does the
 * shortening, and Abridged calls it only for texts over the limit.
 */
#include "framework/Utf8.h"

namespace krov::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Bytes after the first in a sequence have the form 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0 means one byte, 110 two, 1110 three, 11110
        // four. Anything else, such as a stray continuation byte, gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits. For C3 A9 it is 0x1F, leaving 3; the loop then adds six
        // bits, (3 << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Steps over the lead byte only, so a good character behind it survives: C3 41 gives
            // the replacement and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// The lead byte carries the length mark and the top bits, each further byte six more: U+20AC
// becomes E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

// Each unusable byte counts as one character, since Decode puts a replacement in its place.
size_t CharacterCount(std::string_view text) { return Decode(text).size(); }

int Utf16Length(std::string_view text) {
    int units = 0;
    for (char32_t codePoint : Decode(text)) units += Utf16Units(codePoint);
    return units;
}

// The length comes from the caller because the text may already be a shortened piece. The note is
// added even when nothing is cut here, and comes on top of maxBytes.
std::string CutTellingLength(std::string text, size_t maxBytes, size_t length) {
    if (text.size() > maxBytes) {
        // text[cut] is the first byte to go; while it is a continuation byte, the cut lies inside
        // a character. Cutting 61 C3 A9 at 2 moves back to 1 and keeps "a".
        size_t cut = maxBytes;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
        text.resize(cut);
    }
    return text + "\u2026 (" + std::to_string(length) + " bytes in all)";
}

std::string Abridged(std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Read before the text is moved into the call, as it tells the full size.
    const size_t length = text.size();
    return CutTellingLength(std::move(text), maxBytes, length);
}

}  // namespace krov::utf8
