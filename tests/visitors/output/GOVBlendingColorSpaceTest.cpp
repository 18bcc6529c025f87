// The blending colour-space select, check and fix over the groups and soft masks pikepdf wrote:
// what each set of types selects through the group stack, what the check reports with which
// message and names, what the fix writes (read back with pikepdf, checked by qpdf, rendered by
// pdftoppm like a file pikepdf wrote with the same spaces), and the stored forms of all three.
#include "visitors/output/GOVChangeBlendingColorSpace.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/output/GOVSelectByBlendingColorSpace.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSoftMaskContent.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/ColourSpaceTypeFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace govblendingcolorspacetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Types = GOVColorSpaceTypeSettings;
using runlistfixture::Entries;

// Converts to UTF-8 so that names and validation messages can be compared with plain string
// literals.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the table's order, so a comparison with a vector literal also checks the order of the
// types.
std::vector<int32_t> ToVector(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

GTable<int32_t> ToTable(const std::vector<int32_t>& values) {
    GTable<int32_t> out;
    for (int32_t value : values)
        out.Append(value);
    return out;
}

// A null value, or one that is no table, gives an empty list, because dynamic_cast then yields
// null. Items that are not string IDs are skipped, so an unexpected item shows up as a shorter
// list when compared.
std::vector<int32_t> IdsOf(const GrValue* value) {
    std::vector<int32_t> ids;
    if (const auto* table = dynamic_cast<const GrValueTable*>(value))
        for (int32_t i = 0; i < table->GetCount(); ++i)
            if (const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i)))
                ids.push_back(id->GetID());
    return ids;
}

// Counts the paths the select visitor marks, outside soft-mask contents, one instance each.
class PathCounter : public GOVDefaultCheck {
public:
    // The soft-mask kind has to be taken out after all content kinds are added; the other way
    // round, the addition would bring it back and paths inside masks would be counted too.
    explicit PathCounter(GOVSelectByBlendingColorSpace* select) {
        GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
        GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
        SetSelectVisitor(select);
        SetID(3144);
    }
    GOVisitorBase* Clone() const override { return new PathCounter(*this); }
    // Nothing is stored for this visitor, so reading has nothing to restore and simply reports
    // success.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    // The test is left to the select visitor: whatever path reaches this call becomes one
    // instance, which makes the per-page counts equal to the number of selected paths.
    void CheckPath(GOPath*) override { AddOwnInstance(); }
};

// Runs the blending visitors over documents written by pikepdf. RunOn expands a visitor into run
// entries, walks a newly opened blending.pdf with them and counts the instances per page, with a
// picker function choosing which record configurations to count. The configurations stay in
// mConfigurations for tests that go on to look at messages and constants. When a file name is
// given, the changed document is also saved, and Shell, Probe and Render then examine it with
// outside tools. The fixture folder is static and shared by the tests of the suite.
class BlendingFileTest
    : public colourspacetypefixture::ColourSpaceFileTestOn<runlistfixture::RunListTest> {
protected:
    void SetUp() override {
        ColourSpaceFileTestOn::SetUp();
        if (!sBlendFolder) {
            // A fatal assertion inside the writer only leaves the writer itself; this macro makes
            // SetUp stop as well. The script runs only while the folder is still unset, so later
            // tests reuse its files.
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_blending_fixtures.py", sBlendFolder));
        }
        ASSERT_TRUE(sBlendFolder);
    }
    // This static function hides the base's one of the same name, and googletest calls only the
    // one it finds on the test class. The base version is therefore called by hand, or its own
    // folder would be kept until the program ends.
    static void TearDownTestSuite() {
        sBlendFolder.reset();
        ColourSpaceFileTestOn::TearDownTestSuite();
    }
    static std::string Blending(const std::string& name = "blending.pdf") {
        // Also used for output files, which get names of their own beside the fixtures, so
        // blending.pdf remains unchanged as the input of the next run.
        return sBlendFolder->Path(name);
    }

    // Runs the visitor's run list over the blending document; the instances of each page under
    // each configuration asked for.
    std::vector<std::vector<int>>
    RunOn(const GOVisitorBase& action,
          std::vector<GrRecordConfiguration*> (*pick)(const GOVisitorBase&),
          const std::string& saveAs = std::string()) {
        // Opens a document of its own rather than using the base's mDocument, so changes made by a
        // fix in one run do not reach the next.
        GODocument document(pikepdffixtures::PathOf(Blending()));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        std::vector<std::vector<int>> counts;
        // Select entries are passed over because they report nothing to count here. The pickers
        // cast the entry to a concrete class without checking, so a picker must match the visitor
        // that was given as the action.
        for (const auto& entry : entries)
            if (entry->GetKind() != GOVisitorBase::kSelect) {
                // Replaced at each entry that is not a select, so after the run it holds the pick
                // of the last such entry, in the same order as the counts added for it.
                mConfigurations = pick(*entry);
                for (GrRecordConfiguration* configuration : mConfigurations)
                    counts.push_back(PageInstances(document, configuration));
            }
        // The counts are taken before anything is committed. Content is committed page by page
        // before the save, while the pages vector still holds the pages that were walked.
        if (!saveAs.empty()) {
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            document.SetSavePath(pikepdffixtures::PathOf(saveAs));
            document.Save(nullptr);
        }
        return counts;
    }

    // Error output is merged into the result so that a failure message shows what the tool
    // complained about. A non-zero exit fails the test but does not stop it: the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }
    static std::string Probe(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/output/blending_probe.py '" + file + "'");
    }
    // The pages as pdftoppm renders them, one after the other.
    static std::string Render(const std::string& file) {
        // The page files take the whole PDF path as their prefix, so renderings of two documents
        // in the same folder do not overwrite each other. With fewer than ten pages pdftoppm does
        // not pad the number, which gives names such as blending.pdf-page-1.ppm.
        Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        std::string all;
        // The count of four matches the pages of the blending document. A page file that was not
        // written reads as empty and fails the expectation, so two missing renderings cannot pass
        // as equal.
        for (int page = 1; page <= 4; ++page) {
            std::ifstream in(file + "-page-" + std::to_string(page) + ".ppm", std::ios::binary);
            std::ostringstream out;
            out << in.rdbuf();
            EXPECT_FALSE(out.str().empty()) << page;
            all += out.str();
        }
        return all;
    }

    // Filled by RunOn, so a test must call RunOn before it reads an entry here.
    std::vector<GrRecordConfiguration*> mConfigurations;
    static std::unique_ptr<scratch::ScratchFolder> sBlendFolder;
};

std::unique_ptr<scratch::ScratchFolder> BlendingFileTest::sBlendFolder;

std::vector<GrRecordConfiguration*> OwnConfiguration(const GOVisitorBase& visitor) {
    return {visitor.GetRecordConfiguration()};
}

// Lists the configurations by ascending Record value, which lets the tests index the result
// directly with a Record such as kPageKind.
std::vector<GrRecordConfiguration*> CheckConfigurations(const GOVisitorBase& visitor) {
    const auto& check = static_cast<const GOVCheckBlendingColorSpace&>(visitor);
    std::vector<GrRecordConfiguration*> out;
    for (int32_t r = 0; r < GOVCheckBlendingColorSpace::kRecordCount; ++r)
        out.push_back(check.GetConfiguration(GOVCheckBlendingColorSpace::Record(r)));
    return out;
}

// Groups come first and soft masks second; the fix tests rely on this order both in the expected
// counts and when they read mConfigurations.
std::vector<GrRecordConfiguration*> FixConfigurations(const GOVisitorBase& visitor) {
    const auto& fix = static_cast<const GOVChangeBlendingColorSpace&>(visitor);
    return {fix.GetGroupConfiguration(), fix.GetSoftMaskConfiguration()};
}

// Each case runs a counter behind one pair of type sets, where the flag of a set stands for a
// missing colour space. The innermost group decides. On page 2 the DeviceRGB case counts 2 paths
// and the DeviceCMYK case the third, which lies in Fm1. On page 4 the defaults count 3: the path
// in Fm3 and the two masked ones, which lie directly on a page without a space; the path in Fm2
// falls to its ICC CMYK group.
TEST_F(BlendingFileTest, SelectTakesTheDecisionOfTheInnermostGroup) {
    struct Case {
        const char* name;
        Types group;
        Types luminosity;
        std::vector<int> paths;
    };
    // Paths per page: 1; 3 (the middle one in Fm1, a DeviceCMYK group); 3 (luminosity mask in
    // ICC RGB, alpha mask, plain); 4 (in Fm2, an ICC CMYK group, in Fm3 without CS, under a
    // luminosity mask in DeviceRGB, under one without CS).
    const Case cases[] = {
        {"defaults: groups without CS", Types({}, true), Types({}, true), {1, 0, 0, 3}},
        {"DeviceRGB groups", Types({Types::kDeviceRGB}, false), Types({}, false), {0, 2, 0, 0}},
        {"DeviceCMYK groups", Types({Types::kDeviceCMYK}, false), Types({}, false), {0, 1, 0, 0}},
        {"ICC RGB groups", Types({Types::kICCTaggedRGB}, false), Types({}, false), {0, 0, 3, 0}},
        {"ICC CMYK, not DeviceCMYK",
         Types({Types::kICCTaggedCMYK}, false),
         Types({}, false),
         {0, 0, 0, 1}},
        {"ICC RGB luminosity masks",
         Types({}, false),
         Types({Types::kICCTaggedRGB}, false),
         {0, 0, 1, 0}},
        {"every luminosity mask",
         Types({}, false),
         Types({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true),
         {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathCounter counter(new GOVSelectByBlendingColorSpace(c.group, c.luminosity));
        counter.SetSeverity(GrDefaultLogging::kWarning);
        const std::vector<std::vector<int>> counts = RunOn(counter, OwnConfiguration);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0], c.paths);
    }
}

// Checks the default settings and the keyed ones. Both families use the same key names, and the
// luminosity family adds the suffix _Luminosity. The defaults select only groups and masks without
// a colour space.
TEST(GOVSelectByBlendingColorSpaceTest, DefaultsSettingsAndValidation) {
    GOVSelectByBlendingColorSpace select;
    EXPECT_EQ(select.GetID(), 4213);
    EXPECT_EQ(select.GetSubID(), 2);
    EXPECT_EQ(select.GetFlags(), 0x1F000u);
    EXPECT_EQ(select.GetVersion(), 3);
    EXPECT_EQ(select.GetLevel(), 0);
    GString name;
    select.GetName(name);
    EXPECT_EQ(Utf8(name), "Select by blending color space");
    const bool* notDefined = GetValueAs<bool>(select.GetSetting(GBuffer("NotDefined")).Get());
    ASSERT_NE(notDefined, nullptr);
    EXPECT_TRUE(*notDefined);
    for (const char* key : {"DeviceRGB", "LabSpace_Luminosity", "ICCTaggedCMYK_Luminosity"}) {
        const bool* on = GetValueAs<bool>(select.GetSetting(GBuffer(key)).Get());
        ASSERT_NE(on, nullptr) << key;
        EXPECT_FALSE(*on) << key;
    }
    EXPECT_TRUE(GOVSelectByBlendingColorSpace::OnlyNotDefined(select.GroupSettings()));
    // AllButLab holds for exactly this set with the flag off. Turning the flag on, or dropping
    // type 8 as in the third call, makes it false.
    EXPECT_TRUE(GOVSelectByBlendingColorSpace::AllButLab(Types({0, 1, 2, 3, 4, 5, 7, 8}, false)));
    EXPECT_FALSE(GOVSelectByBlendingColorSpace::AllButLab(Types({0, 1, 2, 3, 4, 5, 7, 8}, true)));
    EXPECT_FALSE(GOVSelectByBlendingColorSpace::AllButLab(Types({0, 1, 2, 3, 4, 5, 7}, false)));

    // The missing-space flags are the only choices that are on by default, so both are switched
    // off to leave the select with nothing to find.
    select.SetSetting(GBuffer("NotDefined"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    select.SetSetting(GBuffer("NotDefined_Luminosity"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    select.LoadSettings();
    GString why;
    EXPECT_FALSE(select.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No color spaces selected");
    // One choice in either family is enough for the select: the group set stays empty here and the
    // settings still validate.
    select.SetSetting(GBuffer("CalibratedRGB_Luminosity"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.LoadSettings();
    EXPECT_TRUE(select.Validate(why));
    EXPECT_EQ(ToVector(select.LuminositySettings().Types()), (std::vector<int32_t>{8}));
    EXPECT_EQ(select.GroupSettings().Types().GetCount(), 0);
}

class BlendingRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

// Version 1 stands for the defaults, version 2 holds one set that serves both families, and
// version 3 adds a luminosity set of its own. The last row shows that a differing flag alone, with
// equal types, already needs version 3.
TEST_F(BlendingRecordsTest, SelectStoresTheLowestVersionThatHoldsItsSettings) {
    struct Case {
        const char* name;
        Types group;
        Types luminosity;
        std::vector<int32_t> versions;
        bool luminosityTags;
    };
    const Case cases[] = {
        {"defaults", Types({}, true), Types({}, true), {1}, false},
        {"equal families", Types({2, 0}, false), Types({2, 0}, false), {2}, false},
        {"families apart", Types({2}, false), Types({4, 4}, true), {3}, true},
        {"same types, other flag", Types({2}, false), Types({2}, true), {3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOTaggedRecord record = NewRecord();
        GOVSelectByBlendingColorSpace(c.group, c.luminosity).WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        EXPECT_EQ(record.Has(GOVSelectByBlendingColorSpace::kLuminosityTypesTag), c.luminosityTags);
        // The reader starts with type 9, which no case uses, so a set that reading failed to
        // replace would show. This matters most for versions 1 and 2, where the luminosity set has
        // no tag and must be derived.
        GOVSelectByBlendingColorSpace read(Types({9}, false), Types({9}, false));
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GroupSettings(), c.group);
        EXPECT_EQ(read.LuminositySettings(), c.luminosity);
    }
}

// The check stores what it allows, with the same three steps of versions as the select, except
// that version 1 here means every blending kind allowed and a missing space not allowed.
TEST_F(BlendingRecordsTest, CheckStoresAllowedSetsAndRebuildsItsSelect) {
    const Types anyDefined(GOVCheckBlendingColorSpace::BlendingKinds(), false);
    struct Case {
        const char* name;
        Types groups;
        Types luminosity;
        std::vector<int32_t> versions;
    };
    const Case cases[] = {
        {"any defined", anyDefined, anyDefined, {1}},
        {"equal", Types({0, 1}, true), Types({0, 1}, true), {2}},
        {"apart", Types({0, 1}, true), Types({2}, false), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVCheckBlendingColorSpace check(c.groups, c.luminosity);
        const GOTaggedRecord record = NewRecord();
        check.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        GOVCheckBlendingColorSpace read(Types({}, true), Types({}, true));
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.AllowedGroups(), check.AllowedGroups());
        EXPECT_EQ(read.AllowedLuminosity(), check.AllowedLuminosity());
    }
    // The select finds the other blending kinds, and groups without CS where those are not
    // allowed.
    const GOVCheckBlendingColorSpace check(Types({0, 1}, true), anyDefined);
    ASSERT_NE(check.GetBlendingSelector(), nullptr);
    // The blending kinds are 0 to 5, 7 and 8. Taking away the allowed 0 and 1 leaves six for
    // groups, and the flag is off because a missing space is allowed. For luminosity masks all
    // kinds are allowed, so no type is left and only the flag remains on.
    EXPECT_EQ(check.GetBlendingSelector()->GroupSettings(), Types({2, 7, 8, 3, 4, 5}, false));
    EXPECT_EQ(check.GetBlendingSelector()->LuminositySettings(), Types({}, true));
}

// A mask target of 4 is stored as version 1 without the mask tag when the group target is 3, but
// as version 2 with the tag when the group target is 4 as well.
TEST_F(BlendingRecordsTest, FixStoresVersionOneWhenSoftMasksAreLeft) {
    struct Case {
        int32_t group;
        int32_t softMask;
        std::vector<int32_t> versions;
        bool softMaskTag;
    };
    const Case cases[] = {
        {3, 1, {2}, true},
        {3, 4, {1}, false},
        {4, 4, {2}, true},
        {0, 2, {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group << " " << c.softMask);
        const GOTaggedRecord record = NewRecord();
        GOVChangeBlendingColorSpace written(c.group, c.softMask);
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        EXPECT_EQ(record.Has(GOVChangeBlendingColorSpace::kSoftMaskTargetTag), c.softMaskTag);
        // Both targets start at 9, a value no case uses. For the version 1 record this shows that
        // reading sets the mask target to 4 although the record has no tag for it.
        GOVChangeBlendingColorSpace read(9, 9);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetGroupTarget(), c.group);
        EXPECT_EQ(read.GetSoftMaskTarget(), c.softMask);
    }
    // Keyed settings that are no longs read as 0.
    GOVChangeBlendingColorSpace fix(3, 1);
    fix.SetSetting(GBuffer("BlendCS"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetGroupTarget(), 0);
    EXPECT_EQ(fix.GetSoftMaskTarget(), 1);
}

// Follows a set of allowed kinds through to the instances, messages and names the check reports. A
// presence record is used when the only question is whether a space exists, and a kind record when
// particular kinds are allowed. In the second case page 4 reports a form because the ICC CMYK
// space of Fm2 is not covered by types 0 and 1, while Fm1 in DeviceCMYK passes.
TEST_F(BlendingFileTest, CheckReportsGroupsAndMasksOutsideTheAllowedKinds) {
    const Types anyDefined(GOVCheckBlendingColorSpace::BlendingKinds(), false);
    using Check = GOVCheckBlendingColorSpace;
    struct Case {
        const char* name;
        Types allowed;
        // Per record (page presence, page kind, form presence, form kind, soft-mask presence,
        // soft-mask kind), the instances on each page.
        std::vector<std::vector<int>> counts;
        std::vector<int32_t> messages;
    };
    const std::vector<int> none = {0, 0, 0, 0};
    // The presence records work in both directions. In the first case they hold what lacks a
    // space, pages 1 and 4; in the last case they hold what has one, pages 2 and 3. The message
    // IDs tell the two apart.
    const Case cases[] = {
        {"prototype: any kind, never missing",
         anyDefined,
         {{1, 0, 0, 1}, none, {0, 0, 0, 1}, none, {0, 0, 0, 1}, none},
         {4308439, 4310884, 4310889}},
        {"CMYK, gray or missing",
         Types({0, 1}, true),
         {none, {0, 1, 1, 0}, none, {0, 0, 0, 1}, none, {0, 0, 1, 1}},
         {4310881, 4310886, 4310903}},
        {"only missing",
         Types({}, true),
         {{0, 1, 1, 0}, none, {0, 1, 0, 1}, none, {0, 0, 1, 1}, none},
         {4310880, 4310885, 4310902}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check check(c.allowed, c.allowed);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // This run also fills mConfigurations, which the message checks below read, so it has to
        // come first.
        EXPECT_EQ(RunOn(check, CheckConfigurations), c.counts);
        ASSERT_EQ(mConfigurations.size(), size_t(Check::kRecordCount));
        // The first message tells which set of records a case uses: the first and last cases use
        // the presence records, the middle one the kind records. Only the three records in use
        // have their messages compared.
        const bool presence = c.messages[0] == 4308439 || c.messages[0] == 4310880;
        const Check::Record records[] = {presence ? Check::kPagePresence : Check::kPageKind,
                                         presence ? Check::kFormPresence : Check::kFormKind,
                                         presence ? Check::kSoftMaskPresence
                                                  : Check::kSoftMaskKind};
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(mConfigurations[records[r]]->GetContext()->GetMessageID(), c.messages[r])
                << r;
    }
    // The names of the kind records: the allowed kinds, the last one apart.
    Check check(Types({0, 1}, true), Types({0, 1}, true));
    check.SetSeverity(GrDefaultLogging::kWarning);
    // The counts were checked above; this run is only made for the constants of its records.
    RunOn(check, CheckConfigurations);
    const GrRecordConstants& constants = *mConfigurations[Check::kPageKind]->GetConstants();
    // Three choices are allowed, the two kinds and a missing space, and so there are three names:
    // two in the table and the third under LastBlendCS.
    EXPECT_EQ(IdsOf(constants.GetValue(GName("BlendCS"))),
              (std::vector<int32_t>{4310891, 4310892}));
    const auto* last =
        dynamic_cast<const GrValueStringID*>(constants.GetValue(GName("LastBlendCS")));
    // A value that is absent or of another type compares as 0, so the test fails with a message
    // instead of reading through a null pointer.
    EXPECT_EQ(last ? last->GetID() : 0, 4310888);
}

// The default check allows the defined kinds except the two Lab ones, and no missing space, alike
// for groups and luminosity masks. The keys sampled here cover both families.
TEST(GOVCheckBlendingColorSpaceTest, PrototypeAndValidation) {
    GOVCheckBlendingColorSpace check;
    EXPECT_EQ(check.GetID(), 3144);
    EXPECT_EQ(check.GetFlags(), 0x1F000u);
    GString name;
    check.GetName(name);
    EXPECT_EQ(Utf8(name), "Check if blending color space is defined");
    struct Key {
        const char* key;
        bool on;
    };
    const Key keys[] = {{"NotDefined", false},
                        {"DeviceCMYK", true},
                        {"ICCTaggedLab", false},
                        {"LabSpace", false},
                        {"CalibratedRGB", true},
                        {"NotDefined_Luminosity", false},
                        {"ICCTaggedGray_Luminosity", true},
                        {"LabSpace_Luminosity", false}};
    for (const Key& k : keys) {
        const bool* on = GetValueAs<bool>(check.GetSetting(GBuffer(k.key)).Get());
        // The setting comes back as a pointer, so it is checked for null with a fatal assertion
        // before it is read.
        ASSERT_NE(on, nullptr) << k.key;
        EXPECT_EQ(*on, k.on) << k.key;
    }
    GString why;
    EXPECT_TRUE(check.Validate(why));
    // No kind and no missing space allowed for groups.
    for (int32_t type = 0; type < Types::kTypeCount; ++type)
        check.SetSetting(Types::KeyFor(type, GBuffer("")),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // Only the group keys were cleared; the luminosity kinds are still allowed. Unlike the select,
    // the check is already invalid when one of its two families is empty.
    check.LoadSettings();
    EXPECT_FALSE(check.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No color spaces selected");
}

// Compares the fixed file with one pikepdf wrote with the same spaces, in structure and in
// rendering. Page 4 counts 2 groups, its own and that of Fm2, and 2 masks, one of which had no
// space before and is given one.
TEST_F(BlendingFileTest, FixWritesWhatTheExpectedFileHolds) {
    QZV_NEED_TOOLS("qpdf", "pdftoppm");
    const std::string output = Blending("blending-fixed.pdf");
    GOVChangeBlendingColorSpace fix(GOVChangeBlendingColorSpace::kCMYK,
                                    GOVChangeBlendingColorSpace::kGray);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    // Groups: page 1 gets one, pages 2 to 4 and Fm2 are replaced; Fm1 is already DeviceCMYK,
    // Fm3 is not isolated and has none. Luminosity masks: all three; the alpha mask stays.
    EXPECT_EQ(RunOn(fix, FixConfigurations, output),
              (std::vector<std::vector<int>>{{1, 1, 1, 2}, {0, 0, 1, 2}}));
    GrRecordConfiguration* groups = mConfigurations.at(0);
    EXPECT_EQ(groups->GetContext()->GetMessageID(), 4308564);
    const auto* target = dynamic_cast<const GrValueStringID*>(
        groups->GetConstants()->GetValue(GName("RequiredPageBlendCS")));
    EXPECT_EQ(target ? target->GetID() : 0, 4304008);
    EXPECT_EQ(mConfigurations.at(1)->GetContext()->GetMessageID(), 4308566);

    // qpdf also exits with a non-zero code when it only has warnings, so a file that is readable
    // but irregular fails here too.
    Shell("qpdf --check '" + output + "'");
    EXPECT_EQ(Probe(output), Probe(Blending("blending-expected.pdf")));
    const std::string rendered = Render(output);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the raw image bytes of both
    // renderings.
    EXPECT_TRUE(rendered == Render(Blending("blending-expected.pdf")));
}

// Removes the spaces of luminosity masks and leaves groups alone. Page 4 counts 1 mask here and
// not 2, because its second luminosity mask has no space to remove.
TEST_F(BlendingFileTest, RemovingMaskSpacesDropsTheirBackdrops) {
    QZV_NEED_TOOLS("qpdf");
    const std::string output = Blending("blending-removed.pdf");
    GOVChangeBlendingColorSpace fix(GOVChangeBlendingColorSpace::kLeave,
                                    GOVChangeBlendingColorSpace::kRemove);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunOn(fix, FixConfigurations, output),
              (std::vector<std::vector<int>>{{0, 0, 0, 0}, {0, 0, 1, 1}}));
    Shell("qpdf --check '" + output + "'");
    const std::string probe = Probe(output);
    // A backdrop colour is written in the components of the mask group's colour space, so it loses
    // its meaning once that space is gone; the probe must find neither of them.
    EXPECT_NE(probe.find("page3 mask Luminosity none bc none"), std::string::npos) << probe;
    EXPECT_NE(probe.find("page4 mask Luminosity none bc none"), std::string::npos) << probe;
    // Page 2 still has its DeviceRGB group, which confirms in the saved file what the zero group
    // counts say.
    EXPECT_NE(probe.find("page2 DeviceRGB"), std::string::npos) << probe;
}

} // namespace govblendingcolorspacetest
