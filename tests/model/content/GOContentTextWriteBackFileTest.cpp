// Texts of files written by pikepdf (make_text_writeback_fixtures.py) read, measured, written back
// through a page commit and saved: the glyphs of standard fonts without Widths advance by the
// standard metrics and those of composite fonts by W, DW or the default 1000, where pdftotext
// -bbox ends their words; a TJ array of only a number keeps its displacement in the font size it
// was shown in; a Type 3 font or tiling pattern without resources keeps the page's resources it
// draws on, so mutool draws the Type 3 glyphs as before; the matrices written read back within
// 1e-6 of their values.
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "tests/FileBytes.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontenttextwritebackfiletest {

constexpr double kWordTolerance = 0.01;

struct Word {
    double box[4];
    std::string text;
};

class GOContentTextWriteBackFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "mutool", "qpdf");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_text_writeback_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }

    std::string Path(const std::string& name) const { return mFixtures->Path(name.c_str()); }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << "\n"
                                                                           << output;
        return output;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return filebytes::ReadStream(in);
    }

    // The words pdftotext -bbox finds on the first page.
    std::vector<Word> Words(const std::string& pdf) {
        const std::string out = pdf + ".html";
        Run("pdftotext -q -bbox -f 1 -l 1 '" + pdf + "' '" + out + "'");
        static const testregex::Regex kWord(
            "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
            "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
        const std::string html = Bytes(out);
        std::vector<Word> words;
        for (const testregex::Match& matched : kWord.FindAll(html)) {
            Word word;
            for (int k = 0; k < 4; ++k)
                word.box[k] = std::strtod(matched[k + 1].c_str(), nullptr);
            word.text = matched[5];
            words.push_back(word);
        }
        return words;
    }

    // The page's first content rewritten and the file saved under the name.
    std::string WriteBack(const std::string& name) {
        const std::string saved = Path("saved-" + name);
        GODocument doc(pikepdffixtures::PathOf(Path(name)));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        {
            const GSharedObject<GOPage> page = doc.GetPage(0);
            const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
            page->GetContent()->SetChanged();
            page->CommitContent(true);
            GOContextStack::Pop(pageToken);
        }
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        GOContextStack::Pop(docToken);
        Run("qpdf --check '" + saved + "'");
        return saved;
    }

    // The x where the glyphs of every text of the first page end, in page space.
    std::vector<double> TextEnds(const std::string& name) {
        GODocument doc(pikepdffixtures::PathOf(Path(name)));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        std::vector<double> ends;
        GOContent* content = page->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            auto* text = dynamic_cast<GOText*>(content->GetAt(i));
            if (text == nullptr)
                continue;
            GOTextIterator it = text->CreateTextIterator();
            int glyphs = 0;
            while (it.Next())
                ++glyphs;
            EXPECT_GT(glyphs, 0) << name << ": a text without glyphs";
            ends.push_back(it.GetTextMatrix().mE);
        }
        GOContextStack::Pop(pageToken);
        return ends;
    }

    void ExpectSameWords(const std::vector<Word>& before, const std::vector<Word>& after) {
        ASSERT_EQ(before.size(), after.size());
        for (size_t w = 0; w < before.size(); ++w) {
            EXPECT_EQ(before[w].text, after[w].text) << "word " << w;
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(before[w].box[k], after[w].box[k], kWordTolerance)
                    << "word " << w << " " << before[w].text;
        }
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    bool mStarted = false;
};

// "Waffle" and "Quiz" shown by two Tj of one text object (one text of the model): its glyphs end
// where pdftotext ends the one word, and the written-back page has that word where it was.
TEST_F(GOContentTextWriteBackFileTest, TextsAdvanceByTheWidthsTheirFontsGive) {
    const char* const files[] = {"std-Helvetica.pdf",
                                 "std-Helvetica-Bold.pdf",
                                 "std-Times-Roman.pdf",
                                 "std-Times-BoldItalic.pdf",
                                 "std-Courier-Oblique.pdf",
                                 "builtin-Times-Bold.pdf",
                                 "builtin-Symbol.pdf",
                                 "type0-w.pdf",
                                 "type0-dw.pdf",
                                 "type0-nodw.pdf"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::vector<Word> before = Words(Path(file));
        ASSERT_EQ(before.size(), 1u);
        const std::vector<double> ends = TextEnds(file);
        ASSERT_FALSE(ends.empty());
        EXPECT_NEAR(ends.back(), before[0].box[2], kWordTolerance);
        ExpectSameWords(before, Words(WriteBack(file)));
    }
}

// "AB" at 10 pt, [-3000] TJ (30 pt at 10 pt), then "CD" at 20 pt: pdftotext starts "CD" at
// 20 + 12 + 30 = 62, and so does the page written back.
TEST_F(GOContentTextWriteBackFileTest, ATJOfOnlyANumberMovesInTheSizeItWasShownIn) {
    const std::vector<Word> before = Words(Path("tj-number.pdf"));
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NEAR(before[1].box[0], 62, kWordTolerance);
    ExpectSameWords(before, Words(WriteBack("tj-number.pdf")));
}

// The glyph of the Type 3 font shows "A" in the page's Helvetica, which the page's content does
// not name; the rewritten page keeps it and mutool draws the glyphs as before. The tiling
// pattern's cell paints the page's image Im0, which stays in the page's resources.
TEST_F(GOContentTextWriteBackFileTest, ResourcesReachedWithoutNamesAreKept) {
    const std::string saved = WriteBack("type3-inherit.pdf");
    const std::string render = Path("t3");
    Run("mutool draw -q -r 36 -c gray -o '" + render + "-a.pgm' '" + Path("type3-inherit.pdf") +
        "' 1");
    Run("mutool draw -q -r 36 -c gray -o '" + render + "-b.pgm' '" + saved + "' 1");
    const std::string a = Bytes(render + "-a.pgm");
    const std::string b = Bytes(render + "-b.pgm");
    ASSERT_FALSE(a.empty());
    size_t ink = 0;
    for (const char sample : a)
        ink += static_cast<unsigned char>(sample) < 128 ? 1 : 0;
    EXPECT_GT(ink, 100u);
    EXPECT_TRUE(a == b);

    const std::string pattern = WriteBack("pattern-inherit.pdf");
    const std::string keys =
        Run(std::string(pikepdffixtures::kPython) +
            " -c \"import pikepdf,sys; d=pikepdf.open(sys.argv[1]); r=d.pages[0]"
            ".obj.Resources; print(sorted(r.get('/XObject', {}).keys()))\" '" +
            pattern + "'");
    EXPECT_NE(keys.find("/Im0"), std::string::npos) << keys;
}

// The written matrix reads back within 1e-6 of each number, relative to it (pikepdf reads the
// operands of the saved page's "cm").
TEST_F(GOContentTextWriteBackFileTest, WrittenMatricesReadBackWithinOneMillionth) {
    const std::string saved = WriteBack("matrix.pdf");
    const std::string operands =
        Run(std::string(pikepdffixtures::kPython) +
            " -c \"import pikepdf,sys; d=pikepdf.open(sys.argv[1]); print(' '.join(' '.join(str("
            "float(x)) for x in o) for o, op in pikepdf.parse_content_stream(d.pages[0]) if str("
            "op) == 'cm'))\" '" +
            saved + "'");
    std::istringstream in(operands);
    const double expected[] = {0.123456789, 0.000987654321, -0.000987654321,
                               0.123456789, 10.1234567,     700.7654321};
    for (const double value : expected) {
        double read = 0;
        ASSERT_TRUE(in >> read) << operands;
        EXPECT_LE(std::fabs(read - value), std::fabs(value) * 1e-6) << read << " for " << value;
    }
}

} // namespace gocontenttextwritebackfiletest
