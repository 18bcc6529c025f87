/*
 * Runs the viewer-preference check and fix over PDFs written by a fixture script, and compares the
 * values they file in the document's records with tables of expected ids and counts. The fix is
 * also judged from outside: the saved file is read back through qpdf's JSON, so the result does
 * not rest on this program's own reader. The settings tests use no PDF fixture; they drive the
 * same two classes through settings tables and tagged records, writing a header with one object
 * and reading it into another that starts from different values.
 */
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVCheckViewerPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govviewerpreferencestest {

// GoogleTest builds a new object of this class for each test, so the folder member starts out null
// and the fixtures are written again every time. A test may therefore save its own files beside
// them.
class GOVViewerPreferencesTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // A fatal failure inside a helper ends just that helper. The macro passes it on and ends
        // SetUp too, so the test body does not run and PreferenceFixture does not dereference a
        // null folder.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mPreferenceFolder));
    }

    // The name carries its extension and need not exist yet: the fix test also builds its output
    // path here.
    std::string PreferenceFixture(const std::string& name) const {
        return mPreferenceFolder->Path() + "/" + name;
    }

    // Takes a configuration instead of the visitor because the check files under two of them, and
    // its presence findings have to be counted apart from its page-box findings.
    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // The message ids (or, for a byte string, -1) filed under the key, in order.
    std::vector<int32_t> TextsUnder(GODocument& document, GrRecordConfiguration* configuration,
                                    const char* key) {
        // Values of other kinds are passed over. After the sort a -1 stands before the ids, so
        // expected lists must be written in ascending order.
        std::vector<int32_t> out;
        for (const GrValueRef& value :
             finding::ValuesUnder(RecordOf(document, configuration), key)) {
            if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                out.push_back(id->GetID());
            else if (dynamic_cast<const GrValueBuffer*>(value.Get()))
                out.push_back(-1);
        }
        // The record keeps its values in an order of its own.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The catalog's viewer preferences as qpdf's JSON gives them: sorted key=value pairs.
    static std::string QpdfPreferences(const std::string& file) {
        // The second element of qpdf's array maps object names to objects, and the catalog is
        // found there by its /Type. Preferences held as a reference arrive as a string such as "5
        // 0 R" and are looked up under "obj:5 0 R"; a dictionary written in place is used as it
        // is. Without preferences the result is a lone newline. Python's error text goes into the
        // same string, so a failed script shows up in the comparison.
        std::string output;
        shellcommand::RunCommand(
            "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
                " -c 'import json,sys\n"
                "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
                "root=next(v[\"value\"] for v in d.values() if isinstance(v,dict) and "
                "isinstance(v.get(\"value\"),dict) and v[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
                "vp=root.get(\"/ViewerPreferences\",{})\n"
                "vp=d[\"obj:\"+vp][\"value\"] if isinstance(vp,str) else vp\n"
                "print(\" \".join(k+\"=\"+str(vp[k]) for k in sorted(vp)))\n"
                "' 2>&1",
            &output);
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mPreferenceFolder;
};

// Each row pairs a file with a version code. vpnobleed.pdf separates codes 2 and 4: its crop box
// is reported under 4 and not under 2. Under 8, vp.pdf gives three presences, matching its three
// entries with name values; its fourth entry, /PrintArea, is a text string.
TEST_F(GOVViewerPreferencesTest, CheckFollowsTheRuleOfTheVersion) {
    struct Case {
        const char* file;
        int32_t code;
        std::vector<int32_t> pageBoxes;
        int presences;
    };
    // 4308606 crop box, 4308609 bleed box, -1 the bytes of another name.
    const Case kCases[] = {
        {"vp.pdf", 4, {4308606, 4308609}, 0},
        {"vp.pdf", 5, {4308606, 4308609}, 0},
        {"vpbleed.pdf", 4, {-1}, 0},
        {"vp.pdf", 2, {4308606}, 0},
        {"vpnobleed.pdf", 2, {}, 0},
        {"vpnobleed.pdf", 4, {4308606}, 0},
        {"vp.pdf", 8, {}, 3},
        {"vpbleed.pdf", 9, {}, 2},
        {"bare.pdf", 4, {}, 0},
        {"bare.pdf", 8, {}, 0},
        {"vp.pdf", 0, {}, 0},
        {"vp.pdf", 1, {}, 0},
        {"vp.pdf", 6, {}, 0},
        {"vp.pdf", 7, {}, 0},
        {"vp.pdf", 10, {}, 0},
    };
    // Document and check are built anew for each row, so findings cannot carry over from one code
    // to the next.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        GODocument document(structurefixtures::PathOf(PreferenceFixture(c.file)));
        GOVCheckViewerPreferences check(c.code);
        Run(check, document);
        EXPECT_EQ(TextsUnder(document, check.GetRecordConfiguration(), "PageBox"), c.pageBoxes);
        // One instance is expected per listed value, and no row expects both page boxes and
        // presences.
        EXPECT_EQ(InstancesOf(document, check), int(c.pageBoxes.size()));
        EXPECT_EQ(InstancesIn(document, check.GetPresenceConfiguration()), c.presences);
    }
}

TEST_F(GOVViewerPreferencesTest, FixSetsAndRemovesNamedEntriesOnly) {
    const std::string target = PreferenceFixture("vp-fixed.pdf");
    {
        GODocument document(structurefixtures::PathOf(PreferenceFixture("vp.pdf")));
        GDict<int32_t, int32_t> actions;
        // Keys 0 to 3 stand for ViewArea, ViewClip, PrintArea and PrintClip, as the entries before
        // and after the fix show: ViewArea goes from bleed to media box, ViewClip from crop to
        // bleed box, and PrintClip disappears. PrintArea is asked to go as well but stays, because
        // its value is a string and not a name.
        actions.Set(0, GOVChangeViewerPreferences::kMediaBox);
        actions.Set(1, GOVChangeViewerPreferences::kBleedBox);
        actions.Set(2, GOVChangeViewerPreferences::kRemove);
        actions.Set(3, GOVChangeViewerPreferences::kRemove);
        GOVChangeViewerPreferences fix(actions);
        Run(fix, document);
        // The ids filed are those of the boxes written, not of the ones replaced. Two removals
        // were asked for, but just the one carried out is filed.
        EXPECT_EQ(TextsUnder(document, fix.GetRecordConfiguration(), "PageBox"),
                  (std::vector<int32_t>{4308605, 4308609}));
        EXPECT_EQ(TextsUnder(document, fix.GetRemovedConfiguration(), "Preference"),
                  (std::vector<int32_t>{4309974}));
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        // The save happens while the document is open; the block then closes it before qpdf reads
        // the target.
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    // Reading the source again shows that saving to another path left it unchanged.
    EXPECT_EQ(QpdfPreferences(PreferenceFixture("vp.pdf")),
              "/PrintArea=u:CropBox /PrintClip=/MediaBox /ViewArea=/BleedBox /ViewClip=/CropBox\n");
    EXPECT_EQ(QpdfPreferences(target),
              "/PrintArea=u:CropBox /ViewArea=/MediaBox /ViewClip=/BleedBox\n");

    // Nothing to do: an absent entry is not removed, a media box already there not set.
    GODocument bleed(structurefixtures::PathOf(PreferenceFixture("vpnobleed.pdf")));
    GDict<int32_t, int32_t> none;
    none.Set(0, GOVChangeViewerPreferences::kRemove);
    none.Set(2, GOVChangeViewerPreferences::kRemove);
    // ChangeDocument is called directly here, since its return value is what counts: 0 means
    // nothing was changed.
    EXPECT_EQ(GOVChangeViewerPreferences(none).ChangeDocument(&bleed), 0);
    GODocument bare(structurefixtures::PathOf(PreferenceFixture("bare.pdf")));
    // The two removals are still in the dictionary, so bare.pdf is tried with both kinds of action
    // at once.
    none.Set(1, GOVChangeViewerPreferences::kMediaBox);
    EXPECT_EQ(GOVChangeViewerPreferences(none).ChangeDocument(&bare), 0);
}

TEST(GOVViewerPreferencesSettingsTest, TablesOfAnyLengthGiveFourActions) {
    GDict<int32_t, int32_t> start;
    start.Set(0, 0);
    GOVChangeViewerPreferences fix(start);
    // One entry was given, yet four actions exist: the count does not depend on how many were set.
    EXPECT_EQ(fix.GetActions().GetCount(), 4);
    struct Case {
        std::vector<int32_t> table;
        std::vector<int32_t> actions;
    };
    // Short tables are filled up with -1, and long ones are cut after the fourth value, so {1, 1,
    // 1, 1, 2, 2} loses both its 2s.
    const Case kCases[] = {{{2}, {2, -1, -1, -1}},
                           {{1, 1, 1, 1, 2, 2}, {1, 1, 1, 1}},
                           {{}, {-1, -1, -1, -1}},
                           {{0, 2, -1, 1}, {0, 2, -1, 1}}};
    // The same fix object serves all rows. The empty table follows a row of four 1s, so it also
    // proves that old actions are cleared and not kept.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.table.size());
        GTable<int32_t> table;
        for (int32_t action : c.table)
            table.Append(action);
        fix.SetSetting(GBuffer("ViewerPreferences"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<int32_t>>(table)));
        // The setting is first stored under its name; the actions are read after LoadSettings has
        // taken it over.
        fix.LoadSettings();
        std::vector<int32_t> got;
        for (int32_t i = 0; i < fix.GetActions().GetCount(); ++i)
            got.push_back(fix.GetActions()[i]);
        EXPECT_EQ(got, c.actions);
    }
}

TEST(GOVViewerPreferencesSettingsTest, RecordsMarkTheVersionsThatReadThem) {
    struct Case {
        int32_t code;
        int32_t version;
        int32_t readBack;
    };
    // Every code in the current form: PDF/X-3:2003 must not come back as PDF/X-1a:2003.
    for (const Case& c : {Case{2, 2, 2}, Case{3, 2, 3}, Case{4, 2, 4}, Case{8, 2, 8}}) {
        SCOPED_TRACE(c.code);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckViewerPreferences(c.code).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        // Fatal, because the next line indexes the table.
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Starts from 9, a code that no row writes, so a matching result can only have come from
        // the record.
        GOVCheckViewerPreferences read(9);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPDFXVersion(), c.readBack);
    }
    {
        // A record of the older form holds no code and reads as PDF/X-1a:2003.
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        // The 4 stored under tag 1 must not be taken for a version code; the expected result is 2.
        record.WriteLong(1, 4);
        GOVCheckViewerPreferences read(9);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPDFXVersion(), 2);
    }
    for (bool removes : {false, true}) {
        SCOPED_TRACE(removes);
        GDict<int32_t, int32_t> actions;
        // The version in the header depends on the actions: with a 2 among them it is 2, otherwise
        // 1.
        actions.Set(1, removes ? 2 : 1);
        actions.Set(3, 0);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVChangeViewerPreferences(actions).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        EXPECT_EQ(versions[0], removes ? 2 : 1);
        // The extra parentheses keep this from being parsed as the declaration of a function named
        // read.
        GOVChangeViewerPreferences read((GDict<int32_t, int32_t>()));
        read.ReadSettings(record);
        // An action that was not set comes back as -1, which stays distinct from the 0 set at
        // index 3.
        EXPECT_EQ(read.GetActions()[0], -1);
        EXPECT_EQ(read.GetActions()[1], removes ? 2 : 1);
        EXPECT_EQ(read.GetActions()[3], 0);
    }
}

} // namespace govviewerpreferencestest
