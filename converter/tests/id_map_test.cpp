/*
 * Tests pin down IDMap's rules. A fresh or reset map holds one blank entry, the first stored
 * mapping fills that entry, later mappings are appended, and a lookup of anything not stored
 * answers 0.
 */
#include "converter/id_map.h"

#include <gtest/gtest.h>

using dbconv::IDMap;

TEST(IDMap, StartsEmptyWithOneBlankEntryAndAnswersZero)
{
    IDMap map;
    EXPECT_FALSE(map.HasMappings());
    ASSERT_EQ(map.entries().size(), 1);
    EXPECT_EQ(map.entries().first().Table, "");
    // An old ID of 0 answers 0 for any table name, including the blank entry's empty one.
    EXPECT_EQ(map.GetNewID("Questions", 0), 0);
    EXPECT_EQ(map.GetNewID("", 0), 0);
}

TEST(IDMap, TheFirstMappingFillsTheBlankEntryAndLaterOnesAreAppended)
{
    IDMap map;
    map.StoreIDMapping("Groups", 4, 1);
    map.StoreIDMapping("Groups", 9, 2);
    // Two stores give two entries, not three, because the first store reused the blank entry.
    ASSERT_EQ(map.entries().size(), 2);
    EXPECT_EQ(map.entries().at(0).OldID, 4);
    EXPECT_EQ(map.entries().at(1).NewID, 2);
    EXPECT_TRUE(map.HasMappings());
}

TEST(IDMap, TellsTablesApartByTheirExactName)
{
    IDMap map;
    map.StoreIDMapping("Questions", 5, 3);
    map.StoreIDMapping("Topics", 5, 8);
    EXPECT_EQ(map.GetNewID("Questions", 5), 3);
    EXPECT_EQ(map.GetNewID("Topics", 5), 8);
    // Table names are compared case-sensitively, so "questions" misses the "Questions" mapping.
    EXPECT_EQ(map.GetNewID("questions", 5), 0);
    EXPECT_EQ(map.GetNewID("Groups", 5), 0);
    EXPECT_EQ(map.GetNewID("Questions", 6), 0);
}

TEST(IDMap, TheFirstEntryForAnOldIDKeepsAnswering)
{
    IDMap map;
    map.StoreIDMapping("Questions", 5, 3);
    // A second mapping for the same table and old ID is still appended, yet the lookup keeps
    // answering the earlier 3.
    map.StoreIDMapping("Questions", 5, 7);
    EXPECT_EQ(map.GetNewID("Questions", 5), 3);
    EXPECT_EQ(map.entries().size(), 2);
}

TEST(IDMap, ResetForgetsEveryMapping)
{
    IDMap map;
    map.StoreIDMapping("TestsDef", 2, 1);
    map.Reset();
    EXPECT_FALSE(map.HasMappings());
    EXPECT_EQ(map.entries().size(), 1);
    EXPECT_EQ(map.GetNewID("TestsDef", 2), 0);
    // After Reset the next store fills the blank entry again, so the size stays 1.
    map.StoreIDMapping("TestsDef", 2, 6);
    EXPECT_EQ(map.entries().size(), 1);
    EXPECT_EQ(map.GetNewID("TestsDef", 2), 6);
}
