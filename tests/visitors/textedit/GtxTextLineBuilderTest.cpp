#include "visitors/textedit/GtxTextLineBuilder.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextLineRecord.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The blocks of the first page as pdftotext -bbox-layout sees them, each a list of lines, each
// line its words joined by single spaces.
using Blocks = std::vector<std::vector<std::string>>;

Blocks PdftotextBlocks(const std::string& path) {
    std::string xml;
    EXPECT_EQ(shellcommand::RunCommand("pdftotext -f 1 -l 1 -bbox-layout '" + path + "' -", &xml),
              0);
    Blocks blocks;
    const testregex::Regex tag("<(block|line|word)[^>]*>([^<]*)");
    for (const testregex::Match& matched : tag.FindAll(xml)) {
        const std::string kind = matched[1];
        if (kind == "block") {
            blocks.emplace_back();
        } else if (kind == "line" && !blocks.empty()) {
            blocks.back().emplace_back();
        } else if (kind == "word" && !blocks.empty() && !blocks.back().empty()) {
            std::string& line = blocks.back().back();
            line += (line.empty() ? "" : " ") + std::string(matched[2]);
        }
    }
    return blocks;
}

std::string TextOf(GOTextBase* text) {
    GString unicode;
    if (!text || !text->GetUnicodeText(unicode))
        return "?";
    return GString::ToStdString(unicode, GUtf8EncodingGet());
}

class GtxTextLineBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string output;
        QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import reportlab' 2>&1", &output) ==
                     0,
                 "python3-reportlab");
        QZV_NEED(shellcommand::RunCommand("pdftotext -v 2>&1", &output) == 0, "poppler-utils");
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

    std::string Fixture(const std::string& name) const { return mFolder->Path() + "/" + name; }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

struct FixtureCase {
    const char* fixture;
};

const FixtureCase kFixtures[] = {{"single.pdf"}, {"twocolumns.pdf"}, {"rotated.pdf"}};

// Blocks of lines, in reading order: each block record's items are its lines' texts here,
// one text-showing operation per line.
TEST_F(GtxTextLineBuilderTest, BlocksAndLinesAgreeWithPdftotext) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.fixture);
        const Blocks expected = PdftotextBlocks(Fixture(c.fixture));
        ASSERT_FALSE(expected.empty());
        GODocument document(pikepdffixtures::PathOf(Fixture(c.fixture)));
        GSharedObject<GOPage> page = document.GetPage(0);
        GtxTextLineBuilder builder(*page, 1);
        builder.Run();
        GtxTextLineBuilder::RecordTable records;
        builder.ExtractRecords(records);
        Blocks ours;
        for (int32_t r = 0; r < records.GetCount(); ++r) {
            ours.emplace_back();
            for (int32_t i = 0; i < records[r]->mItems.GetCount(); ++i)
                ours.back().push_back(TextOf(records[r]->mItems[i].mText));
        }
        EXPECT_EQ(ours, expected);
        EXPECT_EQ(builder.GetBlankLines().GetCount(), 0);
    }
}

// Line records in reading order, one per line.
TEST_F(GtxTextLineBuilderTest, LinesInReadingOrder) {
    for (const char* fixture : {"single.pdf", "rotated.pdf"}) {
        SCOPED_TRACE(fixture);
        std::vector<std::string> expected;
        for (const auto& block : PdftotextBlocks(Fixture(fixture)))
            expected.insert(expected.end(), block.begin(), block.end());
        GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
        GSharedObject<GOPage> page = document.GetPage(0);
        GtxTextLineBuilder builder(*page, 0);
        builder.Run();
        EXPECT_TRUE(builder.GetBlocks().GetCount() == 0);
        GtxTextLineBuilder::RecordTable records;
        builder.ExtractRecords(records);
        std::vector<std::string> ours;
        for (int32_t r = 0; r < records.GetCount(); ++r) {
            ASSERT_EQ(records[r]->mItems.GetCount(), 1);
            EXPECT_EQ(records[r]->mAlignment, 0);
            ours.push_back(TextOf(records[r]->mItems[0].mText));
        }
        EXPECT_EQ(ours, expected);
    }
}

} // namespace

namespace {

// The fuzz target's hostile seed: a zero font size, huge, flat and tiny text matrices, a turned
// run and a vertical Type 0 run whose ToUnicode map is cut off. Lines are built without a crash,
// and the one plain line among them is handed out whole.
TEST_F(GtxTextLineBuilderTest, HostileTextsEndInLinesOrBlankLines) {
    GODocument document(
        pikepdffixtures::PathOf(QZV_SOURCE_DIR "/fuzz/corpus/TextLines/hostile-texts.pdf"));
    GSharedObject<GOPage> page = document.GetPage(0);
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GtxTextLineBuilder builder(*page, mode);
        builder.Run();
        GtxTextLineBuilder::RecordTable records;
        builder.ExtractRecords(records);
        builder.AddBlankLineRecords(records);
        int32_t plain = 0;
        for (int32_t r = 0; r < records.GetCount(); ++r) {
            for (int32_t i = 0; i < records[r]->mItems.GetCount(); ++i)
                plain += TextOf(records[r]->mItems[i].mText) == "plain line" ? 1 : 0;
        }
        EXPECT_EQ(plain, 1);
    }
}

} // namespace

namespace {

// With an embedded font the line's extent runs from the first glyph that draws something to the
// advance end of the last one: the leading and trailing spaces draw nothing. pdftotext's word
// boxes are measured the same way, from glyph origins and advances.
TEST_F(GtxTextLineBuilderTest, ExtentOfEmbeddedGlyphsSkipsBlankGlyphs) {
    const std::string path = Fixture("embedded.pdf");
    QZV_NEED(shellcommand::RunCommand("test -f '" + path + "'") == 0, "fonts-dejavu-core");
    std::string xml;
    ASSERT_EQ(shellcommand::RunCommand("pdftotext -bbox '" + path + "' -", &xml), 0);
    const testregex::Regex word("<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\"");
    std::vector<std::pair<double, double>> words;
    for (const testregex::Match& matched : word.FindAll(xml))
        words.emplace_back(std::stod(matched[1]), std::stod(matched[2]));
    ASSERT_EQ(words.size(), 2u);

    GODocument document(pikepdffixtures::PathOf(path));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextLineBuilder builder(*page, 0);
    builder.Run();
    ASSERT_EQ(builder.GetLines().GetCount(), 1);
    GtxTextRecognitionLine& line = *builder.GetLines()[0];
    double left = 0;
    double right = 0;
    line.GetExtent(left, right);
    EXPECT_NEAR(left, words.front().first, 0.01);
    EXPECT_NEAR(right, words.back().second, 0.01);
    // The baseline itself starts at the leading spaces.
    GPointBase<double> start;
    GPointBase<double> end;
    line.GetRotatedStartEnd(start, end);
    EXPECT_NEAR(start.mX, 72, 1e-9);
    EXPECT_LT(start.mX, left);
}

} // namespace
