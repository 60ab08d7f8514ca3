/*
 * Checks how JSON replies are parsed and read and how a request body is written. A reply is parsed
 * from text and then walked by key paths to scalars, arrays, member maps or records: a missing
 * scalar reads as a default, whereas a missing array or object, or a value that does not convert,
 * throws HTTPDecodeError. Several tests hold the reply's parser against the nlohmann library, both
 * for documents and for error texts. The request test goes the other way, from encoded values to
 * the body's text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "support/DecodeErrors.h"
#include "support/EngineFixture.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::HTTPDecodeError;
using krov::HTTPResponse;
using krov::KeyPath;

class HTTPRecordsTest : public testsupport::EngineFixture {};

// An absent member and one that is null have to be indistinguishable to the scalar reads, so both
// keys go through the same checks. A missing text stays apart from an empty one because it comes
// back without a value.
TEST_F(HTTPRecordsTest, MissingAndNullScalarsReadAsDefaults) {
    auto res = HTTPResponse::Parse(R"({"present":null,"a":{"b":7},"list":[1,2]})");
    for (const char* key : {"absent", "present"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(res.DecodeInt(key), 0);
        EXPECT_EQ(res.DecodeInt64(key), 0);
        EXPECT_EQ(res.DecodeUInt64(key), 0u);
        EXPECT_FALSE(res.DecodeBool(key));
        EXPECT_EQ(res.DecodeFloat(key), 0.0f);
        EXPECT_FALSE(res.DecodeStr(key).has_value());
        EXPECT_TRUE(res.IsEmpty(key));
    }
    EXPECT_EQ(res.DecodeInt({"a", "b"}), 7);
    EXPECT_TRUE(res.IsEmpty({"absent", "b"}));
    EXPECT_TRUE(res.IsEmpty({"list", "b"})) << "a path through a non-object";
    EXPECT_TRUE(res.IsEmpty({"a", "c"}));
    EXPECT_TRUE(res.IsEmpty({"present", "b"})) << "a step on null ends with null";
    EXPECT_EQ(res.DecodeInt({"list", 1}), 2);
    EXPECT_EQ(res.DecodeInt({KeyPath("a"), "b"}), 7) << "a nested path walks in place";
    // An index past the end of an array throws, unlike a missing name, which reads as the default.
    EXPECT_THROW(res.DecodeInt({"list", 5}), HTTPDecodeError);
}

// Texts convert as well as numbers. For a bool, a text may be a word or a number: "True" and "12"
// are true, "false" and "0" are false, and "abc" is neither and throws.
TEST_F(HTTPRecordsTest, ConversionsOfTextsAndNumbers) {
    auto res = HTTPResponse::Parse(
        R"({"t":"True","f":"false","zero":"0","one":"12","num":"42","big":"18446744073709551615","neg":-5,
            "fl":1.5,"word":"abc","n":3})");
    EXPECT_TRUE(res.DecodeBool("t"));
    EXPECT_FALSE(res.DecodeBool("f"));
    EXPECT_FALSE(res.DecodeBool("zero"));
    EXPECT_TRUE(res.DecodeBool("one"));
    EXPECT_TRUE(res.DecodeBool("n"));
    EXPECT_EQ(res.DecodeInt("num"), 42);
    // This is 2^64 - 1, which a double cannot hold exactly, so the text must be read as an integer
    // all the way.
    EXPECT_EQ(res.DecodeUInt64("big"), 18446744073709551615ull);
    EXPECT_EQ(res.DecodeInt64("neg"), -5);
    EXPECT_FLOAT_EQ(res.DecodeFloat("fl"), 1.5f);
    EXPECT_EQ(res.DecodeStr("n"), "3");
    EXPECT_THROW(res.DecodeInt("word"), HTTPDecodeError);
    EXPECT_THROW(res.DecodeBool("word"), HTTPDecodeError);
    // A negative value is refused and does not wrap round to a huge unsigned one.
    EXPECT_THROW(res.DecodeUInt64("neg"), HTTPDecodeError);
}

// Each type's maximum rounds up to a power of two as a double, which is one past it.
TEST_F(HTTPRecordsTest, FractionalNumbersAtAndPastEachTypesEndsAreOutOfRange) {
    auto res = HTTPResponse::Parse(
        R"({"i64":9223372036854775808.0,"u64":18446744073709551616.0,"i32":2147483648.0,
            "i64low":-9223372036854775808.0,"u64low":-0.5,"i32low":-2147483648.5})");
    EXPECT_THROW(res.DecodeInt64("i64"), HTTPDecodeError);
    EXPECT_THROW(res.DecodeUInt64("u64"), HTTPDecodeError);
    EXPECT_THROW(res.DecodeInt("i32"), HTTPDecodeError);
    EXPECT_EQ(res.DecodeInt64("i64low"), INT64_MIN);
    // The fraction is dropped before the range is judged: -0.5 becomes 0, which an unsigned type
    // holds, and -2147483648.5 becomes the smallest 32-bit integer.
    EXPECT_EQ(res.DecodeUInt64("u64low"), 0u);
    EXPECT_EQ(res.DecodeInt("i32low"), INT32_MIN);
    // The throw itself is already proved above, so this block only has to look at the message,
    // which should name the type's width and the key.
    try {
        res.DecodeInt64("i64");
    } catch (const HTTPDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("value out of range for 64-bit integer at 'i64'"), std::string::npos)
            << e.what();
    }
}

TEST_F(HTTPRecordsTest, AFloatThatIsNotFiniteOrPastTheFloatsRangeIsRefused) {
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so a plain narrowing would
    // not keep the value. It is tried both as a number and as a text.
    auto res = HTTPResponse::Parse(R"({"big":1e39,"text":"1e39","nan":"nan","inf":"-inf","fine":"2.5"})");
    for (const char* key : {"big", "text", "nan", "inf"}) EXPECT_THROW(res.DecodeFloat(key), HTTPDecodeError) << key;
    EXPECT_EQ(res.DecodeFloat("fine"), 2.5f);
}

TEST_F(HTTPRecordsTest, AReplyNestedPastTheLimitIsRefusedAndOneAtItReads) {
    // Gives that many arrays inside one another, for example [[]] for 2, so the argument is
    // exactly the nesting depth.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(HTTPResponse::Parse(nested(128)).Dump(), nested(128));
    try {
        HTTPResponse::Parse(nested(129));
        // Reached only if the parse returned; without it the test would pass when nothing was
        // thrown.
        ADD_FAILURE() << "a reply 129 levels deep was read";
    } catch (const HTTPDecodeError& e) {
        EXPECT_STREQ(e.what(), "[HTTPResponse] Parse, the reply nests deeper than 128 levels");
    }
    EXPECT_THROW(HTTPResponse::Parse(nested(1'000'000)), HTTPDecodeError);
}

// Lists and member maps have no default: a missing one throws just as one of the wrong kind does.
// Called without a key, DecodeDic reads the value the reply itself stands on, and so does
// DecodeInt on the member "level".
TEST_F(HTTPRecordsTest, ArraysAndObjectsMustBePresent) {
    auto res = HTTPResponse::Parse(R"({"cards":[{"no":1},{"no":2}],"user":{"level":3,"name":"kr"}})");
    auto cards = res.DecodeArr("cards");
    // Fatal on purpose, since the next line indexes the second element.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].DecodeInt("no"), 2);
    EXPECT_EQ(res.DecodeArrCnt("cards"), 2);
    auto members = res.DecodeDic();
    EXPECT_EQ(members.count("user"), 1u);
    EXPECT_EQ(res.DecodeDic("user").at("level").DecodeInt(), 3);
    EXPECT_THROW(res.DecodeArr("missing"), HTTPDecodeError);
    EXPECT_THROW(res.DecodeArr("user"), HTTPDecodeError);
    EXPECT_THROW(res.DecodeDic("cards"), HTTPDecodeError);
    EXPECT_THROW(HTTPResponse::Parse("{broken"), HTTPDecodeError);
}

// The smallest record DecodeRecord can build: a type with a static Decode that takes the reply
// positioned on the record's own object, so "level" is looked up inside "user" and not at the
// root.
struct Sample {
    int level;
    static Sample Decode(const HTTPResponse& r) { return {r.DecodeInt("level")}; }
};

TEST_F(HTTPRecordsTest, DecodeRecordBuildsRecordsOrNone) {
    auto res = HTTPResponse::Parse(R"({"user":{"level":9}})");
    ASSERT_TRUE(res.DecodeRecord<Sample>("user"));
    EXPECT_EQ(res.DecodeRecord<Sample>("user")->level, 9);
    // A missing record gives an empty result and not a Sample with level 0, so callers can tell
    // the two apart.
    EXPECT_FALSE(res.DecodeRecord<Sample>("other"));
}

// The typed read of each scalar type reads as that type's named read: its
// conversions, and its default for a missing member.
TEST_F(HTTPRecordsTest, TheTypedReadOfEachTypeReadsAsThatType) {
    auto res = HTTPResponse::Parse(R"({"one":"12","big":"18446744073709551615","neg":-5,"fl":1.5,"n":3})");
    EXPECT_EQ(res.Decode<int>("one"), 12);
    EXPECT_TRUE(res.Decode<bool>("one"));
    EXPECT_FLOAT_EQ(res.Decode<float>("fl"), 1.5f);
    EXPECT_EQ(res.Decode<uint64_t>("big"), 18446744073709551615ull);
    EXPECT_EQ(res.Decode<int64_t>("neg"), -5);
    EXPECT_EQ(res.Decode<std::string>("n"), "3");
    EXPECT_EQ(res.Decode<int>("absent"), 0);
    EXPECT_FALSE(res.Decode<bool>("absent"));
    EXPECT_FALSE(res.Decode<std::string>("absent").has_value());
}

// A record whose fields do not stand in the order of their names.
struct QuestDone {
    int questTargetType, value, subValue;
    // Returns the ordered kind of JSON because the plain kind sorts its keys, which would put
    // subValue before value.
    nlohmann::ordered_json ToJson() const {
        return {{"questTargetType", questTargetType}, {"value", value}, {"subValue", subValue}};
    }
};

TEST_F(HTTPRecordsTest, RequestBodyKeepsFirstSettingOrderAndReadsListsLate) {
    // Must exist before the request is made, as the constructor writes the line checked below.
    engine::LogCapture log;
    krov::HTTPRequest req("user/wealth");
    EXPECT_EQ(req.Type(), "user/wealth");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << "making a request logs its path once";
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "<color=#99CC00>[user/wealth]</color>");
    std::vector<int> slots{1};
    std::vector<QuestDone> done;
    req.EncodeStr("key", std::string("abc"));
    req.EncodeUInt64("userNo", 18446744073709551615ull);
    // The list is taken by reference and read when the body is written, so elements added later
    // are included. The vector therefore has to outlive the last ToJsonText call.
    req.EncodeList("slots", slots);
    req.EncodeList("done", done);
    req.EncodeStr("nick", std::nullopt);
    req.EncodeBool("flag", true);
    req.EncodeStr("GameVersion", std::string("1.0"));
    // Setting a key again replaces its value but keeps its first place, so "again" still leads the
    // body.
    req.EncodeStr("key", std::string("again"));
    slots.push_back(2);
    done.push_back({3, 4, 5});
    EXPECT_EQ(req.ToJsonText(),
              R"({"key":"again","userNo":18446744073709551615,"slots":[1,2],"done":[{"questTargetType":3,"value":4,"subValue":5}],)"
              R"("nick":null,"flag":true,"GameVersion":"1.0"})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : req.Params()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "userNo", "slots", "done", "nick", "flag", "GameVersion"}));
    EXPECT_EQ((*req.Params().Find("key"))(), "again");
}

TEST_F(HTTPRecordsTest, FindDataWalksFromAnyValue) {
    const auto doc = nlohmann::json::parse(R"({"a":{"b":{"c":3}},"s":"x"})");
    // The result points into the document it was given, so that document must stay alive while the
    // pointer is used. A path that cannot be followed gives null, a null start gives null, and an
    // empty path gives the start itself.
    const nlohmann::json* b = HTTPResponse::FindData(&doc, {"a", "b"});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*HTTPResponse::FindData(b, {"c"}), 3);
    EXPECT_EQ(HTTPResponse::FindData(&doc, {"s", "c"}), nullptr) << "a step through a text";
    EXPECT_EQ(HTTPResponse::FindData(nullptr, {"a"}), nullptr);
    EXPECT_EQ(HTTPResponse::FindData(&doc, {}), &doc);
}

// Names that are prefixes of each other, differ only past their first,
// eighth or sixteenth byte, carry bytes above 0x7f or a zero byte must each
// find their own member, in a document built by the library and in one
// parsed here.
TEST_F(HTTPRecordsTest, EveryMemberIsFoundByItsExactName) {
    // Each name's index becomes its value, so a lookup that lands on a similar name returns the
    // wrong number. The names with a zero byte are built with an explicit length, since a plain
    // literal would end at that byte.
    const std::vector<std::string> names = {"",
                                            "a",
                                            "ab",
                                            "abc",
                                            "abd",
                                            "b",
                                            "B",
                                            "\xc3\xa9",
                                            "\xc3\xa9t\xc3\xa9",
                                            "z\x7f",
                                            "z\x80",
                                            std::string("n\0m", 3),
                                            std::string("n\0", 2),
                                            "quantity",
                                            "quantitz",
                                            "quantity0",
                                            "kingdomMarkSymbol",
                                            "kingdomMarkSymbolColor",
                                            "kingdomMarkPattern",
                                            "winning",
                                            "winningStreakCount"};
    const std::string notUtf8 = "z\x80";  // no reply text can carry it
    nlohmann::json doc = nlohmann::json::object();
    for (std::size_t i = 0; i < names.size(); ++i) doc[names[i]] = static_cast<int>(i);
    nlohmann::json texts = doc;
    // Removed before dump, which throws on a string that is not valid UTF-8.
    texts.erase(notUtf8);
    for (const HTTPResponse& res : {HTTPResponse(doc), HTTPResponse::Parse(texts.dump())}) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(i);
            // Skips only the name taken out above, which the parsed document lacks.
            if (!res.GetData()->contains(names[i])) continue;
            EXPECT_EQ(res.DecodeInt(names[i]), static_cast<int>(i));
        }
        // Makes the loop's skip accountable: the built document holds all 21 names, the parsed one
        // 20 plus the one left out.
        EXPECT_EQ(res.GetData()->size() + (res.GetData()->contains(notUtf8) ? 0 : 1), names.size());
        // Near misses: a name cut short, one byte too many, or a different last byte, such as
        // "quantit" and "quantity1" around "quantity".
        for (const std::string& absent : std::vector<std::string>{"aa", "abcd", "c", "\xc3", "n", "quantit", "quantity1",
                                                                  "kingdomMark", "kingdomMarkSymbolColour", "winningStreak",
                                                                  "winningStreakCounts"})
            EXPECT_TRUE(res.IsEmpty(absent)) << absent;
    }
}

// The reply's own document builder gives what the library's parse gives, a
// repeated name keeping its last value, and fails with the library's words.
TEST_F(HTTPRecordsTest, AParsedReplyIsTheLibrarysDocument) {
    for (const char* text : {R"({"b":1,"a":[true,false,null,{"x":-1}],"c":{"d":{"e":"f\u00e9\n"}}})",
                             R"({"n":18446744073709551615,"m":-9223372036854775808,"f":1.5e300,"z":-0.0,"i":0})",
                             R"({"k":1,"k":{"deep":[1]},"kingdomMarkSymbol":2,"kingdomMarkSymbolColor":3,"kingdomMarkPattern":4})",
                             R"({"dup":{"a":1},"dup":[2],"dup":"last"})", R"([])", R"({})", R"("text")", R"(7)", R"(null)",
                             R"([[],[{}],{"":{"":[]}}])"}) {
        SCOPED_TRACE(text);
        // Comparing dumps covers values, number forms and the repeated name, where {"dup":"last"}
        // is all that remains of three entries.
        EXPECT_EQ(HTTPResponse::Parse(text).Dump(), nlohmann::json::parse(text).dump());
    }
    for (const char* text : {"{broken", "", R"({"a":1} trailing)", R"({"a":1,})", "[1,2", R"({"a" 1})", "nul", "[1e400]"}) {
        SCOPED_TRACE(text);
        std::string library;
        try {
            const auto parsed = nlohmann::json::parse(text);
            // Guards the list itself: a text the library accepts would leave no message to compare
            // with.
            ADD_FAILURE() << "the library took it: " << parsed.dump();
        } catch (const nlohmann::json::exception& e) {
            // The base exception type is caught because "[1e400]" is well-formed JSON that fails
            // for its range, which is a different exception from a syntax error.
            library = e.what();
        }
        EXPECT_EQ(testsupport::DecodeErrorOf([&] { HTTPResponse::Parse(text); }), "[HTTPResponse] Parse, " + library);
    }
}

// A hostile reply nested far past any call depth is read and freed without
// running out of stack.
TEST_F(HTTPRecordsTest, ADeeplyNestedReplyIsRefusedAndFreed) {
    constexpr int kDepth = 200'000;
    std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    // Objects are nested too, as each level then also carries a member name; the innermost value
    // is 1.
    std::string objects;
    for (int i = 0; i < kDepth; ++i) objects += R"({"a":)";
    objects += "1" + std::string(kDepth, '}');
    for (const std::string* text : {&arrays, &objects}) EXPECT_THROW(HTTPResponse::Parse(*text), HTTPDecodeError);
}

TEST_F(HTTPRecordsTest, AnObjectReadInPlaceFailsAsItsMemberMapDoes) {
    auto res = HTTPResponse::Parse(R"({"user":{"level":3,"gone":null},"cards":[1],"n":5})");
    const HTTPResponse user = res.DecodeObj("user");
    EXPECT_EQ(user.DecodeInt("level"), 3);
    ASSERT_TRUE(user.FindMember("gone").has_value()) << "a null member is there";
    EXPECT_TRUE(user.FindMember("gone")->IsDataNull());
    EXPECT_FALSE(user.FindMember("missing").has_value());
    EXPECT_FALSE(res.At("n").FindMember("level").has_value()) << "a number has no members";
    for (const char* key : {"cards", "n", "missing"}) {
        SCOPED_TRACE(key);
        const std::string error = testsupport::DecodeErrorOf([&] { res.DecodeObj(key); });
        // Two empty messages would compare equal, so the first is required to say something before
        // the two are compared.
        EXPECT_NE(error, "");
        EXPECT_EQ(error, testsupport::DecodeErrorOf([&] { res.DecodeDic(key); }));
    }
}

TEST_F(HTTPRecordsTest, AnArrayWalkVisitsEachElementAndAKeptOneStaysItsOwn) {
    std::vector<HTTPResponse> kept;
    std::vector<int> seen;
    {
        // The reply lives only inside this block, so the copies in kept are read after it has been
        // destroyed.
        auto res = HTTPResponse::Parse(R"({"list":[{"no":1},{"no":2},{"no":3}],"none":[]})");
        EXPECT_TRUE(res.DecodeArr("none").empty());
        for (const HTTPResponse& element : res.DecodeArr("none")) seen.push_back(element.DecodeInt("no"));
        const auto list = res.DecodeArr("list");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[2].DecodeInt("no"), 3);
        for (const HTTPResponse& element : list) {
            seen.push_back(element.DecodeInt("no"));
            kept.push_back(element);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Each copy points at its own element, and holds the document past the reply and the walk.
    ASSERT_EQ(kept.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kept[static_cast<size_t>(i)].DecodeInt("no"), i + 1);
}

}  // namespace
