/*
 * Round-trips a small record through XML files and feeds the loader damaged or unusual texts. With
 * false as its second argument, Load is given a full file path; with true it is given a bare
 * resource name. The tests pin three outcomes apart: a file that isn't there gives an empty
 * result, a text that holds no valid record throws XmlFormatError, and unknown extras are logged
 * while the record still loads.
 */
#include "framework/XmlSerializer.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace xmlserializertest {

struct StageNote {
    int no = 0;
    float speed = 0;
    bool open = false;
    std::string title;
    // Saving and loading both go through this one list, so a member left out here would be neither
    // written nor read back. Members are handed over as lvalues, which lets a loader assign to
    // them.
    template <class Members>
    void XmlMembers(Members& m) {
        m("no", no);
        m("speed", speed);
        m("open", open);
        m("title", title);
    }
};

class XmlSerializerTest : public testsupport::EngineFixture {};

TEST_F(XmlSerializerTest, ASavedRecordLoadsBackFromItsFile) {
    // The title holds characters that are markup in XML, so it survives only if saving escapes
    // them and loading reverses that. 1.25 is exact in binary, which makes the plain float
    // comparison below sound.
    ASSERT_TRUE(krov::XmlSerializer::Save("notes/first", StageNote{7, 1.25f, true, "A <b> & c"}));
    const std::string path = krov::XmlSerializer::MakePath("notes/first");
    EXPECT_EQ(path, engine().dataPath() + "/Resources/notes/first.xml");
    const auto loaded = krov::XmlSerializer::Load<StageNote>(path, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->no, 7);
    EXPECT_EQ(loaded->speed, 1.25f);
    EXPECT_TRUE(loaded->open);
    EXPECT_EQ(loaded->title, "A <b> & c");
    EXPECT_FALSE(krov::XmlSerializer::Load<StageNote>(path + ".gone", false)) << "no file, no record";
}

TEST_F(XmlSerializerTest, UnknownNodesAndAttributesAreLoggedAndAMissingResourceIsAnError) {
    // Written as note.txt but loaded as "note": a resource name goes without its extension. The
    // text also leaves out speed, open and title, so absent members don't stop a load.
    dataDir().Write("note.txt", "<?xml version=\"1.0\"?>\n<StageNote kind=\"old\">\n  <no>3</no>\n"
                                "  <colour>red</colour>\n</StageNote>\n");
    // Has to exist before Load runs, since the messages checked below are logged during that call.
    engine::LogCapture log;
    const auto loaded = krov::XmlSerializer::Load<StageNote>("note", true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->no, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown attribute kind='old'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown Node:colour\tred"));
    // Unlike a text with the wrong root, a missing resource doesn't throw: the result is empty and
    // the error goes to the log.
    EXPECT_FALSE(krov::XmlSerializer::Load<StageNote>("missing", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing 파일을 찾을 수 없어요"));
    dataDir().Write("other.txt", "<Other><no>1</no></Other>");
    EXPECT_THROW(krov::XmlSerializer::Load<StageNote>("other", true), krov::XmlFormatError)
        << "a text that holds no StageNote";
}

TEST_F(XmlSerializerTest, AFileThatHoldsNoRecordIsAnErrorForTheCaller) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"another record", "<Other><no>1</no></Other>"},
        {"a member left open", "<StageNote><no>1</StageNote>"},
        {"the record left open", "<StageNote><no>1</no>"},
        {"a declaration left open", "<?xml version=\"1.0\""},
    };
    // Each case writes the same bad.xml again, so the name streamed into the failure message is
    // what tells the cases apart.
    for (const auto& c : cases) {
        dataDir().Write("bad.xml", c.text);
        EXPECT_THROW(krov::XmlSerializer::Load<StageNote>(dataDir().path() + "/bad.xml", false), krov::XmlFormatError)
            << c.name;
    }
}

// A member text that is no value of the member's kind makes the file hold no
// record: the caller hears of it rather than getting a default in its place.
TEST_F(XmlSerializerTest, AMemberTextOfTheWrongKindIsAnErrorForTheCaller) {
    // "12x" and "1.5s" begin with a valid number, so the whole text must be consumed, not just a
    // prefix. 99999999999 is all digits but exceeds the 32-bit maximum of 2147483647. "True" fails
    // because the spelling of booleans is case-sensitive.
    const struct {
        const char* member;
        const char* text;
    } cases[] = {
        {"no", "abc"},  {"no", "12x"},      {"no", ""},         {"no", "99999999999"}, {"no", "1.5"},
        {"speed", "fast"}, {"speed", "1.5s"}, {"open", "yes"}, {"open", "True"},   {"open", ""},
    };
    for (const auto& c : cases) {
        dataDir().Write("bad.xml", std::string("<StageNote><") + c.member + ">" + c.text + "</" + c.member + "></StageNote>");
        EXPECT_THROW(krov::XmlSerializer::Load<StageNote>(dataDir().path() + "/bad.xml", false), krov::XmlFormatError)
            << c.member << " '" << c.text << "'";
    }
}

TEST_F(XmlSerializerTest, NumbersAndBooleansMayStandBetweenBlanksAndBooleansMayBeDigits) {
    // Blanks include tabs and line breaks as well as spaces: "\t2.5 " loads as 2.5 and " false\n"
    // as false.
    const struct {
        const char* open;
        bool expected;
    } cases[] = {{"true", true}, {"1", true}, {" false\n", false}, {"0", false}};
    for (const auto& c : cases) {
        dataDir().Write("note.xml", std::string("<StageNote><no> -4 </no><speed>\t2.5 </speed><open>") + c.open +
                                        "</open></StageNote>");
        const auto loaded = krov::XmlSerializer::Load<StageNote>(dataDir().path() + "/note.xml", false);
        ASSERT_TRUE(loaded) << c.open;
        EXPECT_EQ(loaded->no, -4);
        EXPECT_EQ(loaded->speed, 2.5f);
        EXPECT_EQ(loaded->open, c.expected) << c.open;
    }
}

}  // namespace xmlserializertest
