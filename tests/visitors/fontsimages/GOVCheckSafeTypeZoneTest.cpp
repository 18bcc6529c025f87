// The safe type zone check run as an action of a list over pages pikepdf wrote: it carries the
// safe-type-zone select of this family, which it makes by id, and reports one instance for each
// element that select leaves selected, page by page, as the fixture's description counts them.
#include "visitors/document/GOVCheckSafeTypeZone.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchecksafetypezonetest {

class CheckSafeTypeZoneTest : public pikepdfrunlisttest::PikepdfRunListTest<CheckSafeTypeZoneTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_safe_type_zone_fixtures.py"));
        GOVInstallDocumentVisitors();
        GOVInstallFontsImagesVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override {
        GOVLibraryShutdown();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveDocumentVisitors();
        PikepdfRunListTest::TearDown();
    }

    std::vector<int> InstancesPerPage(const GOVisitorBase& check, const char* file = "trim.pdf") {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckSafeTypeZone>(entries);
        EXPECT_NE(run, nullptr);
        if (run == nullptr)
            return {};
        return PageInstances(document, run->GetRecordConfiguration());
    }
};

// The settings travel as a stored list carries them: written by a check made with them, read by
// the registered prototype's copy, which attaches a select made from what it read.
TEST_F(CheckSafeTypeZoneTest, ElementsReachingOutOfTheZoneAreReportedPageByPage) {
    const struct {
        const char* what;
        int32_t box;
        double left, right;
        bool mirror, text;
        std::vector<int> instances;
    } cases[] = {
        {"trim box, margins 10 and 3", GOPage::kTrimBox, 10, 3, false, false, {2, 1}},
        {"text only", GOPage::kTrimBox, 10, 3, false, true, {1, 0}},
        {"mirrored on the second page", GOPage::kTrimBox, 10, 3, true, false, {2, 2}},
        {"media box, no margins", GOPage::kMediaBox, 0, 0, false, false, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVCheckSafeTypeZone(c.box, c.left, c.right, 0, 0, c.mirror, c.text).WriteSettings(record);
        const std::unique_ptr<GOVisitorBase> check(CreateVisitor(GOVCheckSafeTypeZone::kVisitorID));
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->ReadSettings(record));
        EXPECT_EQ(InstancesPerPage(*check), c.instances);
    }
}

// Texts in a standard font that is only named, whose glyphs cross the zone's top or bottom edge
// while their baselines are inside, are reported; texts whose glyphs stay inside are not.
TEST_F(CheckSafeTypeZoneTest, GlyphsOfANamedStandardFontCrossingTopOrBottomAreReported) {
    const GOVCheckSafeTypeZone check(GOPage::kMediaBox, 0, 0, 70, 70, false, true);
    EXPECT_EQ(InstancesPerPage(check, "heights.pdf"), (std::vector<int>{1, 1}));
    // Zones that reach past the glyphs report nothing.
    const GOVCheckSafeTypeZone wide(GOPage::kMediaBox, 0, 0, 60, 60, false, true);
    EXPECT_EQ(InstancesPerPage(wide, "heights.pdf"), (std::vector<int>{0, 0}));
}

// Made before its family was registered, the check makes its select when it is expanded; the
// select carries the check's values.
TEST_F(CheckSafeTypeZoneTest, TheSelectIsMadeByIdWithTheChecksValues) {
    GOVLibraryShutdown();
    GOVRemoveFontsImagesVisitors();
    const GOVCheckSafeTypeZone early(GOPage::kTrimBox, 10, 3, 0, 0, true, false);
    GOVInstallFontsImagesVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    EXPECT_EQ(InstancesPerPage(early), (std::vector<int>{2, 2}));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&early}, entries);
    const auto* select = runlistfixture::EntryOf<GOVSelectNotInSafeTypeZone>(entries);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetZone().mPageBox, GOPage::kTrimBox);
    EXPECT_EQ(select->GetZone().mLeft, 10);
    EXPECT_EQ(select->GetZone().mRight, 3);
    EXPECT_TRUE(select->GetZone().mMirror);
    EXPECT_FALSE(select->GetRestrictToText());
}

TEST(CheckSafeTypeZoneUnitTest, TagsOneAndSixToElevenTwoToFiveWrittenAsZero) {
    GOVCheckSafeTypeZone check(GOPage::kBleedBox, 1, 2, 3, 4, true, true);
    EXPECT_EQ(check.GetID(), 3117);
    EXPECT_EQ(check.GetFlags(), 0x4020u);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    check.WriteSettings(record);
    int32_t value = -1;
    EXPECT_TRUE(record.ReadLong(1, value));
    EXPECT_EQ(value, 5);
    for (int32_t tag : {2, 3, 4, 5}) {
        EXPECT_TRUE(record.ReadLong(tag, value)) << tag;
        EXPECT_EQ(value, 0) << tag;
    }
    const double margins[] = {1, 2, 3, 4};
    for (int32_t tag : {6, 7, 8, 9}) {
        double margin = 0;
        EXPECT_TRUE(record.ReadDouble(tag, margin)) << tag;
        EXPECT_EQ(margin, margins[tag - 6]) << tag;
    }
    for (int32_t tag : {10, 11}) {
        bool flag = false;
        EXPECT_TRUE(record.ReadBool(tag, flag)) << tag;
        EXPECT_TRUE(flag) << tag;
    }
    // Tags 2 to 5 are never read: a record with other values there reads the same.
    record.WriteLong(2, 7);
    GOVCheckSafeTypeZone read(GOPage::kMediaBox, 0, 0, 0, 0, false, false);
    ASSERT_TRUE(read.ReadSettings(record));
    recordfile::RecordDocument other;
    const GOTaggedRecord again(other.Record(), false, false);
    read.WriteSettings(again);
    EXPECT_TRUE(again.ReadLong(2, value));
    EXPECT_EQ(value, 0);
    for (int32_t tag : {1, 6, 7, 8, 9, 10, 11}) {
        GAObject a, b;
        record.Get(tag, a);
        again.Get(tag, b);
        EXPECT_TRUE(a.IsEquivalent(b)) << tag;
    }
    const auto* box = GetValueAs<int32_t>(read.GetSetting(GBuffer("PageBox")).Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box, 5);
}

} // namespace govchecksafetypezonetest
