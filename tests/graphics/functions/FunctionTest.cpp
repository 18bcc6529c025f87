/*
 * Checks three small building blocks of the function code: clipping to an interval, the exception
 * type and the tolerant comparison of doubles. The numeric tests run tables of cases, and
 * SCOPED_TRACE puts the inputs of a failing row into the message.
 */
#include "graphics/functions/Function.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/NearlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using GraphicsTools::ClipToInterval;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FunctionTest, ClipKeepsValuesInsideAndPassesNaN) {
    struct Case {
        double x, low, high, expected;
    };
    const Case cases[] = {
        {5, 0, 1, 1},
        {-1, 0, 1, 0},
        {0.25, 0, 1, 0.25},
        {0, 0, 1, 0},
        {1, 0, 1, 1},
        {kInf, 0, 1, 1},
        {-kInf, 0, 1, 0},
        // An inverted interval: low below it, high otherwise.
        {-5, 1, 0, 1},
        {0.5, 1, 0, 1},
        {5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in [" + std::to_string(c.low) + ", " +
                     std::to_string(c.high) + "]");
        // Exact comparison is right here, because clipping returns one of its three arguments and
        // computes nothing new.
        EXPECT_EQ(ClipToInterval(c.x, c.low, c.high), c.expected);
    }
    // NaN comes back unchanged from a normal and from an inverted interval, so a caller that needs
    // a number has to deal with NaN itself.
    EXPECT_TRUE(std::isnan(ClipToInterval(kNaN, 0, 1)));
    EXPECT_TRUE(std::isnan(ClipToInterval(kNaN, 1, 0)));
}

TEST(FunctionTest, ExceptionCarriesItsTextThroughMessageOnly) {
    try {
        throw GraphicsTools::Exception("Type 2 function data missing");
    } catch (const std::exception& caught) {
        // Caught through the standard base class and cast back, which shows both that it derives
        // from std::exception and that its dynamic type survives.
        const auto* exception = dynamic_cast<const GraphicsTools::Exception*>(&caught);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->Message(), "Type 2 function data missing");
        EXPECT_EQ(std::string(caught.what()).find("Type 2"), std::string::npos);
        // The copy must carry the text too, since exceptions may be copied while they are thrown
        // or stored.
        const GraphicsTools::Exception copy(*exception);
        EXPECT_EQ(copy.Message(), "Type 2 function data missing");
    }
}

TEST(FunctionTest, NearlyEqualUsesAbsoluteAndRelativeTolerance) {
    struct Case {
        double a, b;
        bool expected;
    };
    const Case cases[] = {
        {0.5, 0.5, true},
        {0.0, 0.000009, true}, // both tiny
        {0.0, 0.00002, false}, // beyond the absolute tolerance
        {1.0, 1.000001, true}, // relative 5e-7
        {0.3, 0.30001, false}, // |a - b| = 1e-5 passes, relative 1.7e-5 does not
        {1000.0, 1000.000005, true},
        {-0.5, 0.5, false},
        {kNaN, kNaN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " ~ " + std::to_string(c.b));
        EXPECT_EQ(GraphicsTools::NearlyEqual(c.a, c.b), c.expected);
        // Swapping the arguments must not change the answer, so the relative tolerance cannot
        // depend on which value comes first.
        EXPECT_EQ(GraphicsTools::NearlyEqual(c.b, c.a), c.expected);
    }
}

} // namespace
