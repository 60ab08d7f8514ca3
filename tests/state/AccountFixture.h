#pragma once

#include <string>
#include "support/SourcePaths.h"
#include <vector>

#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "engine/Resources.h"
#include "state/StorageUser.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace testsupport {

// The account store over the repository's sample card, costume, ladder and
// card-exp sheets, three quests of our own, and the sample "get_user" reply.
class AccountFixture : public StoreFixture {
protected:
    AccountFixture() {
        krov::TableCustomDataManager::ClearTableCustomDataList();
        CopySampleSheets({"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledata/51_Card",
                          "tabledata/58_CardSpecial", "tabledata/52_CardExp", "tabledata/53_CardUpgradeCost",
                          "tabledata/301_LadderTier", "tabledata/902_InitTable"});
        // Quests: 1 an achievement chain 1-2-3, 2 a daily quest at step 4, 3 a daily quest at step 5.
        WriteQuests({{1, 1, 1}, {2, 2, 4}, {3, 7, 5}});
        WriteQuestDetails({{1, 2, 1}, {2, 3, 3}, {3, -1, 5}, {4, -1, 2}, {5, -1, 3}});
    }
    ~AccountFixture() override { krov::TableCustomDataManager::ClearTableCustomDataList(); }

    static std::string SampleReplyText() {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_TEST_SOURCE_DIR) + "/fixtures/get_user.json", text));
        return text;
    }
    // The sample reply with one top-level member replaced (or removed with "").
    static krov::HTTPResponse SampleReply(const std::string& member = {}, const std::string& value = {}) {
        auto reply = nlohmann::json::parse(SampleReplyText());
        if (!member.empty()) {
            if (value.empty())
                reply.erase(member);
            else
                reply[member] = nlohmann::json::parse(value);
        }
        return krov::HTTPResponse(std::move(reply));
    }
    void FillSample() { user.SetUserData(SampleReply()); }

    // Quest sheets with the cells the stores read; the other cells as in the sample rows.
    using Cells = std::vector<int>;
    void WriteQuests(const std::vector<Cells>& rows) {  // no, quest type, first step
        WriteRows("tabledata/601_Quest", rows, [](const Cells& r) {
            return Text(r[0]) + "\t" + Text(r[1]) + "\t20001\t1\t" + Text(r[2]) + "\t0\t0\t2\t2";
        });
    }
    void WriteQuestDetails(const std::vector<Cells>& rows) {  // no, next step, count needed
        WriteRows("tabledata/602_QuestDetail", rows, [](const Cells& r) {
            return Text(r[0]) + "\t20011\t1\t0\t0\t" + Text(r[1]) + "\t" + Text(r[2]) +
                   "\t10\t5\t2\tTexture/Event/\tevent_bg_01\tTexture/Event/event_desc_01\tTexture/Item/"
                   "\titem_gold\t#FFD700\t1\t100\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t21001\t0";
        });
    }
    void WriteEventQuests(const std::vector<Cells>& rows) {  // no, quest
        WriteRows("tabledata/1105_EventQuest", rows, [](const Cells& r) {
            return Text(r[0]) + "\t0\t2\t14\t" + Text(r[1]) + "\t20021\tTexture/Event/\tbanner_quest_01\t21021";
        });
    }

    krov::StorageUser& user = krov::StorageUser::instance();

private:
    static std::string Text(int value) { return std::to_string(value); }
    template <class Line>
    void WriteRows(const std::string& path, const std::vector<Cells>& rows, Line line) {
        std::string text = "header\n";
        for (const Cells& row : rows) text += line(row) + "\n";
        WriteSheet(path, text);
    }
};

}  // namespace testsupport
