#include "visitors/textedit/GtxGatherTextItemsVisitor.h"

#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The words of the first page as pdftotext -bbox gives them (top-down y), grouped by line: a
// new line where the word's box does not continue the previous word's box along the text.
struct Word {
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> PdftotextWords(const std::string& path) {
    std::string xml;
    EXPECT_EQ(shellcommand::RunCommand("pdftotext -f 1 -l 1 -bbox '" + path + "' -", &xml), 0);
    std::vector<Word> words;
    const testregex::Regex tag("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                               "yMax=\"([-0-9.]+)\">");
    for (const testregex::Match& matched : tag.FindAll(xml))
        words.push_back({std::stod(matched[1]), std::stod(matched[2]), std::stod(matched[3]),
                         std::stod(matched[4])});
    return words;
}

class GtxGatherTextItemsVisitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string output;
        QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import reportlab' 2>&1", &output) ==
                     0,
                 "python3-reportlab");
        mFolder = std::make_unique<scratch::ScratchFolder>();
        ASSERT_EQ(
            shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                     "/tests/visitors/textedit/fixtures/make_text_lines.py '" +
                                         mFolder->Path() + "' 2>&1",
                                     &output),
            0)
            << output;
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    // Gathers the first page of the fixture.
    void Gather(const std::string& name, GtxTextInfoReport& report) {
        const std::string path = mFolder->Path() + "/" + name;
        GODocument document(pikepdffixtures::PathOf(path));
        GSharedObject<GOPage> page = document.GetPage(0);
        GtxGatherTextItemsVisitor gather(0, &report);
        page->Process(gather);
        mWords = PdftotextWords(path);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::vector<Word> mWords;
};

constexpr double kPageHeight = 792;

// Single column: the first line is "The quick brown fox jumps over", its first word ends where
// its first space starts. pdftotext measures the words from the font's widths, as we do.
TEST_F(GtxGatherTextItemsVisitorTest, HorizontalItemsMatchPdftotextWords) {
    GtxTextInfoReport report(0);
    Gather("single.pdf", report);
    ASSERT_EQ(report.GetCount(), 5);
    ASSERT_GE(mWords.size(), 6u);
    const GtxTextInfo& first = *report.GetItem(0);
    EXPECT_NEAR(first.GetStart().mX, mWords[0].xMin, 0.01);
    EXPECT_NEAR(first.GetEnd().mX, mWords[5].xMax, 0.01);
    EXPECT_NEAR(first.GetFirstSpace().mX, mWords[0].xMax, 0.01);
    EXPECT_NEAR(first.GetStart().mY, 700, 1e-9);
    EXPECT_NEAR(first.GetEnd().mY, 700, 1e-9);
    EXPECT_NEAR(first.GetFontSize(), 12, 1e-9);
    EXPECT_NEAR(first.GetAngle(), 0, 1e-12);
    EXPECT_TRUE(first.GetTop() > 0);
    EXPECT_TRUE(first.GetBottom() <= 0);
    EXPECT_EQ(first.GetCharSpacing(), 0);
    EXPECT_EQ(first.GetWordSpacing(), 0);
    for (int32_t i = 1; i < report.GetCount(); ++i)
        EXPECT_LT(report.GetItem(i)->GetStart().mY, report.GetItem(i - 1)->GetStart().mY);
}

TEST_F(GtxGatherTextItemsVisitorTest, TurnedItemsMatchPdftotextWords) {
    GtxTextInfoReport report(0);
    Gather("rotated.pdf", report);
    ASSERT_EQ(report.GetCount(), 3);
    ASSERT_GE(mWords.size(), 6u);
    const GtxTextInfo& first = *report.GetItem(0);
    EXPECT_NEAR(first.GetAngle(), M_PI / 2, 1e-9);
    EXPECT_NEAR(first.GetStart().mX, 300, 1e-9);
    EXPECT_NEAR(first.GetStart().mY, kPageHeight - mWords[0].yMax, 0.01);
    EXPECT_NEAR(first.GetEnd().mY, kPageHeight - mWords[5].yMin, 0.01);
    EXPECT_NEAR(first.GetFirstSpace().mY, kPageHeight - mWords[0].yMin, 0.01);
    EXPECT_NEAR(first.GetFontSize(), 12, 1e-9);
}

TEST_F(GtxGatherTextItemsVisitorTest, OrientationModesMoveOrTurnTheBaseline) {
    GtxTextInfoReport asDrawn(0);
    Gather("single.pdf", asDrawn);
    GtxTextInfoReport turned(2);
    Gather("single.pdf", turned);
    ASSERT_EQ(turned.GetCount(), asDrawn.GetCount());
    const GtxTextInfo& a = *asDrawn.GetItem(0);
    const GtxTextInfo& t = *turned.GetItem(0);
    // Mode 2 turns a horizontal text into a vertical segment one font size tall.
    EXPECT_NEAR(t.GetEnd().mX, a.GetStart().mX, 1e-9);
    EXPECT_NEAR(t.GetEnd().mY, a.GetStart().mY, 1e-9);
    EXPECT_NEAR(t.GetStart().mY, a.GetStart().mY + 12, 1e-9);
    EXPECT_NEAR(t.GetAngle(), -M_PI / 2, 1e-12);
    // Mode 1 moves only vertical writing: a horizontal text stays as drawn.
    GtxTextInfoReport moved(1);
    Gather("single.pdf", moved);
    EXPECT_EQ(moved.GetItem(0)->GetStart().mY, a.GetStart().mY);
}

} // namespace
