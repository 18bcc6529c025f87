// The Trapped flag check over files written by pikepdf (Info /Trapped and XMP pdf:Trapped as
// exiftool reads them back): each source, the inconsistent finding, and the settings record.
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "report/database/GrRecordConfiguration.h"

#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchecktrappedflagtest {

class GOVCheckTrappedFlagTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_trapped_fixtures.py", mTrappedFolder));
    }
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
    std::unique_ptr<scratch::ScratchFolder> mTrappedFolder;
};

TEST_F(GOVCheckTrappedFlagTest, ReportsTheWantedStateFromTheSourceAskedFor) {
    struct Case {
        const char* file;
        // 1 unknown, 2 True, 3 False.
        int32_t state;
        int32_t source;
        int flag;
        int inconsistent;
    };
    const Case cases[] = {
        {"info-False_xmp-none.pdf", 3, 0, 1, 0}, {"info-False_xmp-none.pdf", 3, 1, 0, 0},
        {"info-False_xmp-none.pdf", 1, 1, 1, 0}, {"info-False_xmp-none.pdf", 3, 2, 1, 0},
        {"info-none_xmp-none.pdf", 1, 0, 1, 0},  {"info-True_xmp-False.pdf", 3, 3, 0, 1},
        {"info-True_xmp-none.pdf", 2, 3, 0, 1},  {"info-True_xmp-True.pdf", 2, 3, 1, 0},
        {"info-True_xmp-False.pdf", 3, 4, 1, 0}, {"info-True_xmp-False.pdf", 2, 4, 1, 0},
        {"info-True_xmp-False.pdf", 1, 4, 0, 0}, {"info-True_xmp-False.pdf", 2, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " state " + std::to_string(c.state) + " source " +
                     std::to_string(c.source));
        GODocument document(pikepdffixtures::PathOf(mTrappedFolder->Path(c.file)));
        GOVCheckTrappedFlag check(c.state, c.source);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.flag);
        EXPECT_EQ(Instances(document, check.GetInconsistentConfiguration()), c.inconsistent);
        // Its findings leave the shared PDF/X state alone.
        EXPECT_FALSE(check.IsViolated());
    }
}

TEST_F(GOVCheckTrappedFlagTest, RecordsKeepTheSourceFromVersionThreeOn) {
    GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        int32_t source;
        int32_t version;
    };
    // Source 0 names the older format; any other keeps the header's list.
    for (const Case& c : {Case{0, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.source);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVCheckTrappedFlag written(2, c.source);
        written.WriteHeader(record);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVCheckTrappedFlag read(3, 1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetState(), 2);
        EXPECT_EQ(read.GetSource(), c.source);
    }
    // A version-2 record is read with source 0, whatever tag 3 holds.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    old.WriteLong(GOVCheckTrappedFlag::kStateTag, 2);
    old.WriteLong(GOVCheckTrappedFlag::kSourceTag, 4);
    GTable<int32_t> two;
    two.Append(2);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, two);
    GOVCheckTrappedFlag read(3, 1);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetSource(), 0);
}

} // namespace govchecktrappedflagtest
