#include "graphics/planarmap/GMFewRecords.h"

#include <gtest/gtest.h>

#include <cstddef>

using GeoMapper::TFewRecords;

TEST(FewRecords, MembersStayKnownBeforeAndAfterTheArrayIsFull) {
    // Sets filled to below, at, one past and far past the array: after every insertion each
    // member is found, each record not put in is not, and putting a member in again (the newest,
    // the first, one from the middle) is refused, before and after the move to the hash set.
    int records[3 * TFewRecords::kFew];
    constexpr size_t kRecords = sizeof(records) / sizeof(records[0]);
    const size_t counts[] = {
        0, 1, TFewRecords::kFew - 1, TFewRecords::kFew, TFewRecords::kFew + 1, kRecords};
    for (const size_t count : counts) {
        SCOPED_TRACE(count);
        TFewRecords set;
        for (size_t n = 0; n < count; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(set.Insert(&records[n]));
            for (const size_t again : {n, size_t(0), n / 2})
                EXPECT_FALSE(set.Insert(&records[again])) << again;
            for (size_t i = 0; i < kRecords; ++i)
                ASSERT_EQ(set.Contains(&records[i]), i <= n) << i;
        }
        for (size_t i = 0; i < kRecords; ++i)
            EXPECT_EQ(set.Contains(&records[i]), i < count) << i;
    }
}
