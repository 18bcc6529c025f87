/*
 * Runs the optional content check, the layer usage check and the layer usage fix over PDFs a
 * Python script writes, and compares their records with tables of expected findings. The document
 * check goes through the normal run, while the two usage visitors are walked over the layers by a
 * helper that makes the document current and selects each layer. The fix is also judged from
 * outside, by saving the document and reading it back with qpdf. The last tests cover stored
 * versions and settings without layer files.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVChangeLayerUsage.h"
#include "visitors/output/GOVCheckLayerUsage.h"
#include "visitors/output/GOVCheckOptionalContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govoptionalcontentchecktest {

using Texts = std::vector<std::string>;

// Brings record texts into a std::string, so they can be compared, sorted and printed by the test
// macros.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Each value under the key as texts: a table gives its elements, a text itself.
std::vector<Texts> TextsOf(const std::vector<GrValueRef>& values) {
    // The result has one entry per value, in the order given. A value that is neither a table nor
    // a text leaves an empty entry instead of vanishing, so the comparison still notices it.
    std::vector<Texts> out;
    for (const GrValueRef& value : values) {
        Texts texts;
        if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get())) {
            // Elements of a table that are not texts are skipped, so the inner list can be shorter
            // than the table.
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                    texts.push_back(Utf8(text->GetText()));
        } else if (const auto* text = dynamic_cast<const GrValueString*>(value.Get())) {
            texts.push_back(Utf8(text->GetText()));
        }
        out.push_back(texts);
    }
    return out;
}

// googletest builds a new fixture object for each test, so every test gets its own folder of layer
// files. The test of the fix relies on this, because it saves its results beside the fixtures.
class GOVOptionalContentCheckTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_layer_fixtures.py", mLayerFolder));
    }

    // The name includes the extension, and it may contain spaces, as "usage-Never Prints.pdf"
    // does. Shell commands therefore have to quote the path.
    std::string LayerFixture(const std::string& name) const {
        return mLayerFolder->Path() + "/" + name;
    }

    // Serves the configurations a check keeps besides its main one, such as the one for alternate
    // configurations.
    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // The outer list has one entry per value under the key and the inner one the texts of that
    // value. {{"A", "B"}} is thus a single value holding two names, not two values.
    std::vector<Texts> TextsUnder(GODocument& document, GrRecordConfiguration* configuration,
                                  const char* key) {
        return TextsOf(finding::ValuesUnder(RecordOf(document, configuration), key));
    }

    // Walks the visitor over every layer of the document, each selected, as a run does.
    static void RunOnLayers(GOVisitorBase& visitor, GODocument& document) {
        // The severity and the configuration have to be in place before the first layer is
        // processed, because the tests read their findings through GetRecordConfiguration
        // afterwards and dereference it.
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        visitor.PrepareRun();
        visitor.PrepareRecordConfiguration();
        GOOCProperties* properties = document.GetOptionalContent();
        // A failed assertion returns from this helper only, which is why it has to be a void
        // function. The calling test carries on with its own checks.
        ASSERT_NE(properties, nullptr);
        GTable<GOOCGroup*> groups;
        properties->GetOCGroups(groups);
        // The document is made the current one before any layer is processed, and the scope stays
        // alive until the loop is done.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            // The push and the pop enclose a single layer, so nothing stays on its selection
            // stack. The test of the fix walks the same document twice and needs the second walk
            // to start as the first did.
            groups[i]->PushSelection(true);
            groups[i]->Process(visitor);
            groups[i]->Pop();
        }
    }

    // Each layer's name, its /Usage /Print /PrintState and the /AS entries of the default
    // configuration, as qpdf's JSON gives them.
    static std::string QpdfUsage(const std::string& file) {
        // The small Python program follows references of the form "5 0 R" to the object's value
        // and cuts the two-character prefix qpdf puts before text strings. A layer without a print
        // state is shown as "-". Errors of the Python part are merged into the output, so they
        // appear in the failed comparison. The text ends with the newline of print.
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
                "out=[]\n"
                "for g in v(p[\"/OCGs\"]):\n"
                "    g=v(g); u=v(v(g.get(\"/Usage\",{})).get(\"/Print\",{}))\n"
                "    out.append(g[\"/Name\"][2:]+\"=\"+str(v(u).get(\"/PrintState\",\"-\")))\n"
                "for a in v(v(p[\"/D\"]).get(\"/AS\",[])):\n"
                "    a=v(a)\n"
                "    out.append(a[\"/Event\"]+\":\"+\",\".join(v(g)[\"/Name\"][2:] for g in "
                "v(a[\"/OCGs\"]))+\":\"+\",\".join(v(a[\"/Category\"])))\n"
                "print(\" \".join(out))\n"
                "' 2>&1",
            &output);
        return output;
    }

    // Filled by SetUp and owned by the fixture, so the files belong to one test.
    std::unique_ptr<scratch::ScratchFolder> mLayerFolder;
};

TEST_F(GOVOptionalContentCheckTest, PresenceAndAlternateConfigurations) {
    struct Case {
        const char* file;
        // A mask of what to look for. In these rows bit 1 finds the layers of configs.pdf and
        // usage.pdf, bit 2 finds emptyocgs.pdf and notdict.pdf, and bit 128 finds the alternate
        // configuration of configs.pdf. Masks 0 and 4 find nothing there.
        int32_t checks;
        int layers;
        int alternates;
    };
    const Case kCases[] = {
        {"nolayers.pdf", 1 | 2 | 128, 0, 0}, {"emptyocgs.pdf", 1, 0, 0}, {"emptyocgs.pdf", 2, 1, 0},
        {"notdict.pdf", 1 | 128, 0, 0},      {"notdict.pdf", 2, 1, 0},   {"configs.pdf", 1, 1, 0},
        {"configs.pdf", 128, 0, 1},          {"configs.pdf", 0, 0, 0},   {"configs.pdf", 4, 0, 0},
        {"usage.pdf", 1 | 128, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.checks));
        GODocument document(structurefixtures::PathOf(LayerFixture(c.file)));
        GOVCheckOptionalContent check(c.checks);
        // The shared state is created before the run, as in every test here that drives this
        // check.
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.layers);
        EXPECT_EQ(InstancesIn(document, check.GetAlternateConfiguration()), c.alternates);
        EXPECT_EQ(check.IsViolated(), c.layers + c.alternates > 0);
        // The message ids are the same for every mask. Both configurations must exist even when
        // the mask is 0 and nothing is found, since they are dereferenced here.
        EXPECT_EQ(check.GetRecordConfiguration()->GetContext()->GetMessageID(), 4309114);
        EXPECT_EQ(check.GetAlternateConfiguration()->GetContext()->GetMessageID(), 4310866);
    }
}

TEST_F(GOVOptionalContentCheckTest, ConfigurationNamesOrdersAndUsageEntries) {
    struct Case {
        const char* file;
        int32_t checks;
        int missingNames;
        // One value holds all names used more than once, so dupnames.pdf expects one inner list
        // with A and B.
        std::vector<Texts> duplicates;
        std::vector<Texts> missingConfigs;
        std::vector<Texts> missingLayers;
        std::vector<Texts> usageEntries;
    };
    // nameless.pdf is run twice because the bits influence each other. With 8 set, unnamed
    // configurations are reported as missing a name and not as duplicates; with 16 alone they are
    // reported as duplicates of one another.
    const Case kCases[] = {
        // Unnamed, "Default" twice; B only nested in /D and missing from "Alt"'s order, the
        // configurations with an empty or no order never counted; "Alt" holds /AS.
        {"configs.pdf", 8 | 16 | 32 | 64, 1, {{"Default"}}, {{"Alt"}}, {{"B"}}, {{"Alt"}}},
        {"configs.pdf", 16, 0, {{"Default"}}, {}, {}, {}},
        {"nameless.pdf", 8 | 16, 1, {}, {}, {}, {}},
        {"nameless.pdf", 16, 0, {{""}}, {}, {}, {}},
        {"dupnames.pdf", 16, 0, {{"A", "B"}}, {}, {}, {}},
        {"usage.pdf", 8 | 16 | 32, 0, {}, {}, {}, {}},
        {"usage.pdf", 64, 0, {}, {}, {}, {{"Default"}}},
        {"nolayers.pdf", 8 | 16 | 32 | 64, 0, {}, {}, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.checks));
        GODocument document(structurefixtures::PathOf(LayerFixture(c.file)));
        GOVCheckOptionalContent check(c.checks);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesIn(document, check.GetMissingNameConfiguration()), c.missingNames);
        EXPECT_EQ(TextsUnder(document, check.GetDuplicateConfiguration(), "ConfigName"),
                  c.duplicates);
        // The configuration and the layer missing from its order are two keys of the same record,
        // so "Alt" and "B" in the first row describe one finding.
        EXPECT_EQ(TextsUnder(document, check.GetMissingFromOrderConfiguration(), "ConfigName"),
                  c.missingConfigs);
        EXPECT_EQ(TextsUnder(document, check.GetMissingFromOrderConfiguration(), "OCGroupName"),
                  c.missingLayers);
        // Each layer missing from an order counts two instances.
        EXPECT_EQ(InstancesIn(document, check.GetMissingFromOrderConfiguration()),
                  int(2 * c.missingLayers.size()));
        EXPECT_EQ(TextsUnder(document, check.GetApplicationUsageConfiguration(), "ConfigName"),
                  c.usageEntries);
        // missingConfigs is left out of the sum because it comes with missingLayers: in each row
        // both are empty or both are filled.
        const bool found =
            c.missingNames + c.duplicates.size() + c.missingLayers.size() + c.usageEntries.size() >
            0;
        EXPECT_EQ(check.IsViolated(), found);
    }
}

TEST_F(GOVOptionalContentCheckTest, ViolationIsMarkedAlsoWhenNothingIsLogged) {
    GODocument document(structurefixtures::PathOf(LayerFixture("configs.pdf")));
    // configs.pdf has findings for bits 8 and 128, as the two tests above show, so there is
    // something to violate although logging is off.
    GOVCheckOptionalContent check(int32_t(2 | 8 | 128));
    check.CreateSharedState();
    check.SetSeverity(GrDefaultLogging::kDoNotLog);
    // Calls the end of the document directly instead of going through a run, after the severity is
    // set. The violation must be marked although there is no record configuration to hold a
    // finding.
    check.EndOfDocument(&document);
    EXPECT_TRUE(check.IsViolated());
    EXPECT_EQ(check.GetRecordConfiguration(), nullptr);
}

TEST_F(GOVOptionalContentCheckTest, CheckLayerUsageReportsEachOtherState) {
    struct Case {
        // The state every layer should have. Layers in one of the other two states are reported,
        // so asking for "prints when visible" names On and Off only.
        GOOCGroup::Usage wanted;
        Texts reported;
        int32_t message;
    };
    // "On" always prints, "Off" never prints, "Uncovered" and "None" print when visible: the
    // uncovered layer's own ON counts only under an /AS print entry of category Print alone.
    const Case kCases[] = {
        {GOOCGroup::kUsageOn, {"Off", "Uncovered", "None"}, 4311800},
        {GOOCGroup::kUsageOff, {"On", "Uncovered", "None"}, 4311801},
        {GOOCGroup::kUsageNotSet, {"On", "Off"}, 4311802},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wanted);
        GODocument document(structurefixtures::PathOf(LayerFixture("usage.pdf")));
        GOVCheckLayerUsage check(c.wanted);
        RunOnLayers(check, document);
        // The names are gathered from all values into one list and sorted, and the expected ones
        // are sorted too, so the comparison does not depend on the record's order.
        Texts reported;
        for (const Texts& texts : TextsUnder(document, check.GetRecordConfiguration(), "LayerName"))
            reported.insert(reported.end(), texts.begin(), texts.end());
        std::sort(reported.begin(), reported.end());
        Texts expected = c.reported;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reported, expected);
        EXPECT_EQ(check.GetRecordConfiguration()->GetContext()->GetMessageID(), c.message);
    }
    // A print entry of categories Print and View leaves the layer printing when visible.
    GODocument document(structurefixtures::PathOf(LayerFixture("viewusage.pdf")));
    // The check asks for layers that never print, so the one instance is a layer found in another
    // state.
    GOVCheckLayerUsage check(GOOCGroup::kUsageOff);
    RunOnLayers(check, document);
    EXPECT_EQ(InstancesOf(document, check), 1);
}

TEST_F(GOVOptionalContentCheckTest, ChangeLayerUsageWritesUsageAndPrintEntries) {
    struct Case {
        GOOCGroup::Usage to;
        const char* toText;
        // Going to kUsageNotSet also changes Uncovered, which already prints when visible, because
        // its own ON state is removed. That is why "When Visible" appears among the states it came
        // from. None has no state to remove and is not counted.
        Texts changed;
        std::vector<Texts> from;
        // On and Off stay in the print entry they had, while Uncovered and None each get a new
        // one. For kUsageNotSet the old entry remains with an empty list of layers, which gives
        // "/Print::/Print".
        const char* written;
    };
    const Case kCases[] = {
        {GOOCGroup::kUsageOff,
         "Never Prints",
         {"None", "On", "Uncovered"},
         {{"Always Prints"}, {"When Visible"}},
         "On=/OFF Off=/OFF Uncovered=/OFF None=/OFF /Print:On,Off:/Print /Print:Uncovered:/Print "
         "/Print:None:/Print\n"},
        {GOOCGroup::kUsageNotSet,
         "When Visible",
         {"Off", "On", "Uncovered"},
         {{"Always Prints"}, {"Never Prints"}, {"When Visible"}},
         "On=- Off=- Uncovered=- None=- /Print::/Print\n"},
        {GOOCGroup::kUsageOn,
         "Always Prints",
         {"None", "Off", "Uncovered"},
         {{"Never Prints"}, {"When Visible"}},
         "On=/ON Off=/ON Uncovered=/ON None=/ON /Print:On,Off:/Print /Print:Uncovered:/Print "
         "/Print:None:/Print\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.toText);
        // Each case saves under a name of its own, so no result overwrites another or the source
        // file.
        const std::string target = LayerFixture(std::string("usage-") + c.toText + ".pdf");
        {
            // The inner block ends the document's life before qpdf opens the saved file.
            GODocument document(structurefixtures::PathOf(LayerFixture("usage.pdf")));
            GOVChangeLayerUsage fix(c.to);
            RunOnLayers(fix, document);
            GrRecordConfiguration* own = fix.GetRecordConfiguration();
            EXPECT_EQ(own->GetContext()->GetMessageID(), 4311740);
            const auto* to =
                dynamic_cast<const GrValueStringID*>(own->GetConstants()->GetValue("ToPrintState"));
            ASSERT_NE(to, nullptr);
            // The message ids follow the order of the enum. kUsageOn is 0, as the settings test
            // below pins, so its text has id 4311741.
            EXPECT_EQ(to->GetID(), 4311741 + c.to);
            Texts changed;
            for (const Texts& texts : TextsUnder(document, own, "LayerName"))
                changed.insert(changed.end(), texts.begin(), texts.end());
            // The record keeps its values in an order of its own, and equal values once.
            std::sort(changed.begin(), changed.end());
            EXPECT_EQ(changed, c.changed);
            // Equal values are kept once: for kUsageOff three layers change, but Uncovered and
            // None share "When Visible", so two texts remain.
            std::vector<Texts> from = TextsUnder(document, own, "FromPrintState");
            std::sort(from.begin(), from.end());
            EXPECT_EQ(from, c.from);
            // Two instances per changed layer.
            EXPECT_EQ(InstancesOf(document, fix), int(2 * c.changed.size()));
            // A second run finds every layer in the state asked for.
            GOVChangeLayerUsage again(c.to);
            // The second run uses a new visitor on the same document in memory, before it is
            // saved, so it sees what the first one changed.
            RunOnLayers(again, document);
            EXPECT_EQ(InstancesOf(document, again), 0);
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        // Reads the state from the saved file through qpdf, so the result does not rest on the
        // model that wrote it.
        EXPECT_EQ(QpdfUsage(target), c.written);
    }
    // Read after all cases, this shows the state every case started from and that the source file
    // was left as it was.
    EXPECT_EQ(QpdfUsage(LayerFixture("usage.pdf")),
              "On=/ON Off=/OFF Uncovered=/ON None=- /Print:On,Off:/Print\n");
}

TEST(GOVOptionalContentSettingsTest, RecordsFollowTheValue) {
    struct Case {
        int32_t checks;
        int32_t version;
        bool hasFlag;
        bool hasLong;
    };
    // The mask picks the oldest form that can hold it. 1 needs no tag, 3 needs only the bool, and
    // the others store the whole number: 2 and 0 as version 3, and 131 (128 + 2 + 1) and 248 (8 +
    // 16 + 32 + 64 + 128) as version 4.
    const Case kCases[] = {
        {1, 1, false, false}, {3, 2, true, false}, {131, 4, false, true},
        {2, 3, false, true},  {0, 3, false, true}, {248, 4, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.checks);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckOptionalContent(c.checks).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        bool flag = false;
        int32_t value = -1;
        EXPECT_EQ(record.ReadBool(GOVCheckOptionalContent::kFlagTag, flag), c.hasFlag);
        EXPECT_EQ(record.ReadLong(GOVCheckOptionalContent::kChecksTag, value), c.hasLong);
        // 77 is none of the masks in the table, so a match proves that reading set the value, also
        // for version 1, where neither tag is present.
        GOVCheckOptionalContent read(int32_t(77));
        read.ReadSettings(record);
        EXPECT_EQ(read.GetChecksToPerform(), c.checks);
    }
    // An old record of the layers item: the bool alone.
    recordfile::RecordDocument document;
    // WriteHeader would list version 1 for this mask, so the version 2 record with a false flag
    // has to be written by hand. It must read as 1.
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVCheckOptionalContent::kFlagTag, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    GOVCheckOptionalContent read(int32_t(77));
    read.ReadSettings(record);
    EXPECT_EQ(read.GetChecksToPerform(), 1);
    // A bool argument is not taken as a mask: true becomes 3, not 1, and false becomes 1, not 0.
    EXPECT_EQ(GOVCheckOptionalContent(true).GetChecksToPerform(), 3);
    EXPECT_EQ(GOVCheckOptionalContent(false).GetChecksToPerform(), 1);
}

TEST(GOVOptionalContentSettingsTest, UsageSettingsLoadOnlyTheirKindAndRoundTrip) {
    GOVChangeLayerUsage fix;
    EXPECT_EQ(fix.GetUsage(), GOOCGroup::kUsageNotSet);
    // A plain int32_t is not accepted for this setting. Since 0 is the number of kUsageOn, a
    // conversion would show up as a changed usage.
    fix.SetSetting(GBuffer("UsagePrint"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetUsage(), GOOCGroup::kUsageNotSet);
    fix.SetSetting(
        GBuffer("UsagePrint"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(GOOCGroup::kUsageOff)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetUsage(), GOOCGroup::kUsageOff);
    EXPECT_EQ(GConcreteValueImp<GOOCGroup::Usage>::kType, 1045);

    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    // The check writes its usage as a number, and both the check and the fix read it back from the
    // same record, so the two classes have to keep the same tag and numbering.
    GOVCheckLayerUsage(GOOCGroup::kUsageOn).WriteSettings(record);
    int32_t stored = -1;
    EXPECT_TRUE(record.ReadLong(GOVCheckLayerUsage::kUsageTag, stored));
    EXPECT_EQ(stored, 0);
    GOVCheckLayerUsage check;
    check.ReadSettings(record);
    EXPECT_EQ(check.GetUsage(), GOOCGroup::kUsageOn);
    // The fix starts at kUsageNotSet, as seen above, so kUsageOn can only come from the record.
    GOVChangeLayerUsage change;
    change.ReadSettings(record);
    EXPECT_EQ(change.GetUsage(), GOOCGroup::kUsageOn);
}

} // namespace govoptionalcontentchecktest
