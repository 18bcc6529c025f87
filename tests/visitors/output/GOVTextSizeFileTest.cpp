// The point-size check, the thin-object check and the point-size fix over a page with a user
// unit of 2 that pikepdf wrote: the sizes and widths on the page are read independently from
// mutool's trace, and the fixed file places its glyphs as a file pikepdf wrote with the expected
// sizes.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/output/GOVChangePointSize.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVCheckThinObject.h"

#include "model/content/GOContent.h"
#include "tests/TestRegex.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace govtextsizefiletest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class TextSizeFileTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_text_size_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The first reporting entry's instances on page 1, and the document saved when asked.
    int RunOnce(const GOVisitorBase& action, const std::string& input,
                const std::string& output = std::string()) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        int instances = -1;
        for (const auto& entry : entries)
            if (entry->GetKind() != GOVisitorBase::kSelect && instances < 0)
                instances = PageInstances(document, entry->GetRecordConfiguration()).at(0);
        if (!output.empty()) {
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        return instances;
    }

    // From mutool's trace: each text span's size on the page (its trm through the transform of
    // the text it belongs to), or each stroked line's width or filled shape's transform scale.
    std::vector<double> TracedSizes(const std::string& file) {
        std::istringstream trace(Run("mutool trace '" + file + "'"));
        const testregex::Regex transform("transform=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)");
        const testregex::Regex trm("trm=\"[-0-9.]+ [-0-9.]+ ([-0-9.]+) ([-0-9.]+)\"");
        std::vector<double> sizes;
        double scale = 1;
        for (std::string line; std::getline(trace, line);) {
            testregex::Match m;
            if (line.find("_text") != std::string::npos && transform.Search(line, &m))
                scale = std::hypot(std::stod(m[3]), std::stod(m[4]));
            else if (trm.Search(line, &m))
                sizes.push_back(
                    std::round(std::hypot(std::stod(m[1]), std::stod(m[2])) * scale * 1000) / 1000);
        }
        return sizes;
    }

    std::vector<double> TracedLineWidths(const std::string& file) {
        std::istringstream trace(Run("mutool trace '" + file + "'"));
        const testregex::Regex stroke(
            "<stroke_path linewidth=\"([-0-9.]+)\".*transform=\"[-0-9.]+ [-0-9.]+ ([-0-9.]+) "
            "([-0-9.]+)");
        std::vector<double> widths;
        for (std::string line; std::getline(trace, line);) {
            testregex::Match m;
            if (stroke.Search(line, &m))
                widths.push_back(std::stod(m[1]) * std::hypot(std::stod(m[2]), std::stod(m[3])));
        }
        return widths;
    }

    // Every glyph's x and y in mutool's trace.
    std::vector<double> GlyphPositions(const std::string& file) {
        std::istringstream trace(Run("mutool trace '" + file + "'"));
        const testregex::Regex glyph(" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"");
        std::vector<double> positions;
        for (std::string line; std::getline(trace, line);) {
            testregex::Match m;
            if (line.find("<g ") != std::string::npos && glyph.Search(line, &m)) {
                positions.push_back(std::stod(m[1]));
                positions.push_back(std::stod(m[2]));
            }
        }
        return positions;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> TextSizeFileTest::sFolder;

TEST_F(TextSizeFileTest, TheMinimumSizeCheckCountsWhatRoundsBelowTheMinimumOnThePage) {
    const std::vector<double> sizes = TracedSizes(Fixture("sizes.pdf"));
    ASSERT_EQ(sizes, (std::vector<double>{4.994, 4.996, 6, 10}));
    int below = 0;
    for (double size : sizes)
        below += std::floor(100 * size + 0.50001) / 100 < 5 ? 1 : 0;
    GOVCheckTextPointSize check(5, GOVCheckTextPointSize::kMinimum, 4);
    check.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunOnce(check, Fixture("sizes.pdf")), below);
    GOVCheckTextPointSize maximum(5.99, GOVCheckTextPointSize::kMaximum, 4);
    maximum.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunOnce(maximum, Fixture("sizes.pdf")), 2);
}

TEST_F(TextSizeFileTest, TheThinObjectCheckMeasuresOnThePage) {
    const std::vector<double> widths = TracedLineWidths(Fixture("sizes.pdf"));
    ASSERT_EQ(widths.size(), 2u);
    int thin = 0;
    for (double width : widths)
        thin += width < 1 - 0.0001 ? 1 : 0;
    GOVCheckThinObject strokes(0, false, 1.0);
    strokes.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunOnce(strokes, Fixture("sizes.pdf")), thin);
    // The rectangles 0.3 and 0.6 wide show 0.6 and 1.2 wide under the user unit.
    GOVCheckThinObject fills(1, false, 1.0);
    fills.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunOnce(fills, Fixture("sizes.pdf")), 1);
}

TEST_F(TextSizeFileTest, ThePointSizeFixSetsTheSizeOnThePage) {
    const std::string output = Fixture("sizes-fixed.pdf");
    GOVChangePointSize fix(GOVChangePointSize::kSetSize, 10);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    RunOnce(fix, Fixture("sizes.pdf"), output);
    Run("qpdf --check '" + output + "'");
    EXPECT_EQ(TracedSizes(output), TracedSizes(Fixture("sizes-10.pdf")));
    // The writer keeps six significant digits of the scaled text matrix: glyphs land within a
    // thousandth of a point of the expected file's, too little for a pixel at any resolution
    // but not bit for bit.
    const std::vector<double> placed = GlyphPositions(output);
    const std::vector<double> expected = GlyphPositions(Fixture("sizes-10.pdf"));
    ASSERT_EQ(placed.size(), expected.size());
    ASSERT_FALSE(placed.empty());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_NEAR(placed[i], expected[i], 0.001) << i;
}

} // namespace govtextsizefiletest
