// Whether a quadrilateral meets the area a clip lets through: clip paths filled by their own rule
// (holes and matrices included, the outline not widened), groups needing every member and text
// groups any; the answers for each clip path are GEOS's over the same rings and rectangle.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOTextClippingGroup.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace gocliparea {

using Point = GPointBase<double>;
using Ring = std::vector<Point>;

// Two squares, the second inside the first and run the same way: a hole only by even-odd.
const std::vector<Ring> kFramed = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}},
                                   {{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
const std::vector<Ring> kSide = {{{25, 25}, {40, 25}, {40, 40}, {25, 40}}};
const std::vector<Ring> kSmall = {{{5, 5}, {10, 5}, {10, 10}, {5, 10}}};

struct ClipSpec {
    const std::vector<Ring>* rings;
    int32_t rule;
    GMatrix matrix;
};

GSharedObject<GOClipPath> MakeClip(const ClipSpec& spec) {
    GOPathSegments segments;
    for (const Ring& ring : *spec.rings) {
        segments.MoveTo(ring[0]);
        for (size_t i = 1; i < ring.size(); ++i)
            segments.LineTo(ring[i]);
        segments.ClosePath();
    }
    GSharedObject<GOClipPath> clip(new GOClipPath(segments));
    clip->SetFillRule(spec.rule);
    clip->SetMatrix(spec.matrix);
    return clip;
}

GQuad QuadOf(const GRectBase<double>& r) {
    return GQuad(Point(r.mX0, r.mY0), Point(r.mX1, r.mY0), Point(r.mX1, r.mY1),
                 Point(r.mX0, r.mY1));
}

class GOClipAreaTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }

    // GEOS's answers, one per clip and rectangle: whether the filled area meets the rectangle.
    std::vector<bool> Modelled(const std::vector<std::pair<ClipSpec, GRectBase<double>>>& asks) {
        std::ostringstream input;
        input << std::setprecision(17);
        for (const auto& ask : asks) {
            // A clip without a rule is asked for as one filled by nonzero winding.
            input << (ask.first.rule == 0 ? 1 : ask.first.rule) << " ;";
            const char* apart = "";
            for (const Ring& ring : *ask.first.rings) {
                input << apart;
                for (const Point& p : ring) {
                    const GMatrix& m = ask.first.matrix;
                    input << " " << m.mA * p.mX + m.mC * p.mY + m.mE << " "
                          << m.mB * p.mX + m.mD * p.mY + m.mF;
                }
                apart = " |";
            }
            const GRectBase<double>& r = ask.second;
            input << " ; " << r.mX0 << " " << r.mY0 << " " << r.mX1 << " " << r.mY1 << "\\n";
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("printf '" + input.str() +
                                               "' | /usr/bin/python3 " QZV_SOURCE_DIR
                                               "/tests/model/elements/clip_area_hit_cases.py 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream in(output);
        std::vector<bool> answers;
        int32_t fill = 0;
        int32_t outline = 0;
        while (in >> fill >> outline)
            answers.push_back(fill != 0);
        EXPECT_EQ(answers.size(), asks.size()) << output;
        return answers;
    }
};

TEST_F(GOClipAreaTest, AClipPathMeetsAQuadrilateralByTheAreaItsRuleFills) {
    QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import shapely' 2>&1", nullptr) == 0,
             "python3-shapely");
    const GMatrix identity;
    const GMatrix doubled(2, 0, 0, 2, 0, 0);
    const std::vector<std::pair<ClipSpec, GRectBase<double>>> asks = {
        {{&kFramed, 2, identity}, {12, 12, 18, 18}},    // in the hole
        {{&kFramed, 1, identity}, {12, 12, 18, 18}},    // the hole filled by nonzero winding
        {{&kFramed, 2, identity}, {22, 22, 28, 28}},    // on the frame
        {{&kFramed, 2, identity}, {18, 18, 22, 22}},    // across the hole's edge
        {{&kFramed, 1, identity}, {40, 40, 50, 50}},    // beside it
        {{&kSmall, 1, identity}, {10.2, 5, 11, 10}},    // within half a point of the edge
        {{&kSmall, 1, doubled}, {12, 12, 18, 18}},      // the clip's matrix doubles it
        {{&kSmall, 1, doubled}, {21, 12, 25, 18}},      // beyond it
        {{&kSmall, 0, identity}, {6, 6, 7, 7}},         // no rule: nonzero winding
    };
    const std::vector<bool> expected = Modelled(asks);
    ASSERT_EQ(expected.size(), asks.size());
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        const GSharedObject<GOClipPath> clip = MakeClip(asks[i].first);
        EXPECT_EQ(clip->MeetsPolygon(QuadOf(asks[i].second)), expected[i]);
    }
}

TEST_F(GOClipAreaTest, GroupsNeedEveryMemberAndTextGroupsAnyMember) {
    QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import shapely' 2>&1", nullptr) == 0,
             "python3-shapely");
    const GMatrix identity;
    const ClipSpec framed{&kFramed, 2, identity};
    const ClipSpec side{&kSide, 1, identity};
    const std::vector<GRectBase<double>> rects = {
        {26, 26, 28, 28},  // the frame and the side square both
        {12, 12, 18, 18},  // the hole, beside the side square
        {35, 35, 38, 38},  // the side square only
        {50, 50, 60, 60},  // neither
    };
    std::vector<std::pair<ClipSpec, GRectBase<double>>> asks;
    for (const GRectBase<double>& r : rects) {
        asks.push_back({framed, r});
        asks.push_back({side, r});
    }
    const std::vector<bool> expected = Modelled(asks);
    ASSERT_EQ(expected.size(), asks.size());
    const GSharedObject<GOClipPath> first = MakeClip(framed);
    const GSharedObject<GOClipPath> second = MakeClip(side);
    const GSharedObject<GOClippingGroup> group(new GOClippingGroup);
    group->AddMember(first.Get(), false);
    group->AddMember(second.Get(), false);
    const GSharedObject<GOTextClippingGroup> textGroup(new GOTextClippingGroup);
    textGroup->AddMember(first.Get(), false);
    textGroup->AddMember(second.Get(), false);
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const bool a = expected[2 * i];
        const bool b = expected[2 * i + 1];
        EXPECT_EQ(group->MeetsPolygon(QuadOf(rects[i])), a && b);
        EXPECT_EQ(textGroup->MeetsPolygon(QuadOf(rects[i])), a || b);
    }
    // The first rectangle meets both, the last neither: the table is not one-sided.
    EXPECT_TRUE(expected[0] && expected[1]);
    EXPECT_FALSE(expected[6] || expected[7]);
    // An empty group lets everything through; an empty text group nothing.
    EXPECT_TRUE(GSharedObject<GOClippingGroup>(new GOClippingGroup)->MeetsPolygon(QuadOf(rects[3])));
    EXPECT_FALSE(
        GSharedObject<GOTextClippingGroup>(new GOTextClippingGroup)->MeetsPolygon(QuadOf(rects[0])));
}

} // namespace gocliparea
