/*
 * Checks how a document's Info entries are compared with their XMP counterparts, and how a missing
 * metadata date, missing XMP identifiers or missing XMP are reported. A Python script writes the
 * PDFs once, and the fixture's tests open them by case name. The selector is asked directly for a
 * yes or no, while the two checks go through a run and are judged by the records it leaves. Date
 * comparison and stored settings are tested without the script's PDFs.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVCheckMetadataDate.h"
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govmetadataconsistencytest {

// The tests on this fixture open the script's PDFs and never save over them, which is what lets
// them share one folder. A test that wrote into it would change what later tests read.
class GOVMetadataConsistencyTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // The folder outlives each fixture object, so the script runs for the first test only. As
        // long as the pointer stays empty, every SetUp tries again.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_metadata_consistency_fixtures.py", Folder()));
        }
        // CaseFile dereferences the pointer without a check, so a test must not start when no
        // folder came out of the step above.
        ASSERT_TRUE(Folder());
    }

    // The static is built on first use and returned by reference, so WriteFixtures fills the same
    // pointer that later calls see.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Takes the case name without its extension, so "title-same" opens title-same.pdf. It may be
    // called only after SetUp has filled the folder.
    static GPathName CaseFile(const std::string& name) {
        return pikepdffixtures::PathOf(Folder()->Path(name + ".pdf"));
    }

    // Counts the ids under "Instances" in the record of one configuration. It is needed for a
    // check that keeps several configurations, where the count per visitor is not enough.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
};

TEST_F(GOVMetadataConsistencyTest, SelectionFollowsTheRuleOfEachEntry) {
    struct Row {
        const char* file;
        bool checkStandardList;
        // In the rows below, location 0 selects an entry that only the XMP has but not one that
        // only the Info dictionary has. Location 1 does the reverse, as producer-xmp-only and
        // no-xmp show.
        int32_t location;
        // This flag decides the two-authors file: it is selected when several authors are not
        // allowed and passed over when they are. The other files are run with the flag on only.
        bool allowMultipleAuthors;
        bool selected;
    };
    const Row kRows[] = {
        {"title-same", true, 0, true, false},
        {"title-differs", true, 0, true, true},
        // Present in the XMP only.
        {"producer-xmp-only", true, 0, true, true},
        {"producer-xmp-only", true, 1, true, false},
        {"producer-xmp-only", true, 2, true, true},
        {"producer-xmp-only", false, 0, true, false},
        {"two-authors", true, 0, false, true},
        {"two-authors", true, 0, true, false},
        // 12:00 at +02:00 is 10:00 UTC.
        {"created-same-instant", true, 0, true, false},
        {"created-other-instant", true, 0, true, true},
        // A date without offset is taken as UTC.
        {"modified-no-offset", true, 0, true, false},
        {"modified-other-zone", true, 0, true, true},
        {"created-fraction", true, 0, true, false},
        // The Info text stands for the moment of the test, years after the XMP date.
        {"created-info-no-date", true, 0, true, true},
        {"created-info-no-date", false, 1, true, true},
        // A number is no Info date: only the XMP has one.
        {"created-info-number", true, 0, true, true},
        {"created-info-number", true, 2, true, true},
        {"created-info-number", true, 1, true, false},
        {"created-info-number", false, 0, true, false},
        // An XMP value that is no date: only the Info dictionary has one.
        {"modified-xmp-no-date", true, 1, true, true},
        {"modified-xmp-no-date", true, 0, true, false},
        {"trapped-differs", false, 3, true, true},
        {"trapped-same", true, 2, true, false},
        {"no-xmp", true, 0, true, false},
        {"no-xmp", true, 1, true, true},
        {"no-xmp", true, 3, true, false},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::string(r.file) + " list " + std::to_string(r.checkStandardList) +
                     " location " + std::to_string(r.location) + " multiple " +
                     std::to_string(r.allowMultipleAuthors));
        // Each row opens its document and builds its selector anew, so one file can appear in
        // several rows without an earlier answer reaching a later one.
        GODocument document(CaseFile(r.file));
        GOVSelectMetadataConsistent select(r.checkStandardList, r.location, r.allowMultipleAuthors);
        EXPECT_EQ(select.SelectDocument(&document), r.selected);
    }
}

TEST(GOVMetadataConsistencyDatesTest, DatesCompareAsInstantsToTheSecond) {
    struct Case {
        const char* info;
        const char* xmp;
        bool differ;
    };
    // Offsets are removed before comparing: 12:00 at -05'30' is 17:30 UTC, and 23:00 on 31
    // December at -01'00' is midnight UTC on 1 January, so the year changes too. A single second
    // is enough to differ.
    const Case kCases[] = {
        {"D:20240105120000+02'00'", "D:20240105100000Z", false},
        {"D:20240105120000+02'00'", "D:20240105100000+02'00'", true},
        {"D:20240105120000", "D:20240105120000Z", false},
        {"D:20240105120000-05'30'", "D:20240105173000Z", false},
        {"D:20240105120000", "D:20240105120001", true},
        {"D:20231231230000-01'00'", "D:20240101000000Z", false},
        {"no date", "D:20200101000000Z", true},
        // Texts that are no dates (ISO 32000-1 7.9.4 needs the D: prefix's digits) both stand
        // for the one present moment: never different, whenever the clock turns.
        {"no date", "still no date", false},
        {"", "no date", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.info) + " / " + c.xmp);
        EXPECT_EQ(GOVSelectMetadataConsistent::DatesDiffer(GString(c.info), GString(c.xmp)),
                  c.differ);
    }
}

// The metadata-date fuzz target's finding: "102" and a run of non-ASCII bytes (WinAnsi, as a
// hostile Info string may be) compared with itself names the same instant, every time.
TEST(GOVMetadataConsistencyDatesTest, ATextIsTheSameInstantAsItself) {
    // The lengths add up as 3 + 42 + 1 + 23 = 69 bytes, which the assertion below pins so that an
    // edit to the literal cannot quietly change the input.
    std::string bytes = "102" + std::string(42, '\xb2') + "\xce" + std::string(23, '\xb2');
    ASSERT_EQ(bytes.size(), 69u);
    const GString text(bytes.data(), int(bytes.size()), GWinAnsiEncodingGet(), false);
    // An unreadable date stands for the present moment, so an error could show only when the clock
    // ticks during a comparison. Many rounds make such a tick likelier to be met, and the first
    // failure stops the loop with its index.
    for (int i = 0; i < 2000; ++i)
        ASSERT_FALSE(GOVSelectMetadataConsistent::DatesDiffer(text, text)) << i;
    EXPECT_FALSE(GOVSelectMetadataConsistent::DatesDiffer(GString("no date"), GString("no date")));
}

TEST(GOVMetadataConsistencySettingsTest, RecordsKeepOlderReadersWhereTheyCan) {
    struct Case {
        bool allowMultipleAuthors;
        int32_t listed;
        bool tagWritten;
    };
    // Allowing several authors is stored as version 1 without a tag of its own. Forbidding them
    // needs the tag, and so version 2.
    for (const Case& c : {Case{true, 1, false}, Case{false, 2, true}}) {
        SCOPED_TRACE(c.allowMultipleAuthors);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVSelectMetadataConsistent(false, 2, c.allowMultipleAuthors).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.listed);
        bool stored = true;
        EXPECT_EQ(record.ReadBool(GOVSelectMetadataConsistent::kAllowMultipleAuthorsTag, stored),
                  c.tagWritten);
        // The reader starts with the opposite of every stored value, so each match below must come
        // from the record. For version 1 it starts at false and has to become true although no tag
        // says so.
        GOVSelectMetadataConsistent read(true, 0, !c.allowMultipleAuthors);
        read.ReadSettings(record);
        EXPECT_FALSE(read.GetCheckStandardList());
        EXPECT_EQ(read.GetLocation(), 2);
        EXPECT_EQ(read.GetAllowMultipleAuthors(), c.allowMultipleAuthors);
    }
    // A version 1 record carrying a stray tag 3 still allows several authors.
    recordfile::RecordDocument document;
    // This record is put together by hand, since WriteHeader leaves the tag out whenever it lists
    // version 1.
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVSelectMetadataConsistent::kAllowMultipleAuthorsTag, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // Starting from false shows that version 1 itself sets the value to true, and that the stored
    // false is ignored.
    GOVSelectMetadataConsistent read(true, 0, false);
    read.ReadSettings(record);
    EXPECT_TRUE(read.GetAllowMultipleAuthors());

    // Settings load only values of their kind.
    GOVSelectMetadataConsistent select(true, 0, true);
    // The selector starts with true, 0 and true. The int32_t location and the bool for the authors
    // are taken over, but the int32_t 0 given for CheckStandardList is not a bool, so that setting
    // stays true instead of turning false.
    select.SetSetting(GBuffer("Location"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    select.SetSetting(GBuffer("CheckStandardList"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    select.SetSetting(GBuffer("AllowMultipleAuthors"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    select.LoadSettings();
    EXPECT_EQ(select.GetLocation(), 2);
    EXPECT_TRUE(select.GetCheckStandardList());
    EXPECT_FALSE(select.GetAllowMultipleAuthors());
}

TEST_F(GOVMetadataConsistencyTest, MetadataDateAndFileIdentifierFindings) {
    struct Case {
        const char* file;
        int missingDate;
        std::vector<std::string> missingIdentifiers;
        int missingMetadata;
    };
    const Case kCases[] = {
        {"dated-with-ids", 0, {}, 0},
        {"undated-one-id", 1, {"VersionID", "RenditionClass"}, 0},
        {"no-xmp", 1, {}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Each check gets its own copy of the document, so the identifier check never meets
        // records or state left by the date check.
        GODocument dated(CaseFile(c.file));
        GOVCheckMetadataDate date;
        date.CreateSharedState();
        Run(date, dated);
        EXPECT_EQ(InstancesOf(dated, date), c.missingDate);
        EXPECT_EQ(date.IsViolated(), c.missingDate > 0);

        GODocument identified(CaseFile(c.file));
        GOVCheckXMPFileIdentifiers identifiers;
        identifiers.CreateSharedState();
        Run(identifiers, identified);
        // Only buffer values are collected. A value of another kind would be skipped and show up
        // as a name missing from the comparison below.
        std::vector<std::string> names;
        for (const GrValueRef& value : finding::ValuesUnder(
                 RecordOf(identified, identifiers.GetMissingPropertyConfiguration()), "InfoType"))
            if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                names.push_back(GBuffer::ToStdString(bytes->GetBytes()));
        // The record keeps its values in an order of its own.
        std::sort(names.begin(), names.end());
        // The case table is const, so a copy is sorted: VersionID, RenditionClass becomes
        // RenditionClass, VersionID, the order the collected names have after their own sort.
        std::vector<std::string> expected = c.missingIdentifiers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        // Each missing property counts one instance, so undated-one-id gives 2. Without any XMP
        // the identifiers are not listed one by one; the missing metadata is reported once
        // instead.
        EXPECT_EQ(Instances(identified, identifiers.GetMissingPropertyConfiguration()),
                  int(c.missingIdentifiers.size()));
        EXPECT_EQ(Instances(identified, identifiers.GetMissingMetadataConfiguration()),
                  c.missingMetadata);
        EXPECT_EQ(identifiers.IsViolated(), c.missingMetadata + c.missingIdentifiers.size() > 0);
    }
}

} // namespace govmetadataconsistencytest
