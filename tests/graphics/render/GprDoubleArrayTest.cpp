#include "graphics/render/GprDoubleArray.h"

#include "core/platform/GLargePageBlock.h"
#include "core/streams/GException.h"

#include <gtest/gtest.h>

#include <cstdint>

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

class LargePagesRestore {
public:
    explicit LargePagesRestore(bool on) : mWas(GprDoubleArray::GetLargePagesUsed()) {
        GprDoubleArray::SetLargePagesUsed(on);
    }
    ~LargePagesRestore() {
        GprDoubleArray::SetLargePagesUsed(mWas);
        SetLargePageBlockFailures(0);
    }

private:
    bool mWas;
};

// The same growths through the pool and through blocks of huge pages keep the same values;
// only large storage takes huge pages, its capacity the whole huge pages, aligned to them; a
// refused mapping falls back to the pool.
TEST(GprDoubleArrayTest, LargeStorageTakesHugePagesAndKeepsTheValuesThePoolWould) {
    const int32_t perHugePage = int32_t(kLargePageBytes / sizeof(double));
    const int32_t minimum = int32_t(kLargePageBlockMinimumBytes / sizeof(double));
    struct Case {
        const char* name;
        bool on;
        int32_t failures;
        int32_t first;
        int32_t second;
        bool largePages;
        int32_t capacity;
    };
    const Case cases[] = {
        {"small stays in the pool", true, 0, 1000, 2000, false, 2000},
        {"grown to the minimum", true, 0, 1000, minimum, true, minimum},
        {"grown past it: whole pages", true, 0, 1000, minimum + 1, true, minimum + perHugePage},
        {"large grown larger", true, 0, minimum + 5, 3 * minimum, true, 3 * minimum},
        {"switched off", false, 0, 1000, minimum + 1, false, minimum + 1},
        {"mapping refused", true, 1, 1000, minimum + 1, false, minimum + 1},
    };
    const int64_t blocks = GetLargePageBlockCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LargePagesRestore restore(c.on);
        {
            GprDoubleArray array;
            array.Resize(c.first);
            for (int32_t i = 0; i < c.first; ++i)
                array[i] = i * 0.25;
            SetLargePageBlockFailures(c.failures);
            array.Resize(c.second);
            EXPECT_EQ(array.HasLargePages(), c.largePages);
            EXPECT_EQ(array.GetCapacity(), c.capacity);
            if (c.largePages)
                EXPECT_EQ(reinterpret_cast<uintptr_t>(array.GetElements()) % kLargePageBytes, 0u);
            for (int32_t i = 0; i < c.first && i < c.second; ++i)
                ASSERT_EQ(array[i], i * 0.25) << i;
            array[c.capacity - 1] = 1.5;
            EXPECT_EQ(array[c.capacity - 1], 1.5);
            // Swapped storage goes with its kind: each array gives back its own.
            GprDoubleArray other;
            other.Swap(array);
            EXPECT_EQ(other.HasLargePages(), c.largePages);
            EXPECT_FALSE(array.HasLargePages());
        }
        EXPECT_EQ(GetLargePageBlockCount(), blocks);
    }
}

// Storage taken one way is given back that way after the switch turns.
TEST(GprDoubleArrayTest, StorageTakenBeforeTheSwitchTurnsIsGivenBackItsOwnWay) {
    const int32_t minimum = int32_t(kLargePageBlockMinimumBytes / sizeof(double));
    const int64_t blocks = GetLargePageBlockCount();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        LargePagesRestore restore(on);
        GprDoubleArray array;
        array.Resize(minimum);
        GprDoubleArray::SetLargePagesUsed(!on);
        array.Resize(2 * minimum);
        EXPECT_EQ(array.HasLargePages(), !on);
        array.Resize(0);
    }
    EXPECT_EQ(GetLargePageBlockCount(), blocks);
}

} // namespace gprdoublearraytest
