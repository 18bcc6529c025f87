#include "graphics/render/GprAlikePlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace gpralikeplanetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// Turns the wide scans on or off for a test and back on after it.
class ScansWay {
public:
    explicit ScansWay(bool wide) { GprSetAlikeScansWide(wide); }
    ~ScansWay() { GprSetAlikeScansWide(true); }
    ScansWay(const ScansWay&) = delete;
    ScansWay& operator=(const ScansWay&) = delete;
};

// A plane of `pixels` pixels of `width` values each, all alike: every pixel the one before it.
std::vector<double> AlikePixels(int32_t pixels, int32_t width) {
    std::vector<double> plane(size_t(pixels) * size_t(width));
    for (int32_t p = 0; p < pixels; ++p)
        for (int32_t k = 0; k < width; ++k)
            plane[size_t(p) * size_t(width) + size_t(k)] = 0.25 + 0.5 * k;
    return plane;
}

// The first value from `from` on that differs from the one a pixel before it, looked for value
// by value.
int64_t FirstChangedByHand(const std::vector<double>& plane, int64_t width, int64_t from,
                           int64_t to) {
    for (int64_t i = from; i < to; ++i)
        if (std::memcmp(&plane[size_t(i)], &plane[size_t(i - width)], sizeof(double)) != 0)
            return i;
    return to;
}

// Both ways find the value that changes wherever it lies in a run (in each byte of a double,
// across the steps of 16, 32 and 64 bytes, in the last value), or none, over planes of one to
// five values a pixel; a change only of a zero's sign or of a NaN's payload is a change.
TEST(GprAlikePlaneTest, FirstChangedValueIsTheSameEitherWay) {
    struct Change {
        const char* name;
        double value;
    } changes[] = {
        {"another value", 0.75},
        {"a negative zero", -0.0},
        {"a NaN", std::numeric_limits<double>::quiet_NaN()},
        {"the last bit", 0},
    };
    for (const int32_t width : {1, 3, 4, 5}) {
        for (const Change& change : changes) {
            const int32_t pixels = 80;
            const int64_t values = int64_t(pixels) * width;
            for (const int64_t at :
                 {int64_t(-1), int64_t(width), int64_t(width + 1), int64_t(width + 7),
                  int64_t(width + 8), int64_t(width + 9), int64_t(width + 15), int64_t(width + 16),
                  int64_t(40), int64_t(61), values - 9, values - 1}) {
                std::vector<double> plane = AlikePixels(pixels, width);
                if (at >= 0) {
                    double& v = plane[size_t(at)];
                    if (std::string(change.name) == "the last bit") {
                        uint64_t bits = 0;
                        std::memcpy(&bits, &v, sizeof bits);
                        bits ^= 1;
                        std::memcpy(&v, &bits, sizeof bits);
                    } else if (std::string(change.name) == "a negative zero") {
                        std::fill(plane.begin(), plane.end(), 0.0);
                        v = -0.0;
                    } else {
                        v = change.value;
                    }
                }
                for (const int64_t from :
                     {int64_t(width), int64_t(width + 1), int64_t(2 * width)}) {
                    for (const int64_t to : {values, values - 1, from + 9, from + 24}) {
                        if (to < from)
                            continue;
                        SCOPED_TRACE(std::string(change.name) + " at " + std::to_string(at) +
                                     ", width " + std::to_string(width) + ", values " +
                                     std::to_string(from) + " to " + std::to_string(to));
                        const int64_t expected = FirstChangedByHand(plane, width, from, to);
                        for (const bool wide : {false, true}) {
                            const ScansWay way(wide);
                            EXPECT_EQ(GprFirstChangedValue(plane.data(), width, from, to), expected)
                                << (wide ? "wide" : "16 bytes a step");
                        }
                    }
                }
            }
        }
    }
}

// The same over a plane of bytes: a change in each byte of a run of 200, the wide way only where
// the processor has it.
TEST(GprAlikePlaneTest, FirstChangedByteIsTheSameEitherWay) {
    const int32_t width = 2;
    for (int32_t at = -1; at < 200; ++at) {
        std::vector<uint8_t> plane(200, 7);
        if (at >= 0)
            plane[size_t(at)] = 8;
        for (const int64_t from : {int64_t(2), int64_t(3)}) {
            SCOPED_TRACE("change at " + std::to_string(at) + " from " + std::to_string(from));
            int64_t expected = 200;
            for (int64_t i = from; i < 200; ++i)
                if (plane[size_t(i)] != plane[size_t(i - width)]) {
                    expected = i;
                    break;
                }
            for (const bool wide : {false, true}) {
                const ScansWay way(wide);
                EXPECT_EQ(GprFirstChangedValue(plane.data(), width, from, 200), expected);
            }
            EXPECT_EQ(GprFirstChangedByteWide(
                          reinterpret_cast<const char*>(plane.data() + from),
                          reinterpret_cast<const char*>(plane.data() + from - width), 200 - from) +
                          from,
                      expected);
        }
    }
}

// A run along a whole plane ends where its pixels stop being alike, looked at once along it.
TEST(GprAlikePlaneTest, RunEndsWhereThePixelsChange) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "16 bytes a step");
        const ScansWay way(wide);
        std::vector<double> plane = AlikePixels(100, 3);
        plane[size_t(70 * 3 + 2)] = 9;
        GprAlikePlane<double> alike{plane.data(), 3};
        EXPECT_EQ(alike.RunEnd(0, 100), 70);
        EXPECT_EQ(alike.RunEnd(5, 60), 60);
        EXPECT_EQ(alike.RunEnd(70, 100), 71);
        EXPECT_EQ(alike.RunEnd(71, 100), 100);
    }
}

} // namespace gpralikeplanetest
