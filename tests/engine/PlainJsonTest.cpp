#include <gtest/gtest.h>

#include <string>

#include "engine/JsonDepth.h"
#include "engine/PlainJson.h"

namespace {

using nlohmann::json;

// The same values of the same kinds all the way down (the library compares
// numbers of different kinds as equal).
bool SameTree(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !SameTree(it.value(), b.at(it.key()))) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Plain text reads into the very tree the library's parser makes.
TEST(PlainJsonTest, PlainTextReadsAsTheLibraryReadsIt) {
    const std::string texts[] = {
        R"({"name":"Root","active":false,"children":[{"name":"A","position":[1,-2.5,3e2]},{}],"tag":null})",
        " \t\r\n[ true , false , null , \"\" , [] , {} ] \n",
        R"({"a":1,"a":2})",
        R"(["q\"b\\s\/n\nt\tr\rb\bf\f", "~ !#$%&'()*+,-./:;<=>?@[]^_`{|}"])",
        "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 0.5, -1.25E-3, 1e+2, 2E2]",
        "\"a lone string\"",
        "12",
        Nested(engine::kMaxJsonDepth),
    };
    for (const std::string& text : texts) {
        const std::optional<json> plain = engine::ReadPlainJson(text);
        ASSERT_TRUE(plain) << text;
        EXPECT_TRUE(SameTree(*plain, json::parse(text))) << text;
    }
}

// Faults, and text beyond the plain form, are left to the library's parser.
TEST(PlainJsonTest, OtherTextIsLeftToTheLibrary) {
    const std::string texts[] = {
        "",
        "   ",
        "{",
        R"({"a":1,})",
        R"({"a" 1})",
        "[1 2]",
        "[1,]",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "tru",
        "nul",
        "{} {}",
        "/* a comment */ {}",
        "\"unterminated",
        "\"tab\tinside\"",
        R"("\u00e9")",
        R"("\x")",
        "\"caf\xc3\xa9\"",
        "\xef\xbb\xbf{}",
        "18446744073709551616",
        "-9223372036854775809",
        "1e400",
        Nested(engine::kMaxJsonDepth + 1),
    };
    for (const std::string& text : texts) EXPECT_FALSE(engine::ReadPlainJson(text)) << text;
}

}  // namespace
