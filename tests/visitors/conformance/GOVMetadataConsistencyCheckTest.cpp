/*
 * Tests the check that compares a document's information dictionary with its XMP metadata, and the
 * fix that brings the two in line. Fixtures go through the check under several settings, and the
 * string ids in the resulting records show which entry was filed under which rule. The fix is
 * judged twice: exiftool reads both places in the saved file, and the check is run again on it.
 * Keyword comparison and stored settings are tested without a PDF. The tests that do use PDFs
 * share one folder, which is filled only once.
 */
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govmetadataconsistencychecktest {

using Rule = GOVCheckMetadataConsistent::Rule;

class GOVMetadataConsistencyCheckTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("exiftool");
        // The first test to run makes the fixtures and the later ones reuse them.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_metadata_consistency_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
    }

    // A static of the function, so it outlives the single tests and is destroyed when the process
    // ends. It is null until the first set-up has run, and FileOf must not be called before that.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string FileOf(const std::string& name) { return Folder()->Path(name + ".pdf"); }

    // The InfoType texts filed under the rule, sorted.
    std::vector<int32_t> TextsOf(GODocument& document, GOVCheckMetadataConsistent& check,
                                 Rule rule) {
        // Values that are no string id are passed over. Sorting makes the result independent of
        // the order in which the check files its findings.
        std::vector<int32_t> out;
        for (const GrValueRef& value :
             finding::ValuesUnder(RecordOf(document, check.GetConfiguration(rule)), "InfoType"))
            if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                out.push_back(id->GetID());
        std::sort(out.begin(), out.end());
        return out;
    }
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
};

// The string ids that stand for the entries under "InfoType"; the expected lists below are made of
// them.
constexpr int32_t kTitle = 4302017;
constexpr int32_t kProducer = 4302014;
constexpr int32_t kAuthor = 4302016;
constexpr int32_t kKeywords = 4302019;
constexpr int32_t kCreationDate = 4302012;
constexpr int32_t kTrapped = 4302020;

TEST_F(GOVMetadataConsistencyCheckTest, FindingsByRule) {
    struct Case {
        const char* file;
        bool list;
        // With 0 an XMP entry that the information dictionary lacks is reported, with 1 the
        // reverse: producer-xmp-only gives a finding for 0 and none for 1, title-info-only none
        // for 0 and one for 1. The cases that compare values use 2, which also files author-empty
        // as missing from the information dictionary rather than as inconsistent.
        int32_t location;
        bool multiple;
        std::vector<int32_t> inconsistent;
        std::vector<int32_t> missingFromXMP;
        std::vector<int32_t> missingFromInfo;
        int multipleCreators;
    };
    // Order counts in lists, so reordered keywords and reversed authors are inconsistent. Dates
    // compare as moments in time, so created-same-instant gives no finding. With the list setting
    // off, title-info-only passes even for location 1.
    const Case kCases[] = {
        {"title-same", true, 2, true, {}, {}, {}, 0},
        {"title-differs", true, 2, true, {kTitle}, {}, {}, 0},
        {"keywords-same", true, 2, true, {}, {}, {}, 0},
        {"keywords-reordered", true, 2, true, {kKeywords}, {}, {}, 0},
        {"two-authors", true, 2, true, {}, {}, {}, 0},
        // One multiple-creators finding; the first creator matches.
        {"two-authors", true, 2, false, {}, {}, {}, 1},
        {"authors-reversed", true, 2, true, {kAuthor}, {}, {}, 0},
        {"author-empty", true, 2, true, {}, {}, {kAuthor}, 0},
        {"producer-xmp-only", true, 0, true, {}, {}, {kProducer}, 0},
        {"producer-xmp-only", true, 1, true, {}, {}, {}, 0},
        {"title-info-only", true, 0, true, {}, {}, {}, 0},
        {"title-info-only", true, 1, true, {}, {kTitle}, {}, 0},
        {"title-info-only", false, 1, true, {}, {}, {}, 0},
        {"created-same-instant", true, 2, true, {}, {}, {}, 0},
        // Noon at +01:00 is 11:00 UTC, an hour before the XMP's noon.
        {"created-zone", true, 2, true, {kCreationDate}, {}, {}, 0},
        {"trapped-same", true, 2, true, {}, {}, {}, 0},
        {"trapped-differs", true, 2, true, {kTrapped}, {}, {}, 0},
        // "true" is no True: code 1 against 2.
        {"trapped-lower", true, 2, true, {kTrapped}, {}, {}, 0},
        {"no-xmp", true, 1, true, {}, {kTitle}, {}, 0},
        {"no-xmp", true, 0, true, {}, {}, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " list " + std::to_string(c.list) + " location " +
                     std::to_string(c.location) + " multiple " + std::to_string(c.multiple));
        // Document and check are new for each case, so no finding carries over to the next one,
        // even when the same file is used again.
        GODocument document(pikepdffixtures::PathOf(FileOf(c.file)));
        GOVCheckMetadataConsistent check(c.list, c.location, c.multiple);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(TextsOf(document, check, GOVCheckMetadataConsistent::kInconsistent),
                  c.inconsistent);
        EXPECT_EQ(TextsOf(document, check, GOVCheckMetadataConsistent::kMissingFromXMP),
                  c.missingFromXMP);
        EXPECT_EQ(TextsOf(document, check, GOVCheckMetadataConsistent::kMissingFromInfo),
                  c.missingFromInfo);
        // No case expects a finding under this rule, so it must stay empty throughout.
        EXPECT_EQ(TextsOf(document, check, GOVCheckMetadataConsistent::kInvalidType),
                  std::vector<int32_t>{});
        EXPECT_EQ(Instances(document,
                            check.GetConfiguration(GOVCheckMetadataConsistent::kMultipleCreators)),
                  c.multipleCreators);
        // One finding under any rule is enough for a violation: two-authors with multiple authors
        // off has only the creators finding and still counts.
        const bool any = !c.inconsistent.empty() || !c.missingFromXMP.empty() ||
                         !c.missingFromInfo.empty() || c.multipleCreators > 0;
        EXPECT_EQ(check.IsViolated(), any);
    }
}

TEST_F(GOVMetadataConsistencyCheckTest, MultipleCreatorsNameTheListAndTheAuthor) {
    GODocument document(pikepdffixtures::PathOf(FileOf("two-authors")));
    GOVCheckMetadataConsistent check(true, 2, false);
    check.CreateSharedState();
    Run(check, document);
    // The record carries both sides of the finding: the XMP creators joined by a comma without a
    // space, and the single Author that they were compared with.
    const GrRecord* record =
        RecordOf(document, check.GetConfiguration(GOVCheckMetadataConsistent::kMultipleCreators));
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char*>>{{"Creators", "A,B"}, {"Author", "A"}}) {
        SCOPED_TRACE(key);
        const std::vector<GrValueRef> values = finding::ValuesUnder(record, key);
        ASSERT_EQ(values.size(), 1u);
        const auto* value = dynamic_cast<const GrValueString*>(values[0].Get());
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->GetText() == GString(text));
    }
}

TEST(GOVMetadataConsistencyKeywordsTest, KeywordsCompareAsWordLists) {
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    // Blanks, commas and semicolons all separate words, quotes are dropped and empty words do not
    // count: "\"a\" 'b'" gives a and b, and ";;, " gives no word at all, the same as an empty
    // text. Order and number of the words still matter.
    const Case kCases[] = {
        {"print; PDF", "print,PDF", true},   {"a, b", "a;b", true}, {"a, b", "b;a", false},
        {"\"a\" 'b'", "a b", true},          {"", ";;, ", true},    {"a", "a b", false},
        {"Caf\xC3\xA9", "Caf\xC3\xA9", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(GOVCheckMetadataConsistent::SameKeywords(GString(c.first), GString(c.second)),
                  c.same);
    }
}

TEST_F(GOVMetadataConsistencyCheckTest, FixTakesTheMoreRecentPlace) {
    // Saved beside the shared fixtures, under a name that no other test reads.
    const std::string fixed = Folder()->Path("title-fixed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(FileOf("title-differs")));
        GOVChangeMetadataConsistent fix(true);
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 1);
        // Save gets no parameters here, so the path has to be set on the document first.
        document.SetSavePath(pikepdffixtures::PathOf(fixed));
        document.Save(nullptr);
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + fixed + "' 2>&1", &output), 0) << output;
    // -s3 prints bare values, one per line in the order asked for: first the title of the
    // information dictionary, then that of the XMP.
    ASSERT_EQ(
        shellcommand::RunCommand("exiftool -s3 -PDF:Title -XMP-dc:Title '" + fixed + "'", &output),
        0);
    // Neither place has a date: the XMP counts as the more recent.
    EXPECT_EQ(output, "B\nB\n");
    GODocument again(pikepdffixtures::PathOf(fixed));
    // These are the settings under which FindingsByRule finds title-differs inconsistent, so the
    // absence of a violation now is the work of the fix. The file is opened anew, which tests what
    // was saved and not what was in memory.
    GOVCheckMetadataConsistent check(true, 2, true);
    check.CreateSharedState();
    Run(check, again);
    EXPECT_FALSE(check.IsViolated());
}

TEST(GOVMetadataConsistencySettingsTest, RecordsKeepOlderReadersWhereTheyCan) {
    for (const bool multiple : {true, false}) {
        SCOPED_TRACE(multiple);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // Version 1 is kept as long as several authors are allowed; only the setting that forbids
        // them raises it to 2.
        GOVCheckMetadataConsistent(false, 1, multiple).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], multiple ? 1 : 2);
        // Starts with the opposite of each written setting, so all three values below must come
        // from the record.
        GOVCheckMetadataConsistent read(true, 0, !multiple);
        read.ReadSettings(record);
        EXPECT_FALSE(read.GetCheckStandardList());
        EXPECT_EQ(read.GetLocation(), 1);
        EXPECT_EQ(read.GetAllowMultipleAuthors(), multiple);

        // The fix is tested in the same way with a record of its own, again read into an object
        // that starts with the opposite setting.
        recordfile::RecordDocument fixDocument;
        const GOTaggedRecord fixRecord(fixDocument.Record(), false, false);
        GOVChangeMetadataConsistent(multiple).WriteHeader(fixRecord);
        GOVChangeMetadataConsistent readFix(!multiple);
        readFix.ReadSettings(fixRecord);
        EXPECT_EQ(readFix.GetAllowMultipleAuthors(), multiple);
    }
    // An older record without tag 3 allows several authors.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVCheckMetadataConsistent::kCheckStandardListTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // Starts with several authors forbidden, so the true below is the default for the absent tag
    // and not a value left over.
    GOVCheckMetadataConsistent read(true, 0, false);
    read.ReadSettings(record);
    EXPECT_TRUE(read.GetAllowMultipleAuthors());
}

} // namespace govmetadataconsistencychecktest
