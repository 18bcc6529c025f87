/*
 * Checks the flattening of layers, first as a plan and then on real pages. The flatten action
 * expands into a list of ordinary visitors; the first tests turn that list into words and compare
 * it, while the last one runs such a list over fixture PDFs, saves them and looks at the results
 * with qpdf and pdftoppm. The action has two variants: one works on all objects, the other on the
 * layers selected before it. The expansion hands out raw pointers, which the tests own and must
 * delete. Tests of registration and stored settings stand in between.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"
#include "visitors/structure/GOVRemoveEmptyLayers.h"
#include "visitors/structure/GOVSelectContentsFromLayer.h"
#include "visitors/structure/GOVSelectLayersByName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayerflattentest {

// One word per run-list entry.
std::string Describe(const GOVisitorBase* entry) {
    // Operators, optional-content selects and report contexts carry their number in the word, as
    // in "op7" or "context4311420", so a wrong argument fails the comparison as surely as a wrong
    // type. The two fixes show whether they cover all layers or only the selected ones. A type not
    // listed here becomes "?", which matches no expected sequence.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(entry))
        return "op" + std::to_string(op->GetCode());
    if (const auto* select = dynamic_cast<const GOVSelectOptionalContent*>(entry))
        return "oc" + std::to_string(select->GetSelectType());
    if (const auto* context = dynamic_cast<const GOVSetReportContext*>(entry))
        return "context" + std::to_string(context->GetContextID());
    if (dynamic_cast<const GOVResetReportContext*>(entry))
        return "reset";
    if (dynamic_cast<const GOVSelectContentsFromLayer*>(entry))
        return "contents";
    if (dynamic_cast<const GOVDefaultRemove*>(entry))
        return "remove";
    if (const auto* fix = dynamic_cast<const GOVChangeRemoveFromOC*>(entry))
        return fix->GetRemoveFromAllLayers() ? "out-of-all" : "out-of-selected";
    if (const auto* empty = dynamic_cast<const GOVRemoveEmptyLayers*>(entry))
        return empty->GetOnlySelectedLayers() ? "empty-selected" : "empty-all";
    return "?";
}

// Expands the action and joins the words with single spaces. Severities are collected only from
// the entries that change the document; selects, operators and contexts are passed over.
std::string Expanded(const GOVChangeOCFlatten& flatten,
                     std::vector<int32_t>* severities = nullptr) {
    GTable<GOVisitorBase*> list;
    flatten.ExpandInto(list);
    std::string out;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        // ExpandInto leaves the entries to the caller, so each one is deleted at the end of its
        // turn.
        std::unique_ptr<GOVisitorBase> entry(list[i]);
        out += (i ? " " : "") + Describe(entry.get());
        if (severities && (dynamic_cast<GOVDefaultRemove*>(entry.get()) ||
                           dynamic_cast<GOVChangeRemoveFromOC*>(entry.get()) ||
                           dynamic_cast<GOVRemoveEmptyLayers*>(entry.get())))
            severities->push_back(entry->GetSeverity());
    }
    return out;
}

TEST(GOVLayerFlattenExpansionTest, EachVariantAndFlagGivesItsSequence) {
    struct Case {
        bool layers;
        // The flags work as a value, not as bits to be added up: 2 selects by oc8 and 3 by oc32,
        // while 1 has neither a select nor a removal. 7 expands like 1.
        int32_t flags;
        const char* sequence;
    };
    // Without a removal the objects variant consists of this tail alone: take the objects out of
    // all layers, then drop the layers that are empty. Each context is closed by a reset before
    // the next one opens.
    const char* kObjectsTail = "context4311420 out-of-all reset context4311421 empty-all reset";
    // The layers variant begins with the contents of the selected layers and then uses the
    // selected-only fixes, with op7 before each of them that follows a reset. In the objects
    // variant op7 appears only after the removal.
    const Case kCases[] = {
        {false, 1, kObjectsTail},
        {false, 7, kObjectsTail},
        {false, 2,
         "oc8 context4310043 remove reset op7 context4311420 out-of-all reset "
         "context4311421 empty-all reset"},
        {false, 3,
         "oc32 context4310043 remove reset op7 context4311420 out-of-all reset "
         "context4311421 empty-all reset"},
        {true, 1,
         "contents context4311420 out-of-selected reset op7 context4311421 "
         "empty-selected reset"},
        {true, 2,
         "contents op8 oc8 op4 context4310043 remove reset op7 context4311420 "
         "out-of-selected reset op7 context4311421 empty-selected reset"},
        {true, 3,
         "contents op8 oc32 op4 context4310043 remove reset op7 context4311420 "
         "out-of-selected reset op7 context4311421 empty-selected reset"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.layers) + " " + std::to_string(c.flags));
        const GOVChangeOCFlatten flatten(c.flags, c.layers);
        EXPECT_EQ(flatten.GetID(), c.layers ? 4826 : 4364);
        EXPECT_EQ(Expanded(flatten), c.sequence);
    }
    // The removal and the two fixes report with the flatten action's severity.
    GOVChangeOCFlatten flatten(2, false);
    // Flags 2 gives all three reporting entries; flags 1 would give two, without the removal. The
    // severity is set before the expansion, which hands it on to the new entries.
    flatten.SetSeverity(GrDefaultLogging::kError);
    std::vector<int32_t> severities;
    Expanded(flatten, &severities);
    EXPECT_EQ(severities, std::vector<int32_t>(3, GrDefaultLogging::kError));
}

// Both variants are registered with flags 2, as their rows of the visitor id table say.
TEST(GOVLayerFlattenSettingsTest, BothVariantsAreRegistered) {
    // The registrations are in place before CreateVisitor is asked for either id, and are undone
    // in reverse order at the end.
    GOVInstallConformanceVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (const int32_t id : {4364, 4826}) {
        SCOPED_TRACE(id);
        // CreateVisitor returns an object that the test owns. Both ids lead to the same class, and
        // IsLayersVariant tells them apart.
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        auto* flatten = dynamic_cast<GOVChangeOCFlatten*>(visitor.get());
        ASSERT_NE(flatten, nullptr);
        EXPECT_EQ(flatten->GetFlagsValue(), 2);
        EXPECT_EQ(flatten->IsLayersVariant(), id == 4826);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        // Flags and name are compared with the table's row rather than with constants, so the
        // registration and the table cannot drift apart unnoticed.
        EXPECT_EQ(int64_t(flatten->GetFlags()), row->flags);
        GString name;
        flatten->GetName(name);
        GString expected;
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        EXPECT_TRUE(name == expected);
    }
    GOVLibraryShutdown();
    GOVRemoveConformanceVisitors();
}

TEST(GOVLayerFlattenSettingsTest, RecordsByFlags) {
    struct Case {
        int32_t flags;
        int32_t version;
    };
    // Flags 3 is written with version 2, the other two values with version 1.
    const Case kCases[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.flags);
        GOVChangeOCFlatten flatten(2, true);
        // The setting is stored under its name first and then loaded into the flags, so the getter
        // is asked only after LoadSettings.
        flatten.SetSetting(GBuffer("Flags"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.flags)));
        flatten.LoadSettings();
        EXPECT_EQ(flatten.GetFlagsValue(), c.flags);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        flatten.WriteSettings(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Starts with flags 1, so for 2 and 3 the value found afterwards comes from the record.
        GOVChangeOCFlatten read(1, true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetFlagsValue(), c.flags);
    }
    // A record without tag 1 reads as the default; a value of another kind is not taken.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    // Starts with 3, so the 2 that follows from the empty record is seen to be the default and not
    // a value left over.
    GOVChangeOCFlatten read(3, false);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetFlagsValue(), 2);
    read.SetSetting(GBuffer("Flags"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.LoadSettings();
    EXPECT_EQ(read.GetFlagsValue(), 2);
    GString name;
    GOVChangeOCFlatten(2, false).GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Flatten objects in layer");
    GOVChangeOCFlatten(2, true).GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Flatten layers");
}

std::string Rendered(const std::string& file, const std::string& stem) {
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names of /OCGs as qpdf's JSON gives them, or "none" without optional content.
std::string QpdfLayerNames(const std::string& file) {
    // A missing /OCProperties is taken as an empty dictionary and a missing /OCGs as an empty
    // list. Both join to an empty text, which the "or" turns into "none". Two layers A and B give
    // "A,B".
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
            "p=v(root.get(\"/OCProperties\",{}))\n"
            "print(\",\".join(v(g)[\"/Name\"][2:] for g in v(p.get(\"/OCGs\",[]))) or \"none\")\n"
            "' 2>&1",
        &output);
    return output;
}

// The number of annotations on the first page as qpdf's JSON gives them.
std::string QpdfAnnotationCount(const std::string& file) {
    // The pages part names the first page by reference and the qpdf part holds the objects, so
    // both keys are asked for. The page and its /Annots array may each be a reference, and both
    // are looked up. A page without /Annots counts as 0.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json=2 --json-key=pages --json-key=qpdf '" + file + "' | " +
            pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "j=json.load(sys.stdin)\n"
            "d=j[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "print(len(v(v(j[\"pages\"][0][\"object\"]).get(\"/Annots\",[]))))\n"
            "' 2>&1",
        &output);
    return output;
}

// Gives each test a report database and a fixture folder of its own, and runs lists of visitors by
// hand over the first page.
class GOVLayerFlattenTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        // The database is made current here, before Run lets the entries prepare their record
        // configurations.
        GrReportDatabase::Push(mDatabase.get(), mScope);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_remove_from_layer_fixtures.py", mFolder));
    }
    void TearDown() override {
        // The scope was opened on the database, so it ends before the database is deleted.
        mScope.End();
        mDatabase.reset();
    }
    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    // Select-all, the selects given and the expansion, each over the document, the layers, the
    // page and the end of the document; the page's content is written once all have run.
    static void Run(std::vector<std::unique_ptr<GOVisitorBase>>& entries, GODocument& document) {
        // The select-all goes in front of whatever the caller gave, so the caller's own list grows
        // by one entry and later selects start from everything.
        entries.insert(entries.begin(), std::unique_ptr<GOVisitorBase>(
                                            new GOVSelectOperator(GOVSelectOperator::kSelectAll)));
        const GSharedObject<GOPage> page = document.GetPage(0);
        finding::ContextScope scope;
        // The document stays current until the function returns, which covers the loops, FinishRun
        // and the commit.
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (auto& entry : entries) {
            // Gathered again for every entry, because earlier ones can remove layers. A document
            // without optional content leaves the table empty, and the loop over it does nothing.
            GTable<GOOCGroup*> groups;
            if (GOOCProperties* properties = document.GetOptionalContent())
                properties->GetOCGroups(groups);
            // Each entry goes through the whole sequence before the next one starts, since a later
            // entry works on the selection and the changes that the earlier ones made.
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            page->Process(*entry);
            // LeaveDocument runs with a selection pushed for it; the Pop keeps the stack level for
            // the next entry.
            document.PushSelection(true);
            entry->LeaveDocument(&document);
            document.Pop();
        }
        // Kept out of the loop above, so that no entry finishes while later ones still have to
        // run.
        for (auto& entry : entries)
            entry->FinishRun();
        page->CommitContent(true);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    // Declared after the database, so it is also destroyed before it.
    GrReportDatabaseScope mScope;
};

// The default view (A hidden, B shown) survives flattening with the initial view kept; making
// everything visible shows A's content too. The layers left empty go. A hidden annotation goes
// with the hidden content, rather than staying and showing once its layer is gone.
TEST_F(GOVLayerFlattenTest, FlattenedFilesRenderAsTheirView) {
    struct Case {
        const char* name;
        bool layers;
        int32_t flags;
        // The layer to select before the flattening, or null for the objects variant, which needs
        // no selected layer.
        const char* selectLayer;
        const char* input;
        // The fixture whose rendering the result must match: hidden.pdf has to look like plain.pdf
        // once its hidden content is gone, and like hidden-on.pdf once everything is made visible.
        const char* looksLike;
        // This text and the next end in a line break because Python's print adds one.
        const char* layersLeft;
        const char* annotationsLeft;
    };
    // Flattening layer A leaves B in the file, while the objects variant leaves no layer at all.
    // Of the cases on hidden.pdf, only the one that makes everything visible keeps the annotation.
    const Case kCases[] = {
        {"objects initial view", false, 2, nullptr, "plain.pdf", "plain.pdf", "none\n", "0\n"},
        {"objects current view", false, 3, nullptr, "plain.pdf", "plain.pdf", "none\n", "0\n"},
        {"objects all visible", false, 1, nullptr, "hidden.pdf", "hidden-on.pdf", "none\n", "1\n"},
        {"layer A initial view", true, 2, "A", "plain.pdf", "plain.pdf", "B\n", "0\n"},
        {"annotated objects initial view", false, 2, nullptr, "hidden.pdf", "plain.pdf", "none\n",
         "0\n"},
        {"annotated objects current view", false, 3, nullptr, "hidden.pdf", "plain.pdf", "none\n",
         "0\n"},
        {"annotated layer A initial view", true, 2, "A", "hidden.pdf", "plain.pdf", "B\n", "0\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces; the single quotes in the shell commands keep such a path
        // one argument.
        const std::string target = Path(std::string(c.name) + ".pdf");
        {
            // Declared before the entries, so they are destroyed first. The document itself goes
            // at the end of the block, before qpdf reads the target.
            GODocument document(pikepdffixtures::PathOf(Path(c.input)));
            std::vector<std::unique_ptr<GOVisitorBase>> entries;
            if (c.selectLayer)
                entries.emplace_back(
                    new GOVSelectLayersByName(GString(c.selectLayer), false, false, false, false));
            // The action itself is not run, only its expansion, whose pointers the entries take
            // over. For layer A the full list becomes select-all, select A, then the contents of
            // the layer and the rest.
            GOVChangeOCFlatten flatten(c.flags, c.layers);
            flatten.SetSeverity(GrDefaultLogging::kWarning);
            GTable<GOVisitorBase*> list;
            flatten.ExpandInto(list);
            for (int32_t i = 0; i < list.GetCount(); ++i)
                entries.emplace_back(list[i]);
            Run(entries, document);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        const std::string expected = Rendered(Path(c.looksLike), Path("expected"));
        // A failed rendering gives an empty text, and two of those would compare equal, so the
        // reference is checked first.
        ASSERT_FALSE(expected.empty());
        // Compared as a truth value, so a failure does not print two whole pictures.
        EXPECT_TRUE(Rendered(target, Path("after")) == expected);
        EXPECT_EQ(QpdfLayerNames(target), c.layersLeft);
        EXPECT_EQ(QpdfAnnotationCount(target), c.annotationsLeft);
    }
}

} // namespace govlayerflattentest
