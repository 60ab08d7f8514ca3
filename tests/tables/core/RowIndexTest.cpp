#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/core/RowIndex.h"

namespace {

std::vector<int> Keys(const krov::RowIndex<std::string>& index) {
    std::vector<int> keys;
    for (const auto& [key, value] : index) keys.push_back(key);
    return keys;
}

TEST(RowIndexTest, KeepsInsertionOrderAndFindsEveryKeyThroughGrowth) {
    krov::RowIndex<std::string> index;
    EXPECT_EQ(index.Find(0), nullptr) << "an empty index finds nothing";
    std::vector<int> added;
    // Steps of 16 and negative numbers land on the same home slots of a small array.
    for (int i = 0; i < 3000; ++i) {
        const int key = (i % 2 ? -1 : 1) * i * 16;
        if (index.Add(key, std::to_string(key))) added.push_back(key);
    }
    EXPECT_EQ(Keys(index), added);
    for (int key : added) {
        ASSERT_NE(index.Find(key), nullptr) << key;
        EXPECT_EQ(*index.Find(key), std::to_string(key));
    }
    EXPECT_FALSE(index.Contains(8));
    EXPECT_FALSE(index.Add(32, "again")) << "a present key is not added twice";
    EXPECT_EQ(*index.Find(32), "32");
    EXPECT_EQ(index.size(), added.size());
}

TEST(RowIndexTest, AReservedIndexKeepsItsEntriesInPlace) {
    krov::RowIndex<std::string> index;
    index.reserve(100);
    index.Add(7, "seven");
    const std::string* seven = index.Find(7);
    for (int key = 100; key < 199; ++key) index.Add(key, "row");
    EXPECT_EQ(index.Find(7), seven);
    EXPECT_EQ(index.size(), 100u);
}

TEST(RowIndexTest, AClearedIndexForgetsItsKeysAndFillsAgain) {
    krov::RowIndex<std::string> index;
    for (int key = 1; key <= 40; ++key) index.Add(key, "old");
    index.clear();
    EXPECT_TRUE(index.empty());
    EXPECT_FALSE(index.Contains(5)) << "no slot of the old keys is left behind";
    EXPECT_TRUE(index.Add(5, "new")) << "a key of before is new again";
    EXPECT_TRUE(index.Add(41, "new"));
    EXPECT_EQ(Keys(index), (std::vector<int>{5, 41}));
    EXPECT_EQ(*index.Find(5), "new");
}

}  // namespace
