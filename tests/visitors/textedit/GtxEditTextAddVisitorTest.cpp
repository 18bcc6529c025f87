// Typing into an editable text: characters inserted into the first line of files pikepdf wrote
// (one Helvetica text object per character, a clipping text beside a plain one, three words)
// queue the placing of their text objects, the table runs as a run list over the document, and
// pdftotext reads the saved file; qpdf checks every output.
#include "visitors/textedit/GtxEditTextAddVisitor.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "tests/TestRegex.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxModule.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxTextDefaults.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gtxedittextaddvisitortest {

using runlistfixture::Entries;

struct Box {
    double xMin, yMin, xMax, yMax;
};

GString Utf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// Helvetica's advances (thousandths of the font size) of the characters the tests type.
double HelveticaAt12(const std::string& characters) {
    static const std::map<char, int> widths = {{'a', 556}, {'b', 556}, {'c', 500}, {'x', 500},
                                               {'-', 333}, {' ', 278}, {'Z', 611}};
    double sum = 0;
    for (char c : characters)
        sum += widths.at(c) * 12.0 / 1000;
    return sum;
}

class GtxEditTextAddVisitorTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxEditTextAddVisitorTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_move_text.py"));
        // Every visitor of a table walks the page before any finishes its run, as the find tool
        // runs a table: the place of the typed characters in the content is shared by the
        // table's visitors until the run ends.
        mPageByPage = true;
        ASSERT_TRUE(GOLibraryStartup());
        mModelStarted = true;
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
    }
    void TearDown() override {
        GtxTextDefaults::GetInstance().SetSampleTextFactory(nullptr);
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // pdftotext's words of the first page in reading order (x from the left, y from the top).
    static std::vector<std::pair<std::string, Box>> Words(const std::string& file) {
        const std::string xml = Shell("pdftotext -f 1 -l 1 -bbox '" + file + "' -");
        std::vector<std::pair<std::string, Box>> words;
        const testregex::Regex tag("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                                   "yMax=\"([^\"]+)\">([^<]*)</word>");
        for (const testregex::Match& matched : tag.FindAll(xml))
            words.push_back({matched[5], Box{std::stod(matched[1]), std::stod(matched[2]),
                                             std::stod(matched[3]), std::stod(matched[4])}});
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

    // Runs the visitors as one run list over the document and saves it under the name.
    std::string RunTableAndSave(const GOVTable& table, GODocument& document,
                                const std::string& name) {
        std::vector<const GOVisitorBase*> actions;
        for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
            actions.push_back(table.Visitors()[i]);
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output = Fixture(name);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    bool mStarted = false;
    bool mModelStarted = false;
};

// The object a glyph stands for now lives in a content of the page; the copy placed last carries
// the new mark (each placing clears the mark on the page first).
void ExpectPlacedOnThePage(GtxEditTextGlyphBase* glyph, bool placedLast = true) {
    ASSERT_TRUE(glyph->GetKind() & GtxEditTextGlyphBase::kTextMask);
    GOObject* object = static_cast<GtxEditTextCharacterGlyph*>(glyph)->GetTextObject();
    auto* text = dynamic_cast<GOText*>(object);
    ASSERT_NE(text, nullptr);
    GOContent* content = text->GetOwnerContent();
    ASSERT_NE(content, nullptr);
    EXPECT_GE(content->IndexOf(text), 0);
    if (placedLast) {
        EXPECT_TRUE(text->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag);
    }
}

TEST_F(GtxEditTextAddVisitorTest, TypedCharactersTakeTheirPlaceInTheLine) {
    const std::string input = Fixture("characters.pdf");
    const auto before = Words(input);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[1].first, "yo!");
    // S H i _ y o ! E: index 6 is the "!", 7 the end glyph.
    struct Case {
        const char* name;
        std::string typed;
        int32_t index;
        std::string kinds;   // of the inserted glyphs: c character, w word break, s space
        std::string reading; // pdftotext's text of the first line
        double lineGrows;
    };
    const Case cases[] = {
        {"letters before the red mark", "abc", 6, "ccc", "Hi yoabc!", HelveticaAt12("abc")},
        {"a hyphen is a word break", "-", 6, "w", "Hi yo-!", HelveticaAt12("-")},
        {"at the end of the line", "x", 7, "c", "Hi yo!x", HelveticaAt12("x")},
        {"before the first character", "x", 1, "c", "xHi yo!", HelveticaAt12("x")},
        // The new space takes its kind's average spacing, the 1 of the line's only space.
        {"a space is a space", " ", 6, "s", "Hi yo !", HelveticaAt12(" ") + 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(input));
        GSharedObject<GOPage> page = document.GetPage(0);
        GtxTextInfoReport line(0);
        GatherFirstLine(*page, line);
        ASSERT_EQ(line.GetCount(), 6);
        GMatrix pageMatrix;
        page->GetPageMatrix(pageMatrix);
        GtxEditText text(line, 0, pageMatrix);
        ASSERT_EQ(text.GetGlyphCount(), 8);
        GOVTable table;
        for (size_t i = 0; i < c.typed.size(); ++i) {
            const int32_t at = c.index + static_cast<int32_t>(i);
            ASSERT_TRUE(text.InsertCharacter(Utf8(c.typed.substr(i, 1)), at, *page, table));
            EXPECT_EQ(text.GetNavigator().GetCaret(), at + 1);
            EXPECT_EQ(text.GetSelection().GetRange().mAnchor, at + 1);
            EXPECT_EQ(text.GetSelection().GetRange().mActive, at + 1);
            EXPECT_EQ(text.GetSelection().GetRange().mVisible, 0);
        }
        const int32_t typed = static_cast<int32_t>(c.typed.size());
        ASSERT_EQ(text.GetGlyphCount(), 8 + typed);
        EXPECT_EQ(table.Visitors().GetCount(), 2 * typed);
        std::string kinds;
        for (int32_t i = c.index; i < c.index + typed; ++i) {
            const int32_t kind = text.GetGlyph(i)->GetKind();
            kinds += kind == GtxEditTextGlyphBase::kCharacter   ? 'c'
                     : kind == GtxEditTextGlyphBase::kWordBreak ? 'w'
                     : kind == GtxEditTextGlyphBase::kSpace     ? 's'
                                                                : '?';
        }
        EXPECT_EQ(kinds, c.kinds);
        text.Reflow(table);
        text.AddUpdateGlyphs(table);

        const std::string output =
            RunTableAndSave(table, document, "typed-" + std::to_string(run++) + ".pdf");
        EXPECT_EQ(Shell("pdftotext -f 1 -l 1 '" + output + "' -"), c.reading + "\n\nStay\n\n\f");
        for (int32_t i = c.index; i < c.index + typed; ++i)
            ExpectPlacedOnThePage(text.GetGlyph(i), i + 1 == c.index + typed);
        EXPECT_EQ(text.GetTextMap().Count(), 6 + typed);
        EXPECT_EQ(GtxEditTextAddVisitor::GetInsertionPosition(), -1);
        // The line keeps its left end and grows by the typed advances.
        const auto after = Words(output);
        ASSERT_GE(after.size(), 3u);
        double left = 1e9;
        double right = -1e9;
        for (const auto& word : after) {
            if (std::fabs(word.second.yMin - before[0].second.yMin) > 0.05)
                continue;
            left = std::min(left, word.second.xMin);
            right = std::max(right, word.second.xMax);
        }
        EXPECT_NEAR(left, before[0].second.xMin, 0.05);
        EXPECT_NEAR(right, before[1].second.xMax + c.lineGrows, 0.05);
        EXPECT_EQ(after.back().first, "Stay");
        EXPECT_NEAR(after.back().second.xMin, before.back().second.xMin, 0.05);
    }
}

// The unicode of the page content's texts in content order.
std::string ContentOrder(GOPage& page) {
    std::string order;
    GOContent* content = page.GetContent();
    for (int32_t i = 0; content && i < content->GetCount(); ++i) {
        auto* text = dynamic_cast<GOText*>(content->GetAt(i));
        GString unicode;
        if (text && text->GetUnicodeText(unicode))
            order += GString::ToStdString(unicode, GUtf8EncodingGet()) + "|";
    }
    return order;
}

TEST_F(GtxEditTextAddVisitorTest, CharactersTypedInOneTableFollowTheFirstOneInTheContent) {
    const std::string input = Fixture("characters.pdf");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    ASSERT_EQ(ContentOrder(*page), "H|i| |y|o|!|Stay|");
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    GtxEditText text(line, 0, pageMatrix);
    GOVTable table;
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(text.InsertCharacter(Utf8(std::string(1, "abc"[i])), 6 + i, *page, table));
    text.Reflow(table);
    text.AddUpdateGlyphs(table);
    const std::string output = RunTableAndSave(table, document, "three-typed.pdf");
    // The first copy goes right behind its source, the later ones at the place after the
    // source, one after the other.
    EXPECT_EQ(ContentOrder(*page), "H|i| |y|o|b|c|a|!|Stay|");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 '" + output + "' -"), "Hi yoabc!\n\nStay\n\n\f");
}

TEST_F(GtxEditTextAddVisitorTest, AClippingTextGivesNoStyle) {
    const std::string input = Fixture("clip-and-plain.pdf");
    ASSERT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + input + "' -"), "AB\nStay\n\f");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_EQ(line.GetCount(), 2);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    // S A B E, with A the clipping text.
    GtxEditText text(line, 0, pageMatrix);
    ASSERT_EQ(text.GetGlyphCount(), 4);
    ASSERT_NE(dynamic_cast<GOClipText*>(text.GetGlyph(1)->GetText()), nullptr);
    GOVTable table;
    // Before A: the clipping text itself would be the style.
    EXPECT_FALSE(text.InsertCharacter(GString("x"), 1, *page, table));
    EXPECT_EQ(text.GetGlyphCount(), 4);
    EXPECT_EQ(table.Visitors().GetCount(), 0);
    // Before B, after the clipping text: the plain text at the insertion point gives the style.
    ASSERT_TRUE(text.InsertCharacter(GString("x"), 2, *page, table));
    text.Reflow(table);
    text.AddUpdateGlyphs(table);
    const std::string output = RunTableAndSave(table, document, "clip-typed.pdf");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 '" + output + "' -"), "AxB\n\nStay\n\n\f");
    ExpectPlacedOnThePage(text.GetGlyph(2));
    EXPECT_NE(dynamic_cast<GOClipText*>(text.GetGlyph(1)->GetText()), nullptr);
}

TEST_F(GtxEditTextAddVisitorTest, NothingChangesWhenNoTextCanBeMade) {
    const std::string input = Fixture("characters.pdf");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    GtxTextInfoReport none(0);
    struct Case {
        const char* name;
        const GtxTextInfoReport& report;
        const char* character;
        int32_t index;
    };
    const Case cases[] = {
        {"outside the font's encoding", line, "\xe4\xb8\xad", 3},
        {"an empty text without a hook", none, "x", 1},
        {"the start glyph's place", line, "x", 0},
        {"past the end glyph", line, "x", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtxEditText text(c.report, 0, GMatrix());
        const int32_t count = text.GetGlyphCount();
        text.GetNavigator().SetCaret(1);
        GOVTable table;
        EXPECT_FALSE(text.InsertCharacter(Utf8(c.character), c.index, *page, table));
        EXPECT_EQ(text.GetGlyphCount(), count);
        EXPECT_EQ(table.Visitors().GetCount(), 0);
        EXPECT_EQ(text.GetNavigator().GetCaret(), 1);
    }
}

GOFontResource* gHookFont = nullptr;

// A Helvetica text at (300, 600), turned by 90 degrees so that the editable text has to turn it
// back.
std::unique_ptr<GOText> MakeSample(GOPage&, const GString& character) {
    auto text = std::make_unique<GOText>(character, gHookFont);
    text->SetFontSize(12);
    text->SetTextMatrix(GMatrix(1, 0, 0, 1, 300, 600));
    text->SetMatrix(GMatrix(0, 1, -1, 0, 0, 0));
    return text;
}

TEST_F(GtxEditTextAddVisitorTest, WithoutAStyleTheHookMakesTheTextAtTheEndOfTheContent) {
    const std::string input = Fixture("three-words.pdf");
    GODocument document(pikepdffixtures::PathOf(input));
    GSharedObject<GOPage> page = document.GetPage(0);
    GtxTextInfoReport line(0);
    GatherFirstLine(*page, line);
    ASSERT_GT(line.GetCount(), 0);
    gHookFont = line.GetItem(0)->GetText()->GetFontResource();
    GtxTextDefaults::GetInstance().SetSampleTextFactory(&MakeSample);
    GtxTextInfoReport none(0);
    GtxEditText text(none, 0, GMatrix());
    ASSERT_EQ(text.GetGlyphCount(), 2);
    GOVTable table;
    ASSERT_TRUE(text.InsertCharacter(GString("Z"), 1, *page, table));
    ASSERT_EQ(text.GetGlyphCount(), 3);
    EXPECT_EQ(text.GetGlyph(1)->GetKind(), GtxEditTextGlyphBase::kCharacter);
    // The glyph lies along the text's own baseline, turned back to the editable text's 0°.
    GPointBase<double> start;
    GPointBase<double> end;
    text.GetGlyph(1)->GetPosition(start, end);
    EXPECT_NEAR(end.mX - start.mX, HelveticaAt12("Z"), 1e-6);
    EXPECT_NEAR(end.mY - start.mY, 0, 1e-6);
    const std::string output = RunTableAndSave(table, document, "hook-typed.pdf");
    EXPECT_EQ(Shell("pdftotext -f 1 -l 1 -raw '" + output + "' -"),
              "Hello brave world\nStay\nZ\n\f");
    const auto words = Words(output);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words.back().first, "Z");
    EXPECT_NEAR(words.back().second.xMax - words.back().second.xMin, HelveticaAt12("Z"), 0.05);
    ExpectPlacedOnThePage(text.GetGlyph(1));
    EXPECT_EQ(page->GetContent()->GetCount(), 5) << "placed once";
}

TEST_F(GtxEditTextAddVisitorTest, AnInternalVisitorThatPlacesOncePerRun) {
    GtxTextInfoReport none(0);
    GtxEditText text(none, 0, GMatrix());
    GtxEditText::TextMap map(5);
    GtxEditTextCharacterGlyph glyph(nullptr, {}, {}, 12, 0, 0, 0);
    GtxEditTextAddVisitor visitor(glyph, std::make_unique<GOText>(), map, nullptr);
    GString name;
    visitor.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Insert text");
    GString description;
    visitor.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Insert text");
    EXPECT_EQ(visitor.GetID(), -1);
    EXPECT_EQ(visitor.GetKind(), 7);
    EXPECT_EQ(visitor.ModificationFlags(), 4);
    EXPECT_EQ(visitor.OperandCount(), 1);
    EXPECT_EQ(visitor.GetFlags(), 0x1f000u);
    GString why;
    EXPECT_TRUE(visitor.Validate(why));

    GTable<GOVisitorBase*> runList;
    visitor.ExpandInto(runList);
    ASSERT_EQ(runList.GetCount(), 4);
    auto* selectAll = dynamic_cast<GOVSelectOperator*>(runList[0]);
    ASSERT_NE(selectAll, nullptr);
    EXPECT_EQ(selectAll->GetCode(), GOVSelectOperator::kSelectAll);
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(runList[1]), nullptr);
    auto* removeTop = dynamic_cast<GOVSelectOperator*>(runList[2]);
    ASSERT_NE(removeTop, nullptr);
    EXPECT_EQ(removeTop->GetCode(), GOVSelectOperator::kRemoveTop);
    auto* clone = dynamic_cast<GtxEditTextAddVisitor*>(runList[3]);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsDone());
    for (int32_t i = 0; i < runList.GetCount(); ++i)
        delete runList[i];
}

} // namespace gtxedittextaddvisitortest
