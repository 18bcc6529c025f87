#include "graphics/render/GprDoubleArray.h"

#include "core/streams/GException.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprdoublearraytest {

TEST(GprDoubleArrayTest, StartsEmptyWithRoomForEight) {
    GprDoubleArray array;
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 8);
}

TEST(GprDoubleArrayTest, GrowsToTwiceTheCapacityOrTheCountAndKeepsItsValues) {
    struct Case {
        int32_t first;
        int32_t second;
        int32_t capacity;
    };
    const Case cases[] = {
        {8, 8, 8},   // within the capacity: no growth
        {5, 9, 16},  // twice the capacity beats the count
        {8, 40, 40}, // the count beats twice the capacity
        {3, 0, 8},   // shrinking keeps the storage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        GprDoubleArray array;
        array.Resize(c.first);
        for (int32_t i = 0; i < c.first; ++i)
            array[i] = i + 0.5;
        array.Resize(c.second);
        EXPECT_EQ(array.GetCount(), c.second);
        EXPECT_EQ(array.GetCapacity(), c.capacity);
        for (int32_t i = 0; i < std::min(c.first, c.second); ++i)
            EXPECT_EQ(array[i], i + 0.5);
    }
}

TEST(GprDoubleArrayTest, ANegativeCountIsRefused) {
    GprDoubleArray array;
    array.Resize(2);
    EXPECT_THROW(array.Resize(-1), GMemoryException);
    EXPECT_EQ(array.GetCount(), 2);
}

} // namespace gprdoublearraytest
