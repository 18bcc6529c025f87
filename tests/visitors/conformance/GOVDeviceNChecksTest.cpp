// The DeviceN and NChannel checks over files pikepdf wrote, one case per page: what each reports
// per page under the file's output intent, with its messages, record constants and the shared
// PDF/X mark; the attribute check's settings, description and stored record.
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckSolidities.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/conformance/DeviceNCheckFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectDeviceNColorants.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdevicencheckstest {

using Counts = std::vector<int>;
// Page numbers in the case tables count from 0. Findings are compared as whole vectors, so a
// devicen file written with more or fewer than 18 pages fails each comparison, even where no
// finding is expected.
constexpr int kPages = 18;

class DeviceNChecksTest : public devicencheckfixture::DeviceNCheckTest {
protected:
    // A missing configuration gives -1, which equals none of the expected message ids, so the test
    // fails at its comparison and does not dereference null. The configuration's context itself is
    // taken as present.
    static int32_t MessageOf(const GrRecordConfiguration* configuration) {
        return configuration ? configuration->GetContext()->GetMessageID() : -1;
    }
    // The constant is compared by the id of its string, not by its text. A null configuration, an
    // absent key and a constant of another value type all end as -1, because dynamic_cast turns
    // both a null and a foreign type into null.
    static int32_t ConstantOf(const GrRecordConfiguration* configuration, const char* key) {
        const auto* id = configuration ? dynamic_cast<const GrValueStringID*>(
                                             configuration->GetConstants()->GetValue(GName(key)))
                                       : nullptr;
        return id ? id->GetID() : -1;
    }
};

TEST_F(DeviceNChecksTest, UndefinedColorantsGiveOneFindingPerObject) {
    // One prototype serves both files. The assertions read the instance RunCheck returns, since
    // that is the one the run worked on.
    GOVCheckDeviceNColorants check;
    const struct {
        const char* file;
        // Going from the CMYK to the RGB intent adds pages 4, 5, 6 and 13 and removes none, so
        // those four pages are what tells the two intents apart.
        Counts pages;
    } cases[] = {
        // Page 11 lists None in place of Magenta; pages 14 and 15 leave Spot1 undefined.
        {"devicen-cmyk.pdf", Pages(kPages, {0, 1, 3, 8, 9, 11, 14, 15})},
        // An RGB intent defines no Cyan where no process components stand for it.
        {"devicen-rgb.pdf", Pages(kPages, {0, 1, 3, 4, 5, 6, 8, 9, 11, 13, 14, 15})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckDeviceNColorants* run = RunCheck(check, c.file);
        // ASSERT_NE returns from the test body, so a missing instance also skips the files still
        // to come.
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(FindingsOf(run->GetRecordConfiguration()).pages, c.pages);
        EXPECT_EQ(MessageOf(run->GetRecordConfiguration()), 4310120);
        // Both files have findings, so the mark is expected in each case; the unset mark is
        // covered by the process space test below.
        EXPECT_TRUE(run->IsViolated());
        EXPECT_NE(dynamic_cast<const GOVSelectDeviceNColorants*>(run->GetSelectVisitor()), nullptr);
    }
}

// The check keeps a separate record configuration for each of its three outcomes. Pages 7 and 4
// are invalid and missing under either intent, while page 5 is a mismatch against CMYK only and
// page 6 against both.
TEST_F(DeviceNChecksTest, ProcessSpacesAreReportedAsMismatchInvalidOrMissing) {
    GOVCheckDeviceNProcessCS check;
    const struct {
        const char* file;
        Counts mismatch;
        Counts invalid;
        Counts missing;
        bool violated;
    } cases[] = {
        {"devicen-cmyk.pdf", Pages(kPages, {5, 6}), Pages(kPages, {7}), Pages(kPages, {4}), true},
        // Against RGB every DeviceCMYK process space is a mismatch, DeviceRGB passes.
        {"devicen-rgb.pdf", Pages(kPages, {1, 6, 10, 11, 12, 13, 14, 15, 16}), Pages(kPages, {7}),
         Pages(kPages, {4}), true},
        // Without a single PDF/X output intent nothing is reported.
        {"devicen-none.pdf", Counts(kPages, 0), Counts(kPages, 0), Counts(kPages, 0), false},
        {"devicen-two.pdf", Counts(kPages, 0), Counts(kPages, 0), Counts(kPages, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckDeviceNProcessCS* run = RunCheck(check, c.file);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(FindingsOf(run->GetMismatchConfiguration()).pages, c.mismatch);
        EXPECT_EQ(FindingsOf(run->GetInvalidConfiguration()).pages, c.invalid);
        EXPECT_EQ(FindingsOf(run->GetMissingProcessConfiguration()).pages, c.missing);
        // The general record configuration must stay empty, otherwise a page would be reported
        // there in addition to its specific outcome.
        EXPECT_EQ(FindingsOf(run->GetRecordConfiguration()).pages, Counts(kPages, 0));
        // The two files without a usable intent run after two violated ones on the same prototype,
        // so a mark left over from an earlier run would show here.
        EXPECT_EQ(run->IsViolated(), c.violated);
        // The messages are checked for the files without findings too: the three configurations
        // have to exist even when nothing is reported under them.
        EXPECT_EQ(MessageOf(run->GetMismatchConfiguration()), 4310125);
        EXPECT_EQ(MessageOf(run->GetInvalidConfiguration()), 4310126);
        EXPECT_EQ(MessageOf(run->GetMissingProcessConfiguration()), 4310127);
    }
}

TEST_F(DeviceNChecksTest, NonTrivialProcessDictionariesAreReported) {
    GOVCheckNChannel check;
    GOVCheckNChannel* run = RunCheck(check, "devicen-cmyk.pdf");
    ASSERT_NE(run, nullptr);
    // Page 1 lists two of four CMYK components, page 6 names an ICCBased space, page 12 has the
    // components out of order; None in place of Magenta and no components at all pass.
    EXPECT_EQ(FindingsOf(run->GetRecordConfiguration()).pages, Pages(kPages, {1, 6, 12}));
    EXPECT_EQ(MessageOf(run->GetRecordConfiguration()), 4309585);
    EXPECT_TRUE(run->IsViolated());
}

// The first solidity met for a colorant becomes the reference, and the finding falls on the page
// that departs from it. 0.5 and 0.55 differ by 0.05 and pass; 0.5 and 0.65 differ by 0.15, so the
// second page is reported.
TEST_F(DeviceNChecksTest, SoliditiesMustAgreeWithinATenthOverTheRun) {
    GOVCheckSolidities check;
    const struct {
        const char* file;
        Counts pages;
    } cases[] = {
        {"solid-a.pdf", Counts{0, 0}}, // 0.5 then 0.55
        {"solid-b.pdf", Counts{0, 1}}, // 0.5 then 0.65
        {"solid-c.pdf", Counts{0, 1}}, // Default 0.8 fixed Spot3, which then says 0.2
        {"devicen-cmyk.pdf", Counts(kPages, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckSolidities* run = RunCheck(check, c.file);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(FindingsOf(run->GetRecordConfiguration()).pages, c.pages);
        EXPECT_EQ(MessageOf(run->GetRecordConfiguration()), 4310135);
        // The zero vector takes its length from the case, because the solid files have two pages
        // and not kPages. For {0, 1} this expects a violation, for {0, 0} none.
        EXPECT_EQ(run->IsViolated(), c.pages != Counts(c.pages.size(), 0));
    }
    // The loop ended on another file, so solid-c.pdf is run once more to look at the map it leaves
    // behind.
    GOVCheckSolidities* run = RunCheck(check, "solid-c.pdf");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetSolidities().size(), 2u);
    EXPECT_DOUBLE_EQ(run->GetSolidities().at(GBuffer("Spot2")), 0.3);
    // The later 0.2 was reported but did not replace the 0.8, so further pages would still be
    // measured against the first value.
    EXPECT_DOUBLE_EQ(run->GetSolidities().at(GBuffer("Spot3")), 0.8);
    // The prototype's map stays empty: each run works on a fresh clone.
    EXPECT_TRUE(check.GetSolidities().empty());
}

// Kind and attribute must both match: dot gain is found on page 15 for plain DeviceN, and the same
// attribute asked of NChannel finds nothing.
TEST_F(DeviceNChecksTest, AttributeCheckReportsTheChosenKindAndAttribute) {
    using Select = GOVSelectDeviceNWithAttr;
    const struct {
        int32_t type;
        int32_t attribute;
        Counts pages;
        // The two text ids vary independently: kDotGainBit gives 4310339 with either kind, and
        // kNChannel gives 4310332 with three different attributes.
        int32_t typeText;
        int32_t attributeText;
    } cases[] = {
        {Select::kPlainDeviceN, Select::kDotGainBit, Pages(kPages, {15}), 4310331, 4310339},
        {Select::kNChannel, Select::kPrintingOrderBit, Pages(kPages, {16}), 4310332, 4310338},
        {Select::kNChannel, Select::kDotGainBit, Counts(kPages, 0), 4310332, 4310339},
        {Select::kPlainDeviceN, Select::kProcessBit, Pages(kPages, {1, 5, 6, 7, 14, 15}), 4310331,
         4310335},
        {Select::kNChannel, Select::kColorantsBit, Pages(kPages, {4, 16}), 4310332, 4310334},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.attribute));
        // Kind and attribute enter through the constructor, so each case needs a prototype of its
        // own.
        GOVCheckDeviceNAttr check(c.type, c.attribute);
        GOVCheckDeviceNAttr* run = RunCheck(check, "devicen-cmyk.pdf");
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(FindingsOf(run->GetRecordConfiguration()).pages, c.pages);
        EXPECT_EQ(MessageOf(run->GetRecordConfiguration()), 4310330);
        // The constants belong to the configuration and not to a finding, so they are also
        // expected in the case that reports no page.
        EXPECT_EQ(ConstantOf(run->GetRecordConfiguration(), "DeviceNType"), c.typeText);
        EXPECT_EQ(ConstantOf(run->GetRecordConfiguration(), "Attribute"), c.attributeText);
    }
}

// These tests run no document; they work on the check object and on records held in memory.
class DeviceNCheckRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(DeviceNCheckRecordsTest, AttributeCheckStoresItsTwoLongsAndRebuildsItsSelect) {
    GOVCheckDeviceNAttr written(1, 8);
    const GOTaggedRecord record = NewRecord();
    written.WriteHeader(record);
    written.WriteSettings(record);
    EXPECT_EQ(Versions(record), std::vector<int32_t>({1}));
    // The reader starts with values that differ from the written 1 and 8, so neither can pass by
    // being left unread.
    GOVCheckDeviceNAttr read(2, 32);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetDeviceNType(), 1);
    EXPECT_EQ(read.GetAttribute(), 8);
    const auto* select = dynamic_cast<const GOVSelectDeviceNWithAttr*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetDeviceNType(), 1);
    EXPECT_EQ(select->GetAttributes(), 8);
    // Fill and stroke are not among the two stored values; the rebuilt select has to switch both
    // on by itself.
    EXPECT_TRUE(select->GetFill());
    EXPECT_TRUE(select->GetStroke());
    // Absent tags read as 0.
    ASSERT_TRUE(read.ReadSettings(NewRecord()));
    // An empty record still reads successfully and overwrites the 8 and 1 of the previous read, so
    // no old setting survives.
    EXPECT_EQ(read.GetAttribute(), 0);
    EXPECT_EQ(read.GetDeviceNType(), 0);
    // Settings of the right value type rebuild the select.
    read.SetSetting(GBuffer("Attribute"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    // A double is the wrong type for this setting: the kind reads 0 afterwards, not a converted 2,
    // while the int32_t attribute set beside it is taken over.
    read.SetSetting(GBuffer("DeviceNType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    read.LoadSettings();
    EXPECT_EQ(read.GetAttribute(), 4);
    EXPECT_EQ(read.GetDeviceNType(), 0);
    // The select is fetched again because the rebuild replaces the object the earlier pointer
    // referred to.
    select = dynamic_cast<const GOVSelectDeviceNWithAttr*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetAttributes(), 4);
}

// The attribute is named by its exact value, not bit by bit. 1 has a text of its own, but 3
// combines two bits and has none, so the sentence ends after "has" and its trailing space.
TEST_F(DeviceNCheckRecordsTest, AttributeCheckDescriptionNamesKindAndAttribute) {
    const struct {
        int32_t type;
        int32_t attribute;
        const char* expected;
    } cases[] = {
        {2, 32, "Check if NChannel has dot gain"},
        {1, 1, "Check if DeviceN has spot color definitions"},
        {1, 16, "Check if DeviceN has printing order"},
        {2, 3, "Check if NChannel has "},
    };
    for (const auto& c : cases) {
        // EXPECT_TRUE on a comparison prints neither string, so the trace is what identifies the
        // failing case.
        SCOPED_TRACE(c.expected);
        GOVCheckDeviceNAttr check(c.type, c.attribute);
        GString description;
        check.GetDescription(description);
        EXPECT_TRUE(description == GString(c.expected));
    }
}

} // namespace govdevicencheckstest
