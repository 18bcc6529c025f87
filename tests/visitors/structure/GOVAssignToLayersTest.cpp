// Content objects and annotations go into layers through the action list's run list: into the
// layer of a name, or into the layers a preceding selection picks, added to the layers they are
// in or in place of them. The saved file's memberships are read back with pikepdf and the file
// checked with qpdf.
#include "visitors/structure/GOVChangeOC.h"
#include "visitors/structure/GOVEnsureLayerExistsAndIsSelected.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace govassigntolayerstest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Selects the layers named, or the content objects drawn inside a "Sel" sequence and the
// annotations whose /NM starts with "sel".
class AssignSelect : public GOVDefaultSelect {
public:
    explicit AssignSelect(std::set<std::string> layers) : mLayers(std::move(layers)) {}
    GOVisitorBase* Clone() const override { return new AssignSelect(*this); }
    void GetName(GString& out) const override { out = GString("assign"); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    bool SelectOCGroup(GOOCGroup* group) override {
        return mLayers.count(Utf8(group->GetName())) > 0;
    }
    bool SelectAnnotation(GOAnnotation* annotation) override {
        GString name;
        return mLayers.empty() && annotation->GetDict().TryGetText(GName("NM"), name) &&
               Utf8(name).rfind("sel", 0) == 0;
    }
    bool SelectContentObject(GOContentObject* object) override {
        const GOMarkedContentLevels& levels = object->GetMarkedContent();
        for (int32_t i = 0; mLayers.empty() && i < levels.GetCount(); ++i)
            if (levels[i]->GetTag() == GBuffer("Sel"))
                return true;
        return false;
    }

private:
    std::set<std::string> mLayers;
};

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

// The probe's lines with the numbers of membership dictionaries replaced by their order of
// first appearance, since saving renumbers objects.
std::string Memberships(const std::string& file) {
    const std::string output = Output(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/visitors/structure/oc_membership_probe.py '" + file + "' 2>&1");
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

class AssignToLayersTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/structure/make_assign_layer_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    // Runs the actions over the fixture, saves and checks the result; the fix's instances and
    // the layer names it filed.
    std::string RunAndSave(const std::vector<const GOVisitorBase*>& actions,
                           const char* fixture = "layers.pdf") {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + fixture));
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* fix = runlistfixture::EntryOf<GOVChangeOC>(entries);
        EXPECT_NE(fix, nullptr);
        mConfiguration = fix ? fix->GetRecordConfiguration() : nullptr;
        mInstances = Instances(document, mConfiguration);
        mNames.clear();
        for (const GrValueRef& value : Values(document, mConfiguration, "LayerName"))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                mNames.insert(Utf8(text->GetText()));
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    GrRecordConfiguration* mConfiguration = nullptr;
    int mInstances = 0;
    std::set<std::string> mNames;
};

TEST_F(AssignToLayersTest, TheLayerOfANameReceivesTheSelectedObjects) {
    struct Case {
        bool assign;
        int32_t message;
        int instances;
        const char* memberships;
    };
    const Case cases[] = {
        // Added: the square already in B stays as it is; an annotation without a layer takes B
        // itself, one in A a new dictionary of both, one under a dictionary a new one whose
        // expression holds B and the old expression.
        {false, 4310045, 5,
         "10 10: B\n40 10: A / B\n70 10: B\n100 10:\n"
         "annotation: B\nannotation: OCMD#1 /OCGs [A B] /P /AllOn\n"
         "annotation: OCMD#2 /VE [/And B [/Not A]]\n"},
        // Assigned: the objects leave A first.
        {true, 4310049, 5,
         "10 10: B\n40 10: B\n70 10: B\n100 10:\nannotation: B\nannotation: B\nannotation: B\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assign);
        AssignSelect objects({});
        GOVChangeOC fix(GOVChangeOC::kLayerWithNameID, GString("B"), c.assign);
        const std::string out = RunAndSave({&objects, &fix});
        EXPECT_EQ(Memberships(out), c.memberships);
        EXPECT_EQ(mInstances, c.instances);
        ASSERT_NE(mConfiguration, nullptr);
        EXPECT_EQ(mConfiguration->GetContext()->GetMessageID(), c.message);
        const GrValue* name = mConfiguration->GetConstants()->GetValue(GName("LayerName"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->Equals(GrValueString(GString("B"))));
    }
}

TEST_F(AssignToLayersTest, TheSelectedLayersReceiveTheObjectsOfTheEntryAbove) {
    {
        // Added to A and B: each object gets the layers it lacks, in the layers' order; one
        // finding per layer added. The two new dictionaries of both layers are equal, so the
        // writer stores them once.
        AssignSelect layers({"A", "B"});
        AssignSelect objects({});
        GOVChangeOC fix(GOVChangeOC::kSelectedLayersID, GString(), false);
        const std::string out = RunAndSave({&layers, &objects, &fix});
        EXPECT_EQ(Memberships(out), "10 10: A / B\n40 10: A / B\n70 10: B / A\n100 10:\n"
                                    "annotation: OCMD#1 /OCGs [A B] /P /AllOn\n"
                                    "annotation: OCMD#1 /OCGs [A B] /P /AllOn\n"
                                    "annotation: OCMD#2 /VE [/And B [/Not A]]\n");
        EXPECT_EQ(mInstances, 8);
        EXPECT_EQ(mNames, (std::set<std::string>{"A", "B"}));
    }
    {
        // Assigned to B: out of A, into B.
        AssignSelect layers({"B"});
        AssignSelect objects({});
        GOVChangeOC fix(GOVChangeOC::kSelectedLayersID, GString(), true);
        const std::string out = RunAndSave({&layers, &objects, &fix});
        EXPECT_EQ(Memberships(out), "10 10: B\n40 10: B\n70 10: B\n100 10:\n"
                                    "annotation: B\nannotation: B\nannotation: B\n");
        EXPECT_EQ(mNames, (std::set<std::string>{"B"}));
    }
}

// A square drawn by a form in the layer is in it already; every layer of the name receives the
// objects.
TEST_F(AssignToLayersTest, FormsCountAndEveryLayerOfTheNameReceives) {
    const struct {
        const char* fixture;
        const char* memberships;
    } cases[] = {
        {"form.pdf", "10 10: A / B\n130 10: form B\n"},
        {"twice.pdf", "10 10: A / B / B\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        AssignSelect objects({});
        GOVChangeOC fix(GOVChangeOC::kLayerWithNameID, GString("B"), false);
        EXPECT_EQ(Memberships(RunAndSave({&objects, &fix}, c.fixture)), c.memberships);
        EXPECT_EQ(mInstances, 1);
    }
}

// A layer the document lacks is made for the objects and stays when they went into it; made for
// no objects, it goes again.
TEST_F(AssignToLayersTest, TheLayerOfANameIsMadeWhenMissing) {
    const std::string layers = std::string(pikepdffixtures::kPython) +
                               " -c 'import pikepdf,sys; d=pikepdf.open(sys.argv[1]).Root."
                               "OCProperties; print([str(g.Name) for g in d.OCGs], "
                               "[str(g.Name) for g in d.D.Order])' '";
    AssignSelect objects({});
    GOVChangeOC fix(GOVChangeOC::kLayerWithNameID, GString("C"), false);
    std::string out = RunAndSave({&objects, &fix});
    EXPECT_EQ(Memberships(out), "10 10: C\n40 10: A / C\n70 10: B / C\n100 10:\n"
                                "annotation: C\nannotation: OCMD#1 /OCGs [A C] /P /AllOn\n"
                                "annotation: OCMD#2 /VE [/And C [/Not A]]\n");
    EXPECT_EQ(mInstances, 6);
    EXPECT_EQ(Output(layers + out + "'"), "['A', 'B', 'C'] ['A', 'B', 'C']\n");

    AssignSelect nothing({"no such layer"});
    out = RunAndSave({&nothing, &fix});
    EXPECT_EQ(mInstances, 0);
    EXPECT_EQ(Output(layers + out + "'"), "['A', 'B'] ['A', 'B']\n");
}

// A layer the document lacks is made, listed at the end of the order and selected alone; one it
// has is not selected.
TEST_F(AssignToLayersTest, AMissingLayerIsMadeAndSelected) {
    for (const char* name : {"C", "A"}) {
        SCOPED_TRACE(name);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/layers.pdf"));
        GOVEnsureLayerExistsAndIsSelected ensure(Text(name));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&ensure}, entries);
        const bool made = std::string(name) == "C";
        auto* run = runlistfixture::EntryOf<GOVEnsureLayerExistsAndIsSelected>(entries);
        ASSERT_NE(run, nullptr);
        // Whether the run made the layer, as the entry holds it until the run ends.
        bool created = !made;
        Run(entries, document, [&](GOVisitorBase& entry) {
            if (&entry == run)
                created = run->HasCreated();
        });
        EXPECT_EQ(created, made);
        GTable<GOOCGroup*> groups;
        document.GetOptionalContent()->GetOCGroups(groups);
        std::vector<std::string> names;
        std::vector<bool> selected;
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            names.push_back(Utf8(groups[i]->GetName()));
            selected.push_back(groups[i]->IsSelected());
        }
        EXPECT_EQ(names, made ? (std::vector<std::string>{"A", "B", "C"})
                              : (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(selected, made ? (std::vector<bool>{false, false, true})
                                 : (std::vector<bool>{false, false}));
        // The end of the run takes nothing made into the next one.
        EXPECT_FALSE(run->HasCreated());
        if (!made)
            continue;
        const std::string out = mOut.Path() + "/made.pdf";
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        Output("qpdf --check '" + out + "' 2>&1");
        EXPECT_EQ(Output(std::string(pikepdffixtures::kPython) +
                         " -c 'import pikepdf,sys; d=pikepdf.open(sys.argv[1]).Root.OCProperties; "
                         "print([str(g.Name) for g in d.D.Order])' '" +
                         out + "'"),
                  "['A', 'B', 'C']\n");
    }
}

TEST(AssignToLayersUnitTest, SettingsValidationAndExpansion) {
    // Records: version 1 holds both settings; a newer record reads as an empty name and adding.
    for (int32_t version : {1, 2}) {
        SCOPED_TRACE(version);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVChangeOC(GOVChangeOC::kLayerWithNameID, GString("Varnish"), true).WriteSettings(record);
        if (version != 1)
            record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
        GOVChangeOC read(GOVChangeOC::kLayerWithNameID, GString("x"), true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(Utf8(read.GetLayerName()), version == 1 ? "Varnish" : "");
        EXPECT_EQ(read.GetRemoveFromOtherLayers(), version == 1);
    }
    {
        // Without tag 2 the record adds.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteText(GOVChangeOC::kLayerNameTag, GString("Varnish"));
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        GOVChangeOC read(GOVChangeOC::kLayerWithNameID, GString(), true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_FALSE(read.GetRemoveFromOtherLayers());
    }
    // Loading takes values of the settings' own kinds only.
    GOVChangeOC loaded(GOVChangeOC::kLayerWithNameID, GString("keep"), true);
    loaded.SetSetting(GBuffer("LayerName"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("bytes"))));
    loaded.SetSetting(GBuffer("RemoveFromOtherLayers"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    loaded.LoadSettings();
    EXPECT_EQ(Utf8(loaded.GetLayerName()), "keep");
    EXPECT_TRUE(loaded.GetRemoveFromOtherLayers());

    // An empty name is valid only for the selected layers or when a variable gives it.
    GString why;
    GOVChangeOC empty(GOVChangeOC::kLayerWithNameID, GString(), true);
    EXPECT_FALSE(empty.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: Empty layer name is not allowed");
    const GString variable("LayerVariable");
    empty.GetVariableBindings().Rebind(GName("LayerName"), &variable);
    EXPECT_TRUE(empty.Validate(why));
    EXPECT_TRUE(GOVChangeOC(GOVChangeOC::kSelectedLayersID, GString(), true).Validate(why));
    EXPECT_EQ(GOVChangeOC(GOVChangeOC::kSelectedLayersID, GString(), true).OperandCount(), 2);
    EXPECT_EQ(GOVChangeOC(GOVChangeOC::kLayerWithNameID, GString(), true).OperandCount(), 1);

    // The descriptions by id and by assigning or adding.
    const struct {
        int32_t id;
        bool assign;
        const char* text;
    } descriptions[] = {
        {GOVChangeOC::kLayerWithNameID, true, "Assign objects to layer with name"},
        {GOVChangeOC::kLayerWithNameID, false, "Add objects to layer with name"},
        {GOVChangeOC::kSelectedLayersID, true, "Assign objects to layers"},
        {GOVChangeOC::kSelectedLayersID, false, "Add objects to layers"},
    };
    for (const auto& d : descriptions) {
        GString text;
        GOVChangeOC(d.id, GString(), d.assign).GetDescription(text);
        EXPECT_EQ(Utf8(text), d.text);
    }
}

} // namespace govassigntolayerstest
