// The find tool over pages pikepdf wrote (standard Helvetica): a paragraph whose first line is
// two touching texts and whose lines run into each other without a separator, a second block with
// the phrase in capitals, a second page with it once and a third page without it but with a line
// of blanks without width. Occurrences per page and their order are those pdftotext reads.
#include "visitors/textedit/GtxFindTool.h"

#include "core/containers/GObserverT.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gtxfindtooltest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Folds A to Z only; the bytes of multibyte UTF-8 characters pass unchanged. Enough here, as the
// searched phrase is plain ASCII.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Counts occurrences that don't overlap, since each search resumes behind the previous match. The
// needle must not be empty: the position would then never advance.
size_t Count(const std::string& haystack, const std::string& needle) {
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}

// The codes the tool told, in order.
class Recorder : public GObserverT<> {
public:
    void Update(Subject*, int32_t hint) override { mCodes.push_back(hint); }
    // Swaps the list out, so the recorder is empty afterwards and each expectation sees just the
    // codes told since the previous call.
    std::vector<int32_t> Take() {
        std::vector<int32_t> codes;
        codes.swap(mCodes);
        return codes;
    }

private:
    std::vector<int32_t> mCodes;
};

// A snapshot of one search result. The page counts from 0 and is -1 when the tool has no search
// page. Start and end are half-open offsets into the text of the block, not of the page, so hits
// in different blocks of a page can have equal offsets. The texts keep the order in which the tool
// hands them out.
struct Hit {
    int page;
    int32_t start, end;
    std::vector<std::string> texts;
};

// Each test gets its own library startup and open document, while the generated PDF is shared by
// the whole suite through the static folder.
class GtxFindToolTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { sFolder.reset(); }

    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", pikepdffixtures::kPython);
        if (!sFolder) {
            // A fatal failure inside the helper returns from the helper alone; the wrapper makes
            // SetUp stop as well.
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/textedit/fixtures/make_key_phrase.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOLibraryStartup());
        // Set only after a successful startup. TearDown also runs when SetUp ended early, and must
        // not shut down a library that never started.
        mStarted = true;
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture()));
    }
    void TearDown() override {
        // The document goes before the library it was opened with is shut down.
        mDocument.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    static std::string Fixture() { return sFolder->Path("phrases.pdf"); }

    // The reference reading of one page. The tests count pages from 0 and pdftotext from 1, hence
    // the + 1; the final "-" sends the text to standard output. A failed command is a non-fatal
    // failure, because the fatal macros can't be used in a function that returns a value.
    static std::string PageText(int page) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("pdftotext -q -f " + std::to_string(page + 1) + " -l " +
                                               std::to_string(page + 1) + " '" + Fixture() + "' -",
                                           &output),
                  0);
        return output;
    }

    static Hit Current(const GtxFindTool& tool) {
        Hit hit{-1, tool.GetHitStart(), tool.GetHitEnd(), {}};
        if (const GOPage* page = tool.GetSearchPage())
            hit.page = page->GetPageIndex();
        for (int32_t i = 0; i < tool.GetFoundTexts().GetCount(); ++i) {
            GString text;
            tool.GetFoundTexts()[i]->GetUnicodeText(text);
            hit.texts.push_back(Utf8(text));
        }
        return hit;
    }

    // Every hit of successive searches in the direction until one finds nothing.
    static std::vector<Hit> AllHits(GtxFindTool& tool, bool forward) {
        // The limit of 20 keeps a search that never fails from looping forever. In the normal case
        // the loop ends with a failed search, so callers can go on to check the state after the
        // wrap.
        std::vector<Hit> hits;
        while (tool.FindNext(forward, true) && hits.size() < 20)
            hits.push_back(Current(tool));
        return hits;
    }

    // The local reference to the page ends with this method. From then on the document keeps the
    // page loaded, not the test, which the test of pages going away relies on. The setters may
    // tell codes, so tests that check codes empty the recorder afterwards.
    void Start(GtxFindTool& tool, int page, const char* text, bool caseSensitive) {
        const GSharedObject<GOPage> start = mDocument->GetPage(page);
        tool.SetPage(start.Get());
        tool.SetSearchText(Text(text));
        tool.SetCaseSensitive(caseSensitive);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    std::unique_ptr<GODocument> mDocument;
    bool mStarted = false;
};

std::unique_ptr<scratch::ScratchFolder> GtxFindToolTest::sFolder;

void ExpectHits(const std::vector<Hit>& actual, const std::vector<Hit>& expected) {
    // Leaves before the loop when the sizes differ, so no index runs past the shorter list. It
    // leaves this function only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        EXPECT_EQ(actual[i].page, expected[i].page);
        EXPECT_EQ(actual[i].start, expected[i].start);
        EXPECT_EQ(actual[i].end, expected[i].end);
        EXPECT_EQ(actual[i].texts, expected[i].texts);
    }
}

// The expected offsets follow from these lengths. This text has 16 characters with "total" at 8,
// so the 12 characters of "total amount" span 8 to 20 and end in the next text. That one has 21,
// so the third starts at 16 + 21 = 37; its "total" is at 18, giving 55 to 67.
const char* const kFirst = "Pay the total am";
const char* const kSecond = "ount today or the net";
const char* const kThird = "work fee applies, total amount twice";
const char* const kCapitals = "Another TOTAL AMOUNT here";
const char* const kSecondPage = "Second page total amount";

TEST_F(GtxFindToolTest, ForwardSearchWalksBlocksAndPagesInReadingOrder) {
    struct Case {
        const char* name;
        bool caseSensitive;
        std::vector<Hit> hits;
    };
    // The paragraph's record text runs "Pay the total am" "ount today or the net" "work fee
    // applies, total amount twice" ... without separators.
    const Case cases[] = {
        {"case folded",
         false,
         {{0, 8, 20, {kFirst, kSecond}},
          {0, 55, 67, {kThird}},
          {0, 8, 20, {kCapitals}},
          {1, 12, 24, {kSecondPage}}}},
        {"case sensitive",
         true,
         {{0, 8, 20, {kFirst, kSecond}}, {0, 55, 67, {kThird}}, {1, 12, 24, {kSecondPage}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtxFindTool tool;
        Recorder recorder;
        tool.Attach(&recorder, 0);
        Start(tool, 0, "total amount", c.caseSensitive);
        // Drops the codes of the attaching and the setters, leaving those of the searches.
        recorder.Take();
        const std::vector<Hit> hits = AllHits(tool, true);
        ExpectHits(hits, c.hits);
        // As many occurrences per page as pdftotext reads there.
        for (int page = 0; page < 3; ++page) {
            std::string text = PageText(page);
            if (!c.caseSensitive)
                text = Lower(text);
            // The third page is counted too: it has to give 0 on both sides.
            size_t onPage = 0;
            for (const Hit& hit : hits)
                onPage += hit.page == page ? 1 : 0;
            EXPECT_EQ(onPage, Count(text, "total amount")) << "page " << page;
        }
        // And in the order pdftotext reads the first page.
        const std::string first = PageText(0);
        // Each hit is located by its last text, as a hit may span several. For the first hit that
        // is "ount today or the net", which lies on one line of the output. Positions must not
        // decrease from hit to hit.
        size_t last = 0;
        for (const Hit& hit : hits) {
            if (hit.page != 0)
                continue;
            const size_t at = first.find(hit.texts.back());
            ASSERT_NE(at, std::string::npos) << hit.texts.back();
            EXPECT_GE(at, last);
            last = at;
        }
        // The search past the last page finds nothing and has wrapped: no hit, nothing handed out.
        EXPECT_TRUE(tool.IsWrapped());
        EXPECT_FALSE(tool.HasHit());
        GTable<GOObject*> objects;
        tool.CollectFoundObjects(objects);
        EXPECT_EQ(objects.GetCount(), 0);
        const std::vector<int32_t> codes = recorder.Take();
        // Guards the iterator arithmetic below, which needs at least three codes.
        ASSERT_GE(codes.size(), 3u);
        EXPECT_EQ(std::vector<int32_t>(codes.end() - 3, codes.end()),
                  (std::vector<int32_t>{GtxFindTool::kHitChanged, GtxFindTool::kStateChanged,
                                        GtxFindTool::kNotFoundForward}));
        // The next search starts again at the first page.
        ASSERT_TRUE(tool.FindNext(true, true));
        ExpectHits({Current(tool)}, {c.hits.front()});
        // The recorder is declared after the tool and so destroyed before it; detaching first
        // leaves the tool no pointer to a dead observer.
        tool.Detach(&recorder);
    }
}

// Starts on the last page, which lacks the phrase, so the first hit already needs a step back to
// the second page. Offsets still run from start to end as in the forward search, but the texts of
// a hit that spans two come in reverse: the second before the first.
TEST_F(GtxFindToolTest, BackwardSearchMirrorsTheForwardOne) {
    GtxFindTool tool;
    Recorder recorder;
    tool.Attach(&recorder, 0);
    Start(tool, 2, "total amount", false);
    recorder.Take();
    ExpectHits(AllHits(tool, false), {{1, 12, 24, {kSecondPage}},
                                      {0, 8, 20, {kCapitals}},
                                      {0, 55, 67, {kThird}},
                                      {0, 8, 20, {kSecond, kFirst}}});
    const std::vector<int32_t> codes = recorder.Take();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), GtxFindTool::kNotFoundBackward);
    tool.Detach(&recorder);
}

// The offsets count through the joined texts: "net" starts at 16 + 18 = 34 and "work" follows at
// 37, so "network" spans 34 to 41. With a blank between them nothing matches. "amount today"
// starts at 14 in the first text and ends at 26 in the second.
TEST_F(GtxFindToolTest, OccurrencesAcrossTextsAndLinesOfOneBlock) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        // The line break of a block holds no separator.
        {"across the line break", "network", {{0, 34, 41, {kSecond, kThird}}}},
        {"blank at the line break", "net work", {}},
        // Touching texts of one line.
        {"across touching texts", "amount today", {{0, 14, 26, {kFirst, kSecond}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtxFindTool tool;
        Start(tool, 0, c.text, true);
        tool.SetStayOnPage(true);
        ExpectHits(AllHits(tool, true), c.hits);
    }
}

TEST_F(GtxFindToolTest, StayingOnThePageWrapsToItsFirstBlock) {
    GtxFindTool tool;
    // The mixed case matches neither spelling on the page, so all three hits depend on case
    // folding.
    Start(tool, 0, "TOTAL amount", false);
    tool.SetStayOnPage(true);
    const std::vector<Hit> hits = AllHits(tool, true);
    ASSERT_EQ(hits.size(), 3u);
    for (const Hit& hit : hits)
        EXPECT_EQ(hit.page, 0);
    EXPECT_TRUE(tool.IsWrapped());
    EXPECT_FALSE(tool.HasHit());
    // A quiet search, with false as second argument, moves the hit like any other.
    ASSERT_TRUE(tool.FindNext(true, false));
    ExpectHits({Current(tool)}, {hits.front()});
    EXPECT_TRUE(tool.HasHit());
    GTable<GOObject*> objects;
    tool.CollectFoundObjects(objects);
    // The first hit covers two texts, so two objects come out, in the order of the found texts.
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(objects[0], tool.GetFoundTexts()[0]->GetObject());
    EXPECT_EQ(objects[1], tool.GetFoundTexts()[1]->GetObject());
}

TEST_F(GtxFindToolTest, BlankSearchTextsAlsoSearchBlankLines) {
    GtxFindTool tool;
    Start(tool, 2, "    ", true);
    tool.SetStayOnPage(true);
    EXPECT_TRUE(tool.IsWhitespaceOnly());
    ExpectHits(AllHits(tool, true), {{2, 0, 4, {"    "}}});
    // Read after the search, so the number belongs to an analysis made for a blank search text. It
    // is compared below with that for a word on the same page.
    const int32_t withBlankLines = tool.GetRecords().GetCount();

    GtxFindTool words;
    Start(words, 2, "phrase", true);
    words.SetStayOnPage(true);
    EXPECT_FALSE(words.IsWhitespaceOnly());
    ExpectHits(AllHits(words, true), {{2, 3, 9, {"No phrase on this page"}}});
    // The one extra record is the line of blanks, which a search for words leaves out.
    EXPECT_EQ(withBlankLines, words.GetRecords().GetCount() + 1);
}

TEST_F(GtxFindToolTest, SettingsAndSearchesTellTheirCodes) {
    using codes = std::vector<int32_t>;
    const int32_t settings = GtxFindTool::kSettingsChanged;
    const int32_t hit = GtxFindTool::kHitChanged;
    const int32_t state = GtxFindTool::kStateChanged;
    GtxFindTool tool;
    Recorder recorder;
    tool.Attach(&recorder, 0);
    tool.SetSearchText(Text("total amount"));
    // The text goes from empty to non-empty, which tells a state change on top of the settings
    // change. Replacing one non-empty text by another, as below, tells the settings change alone.
    EXPECT_EQ(recorder.Take(), (codes{settings, state}));
    tool.SetSearchText(Text("total amount"));
    tool.SetCaseSensitive(true);
    tool.SetStayOnPage(false);
    // Nothing is told for values already in place, which also pins the defaults: case sensitive,
    // and not staying on the page.
    EXPECT_EQ(recorder.Take(), codes{});
    tool.SetCaseSensitive(false);
    tool.SetStayOnPage(true);
    tool.SetSearchText(Text("TOTAL AMOUNT"));
    EXPECT_EQ(recorder.Take(), (codes{settings, settings, settings}));
    {
        const GSharedObject<GOPage> page = mDocument->GetPage(0);
        tool.SetPage(page.Get());
        EXPECT_EQ(recorder.Take(), codes{state});
        tool.SetPage(page.Get());
        EXPECT_EQ(recorder.Take(), codes{});
    }
    // Without a page nothing is searchable: searches fail.
    ASSERT_TRUE(tool.FindNext(true, true));
    // A page is set here, and with case folding it holds three hits. The first search goes from no
    // hit to a hit and tells the state as well; the next two merely move the hit. The fourth finds
    // nothing, loses the hit and tells the state again.
    EXPECT_EQ(recorder.Take(), (codes{hit, state}));
    ASSERT_TRUE(tool.FindNext(true, true));
    EXPECT_EQ(recorder.Take(), codes{hit});
    ASSERT_TRUE(tool.FindNext(true, true));
    EXPECT_EQ(recorder.Take(), codes{hit});
    EXPECT_FALSE(tool.FindNext(true, true));
    EXPECT_EQ(recorder.Take(), (codes{hit, state, GtxFindTool::kNotFoundForward}));
    // Quiet: the search after the wrap starts again at the page's first block.
    EXPECT_TRUE(tool.FindNext(true, false));
    EXPECT_EQ(recorder.Take(), codes{});
    tool.SetSearchText(GString());
    // Emptying the text leaves the hit of the quiet search in place; the next search drops it,
    // which is why that one tells a hit change.
    EXPECT_EQ(recorder.Take(), (codes{settings, state}));
    // An empty search text drops the hit.
    EXPECT_FALSE(tool.FindNext(false, true));
    EXPECT_EQ(recorder.Take(), (codes{hit, state, GtxFindTool::kNotFoundBackward}));
    EXPECT_FALSE(tool.HasHit());
    EXPECT_FALSE(tool.FindNext(false, true));
    // With no hit left to lose, a failed search tells just that it found nothing.
    EXPECT_EQ(recorder.Take(), codes{GtxFindTool::kNotFoundBackward});
    tool.SetPage(nullptr);
    EXPECT_EQ(recorder.Take(), codes{state});
    EXPECT_FALSE(tool.FindNext(true, true));
    tool.Detach(&recorder);
}

TEST_F(GtxFindToolTest, APageOrDocumentGoingAwayDropsTheAnalysis) {
    GtxFindTool tool;
    Recorder recorder;
    tool.Attach(&recorder, 0);
    Start(tool, 0, "total amount", true);
    // Quiet, and the recorder is emptied below, so the codes checked later can come only from the
    // page going away.
    ASSERT_TRUE(tool.FindNext(true, false));
    ASSERT_TRUE(tool.HasHit());
    ASSERT_GT(tool.GetRecords().GetCount(), 0);
    recorder.Take();
    // Only the document's page cache holds the first page now: fetching another page releases it.
    { const GSharedObject<GOPage> other = mDocument->GetPage(2); }
    // The tool's reference turns null by itself: it doesn't keep the page alive. Records and hit
    // go with the page, and observers are told although nobody called the tool.
    EXPECT_TRUE(tool.GetPage().IsNull());
    EXPECT_EQ(tool.GetSearchPage(), nullptr);
    EXPECT_EQ(tool.GetRecords().GetCount(), 0);
    EXPECT_FALSE(tool.HasHit());
    EXPECT_EQ(recorder.Take(),
              (std::vector<int32_t>{GtxFindTool::kHitChanged, GtxFindTool::kStateChanged}));
    // The next search analyses the page anew.
    Start(tool, 0, "total amount", true);
    ASSERT_TRUE(tool.FindNext(true, false));
    ExpectHits({Current(tool)}, {{0, 8, 20, {kFirst, kSecond}}});

    // A document that closes takes its pages with it.
    Start(tool, 1, "total amount", true);
    ASSERT_TRUE(tool.FindNext(true, false));
    // Makes sure the page was there before the document closes, so the null checks below show the
    // effect of closing.
    ASSERT_NE(tool.GetSearchPage(), nullptr);
    // TearDown resets the same pointer again, which does nothing on an empty one.
    mDocument.reset();
    EXPECT_TRUE(tool.GetPage().IsNull());
    EXPECT_EQ(tool.GetSearchPage(), nullptr);
    EXPECT_EQ(tool.GetRecords().GetCount(), 0);
    EXPECT_FALSE(tool.FindNext(true, false));
    tool.Detach(&recorder);
}

} // namespace gtxfindtooltest
