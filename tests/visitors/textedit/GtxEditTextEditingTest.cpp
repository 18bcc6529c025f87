// Deleting glyphs of an editable text and bringing the glyphs back in step with the page: the
// editable text over the first line of a file pikepdf wrote (three Helvetica words, each its own
// text object) queues its page edits into a visitor table, the table runs as a run list over the
// document, and pdftotext reads the saved file; qpdf checks every output.
#include "visitors/textedit/GtxEditTextUpdateGlyphs.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "tests/TestRegex.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxEditTextJoinGlyphs.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxModule.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gtxedittexteditingtest {

using runlistfixture::Entries;

// pdftotext's word boxes of the first page by word (x from the left, y from the top).
struct Box {
    double xMin, yMin, xMax, yMax;
};

class GtxEditTextEditingTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxEditTextEditingTest> {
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

void ExpectWordMovedBy(const std::map<std::string, Box>& before,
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

TEST_F(GtxEditTextEditingTest, ADeletedWordLeavesThePageAndTheRestOfTheLineCloses) {
    const std::string input = Fixture("three-words.pdf");
    const auto before = Words(input);
    ASSERT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + input + "' -"), "Hello brave world\nStay\n\f");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 3);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    // S Hello . brave . world E: the gaps of 4 are empty spaces.
    GtxEditText text(line, 0, pageMatrix);
    ASSERT_EQ(text.GetGlyphCount(), 7);
    GtxEditTextGlyphBase* world = text.GetGlyph(5);

    GOVTable table;
    text.DeleteGlyphs(3, 4, table);
    ASSERT_EQ(text.GetGlyphCount(), 5);
    EXPECT_EQ(text.GetGlyph(3), world);
    EXPECT_EQ(text.GetNavigator().GetCaret(), 3) << "on the glyph after the deleted ones";
    EXPECT_EQ(text.GetTextMap().Count(), 2);
    text.Reflow(table);
    text.AddUpdateGlyphs(table);
    ASSERT_EQ(table.Visitors().GetCount(), 6);

    const std::string output = RunTableAndSave(table, document, "deleted");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + output + "' -"), "Hello world\nStay\n\f");
    const auto after = Words(output);
    EXPECT_EQ(after.count("brave"), 0u);
    ExpectWordMovedBy(before, after, "Hello", 0, 0);
    ExpectWordMovedBy(before, after, "Stay", 0, 0);
    // "world" closes up to where "brave" began.
    ASSERT_EQ(after.count("world"), 1u);
    EXPECT_NEAR(after.at("world").xMin, before.at("brave").xMin, 0.05);
    // Its glyph was measured again where the page now has it: nothing was dropped.
    ASSERT_EQ(text.GetGlyphCount(), 5);
    GPointBase<double> start;
    GPointBase<double> end;
    world->GetPosition(start, end);
    EXPECT_NEAR(start.mX, 103.336, 0.01);
    EXPECT_NEAR(start.mY, 700, 0.01);
    EXPECT_NEAR(world->GetFontSize(), 12, 1e-9);
}

TEST_F(GtxEditTextEditingTest, GlyphsOfTextsThatLeftThePageGo) {
    const std::string input = Fixture("three-words.pdf");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 3);
    // S Hello brave world E, the caret on the end glyph and a selection over brave..end.
    GtxEditText text(line, 0, GMatrix(), GtxLayoutType{9, 9});
    ASSERT_EQ(text.GetGlyphCount(), 5);
    text.GetNavigator().SetCaret(4);
    text.GetSelection().Set(2, 4, 1);
    // "brave" leaves the page behind the editable text's back.
    GTable<GOObject*> gone;
    gone.Append(static_cast<GtxEditTextCharacterGlyph*>(text.GetGlyph(2))->GetTextObject());
    GOVTable table;
    table.AppendVisitor(new GOVSelectObjects(gone));
    table.AppendVisitor(new GOVDefaultRemove());
    text.AddUpdateGlyphs(table);
    const std::string output = RunTableAndSave(table, document, "gone");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + output + "' -"), "Hello world\nStay\n\f");
    ASSERT_EQ(text.GetGlyphCount(), 4);
    EXPECT_EQ(text.GetNavigator().GetCaret(), 3) << "the caret after it moved back";
    EXPECT_EQ(text.GetSelection().GetRange().mAnchor, 2) << "an end on it stays";
    EXPECT_EQ(text.GetSelection().GetRange().mActive, 3);
    EXPECT_EQ(text.GetSelection().GetRange().mVisible, 1);
    EXPECT_EQ(text.GetTextMap().Count(), 2);
}

std::string CodesOf(GOTextBase* text) {
    GBuffer codes;
    text->GetAllCodes(codes);
    return std::string(reinterpret_cast<const char*>(codes.Data()), size_t(codes.Length()));
}

TEST_F(GtxEditTextEditingTest, CharactersJoinBackIntoOneTextPerRun) {
    const std::string input = Fixture("characters.pdf");
    const auto before = Words(input);
    const std::string countShows = std::string(pikepdffixtures::kPython) +
                                   " " QZV_SOURCE_DIR
                                   "/tests/visitors/textedit/fixtures/count_text_shows.py '";
    ASSERT_EQ(Shell(countShows + input + "'"), "7\n");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 6);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    GtxEditText text(line, 0, pageMatrix);
    GTable<GOTextBase*> kept;
    GOVTable table;
    text.JoinGlyphs(kept, table, false);
    // The glyph half is done at once: the text is empty, with a fresh layout of the same type.
    EXPECT_EQ(text.GetGlyphCount(), 2);
    EXPECT_EQ(text.GetNavigator().GetCaret(), 1);
    ASSERT_NE(text.GetLayout(), nullptr);
    EXPECT_EQ(text.GetLayout()->GetLayoutType(), (GtxLayoutType{0, 0}));
    auto* join = dynamic_cast<GtxEditTextJoinGlyphs*>(table.Visitors()[0]);
    ASSERT_NE(join, nullptr);
    // The one space's spacing of 1 beyond the characters' 0, in font sizes.
    EXPECT_NEAR(join->GetWordSpacingFactor(), 1.0 / 12, 1e-9);
    EXPECT_NEAR(join->GetCharacterSpacingFactor(), 0, 1e-9);

    const std::string output = RunTableAndSave(table, document, "joined");
    // "Hi yo" in one text; the red "!" starts a text of its own.
    ASSERT_EQ(kept.GetCount(), 2);
    EXPECT_EQ(CodesOf(kept[0]), "Hi yo");
    EXPECT_EQ(CodesOf(kept[1]), "!");
    EXPECT_EQ(Shell(countShows + output + "'"), "3\n");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + output + "' -"), "Hi yo!\nStay\n\f");
    const auto after = Words(output);
    for (const char* word : {"Hi", "yo!", "Stay"})
        ExpectWordMovedBy(before, after, word, 0, 0);
}

TEST_F(GtxEditTextEditingTest, AnInternalVisitorWithoutName) {
    GtxTextInfoReport line(0);
    GtxEditText text(line, 0, GMatrix());
    GtxEditTextUpdateGlyphs update(text);
    GString name;
    update.GetName(name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(update.GetID(), -1);
    EXPECT_EQ(update.GetKind(), 7);
    EXPECT_EQ(update.ModificationFlags(), 0);
    EXPECT_EQ(update.GetFlags(), 0u);
}

} // namespace gtxedittexteditingtest
