// Registration targets added as an action of a list: the paths mutool trace then reports (order,
// paint, width, colour and every point against the worked cases), the instances, the settings and
// their record.
#include "visitors/marks/GOVAddRegistrationMarks.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/marks/MarksTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace govaddregistrationmarkstest {

using markstest::TracedPath;

// The arc constant the targets' circles use, as given: not the common 0.5523.
const double kArc = 0.5485837703548636;

// One painted path as the trace should show it. The points are a flat list of x and y in turn. The
// width counts for strokes only, and white means a tint of 0 where black is 1.
struct ExpectedPath {
    bool fill;
    double width;
    bool white;
    std::vector<double> points;
};

// Four Bézier arcs starting at the rightmost point and moving first towards larger y: one start
// point and three per arc, so 13 points or 26 numbers. A diameter of 10 gives r = 5 and k of about
// 2.743. The order matters because the points are compared index by index. The leftmost point,
// opposite the start, is the seventh and sits at indexes 12 and 13.
std::vector<double> Circle(double a, double b, double d) {
    const double r = d / 2, k = kArc * r;
    return {a + r, b,     a + r, b + k, a + k, b + r, a,     b + r, a - k,
            b + r, a - r, b + k, a - r, b,     a - r, b - k, a - k, b - r,
            a,     b - r, a + k, b - r, a + r, b - k, a + r, b};
}

// Here l is the full length, half on either side of the centre, and the line runs from the smaller
// y to the larger.
std::vector<double> Vertical(double a, double b, double l) {
    return {a, b - l / 2, a, b + l / 2};
}

// The same for a level line, running from the smaller x to the larger.
std::vector<double> Horizontal(double a, double b, double l) {
    return {a - l / 2, b, a + l / 2, b};
}

// A single path of two lines, the horizontal one first whichever is longer. One line has length d
// and the other 2 * d. For d = 14 around (150, 393) with a short vertical, x runs from 136 to 164
// and y from 386 to 400.
std::vector<double> Cross(double a, double b, double d, bool longVertical) {
    std::vector<double> h = Horizontal(a, b, longVertical ? d : 2 * d);
    const std::vector<double> v = Vertical(a, b, longVertical ? 2 * d : d);
    h.insert(h.end(), v.begin(), v.end());
    return h;
}

// The ten paths of the first style's target, as its table lists them.
std::vector<ExpectedPath> InDesignTarget(double a, double b) {
    // The wide white strokes go under the thin black ones and show (1.25 - 0.25) / 2 = 0.5 on
    // either side. The lines of length 12 reach 1 past the ring of radius 5. The black disc then
    // covers their middle, so white lines of length 6 are drawn over it last.
    return {
        {false, 1.25, true, Circle(a, b, 10)},      {false, 1.25, true, Vertical(a, b, 12)},
        {false, 1.25, true, Horizontal(a, b, 12)},  {false, 0.25, false, Circle(a, b, 10)},
        {false, 1.25, true, Circle(a, b, 6)},       {false, 0.25, false, Vertical(a, b, 12)},
        {false, 0.25, false, Horizontal(a, b, 12)}, {true, 0, false, Circle(a, b, 6)},
        {false, 0.25, true, Vertical(a, b, 6)},     {false, 0.25, true, Horizontal(a, b, 6)},
    };
}

// The seven paths of the second style's target.
std::vector<ExpectedPath> QuarkTarget(double a, double b, bool longVertical) {
    // Half the side of a square whose diagonal is 6.2, about 2.192. Corners at plus and minus u
    // therefore give two diagonals of length 6.2 each.
    const double u = std::sqrt(6.2 * 6.2 / 2) / 2;
    // White again lies 0.2 wider than black: (0.65 - 0.25) / 2 for the strokes and (6.4 - 6.0) / 2
    // for the discs. The cross is one path here, so a target has seven paths.
    return {
        {false, 0.65, true, Cross(a, b, 14, longVertical)},
        {false, 0.65, true, Circle(a, b, 10)},
        {true, 0, true, Circle(a, b, 6.4)},
        {false, 0.25, false, Cross(a, b, 14, longVertical)},
        {false, 0.25, false, Circle(a, b, 10)},
        {true, 0, false, Circle(a, b, 6.0)},
        {false, 0.25, true, {a - u, b - u, a + u, b + u, a - u, b + u, a + u, b - u}},
    };
}

// Adds nothing of its own; it gives these tests their suite name on top of the shared run helpers.
class AddRegistrationMarksTest : public markstest::MarksRunTest {};

// The centres come in the order top, bottom, left, right. In the first style they lie 13.5 outside
// the trim box, as in 100 + 13.5 = 113.5. In the second they lie 7 inside the mark area, half of
// the cross's short line, so that line just touches the edge. In the last case the area is the
// trim box grown by 23, which puts the centres 23 - 7 = 16 outside the trim.
TEST_F(AddRegistrationMarksTest, TargetsAreTheWorkedPathsUnderlaysFirst) {
    const struct {
        const char* what;
        int32_t style;
        const char* input;
        // The four centres, in drawing order.
        double centres[4][2];
    } cases[] = {
        {"first style around a trim box (0, 0, 200, 100)",
         0,
         "trim.pdf",
         {{100, 113.5}, {100, -13.5}, {-13.5, 50}, {213.5, 50}}},
        {"second style inside the mark area, the media box",
         1,
         "quark.pdf",
         {{150, 393}, {150, 7}, {7, 200}, {293, 200}}},
        {"second style with a bleed box 30 beyond: the trim box grown by 23",
         1,
         "far-bleed.pdf",
         {{150, 366}, {150, 34}, {34, 200}, {266, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GOVAddRegistrationMarks marks(c.style);
        const std::string out = "reg-" + std::to_string(c.style) + c.input;
        // The four targets of a page together count as one instance.
        EXPECT_EQ(RunAndSave(marks, c.input, out), 1);
        std::vector<ExpectedPath> expected;
        for (int32_t t = 0; t < 4; ++t) {
            // In the second style the left and right targets, numbers 2 and 3, turn the cross so
            // that its long line runs along the page edge.
            const std::vector<ExpectedPath> target =
                c.style == 0 ? InDesignTarget(c.centres[t][0], c.centres[t][1])
                             : QuarkTarget(c.centres[t][0], c.centres[t][1], t >= 2);
            expected.insert(expected.end(), target.begin(), target.end());
        }
        std::vector<TracedPath> traced = markstest::TracePaths(Out(out));
        // The fixture's own square comes first.
        ASSERT_FALSE(traced.empty());
        // With the square gone, index i means the same path in both lists.
        traced.erase(traced.begin());
        ASSERT_EQ(traced.size(), expected.size());
        for (size_t i = 0; i < traced.size(); ++i) {
            SCOPED_TRACE("path " + std::to_string(i));
            const TracedPath& path = traced[i];
            const ExpectedPath& e = expected[i];
            EXPECT_EQ(path.kind, e.fill ? "fill" : "stroke");
            // A fill has no line width to compare, and the 0 in the expected entry is only a
            // filler.
            if (!e.fill) {
                EXPECT_DOUBLE_EQ(path.width, e.width);
            }
            // The colour space must be a Separation named All, the PDF colorant that marks every
            // plate. White is then tint 0, which lays down no ink, and black is tint 1.
            EXPECT_NE(path.space.find("Separation"), std::string::npos) << path.space;
            EXPECT_NE(path.space.find("All"), std::string::npos) << path.space;
            EXPECT_EQ(path.color, e.white ? "0" : "1");
            // Ends the test on a mismatch, since the loop below indexes both lists with the same
            // k.
            ASSERT_EQ(path.points.size(), e.points.size());
            for (size_t k = 0; k < e.points.size(); ++k)
                EXPECT_NEAR(path.points[k], e.points[k], 0.001) << k;
        }
    }
}

// The worked numbers of the second style's top target, read straight off the trace: the cross's
// lines, and a white X that reaches past the black disc and stays inside the white one.
TEST_F(AddRegistrationMarksTest, SecondStyleTopTargetNumbers) {
    // Entry 0 of the trace is the fixture's square, so the top target's paths sit at indexes 1 to
    // 7: cross, ring and disc in white, the same three in black, then the X.
    const GOVAddRegistrationMarks marks(1);
    ASSERT_EQ(RunAndSave(marks, "quark.pdf", "quark-top.pdf"), 1);
    const std::vector<TracedPath> traced = markstest::TracePaths(Out("quark-top.pdf"));
    ASSERT_EQ(traced.size(), 1u + 4 * GOVAddRegistrationMarks::kQuarkXPressPaths);
    const std::vector<double> cross = traced[1].points;
    ASSERT_EQ(cross.size(), 8u);
    // The centre is (150, 393). The horizontal line spans 14 to either side and the vertical one
    // 7, which ends at 400.
    const double lines[8] = {136, 393, 164, 393, 150, 386, 150, 400};
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(cross[size_t(k)], lines[k], 0.001) << k;
    // The length of the line whose two endpoints start at the given index of the flat list.
    const auto span = [](const std::vector<double>& p, size_t from) {
        return std::hypot(p[from + 2] - p[from], p[from + 3] - p[from + 1]);
    };
    // The X is one path with two lines, which start at indexes 0 and 4. At 6.2 it ends 0.1 past
    // the black disc's edge and 0.1 short of the white one's.
    const std::vector<double>& x = traced[7].points;
    ASSERT_EQ(x.size(), 8u);
    EXPECT_NEAR(span(x, 0), 6.2, 0.001);
    EXPECT_NEAR(span(x, 4), 6.2, 0.001);
    // Disc diameters: the first point's distance from the opposite one, half-way round.
    EXPECT_NEAR(
        span({traced[3].points[0], traced[3].points[1], traced[3].points[12], traced[3].points[13]},
             0),
        6.4, 0.001);
    // Entry 6 is the black disc and entry 3 above the white one. Indexes 12 and 13 hold the
    // leftmost point of the circle, so the distance from the start is the diameter.
    EXPECT_NEAR(
        span({traced[6].points[0], traced[6].points[1], traced[6].points[12], traced[6].points[13]},
             0),
        6.0, 0.001);
}

// Whatever the reason for drawing nothing, the page must keep just its own square and the instance
// count must stay 0.
TEST_F(AddRegistrationMarksTest, NothingDrawnCountsNothing) {
    const struct {
        const char* what;
        int32_t style;
        const char* input;
    } cases[] = {
        {"an unknown style", 2, "trim.pdf"},
        {"no trim box, first style", 0, "no-trim.pdf"},
        {"no trim box, second style, though the other boxes give an area", 1, "no-trim.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GOVAddRegistrationMarks marks(c.style);
        // The style is part of the name because two cases share the same input and would otherwise
        // write to one file.
        const std::string out = "none-" + std::to_string(c.style) + c.input;
        EXPECT_EQ(RunAndSave(marks, c.input, out), 0);
        EXPECT_EQ(markstest::TracePaths(Out(out)).size(), 1u);
    }
}

// Runs the action twice on the same open pages, without saving in between. The second run must
// take the last-added mark off the first run's paths before it adds and marks its own.
TEST_F(AddRegistrationMarksTest, TheTargetsAreTheOnlyLastAddedObjects) {
    const GOVAddRegistrationMarks marks(0);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&marks}, entries);
    // The visitors that handle the mark stand before the one that draws, so old marks are gone by
    // the time new paths are added.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(entries[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(entries[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVAddRegistrationMarks*>(entries[4].get()), nullptr);
    GODocument document(pikepdffixtures::PathOf(mFolder + "/trim.pdf"));
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    // The second run gets entries of its own, while the document and pages carry over with the
    // first run's paths still in them.
    runlistfixture::Entries again;
    runlistfixture::Expand({&marks}, again);
    Run(again, document, pages);
    GOContent* content = pages.at(0)->GetContent();
    ASSERT_NE(content, nullptr);
    // The square and two runs of forty paths.
    ASSERT_EQ(content->GetCount(), 81);
    // Index 0 is the square, 1 to 40 are the first run's paths and 41 to 80 the second's. Only
    // that last group may carry the flag.
    for (int32_t i = 0; i < content->GetCount(); ++i)
        EXPECT_EQ((content->GetAt(i)->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) != 0,
                  i >= 41)
            << i;
}

// The record's message names the style: "InDesign" or "QuarkXPress", nothing for another style.
TEST_F(AddRegistrationMarksTest, TheRecordNamesTheStyle) {
    // A text of 0 is this table's sign that the record should have no "Style" value.
    const struct {
        int32_t style;
        int32_t text;
    } cases[] = {{0, 4310601}, {1, 4310602}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const GOVAddRegistrationMarks marks(c.style);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&marks}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/trim.pdf"));
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVAddRegistrationMarks>(entries);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetRecordConfiguration(), nullptr);
        const auto* style = dynamic_cast<const GrValueStringID*>(
            run->GetRecordConfiguration()->GetConstants()->GetValue(GName("Style")));
        // For an unknown style the value must be absent altogether, not present with an ID of 0.
        if (c.text == 0) {
            EXPECT_EQ(style, nullptr);
        } else {
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->GetID(), c.text);
        }
    }
}

// Works on the settings alone, without running a list. The steps build on each other, because the
// object named read carries its style from one to the next.
TEST(GOVAddRegistrationMarksTest, SettingsAndRecord) {
    GOVAddRegistrationMarks marks(1);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    marks.WriteSettings(record);
    int32_t style = 0;
    ASSERT_TRUE(record.ReadLong(GOVAddRegistrationMarks::kMarkStyleTag, style));
    EXPECT_EQ(style, 1);
    // Starts at 0, so the 1 found after reading can only have come from the record.
    GOVAddRegistrationMarks read(0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetMarkStyle(), 1);
    // Reading a record also publishes the style, so the setting must agree with the member without
    // a separate call.
    const auto* published = GetValueAs<int32_t>(read.GetSetting(GBuffer("MarkStyle")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(*published, 1);

    // A record of a later version only: the style stays 0.
    recordfile::RecordDocument laterDoc;
    const GOTaggedRecord later(laterDoc.Record(), false, false);
    later.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    later.WriteLong(GOVAddRegistrationMarks::kMarkStyleTag, 1);
    // The object still held 1 from the record before, so the 0 shows that the style is reset. The
    // read itself succeeds, and the 1 stored in this record is not used.
    ASSERT_TRUE(read.ReadSettings(later));
    EXPECT_EQ(read.GetMarkStyle(), 0);

    // A stored value of another type gives 0; a long is taken.
    read.SetSetting(GBuffer("MarkStyle"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    // The double 1.0 is not converted to a style, although its value would fit.
    read.LoadSettings();
    EXPECT_EQ(read.GetMarkStyle(), 0);
    read.SetSetting(GBuffer("MarkStyle"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // Here the 1 has the expected type and replaces the 0 that the rejected double left.
    read.LoadSettings();
    EXPECT_EQ(read.GetMarkStyle(), 1);
    GString why;
    EXPECT_TRUE(read.Validate(why));
}

} // namespace govaddregistrationmarkstest
