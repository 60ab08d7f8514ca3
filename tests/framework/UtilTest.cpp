#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"
#include "framework/MyMath.h"
#include "framework/ReverseComparer.h"
#include "framework/TableText.h"
#include "framework/TextParser.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "support/EngineFixture.h"

namespace {

using krov::DateTime;
using krov::Util;

// Hangul syllables "김" and "철".
const std::string kKim = "\xEA\xB9\x80";
const std::string kCheol = "\xEC\xB2\xA0";

TEST(UtilTextTest, PriceTextsGroupDigitsByThree) {
    EXPECT_EQ(Util::GetPriceStringFromValue(0), "0");
    EXPECT_EQ(Util::GetPriceStringFromValue(999), "999");
    EXPECT_EQ(Util::GetPriceStringFromValue(1000), "1,000");
    EXPECT_EQ(Util::GetPriceStringFromValue(1234567), "1,234,567");
    EXPECT_EQ(Util::GetPriceStringFromValue(-1234567), "-1,234,567");
    EXPECT_EQ(Util::GetPriceStringFromValue(int64_t{INT64_MIN}), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Util::GetPriceStringFromValue(uint64_t{UINT64_MAX}), "18,446,744,073,709,551,615");
}

TEST(UtilTextTest, SiTextsCutAfterOneDecimal) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1.0k"},
        {"1234", "1.2k"},
        {"12345", "12.3k"},
        {"999999", "999.9k"},
        {"1234567", "1.2M"},
        {"1234567890", "1.2G"},
        {"1234567890123", "1.2T"},
        {"1234567890123456", "1.2P"},
        {"1234567890123456789", "1234.5P"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::ConvertToSIText(c.in), c.out) << c.in;
}

TEST(UtilTextTest, WeightCountsNonAsciiTwice) {
    const std::string mixed = "ab" + kKim;  // weight 4
    EXPECT_TRUE(Util::IsStringCheckToByte(mixed, 4, 4));
    EXPECT_FALSE(Util::IsStringCheckToByte(mixed, 3, 0));
    EXPECT_FALSE(Util::IsStringCheckToByte(mixed, 10, 5));
    EXPECT_TRUE(Util::IsStringCheckToByte("", 0, 0));
    EXPECT_TRUE(Util::IsStringCheckToByte("\xF0\x9F\x98\x80", 4, 4)) << "two UTF-16 units outside the basic plane";

    struct Case {
        std::string in;
        int cut;
        std::string out;
    } cases[] = {
        {mixed, 3, "ab"},
        {mixed, 4, mixed},
        {kKim + kCheol, 3, kKim},
        {"abc", 0, ""},
        {"\xF0\x9F\x98\x80x", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::CutStringInByte(c.in, c.cut), c.out) << c.in << " " << c.cut;
}

// The limits of typed texts count characters or UTF-16 units, never bytes; a
// malformed byte counts as the one replacement character it shows as.
TEST(UtilTextTest, TextsCountCharactersAndUtf16Units) {
    const struct {
        std::string text;
        size_t characters;
        int utf16Units;
    } cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"a" + kKim + kCheol, 3, 3},
        {"\xF0\x9F\x98\x80x", 2, 3},
        {"\x80", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krov::utf8::CharacterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(krov::utf8::Utf16Length(c.text), c.utf16Units) << c.text;
    }
}

TEST(UtilTextTest, NicknameAlphabet) {
    struct Case {
        std::string in;
        bool match;
    } cases[] = {
        {"", false},           {"Abc123", true},       {kKim + kCheol, true}, {"\xE4\xB8\x80", true},  // 一
        {"a b", false},        {"a_b", false},         {"\xE3\x81\x82", false},                        // あ
        {"\xEA\xB0\x80", true},                                                                        // 가
        {"\xED\x9E\xA3", true},                                                                        // 힣
        {"\xEA\xB1", false},                                                                           // broken UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Util::IsRegexMatch(c.in), c.match) << c.in;
}

TEST(UtilTextTest, SmallHelpers) {
    EXPECT_EQ(Util::StringFormat({"a", "", "bc"}), "abc");
    engine::Localization::Set("ok", "OK");
    engine::Localization::Set("sp", " ");
    engine::LogCapture log;
    EXPECT_EQ(Util::StringFormatForLocalizing({"ok", "sp", "gone"}), "OK gone");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localization key not found: 'gone'"));
    engine::Localization::Clear();
    EXPECT_TRUE(Util::CheckNumberIsInRange(3, 3, 5));
    EXPECT_TRUE(Util::CheckNumberIsInRange(5, 3, 5));
    EXPECT_FALSE(Util::CheckNumberIsInRange(6, 3, 5));
    EXPECT_EQ(Util::Sort(1, 2, true), 1);
    EXPECT_EQ(Util::Sort(1, 2, false), -1);
    EXPECT_EQ(Util::Sort(2, 1, false), 1);
    EXPECT_EQ(Util::Sort(2, 2, true), 0);
    EXPECT_EQ(Util::PATH_SEPERATOR, "/\\");
}

TEST(UtilVersionTest, CompareVersion) {
    struct Case {
        const char* current;
        const char* check;
        int result;
    } cases[] = {
        {"1.2.10", "1.2.9", 1}, {"1.2", "1.2.5", 0}, {"1.1.9", "1.2.0", -1},
        {"2", "1.9.9", 1},      {"1.0.0", "1.0.0", 0}, {"0.9", "1.0", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::CompareVersion(c.current, c.check), c.result) << c.current;
    engine::LogCapture log;
    Util::CompareVersion("1.3", "1.2");
    EXPECT_TRUE(log.Contains(
        "[QVUtil] CompareVersion, currentClientVersionNumber is bigger than server latestClientVersionNumber."));
    EXPECT_THROW(Util::CompareVersion("1.a", "1.2"), krov::NumberFormatError);
}

TEST(UtilVersionTest, VersionToNumber) {
    struct Case {
        const char* version;
        int number;
    } cases[] = {{"1.2.3", 123}, {"0.9.1", 91}, {"1.10.0", -1}, {"7", 7}, {"1.0.0.1", 1001}};
    for (const auto& c : cases) EXPECT_EQ(Util::VersionToNumber(c.version), c.number) << c.version;
    engine::LogCapture log;
    Util::VersionToNumber("1.10");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[QVUtil] VersionToNumber, tempVersionNumber is bigger than or equal to 10."));
    for (const char* bad : {"1..2", "1.10.x"}) EXPECT_THROW(Util::VersionToNumber(bad), krov::NumberFormatError) << bad;
}

// A version whose number would not fit an int is refused as a part of 10 or
// more is, not wrapped into some other number.
TEST(UtilVersionTest, VersionToNumberRefusesANumberTooLargeForAnInt) {
    struct Case {
        const char* version;
        int number;
    } cases[] = {
        {"2.1.4.7.4.8.3.6.4.7", 2147483647},
        {"2.1.4.7.4.8.3.6.4.8", -1},
        {"9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9", -1},
        {"-2147483648.0", -1},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Util::VersionToNumber(c.version), c.number) << c.version;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "[QVUtil] VersionToNumber, tempVersionNumber is bigger than or equal to 10."),
                  c.number == -1)
            << c.version;
    }
}

TEST(UtilTimeTest, UnixTimeConversions) {
    const DateTime epoch{DateTime::kUnixEpochTicks};
    struct Case {
        const char* text;
        int64_t ticksAfterEpoch;
    } cases[] = {
        {"0", 0},
        {"1000", 1000 * DateTime::kTicksPerMillisecond},
        {"1.6", 2 * DateTime::kTicksPerMillisecond},
        {"-1", -DateTime::kTicksPerMillisecond},
        {" 1700000000000 ", 1'700'000'000'000LL * DateTime::kTicksPerMillisecond},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::ConvertUnixTimeToDateTime(c.text).ticks - epoch.ticks, c.ticksAfterEpoch) << c.text;
    EXPECT_THROW(Util::ConvertUnixTimeToDateTime("12abc"), krov::NumberFormatError);
    EXPECT_THROW(Util::ConvertUnixTimeToDateTime(""), krov::NumberFormatError);
    EXPECT_EQ(Util::ConvertUnixTimeToDateTime(std::nan("")).ticks, epoch.ticks)
        << "a count that is no number gives the epoch, not what rounding it would make of it";

    EXPECT_EQ(Util::ConvertDateTimeToUnixTime(DateTime::FromUnixMilliseconds(1'700'000'000'123LL)), 1'700'000'000'123.0);
    EXPECT_EQ(Util::ConvertDateTimeToUnixTime(DateTime{epoch.ticks + 19'999}), 1.0) << "truncated";
    EXPECT_EQ(Util::ConvertDateTimeToUnixTime(DateTime{epoch.ticks - 19'999}), -1.0) << "toward zero";
}

class UtilEngineTest : public testsupport::EngineFixture {};

// The invariant format of the tests above is the headless device's own.
TEST_F(UtilEngineTest, NumberTextsFollowTheDevicesNumberFormat) {
    const DateTime epoch{DateTime::kUnixEpochTicks};
    const auto msAfterEpoch = [&](const char* text) {
        return (Util::ConvertUnixTimeToDateTime(text).ticks - epoch.ticks) / DateTime::kTicksPerMillisecond;
    };
    EXPECT_EQ(msAfterEpoch("1,700,000,000,000"), 1'700'000'000'000LL) << "groups are read";
    engine().numberFormat() = {".", ","};
    EXPECT_EQ(Util::GetPriceStringFromValue(1234567), "1.234.567");
    EXPECT_EQ(Util::GetPriceStringFromValue(int64_t{-1000}), "-1.000");
    EXPECT_EQ(msAfterEpoch("1.700.000.000.000,6"), 1'700'000'000'001LL);
    engine().numberFormat() = {"\u00A0", ","};
    EXPECT_EQ(Util::GetPriceStringFromValue(uint64_t{1234}), "1\u00A0234");
    EXPECT_EQ(msAfterEpoch("12,4"), 12);
}

TEST_F(UtilEngineTest, TimeOverIncludesNow) {
    const DateTime now = DateTime::UtcNow();
    EXPECT_TRUE(Util::IsTimeOver(now));
    EXPECT_TRUE(Util::IsTimeOver(DateTime{now.ticks - 1}));
    EXPECT_FALSE(Util::IsTimeOver(DateTime{now.ticks + 1}));
    EXPECT_TRUE(Util::IsTimeOver(now, now));
}

TEST_F(UtilEngineTest, NowSecondCountsFromNineInTheMorningOfTheEpoch) {
    wallClock().SetUtcMs(1'700'000'000'000LL);
    wallClock().SetLocalOffsetMs(9 * 3600 * 1000LL);
    EXPECT_EQ(Util::GetDateTimeNowSecond(), 1'700'000'000LL) << "unix seconds on a UTC+9 device";
    wallClock().SetLocalOffsetMs(0);
    EXPECT_EQ(Util::GetDateTimeNowSecond(), 1'700'000'000LL - 9 * 3600);
}

TEST_F(UtilEngineTest, TouchQueriesReadTheFirstTouch) {
    EXPECT_FALSE(Util::GetInputDown());
    EXPECT_FALSE(Util::GetInputUp());
    EXPECT_EQ(Util::GetInputPosition().x, 0);
    struct Case {
        engine::TouchPhase phase;
        bool down, up;
    } cases[] = {
        {engine::TouchPhase::Began, true, false},      {engine::TouchPhase::Moved, true, false},
        {engine::TouchPhase::Stationary, true, false}, {engine::TouchPhase::Ended, false, true},
        {engine::TouchPhase::Canceled, false, false},
    };
    for (const auto& c : cases) {
        engine().input().InjectTouch({0, {10, 20}, c.phase});
        Step();
        EXPECT_EQ(Util::GetInputDown(), c.down);
        EXPECT_EQ(Util::GetInputUp(), c.up);
        EXPECT_EQ(Util::GetInputPosition().x, 10);
        EXPECT_EQ(Util::GetInputPosition().y, 20);
    }
}

TEST_F(UtilEngineTest, ShuffleKeepsTheElementsAndRepeatsWithTheSeed) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    engine().random().Seed(42);
    Util::ShuffleList(first);
    EXPECT_THAT(first, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    std::vector<int> second{1, 2, 3, 4, 5, 6, 7, 8};
    engine().random().Seed(42);
    Util::ShuffleList(second);
    EXPECT_EQ(first, second);
    std::vector<int> empty;
    Util::ShuffleList(empty);
}

TEST_F(UtilEngineTest, ActiveColorTintsTheWidgetAndActiveWidgetsBelow) {
    auto* button = engine::GameObject::Create("button");
    auto* own = button->AddComponent<engine::UISprite>();
    auto* labelObject = engine::GameObject::Create("label");
    labelObject->SetParent(button);
    auto* label = labelObject->AddComponent<engine::UILabel>();
    auto* hiddenObject = engine::GameObject::Create("hidden");
    hiddenObject->SetParent(button);
    hiddenObject->SetActive(false);
    auto* hidden = hiddenObject->AddComponent<engine::UISprite>();
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    Util::SetActiveColor(button, false);
    EXPECT_EQ(own->color, grey);
    EXPECT_EQ(label->color, grey);
    EXPECT_EQ(hidden->color, engine::Color::White()) << "inactive widgets keep their colour";
    Util::SetActiveColor(button, true);
    EXPECT_EQ(own->color, engine::Color::White());
    EXPECT_EQ(label->color, engine::Color::White());
}

TEST_F(UtilEngineTest, ChangeLayerReachesInactiveDescendants) {
    engine().layers().Define(8, "BattleField");
    auto* root = engine::GameObject::Create("root");
    auto* child = engine::GameObject::Create("child");
    child->SetParent(root);
    child->SetActive(false);
    auto* grandchild = engine::GameObject::Create("grandchild");
    grandchild->SetParent(child);
    Util::ChangeLayer(root, "BattleField");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(grandchild->layer(), 8);
    engine::LogCapture log;
    Util::ChangeLayer(root, "Nowhere");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Util] ChangeLayer, unknown layer Nowhere"));
}

// A scene function given no object, or a ray without a main camera, ends
// there: nothing is tinted, moved or hit.
TEST_F(UtilEngineTest, SceneFunctionsWithoutTheirObjectDoNothing) {
    engine().layers().Define(8, "BattleField");
    Util::SetActiveColor(nullptr, false);
    Util::ChangeLayer(nullptr, "BattleField");
    Util::UpdateResolutionToCamera(nullptr, 1280, 720);
    auto* box = engine::GameObject::Create("box");
    box->SetLayer(8);
    box->AddComponent<engine::BoxCollider>();
    ASSERT_EQ(engine::Camera::main(), nullptr);
    EXPECT_EQ(Util::RayCastTagObject("Untagged", 100), nullptr);
    engine::GameObject* picked = nullptr;
    EXPECT_FALSE(Util::RayCastLayerObject("BattleField", 100, picked));
    EXPECT_EQ(picked, nullptr);
}

TEST_F(UtilEngineTest, DeleteFilesByExtensionDeletesOnlyMatchingFilesBelowTheFolder) {
    const std::string root = userDir().path() + "/replays";
    userDir().Write("replays/a.dat", "x");
    userDir().Write("replays/sub/b.dat", "x");
    userDir().Write("replays/c.dat.bak", "x");
    userDir().Write("replays/dat", "x");
    userDir().Write("replays/.dat", "x");
    userDir().Write("keep.dat", "x");
    Util::DeleteFilesByExtension(root, "dat");
    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(root + "/a.dat"));
    EXPECT_FALSE(fs::exists(root + "/sub/b.dat"));
    EXPECT_TRUE(fs::exists(root + "/c.dat.bak"));
    EXPECT_TRUE(fs::exists(root + "/dat"));
    EXPECT_FALSE(fs::exists(root + "/.dat")) << "the pattern's star stands for no character too";
    EXPECT_TRUE(fs::exists(userDir().path() + "/keep.dat"));
    EXPECT_THROW(Util::DeleteFilesByExtension(root + "/missing", "dat"), fs::filesystem_error);
}

TEST_F(UtilEngineTest, DeleteFilesByExtensionRefusesAnythingButAPlainExtension) {
    userDir().Write("replays/a.dat", "x");
    userDir().Write("other.txt", "x");
    const std::string root = userDir().path() + "/replays";
    for (const char* extension : {"*", "", "../other.txt", "dat/../../other.txt", "t?t", ".dat", "txt\\x"}) {
        engine::LogCapture log;
        Util::DeleteFilesByExtension(root, extension);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Util] DeleteFilesByExtension, not a plain extension"))
            << extension;
    }
    EXPECT_TRUE(std::filesystem::exists(root + "/a.dat"));
    EXPECT_TRUE(std::filesystem::exists(userDir().path() + "/other.txt"));
}

TEST_F(UtilEngineTest, MacAddressOfTheFirstWiredEthernetInterface) {
    const std::string net = userDir().path() + "/net";
    userDir().Write("net/lo/type", "772\n");
    userDir().Write("net/lo/address", "00:00:00:00:00:00\n");
    userDir().Write("net/eth0/type", "1\n");
    userDir().Write("net/eth0/address", "02:42:ac:11:00:0f\n");
    userDir().Write("net/aa-wifi/type", "1\n");
    userDir().Write("net/aa-wifi/address", "11:11:11:11:11:11\n");
    userDir().Write("net/aa-wifi/wireless/x", "");
    EXPECT_EQ(Util::GetMacAdress(net), "02:42:AC:11:00:0F");
    EXPECT_EQ(Util::GetMacAdress(userDir().path() + "/none"), "");
}

class UtilRayTest : public testsupport::EngineFixture {
protected:
    UtilRayTest() {
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        engine().layers().Define(3, "Tile");
        engine().layers().Define(8, "Unit");
    }
    engine::GameObject* Box(const char* name, float z, int layer, const char* tag = "Untagged") {
        auto* object = engine::GameObject::Create(name);
        object->SetLocalPosition({0, 0, z});
        object->SetLayer(layer);
        object->SetTag(tag);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }
    void PressAt(engine::Vec2 position) {
        engine().input().InjectPointer({"camera", engine::PointerEventKind::Press, {}, {}, position});
        Step();
    }
    void TouchScreenCentre() { PressAt({640, 360}); }
    // Presses there and lifts the finger; a frame later no touch is left.
    void PointAt(engine::Vec2 position) {
        PressAt(position);
        engine().input().InjectPointer({"camera", engine::PointerEventKind::Release, {}, {}, {}});
        Step();
        Step();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(UtilRayTest, LayerRayHitsOnlyTheNamedLayer) {
    // Layer 3's number as a mask would be layers 0 and 1; its own bit is layer 3.
    Box("default", 0, 0);
    Box("tile", 5, 3);
    TouchScreenCentre();
    engine::GameObject* picked = nullptr;
    ASSERT_TRUE(Util::RayCastLayerObject("Tile", 100, picked));
    EXPECT_EQ(picked->name(), "tile");
    picked = nullptr;
    EXPECT_FALSE(Util::RayCastLayerObject("Unit", 100, picked));
    EXPECT_FALSE(Util::RayCastLayerObject("Nowhere", 100, picked));
    EXPECT_EQ(picked, nullptr);
    EXPECT_FALSE(Util::RayCastLayerObject("Tile", 10, picked)) << "beyond the ray's length";
}

TEST_F(UtilRayTest, TagRayAnswersTheNearestObjectOnlyWhenItCarriesTheTag) {
    Box("unit", 5, 8, "Unit");
    TouchScreenCentre();
    ASSERT_NE(Util::RayCastTagObject("Unit", 100), nullptr);
    Box("wall", 0, 0, "Wall");
    EXPECT_EQ(Util::RayCastTagObject("Unit", 100), nullptr);
}

TEST_F(UtilRayTest, TheRayGoesThroughThePointerWhenNoFingerIsDown) {
    Box("unit", 5, 8, "Unit");
    PointAt({640, 360});
    ASSERT_TRUE(engine().input().touches().empty());
    EXPECT_NE(Util::RayCastTagObject("Unit", 100), nullptr);
    engine::GameObject* picked = nullptr;
    EXPECT_TRUE(Util::RayCastLayerObject("Unit", 100, picked));
    PointAt({0, 0});
    EXPECT_EQ(Util::RayCastTagObject("Unit", 100), nullptr) << "the pointer left the unit";
}

TEST_F(UtilRayTest, NarrowScreensWidenTheCamera) {
    struct Case {
        int width, height;
        bool targetTexture;
        float size;
    } cases[] = {
        {1280, 720, false, 5},     // the design aspect
        {1440, 720, false, 5},     // wider
        {960, 720, false, 6.6666665f},  // narrower: 16:9 design on 4:3
        {960, 720, true, 5},       // renders into a texture
    };
    for (const auto& c : cases) {
        engine().screen().SetResolution(c.width, c.height);
        camera->orthographicSize = 5;
        camera->hasTargetTexture = c.targetTexture;
        Util::UpdateResolutionToCamera(camera, 1280, 720);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width;
    }
}

TEST(MyMathTest, SwapsExchangeValuesAndSelfSwapKeepsTheValue) {
    int a = 3, b = 9;
    krov::MyMath::SwapInt(a, b);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 3);
    krov::MyMath::SwapInt(a, a);
    EXPECT_EQ(a, 9);
    std::string x = "x", y = "y";
    krov::MyMath::Swap(x, y);
    EXPECT_EQ(x, "y");
    EXPECT_EQ(y, "x");
}

TEST(ReverseComparerTest, ComparesTheOtherWayRound) {
    krov::ReverseComparer<int> reverse([](const int& l, const int& r) { return Util::Sort(l, r, false); });
    EXPECT_EQ(reverse.Compare(1, 2), 1);
    EXPECT_EQ(reverse.Compare(2, 1), -1);
    std::vector<int> values{2, 3, 1};
    std::sort(values.begin(), values.end(), reverse);
    EXPECT_THAT(values, ::testing::ElementsAre(3, 2, 1));
}

TEST(KROVUtilTest, HasStringValue) {
    EXPECT_FALSE(krov::KROVUtil::HasStringValue(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(krov::KROVUtil::HasStringValue(""));
    EXPECT_FALSE(krov::KROVUtil::HasStringValue("-1"));
    EXPECT_TRUE(krov::KROVUtil::HasStringValue(" "));
    EXPECT_TRUE(krov::KROVUtil::HasStringValue("0"));
    EXPECT_TRUE(krov::KROVUtil::HasStringValue(std::string("-10")));
}

TEST(TextParserTest, SplitsNameAndBalancedParameters) {
    using V = std::vector<std::string>;
    struct Case {
        const char* in;
        V out;
    } cases[] = {
        {"Deck(a(b)c)", V{"Deck", "a(b)c"}},
        {"Deck(a)b)", V{"Deck", "a"}},
        {"Deck()", V{"Deck"}},
        {"(x)", V{"x"}},
        {"Key", V{"Key"}},
        {"", V{}},
        {"Key(open", V{"Key", "open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(krov::TextParser::GetFuncAndParamFromString(c.in), c.out) << c.in;
}

}  // namespace
