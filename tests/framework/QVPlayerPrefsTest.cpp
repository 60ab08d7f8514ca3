/*
 * Drives the static preference store with a fake clock and reads the enciphered file it leaves in
 * the user directory. A setter changes the values in memory, a timer tick writes them out as lines
 * of the form key(value), and ending the engine writes what is still pending. RestartEngine
 * therefore serves as the reload step: the next getter reads the file anew. The store is shared by
 * all tests of the process, so the fixture gives it a clock before each test and takes it back
 * afterwards. The last test covers the cipher on its own.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/IntervalTimer.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TextCipher.h"
#include "support/EngineFixture.h"

namespace {

using krov::QVPlayerPrefs;
using krov::TextCipher;
using ::testing::ElementsAre;

class QVPlayerPrefsTest : public testsupport::EngineFixture {
protected:
    // The member timer is initialised before this body runs, so the store gets a live clock before
    // a test first touches it.
    QVPlayerPrefsTest() { QVPlayerPrefs::SetTimerClock(timer); }
    // The clock is taken away last, so the final write still happens under the fake clock, and
    // later tests do not inherit it.
    ~QVPlayerPrefsTest() override {
        RestartEngine();  // the engine's end writes and unbinds the store
        QVPlayerPrefs::SetTimerClock(nullptr);
    }

    std::string path() { return userDir().path() + "/QVPF.dat"; }
    bool fileExists() { return std::filesystem::exists(path()); }
    // The file's plain text.
    std::string plainText() {
        // The two markers tell a missing file from one that does not decipher. A file holding an
        // empty map gives an empty text, which differs from both.
        std::string bytes;
        if (!engine::ReadFile(path(), bytes)) return "<no file>";
        return TextCipher::Decrypt128(bytes).value_or("<unreadable>");
    }
    // Uses the default key, so the store can read the file. Call it before the first getter of a
    // test: the store reads the file on first use and keeps the values in memory from then on.
    void WriteFile(const std::string& plain) { engine::WriteFile(path(), TextCipher::Encrypt128(plain)); }
    // One write tick at the frame rate the fixture starts with. The frame rate test sets its own
    // rate and advances the clock by hand.
    void Interval() { timer->Advance(333); }

    std::shared_ptr<krov::FakeTimerClock> timer = std::make_shared<krov::FakeTimerClock>(1'700'000'000'000LL);
};

TEST_F(QVPlayerPrefsTest, TypedValuesRoundTripThroughTheEncipheredFile) {
    // Reading a missing key gives the caller's default and must not count as a change, or a file
    // would appear.
    EXPECT_EQ(QVPlayerPrefs::GetInt("n", 7), 7);
    EXPECT_FALSE(QVPlayerPrefs::GetBool("flag", false));
    EXPECT_TRUE(QVPlayerPrefs::GetList("list").empty());
    EXPECT_FALSE(fileExists());

    QVPlayerPrefs::SetInt("n", -42);
    QVPlayerPrefs::SetBool("flag", true);
    QVPlayerPrefs::SetFloat("ratio", 0.1f);
    QVPlayerPrefs::SetString("AgreeTerms", "yes");
    // The first element does not fit a signed 64-bit number, so the list has to be written and
    // read as unsigned.
    QVPlayerPrefs::SetList<uint64_t>("list", {18446744073709551615ull, 3});
    // 332 ms is one short of the tick at 333 ms; the single millisecond that follows reaches it.
    timer->Advance(332);
    EXPECT_FALSE(fileExists()) << "nothing is written before the first tick";
    timer->Advance(1);
    // Lines come out sorted by key in byte order, not in the order of the calls: the capital A
    // puts AgreeTerms first although it was set fourth. Booleans are stored as True, list elements
    // are joined by <.
    EXPECT_EQ(plainText(), "AgreeTerms(yes)\nflag(True)\nlist(18446744073709551615<3)\nn(-42)\nratio(0.1)");

    RestartEngine();
    EXPECT_EQ(QVPlayerPrefs::GetInt("n"), -42);
    EXPECT_TRUE(QVPlayerPrefs::GetBool("flag"));
    EXPECT_EQ(QVPlayerPrefs::GetFloat("ratio"), 0.1f);
    EXPECT_EQ(QVPlayerPrefs::GetString("AgreeTerms"), "yes");
    EXPECT_THAT(QVPlayerPrefs::GetListByUINT64("list"), ElementsAre(18446744073709551615ull, 3u));
    EXPECT_TRUE(QVPlayerPrefs::HasKey("n"));
    // Keys are case-sensitive.
    EXPECT_FALSE(QVPlayerPrefs::HasKey("N"));
}

TEST_F(QVPlayerPrefsTest, WritesAreCoalescedByTheTimerWhichStopsTwoSecondsAfterTheLastWrite) {
    engine::LogCapture log;
    QVPlayerPrefs::SetString("a", "1");
    Interval();
    EXPECT_EQ(plainText(), "a(1)");
    QVPlayerPrefs::SetString("b", "2");
    QVPlayerPrefs::SetString("c", "3");
    // Two sets and a delete fall into the same interval and cost one write; the deleted key is
    // simply absent from the next file.
    QVPlayerPrefs::DeleteKey("a");
    EXPECT_EQ(plainText(), "a(1)") << "changes wait for the next tick";
    Interval();
    EXPECT_EQ(plainText(), "b(2)\nc(3)");
    EXPECT_TRUE(QVPlayerPrefs::isWriteTimerRunning());

    for (int tick = 0; tick < 6; ++tick) Interval();  // 1998 ms since the last write
    EXPECT_TRUE(QVPlayerPrefs::isWriteTimerRunning());
    EXPECT_FALSE(log.Contains("[QVPlayerPrefs] HandleWriteTimer, Stop write timer"));
    // The seventh idle tick comes 2331 ms after the last write, the first one past two seconds,
    // and stops the timer.
    Interval();
    EXPECT_FALSE(QVPlayerPrefs::isWriteTimerRunning());
    EXPECT_EQ(log.Count("[QVPlayerPrefs] HandleWriteTimer, Stop write timer"), 1);
    // Two ticks that wrote and seven idle ones make nine, so the tick that stops the timer logs
    // this line as well.
    EXPECT_EQ(log.Count("[QVPlayerPrefs] HandleWriteTimer, Running write timer"), 9);

    // Stopping is not final: a setter must start the timer again, or this change would stay in
    // memory until a pause or the end of the engine.
    QVPlayerPrefs::SetString("d", "4");  // the next change runs it again
    EXPECT_TRUE(QVPlayerPrefs::isWriteTimerRunning());
    Interval();
    EXPECT_EQ(plainText(), "b(2)\nc(3)\nd(4)");
}

TEST_F(QVPlayerPrefsTest, AFailedWriteIsReportedAndTriedAgainAtTheNextTick) {
    engine::LogCapture log;
    QVPlayerPrefs::SetString("a", "1");
    // A directory of the same name makes opening the file for writing fail, whatever rights the
    // user has.
    std::filesystem::create_directory(path());  // the file's place is taken
    Interval();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] HandleWriteTimer, can't write the file. path= " + path()));
    // Clears the way without another setter call, so the write that follows can only come from the
    // change kept pending after the failure.
    std::filesystem::remove(path());
    Interval();
    EXPECT_EQ(plainText(), "a(1)") << "the change is still pending";
}

TEST_F(QVPlayerPrefsTest, TheIntervalFollowsTheTargetFrameRate) {
    engine().SetTargetFrameRate(60);
    QVPlayerPrefs::SetString("a", "1");
    // At 60 frames per second the tick falls at 166 ms instead of 333, so 165 is the last
    // millisecond without a file.
    timer->Advance(165);
    EXPECT_FALSE(fileExists());
    timer->Advance(1);
    EXPECT_TRUE(fileExists());
}

TEST_F(QVPlayerPrefsTest, PendingChangesAreWrittenWhenTheApplicationPausesOrQuits) {
    QVPlayerPrefs::SetString("paused", "1");
    // The clock is not advanced here: pausing itself has to write, without waiting for a tick.
    engine().SetPaused(true);
    EXPECT_EQ(plainText(), "paused(1)");
    engine().SetPaused(false);

    QVPlayerPrefs::SetString("quit", "1");
    RestartEngine();  // no tick ran
    EXPECT_EQ(QVPlayerPrefs::GetString("quit"), "1");
}

// Stores a preference as it goes, as a view saving its state does.
struct SavesOnItsEnd : engine::Component {
    // Runs while the engine is being torn down, when no further tick will come, so a change that
    // was merely marked pending would be lost.
    void OnDestroy() override { QVPlayerPrefs::SetString("saved on its end", "1"); }
};

TEST_F(QVPlayerPrefsTest, AChangeMadeWhileTheApplicationEndsIsWrittenAtOnce) {
    // The component and the store can be set up in either order, which may decide which of them
    // ends first. Both orders have to keep the value.
    for (bool madeFirst : {true, false}) {
        if (!madeFirst) QVPlayerPrefs::HasKey("x");  // the store is bound to the engine first
        auto* holder = engine::GameObject::Create("holder");
        // Keeps the object out of scene changes, so that its OnDestroy runs at the end of the
        // engine.
        engine().DontDestroyOnLoad(holder);
        holder->AddComponent<SavesOnItsEnd>();
        if (madeFirst) QVPlayerPrefs::HasKey("x");
        RestartEngine();
        EXPECT_EQ(QVPlayerPrefs::GetString("saved on its end"), "1") << madeFirst;
        // Without this the second round could pass on the value left by the first.
        QVPlayerPrefs::DeleteKey("saved on its end");
    }
}

TEST_F(QVPlayerPrefsTest, FilesOfEarlierVersionsReadAsTheyAlwaysDid) {
    engine::LogCapture log;
    // A value runs from the first parenthesis to the one that balances it. In close(a)b) that is
    // the first closing one, so b) is dropped; in open(a(b) the count never returns to zero, so
    // the rest of the line is taken. Of two lines with the same key the first wins, and a line
    // without parentheses is a key with an empty value.
    WriteFile("nested(a(b)c)\nopen(a(b)\nclose(a)b)\nbare\n\ndup(first)\ndup(second)\nfloat(1,5)\nempty()");
    EXPECT_EQ(QVPlayerPrefs::GetString("nested"), "a(b)c");
    EXPECT_EQ(QVPlayerPrefs::GetString("open"), "a(b)") << "runs to the end of the line";
    EXPECT_EQ(QVPlayerPrefs::GetString("close"), "a");
    EXPECT_TRUE(QVPlayerPrefs::HasKey("bare"));
    // The default is for missing keys; a key stored with an empty value answers the empty text.
    EXPECT_EQ(QVPlayerPrefs::GetString("bare", "x"), "");
    EXPECT_EQ(QVPlayerPrefs::GetString("dup"), "first");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[QVPlayerPrefs] GetDataFromFile, dictionary already contain key. key= \t "
                             "additionalData= dup"));
    EXPECT_EQ(QVPlayerPrefs::GetFloat("float"), 1.5f) << "a decimal comma of an earlier version";
    EXPECT_EQ(QVPlayerPrefs::GetString("empty", "x"), "");
}

TEST_F(QVPlayerPrefsTest, ValuesWithParenthesesLineFeedsAndEscapesSurviveAReload) {
    // The third text has as many opening as closing parentheses but in the wrong order, so
    // comparing counts would not show that it needs escaping. The sixth starts with a raw escape
    // character, which must come back as data.
    const std::vector<std::string> texts = {"(", ")", "a)b(c", "line\nfeed", "deck (1", "\x1B" "o", "a(b)c", ""};
    for (size_t i = 0; i < texts.size(); ++i) QVPlayerPrefs::SetString("k" + std::to_string(i), texts[i]);
    QVPlayerPrefs::SetString("key(with)\nodd", "v");
    Interval();
    // Index 6 is a(b)c, whose parentheses balance, so the plain line format already reads it back
    // whole.
    EXPECT_THAT(plainText(), ::testing::HasSubstr("k6(a(b)c)")) << "balanced values are stored as they are";
    RestartEngine();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(QVPlayerPrefs::GetString("k" + std::to_string(i)), texts[i]);
    EXPECT_EQ(QVPlayerPrefs::GetString("key(with)\nodd"), "v");
}

TEST_F(QVPlayerPrefsTest, ListsCompareElementsNotText) {
    QVPlayerPrefs::SetString("l", "12<3");
    // The last argument says whether a value already in the list may be added again. A plain text
    // search would find 1 inside 12 and wrongly skip it.
    QVPlayerPrefs::AddList("l", 1, false);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "12<3<1") << "1 is not an element of 12<3";
    QVPlayerPrefs::AddList("l", 3, false);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "12<3<1");
    QVPlayerPrefs::AddList("l", 3, true);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "12<3<1<3");
    QVPlayerPrefs::AddList<std::string>("fresh", "x", false);
    EXPECT_EQ(QVPlayerPrefs::GetString("fresh"), "x");

    QVPlayerPrefs::InsertList("l", 0, 2, false);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<3<1<3");
    QVPlayerPrefs::InsertList("l", 0, 12, false);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<3<1<3") << "already an element";
    QVPlayerPrefs::InsertList("l", 99, 1, true);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<3<1<3<1") << "an index past the end appends";
    // Past the end is forgiven, below zero is not. The list stays as it was.
    EXPECT_THROW(QVPlayerPrefs::InsertList("l", -1, 5, true), std::out_of_range);

    QVPlayerPrefs::RemoveList("l", 3);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<1<3<1") << "the first match goes";
    // Neither a value that is not in the list nor an index equal to its length, here 5, changes
    // anything or throws.
    QVPlayerPrefs::RemoveList("l", 4);
    QVPlayerPrefs::RemoveAtList("l", 5);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<1<3<1");
    QVPlayerPrefs::RemoveAtList("l", 4);
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<1<3");
    EXPECT_THROW(QVPlayerPrefs::RemoveAtList("l", -1), std::out_of_range);

    QVPlayerPrefs::ConcatList<int>("l", {7, 8});
    // Adding no elements must not leave a trailing separator, which would read back as an extra
    // empty element.
    QVPlayerPrefs::ConcatList<int>("l", {});
    QVPlayerPrefs::ConcatList<int>("new", {5});
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "2<12<1<3<7<8");
    EXPECT_EQ(QVPlayerPrefs::GetString("new"), "5");

    // An empty list is stored as no key at all, because an empty text means a list with one empty
    // element, as the blank key shows further down.
    QVPlayerPrefs::SetList<int>("l", {});
    EXPECT_FALSE(QVPlayerPrefs::HasKey("l"));
    // A position is only looked at in a stored list.
    EXPECT_NO_THROW(QVPlayerPrefs::RemoveAtList("l", -1));
    EXPECT_NO_THROW(QVPlayerPrefs::InsertList("l", -1, 4, false));
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "4") << "an empty list takes the value alone";
    // The search for a duplicate comes before the look at the position, so the negative index does
    // not throw here.
    EXPECT_NO_THROW(QVPlayerPrefs::InsertList("l", -1, 4, false)) << "already an element: nothing to place";
    EXPECT_EQ(QVPlayerPrefs::GetString("l"), "4");
    QVPlayerPrefs::SetString("blank", "");
    EXPECT_THAT(QVPlayerPrefs::GetList("blank"), ElementsAre(""));
    QVPlayerPrefs::SetList<std::string>("one", {"only"});
    QVPlayerPrefs::RemoveList<std::string>("one", "only");
    EXPECT_FALSE(QVPlayerPrefs::HasKey("one")) << "removing the last element removes the key";
}

// A text of another type is the error of a damaged file: reported, and read
// as the default a missing key gives, so that one bad value does not stop
// every screen that reads it at every start; the text itself stays stored.
TEST_F(QVPlayerPrefsTest, UnreadableTextsAreReportedAndReadAsTheDefault) {
    // One stored text with the expected answers. The default passed to GetBool is true, so readsAs
    // alone cannot tell a value read as true from the default; unreadableBool settles it.
    struct Case {
        const char* stored;
        bool readsAs;  // what GetBool(key, true) answers
        bool unreadableBool;
        bool unreadableInt;
    };
    // Letter case does not matter for true and false. The digits 1 and 0 both answer true here and
    // are not reported, so a stored 0 does not mean false to GetBool. GetInt takes no leading part
    // of a text: 12x is refused as a whole.
    for (const Case& c : {Case{"1", true, false, false}, Case{"0", true, false, false},
                          Case{"tRuE", true, false, true}, Case{"FALSE", false, false, true},
                          Case{"yes", true, true, true}, Case{"12x", true, true, true}}) {
        // A fresh capture for each case, so a report from an earlier text cannot satisfy the
        // checks of a later one.
        engine::LogCapture log;
        QVPlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(QVPlayerPrefs::GetBool("k", true), c.readsAs) << c.stored;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, std::string("[QVPlayerPrefs] GetBool, stored text is not "
                                                                    "readable. key= k, text= ") + c.stored),
                  c.unreadableBool)
            << c.stored;
        if (c.unreadableInt) {
            EXPECT_EQ(QVPlayerPrefs::GetInt("k", 5), 5) << c.stored;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] GetInt, stored text is not readable.")) << c.stored;
        }
    }
    engine::LogCapture log;
    // A list is judged element by element: x alone is reported and left out. GetFloat takes the
    // same text as one value, so its report names the whole of it.
    QVPlayerPrefs::SetString("k", "1<x<2");
    EXPECT_THAT(QVPlayerPrefs::GetListByUINT64("k"), ElementsAre(1u, 2u)) << "the elements that read";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] GetListByUINT64, stored text is not readable. key= k, text= x"));
    EXPECT_EQ(QVPlayerPrefs::GetFloat("k", 2.5f), 2.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] GetFloat, stored text is not readable. key= k, text= 1<x<2"));
    EXPECT_EQ(QVPlayerPrefs::GetString("k"), "1<x<2") << "nothing is changed";
}

TEST_F(QVPlayerPrefsTest, FloatsUseTheInvariantShortestForm) {
    // Exact comparison is intended: the shortest form must still read back to the very same float,
    // also for very small and large values.
    for (float f : {0.1f, -2.5f, 1e-5f, 123456.78f, 3.0f}) {
        QVPlayerPrefs::SetFloat("f", f);
        EXPECT_EQ(QVPlayerPrefs::GetFloat("f"), f);
        EXPECT_EQ(QVPlayerPrefs::GetString("f").find(','), std::string::npos);
    }
    EXPECT_EQ(QVPlayerPrefs::FloatText(0.1f), "0.1");
    EXPECT_EQ(QVPlayerPrefs::FloatText(3.0f), "3");

    // The file outlives the device's number format: a value written under a
    // decimal comma reads back the same under a decimal point, and the other way.
    engine().numberFormat() = {".", ","};
    QVPlayerPrefs::SetFloat("comma", 1234.5f);
    RestartEngine();
    EXPECT_EQ(QVPlayerPrefs::GetFloat("comma"), 1234.5f);
    QVPlayerPrefs::SetFloat("point", 0.25f);
    RestartEngine();
    // Set again after the restart, so that the value written under a decimal point is now read
    // under a decimal comma.
    engine().numberFormat() = {".", ","};
    EXPECT_EQ(QVPlayerPrefs::GetFloat("point"), 0.25f);
    EXPECT_EQ(QVPlayerPrefs::GetFloat("comma"), 1234.5f);
}

TEST_F(QVPlayerPrefsTest, DeleteAllRemovesTheFileAndAnEmptyMapIsOnePaddingBlock) {
    QVPlayerPrefs::SetString("a", "1");
    Interval();
    ASSERT_TRUE(fileExists());
    // Removes the file at once, without a tick. The earlier change was already written, so nothing
    // is pending and the next interval leaves the file absent.
    QVPlayerPrefs::DeleteAll();
    EXPECT_FALSE(fileExists());
    EXPECT_FALSE(QVPlayerPrefs::HasKey("a"));
    Interval();
    EXPECT_FALSE(fileExists()) << "nothing pending brings it back";

    // A change not yet written stays pending: the next tick writes the emptied map.
    QVPlayerPrefs::SetString("a", "1");
    // Here the set has not reached the file yet. DeleteAll empties the map but keeps the pending
    // mark, which is why a file appears again at the tick.
    QVPlayerPrefs::DeleteAll();
    EXPECT_FALSE(fileExists());
    Interval();
    EXPECT_EQ(plainText(), "");
    QVPlayerPrefs::DeleteAll();

    QVPlayerPrefs::SetString("a", "1");
    QVPlayerPrefs::DeleteKey("a");
    Interval();
    std::string bytes;
    ASSERT_TRUE(engine::ReadFile(path(), bytes));
    // An empty text is padded to one block of 16 bytes, and Base64 turns these into six groups of
    // four characters, 24 in all.
    EXPECT_EQ(bytes.size(), 24u) << "the Base64 of one padding block";
    EXPECT_EQ(TextCipher::Decrypt128(bytes), "");
}

TEST_F(QVPlayerPrefsTest, EachUndecipherableFileIsKeptAsideUnderItsOwnNameAndTheStoreStartsEmpty) {
    // The spaces alone make this invalid Base64, so deciphering fails before any key is involved.
    engine::WriteFile(path(), "this is no cipher text");
    engine::LogCapture log;
    EXPECT_EQ(QVPlayerPrefs::GetString("a", "d"), "d");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVPlayerPrefs] GetDataFromFile, can't decipher the file"));
    QVPlayerPrefs::SetString("a", "1");
    Interval();
    EXPECT_EQ(plainText(), "a(1)");

    // Written past the store while nothing is pending; otherwise the restart would overwrite it
    // with the values in memory.
    engine::WriteFile(path(), "a second broken file");
    RestartEngine();
    EXPECT_EQ(QVPlayerPrefs::GetString("a", "d"), "d");
    // The plain .unreadable name is taken by the first file, so a number is added rather than
    // replacing it.
    EXPECT_TRUE(log.Contains("kept as " + path() + ".unreadable.2"));
    std::string first, second;
    ASSERT_TRUE(engine::ReadFile(path() + ".unreadable", first));
    ASSERT_TRUE(engine::ReadFile(path() + ".unreadable.2", second));
    EXPECT_EQ(first, "this is no cipher text");
    EXPECT_EQ(second, "a second broken file");
}

TEST(TextCipherTest, MatchesAes128CbcWithZeroIvAndRejectsBadInput) {
    // "Hello" fills one block with 11 padding bytes.
    const std::string key = "0123456789abcdef";
    const std::string cipher = TextCipher::Encrypt128("Hello", key);
    EXPECT_EQ(cipher, "xqkuF4FDmucSdb410R0HPw==") << "as the openssl command line enciphers it";
    EXPECT_EQ(TextCipher::Decrypt128(cipher, key), "Hello");
    // A wrong key usually breaks the padding and gives no value, but may by chance give some other
    // text; the check holds in both cases.
    EXPECT_NE(TextCipher::Decrypt128(cipher, "fedcba9876543210"), "Hello");
    EXPECT_FALSE(TextCipher::Decrypt128("not base64!", key));
    // QUJD is valid Base64 for the three bytes ABC, but cipher text must come in whole blocks of
    // 16 bytes.
    EXPECT_FALSE(TextCipher::Decrypt128("QUJD", key)) << "three bytes are no cipher text";
    EXPECT_EQ(TextCipher::ToBase64("ab"), "YWI=");
    EXPECT_EQ(TextCipher::FromBase64("YWI="), "ab");
    // Padding may stand only at the end of Base64 text.
    EXPECT_FALSE(TextCipher::FromBase64("Y=WI"));
    EXPECT_EQ(TextCipher::Decrypt128(TextCipher::Encrypt128("with the build key")), "with the build key");
}

}  // namespace
