// The separation-count check through an action list's run list over pikepdf files, per document
// and page by page: the counted inks against the spot plates Ghostscript's tiffsep separates,
// the exclusions (None, All, process inks, special names and whole-name expressions, zero
// tints), the two records with their messages and constants, and the stored record with its
// appended version list.
#include "visitors/colour/GOVCheckNumSeparations.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govchecknumseparationstest {

using Names = std::vector<std::string>;

// One row of options for a check. As they stand, the relation asks for a count equal to 0, so a
// file with a single counted ink already breaks it and gets its names reported.
struct Settings {
    int32_t compare = GOVCheckNumSeparations::kEqual;
    int32_t reference = 0;
    // One flag stands for the four process inks together: Make passes it to four constructor
    // parameters. A case that needs the inks apart has to call the constructor itself, as the
    // stored-record test does.
    bool excludeProcess = false;
    bool excludeZero = true;
    bool excludeAll = false;
    bool excludeSpecial = false;
    // Names to leave out, used when excludeSpecial is set. With regex they are expressions matched
    // against the whole ink name, otherwise literal names compared with their case.
    Names special;
    bool regex = false;
    bool eachPage = false;
};

// Turns a row of options into a configured check. The page-by-page option is no constructor
// argument, so it is set afterwards; code that builds a check without this helper has to set it
// too.
GOVCheckNumSeparations Make(const Settings& s) {
    GTable<GBuffer> special;
    for (const std::string& name : s.special)
        special.Append(GBuffer(name.c_str()));
    GOVCheckNumSeparations check(s.compare, s.reference, s.excludeProcess, s.excludeProcess,
                                 s.excludeProcess, s.excludeProcess, s.excludeZero, s.excludeAll,
                                 s.excludeSpecial, special, s.regex);
    check.SetLogEachPage(s.eachPage);
    check.SetSeverity(GrDefaultLogging::kWarning);
    return check;
}

class CheckNumSeparationsTest : public runlistfixture::RunListTest {
protected:
    // Writes the fixtures only while the shared folder is still null, so the Python script runs
    // once for the tests of this class in a process. A fatal failure while writing leaves SetUp at
    // once, before the base class is set up.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "gs");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_separation_count_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // The static local outlives the single test object, which is how later tests find the files
    // again. It is returned by reference because WriteFixtures has to fill the pointer itself.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder, so it may be called only after SetUp has filled it.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // What one run left behind, in plain types that a test can compare. For a file of two pages,
    // names {1, 0, 0} means one instance on the document and none on either page.
    struct Outcome {
        // Per record (names, count): the document's instances, then each page's.
        std::vector<int> names;
        std::vector<int> count;
        // Values of both records in one list, those of the names record first. With no ink
        // counted, the 0 comes from the count record, while tables stays empty.
        std::vector<double> numbers;
        std::vector<Names> tables;
        // Stays 0 when the entry has no such configuration, which no expected message id equals.
        int32_t namesMessage = 0;
        int32_t countMessage = 0;
    };

    // The check over the file, per document as a run list walks it or page by page with the
    // page hooks around each page.
    Outcome RunCheck(const GOVCheckNumSeparations& check, const std::string& file) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        // The option alone picks the way of running, so a test switches between the document and
        // the page walk through its settings and calls this helper the same way.
        if (check.GetLogEachPage())
            colourrunfixture::RunPageByPage(entries, document);
        else
            Run(entries, document);
        // The results belong to the check's entry in the expanded run list, so the configurations
        // are asked of that entry and not of the check passed in.
        auto* entry = runlistfixture::EntryOf<GOVCheckNumSeparations>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        // Index 0 is the names record and index 1 the count record. The counts array below keeps
        // the same order, and the loop relies on the two matching.
        GrRecordConfiguration* records[] = {entry->GetNamesConfiguration(),
                                            entry->GetCountConfiguration()};
        std::vector<int>* counts[] = {&outcome.names, &outcome.count};
        for (int i = 0; i < 2; ++i) {
            // Instances counts those on pages as well, so the sum over the pages is taken off to
            // leave the document's own. With a total of 1 and pages {0, 1}, the document gets 1 -
            // 1 = 0 and the list becomes {0, 0, 1}.
            const std::vector<int> pages = PageInstances(document, records[i]);
            *counts[i] = {Instances(document, records[i]) -
                          std::accumulate(pages.begin(), pages.end(), 0)};
            counts[i]->insert(counts[i]->end(), pages.begin(), pages.end());
            for (const GrValueRef& value : Values(document, records[i], "NumberOfSeparations"))
                if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                    outcome.numbers.push_back(number->GetValue());
        }
        // Only the names record is asked for names. Each table found becomes one list in its
        // stored order, so a test sees both how many tables were reported and what each holds.
        for (const GrValueRef& value : Values(document, records[0], "SeparationNames")) {
            const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
            if (!table)
                continue;
            Names names;
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                    names.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
            outcome.tables.push_back(names);
        }
        // The ids are read from the configurations and not from reported instances, so they are
        // known even when the check found nothing to report.
        if (records[0])
            outcome.namesMessage = records[0]->GetContext()->GetMessageID();
        if (records[1])
            outcome.countMessage = records[1]->GetContext()->GetMessageID();
        return outcome;
    }

    // The spot plates tiffsep makes of the file, over all pages.
    std::set<std::string> SpotPlates(const std::string& file) {
        // The folder is removed and made anew before each run, since plates left from an earlier
        // one would be listed as if they belonged to this file.
        const std::string folder = Fixture(file + "-plates");
        std::string out;
        // The steps are joined with &&, so a failure in one of them gives a nonzero status, and
        // the captured output is printed with the failed expectation. The listing comes last and
        // supplies the plate names; the pixels are never read, so a resolution of 10 is enough.
        EXPECT_EQ(shellcommand::RunCommand("rm -rf '" + folder + "' && mkdir '" + folder +
                                               "' && gs -q -dNOPAUSE -dBATCH -sDEVICE=tiffsep "
                                               "-r10 -sOutputFile='" +
                                               folder + "/p%d.tif' '" + Fixture(file) +
                                               "' 2>&1 && ls '" + folder + "'",
                                           &out),
                  0)
            << out;
        std::set<std::string> plates;
        std::istringstream lines(out);
        std::string line;
        // A plate is listed like p1(Gold).tif: the bracket opens at 2 and closes at 7, so the name
        // is the 4 characters from 3. Searching for the end from the right keeps a name that
        // itself has brackets whole. The composite p1.tif and other output have no such pair and
        // are skipped.
        while (std::getline(lines, line)) {
            const size_t open = line.find('(');
            const size_t close = line.rfind(").tif");
            if (open == std::string::npos || close == std::string::npos)
                continue;
            const std::string name = line.substr(open + 1, close - open - 1);
            // The device writes the four process plates whether or not a page uses them, so they
            // say nothing about spot inks. The set also merges a spot that occurs on several
            // pages.
            if (name != "Cyan" && name != "Magenta" && name != "Yellow" && name != "Black")
                plates.insert(name);
        }
        return plates;
    }
};

// Runs each row over a whole document. When the relation fails, the names record is used if inks
// were counted and the count record if there were none, so no row expects both.
TEST_F(CheckNumSeparationsTest, TheCountedInksAreReportedWhenTheRelationFails) {
    Settings defaults;
    // spots.pdf has three spot inks in all, and 3 <= 2 is false, so the document is reported.
    Settings atMostTwo;
    atMostTwo.excludeProcess = true;
    atMostTwo.compare = GOVCheckNumSeparations::kLessOrEqual;
    atMostTwo.reference = 2;
    Settings zeroTints;
    zeroTints.excludeZero = false;
    Settings pattern;
    pattern.excludeSpecial = true;
    pattern.regex = true;
    pattern.special = {"Dieline.*"};
    // The lower-case name equals none of the inks in dieline.pdf, so nothing is left out and all
    // three are counted.
    Settings literal;
    literal.excludeSpecial = true;
    literal.special = {"dieline"};
    // Copied from pattern, so it is still read as an expression, but its bracket is never closed.
    // Such an expression excludes nothing: the count stays at 3 and the run goes on.
    Settings broken = pattern;
    broken.special = {"Dieline("};
    // An empty file counts 0, and 0 > 0 is false. This is the row that reaches the count record.
    Settings moreThanNone;
    moreThanNone.compare = GOVCheckNumSeparations::kGreater;
    Settings exactlyOne;
    exactlyOne.compare = GOVCheckNumSeparations::kEqual;
    exactlyOne.reference = 1;
    // In names and count the first number is the document's and the rest are one per page, so the
    // length of the list also checks the number of pages.
    const struct {
        const char* name;
        Settings settings;
        const char* file;
        std::vector<int> names;
        std::vector<int> count;
        std::vector<double> numbers;
        std::vector<Names> tables;
    } cases[] = {
        // A 100 % black fill inks the Black plate only.
        {"defaults", defaults, "black.pdf", {1, 0}, {0, 0}, {1}, {{"Black"}}},
        {"exactly one", exactlyOne, "black.pdf", {0, 0}, {0, 0}, {}, {}},
        {"at most two",
         atMostTwo,
         "spots.pdf",
         {1, 0, 0},
         {0, 0, 0},
         {3},
         {{"Gold", "Silver", "Varnish"}}},
        {"zero tints left out", defaults, "zero.pdf", {1, 0}, {0, 0}, {1}, {{"Cyan"}}},
        {"zero tints counted", zeroTints, "zero.pdf", {1, 0}, {0, 0}, {2}, {{"Cyan", "Gold"}}},
        // The pattern must match the whole name.
        {"expression", pattern, "dieline.pdf", {1, 0}, {0, 0}, {1}, {{"My Dieline"}}},
        // Names compare with their case.
        {"literal",
         literal,
         "dieline.pdf",
         {1, 0},
         {0, 0},
         {3},
         {{"Dieline", "Dieline 2", "My Dieline"}}},
        {"malformed expression",
         broken,
         "dieline.pdf",
         {1, 0},
         {0, 0},
         {3},
         {{"Dieline", "Dieline 2", "My Dieline"}}},
        {"no inks", moreThanNone, "empty.pdf", {0, 0}, {1, 0}, {0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCheck(Make(c.settings), c.file);
        EXPECT_EQ(outcome.names, c.names);
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_EQ(outcome.numbers, c.numbers);
        EXPECT_EQ(outcome.tables, c.tables);
        // Both ids are expected in every row, including the one that reports nothing, because they
        // come from the configurations.
        EXPECT_EQ(outcome.namesMessage, 4310940);
        EXPECT_EQ(outcome.countMessage, 4310941);
    }
    // The names listed are the spot plates Ghostscript separates.
    const Outcome spots = RunCheck(Make(atMostTwo), "spots.pdf");
    // Stops the test before tables[0] is read from an empty list.
    ASSERT_EQ(spots.tables.size(), 1u);
    // Compared as sets, because the order of the plate files in the folder need not be the order
    // in which the check lists the inks.
    EXPECT_EQ(std::set<std::string>(spots.tables[0].begin(), spots.tables[0].end()),
              SpotPlates("spots.pdf"));
}

// The file that fails as a whole passes here: its pages hold two inks and one, and both 2 <= 2 and
// 1 <= 2 are true, although the document has three.
TEST_F(CheckNumSeparationsTest, EachPageIsJudgedByItsOwnInks) {
    Settings atMostTwo;
    atMostTwo.excludeProcess = true;
    atMostTwo.compare = GOVCheckNumSeparations::kLessOrEqual;
    atMostTwo.reference = 2;
    atMostTwo.eachPage = true;
    const Outcome passing = RunCheck(Make(atMostTwo), "spots.pdf");
    EXPECT_EQ(passing.names, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(passing.count, (std::vector<int>{0, 0, 0}));
    // Page-by-page runs carry their own pair of ids, different from the pair 4310940 and 4310941
    // of a whole document.
    EXPECT_EQ(passing.namesMessage, 4310942);
    EXPECT_EQ(passing.countMessage, 4310943);

    // The copy keeps eachPage and the process exclusion. Now the first page passes with two inks
    // and the second fails with one, so the only instance is on the second page and its table
    // lists that page's ink alone.
    Settings exactlyTwo = atMostTwo;
    exactlyTwo.compare = GOVCheckNumSeparations::kEqual;
    const Outcome second = RunCheck(Make(exactlyTwo), "spots.pdf");
    EXPECT_EQ(second.names, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(second.numbers, std::vector<double>{1});
    EXPECT_EQ(second.tables, std::vector<Names>{{"Varnish"}});
}

TEST_F(CheckNumSeparationsTest, TheRelationsAndTheStoredRecord) {
    // The stored numbers mean, from 0 to 5: less, less or equal, equal, not equal, greater,
    // greater or equal. A number outside that range, such as 6 or -1, holds for no count.
    const struct {
        int32_t compare;
        bool holds[3]; // counted 1, 2, 3 against 2
    } relations[] = {{0, {true, false, false}},  {1, {true, true, false}},
                     {2, {false, true, false}},  {3, {true, false, true}},
                     {4, {false, false, true}},  {5, {false, true, true}},
                     {6, {false, false, false}}, {-1, {false, false, false}}};
    for (const auto& r : relations)
        for (int counted = 1; counted <= 3; ++counted)
            EXPECT_EQ(GOVCheckNumSeparations::Holds(r.compare, counted, 2), r.holds[counted - 1])
                << r.compare << " " << counted;

    Settings defaults;
    Settings eachPage;
    eachPage.eachPage = true;
    eachPage.special = {"A", "B"};
    eachPage.excludeSpecial = true;
    Settings mixed;
    mixed.excludeZero = false;
    mixed.regex = true;
    // The list of special names starts at /6 and takes one entry per name and one to close it, so
    // whatever follows moves with its length: the zero-tint option is at /7 with no names and at
    // /9 with two. Fields after the list are written only when an option there differs from its
    // default, and /100005 gains the matching version numbers.
    const struct {
        const char* name;
        Settings settings;
        bool cyanOnly;
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"defaults",
         defaults,
         false,
         {{"/1", "2"},
          {"/2", "0"},
          {"/3", "false"},
          {"/4", "false"},
          {"/5", "false"},
          {"/6", "\"\""},
          {"/100005", "R [1]"}}},
        {"each page",
         eachPage,
         false,
         {{"/1", "2"},
          {"/2", "0"},
          {"/3", "false"},
          {"/4", "false"},
          {"/5", "true"},
          {"/6", "\"A\""},
          {"/7", "\"B\""},
          {"/8", "\"\""},
          {"/9", "true"},
          {"/10", "false"},
          {"/11", "false"},
          {"/12", "false"},
          {"/13", "false"},
          {"/14", "false"},
          {"/15", "true"},
          {"/100005", "R [1, 5]"}}},
        {"zero, expression and one process ink",
         mixed,
         true,
         {{"/1", "2"},
          {"/2", "0"},
          {"/3", "false"},
          {"/4", "false"},
          {"/5", "false"},
          {"/6", "\"\""},
          {"/7", "false"},
          {"/8", "true"},
          {"/9", "true"},
          {"/10", "false"},
          {"/11", "false"},
          {"/12", "false"},
          {"/100005", "R [1, 2, 3, 4]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<GBuffer> special;
        for (const std::string& name : c.settings.special)
            special.Append(GBuffer(name.c_str()));
        // Built directly because Make would give all four process inks the same value. Here only
        // the first can be set, which shows whether the four flags are stored and read in the
        // right order.
        GOVCheckNumSeparations check(c.settings.compare, c.settings.reference, c.cyanOnly, false,
                                     false, false, c.settings.excludeZero, false,
                                     c.settings.excludeSpecial, special, c.settings.regex);
        check.SetLogEachPage(c.settings.eachPage);
        recordfile::RecordDocument document;
        check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        // qpdf marks text strings with a leading u: inside the quotes. Dropping the first three
        // characters and putting the quote back turns "u:A" into "A", the form used in the table.
        for (auto& entry : entries)
            if (entry.second.rfind("\"u:", 0) == 0)
                entry.second = "\"" + entry.second.substr(3);
        EXPECT_EQ(entries, c.entries);
        GOVCheckNumSeparations read = Make(Settings());
        // Starts from the opposite value, so the comparison below passes only if reading really
        // sets the option, also for records that have no entry for it.
        read.SetLogEachPage(!c.settings.eachPage);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetLogEachPage(), c.settings.eachPage);
        EXPECT_EQ(read.GetExcludeZero(), c.settings.excludeZero);
        EXPECT_EQ(read.GetRegularExpression(), c.settings.regex);
        EXPECT_EQ(read.GetExcludeProcess(0), c.cyanOnly);
        EXPECT_FALSE(read.GetExcludeProcess(1));
        // The entry that closes the list in the record must not come back as a name: A and B give
        // 2, and an empty list gives 0.
        EXPECT_EQ(read.GetSpecialSpot().GetCount(), int32_t(c.settings.special.size()));
    }
}

} // namespace govchecknumseparationstest
