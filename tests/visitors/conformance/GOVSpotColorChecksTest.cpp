// The spot-colour ambiguity check and the DeviceN printing-order check over files pikepdf wrote:
// the groups of names each record gets at the end of the document, the shared PDF/X mark, the
// printing-order findings per object and per document, and the stored records of the ambiguity
// check with its version lists and the id that follows its settings.
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "tests/visitors/conformance/DeviceNCheckFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govspotcolorcheckstest {

using Names = std::vector<std::vector<std::string>>;

// The tables filed under "SpotColorName", each as its texts.
Names TablesOf(const std::vector<GrValueRef>& values) {
    Names tables;
    for (const GrValueRef& value : values) {
        const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
        if (!table)
            continue;
        std::vector<std::string> names;
        for (int32_t i = 0; i < table->GetCount(); ++i)
            if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                names.emplace_back(bytes->GetBytes().Data(), size_t(bytes->GetBytes().Length()));
        tables.push_back(names);
    }
    return tables;
}

class SpotColorChecksTest : public devicencheckfixture::DeviceNCheckTest {
protected:
    // What the records A1, A2, B and C got at the end of the document: instances and tables.
    struct Groups {
        int instances[4] = {0, 0, 0, 0};
        Names tables[4];
    };
    Groups Evaluate(const GOVCheckSpotAmbiguity& check, const char* file, bool& violated) {
        Groups groups;
        GOVCheckSpotAmbiguity* run = RunCheck(check, file);
        if (!run)
            return groups;
        GrRecordConfiguration* records[] = {
            run->GetOneNameConfiguration(), run->GetSeveralNamesConfiguration(),
            run->GetSameValuesConfiguration(), run->GetEquivalentNamesConfiguration()};
        for (int i = 0; i < 4; ++i) {
            const devicencheckfixture::Findings findings = FindingsOf(records[i], "SpotColorName");
            groups.instances[i] = findings.document;
            groups.tables[i] = TablesOf(findings.values);
            EXPECT_EQ(findings.pages, std::vector<int>(findings.pages.size(), 0));
        }
        EXPECT_EQ(Instances(*mDocument, run->GetRecordConfiguration()), 0);
        violated = run->IsViolated();
        return groups;
    }
};

TEST_F(SpotColorChecksTest, AmbiguousSpotColoursAreGroupedAtTheEndOfTheDocument) {
    std::unique_ptr<GOVCheckSpotAmbiguity> pdfx(GOVCheckSpotAmbiguity::MakePDFXRule());
    std::unique_ptr<GOVCheckSpotAmbiguity> suffixes(GOVCheckSpotAmbiguity::MakeGeneral(true));
    const GOVCheckSpotAmbiguity values(true, false, false, false, false, 0);
    const GOVCheckSpotAmbiguity sameValues(false, true, false, false, false, 0);
    const GOVCheckSpotAmbiguity byKey(false, false, false, true, false, 0);
    const GOVCheckSpotAmbiguity withDeviceN(true, false, false, false, true, 0);
    const struct {
        const char* name;
        const GOVCheckSpotAmbiguity* check;
        const char* file;
        int record; // 0 A1, 1 A2, 2 B, 3 C; -1 none
        Names tables;
        bool violated;
    } cases[] = {
        {"PDF/X rule", pdfx.get(), "spot-pantone.pdf", 0, {{"PANTONE 185 C"}}, true},
        {"suffixes",
         suffixes.get(),
         "spot-cvc.pdf",
         1,
         {{"PANTONE 185 C, PANTONE 185 CVC"}},
         false},
        // 0.9005 is 0.9 within 0.001, 0.902 is not.
        {"values", &values, "spot-values.pdf", 0, {{"Red2"}}, false},
        // By their space definitions the two Red1 spaces differ too.
        {"PDF/X rule by definition", pdfx.get(), "spot-values.pdf", 0, {{"Red1", "Red2"}}, true},
        {"same values", &sameValues, "spot-same.pdf", 2, {{"Gold", "Oro"}}, false},
        {"equivalent names", &byKey, "spot-case.pdf", 3, {{"Gold", "GOLD"}}, false},
        {"one name", &byKey, "spot-gold.pdf", -1, {}, false},
        {"DeviceN off", &values, "spot-devicen.pdf", -1, {}, false},
        {"DeviceN on", &withDeviceN, "spot-devicen.pdf", 0, {{"SpotX"}}, false},
        // A name with three definitions is listed once.
        {"three definitions", pdfx.get(), "spot-three.pdf", 0, {{"Teal"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool violated = false;
        const Groups groups = Evaluate(*c.check, c.file, violated);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(groups.instances[i], i == c.record ? 1 : 0);
            EXPECT_EQ(groups.tables[i], i == c.record ? c.tables : Names());
        }
        EXPECT_EQ(violated, c.violated);
    }
}

TEST_F(SpotColorChecksTest, RecordsCarryTheirMessages) {
    std::unique_ptr<GOVCheckSpotAmbiguity> pdfx(GOVCheckSpotAmbiguity::MakePDFXRule());
    GOVCheckSpotAmbiguity* run = RunCheck(*pdfx, "spot-gold.pdf");
    ASSERT_NE(run, nullptr);
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {run->GetOneNameConfiguration(), 4300507},
        {run->GetSeveralNamesConfiguration(), 4300556},
        {run->GetSameValuesConfiguration(), 4300508},
        {run->GetEquivalentNamesConfiguration(), 4300557},
    };
    for (const auto& record : records) {
        ASSERT_NE(record.first, nullptr);
        EXPECT_EQ(record.first->GetContext()->GetMessageID(), record.second);
    }
}

TEST_F(SpotColorChecksTest, PrintingOrdersAreCheckedForGapsAndContradictions) {
    GOVCheckPrintingOrder check;
    const struct {
        const char* file;
        std::vector<int> incomplete;
        int inconsistent;
    } cases[] = {
        // S prints after Cyan through Magenta in one order and before Cyan in the other.
        {"po-contra.pdf", {0, 0}, 1},
        {"po-chain.pdf", {0, 0, 0}, 0},
        // Two squares and an Indexed square in [Cyan S] ordered [Cyan]; the Separation square is
        // not examined; a square only stroked counts once.
        {"po-incomplete.pdf", {3, 1}, 0},
        {"po-intent.pdf", {0}, 1},
        // Cyan twice in a row is accepted the first time and contradicts itself the second.
        {"po-twice-once.pdf", {0}, 0},
        {"po-twice.pdf", {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckPrintingOrder* run = RunCheck(check, c.file);
        ASSERT_NE(run, nullptr);
        const devicencheckfixture::Findings incomplete =
            FindingsOf(run->GetIncompleteConfiguration());
        const devicencheckfixture::Findings inconsistent =
            FindingsOf(run->GetInconsistentConfiguration());
        EXPECT_EQ(incomplete.pages, c.incomplete);
        EXPECT_EQ(incomplete.document, 0);
        EXPECT_EQ(inconsistent.document, c.inconsistent);
        EXPECT_EQ(inconsistent.pages, std::vector<int>(c.incomplete.size(), 0));
        EXPECT_EQ(run->IsConsistent(), c.inconsistent == 0);
        EXPECT_EQ(run->IsViolated(),
                  c.inconsistent > 0 || c.incomplete != std::vector<int>(c.incomplete.size(), 0));
        EXPECT_EQ(run->GetInconsistentConfiguration()->GetContext()->GetMessageID(), 4310167);
        EXPECT_EQ(run->GetIncompleteConfiguration()->GetContext()->GetMessageID(), 4310168);
        EXPECT_EQ(Instances(*mDocument, run->GetRecordConfiguration()), 0);
    }
}

GTable<GBuffer> Order(std::initializer_list<const char*> names) {
    GTable<GBuffer> order;
    for (const char* name : names)
        order.Append(GBuffer(name));
    return order;
}

TEST(GOVCheckPrintingOrderTest, TheColorantGraphKeepsTheOrdersRules) {
    const struct {
        const char* name;
        std::vector<GTable<GBuffer>> orders;
        bool consistent;
    } cases[] = {
        {"chain", {Order({"A", "B"}), Order({"B", "C"}), Order({"A", "C"})}, true},
        {"reversed", {Order({"A", "B"}), Order({"B", "A"})}, false},
        {"through others", {Order({"A", "B", "C", "D"}), Order({"D", "X", "A"})}, false},
        {"same order again", {Order({"A", "B", "C"}), Order({"A", "B", "C"})}, true},
        {"repeated name once", {Order({"A", "A", "B"})}, true},
        {"repeated name twice", {Order({"A", "A", "B"}), Order({"A", "A", "B"})}, false},
        {"repeated name met elsewhere", {Order({"X", "A", "A"}), Order({"A", "A"})}, false},
        {"empty", {Order({}), Order({"A"})}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckPrintingOrder check;
        for (const GTable<GBuffer>& order : c.orders)
            check.RecordPrintingOrder(GTable<GBuffer>(), order);
        EXPECT_EQ(check.IsConsistent(), c.consistent);
        // A copy starts afresh.
        GOVCheckPrintingOrder copy(check);
        EXPECT_TRUE(copy.IsConsistent());
    }
}

TEST(GOVCheckPrintingOrderTest, GraphsThatTakeTooLongToSearchEndWithTheChecksException) {
    // A chain of many colorants, then orders from its head to ever later members: each search
    // walks the rest of the chain, until the run's budget of searches is spent.
    constexpr int kChain = 7000;
    GTable<GBuffer> chain;
    for (int i = 0; i < kChain; ++i)
        chain.Append(GBuffer(("S" + std::to_string(i)).c_str()));
    GOVCheckPrintingOrder check;
    check.RecordPrintingOrder(GTable<GBuffer>(), chain);
    bool refused = false;
    try {
        for (int i = 2; i < kChain; ++i) {
            GTable<GBuffer> order;
            order.Append(chain[0]);
            order.Append(chain[i]);
            check.RecordPrintingOrder(GTable<GBuffer>(), order);
        }
    } catch (const GException& failure) {
        refused = true;
        EXPECT_EQ(failure.GetErrorId(), 1125000);
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(check.IsConsistent());
}

class SpotAmbiguityRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(SpotAmbiguityRecordsTest, StoredVersionsAreTheLowestThatHoldTheValues) {
    const struct {
        bool values;
        bool names;
        bool suffixes;
        bool ignoreCase;
        bool deviceN;
        int32_t method;
        std::vector<int32_t> versions;
        std::vector<int32_t> tags;
    } cases[] = {
        {true, true, false, true, false, 0, {1}, {}},
        {true, true, true, true, false, 0, {2}, {1}},
        {true, false, false, true, false, 0, {3}, {1, 2, 3}},
        {false, false, true, true, false, 0, {3}, {1, 2, 3}},
        {true, true, false, false, false, 0, {4}, {1, 2, 3, 4, 5, 6}},
        {true, true, false, true, true, 1, {4}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.versions[0] * 100 + int(c.values) * 10 + int(c.suffixes));
        GOVCheckSpotAmbiguity written(c.values, c.names, c.suffixes, c.ignoreCase, c.deviceN,
                                      c.method);
        EXPECT_EQ(written.GetID(), GOVCheckSpotAmbiguity::kVisitorID);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        std::vector<int32_t> tags;
        for (int32_t tag = 1; tag <= 6; ++tag)
            if (record.Has(tag))
                tags.push_back(tag);
        EXPECT_EQ(tags, c.tags);
        GOVCheckSpotAmbiguity read(false, false, true, false, true, 1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAlternateValuesMustBeIdentical(), c.values);
        EXPECT_EQ(read.GetSpotNameMustBeIdentical(), c.names);
        EXPECT_EQ(read.GetIgnoreSuffixes(), c.suffixes);
        EXPECT_EQ(read.GetIgnoreCase(), c.ignoreCase);
        EXPECT_EQ(read.GetCheckDeviceN(), c.deviceN);
        EXPECT_EQ(read.GetEvaluationMethod(), c.method);
        EXPECT_EQ(read.GetRegister().GetIgnoreSuffixes(), c.suffixes);
    }
}

TEST_F(SpotAmbiguityRecordsTest, ThePDFXRuleStoresNothingAndTheIdFollowsTheSettings) {
    std::unique_ptr<GOVCheckSpotAmbiguity> pdfx(GOVCheckSpotAmbiguity::MakePDFXRule());
    EXPECT_EQ(pdfx->GetID(), GOVCheckSpotAmbiguity::kPDFXVisitorID);
    const GOTaggedRecord record = NewRecord();
    pdfx->WriteHeader(record);
    pdfx->WriteSettings(record);
    EXPECT_EQ(Versions(record), std::vector<int32_t>({4}));
    for (int32_t tag = 1; tag <= 6; ++tag)
        EXPECT_FALSE(record.Has(tag)) << tag;
    // Whatever the tags say, the rule reads as its fixed settings.
    record.WriteBool(GOVCheckSpotAmbiguity::kIgnoreCaseTag, true);
    std::unique_ptr<GOVCheckSpotAmbiguity> read(GOVCheckSpotAmbiguity::MakePDFXRule());
    ASSERT_TRUE(read->ReadSettings(record));
    EXPECT_FALSE(read->GetIgnoreCase());
    EXPECT_EQ(read->GetEvaluationMethod(), 1);

    // An unknown evaluation method reads as 0.
    const GOTaggedRecord odd = NewRecord();
    odd.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
    odd.WriteLong(GOVCheckSpotAmbiguity::kEvaluationMethodTag, 7);
    std::unique_ptr<GOVCheckSpotAmbiguity> general(GOVCheckSpotAmbiguity::MakeGeneral(false));
    ASSERT_TRUE(general->ReadSettings(odd));
    EXPECT_EQ(general->GetEvaluationMethod(), 0);

    // The settings of the rule make the general check the rule, and back.
    auto set = [&](const char* key, bool on) {
        general->SetSetting(GBuffer(key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on)));
    };
    set("AlternateColorValuesMustBeIdentical", true);
    set("SpotColorNameMustBeIdentical", false);
    set("IgnoreSuffixes", false);
    set("IgnoreCase", false);
    set("CheckDeviceN", true);
    general->SetSetting(GBuffer("EvaluationMethod"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    general->LoadSettings();
    EXPECT_EQ(general->GetID(), GOVCheckSpotAmbiguity::kPDFXVisitorID);
    set("IgnoreCase", true);
    general->LoadSettings();
    EXPECT_EQ(general->GetID(), GOVCheckSpotAmbiguity::kVisitorID);
    // A method of another value type reads as 0.
    general->SetSetting(GBuffer("EvaluationMethod"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    general->LoadSettings();
    EXPECT_EQ(general->GetEvaluationMethod(), 0);
}

} // namespace govspotcolorcheckstest
