// Function-based shadings over shading dictionaries: the matrix and its inverse, the domain, the
// bounds test and the natural bounds. Expected inputs and boxes come from shading_expected.py.
#include "model/resources/GOShadingImpType1.h"

#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimptype1test {

using shadingtests::MakeShadingImp;
using shadingtests::Values;

constexpr double kUntouched = -7;

class GOShadingImpType1Test : public shadingtests::ShadingFixture {
protected:
    // The calculator function gives its two inputs back, so a colour shows the inputs (u, v).
    GADict Make(std::initializer_list<double> matrix) {
        GADict dict = Shading(1, N("DeviceGray"), {{"Function", PassTwo()}});
        if (matrix.size() > 0)
            dict.Put(GName("Matrix"), Numbers(matrix));
        return dict;
    }
};

TEST_F(GOShadingImpType1Test, MatricesMapPointsToInputsAndTheDomainToBounds) {
    struct Point {
        double x;
        double y;
        bool useNearest;
        bool expected;
        std::vector<double> inputs; // the colour; {kUntouched} when none is given
    };
    struct Case {
        const char* what;
        std::initializer_list<double> matrix;
        std::vector<double> bounds;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"identity by default", {}, {0, 0, 1, 1}, {{0.25, 0.75, false, true, {0.25, 0.75}}}},
        {"scale and move",
         {2, 0, 0, 2, 10, 10},
         {10, 10, 12, 12},
         {{11, 11, false, true, {0.5, 0.5}}, {13, 11, true, false, {kUntouched}}}},
        {"quarter turn",
         {0, 1, -1, 0, 0, 0},
         {-1, 0, 0, 1},
         {{-0.5, 0.5, false, true, {0.5, 0.5}}}},
        {"eighth turn with scaling",
         {1, 1, -1, 1, 0, 0},
         {-1, 0, 1, 2},
         {{0, 0.1, false, true, {0.05, 0.05}},
          {0.9, 0.9, false, true, {0.9, 0}},
          {1.0, 0.8, false, false, {kUntouched}},
          {1.0, 0.8, true, true, {0.9, 0}}}},
        // The inverse of a nearly singular matrix is the identity.
        {"nearly singular",
         {1e-31, 0, 0, 1, 0, 0},
         {0, 0, 1e-31, 1},
         {{0, 0.5, false, true, {0, 0.5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto imp = MakeShadingImp(Make(c.matrix));
        GRectBase<double> bounds;
        ASSERT_TRUE(imp->GetNaturalBounds(bounds));
        const std::vector<double> box = {bounds.mX0, bounds.mY0, bounds.mX1, bounds.mY1};
        ASSERT_EQ(box.size(), c.bounds.size());
        for (size_t i = 0; i < box.size(); ++i)
            EXPECT_NEAR(box[i], c.bounds[i], 1e-12) << i;
        for (const Point& p : c.points) {
            SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.useNearest);
            GOColorNValue colour(GTable<double>{kUntouched});
            EXPECT_EQ(imp->GetColorAt(p.x, p.y, colour, p.useNearest), p.expected);
            const std::vector<double> got = Values(colour.GetComponentTable());
            ASSERT_EQ(got.size(), p.inputs.size());
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], p.inputs[i], 1e-12) << i;
        }
    }
}

TEST_F(GOShadingImpType1Test, BackgroundInsideTheBoundsOnlyAndDomainDefaults) {
    GADict dict = Make({1, 1, -1, 1, 0, 0});
    dict.Put(GName("Background"), Numbers({0.3}));
    dict.Put(GName("BBox"), Numbers({-1, 0, 1, 1}));
    auto imp = MakeShadingImp(dict);
    GOColorNValue colour(GTable<double>{kUntouched});
    // (1.0, 0.8) is inside the box but outside the mapped domain: the background.
    EXPECT_TRUE(imp->GetColorAt(1.0, 0.8, colour, false));
    EXPECT_EQ(Values(colour.GetComponentTable()), (std::vector<double>{0.3}));
    // (0, 1.5) is inside the domain's image but outside the box: nothing at all.
    GOColorNValue untouched(GTable<double>{kUntouched});
    EXPECT_FALSE(imp->GetColorAt(0, 1.5, untouched, false));
    EXPECT_FALSE(imp->GetColorAt(0, 1.5, untouched, true));
    EXPECT_EQ(Values(untouched.GetComponentTable()), (std::vector<double>{kUntouched}));

    GTable<double> domain;
    imp->GetDomain(domain);
    EXPECT_EQ(Values(domain), (std::vector<double>{0, 1, 0, 1}));
    dict.Put(GName("Domain"), Numbers({-2, 2, 0, 0.5}));
    imp->GetDomain(domain);
    EXPECT_EQ(Values(domain), (std::vector<double>{-2, 2, 0, 0.5}));

    GADict wide = Make({});
    wide.Put(GName("Domain"), Numbers({-2, 2, 0, 0.5}));
    auto inside = MakeShadingImp(wide);
    GRectBase<double> bounds;
    ASSERT_TRUE(inside->GetNaturalBounds(bounds));
    EXPECT_EQ((std::vector<double>{bounds.mX0, bounds.mY0, bounds.mX1, bounds.mY1}),
              (std::vector<double>{-2, 0, 2, 0.5}));
    EXPECT_FALSE(inside->GetColorAt(-3, 0.25, colour, true)) << "outside the box of the domain";
    EXPECT_TRUE(inside->GetColorAt(-1.5, 0.25, colour, false));
    EXPECT_EQ(Values(colour.GetComponentTable()), (std::vector<double>{-1.5, 0.25}));
}

TEST_F(GOShadingImpType1Test, MalformedMatrixOrDomainFailsTheLoad) {
    const std::pair<const char*, GAObject> entries[] = {
        {"Matrix", N("Identity")},
        {"Matrix", Numbers({1, 0, 0, 1, 0})},
        {"Domain", Num(1)},
        {"Domain", Numbers({0, 1, 0})},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.first);
        GADict dict = Make({});
        dict.Put(GName(entry.first), entry.second);
        auto imp = MakeShadingImp(dict);
        GOColorNValue colour(2);
        EXPECT_THROW(imp->GetColorAt(0.5, 0.5, colour, false), GAExWrongObjectType);
        dict.Remove(GName(entry.first));
        EXPECT_TRUE(imp->GetColorAt(0.5, 0.5, colour, false)) << "tried again";
    }
}

} // namespace goshadingimptype1test
