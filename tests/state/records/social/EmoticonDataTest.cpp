/*
 * Checks that an emoticon set takes the equipped flag only from an update with its own table
 * number.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "state/records/social/EmoticonData.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

TEST(EmoticonDataTest, TakesTheEquippedFlagOfTheSameSetOnly) {
    engine::LogCapture log;
    auto set = EmoticonData::ConvertToData(HTTPResponse::Parse(R"({"tableNo": 3, "used": false})"));
    ASSERT_NE(set, nullptr);

    // A null update and one for set 4 are each logged as an error. The latter carries a true flag,
    // so the check below would notice if it were taken.
    set->UpdateData(nullptr);
    EmoticonData other(4, true);
    set->UpdateData(&other);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EmoticonData] UpdateData, emoticonData is null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EmoticonData] UpdateData, _tableNo not equal to emoticonData.tableNo"));
    EXPECT_FALSE(set->isUsed());

    EmoticonData same(3, true);
    set->UpdateData(&same);
    EXPECT_TRUE(set->isUsed());
}

}  // namespace
