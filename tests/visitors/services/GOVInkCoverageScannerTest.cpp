// The ink-coverage scanner over rows given by the test: whole-percentage comparisons, empty and
// additive values, pixel and window scans, per-ink and total values, rows that cannot be read,
// and the grouping of hit rectangles into regions; the channel selections of image spaces and
// the colours of the coverage highlighting.
#include "visitors/services/GOVInkCoverageScanner.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVCheckInkCoverageHighlighting.h"
#include "visitors/services/GOVImageInksRowIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace govinkcoveragescannertest {

using Rect = GOVInkCoverageScanner::Rect;
using Rows = std::vector<std::vector<double>>;

// Rows of values given by the test; a row of another length than the others stands for a row
// that the source delivers damaged.
class TableRows : public GOVImageInksRowIterator {
public:
    // Drives the ink-coverage scanner with small tables of numbers, so that each rule can be
    // checked without an image. A Source holds the values and a Scan the condition; InitScanner
    // joins them by wrapping the values in TableRows iterators, from which the scanner pulls its
    // rows. FindAll runs a scan and copies the regions out, and Text turns them into a string that
    // the case tables can spell out. The remaining tests call the region grouping, the channel
    // selection and the highlight colours directly.
    TableRows(Rows rows, int32_t width, const GOInkChannelSelection& selection)
        : GOVImageInksRowIterator(selection), mRows(std::move(rows)), mWidth(width) {}
    // Delivers a stored row at whatever length it has and still returns true, so a damaged row
    // shows only by its value count. False comes solely after the last stored row, with the table
    // left empty.
    bool NextRow(GTable<double>& row) override {
        row.RemoveAll();
        if (mNext >= mRows.size())
            return false;
        for (double v : mRows[mNext++])
            row.Append(v);
        return true;
    }
    // The width in pixels as given by the test, not measured from the rows: it stays 4 when a row
    // lost a value, and also when a row holds 8 values for two inks.
    int32_t RowLength() const override { return mWidth; }
    void Rewind() override { mNext = 0; }

private:
    Rows mRows;
    int32_t mWidth;
    size_t mNext = 0;
};

// The default mode 2 is the one ImageSpacesChooseTheirInkChannels expects for the CMYK and gray
// spaces. The mask counts every channel.
GOInkChannelSelection Selection(int32_t channels, bool sum, int32_t mode = 2) {
    GOInkChannelSelection selection;
    selection.mChannelCount = channels;
    selection.mMode = mode;
    selection.mSum = sum;
    selection.mMask.assign(size_t(channels), true);
    return selection;
}

// The width counts pixels, so a row holds width times valuesPerPixel numbers, with the values of
// one pixel side by side.
struct Source {
    Rows rows;
    int32_t width;
    int32_t valuesPerPixel;
};

// A width x height image of one value per pixel, 0 but where the rectangles (x0 y0 x1 y1,
// exclusive ends) give the value.
Source Blank(int32_t width, int32_t height) {
    return Source{Rows(size_t(height), std::vector<double>(size_t(width), 0.0)), width, 1};
}

// Uses x directly as the index into the row, so it suits only sources of one value per pixel, and
// the rectangle must lie inside the source because nothing is clipped.
void Paint(Source& source, const Rect& r, double value) {
    for (int32_t y = r.mY0; y < r.mY1; ++y)
        for (int32_t x = r.mX0; x < r.mX1; ++x)
            source.rows[size_t(y)][size_t(x)] = value;
}

// The condition a value must meet. As the cases below show, comparison 1 is under, 2 at most, 3
// equal, 4 not equal, 5 at least and 6 over; 7 is not known and passes nothing. The case tables
// fill the members by position, so their order matters.
struct Scan {
    int32_t comparison;
    double percent;
    bool ignoreEmpty = false;
    bool additive = false;
};

void InitScanner(GOVInkCoverageScanner& scanner, const Source& source, const Scan& scan,
                 int32_t mode = 2) {
    // One value per pixel stands for a total that is already summed; with several values the
    // scanner has to test each ink by itself.
    const bool sum = source.valuesPerPixel == 1;
    const GOInkChannelSelection selection = Selection(source.valuesPerPixel, sum, mode);
    // The scanner takes ownership of two iterators. Each has its own copy of the rows and its own
    // position, so reading through one does not move the other, and later changes to the source do
    // not reach the scanner.
    scanner.Init(std::make_unique<TableRows>(source.rows, source.width, selection),
                 std::make_unique<TableRows>(source.rows, source.width, selection), source.width,
                 int32_t(source.rows.size()), scan.comparison, scan.percent, 0, scan.ignoreEmpty,
                 scan.additive);
}

std::vector<std::vector<Rect>> FindAll(const Source& source, const Scan& scan, int32_t w,
                                       int32_t h) {
    GOVInkCoverageScanner scanner;
    InitScanner(scanner, source, scan);
    GTable<GOVInkCoverageScanner::Region> regions;
    scanner.FindAll(w, h, regions);
    std::vector<std::vector<Rect>> out;
    for (int32_t i = 0; i < regions.GetCount(); ++i) {
        out.emplace_back();
        for (int32_t j = 0; j < regions[i].GetCount(); ++j)
            out.back().push_back(regions[i][j]);
    }
    return out;
}

// Writes each region in braces and each rectangle as x0 y0 x1 y1 in parentheses, keeping the
// scanner's order; no regions give an empty string. The expected strings therefore also fix the
// order of regions and rectangles.
std::string Text(const std::vector<std::vector<Rect>>& regions) {
    std::string text;
    for (const auto& region : regions) {
        text += "{";
        for (const Rect& r : region)
            text += "(" + std::to_string(r.mX0) + " " + std::to_string(r.mY0) + " " +
                    std::to_string(r.mX1) + " " + std::to_string(r.mY1) + ")";
        text += "}";
    }
    return text;
}

TEST(GOVInkCoverageScannerTest, ValuesCompareAsWholePercentages) {
    // Values are rounded to whole percentages before the comparison: 3.00004 is 300.004 %, becomes
    // 300 and is not over 300, while 0.996 becomes 100 and equals it. Additive values are inverted
    // first, so 1.0 means no ink and 0.0 means 100 %.
    const struct {
        const char* name;
        Scan scan;
        double value;
        bool passes;
    } cases[] = {
        {"4.6 % rounds to 5", {5, 5}, 0.046, true},
        {"4.4 % rounds to 4", {5, 5}, 0.044, false},
        {"4.5 % rounds up", {5, 5}, 0.045, true},
        {"over 300: 310 %", {6, 300}, 3.10, true},
        {"over 300: 300.004 %", {6, 300}, 3.00004, false},
        {"under 10: 5 %", {1, 10}, 0.05, true},
        {"under 10: 10 %", {1, 10}, 0.10, false},
        {"equal", {3, 100}, 0.996, true},
        {"not equal", {4, 100}, 1.0, false},
        {"at most", {2, 50}, 0.504, true},
        {"unknown operator", {7, 5}, 0.5, false},
        {"blank paper under 10", {1, 10}, 0.0, true},
        {"blank paper ignored", {1, 10, true}, 0.0, false},
        {"a tint is not empty", {1, 10, true}, 0.05, true},
        {"white gray has no ink", {5, 5, false, true}, 1.0, false},
        {"black gray is full ink", {5, 100, false, true}, 0.0, true},
        {"white gray ignored as empty", {1, 10, true, true}, 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVInkCoverageScanner scanner;
        Source source = Blank(1, 1);
        InitScanner(scanner, source, c.scan);
        EXPECT_EQ(scanner.Passes(c.value), c.passes);
        source.rows[0][0] = c.value;
        // The scanner is initialised again because its iterators copied the source while it was
        // still blank. The scan of a single pixel must give the same answer as Passes.
        InitScanner(scanner, source, c.scan);
        EXPECT_EQ(scanner.FindFirst(1, 1), c.passes);
    }
}

TEST(GOVInkCoverageScannerTest, WindowsAverageTheirPixelsWhereTheyLieInside) {
    // A 10 x 10 source, one pixel of 0.5 at (7, 2), a 2 x 3 block of 1.0 at (0, 7).
    Source source = Blank(10, 10);
    Paint(source, Rect(7, 2, 8, 3), 0.5);
    Paint(source, Rect(0, 7, 2, 10), 1.0);
    // Coordinates are windows' outer bounds, so regions can exceed the paint: the pixel at (7, 2)
    // lies in windows starting at x 5 to 7 and y 0 to 2, which together cover 5 0 10 5. At 30 %
    // the windows at (0, 7) and (1, 7) share their rows and merge into 0 7 4 10, while the one at
    // (0, 6) spans other rows and stays a rectangle of its own. A window larger than the source
    // has no position at all, so even "at least 0 %" finds nothing.
    const struct {
        const char* name;
        Scan scan;
        int32_t w;
        int32_t h;
        const char* regions;
    } cases[] = {
        {"pixels over 40", {6, 40}, 1, 1, "{(7 2 8 3)}{(0 7 2 10)}"},
        // 0.5 / 9 is 5.6 %: every 3 x 3 window holding the pixel passes; the windows holding
        // block pixels hold 11 % or more.
        {"3 x 3 windows at 5 %", {5, 5}, 3, 3, "{(5 0 10 5)}{(0 5 4 10)}"},
        {"3 x 3 windows at 7 %", {5, 7}, 3, 3, "{(0 5 4 10)}"},
        // 4 / 9 and 6 / 9 of the block in the windows at (0, 6) and (0, 7), 3 / 9 at (1, 7).
        {"3 x 3 windows at 30 %", {5, 30}, 3, 3, "{(0 6 3 9)(0 7 4 10)}"},
        {"oblong windows full", {5, 100}, 2, 3, "{(0 7 2 10)}"},
        {"window wider than the source", {5, 0}, 11, 1, ""},
        {"window taller than the source", {5, 0}, 1, 11, ""},
        {"blank paper ignored", {1, 1, true}, 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FindAll(source, c.scan, c.w, c.h)), c.regions);
    }
    // Without ignoring blank paper, every other pixel is under 1 %.
    EXPECT_EQ(FindAll(source, {1, 1}, 1, 1).size(), 1u);
}

TEST(GOVInkCoverageScannerTest, EachInkIsTestedByItselfWhenThePixelHasSeveralValues) {
    // Two values per pixel: (0.03, 1.0) everywhere, (0.06, 0) in the middle 2 x 2.
    Source source{Rows(4, std::vector<double>(8, 0.0)), 4, 2};
    for (auto& row : source.rows)
        for (size_t x = 0; x < 4; ++x) {
            row[2 * x] = 0.03;
            row[2 * x + 1] = 1.0;
        }
    for (size_t y = 1; y < 3; ++y)
        for (size_t x = 1; x < 3; ++x) {
            source.rows[y][2 * x] = 0.06;
            source.rows[y][2 * x + 1] = 0.0;
        }
    // Over 50 % only the second ink of the outer pixels passes, so the region is a ring of four
    // rectangles around the hole. With 2 x 2 windows the first ink averages 6 % in the middle, but
    // about 4.5 % at the sides and 3.75 % at the corners, so "equal to 6" holds once. The second
    // ink averages 0 % in the middle and at least 50 % elsewhere.
    const struct {
        const char* name;
        Scan scan;
        int32_t side;
        const char* regions;
    } cases[] = {
        {"every pixel has an ink of 5 %", {5, 5}, 1, "{(0 0 4 4)}"},
        {"the ring over 50 %", {6, 50}, 1, "{(0 0 4 1)(0 1 1 3)(3 1 4 3)(0 3 4 4)}"},
        {"every window over 5 %", {5, 5}, 2, "{(0 0 4 4)}"},
        // The first ink averages 6 % only in the middle window.
        {"first ink alone", {3, 6}, 2, "{(1 1 3 3)}"},
        // The second ink is under 3 % only in the middle window.
        {"second ink alone", {1, 3}, 2, "{(1 1 3 3)}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FindAll(source, c.scan, c.side, c.side)), c.regions);
    }
}

TEST(GOVInkCoverageScannerTest, SelectionsWithoutChannelsFindNothing) {
    Source source = Blank(3, 3);
    Paint(source, Rect(0, 0, 3, 3), 1.0);
    GOVInkCoverageScanner scanner;
    // The source is full ink and would pass at once, so only the mode without channels can explain
    // that neither the pixel scan nor the window scan finds anything.
    InitScanner(scanner, source, {5, 5}, GOInkChannelSelection::kNoChannel);
    EXPECT_FALSE(scanner.FindFirst(1, 1));
    EXPECT_FALSE(scanner.FindFirst(2, 2));
    GOVInkCoverageScanner released;
    InitScanner(released, source, {5, 5});
    EXPECT_TRUE(released.FindFirst(2, 2));
    // The successful search just before shows that the scanner had something to find; after the
    // release it reports no hit instead of raising an error.
    released.Release();
    EXPECT_FALSE(released.FindFirst(2, 2));
}

TEST(GOVInkCoverageScannerTest, ARowThatCannotBeReadRaises2453) {
    // With shorten set, the row at index droppedRow loses its last value; otherwise the source is
    // cut to that many rows. Row 1 falls within the first 2 x 2 window, row 4 is reached only as
    // the windows move down, and the 1 x 1 case covers the pixel scan.
    const struct {
        const char* name;
        int32_t droppedRow;
        bool shorten;
        int32_t w;
        int32_t h;
    } cases[] = {
        {"short row in the first band", 1, true, 2, 2},
        {"short row further down", 4, true, 2, 2},
        {"missing rows", 3, false, 2, 2},
        {"short row in the pixel scan", 2, true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing passes, so every row is read.
        Source source = Blank(4, 6);
        if (c.shorten)
            source.rows[size_t(c.droppedRow)].pop_back();
        else
            source.rows.resize(size_t(c.droppedRow));
        GOVInkCoverageScanner scanner;
        const GOInkChannelSelection selection = Selection(1, true);
        // Init is called directly because InitScanner would pass the shortened row count as the
        // height. Here the scanner is told 6 rows whatever the source holds, so the missing ones
        // are asked for. "Over 100 %" never holds on blank paper, so no hit ends the scan early.
        scanner.Init(std::make_unique<TableRows>(source.rows, 4, selection),
                     std::make_unique<TableRows>(source.rows, 4, selection), 4, 6, 6, 100, 0, false,
                     false);
        try {
            scanner.FindFirst(c.w, c.h);
            // Reached only when FindFirst returns normally, which would mean the damaged rows went
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2453);
        }
    }
}

TEST(GOVInkCoverageScannerTest, TouchingRectanglesFormOneRegion) {
    // Regions join through chains: in the second case the outer rectangles do not touch, but 2 2 5
    // 3 meets one at (2, 2) and the other at (5, 2), so all three form one region. Rectangles with
    // the same left and right edges whose rows overlap are merged instead of listed: rows 0 to 2,
    // 1 to 3 and 2 to 5 become 1 0 4 5. A gap from x 2 to x 3 already separates.
    const struct {
        const char* name;
        std::vector<Rect> hits;
        const char* regions;
    } cases[] = {
        {"two apart", {Rect(0, 0, 2, 2), Rect(5, 0, 7, 2)}, "{(0 0 2 2)}{(5 0 7 2)}"},
        {"a third joins both",
         {Rect(0, 0, 2, 2), Rect(5, 0, 7, 2), Rect(2, 2, 5, 3)},
         "{(0 0 2 2)(2 2 5 3)(5 0 7 2)}"},
        // Closed intervals: a shared corner touches.
        {"corner", {Rect(0, 0, 2, 2), Rect(2, 2, 4, 4)}, "{(0 0 2 2)(2 2 4 4)}"},
        {"same edges grow", {Rect(1, 0, 4, 2), Rect(1, 1, 4, 3), Rect(1, 2, 4, 5)}, "{(1 0 4 5)}"},
        {"a gap of one", {Rect(0, 0, 2, 2), Rect(3, 0, 4, 2)}, "{(0 0 2 2)}{(3 0 4 2)}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<Rect> hits;
        for (const Rect& r : c.hits)
            hits.Append(r);
        GTable<GOVInkCoverageScanner::Region> regions;
        GOVInkCoverageScanner::GroupHitRectangles(hits, regions);
        std::vector<std::vector<Rect>> out;
        for (int32_t i = 0; i < regions.GetCount(); ++i) {
            out.emplace_back();
            for (int32_t j = 0; j < regions[i].GetCount(); ++j)
                out.back().push_back(regions[i][j]);
        }
        EXPECT_EQ(Text(out), c.regions);
    }
}

TEST(GOVInkCoverageScannerTest, ImageSpacesChooseTheirInkChannels) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    ASSERT_NE(factory, nullptr);
    // RGB and a null colour space both give zero channels and mode 0, so an image without a usable
    // ink space is a normal result here and not an error. Gray alone is additive.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        int32_t channels;
        int32_t mode;
        bool additive;
    } cases[] = {
        {"CMYK", factory->GetDeviceCMYKSpace(), 4, 2, false},
        {"gray", factory->GetDeviceGraySpace(), 1, 2, true},
        {"RGB", factory->GetDeviceRGBSpace(), 0, 0, false},
        {"none", nullptr, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOInkChannelSelection selection;
        // Set to the wrong answer beforehand, so a selection that leaves the flag untouched fails
        // the check, also for the null space.
        bool additive = !c.additive;
        SelectImageInkChannels(c.space, selection, additive);
        EXPECT_EQ(selection.mChannelCount, c.channels);
        EXPECT_EQ(selection.mMode, c.mode);
        EXPECT_EQ(additive, c.additive);
        EXPECT_TRUE(selection.mSum);
    }
}

TEST(GOVInkCoverageScannerTest, HighlightColoursRunFromYellowThroughRedToMagenta) {
    // From 0 to 50 points of excess green falls from 255 to 0: 25 is half way and gives 127, the
    // fraction being cut off. From 50 up to the reference blue rises: 175 is half way between 50
    // and 300, again 127. At or beyond the reference the colour stays magenta, also when the
    // reference is below 50, as with 60 of 40. A negative excess gives black.
    const struct {
        double excess;
        double reference;
        int r, g, b;
    } cases[] = {
        {-1, 300, 0, 0, 0},      {0, 300, 255, 255, 0},   {25, 300, 255, 127, 0},
        {50, 300, 255, 0, 0},    {175, 300, 255, 0, 127}, {300, 300, 255, 0, 255},
        {301, 300, 255, 0, 255}, {60, 40, 255, 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.excess) + " of " + std::to_string(c.reference));
        // No case expects a component of 1, so one that ExcessColor fails to write is noticed,
        // including in the black case.
        uint8_t rgb[3] = {1, 1, 1};
        GOVCheckInkCoverageHighlighting::ExcessColor(c.excess, c.reference, rgb);
        EXPECT_EQ(int(rgb[0]), c.r);
        EXPECT_EQ(int(rgb[1]), c.g);
        EXPECT_EQ(int(rgb[2]), c.b);
    }
}

} // namespace govinkcoveragescannertest
