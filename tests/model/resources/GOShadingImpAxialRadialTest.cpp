// Axial and radial shadings over shading dictionaries: positions, the extension rule, the
// bounds pre-test, natural bounds, end colours, domains, function checks and the coordinate
// setters. Expected positions come from shading_expected.py.
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"

#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimpaxialradialtest {

using shadingtests::MakeShadingImp;
using shadingtests::Values;

constexpr double kInf = std::numeric_limits<double>::infinity();
// A colour the tests put in first, so that an untouched colour shows.
constexpr double kUntouched = -7;

// One query with its answer. The tests fill it by position, so a change in the field order breaks
// every table that uses it. Tests that need just a dictionary pass placeholders from x on.
struct PointCase {
    const char* what;
    std::vector<double> coords;
    std::vector<double> domain; // empty: none
    std::vector<bool> extend;   // empty: none
    std::vector<double> background;
    double x;
    double y;
    bool useNearest;
    bool expected;
    double colour; // the ramp gives t; kUntouched when no colour is given
};

// Turns a case into a shading dictionary and checks the colour at its point. The function is the
// ramp, so the single gray component equals the parameter t, and a wrong position shows directly
// as a wrong colour.
class GOShadingImpAxialRadialTest : public shadingtests::ShadingFixture {
protected:
    GAArray NumberArray(const std::vector<double>& values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    }
    // Optional entries are written only when the case gives them; otherwise the shading has to
    // fall back on its defaults. A non-empty extend must hold two flags, since both are read
    // without a look at the count.
    GADict Make(int32_t type, const PointCase& c) {
        GADict dict = Shading(type, N("DeviceGray"),
                              {{"Coords", NumberArray(c.coords)}, {"Function", Ramp()}});
        if (!c.domain.empty())
            dict.Put(GName("Domain"), NumberArray(c.domain));
        if (!c.extend.empty())
            dict.Put(GName("Extend"), Arr({Bool(c.extend[0]), Bool(c.extend[1])}));
        if (!c.background.empty())
            dict.Put(GName("Background"), NumberArray(c.background));
        return dict;
    }
    void CheckPoints(int32_t type, const std::vector<PointCase>& cases) {
        for (const PointCase& c : cases) {
            SCOPED_TRACE(c.what);
            // A new imp for each case, so that nothing loaded for one case reaches the next.
            auto imp = MakeShadingImp(Make(type, c));
            GOColorNValue colour(GTable<double>{kUntouched});
            // Cases that expect false also expect kUntouched, so a refused point must leave the
            // caller's colour as it was.
            EXPECT_EQ(imp->GetColorAt(c.x, c.y, colour, c.useNearest), c.expected);
            // Guards the table access on the next line. A failure returns from this helper, so the
            // remaining cases of the call are not run.
            ASSERT_EQ(colour.GetComponentCount(), 1);
            EXPECT_NEAR(colour.GetComponentTable()[0], c.colour, 1e-12);
        }
    }
    static std::vector<double> Rect(const GRectBase<double>& r) {
        return {r.mX0, r.mY0, r.mX1, r.mY1};
    }
};

// The position is the projection onto the axis: (30, 40) on the axis to (100, 100) gives (30 * 100
// + 40 * 100) / (100 * 100 + 100 * 100) = 0.35. With the domain 2 to 4, position 0.5 becomes t = 2
// + 0.5 * 2 = 3. Beyond an end that does not extend, nearest takes the end colour even if there is
// a background; without nearest the background is used, and without either there is no colour.
TEST_F(GOShadingImpAxialRadialTest, AxialPositionsAndTheExtensionRule) {
    const std::vector<double> x100 = {0, 0, 100, 0};
    // An axis without a usable length has no positions, so neither extension nor nearest helps and
    // only a background gives a colour. The coordinates of 1e308 belong here because their
    // difference, 2e308, overflows a double to infinity.
    CheckPoints(
        2, {
               {"middle", x100, {}, {}, {}, 50, 10, false, true, 0.5},
               {"oblique axis", {0, 0, 100, 100}, {}, {}, {}, 30, 40, false, true, 0.35},
               {"before, nothing", x100, {}, {}, {}, -10, 0, false, false, kUntouched},
               {"before, background", x100, {}, {}, {0.25}, -10, 0, false, true, 0.25},
               {"before, nearest", x100, {}, {}, {0.25}, -10, 0, true, true, 0},
               {"before, extended", x100, {}, {true, false}, {}, -10, 0, false, true, 0},
               {"after, start extended",
                x100,
                {},
                {true, false},
                {},
                150,
                0,
                false,
                false,
                kUntouched},
               {"domain", x100, {2, 4}, {}, {}, 50, 0, false, true, 3},
               {"domain, end extended", x100, {2, 4}, {false, true}, {}, 150, 0, false, true, 4},
               {"domain, nearest start", x100, {2, 4}, {}, {}, -50, 0, true, true, 2},
               {"coincident points",
                {5, 5, 5, 5},
                {},
                {true, true},
                {},
                5,
                5,
                true,
                false,
                kUntouched},
               {"coordinates beyond doubles",
                {-1e308, 0, 1e308, 0},
                {},
                {true, true},
                {},
                0,
                0,
                true,
                false,
                kUntouched},
               {"coincident points, background",
                {5, 5, 5, 5},
                {},
                {true, true},
                {0.75},
                0,
                0,
                true,
                true,
                0.75},
           });
}

// The bounds outrank the other rules: extension, background and nearest are all on, yet (50, 5)
// gets nothing because its x lies outside 0 to 10.
TEST_F(GOShadingImpAxialRadialTest, AxialPointsOutsideTheBoundsGetNothing) {
    PointCase c = {"", {0, 0, 100, 0}, {}, {true, true}, {0.25}, 0, 0, true, false, 0};
    GADict dict = Make(2, c);
    dict.Put(GName("BBox"), Numbers({0, 0, 10, 10}));
    auto imp = MakeShadingImp(dict);
    GOColorNValue colour(GTable<double>{kUntouched});
    EXPECT_FALSE(imp->GetColorAt(50, 5, colour, true));
    EXPECT_EQ(colour.GetComponentTable()[0], kUntouched);
    // Inside the box the position is still measured along the whole axis, 5 / 100 = 0.05, not
    // along the part within the box.
    EXPECT_TRUE(imp->GetColorAt(5, 5, colour, false));
    EXPECT_DOUBLE_EQ(colour.GetComponentTable()[0], 0.05);
    // An unlimited side turns the test off: the bounds of the vertical axis span x without
    // limits, and the point above them still gets the nearest colour.
    auto open = MakeShadingImp(Make(2, {"", {0, 0, 0, 100}, {}, {}, {}, 0, 0, false, false, 0}));
    // The position 150 / 100 = 1.5 is past an end that does not extend, and nearest brings it back
    // to 1.
    EXPECT_TRUE(open->GetColorAt(50, 150, colour, true));
    EXPECT_DOUBLE_EQ(colour.GetComponentTable()[0], 1);
}

// A position s stands for the circle whose centre and radius are interpolated between the two
// given ones; the largest usable s whose circle passes through the point gives the colour. With
// equal radii, (50, 5) solves (50 - 100s)^2 + 25 = 100, so s is 0.4134 or 0.5866 and the larger
// wins. At (95, 5) the roots are 0.8634 and 1.0366; the second is past the unextended end, so the
// first is taken.
TEST_F(GOShadingImpAxialRadialTest, RadialPositionsAmongTheCircles) {
    // The radius is 10 + 40s. For (60, 5) the roots are about 0.361 and 1.163: with the end
    // extended the later one wins and takes the end colour 1, otherwise the earlier one counts.
    // (-20, 0) meets s = -1/6, which needs extension or nearest at the start.
    const std::vector<double> cone = {0, 0, 10, 100, 0, 50};
    // Centre and radius are both 10s, so the squared terms cancel and one root is left, (x^2 +
    // y^2) / (20x). (5, 0) gives 0.25. (-5, 0) gives -0.25 with a radius of -2.5, which is no
    // circle, so even nearest finds nothing.
    const std::vector<double> touching = {0, 0, 0, 10, 0, 10};
    // Two identical circles leave no position to solve for: a point inside takes the start of the
    // domain and a point outside its end, here 2 and 4, without any extension.
    CheckPoints(
        3, {
               {"growing from a point", {0, 0, 0, 0, 0, 100}, {}, {}, {}, 50, 0, false, true, 0.5},
               {"shrinking to a point", {0, 0, 100, 0, 0, 0}, {}, {}, {}, 50, 0, false, true, 0.5},
               {"equal radii, the larger root",
                {0, 0, 10, 100, 0, 10},
                {},
                {},
                {},
                50,
                5,
                false,
                true,
                0.5866025403784438},
               {"coincident, inside", {0, 0, 10, 0, 0, 10}, {2, 4}, {}, {}, 3, 4, false, true, 2},
               {"coincident, outside", {0, 0, 10, 0, 0, 10}, {2, 4}, {}, {}, 20, 0, false, true, 4},
               {"cone, two roots", cone, {}, {false, true}, {}, 60, 5, false, true, 1},
               {"cone, beyond the end", cone, {}, {}, {}, 160, 0, false, false, kUntouched},
               // The circle painted last lies beyond the end that does not extend: the earlier
               // circle through the point gives the colour.
               {"cone, the later circle beyond the end",
                cone,
                {},
                {},
                {},
                60,
                5,
                false,
                true,
                0.36083617790659483},
               {"cone, on the end circle", cone, {}, {}, {}, 150, 0, false, true, 1},
               {"equal radii, the later circle beyond the end",
                {0, 0, 10, 100, 0, 10},
                {},
                {},
                {},
                95,
                5,
                false,
                true,
                0.8633974596215561},
               {"equal radii, the later circle inside",
                {0, 0, 10, 100, 0, 10},
                {},
                {},
                {},
                5,
                5,
                false,
                true,
                0.13660254037844385},
               {"cone, before the start, extended",
                cone,
                {},
                {true, false},
                {},
                -20,
                0,
                false,
                true,
                0},
               {"cone, before the start, nearest", cone, {}, {}, {}, -20, 0, true, true, 0},
               {"touching circles, single root", touching, {}, {}, {}, 5, 0, false, true, 0.25},
               {"touching circles, on the end", touching, {}, {}, {}, 10, 10, false, true, 1},
               {"touching circles, negative root",
                touching,
                {},
                {},
                {},
                -5,
                0,
                true,
                false,
                kUntouched},
               {"no circle, background", touching, {}, {}, {0.5}, -5, 0, false, true, 0.5},
           });
}

// An axis limits just the direction it runs in, and only when it is vertical or horizontal; an
// extended end opens the side it points to. An oblique axis or a single point reports no limits.
TEST_F(GOShadingImpAxialRadialTest, NaturalBoundsOfAxesAndCircles) {
    struct Case {
        const char* what;
        int32_t type;
        std::vector<double> coords;
        std::vector<bool> extend;
        bool limited;
        std::vector<double> bounds;
    };
    // The cone's bounds join both end circles: x from -10 to 10 and from 50 to 150 gives -10 to
    // 150. Extending the smaller end reaches to the apex, where 10 + 40s = 0, so s = -0.25 and x =
    // -25. Extending the larger end grows without limit.
    const Case cases[] = {
        {"vertical axis", 2, {0, 0, 0, 100}, {}, true, {-kInf, 0, kInf, 100}},
        {"vertical axis, start extended",
         2,
         {0, 0, 0, 100},
         {true, false},
         true,
         {-kInf, -kInf, kInf, 100}},
        {"vertical axis downwards, start extended",
         2,
         {0, 100, 0, 0},
         {true, false},
         true,
         {-kInf, 0, kInf, kInf}},
        {"vertical axis, both extended", 2, {0, 0, 0, 100}, {true, true}, false, {}},
        {"horizontal axis, end extended",
         2,
         {10, 5, 50, 5},
         {false, true},
         true,
         {10, -kInf, kInf, kInf}},
        {"oblique axis", 2, {0, 0, 10, 10}, {}, false, {}},
        {"one point", 2, {3, 3, 3, 3}, {}, false, {}},
        {"circle from a point", 3, {0, 0, 0, 0, 0, 100}, {}, true, {-100, -100, 100, 100}},
        {"circle, larger end extended", 3, {0, 0, 0, 0, 0, 100}, {false, true}, false, {}},
        {"equal radii", 3, {0, 0, 10, 100, 0, 10}, {}, false, {}},
        {"cone", 3, {0, 0, 10, 100, 0, 50}, {}, true, {-10, -50, 150, 50}},
        {"cone to its apex", 3, {0, 0, 10, 100, 0, 50}, {true, false}, true, {-25, -50, 150, 50}},
        {"shrinking cone to its apex",
         3,
         {100, 0, 50, 0, 0, 10},
         {false, true},
         true,
         {-25, -50, 150, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointCase p = {"", c.coords, {}, c.extend, {}, 0, 0, false, false, 0};
        auto imp = MakeShadingImp(Make(c.type, p));
        GRectBase<double> bounds;
        ASSERT_EQ(imp->GetNaturalBounds(bounds), c.limited);
        // The rectangle is checked only when the call reports limits. The comparison is exact,
        // which holds for the infinite sides too.
        if (c.limited) {
            EXPECT_EQ(Rect(bounds), c.bounds);
        }
    }
}

TEST_F(GOShadingImpAxialRadialTest, EndColorsDomainAndUsedComponents) {
    for (const int32_t type : {2, 3}) {
        SCOPED_TRACE(type);
        const std::vector<double> coords =
            type == 2 ? std::vector<double>{0, 0, 1, 0} : std::vector<double>{0, 0, 0, 0, 0, 1};
        GADict plain = Make(type, {"", coords, {}, {}, {}, 0, 0, false, false, 0});
        GTable<double> domain;
        MakeShadingImp(plain)->GetDomain(domain);
        EXPECT_EQ(Values(domain), (std::vector<double>{0, 1}));

        // The ends are the functions at 0 and 1, whatever the domain says.
        GADict ranged = Make(type, {"", coords, {2, 4}, {}, {}, 0, 0, false, false, 0});
        auto imp = MakeShadingImp(ranged);
        imp->GetDomain(domain);
        EXPECT_EQ(Values(domain), (std::vector<double>{2, 4}));
        GOColorNValue first(0);
        GOColorNValue second(0);
        // Evaluated at the ends of the domain, the ramp would give 2 and 4 instead of the 0 and 1
        // expected here.
        imp->GetEndColors(first, second);
        EXPECT_EQ(Values(first.GetComponentTable()), (std::vector<double>{0}));
        EXPECT_EQ(Values(second.GetComponentTable()), (std::vector<double>{1}));

        // A white background on gray counts only while some end leaves it visible.
        struct Used {
            std::vector<bool> extend;
            bool used;
        };
        for (const Used& u : {Used{{true, false}, true}, Used{{true, true}, false}}) {
            GADict dict = Make(type, {"", coords, {}, u.extend, {0.5}, 0, 0, false, false, 0});
            // Replaces the ramp by a function that gives 1 at both ends, which leaves the
            // background of 0.5 to decide whether the component is used. With both ends extended
            // the background no longer counts.
            dict.Put(GName("Function"), Exponential({1}, {1}));
            GTable<bool> used;
            MakeShadingImp(dict)->GetUsedComponents(used, true);
            ASSERT_EQ(used.GetCount(), 1);
            EXPECT_EQ(used[0], u.used);
        }
    }
}

// The function's domain must cover the shading's, here the default 0 to 1, and its outputs must
// fit the one gray component. A domain of -1 to 2 passes, while 0 to 0.5 leaves the upper half
// without values and is refused.
TEST_F(GOShadingImpAxialRadialTest, SetFunctionNeedsADomainThatContainsTheShadings) {
    struct Case {
        const char* what;
        GADict function;
        bool accepted;
    };
    const Case cases[] = {
        {"same domain", Exponential({0}, {1}), true},
        {"wider domain", Exponential({0}, {1}, 1, {-1, 2}), true},
        {"half the domain", Exponential({0}, {1}, 1, {0, 0.5}), false},
        {"another output count", Exponential({0, 0}, {1, 1}), false},
    };
    for (const int32_t type : {2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.what);
            const std::vector<double> coords =
                type == 2 ? std::vector<double>{0, 0, 1, 0} : std::vector<double>{0, 0, 0, 0, 0, 1};
            GADict dict = Make(type, {"", coords, {}, {}, {}, 0, 0, false, false, 0});
            // Kept for a comparison by identity: a refused function must leave the very entry that
            // was there, not merely an equal one.
            const GAObject before = dict.Get(GName("Function"));
            auto imp = MakeShadingImp(dict);
            EXPECT_EQ(imp->SetFunction(Factory().GetFunction(c.function)), c.accepted);
            // A direct dictionary is copied when it is put into another.
            if (c.accepted) {
                EXPECT_TRUE(dict.Get(GName("Function")).IsEquivalent(c.function));
            } else {
                EXPECT_TRUE(dict.Get(GName("Function")) == before);
            }
        }
    }
}

TEST_F(GOShadingImpAxialRadialTest, CoordinateSettersRewriteTheArrayOnly) {
    GADict axialDict = Make(2, {"", {0, 0, 100, 0}, {}, {}, {}, 0, 0, false, false, 0});
    // Taken before the setter runs, so that the check below can tell numbers written into the
    // existing array from a new array put in its place.
    const GAArray axialCoords = axialDict.GetArray(GName("Coords"));
    GOShadingImpType2 axial(axialDict);
    GOColorNValue colour(1);
    // This lookup makes the imp load its coordinates, so it has to come before the setter. Without
    // it the later lookup could use the new axis and give 50 / 200 = 0.25.
    ASSERT_TRUE(axial.GetColorAt(50, 0, colour, false));
    axial.SetAxialCoords(0, 0, 200, 0);
    EXPECT_TRUE(axialDict.Get(GName("Coords")) == axialCoords);
    double x0, y0, x1, y1;
    axial.ReadAxialCoords(x0, y0, x1, y1);
    EXPECT_EQ((std::vector<double>{x0, y0, x1, y1}), (std::vector<double>{0, 0, 200, 0}));
    ASSERT_TRUE(axial.GetColorAt(50, 0, colour, false));
    EXPECT_DOUBLE_EQ(colour.GetComponentTable()[0], 0.5) << "loaded coordinates kept";

    GADict radialDict = Make(3, {"", {0, 0, 0, 0, 0, 100}, {}, {}, {}, 0, 0, false, false, 0});
    GOShadingImpType3 radial(radialDict);
    // Six different values, so that a centre or radius written to the wrong place shows.
    radial.SetRadialCoords(1, 2, 3, 4, 5, 6);
    double r0, r1;
    radial.ReadRadialCoords(x0, y0, r0, x1, y1, r1);
    EXPECT_EQ((std::vector<double>{x0, y0, r0, x1, y1, r1}),
              (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The old numbers are replaced; appending would leave twelve.
    EXPECT_EQ(radialDict.GetArray(GName("Coords")).GetCount(), 6);
}

// The entries are checked when a colour is first asked for, not when the imp is made. A failed
// load must not stick: once the dictionary is repaired, the same imp reads it again and answers.
TEST_F(GOShadingImpAxialRadialTest, MalformedEntriesFailTheLoadWhichIsTriedAgain) {
    struct Case {
        const char* what;
        const char* key;
        GAObject value; // the null object: the entry removed
    };
    // In the array that is not all numbers the name stands third, so it falls within the four
    // numbers of an axis as well as the six of two circles.
    const Case cases[] = {
        {"no Coords", "Coords", GAObject()},
        {"Coords too short", "Coords", Numbers({0, 0, 1})},
        {"Coords not numbers", "Coords", Arr({Num(0), Num(0), N("x"), Num(1), Num(0), Num(1)})},
        {"Coords a name", "Coords", N("Coords")},
        {"Extend not an array", "Extend", Bool(true)},
        {"Extend of numbers", "Extend", Numbers({1, 0})},
        {"Extend too short", "Extend", Arr({Bool(true)})},
        {"Domain a number", "Domain", Num(1)},
        {"Domain too short", "Domain", Numbers({0})},
    };
    for (const int32_t type : {2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.what);
            if (type == 2 && std::string(c.what) == "Coords too short")
                continue; // four numbers are enough for the axial type: tested below
            const std::vector<double> coords =
                type == 2 ? std::vector<double>{0, 0, 1, 0} : std::vector<double>{0, 0, 0, 0, 0, 1};
            GADict dict = Make(type, {"", coords, {}, {}, {}, 0, 0, false, false, 0});
            // Null for Extend and Domain, which Make leaves out here; the repair below then
            // removes the bad entry instead of restoring one.
            const GAObject good = dict.Get(GName(c.key));
            if (c.value.IsNull())
                dict.Remove(GName(c.key));
            else
                dict.Put(GName(c.key), c.value);
            auto imp = MakeShadingImp(dict);
            GOColorNValue colour(1);
            EXPECT_THROW(imp->GetColorAt(0.5, 0, colour, false), GAExWrongObjectType);
            if (good.IsNull())
                dict.Remove(GName(c.key));
            else
                dict.Put(GName(c.key), good);
            EXPECT_TRUE(imp->GetColorAt(0.5, 0, colour, true));
        }
    }
    // An axis takes four numbers, so three already fail the load.
    auto shortAxial = MakeShadingImp(Make(2, {"", {0, 0, 1}, {}, {}, {}, 0, 0, false, false, 0}));
    GOColorNValue colour(1);
    EXPECT_THROW(shortAxial->GetColorAt(0.5, 0, colour, false), GAExWrongObjectType);
}

} // namespace goshadingimpaxialradialtest
