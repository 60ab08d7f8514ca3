#pragma once

#include <string>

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
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledata/51_Card",
                                 "tabledata/58_CardSpecial", "tabledata/52_CardExp", "tabledata/53_CardUpgradeCost",
                                 "tabledata/301_LadderTier",
                                 "tabledata/902_InitTable"})
            WriteSheet(path, ReadSource(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt"));
        // Quests: 1 an achievement chain 1-2-3, 2 a daily quest at step 4, 3 a daily quest at step 5.
        WriteSheet("tabledata/601_Quest", "h\n1\t1\t1\n2\t2\t4\n3\t7\t5\n");
        WriteSheet("tabledata/602_QuestDetail", "h\n1\t2\t1\n2\t3\t3\n3\t-1\t5\n4\t-1\t2\n5\t-1\t3\n");
    }
    ~AccountFixture() override { krov::TableCustomDataManager::ClearTableCustomDataList(); }

    static std::string SampleReplyText() {
        return ReadSource(std::string(KROV_TEST_SOURCE_DIR) + "/fixtures/get_user.json");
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

    krov::StorageUser& user = krov::StorageUser::instance();

private:
    static std::string ReadSource(const std::string& path) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(path, text)) << path;
        return text;
    }
};

}  // namespace testsupport
