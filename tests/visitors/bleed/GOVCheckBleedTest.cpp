// The bleed check: its strips, the subtraction of left-out places and the merging along an
// edge, its record at both versions, and runs as an action of a list over pages pikepdf wrote
// (boxes as pdfinfo reads them), without the bleed hook and with a test hook that finds bleed
// missing wherever the outermost pixels of a strip are white.
#include "visitors/bleed/GOVCheckBleed.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace govcheckbleedtest {

using R = GRectBase<double>;
using runlistfixture::Entries;

// Tests the bleed check from its static geometry helpers up to whole runs. The helpers are called
// directly with hand-worked rectangles, and the record tests pass settings through a fresh
// dictionary. In the runs a hook installed before the check receives each strip's pixels and
// answers with gaps in pixel units, which the check turns into areas in page space and at most one
// finding per page. The expected strip sizes rest on a trim box of 595 by 842 points and a bleed
// of 3 mm, about 8.504 points.
const double kMM3 = 3 * 72 / 25.4;

std::vector<R> Rects(const GTable<R>& table) {
    std::vector<R> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

::testing::AssertionResult Same(const std::vector<R>& got, const std::vector<R>& want) {
    // The sizes must agree before the loop, which uses one index for both lists. Order counts as
    // well: the same rectangles in another sequence are a failure.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " rectangles, not " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i].mX0 - want[i].mX0) > 1e-9 ||
            std::fabs(got[i].mY0 - want[i].mY0) > 1e-9 ||
            std::fabs(got[i].mX1 - want[i].mX1) > 1e-9 ||
            std::fabs(got[i].mY1 - want[i].mY1) > 1e-9)
            return ::testing::AssertionFailure()
                   << "rectangle " << i << " is (" << got[i].mX0 << " " << got[i].mY0 << " "
                   << got[i].mX1 << " " << got[i].mY1 << ")";
    return ::testing::AssertionSuccess();
}

// Lists the edges as x0, y0, x1, y1, so a whole rectangle can be compared in one expectation and
// is printed in full when it differs.
std::vector<int32_t> Ints(const GRectBase<int32_t>& r) {
    return {r.mX0, r.mY0, r.mX1, r.mY1};
}

std::vector<int32_t> Ints(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

// An exclusion removes its stretch of the edge from a gap and leaves zero, one or more pieces.
// Only a real overlap cuts: an exclusion that begins exactly where the gap ends leaves it whole.
TEST(GOVCheckBleedEdgeTest, ExclusionsCutGapsAlongTheEdge) {
    struct Case {
        const char* name;
        int32_t side;
        std::vector<R> exclusions;
        R gap;
        // The pieces are listed from the far end of the walk back to its start. On the top edge,
        // 10 to 30 without 12 to 14 and 20 to 22 gives 22 to 30, then 14 to 20, then 10 to 12.
        std::vector<R> pieces;
    };
    const Case cases[] = {
        {"top, cut in the middle",
         3,
         {R(15, 0, 25, 5)},
         R(10, 0, 30, 5),
         {R(25, 0, 30, 5), R(10, 0, 15, 5)}},
        {"top, sharing only an end point",
         3,
         {R(30, 0, 40, 5)},
         R(10, 0, 30, 5),
         {R(10, 0, 30, 5)}},
        {"top, no exclusions", 3, {}, R(10, 0, 30, 5), {R(10, 0, 30, 5)}},
        {"top, covered wholly", 3, {R(0, 0, 50, 5)}, R(10, 0, 30, 5), {}},
        {"top, start cut away", 3, {R(0, 0, 20, 5)}, R(10, 0, 30, 5), {R(20, 0, 30, 5)}},
        {"top, end cut away", 3, {R(20, 0, 40, 5)}, R(10, 0, 30, 5), {R(10, 0, 20, 5)}},
        {"top, two exclusions",
         3,
         {R(12, 0, 14, 5), R(20, 0, 22, 5)},
         R(10, 0, 30, 5),
         {R(22, 0, 30, 5), R(14, 0, 20, 5), R(10, 0, 12, 5)}},
        // Along the bottom the walk runs leftwards: the gap's start is its x1.
        {"bottom, cut in the middle",
         1,
         {R(15, 0, 25, 5)},
         R(10, 0, 30, 5),
         {R(10, 0, 15, 5), R(25, 0, 30, 5)}},
        {"left, cut in the middle",
         0,
         {R(0, 15, 5, 25)},
         R(0, 10, 5, 30),
         {R(0, 25, 5, 30), R(0, 10, 5, 15)}},
        {"right, end cut away", 2, {R(0, 0, 5, 20)}, R(0, 10, 5, 30), {R(0, 20, 5, 30)}},
        {"top, an empty gap", 3, {R(50, 0, 60, 5)}, R(30, 0, 30, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<R> exclusions;
        for (const R& r : c.exclusions)
            exclusions.Append(r);
        GTable<R> pieces;
        // The pieces keep the gap's extent across the edge; only the coordinate along it is cut, x
        // for sides 1 and 3 and y for sides 0 and 2.
        GOVCheckBleed::SubtractAlongEdge(c.side, exclusions, c.gap, pieces);
        EXPECT_TRUE(Same(Rects(pieces), c.pieces));
    }
}

// Found places are reduced to intervals along the edge, and those that overlap or share an end
// point are joined. The result is in ascending order whatever the order of the input, even when a
// late interval bridges two earlier ones.
TEST(GOVCheckBleedEdgeTest, FoundPlacesMergeWhenTheyTouch) {
    struct Case {
        const char* name;
        std::vector<R> found;
        // 0 merges along x, 1 along y.
        int32_t axis;
        std::vector<R> areas;
    };
    const Case cases[] = {
        {"touching", {R(10, 0, 20, 1), R(20, 0, 30, 1)}, 0, {R(10, 100, 30, 110)}},
        {"apart",
         {R(10, 0, 20, 1), R(21, 0, 30, 1)},
         0,
         {R(10, 100, 20, 110), R(21, 100, 30, 110)}},
        {"unsorted, bridged by a third",
         {R(40, 0, 50, 1), R(10, 0, 20, 1), R(15, 0, 45, 1)},
         0,
         {R(10, 100, 50, 110)}},
        {"inserted before",
         {R(40, 0, 50, 1), R(10, 0, 20, 1)},
         0,
         {R(10, 100, 20, 110), R(40, 100, 50, 110)}},
        {"along y", {R(0, 5, 1, 8), R(0, 1, 1, 5)}, 1, {R(100, 1, 110, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<R> found;
        for (const R& r : c.found)
            found.Append(r);
        GTable<R> areas;
        // 100 and 110 replace the found rectangles' own extent across the edge. Thus x from 10 to
        // 20 and from 20 to 30 become the single area (10, 100, 30, 110), and on axis 1 the same
        // two numbers become the x range.
        GOVCheckBleed::MergeGapIntervals(found, 100, 110, c.axis, areas);
        EXPECT_TRUE(Same(Rects(areas), c.areas));
    }
}

// Works through the pixel grid of a strip: its depth in steps plus one pixel further in, its
// length in segments, and the reference line that marks the trim edge without the corners.
TEST(GOVCheckBleedEdgeTest, StripsHaveTheDepthAndSegmentsOfTheirBoxes) {
    const double m = GOVCheckBleed::kDefaultMargin;
    // 595 wide and 842 high, so at one segment per point the segment counts can be read straight
    // from the box.
    const R trim(10, 10, 605, 852);
    const R bleed(10 - kMM3, 10 - kMM3, 605 + kMM3, 852 + kMM3);
    GOVCheckBleed::Strip strip;
    // Top: w = 8.5323, n = 18, 19 pixels deep; 595 segments of 1 point and 9 more per corner.
    ASSERT_TRUE(GOVCheckBleed::StripOf(3, bleed, trim, m, true, true, strip));
    EXPECT_EQ(strip.mHeight, 19);
    EXPECT_EQ(strip.mWidth, 595 + 9 + 9);
    // The distance from the bleed edge to the trim edge moved in by the margin, split into 18
    // steps; each step is one pixel of depth.
    const double step = (kMM3 + m) / 18;
    EXPECT_NEAR(step, 0.474, 0.001);
    // The nineteenth pixel lies one step inside the margin, so the 19 pixels of 0.474 points cover
    // about 9.006 points, from 851.50 to 860.50.
    EXPECT_NEAR(strip.mExtent.mY0, 852 - (m + step), 1e-9);
    EXPECT_NEAR(strip.mExtent.mY1, 852 + kMM3, 1e-9);
    // A corner adds whole segments: the overhang of 8.504 points is rounded up to 9, which takes
    // the strip slightly past the bleed box.
    EXPECT_NEAR(strip.mExtent.mX0, 10 - 9, 1e-9);
    EXPECT_NEAR(strip.mExtent.mX1, 605 + 9, 1e-9);
    // Row 0 is the outermost row on the top side, so the innermost is row 18. The columns run from
    // 9 to 604, leaving out the nine corner segments at either end.
    EXPECT_EQ(Ints(strip.mReferenceLine), (std::vector<int32_t>{9, 18, 613 - 9, 19}));
    // Without the corners the strip covers the trim edge alone.
    ASSERT_TRUE(GOVCheckBleed::StripOf(3, bleed, trim, m, false, false, strip));
    EXPECT_EQ(strip.mWidth, 595);
    // Left: 842 segments; the reference line is the column next to the page's inside.
    ASSERT_TRUE(GOVCheckBleed::StripOf(0, bleed, trim, m, true, false, strip));
    EXPECT_EQ(strip.mWidth, 19);
    EXPECT_EQ(strip.mHeight, 842 + 9);
    // Rows count from the top, and the one corner taken here is the lower one, so the trim edge
    // fills rows 0 to 841 and the corner's nine rows follow.
    EXPECT_EQ(Ints(strip.mReferenceLine), (std::vector<int32_t>{18, 0, 19, 842}));
    EXPECT_NEAR(strip.mExtent.mY0, 10 - 9, 1e-9);
    EXPECT_NEAR(strip.mExtent.mY1, 852, 1e-9);

    // A bleed box equal to the trim box: the left strip is still looked at, 3 pixels deep.
    ASSERT_TRUE(GOVCheckBleed::StripOf(0, trim, trim, m, true, true, strip));
    // The depth does not fall below two steps, which with the extra pixel makes 3. Both corners
    // are asked for, yet the height stays 842 because the bleed box has no overhang there.
    EXPECT_EQ(strip.mWidth, 3);
    EXPECT_EQ(strip.mHeight, 842);
    // A bleed box inside the trim edge moved in: nothing to look at.
    EXPECT_FALSE(GOVCheckBleed::StripOf(0, R(20, 10, 605, 852), trim, m, true, true, strip));
    // Here the bleed box ends 1 point inside the top trim edge, further than the small default
    // margin, so no strip results.
    EXPECT_FALSE(GOVCheckBleed::StripOf(3, R(10, 10, 605, 851), trim, m, true, true, strip));

    // An edge over 1684 points long has exactly 1684 segments.
    const R wide(10, 10, 2010, 500);
    ASSERT_TRUE(
        GOVCheckBleed::StripOf(3, R(10, 10, 2010, 500 + kMM3), wide, m, false, false, strip));
    EXPECT_EQ(strip.mWidth, 1684);
    // A depth over 18 points takes 36 steps.
    ASSERT_TRUE(GOVCheckBleed::StripOf(2, R(10, 10, 645, 852), trim, m, false, false, strip));
    // The bleed box ends 40 points beyond the trim edge, and 36 steps plus the inner pixel make
    // 37.
    EXPECT_EQ(strip.mWidth, 37);
}

// A separate dictionary per record matters here, because the tests check which tags are absent as
// well as which are present.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

// The version list depends on one setting: any sensitivity kept in its own tag needs version 2,
// while full sensitivity can be written as version 1 alone.
TEST(GOVCheckBleedRecordTest, SensitivityDecidesTheVersionsWritten) {
    const GADoc doc(GAMakeInMemoryDocument());
    GOVCheckBleed check;
    // These settings differ from the defaults, so reading them back shows that they passed through
    // the record; the sensitivity and the white tolerance are left at theirs.
    check.SetSide(GOVCheckBleed::kRight, false);
    check.SetMargin(GOVCheckBleed::kTop, 2.5);
    check.SetMinSize(4);
    check.SetMirrorMargins(true);
    {
        const GOTaggedRecord record = NewRecord(doc);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(Ints(versions), (std::vector<int32_t>{1, 2}));
        GOVCheckBleed back;
        ASSERT_TRUE(back.ReadSettings(record));
        EXPECT_FALSE(back.GetSide(GOVCheckBleed::kRight));
        // A side that was not switched off, to show that each side is stored separately.
        EXPECT_TRUE(back.GetSide(GOVCheckBleed::kLeft));
        EXPECT_DOUBLE_EQ(back.GetMargin(GOVCheckBleed::kTop), 2.5);
        EXPECT_DOUBLE_EQ(back.GetMinSize(), 4);
        EXPECT_TRUE(back.GetMirrorMargins());
        EXPECT_DOUBLE_EQ(back.GetSensitivity(), 0.3);
        EXPECT_DOUBLE_EQ(back.GetWhiteTolerance(), 0.1);
    }
    {
        // 100 percent: no tag 12, versions [1], read back as 1.0.
        check.SetSensitivity(1.0);
        // The earlier record already holds the sensitivity tag, so the test for its absence needs
        // a new one.
        const GOTaggedRecord record = NewRecord(doc);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(Ints(versions), (std::vector<int32_t>{1}));
        EXPECT_FALSE(record.Has(GOVCheckBleed::kSensitivityTag));
        GOVCheckBleed back;
        back.ReadSettings(record);
        // A new check starts at 0.3, so 1.0 can only come from the read, which resets the
        // sensitivity before it looks at the versions.
        EXPECT_DOUBLE_EQ(back.GetSensitivity(), 1.0);
    }
}

// The record holds a version list and nothing else, which separates two sources of a value: a tag
// that is read but absent gives false or 0, and a tag that is not read leaves the reset value.
TEST(GOVCheckBleedRecordTest, AbsentTagsReadAsFalseOrZero) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        std::vector<int32_t> versions;
        // Whether the list lets the check read its version 1 tags; most expectations below follow
        // from this one flag.
        bool sidesRead;
        double sensitivity;
    };
    // Version 1 keeps the reset sensitivity; version 2 reads the absent tag 12 as 0; a version
    // list above the check's own reads nothing and keeps every reset value.
    const Case cases[] = {{"version 1", {1}, true, 1.0},
                          {"version 2", {1, 2}, true, 0},
                          {"version 3 only", {3}, false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOTaggedRecord record = NewRecord(doc);
        GTable<int32_t> versions;
        for (int32_t v : c.versions)
            versions.Append(v);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        GOVCheckBleed back;
        // The expected minimum size is 0 in every case, even where no tag is read, so the 7 has to
        // be cleared by the reset.
        back.SetMinSize(7);
        back.ReadSettings(record);
        // The reset value is true and an absent tag reads as false, so the result is the opposite
        // of the flag.
        EXPECT_EQ(back.GetSide(GOVCheckBleed::kLeft), !c.sidesRead);
        EXPECT_EQ(back.GetLocked(), !c.sidesRead);
        EXPECT_DOUBLE_EQ(back.GetMargin(GOVCheckBleed::kLeft),
                         c.sidesRead ? 0 : GOVCheckBleed::kDefaultMargin);
        EXPECT_DOUBLE_EQ(back.GetWhiteTolerance(), c.sidesRead ? 0 : 0.1);
        EXPECT_DOUBLE_EQ(back.GetMinSize(), 0);
        EXPECT_DOUBLE_EQ(back.GetSensitivity(), c.sensitivity);
    }
}

TEST(GOVCheckBleedRecordTest, PercentagesArePublishedTimesAHundred) {
    GOVCheckBleed check;
    const double* tolerance = GetValueAs<double>(check.GetSetting(GBuffer("WhiteTolerance")).Get());
    const double* sensitivity =
        GetValueAs<double>(check.GetSetting(GBuffer("DetectionSensitivity")).Get());
    // Both pointers are dereferenced next, so a setting that is missing or not a double has to
    // stop the test here.
    ASSERT_TRUE(tolerance && sensitivity);
    EXPECT_DOUBLE_EQ(*tolerance, 10);
    EXPECT_DOUBLE_EQ(*sensitivity, 30);
    check.SetSetting(GBuffer("WhiteTolerance"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(25)));
    // A value of another type keeps the setting.
    check.SetSetting(GBuffer("MinSize"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    check.LoadSettings();
    EXPECT_DOUBLE_EQ(check.GetWhiteTolerance(), 0.25);
    // The integer 3 given for this setting is not a double, so the minimum size stays at 0.
    EXPECT_DOUBLE_EQ(check.GetMinSize(), 0);

    GString why;
    // One side switched on is enough to pass; the loop below turns off all four to reach the
    // failure.
    EXPECT_TRUE(check.Validate(why));
    for (int32_t side = 0; side < 4; ++side)
        check.SetSide(side, false);
    EXPECT_FALSE(check.Validate(why));
    // The placeholder for the line number is still in the text, so filling it in is left to the
    // caller.
    EXPECT_TRUE(why == GString("Line %1: No page sides selected"));
}

// A host's bleed hook for the tests: notes every strip it is shown and reports as missing the
// places along the edge where the strip's outermost pixel is within the white tolerance of
// white.
class WhiteEdgeHook : public GOVComputerVisionCheckBleedSupport {
public:
    // What one call was given, copied, so that a test can compare it after the run when the strip
    // itself is gone.
    struct Call {
        int32_t side;
        GRectBase<int32_t> pixels;
        GRectBase<int32_t> referenceLine;
        double whiteTolerance;
        double sensitivity;
    };
    // The list belongs to the test and is only pointed to, so it must outlive the run that fills
    // it.
    explicit WhiteEdgeHook(std::vector<Call>* calls) : mCalls(calls) {}
    bool IsAvailable() const override { return true; }
    void CheckBleed(GInStream& preview, const GRectBase<int32_t>& pixels,
                    const GRectBase<int32_t>& line, int32_t side, double whiteTolerance,
                    double sensitivity, GTable<GRectBase<int32_t>>& gaps,
                    GTable<GRectBase<int32_t>>&) override {
        // Noted before the pixels are read, so a strip that delivers too few bytes still appears
        // among the calls.
        mCalls->push_back({side, pixels, line, whiteTolerance, sensitivity});
        // The far corner serves as the size, which holds because the strips' pixel rectangles
        // start at 0, 0, as the run tests confirm.
        const int32_t w = pixels.mX1;
        const int32_t h = pixels.mY1;
        GBuffer bytes;
        // One grey byte per pixel, row after row from the top. Reading the whole strip also makes
        // the check render it.
        preview.Read(bytes, w * h);
        if (bytes.Length() < w * h)
            return;
        const bool alongY = side == 0 || side == 2;
        const int32_t count = alongY ? h : w;
        int32_t runStart = -1;
        // Goes one step past the last pixel, where white stays false, so a run of white that
        // reaches the end of the strip is closed as well.
        for (int32_t k = 0; k <= count; ++k) {
            bool white = false;
            if (k < count) {
                // The outermost pixel is in column 0 on the left and in the last column on the
                // right; for the top it is in row 0 and for the bottom in the last row.
                const int32_t x = alongY ? (side == 0 ? 0 : w - 1) : k;
                const int32_t y = alongY ? k : (side == 3 ? 0 : h - 1);
                const int value = static_cast<unsigned char>(bytes.Data()[y * w + x]);
                // With a tolerance of 0.1 the limit is 229.5, so grey values from 230 up count as
                // white.
                white = value >= 255 * (1 - whiteTolerance);
            }
            if (white && runStart < 0)
                runStart = k;
            if (!white && runStart >= 0) {
                // The gap spans the strip's full depth although only its outermost pixel was
                // tested. Its end is exclusive: a top strip of 613 by 19 pixels that is white
                // throughout gives (0, 0, 613, 19).
                gaps.Append(alongY ? GRectBase<int32_t>(0, runStart, w, k)
                                   : GRectBase<int32_t>(runStart, 0, k, h));
                runStart = -1;
            }
        }
    }

private:
    std::vector<Call>* mCalls;
};

// Runs the check over fixture files with the library started around each test. A test that wants a
// hook installs it in its body, after the startup here, and the shutdown follows at the end.
class CheckBleedRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_bleed_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        // Started before the base class sets up its run, and shut down in TearDown only after the
        // base has finished, so the base never works without the library.
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    // The boxes of the kind ("TrimBox", "BleedBox") pdfinfo reads, page by page.
    static std::vector<std::vector<double>> Boxes(const std::string& file,
                                                  const std::string& kind) {
        std::string output;
        // Naming a last page makes pdfinfo print the boxes page by page, each line beginning with
        // the page number; without a page range it prints one set only.
        EXPECT_EQ(shellcommand::RunCommand("pdfinfo -box -l 99 '" + file + "' 2>&1", &output), 0);
        std::vector<std::vector<double>> boxes;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find(kind + ":") == std::string::npos)
                continue;
            // The page number stands before the colon, so cutting there leaves just the four
            // coordinates.
            std::istringstream words(line.substr(line.find(':') + 1));
            std::vector<double> box(4);
            words >> box[0] >> box[1] >> box[2] >> box[3];
            boxes.push_back(box);
        }
        return boxes;
    }

    // The check passed in only supplies the settings. The one returned is found in the caller's
    // entries, so those entries must be kept while it is used.
    GOVCheckBleed* RunCheck(const GOVCheckBleed& check, GODocument& document, Entries& entries) {
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        return runlistfixture::EntryOf<GOVCheckBleed>(entries);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CheckBleedRunTest::sFolder;

// With no hook installed the strips can't be judged. The run says so once for the document, and
// both pages stay without findings.
TEST_F(CheckBleedRunTest, WithoutTheHookTheDocumentIsReportedOnceAndNoPage) {
    GODocument document(pikepdffixtures::PathOf(Fixture("bleed.pdf")));
    GOVCheckBleed check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    GOVCheckBleed* run = RunCheck(check, document, entries);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(Instances(document, run->GetNoHookConfiguration()), 1);
    EXPECT_EQ(PageInstances(document, run->GetFindingConfiguration()), (std::vector<int>{0, 0}));
    // The two messages have different numbers, so a missing hook can't be taken for missing bleed.
    EXPECT_EQ(run->GetNoHookConfiguration()->GetContext()->GetMessageID(), 4312251);
    EXPECT_EQ(run->GetFindingConfiguration()->GetContext()->GetMessageID(), 4312250);
}

// White lies around the artwork on all sides here, so the hook reports a gap on every strip; even
// so, four gaps on a page must end in one finding.
TEST_F(CheckBleedRunTest, WhiteBleedIsReportedOncePerPageWithTheStripsItSaw) {
    const std::vector<std::vector<double>> trims = Boxes(Fixture("bleed.pdf"), "TrimBox");
    const std::vector<std::vector<double>> bleeds = Boxes(Fixture("bleed.pdf"), "BleedBox");
    ASSERT_EQ(trims.size(), 2u);
    ASSERT_EQ(bleeds.size(), 2u);
    // pdfinfo gives two decimals: the bleed is 3 mm beyond the trim box on every side.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(trims[0][k] - bleeds[0][k], kMM3, 0.01);
        EXPECT_NEAR(bleeds[0][k + 2] - trims[0][k + 2], kMM3, 0.01);
    }
    // Ties the fixture to the 595 segments that the expected strip widths below are built from.
    EXPECT_NEAR(trims[0][2] - trims[0][0], 595, 0.01);

    std::vector<WhiteEdgeHook::Call> calls;
    // Installed before the run, because the check looks for a hook while it runs.
    GOVComputerVisionCheckBleedSupport::SetInstance(new WhiteEdgeHook(&calls));
    GODocument document(pikepdffixtures::PathOf(Fixture("bleed.pdf")));
    GOVCheckBleed check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    GOVCheckBleed* run = RunCheck(check, document, entries);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(Instances(document, run->GetNoHookConfiguration()), 0);
    EXPECT_EQ(PageInstances(document, run->GetFindingConfiguration()), (std::vector<int>{1, 1}));
    // Top, right, bottom, left on each page, with the fractions handed on.
    ASSERT_EQ(calls.size(), 8u);
    // The order in which the sides are visited: top, right, bottom, left. Taking the index modulo
    // 4 applies it to both pages.
    const int32_t order[] = {3, 2, 1, 0};
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].side, order[i % 4]);
        EXPECT_DOUBLE_EQ(calls[i].whiteTolerance, 0.1);
        EXPECT_DOUBLE_EQ(calls[i].sensitivity, 0.3);
    }
    // 595 segments for the trim edge and 9 for each corner.
    EXPECT_EQ(Ints(calls[0].pixels), (std::vector<int32_t>{0, 0, 613, 19}));
    // 842 segments and two corners of 9. The depth of 19 is the width here, because a left strip
    // stands upright.
    EXPECT_EQ(Ints(calls[3].pixels), (std::vector<int32_t>{0, 0, 19, 860}));
    // The last page's areas: one per side, in page space, reaching the bleed box.
    const std::vector<R> areas = Rects(run->GetAreas());
    // The check keeps only the areas of the page it handled last, so these four belong to page 2
    // and not to both pages.
    ASSERT_EQ(areas.size(), 4u);
    // The areas follow the order of the sides, so the first is the top one, ending at about
    // 860.504, and the fourth is the left one, starting at about 1.496.
    EXPECT_NEAR(areas[0].mY1, 852 + kMM3, 1e-6);
    EXPECT_NEAR(areas[3].mX0, 10 - kMM3, 1e-6);
}

// The page is dark up to its edge, so the outermost pixels aren't white and the hook has nothing
// to report. The hook is still called for each side, which shows that the absence of a finding
// comes from the pixels and not from skipped strips.
TEST_F(CheckBleedRunTest, ArtworkReachingTheBleedBoxIsNotReported) {
    std::vector<WhiteEdgeHook::Call> calls;
    GOVComputerVisionCheckBleedSupport::SetInstance(new WhiteEdgeHook(&calls));
    GODocument document(pikepdffixtures::PathOf(Fixture("no_bleed.pdf")));
    GOVCheckBleed check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    GOVCheckBleed* run = RunCheck(check, document, entries);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(PageInstances(document, run->GetFindingConfiguration()), (std::vector<int>{0}));
    // Every side is still looked at, 3 pixels deep.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(Ints(calls[3].pixels), (std::vector<int32_t>{0, 0, 3, 842}));
    // With the bleed box equal to the trim box there are no corners to add, so the width is the
    // bare 595.
    EXPECT_EQ(Ints(calls[0].pixels), (std::vector<int32_t>{0, 0, 595, 3}));
}

// With mirrored margins a setting for the left side applies to the left on page 1 and to the right
// on page 2. Switching off the left therefore removes a different strip on each page.
TEST_F(CheckBleedRunTest, MirrorMarginsFollowThePageParity) {
    std::vector<WhiteEdgeHook::Call> calls;
    GOVComputerVisionCheckBleedSupport::SetInstance(new WhiteEdgeHook(&calls));
    GODocument document(pikepdffixtures::PathOf(Fixture("bleed.pdf")));
    GOVCheckBleed check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.SetMirrorMargins(true);
    check.SetSide(GOVCheckBleed::kLeft, false);
    Entries entries;
    ASSERT_NE(RunCheck(check, document, entries), nullptr);
    // Page 1: top, right, bottom; page 2: top, bottom, left (right and left exchanged).
    ASSERT_EQ(calls.size(), 6u);
    // Three strips for each page; the sides skipped are 0 on page 1 and 2 on page 2.
    const int32_t sides[] = {3, 2, 1, 3, 1, 0};
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].side, sides[i]) << i;
    // Page 1: the top and bottom strips leave out the left corners (9 segments fewer), so the
    // top reference line starts at pixel 0; page 2 leaves out the right corners.
    EXPECT_EQ(calls[0].pixels.mX1, 595 + 9);
    // Without a left corner the trim edge begins at column 0 and the nine corner columns follow
    // from 595 on.
    EXPECT_EQ(Ints(calls[0].referenceLine), (std::vector<int32_t>{0, 18, 595, 19}));
    EXPECT_EQ(calls[2].pixels.mX1, 595 + 9);
    EXPECT_EQ(calls[3].pixels.mX1, 595 + 9);
    // On page 2 the left corner is kept, so the trim edge is moved nine columns to the right, from
    // 9 to 604.
    EXPECT_EQ(Ints(calls[3].referenceLine), (std::vector<int32_t>{9, 18, 604, 19}));
}

// Answers fixed pixel gaps along the left edge and nothing elsewhere.
class LeftGapsHook : public GOVComputerVisionCheckBleedSupport {
public:
    // Answers without reading the strip, so the outcome depends on the given rectangles and not on
    // what the page shows.
    explicit LeftGapsHook(std::vector<GRectBase<int32_t>> gaps) : mGaps(std::move(gaps)) {}
    bool IsAvailable() const override { return true; }
    void CheckBleed(GInStream&, const GRectBase<int32_t>&, const GRectBase<int32_t>&, int32_t side,
                    double, double, GTable<GRectBase<int32_t>>& gaps,
                    GTable<GRectBase<int32_t>>&) override {
        // The other three sides get no gaps, so each area counted afterwards comes from the left
        // edge.
        if (side == 0)
            for (const GRectBase<int32_t>& gap : mGaps)
                gaps.Append(gap);
    }

private:
    std::vector<GRectBase<int32_t>> mGaps;
};

// A place is kept when either its width or its height reaches the minimum, and places that touch
// are joined into one area. The page gets at most one finding, however many areas remain.
TEST_F(CheckBleedRunTest, MinSizeKeepsPlacesWideOrHighEnough) {
    // Along the left strip a pixel is about 0.474 points across and 1 point along: 19 x 1
    // pixels are 9 points wide and stay with MinSize 2; 2 x 1 pixels (0.95 x 1 points) go.
    struct Case {
        const char* name;
        std::vector<GRectBase<int32_t>> gaps;
        int pageFindings;
        size_t areas;
    };
    const Case cases[] = {{"wide enough", {{0, 100, 19, 101}}, 1, 1},
                          {"too small", {{0, 100, 2, 101}}, 0, 0},
                          {"three points high", {{0, 100, 2, 103}}, 1, 1},
                          {"two touching, one apart",
                           {{0, 100, 19, 101}, {0, 101, 19, 102}, {0, 200, 19, 201}},
                           1,
                           2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case installs its own hook before its run, taking the place of the one from the
        // case before.
        GOVComputerVisionCheckBleedSupport::SetInstance(new LeftGapsHook(c.gaps));
        GODocument document(pikepdffixtures::PathOf(Fixture("no_bleed.pdf")));
        GOVCheckBleed check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        // In points, not pixels. A gap of 2 by 1 pixels measures less than 2 points both ways and
        // is dropped, while one three rows high passes by its height of 3 points.
        check.SetMinSize(2);
        check.SetSide(GOVCheckBleed::kLeft, true);
        // A left strip of the fixture page with bleed: the trim box equals the bleed box, so
        // the strip is 3 pixels deep; widen it by a margin of 8.5 points.
        check.SetMargin(GOVCheckBleed::kLeft, 8.5);
        Entries entries;
        GOVCheckBleed* run = RunCheck(check, document, entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(PageInstances(document, run->GetFindingConfiguration()),
                  (std::vector<int>{c.pageFindings}));
        // In the last case rows 100 to 102 join into one area and row 200 stays apart, which makes
        // two areas under a single page finding.
        EXPECT_EQ(run->GetAreas().GetCount(), int32_t(c.areas));
    }
}

} // namespace govcheckbleedtest
