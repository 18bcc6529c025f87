/*
 * Sends every call form of the contour engines through a base reference and checks which primary
 * form receives it and with which values. Each probe overrides only the primary forms of its
 * family and appends one text line per call to its Log. FormCases supplies the calls with their
 * expected values, and CheckFamily runs each on a fresh probe and compares the one line logged.
 * The other tests cover rounding, scaling, forwarding through overridden intermediate forms, and
 * the calls that do nothing unless overridden.
 */
#include "graphics/geometry/ADTContourEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace ADT;

namespace {

// std::to_string prints a double with six decimals, so 2.5 gives "2.500000" and 3.0 gives
// "3.000000", while the int32_t overload gives "3". The text therefore shows the type that arrived
// as well as the value.
std::string Pair(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}
// Both arguments must have the same type: Pair(3, 4.0) would be ambiguous, since each overload
// then needs one conversion.
std::string Pair(int32_t x, int32_t y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// Each probe implements only its family's primary forms and logs "<slot> <values>".
struct DoubleProbe : TDoubleContourEngine {
    using TDoubleContourEngine::CurveTo;
    using TDoubleContourEngine::LineTo;
    using TDoubleContourEngine::MoveTo;
    using TDoubleContourEngine::SetTangent;
    std::vector<std::string> Log;
    // Declaring one MoveTo hides the inherited overloads of that name; the using declarations
    // above keep them callable on the probe type itself.
    void MoveTo(double x, double y) override { Log.push_back("5 " + Pair(x, y)); }
    void LineTo(double x, double y) override { Log.push_back("9 " + Pair(x, y)); }
    void SetTangent(double x, double y) override { Log.push_back("13 " + Pair(x, y)); }
    // The three pairs are logged in call order, the two control points first and the end point
    // last, so a swapped pair changes the text.
    void CurveTo(double a, double b, double c, double d, double x, double y) override {
        Log.push_back("18 " + Pair(a, b) + " " + Pair(c, d) + " " + Pair(x, y));
    }
};

// The slot numbers are typed by hand in each override and must agree with what PrimarySlot returns
// for family 1.
struct DoublePointProbe : TDoublePointContourEngine {
    using TDoublePointContourEngine::CurveTo;
    using TDoublePointContourEngine::LineTo;
    using TDoublePointContourEngine::MoveTo;
    using TDoublePointContourEngine::SetTangent;
    std::vector<std::string> Log;
    void MoveTo(const TDoublePoint& p) override { Log.push_back("7 " + Pair(p.x, p.y)); }
    void LineTo(const TDoublePoint& p) override { Log.push_back("11 " + Pair(p.x, p.y)); }
    void SetTangent(const TDoublePoint& p) override { Log.push_back("15 " + Pair(p.x, p.y)); }
    void CurveTo(const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& e) override {
        Log.push_back("20 " + Pair(a.x, a.y) + " " + Pair(b.x, b.y) + " " + Pair(e.x, e.y));
    }
};

// Points arrive here after the base class has turned them into integers, so the log shows the
// result of its scaling and rounding. Later tests derive from this probe to override further
// forms.
struct IntPointProbe : TIntPointContourEngine {
    using TIntPointContourEngine::CurveTo;
    using TIntPointContourEngine::LineTo;
    using TIntPointContourEngine::MoveTo;
    using TIntPointContourEngine::SetTangent;
    std::vector<std::string> Log;
    void MoveTo(const TIntPoint& p) override { Log.push_back("8 " + Pair(p.x, p.y)); }
    void LineTo(const TIntPoint& p) override { Log.push_back("12 " + Pair(p.x, p.y)); }
    void SetTangent(const TIntPoint& p) override { Log.push_back("16 " + Pair(p.x, p.y)); }
    void CurveTo(const TIntPoint& a, const TIntPoint& b, const TIntPoint& e) override {
        Log.push_back("21 " + Pair(a.x, a.y) + " " + Pair(b.x, b.y) + " " + Pair(e.x, e.y));
    }
};

// Has no CurveTo to log. The curve cases cast the engine to TContourEngine, so this probe is run
// with curves set to false.
struct DoublePointVectorProbe : TDoublePointVectorContourEngine {
    using TDoublePointVectorContourEngine::LineTo;
    using TDoublePointVectorContourEngine::MoveTo;
    using TDoublePointVectorContourEngine::SetTangent;
    std::vector<std::string> Log;
    void MoveTo(const TDoublePoint& p) override { Log.push_back("7 " + Pair(p.x, p.y)); }
    void LineTo(const TDoublePoint& p) override { Log.push_back("11 " + Pair(p.x, p.y)); }
    void SetTangent(const TDoublePoint& p) override { Log.push_back("15 " + Pair(p.x, p.y)); }
};

// Logs the same slot numbers as IntPointProbe, which lets both share family 2 in PrimarySlot.
struct IntPointVectorProbe : TIntPointVectorContourEngine {
    using TIntPointVectorContourEngine::LineTo;
    using TIntPointVectorContourEngine::MoveTo;
    using TIntPointVectorContourEngine::SetTangent;
    std::vector<std::string> Log;
    void MoveTo(const TIntPoint& p) override { Log.push_back("8 " + Pair(p.x, p.y)); }
    void LineTo(const TIntPoint& p) override { Log.push_back("12 " + Pair(p.x, p.y)); }
    void SetTangent(const TIntPoint& p) override { Log.push_back("16 " + Pair(p.x, p.y)); }
};

// One call in each of its forms, made through the root's (or the curve class's) virtual table,
// and the primary form it must reach in each family. Positions 2.5/-2.5 tell rounding apart.
struct FormCase {
    // Must begin with the operation's name, because PrimarySlot picks the slot from that prefix.
    const char* name;
    // True when the call needs a TContourEngine; CheckFamily then skips the case for straight-only
    // probes.
    bool curve;
    std::function<void(TVectorContourEngine&)> call;
    // Expected values for families 0 and 1, which differ only in slot number; asIntPoint serves
    // family 2.
    std::string asDouble;
    std::string asIntPoint;
};

// Half away from zero takes 2.5 to 3 and -2.5 to -3. Truncation or half-to-even would give 2 and
// -2, and floor(x + 0.5) would give 3 and -2, so the pair tells these rules apart.
const std::string kD = Pair(2.5, -2.5);
const std::string kI = Pair(3, -3);
// The coordinates differ, so an x and y exchanged on the way would show in the log.
const std::string kWholeD = Pair(3.0, 4.0);
const std::string kWholeI = Pair(3, 4);

std::vector<FormCase> FormCases() {
    // CurveTo is called on TContourEngine, not on the root. static_cast makes no run-time check,
    // so the engine passed in must really be a TContourEngine; the curve flag of each case sees to
    // that.
    auto curve = [](TVectorContourEngine& e) -> TContourEngine& {
        return static_cast<TContourEngine&>(e);
    };
    return {
        {"MoveTo doubles", false, [](TVectorContourEngine& e) { e.MoveTo(2.5, -2.5); }, kD, kI},
        {"MoveTo ints", false, [](TVectorContourEngine& e) { e.MoveTo(int32_t(3), int32_t(4)); },
         kWholeD, kWholeI},
        {"MoveTo TDoublePoint", false,
         [](TVectorContourEngine& e) {
             e.MoveTo(TDoublePoint{2.5, -2.5});
         },
         kD, kI},
        {"MoveTo TIntPoint", false,
         [](TVectorContourEngine& e) {
             e.MoveTo(TIntPoint{3, 4});
         },
         kWholeD, kWholeI},
        {"LineTo doubles", false, [](TVectorContourEngine& e) { e.LineTo(2.5, -2.5); }, kD, kI},
        {"LineTo ints", false, [](TVectorContourEngine& e) { e.LineTo(int32_t(3), int32_t(4)); },
         kWholeD, kWholeI},
        {"LineTo TDoublePoint", false,
         [](TVectorContourEngine& e) {
             e.LineTo(TDoublePoint{2.5, -2.5});
         },
         kD, kI},
        {"LineTo TIntPoint", false,
         [](TVectorContourEngine& e) {
             e.LineTo(TIntPoint{3, 4});
         },
         kWholeD, kWholeI},
        {"SetTangent doubles", false, [](TVectorContourEngine& e) { e.SetTangent(2.5, -2.5); }, kD,
         kI},
        {"SetTangent ints", false,
         [](TVectorContourEngine& e) { e.SetTangent(int32_t(3), int32_t(4)); }, kWholeD, kWholeI},
        {"SetTangent TDoublePoint", false,
         [](TVectorContourEngine& e) {
             e.SetTangent(TDoublePoint{2.5, -2.5});
         },
         kD, kI},
        {"SetTangent TIntPoint", false,
         [](TVectorContourEngine& e) {
             e.SetTangent(TIntPoint{3, 4});
         },
         kWholeD, kWholeI},
        {"CurveTo doubles", true,
         [curve](TVectorContourEngine& e) { curve(e).CurveTo(2.5, -2.5, 3.0, 4.0, 2.5, -2.5); },
         kD + " " + kWholeD + " " + kD, kI + " " + kWholeI + " " + kI},
        {"CurveTo ints", true,
         [curve](TVectorContourEngine& e) {
             curve(e).CurveTo(int32_t(3), int32_t(4), int32_t(3), int32_t(4), int32_t(3),
                              int32_t(4));
         },
         kWholeD + " " + kWholeD + " " + kWholeD, kWholeI + " " + kWholeI + " " + kWholeI},
        {"CurveTo TDoublePoint", true,
         [curve](TVectorContourEngine& e) {
             // The middle point differs from its neighbours, so a control point passed on in the
             // wrong place changes the logged line.
             curve(e).CurveTo(TDoublePoint{2.5, -2.5}, TDoublePoint{3, 4}, TDoublePoint{2.5, -2.5});
         },
         kD + " " + kWholeD + " " + kD, kI + " " + kWholeI + " " + kI},
        {"CurveTo TIntPoint", true,
         [curve](TVectorContourEngine& e) {
             curve(e).CurveTo(TIntPoint{3, 4}, TIntPoint{3, 4}, TIntPoint{3, 4});
         },
         kWholeD + " " + kWholeD + " " + kWholeD, kWholeI + " " + kWholeI + " " + kWholeI},
    };
}

// The slot each family's primary form has, by operation (MoveTo, LineTo, SetTangent, CurveTo).
std::string Slot(const std::string& name, int doubles, int points, int ints, int family) {
    // Indexed by family: 0 is by-value doubles, 1 is TDoublePoint, 2 is TIntPoint. A family
    // outside 0 to 2 would read past the array.
    int slots[3] = {doubles, points, ints};
    (void)name;
    return std::to_string(slots[family]);
}

// rfind with position 0 can match only at the start, so it works as a prefix test. "SetTangent
// ints" with family 1 gives "15"; a name with none of the three prefixes is taken as a CurveTo.
std::string PrimarySlot(const std::string& name, int family) {
    if (name.rfind("MoveTo", 0) == 0)
        return Slot(name, 5, 7, 8, family);
    if (name.rfind("LineTo", 0) == 0)
        return Slot(name, 9, 11, 12, family);
    if (name.rfind("SetTangent", 0) == 0)
        return Slot(name, 13, 15, 16, family);
    return Slot(name, 18, 20, 21, family);
}

template <class Probe>
void CheckFamily(int family, bool curves) {
    for (const FormCase& c : FormCases()) {
        if (c.curve && !curves)
            continue;
        SCOPED_TRACE(c.name);
        // A new probe for each case keeps the log free of earlier calls.
        Probe probe;
        c.call(probe);
        const std::string& values = family == 2 ? c.asIntPoint : c.asDouble;
        // Exactly one entry is required: none means the form was lost, two that it was delivered
        // twice. ASSERT leaves the function on failure, so Log[0] is never read from an empty log.
        ASSERT_EQ(probe.Log.size(), 1u);
        EXPECT_EQ(probe.Log[0], PrimarySlot(c.name, family) + " " + values);
    }
}

} // namespace

// The table covers ties, NaN, infinities and both sides of the int32 limits: 2147483646.4 still
// gives max - 1, 2147483646.6 rounds up to max, and 3e9 is held at max. Casting NaN or an
// out-of-range double directly to int32_t would be undefined behaviour.
TEST(ContourEngineRounding, HalfAwayFromZeroAndSaturating) {
    const double inf = std::numeric_limits<double>::infinity();
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {0.5, 1},
        {-0.5, -1},
        {2.5, 3},
        {-2.5, -3},
        {0.0, 0},
        {-0.0, 0},
        {1.4999, 1},
        {-1.4999, -1},
        {7.0, 7},
        {-7.0, -7},
        {std::nan(""), 0},
        {inf, max},
        {-inf, min},
        {3e9, max},
        {-3e9, min},
        {2147483647.4, max},
        {2147483646.6, max},
        {-2147483648.4, min},
        {-2147483647.6, min},
        {2147483646.4, max - 1},
        {-2147483647.4, min + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToInt32(c.value), c.expected);
    }
}

TEST(ContourEngineRounding, ScaleMultipliesBeforeRoundingAndDividesBack) {
    IntPointProbe probe;
    EXPECT_EQ(probe.Scale(), 1.0);
    struct ScaledProbe : IntPointProbe {
        ScaledProbe() { Scale_ = 10.0; }
    } scaled;
    // 0.25 * 10 = 2.5, which rounds to 3. Rounding before scaling would give 0 for both
    // coordinates.
    scaled.MoveTo(0.25, -0.25);
    ASSERT_EQ(scaled.Log.size(), 1u);
    EXPECT_EQ(scaled.Log[0], "8 3 -3");
    // The way back divides by the scale: 5 / 10 = 0.5.
    EXPECT_EQ(scaled.ToDouble(5), 0.5);
}

TEST(ContourEngineForms, EveryFormReachesThePrimaryFormOfEachFamily) {
    {
        SCOPED_TRACE("by-value doubles");
        // The family number must fit the probe type, as it selects both the slot numbers and the
        // expected values.
        CheckFamily<DoubleProbe>(0, true);
    }
    {
        SCOPED_TRACE("TDoublePoint");
        CheckFamily<DoublePointProbe>(1, true);
    }
    {
        SCOPED_TRACE("TIntPoint");
        CheckFamily<IntPointProbe>(2, true);
    }
    {
        SCOPED_TRACE("TDoublePoint straight-only");
        CheckFamily<DoublePointVectorProbe>(1, false);
    }
    {
        SCOPED_TRACE("TIntPoint straight-only");
        CheckFamily<IntPointVectorProbe>(2, false);
    }
}

TEST(ContourEngineForms, DefaultsForwardThroughOverriddenIntermediateSlots) {
    // An integer engine's TDoublePoint MoveTo goes by the int32 pair form, and a double-point
    // engine's TIntPoint MoveTo by the double pair form: overrides of those slots are honoured.
    struct IntWithPair : IntPointProbe {
        using IntPointProbe::MoveTo;
        // Logs without calling on, so the list holds one entry. Without this override the same
        // call would end in the TIntPoint form and log "8 1 -2".
        void MoveTo(int32_t x, int32_t y) override { Log.push_back("6 " + Pair(x, y)); }
    } ints;
    ints.MoveTo(TDoublePoint{0.5, -1.5});
    struct PointWithPair : DoublePointProbe {
        using DoublePointProbe::MoveTo;
        void MoveTo(double x, double y) override { Log.push_back("5 " + Pair(x, y)); }
    } points;
    points.MoveTo(TIntPoint{-2, 9});
    EXPECT_EQ(ints.Log, std::vector<std::string>{"6 1 -2"});
    EXPECT_EQ(points.Log, std::vector<std::string>{"5 " + Pair(-2.0, 9.0)});
}

// Whole numbers need no rounding, so all four forms have to log the identical line.
TEST(ContourEngineForms, EqualPositionsGiveEqualIntegerPoints) {
    IntPointProbe probe;
    probe.MoveTo(12.0, -7.0);
    probe.MoveTo(TDoublePoint{12.0, -7.0});
    probe.MoveTo(int32_t(12), int32_t(-7));
    probe.MoveTo(TIntPoint{12, -7});
    EXPECT_EQ(probe.Log, std::vector<std::string>(4, "8 12 -7"));
}

TEST(ContourEngineDefaults, UnoverriddenSlotsDoNothingAndTheFlagStartsFalse) {
    // Leaves SetTangent and the contour-ending calls at their defaults; any of them that strayed
    // into a move, line or curve would raise the counter.
    struct MoveLineOnly : TIntPointContourEngine {
        using TIntPointContourEngine::CurveTo;
        using TIntPointContourEngine::LineTo;
        using TIntPointContourEngine::MoveTo;
        int calls = 0;
        void MoveTo(const TIntPoint&) override { ++calls; }
        void LineTo(const TIntPoint&) override { ++calls; }
        void CurveTo(const TIntPoint&, const TIntPoint&, const TIntPoint&) override { ++calls; }
    } engine;
    TVectorContourEngine& root = engine;
    EXPECT_FALSE(root.GetContourFlag());
    root.SetTangent(1.5, 2.5);
    root.SetTangent(int32_t(1), int32_t(2));
    root.SetTangent(TDoublePoint{1, 2});
    root.SetTangent(TIntPoint{1, 2});
    root.EndContour();
    root.CloseContour();
    root.SetSegmentTag(7, true);
    EXPECT_EQ(engine.calls, 0);
    EXPECT_FALSE(root.GetContourFlag());
    root.SetContourFlag(true);
    EXPECT_TRUE(root.GetContourFlag());
    root.SetContourFlag(false);
    EXPECT_FALSE(root.GetContourFlag());
}
