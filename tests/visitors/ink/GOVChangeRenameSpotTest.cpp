// The spot-colour rename fix through an action list's run list over a pikepdf file: the
// colorant names qpdf reads of each page's spaces after the run, the plates Ghostscript
// separates, the refusals per object (All in DeviceN, None in NChannel, duplicate names), the
// expression and catch-all entries, type 5 halftones as pikepdf reads them, the registration and
// the stored record.
#include "visitors/ink/GOVChangeRenameSpot.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govchangerenamespottest {

using Mapping = std::vector<std::pair<std::string, std::string>>;
using Lines = std::map<int, std::vector<std::string>>;

// The flag decides for the whole mapping whether its keys are read as expressions or as plain
// names; the two cannot be mixed in one fix. The fix is returned by value and each run works on
// its own.
GOVChangeRenameSpot Make(const Mapping& entries, bool expression) {
    GOVChangeRenameSpot::NameMapping mapping(5);
    for (const auto& entry : entries)
        mapping.Set(GBuffer(entry.first.c_str()), GBuffer(entry.second.c_str()));
    GOVChangeRenameSpot fix;
    fix.SetNameMapping(mapping, expression);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    return fix;
}

class ChangeRenameSpotTest : public runlistfixture::RunListTest {
protected:
    // The folder is a static of this class, so its fixtures are written once and shared by the
    // tests below. A fatal failure of the script returns before the base class set-up.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_rename_spot_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The script goes into the command without quotes. So it can be a path, as in Spaces, or a
    // whole "-c" program with its own quoting, as in the halftone test. In both cases the file
    // follows as the first argument of the script.
    static std::string Python(const std::string& script, const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " + script +
                                               " '" + file + "' 2>&1",
                                           &out),
                  0)
            << out;
        return out;
    }

    // Per page: the Separation and DeviceN lines of read_devicen_attributes.py.
    static Lines Spaces(const std::string& file) {
        Lines lines;
        std::istringstream in(
            Python(QZV_SOURCE_DIR "/tests/visitors/colour/read_devicen_attributes.py", file));
        std::string line;
        // The rest of the line is kept as it is, apart from its leading blank. For DeviceN it
        // carries the names and then the attribute fields, as in "DeviceN Spot B Cyan |  | - | -",
        // so the double blanks in the expectations count. Lines with "-" as the page are dropped
        // because atoi would file them under page 0.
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

    // One list per kind of record, each with a number per page: a renamed colorant, and the three
    // reasons for refusing one.
    struct Outcome {
        std::vector<int> renamed, all, none, duplicates;
        Lines spaces;
    };

    Outcome RunFix(const GOVChangeRenameSpot& fix, const std::string& output) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture("rename.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The counts come from the entry in the run list, not from the fix passed in. If it is
        // missing, an empty outcome goes back, since a fatal assertion is not possible in a
        // function with a return value.
        auto* entry = runlistfixture::EntryOf<GOVChangeRenameSpot>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        outcome.renamed = PageInstances(document, entry->GetRecordConfiguration());
        outcome.all = PageInstances(document, entry->GetAllConfiguration());
        outcome.none = PageInstances(document, entry->GetNoneConfiguration());
        outcome.duplicates = PageInstances(document, entry->GetDuplicateConfiguration());
        // The pages must be committed before the save: the spaces are read back from the written
        // file, not from the document in memory.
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

TEST_F(ChangeRenameSpotTest, ColorantsAreRenamedOrTheRenameIsRefused) {
    // Seven zeros, one per page, for the kinds that a row expects no records of.
    const std::vector<int> none(7, 0);
    // Each row changes one thing about the target name. "Spot B" already exists beside Spot A on
    // page 1, "None" is refused in the NChannel space of page 2 but accepted in plain DeviceN, and
    // "All" is refused in the three DeviceN spaces and accepted in Separations. A refused space
    // keeps its old names.
    const struct {
        const char* output;
        Mapping mapping;
        // With the flag set, "PMS (.*)" matches "PMS 185 C", the group takes "185 C", and "PANTONE
        // $1" yields "PANTONE 185 C". Without it the key would be compared as a plain name.
        bool expression;
        // The lines of a page are compared in order, and the expected ones are in alphabetical
        // order. That is why the renamed colour on page 4 moves ahead of "Separation PMS" in the
        // last row.
        Lines spaces;
        // A refusal is counted in its own list and not under renamed: page 1 of the first row has
        // 0 renamed and 2 duplicates.
        std::vector<int> renamed, all, noneInNChannel, duplicates;
    } cases[] = {
        {"spot-b.pdf",
         {{"Spot A", "Spot B"}},
         false,
         {{0, {"Separation Spot B"}},
          {1, {"DeviceN Spot A Spot B |  | - | -"}},
          {2, {"DeviceN Spot B Cyan | Colorants Process Subtype | /NChannel | /DeviceCMYK"}},
          {3, {"DeviceN Spot B Cyan |  | - | -"}},
          {4, {"Separation PMS", "Separation PMS 185 C"}},
          {5, {"Separation Spot B"}},
          {6, {"Separation Spot B"}}},
         // Only None is refused in the NChannel space of page 2.
         {2, 0, 2, 2, 0, 2, 2},
         none,
         none,
         {0, 2, 0, 0, 0, 0, 0}},
        {"none.pdf",
         {{"Spot A", "None"}},
         false,
         {{0, {"Separation None"}},
          {1, {"DeviceN None Spot B |  | - | -"}},
          {2, {"DeviceN Spot A Cyan | Colorants Process Subtype | /NChannel | /DeviceCMYK"}},
          {3, {"DeviceN None Cyan |  | - | -"}},
          {4, {"Separation PMS", "Separation PMS 185 C"}},
          {5, {"Separation None"}},
          {6, {"Separation None"}}},
         {2, 2, 0, 2, 0, 2, 2},
         none,
         {0, 0, 2, 0, 0, 0, 0},
         none},
        {"all.pdf",
         {{"Spot A", "All"}},
         false,
         {{0, {"Separation All"}},
          {1, {"DeviceN Spot A Spot B |  | - | -"}},
          {2, {"DeviceN Spot A Cyan | Colorants Process Subtype | /NChannel | /DeviceCMYK"}},
          {3, {"DeviceN Spot A Cyan |  | - | -"}},
          {4, {"Separation PMS", "Separation PMS 185 C"}},
          {5, {"Separation All"}},
          {6, {"Separation All"}}},
         {2, 0, 0, 0, 0, 2, 2},
         {0, 2, 2, 2, 0, 0, 0},
         none,
         none},
        // The expression needs its space: PMS alone keeps its name.
        {"pantone.pdf",
         {{"PMS (.*)", "PANTONE $1"}},
         true,
         {{0, {"Separation Spot A"}},
          {1, {"DeviceN Spot A Spot B |  | - | -"}},
          {2, {"DeviceN Spot A Cyan | Colorants Process Subtype | /NChannel | /DeviceCMYK"}},
          {3, {"DeviceN Spot A Cyan |  | - | -"}},
          {4, {"Separation PANTONE 185 C", "Separation PMS"}},
          {5, {"Separation Spot A"}},
          {6, {"Separation Spot A"}}},
         {0, 0, 0, 0, 1, 0, 0},
         none,
         none,
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome outcome = RunFix(Make(c.mapping, c.expression), c.output);
        // All seven pages are listed in each row, so the pages that must stay unchanged are
        // checked as well. A page missing from the output ends the test here, before the iterator
        // is used.
        for (const auto& page : c.spaces) {
            SCOPED_TRACE(page.first);
            const auto found = outcome.spaces.find(page.first);
            ASSERT_NE(found, outcome.spaces.end());
            EXPECT_EQ(found->second, page.second);
        }
        EXPECT_EQ(outcome.renamed, c.renamed);
        EXPECT_EQ(outcome.all, c.all);
        EXPECT_EQ(outcome.none, c.noneInNChannel);
        EXPECT_EQ(outcome.duplicates, c.duplicates);
    }
}

TEST_F(ChangeRenameSpotTest, ACatchAllEntryRenamesWhatNoOtherEntryMaps) {
    // Cyan is mapped to itself to keep it away from the catch-all entry. A specific entry wins
    // over the catch-all, whatever it maps to.
    const GOVChangeRenameSpot fix = Make({{"", "X"}, {"Cyan", "Cyan"}}, false);
    GBuffer out;
    ASSERT_TRUE(fix.MapName(GBuffer("Spot A"), out));
    EXPECT_TRUE(out == GBuffer("X"));
    // MapName reports success here although the name stays the same, so its result says that an
    // entry applied, not that the name changed.
    ASSERT_TRUE(fix.MapName(GBuffer("Cyan"), out));
    EXPECT_TRUE(out == GBuffer("Cyan"));
    const Outcome outcome = RunFix(fix, "catch-all.pdf");
    EXPECT_EQ(outcome.spaces.at(0), std::vector<std::string>{"Separation X"});
    // Spot A and Spot B both become X.
    EXPECT_EQ(outcome.spaces.at(1), std::vector<std::string>{"DeviceN Spot A Spot B |  | - | -"});
    // Two different colorants that meet in one new name are refused just like a rename onto a name
    // that was already in the space.
    EXPECT_EQ(outcome.duplicates, (std::vector<int>{0, 2, 0, 0, 0, 0, 0}));
    // The rename goes through here because Cyan keeps its own name. Without its entry both
    // colorants would become X, and the space would be refused as on page 1.
    EXPECT_EQ(outcome.spaces.at(3), std::vector<std::string>{"DeviceN X Cyan |  | - | -"});
}

TEST_F(ChangeRenameSpotTest, TypeFiveHalftonesRenameTheirColorantEntries) {
    // The outcome is not used: the halftones are not among the spaces it holds, so the saved file
    // is read again below.
    RunFix(Make({{"Spot A", "Spot B"}}, false), "halftone.pdf");
    // The program sits in double quotes for the shell, so it uses single quotes inside and holds
    // no dollar sign. For each graphics state with a halftone it prints the page, the halftone
    // type and the sorted keys; sorting makes the text independent of the order in the dictionary.
    const std::string script =
        "-c \"import pikepdf,sys\n"
        "pdf=pikepdf.open(sys.argv[1])\n"
        "for i,p in enumerate(pdf.pages):\n"
        "  for n,g in p.Resources.get('/ExtGState',{}).items():\n"
        "    ht=g.get('/HT')\n"
        "    if ht is not None: print(i,int(ht.HalftoneType),' '.join(sorted(str(k) for k in "
        "ht.keys())))\n\"";
    const std::string out = Python(script, Fixture("halftone.pdf"));
    // The keys from /Cyan to the line end are matched in one piece, so a leftover "/Spot A", which
    // would sort just before "/Spot B", fails the test.
    EXPECT_NE(out.find("5 5 /Cyan /Default /HalftoneType /Spot B /Type\n"), std::string::npos)
        << out;
    // A type 1 halftone has no colorant entries, and its keys must come through the run unchanged.
    EXPECT_NE(out.find("6 1 /Angle /Frequency /HalftoneType /SpotFunction /Type\n"),
              std::string::npos)
        << out;
}

TEST_F(ChangeRenameSpotTest, TheRecordStoresItsEntriesWhileTheirTagsArePresent) {
    const GOVChangeRenameSpot fix = Make({{"PMS (.*)", "PANTONE $1"}}, true);
    recordfile::RecordDocument document;
    fix.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const std::string path = Fixture("record.pdf");
    const GADict saved = document.SaveAndReopen(path);
    // Tag 1 holds the number of entries and tag 2 the expression flag. The single entry has its
    // key at 100 and its value at 101, both stored as names. The whole map is compared, so an
    // additional tag would fail here.
    EXPECT_EQ(recordfile::QpdfRecordEntries(path),
              (std::map<std::string, std::string>{{"/1", "1"},
                                                  {"/2", "true"},
                                                  {"/100", "\"/PMS (.*)\""},
                                                  {"/101", "\"/PANTONE $1\""},
                                                  {"/100005", "R [2]"}}));
    GOVChangeRenameSpot read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_TRUE(read.GetRegularExpression());
    ASSERT_EQ(read.GetNameMapping().Count(), 1);
    // Find returns null for an unknown key, hence the assertion before the value is compared.
    const GBuffer* value = read.GetNameMapping().Find(GBuffer("PMS (.*)"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(*value == GBuffer("PANTONE $1"));

    // A hostile count reads the entries that are there; version 1 ignores tag 2.
    recordfile::RecordDocument hostile;
    // The object read into still has the flag set and one entry from the steps above. A flag of
    // false afterwards shows that it was reset, although tag 2 says true, and a count of 1 shows
    // that the old entry was replaced rather than kept beside the new one.
    const GOTaggedRecord record(hostile.Record(), false, false);
    // The count promises two billion entries while the tags for one follow. Reading must stop at
    // the first missing tag instead of trusting the number.
    record.WriteLong(1, 2000000000);
    record.WriteString(100, GBuffer("A"), false);
    record.WriteString(101, GBuffer("B"), false);
    record.WriteBool(2, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetRegularExpression());
    EXPECT_EQ(read.GetNameMapping().Count(), 1);
}

TEST(GOVRenameSpotRegistrationTest, TheLibraryRegistersThePrototypeAsItsRowSays) {
    // The visitors are installed before the library starts, and the prototype is then compared
    // with its row in the id table. A change to its kind, flags or sub-kind has to be made in both
    // places.
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const GOVVisitorIdRow* row = GOVFindVisitorIdRow(3161);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(3161));
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->GetKind(), row->kind);
    EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
    EXPECT_EQ(visitor->GetSubID(), row->subKind);
    GString name;
    visitor->GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Rename spot color");
    EXPECT_EQ(visitor->ModificationFlags(), 4);
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
    // After shutdown and removal the id must create nothing. The result is wrapped in a unique_ptr
    // so that an object returned by mistake would still be freed.
    EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(3161)), nullptr);
}

} // namespace govchangerenamespottest
