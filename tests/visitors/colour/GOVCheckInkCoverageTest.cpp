// The page ink-coverage check and the scanner under it over pikepdf pages: the windows the
// scanner finds against a model over Ghostscript's tiffsep plates (within one pixel), page
// averages of each ink against Ghostscript's ink_cov and inkcov devices, the check through an
// action list's run list (coarse pass and confirmation, totals and single inks, paper white,
// page boxes, report modes), its highlighting view and its stored record.
#include "visitors/colour/GOVCheckInkCoverage.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueViewingMode.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/GhostscriptInkCoverage.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVImageInksRowIteratorForRenderedImage.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govcheckinkcoveragetest {

using Mask = std::vector<std::string>;

// Defaults of the check as most cases use them. In the cases below compare 6 means over the
// reference, 5 at least and 1 under; option 1 tests the total of the inks and 0 each ink by
// itself; box 4 is the trim box. The order of the fields matters, because TheStoredRecord fills
// the struct by position.
struct Settings {
    int32_t reference = 300;
    int32_t compare = 6;
    double side = 0;
    int32_t box = 4;
    int32_t option = 1;
    bool ignore = false;
};

// Whether every pixel set in one mask has a set pixel of the other within one pixel.
bool WithinOnePixel(const Mask& a, const Mask& b, std::string& where) {
    // Masks of different heights fail at once and leave `where` empty. Row widths are not
    // compared; the bounds in the loops below keep each lookup inside its own row.
    if (a.size() != b.size())
        return false;
    // Both directions are needed. With the first pass alone, an empty mask of ours would agree
    // with any model, as it has no set pixel to look up.
    for (int pass = 0; pass < 2; ++pass) {
        const Mask& from = pass == 0 ? a : b;
        const Mask& to = pass == 0 ? b : a;
        for (size_t y = 0; y < from.size(); ++y)
            for (size_t x = 0; x < from[y].size(); ++x) {
                if (from[y][x] != '1')
                    continue;
                bool near = false;
                // Looks at the 3 x 3 block around the pixel, clipped at the edges. The indices are
                // unsigned, so y - 1 at row 0 would wrap to a huge number; hence the start at 0.
                // Pixel x 0, y 5 is compared with columns 0 to 1 of rows 4 to 6.
                for (size_t v = y ? y - 1 : 0; v <= y + 1 && v < to.size() && !near; ++v)
                    for (size_t u = x ? x - 1 : 0; u <= x + 1 && u < to[v].size() && !near; ++u)
                        near = to[v][u] == '1';
                // The first pixel without a neighbour ends the comparison, and its x and y go into
                // the failure message.
                if (!near) {
                    where = std::to_string(x) + " " + std::to_string(y) + " of " +
                            (pass == 0 ? "ours" : "the model's");
                    return false;
                }
            }
    }
    // Two masks without any set pixel also end here, so callers that expect a window have to ask
    // AnySet as well.
    return true;
}

bool AnySet(const Mask& mask) {
    for (const std::string& row : mask)
        if (row.find('1') != std::string::npos)
            return true;
    return false;
}

// Runs the same pages through three routes: ModelMask asks the Python model, ScannerMask drives
// the scanner directly, and RunCheck puts the whole check into a run list. The tests compare what
// comes back. The base takes this class as its own template argument.
class GOVCheckInkCoverageTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVCheckInkCoverageTest> {
protected:
    // A fatal failure in here leaves mStarted false, which TearDown uses to tell whether there is
    // a library to shut down.
    void SetUp() override {
        QZV_NEED_TOOLS("gs", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/colour/make_ink_coverage_fixtures.py"));
        // Before the library starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        // Set only once the startup has succeeded, so that TearDown never shuts down a library
        // that did not start.
        mStarted = true;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: first the library, then the colour visitors that were installed
        // before it, and the base's own part last.
        if (mStarted) {
            GOVLibraryShutdown();
            // The library's end also ends the ICC space map the environment started; the suites
            // after this one need it again.
            if (GOICC2GCICCSpaceMap::Instance() == nullptr)
                GOICC2GCICCSpaceMap::Startup();
            GOVRemoveColourVisitors();
        }
        PikepdfRunListTest::TearDown();
    }

    // The model's mask over Ghostscript's plates of the page (1-based).
    Mask ModelMask(const std::string& file, int page, int32_t compare, double percent, int side,
                   const char* inks, bool ignore, bool trim) {
        // The script takes its arguments by position, so their order here must match it. The word
        // trim comes last and is left off when the whole page is wanted. The page number stays
        // 1-based.
        std::ostringstream command;
        command << pikepdffixtures::kPython << " " QZV_SOURCE_DIR
                << "/tests/visitors/colour/ink_coverage_model.py '" << Folder()->Path() << "' '"
                << Fixture(file) << "' " << page << " " << compare << " " << percent << " " << side
                << " " << inks << " " << (ignore ? 1 : 0) << (trim ? " trim" : "");
        // The script prints the width and height first, then one line of digits for each row of
        // the mask.
        std::istringstream lines(Shell(command.str()));
        int width = 0;
        int height = 0;
        lines >> width >> height;
        Mask mask;
        // Reading the height leaves the rest of its line in the stream, so the first getline
        // returns an empty string. Without the test for empty lines the mask would gain a blank
        // row at the top and every row would be shifted by one.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                mask.push_back(line);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a mask.
        EXPECT_EQ(int(mask.size()), height);
        return mask;
    }

    // The page (0-based) rendered at 72 dpi without anti-aliasing, as the check renders it.
    static std::unique_ptr<GprRenderedImage> Render(GOPage& page, int32_t box) {
        // The guard is created with new and not deleted here; mOwned marks it as belonging to the
        // holder that goes into the image.
        GprRenderedImage::GuardHolder guard;
        guard.mGuard = new GOVRenderingGuardForOptionalContent(&page, 0);
        guard.mOwned = true;
        // At 72 dpi one pixel covers one point, so pixel positions and window sides in these tests
        // can be read as points of the page.
        return std::make_unique<GprRenderedImage>(&page,
                                                  page.GetBox(box, true, GOPage::kPageMatrixSpace),
                                                  GprResolutionSettings(72.0), 0, nullptr, guard);
    }

    // Our scanner's mask of the page and its region count.
    Mask ScannerMask(const std::string& file, int page, int32_t compare, double percent, int side,
                     int32_t inkMode, bool ignore, int32_t box, int& regionCount) {
        // The document is declared first and so destroyed last, after the image, the page and the
        // scope that refer to it. Keep this order when adding locals.
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // The tables count pages from 1 as the model does, while GetPage counts from 0.
        const GSharedObject<GOPage> held = document.GetPage(page - 1);
        std::unique_ptr<GprRenderedImage> image = Render(*held, box);
        GOVInkCoverageScanner scanner;
        scanner.InitForRenderedImage(*image, compare, percent, inkMode, ignore);
        GTable<GOVInkCoverageScanner::Region> regions;
        scanner.FindAll(side, side, regions);
        // The two searches must agree on whether there is a window at all. Asking after FindAll
        // also shows that one initialised scanner can be searched more than once.
        EXPECT_EQ(scanner.FindFirst(side, side), regions.GetCount() > 0);
        regionCount = regions.GetCount();
        // One string for each image row, the same layout as the model's mask, so that the two can
        // be compared index by index.
        Mask mask(size_t(image->GetHeight()), std::string(size_t(image->GetWidth()), '0'));
        for (int32_t i = 0; i < regions.GetCount(); ++i)
            for (int32_t j = 0; j < regions[i].GetCount(); ++j) {
                // A region is a list of rectangles whose mX1 and mY1 are exclusive: mX0 20 and mX1
                // 30 set the ten columns 20 to 29. Parts outside the image are clipped, and
                // overlapping rectangles merely set a pixel twice.
                const GOVInkCoverageScanner::Rect& r = regions[i][j];
                for (int32_t y = std::max(r.mY0, 0); y < r.mY1 && y < int32_t(mask.size()); ++y)
                    for (int32_t x = std::max(r.mX0, 0); x < r.mX1 && x < image->GetWidth(); ++x)
                        mask[size_t(y)][size_t(x)] = '1';
            }
        return mask;
    }

    // What one run of the check left behind, copied out while the document was open. `pages` has
    // one count for each page, so a page without a finding shows as 0 and not as a missing
    // element.
    struct Outcome {
        std::vector<int> pages;
        int failures = 0;
        // The message ids the failure records in the report carry.
        std::vector<int32_t> failureMessages;
        // The failures that went on to the action's exception handler.
        int passedOn = 0;
        // Stays 0 when the entry has no record configuration, which matches none of the expected
        // ids.
        int32_t message = 0;
        std::vector<GrValueRef> views;
        std::vector<std::string> reasons;
    };

    // Builds a check from the settings, runs it over one file and collects the results in the
    // callback of RunAndSave, where both the run list's entries and the document are at hand.
    Outcome RunCheck(const Settings& s, const std::string& file, int32_t reportMode = 2) {
        GOVCheckInkCoverage check(s.reference, s.compare, s.side, s.box, s.option, s.ignore);
        check.SetReportMode(reportMode);
        Outcome outcome;
        RunAndSave(
            file, {&check}, "check", [&](runlistfixture::Entries& entries, GODocument& document) {
                // The results are read from the entry in the run list and not from the local
                // `check`. If there is no such entry, the ASSERT leaves only this lambda; `pages`
                // then stays empty and the caller's comparison fails.
                auto* entry = runlistfixture::EntryOf<GOVCheckInkCoverage>(entries);
                ASSERT_NE(entry, nullptr);
                outcome.pages = PageInstances(document, entry->GetRecordConfiguration());
                outcome.failures = Instances(document, entry->GetFailureRecord());
                outcome.failureMessages = Messages(document, entry->GetFailureRecord());
                // Counted through the handler's own configuration, apart from the check's failure
                // record, so a test can tell a failure that the check recorded from one that it
                // let through.
                outcome.passedOn =
                    int(Values(document, entry->GetVisitorExHandler().GetFailureConfiguration(),
                               "FailureDescription")
                            .size());
                if (entry->GetRecordConfiguration())
                    outcome.message = entry->GetRecordConfiguration()->GetContext()->GetMessageID();
                outcome.views =
                    Values(document, entry->GetRecordConfiguration(), "SeverityHighlighting");
                // Only the presence of a reason is kept, as an empty string or "value"; its text
                // is not compared.
                for (const GrValueRef& reason :
                     Values(document, entry->GetFailureRecord(), "Reason"))
                    outcome.reasons.push_back(reason.IsNull() ? "" : "value");
            });
        return outcome;
    }

    bool mStarted = false;
};

// Each case gives the same page, window and threshold to the scanner and to the model. `inkMode`
// and `inks` are the two spellings of one choice and must be changed together. `side` is in
// pixels, and `regions` counts the separate areas expected, which the comparison of masks alone
// would not show.
TEST_F(GOVCheckInkCoverageTest, ScannerWindowsAgreeWithGhostscriptPlates) {
    const struct {
        const char* name;
        const char* file;
        int page;
        int32_t compare;
        double percent;
        int side;
        int32_t inkMode;
        const char* inks;
        bool ignore;
        int32_t box;
        int regions;
    } cases[] = {
        {"400 % over 300", "full.pdf", 1, 6, 300, 1, kInkModeTotal, "total", false, 1, 1},
        {"280 % is not over 300", "dark.pdf", 1, 6, 300, 1, kInkModeTotal, "total", false, 1, 0},
        {"two squares apart", "regions.pdf", 1, 6, 300, 1, kInkModeTotal, "total", false, 1, 2},
        {"a bridge joins them", "regions.pdf", 2, 6, 300, 1, kInkModeTotal, "total", false, 1, 1},
        {"black is left out", "blackcyan.pdf", 1, 5, 5, 1, kInkModeEachButBlack, "nonblack", false,
         1, 0},
        {"3 % cyan beside black", "blackcyan.pdf", 1, 5, 3, 1, kInkModeEachButBlack, "nonblack",
         false, 1, 1},
        {"5 % cyan beside black", "cyan5.pdf", 1, 5, 5, 1, kInkModeEachButBlack, "nonblack", false,
         1, 1},
        {"a thin band in 9 x 9 windows", "band.pdf", 1, 6, 300, 9, kInkModeTotal, "total", false, 1,
         0},
        {"a square in 9 x 9 windows", "square.pdf", 1, 6, 300, 9, kInkModeTotal, "total", false, 1,
         1},
        {"a tint under 10 without paper", "tint.pdf", 1, 1, 10, 1, kInkModeTotal, "total", true, 1,
         1},
        {"paper under 10", "tint.pdf", 1, 1, 10, 1, kInkModeTotal, "total", false, 1, 1},
        {"a spot ink by itself", "spot.pdf", 1, 5, 5, 1, kInkModeEachButBlack, "nonblack", false, 1,
         1},
        {"a dot in one pixel", "dot.pdf", 1, 5, 5, 1, kInkModeEachSelected, "each", false, 1, 1},
        {"a dot in 9 x 9 windows", "dot.pdf", 1, 5, 5, 9, kInkModeEachSelected, "each", false, 1,
         0},
        {"the trim box only", "boxes.pdf", 1, 5, 50, 1, kInkModeEachSelected, "each", false, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a count that no case expects, so a value that was never written cannot pass.
        int regions = -1;
        const Mask ours = ScannerMask(c.file, c.page, c.compare, c.percent, c.side, c.inkMode,
                                      c.ignore, c.box, regions);
        // The model knows only the trim box or the whole page, so any other box in the table is
        // given to it as the whole page.
        const Mask model = ModelMask(c.file, c.page, c.compare, c.percent, c.side, c.inks, c.ignore,
                                     c.box == GOPage::kTrimBox);
        std::string where;
        EXPECT_TRUE(WithinOnePixel(ours, model, where)) << where;
        // The count tells joined areas from separate ones: the two squares of regions.pdf give 2
        // on page 1, and 1 on page 2 where the bridge connects them.
        EXPECT_EQ(regions, c.regions);
        // Guards against an agreement of two blank masks, which WithinOnePixel accepts.
        EXPECT_EQ(AnySet(ours), c.regions > 0);
    }
}

// Checks the row iterator below the scanner, without windows or thresholds: the amounts it yields
// are averaged over a page and held against two Ghostscript devices.
TEST_F(GOVCheckInkCoverageTest, PageAveragesOfEachInkMatchGhostscript) {
    for (const char* file : {"pages.pdf", "tints.pdf", "blackcyan.pdf", "regions.pdf"}) {
        SCOPED_TRACE(file);
        // ink_cov gives the average amount of each ink in percent, inkcov the share of the
        // pixels that carry the ink.
        std::vector<ghostscriptinkcoverage::Coverage> amounts;
        // Run at 72 dpi like Render, so both sides sample the page at the same resolution.
        std::istringstream lines(Shell(std::string("gs -q -dNOPAUSE -dBATCH -dSAFER "
                                                   "-sDEVICE=ink_cov -r72 -sOutputFile=- '") +
                                       Fixture(file) + "'"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            ghostscriptinkcoverage::Coverage c{};
            std::string space;
            // Keeps only lines of four numbers followed by the word CMYK; other output is passed
            // over. The order of the lines gives the page.
            if (words >> c[0] >> c[1] >> c[2] >> c[3] >> space && space == "CMYK")
                amounts.push_back(c);
        }
        const std::vector<ghostscriptinkcoverage::Coverage> shares =
            ghostscriptinkcoverage::PageCoverages(Fixture(file));
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // Both lists are indexed by page below, so a page that Ghostscript did not report must
        // stop the test here.
        ASSERT_EQ(int(amounts.size()), document.GetPageCount());
        ASSERT_EQ(int(shares.size()), document.GetPageCount());
        for (int32_t p = 0; p < document.GetPageCount(); ++p) {
            SCOPED_TRACE(p);
            const GSharedObject<GOPage> page = document.GetPage(p);
            std::unique_ptr<GprRenderedImage> image = Render(*page, GOPage::kMediaBox);
            GOInkChannelSelection selection;
            SelectRenderedInkChannels(*image, kInkModeEachSelected, selection);
            // The sums below rely on exactly four values for each pixel. A file with a spot ink
            // would add a channel and shift every later value to the wrong ink, so it does not
            // belong in this list.
            ASSERT_EQ(selection.ValuesPerPixel(), 4);
            GOVImageInksRowIteratorForRenderedImage rows(*image, selection);
            double sum[4] = {0, 0, 0, 0};
            double inked[4] = {0, 0, 0, 0};
            GTable<double> row;
            // A row holds the inks of one pixel next to each other, so the index modulo 4 is the
            // ink: row[6] is the third ink of the second pixel.
            while (rows.NextRow(row))
                for (int32_t i = 0; i < row.GetCount(); ++i) {
                    sum[i % 4] += row[i];
                    // Counts a pixel as inked whatever the strength. A 5 % tint over the whole
                    // page gives an average amount of 0.05 but a share of 1.
                    inked[i % 4] += row[i] > 0 ? 1 : 0;
                }
            const double pixels = double(image->GetPixelCount());
            for (int c = 0; c < 4; ++c) {
                // The ink_cov figures are percentages and the row values fractions, so 12.5 is
                // compared as 0.125. The inkcov shares in the next line are used without a
                // division. The tolerance is one percentage point in both.
                EXPECT_NEAR(sum[c] / pixels, amounts[size_t(p)][size_t(c)] / 100, 0.01) << c;
                EXPECT_NEAR(inked[c] / pixels, shares[size_t(p)][size_t(c)], 0.01) << c;
            }
        }
    }
}

// Runs the whole check and compares each page's finding with a fixed expectation and with the
// model's answer, so a wrong entry in the table shows up as well.
TEST_F(GOVCheckInkCoverageTest, PagesAreReportedWhereAWindowMeetsTheReference) {
    Settings defaults;
    // A side of 10 points is paired in the table with a model window of 9 x 9 pixels; the cases
    // with side 0 are paired with a window of one pixel.
    Settings window10;
    window10.side = 10;
    Settings separations;
    separations.option = 0;
    separations.reference = 95;
    Settings paper;
    paper.ignore = true;
    paper.compare = 1;
    paper.reference = 10;
    // Copied after `paper` has been filled in, so it takes over its operator, reference and paper
    // setting; only the option differs.
    Settings separationsPaper = paper;
    separationsPaper.option = 0;
    Settings media;
    media.box = 7;
    Settings trim;
    trim.box = 4;
    const struct {
        const char* name;
        Settings settings;
        const char* file;
        // The expected count for each page: {1, 0, 0} is a file of three pages with a finding on
        // the first only.
        std::vector<int> pages;
        // The message depends on the settings and not on the result. Option and paper setting
        // together choose one of four ids, and the id is expected even where no page is reported.
        int32_t message;
        // The model's window and inks, the page box given to it.
        int modelSide;
        const char* inks;
    } cases[] = {
        {"400 % over 300", defaults, "full.pdf", {1}, 4310680, 1, "total"},
        {"280 % is not", defaults, "dark.pdf", {0}, 4310680, 1, "total"},
        {"310 % is", defaults, "over300.pdf", {1}, 4310680, 1, "total"},
        {"300 % is not", defaults, "at300.pdf", {0}, 4310680, 1, "total"},
        // Flagged by the 14.4 dpi pass, thinner than two coarse pixels, not confirmed at 72 dpi.
        {"a thin band", window10, "band.pdf", {0}, 4310680, 9, "total"},
        {"a square of 40 points", window10, "square.pdf", {1}, 4310680, 9, "total"},
        {"100 % cyan over 95", separations, "cyan.pdf", {1}, 4310682, 1, "each"},
        {"90 % of each ink", separations, "gray90.pdf", {0}, 4310682, 1, "each"},
        {"a 5 % tint, paper ignored", paper, "tint.pdf", {1}, 4310683, 1, "total"},
        {"a 5 % tint, paper ignored, per ink",
         separationsPaper,
         "tint.pdf",
         {1},
         4310684,
         1,
         "each"},
        {"paper ignored per ink", separationsPaper, "dark.pdf", {0}, 4310684, 1, "each"},
        {"paper ignored", paper, "dark.pdf", {0}, 4310683, 1, "total"},
        {"box 7 is the media box", media, "boxes.pdf", {1}, 4310680, 1, "total"},
        {"the trim box", trim, "boxes.pdf", {0}, 4310680, 1, "total"},
        {"each page by itself", defaults, "pages.pdf", {1, 0, 0}, 4310680, 1, "total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCheck(c.settings, c.file);
        EXPECT_EQ(outcome.pages, c.pages);
        EXPECT_EQ(outcome.message, c.message);
        // Without this, a page that could not be rendered would look the same as a page that meets
        // the limit, since both leave a count of 0.
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.passedOn, 0);
        for (size_t p = 0; p < c.pages.size(); ++p) {
            // The settings' own reference and operator go to the model, and p + 1 turns the index
            // into its 1-based page.
            const Mask model =
                ModelMask(c.file, int(p) + 1, c.settings.compare, c.settings.reference, c.modelSide,
                          c.inks, c.settings.ignore, c.settings.box == 4);
            // Only whether the model finds a window is compared; the check counts one finding for
            // a page, however many windows it has.
            EXPECT_EQ(AnySet(model), c.pages[p] > 0) << "page " << p;
        }
    }
}

TEST_F(GOVCheckInkCoverageTest, TheHighlightingViewColoursThePixelsThatPass) {
    Settings atLeast400;
    // At least, because four process inks cannot go over 400 %: with the default operator this
    // reference would find nothing on the page.
    atLeast400.compare = 5;
    atLeast400.reference = 400;
    const Outcome outcome = RunCheck(atLeast400, "full.pdf");
    ASSERT_EQ(outcome.pages, std::vector<int>{1});
    ASSERT_EQ(outcome.views.size(), 1u);
    const auto* view = dynamic_cast<const GrValueViewingMode*>(outcome.views[0].Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetXObject(), nullptr);
    // The view is a form XObject that draws an image, so the pixels are reached through the form's
    // resources.
    const GADict form = GAStream(view->GetXObject()->GetPDFObject()).GetDict();
    EXPECT_EQ(form.GetName(GName("Subtype")).GetValue(), GBuffer("Form"));
    const GAStream image(
        form.GetDict(GName("Resources")).GetDict(GName("XObject")).Get(GName("Im0")));
    const GADict info = image.GetDict();
    // Checked before the pixels are read, as the offsets in `pixel` assume rows of 100.
    ASSERT_EQ(info.GetNumber(GName("Width")).GetInt(), 100);
    ASSERT_EQ(info.GetNumber(GName("Height")).GetInt(), 100);
    // Six numbers are a lower and an upper limit for each of three colour components. In PDF this
    // is a colour key mask: pixels inside the limits are not painted, and the page shows through.
    EXPECT_EQ(GAArray(info.Get(GName("Mask"))).GetCount(), 6);
    GBuffer data;
    ASSERT_TRUE(image.GetData(data));
    // Three bytes for each pixel and no padding between rows, 30000 in all.
    ASSERT_EQ(data.Length(), 100 * 100 * 3);
    const auto pixel = [&](int x, int y) {
        // Pixel 25, 75 starts at byte (75 * 100 + 25) * 3 = 22575. The bytes are read as unsigned
        // so that 255 is not printed as -1.
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.Data()) + (y * 100 + x) * 3;
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    // The fill is at 20 20 to 30 30 in page space: rows 70 to 79 from the top.
    EXPECT_EQ(pixel(25, 75), "255 255 0");
    EXPECT_EQ(pixel(5, 5), "0 0 0");
    // In the same rows as the fill but five pixels right of its edge, so a view that coloured
    // whole rows would fail here.
    EXPECT_EQ(pixel(35, 75), "0 0 0");
}

// The page of huge.pdf cannot be rendered. The mode decides whether that ends in the check's
// failure record, nowhere, or in the action's exception handler; in no mode does the page count as
// a finding.
TEST_F(GOVCheckInkCoverageTest, RenderingFailuresFollowTheReportMode) {
    const struct {
        int32_t reportMode;
        int failures;
        std::vector<int32_t> failureMessages;
        int passedOn;
    } cases[] = {
        // The failure record names the reason.
        {2, 1, {4310681}, 0},
        // Skipped silently.
        {1, 0, {}, 0},
        // Any other mode lets the engine's exception go on to the action's handler.
        {0, 0, {}, 1},
        {3, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reportMode);
        const Outcome outcome = RunCheck(Settings(), "huge.pdf", c.reportMode);
        EXPECT_EQ(outcome.pages, std::vector<int>{0});
        EXPECT_EQ(outcome.failures, c.failures);
        // Each failure record brings one reason with it, and the silent and passed-on cases bring
        // none.
        EXPECT_EQ(outcome.reasons.size(), size_t(c.failures));
        EXPECT_EQ(outcome.failureMessages, c.failureMessages);
        EXPECT_EQ(outcome.passedOn, c.passedOn);
    }
}

// Writes each group of settings, compares the raw entries as qpdf sees them, then reads them back
// into another check. Records of an old and of an unknown version follow.
TEST_F(GOVCheckInkCoverageTest, TheStoredRecord) {
    const struct {
        const char* name;
        Settings settings;
        // Entry /3 holds half the window side: 10 is stored as 5, and 3 as 1.5. Entries /5 and /6
        // are written only when the option is not 1 or paper white is ignored, and the number in
        // /100005 then rises from 2 to 3.
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"defaults",
         Settings(),
         {{"/1", "300"}, {"/2", "6"}, {"/3", "0"}, {"/4", "4"}, {"/100005", "R [2]"}}},
        {"window of 10",
         {300, 6, 10, 4, 1, false},
         {{"/1", "300"}, {"/2", "6"}, {"/3", "5"}, {"/4", "4"}, {"/100005", "R [2]"}}},
        {"separations",
         {95, 6, 0, 2, 0, false},
         {{"/1", "95"},
          {"/2", "6"},
          {"/3", "0"},
          {"/4", "2"},
          {"/5", "0"},
          {"/6", "false"},
          {"/100005", "R [3]"}}},
        {"paper white",
         {10, 1, 3, 4, 1, true},
         {{"/1", "10"},
          {"/2", "1"},
          {"/3", "1.5"},
          {"/4", "4"},
          {"/5", "1"},
          {"/6", "true"},
          {"/100005", "R [3]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings& s = c.settings;
        GOVCheckInkCoverage check(s.reference, s.compare, s.side, s.box, s.option, s.ignore);
        recordfile::RecordDocument document;
        check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        // Read by qpdf from the saved file, so a mistake shared by the program's own writer and
        // reader would still show.
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.entries);
        // Starts from values that differ from those stored, except for the operator in the last
        // case. The first two records lack entries /5 and /6, so reading has to set option 1 and a
        // false paper setting itself and not keep the 5 and true given here.
        GOVCheckInkCoverage read(1, 1, 99, 1, 5, !s.ignore);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetReferenceCoverage(), s.reference);
        EXPECT_EQ(read.GetCompareOperator(), s.compare);
        // Reading doubles the stored half again, so a record with 1.5 gives a side of 3.
        EXPECT_DOUBLE_EQ(read.GetWindowSide(), s.side);
        EXPECT_EQ(read.GetPageBoxType(), s.box);
        EXPECT_EQ(read.GetInkCoverageOption(), s.option);
        EXPECT_EQ(read.GetIgnorePaperWhite(), s.ignore);
    }
    // An old record of version 1 without tags 2 and 4 reads "<" and the MediaBox.
    recordfile::RecordDocument old;
    const GOTaggedRecord oldRecord(old.Record(), false, false);
    oldRecord.WriteLong(GOVCheckInkCoverage::kReferenceCoverageTag, 250);
    oldRecord.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVCheckInkCoverage read;
    ASSERT_TRUE(read.ReadSettings(oldRecord));
    EXPECT_EQ(read.GetReferenceCoverage(), 250);
    EXPECT_EQ(read.GetCompareOperator(), 1);
    // Box type 0 is rendered as the media box, so the setting's number must go through
    // RenderedBoxType before it is used as a page box.
    EXPECT_EQ(read.GetPageBoxType(), 0);
    EXPECT_EQ(read.RenderedBoxType(), GOPage::kMediaBox);
    EXPECT_EQ(read.GetInkCoverageOption(), 1);
    // A version this class does not know keeps the defaults of reading.
    recordfile::RecordDocument newer;
    const GOTaggedRecord newerRecord(newer.Record(), false, false);
    newerRecord.WriteLong(GOVCheckInkCoverage::kReferenceCoverageTag, 250);
    newerRecord.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{7});
    // Reuses the check that has just read 250 and box 0. Getting 300 and box 1 shows that reading
    // sets the fields anew and does not take the reference stored under the unknown version.
    ASSERT_TRUE(read.ReadSettings(newerRecord));
    EXPECT_EQ(read.GetReferenceCoverage(), 300);
    EXPECT_EQ(read.GetPageBoxType(), 1);
}

// Only the window side, a double, and the ink option, an int32_t, arrive in the kind that is
// accepted. The other four come in another kind and are not converted: they end as 300, 1, 0 and
// false, not as 12, 5 or true.
TEST_F(GOVCheckInkCoverageTest, SettingsLoadByValueKind) {
    GOVCheckInkCoverage check;
    check.SetSetting(GBuffer("ReferenceCoverage"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(12.0)));
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
    check.SetSetting(GBuffer("WindowSide"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(8.0)));
    check.SetSetting(GBuffer("PageBoxType"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.SetSetting(GBuffer("InkCoverageOption"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    check.SetSetting(GBuffer("IgnoreModeCheckBox"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.LoadSettings();
    EXPECT_EQ(check.GetReferenceCoverage(), 300);
    EXPECT_EQ(check.GetCompareOperator(), 1);
    EXPECT_DOUBLE_EQ(check.GetWindowSide(), 8.0);
    EXPECT_EQ(check.GetPageBoxType(), 0);
    EXPECT_EQ(check.GetInkCoverageOption(), 0);
    EXPECT_FALSE(check.GetIgnorePaperWhite());
    std::unique_ptr<GOVisitorBase> copy(check.Clone());
    auto* clone = dynamic_cast<GOVCheckInkCoverage*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The side of 8 came from a setting, so finding it here shows that a clone carries the loaded
    // values along. The unique_ptr above owns the clone.
    EXPECT_DOUBLE_EQ(clone->GetWindowSide(), 8.0);
    EXPECT_EQ(clone->GetFailureRecord(), nullptr);
    EXPECT_EQ(clone->GetID(), 4731);
    EXPECT_EQ(clone->GetFlags(), 4096u);
}

} // namespace govcheckinkcoveragetest
