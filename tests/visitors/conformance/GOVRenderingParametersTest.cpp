// The black-point compensation, rendering-intent, overprint-mode and blend-mode checks and the
// black-point compensation removal over files pikepdf wrote, one case per page: what each
// reports per page, with its messages and report values; the removal's file checked by qpdf,
// read back by pikepdf and rendered by pdftoppm against the input; the stored records with their
// version lists.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVRemoveBlackPointCompensation.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/conformance/ConformanceFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"
#include "visitors/output/GOVSelectOPM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govrenderingparameterstest {

using conformancefixture::Entries;
using conformancefixture::EntryOf;
using Counts = std::vector<int>;

// What one check's run over a file left: instances per page, the message, the string ids filed
// under a report key, the string id of a constant, and the shared violation mark.
struct Outcome {
    Counts pages;
    // Stays -1 when no run entry is found; a check whose operator is unknown also gives -1.
    int32_t message = -1;
    // A set, so an id reported on several pages is kept once and the order of the findings does
    // not matter.
    std::set<int32_t> values;
    // Stays -1 when no key is asked for, or when the constant is absent or is no string id.
    int32_t constant = -1;
    bool violated = false;
};

class RenderingParametersTest : public conformancefixture::ConformanceTest {
protected:
    template <class Check>
    Outcome RunCheck(const Check& check, const std::string& file, const char* valueKey = nullptr,
                     const char* constantKey = nullptr) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        // The check is expanded as it stands, so a test must have loaded its settings and set its
        // severity before calling RunCheck.
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        Check* run = EntryOf<Check>(entries);
        // The function returns a value, which rules out ASSERT macros; the failure is recorded and
        // an empty outcome returned, so the caller's comparisons run without a null pointer.
        if (!run) {
            ADD_FAILURE() << "no run entry";
            return outcome;
        }
        outcome.pages = PageInstances(document, run->GetRecordConfiguration());
        outcome.message = MessageOf(*run);
        outcome.violated = run->IsViolated();
        // Values filed under the key that are no string ids are passed over instead of failing the
        // test.
        if (valueKey)
            for (const GrValueRef& value :
                 Values(document, run->GetRecordConfiguration(), valueKey))
                if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                    outcome.values.insert(id->GetID());
        // The constants are reached through the configuration, so it is tested for null first.
        if (constantKey && run->GetRecordConfiguration())
            if (const auto* id = dynamic_cast<const GrValueStringID*>(
                    run->GetRecordConfiguration()->GetConstants()->GetValue(GName(constantKey))))
                outcome.constant = id->GetID();
        return outcome;
    }
};

// rendering.pdf has 10 pages; see make_conformance_fixtures.py.
constexpr int kRenderingPages = 10;

TEST_F(RenderingParametersTest, TheBlackPointCheckReportsAnySettingOrADifferentOne) {
    const struct {
        bool any;
        GTriState use;
        // Zero-based page numbers; Pages turns them into one count per page, 1 where listed and 0
        // elsewhere.
        std::vector<int> pages;
        int32_t message;
    } cases[] = {
        {true, kTriStateAsk, {1, 2, 3}, 4313400},
        // /Default and no setting both read as the default state.
        {false, kTriStateAsk, {1, 2}, 4313403},
        {false, kTriStateNo, {0, 1, 3, 4, 5, 6, 7, 8, 9}, 4313402},
        {false, kTriStateYes, {0, 2, 3, 4, 5, 6, 7, 8, 9}, 4313401},
    };
    // pikepdf sees UseBlackPtComp in force where the first case reports.
    EXPECT_EQ(ProbeCounts(Fixture("rendering.pdf"), "UseBlackPtComp"),
              Pages(kRenderingPages, cases[0].pages));
    // The lists fit together: pages 1, 2 and 3 have a setting. Wanting "no" reports all but page
    // 2, so that page turns compensation off; wanting "yes" reports all but page 1, which turns it
    // on. Page 3 holds /Default, so wanting the default state passes it although "any setting"
    // reports it.
    for (const auto& c : cases) {
        // The two cases with kTriStateAsk differ only in the flag, so 10 is added to tell their
        // traces apart.
        SCOPED_TRACE(int(c.use) + (c.any ? 10 : 0));
        GOVCheckBlackPointCompensation check;
        check.SetSetting(GBuffer("AnyBlackPointCompensation"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.any)));
        check.SetSetting(GBuffer("UseBlackPointCompensation"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(c.use)));
        // The settings are given by name and take effect on loading, which must come before
        // RunCheck expands the check for the run.
        check.LoadSettings();
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        const Outcome outcome = RunCheck(check, "rendering.pdf");
        EXPECT_EQ(outcome.pages, Pages(kRenderingPages, c.pages));
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(outcome.violated);
    }
}

TEST_F(RenderingParametersTest, RemovingBlackPointCompensationCountsEachSettingAndRendersTheSame) {
    GOVRemoveBlackPointCompensation fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    Counts counts;
    int document = 0;
    const std::string fixed = FixAndSave(fix, "rendering.pdf", "bpc.pdf", counts, document);
    // Page 3 counts too: its /Default is a setting to remove, although it reads the same as having
    // none.
    EXPECT_EQ(counts, Pages(kRenderingPages, {1, 2, 3}));
    EXPECT_EQ(ProbeCounts(fixed, "UseBlackPtComp"), Counts(kRenderingPages, 0));
    // Rendering is compared with the input because the removal must leave the look of the pages as
    // it was.
    EXPECT_TRUE(RendersAlike(Fixture("rendering.pdf"), fixed));
}

TEST_F(RenderingParametersTest, TheIntentCheckReportsByOperatorAndPurposeWithTheActualIntent) {
    struct Case {
        // As the cases show, 6969 reports an intent other than the wanted one, 6970 the wanted one
        // itself, 6971 a missing intent, 6972 a present one and 6973 a name outside the standard
        // four. 7000 is no known operator and reports nothing.
        int32_t checkOperator;
        const char* intent;
        // A mask of the kinds of object looked at: 0x800 paths, 0x4000 text, 0x8000 images. The
        // case with 0x4800 joins paths and text, so the image on page 7 is left out.
        int32_t purpose;
        std::vector<int> pages;
        int32_t message;
        // Ids of the intents found, empty for the operators that do not show them. 4300503 is
        // absolute colorimetric and 4300505 perceptual, the same ids that appear as the required
        // intent in the first two cases.
        std::set<int32_t> actual;
        // Expected only with 6969, the operator that demands a certain intent; -1 means the
        // constant is absent.
        int32_t required;
    };
    // Pages 0-3 paths without intent, 4 text without, 5 text /Saturation, 6 text /Perceptual,
    // 7 image /Perceptual, 8 path /Foo, 9 text with the ri operator /AbsoluteColorimetric.
    const Case cases[] = {
        {6969, "Perceptual", 0x4000, {4, 5, 9}, 4309760, {}, 4300505},
        {6969, "AbsoluteColorimetric", 0x8000, {7}, 4309762, {}, 4300503},
        {6970, "Perceptual", 0x4000, {6}, 4309764, {4300505}, -1},
        {6971, "Perceptual", 0x4FFC00, {0, 1, 2, 3, 4}, 4308455, {}, -1},
        {6971, "Perceptual", 0x800, {0, 1, 2, 3}, 4309769, {}, -1},
        {6972, "Perceptual", 0x8000, {7}, 4309766, {4300505}, -1},
        {6973, "Perceptual", 0x4FFC00, {8}, 4308454, {4302044}, -1},
        // No intent reads as absolute colorimetric.
        {6974,
         "Perceptual",
         0x4800,
         {0, 1, 2, 3, 4, 5, 6, 9},
         4309767,
         {4300503, 4300505, 4300506},
         -1},
        {7000, "Perceptual", 0x4FFC00, Counts(), -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.checkOperator) + " " + std::to_string(c.purpose));
        GOVCheckRenderingIntent check(c.purpose, GBuffer(c.intent), c.checkOperator);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        const auto* select =
            dynamic_cast<const GOVSelectByRenderingIntent*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        // The selection has comparison codes of its own; PartnerOf maps the check's operator to
        // the one that picks the objects to report.
        EXPECT_EQ(select->GetComparator(), GOVCheckRenderingIntent::PartnerOf(c.checkOperator));
        const Outcome outcome =
            RunCheck(check, "rendering.pdf", "ActualRenderingIntent", "RequiredRenderingIntent");
        EXPECT_EQ(outcome.pages, Pages(kRenderingPages, c.pages));
        // The message depends on the purpose as well as the operator: 6971 gives 4308455 for the
        // widest mask but 4309769 for paths alone.
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.values, c.actual);
        EXPECT_EQ(outcome.constant, c.required);
        EXPECT_EQ(outcome.violated, !c.pages.empty());
    }
}

TEST_F(RenderingParametersTest, TheOverprintModeCheckReportsOverprintingObjectsOfTheOtherMode) {
    const struct {
        bool fill;
        bool stroke;
        // The mode the document is meant to use. The check reports objects that overprint with the
        // other one, so 0 finds the OPM 1 pages and 1 finds page 5.
        int32_t mode;
        std::vector<int> pages;
        int32_t modeText;
    } cases[] = {
        // Pages: 0 fill overprinted (OPM 1), 1 stroke overprinted, 2 filled and stroked with
        // only the stroke overprinted, 3 image, 4 shading, 5 fill overprinted with OPM 0, 6 OPM 1
        // without overprint.
        {true, true, 0, {0, 1, 2, 3, 4}, 4310346},
        {false, true, 0, {1, 2, 3, 4}, 4310346},
        {true, false, 0, {0, 3, 4}, 4310346},
        {true, true, 1, {5}, 4310347},
    };
    // Page 2 overprints only its stroke, so it drops out when strokes are not checked. Image and
    // shading, pages 3 and 4, stay whichever side is chosen. Page 6 is in no list, since its OPM
    // has no effect without overprint.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fill) * 100 + int(c.stroke) * 10 + c.mode);
        GOVCheckOverprintMode check(c.fill, c.stroke, c.mode);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        const Outcome outcome = RunCheck(check, "overprint.pdf", nullptr, "OPMState");
        EXPECT_EQ(outcome.pages, Pages(7, c.pages));
        EXPECT_EQ(outcome.message, 4310345);
        EXPECT_EQ(outcome.constant, c.modeText);
        EXPECT_TRUE(outcome.violated);
    }
}

TEST_F(RenderingParametersTest, OverprintModeAndIntentFindingsAgreeWithMutoolTrace) {
    QZV_NEED_TOOLS("mutool");
    // Per page, whether mutool traces an overprinting operation of the other mode: fills and
    // strokes as the check looks at them; -1 where mutool gives no overprint state.
    const auto traced = MutoolOperations(Fixture("overprint.pdf"));
    const struct {
        bool fill;
        bool stroke;
        int32_t mode;
    } cases[] = {{true, true, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fill) * 100 + int(c.stroke) * 10 + c.mode);
        Counts expected;
        for (const auto& page : traced) {
            // Starts as unknown. The first operation carrying an overprint state raises it to 0 or
            // 1, and a page without such an operation stays at -1.
            int found = -1;
            for (const auto& operation : page) {
                const auto op = operation.attributes.find("op");
                if (op == operation.attributes.end())
                    continue;
                // Images and shadings count whichever sides the check looks at.
                const bool image = operation.tag == "fill_image" || operation.tag == "fill_shade";
                // rfind with position 0 tests for a prefix, so fill_path and fill_text follow the
                // fill flag; a tag with other beginnings follows the stroke flag.
                const bool side =
                    image || (operation.tag.rfind("fill", 0) == 0 ? c.fill : c.stroke);
                const bool other = operation.attributes.at("opm") != std::to_string(c.mode);
                // The conditional covers the whole conjunction: 1 needs the right side, overprint
                // switched on and the other mode together. max keeps a 1 once found, whatever
                // later operations on the page show.
                found = std::max(found, side && op->second == "1" && other ? 1 : 0);
            }
            expected.push_back(found);
        }
        GOVCheckOverprintMode check(c.fill, c.stroke, c.mode);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Counts reported = RunCheck(check, "overprint.pdf").pages;
        // The loop below indexes both vectors with one counter, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(reported.size(), expected.size());
        // Where mutool gave no state, the check's count is overwritten with -1 as well, so the
        // comparison bears only on pages both can judge.
        for (size_t page = 0; page < expected.size(); ++page)
            if (expected[page] < 0)
                reported[page] = -1;
        EXPECT_EQ(reported, expected);
    }
    // mutool's intent 0 is perceptual: the text and the image that set it.
    Counts perceptual;
    for (const auto& page : MutoolOperations(Fixture("rendering.pdf"))) {
        int found = 0;
        for (const auto& operation : page)
            if ((operation.tag == "fill_text" || operation.tag == "fill_image") &&
                operation.attributes.count("ri") && operation.attributes.at("ri") == "0")
                found = 1;
        perceptual.push_back(found);
    }
    GOVCheckRenderingIntent check(GOVCheckRenderingIntent::kText | GOVCheckRenderingIntent::kImages,
                                  GBuffer("Perceptual"), GOVCheckRenderingIntent::kEquals);
    check.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(RunCheck(check, "rendering.pdf").pages, perceptual);
    // Agreement alone would also hold if both sides found nothing, so the pages are pinned: text
    // on 6 and the image on 7.
    EXPECT_EQ(perceptual, Pages(kRenderingPages, {6, 7}));
}

TEST_F(RenderingParametersTest, TheOverprintModeCheckSelectsByItsLoadedSettings) {
    GOVCheckOverprintMode check(true, true, 0);
    check.SetSetting(GBuffer("CheckFill"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.LoadSettings();
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    // The constructor asked for both sides, which would add page 0, whose fill alone is
    // overprinted. Its absence shows that the loaded setting reached the selection.
    EXPECT_EQ(RunCheck(check, "overprint.pdf").pages, Pages(7, {1, 2, 3, 4}));
}

TEST_F(RenderingParametersTest, TheBlendModeCheckReportsNamesOutsideTheStandardOnes) {
    GOVCheckBlendModes check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    // pikepdf sees a blend mode on every page but the first.
    EXPECT_EQ(ProbeCounts(Fixture("blend.pdf"), "BM"), Counts({0, 1, 1, 1, 1, 1, 1}));
    const Outcome outcome = RunCheck(check, "blend.pdf");
    // /Hue, /Normal, /Luminosity and /HardLight are standard; [/Foo /Normal] and /Lighter not.
    EXPECT_EQ(outcome.pages, Pages(7, {2, 6}));
    EXPECT_EQ(outcome.message, 4310195);
    EXPECT_TRUE(outcome.violated);
}

class RenderingParametersRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(RenderingParametersRecordsTest, TheIntentCheckStoresTheVersionOlderReadersTake) {
    const struct {
        int32_t checkOperator;
        const char* intent;
        std::vector<int32_t> versions;
        // The number stored for the intent: 696 absolute colorimetric, 697 relative colorimetric,
        // 698 perceptual, 699 saturation. An empty name is stored as 696, and a name outside the
        // four as -1.
        int32_t code;
    } cases[] = {
        {6969, "Perceptual", {2}, 698}, {6971, "Saturation", {2}, 699},
        {6972, "", {2}, 696},           {6973, "RelativeColorimetric", {3}, 697},
        {6974, "Foo", {3}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkOperator);
        GOVCheckRenderingIntent written(0x800, GBuffer(c.intent), c.checkOperator);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        int32_t code = 0;
        ASSERT_TRUE(record.ReadLong(GOVCheckRenderingIntent::kIntentTag, code));
        EXPECT_EQ(code, c.code);
        // The reader's purpose and operator differ from what each case stores, so finding the
        // stored ones afterwards shows they were read.
        GOVCheckRenderingIntent read(0x8000, GBuffer("Saturation"), 6970);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOperator(), c.checkOperator);
        EXPECT_EQ(read.GetPurpose(), 0x800);
        // A code outside the four reads as no intent; none reads as absolute colorimetric.
        EXPECT_TRUE(read.GetRenderingIntent() == GBuffer(c.code == -1    ? ""
                                                         : c.code == 696 ? "AbsoluteColorimetric"
                                                                         : c.intent));
        const auto* select =
            dynamic_cast<const GOVSelectByRenderingIntent*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->GetWantedIntent() == read.GetRenderingIntent());
        EXPECT_EQ(select->GetComparator(), GOVCheckRenderingIntent::PartnerOf(c.checkOperator));
    }
}

TEST_F(RenderingParametersRecordsTest, OldIntentRecordsHoldOnlyTheCode) {
    const struct {
        std::vector<int32_t> versions;
        bool writeCode;
        int32_t code;
        const char* expected;
    } cases[] = {
        {{1}, true, 698, "Perceptual"},
        {{0}, true, 699, "Saturation"},
        {{1}, false, 0, "RelativeColorimetric"},
        {{7}, true, 698, "RelativeColorimetric"},
    };
    for (const auto& c : cases) {
        // Version and code are put into one number, so version 1 with code 698 is traced as 1698.
        SCOPED_TRACE(c.versions[0] * 1000 + c.code);
        const GOTaggedRecord record = NewRecord();
        GTable<int32_t> versions;
        for (int32_t version : c.versions)
            versions.Append(version);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        // In these old records the operator tag holds the intent code. It is left out in one case
        // to show what an absent code reads as.
        if (c.writeCode)
            record.WriteLong(GOVCheckRenderingIntent::kOperatorTag, c.code);
        GOVCheckRenderingIntent read(0x4000, GBuffer("Saturation"), 6972);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOperator(), 6972);
        EXPECT_EQ(read.GetPurpose(), 0x4000);
        // Versions 0 and 1 take the intent from the code. Without a code, or with version 7, whose
        // 698 is not used, the intent becomes RelativeColorimetric and not the reader's earlier
        // Saturation. Operator and purpose keep the values from the constructor.
        EXPECT_TRUE(read.GetRenderingIntent() == GBuffer(c.expected));
    }
}

TEST_F(RenderingParametersRecordsTest, SettingsChangeWhatIsStoredAndTheSelectReadBack) {
    GOVCheckRenderingIntent check(0x8000, GBuffer("AbsoluteColorimetric"), 6969);
    check.SetSetting(
        GBuffer("RenderingIntent"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("Saturation"))));
    // A value of another type is left alone.
    check.SetSetting(GBuffer("Purpose"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(2048)));
    check.LoadSettings();
    // The double 2048 equals 0x800, the mask for paths; had it been converted, the purpose would
    // have changed from images.
    EXPECT_EQ(check.GetPurpose(), 0x8000);
    const auto* loaded = dynamic_cast<const GOVSelectByRenderingIntent*>(check.GetSelectVisitor());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GetWantedIntent() == GBuffer("Saturation"));
    const GOTaggedRecord record = NewRecord();
    check.WriteHeader(record);
    check.WriteSettings(record);
    int32_t code = 0;
    ASSERT_TRUE(record.ReadLong(GOVCheckRenderingIntent::kIntentTag, code));
    // The name set through the settings is what gets stored, as its code 699, and not the
    // constructor's AbsoluteColorimetric, which would be 696.
    EXPECT_EQ(code, 699);
    GOVCheckRenderingIntent read(0x8000, GBuffer("AbsoluteColorimetric"), 6969);
    ASSERT_TRUE(read.ReadSettings(record));
    const auto* select = dynamic_cast<const GOVSelectByRenderingIntent*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->GetWantedIntent() == GBuffer("Saturation"));
}

TEST_F(RenderingParametersRecordsTest, OverprintModeAndBlackPointRecordsReadBack) {
    const struct {
        bool fill;
        bool stroke;
        std::vector<int32_t> versions;
    } cases[] = {{true, true, {1}}, {false, true, {2}}, {true, false, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fill) * 10 + int(c.stroke));
        GOVCheckOverprintMode written(c.fill, c.stroke, 1);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        // Checking both sides is stored as version 1; leaving one out needs version 2, where the
        // flags count. Both flags are overwritten with false here, yet the reader must still come
        // back with true for each.
        if (c.versions[0] == 1) {
            // Version 1 checks both sides whatever the other tags say.
            record.WriteBool(GOVCheckOverprintMode::kCheckFillTag, false);
            record.WriteBool(GOVCheckOverprintMode::kCheckStrokeTag, false);
        }
        // The reader starts with mode 0 while the record holds 1, so the mode checked below must
        // come from the record.
        GOVCheckOverprintMode read(true, true, 0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOPMState(), 1);
        EXPECT_EQ(read.GetCheckFill(), c.fill);
        EXPECT_EQ(read.GetCheckStroke(), c.stroke);
        ASSERT_NE(dynamic_cast<const GOVSelectOPM*>(read.GetSelectVisitor()), nullptr);
    }
    GOVCheckBlackPointCompensation written;
    written.SetAny(false);
    written.SetUse(kTriStateYes);
    const GOTaggedRecord record = NewRecord();
    written.WriteSettings(record);
    GOVCheckBlackPointCompensation read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetAny());
    EXPECT_EQ(read.GetUse(), kTriStateYes);
    // Absent tags read as false and 0.
    ASSERT_TRUE(read.ReadSettings(NewRecord()));
    EXPECT_FALSE(read.GetAny());
    EXPECT_EQ(read.GetUse(), kTriStateNo);
}

} // namespace govrenderingparameterstest
