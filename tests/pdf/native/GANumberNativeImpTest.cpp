// File-backed numbers: conversions and the integer test.
#include "pdf/native/GANumberNativeImp.h"

#include "pdf/objects/GAObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation goes toward zero, so -3.9 gives -3, and a value outside the range gives the type's
// minimum: 4294967296.0 is INT32_MIN as int32_t yet exact as int64_t, and NaN gives both minimums.
// The integer test has a tolerance: 1e-11 above 3 passes, 1e-9 above does not, and 1e300 fails
// although it has no fraction.
TEST(GANumberNativeImpTest, TruncatesAndTellsIntegers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        int32_t asInt;
        int64_t asLong;
        bool integer;
    } cases[] = {
        {3.0, 3, 3, true},
        {3.5, 3, 3, false},
        {3.9, 3, 3, false},
        {-3.9, -3, -3, false},
        {3.00000000001, 3, 3, true},
        {3.000000001, 3, 3, false},
        {4294967296.0, INT32_MIN, 4294967296LL, true},
        {-2147483648.0, INT32_MIN, -2147483648LL, true},
        {1e300, INT32_MIN, INT64_MIN, false},
        {nan, INT32_MIN, INT64_MIN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        GANumberNativeImp* number = new GANumberNativeImp(c.value);
        const GAObject holder = GAObject::Attach(number);
        EXPECT_EQ(number->GetInt(), c.asInt);
        EXPECT_EQ(number->GetLong(), c.asLong);
        EXPECT_EQ(number->IsInteger(), c.integer);
    }
}
