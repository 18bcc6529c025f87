// The halftone, halftone-phase, halftone-origin and transfer-function checks and fixes over
// files pikepdf wrote, one case per page: what each reports or changes per page, compared with
// what pikepdf reads from the same files where a reader can tell; the fixed files checked by qpdf,
// read back by pikepdf and qpdf and rendered by pdftoppm against the input; the stored records.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckTransfer.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/visitors/conformance/ConformanceFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"
#include "visitors/output/GOVSelectTransfer.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govhalftoneandtransfertest {

using conformancefixture::Entries;
using conformancefixture::EntryOf;
using Counts = std::vector<int>;

class HalftoneAndTransferTest : public conformancefixture::ConformanceTest {
protected:
    // The check's run over the file: its instances per page, and on the document when the
    // document is handed to it as its select visitor decided at the end of the document.
    template <class Check>
    Counts CheckCounts(const Check& check, const std::string& file, int* documentCount = nullptr,
                       int32_t* message = nullptr, bool* violated = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        Check* run = EntryOf<Check>(entries);
        if (!run) {
            ADD_FAILURE() << "no run entry";
            return Counts();
        }
        // The run's own leave of the document reports it.
        if (documentCount)
            *documentCount = DocumentInstances(document, run->GetRecordConfiguration());
        if (message)
            *message = MessageOf(*run);
        if constexpr (std::is_base_of_v<GOPDFXSupport::GOPartialPDFXCheck, Check>) {
            if (violated)
                *violated = run->IsViolated();
        }
        return PageInstances(document, run->GetRecordConfiguration());
    }
};

// halftones.pdf has 17 pages; see make_conformance_fixtures.py.
constexpr int kHalftonePages = 17;

TEST_F(HalftoneAndTransferTest, RemovingTheHalftoneTakesItsVariantOnlyAndRendersTheSame) {
    const struct {
        int32_t variant;
        std::vector<int> changed;
    } cases[] = {
        // The /Default name is no halftone; the soft mask's group (page 14) is not changed.
        {GOVChangeRemoveHT::kAll, {1, 2, 3, 4, 5, 7, 8, 9, 10}},
        {GOVChangeRemoveHT::kTextAndLineArt, {1, 2, 4, 5, 7, 8, 9}},
        {GOVChangeRemoveHT::kImages, {3, 10}},
    };
    // pikepdf finds a halftone in force exactly where the fix of every element changes one.
    EXPECT_EQ(ProbeCounts(Fixture("halftones.pdf"), "HT"), Pages(kHalftonePages, cases[0].changed));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        GOVChangeRemoveHT fix(c.variant);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        Counts counts;
        int document = 0;
        const std::string output = "ht-" + std::to_string(c.variant) + ".pdf";
        const std::string fixed = FixAndSave(fix, "halftones.pdf", output, counts, document);
        EXPECT_EQ(counts, Pages(kHalftonePages, c.changed));
        EXPECT_EQ(document, 0);
        if (c.variant != GOVChangeRemoveHT::kAll)
            continue;
        EXPECT_EQ(ProbeCounts(fixed, "HT"), Counts(kHalftonePages, 0));
        EXPECT_TRUE(RendersAlike(Fixture("halftones.pdf"), fixed));
    }
}

TEST_F(HalftoneAndTransferTest, RemovingThePhaseResetsElementsAndEveryListedDictionary) {
    GOVChangeRemoveHTP fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(ProbeCounts(Fixture("halftones.pdf"), "HTP"), Pages(kHalftonePages, {11, 16}));
    // Four dictionaries hold HTP: two in use, the soft mask's and one listed but unused.
    EXPECT_EQ(QpdfJsonCount(Fixture("halftones.pdf"), "/HTP"), 4);
    Counts counts;
    int document = 0;
    const std::string fixed = FixAndSave(fix, "halftones.pdf", "htp.pdf", counts, document);
    // The element in the soft mask is not counted; the dictionaries count once for the file.
    EXPECT_EQ(counts, Pages(kHalftonePages, {11, 16}));
    EXPECT_EQ(document, 1);
    EXPECT_EQ(QpdfJsonCount(fixed, "/HTP"), 0);
    EXPECT_TRUE(RendersAlike(Fixture("halftones.pdf"), fixed));
    // Without HTP anywhere the end of the document changes nothing.
    GODocument plain(pikepdffixtures::PathOf(Fixture("nogs.pdf")));
    EXPECT_FALSE(GOVChangeRemoveHTP::RemovePhaseEntries(plain.GetPDFDoc()));
}

TEST_F(HalftoneAndTransferTest, SettingTheDefaultOriginTakesPageAndFormContents) {
    const Counts withOrigin = ProbeCounts(Fixture("halftones.pdf"), "HTO");
    EXPECT_EQ(withOrigin, Pages(kHalftonePages, {12, 13, 16}));
    GOVChangeRemoveHalftoneOrigin fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    Counts counts;
    int document = 0;
    const std::string fixed = FixAndSave(fix, "halftones.pdf", "hto.pdf", counts, document);
    EXPECT_EQ(counts, withOrigin);
    EXPECT_EQ(ProbeCounts(fixed, "HTO"), Counts(kHalftonePages, 0));
    EXPECT_TRUE(RendersAlike(Fixture("halftones.pdf"), fixed));
}

TEST_F(HalftoneAndTransferTest, ThePhaseCheckReportsElementsAndTheDocumentOnce) {
    GOVCheckHalftonePhase check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    int document = 0;
    int32_t message = 0;
    bool violated = false;
    EXPECT_EQ(CheckCounts(check, "halftones.pdf", &document, &message, &violated),
              Pages(kHalftonePages, {11, 16}));
    EXPECT_EQ(document, 1);
    EXPECT_EQ(message, 4308458);
    EXPECT_TRUE(violated);
    // Nothing to report: no phase set, no dictionary with HTP.
    document = -1;
    EXPECT_EQ(CheckCounts(check, "transfer.pdf", &document), Counts(8, 0));
    EXPECT_EQ(document, 0);
}

// In a run list the select's answers at the document's visit and at its leave meet in one
// AND: the check reports the document there as well, and only where the page tree holds HTP.
TEST_F(HalftoneAndTransferTest, ThePhaseCheckInARunListReportsTheDocumentOnce) {
    const struct {
        const char* file;
        std::vector<int> pages;
        int pageCount;
        int document;
    } cases[] = {
        {"halftones.pdf", {11, 16}, kHalftonePages, 1},
        {"transfer.pdf", {}, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckHalftonePhase check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        runlistfixture::RunOverPages(entries, document);
        int checks = 0;
        for (const auto& entry : entries) {
            if (entry->GetID() != GOVCheckHalftonePhase::kVisitorID ||
                !entry->GetRecordConfiguration())
                continue;
            ++checks;
            EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
                      Pages(c.pageCount, c.pages));
            EXPECT_EQ(DocumentInstances(document, entry->GetRecordConfiguration()), c.document);
        }
        EXPECT_EQ(checks, 1);
    }
}

TEST_F(HalftoneAndTransferTest, ThePDFXHalftoneCheckReportsWhatTheRuleForbids) {
    GOVCheckPDFXHalftone check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    int32_t message = 0;
    bool violated = false;
    // Types 6, 10 and 16, a named type 1 and a type 5 with a spot component lacking its
    // transfer function; never the soft mask's type 6 (page 14).
    EXPECT_EQ(CheckCounts(check, "halftones.pdf", nullptr, &message, &violated),
              Pages(kHalftonePages, {3, 4, 5, 7, 8}));
    EXPECT_EQ(message, 4309931);
    EXPECT_TRUE(violated);
}

TEST_F(HalftoneAndTransferTest, TheTransferCheckReportsItsVariantAndTheDocumentWhenNothingElse) {
    struct Case {
        int32_t variant;
        const char* file;
        std::vector<int> pages;
        int pageCount;
        int document;
        int32_t message;
    };
    // transfer.pdf: TR on pages 1 and 6 (image), /Identity on 2 (text), TR2 on 3 (inline image)
    // and four functions on 5 (shading); TR2 /Default on 4 and TR /Default on 7 set none.
    const Case cases[] = {
        {GOVCheckTransfer::kCustom, "transfer.pdf", {1, 2, 3, 5, 6}, 8, 0, 4301132},
        {GOVCheckTransfer::kTextAndLineArt, "transfer.pdf", {1, 2}, 8, 0, 4301098},
        {GOVCheckTransfer::kImages, "transfer.pdf", {3, 6}, 8, 0, 4301098},
        {GOVCheckTransfer::kAllTransfers, "transfer.pdf", {1, 2, 3, 5, 6}, 8, 0, 4309955},
        {GOVCheckTransfer::kNonDefaultTransfers, "transfer.pdf", {1, 2, 3, 5, 6}, 8, 0, 4309956},
        // Only a listed dictionary: reported once, on the document.
        {GOVCheckTransfer::kAllTransfers, "unusedtr.pdf", {}, 1, 1, 4309955},
        {GOVCheckTransfer::kNonDefaultTransfers, "unusedtr.pdf", {}, 1, 1, 4309956},
        {GOVCheckTransfer::kCustom, "unusedtr.pdf", {}, 1, 0, 4301132},
        // TR2 /Default is no custom function, but still a transfer entry.
        {GOVCheckTransfer::kAllTransfers, "unusedtr2.pdf", {}, 1, 1, 4309955},
        {GOVCheckTransfer::kNonDefaultTransfers, "unusedtr2.pdf", {}, 1, 0, 4309956},
        {GOVCheckTransfer::kAllTransfers, "nogs.pdf", {}, 1, 0, 4309955},
    };
    // pikepdf sees TR or TR2 in force where the first variant reports.
    Counts probed = ProbeCounts(Fixture("transfer.pdf"), "TR");
    const Counts probedTR2 = ProbeCounts(Fixture("transfer.pdf"), "TR2");
    ASSERT_EQ(probed.size(), probedTR2.size());
    for (size_t i = 0; i < probed.size(); ++i)
        probed[i] += probedTR2[i];
    EXPECT_EQ(probed, Pages(8, cases[0].pages));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.variant));
        GOVCheckTransfer check(c.variant);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        int document = -1;
        int32_t message = 0;
        bool violated = false;
        EXPECT_EQ(CheckCounts(check, c.file, &document, &message, &violated),
                  Pages(c.pageCount, c.pages));
        EXPECT_EQ(document, c.document);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(violated, !c.pages.empty() || c.document > 0);
    }
}

TEST_F(HalftoneAndTransferTest, TheOriginCheckReportsByMethodPredicateAndPoint) {
    struct Case {
        const char* name;
        int32_t method;
        int32_t predicate;
        double x;
        double y;
        std::vector<int> pages;
        int32_t message;
    };
    // Origins: (10, 20) on page 12, (5, 5) in a form placed at (50, 50) on page 13, (30, 40) on
    // page 16; every other page's elements have none.
    std::vector<int> without;
    for (int page = 0; page < kHalftonePages; ++page)
        if (page != 12 && page != 13 && page != 16)
            without.push_back(page);
    const Case cases[] = {
        {"with", 0, 0, 0, 0, {12, 13, 16}, 4313301},
        {"equal", 2, 1, 30, 40, {16}, 4313302},
        {"differs", 2, 0, 30, 40, {12, 13}, 4313302},
        {"form mapped", 2, 1, 55, 55, {13}, 4313302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckHalftoneOrigin check(c.method);
        check.SetSetting(GBuffer("Predicate"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.predicate)));
        check.SetSetting(GBuffer("HTOX"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(c.x)));
        check.SetSetting(GBuffer("HTOY"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(c.y)));
        check.LoadSettings();
        check.SetSeverity(GrDefaultLogging::kWarning);
        int32_t message = 0;
        EXPECT_EQ(CheckCounts(check, "halftones.pdf", nullptr, &message),
                  Pages(kHalftonePages, c.pages));
        EXPECT_EQ(message, c.message);
    }
    // Without an origin: the soft-mask page has two elements, the others one each.
    GOVCheckHalftoneOrigin none(GOVCheckHalftoneOrigin::kHasNoOrigin);
    none.SetSeverity(GrDefaultLogging::kWarning);
    int32_t message = 0;
    Counts expected = Pages(kHalftonePages, without);
    expected.at(14) = 2;
    EXPECT_EQ(CheckCounts(none, "halftones.pdf", nullptr, &message), expected);
    EXPECT_EQ(message, 4313300);
}

TEST_F(HalftoneAndTransferTest, TheOriginCheckExpandsWithOneMoreDuplicateInTheFormMode) {
    const struct {
        int32_t method;
        int32_t system;
        std::vector<int32_t> codes;
    } cases[] = {
        {0, 0, {8, -1, 4, -2, 7}},
        {2, 0, {8, -1, 4, -2, 7}},
        // The select's own expansion adds its roll and removal after it.
        {2, 1, {8, 8, -1, -3, 7, 4, -2, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system * 10 + c.method);
        GOVCheckHalftoneOrigin check(c.method);
        check.SetSetting(GBuffer("CoordinateSystem"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.system)));
        check.LoadSettings();
        GTable<GOVisitorBase*> list;
        check.ExpandInto(list);
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            std::unique_ptr<GOVisitorBase> entry(list[i]);
            if (auto* op = dynamic_cast<GOVSelectOperator*>(entry.get()))
                codes.push_back(op->GetCode());
            else if (dynamic_cast<GOVSelectHalftoneOrigin*>(entry.get()))
                codes.push_back(-1);
            else if (dynamic_cast<GOVCheckHalftoneOrigin*>(entry.get()))
                codes.push_back(-2);
            else
                codes.push_back(-3);
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(HalftoneAndTransferTest, GroupRecordsNameTheirObjectType) {
    const struct {
        int32_t id;
        int32_t message;
        int32_t objectType;
    } cases[] = {
        {1025, 4301135, -1}, {1026, 4301104, 4309550}, {1027, 4301104, 4309404},
        {1168, 4301132, -1}, {1169, 4301098, 4309550}, {1170, 4301098, 4309404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<GOVisitorBase> visitor;
        if (c.id < 1100)
            visitor.reset(new GOVChangeRemoveHT(c.id - GOVChangeRemoveHT::kAllID));
        else
            visitor.reset(new GOVCheckTransfer(c.id - GOVCheckTransfer::kCustomID));
        ASSERT_EQ(visitor->GetID(), c.id);
        visitor->SetSeverity(GrDefaultLogging::kWarning);
        visitor->PrepareRun();
        visitor->PrepareRecordConfiguration();
        EXPECT_EQ(MessageOf(*visitor), c.message);
        const auto* type = dynamic_cast<const GrValueStringID*>(
            visitor->GetRecordConfiguration()->GetConstants()->GetValue(GName("ObjectType")));
        EXPECT_EQ(type ? type->GetID() : -1, c.objectType);
    }
}

TEST_F(HalftoneAndTransferTest, TheComparingOriginCheckNamesItsComparatorPointAndSpace) {
    const struct {
        int32_t predicate;
        int32_t system;
        int32_t comparator;
        int32_t space;
    } cases[] = {{0, 0, GrValueComparator::kNotEqual, 4313315},
                 {1, 1, GrValueComparator::kEqual, 4313316}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.predicate * 10 + c.system);
        GOVCheckHalftoneOrigin check(GOVCheckHalftoneOrigin::kComparesOrigin);
        for (const auto& setting : {std::make_pair("Predicate", c.predicate),
                                    std::make_pair("CoordinateSystem", c.system)})
            check.SetSetting(
                GBuffer(setting.first),
                GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(setting.second)));
        check.SetSetting(GBuffer("HTOX"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(12.5)));
        check.LoadSettings();
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        EXPECT_EQ(MessageOf(check), 4313302);
        const GrRecordConstants* constants = check.GetRecordConfiguration()->GetConstants();
        const auto* comparator =
            dynamic_cast<const GrValueComparator*>(constants->GetValue(GName("Comparator")));
        ASSERT_NE(comparator, nullptr);
        EXPECT_EQ(comparator->GetCode(), c.comparator);
        const auto* space =
            dynamic_cast<const GrValueStringID*>(constants->GetValue(GName("CoordinateSystem")));
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetID(), c.space);
        const auto* x =
            dynamic_cast<const GrValueWithUnit*>(constants->GetValue(GName("ReferenceX")));
        ASSERT_NE(x, nullptr);
        const auto* number = dynamic_cast<const GrValueNumber*>(x->GetInner());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetValue(), 12.5);
        EXPECT_NE(constants->GetValue(GName("ReferenceY")), nullptr);
    }
}

class HalftoneAndTransferRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeInMemoryDocument()); }
    void TearDown() override { mDoc.Close(); }
    GOTaggedRecord NewRecord() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }
    GADoc mDoc;
};

TEST_F(HalftoneAndTransferRecordsTest, TheOriginCheckStoresItsMembersAndRebuildsItsSelect) {
    GOVCheckHalftoneOrigin written(GOVCheckHalftoneOrigin::kComparesOrigin);
    written.SetSetting(GBuffer("Predicate"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    written.SetSetting(GBuffer("HTOX"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    written.SetSetting(GBuffer("HTOY"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(4)));
    written.SetSetting(GBuffer("CoordinateSystem"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    written.LoadSettings();
    const GOTaggedRecord record = NewRecord();
    written.WriteHeader(record);
    written.WriteSettings(record);
    GOVCheckHalftoneOrigin read(GOVCheckHalftoneOrigin::kHasOrigin);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetLogMethod(), 2);
    EXPECT_EQ(read.GetPredicate(), 1);
    EXPECT_EQ(read.GetX(), 3);
    EXPECT_EQ(read.GetY(), 4);
    EXPECT_EQ(read.GetCoordinateSystem(), 1);
    const auto* select = dynamic_cast<const GOVSelectHalftoneOrigin*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->ConsumesSelection(), 1);
    // Without tag 4 the point stays; absent longs read as 0.
    const GOTaggedRecord empty = NewRecord();
    ASSERT_TRUE(read.ReadSettings(empty));
    EXPECT_EQ(read.GetLogMethod(), 0);
    EXPECT_EQ(read.GetX(), 3);
    EXPECT_EQ(read.GetY(), 4);
    GOVCheckHalftoneOrigin fresh(GOVCheckHalftoneOrigin::kHasOrigin);
    ASSERT_TRUE(fresh.ReadSettings(empty));
    EXPECT_EQ(fresh.GetX(), 0);
    EXPECT_EQ(fresh.GetY(), 0);
}

TEST_F(HalftoneAndTransferRecordsTest, TheOriginCheckRefusesAMistypedSettingAfterTakingTheOthers) {
    GOVCheckHalftoneOrigin check(GOVCheckHalftoneOrigin::kHasOrigin);
    check.SetSetting(GBuffer("LogMethod"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.SetSetting(GBuffer("HTOY"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(9)));
    check.SetSetting(GBuffer("HTOX"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    try {
        check.LoadSettings();
        ADD_FAILURE() << "a long HTOX was taken";
    } catch (const GException& error) {
        EXPECT_EQ(error.GetErrorId(), GOVCheckHalftoneOrigin::kBadSettings);
    }
    // Read in the order LogMethod, Predicate, HTOY, HTOX: the first three were taken.
    EXPECT_EQ(check.GetLogMethod(), 1);
    EXPECT_EQ(check.GetY(), 9);
    EXPECT_EQ(check.GetX(), 0);
    // The select stays the one built before.
    const auto* select = dynamic_cast<const GOVSelectHalftoneOrigin*>(check.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
}

TEST_F(HalftoneAndTransferRecordsTest, VariantsFollowTheIdTheHeaderRead) {
    const struct {
        int32_t id;
        int32_t htVariant;
        int32_t transferVariant;
    } cases[] = {
        {1025, 0, 0},  {1026, 1, 0},  {1027, 2, 0},  {1168, -1, 0},
        {1169, -1, 1}, {1170, -1, 2}, {4329, -1, 3}, {4415, -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const GOTaggedRecord record = NewRecord();
        record.WriteLong(GOTaggedRecord::kTagID, c.id);
        GOVChangeRemoveHT fix(GOVChangeRemoveHT::kImages);
        ASSERT_TRUE(fix.ReadHeader(record));
        EXPECT_EQ(fix.GetVariant(), c.htVariant < 0 ? GOVChangeRemoveHT::kImages : c.htVariant);
        GOVCheckTransfer check(GOVCheckTransfer::kImages);
        ASSERT_TRUE(check.ReadHeader(record));
        EXPECT_EQ(check.GetVariant(), c.transferVariant);
        const auto* select = dynamic_cast<const GOVSelectTransfer*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetPurpose(), c.transferVariant);
    }
}

} // namespace govhalftoneandtransfertest
