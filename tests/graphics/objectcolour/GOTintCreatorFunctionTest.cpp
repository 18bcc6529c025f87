// The last step of conversions into one colorant: the inverted gray level, and the tint from a
// lightness between paper and the colorant's full tint.
#include "graphics/objectcolour/GOTintCreatorFunction.h"

#include "core/containers/GTable.h"

#include <gtest/gtest.h>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotintcreatorfunctiontest {

double TintOf(GOTintCreatorFunction& function, double x) {
    GTable<double> output{7.0, 8.0};
    function.Evaluate(GTable<double>{x, 0.0, 0.0}, output);
    EXPECT_EQ(output.GetCount(), 1);
    return output.GetCount() > 0 ? output[0] : -99;
}

TEST(GOTintCreatorFunction, TintsByModeAndReferenceLightness) {
    struct Case {
        const char* name;
        int32_t mode;
        bool withReference;
        double reference;
        double input;
        double tint;
    } const cases[] = {
        {"gray 0.25", 0, false, 0, 0.25, 0.75},
        {"white", 0, false, 0, 1, 0},
        {"beyond white, no clamping", 0, false, 0, 1.5, -0.5},
        {"paper", 1, true, 40, 100, 0},
        {"half way", 1, true, 40, 70, 0.5},
        {"full tint", 1, true, 40, 40, 1},
        {"darker than full tint", 1, true, 40, 20, 1},
        {"lighter than paper, no lower bound", 1, true, 40, 130, -0.5},
        {"colorant as light as paper", 1, true, 100, 30, 0},
        {"one-argument form keeps paper as reference", 1, false, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOTintCreatorFunction> function =
            c.withReference ? std::make_unique<GOTintCreatorFunction>(c.mode, c.reference)
                            : std::make_unique<GOTintCreatorFunction>(c.mode);
        EXPECT_DOUBLE_EQ(TintOf(*function, c.input), c.tint);
    }
}

TEST(GOTintCreatorFunction, DomainsAndRanges) {
    GOTintCreatorFunction gray(0);
    GOTintCreatorFunction lab(1, 40);
    EXPECT_EQ(gray.GetInputCount(), 1);
    EXPECT_EQ(lab.GetInputCount(), 3);
    EXPECT_EQ(gray.GetOutputCount(), 1);
    EXPECT_EQ(lab.GetOutputCount(), 1);
    EXPECT_EQ(gray.GetRangeSize(), 2);
    EXPECT_EQ(lab.GetRangeSize(), 2);
    const GTable<double> grayDomain{0, 1};
    const GTable<double> labDomain{0, 100, -100, 100, -100, 100};
    ASSERT_EQ(gray.GetDomainSize(), 2);
    ASSERT_EQ(lab.GetDomainSize(), 6);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(gray.GetDomain()[i], grayDomain[i]);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(lab.GetDomain()[i], labDomain[i]);
    const GTable<double> range = lab.GetRange();
    ASSERT_EQ(range.GetCount(), 2);
    EXPECT_EQ(range[0], 0.0);
    EXPECT_EQ(range[1], 1.0);
    EXPECT_FALSE(lab.CanSetOutputCount(2));
}

} // namespace gotintcreatorfunctiontest
