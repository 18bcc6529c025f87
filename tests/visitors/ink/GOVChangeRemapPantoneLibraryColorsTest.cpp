// The two spot-library remap fixes through an action list's run list over a pikepdf file and
// small coated and uncoated colour libraries the test writes in the binary library format: the
// colorant names qpdf reads after the run, the new spaces' alternates as Ghostscript renders
// them against the library's values, the DeviceN colours Ghostscript separates after the end of
// the page, the records per object, validation, the stored records and the registration.
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"
#include "visitors/ink/GOVChangeRemapAllPantoneLibraryColors.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueString.h"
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
#include <sstream>
#include <string>
#include <vector>

namespace govchangeremappantonelibrarycolorstest {

using Lines = std::map<int, std::vector<std::string>>;
using Counts = std::vector<int>;
// Per record kind (remapped, no remapping, name exists, libraries unavailable): the message ids
// its records carry in the report.
using MessageIds = std::vector<std::vector<int32_t>>;
using colorlibraryfile::LibraryColor;

// The four inks are whole percentages: 80 magenta and 60 yellow for PANTONE 185 U come back from
// the composite probe as 0.800 and 0.600. The Lab probe repeats the three Lab numbers as given, so
// a change to a colour must be carried into the probes below.
LibraryColor Both(const std::string& name, int c, int m, int y, int k, double l, double a,
                  double b) {
    return {name, {c, m, y, k}, {l, a, b}, true};
}

// The two books hold different values for twin colours, 91/76 magenta and yellow for 185 C against
// 80/60 for 185 U, so a probe can tell which book an alternate came from. PANTONE 100 C has no
// uncoated entry and supplies the case without a remapping. A test keeps the returned scope in a
// local for its whole body, so that it outlives the run.
std::unique_ptr<colorlibraryfile::LibraryFolderScope> CoatedAndUncoated() {
    return std::make_unique<colorlibraryfile::LibraryFolderScope>(
        std::vector<std::pair<std::string, std::vector<LibraryColor>>>{
            {"Test Coated",
             {Both("PANTONE 185 C", 0, 91, 76, 0, 47.97, 70.31, 42.46),
              Both("PANTONE 186 C", 0, 100, 81, 4, 44.06, 66.58, 37.84),
              Both("PANTONE 100 C", 0, 0, 60, 0, 92.5, -7.2, 60.3)}},
            {"Test Uncoated",
             {Both("PANTONE 185 U", 0, 80, 60, 0, 55.5, 60.1, 30.2),
              Both("PANTONE 186 U", 0, 90, 70, 5, 50.2, 58.3, 28.4)}}});
}

// Standard error is merged into the result, so a failing tool's own message appears in the test
// failure. A warning from a tool therefore also lands in the text that the exact comparisons on
// Probe see. The check is an EXPECT because gtest's fatal assertions cannot stand in a function
// that returns a value.
std::string Shell(const std::string& command) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
    return out;
}

class RemapPantoneColorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        // The fixtures are shared by the tests of this class: once the static folder is set, later
        // tests skip the script. If the script fails fatally, the macro returns from here and the
        // base class set-up is not reached.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_library_name_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returns a reference to the pointer itself, so that SetUp can hand it over to be filled. It
    // starts out null and lives until the process ends. Since the tests write into one folder,
    // their output names have to differ.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder pointer, so it may be called only after SetUp has filled it.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The file is quoted for the shell but the mode is not. That lets "lab 55.5 60.1 30.2" arrive
    // as four separate arguments. Pages count from 0, as in the lists of counts.
    static std::string Probe(const std::string& file, int page, const std::string& mode) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/ink/library_ink_probe.py '" + file + "' " +
                     std::to_string(page) + " " + mode);
    }

    // Per page: the Separation and DeviceN lines of read_devicen_attributes.py.
    static Lines Spaces(const std::string& file) {
        std::istringstream in(Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/colour/read_devicen_attributes.py '" + file + "'"));
        Lines lines;
        std::string line;
        // A line "space 0 Separation PANTONE 185 U" splits into the kind, the page 0 and a rest
        // that still has its leading blank, which substr(1) drops. Lines with "-" as the page must
        // be skipped, since atoi would turn it into 0 and add them to the first page. A page
        // without such lines gets no key in the map.
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string what, page, rest;
            words >> what >> page;
            std::getline(words, rest);
            if (what == "space" && page != "-")
                lines[std::atoi(page.c_str())].push_back(rest.substr(1));
        }
        return lines;
    }

    // The three lists hold one number per page, while the unavailable count covers the whole
    // document. If RunFix stops early, the members keep their empty state, and the callers'
    // comparisons then fail.
    struct Outcome {
        Counts remapped, noRemapping, nameExists;
        int unavailable = 0;
        MessageIds messages;
        Lines spaces;
        std::vector<std::string> libraryNames;
    };

    // Runs the fix over remap.pdf into the output file, which qpdf then checks.
    template <class Fix>
    Outcome RunFix(Fix& fix, const std::string& output, const char* libraryKey) {
        fix.SetSeverity(GrDefaultLogging::kWarning);
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The record configurations are asked of the entry in the run list, not of the fix passed
        // in. Without an entry there is nothing to count, so the empty outcome is returned before
        // the pointer is used.
        auto* entry = runlistfixture::EntryOf<Fix>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        outcome.remapped = PageInstances(document, entry->GetRecordConfiguration());
        outcome.noRemapping = PageInstances(document, entry->GetNoRemappingConfiguration());
        outcome.nameExists = PageInstances(document, entry->GetNameExistsConfiguration());
        outcome.unavailable = Instances(document, entry->GetUnavailableConfiguration());
        // The order here fixes the order of MessageIds. The test with the missing library reads
        // the fourth list by its index and depends on it.
        for (GrRecordConfiguration* configuration :
             {entry->GetRecordConfiguration(), entry->GetNoRemappingConfiguration(),
              entry->GetNameExistsConfiguration(), entry->GetUnavailableConfiguration()})
            outcome.messages.push_back(Messages(document, configuration));
        // The key is a parameter because the two fixes store the library under different names,
        // "NewLibraryName" and "LibraryName". Values that are not strings are passed over, so the
        // list can end up empty; the callers check for that, as their loops over it would
        // otherwise pass without comparing anything.
        for (const GrValueRef& value :
             Values(document, entry->GetRecordConfiguration(), libraryKey))
            if (auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                outcome.libraryNames.push_back(
                    GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        // Committing the pages has to come before the save, because everything checked from here
        // on is read from the written file by outside tools.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        // qpdf also exits with a non-zero status when it has only warnings, so Shell reports those
        // as failures too.
        Shell("qpdf --check '" + Fixture(output) + "'");
        outcome.spaces = Spaces(Fixture(output));
        return outcome;
    }

    // Compares just the pages listed in the expectation, with their lines in order; other pages in
    // the file go unchecked. The ASSERT guards the dereference of the iterator and leaves this
    // helper alone, so the calling test carries on with its counts.
    static void ExpectSpaces(const Outcome& outcome, const Lines& spaces) {
        for (const auto& page : spaces) {
            SCOPED_TRACE(page.first);
            const auto found = outcome.spaces.find(page.first);
            ASSERT_NE(found, outcome.spaces.end());
            EXPECT_EQ(found->second, page.second);
        }
    }
};

// Pages of remap.pdf: 185 C over CMYK, 185 C over Lab, 'PANTONE 185C', 'Pantone 185 C', DeviceN
// [185 C, 186 C, Cyan], DeviceN [185 C, 185 U], 100 C (which has no uncoated twin).
TEST_F(RemapPantoneColorsTest, CoatedColoursBecomeTheirUncoatedTwins) {
    const auto libraries = CoatedAndUncoated();
    // In each list of counts the index is the page. A colorant counts twice on its page here: page
    // 0 with one remapped colorant gives 2, and page 4 with 185 C and 186 C gives 4, while its
    // Cyan adds nothing.
    const struct {
        const char* output;
        // The expected values show the models at work: 1 takes CMYK alternates, 2 takes Lab ones
        // and 0 takes both. Model 2 therefore also leaves page 6 without a record. The DeviceN
        // pages 4 and 5 have the same counts in all three rows, so the old model does not decide
        // there.
        int oldModel;
        int newModel;
        // Pages 4 and 5 are left out of the rows. The new names on page 4 are seen through its
        // plates, and the refusal on page 5 through the name-exists count.
        Lines spaces;
        Counts remapped, noRemapping, nameExists;
        // The record names the new library together with its model: "(CMYK)" for 1, "(Lab)" for 2
        // and no suffix for 0.
        const char* newLibrary;
        // A kind that wrote no record has an empty list, as the second one in the Lab row, where
        // the no-remapping counts are all 0.
        MessageIds messages;
    } cases[] = {
        // The CMYK model takes only the CMYK alternate of page 0.
        {"remap-cmyk.pdf",
         1,
         1,
         {{0, {"Separation PANTONE 185 U"}},
          {1, {"Separation PANTONE 185 C"}},
          {2, {"Separation PANTONE 185C"}},
          {3, {"Separation Pantone 185 C"}},
          {6, {"Separation PANTONE 100 C"}}},
         {2, 0, 0, 0, 4, 0, 0},
         {0, 0, 0, 0, 0, 0, 2},
         {0, 0, 0, 0, 0, 2, 0},
         "Test Uncoated (CMYK)",
         {{4311760}, {4311761}, {4311762}, {}}},
        {"remap-lab.pdf",
         2,
         2,
         {{0, {"Separation PANTONE 185 C"}}, {1, {"Separation PANTONE 185 U"}}},
         {0, 2, 0, 0, 4, 0, 0},
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 2, 0},
         "Test Uncoated (Lab)",
         {{4311760}, {}, {4311762}, {}}},
        {"remap-any.pdf",
         0,
         0,
         {{0, {"Separation PANTONE 185 U"}}, {1, {"Separation PANTONE 185 U"}}},
         {2, 2, 0, 0, 4, 0, 0},
         {0, 0, 0, 0, 0, 0, 2},
         {0, 0, 0, 0, 0, 2, 0},
         "Test Uncoated",
         {{4311760}, {4311761}, {4311762}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeRemapPantoneLibraryColors fix(GCLibraryRemapPair(
            GString("Test Coated"), c.oldModel, GString("Test Uncoated"), c.newModel));
        GString why;
        // Validation passes because the libraries are loaded at this point; the test that empties
        // the process list covers the opposite result.
        EXPECT_TRUE(fix.Validate(why));
        const Outcome outcome = RunFix(fix, c.output, "NewLibraryName");
        ExpectSpaces(outcome, c.spaces);
        EXPECT_EQ(outcome.remapped, c.remapped);
        EXPECT_EQ(outcome.noRemapping, c.noRemapping);
        EXPECT_EQ(outcome.nameExists, c.nameExists);
        EXPECT_EQ(outcome.unavailable, 0);
        EXPECT_EQ(outcome.messages, c.messages);
        // Once in each page's record.
        EXPECT_FALSE(outcome.libraryNames.empty());
        for (const std::string& name : outcome.libraryNames)
            EXPECT_EQ(name, c.newLibrary);
        // Which page can be probed depends on the row. With model 2 page 0 keeps its coated
        // colour, so page 1 is measured against the uncoated Lab values. In the other two rows
        // page 0 was remapped and must show the uncoated CMYK, 0/80/60/0.
        const std::string file = Fixture(c.output);
        // The new alternate at full tint is the library's colour.
        if (c.newModel != 2)
            EXPECT_EQ(Probe(file, 0, "composite"), "0.000 0.800 0.600 0.000\n");
        else
            EXPECT_EQ(Probe(file, 1, "lab 55.5 60.1 30.2"), "0\n");
        // The DeviceN colours went to the uncoated plates at the end of the page.
        EXPECT_EQ(Probe(file, 4, "plates"), "Black 0.000\nCyan 0.098\nMagenta 0.000\n"
                                            "PANTONE 185 U 0.498\nPANTONE 186 U 0.247\n"
                                            "Yellow 0.000\n");
    }
}

// This fix is given no old library: it matches a colorant to the target book by the shared key.
// "PANTONE 185 C" and "PANTONE 185 U" both reduce to "PANTONE 185", so one becomes the other.
TEST_F(RemapPantoneColorsTest, RemapAllTakesTheLibraryColourOfTheNameUpToItsLastWord) {
    const auto libraries = CoatedAndUncoated();
    GOVChangeRemapAllPantoneLibraryColors fix(
        GCLibraryColorName(GString("Test Uncoated"), GCLibraryColorName::kAsCMYK));
    const Outcome outcome = RunFix(fix, "remap-all.pdf", "LibraryName");
    // 'PANTONE 185C' has the key 'PANTONE'; 'Pantone 185 C' holds no "PANTONE".
    ExpectSpaces(outcome, {{0, {"Separation PANTONE 185 U"}},
                           {1, {"Separation PANTONE 185 U"}},
                           {2, {"Separation PANTONE 185C"}},
                           {3, {"Separation Pantone 185 C"}},
                           {6, {"Separation PANTONE 100 C"}}});
    EXPECT_EQ(outcome.remapped, (Counts{2, 2, 0, 0, 4, 0, 0}));
    // Page 2 is counted because its key finds no colour in the book, and page 6 because "PANTONE
    // 100" has no uncoated entry. Page 3 has no count in any of the three lists, so a name without
    // "PANTONE" is passed over silently.
    EXPECT_EQ(outcome.noRemapping, (Counts{0, 0, 2, 0, 0, 0, 2}));
    // Both colorants of page 5 meet a name of their own space, 185 U itself included.
    EXPECT_EQ(outcome.nameExists, (Counts{0, 0, 0, 0, 0, 4, 0}));
    EXPECT_EQ(outcome.messages, (MessageIds{{4311840}, {4311841}, {4311842}, {}}));
    for (const std::string& name : outcome.libraryNames)
        EXPECT_EQ(name, "Test Uncoated (CMYK)");
    EXPECT_FALSE(outcome.libraryNames.empty());
    // The Lab alternate of page 1 became the library's CMYK.
    EXPECT_EQ(Probe(Fixture("remap-all.pdf"), 1, "composite"), "0.000 0.800 0.600 0.000\n");
    EXPECT_EQ(Probe(Fixture("remap-all.pdf"), 4, "plates"),
              "Black 0.000\nCyan 0.098\nMagenta 0.000\nPANTONE 185 U 0.498\n"
              "PANTONE 186 U 0.247\nYellow 0.000\n");
    // The key drops the last word together with the blank before it. A name of one word has
    // nothing to drop and is its own key.
    EXPECT_TRUE(GOVChangeRemapAllPantoneLibraryColors::NameKey(GBuffer("PANTONE 185 C")) ==
                GBuffer("PANTONE 185"));
    EXPECT_TRUE(GOVChangeRemapAllPantoneLibraryColors::NameKey(GBuffer("PANTONE")) ==
                GBuffer("PANTONE"));
}

// Both test books are loaded here, but the fix asks for a third one. So the case differs from an
// empty library list.
TEST_F(RemapPantoneColorsTest, ALibraryThatIsNotLoadedChangesNothingAndSaysSo) {
    const auto libraries = CoatedAndUncoated();
    GOVChangeRemapAllPantoneLibraryColors fix(
        GCLibraryColorName(GString("Missing Book"), GCLibraryColorName::kAsDefined));
    const Outcome outcome = RunFix(fix, "remap-missing.pdf", "LibraryName");
    // One record stands for the whole document, although the file has seven pages.
    EXPECT_EQ(outcome.unavailable, 1);
    // The braces matter: in parentheses the number would be the length of a list of zeros.
    EXPECT_EQ(outcome.messages.at(3), std::vector<int32_t>{410144});
    // Here the parentheses matter: they give seven zeros, one per page, where braces would give
    // the two values 7 and 0.
    EXPECT_EQ(outcome.remapped, Counts(7, 0));
    EXPECT_EQ(outcome.spaces.at(0), std::vector<std::string>{"Separation PANTONE 185 C"});
}

TEST_F(RemapPantoneColorsTest, WithoutLibrariesValidationFails) {
    // The library list belongs to the process, so it is emptied explicitly rather than relying on
    // the state that earlier tests left behind.
    GCColorLibraries::GetProcessList().RemoveAll();
    GString why;
    EXPECT_FALSE(GOVChangeRemapPantoneLibraryColors().Validate(why));
    // The "%1" is expected literally: Validate hands back the text with its placeholder unfilled.
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: The requested PANTONE color libraries are not available in this "
              "application");
    EXPECT_FALSE(GOVChangeRemapAllPantoneLibraryColors().Validate(why));
}

// Two different models, 1 and 2, are used so that a mix-up of the old and the new side would show,
// both in the stored tags and in the pair read back.
TEST_F(RemapPantoneColorsTest, TheRecordsHoldTheLibrariesByTag) {
    const GOVChangeRemapPantoneLibraryColors remap(
        GCLibraryRemapPair(GString("Test Coated"), 1, GString("Test Uncoated"), 2));
    recordfile::RecordDocument document;
    remap.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const GADict saved = document.SaveAndReopen(Fixture("remap-record.pdf"));
    // The whole map is compared, so a further entry in the record would fail the test. Tags 1 and
    // 2 hold the old library and its model, 3 and 4 the new ones. The slash shows that the library
    // names are stored as PDF name objects.
    EXPECT_EQ(
        recordfile::QpdfRecordEntries(Fixture("remap-record.pdf")),
        (std::map<std::string, std::string>{
            {"/1", "\"/Test Coated\""}, {"/2", "1"}, {"/3", "\"/Test Uncoated\""}, {"/4", "2"}}));
    GOVChangeRemapPantoneLibraryColors read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_TRUE(read.GetMatch().IsEqual(remap.GetMatch()));

    const GOVChangeRemapAllPantoneLibraryColors all(
        GCLibraryColorName(GString("Test Uncoated"), 2));
    recordfile::RecordDocument allDocument;
    all.WriteSettings(GOTaggedRecord(allDocument.Record(), false, false));
    const GADict allSaved = allDocument.SaveAndReopen(Fixture("remap-all-record.pdf"));
    GOVChangeRemapAllPantoneLibraryColors allRead;
    ASSERT_TRUE(allRead.ReadSettings(GOTaggedRecord(allSaved, false, false)));
    EXPECT_TRUE(allRead.GetDefinition().IsEqual(all.GetDefinition()));

    // A version other than 1 keeps the members.
    recordfile::RecordDocument later;
    // The object read into still holds "Test Uncoated" from the step above, so neither "Other" nor
    // a reset to the default could pass unnoticed. Reading still has to succeed.
    const GOTaggedRecord record(later.Record(), false, false);
    record.WriteString(1, GBuffer("Other"), false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    ASSERT_TRUE(allRead.ReadSettings(record));
    EXPECT_TRUE(allRead.GetDefinition().IsEqual(all.GetDefinition()));
}

TEST_F(RemapPantoneColorsTest, TheSettingLoadsOnlyFromItsValueKind) {
    // The integer comes first, while the definition is still the default: a value of the wrong
    // kind must leave it there. The same key with the right kind then replaces it.
    GOVChangeRemapAllPantoneLibraryColors fix;
    fix.SetSetting(GBuffer("PantoneLibraryDefinition"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetDefinition().IsEqual(GCLibraryColorName()));
    fix.SetSetting(GBuffer("PantoneLibraryDefinition"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GCLibraryColorName>(
                       GCLibraryColorName(GString("Test Coated"), 1))));
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetDefinition().IsEqual(GCLibraryColorName(GString("Test Coated"), 1)));
    GOVChangeRemapPantoneLibraryColors remap;
    // No libraries named "A" and "B" are set up, so this also shows that loading a setting does
    // not depend on the books being present.
    const GCLibraryRemapPair pair(GString("A"), 1, GString("B"), 2);
    remap.SetSetting(GBuffer("PantoneLibraryMatch"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<GCLibraryRemapPair>(pair)));
    remap.LoadSettings();
    EXPECT_TRUE(remap.GetMatch().IsEqual(pair));
}

// Needs neither fixtures nor outside tools. The ink visitors are installed before the library
// starts, and the prototypes are then compared with the id table's rows, so a change to a kind,
// flag or sub-kind has to be made on both sides.
TEST(GOVRemapPantoneColorsRegistrationTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const struct {
        int32_t id;
        const char* name;
    } cases[] = {{4870, "Remap PANTONE library colors"},
                 {4875, "Remap all PANTONE library colors"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(c.id);
        ASSERT_NE(row, nullptr);
        // The created visitor belongs to the caller, so it is held in a unique_ptr and freed at
        // the end of each pass.
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        EXPECT_EQ(visitor->GetVersion(), 1);
        EXPECT_EQ(visitor->ModificationFlags(), 4);
        GString name;
        visitor->GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
    }
    // Taken down in the reverse order of the set-up, so that later tests in the same process can
    // install and start again.
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
}

} // namespace govchangeremappantonelibrarycolorstest
