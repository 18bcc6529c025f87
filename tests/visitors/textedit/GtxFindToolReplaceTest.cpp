// Replacing with the find tool on pages pikepdf wrote (standard Helvetica, not embedded): a block
// of three lines whose first line is two touching texts, a block in capitals, a one-line block
// on the second page; and on pages reportlab wrote (paragraphs, columns, turned lines, an
// embedded subset). Every saved output is checked by qpdf and read back by pdftotext, whose
// text of the fixture with the replacements made by hand is what the output must read.
#include "visitors/textedit/GtxFindTool.h"

#include "core/containers/GObserverT.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/services/GotPageContentSaver.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxModule.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxSelectionRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gtxfindtoolreplacetest {

GString Text(const std::string& utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The text without any whitespace: a reflowed block may break its lines elsewhere.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            out += c;
    return out;
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The codes the tool told, in order.
class Recorder : public GObserverT<> {
public:
    void Update(Subject*, int32_t hint) override { mCodes.push_back(hint); }
    std::vector<int32_t> mCodes;
};

// The texts of the objects the tool hands out, one after the other.
std::string FoundText(const GtxFindTool& tool) {
    GTable<GOObject*> objects;
    tool.CollectFoundObjects(objects);
    std::string text;
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        GString unicode;
        if (auto* base = dynamic_cast<GOTextBase*>(objects[i]))
            if (base->GetUnicodeText(unicode))
                text += Utf8(unicode);
    }
    return text;
}

class GtxFindToolReplaceTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxFindToolReplaceTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_key_phrase.py"));
        ASSERT_TRUE(GOLibraryStartup());
        mModelStarted = true;
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
        mInput = Fixture("phrases.pdf");
        Reopen();
    }
    void TearDown() override {
        mPages.clear();
        mDocument.reset();
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    const std::string& Input() const { return mInput; }

    // The input opened afresh, its first pages (all by default) held for the test.
    void Reopen(int32_t pages = 1000) {
        mPages.clear();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Input()));
        for (int32_t i = 0; i < std::min(pages, mDocument->GetPageCount()); ++i)
            mPages.push_back(mDocument->GetPage(i));
    }

    static std::string PageText(const std::string& file, int page) {
        const std::string number = std::to_string(page + 1);
        return Shell("pdftotext -q -f " + number + " -l " + number + " '" + file + "' -");
    }

    // The tool on the page with the search text; nothing searched yet.
    void Start(GtxFindTool& tool, int page, const std::string& text, bool caseSensitive) {
        tool.SetPage(mPages.at(size_t(page)).Get());
        tool.SetSearchText(Text(text));
        tool.SetCaseSensitive(caseSensitive);
    }

    // The edited document saved under the name and checked by qpdf.
    std::string Save(const std::string& name) {
        for (const GSharedObject<GOPage>& page : mPages)
            page->CommitContent(true);
        const std::string output = Fixture(name);
        mDocument->SetSavePath(pikepdffixtures::PathOf(output));
        mDocument->Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    // pdftotext's box of the first word on the page that reads word.
    static bool WordLeft(const std::string& file, int page, const std::string& word, double& xMin) {
        const std::string number = std::to_string(page + 1);
        const std::string xml =
            Shell("pdftotext -q -bbox -f " + number + " -l " + number + " '" + file + "' -");
        const testregex::Regex tag("<word xMin=\"([^\"]+)\"[^>]*>" + word + "</word>");
        testregex::Match match;
        if (!tag.Search(xml, &match))
            return false;
        xMin = std::stod(match[1]);
        return true;
    }

    std::string mInput;
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    bool mStarted = false;
    bool mModelStarted = false;
};

// Replace after every find until the search runs off the document's end: each occurrence is
// replaced once, also when the replacement holds the search text again (the next search goes on
// behind the replacement), across the touching texts and on to the next page.
TEST_F(GtxFindToolReplaceTest, EveryOccurrenceIsReplacedOnceAcrossBlocksAndPages) {
    struct Case {
        const char* name;
        const char* search;
        bool caseSensitive;
        const char* replacement;
        // What pdftotext reads of the fixture is turned into the expected text by replacing
        // these (the capitals too when the case does not count).
        std::vector<std::string> occurrences;
        int replaced;
        // Backward searches start on the last page.
        bool forward = true;
    };
    const std::vector<Case> cases = {
        {"shorter, case folded", "total amount", false, "sum", {"total amount", "TOTAL AMOUNT"}, 4},
        {"holding the search text", "total amount", true, "the total amount", {"total amount"}, 3},
        {"deleted", "total amount", true, "", {"total amount"}, 3},
        {"across the line break", "network", true, "NET-WORK", {"net\nwork"}, 1},
        {"backward, holding the search text",
         "total amount",
         true,
         "total amount due",
         {"total amount"},
         3,
         false},
        {"backward, case folded",
         "total amount",
         false,
         "x",
         {"total amount", "TOTAL AMOUNT"},
         4,
         false},
        // Every "e", also the last of a block: the search goes on before it in the block.
        {"backward, deleted at the blocks' ends", "e", true, "", {"e"}, 0, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        GtxFindTool tool;
        Recorder recorder;
        tool.Attach(&recorder, 0);
        Start(tool, c.forward ? 0 : int(mPages.size()) - 1, c.search, c.caseSensitive);
        tool.SetReplacement(Text(c.replacement));
        int inText = 0;
        for (int page = 0; page < int(mPages.size()); ++page) {
            const std::string text = PageText(Input(), page);
            for (const std::string& occurrence : c.occurrences)
                for (size_t at = text.find(occurrence); at != std::string::npos;
                     at = text.find(occurrence, at + occurrence.size()))
                    ++inText;
        }
        int replaced = 0;
        while (tool.FindNext(c.forward, true) && replaced < 100) {
            ASSERT_TRUE(tool.HasHit());
            recorder.mCodes.clear();
            tool.Replace();
            ++replaced;
            EXPECT_FALSE(recorder.mCodes.empty());
            EXPECT_EQ(recorder.mCodes.back(), GtxFindTool::kHitChanged);
            ASSERT_NE(tool.GetEditText(), nullptr);
            // What is selected now is the replacement.
            EXPECT_EQ(FoundText(tool), c.replacement);
        }
        tool.Detach(&recorder);
        EXPECT_EQ(replaced, inText) << "as many as pdftotext reads";
        if (c.replaced > 0) {
            EXPECT_EQ(replaced, c.replaced);
        }
        EXPECT_TRUE(tool.IsWrapped());
        EXPECT_EQ(tool.GetEditText(), nullptr) << "the last edit is written back";
        const std::string output = Save("replaced-" + std::to_string(run++) + ".pdf");
        for (int page = 0; page < int(mPages.size()); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            std::string expected = PageText(Input(), page);
            for (const std::string& occurrence : c.occurrences)
                expected = ReplacedAll(expected, occurrence, c.replacement);
            EXPECT_EQ(Squeezed(PageText(output, page)), Squeezed(expected));
        }
    }
}

// A one-line block is edited along its line: the replacement starts where the hit did and the
// rest of the line follows; a block of three lines keeps its paragraph layout.
TEST_F(GtxFindToolReplaceTest, OneLineBlocksAreEditedWithALineLayout) {
    struct Case {
        int page;
        const char* search;
        int32_t family;
    };
    for (const Case& c :
         {Case{0, "total amount", 1}, Case{1, "total amount", 0}, Case{0, "TOTAL AMOUNT", 1}}) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.search);
        Reopen();
        GtxFindTool tool;
        tool.SetStayOnPage(true);
        Start(tool, c.page, c.search, true);
        tool.SetReplacement(Text("Sum"));
        ASSERT_TRUE(tool.FindNext(true, false));
        tool.Replace();
        ASSERT_NE(tool.GetEditText(), nullptr);
        ASSERT_NE(tool.GetEditText()->GetLayout(), nullptr);
        EXPECT_EQ(tool.GetEditText()->GetLayout()->GetLayoutType().mFamily, c.family);
        tool.Commit();
        EXPECT_EQ(tool.GetEditText(), nullptr);
        EXPECT_NE(FoundText(tool).find("Sum"), std::string::npos)
            << "the found texts cover the replacement";
        const std::string output = Save("line-" + std::to_string(c.page) + c.search + ".pdf");
        double before = 0;
        double after = 0;
        const std::string first = std::string(c.search).substr(0, 5);
        if (c.family == 0) {
            ASSERT_TRUE(WordLeft(Input(), c.page, first, before));
            ASSERT_TRUE(WordLeft(output, c.page, "Sum", after));
            EXPECT_NEAR(after, before, 0.05);
        }
    }
}

// An empty replacement deletes the hit and leaves nothing selected at its place; a second
// Replace without a new search changes nothing.
TEST_F(GtxFindToolReplaceTest, AnEmptyReplacementDeletesTheHit) {
    GtxFindTool tool;
    Start(tool, 1, "total amount", true);
    ASSERT_TRUE(tool.FindNext(true, false));
    tool.Replace();
    ASSERT_NE(tool.GetEditText(), nullptr);
    const GtxSelectionRange range = tool.GetEditText()->GetSelection().GetRange();
    EXPECT_TRUE(GtxSelection::IsEmpty(range) || range.mAnchor == range.mActive);
    EXPECT_FALSE(tool.HasHit());
    EXPECT_EQ(FoundText(tool), "");
    const int32_t glyphs = tool.GetEditText()->GetGlyphCount();
    tool.Replace();
    EXPECT_EQ(tool.GetEditText()->GetGlyphCount(), glyphs);
    tool.Commit();
    const std::string output = Save("deleted.pdf");
    EXPECT_EQ(Squeezed(PageText(output, 1)),
              Squeezed(ReplacedAll(PageText(Input(), 1), "total amount", "")));
    EXPECT_EQ(PageText(output, 0), PageText(Input(), 0));
}

// A character Helvetica's encoding has no code for stops the replacement: the characters put in
// before it go again, the page reads as before, and the hit stays selected, so that another
// replacement still works.
TEST_F(GtxFindToolReplaceTest, ARefusedCharacterLeavesThePageAsItWas) {
    int run = 0;
    for (const char* refused : {"\xe4\xb8\xad", "ab\xe4\xb8\xad", "abc\xf0\x9f\x98\x80z"}) {
        for (const bool thenReplaced : {false, true}) {
            SCOPED_TRACE(std::string(refused) + (thenReplaced ? ", then replaced" : ""));
            Reopen();
            GtxFindTool tool;
            Start(tool, 0, "total amount", true);
            ASSERT_TRUE(tool.FindNext(true, false));
            tool.SetReplacement(Text(refused));
            Recorder recorder;
            tool.Attach(&recorder, 0);
            tool.Replace();
            tool.Detach(&recorder);
            ASSERT_NE(tool.GetEditText(), nullptr);
            const GtxEditText& edit = *tool.GetEditText();
            EXPECT_EQ(std::count(recorder.mCodes.begin(), recorder.mCodes.end(),
                                 int32_t(GtxFindTool::kHitChanged)),
                      1)
                << "only the block's split is told";
            EXPECT_TRUE(tool.HasHit());
            EXPECT_EQ(FoundText(tool), "total amount");
            EXPECT_EQ(edit.GetNavigator().GetCaret(), edit.GetSelection().GetRange().mAnchor)
                << "the caret back on the hit's anchor";
            // Every text glyph's object is one of the page's.
            for (int32_t i = 1; i + 1 < edit.GetGlyphCount(); ++i) {
                GtxEditTextGlyphBase* glyph = edit.GetGlyph(i);
                if ((glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) == 0)
                    continue;
                ASSERT_NE(glyph->GetText(), nullptr);
                EXPECT_NE(glyph->GetText()->GetObject(), nullptr);
            }
            std::string expected = PageText(Input(), 0);
            if (thenReplaced) {
                tool.SetReplacement(Text("sum"));
                tool.Replace();
                EXPECT_EQ(FoundText(tool), "sum");
                expected = Squeezed(expected);
                expected.replace(expected.find("totalamount"), 11, "sum");
            }
            tool.Commit();
            const std::string output = Save("refused-" + std::to_string(run++) + ".pdf");
            EXPECT_EQ(thenReplaced ? Squeezed(PageText(output, 0)) : PageText(output, 0), expected);
        }
    }
}

// Replacing and finding again in one block: the search goes on behind the replacement in the
// editable text, the block is written back only when the search leaves it, and a backward
// search from there finds the replacement's neighbour before it.
TEST_F(GtxFindToolReplaceTest, FindingAgainAfterAReplacementGoesOnBehindIt) {
    GtxFindTool tool;
    tool.SetStayOnPage(true);
    Start(tool, 0, "total amount", false);
    tool.SetReplacement(Text("total amount due"));
    ASSERT_TRUE(tool.FindNext(true, false));
    const int32_t record = tool.GetCurrentRecord();
    tool.Replace();
    ASSERT_TRUE(tool.FindNext(true, false));
    EXPECT_NE(tool.GetEditText(), nullptr) << "the second hit is in the same block";
    EXPECT_EQ(tool.GetCurrentRecord(), record);
    EXPECT_EQ(FoundText(tool), "total amount");
    ASSERT_TRUE(tool.FindNext(false, false));
    EXPECT_EQ(FoundText(tool), "total amount") << "the first, inside the replacement";
    ASSERT_TRUE(tool.FindNext(true, false));
    ASSERT_TRUE(tool.FindNext(true, false));
    EXPECT_EQ(tool.GetEditText(), nullptr) << "the next block written back";
    EXPECT_NE(tool.GetCurrentRecord(), record);
    EXPECT_EQ(FoundText(tool), "Another TOTAL AMOUNT here");
    const std::string output = Save("find-again.pdf");
    EXPECT_EQ(Squeezed(PageText(output, 0)),
              Squeezed(ReplacedAll(PageText(Input(), 0), "Pay the total amount",
                                   "Pay the total amount due")));
}

// A search after the edit was written back reads the block's new text: the hit's units are
// those of the joined texts, not of the texts before the replacement.
TEST_F(GtxFindToolReplaceTest, ASearchAfterTheEditReadsTheNewText) {
    for (const bool caseSensitive : {true, false}) {
        SCOPED_TRACE(caseSensitive ? "case sensitive" : "case folded");
        Reopen();
        GtxFindTool tool;
        tool.SetStayOnPage(true);
        Start(tool, 0, "total amount", caseSensitive);
        tool.SetReplacement(Text("sum"));
        ASSERT_TRUE(tool.FindNext(true, false));
        const int32_t record = tool.GetCurrentRecord();
        // Searched once before the edit, so that the old text was read.
        EXPECT_EQ(tool.GetHitStart(), 8);
        tool.Replace();
        tool.Commit();
        tool.SetSearchText(Text("twice"));
        ASSERT_TRUE(tool.FindNext(true, false));
        ASSERT_EQ(tool.GetCurrentRecord(), record);
        const std::u16string text = GtxFindTool::RecordText(*tool.GetRecords()[record]);
        EXPECT_EQ(text.find(u"sum"), 8u);
        EXPECT_EQ(size_t(tool.GetHitStart()), text.find(u"twice"));
        EXPECT_EQ(tool.GetHitEnd() - tool.GetHitStart(), 5);
        EXPECT_NE(FoundText(tool).find("twice"), std::string::npos);
    }
}

// A page the document's cache lets go, or a document that closes, while a replacement is still in
// edit mode: the tool forgets the page and the replacement stays on it.
TEST_F(GtxFindToolReplaceTest, APageGoingAwayInEditModeKeepsTheReplacement) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "document closing" : "page released");
        Reopen(1);
        GtxFindTool tool;
        Start(tool, 0, "total amount", true);
        tool.SetReplacement(Text("sum"));
        ASSERT_TRUE(tool.FindNext(true, false));
        tool.Replace();
        ASSERT_NE(tool.GetEditText(), nullptr);
        if (closing) {
            mPages.clear();
            mDocument.reset();
            EXPECT_EQ(tool.GetSearchPage(), nullptr);
            EXPECT_EQ(tool.GetEditText(), nullptr);
            continue;
        }
        mPages.clear();
        // Only the document's page cache holds the first page now: fetching a page it does not
        // hold releases it.
        { const GSharedObject<GOPage> other = mDocument->GetPage(2); }
        EXPECT_EQ(tool.GetSearchPage(), nullptr);
        EXPECT_EQ(tool.GetEditText(), nullptr);
        EXPECT_FALSE(tool.HasHit());
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
            mPages.push_back(mDocument->GetPage(i));
        const std::string output = Save("released.pdf");
        std::string expected = Squeezed(PageText(Input(), 0));
        expected.replace(expected.find("totalamount"), 11, "sum");
        EXPECT_EQ(Squeezed(PageText(output, 0)), expected);
    }
}

// The saver of the process for the test's scope: it stores the first pages as the default saver
// does and then fails as a full disk would.
class FailingSaver : public GotPageContentSaver {
public:
    explicit FailingSaver(int passing) : mPassing(passing) { SetInstance(this, false); }
    ~FailingSaver() override { SetInstance(nullptr, false); }
    void SaveContent(GOPage* page) override {
        if (mPassing-- <= 0)
            throw std::runtime_error("no space left on device");
        GotPageContentSaver::SaveContent(page);
    }

private:
    int mPassing;
};

// A run that fails while the block is split or the replacement goes in leaves no hit: nothing
// the tool still hands out or looks at points at the texts the run freed, and the search goes on
// to the next occurrence.
TEST_F(GtxFindToolReplaceTest, AFailedRunLeavesNoHit) {
    struct Case {
        const char* name;
        int passing;
        const char* replacement;
    };
    for (const Case& c :
         {Case{"the split fails", 0, "sum"}, Case{"the replacement's run fails", 1, "sum"},
          Case{"the run after a refused character fails", 1, "ab\xe4\xb8\xad"}}) {
        SCOPED_TRACE(c.name);
        Reopen();
        GtxFindTool tool;
        Start(tool, 0, "total amount", true);
        tool.SetReplacement(Text(c.replacement));
        ASSERT_TRUE(tool.FindNext(true, false));
        {
            const FailingSaver saver(c.passing);
            EXPECT_THROW(tool.Replace(), std::runtime_error);
        }
        EXPECT_EQ(tool.GetEditText(), nullptr);
        EXPECT_FALSE(tool.HasHit());
        EXPECT_EQ(FoundText(tool), "");
        tool.Commit();
        EXPECT_TRUE(tool.FindNext(true, false)) << "a later occurrence";
        EXPECT_NE(FoundText(tool).find("total amount"), std::string::npos);
    }
}

// A pending edit that cannot be written back when the page goes away: the failure reaches the
// caller, and the tool has let the page go all the same.
TEST_F(GtxFindToolReplaceTest, APageGoingAwayForgetsItAlsoWhenItsEditFails) {
    GtxFindTool tool;
    Start(tool, 0, "total amount", true);
    tool.SetReplacement(Text("sum"));
    ASSERT_TRUE(tool.FindNext(true, false));
    GOPage* const page = mPages.front().Get();
    {
        // The split and the replacement are stored; the join is not.
        const FailingSaver saver(2);
        tool.Replace();
        ASSERT_NE(tool.GetEditText(), nullptr);
        EXPECT_THROW(tool.Receive(kPageWillBeReleased, page), std::runtime_error);
    }
    EXPECT_EQ(tool.GetSearchPage(), nullptr);
    EXPECT_EQ(tool.GetEditText(), nullptr);
    EXPECT_FALSE(tool.HasHit());
    EXPECT_EQ(FoundText(tool), "");
    EXPECT_TRUE(tool.GetRecords().GetCount() == 0);
}

// A saver that fetches a page the document's cache does not hold while the released page's edit
// is written back: the cache is purged again meanwhile, and the page being released is neither
// told again nor freed under the write.
class FetchingSaver : public GotPageContentSaver {
public:
    FetchingSaver(GODocument& document, int32_t page) : mDocument(document), mPage(page) {
        SetInstance(this, false);
    }
    ~FetchingSaver() override { SetInstance(nullptr, false); }
    void SaveContent(GOPage* page) override {
        if (mPage >= 0) {
            const int32_t fetch = mPage;
            mPage = -1;
            const GSharedObject<GOPage> other = mDocument.GetPage(fetch);
        }
        GotPageContentSaver::SaveContent(page);
    }

private:
    GODocument& mDocument;
    int32_t mPage;
};

TEST_F(GtxFindToolReplaceTest, APageReleasedAgainWhileItsEditIsWrittenBackIsKept) {
    Reopen(1);
    GtxFindTool tool;
    Start(tool, 0, "total amount", true);
    tool.SetReplacement(Text("sum"));
    ASSERT_TRUE(tool.FindNext(true, false));
    tool.Replace();
    ASSERT_NE(tool.GetEditText(), nullptr);
    Recorder recorder;
    tool.Attach(&recorder, 0);
    mPages.clear();
    {
        const FetchingSaver saver(*mDocument, 1);
        const GSharedObject<GOPage> other = mDocument->GetPage(2);
    }
    tool.Detach(&recorder);
    EXPECT_EQ(tool.GetSearchPage(), nullptr);
    EXPECT_EQ(tool.GetEditText(), nullptr);
    EXPECT_EQ(std::count(recorder.mCodes.begin(), recorder.mCodes.end(),
                         int32_t(GtxFindTool::kStateChanged)),
              1)
        << "the release is told once";
    for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
        mPages.push_back(mDocument->GetPage(i));
    const std::string output = Save("released-again.pdf");
    std::string expected = Squeezed(PageText(Input(), 0));
    expected.replace(expected.find("totalamount"), 11, "sum");
    EXPECT_EQ(Squeezed(PageText(output, 0)), expected);
}

// The same over files reportlab wrote: paragraphs in Helvetica, two columns, lines turned a
// quarter turn, a line in an embedded subset of DejaVu Sans.
class GtxFindToolReplaceReportlabTest : public GtxFindToolReplaceTest {
protected:
    static void TearDownTestSuite() { sReportlab.reset(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GtxFindToolReplaceTest::SetUp());
        if (!sReportlab) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/textedit/fixtures/make_text_lines.py", sReportlab));
        }
        ASSERT_TRUE(sReportlab);
    }
    void Open(const std::string& file) {
        mInput = sReportlab->Path(file);
        Reopen();
    }
    static std::unique_ptr<scratch::ScratchFolder> sReportlab;
};

std::unique_ptr<scratch::ScratchFolder> GtxFindToolReplaceReportlabTest::sReportlab;

TEST_F(GtxFindToolReplaceReportlabTest, EveryOccurrenceIsReplaced) {
    struct Case {
        const char* file;
        const char* search;
        const char* replacement;
    };
    const std::vector<Case> cases = {
        {"single.pdf", "the", "a"},          {"single.pdf", "line", "sentence here"},
        {"twocolumns.pdf", "column", "col"}, {"rotated.pdf", "the", "THE"},
        {"embedded.pdf", "words", "sword"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.search + " -> " + c.replacement);
        Open(c.file);
        const std::string before = PageText(Input(), 0);
        size_t occurrences = 0;
        for (size_t at = before.find(c.search); at != std::string::npos;
             at = before.find(c.search, at + 1))
            ++occurrences;
        ASSERT_GT(occurrences, 0u);
        GtxFindTool tool;
        Start(tool, 0, c.search, true);
        tool.SetReplacement(Text(c.replacement));
        size_t replaced = 0;
        while (tool.FindNext(true, false) && replaced < 20) {
            tool.Replace();
            ++replaced;
            EXPECT_EQ(FoundText(tool), c.replacement);
        }
        EXPECT_EQ(replaced, occurrences);
        const std::string output = Save("reportlab-" + std::to_string(run++) + ".pdf");
        EXPECT_EQ(Squeezed(PageText(output, 0)),
                  Squeezed(ReplacedAll(before, c.search, c.replacement)));
    }
}

// Glyphs whose text is not one unit: a ligature that reads "fi" and a glyph without Unicode.
// A hit takes whole glyphs and only those; a hit that starts inside the ligature stays as it is;
// the search goes on behind each replacement.
class GtxFindToolReplaceGlyphUnitsTest : public GtxFindToolReplaceTest {
protected:
    static void TearDownTestSuite() { sFixtures.reset(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GtxFindToolReplaceTest::SetUp());
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/textedit/fixtures/make_find_replace.py", sFixtures));
        }
        ASSERT_TRUE(sFixtures);
        mInput = sFixtures->Path("ligature.pdf");
        Reopen();
    }
    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GtxFindToolReplaceGlyphUnitsTest::sFixtures;

TEST_F(GtxFindToolReplaceGlyphUnitsTest, HitsTakeWholeGlyphs) {
    struct Case {
        const char* search;
        const char* replacement;
        int found;
        // What pdftotext reads of the fixture with the replacements made.
        std::string from;
        std::string to;
        // The texts selected after each Replace.
        std::string selected;
    };
    const std::vector<Case> cases = {
        {"fi", "FI", 2, "fi", "FI", "FI"},
        {"find", "N", 1, "find", "N", "N"},
        {"b", "B", 1, "by", "By", "B"},
        {"ab", "", 1,
         "a\xc2\x81"
         "b",
         "", ""},
        // Inside the ligature: found, and left with the glyphs that hold it selected.
        {"in", "IN", 1, "", "", "fin"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " -> " + c.replacement);
        Reopen();
        const std::string before = PageText(Input(), 0);
        ASSERT_NE(before.find("a\xc2\x81"
                              "by"),
                  std::string::npos)
            << "pdftotext reads the code without Unicode as U+0081";
        GtxFindTool tool;
        Start(tool, 0, c.search, true);
        tool.SetReplacement(Text(c.replacement));
        int found = 0;
        while (tool.FindNext(true, false) && found < 10) {
            tool.Replace();
            ++found;
            EXPECT_EQ(FoundText(tool), c.selected);
        }
        EXPECT_EQ(found, c.found);
        const std::string output = Save("glyph-units-" + std::to_string(run++) + ".pdf");
        const std::string expected = c.from.empty() ? before : ReplacedAll(before, c.from, c.to);
        EXPECT_EQ(Squeezed(PageText(output, 0)), Squeezed(expected));
    }
}

} // namespace gtxfindtoolreplacetest
