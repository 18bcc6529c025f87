// The library-name normalising fix through an action list's run list over a pikepdf file and
// small colour libraries the test writes in the binary library format: the colorant names qpdf
// reads of each page's spaces after the run, qpdf's check of the output, the records per object
// (replaced, no replacement, name already in the DeviceN space, libraries unavailable), the
// options one by one, validation, the stored record with its versions and the registration.
#include "visitors/ink/GOVChangeNormalizePantoneLibraryNames.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColorLibraryFile.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace govchangenormalizepantonelibrarynamestest {

using Options = GOVChangeNormalizePantoneLibraryNames::Options;
using Lines = std::map<int, std::vector<std::string>>;
using Counts = std::vector<int>;
using colorlibraryfile::CMYKColor;

// Both libraries hold the numbers 185 and 186, told apart by the suffix. A bare "PANTONE 185" is
// in neither, so it needs a suffix to be found, and "PANTONE 999 X" cannot be found at all. Tests
// keep the returned scope object in a local variable for their whole body.
std::unique_ptr<colorlibraryfile::LibraryFolderScope> CoatedAndUncoated() {
    return std::make_unique<colorlibraryfile::LibraryFolderScope>(
        std::vector<std::pair<std::string, std::vector<colorlibraryfile::LibraryColor>>>{
            {"Test Coated",
             {CMYKColor("PANTONE 185 C", 0, 91, 76, 0), CMYKColor("PANTONE 186 C", 0, 100, 81, 4)}},
            {"Test Uncoated",
             {CMYKColor("PANTONE 185 U", 0, 80, 60, 0),
              CMYKColor("PANTONE 186 U", 0, 90, 70, 5)}}});
}

// Runs the visitor over names.pdf and gathers everything the tests compare in one Outcome: the
// records from the document in memory and the colorant names from the saved file.
class NormalizePantoneNamesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        // The script that writes names.pdf runs once, for the first test; the others reuse the
        // folder. A failure returns from SetUp, so no test body runs without the fixtures.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_library_name_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // A reference to the pointer itself, since WriteFixtures has to fill it. The folder also takes
    // the outputs and the saved records, so each case needs a file name of its own.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Per page (from 0; -1 for spaces no page names directly): the Separation and DeviceN lines
    // of read_devicen_attributes.py.
    static Lines Spaces(const std::string& file) {
        // Reads the file back with a Python script instead of the library under test, so a mistake
        // shared by writing and reading in the library cannot hide.
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/colour/read_devicen_attributes.py '" +
                          file + "' 2>&1",
                      &out),
                  0)
            << out;
        Lines lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string what, page, rest;
            words >> what >> page;
            // Takes the remainder of the line unsplit, because blanks inside and around a colorant
            // name are what some cases are about: "  PANTONE  185 C " would lose them if it were
            // read word by word. The remainder starts with the one blank after the page field,
            // which substr(1) drops.
            std::getline(words, rest);
            // Other kinds of line the script prints are ignored. A page field of "-" is stored
            // under -1, a key that no real page can have.
            if (what == "space")
                lines[page == "-" ? -1 : std::atoi(page.c_str())].push_back(rest.substr(1));
        }
        return lines;
    }

    struct Outcome {
        // The first three hold one number per page, so an expected list has ten entries. The last
        // holds a single number for the whole document, as missing libraries are no matter of one
        // page.
        Counts replaced, noReplacement, nameExists, unavailable;
        // The message ids the records of each kind carry in the report.
        std::vector<int32_t> replacedMessages, noReplacementMessages, nameExistsMessages,
            unavailableMessages;
        Lines spaces;
        // Both are taken from the records of replaced names alone; names without a replacement do
        // not show up here.
        std::vector<std::string> oldNames, newNames;
    };

    Outcome RunFix(const Options& options, const std::string& output) {
        GOVChangeNormalizePantoneLibraryNames fix(options);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        Outcome outcome;
        // The input is opened afresh for each run and the result is saved under another name, so
        // no case sees the changes of an earlier one.
        GODocument document(pikepdffixtures::PathOf(Fixture("names.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVChangeNormalizePantoneLibraryNames>(entries);
        EXPECT_NE(entry, nullptr);
        // The check above cannot be an ASSERT in a function that returns a value, so this return
        // is what prevents the null entry from being used below.
        if (!entry)
            return outcome;
        outcome.replaced = PageInstances(document, entry->GetRecordConfiguration());
        outcome.noReplacement = PageInstances(document, entry->GetNoReplacementConfiguration());
        outcome.nameExists = PageInstances(document, entry->GetNameExistsConfiguration());
        outcome.unavailable.push_back(Instances(document, entry->GetUnavailableConfiguration()));
        outcome.replacedMessages = Messages(document, entry->GetRecordConfiguration());
        outcome.noReplacementMessages = Messages(document, entry->GetNoReplacementConfiguration());
        outcome.nameExistsMessages = Messages(document, entry->GetNameExistsConfiguration());
        outcome.unavailableMessages = Messages(document, entry->GetUnavailableConfiguration());
        // The first letter of the key picks the list a value goes to. The names are stored as raw
        // bytes in buffer values; a value of another type is passed over.
        for (const char* key : {"OldColorantName", "NewColorantName"})
            for (const GrValueRef& value : Values(document, entry->GetRecordConfiguration(), key))
                if (auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                    (key[0] == 'O' ? outcome.oldNames : outcome.newNames)
                        .push_back(GBuffer::ToStdString(bytes->GetBytes()));
        // Has to come before Save, since the spaces compared by the tests are read from the
        // written file.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        outcome.spaces = Spaces(Fixture(output));
        return outcome;
    }
};

// Starts from the default options, so a case names just what it changes. The parameter is a plain
// function pointer, which accepts a lambda as long as it captures nothing.
Options With(void (*change)(Options&)) {
    Options options;
    change(options);
    return options;
}

TEST_F(NormalizePantoneNamesTest, FaultyFormsBecomeTheLibrarysNames) {
    const auto libraries = CoatedAndUncoated();
    // One zero for each of the ten pages of names.pdf.
    const Counts none(10, 0);
    const struct {
        const char* output;
        Options options;
        // Lists the pages a case is interested in; pages left out are not compared. The counts, in
        // contrast, cover all ten pages, so an unexpected change elsewhere still shows up there.
        Lines spaces;
        Counts replaced, noReplacement, nameExists;
    } cases[] = {
        {"defaults.pdf",
         Options(),
         {{0, {"Separation PANTONE 185 C"}},
          {1, {"Separation PANTONE 185 C"}},
          {2, {"Separation PANTONE 185 C"}},
          // The second pass adds the suffix.
          {3, {"Separation PANTONE 185 C"}},
          {4, {"Separation Spot Red"}},
          {5, {"Separation PANTONE 185 C"}},
          {6, {"Separation PANTONE 999 X"}},
          // Replaced by an unchanged copy.
          {7, {"DeviceN PMS 185 C PANTONE 185 C |  | - | -"}},
          {8, {"DeviceN PANTONE 186 U Magenta |  | - | -"}},
          {9, {"Separation Spot Red"}},
          {-1, {"Separation PANTONE 186 C", "Separation PANTONE 186 C"}}},
         // The image and the shading of page 9 report one each.
         {2, 2, 2, 2, 0, 0, 0, 0, 2, 2},
         {0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        {"no-space-fixing.pdf",
         With([](Options& o) { o.fixSpaces = false; }),
         {{2, {"Separation   PANTONE  185 C "}}},
         {2, 2, 0, 2, 0, 0, 0, 0, 2, 2},
         {0, 0, 2, 0, 0, 0, 2, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        {"no-suffix.pdf",
         With([](Options& o) { o.addSuffix = false; }),
         {{3, {"Separation PANTONE 185"}}, {6, {"Separation PANTONE 999 X"}}},
         {2, 2, 2, 0, 0, 0, 0, 0, 2, 2},
         none,
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        {"uncoated-suffix.pdf",
         With([](Options& o) { o.suffix = 1; }),
         {{3, {"Separation PANTONE 185 U"}}},
         {2, 2, 2, 2, 0, 0, 0, 0, 2, 2},
         {0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        // A stored index outside the list takes the first suffix.
        {"suffix-out-of-range.pdf",
         With([](Options& o) { o.suffix = 7; }),
         {{3, {"Separation PANTONE 185 C"}}},
         {2, 2, 2, 2, 0, 0, 0, 0, 2, 2},
         {0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        {"pms-only.pdf",
         With([](Options& o) {
             o = Options();
             // Leaves normalizePMS as the one active step, as uppercase is off by default. Pages 1
             // and 8, which spell the name with PMS, are replaced, while page 0 keeps
             // "pantone185c" and is not reported at all: a name that no step changes is never
             // looked up.
             o.addSuffix = o.fixSpaces = o.addSpaces = o.upperAndLowerCase = false;
         }),
         {{0, {"Separation pantone185c"}},
          {1, {"Separation PANTONE 185 C"}},
          {8, {"DeviceN PANTONE 186 U Magenta |  | - | -"}},
          {-1, {"Separation PANTONE186C", "Separation pantone 186 c"}}},
         {0, 2, 0, 0, 0, 0, 0, 0, 2, 0},
         none,
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome outcome = RunFix(c.options, c.output);
        for (const auto& page : c.spaces) {
            SCOPED_TRACE(page.first);
            const auto found = outcome.spaces.find(page.first);
            // Has to stop the test, because the next lines dereference the iterator.
            ASSERT_NE(found, outcome.spaces.end());
            std::vector<std::string> got = found->second;
            std::vector<std::string> want = page.second;
            // The order in which the script lists the spaces of a page carries no meaning, so both
            // sides are sorted.
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want);
        }
        EXPECT_EQ(outcome.replaced, c.replaced);
        EXPECT_EQ(outcome.noReplacement, c.noReplacement);
        EXPECT_EQ(outcome.nameExists, c.nameExists);
        EXPECT_EQ(outcome.unavailable, Counts{0});
        // Builds the expected ids from the counts: one id if any page has a record of that kind,
        // otherwise an empty list. A row therefore needs no message ids of its own, and a record
        // that carries another kind's message is noticed.
        const auto messages = [](const Counts& counts, int32_t id) {
            return std::accumulate(counts.begin(), counts.end(), 0) ? std::vector<int32_t>{id}
                                                                    : std::vector<int32_t>{};
        };
        EXPECT_EQ(outcome.replacedMessages, messages(c.replaced, 4311720));
        EXPECT_EQ(outcome.noReplacementMessages, messages(c.noReplacement, 4311721));
        EXPECT_EQ(outcome.nameExistsMessages, messages(c.nameExists, 4311722));
    }
}

TEST_F(NormalizePantoneNamesTest, TheRecordsNameTheOldAndTheNewColorant) {
    const auto libraries = CoatedAndUncoated();
    const Outcome outcome = RunFix(Options(), "values.pdf");
    std::vector<std::string> oldNames = outcome.oldNames;
    std::sort(oldNames.begin(), oldNames.end());
    // Seven old names from six pages: pages 0 to 3 and page 8 give one each, and page 9 gives two,
    // one from its image and one from its shading. These are the spellings found in the file,
    // blanks included.
    EXPECT_EQ(oldNames,
              (std::vector<std::string>{"  PANTONE  185 C ", "PANTONE 185", "PANTONE186C",
                                        "PMS 185 C", "PMS 186 U", "pantone 186 c", "pantone185c"}));
    std::vector<std::string> newNames = outcome.newNames;
    std::sort(newNames.begin(), newNames.end());
    // Each page's record holds a value once.
    EXPECT_EQ(newNames,
              (std::vector<std::string>{"PANTONE 185 C", "PANTONE 185 C", "PANTONE 185 C",
                                        "PANTONE 185 C", "PANTONE 186 C", "PANTONE 186 U"}));
}

TEST_F(NormalizePantoneNamesTest, WithoutLibrariesNothingChangesAndTheRunSaysSo) {
    // The library list belongs to the process, so it is emptied here in case something else has
    // filled it.
    GCColorLibraries::GetProcessList().RemoveAll();
    GOVChangeNormalizePantoneLibraryNames fix;
    GString why;
    // Validation reports the lack of libraries beforehand. The "%1" stays in the text, as Validate
    // does not fill in a line number.
    EXPECT_FALSE(fix.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: The requested PANTONE color libraries are not available in this "
              "application");
    // The visitor is run in spite of the failed validation. It must then report the lack once for
    // the document and leave the names alone, as page 1 shows by keeping its PMS spelling.
    const Outcome outcome = RunFix(Options(), "no-libraries.pdf");
    EXPECT_EQ(outcome.unavailable, Counts{1});
    EXPECT_EQ(outcome.unavailableMessages, std::vector<int32_t>{410144});
    EXPECT_EQ(outcome.replaced, Counts(10, 0));
    EXPECT_EQ(outcome.spaces.at(1), std::vector<std::string>{"Separation PMS 185 C"});
    // Names that normalise still find no library colour.
    // The DeviceN space of page 7 has two: both its colorants normalise.
    EXPECT_EQ(outcome.noReplacement, (Counts{2, 2, 2, 2, 0, 2, 2, 4, 2, 2}));
}

TEST_F(NormalizePantoneNamesTest, ValidationWantsAMethod) {
    // The libraries have to be present here, since Validate would otherwise fail for want of them
    // and the message about the method could not be told apart.
    const auto libraries = CoatedAndUncoated();
    GString why;
    EXPECT_TRUE(GOVChangeNormalizePantoneLibraryNames().Validate(why));
    Options off;
    // Switches off all six steps. The suffix index keeps its value, but an index alone does not
    // count as a method.
    off.normalizePMS = off.uppercase = off.addSuffix = off.fixSpaces = off.addSpaces =
        off.upperAndLowerCase = false;
    EXPECT_FALSE(GOVChangeNormalizePantoneLibraryNames(off).Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: no normalization method selected");
    // One step is enough, even one that is off by default.
    off.uppercase = true;
    EXPECT_TRUE(GOVChangeNormalizePantoneLibraryNames(off).Validate(why));
}

TEST_F(NormalizePantoneNamesTest, NamesNormaliseStepByStep) {
    const auto libraries = CoatedAndUncoated();
    // Turns off each default step and turns on the one that is not a default, to show what
    // upper-casing does by itself.
    Options upperOnly;
    upperOnly.normalizePMS = upperOnly.addSuffix = upperOnly.fixSpaces = upperOnly.addSpaces =
        upperOnly.upperAndLowerCase = false;
    upperOnly.uppercase = true;
    const struct {
        const char* name;
        Options options;
        // Selects the second pass, the one that appends the suffix. RunFix reaches it through the
        // visitor, which tries it for names the first pass could not match; here it is asked for
        // directly.
        bool withSuffix;
        const char* result;
        // What NormalizeName returns, which is not the same as whether the buffer was altered.
        // "Spot Red" with a suffix leaves "Spot Red C" in the buffer and still returns false, so a
        // caller must go by the return value and not compare the names.
        bool changed;
    } cases[] = {
        {"pantone185c", Options(), false, "PANTONE 185 C", true},
        {"PMS 185 C", Options(), false, "PANTONE 185 C", true},
        {" PANTONE   185  C  ", Options(), false, "PANTONE 185 C", true},
        {"PANTONE 185", Options(), true, "PANTONE 185 C", true},
        // The suffix is appended whatever the name ends with.
        {"PANTONE 185 C", Options(), true, "PANTONE 185 C C", true},
        {"PANTONE 185 C", Options(), false, "PANTONE 185 C", false},
        {"PANTONE", Options(), false, "PANTONE ", true},
        {"PANTONE 185CP", Options(), false, "PANTONE 185 CP", true},
        {"pms185up", Options(), false, "pms185up", false},
        {"Spot Red", Options(), true, "Spot Red C", false},
        {"My pantone 185", upperOnly, false, "My PANTONE 185", true},
        // Upper-casing alone leaves the rest of the name as it is.
        {"pantone 185 c", upperOnly, false, "PANTONE 185 c", true},
        // The scan goes on behind each replacement; the space step then parts the two words.
        {"PMSPMS", Options(), false, "PANTONE PANTONE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeNormalizePantoneLibraryNames fix(c.options);
        // NormalizeName works in place, so each case gets a buffer of its own and the result is
        // read from it afterwards.
        GBuffer name(c.name);
        EXPECT_EQ(fix.NormalizeName(name, c.withSuffix), c.changed);
        EXPECT_EQ(GBuffer::ToStdString(name), c.result);
    }
}

TEST_F(NormalizePantoneNamesTest, TheRecordListsTheVersionsItsOptionsNeed) {
    const struct {
        const char* name;
        Options options;
        // The raw keys of the saved dictionary as qpdf prints them. "/100005" lists the versions,
        // and the tags written depend on it: "/5" needs version 2 or 3, while "/6" and "/7" need
        // version 3. A record with version 1 alone stops at "/4".
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"defaults",
         Options(),
         {{"/1", "true"},
          {"/2", "false"},
          {"/3", "true"},
          {"/4", "0"},
          {"/5", "true"},
          {"/6", "true"},
          {"/7", "true"},
          {"/100005", "R [1, 2, 3]"}}},
        {"spaces fixed only",
         With([](Options& o) { o.addSpaces = o.upperAndLowerCase = false; }),
         {{"/1", "true"},
          {"/2", "false"},
          {"/3", "true"},
          {"/4", "0"},
          {"/5", "true"},
          {"/100005", "R [1, 2]"}}},
        {"case only",
         With([](Options& o) {
             // With fixSpaces off, version 2 drops out of the list while version 3 stays, giving
             // [1, 3]. The tags "/5" and "/6" are still written, as false, because a version 3
             // record holds all three later options.
             o.fixSpaces = o.addSpaces = false;
             o.suffix = 2;
         }),
         {{"/1", "true"},
          {"/2", "false"},
          {"/3", "true"},
          {"/4", "2"},
          {"/5", "false"},
          {"/6", "false"},
          {"/7", "true"},
          {"/100005", "R [1, 3]"}}},
        {"first version",
         With([](Options& o) { o.fixSpaces = o.addSpaces = o.upperAndLowerCase = false; }),
         {{"/1", "true"}, {"/2", "false"}, {"/3", "true"}, {"/4", "0"}, {"/100005", "R [1]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVChangeNormalizePantoneLibraryNames fix(c.options);
        recordfile::RecordDocument document;
        fix.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        // The same file is checked twice: qpdf reads its raw entries, and the reopened dictionary
        // is fed to ReadSettings. Writing and reading are thus tested apart, not merely against
        // each other.
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.entries);
        // The reader starts with values that no case uses, normalizePMS off and suffix 3. If
        // ReadSettings skipped one of them, the leftover value would fail the comparison below.
        GOVChangeNormalizePantoneLibraryNames read(With([](Options& o) {
            o.normalizePMS = false;
            o.suffix = 3;
        }));
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        const Options& got = read.GetOptions();
        EXPECT_EQ(got.normalizePMS, c.options.normalizePMS);
        EXPECT_EQ(got.uppercase, c.options.uppercase);
        EXPECT_EQ(got.addSuffix, c.options.addSuffix);
        EXPECT_EQ(got.suffix, c.options.suffix);
        EXPECT_EQ(got.fixSpaces, c.options.fixSpaces);
        EXPECT_EQ(got.addSpaces, c.options.addSpaces);
        // Matters most for the first-version case: its record has no tag for the three later
        // options, and they must come back as off although a new Options object has them on.
        EXPECT_EQ(got.upperAndLowerCase, c.options.upperAndLowerCase);
    }

    // A record written before the space and case options opens with upper-casing on and them
    // off, whatever tags it holds.
    recordfile::RecordDocument old;
    const GOTaggedRecord record(old.Record(), false, false);
    // No version table is written, so this counts as a record of the first form. The first tag
    // must be honoured; the two after it belong to later versions and must be ignored, although
    // they are present and set to true.
    record.WriteBool(GOVChangeNormalizePantoneLibraryNames::kNormalizePMSTag, false);
    record.WriteBool(GOVChangeNormalizePantoneLibraryNames::kFixSpacesTag, true);
    record.WriteBool(GOVChangeNormalizePantoneLibraryNames::kUpperAndLowerCaseTag, true);
    GOVChangeNormalizePantoneLibraryNames read;
    ASSERT_TRUE(read.ReadSettings(record));
    const Options& got = read.GetOptions();
    EXPECT_FALSE(got.normalizePMS);
    // Neither this option nor the suffix below has a tag in the record. Upper-casing comes back on
    // although its default is off, and the suffix comes back on as well.
    EXPECT_TRUE(got.uppercase);
    EXPECT_TRUE(got.addSuffix);
    EXPECT_FALSE(got.fixSpaces);
    EXPECT_FALSE(got.addSpaces);
    EXPECT_FALSE(got.upperAndLowerCase);
}

TEST_F(NormalizePantoneNamesTest, SettingsLoadByValueKind) {
    GOVChangeNormalizePantoneLibraryNames fix;
    fix.SetSetting(GBuffer("NormalizeUppercase"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // An integer where a boolean is expected. The value 0 would switch the option off if it were
    // converted, so the expected true shows that a value of the wrong kind is ignored and the
    // default stays.
    fix.SetSetting(GBuffer("NormalizeFixSpaces"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    fix.SetSetting(GBuffer("NormalizeSuffix"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    // SetSetting just stores the values; the options change when LoadSettings takes them over.
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetOptions().uppercase);
    EXPECT_TRUE(fix.GetOptions().fixSpaces);
    EXPECT_EQ(fix.GetOptions().suffix, 2);
    // A suffix of another kind resets it.
    fix.SetSetting(GBuffer("NormalizeSuffix"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The suffix behaves differently from the flags: a value of the wrong kind puts it back to 0
    // instead of leaving the 2 from the first load.
    fix.LoadSettings();
    EXPECT_EQ(fix.GetOptions().suffix, 0);
}

TEST(GOVNormalizePantoneNamesRegistrationTest, TheLibraryRegistersThePrototypeAsItsRowSays) {
    // The ink visitors must be installed before the library starts, because CreateVisitor depends
    // on both steps. The end of the test undoes them in reverse order: shutdown first, removal
    // second.
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    // The table row is the reference for kind, flags and sub kind, so the prototype is held
    // against the table and not against numbers repeated here.
    const GOVVisitorIdRow* row = GOVFindVisitorIdRow(4867);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4867));
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->GetKind(), row->kind);
    EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
    EXPECT_EQ(visitor->GetSubID(), row->subKind);
    // Agrees with the highest version that a record with default options lists, [1, 2, 3]. A new
    // stored option that raises one has to raise the other.
    EXPECT_EQ(visitor->GetVersion(), 3);
    GString name;
    visitor->GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Normalize PANTONE library names");
    EXPECT_EQ(visitor->ModificationFlags(), 4);
    EXPECT_EQ(visitor->OperandCount(), 1);
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
    // After the removal the id must be unknown again, so that nothing stays registered for later
    // tests in the same process. The unique_ptr takes ownership in case a visitor is returned
    // after all.
    EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(4867)), nullptr);
}

} // namespace govchangenormalizepantonelibrarynamestest
