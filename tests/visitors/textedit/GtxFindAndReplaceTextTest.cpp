// Find and replace runs as an action list over files pikepdf and fontTools wrote (standard
// Helvetica; an embedded TrueType subset that lacks most letters, and a copy of it whose licence
// forbids editing); pdftotext reads the saved output, its word boxes show which texts moved, and
// qpdf checks every output.
#include "visitors/textedit/GtxFindAndReplaceText.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/ReferenceCache.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/textedit/GtxModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gtxfindandreplacetexttest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// One word box as pdftotext -bbox prints it: pages count from 1, coordinates are in points and y
// grows downwards from the top of the page. The text is taken from the XML as it stands, with
// entities not decoded.
struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// Counts hits that do not overlap: "aa" is found twice in "aaaa", at 0 and 2. The needle must not
// be empty, since the search position would then never advance.
size_t Count(const std::string& haystack, const std::string& needle) {
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Folds ASCII letters only. Bytes of longer UTF-8 sequences pass unchanged, so the text keeps its
// length.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Brings up the model, a font manager over the system's fonts and the visitor libraries for each
// test, and offers helpers that run the action, collect what its records report and read the saved
// file back with pdftotext.
class GtxFindAndReplaceTextTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxFindAndReplaceTextTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        // A fatal failure in a called function only returns from that function, so the wrapper is
        // needed to stop this SetUp as well.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_find_replace.py"));
        // The removal of a page's emptied texts follows the replacement on that page.
        mPageByPage = true;
        ASSERT_TRUE(GOLibraryStartup());
        // Set right after the startup, so that TearDown shuts the model down even when a later
        // assertion ends SetUp early.
        mModelStarted = true;
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory is given a bare pointer while mManager keeps the ownership, so it must be
        // set back to null before the manager is deleted.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
    }
    // Undoes SetUp in reverse order. It also runs after a SetUp that stopped half way, hence the
    // flags and the check of the manager. The factory forgets the manager before reset() deletes
    // it, or it would keep a dangling pointer.
    void TearDown() override {
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // The -raw option keeps the order of the content stream, so the expected strings follow the
    // order in which the texts are drawn. The path is put in single quotes and must not contain
    // one.
    static std::string PlainText(const std::string& file) {
        return Shell("pdftotext -raw '" + file + "' -");
    }

    // Reads the page tags and word boxes in the order of the XML, so each word belongs to the page
    // tag last seen.
    static std::vector<Word> Words(const std::string& file) {
        const std::string xml = Shell("pdftotext -bbox '" + file + "' -");
        std::vector<Word> words;
        // The expression matches either the start of a page tag or a whole word element. Only the
        // second fills the groups, and a coordinate there has at least one character, so an empty
        // first group below means a page.
        const testregex::Regex tag(
            "<page |<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
            "yMax=\"([^\"]+)\">([^<]*)</word>");
        int page = 0;
        for (const testregex::Match& matched : tag.FindAll(xml)) {
            if (matched[1].length() == 0) {
                ++page;
                continue;
            }
            words.push_back({page, std::stod(matched[1]), std::stod(matched[2]),
                             std::stod(matched[3]), std::stod(matched[4]), matched[5]});
        }
        return words;
    }

    // The word with the text on the page whose top is nearest to the y, or null.
    static const Word* Find(const std::vector<Word>& words, int page, const std::string& text) {
        // Takes the first match in pdftotext's order, so a text that occurs twice on a page gives
        // its first box. The pointer leads into the vector, which must outlive it and stay
        // unchanged.
        for (const Word& word : words)
            if (word.page == page && word.text == text)
                return &word;
        return nullptr;
    }

    // What a run reported, copied into plain values so that the tests need neither the run list
    // nor its records afterwards.
    struct Outcome {
        std::string output;
        int replaced = 0;
        // Indexed by failure state less one: 0 for a replacement the encoding cannot express, 1
        // for glyphs the font lacks, 2 for a font whose licence forbids editing.
        int failures[3] = {0, 0, 0};
        std::vector<std::string> fontNames[3];
        std::vector<std::string> replacementValues;
        // The "Replacement" constant of each failure record, empty when it has none.
        std::string failureReplacements[3];
    };

    // Runs the action on a fixture, saves the result under the tag and gathers the counts and
    // constants of its records. The tag has to differ between the runs of a test if their outputs
    // are to stay apart.
    Outcome Run(const std::string& file, const GtxFindAndReplaceText& action,
                const std::string& tag) {
        Outcome outcome;
        outcome.output = RunAndSave(file, {&action}, tag, [&](Entries& entries, GODocument& doc) {
            // The records are asked of the entry in the run list, not of the action passed in,
            // because expansion puts a clone into the list.
            auto* fix = EntryOf<GtxFindAndReplaceText>(entries);
            // This assertion leaves only the lambda; Run still returns, with the counts at zero.
            ASSERT_NE(fix, nullptr);
            outcome.replaced = Instances(doc, fix->GetRecordConfiguration());
            GrRecordConfiguration* own = fix->GetRecordConfiguration();
            // A record or its constants may be null. The vector then stays empty, which a test
            // that expects exactly one value notices.
            if (own && own->GetConstants())
                if (const auto* text = dynamic_cast<const GrValueString*>(
                        own->GetConstants()->GetValue(GName("Replacement"))))
                    outcome.replacementValues.push_back(Utf8(text->GetText()));
            // States count from 1 and the arrays from 0, hence the shift by one.
            for (int32_t state = 1; state <= 3; ++state) {
                GrRecordConfiguration* record = fix->GetFailureRecord(state);
                outcome.failures[state - 1] = Instances(doc, record);
                if (record && record->GetConstants())
                    if (const auto* text = dynamic_cast<const GrValueString*>(
                            record->GetConstants()->GetValue(GName("Replacement"))))
                        outcome.failureReplacements[state - 1] = Utf8(text->GetText());
                // Values of another kind than a string are passed over, so a name missing here
                // shows up as a shorter list.
                for (const GrValueRef& value : Values(doc, record, "FontName"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.fontNames[state - 1].push_back(Utf8(text->GetText()));
            }
        });
        return outcome;
    }

    // Owns the manager that the object factory only points to.
    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
    bool mModelStarted = false;
};

TEST_F(GtxFindAndReplaceTextTest, ReplacesEveryHitAndMovesOnlyTheRestOfItsLine) {
    const std::string input = Fixture("helvetica.pdf");
    const std::string before = PlainText(input);
    // The search ignores case, so the text is lowered before counting: four "fox", one "FOX" and
    // one "Fox" make six.
    const size_t hits = Count(Lower(before), "fox");
    // Fixes the fixture's content. With no hit in the input, the counts compared below would agree
    // without anything having been replaced.
    ASSERT_EQ(hits, 6u);
    const Outcome outcome =
        Run("helvetica.pdf", GtxFindAndReplaceText(Text("fox"), Text("wolf"), false), "wolf");
    const std::string after = PlainText(outcome.output);
    EXPECT_EQ(Count(Lower(after), "fox"), 0u) << after;
    // The replacement goes in exactly as given, so "FOX" becomes "wolf" too and the plain count
    // must equal all six hits.
    EXPECT_EQ(Count(after, "wolf"), hits) << after;
    // Four texts hold a hit and one follows a changed text on its line; the first page's two
    // lines with several hits count once each.
    EXPECT_EQ(outcome.replaced, 5);
    EXPECT_EQ(outcome.replacementValues, std::vector<std::string>{"wolf"});

    const std::vector<Word> old = Words(input);
    const std::vector<Word> changed = Words(outcome.output);
    // Lines without a hit keep their word boxes.
    for (const char* word : {"Another", "stays", "SplitWord", "aaaa", "Remove", "Big", "Gap"}) {
        SCOPED_TRACE(word);
        const Word* a = Find(old, 1, word);
        const Word* b = Find(changed, 1, word);
        // Find returns null for a word that has vanished, so both pointers are checked before they
        // are used.
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->xMin, b->xMin, 0.01);
        EXPECT_NEAR(a->xMax, b->xMax, 0.01);
        EXPECT_NEAR(a->yMin, b->yMin, 0.01);
    }
    // The text after "The fox" moves by the change of its advance: Helvetica's widths of
    // "wolf" (722 + 556 + 222 + 278) less those of "fox" (278 + 556 + 500), at 12 points.
    const Word* runs = Find(old, 1, "runs");
    const Word* moved = Find(changed, 1, "runs");
    ASSERT_TRUE(runs && moved);
    // The difference is 444 thousandths of the font size, which at 12 points is 5.328 points to
    // the right. The next check shows that the line does not move vertically.
    EXPECT_NEAR(moved->xMin - runs->xMin, (1778 - 1334) * 12 / 1000.0, 0.01);
    EXPECT_NEAR(moved->yMin, runs->yMin, 0.01);
}

// Of the six hits that the search without case finds, only the four in small letters may change.
TEST_F(GtxFindAndReplaceTextTest, CaseSensitiveSearchLeavesOtherCapitalisations) {
    const Outcome outcome =
        Run("helvetica.pdf", GtxFindAndReplaceText(Text("fox"), Text("cat"), true), "cased");
    const std::string after = PlainText(outcome.output);
    EXPECT_EQ(Count(after, "cat"), 4u) << after;
    EXPECT_EQ(Count(after, "FOX"), 1u);
    EXPECT_EQ(Count(after, "Fox"), 1u);
    EXPECT_EQ(Count(after, "fox"), 0u);
}

TEST_F(GtxFindAndReplaceTextTest, HitsAcrossTextsGapsAndAdjustments) {
    // Each text in present must occur somewhere in the output and none in absent may. The search
    // is case sensitive here, so "FOX" and "Fox" elsewhere in the fixture do not disturb the
    // checks for "fox".
    struct Case {
        const char* name;
        const char* find;
        const char* replacement;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        // Two hits in "aaaa", never three.
        {"equal letters", "aa", "b", {"bb"}, {"aaaa", "bbb", "ba"}},
        // Touching texts join without a space.
        {"touching texts", "SplitWord", "Joined", {"Joined"}, {"Split", "Word"}},
        {"touching texts need no space", "Split Word", "Joined", {"SplitWord"}, {"Joined"}},
        // A wide gap between texts reads as a space, which the search must hold.
        {"gap between texts", "fox runs", "cat walks", {"The cat walks far"}, {"The fox", "runs"}},
        {"gap needs its space", "foxruns", "x", {"fox", "runs"}, {}},
        // A wide adjustment inside a TJ array reads as a space too.
        {"adjustment", "Big Gap", "Closed", {"Closed"}, {"Big", "Gap"}},
        // A hit that starts with such a space: the replacement goes into the glyph after it and
        // the adjustment closes.
        {"hit led by a space", " Gap", "s", {"Bigs"}, {"Gap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so &c - cases is the index of the case
        // and gives each run its own output name, "hits-0", "hits-1" and so on. A copy in the loop
        // would break this.
        const Outcome outcome =
            Run("helvetica.pdf", GtxFindAndReplaceText(Text(c.find), Text(c.replacement), true),
                std::string("hits-") + std::to_string(&c - cases));
        const std::string after = PlainText(outcome.output);
        for (const std::string& text : c.present)
            EXPECT_NE(after.find(text), std::string::npos) << text << "\n" << after;
        for (const std::string& text : c.absent)
            EXPECT_EQ(after.find(text), std::string::npos) << text << "\n" << after;
    }
}

// An empty replacement leaves texts with no glyphs. They must leave the page altogether, and this
// must happen on each page and not just on the last one handled.
TEST_F(GtxFindAndReplaceTextTest, EmptiedTextsOfEveryPageAreRemovedAndReported) {
    const Outcome outcome =
        Run("helvetica.pdf", GtxFindAndReplaceText(Text("Remove me"), GString(), true), "gone");
    const std::string after = PlainText(outcome.output);
    EXPECT_EQ(after.find("Remove"), std::string::npos) << after;
    EXPECT_NE(after.find("Second page"), std::string::npos);
    EXPECT_EQ(outcome.replaced, 2) << "one removed text on each page";
    // Each page has one text-showing operation less.
    const std::string counts =
        Shell(std::string(pikepdffixtures::kPython) +
              " " QZV_SOURCE_DIR "/tests/visitors/textedit/fixtures/count_text_shows.py '" +
              outcome.output + "'");
    // One line for each page: 9 operations are left on the first and 1 on the second, down from 10
    // and 2.
    EXPECT_EQ(counts, "9\n1\n");
}

TEST_F(GtxFindAndReplaceTextTest, FontsThatCannotTakeTheReplacementAreReported) {
    // The first two lines use the subset font and the third its restricted copy. The form feed is
    // what pdftotext writes at the end of a page.
    ASSERT_EQ(PlainText(Fixture("subset.pdf")), "Hello World\nfox fox\nHello World\n\f");
    // Each case gives the whole page text expected afterwards, the number of texts replaced and
    // the counts of the three failure records in the order of their states.
    struct Case {
        const char* name;
        const char* find;
        const char* replacement;
        const char* text;
        int replaced;
        int failures[3];
        std::vector<std::string> names;
    };
    // "Hello" stands in both fonts, yet the last case counts two encoding failures and no licence
    // failure: a replacement that cannot be encoded is reported as such even for the restricted
    // font. "World" can be encoded, so there the restricted copy lands in the third record while
    // the first line is changed.
    const Case cases[] = {
        // The subset has f, o and x; the restricted copy may not be edited.
        {"glyphs there",
         "World",
         "fox",
         "Hello fox\nfox fox\nHello World\n\f",
         1,
         {0, 0, 1},
         {"QzvRestrictedSans"}},
        // WinAnsiEncoding holds Z and q, the subset has no glyphs for them.
        {"glyphs missing",
         "fox",
         "Zq",
         "Hello World\nfox fox\nHello World\n\f",
         0,
         {0, 1, 0},
         {"QzvSubsetSans"}},
        // No WinAnsiEncoding code for an omega.
        {"not encodable",
         "Hello",
         "\xce\xa9",
         "Hello World\nfox fox\nHello World\n\f",
         0,
         {2, 0, 0},
         {"QzvSubsetSans", "QzvRestrictedSans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome =
            Run("subset.pdf", GtxFindAndReplaceText(Text(c.find), Text(c.replacement), false),
                std::string("font-") + std::to_string(&c - cases));
        // Comparing the whole page shows that a refused replacement leaves its text complete and
        // not partly rewritten.
        EXPECT_EQ(PlainText(outcome.output), c.text);
        EXPECT_EQ(outcome.replaced, c.replaced);
        // The names of all three records are gathered and sorted, so the order in which fonts were
        // reported does not matter. The counts above already tell which record was hit.
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(outcome.failures[i], c.failures[i]) << "failure record " << i + 1;
            names.insert(names.end(), outcome.fontNames[i].begin(), outcome.fontNames[i].end());
        }
        // The first two records carry the replacement in every case, also where their count is
        // zero.
        EXPECT_EQ(outcome.failureReplacements[0], c.replacement);
        EXPECT_EQ(outcome.failureReplacements[1], c.replacement);
        EXPECT_EQ(outcome.failureReplacements[2], "") << "the licence message names none";
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(GtxFindAndReplaceTextTest, SettingsRecordAndIdentity) {
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9fe" would be read as one value too large for a char.
    GtxFindAndReplaceText fix(Text("Gr\xc3\xbc\xc3\x9f"
                                   "e"),
                              Text("Hallo"), true);
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    fix.WriteSettings(record);
    GString text;
    ASSERT_TRUE(record.ReadText(GtxFindAndReplaceText::kTextToFindTag, text));
    EXPECT_EQ(Utf8(text), "Gr\xc3\xbc\xc3\x9f"
                          "e");
    ASSERT_TRUE(record.ReadText(GtxFindAndReplaceText::kReplacementTag, text));
    EXPECT_EQ(Utf8(text), "Hallo");
    bool flag = false;
    ASSERT_TRUE(record.ReadBool(GtxFindAndReplaceText::kCaseSensitiveTag, flag));
    EXPECT_TRUE(flag);
    // Starts from the defaults, so the values compared below can only have come from the record.
    GtxFindAndReplaceText read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetTextToFind(), fix.GetTextToFind());
    EXPECT_EQ(read.GetReplacement(), fix.GetReplacement());
    EXPECT_TRUE(read.GetCaseSensitive());
    read.GetDescription(text);
    EXPECT_EQ(Utf8(text), "Replace \"Gr\xc3\xbc\xc3\x9f"
                          "e\" with \"Hallo\"");
    // The numbers are pinned as literals, so a change to the action's identity or flags fails
    // here.
    EXPECT_EQ(read.GetID(), 4909);
    EXPECT_EQ(read.GetFlags(), 0x6000u);
    EXPECT_EQ(read.GetSubID(), 3);

    // Settings published and loaded by key, each only from a value of its kind.
    GtxFindAndReplaceText loaded;
    loaded.SetSetting(GBuffer("TextToFind"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GString>(Text("a"))));
    // A bool under a key that wants a string: LoadSettings must ignore it and leave the
    // replacement empty, while the two settings of the right kind around it are taken.
    loaded.SetSetting(GBuffer("Replacement"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    loaded.SetSetting(GBuffer("CaseSensitive"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    loaded.LoadSettings();
    EXPECT_EQ(Utf8(loaded.GetTextToFind()), "a");
    EXPECT_TRUE(loaded.GetReplacement().IsEmpty());
    EXPECT_TRUE(loaded.GetCaseSensitive());
}

// One action becomes four list entries in a fixed order: replace, select the emptied texts, remove
// them, and take that selection off again. Without the last one the selection would remain for
// whatever follows in the list.
TEST_F(GtxFindAndReplaceTextTest, ExpandsIntoReplaceSelectRemoveAndPop) {
    const GtxFindAndReplaceText fix(Text("a"), Text("b"), false);
    GTable<GOVisitorBase*> list;
    fix.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 4);
    auto* clone = dynamic_cast<GtxFindAndReplaceText*>(list[0]);
    ASSERT_NE(clone, nullptr);
    // Each expansion gets a removal set of its own, so texts emptied by one expanded action do not
    // end up in the set of another.
    EXPECT_NE(clone->GetRemovalSet().Get(), fix.GetRemovalSet().Get());
    EXPECT_NE(dynamic_cast<GOVSelectObjects*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<GOVDefaultRemove*>(list[2]), nullptr);
    auto* pop = dynamic_cast<GOVSelectOperator*>(list[3]);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->GetCode(), GOVSelectOperator::kRemoveTop);
    std::unique_ptr<GOVisitorBase> copy(clone->Clone());
    // A clone of the expanded entry, by contrast, shares its set. The cast needs no check, as the
    // clone has the type of its source.
    EXPECT_EQ(static_cast<GtxFindAndReplaceText*>(copy.get())->GetRemovalSet().Get(),
              clone->GetRemovalSet().Get());
    // Deletes the entries through their plain pointers; clone and pop are invalid from here on.
    list.DeleteAll();
}

// Over corpus files with "the" in their text: every hit becomes "teh" in what pdftotext reads of
// the saved output, or stays "the" where the font refused it; no other text turns into either,
// and qpdf accepts every output.
TEST_F(GtxFindAndReplaceTextTest, CorpusTextsKeepTheirCountOfHits) {
    QZV_NEED_CORPUS();
    // Both limits keep the running time down. Only files that were saved count towards the 25;
    // those without a hit or with an error are passed over.
    constexpr off_t kMaxFileSize = 150 * 1024;
    constexpr int kMaxFiles = 25;
    int files = 0;
    size_t replaced = 0;
    for (const std::string& path : testtools::SmallCorpusPdfs(kMaxFileSize)) {
        if (files >= kMaxFiles)
            break;
        // pdftotext's text of the original from the reference cache, asked as the merge into
        // text lines asks it of every corpus file, so that the two share the answer.
        std::string before;
        // A file that pdftotext cannot read within its limits, or that has no "the", is skipped,
        // because it offers nothing to compare.
        if (referencecache::Run("timeout 30 prlimit --cpu=6 pdftotext -q -raw '" + path +
                                    "' - 2>/dev/null",
                                {path}, "pdftotext -v", &before) != 0 ||
            Count(before, "the") == 0)
            continue;
        // The number rises only after a successful save, so a file that fails leaves its name to
        // the next one.
        const std::string output = Fixture("corpus-" + std::to_string(files) + ".pdf");
        // A GException from opening, running or saving skips the file. Any other exception still
        // fails the test.
        try {
            GODocument document(pikepdffixtures::PathOf(path));
            const GtxFindAndReplaceText action(Text("the"), Text("teh"), true);
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            RunListTest::Run(entries, document, pages);
            // The edits are committed page by page while the vector holds the pages; the
            // references are then dropped ahead of the save.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        } catch (const GException&) {
            continue;
        }
        ++files;
        SCOPED_TRACE(path);
        Shell("qpdf --check '" + output + "'");
        std::string after;
        // The original was readable, so an output that pdftotext rejects counts as a failure and
        // not as a file to skip.
        ASSERT_EQ(
            shellcommand::RunCommand("pdftotext -q -raw '" + output + "' - 2>/dev/null", &after),
            0);
        // Each replacement takes one from the first count and adds one to the second, so their sum
        // must stay. With 10 "the" and 1 "teh" before and 7 hits replaced, it is 3 + 8 = 11 again.
        // Hits inside words count as well: "other" becomes "otehr".
        EXPECT_EQ(Count(after, "the") + Count(after, "teh"),
                  Count(before, "the") + Count(before, "teh"));
        // Leaves out any "teh" the original already held.
        replaced += Count(after, "teh") - Count(before, "teh");
    }
    std::printf("find and replace over %d corpus files: %zu hits replaced\n", files, replaced);
    // Refused hits are allowed in single files, but a run in which nothing at all was replaced
    // would satisfy the sums above and must not pass.
    EXPECT_GT(replaced, 0u);
}

} // namespace gtxfindandreplacetexttest
