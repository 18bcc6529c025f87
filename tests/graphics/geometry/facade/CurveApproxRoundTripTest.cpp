/*
 * Feeds contours through the curve input, intersection and output engines around one planar map
 * and checks that the geometry comes back exact. Each test draws into paths from the fixture,
 * closes its contours, then runs the trip once and inspects the recorded output calls as text. The
 * curve store is the one object all three engines share. Comparisons ignore direction and starting
 * point, since the map may walk an outline differently from how it was drawn.
 */
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "tests/graphics/geometry/RecordingContourEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace curveapproxroundtriptest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using CurveApprox::TCurveStore;

// Paths fed through a curve input engine into one map, resolved by the curve intersection
// engine and sent back through a curve output engine.
struct RoundTrip {
    std::shared_ptr<TCurveStore> Store = std::make_shared<TCurveStore>(1, 2, false, true);
    GeoMapper::Input::TStack Stack;
    GeoMapper::TOpaqueElementAttribute Attribute;
    GeoMapper::TMap Map;
    // The body runs before any member is destroyed, so the map is released while the stack,
    // attribute and store still exist.
    ~RoundTrip() { GeoMapper::ReleaseMap(Map); }

    // The returned reference stays valid when later calls grow the vector, because each engine is
    // held by its own pointer.
    CurveApprox::TInputEngine& NewPath(int32_t rule) {
        GeoMapper::Input::TPath* path = Stack.NewPath();
        path->FillRule = rule;
        Paths_.push_back(path);
        Engines_.emplace_back(new CurveApprox::TInputEngine(*path, Store));
        return *Engines_.back();
    }

    // Call this once, after every contour is closed: a second call would add the same paths to the
    // root group again.
    RecordingContourEngine Run() {
        for (GeoMapper::Input::TPath* path : Paths_)
            Stack.RootGroup()->AddElement(path, &Attribute);
        GeoMapper::ComputeMap(Map, Stack, nullptr);
        CurveApprox::TIntersectionEngine intersections(Store);
        // The chains must be exported after the map is computed and before the envelopes are
        // output.
        Map.ExportChains(intersections);
        RecordingContourEngine out;
        CurveApprox::TOutputEngine output(out, Store);
        GeoMapper::TNonEmptyFillSelector selector;
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&Map, &selector}, output, true);
        return out;
    }

private:
    std::vector<GeoMapper::Input::TPath*> Paths_;
    std::vector<std::unique_ptr<CurveApprox::TInputEngine>> Engines_;
};

TEST(CurveApproxRoundTripTest, CircleComesBackWhole) {
    const double r = 100, k = 0.5523 * r;
    // Curve i starts at p[3i] and ends at p[3i + 3]; p[12] repeats p[0] so that the last curve can
    // use the same indexing.
    const TDoublePoint p[13] = {{r, 0},   {r, k},   {k, r},  {0, r},  {-k, r}, {-r, k}, {-r, 0},
                                {-r, -k}, {-k, -r}, {0, -r}, {k, -r}, {r, -k}, {r, 0}};
    RoundTrip trip;
    CurveApprox::TInputEngine& in = trip.NewPath(11);
    in.MoveTo(p[0]);
    for (int32_t i = 0; i < 4; ++i)
        in.CurveTo(p[3 * i + 1], p[3 * i + 2], p[3 * i + 3]);
    in.CloseContour();
    const RecordingContourEngine out = trip.Run();
    // Four cubics with their control points unchanged, in either direction, in some rotation.
    std::vector<std::string> cubics;
    for (const std::string& call : out.Calls)
        if (call[0] == 'Q')
            cubics.push_back(call);
    ASSERT_EQ(cubics.size(), 4u) << ::testing::PrintToString(out.Calls);
    using N = RecordingContourEngine;
    // Numbers go through the recorder's own formatting, so equal text means equal recorded
    // coordinates.
    const auto q = [](const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& c) {
        return "Q " + N::Num(a.x) + " " + N::Num(a.y) + " " + N::Num(b.x) + " " + N::Num(b.y) +
               " " + N::Num(c.x) + " " + N::Num(c.y);
    };
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string forward = q(p[3 * i + 1], p[3 * i + 2], p[3 * i + 3]);
        // Walked backwards, a cubic swaps its control points and ends at its old start: for i = 0
        // that is (55.23, 100), (100, 55.23), (100, 0).
        const std::string backward = q(p[3 * i + 2], p[3 * i + 1], p[3 * i]);
        EXPECT_TRUE(std::find(cubics.begin(), cubics.end(), forward) != cubics.end() ||
                    std::find(cubics.begin(), cubics.end(), backward) != cubics.end())
            << ::testing::PrintToString(cubics);
    }
}

TEST(CurveApproxRoundTripTest, OverlappingSquaresMeetAtExactCorners) {
    RoundTrip trip;
    // Three lines are drawn and closing the contour supplies the fourth side. Each square gets a
    // path of its own, so the crossings arise between paths.
    const auto square = [&trip](double x, double y, double s) {
        CurveApprox::TInputEngine& in = trip.NewPath(11);
        in.MoveTo(TDoublePoint{x, y});
        in.LineTo(TDoublePoint{x + s, y});
        in.LineTo(TDoublePoint{x + s, y + s});
        in.LineTo(TDoublePoint{x, y + s});
        in.CloseContour();
    };
    square(0, 0, 1050);
    square(525, 525, 1050);
    const RecordingContourEngine out = trip.Run();
    // The union's outline: the corners of the squares and the two crossings (1050, 525) and
    // (525, 1050), all exact.
    std::vector<std::string> points;
    for (const std::string& call : out.Calls)
        if (call[0] == 'L' || call[0] == 'M')
            points.push_back(call.substr(2));
    // Sorting removes the dependence on walk order, and dropping duplicates allows for a start
    // point that is repeated at the end.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // The order is that of text, so "1575 1575" precedes "1575 525". The corners (1050, 1050) and
    // (525, 525) are absent because each lies inside the other square.
    const std::vector<std::string> expected{"0 0",       "0 1050",   "1050 0",   "1050 525",
                                            "1575 1575", "1575 525", "525 1050", "525 1575"};
    EXPECT_EQ(points, expected) << ::testing::PrintToString(out.Calls);
}

} // namespace curveapproxroundtriptest
