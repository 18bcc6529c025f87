// The PDF version fix over files written by pikepdf: the version set, the developer extensions
// dropped, nothing reported when nothing changes; saved files read back by pikepdf and checked
// by qpdf. Also its settings value and record versions.
#include "visitors/output/GOVChangePDFVersion.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangepdfversiontest {

class GOVChangePDFVersionTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/version_change_fixtures.py", mVersionFolder));
    }
    std::unique_ptr<scratch::ScratchFolder> mVersionFolder;
};

TEST_F(GOVChangePDFVersionTest, SetsTheVersionAndDropsTheExtensions) {
    struct Case {
        const char* file;
        int32_t major;
        int32_t minor;
        int instances;
        // pikepdf's reading of the saved file: header version, catalog Version, Extensions.
        const char* readBack;
    };
    const Case cases[] = {
        {"ext17.pdf", 1, 7, 1, "1.7 - 0"},
        {"v16.pdf", 1, 6, 0, "1.6 - 0"},
        {"v16.pdf", 1, 7, 1, "1.7 1.7 0"},
        {"v16.pdf", 2, 0, 1, "2.0 2.0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.major) + "." +
                     std::to_string(c.minor));
        const std::string target = mVersionFolder->Path("out.pdf");
        {
            GODocument document(pikepdffixtures::PathOf(mVersionFolder->Path(c.file)));
            GOVChangePDFVersion fix(c.major, c.minor);
            Run(fix, document);
            EXPECT_EQ(InstancesOf(document, fix), c.instances);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/read_version_keys.py '" +
                                               target + "' 2>&1",
                                           &output),
                  0)
            << output;
        EXPECT_EQ(output, std::string(c.readBack) + "\n");
    }
}

TEST_F(GOVChangePDFVersionTest, SettingsSplitTheValueAndRecordsNameTheOldestFormat) {
    GOVChangePDFVersion fix(1, 3);
    fix.SetSetting(GBuffer("MajorMinor"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(106)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetMajor(), 1);
    EXPECT_EQ(fix.GetMinor(), 6);
    struct Case {
        int32_t major;
        int32_t minor;
        int32_t version;
    };
    // 0: the header's own list stays (nothing written).
    const Case cases[] = {{1, 3, 1}, {1, 5, 1}, {1, 6, 2}, {1, 7, 0}, {2, 0, 4}};
    GADoc doc(GAMakeInMemoryDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVChangePDFVersion written(c.major, c.minor);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        const bool listed = record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        EXPECT_EQ(listed, c.version != 0);
        if (listed) {
            ASSERT_EQ(versions.GetCount(), 1);
            EXPECT_EQ(versions[0], c.version);
        }
        GOVChangePDFVersion read(1, 3);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetMajor(), c.major);
        EXPECT_EQ(read.GetMinor(), c.minor);
    }
}

} // namespace govchangepdfversiontest
