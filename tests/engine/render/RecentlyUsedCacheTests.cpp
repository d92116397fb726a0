/*
 * Checks the cache's two limits, entry count and total weight, and the order in which entries
 * leave. Each test builds a small cache through ByLength, stores strings and then reads back
 * survivors and totals. A lookup also counts as a use, so the order of Find and Store calls
 * decides the results.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RecentlyUsedCache.h"

namespace engine {
namespace {

using StringCache = RecentlyUsedCache<int, std::string, std::hash<int>>;

// pCapacity limits the number of entries and pBudget their summed weight. The callback makes a
// string weigh its length, so "aaaa" costs 4.
StringCache ByLength(size_t pCapacity, size_t pBudget) {
    return StringCache(pCapacity, pBudget, [](const std::string& pValue) { return pValue.size(); });
}

TEST(RecentlyUsedCacheTests, TheLeastRecentlyUsedGoFirstPastTheBudgetOrTheCount) {
    StringCache cache = ByLength(10, 10);
    cache.Store(1, "aaaa");
    cache.Store(2, "bbbb");
    ASSERT_TRUE(cache.Find(1));  // 2 is now the least recently used
    cache.Store(3, "cccc");      // 12 bytes: 2 goes
    EXPECT_FALSE(cache.Find(2));
    EXPECT_EQ(cache.Find(1).value_or(""), "aaaa");
    EXPECT_EQ(cache.Find(3).value_or(""), "cccc");
    EXPECT_EQ(cache.BytesHeld(), 8u);

    // The weights add up to 3 of 1000, so only the limit of two entries can push key 1 out.
    StringCache counted = ByLength(2, 1000);
    counted.Store(1, "a");
    counted.Store(2, "b");
    counted.Store(3, "c");
    EXPECT_FALSE(counted.Find(1));
    EXPECT_EQ(counted.Size(), 2u);
}

TEST(RecentlyUsedCacheTests, StoringAKeyAgainReplacesItsValueAndWeight) {
    StringCache cache = ByLength(10, 100);
    cache.Store(1, "");
    EXPECT_EQ(cache.Find(1).value_or("missing"), "");
    cache.Store(1, "twelve bytes");
    EXPECT_EQ(cache.Find(1).value_or(""), "twelve bytes");
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.BytesHeld(), 12u);
    // A single value over the budget is still kept: the newest entry never evicts itself.
    cache.Store(2, std::string(200, 'x'));
    EXPECT_TRUE(cache.Find(2));
    EXPECT_FALSE(cache.Find(1));
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.BytesHeld(), 0u);
}

}  // namespace
}  // namespace engine
