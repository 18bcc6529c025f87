// Colour specs converted between colour spaces: the lightness rule of single-colorant targets
// and the exceptions of missing profiles.

#include "graphics/objectcolour/GOColorSpecConversion.h"

#include "model/GOException.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspecconversiontest {

TEST(GOColorSpecConversion, TintFromLightness) {
    struct Case {
        double lightness;
        double full;
        double tint;
    } const cases[] = {
        {70, 40, 0.5}, // a colour of L* 70 into a colorant of L* 40 at full tint
        {100, 40, 0},  // white needs no ink
        {20, 40, 1},   // darker than the full tint: limited to 1
        {50, 100, 0},  // a colorant that leaves paper white never gets ink
        {0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lightness << " over " << c.full);
        EXPECT_DOUBLE_EQ(c.tint, TintFromLightness(c.lightness, c.full));
    }
}

TEST(GOColorSpecConversion, MissingProfileErrorsByEngineKind) {
    struct Case {
        int32_t kind;
        int32_t id;
    } const cases[] = {{2, 1121011}, {3, 1121012},  {4, 1121013}, {8, 1121014},
                       {6, 1112023}, {12, 1112023}, {0, 1112023}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        try {
            RaiseMissingProfileError(c.kind);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(c.id, e.GetErrorId());
        }
    }
}

} // namespace gocolorspecconversiontest
