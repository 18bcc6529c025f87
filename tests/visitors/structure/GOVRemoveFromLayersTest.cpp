#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrValueString.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govremovefromlayerstest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Selects the layers named (all without names) and, when tagged, only the content objects
// drawn inside a "Sel" sequence; otherwise every annotation and content object.
class TaggedSelect : public GOVDefaultSelect {
public:
    TaggedSelect(std::set<std::string> layers, bool tagged)
        : mLayers(std::move(layers)), mTagged(tagged) {}
    GOVisitorBase* Clone() const override { return new TaggedSelect(*this); }
    void GetName(GString& out) const override { out = GString("tagged"); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    bool SelectOCGroup(GOOCGroup* group) override {
        return mLayers.empty() || mLayers.count(Utf8(group->GetName())) > 0;
    }
    bool SelectAnnotation(GOAnnotation*) override { return !mTagged; }
    bool SelectContentObject(GOContentObject* object) override {
        if (!mTagged)
            return true;
        const GOMarkedContentLevels& levels = object->GetMarkedContent();
        for (int32_t i = 0; i < levels.GetCount(); ++i)
            if (levels[i]->GetTag() == GBuffer("Sel"))
                return true;
        return false;
    }

private:
    std::set<std::string> mLayers;
    bool mTagged;
};

// The probe's lines with the numbers of membership dictionaries replaced by their order of
// first appearance, since saving renumbers objects.
std::string Memberships(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR
                                 "/tests/visitors/structure/oc_membership_probe.py '" +
                                 file + "' 2>&1",
                             &output);
    const testregex::Regex number("OCMD([0-9]+)");
    std::map<std::string, int> seen;
    std::string out;
    size_t last = 0;
    for (const testregex::Match& matched : number.FindAll(output)) {
        const std::string id = matched[1];
        if (!seen.count(id))
            seen[id] = int(seen.size()) + 1;
        out += output.substr(last, size_t(matched.position()) - last) + "OCMD#" +
               std::to_string(seen[id]);
        last = size_t(matched.position() + matched.length());
    }
    return out + output.substr(last);
}

std::string Rendered(const std::string& file, const std::string& stem) {
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GOVRemoveFromLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_remove_from_layer_fixtures.py", mFolder));
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
    }

    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    // Select-all, the entries, each over the layers, the page and the end of the document as a
    // run takes them; then the run ends.
    static void Run(const std::vector<GOVisitorBase*>& entries, GODocument& document) {
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        std::vector<GOVisitorBase*> all{&selectAll};
        all.insert(all.end(), entries.begin(), entries.end());
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        const GSharedObject<GOPage> page = document.GetPage(0);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (GOVisitorBase* entry : all) {
            if (entry->GetSeverity() == GrDefaultLogging::kDoNotLog)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            page->Process(*entry);
            document.PushSelection(true);
            entry->LeaveDocument(&document);
            document.Pop();
        }
        for (GOVisitorBase* entry : all)
            entry->FinishRun();
        // As the run's page saver does once a page is done.
        page->CommitContent(true);
    }

    // The texts filed under the key in the page's records.
    std::vector<std::string> TextsUnder(GODocument& document, GrRecordConfiguration* configuration,
                                        const char* key) {
        std::vector<std::string> out;
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return out;
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(0).Get());
        if (pageSlice.IsNull())
            return out;
        const GrRecord* record = pageSlice->GetRecord(configuration);
        for (const GrValueRef& v : finding::ValuesUnder(record, key))
            if (const auto* text = dynamic_cast<const GrValueString*>(v.Get()))
                out.push_back(Utf8(text->GetText()));
        return out;
    }

    // The objects filed under the key, whatever their value; of them, those filed as removed.
    size_t Count(GODocument& document, GrRecordConfiguration* configuration, const char* key,
                 size_t* removed = nullptr) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return 0;
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(0).Get());
        if (pageSlice.IsNull())
            return 0;
        const std::vector<const GrObjectID*> ids =
            finding::IDsUnder(pageSlice->GetRecord(configuration), key);
        if (removed) {
            *removed = 0;
            for (const GrObjectID* id : ids)
                if (dynamic_cast<const GrRemovedContentObjectID*>(id))
                    ++*removed;
        }
        return ids.size();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

// Content taken out of the hidden layer shows as it does with the layer switched on, whether
// it leaves that layer or every layer.
TEST_F(GOVRemoveFromLayersTest, ContentLeavingAHiddenLayerShows) {
    const std::string expected = Rendered(Path("hidden-on.pdf"), Path("expected"));
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(Rendered(Path("hidden.pdf"), Path("input")) == expected);
    for (const bool allLayers : {false, true}) {
        SCOPED_TRACE(allLayers ? "all layers" : "layer A");
        const std::string target = Path(allLayers ? "out-all.pdf" : "out-a.pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Path("hidden.pdf")));
            GOVChangeRemoveFromOC remove(allLayers);
            TaggedSelect layerOperand({"A"}, false);
            TaggedSelect objects({}, false);
            std::vector<GOVisitorBase*> entries;
            if (!allLayers)
                entries.push_back(&layerOperand);
            entries.push_back(&objects);
            entries.push_back(&remove);
            Run(entries, document);
            // The square, the mark, the image, the two squares of the membership dictionary,
            // the form and the annotation leave A; with all layers the square in B too.
            if (allLayers) {
                EXPECT_EQ(Count(document, remove.GetAllLayersConfiguration(), "Instances"), 8u);
            } else {
                EXPECT_EQ(Count(document, remove.GetLayerConfiguration(), "LayerName"), 7u);
                EXPECT_EQ(TextsUnder(document, remove.GetLayerConfiguration(), "LayerName"),
                          std::vector<std::string>{"A"});
            }
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_TRUE(Rendered(target, Path("after")) == expected);
        EXPECT_EQ(Memberships(target), allLayers ? "10 10:\n70 10:\n100 10:\n130 10:\n130 60:\n"
                                                 : "10 10:\n"
                                                   "70 10: OCMD#1 /VE [/And B]\n"
                                                   "100 10: OCMD#1 /VE [/And B]\n"
                                                   "130 10: B\n"
                                                   "130 60:\n");
    }
}

TEST_F(GOVRemoveFromLayersTest, SelectedObjectsLeaveTheLayerOthersKeepIt) {
    const std::string target = Path("partial-out.pdf");
    GrRecordConfiguration* layerRecord = nullptr;
    std::vector<std::string> reported;
    size_t findings = 0;
    size_t removedFindings = 0;
    {
        GODocument document(pikepdffixtures::PathOf(Path("partial.pdf")));
        GOVChangeRemoveFromOC remove(false);
        TaggedSelect layerOperand({"A"}, false);
        TaggedSelect objects({}, true);
        Run({&layerOperand, &objects, &remove}, document);
        layerRecord = remove.GetLayerConfiguration();
        ASSERT_NE(layerRecord, nullptr);
        EXPECT_EQ(layerRecord->GetContext()->GetMessageID(), 4311351);
        EXPECT_EQ(remove.GetAllLayersConfiguration()->GetContext()->GetMessageID(), 4311350);
        reported = TextsUnder(document, layerRecord, "LayerName");
        findings = Count(document, layerRecord, "LayerName", &removedFindings);
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    // Two squares, the /Not square, the mark and the form's selected square; the unselected
    // form that gave up its layer is no finding of its own.
    EXPECT_EQ(findings, 5u);
    // The mark that went is filed as a removed object.
    EXPECT_EQ(removedFindings, 1u);
    EXPECT_EQ(reported, std::vector<std::string>{"A"});
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
    // The two selected users of M1 share one new membership dictionary over what is left; the
    // unselected user keeps M1 as it was; /Not A has nothing left; the mark is gone; the form
    // gives its layer to its unselected square only.
    EXPECT_EQ(Memberships(target), "10 10: OCMD#1 /VE [/And B]\n"
                                   "30 10: OCMD#1 /VE [/And B]\n"
                                   "50 10: OCMD#2 /OCGs [A B] /P /AllOn\n"
                                   "70 10:\n"
                                   "10 60:\n"
                                   "30 60: A\n");
}

TEST(GOVRemoveFromLayersSettingsTest, RecordsOperandsAndDescriptions) {
    struct Case {
        bool allLayers;
        int32_t version;
        bool hasTag;
        int32_t operands;
        const char* description;
    };
    const Case kCases[] = {
        {false, 2, true, 2, "Remove objects from layers"},
        {true, 1, false, 1, "Remove objects from all layers"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        GOVChangeRemoveFromOC remove(!c.allLayers);
        remove.SetSetting(GBuffer("RemoveFromAllLayers"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.allLayers)));
        remove.LoadSettings();
        EXPECT_EQ(remove.OperandCount(), c.operands);
        GString text;
        remove.GetDescription(text);
        EXPECT_EQ(Utf8(text), c.description);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        remove.WriteSettings(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        bool flag = true;
        EXPECT_EQ(record.ReadBool(GOVChangeRemoveFromOC::kAllLayersTag, flag), c.hasTag);
        GOVChangeRemoveFromOC read(!c.allLayers);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetRemoveFromAllLayers(), c.allLayers);
    }
    // A first-format record holds no tag 1, even one written with a false there: it removes
    // from all layers.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVChangeRemoveFromOC::kAllLayersTag, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVChangeRemoveFromOC read(false);
    read.ReadSettings(record);
    EXPECT_TRUE(read.GetRemoveFromAllLayers());
    // A value of another kind is not taken.
    GOVChangeRemoveFromOC wrongKind(false);
    wrongKind.SetSetting(GBuffer("RemoveFromAllLayers"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    wrongKind.LoadSettings();
    EXPECT_FALSE(wrongKind.GetRemoveFromAllLayers());
    GString name;
    GOVChangeRemoveFromOC().GetName(name);
    EXPECT_EQ(Utf8(name), "Remove objects from layers");
}

} // namespace govremovefromlayerstest
