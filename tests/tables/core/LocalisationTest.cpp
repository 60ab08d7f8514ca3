/*
 * Writes small tab-separated sheets, reads them back through the static table getters, and checks
 * which text a row shows as the language changes. A language change only records the choice; the
 * next getter call reads the language sheet and lays its texts over the rows, so a test must write
 * its sheets and set its log capture before that call. The loader, the tables and the preferences
 * are shared state, and the tests expect KOR until they change it. Other tables reach the same
 * texts by holding a UI string number, and the last group covers how the start language is picked
 * from a stored preference or the device.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/LanguageSelection.h"
#include "tables/core/LocationTables.h"
#include "tables/core/ReadLineTXT.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableSettingLocalizing.h"
#include "tables/core/TableUIString.h"
#include "TableFixture.h"

namespace {

using krov::LocalizingNations;
using krov::TableUIString;

// The base sheet has rows 311, 312 and 400. The KOR sheet covers all three, so a test that changes
// no language sees the ko texts. Tests that need another case overwrite a sheet or add one for a
// further language before their first read.
class LocalisationTest : public testsupport::TableFixture {
protected:
    LocalisationTest() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n311\tOK\n312\tCancel\n400\tLine\\nTwo\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n311\tko-OK\n312\tko-Cancel\n400\tko\\nline\n");
        // ENG leaves out 312 on purpose, which gives both the row-count message and a row that
        // must keep its earlier text. The third column on 311 checks that a second text is ignored
        // when the row picks what to show.
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\textra\n311\tOK!\tunused\n400\tLine\\nTwo\n");
    }
    // Loads nothing by itself: the new language takes effect at the next getter call.
    static void Change(LocalizingNations n) { krov::StringTableLoader::instance().ChangeLocalizeNation(n); }
};

TEST_F(LocalisationTest, UIStringsFollowTheLanguageAndLoadEachSheetOnce) {
    EXPECT_EQ(TableUIString::GetUIString(311), "ko-OK");
    EXPECT_EQ(TableUIString::GetData(400)->uIString(), "ko\nline");
    Change(LocalizingNations::ENG);
    // Cache keys are the sheet path with an "N_" prefix. KOR is there because the two getters
    // above read it, while ENG stays out until a getter runs after the change.
    EXPECT_TRUE(krov::ResourceLoader::IsCached("N_tabledatalocalize/1001_UIString_KOR"));
    EXPECT_FALSE(krov::ResourceLoader::IsCached("N_tabledatalocalize/1001_UIString_ENG")) << "loaded lazily";
    // Created before the first ENG read, because that read is what writes the message counted
    // below.
    engine::LogCapture log;
    EXPECT_EQ(TableUIString::GetUIString(311), "OK!");
    EXPECT_EQ(TableUIString::GetUIString(400), "Line\nTwo") << "backslash-n breaks the line in a language sheet";
    EXPECT_EQ(TableUIString::GetUIString(312), "ko-Cancel") << "a row the sheet lacks keeps the text it had";
    // ENG brings two rows against three in the base sheet, so one load logs one mismatch. Three
    // getter calls have run by now, and a count of 3 would mean a reload on each call.
    EXPECT_EQ(log.Count("row count is not equal"), 1) << "the sheet was read once";
    EXPECT_EQ(TableUIString::localize(), LocalizingNations::ENG);
    Change(LocalizingNations::ENG);
    EXPECT_EQ(TableUIString::GetUIString(311), "OK!");
    EXPECT_EQ(log.Count("row count is not equal"), 1) << "changing to the current language loads nothing";
}

// A row the first language sheet lacks shows its base text; a row a later
// sheet lacks, or every row when a later sheet is missing, keeps the text it
// had, so no row is ever left empty.
TEST_F(LocalisationTest, EachRowShowsTheLoadedLanguageOrElseTheTextItHad) {
    // Only 312 has a German text, so after DEU the rows 311 and 400 show whatever the step before
    // left in them.
    WriteSheet("tabledatalocalize/1001_UIString_DEU", "no\ttext\n312\tde-Cancel\n");
    // The language to change to, then the texts expected afterwards in rows 311, 312 and 400.
    struct Step {
        LocalizingNations nation;
        const char* ok;
        const char* cancel;
        const char* twoLines;
    } steps[] = {
        {LocalizingNations::KOR, "ko-OK", "ko-Cancel", "ko\nline"},
        {LocalizingNations::ENG, "OK!", "ko-Cancel", "Line\nTwo"},
        {LocalizingNations::JPN, "OK!", "ko-Cancel", "Line\nTwo"},  // no sheet: the last texts stay
        {LocalizingNations::KOR, "ko-OK", "ko-Cancel", "ko\nline"},
        {LocalizingNations::DEU, "ko-OK", "de-Cancel", "ko\nline"},
        {LocalizingNations::ENG, "OK!", "de-Cancel", "Line\nTwo"},
    };
    // The steps share one loaded table and depend on their order. Row 312 shows it: KOR sets
    // "ko-Cancel", ENG and JPN lack the row and leave it, DEU sets "de-Cancel", and the second ENG
    // step now keeps "de-Cancel" where the first kept "ko-Cancel".
    for (const Step& step : steps) {
        SCOPED_TRACE(krov::EnumName(step.nation));
        Change(step.nation);
        EXPECT_EQ(TableUIString::GetUIString(311), step.ok);
        EXPECT_EQ(TableUIString::GetUIString(312), step.cancel);
        EXPECT_EQ(TableUIString::GetData(400)->uIString(), step.twoLines);
    }
}

// The base sheet's rows are checked when it is first read, though its texts
// are read only when a language needs them.
TEST_F(LocalisationTest, MalformedBaseSheetsFailTheirFirstRead) {
    // One malformed base sheet for each of two tables; both must refuse it with the same exception
    // type.
    struct Case {
        const char* name;
        const char* uiStrings;  // none: a line too short is left out of this sheet, not a fault
        const char* serverErrors;
    } cases[] = {
        {"row number not a number", "no\tuIString\nx\tOK\n", "no\tcode\tmessage\nx\t9001\tm\n"},
        {"row number repeats", "no\tuIString\n311\tOK\n311\tagain\n", "no\tcode\tmessage\n1\t9001\tm\n1\t9001\tn\n"},
        {"too few cells", nullptr, "no\tcode\tmessage\n1\t9001\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks run at a table's first read, so each case has to start with tables that have
        // not been read yet. The sheets are written after this call and before the getters.
        Reset();
        WriteSheet("tabledata/1003_MainServerError", c.serverErrors);
        if (c.uiStrings) {
            WriteSheet("tabledata/1001_UIString", c.uiStrings);
            EXPECT_THROW(TableUIString::GetUIString(311), krov::TableLoadError);
        }
        // The getter asks for row 1 even where the sheet holds no such number: the load itself
        // must throw before a lookup could answer with an empty text.
        EXPECT_THROW(krov::TableMainServerError::GetMessage(1), krov::TableLoadError);
    }
}

// The two 311 lines stand apart with 312 between them, so comparing neighbouring lines would not
// be enough to find the repeat. The log names the sheet and the number, while the test asks of the
// exception only its type.
TEST_F(LocalisationTest, ARepeatedRowNumberIsLoggedWithItsSheet) {
    WriteSheet("tabledata/1001_UIString", "no\tuIString\n311\tOK\n312\tx\n311\tagain\n");
    engine::LogCapture log;
    EXPECT_THROW(TableUIString::GetUIString(311), krov::TableLoadError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TableSingleton] Load, tabledata/1001_UIString: row number 311 repeats"));
}

TEST_F(LocalisationTest, AServerErrorTheLanguageSheetLacksShowsItsBaseMessage) {
    // The code column gives the enum value and the message column the fallback text. KOR
    // translates 9001 alone, which leaves 53004 on its base message.
    WriteSheet("tabledata/1003_MainServerError", "no\tcode\tmessage\n9001\t9001\tbase coupon\n53004\t53004\tbase\\nnet\n");
    WriteSheet("tabledatalocalize/1003_MainServerError_KOR", "no\ttext\n9001\tko coupon\n");
    EXPECT_EQ(krov::TableMainServerError::GetMessage(9001), "ko coupon");
    // The expected text holds a backslash and an "n" as two characters: base texts are shown as
    // written, and only language sheets turn the pair into a line break.
    EXPECT_EQ(krov::TableMainServerError::GetMessage(53004), "base\\nnet");
    EXPECT_EQ(krov::TableMainServerError::GetData(53004)->errorCode(), krov::MainServerErrorCode::BadNetwork);
}

TEST_F(LocalisationTest, BaseSheetKeepsBackslashNAndMissingNumbersAnswerTheEmptyText) {
    // The change comes before the first read, so no KOR text has been laid over the rows. With an
    // earlier KOR read the ko texts would stay instead.
    Change(LocalizingNations::JPN);  // no such sheet: the base texts stay
    engine::LogCapture log;
    EXPECT_EQ(TableUIString::GetUIString(400), "Line\\nTwo");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TableUIStringData] ReloadStringSheet, 1001_UIString_JPN row count is not equal."))
        << "a missing sheet lacks every row";
    EXPECT_EQ(TableUIString::localize(), LocalizingNations::JPN) << "a missing sheet counts as loaded";
    EXPECT_EQ(TableUIString::GetUIString(311), "OK");
    EXPECT_EQ(log.Count("row count is not equal"), 1) << "not tried again until the language changes";
    // An unknown number is answered with an empty text and an error in the log, not with an
    // exception, so callers can show the result directly.
    EXPECT_EQ(TableUIString::GetUIString(9), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9"));
}

// Backslash-n breaks the line wherever it stands: in some cells and not in
// others, in the header, a skipped line or a key, twice in one cell, at a
// text's start or end, and in the sheet's last byte.
TEST_F(LocalisationTest, EveryBackslashNOfALanguageSheetBreaksItsLine) {
    // In the file, the line "\n1" has a key that is no number once its break is replaced, so it is
    // skipped. The last line ends in a lone backslash with no "n" after it, which must stay and
    // must not make the scan read past the end.
    WriteSheet("tabledatalocalize/1001_UIString_DEU",
               "no\\n\ttext\tmore\n\\n1\tskipped\\n\n311\ta\\nb\tplain\n312\tplain\t\\nx\\n\\ny\n"
               "400\t\\\\n\tc\\");
    Change(LocalizingNations::DEU);
    // Returns copies of the texts one language row holds, in column order. The result of Find is
    // dereferenced unchecked, so pass only numbers the sheet has. Its first call comes before any
    // getter, so stringSheet() has to bring in the DEU sheet itself.
    const auto texts = [](int no) {
        const auto& sheet = TableUIString::stringSheet();
        const auto span = sheet.TextsOf(*sheet.stringSheet().Find(no));
        std::vector<std::string> read;
        for (const std::string* text : span) read.push_back(*text);
        return read;
    };
    EXPECT_THAT(texts(311), testing::ElementsAre("a\nb", "plain"));
    EXPECT_THAT(texts(312), testing::ElementsAre("plain", "\nx\n\ny"));
    // The cell is two backslashes and an "n": the first backslash stays and the second joins the
    // "n" to form the break. The neighbouring cell keeps its final backslash.
    EXPECT_THAT(texts(400), testing::ElementsAre("\\\n", "c\\"));
    EXPECT_EQ(TableUIString::GetUIString(311), "a\nb");
}

TEST_F(LocalisationTest, FaultyLanguageSheetLinesAreLoggedAndSkipped) {
    WriteSheet("tabledatalocalize/1001_UIString_DEU",
               "no\ttext\nx\tbad\n99999999999\tbig\n311\tde-OK\n311\tagain\n999\tstray\n312\tde-Cancel\n400\tde\n");
    Change(LocalizingNations::DEU);
    engine::LogCapture log;
    EXPECT_EQ(TableUIString::GetUIString(311), "de-OK");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TableUIStringData] ReloadStringSheet Exception, Message = Input string was not in a "
                             "correct format. Line = 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TableUIStringData] ReloadStringSheet Exception, Message = Value was either too large or "
                             "too small for an Int32. Line = 2"))
        << "a number too large is no format fault";
    EXPECT_TRUE(log.Contains("[TableUIStringData] ReloadStringSheet, 1001_UIString_DEU has same key. Key= 311"));
    EXPECT_TRUE(log.Contains("[TableUIStringData] ReloadStringSheet, 1001_UIString_DEU _sheet has not key. Key= 999"));
    // The sheet has seven data lines against three base rows, yet there is no mismatch message,
    // since 311, 312 and 400 each got a text.
    EXPECT_FALSE(log.Contains("row count is not equal"));
}

// A row takes the first of the texts its language row holds.
TEST_F(LocalisationTest, ARowChangedToALanguageRowShowsItsFirstText) {
    // The row is handed pointers to strings, so static storage keeps them alive beyond this test
    // should the row hold on to them.
    static const std::string first = "erste", second = "zweite";
    const std::string* texts[] = {&first, &second};
    // Find gives a pointer to the index entry, and the entry itself points to the row, hence two
    // dereferences. Both are unchecked and rely on 312 being in the base sheet.
    krov::TableUIStringData& row = **TableUIString::GetSheet().Find(312);
    row.ChangeLocalizeData(texts);
    EXPECT_EQ(row.uIString(), "erste");
    // The lookup must not lay the KOR text back over the row while the language is unchanged.
    EXPECT_EQ(TableUIString::GetUIString(312), "erste");
}

TEST_F(LocalisationTest, ErrorTablesResolveTheirMessages) {
    WriteSheet("tabledata/1003_MainServerError", "no\tcode\tmessage\n9001\t9001\tbase coupon\n53004\t53004\tbase net\n");
    WriteSheet("tabledatalocalize/1003_MainServerError_KOR", "no\ttext\n9001\tko coupon\n53004\tko net\n");
    WriteSheet("tabledatalocalize/1003_MainServerError_ENG", "no\ttext\n9001\tBad coupon\n53004\tBad\\nnetwork\n");
    // In this sheet and the next, the message cell is a UI string number and not a text: error 36
    // leads to string 312, and PvP error 3 to string 311.
    WriteSheet("tabledata/1004_ContentsClientError", "no\tcode\tmessage\n36\t36\t312\n");
    WriteSheet("tabledata/1005_PvpServerError", "no\tmessage\n3\t311\n");
    EXPECT_EQ(krov::TableMainServerError::GetData(9001)->errorCode(), krov::MainServerErrorCode::InvalidCoupon);
    EXPECT_EQ(krov::TableMainServerError::GetMessage(53004), "ko net");
    Change(LocalizingNations::ENG);
    EXPECT_EQ(krov::TableMainServerError::GetMessage(53004), "Bad\nnetwork");
    EXPECT_EQ(krov::TableContentsClientError::GetClientErrorCode(36), krov::ContentsClientError::ArenaStarError);
    // The UI strings are first read here, after the change to ENG. ENG lacks 312 and no KOR text
    // was loaded before, so the base text "Cancel" shows.
    EXPECT_EQ(krov::TableContentsClientError::GetMessageText(36), "Cancel");
    EXPECT_EQ(krov::TablePvpServerError::GetMessageText(3), "OK!");
    EXPECT_EQ(krov::EnumName(krov::MainServerErrorCode::BlockMessageFromAdmin), "BlockMessageFromAdmin");
}

TEST_F(LocalisationTest, LocationAndLobbyTables) {
    // The name column holds a UI string number: location 82 leads to 312, which is "ko-Cancel" in
    // KOR. The letters and the sprite name are plain texts.
    WriteSheet("tabledata/1002_CounntyCodeString", "no\tname\talpha\tsprite\n0\t311\tXX\tflag_none\n82\t312\tKR\tflag_kr\n");
    WriteSheet("tabledata/905_LobbyConfig", "no\tcoupon\tfinger\n1\t3\t2\n");
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(82), "ko-Cancel");
    EXPECT_EQ(krov::TableCounntyCodeString::GetSpriteName(82), "flag_kr");
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationAlpha2(0), "XX");
    // This pointer is taken before the language changes and used after it, so the change must
    // neither replace the row nor leave it with a text fixed at load time.
    const krov::TableCounntyCodeStringData* none = krov::TableCounntyCodeString::GetData(0);
    ASSERT_NE(none, nullptr);
    Change(LocalizingNations::ENG);
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(0), "OK!");
    EXPECT_EQ(none->locationStringText(), "OK!") << "the row itself follows the language";
    engine::LogCapture log;
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(7), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 7"));
    EXPECT_EQ(krov::TableLobbyConfig::GetOpenCouponCodeWorld(1), 3);
    EXPECT_EQ(krov::TableLobbyConfig::GetShowBattleGuideFingerWorld(1), 2);
}

// The settings sheet lists nations 1, 2, 9, 14 and 0 in its second column. JPN is absent, which
// gives the tests a language that a device can name but the game does not offer.
class LanguageChoiceTest : public testsupport::TableFixture {
protected:
    LanguageChoiceTest() {
        WriteSheet("tabledata/903_SettingLocalizing",
                   "no\tnation\ttos\tpriv\tqa\tshop\tfb\tnotice\tpatch\tfaq\tbundle\tprob\tdraw\n"
                   "1\t1\tt\tp\tq\ts\tf\tn\tpn\tfq\t0\tpr\tdl\n"
                   "2\t2\tt\tp\tq\ts\tf\tn\tpn\tfq\t0\tpr\tdl\n"
                   "3\t9\tt\tp\tq\ts\tf\tn\tpn\tfq\t0\tpr\tdl\n"
                   "4\t14\tt\tp\tq\ts\tf\tn\tpn\tfq\t0\tpr\tdl\n"
                   "5\t0\tt\tp\tq\ts\tf\tn\tpn\tfq\t0\tpr\tdl\n");
    }
    engine::PlayerPrefs& prefs() { return engine().prefs(); }
};

TEST_F(LanguageChoiceTest, StartLanguageFromPreferenceOrSystem) {
    // The value -2 stands for an absent preference because -1 is itself tested as a stored value.
    struct Case {
        const char* name;
        int stored;  // -2: absent
        const char* system;
        LocalizingNations expected;
        int storedAfter;  // -2: untouched
    } cases[] = {
        {"out of range, Russian device", 17, "ru", LocalizingNations::RUS, 14},
        {"negative, Russian device", -1, "ru", LocalizingNations::RUS, 14},
        {"absent, Russian device", -2, "ru", LocalizingNations::RUS, 14},
        {"absent, English device", -2, "en", LocalizingNations::ENG, 0},
        {"settable ESP ignores the system", 9, "ru", LocalizingNations::ESP, 9},
        {"unsettable mapped language falls back to English", -2, "ja", LocalizingNations::ENG, 4},
    };
    // A language the settings table lists (NONE never is).
    const auto isSettable = [](LocalizingNations nation) {
        // The sheet has a row with nation 0, so NONE is ruled out before the search.
        if (nation == LocalizingNations::NONE) return false;
        for (auto& [no, row] : krov::TableSettingLocalizing::GetSheet())
            if (row->localizingNations() == nation) return true;
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        if (c.stored != -2) prefs().SetInt("LANGUAGE", c.stored);
        // What is stored and what is applied can differ. A "ja" device stores 4 for its own
        // language but runs in ENG because the table does not list it, and an "en" device, which
        // maps to no language, stores 0 and also runs in ENG.
        EXPECT_EQ(krov::LanguageSelection::ApplyAtStart(prefs(), c.system, isSettable), c.expected);
        EXPECT_EQ(krov::StringTableLoader::instance().localizing(), c.expected);
        EXPECT_EQ(prefs().GetInt("LANGUAGE", -2), c.storedAfter);
    }
}

// Devices name their language with a region or a script; the language is
// the first part, and Chinese is traditional only by its script.
TEST(LanguageSelectionTest, ASystemLanguageTagNamesItsLanguage) {
    // Case and the choice of "-" or "_" do not matter, but the first part must match whole, so
    // "kor" is not "ko". A region alone does not make Chinese traditional: "zh-TW" is CHN, and
    // "zh-Hant-HK" is TWN.
    const std::pair<const char*, LocalizingNations> cases[] = {
        {"ko", LocalizingNations::KOR},         {"ko-KR", LocalizingNations::KOR},
        {"ko_KR", LocalizingNations::KOR},      {"KO-kr", LocalizingNations::KOR},
        {"ja-JP", LocalizingNations::JPN},      {"in-ID", LocalizingNations::NONE},
        {"id-ID", LocalizingNations::IDN},      {"de-AT", LocalizingNations::DEU},
        {"es-419", LocalizingNations::ESP},     {"fr-CA", LocalizingNations::FRA},
        {"it-IT", LocalizingNations::ITA},      {"pt-BR", LocalizingNations::PRT},
        {"pt-PT", LocalizingNations::PRT},      {"vi-VN", LocalizingNations::VNM},
        {"ru-RU", LocalizingNations::RUS},      {"zh", LocalizingNations::CHN},
        {"zh-CN", LocalizingNations::CHN},      {"zh-SG", LocalizingNations::CHN},
        {"zh-Hans", LocalizingNations::CHN},    {"zh-Hans-CN", LocalizingNations::CHN},
        {"zh-Hant", LocalizingNations::TWN},    {"zh-Hant-TW", LocalizingNations::TWN},
        {"zh-TW", LocalizingNations::CHN},      {"zh-HK", LocalizingNations::CHN},
        {"zh_MO", LocalizingNations::CHN},      {"zh-Hans-HK", LocalizingNations::CHN},
        {"zh-Hant-HK", LocalizingNations::TWN}, {"zh_Hant", LocalizingNations::TWN},
        {"en-US", LocalizingNations::NONE},     {"th-TH", LocalizingNations::NONE},
        {"", LocalizingNations::NONE},          {"kor", LocalizingNations::NONE},
    };
    for (const auto& [tag, nation] : cases)
        EXPECT_EQ(krov::LanguageSelection::FromSystemLanguage(tag, LocalizingNations::NONE), nation) << tag;
    EXPECT_EQ(krov::LanguageSelection::FromSystemLanguage("en-GB", LocalizingNations::KOR), LocalizingNations::KOR)
        << "an unmapped language keeps the value it was given";
}

TEST_F(LanguageChoiceTest, AfterTheTableClearOnlyTheFirstThreeLanguagesOverride) {
    // A stored 9 is ignored and the language passed in stays, while a stored 2 replaces it with
    // ENG.
    prefs().SetInt("LANGUAGE", 9);
    EXPECT_EQ(krov::LanguageSelection::ApplyAfterTableClear(prefs(), LocalizingNations::RUS), LocalizingNations::RUS);
    prefs().SetInt("LANGUAGE", 2);
    EXPECT_EQ(krov::LanguageSelection::ApplyAfterTableClear(prefs(), LocalizingNations::RUS), LocalizingNations::ENG);
    // The loader goes with the tables, so the ENG applied above is lost and has to be applied
    // again after a clear.
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_EQ(krov::StringTableLoader::instance().localizing(), LocalizingNations::KOR) << "recreated in KOR";
}

TEST_F(LocalisationTest, ReadLineTxtSplitsAtEveryLineEnd) {
    // CR LF counts as one break, a lone CR as a break too, and the final LF adds no empty line.
    dataDir().Write("Text/lines.txt", "a\r\nb\rc\nd\n");
    auto lines = krov::ReadLineTXT::LoadTxt("Text/lines");
    ASSERT_TRUE(lines);
    EXPECT_THAT(*lines, ::testing::ElementsAre("a", "b", "c", "d"));
    engine::LogCapture log;
    EXPECT_FALSE(krov::ReadLineTXT::LoadTxt("Text/none"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot load text asset : Text/none"));
}

}  // namespace

// Kingdom and ranking screens show a location the server names: an unknown one
// shows no name, and a known one follows the language without a reload.
TEST_F(LocalisationTest, AShownLocationNameFollowsTheLanguageAndAnUnknownOneIsEmpty) {
    WriteSheet("tabledata/1002_CounntyCodeString", "no\tname\talpha\tsprite\n0\t311\tXX\tflag_none\n82\t312\tKR\tflag_kr\n");
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(82), "ko-Cancel");
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(7), "");
    Change(LocalizingNations::ENG);
    // Location 0 is first asked for after the change, although its sheet was read under KOR, so
    // its text must come from string 311 in the current language.
    EXPECT_EQ(krov::TableCounntyCodeString::GetLocationStringText(0), "OK!");
}
