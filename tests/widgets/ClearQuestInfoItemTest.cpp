/*
 * Drives one quest line through SetData and reads back what its marks and labels show. The
 * fixture's directing action plays no effect but stores the callback that ends it, so a test
 * decides when the effect arrives. Whether a clear is announced depends on the order of calls:
 * SetStartDirectingEnd(true) has to come before the first clear is drawn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Widgets.h"
#include "widgets/ClearQuestInfoItem.h"
#include "support/EngineFixture.h"

namespace clear_quest_info_item_test {

using krov::ClearQuestInfoItem;

// A line with every part; its announcements are kept until the test ends them.
class ClearQuestInfoItemTest : public testsupport::EngineFixture {
protected:
    // The item receives only the root object, so the named parts and their labels are attached
    // before it is made.
    void SetUp() override {
        engine::GameObject* line = engine::GameObject::Create("Line");
        for (const char* name : {"1_Complete", "4_Fail", "10_Effect"}) engine::GameObject::Create(name)->SetParent(line);
        for (const char* name : {"2_Name", "3_Info", "5_Timer"}) {
            engine::GameObject* label = engine::GameObject::Create(name);
            label->AddComponent<engine::UILabel>();
            label->SetParent(line);
        }
        _line = line;
        _item = ClearQuestInfoItem(line);
        // Storing the callback uncalled keeps the effect in flight. The lambda writes to the
        // fixture through this, which holds because _item is a member and does not outlive it.
        _item.SetDirectingAction([this](const std::string&, const std::string&, engine::GameObject*, std::function<void()> end) {
            _ends.push_back(std::move(end));
        });
    }
    bool Complete() const { return _line->Find("1_Complete")->activeSelf(); }
    std::string Text(const char* part) const { return _line->Find(part)->GetComponent<engine::UILabel>()->text(); }

    engine::GameObject* _line = nullptr;
    ClearQuestInfoItem _item;
    std::vector<std::function<void()>> _ends;
};

TEST_F(ClearQuestInfoItemTest, ALineIsAnnouncedOnceAndIsCompleteWhenTheEffectArrives) {
    _item.SetStartDirectingEnd(true);
    _item.SetData(true, "Win", "1/1", false, false);
    // An ASSERT, since _ends[0] is called below and would be out of range without an announcement.
    ASSERT_EQ(_ends.size(), 1u);
    _item.SetData(true, "Win", "1/1", false, false);
    EXPECT_FALSE(Complete()) << "hidden while the effect flies, even redrawn as clear";
    _ends[0]();
    EXPECT_TRUE(Complete());
    // Going back to open and then to clear again shows that the line remembers its announcement
    // even when the quest is undone in between.
    _item.SetData(false, "Win", "0/1", false, false);
    _item.SetData(true, "Win", "1/1", false, false);
    EXPECT_EQ(_ends.size(), 1u) << "never announced again";
}

// A clear drawn too early counts as already shown, so allowing announcements later does not bring
// up an effect for an old result.
TEST_F(ClearQuestInfoItemTest, AClearBeforeAnnouncementsAreAllowedShowsAtOnceAndIsNeverAnnounced) {
    _item.SetData(true, "Win", "1/1", false, false);
    EXPECT_TRUE(Complete());
    _item.SetStartDirectingEnd(true);
    _item.SetData(true, "Win", "1/1", false, false);
    EXPECT_TRUE(_ends.empty());
}

TEST_F(ClearQuestInfoItemTest, TimerAndFailedLines) {
    _item.SetData(false, "Hurry", "00:30", true, false);
    EXPECT_TRUE(_line->Find("5_Timer")->activeSelf());
    EXPECT_EQ(Text("5_Timer"), "00:30");
    EXPECT_EQ(Text("3_Info"), "");
    // Failing takes the timer away although the line is still flagged as timed, and the name gets
    // a prefix in its text.
    _item.SetData(false, "Hurry", "00:00", true, true);
    EXPECT_EQ(Text("2_Name"), "[7D7D7D]Hurry");
    EXPECT_FALSE(_line->Find("5_Timer")->activeSelf());
    EXPECT_TRUE(_line->Find("4_Fail")->activeSelf());
}

// What a line shows by its state: the progress only while it is open, the
// time only while a timed line is open, the marks of a clear or failed line.
TEST_F(ClearQuestInfoItemTest, ALineShowsItsProgressOrTimeOnlyWhileItIsOpen) {
    const auto shown = [this](const char* part) { return _line->Find(part)->activeSelf() ? "on" : "off"; };
    // The expected text joins five parts with bars. "off|Kill||on 1/3|off" reads: no complete
    // mark, name Kill, empty info, timer shown with 1/3, no fail mark.
    const struct {
        const char* name;
        bool isClear, isTimer, isFailed;
        std::string drawn;  // complete mark, name, info, timer label, fail mark
    } cases[] = {
        {"open", false, false, false, "off|Kill|1/3|off|off"},
        {"clear", true, false, false, "on|Kill||off|off"},
        {"failed", false, false, true, "off|[7D7D7D]Kill||off|on"},
        {"timed and open", false, true, false, "off|Kill||on 1/3|off"},
        {"timed and clear", true, true, false, "on|Kill||off|off"},
    };
    for (const auto& c : cases) {
        // Every case draws on the same objects, so a state must also undo the one before it: after
        // "failed" the name has to lose its prefix again. The new item has no directing action and
        // was never allowed to announce, so its clear mark shows at once.
        ClearQuestInfoItem line(_line);
        line.SetData(c.isClear, "Kill", "1/3", c.isTimer, c.isFailed);
        // The timer's text is added only while its label is active; what a hidden label still
        // holds does not matter.
        const std::string timer =
            std::string(shown("5_Timer")) + (_line->Find("5_Timer")->activeSelf() ? " " + Text("5_Timer") : "");
        EXPECT_EQ(std::string(shown("1_Complete")) + "|" + Text("2_Name") + "|" + Text("3_Info") + "|" + timer + "|" +
                      shown("4_Fail"),
                  c.drawn)
            << c.name;
    }
}

}  // namespace clear_quest_info_item_test
