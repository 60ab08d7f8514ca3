/*
 * Checks an index from int keys to values that finds entries by hashing and iterates in the order
 * they were added. Add refuses a key already present and keeps the old value, and Find answers
 * null for an absent one. The tests fill it with key patterns prone to collisions, then check
 * lookup, order, the stability of entry addresses after a reserve, and reuse after a clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/core/RowIndex.h"

namespace {

// Collects keys in iteration order, so comparing the result with the list of added keys checks
// order as well as content.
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
        // Gives 0, -16, 32, -48 and so on: 3000 different keys, so each Add should succeed. Key 8,
        // looked up later, is no multiple of 16.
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

// The numberings sheets use, each read in order into an index sized for it:
// every number is found with its own entry, and the numbers around the
// runs, never added, are not.
TEST(RowIndexTest, FindsTheRowsOfEverySheetNumberingAndNothingBesideThem) {
    struct Numbering {
        const char* name;
        std::vector<int> keys;
    };
    // Builds runCount runs of consecutive numbers whose starts lie step apart: runs(101, 100, 64,
    // 14) gives 101 to 114, then 201 to 214, and so on.
    auto runs = [](int first, int step, int runCount, int runLength) {
        std::vector<int> keys;
        for (int r = 0; r < runCount; ++r)
            for (int i = 0; i < runLength; ++i) keys.push_back(first + r * step + i);
        return keys;
    };
    std::vector<int> textsAndEvents = runs(1, 0, 1, 700);
    for (int key : runs(20026, 50, 3, 12)) textsAndEvents.push_back(key);
    const Numbering numberings[] = {
        {"one run from 1", runs(1, 0, 1, 1000)},
        {"runs of 14 per hundred", runs(101, 100, 64, 14)},
        {"runs of 14 per thousand", runs(1001, 1000, 40, 14)},
        {"a long run and short runs far above it", textsAndEvents},
        {"steps of 1024", runs(0, 1024, 300, 1)},
        {"negative runs", runs(-5000, 100, 20, 30)},
    };
    for (const Numbering& numbering : numberings) {
        SCOPED_TRACE(numbering.name);
        krov::RowIndex<std::string> index;
        index.reserve(numbering.keys.size());
        for (int key : numbering.keys) ASSERT_TRUE(index.Add(key, std::to_string(key))) << key;
        EXPECT_EQ(Keys(index), numbering.keys);
        std::vector<int> absent;
        for (int key : numbering.keys) {
            ASSERT_NE(index.Find(key), nullptr) << key;
            EXPECT_EQ(*index.Find(key), std::to_string(key));
            EXPECT_FALSE(index.Add(key, "again")) << key;
            // A neighbour can belong to the same run, so it counts as absent only if the numbering
            // lacks it: 115 after 114, but not 113.
            for (int beside : {key - 1, key + 1})
                if (std::find(numbering.keys.begin(), numbering.keys.end(), beside) == numbering.keys.end())
                    absent.push_back(beside);
        }
        for (int key : absent) EXPECT_FALSE(index.Contains(key)) << key;
    }
}

TEST(RowIndexTest, AReservedIndexKeepsItsEntriesInPlace) {
    krov::RowIndex<std::string> index;
    index.reserve(100);
    index.Add(7, "seven");
    const std::string* seven = index.Find(7);
    // Adds 99 keys to the one already there, filling the reserved 100 exactly. Beyond that, the
    // address taken above need not hold.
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
    // Key 41 was not among the old ones, so the refilled index is tested with both a reused and a
    // fresh key.
    EXPECT_TRUE(index.Add(41, "new"));
    EXPECT_EQ(Keys(index), (std::vector<int>{5, 41}));
    EXPECT_EQ(*index.Find(5), "new");
}

}  // namespace
