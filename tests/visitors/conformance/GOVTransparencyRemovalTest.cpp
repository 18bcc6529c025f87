// The transparency check and the transparency removal run as actions of a list over the pages
// of make_transparency_fixtures.py: the check's findings against what mutool trace and qpdf
// --json call transparent (transparency_probe.py); the fix's output rendered by pdftoppm against
// the opaque file pikepdf made, read again by the probe, and checked by qpdf; records, settings
// and the run list.
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckTransparency.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace govtransparencyremovaltest {

using Lines = std::vector<std::string>;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The transparent objects of each page of transparency.pdf, as the plain selection finds them:
// the check reports each, the fix changes each but the annotation whose CA is within the
// tolerance of 1 (page 17).
const std::vector<int> kTransparentObjects = {1, 0, 1, 1, 0, 0, 2, 1, 1, 0, 1, 1,
                                              1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3};

// Whether a select of a requirement is registered; the run lists here are built without them.
bool RequirementSelectsRegistered() {
    const std::unique_ptr<GOVisitorBase> spot(
        CreateVisitor(GOVSelectTransparency::kSpotColorSelectID));
    const std::unique_ptr<GOVisitorBase> overprint(
        CreateVisitor(GOVSelectTransparency::kOverprintSelectID));
    return spot || overprint;
}

class TransparencyRemovalTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "mutool", "pdftoppm", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_transparency_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static Lines Script(const std::string& script, const std::string& arguments) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/" + script + " " + arguments +
                                               " 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream lines(out);
        Lines result;
        std::string line;
        while (std::getline(lines, line))
            result.push_back(line);
        return result;
    }
    static Lines Probe(const std::string& file) {
        return Script("tests/visitors/output/transparency_probe.py", "'" + Fixture(file) + "'");
    }

    // Runs the action behind a select-all over transparency.pdf; the instances of each page.
    // With an output name the document is saved there and qpdf checks it.
    template <class Action>
    std::vector<int> RunAction(const Action& prototype, const std::string& output,
                               GrRecordConfiguration** configuration = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture("transparency.pdf")));
        Action action(prototype);
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<Action>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return {};
        if (configuration)
            *configuration = entry->GetRecordConfiguration();
        const std::vector<int> counts = PageInstances(document, entry->GetRecordConfiguration());
        if (!output.empty()) {
            document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
            document.Save(nullptr);
            std::string check;
            EXPECT_EQ(
                shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check), 0)
                << check;
        }
        return counts;
    }
};

TEST_F(TransparencyRemovalTest, TheCheckReportsEveryTransparentObject) {
    const Lines probe = Probe("transparency.pdf");
    ASSERT_EQ(probe.size(), kTransparentObjects.size());
    GOVCheckTransparency check;
    const std::vector<int> found = RunAction(check, "");
    EXPECT_EQ(found, kTransparentObjects);
    for (size_t i = 0; i < probe.size(); ++i)
        EXPECT_EQ(found[i] > 0, probe[i] != "-") << "page " << i << ": " << probe[i];
}

TEST_F(TransparencyRemovalTest, TheCheckMarksTheViolationOnlyWhereTransparencyIs) {
    // The check as the run list carries it, over pages with transparency and a page without.
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        GODocument document(
            pikepdffixtures::PathOf(Fixture(transparent ? "transparency.pdf" : "plain.pdf")));
        GOVCheckTransparency check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVCheckTransparency>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(check.IsViolated(), entry->IsViolated());
        EXPECT_EQ(entry->IsViolated(), transparent);
        const std::vector<int> counts = PageInstances(document, entry->GetRecordConfiguration());
        int total = 0;
        for (int count : counts)
            total += count;
        EXPECT_EQ(total, transparent ? std::accumulate(kTransparentObjects.begin(),
                                                       kTransparentObjects.end(), 0)
                                     : 0)
            << ::testing::PrintToString(counts);
    }
}

TEST_F(TransparencyRemovalTest, TheFixRendersLikeTheOpaqueFileAndLeavesNoTransparency) {
    GrRecordConfiguration* configuration = nullptr;
    const std::vector<int> changed =
        RunAction(GOVChangeRemoveTrans(false, false, false), "removed.pdf", &configuration);
    std::vector<int> expected = kTransparentObjects;
    expected[17] = 0;
    EXPECT_EQ(changed, expected);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308428);
    // Only the annotation within the tolerance keeps its opacity.
    const Lines probe = Probe("removed.pdf");
    ASSERT_EQ(probe.size(), kTransparentObjects.size());
    for (size_t i = 0; i < probe.size(); ++i)
        EXPECT_EQ(probe[i], i == 17 ? "annotalpha" : "-") << "page " << i;
    // No fill alpha below 1 is left anywhere in the file, the placement of the form of page 11
    // included; the input has eight, one per page 0, 11, 12, 13, 15, 19, 21 and 22.
    EXPECT_EQ(Script("tests/visitors/conformance/fill_alphas.py",
                     "'" + Fixture("transparency.pdf") + "'"),
              Lines{"8"});
    EXPECT_EQ(
        Script("tests/visitors/conformance/fill_alphas.py", "'" + Fixture("removed.pdf") + "'"),
        Lines{"0"});
    const Lines differences =
        Script("tests/render_difference.py", "--threshold 8 --decimals 6 --resolution 36 '" +
                                                 Fixture("removed.pdf") + "' '" +
                                                 Fixture("opaque.pdf") + "'");
    ASSERT_EQ(differences.size(), kTransparentObjects.size());
    for (size_t i = 0; i < differences.size(); ++i)
        EXPECT_EQ(differences[i], "0.000000") << "page " << i;
    // The fix is done: a second run finds nothing more to change.
    GODocument again(pikepdffixtures::PathOf(Fixture("removed.pdf")));
    GOVCheckTransparency check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, again);
    auto* entry = runlistfixture::EntryOf<GOVCheckTransparency>(entries);
    ASSERT_NE(entry, nullptr);
    std::vector<int> left(kTransparentObjects.size(), 0);
    left[17] = 1;
    EXPECT_EQ(PageInstances(again, entry->GetRecordConfiguration()), left);
}

TEST_F(TransparencyRemovalTest, RequirementsWithoutTheirSelectsChangeNothing) {
    // Without the spot-colour and overprint selects registered nothing meets a requirement.
    if (RequirementSelectsRegistered())
        GTEST_SKIP() << "the requirement selects are registered";
    for (const auto& flags :
         {std::vector<bool>{true, false, false}, std::vector<bool>{false, true, false},
          std::vector<bool>{false, false, true}}) {
        const std::vector<int> changed =
            RunAction(GOVChangeRemoveTrans(flags[0], flags[1], flags[2]), "");
        EXPECT_EQ(changed, std::vector<int>(kTransparentObjects.size(), 0));
    }
    // The check narrowed through its keyed settings, as its pane leaves it, runs the same way
    // (plain, it reports every transparent object: TheCheckReportsEveryTransparentObject).
    GOVCheckTransparency check;
    check.SetSetting(GBuffer("RadioAll"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.SetSetting(GBuffer("CheckFill"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(RunAction(check, ""), std::vector<int>(kTransparentObjects.size(), 0));
}

TEST(TransparencyRemovalRunListTest, TheFixRunsOnTheSelectionOfItsRequirements) {
    if (RequirementSelectsRegistered())
        GTEST_SKIP() << "the run lists here stand for selects that are not registered";
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        std::vector<std::string> entries;
    } cases[] = {
        {false, false, false, {"op8", "3143", "op4", "3133", "op7"}},
        // The requirement selects are not registered here: each is an empty selection (op2).
        {true,
         false,
         true,
         {"op8", "op8", "op2", "op4", "op2", "op4", "4222", "op4", "op4", "3133", "op7"}},
    };
    for (const auto& c : cases) {
        GTable<GOVisitorBase*> list;
        GOVChangeRemoveTrans(c.fill, c.stroke, c.spot).ExpandInto(list);
        std::vector<std::string> names;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            std::unique_ptr<GOVisitorBase> entry(list[i]);
            if (auto* op = dynamic_cast<GOVSelectOperator*>(entry.get()))
                names.push_back("op" + std::to_string(op->GetCode()));
            else
                names.push_back(std::to_string(entry->GetID()));
        }
        EXPECT_EQ(names, c.entries);
    }
}

TEST(TransparencyRemovalRecordTest, RecordsKeepTheRequirementsAndTheirPlainMode) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        bool all;
        int32_t version;
        std::vector<int32_t> written;
    } cases[] = {
        {false, false, false, true, 1, {0, 0, 0, -1}},
        {true, false, false, false, 1, {1, 0, 0, -1}},
        {false, true, true, false, 1, {0, 1, 1, -1}},
        // Neither a requirement nor plain: the second version says so.
        {false, false, false, false, 2, {0, 0, 0, 0}},
        // Plain mode writes no requirement.
        {true, false, false, true, 1, {0, 0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) + std::to_string(c.spot) +
                     std::to_string(c.all));
        GOVChangeRemoveTrans fix(c.fill, c.stroke, c.spot);
        fix.SetSetting(GBuffer("RadioAll"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.all)));
        fix.LoadSettings();
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        fix.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(fix.ReadVersionList(record, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        std::vector<int32_t> written;
        for (int32_t tag = 1; tag <= 4; ++tag) {
            int32_t value = 0;
            written.push_back(record.ReadLong(tag, value) ? value : -1);
        }
        EXPECT_EQ(written, c.written);
        GOVChangeRemoveTrans read(true, true, true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCheckFill(), c.fill && !c.all);
        EXPECT_EQ(read.GetCheckSpotColor(), c.spot && !c.all);
        EXPECT_EQ(read.GetAll(), c.all);
        EXPECT_EQ(*GetValueAs<bool>(read.GetSetting(GBuffer("RadioAll")).Get()), c.all);
    }
    // A first-version record with no requirement, even with a stray tag 4, is plain.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    old.WriteLong(GOVChangeRemoveTrans::kAllTag, 0);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVChangeRemoveTrans read(true, false, false);
    read.ReadSettings(old);
    EXPECT_TRUE(read.GetAll());
    EXPECT_FALSE(read.GetCheckFill());
}

TEST(TransparencyRemovalRecordTest, SettingsValidationAndNames) {
    GOVChangeRemoveTrans fix(false, false, false);
    EXPECT_EQ(fix.GetID(), 3133);
    EXPECT_EQ(fix.GetFlags(), 0x1F000u);
    EXPECT_EQ(fix.GetVersion(), 2);
    EXPECT_TRUE(fix.GetAll());
    GString text;
    fix.GetName(text);
    EXPECT_EQ(Text(text), "Remove transparency");
    EXPECT_TRUE(fix.Validate(text));
    const auto set = [&fix](const char* key, GValueImp* value) {
        fix.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("RadioAll", new GConcreteValueImp<bool>(false));
    set("CheckFill", new GConcreteValueImp<int32_t>(1));
    fix.LoadSettings();
    EXPECT_FALSE(fix.GetAll());
    EXPECT_FALSE(fix.GetCheckFill());
    EXPECT_FALSE(fix.Validate(text));
    EXPECT_EQ(Text(text), "Line %1: At least one of the check boxes should be selected");
    set("CheckStroke", new GConcreteValueImp<bool>(true));
    fix.LoadSettings();
    EXPECT_TRUE(fix.Validate(text));

    GOVCheckTransparency check;
    EXPECT_EQ(check.GetID(), 3004);
    EXPECT_EQ(check.GetFlags(), 0x1F000u);
    EXPECT_EQ(check.GetVersion(), 4);
    check.GetName(text);
    EXPECT_EQ(Text(text), "Check for transparent objects");
}

// The check's settings are its selection's: what its pane sets reaches the selection, the run
// list and the stored record; a record without settings reads back plain.
TEST(TransparencyRemovalRecordTest, TheCheckKeepsItsSelectionsSettings) {
    using ST = GOVSelectTransparency;
    GOVCheckTransparency check;
    for (const char* key : {"CheckFill", "CheckStroke", "CheckSpotColor", "RadioAll",
                            "CombineAction", "CheckAlphaFill", "CheckAnnotations"})
        EXPECT_TRUE(check.HasSetting(GBuffer(key))) << key;
    const auto set = [&check](const char* key, GValueImp* value) {
        check.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("RadioAll", new GConcreteValueImp<bool>(false));
    set("CheckFill", new GConcreteValueImp<bool>(true));
    set("CheckSpotColor", new GConcreteValueImp<bool>(true));
    set("CombineAction", new GConcreteValueImp<ST::CombineAction>(ST::kAnyRequirement));
    set("CheckAnnotations", new GConcreteValueImp<bool>(false));
    check.LoadSettings();
    const auto members = [](const GOVCheckTransparency& of) {
        const auto& select = *static_cast<const ST*>(of.GetSelectVisitor());
        std::vector<int32_t> values = {select.GetAll(), select.GetCheckFill(),
                                       select.GetCheckStroke(), select.GetCheckSpotColor(),
                                       select.GetCombineAction()};
        for (int32_t i = 0; i < ST::kDetailFlagCount; ++i)
            values.push_back(select.GetDetailFlag(i));
        return values;
    };
    const std::vector<int32_t> chosen = {0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(members(check), chosen);
    EXPECT_EQ(check.GetID(), 3004);
    GString why;
    EXPECT_TRUE(check.Validate(why));

    // The run list checks what the narrowed selection leaves: duplicate, the selection's own
    // expansion, AND, the check, remove.
    ST alone(true, false, true, ST::kAnyRequirement);
    runlistfixture::Entries selection;
    runlistfixture::Expand({&alone}, selection);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    EXPECT_EQ(entries.size(), selection.size() + 4);

    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    check.WriteHeader(record);
    GOVCheckTransparency read;
    EXPECT_GE(read.ReadVersions(record), 0);
    EXPECT_TRUE(read.ReadHeader(record));
    EXPECT_EQ(members(read), chosen);
    read.PublishValues();
    EXPECT_FALSE(*GetValueAs<bool>(read.GetSetting(GBuffer("RadioAll")).Get()));
    EXPECT_EQ(*GetValueAs<ST::CombineAction>(read.GetSetting(GBuffer("CombineAction")).Get()),
              ST::kAnyRequirement);

    // A record of a check that kept no settings: the plain check.
    const GOTaggedRecord bare(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    bare.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
    GOVCheckTransparency plain;
    plain.ReadSettings(bare);
    EXPECT_EQ(members(plain), (std::vector<int32_t>{1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

} // namespace govtransparencyremovaltest
