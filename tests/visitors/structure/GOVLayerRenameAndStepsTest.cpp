/*
 * Exercises the visitors that rename layers and that set, remove, select and check their
 * processing steps, on PDF files a Python script writes afresh for each test. A visitor gets its
 * values through SetSetting and LoadSettings, and RunOnLayers then takes it over the layers of an
 * opened document. Findings are read back from the report database that the fixture pushes before
 * the test and pops after it. Where the document is changed, it is saved and judged from outside:
 * qpdf checks the file and lists its layers, and pdftoppm shows that the page looks as before.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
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
#include "visitors/structure/GOVChangeLayerProcessingStep.h"
#include "visitors/structure/GOVChangeLayerRemoveProcessingStep.h"
#include "visitors/structure/GOVChangeRenameLayer.h"
#include "visitors/structure/GOVCheckProcessingSteps.h"
#include "visitors/structure/GOVSelectLayersByProcessingStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayerrenameandstepstest {

using Texts = std::vector<std::string>;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Setting values are typed, and a byte string is another kind than text: the processing step
// settings are given as bytes, the layer names of a rename as text. The last test shows that a
// name given in the wrong kind is not taken.
GSharedObject<GValueImp> Bytes(const char* text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer(text)));
}

GSharedObject<GValueImp> Flag(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> Text(const char* text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(text)));
}

// Each layer as "name" or "name:group type" from its /GTS_Metadata, as qpdf's JSON gives them.
std::string QpdfSteps(const std::string& file) {
    // The script stands between single quotes for the shell, so it may use double quotes only. In
    // it, v() follows a reference such as "5 0 R" to its object and passes other values through,
    // and [2:] cuts the two-character prefix qpdf puts before a string. A missing group or type
    // prints as "-", as in "Cut:/Structural -". The exit code is not looked at: Python's error
    // text lands in the output and fails the caller's comparison. The output ends in a newline.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "out=[]\n"
            "for g in v(v(root[\"/OCProperties\"])[\"/OCGs\"]):\n"
            "    g=v(g); m=v(g.get(\"/GTS_Metadata\"))\n"
            "    s=g[\"/Name\"][2:]\n"
            "    if isinstance(m,dict): s+=\":\"+str(m.get(\"/GTS_ProcStepsGroup\",\"-\"))+\" \"+"
            "str(m.get(\"/GTS_ProcStepsType\",\"-\"))\n"
            "    elif m is not None: s+=\":\"+str(m)\n"
            "    out.append(s)\n"
            "print(\",\".join(out))\n"
            "' 2>&1",
        &output);
    return output;
}

// With -singlefile only the first page is drawn, into stem.ppm. A render that wrote no file gives
// an empty string, and two of those would compare equal, so a caller should know that its
// reference image is not empty. Each call needs a stem of its own, or it may read an older image.
std::string Rendered(const std::string& file, const std::string& stem) {
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GOVLayerRenameAndStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database is pushed as a raw pointer that mDatabase keeps owning, so it has to live
        // until mScope has ended.
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        // An ASSERT inside the helper leaves only the helper; the wrapper passes its failure on,
        // so that no test runs without its files.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_layer_step_fixtures.py", mFolder));
    }
    void TearDown() override {
        // The scope ends first, while the database it was opened with still exists.
        mScope.End();
        mDatabase.reset();
    }

    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    // The entries in order over every layer (all selected first), then the document left.
    static void RunOnLayers(const std::vector<GOVisitorBase*>& entries, GODocument& document) {
        // A document without optional content leaves the table empty; the entries are then still
        // prepared, leave the document and finish, but process no layer.
        GTable<GOOCGroup*> groups;
        if (GOOCProperties* properties = document.GetOptionalContent())
            properties->GetOCGroups(groups);
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        // The select-all visitor goes first, so the entries under test start from a selection that
        // holds every layer.
        std::vector<GOVisitorBase*> all{&selectAll};
        all.insert(all.end(), entries.begin(), entries.end());
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // One entry passes over all the layers before the next one starts, so a later entry sees
        // the selection and the changes of the earlier ones complete. Its record configuration is
        // prepared before its first layer, since findings are looked up by it afterwards.
        for (GOVisitorBase* entry : all) {
            entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
        }
        // LeaveDocument gets a selection level of its own, which the Pop below takes off again. No
        // entry finishes before all have left the document.
        document.PushSelection(true);
        for (GOVisitorBase* entry : all)
            entry->LeaveDocument(&document);
        document.Pop();
        for (GOVisitorBase* entry : all)
            entry->FinishRun();
    }

    // The names of the layers selected on top after the entries ran.
    static Texts SelectedLayers(GODocument& document) {
        // Reads the state RunOnLayers left behind, so it has to be called after it on the same
        // open document. The names come in the order of the groups and are not sorted, and the
        // expected lists follow that order.
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        Texts out;
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            if (groups[i]->IsSelected())
                out.push_back(Utf8(groups[i]->GetName()));
        return out;
    }

    // Findings are kept per document and per configuration. The result is null when the document
    // has no slice, the slice has no records, or the visitor has no configuration.
    const GrRecord* RecordOf(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return nullptr;
        return slice->GetRecordCollection()->FindRecord(configuration);
    }

    int Instances(GODocument& document, GOVisitorBase& visitor) {
        return int(
            finding::IDsUnder(RecordOf(document, visitor.GetRecordConfiguration()), "Instances")
                .size());
    }

    // Values that are not text are passed over.
    Texts TextsUnder(GODocument& document, GOVisitorBase& visitor, const char* key) {
        Texts out;
        for (const GrValueRef& value :
             finding::ValuesUnder(RecordOf(document, visitor.GetRecordConfiguration()), key))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                out.push_back(Utf8(text->GetText()));
        // Sorting makes the comparison independent of the order of the findings. It goes by bytes,
        // so capitals come first: "StrGroup" stands before "cut".
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

TEST_F(GOVLayerRenameAndStepsTest, RenameBySourceNameOrPattern) {
    struct Case {
        const char* name;
        const char* source;
        const char* target;
        bool regex;
        int findings;
        const char* layers;
    };
    // A plain source name must match the whole name in the same case, so "cut" leaves "Cut" alone,
    // while "Dup" renames both layers of that name. A pattern must match the whole name too: "Lay"
    // changes nothing, whereas "Layer (\d)" with "L$1" turns "Layer 2" into "L2". An invalid
    // pattern and a target equal to the source give no finding and no error.
    const Case kCases[] = {
        {"case-sensitive", "cut", "Die", false, 1,
         "Cut,Die,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Dup,Dup"},
        {"both duplicates", "Dup", "Twin", false, 2,
         "Cut,cut,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Twin,Twin"},
        {"replacement", "Layer (\\d)", "L$1", true, 2,
         "Cut,cut,Legend,BadMeta,StrGroup,L1,L2,Dup,Dup"},
        {"partial match", "Lay", "X", true, 0,
         "Cut,cut,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Dup,Dup"},
        {"invalid pattern", "([", "X", true, 0,
         "Cut,cut,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Dup,Dup"},
        {"same name", "Legend", "Legend", false, 0,
         "Cut,cut,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Dup,Dup"},
    };
    const std::string input = Path("steps.pdf");
    const std::string before = Rendered(input, Path("before"));
    // Without this, failed renders would be equal to each other and the comparison at the end
    // would pass on nothing.
    ASSERT_FALSE(before.empty());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string target = Path(std::string("renamed-") + c.name + ".pdf");
        {
            // The document lives in a block of its own, so it is closed before qpdf and pdftoppm
            // read the saved file.
            GODocument document(pikepdffixtures::PathOf(input));
            GOVChangeRenameLayer rename;
            rename.SetSetting(GBuffer("SourceName"), Text(c.source));
            rename.SetSetting(GBuffer("TargetName"), Text(c.target));
            rename.SetSetting(GBuffer("RegularExpression"), Flag(c.regex));
            // SetSetting alone is not enough for the run: LoadSettings takes the values over into
            // the visitor.
            rename.LoadSettings();
            RunOnLayers({&rename}, document);
            // Each rename counts two instances under its own id.
            EXPECT_EQ(Instances(document, rename), 2 * c.findings);
            // Holds for the cases without findings as well, since the configuration is made before
            // the first layer is processed.
            EXPECT_EQ(rename.GetRecordConfiguration()->GetContext()->GetMessageID(), 4311380);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        std::string layers = QpdfSteps(target);
        std::string names;
        // Keeps the part before the colon of each entry: "Cut:/Structural /Cutting,cut" becomes
        // "Cut,cut". The last entry has no comma after it and empties the rest, which ends the
        // loop.
        for (std::string part; !layers.empty();) {
            const size_t comma = layers.find(',');
            part = layers.substr(0, comma);
            names += (names.empty() ? "" : ",") + part.substr(0, part.find(':'));
            layers = comma == std::string::npos ? "" : layers.substr(comma + 1);
        }
        // The newline the script prints stays on the last name when that entry has no colon to cut
        // it at.
        while (!names.empty() && names.back() == '\n')
            names.pop_back();
        EXPECT_EQ(names, c.layers);
        EXPECT_EQ(Rendered(target, Path(std::string("after-") + c.name)), before);
    }
}

TEST_F(GOVLayerRenameAndStepsTest, SelectByProcessingStep) {
    struct Case {
        bool selectGroup;
        const char* group;
        bool selectType;
        const char* type;
        Texts layers;
    };
    // Names are compared with their case: "Structural" finds "Cut" and "structural" finds "cut". A
    // value counts only while its switch is on: Legend with Cutting finds nothing, but with the
    // type switched off the same pair finds the layer "Legend".
    const Case kCases[] = {
        // A /GTS_Metadata that is no dictionary, or a group that is a string, is no step.
        {false, "Anything", true, "Anything", {"Cut", "cut", "Legend"}},
        {true, "Structural", true, "Cutting", {"Cut"}},
        {true, "Structural", false, "", {"Cut"}},
        {true, "structural", true, "Cutting", {"cut"}},
        {true, "Legend", true, "Cutting", {}},
        {true, "Legend", false, "Cutting", {"Legend"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.type);
        // Opened anew for each case, so no selection carries over from the case before.
        GODocument document(pikepdffixtures::PathOf(Path("steps.pdf")));
        GOVSelectLayersByProcessingStep select;
        select.SetSetting(GBuffer("SelectGroup"), Flag(c.selectGroup));
        select.SetSetting(GBuffer("Group"), Bytes(c.group));
        select.SetSetting(GBuffer("SelectType"), Flag(c.selectType));
        select.SetSetting(GBuffer("Type"), Bytes(c.type));
        select.LoadSettings();
        RunOnLayers({&select}, document);
        EXPECT_EQ(SelectedLayers(document), c.layers);
    }
}

TEST_F(GOVLayerRenameAndStepsTest, ChangeAndRemoveProcessingSteps) {
    const std::string input = Path("steps.pdf");
    const std::string changed = Path("changed.pdf");
    const std::string removed = Path("removed.pdf");
    const std::string before = Rendered(input, Path("before"));
    {
        GODocument document(pikepdffixtures::PathOf(input));
        // Runs with its default settings, which the saved file shows to be the group Structural
        // and the type Cutting.
        GOVChangeLayerProcessingStep change;
        RunOnLayers({&change}, document);
        // "Cut" holds the step already.
        EXPECT_EQ(TextsUnder(document, change, "LayerName"),
                  (Texts{"BadMeta", "Dup", "Layer 1", "Layer 2", "Legend", "StrGroup", "cut"}));
        EXPECT_EQ(change.GetRecordConfiguration()->GetContext()->GetMessageID(), 4311572);
        // A second visitor on the changed document finds every layer already holding the step, so
        // repeating the action reports nothing.
        GOVChangeLayerProcessingStep again;
        RunOnLayers({&again}, document);
        EXPECT_EQ(Instances(document, again), 0);
        // An empty type takes the type away and keeps the group.
        GOVChangeLayerProcessingStep groupOnly;
        groupOnly.SetSetting(GBuffer("Type"), Bytes(""));
        groupOnly.LoadSettings();
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        // The result tells whether anything changed: the first call takes the type off "Cut" and
        // gives true, the second finds it gone and gives false. The saved file therefore lists
        // this layer as "Cut:/Structural -".
        EXPECT_TRUE(groups[0]->SetProcessingSteps(GBuffer("Structural"), GBuffer()));
        EXPECT_FALSE(groups[0]->SetProcessingSteps(GBuffer("Structural"), GBuffer()));
        const GADocSaveParams params(pikepdffixtures::PathOf(changed), 1, 0, 0);
        document.Save(&params);
    }
    EXPECT_EQ(QpdfSteps(changed),
              "Cut:/Structural -,cut:/Structural /Cutting,Legend:/Structural /Cutting,"
              "BadMeta:/Structural /Cutting,StrGroup:/Structural /Cutting,"
              "Layer 1:/Structural /Cutting,Layer 2:/Structural /Cutting,"
              "Dup:/Structural /Cutting,Dup:/Structural /Cutting\n");
    {
        // Starts from the input again, not from the changed file, so the removal meets the steps
        // as the fixture wrote them.
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeLayerRemoveProcessingStep remove;
        RunOnLayers({&remove}, document);
        // "BadMeta" and "StrGroup" are reported too, although the selection above does not take
        // them for steps: removal also clears metadata that cannot be read as a step. The layers
        // that had none are not reported.
        EXPECT_EQ(TextsUnder(document, remove, "LayerName"),
                  (Texts{"BadMeta", "Cut", "Legend", "StrGroup", "cut"}));
        EXPECT_EQ(remove.GetRecordConfiguration()->GetContext()->GetMessageID(), 4311570);
        const GADocSaveParams params(pikepdffixtures::PathOf(removed), 1, 0, 0);
        document.Save(&params);
    }
    EXPECT_EQ(QpdfSteps(removed), "Cut,cut,Legend,BadMeta,StrGroup,Layer 1,Layer 2,Dup,Dup\n");
    for (const std::string& file : {changed, removed}) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(Rendered(file, file + "-render"), before);
    }
}

TEST_F(GOVLayerRenameAndStepsTest, CheckReportsAMissingProcessingStep) {
    struct Case {
        const char* file;
        const char* group;
        bool selectType;
        const char* type;
        int findings;
    };
    // One finding stands for the whole document: steps.pdf lacks Varnish on all its layers and
    // still counts 1. Legend with Cutting is missing because group and type must be found
    // together, and the layer of that group has another type.
    const Case kCases[] = {
        {"plain.pdf", "Structural", false, "Cutting", 1},
        {"steps.pdf", "Structural", false, "Cutting", 0},
        {"steps.pdf", "Structural", true, "Cutting", 0},
        {"steps.pdf", "Legend", true, "Cutting", 1},
        {"steps.pdf", "Varnish", false, "Cutting", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.group);
        GODocument document(pikepdffixtures::PathOf(Path(c.file)));
        GOVCheckProcessingSteps check;
        check.SetSetting(GBuffer("Group"), Bytes(c.group));
        check.SetSetting(GBuffer("SelectType"), Flag(c.selectType));
        check.SetSetting(GBuffer("Type"), Bytes(c.type));
        // The settings have to be loaded before ExpandInto, because the copy it makes is what
        // runs.
        check.LoadSettings();
        check.SetSeverity(GrDefaultLogging::kWarning);
        GTable<GOVisitorBase*> list;
        check.ExpandInto(list);
        std::vector<std::unique_ptr<GOVisitorBase>> entries;
        std::vector<GOVisitorBase*> raw;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            // The expanded visitors belong to the caller. The unique_ptr list frees them at the
            // end of the case, after the last use of copy, and raw only lends them to RunOnLayers.
            entries.emplace_back(list[i]);
            raw.push_back(list[i]);
        }
        // Three visitors come out with the check's copy in the middle; the count is asserted
        // before raw[1] is used. Findings and configuration are read from that copy, since check
        // itself never runs.
        ASSERT_EQ(raw.size(), 3u);
        auto* copy = dynamic_cast<GOVCheckProcessingSteps*>(raw[1]);
        ASSERT_NE(copy, nullptr);
        RunOnLayers(raw, document);
        EXPECT_EQ(Instances(document, *copy), c.findings);
        EXPECT_EQ(copy->GetRecordConfiguration()->GetContext()->GetMessageID(),
                  c.selectType ? 4311581 : 4311580);
    }
}

TEST(GOVLayerStepsSettingsTest, RecordsAndDescriptions) {
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVSelectLayersByProcessingStep select;
    // The header carries the settings along with the version, so the default group can be read
    // back from the record right after it.
    select.WriteHeader(record);
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 2);
    GBuffer group;
    EXPECT_TRUE(record.ReadString(GOVSelectLayersByProcessingStep::kGroupTag, group));
    EXPECT_EQ(group, GBuffer("Structural"));
    GString text;
    select.GetDescription(text);
    EXPECT_EQ(Utf8(text), "Select layers by processing steps Structural (Cutting)");
    GString why;
    EXPECT_TRUE(select.Validate(why));
    // An empty group fails validation. The text comes back with its %1 still in place, so filling
    // in the line number is left to the user of the message.
    select.SetSetting(GBuffer("Group"), Bytes(""));
    select.LoadSettings();
    EXPECT_FALSE(select.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: A value for Group needs to be entered");

    GOVChangeRenameLayer rename;
    rename.SetSetting(GBuffer("SourceName"), Text("A"));
    // Bytes where text is expected: the target name stays empty, while the source name beside it
    // is still taken.
    rename.SetSetting(GBuffer("TargetName"), Bytes("wrong kind"));
    rename.LoadSettings();
    EXPECT_EQ(rename.GetSourceName(), GString("A"));
    EXPECT_TRUE(rename.GetTargetName().IsEmpty());
    recordfile::RecordDocument renameDocument;
    const GOTaggedRecord renameRecord(renameDocument.Record(), false, false);
    rename.WriteSettings(renameRecord);
    // A fresh visitor reads from the same record, so the name it ends up with can only have come
    // through WriteSettings.
    GOVChangeRenameLayer read;
    read.ReadSettings(renameRecord);
    EXPECT_EQ(read.GetSourceName(), GString("A"));
}

} // namespace govlayerrenameandstepstest
