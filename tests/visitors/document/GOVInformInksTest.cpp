#include "visitors/document/GOVInformInks.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "report/values/GrValueInkCoverage.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/PressInventoryFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinforminkstest {

using pressinventory::Finding;
using pressinventory::FindingsOf;

// Ink name to square points, with the area.
struct Coverage {
    double area = -1;
    std::vector<std::pair<std::string, double>> inks;
};

Coverage CoverageOf(const GrRecord* record) {
    Coverage out;
    const std::vector<GrValueRef> values = finding::ValuesUnder(record, "Coverage");
    if (values.size() != 1)
        return out;
    const auto* coverage = dynamic_cast<const GrValueInkCoverage*>(values[0].Get());
    if (!coverage)
        return out;
    out.area = coverage->GetArea();
    for (int32_t i = 0; i < coverage->GetInkCount(); ++i)
        out.inks.emplace_back(pressinventory::Utf8(coverage->GetInkName(i)),
                              coverage->GetInkLevel(i));
    return out;
}

std::vector<std::string> NamesOf(const Coverage& coverage) {
    std::vector<std::string> names;
    for (const auto& ink : coverage.inks)
        names.push_back(ink.first);
    return names;
}

double LevelOf(const Coverage& coverage, const std::string& name) {
    for (const auto& ink : coverage.inks)
        if (ink.first == name)
            return ink.second;
    return 0;
}

// Ghostscript's ink amounts at 36 dpi, per page: the percentages of full C, M, Y and K over
// the page (its ink_cov device; inkcov counts the pixels that carry any ink instead). Colours are
// converted with the program's default profiles, as ours are. The answer for a corpus file
// (original) comes from the reference cache, keyed by the file and the profiles too.
std::vector<std::vector<double>> GhostscriptInkAmounts(const std::string& file,
                                                       bool original = false) {
    const std::string icc = QZV_SOURCE_DIR "/Resources/ICC/";
    const std::string cmyk = icc + "WAN-IFRA/ISOcoated_v2_eci.icc";
    const std::string rgb = icc + "AdobeRGB1998.icc";
    const std::string gray = icc + "Generic Ostrivo Gray.icm";
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -r36 -sDEVICE=ink_cov '-sOutputICCProfile=" + cmyk +
        "' '-sDefaultCMYKProfile=" + cmyk + "' '-sDefaultRGBProfile=" + rgb +
        "' '-sDefaultGrayProfile=" + gray + "' -o - '" + file + "'";
    std::string output;
    if (!original)
        output = pressinventory::Output(command);
    else if (referencecache::Run(command + " 2>/dev/null", {file, cmyk, rgb, gray}, "gs --version",
                                 &output) != 0)
        output.clear();
    std::vector<std::vector<double>> pages;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<double> page(4);
        std::string kind;
        if (fields >> page[0] >> page[1] >> page[2] >> page[3] >> kind && kind == "CMYK")
            pages.push_back(page);
    }
    return pages;
}

// The share of the page a spot ink covers on page 1 of the file, from Ghostscript's separations
// at 36 dpi (a separation's byte 0 is full ink); -1 when there is no such separation.
double GhostscriptSpotShare(const std::string& folder, const std::string& file, int page,
                            const std::string& ink) {
    const std::string pattern = folder + "/sep%d.tif";
    pressinventory::Output("gs -q -dSAFER -dBATCH -dNOPAUSE -r36 -sDEVICE=tiffsep -o '" + pattern +
                           "' '" + file + "'");
    const std::string separation = folder + "/sep" + std::to_string(page) + "(" + ink + ").tif";
    const std::string mean = pressinventory::Output(
        std::string(pikepdffixtures::kPython) +
        " -c 'import sys\nfrom PIL import Image\nimport numpy\n"
        "print(1 - numpy.asarray(Image.open(sys.argv[1]), dtype=float).mean() / 255)' '" +
        separation + "'");
    return mean.empty() ? -1 : std::atof(mean.c_str());
}

class GOVInformInksTest : public pressinventory::PressInventoryTest {
protected:
    void SetUp() override {
        PressInventoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartRendering());
    }
};

TEST_F(GOVInformInksTest, MeasuringResolutionKeepsPagesNearAMillionPixels) {
    const struct {
        double width, height, resolution;
    } kCases[] = {
        {200, 100, 36},
        {1000, 1000, 36},
        // 1000000 pixels at 36 dpi is still within the budget ...
        {2000, 2000, 36},
        // ... one more is not.
        {2000, 2000.002, 36 * std::sqrt(1000000.0 / 1000001.0)},
        {10000, 10000, 7.2},
        {0, 0, 36},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_NEAR(GOVInformInks::MeasuringResolution(c.width, c.height), c.resolution, 1e-9);
    }
}

TEST_F(GOVInformInksTest, PagesAndDocumentAgainstGhostscript) {
    QZV_NEED_TOOLS("gs");
    const struct {
        const char* file;
        std::vector<std::vector<std::string>> pageInks;
        std::vector<std::string> documentInks;
        std::vector<bool> processOnly;
    } kCases[] = {
        // A blank page lists no ink.
        {"ink_blank.pdf", {{}}, {}, {true}},
        {"ink_cyan.pdf", {{"Cyan"}}, {"Cyan"}, {true}},
        {"ink_half_cyan.pdf", {{"Cyan"}}, {"Cyan"}, {true}},
        {"ink_quarter_magenta.pdf", {{"Magenta"}}, {"Magenta"}, {true}},
        // The spot ink of page 2 is not on page 1; the document lists it after the process ink.
        {"ink_spot.pdf", {{"Magenta"}, {"Spot Orange"}}, {"Magenta", "Spot Orange"}, {true, false}},
    };
    const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string file = Fixture(c.file);
        GODocument document(pikepdffixtures::PathOf(file));
        GOVInformInks inventory;
        Run(inventory, document);
        const std::vector<std::vector<double>> theirs = GhostscriptInkAmounts(file);
        ASSERT_EQ(theirs.size(), c.pageInks.size());
        double total = 0;
        for (size_t page = 0; page < c.pageInks.size(); ++page) {
            SCOPED_TRACE(page);
            const Coverage ours =
                CoverageOf(PageRecord(document, int32_t(page), inventory.GetRecordConfiguration()));
            // 200 x 100 points at 36 dpi: 100 x 50 pixels of a quarter square point each.
            EXPECT_DOUBLE_EQ(ours.area, 20000);
            EXPECT_EQ(NamesOf(ours), c.pageInks[page]);
            // Ghostscript's ink amounts fold spot inks into the process inks.
            if (page < c.processOnly.size() && c.processOnly[page]) {
                for (int ink = 0; ink < 4; ++ink)
                    EXPECT_NEAR(LevelOf(ours, kProcess[ink]) / ours.area,
                                theirs[page][size_t(ink)] / 100, 0.02)
                        << kProcess[ink];
            }
            total += ours.area;
        }
        const Coverage whole =
            CoverageOf(DocumentRecord(document, inventory.GetRecordConfiguration()));
        EXPECT_DOUBLE_EQ(whole.area, total);
        EXPECT_EQ(NamesOf(whole), c.documentInks);
        // Cleared once the document is left.
        EXPECT_TRUE(inventory.GetDocumentInks().GetCount() == 0);
        EXPECT_EQ(inventory.GetDocumentArea(), 0);
        mDatabase->Clear();
    }
}

TEST_F(GOVInformInksTest, SpotInkAgainstGhostscriptSeparations) {
    QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
    const std::string file = Fixture("ink_spot.pdf");
    GODocument document(pikepdffixtures::PathOf(file));
    GOVInformInks inventory;
    Run(inventory, document);
    const Coverage page2 = CoverageOf(PageRecord(document, 1, inventory.GetRecordConfiguration()));
    scratch::ScratchFolder folder;
    const double share = GhostscriptSpotShare(folder.Path(), file, 2, "Spot Orange");
    ASSERT_GE(share, 0);
    EXPECT_NEAR(LevelOf(page2, "Spot Orange") / page2.area, share, 0.02);
    // Ghostscript keeps the spot out of the process plates as well.
    EXPECT_NEAR(GhostscriptSpotShare(folder.Path(), file, 2, "Magenta"), 0, 1e-9);
    const Coverage whole = CoverageOf(DocumentRecord(document, inventory.GetRecordConfiguration()));
    EXPECT_NEAR(LevelOf(whole, "Spot Orange"), LevelOf(page2, "Spot Orange"), 1e-9);
}

// A page whose thin side would round up to a whole pixel while its long side keeps the
// resolution its area asks for would render to billions of pixels: it is refused, the failure
// goes to the visitor's handler, and the page adds nothing to the document.
TEST_F(GOVInformInksTest, ASliverPageIsRefusedNotRendered) {
    GODocument document(pikepdffixtures::PathOf(Fixture("ink_sliver.pdf")));
    GOVInformInks inventory;
    Run(inventory, document);
    EXPECT_TRUE(finding::ValuesUnder(PageRecord(document, 0, inventory.GetRecordConfiguration()),
                                     "Coverage")
                    .empty());
    const Coverage whole = CoverageOf(DocumentRecord(document, inventory.GetRecordConfiguration()));
    EXPECT_DOUBLE_EQ(whole.area, 0);
    EXPECT_TRUE(whole.inks.empty());
}

TEST_F(GOVInformInksTest, UnselectedPagesAreNotMeasured) {
    GODocument document(pikepdffixtures::PathOf(Fixture("ink_spot.pdf")));
    GOVInformInks inventory;
    const std::set<int32_t> first = {0};
    Run(inventory, document, &first);
    EXPECT_TRUE(finding::ValuesUnder(PageRecord(document, 1, inventory.GetRecordConfiguration()),
                                     "Coverage")
                    .empty());
    const Coverage whole = CoverageOf(DocumentRecord(document, inventory.GetRecordConfiguration()));
    EXPECT_DOUBLE_EQ(whole.area, 20000);
    EXPECT_EQ(NamesOf(whole), std::vector<std::string>{"Magenta"});
}

// Corpus pages without text, forms and annotations whose inks are the process inks only,
// against Ghostscript's ink amounts at the same resolution, with the same default profiles: a
// page agrees when each ink is within 2 % of the page area. Renderers and colour engines differ
// in details (JBIG2 refinement, rounding of colour conversions), so most pages, not all, must
// agree (87 of 138 did when this was written); a fault of the measuring itself (an ink in the wrong
// channel, a wrong scale) fails nearly every page.
TEST_F(GOVInformInksTest, CorpusPagesAgainstGhostscript) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
    const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
    std::istringstream probe(
        pressinventory::ProbeOutput("plain", testtools::SmallCorpusPdfs(200000)));
    std::string line;
    std::getline(probe, line);
    int compared = 0;
    std::vector<std::string> disagreeing;
    while (probe && line.compare(0, 2, "# ") == 0) {
        const std::string file = line.substr(2);
        std::vector<int32_t> plainPages;
        while (std::getline(probe, line) && line.compare(0, 2, "# ") != 0)
            if (line != "error")
                plainPages.push_back(std::atoi(line.c_str()));
        if (plainPages.empty())
            continue;
        const std::vector<std::vector<double>> theirs = GhostscriptInkAmounts(file, true);
        SCOPED_TRACE(file);
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            if (document.GetPageCount() != int32_t(theirs.size()))
                continue;
            GOVInformInks inventory;
            Run(inventory, document);
            for (int32_t page : plainPages) {
                const Coverage ours =
                    CoverageOf(PageRecord(document, page, inventory.GetRecordConfiguration()));
                bool processOnly = ours.area > 0;
                for (const auto& ink : ours.inks)
                    processOnly = processOnly && (ink.first == "Cyan" || ink.first == "Magenta" ||
                                                  ink.first == "Yellow" || ink.first == "Black");
                if (!processOnly || page >= int32_t(theirs.size()))
                    continue;
                bool agrees = true;
                std::string levels;
                for (int ink = 0; ink < 4; ++ink) {
                    const double mine = LevelOf(ours, kProcess[ink]) / ours.area;
                    const double gs = theirs[size_t(page)][size_t(ink)] / 100;
                    agrees = agrees && std::fabs(mine - gs) <= 0.02;
                    char text[64];
                    std::snprintf(text, sizeof text, " %s %.3f/%.3f", kProcess[ink], mine, gs);
                    levels += text;
                }
                if (!agrees)
                    disagreeing.push_back(file + " page " + std::to_string(page) + levels);
                ++compared;
            }
        } catch (const GException&) {
            continue;
        }
        mDatabase->Clear();
    }
    std::string pages;
    for (const std::string& page : disagreeing)
        pages += "\n  " + page;
    std::printf("%zu of %d corpus pages disagree with Ghostscript by more than 2 %% of the page "
                "area:%s\n",
                disagreeing.size(), compared, pages.c_str());
    size_t disagreeingPages = disagreeing.size();
    if (corpusshard::SumOverShards(compared, disagreeingPages)) {
        EXPECT_GT(compared, 30);
        EXPECT_LE(double(disagreeingPages), 0.4 * compared)
            << disagreeingPages << " of " << compared << " pages disagree:" << pages;
    }
}

} // namespace govinforminkstest
