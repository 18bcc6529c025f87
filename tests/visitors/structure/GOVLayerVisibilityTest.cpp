/*
 * Tests one visitor that changes the visibility of layers and one that checks it, on PDFs written
 * by a fixture script. Each is configured, prepared for a run and then given the layers one by
 * one, each selected just beforehand. For changes, the findings are counted and the saved file is
 * read back through qpdf; for checks, the layer names in the findings are compared. The last test
 * covers how a record's version affects the settings read from it.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVChangeOCVisibility.h"
#include "visitors/structure/GOVCheckOCVisibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayervisibilitytest {

// "ON=... OFF=... Order=..." of /D, layers by name and labels in quotes, as qpdf's JSON gives
// them; the order flattened in array order.
std::string QpdfDefaultConfig(const std::string& file) {
    // In the script, v() follows an indirect reference, a string ending in " R", and [2:] drops
    // the "u:" that qpdf puts before text. flat() writes a nested array in brackets, a layer as
    // its bare name and a label in parentheses, so a label Sub followed by layer C gives "[(Sub)
    // C]". An empty /Order prints "Order=" and an absent one "no Order", which keeps the two
    // apart.
    std::string output;
    // The script is passed to the shell in single quotes, so it must not contain an apostrophe.
    // The file name is quoted because the targets have spaces, as in "show and list.pdf". The
    // final 2>&1 brings a Python error into the output, where the comparison shows it.
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "c=v(v(root[\"/OCProperties\"])[\"/D\"])\n"
            "def flat(a):\n"
            "    out=[]\n"
            "    for e in v(a):\n"
            "        e=v(e)\n"
            "        if isinstance(e,list): out.append(\"[\"+\" \".join(flat(e))+\"]\")\n"
            "        elif isinstance(e,dict): out.append(e[\"/Name\"][2:])\n"
            "        else: out.append(\"(\"+e[2:]+\")\")\n"
            "    return out\n"
            "names=lambda k: \",\".join(v(g)[\"/Name\"][2:] for g in v(c.get(k,[])))\n"
            "print(\"ON=\"+names(\"/ON\")+\" OFF=\"+names(\"/OFF\")+\" Order=\"+"
            "\" \".join(flat(c[\"/Order\"])) if \"/Order\" in c else \"ON=\"+names(\"/ON\")+"
            "\" OFF=\"+names(\"/OFF\")+\" no Order\")\n"
            "' 2>&1",
        &output);
    return output;
}

class GOVLayerVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_layer_visibility_fixtures.py", mFolder));
    }
    void TearDown() override {
        // Ends before the database goes, since it was given a raw pointer to it.
        mScope.End();
        mDatabase.reset();
    }

    // A missing slice, collection or configuration counts as 0, so cases that expect no findings
    // can use the same check as the others.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return 0;
        return int(
            finding::IDsUnder(slice->GetRecordCollection()->FindRecord(configuration), "Instances")
                .size());
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

TEST_F(GOVLayerVisibilityTest, VisibilityAndPresenceInTheOrder) {
    struct Case {
        const char* name;
        const char* file;
        bool visible;
        bool changePalette;
        bool inPalette;
        int visibilityFindings, appended, removed;
        const char* written;
    };
    // In visibility.pdf only B starts hidden, and B and D are absent from the order. Showing
    // therefore changes one layer and appends two under a new label, while hiding changes A, C and
    // D, which are added to OFF after B. With the base state off, visible layers are listed in ON,
    // and hiding them only empties that list. The base off cases leave changePalette false, so
    // their order stays A B.
    const Case kCases[] = {
        {"show and list", "visibility.pdf", true, true, true, 1, 2, 0,
         "ON= OFF= Order=A [C] [(Sub) C] [(Recovered Layers) B D]\n"},
        {"hide and unlist", "visibility.pdf", false, true, false, 3, 0, 3,
         // A once and C twice taken out; the emptied label list is not written.
         "ON= OFF=B,A,C,D Order=\n"},
        {"base off, show", "baseoff.pdf", true, false, true, 1, 0, 0, "ON=A,B OFF= Order=A B\n"},
        {"base off, hide", "baseoff.pdf", false, false, true, 1, 0, 0, "ON= OFF= Order=A B\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string target = mFolder->Path() + "/" + c.name + ".pdf";
        {
            // This inner block closes the document and the visitor before qpdf opens the saved
            // file.
            GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/" + c.file));
            GOVChangeOCVisibility fix;
            fix.SetSetting(GBuffer("Visible"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.visible)));
            fix.SetSetting(GBuffer("ChangeLayersPalette"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.changePalette)));
            fix.SetSetting(GBuffer("InLayersPalette"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.inPalette)));
            fix.LoadSettings();
            GTable<GOOCGroup*> groups;
            document.GetOptionalContent()->GetOCGroups(groups);
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            GOVSelectOperator all(GOVSelectOperator::kSelectAll);
            fix.SetSeverity(GrDefaultLogging::kWarning);
            fix.PrepareRun();
            fix.PrepareRecordConfiguration();
            for (int32_t i = 0; i < groups.GetCount(); ++i) {
                // By default the visitor works only on selected layers, so the select-all operator
                // has to reach each layer first.
                groups[i]->Process(all);
                groups[i]->Process(fix);
            }
            // Counted while the document is still open, because its slice is looked up through the
            // PDF document.
            EXPECT_EQ(Instances(document, fix.GetRecordConfiguration()), c.visibilityFindings);
            EXPECT_EQ(Instances(document, fix.GetAppendedConfiguration()), c.appended);
            EXPECT_EQ(Instances(document, fix.GetRemovedConfiguration()), c.removed);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        // qpdf exits with 0 only if it has neither errors nor warnings, so a mere warning fails
        // the case too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(QpdfDefaultConfig(target), c.written);
    }
}

TEST_F(GOVLayerVisibilityTest, CheckReportsVisibilityAndPresence) {
    struct Case {
        bool visible;
        bool checkPalette;
        bool inPalette;
        std::vector<std::string> visibility;
        std::vector<std::string> presence;
    };
    // The lists name the layers that differ from the wanted state. B is already hidden, so asking
    // for hidden layers reports A, C and D. In the last case the presence check is switched off,
    // so B and D go unreported although the order lacks them.
    const Case kCases[] = {
        {true, true, true, {"B"}, {"B", "D"}},
        // Present ones in walk order, each once although C is listed twice.
        {false, true, false, {"A", "C", "D"}, {"A", "C"}},
        {true, false, true, {"B"}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.visible) + std::to_string(c.inPalette));
        GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/visibility.pdf"));
        GOVCheckOCVisibility check;
        check.SetSetting(GBuffer("Visible"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.visible)));
        check.SetSetting(GBuffer("CheckLayersPalette"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.checkPalette)));
        check.SetSetting(GBuffer("InLayersPalette"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.inPalette)));
        check.LoadSettings();
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            groups[i]->Process(all);
            groups[i]->Process(check);
        }
        // The loop visits layers only, so the end of the document is signalled by hand, with the
        // document itself marked as selected. The presence findings are read after this call, and
        // Pop balances the push.
        document.PushSelection(true);
        check.LeaveDocument(&document);
        document.Pop();
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        // Has to stop the test on null, since the lambda below dereferences the slice.
        ASSERT_NE(slice, nullptr);
        // Sorting makes the comparison independent of the order of the findings but does not merge
        // duplicates: C reported twice would give A, C, C and fail.
        auto names = [&](GrRecordConfiguration* configuration, const char* key) {
            std::vector<std::string> out;
            for (const GrValueRef& value :
                 finding::ValuesUnder(slice->GetRecordCollection()->FindRecord(configuration), key))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    out.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(names(check.GetRecordConfiguration(), "LayerName"), c.visibility);
        EXPECT_EQ(names(check.GetPresenceConfiguration(), "LayerName2"), c.presence);
        check.FinishRun();
    }
}

TEST(GOVLayerVisibilitySettingsTest, OldRecordsWorkOnAllLayers) {
    GOVChangeOCVisibility fix;
    EXPECT_TRUE(fix.GetOnlySelectedLayers());
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    fix.WriteSettings(record);
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 3);
    bool allLayers = false;
    // The stored value is not inverted: it is true for an object whose GetOnlySelectedLayers() is
    // true.
    EXPECT_TRUE(record.ReadBool(GOVChangeOCVisibility::kAllLayersTag, allLayers));
    EXPECT_TRUE(allLayers);
    // Replaces version 3 with 2 and leaves the stored flag at true, which turns the record into an
    // older one. Reading it gives false all the same, so for such a record the version decides and
    // not the flag.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // A new object starts with true here, as checked at the top, so the false below is the work of
    // ReadSettings.
    GOVChangeOCVisibility read;
    read.ReadSettings(record);
    EXPECT_FALSE(read.GetOnlySelectedLayers());
}

} // namespace govlayervisibilitytest
