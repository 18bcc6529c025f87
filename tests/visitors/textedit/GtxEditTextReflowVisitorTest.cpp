// The moves of a relayout reach the page: an editable text over the first line of a file pikepdf
// wrote (three Helvetica words, each its own text object) is laid out again, the queued
// move-text visitor runs as a run list over the document, and pdftotext's word boxes of the saved
// file show where the words went; qpdf checks every output.
#include "visitors/textedit/GtxEditTextReflowVisitor.h"

#include "core/geometry/GMatrix.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "tests/TestRegex.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxModule.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gtxedittextreflowvisitortest {

using runlistfixture::Entries;

// pdftotext's word boxes of the first page by word (x from the left, y from the top).
struct Box {
    double xMin, yMin, xMax, yMax;
};

class GtxEditTextReflowVisitorTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxEditTextReflowVisitorTest> {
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

    static std::map<std::string, Box> Words(const std::string& file) {
        const std::string xml = Shell("pdftotext -f 1 -l 1 -bbox '" + file + "' -");
        std::map<std::string, Box> words;
        const testregex::Regex tag("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                                   "yMax=\"([^\"]+)\">([^<]*)</word>");
        for (const testregex::Match& matched : tag.FindAll(xml))
            words[matched[5]] = {std::stod(matched[1]), std::stod(matched[2]),
                                 std::stod(matched[3]), std::stod(matched[4])};
        return words;
    }

    // The items of the page's first line (baseline 700) into the report.
    static void GatherFirstLine(GOPage& page, GtxTextInfoReport& line) {
        GtxTextInfoReport all(0);
        GtxGatherTextItemsVisitor gather(0, &all);
        page.Process(gather);
        for (int32_t i = 0; i < all.GetCount(); ++i) {
            const GtxTextInfo& item = *all.GetItem(i);
            if (std::fabs(item.GetStart().mY - 700) < 1)
                line.Append(new GtxTextInfo(item));
        }
    }

    // Runs the visitors as one run list over the document and saves it under the tag.
    std::string RunTableAndSave(const GOVTable& table, GODocument& document,
                                const std::string& tag) {
        std::vector<const GOVisitorBase*> actions;
        for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
            actions.push_back(table.Visitors()[i]);
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output = Fixture(tag + "-three-words.pdf");
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    bool mStarted = false;
    bool mModelStarted = false;
};

void ExpectMovedBy(const std::map<std::string, Box>& before,
                   const std::map<std::string, Box>& after, const std::string& word, double dx,
                   double dy) {
    SCOPED_TRACE(word);
    ASSERT_EQ(before.count(word), 1u);
    ASSERT_EQ(after.count(word), 1u);
    // pdftotext's y runs down the page.
    EXPECT_NEAR(after.at(word).xMin, before.at(word).xMin + dx, 0.05);
    EXPECT_NEAR(after.at(word).xMax, before.at(word).xMax + dx, 0.05);
    EXPECT_NEAR(after.at(word).yMin, before.at(word).yMin - dy, 0.05);
}

TEST_F(GtxEditTextReflowVisitorTest, ARelayoutMovesTheTextsOnceOnly) {
    const std::string input = Fixture("three-words.pdf");
    const auto before = Words(input);
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 3);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    GtxEditText text(line, 0, pageMatrix);
    // The gaps of 4 after "Hello" and "brave" are wider than a third of the cap height: the
    // layout filled each with an empty space (no space to measure: 0 wide, the gap as spacing).
    ASSERT_EQ(text.GetGlyphCount(), 7);
    // Shrinking them to 2 moves "brave" back by 2 and "world" by 4.
    for (int32_t i : {2, 4}) {
        ASSERT_EQ(text.GetGlyph(i)->GetKind(), GtxEditTextGlyphBase::kEmptySpace);
        text.GetGlyph(i)->SetSpacing(GPointBase<double>(2, 0));
    }
    GOVTable table;
    text.Reflow(table);
    ASSERT_EQ(table.Visitors().GetCount(), 2);
    auto* move = dynamic_cast<GtxEditTextReflowVisitor*>(table.Visitors()[1]);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetRecord()->GetGlyphCount(), 2);

    const std::string moved = RunTableAndSave(table, document, "moved");
    const auto after = Words(moved);
    ExpectMovedBy(before, after, "Hello", 0, 0);
    ExpectMovedBy(before, after, "brave", -2, 0);
    ExpectMovedBy(before, after, "world", -4, 0);
    ExpectMovedBy(before, after, "Stay", 0, 0);
    EXPECT_EQ(move->GetRecord()->GetGlyphCount(), 0) << "the moves were consumed";

    // The same visitor again: its moves were carried out, nothing moves.
    const std::string again = RunTableAndSave(table, document, "again");
    const auto twice = Words(again);
    ExpectMovedBy(after, twice, "brave", 0, 0);
    ExpectMovedBy(after, twice, "world", 0, 0);
}

TEST_F(GtxEditTextReflowVisitorTest, TwoMovesOfOneGlyphAddUp) {
    const std::string input = Fixture("three-words.pdf");
    const auto before = Words(input);
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 3);
    GtxEditText text(line, 0, GMatrix(), GtxLayoutType{9, 9});
    auto record = std::make_shared<GtxReflowRecord>();
    // Without a layout the glyphs stay as gathered: "world" is the third.
    GtxEditText::AddCommand(*record, text.GetGlyph(3), new GtxTranslateCommand(3, 0));
    GtxEditText::AddCommand(*record, text.GetGlyph(3), new GtxTranslateCommand(0, -5));
    GOVTable table;
    table.AppendVisitor(new GtxEditTextReflowVisitor(text, record));
    const auto after = Words(RunTableAndSave(table, document, "twice"));
    ExpectMovedBy(before, after, "world", 3, -5);
    ExpectMovedBy(before, after, "brave", 0, 0);
    ExpectMovedBy(before, after, "Hello", 0, 0);
}

TEST_F(GtxEditTextReflowVisitorTest, AnInternalVisitorWithTheMoveTextName) {
    GtxTextInfoReport line(0);
    GtxEditText text(line, 0, GMatrix());
    GtxEditTextReflowVisitor move(text, std::make_shared<GtxReflowRecord>());
    GString name;
    move.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Move text");
    EXPECT_EQ(move.GetID(), -1);
    EXPECT_EQ(move.ModificationFlags(), 4);
    EXPECT_EQ(move.GetFlags(), 0x4000u);
    GString why;
    EXPECT_TRUE(move.Validate(why));
    std::unique_ptr<GOVisitorBase> clone(move.Clone());
    EXPECT_EQ(static_cast<GtxEditTextReflowVisitor*>(clone.get())->GetRecord(), move.GetRecord());
}

} // namespace gtxedittextreflowvisitortest
