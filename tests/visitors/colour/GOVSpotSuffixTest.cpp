// The spot-suffix fix, check and select through an action list's run list over a pikepdf file:
// the names of the spot plates Ghostscript separates from the output and the colorant names
// qpdf reads, the check's findings with their names, the select narrowing a later check, the
// names the suffix rule takes, and the stored records with their versions.
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVCheckSpotSuffix.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govspotsuffixtest {

using Plates = std::map<int, std::set<std::string>>;

// Converts to UTF-8 so that names and descriptions can be compared with plain string literals.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The tests share one folder of generated files, so each output name has to be distinct or safe to
// overwrite. A test that changes a document opens suffix.pdf again instead of reusing one that an
// earlier run has touched.
class SpotSuffixTest : public runlistfixture::RunListTest {
protected:
    // The tool check comes first because the fixtures need Python, and the later assertions need
    // qpdf and Ghostscript.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        // The folder pointer is null before the first test, so the generator script runs once and
        // later tests reuse its files. ASSERT_NO_FATAL_FAILURE ends the set-up if the script
        // fails, before any test opens a file that isn't there.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_suffix_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returns a reference to the static pointer so that SetUp can both test it and have
    // WriteFixtures fill it.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder, so it may be called only after SetUp has filled it. It builds paths
    // for generated inputs and for new outputs alike.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The cast is to a reference, so a visitor without GrDefaultLogging throws std::bad_cast
    // instead of silently keeping its old severity.
    static void Warn(GOVisitorBase& visitor) {
        dynamic_cast<GrDefaultLogging&>(visitor).SetSeverity(GrDefaultLogging::kWarning);
    }

    // The spot plates Ghostscript's tiffsep makes of each page (from 0), process plates left out.
    Plates SpotPlates(const std::string& file) {
        // The plate folder is named after the file, and rm -rf clears it first, so plates from an
        // earlier call on the same file can't be listed again. The steps are joined with &&, so a
        // failure in any one gives a non-zero status, and the captured output is then printed.
        const std::string folder = file + "-plates";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("rm -rf '" + folder + "' && mkdir '" + folder +
                                               "' && gs -q -dNOPAUSE -dBATCH -sDEVICE=tiffsep "
                                               "-r10 -sOutputFile='" +
                                               folder + "/p%d.tif' '" + file + "' 2>&1 && ls '" +
                                               folder + "'",
                                           &out),
                  0)
            << out;
        Plates plates;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            // For "p2(Gold).tif" open is 2 and close is 7, so the name is the 4 characters from 3,
            // "Gold". Taking the first "(" and the last ").tif" keeps parentheses inside a
            // colorant name.
            const size_t open = line.find('(');
            const size_t close = line.rfind(").tif");
            // The composite image of a page has no parenthesised name and is skipped here, as are
            // messages from Ghostscript that lack the pattern. An empty line is skipped too, since
            // line[0] then reads the terminator.
            if (line[0] != 'p' || open == std::string::npos || close == std::string::npos)
                continue;
            const std::string name = line.substr(open + 1, close - open - 1);
            if (name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black")
                continue;
            // atoi stops at the first non-digit, so "p2(Gold).tif" gives 2 and lands under page 1.
            // A page without spot plates gets no key at all, and an expected map has to leave it
            // out.
            plates[std::atoi(line.c_str() + 1) - 1].insert(name);
        }
        return plates;
    }

    // Runs the actions over suffix.pdf; with an output, saves it (qpdf must pass it).
    void RunOver(const std::vector<const GOVisitorBase*>& actions, runlistfixture::Entries& entries,
                 GODocument& document, const std::string& output) {
        // Entries and document belong to the caller because findings are read from both after this
        // returns.
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Checks and selects pass an empty name: their results are read from the open document, so
        // nothing is written.
        if (output.empty())
            return;
        // Page content is committed before the save so that the file written holds what the
        // actions changed.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        // qpdf exits with 0 only when it has neither errors nor warnings, so a file that merely
        // draws a warning fails here as well.
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
    }

    // The name tables of the check's findings, in filing order.
    std::vector<std::vector<std::string>> NameTables(GODocument& document,
                                                     GrRecordConfiguration* configuration) {
        // Each table value becomes one list of names. Values that aren't tables and cells that
        // aren't strings are dropped, so a wrongly typed cell shows up as a missing name in the
        // comparison.
        std::vector<std::vector<std::string>> tables;
        for (const GrValueRef& value : Values(document, configuration, "SpotColorName")) {
            const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
            if (!table)
                continue;
            std::vector<std::string> names;
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                    names.push_back(Utf8(text->GetText()));
            tables.push_back(names);
        }
        return tables;
    }
};

// Covers the naming rule on its own, without files or external tools, which is why it is a plain
// TEST and not one of the fixture's.
TEST(GOVSpotSuffixNamesTest, TheSuffixRuleDecidesWhichNamesAreWrong) {
    const struct {
        const char* name;
        int32_t target;
        bool wrong;
    } cases[] = {
        {"PANTONE 185 CVC", 5, true},
        {"PANTONE 185 C", 5, false},
        // A digit may stand before the suffix.
        {"PANTONE 185C", 5, false},
        {"PANTONE 185CVC", 5, true},
        // Case counts, so no known suffix matches.
        {"PANTONE 185 c", 5, false},
        {"Cyan", 5, false},
        {"All", 5, false},
        // EC matches; the single C does not, as a letter stands before it.
        {"PANTONE 185 EC", 5, true},
        {"PANTONE 185 CVC", 1, false},
        {"X-CV", 0, false},
        {"X_HC", 12, false},
        {"X_HC", 0, true},
        // The name must be longer than the suffix.
        {"C", 6, false},
        {" C", 6, true},
        {"PANTONE 185 U", 13, true},
        {"PANTONE 185-CV", 13, true},
        {"PANTONE_HC", 13, true},
        {"Gold", 13, false},
        {"PANTONE 185 C", 13, true},
        {"", 13, false},
    };
    // In these cases target 0 stands for CV, 1 for CVC, 5 for C, 8 for EC, 12 for HC and 13 for no
    // suffix. A name is wrong when it ends in a known suffix other than the target's, so with 13
    // even "PANTONE 185 C" is wrong, while "Gold" is right for any target.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + std::to_string(c.target));
        EXPECT_EQ(GOVSelectSpotSuffix::HasWrongSuffix(GBuffer(c.name), c.target), c.wrong);
    }
    const struct {
        const char* name;
        int32_t target;
        const char* renamed; // null: unchanged
    } renames[] = {
        {"PANTONE 185 CV", 5, "PANTONE 185 C"},
        {"PANTONE 185 CV", 13, "PANTONE 185 "},
        {"PANTONE 185 CVC", 1, nullptr},
        {"PANTONE 300 CVU", 5, "PANTONE 300 C"},
        {"PANTONE 300-U", 12, "PANTONE 300-HC"},
        {"PANTONE 185 c", 5, nullptr},
        {"Gold", 13, nullptr},
    };
    // Only the suffix is exchanged and the separator before it stays: "PANTONE 300-U" with target
    // 12 becomes "PANTONE 300-HC", and "PANTONE 185 CV" with 13 keeps its trailing space.
    for (const auto& r : renames) {
        SCOPED_TRACE(std::string(r.name) + " / " + std::to_string(r.target));
        GBuffer out;
        // The return value says whether the name was changed. It must be false both for a name
        // that already has the target's suffix and for one with no known suffix.
        ASSERT_EQ(GOVChangeSpotSuffix::ReplaceSuffix(GBuffer(r.name), r.target, out),
                  r.renamed != nullptr);
        // The output is compared only after a rename; a null expected name can't be compared with
        // a std::string.
        if (r.renamed) {
            EXPECT_EQ(std::string(out.Data(), size_t(out.Length())), r.renamed);
        }
    }
}

// The fix renames the colorants the plates are named by, the target's own kept.
TEST_F(SpotSuffixTest, TheFixRenamesThePlatesItsTargetNames) {
    // Pins the plates before any change, so the later expectations show what the action did. For
    // target 5, page 0 has one wrong name, page 1 has two and page 2 has none.
    EXPECT_EQ(SpotPlates(Fixture("suffix.pdf")), (Plates{{0, {"PANTONE 185 C", "PANTONE 300 CVU"}},
                                                         {1, {"PANTONE 185 CVC", "PANTONE 300 U"}},
                                                         {2, {"Gold", "PANTONE 185 C"}}}));
    const struct {
        int32_t target;
        const char* output;
        Plates plates;
    } cases[] = {
        {5,
         "to-c.pdf",
         {{0, {"PANTONE 185 C", "PANTONE 300 C"}},
          {1, {"PANTONE 185 C", "PANTONE 300 C"}},
          {2, {"Gold", "PANTONE 185 C"}}}},
        {8,
         "to-ec.pdf",
         {{0, {"PANTONE 185 EC", "PANTONE 300 EC"}},
          {1, {"PANTONE 185 EC", "PANTONE 300 EC"}},
          {2, {"Gold", "PANTONE 185 EC"}}}},
    };
    // With target 5 page 2 keeps its plates, but with 8 its "PANTONE 185 C" becomes "PANTONE 185
    // EC", since C is then a wrong suffix too. "Gold" survives both runs because it has no suffix
    // to replace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeSpotSuffix fix(c.target);
        GODocument document(pikepdffixtures::PathOf(Fixture("suffix.pdf")));
        runlistfixture::Entries entries;
        RunOver({&fix}, entries, document, c.output);
        EXPECT_EQ(SpotPlates(Fixture(c.output)), c.plates);
    }
    // Without a suffix the separator stays: qpdf reads the trailing space Ghostscript's file
    // names would hide.
    GOVChangeSpotSuffix remove(GOVSelectSpotSuffix::kNoSuffix);
    GODocument document(pikepdffixtures::PathOf(Fixture("suffix.pdf")));
    runlistfixture::Entries entries;
    RunOver({&remove}, entries, document, "none.pdf");
    std::string out;
    // An assertion, not an expectation: if the script fails, its error text would only be compared
    // with the listing below.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_devicen_attributes.py '" +
                                           Fixture("none.pdf") + "' 2>&1",
                                       &out),
              0)
        << out;
    // Each renamed colorant ends in the separator it kept. That is why two spaces follow "PANTONE
    // 185" in the DeviceN line and one space stands before the line end in the Separation lines.
    EXPECT_EQ(out, "space 0 DeviceN PANTONE 185  PANTONE 300  |  | - | -\n"
                   "space 1 Separation PANTONE 185 \n"
                   "space 1 Separation PANTONE 300 \n"
                   "space 2 Separation Gold\n"
                   "space 2 Separation PANTONE 185 \n");
}

TEST_F(SpotSuffixTest, TheCheckReportsEachPaintWithItsWrongNames) {
    GOVCheckSpotSuffix check(5);
    Warn(check);
    GODocument document(pikepdffixtures::PathOf(Fixture("suffix.pdf")));
    runlistfixture::Entries entries;
    RunOver({&check}, entries, document, "");
    // The findings are looked up through the list's own entry for this type, not through the local
    // check object.
    auto* entry = runlistfixture::EntryOf<GOVCheckSpotSuffix>(entries);
    ASSERT_NE(entry, nullptr);
    GrRecordConfiguration* record = entry->GetRecordConfiguration();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetContext()->GetMessageID(), 4308451);
    // Page 1's path is stroked and filled in wrong spots: two findings of their own.
    EXPECT_EQ(PageInstances(document, record), (std::vector<int>{2, 3, 0}));
    using Names = std::vector<std::vector<std::string>>;
    // Five findings leave three distinct tables. Each lists the wrong names alone: page 0 also has
    // "PANTONE 185 C", which is right for target 5 and must not appear. Comparing as sets ignores
    // filing order and repeats.
    const Names tables = NameTables(document, record);
    // A record keeps equal values once.
    EXPECT_EQ(std::set<std::vector<std::string>>(tables.begin(), tables.end()),
              (std::set<std::vector<std::string>>{
                  {"PANTONE 300 CVU"}, {"PANTONE 300 U"}, {"PANTONE 185 CVC"}}));

    // With no suffix as the target, any known suffix is reported, and under a message ID of its
    // own. Page 2 gains one finding for "PANTONE 185 C". Page 0 stays at 2 although that name is
    // now wrong there too, because paints are counted and not names.
    GOVCheckSpotSuffix any(GOVSelectSpotSuffix::kNoSuffix);
    Warn(any);
    GODocument again(pikepdffixtures::PathOf(Fixture("suffix.pdf")));
    runlistfixture::Entries anyEntries;
    RunOver({&any}, anyEntries, again, "");
    auto* anyEntry = runlistfixture::EntryOf<GOVCheckSpotSuffix>(anyEntries);
    ASSERT_NE(anyEntry, nullptr);
    EXPECT_EQ(anyEntry->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310615);
    EXPECT_EQ(PageInstances(again, anyEntry->GetRecordConfiguration()),
              (std::vector<int>{2, 3, 1}));
}

// The select keeps the objects with a wrong suffix for the actions after it: a check for any
// suffix then sees page 2's right names no more.
TEST_F(SpotSuffixTest, TheSelectNarrowsTheActionsAfterIt) {
    const GOVSelectSpotSuffix select(5);
    GOVCheckSpotSuffix check(GOVSelectSpotSuffix::kNoSuffix);
    Warn(check);
    GODocument document(pikepdffixtures::PathOf(Fixture("suffix.pdf")));
    runlistfixture::Entries entries;
    // The order of the list matters: the select has to run before the check to limit what it sees.
    // Without it this check finds {2, 3, 1}, as the test above shows.
    RunOver({&select, &check}, entries, document, "");
    auto* entry = runlistfixture::EntryOf<GOVCheckSpotSuffix>(entries);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
              (std::vector<int>{2, 3, 0}));
}

TEST_F(SpotSuffixTest, RecordsStoreTheVersionThatTellsTheTarget) {
    // The fix and the check share one numbering and the select's is one lower. So the same stored
    // number means different things: 3 is "no suffix" for the first two, but goes with targets 8
    // and 12 for the select.
    const struct {
        int32_t target;
        int32_t fixVersion;
        int32_t selectVersion;
    } cases[] = {{0, 2, 1}, {5, 2, 1}, {7, 2, 1}, {13, 3, 2}, {8, 4, 3}, {12, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const GOVChangeSpotSuffix fix(c.target);
        const GOVCheckSpotSuffix check(c.target);
        const GOVSelectSpotSuffix select(c.target);
        const std::pair<const GOVisitorBase*, int32_t> writers[] = {
            {&fix, c.fixVersion}, {&check, c.fixVersion}, {&select, c.selectVersion}};
        for (const auto& writer : writers) {
            SCOPED_TRACE(writer.first->GetID());
            recordfile::RecordDocument document;
            writer.first->WriteSettings(GOTaggedRecord(document.Record(), false, false));
            // Visitor ID and target are both in the name, so no record overwrites another within
            // the shared folder.
            const std::string path = Fixture("record-" + std::to_string(writer.first->GetID()) +
                                             "-" + std::to_string(c.target) + ".pdf");
            const GADict saved = document.SaveAndReopen(path);
            // The entries are read by qpdf as a second opinion on the project's own reader.
            // Comparing the whole map also fails on an extra entry, not just on a wrong target or
            // version.
            const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
            EXPECT_EQ(entries, (std::map<std::string, std::string>{
                                   {"/1", std::to_string(c.target)},
                                   {"/100005", "R [" + std::to_string(writer.second) + "]"}}));
            // The copy is first set to 3, a target none of the cases uses, so the value found
            // afterwards must have come from the record and not from the clone or its defaults.
            std::unique_ptr<GOVisitorBase> read(writer.first->Clone());
            read->SetSetting(GBuffer("Suffix"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
            read->LoadSettings();
            ASSERT_TRUE(read->ReadSettings(GOTaggedRecord(saved, false, false)));
            const GSharedObject<GValueImp> value = read->GetSetting(GBuffer("Suffix"));
            // GetValueAs gives null for a value of another type, so this guards the dereference
            // that follows.
            ASSERT_NE(GetValueAs<int32_t>(value.Get()), nullptr);
            EXPECT_EQ(*GetValueAs<int32_t>(value.Get()), c.target);
        }
    }
    // A version that means "no suffix" ignores tag 1; an unknown one leaves the target at 0.
    recordfile::RecordDocument stored;
    const GOTaggedRecord record(stored.Record(), false, false);
    record.WriteLong(1, 5);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    // For the check version 3 outweighs the stored 5, while the select below reads the same record
    // and takes 5 from tag 1.
    GOVCheckSpotSuffix check(0);
    ASSERT_TRUE(check.ReadSettings(record));
    EXPECT_EQ(check.GetSuffix(), GOVSelectSpotSuffix::kNoSuffix);
    GOVSelectSpotSuffix select(0);
    ASSERT_TRUE(select.ReadSettings(record));
    EXPECT_EQ(select.GetSuffix(), 5);
    // Writing the versions again replaces the 3. The same select object then reads the record once
    // more, so its earlier 5 has to give way to "no suffix".
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    ASSERT_TRUE(select.ReadSettings(record));
    EXPECT_EQ(select.GetSuffix(), GOVSelectSpotSuffix::kNoSuffix);
    // A keyed value of another type gives target 0.
    GOVChangeSpotSuffix fix(5);
    // LoadSettings is what carries the keyed value into the visitor, so the target of 5 given to
    // the constructor is lost as well.
    fix.SetSetting(GBuffer("Suffix"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetSuffix(), 0);
    GString description;
    // The same string receives both descriptions, so the second call has to replace the first text
    // and not append to it.
    GOVChangeSpotSuffix(5).GetDescription(description);
    EXPECT_EQ(Utf8(description), "Change spot color suffix to C");
    GOVChangeSpotSuffix(GOVSelectSpotSuffix::kNoSuffix).GetDescription(description);
    EXPECT_EQ(Utf8(description), "Remove spot color suffix");
}

} // namespace govspotsuffixtest
