// "Merge into text lines" runs as an action list over files pikepdf wrote: every line of
// selected text is cut into characters and joined back; pdftotext reads the same text at the
// same places (0.05), pikepdf counts fewer or as many text-showing operations, and qpdf checks
// every output.
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/textedit/GtxModule.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace gtxmergeintotextlinesvisitortest {

using runlistfixture::Entries;

struct MergeBox {
    double xMin, yMin, xMax, yMax;
};

class GtxMergeIntoTextLinesVisitorTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxMergeIntoTextLinesVisitorTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_move_text.py"));
        ASSERT_TRUE(GOLibraryStartup());
        mModelStarted = true;
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    static std::map<std::string, MergeBox> Words(const std::string& file) {
        const std::string xml = Shell("pdftotext -bbox '" + file + "' -");
        std::map<std::string, MergeBox> words;
        const std::regex tag("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                             "yMax=\"([^\"]+)\">([^<]*)</word>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag);
             it != std::sregex_iterator(); ++it)
            words[(*it)[5]] = {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                               std::stod((*it)[4])};
        return words;
    }

    static std::string Shows(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/textedit/fixtures/count_text_shows.py '" +
                     file + "'");
    }

    bool mStarted = false;
    bool mModelStarted = false;
};

TEST_F(GtxMergeIntoTextLinesVisitorTest, LinesBecomeJoinedTextAtTheSamePlaces) {
    struct Case {
        const char* file;
        const char* text;
        const char* showsBefore;
        const char* showsAfter;
    };
    const Case cases[] = {
        // Three words of one style with gaps between them: one text for the line.
        {"three-words.pdf", "Hello brave world\nStay\n\f", "4\n", "2\n"},
        // Already single characters: nothing to split; the red "!" keeps a text of its own.
        {"characters.pdf", "Hi yo!\nStay\n\f", "7\n", "3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = Fixture(c.file);
        ASSERT_EQ(Shell("pdftotext -raw '" + input + "' -"), c.text);
        ASSERT_EQ(Shows(input), c.showsBefore);
        const GtxMergeIntoTextLinesVisitor merge;
        const std::string output =
            RunAndSave(c.file, {&merge}, "merged", [](Entries&, GODocument&) {});
        EXPECT_EQ(Shell("pdftotext -raw '" + output + "' -"), c.text);
        EXPECT_EQ(Shows(output), c.showsAfter);
        const auto before = Words(input);
        const auto after = Words(output);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [word, box] : before) {
            SCOPED_TRACE(word);
            ASSERT_EQ(after.count(word), 1u);
            EXPECT_NEAR(after.at(word).xMin, box.xMin, 0.05);
            EXPECT_NEAR(after.at(word).xMax, box.xMax, 0.05);
            EXPECT_NEAR(after.at(word).yMin, box.yMin, 0.05);
        }
    }
}

TEST_F(GtxMergeIntoTextLinesVisitorTest, AFixWithoutSettings) {
    const GtxMergeIntoTextLinesVisitor merge;
    EXPECT_EQ(merge.GetID(), 4768);
    EXPECT_EQ(merge.GetFlags(), 0x6000u);
    EXPECT_EQ(merge.ModificationFlags(), 4);
    EXPECT_EQ(merge.GetKind(), 1);
    GString name;
    merge.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Merge into text lines");
    GString description;
    merge.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Merge into text lines");
    std::unique_ptr<GOVisitorBase> clone(merge.Clone());
    EXPECT_EQ(clone->GetID(), 4768);
}

} // namespace gtxmergeintotextlinesvisitortest
