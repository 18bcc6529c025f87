/*
 * Runs the check for empty layers and their removal over a generated PDF and compares what they
 * report with what is left in the saved file. RunChain imitates a run: a select-all, further
 * selects, then the visitor under test, which finishes its work when it leaves the document. The
 * findings are then read from the report database that the fixture pushes for each test. For the
 * removal, qpdf and pdftoppm look at the saved file from outside, so the result does not depend on
 * this library's own reading of it. A last test covers the settings record and its versions.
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
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVCheckEmptyLayers.h"
#include "visitors/structure/GOVRemoveEmptyLayers.h"
#include "visitors/structure/GOVSelectLayersByName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govemptylayerstest {

using Texts = std::vector<std::string>;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Each value as its texts: a table gives its elements, a text itself; sorted, since a record
// keeps its values in an order of its own.
std::vector<Texts> TextsOf(const std::vector<GrValueRef>& values) {
    std::vector<Texts> out;
    for (const GrValueRef& value : values) {
        Texts texts;
        if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get())) {
            // Elements that are no strings are left out. The order inside a table is kept, since
            // the sort below only orders the values among each other.
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                    texts.push_back(Utf8(text->GetText()));
        } else if (const auto* text = dynamic_cast<const GrValueString*>(value.Get())) {
            texts.push_back(Utf8(text->GetText()));
        }
        // A value that is neither table nor string still adds an empty list, so an unexpected kind
        // shows up as an extra entry and does not vanish.
        out.push_back(texts);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The names of /OCGs and of the order of /D as qpdf's JSON gives them.
std::string QpdfLayers(const std::string& file) {
    // In qpdf's JSON an object is keyed "obj:" plus its reference, so v() looks up a string ending
    // in " R" and passes anything else through. Text strings carry the prefix "u:", which [2:]
    // cuts off. The script finds the catalog by its /Type and prints both lists as "A,B / A,B". A
    // missing /Order leaves the second part empty, and an error in the script lands in the output,
    // where the comparison fails.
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
            "p=v(root[\"/OCProperties\"])\n"
            "print(\",\".join(v(g)[\"/Name\"][2:] for g in v(p[\"/OCGs\"]))+\" / \"+"
            "\",\".join(v(g)[\"/Name\"][2:] for g in v(v(p[\"/D\"]).get(\"/Order\",[]))))\n"
            "' 2>&1",
        &output);
    return output;
}

// The page as pdftoppm renders it, as PPM bytes.
std::string Rendered(const std::string& file, const std::string& stem) {
    // With -singlefile the output is named stem.ppm, without a page number, and holds one page. If
    // rendering fails there is no such file and the result is empty.
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Owns a report database for the findings and the folder with the generated PDFs. The tests open
// their documents themselves, so each case of the removal starts from the untouched input.
class GOVEmptyLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        // A fatal failure inside the helper only leaves the helper. This macro makes it end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_empty_layer_fixtures.py", mFolder));
    }
    void TearDown() override {
        // The scope refers to the database that was pushed, so it has to end before the database
        // is destroyed.
        mScope.End();
        mDatabase.reset();
    }

    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    // A select-all, the selects given, then the visitor: each over the layers and the page, as
    // a run goes; then the visitor leaves the document and the run ends.
    static void RunChain(const std::vector<GOVisitorBase*>& selects, GOVisitorBase& visitor,
                         GODocument& document) {
        // Takes ownership of the selects, which callers pass as fresh heap objects. The visitor
        // stays with the caller, who reads its configurations after the run.
        std::vector<std::unique_ptr<GOVisitorBase>> entries;
        entries.emplace_back(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        for (GOVisitorBase* select : selects)
            entries.emplace_back(select);
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        const GSharedObject<GOPage> page = document.GetPage(0);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GOVisitorBase*> all;
        for (auto& entry : entries)
            all.push_back(entry.get());
        all.push_back(&visitor);
        // Each entry passes over all layers and the page before the next one starts. The selects
        // are therefore through before the visitor sees its first layer.
        for (GOVisitorBase* entry : all) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            page->Process(*entry);
        }
        // The visitor leaves the document with a selection pushed for this one call. The Pop takes
        // it off again, so the stack is balanced before the runs are finished.
        document.PushSelection(true);
        visitor.LeaveDocument(&document);
        document.Pop();
        for (GOVisitorBase* entry : all)
            entry->FinishRun();
    }

    // The values under the key in the document's and the page's records.
    std::vector<Texts> TextsUnder(GODocument& document, GrRecordConfiguration* configuration,
                                  const char* key) {
        std::vector<GrValueRef> values;
        // Without a slice or a configuration the result is an empty list, which a caller cannot
        // tell from a run that reported nothing.
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return {};
        if (slice->GetRecordCollection())
            for (const GrValueRef& v :
                 finding::ValuesUnder(slice->GetRecordCollection()->FindRecord(configuration), key))
                values.push_back(v);
        // Findings may hang on the document or on the page, so both are gathered. The first page
        // is enough, as RunChain processes no other.
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(0).Get());
        if (!pageSlice.IsNull())
            for (const GrValueRef& v :
                 finding::ValuesUnder(pageSlice->GetRecord(configuration), key))
                values.push_back(v);
        return TextsOf(values);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    // Keeps the pushed database in force from SetUp until TearDown ends it.
    GrReportDatabaseScope mScope;
};

// Expects two separate kinds of finding from one run: the leftover fragment on the page, and the
// layers that nothing uses.
TEST_F(GOVEmptyLayersTest, CheckReportsFragmentsAndUnusedLayers) {
    GODocument document(pikepdffixtures::PathOf(Path("empty.pdf")));
    GOVCheckEmptyLayers check;
    RunChain({}, check, document);
    EXPECT_EQ(check.GetFragmentConfiguration()->GetContext()->GetMessageID(), 4311391);
    EXPECT_EQ(check.GetEmptyLayerConfiguration()->GetContext()->GetMessageID(), 4311390);
    EXPECT_EQ(TextsUnder(document, check.GetFragmentConfiguration(), "LayerName"),
              (std::vector<Texts>{{"Fragment"}}));
    // Used by a path, an image's /OC and a membership dictionary: not empty. The check leaves
    // the fragment in place, so its layer still counts as used; the removal takes both away.
    EXPECT_EQ(TextsUnder(document, check.GetEmptyLayerConfiguration(), "LayerName"),
              (std::vector<Texts>{{"BACK"}, {"Bak"}, {"Unused"}, {"background"}}));
}

// Differs from the check in that the layer "Fragment" goes too: once its empty sequence is deleted
// nothing uses it any more. Hence five names here where the check reports four.
TEST_F(GOVEmptyLayersTest, RemovalDeletesFragmentsThenTheLayersLeftUnused) {
    struct Case {
        const char* name;
        bool onlySelected;
        // A null pattern leaves the name settings untouched, so the removal is not restricted by
        // name.
        const char* pattern;
        bool selectNone;
        Texts removed;
        // The text that QpdfLayers gives for the saved file: the names in /OCGs, then those in the
        // order. Both halves must shrink alike, or the order would still name a removed layer.
        const char* remaining;
    };
    // In the "back" case the substring "Back" is matched without regard to case, so it takes
    // "BACK" and "background" but not "Bak". "Fragment" does not match either and stays, although
    // it would be removed without the restriction. The expected names are in byte order, capitals
    // before small letters.
    const Case kCases[] = {
        {"all",
         false,
         nullptr,
         false,
         {"BACK", "Bak", "Fragment", "Unused", "background"},
         "Used,Image,ViaOCMD / Used,Image,ViaOCMD\n"},
        {"back",
         false,
         "Back",
         false,
         {"BACK", "background"},
         "Used,Fragment,Image,ViaOCMD,Unused,Bak / Used,Fragment,Image,ViaOCMD,Unused,Bak\n"},
        {"none selected",
         true,
         nullptr,
         true,
         {},
         "Used,Fragment,Image,ViaOCMD,Unused,background,BACK,Bak / "
         "Used,Fragment,Image,ViaOCMD,Unused,background,BACK,Bak\n"},
        {"selected",
         true,
         nullptr,
         false,
         {"BACK", "Bak", "Fragment", "Unused", "background"},
         "Used,Image,ViaOCMD / Used,Image,ViaOCMD\n"},
    };
    const std::string input = Path("empty.pdf");
    const std::string before = Rendered(input, Path("before"));
    // Two failed renderings would both be empty and so compare as equal. This makes sure that
    // there is a real picture to compare with.
    ASSERT_FALSE(before.empty());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string target = Path(std::string("removed-") + c.name + ".pdf");
        {
            // The inner block ends the document and the visitor before the outside tools open the
            // saved file.
            GODocument document(pikepdffixtures::PathOf(input));
            GOVRemoveEmptyLayers remove(c.onlySelected);
            if (c.pattern) {
                remove.SetSetting(GBuffer("RestrictToName"),
                                  GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
                remove.SetSetting(GBuffer("SubString"),
                                  GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
                remove.SetSetting(GBuffer("MatchCase"),
                                  GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
                remove.SetSetting(
                    GBuffer("LayerName"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(c.pattern))));
                remove.LoadSettings();
            }
            std::vector<GOVisitorBase*> selects;
            // Selecting a name that no layer has leaves the visitor with nothing, so all eight
            // layers stay. The "selected" case has the same flag but only the select-all in front,
            // and removes five. RunChain takes over the new object.
            if (c.selectNone)
                selects.push_back(new GOVSelectLayersByName(GString("no such layer"), false, false,
                                                            false, false));
            RunChain(selects, remove, document);
            // The number of values is checked before they are joined below, because the joined
            // list no longer shows whether each layer had a value of its own.
            EXPECT_EQ(
                TextsUnder(document, remove.GetRemovedLayerConfiguration(), "LayerName").size(),
                c.removed.size());
            Texts removed;
            for (const Texts& t :
                 TextsUnder(document, remove.GetRemovedLayerConfiguration(), "LayerName"))
                removed.insert(removed.end(), t.begin(), t.end());
            EXPECT_EQ(removed, c.removed);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        // qpdf ends with a status other than 0 for warnings as well as for errors, so 0 means that
        // it found nothing to complain about in the file's structure.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(QpdfLayers(target), c.remaining);
        // Empty layers and empty sequences draw nothing: the page looks as it did.
        EXPECT_EQ(Rendered(target, Path(std::string("after-") + c.name)), before);
    }
}

// The version written depends on the settings in use: 1 for the plain case, 2 once a regular
// expression is asked for, 3 once only selected layers are wanted. Version 3 carries the regex tag
// even where the flag is false, as the third case shows.
TEST(GOVEmptyLayersSettingsTest, RecordsByVersion) {
    struct Case {
        bool onlySelected;
        bool regex;
        int32_t version;
        bool hasRegexTag;
        bool hasOnlySelectedTag;
    };
    const Case kCases[] = {
        {false, false, 1, false, false},
        {false, true, 2, true, false},
        {true, false, 3, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        GOVRemoveEmptyLayers remove(c.onlySelected);
        remove.SetSetting(GBuffer("RegularExpression"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.regex)));
        remove.SetSetting(GBuffer("RestrictToName"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        remove.LoadSettings();
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        remove.WriteSettings(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        bool flag = false;
        // Only the return value counts here, that is, whether the tag is present. The flag itself
        // is reused and not looked at.
        EXPECT_EQ(record.ReadBool(GOVRemoveEmptyLayers::kRegexTag, flag), c.hasRegexTag);
        EXPECT_EQ(record.ReadBool(GOVRemoveEmptyLayers::kOnlySelectedTag, flag),
                  c.hasOnlySelectedTag);
        // Starts as the opposite of what is expected, so the check below proves that the value was
        // read. The tag says "all layers" while the setting says "restrict to name", so true on
        // one side is false on the other.
        bool allLayers = true;
        EXPECT_TRUE(record.ReadBool(GOVRemoveEmptyLayers::kAllLayersTag, allLayers));
        EXPECT_FALSE(allLayers);
        bool ignoreCase = true;
        EXPECT_TRUE(record.ReadBool(GOVRemoveEmptyLayers::kIgnoreCaseTag, ignoreCase));
        EXPECT_FALSE(ignoreCase);
        // Built with true on purpose. The first two cases write no tag for this setting, yet it
        // must read as false, so loading such a record has to reset it and not leave it alone.
        GOVRemoveEmptyLayers read(true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetOnlySelectedLayers(), c.onlySelected);
        EXPECT_EQ(read.GetRegex(), c.regex);
        EXPECT_FALSE(read.GetAllLayers());
    }
    GString text;
    // The same string is used for both calls and compared in full, so the second description has
    // to replace the first and not be appended to it.
    GOVRemoveEmptyLayers(true).GetDescription(text);
    EXPECT_EQ(Utf8(text), "Remove empty layers");
    GOVRemoveEmptyLayers(false).GetDescription(text);
    EXPECT_EQ(Utf8(text), "Remove all empty layers");
}

} // namespace govemptylayerstest
