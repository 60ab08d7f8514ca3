#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
        // Indents and strings long enough to be passed a word at a time, with
        // what ends them at each place in a word.
        "{\n                 \"abcdefghijklmnop\": [\"abcdefg\\\"hijklmnopq\\\\rstuvwxyz\", \"12345678\", \"1234567\"]\n        }",
        "[\"a run of sixteen\", \"then\\nan escape past the eighth byte\",\t\t\t\t\t\t\t\t\t 1]",
        "[\"a plain run of more than thirty-two bytes, quoted\",\n                                   \"\\\"\"]",
        "12",
        "123456789012345678",
        "-123456789012345678",
        "1234567890123456789",
        Nested(engine::kMaxJsonDepth),
    };
    for (const std::string& text : texts) {
        const std::optional<engine::PlainDocument> plain = engine::PlainDocument::Read(text);
        ASSERT_TRUE(plain) << text;
        EXPECT_TRUE(SameTree(engine::ToJson(plain->root()), json::parse(text))) << text;
    }
}

// Space of every length and mix around values (indents of spaces that run
// on into tabs, CRs and empty lines, across the reader's 16-byte steps), and
// lists and objects larger than the room the reader takes at a time, read
// as the library reads them.
TEST(PlainJsonTest, AnySpacingAndLargeListsReadAsTheLibraryReadsThem) {
    std::vector<std::string> texts;
    for (const std::string_view tail : {"", "\t", "\r\n", "\n\n   ", " \t \r"})
        for (size_t indent = 0; indent <= 40; ++indent) {
            const std::string space = "\n" + std::string(indent, ' ') + std::string(tail);
            texts.push_back("{" + space + "\"a\"" + space + ":" + space + "[" + space + "1" + space + "," + space +
                            "{}" + space + "]" + space + "}" + space);
        }
    std::string list = "[", object = "{";
    for (int i = 0; i < 300; ++i) {
        list += (i ? "," : "") + std::to_string(i);
        object += (i ? ",\"k" : "\"k") + std::to_string(299 - i) + "\": [" + std::to_string(i) + "]";
    }
    texts.push_back(list + "]");
    texts.push_back(object + "}");
    texts.push_back("[" + list + "]," + object + "}]");
    for (const std::string& text : texts) {
        const std::optional<engine::PlainDocument> plain = engine::PlainDocument::Read(text);
        ASSERT_TRUE(plain) << text;
        EXPECT_TRUE(SameTree(engine::ToJson(plain->root()), json::parse(text))) << text;
    }
}

// What the library's tree would hide: a repeated key is one member with its
// last value, members come in key order, and a value that is no object has
// none; a document copied from the library's tree holds the same.
TEST(PlainJsonTest, MembersComeInKeyOrderWithTheLastOfARepeatedKey) {
    const std::string text = R"({"b":1,"a":{"x":"one"},"b":"two","c\n":[true,-3,7,0.5]})";
    const std::optional<engine::PlainDocument> plain = engine::PlainDocument::Read(text);
    ASSERT_TRUE(plain);
    const engine::PlainDocument copied = engine::PlainDocument::From(json::parse(text));
    for (const engine::PlainValue* root : {&plain->root(), &copied.root()}) {
        std::vector<std::string_view> keys;
        for (const engine::PlainMember& member : root->members()) keys.push_back(member.key);
        EXPECT_EQ(keys, (std::vector<std::string_view>{"a", "b", "c\n"}));
        ASSERT_TRUE(root->Find("b"));
        EXPECT_EQ(root->Find("b")->text(), "two");
        EXPECT_EQ(root->Find("a")->Find("x")->text(), "one");
        EXPECT_EQ(root->Find("b")->Find("x"), nullptr);
        EXPECT_EQ(root->Find("d"), nullptr);
        const auto items = root->Find("c\n")->items();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_TRUE(items[0].is_boolean() && items[0].boolean());
        EXPECT_EQ(items[1].kind(), engine::PlainValue::Kind::Integer);
        EXPECT_EQ(items[1].number<int>(), -3);
        EXPECT_EQ(items[2].kind(), engine::PlainValue::Kind::Unsigned);
        EXPECT_EQ(items[3].number<double>(), 0.5);
        EXPECT_TRUE(root->Find("b")->items().empty()) << "a string is no list";
    }
}

// Keys in any order, repeated near or far, sharing a first byte or being
// one another's start: the members come as the library's tree has them,
// each key once with its last value.
TEST(PlainJsonTest, MembersOfAnyKeyOrderMatchTheLibrarysTree) {
    const std::vector<std::string> texts = {
        R"({"width":1,"type":2,"spriteName":3,"height":4})",
        R"({"e":1,"d":2,"c":3,"b":4,"a":5})",
        R"({"spriteType":1,"spriteName":2,"sprite":3,"size":4,"s":5})",
        R"({"a":1,"b":2,"a":3,"c":4,"a":5})",
        R"({"k":1,"k":2,"k":3})",
        R"({"z":1,"":2,"y":3,"":4})",
        R"({"ab":1,"a":2,"abc":3,"b":4,"ab":5})",
        R"({"x":{"q":1,"p":2,"q":3},"w":[{"n":1,"m":2}],"v":0})",
        // Long keys that part only past their first words, or at their ends.
        R"({"rightAnchorRelative":1,"rightAnchorAbsolute":2,"rightAnchor":3,"rightAnchorAbsolutely":4,)"
        R"("rightAnchorAbsolute":5,"rightAnchorAbsolutf":6,"rightAnchorAbsolutd":7,"leftAnchorAbsolute":8,)"
        R"("spriteBaaa":9,"spriteAzzz":10,"rightAnchorBaaa":11,"rightAnchorAzzz":12})",
    };
    for (const std::string& text : texts) {
        const std::optional<engine::PlainDocument> plain = engine::PlainDocument::Read(text);
        ASSERT_TRUE(plain) << text;
        const json tree = json::parse(text);
        std::vector<std::string> keys, expected;
        for (const engine::PlainMember& member : plain->root().members()) keys.emplace_back(member.key);
        for (auto it = tree.begin(); it != tree.end(); ++it) expected.push_back(it.key());
        EXPECT_EQ(keys, expected) << text;
        EXPECT_TRUE(SameTree(engine::ToJson(plain->root()), tree)) << text;
        for (const std::string& key : expected) EXPECT_TRUE(plain->root().Find(key)) << text << " " << key;
    }
}

// Every key of an object is found with its own value, in a document read
// and in one copied from the library's tree; keys that differ from one only
// inside, or by a byte at an end, are not.
TEST(PlainJsonTest, FindTellsEveryKeyFromItsNeighbours) {
    const std::vector<std::string> keys = {"", "a", "b", "ab", "ba", "type", "name", "width", "height", "depth",
                                           "pivot", "color", "alpha", "spriteName", "fontSize", "components",
                                           "children", "position", "leftAnchorAbsolute", "rightAnchorAbsolute"};
    json tree = json::object();
    for (size_t i = 0; i < keys.size(); ++i) tree[keys[i]] = i;
    const std::optional<engine::PlainDocument> plain = engine::PlainDocument::Read(tree.dump());
    ASSERT_TRUE(plain);
    const engine::PlainDocument copied = engine::PlainDocument::From(tree);
    for (const engine::PlainValue* root : {&plain->root(), &copied.root()}) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const engine::PlainValue* value = root->Find(keys[i]);
            ASSERT_TRUE(value) << keys[i];
            EXPECT_EQ(value->number<size_t>(), i) << keys[i];
        }
        for (const std::string_view absent : {"c", "aa", "tyqe", "nane", "wiDth", "heighT", "Depth", "positio",
                                              "leftAnchorAbsolutE", "rightAnchorAbsolute ", "children\n"})
            EXPECT_EQ(root->Find(absent), nullptr) << absent;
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
        "\"a long run, then a tab\tinside\"",
        "\"a long run, then a line\nend\"",
        "\"a long run, then caf\xc3\xa9\"",
        "\"a long run, then a DEL \x7f is fine but \x80 is not\"",
        "\"more than thirty-two plain bytes, then \x01\"",
        "[1,                                   x]",
        "[\"a long run that never ends",
        R"("\u00e9")",
        R"("\x")",
        "\"caf\xc3\xa9\"",
        "\xef\xbb\xbf{}",
        "18446744073709551616",
        "-9223372036854775809",
        "1e400",
        Nested(engine::kMaxJsonDepth + 1),
    };
    for (const std::string& text : texts) EXPECT_FALSE(engine::PlainDocument::Read(text)) << text;
}

// A reading given up halfway, with values of unfinished lists and objects
// gathered, leaves none of them to the next reading.
TEST(PlainJsonTest, ADocumentReadAfterOneGivenUpHalfwayHoldsOnlyItsOwnValues) {
    const std::string good = R"({"name":"Root","children":[{"name":"A","position":[1,2,3]},[4,5]]})";
    const std::string givenUp[] = {
        R"({"k":{"a":[1,2,{"b":[3,4)",
        R"([[1,2,[3,4,{"x":1,"y":tru]]])",
        R"({"a":{"b":{"c":1,"d":2,})",
    };
    for (const std::string& text : givenUp) {
        EXPECT_FALSE(engine::PlainDocument::Read(text)) << text;
        const std::optional<engine::PlainDocument> read = engine::PlainDocument::Read(good);
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameTree(engine::ToJson(read->root()), json::parse(good))) << "after " << text;
    }
}

}  // namespace
