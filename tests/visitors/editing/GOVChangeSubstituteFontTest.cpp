// The font substitution runs as an action list over files pikepdf wrote
// (tests/visitors/editing/make_font_change_fixtures.py); its pairs expand into font changes,
// which live in this family, so the run is tested here. pdffonts tells the fonts of the written
// files, pdftotext their text, qpdf checks them and reads the stored records.
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/editing/GOVChangeFont.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangesubstitutefonttest {

using runlistfixture::Entries;

// Pairs go in one by one in the order written, so a case can offer the same pairs in two orders.
// An empty list gives an empty table.
GOVFontRemapTable Table(const std::vector<std::pair<const char*, const char*>>& pairs) {
    GOVFontRemapTable table;
    for (const auto& pair : pairs)
        table.Set(GBuffer(pair.first), GBuffer(pair.second));
    return table;
}

// Each test runs one action from a fixture file to a written output, then has outside tools read
// that output back, so the library never confirms its own result.
class GOVChangeSubstituteFontTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeSubstituteFontTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "pdftotext", "qpdf", "fc-list", pikepdffixtures::kPython);
        // A fatal failure inside a called function only returns from that function. The wrapper
        // makes it end SetUp too, so nothing below runs without the fixture files.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/editing/make_font_change_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        // The iterator has to be added before the move on the next line, which leaves files null.
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory is handed a bare pointer while the fixture keeps ownership, so mManager has
        // to live as long as the factory may use it.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        GOVInstallEditingVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        // gtest calls TearDown even when SetUp stopped early, so each step here first asks whether
        // its counterpart was reached. The visitors are taken down in the reverse order of their
        // setup.
        if (mStarted) {
            GOVLibraryShutdown();
            GOVRemoveEditingVisitors();
        }
        // The factory lets go of the pointer before the manager is destroyed, so it never holds a
        // dangling one.
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // The font name (without subset tag) of each shown text of the page, in content order, as
    // pikepdf reads the written content and resources.
    static std::vector<std::string> FontsShowingText(const std::string& file) {
        // The script remembers the font of the latest Tf and prints its name at each Tj or TJ.
        // BaseFont reads as "/ABCDEF+DejaVuSans": dropping the slash leaves '+' at index 6, and
        // cutting seven characters gives "DejaVuSans". It is passed to the shell inside double
        // quotes, so its own strings have to use single quotes.
        const std::string script = "import pikepdf,sys\n"
                                   "pdf=pikepdf.open(sys.argv[1])\n"
                                   "page=pdf.pages[0]\n"
                                   "fonts=page.Resources.Font\n"
                                   "font=None\n"
                                   "for operands,op in pikepdf.parse_content_stream(page):\n"
                                   "    if str(op)=='Tf': font=fonts[operands[0]]\n"
                                   "    if str(op) in ('Tj','TJ'):\n"
                                   "        name=str(font.BaseFont)[1:]\n"
                                   "        if len(name)>7 and name[6]=='+': name=name[7:]\n"
                                   "        print(name)\n";
        std::istringstream lines(
            Shell(std::string(pikepdffixtures::kPython) + " -c \"" + script + "\" '" + file + "'"));
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);)
            out.push_back(line);
        return out;
    }

    // Returns the path of the written file. The tag goes in front of the fixture's name, as in
    // "chain-fc-two.pdf", so cases sharing an input neither overwrite it nor each other's output.
    std::string RunAndSave(const GOVisitorBase& action, const std::string& file,
                           const std::string& tag) {
        const std::string output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        // The pages are committed before the save so that their edits are in the document when it
        // is written, and their handles are released while the document is still alive.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

// A text changes at most once, whichever pair the table's order puts first.
TEST_F(GOVChangeSubstituteFontTest, EachTextChangesAtMostOnce) {
    const std::string input = Fixture("fc-two.pdf");
    // Every expected list below is by position: the first text starts in Helvetica, the second in
    // DejaVuSans.
    ASSERT_EQ(FontsShowingText(input), (std::vector<std::string>{"Helvetica", "DejaVuSans"}));
    // In both chain cases the first text goes from Helvetica to DejaVuSans and stops there.
    // Applying the pairs one after the other would carry it on to LiberationSerif, giving that
    // font twice. The last two cases match no text and expect the input's fonts.
    const struct {
        const char* name;
        GOVFontRemapTable table;
        std::vector<std::string> fonts;
    } cases[] = {
        {"chain",
         Table({{"Helvetica", "DejaVuSans"}, {"DejaVuSans", "LiberationSerif"}}),
         {"DejaVuSans", "LiberationSerif"}},
        {"chain-reversed",
         Table({{"DejaVuSans", "LiberationSerif"}, {"Helvetica", "DejaVuSans"}}),
         {"DejaVuSans", "LiberationSerif"}},
        {"one", Table({{"DejaVuSans", "LiberationSans"}}), {"Helvetica", "LiberationSans"}},
        {"unmatched", Table({{"QzvNoSuchFont", "LiberationSans"}}), {"Helvetica", "DejaVuSans"}},
        {"empty", Table({}), {"Helvetica", "DejaVuSans"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVChangeSubstituteFont substitute(c.table);
        const std::string output = RunAndSave(substitute, "fc-two.pdf", c.name);
        EXPECT_EQ(FontsShowingText(output), c.fonts);
        // Changing the font must not change what the text says: both files have to extract to the
        // same output.
        EXPECT_EQ(Shell("pdftotext '" + output + "' -"), Shell("pdftotext '" + input + "' -"));
    }
}

TEST_F(GOVChangeSubstituteFontTest, ExpansionNarrowsACopyOfTheSelectionPerPair) {
    // An empty table adds nothing to the run list.
    GTable<GOVisitorBase*> empty;
    GOVChangeSubstituteFont().ExpandInto(empty);
    EXPECT_EQ(empty.GetCount(), 0);

    const GOVChangeSubstituteFont substitute(Table({{"Helvetica", "DejaVuSans"}}));
    GTable<GOVisitorBase*> built;
    substitute.BuildExpansion(built);
    // The expansion comes back as bare pointers. They are taken into owners before the first
    // assertion, so a failed one still frees them.
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < built.GetCount(); ++i)
        owned.emplace_back(built[i]);
    // This has to stop the test on a mismatch: the loop indexes codes by position, and the casts
    // below reach entries 2 and 4.
    ASSERT_EQ(owned.size(), 7u);
    // The operator code expected at each place of one pair's expansion. A 0 marks a place that
    // holds no operator: the selection by font name at 2 and the font change at 4, both checked
    // after the loop.
    const int32_t codes[] = {8, 8, 0, 4, 0, 6, 7};
    for (size_t i = 0; i < owned.size(); ++i) {
        SCOPED_TRACE(i);
        if (codes[i] != 0) {
            auto* op = dynamic_cast<GOVSelectOperator*>(owned[i].get());
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->GetCode(), codes[i]);
        }
    }
    EXPECT_NE(dynamic_cast<GOVSelectByFontName*>(owned[2].get()), nullptr);
    auto* change = dynamic_cast<GOVChangeFont*>(owned[4].get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetMode(), 0);
    // The name is the pair's second half. The table holds nothing but names, so the other values
    // checked here do not come from it.
    EXPECT_EQ(GString::ToStdString(change->GetFontName(), GUtf8EncodingGet()), "DejaVuSans");
    EXPECT_EQ(change->GetFontType(), 2);
    EXPECT_EQ(change->GetFontSubType(), 2);
    EXPECT_FALSE(change->GetEmbed());
    EXPECT_TRUE(change->GetSubsetEmbeddedComposite());
}

TEST(GOVChangeSubstituteFontRecordTest, PairsAreStoredAsNamesAndReadIntoTheTable) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    const GOVChangeSubstituteFont substitute(
        Table({{"Helvetica", "DejaVuSans"}, {"Times-Roman", "LiberationSerif"}}));
    recordfile::RecordDocument doc;
    substitute.WriteSettings(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("pairs.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    // qpdf reads the saved file independently of ReadSettings, so a mistake shared by writing and
    // reading would still show. The count is under /1, and the names follow from /2, alternating
    // between font and substitute.
    std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    EXPECT_EQ(entries["/1"], "2");
    // The pairs in the table's order, each name with its substitute.
    std::map<std::string, std::string> pairs = {{entries["/2"], entries["/3"]},
                                                {entries["/4"], entries["/5"]}};
    // Comparing as maps leaves the order of the pairs open but not which substitute belongs to
    // which font. The slash inside the quotes requires stored names, not strings.
    EXPECT_EQ(pairs,
              (std::map<std::string, std::string>{{"\"/Helvetica\"", "\"/DejaVuSans\""},
                                                  {"\"/Times-Roman\"", "\"/LiberationSerif\""}}));

    // Reading adds to the pairs already there.
    GOVChangeSubstituteFont read(Table({{"Courier", "LiberationMono"}}));
    EXPECT_TRUE(read.ReadSettings(GOTaggedRecord(reopened, false, false)));
    // One pair was there before, and the record brings two with other keys: 1 + 2 = 3.
    EXPECT_EQ(read.GetTable().Count(), 3);
    const GBuffer* courier = read.GetTable().Find(GBuffer("Courier"));
    const GBuffer* times = read.GetTable().Find(GBuffer("Times-Roman"));
    ASSERT_TRUE(courier && times);
    EXPECT_TRUE(*courier == GBuffer("LiberationMono"));
    EXPECT_TRUE(*times == GBuffer("LiberationSerif"));
    // The setting follows the table.
    const auto* setting =
        GetValueAs<GOVFontRemapTable>(read.GetSetting(GBuffer("RemapTable")).Get());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Count(), 3);
}

// A stored count is believed only as far as both names of each pair are there; a count of zero
// or below reads nothing.
TEST(GOVChangeSubstituteFontRecordTest, TheCountIsReadOnlyWhileBothNamesArePresent) {
    // The names take the entries from 2 upwards. In "half a pair", A, B and C fill 2 to 4: A with
    // B is whole, C lacks its partner at 5, so one pair is read. With a count of 1000000 the third
    // pair would start at 6, where nothing is stored, so two are read.
    const struct {
        const char* name;
        int32_t count;
        int32_t namesStored;
        int32_t pairsRead;
    } cases[] = {
        {"as stored", 2, 4, 2},   {"count too high", 1000000, 4, 2},
        {"half a pair", 2, 3, 1}, {"zero", 0, 4, 0},
        {"negative", -3, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        // The record is filled by hand so that the count can disagree with the names stored.
        record.WriteLong(1, c.count);
        // All four names differ, so the pairs have distinct keys and the table's count equals the
        // number of pairs read.
        const char* names[] = {"A", "B", "C", "D"};
        for (int32_t i = 0; i < c.namesStored; ++i)
            record.WriteString(2 + i, GBuffer(names[i]), false);
        GOVChangeSubstituteFont read;
        // A count that does not fit the names is no failure: reading still returns true and keeps
        // the whole pairs.
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetTable().Count(), c.pairsRead);
    }
}

} // namespace govchangesubstitutefonttest
