// The selection by PDF version over files written by pikepdf: reference codes with and without
// extension levels under the six operators, the ADBE base version in place of the file's, and
// the settings record with its versions and the old reading of code 14.
#include "visitors/output/GOVSelectByPDFVersion.h"

#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselectbypdfversiontest {

class GOVSelectByPDFVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_pdf_version_fixtures.py", mFolder));
    }
    void TearDown() override { GOLibraryShutdown(); }
    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOVSelectByPDFVersionTest, SelectsByVersionAndExtensionLevel) {
    struct Case {
        int32_t code;
        int32_t comparison;
        // The fixture files that are selected; every other file of kFiles is not.
        std::vector<std::string> selected;
    };
    const std::vector<std::string> kFiles = {"v16.pdf",   "v17.pdf",   "v20.pdf",
                                             "ext-3.pdf", "ext-5.pdf", "ext-6.pdf",
                                             "ext-7.pdf", "ext-8.pdf", "base17.pdf"};
    const Case cases[] = {
        // PDF 1.7, levels not compared.
        {13,
         3,
         {"v17.pdf", "ext-3.pdf", "ext-5.pdf", "ext-6.pdf", "ext-7.pdf", "ext-8.pdf",
          "base17.pdf"}},
        // PDF 1.7 without an extension level above 0.
        {20, 3, {"v17.pdf"}},
        // Acrobat 1.7 levels 5 to 6.
        {18, 3, {"ext-5.pdf", "ext-6.pdf"}},
        {18, 6, {"v20.pdf", "ext-7.pdf", "ext-8.pdf"}},
        {18, 1, {"v16.pdf", "v17.pdf", "ext-3.pdf", "base17.pdf"}},
        {18,
         4,
         {"v16.pdf", "v17.pdf", "v20.pdf", "ext-3.pdf", "ext-7.pdf", "ext-8.pdf", "base17.pdf"}},
        // PDF 1.6: at most, at least.
        {11, 2, {"v16.pdf"}},
        {11, 5, kFiles},
        // PDF 2.0, and an operator that never selects.
        {15, 3, {"v20.pdf"}},
        {15, 0, {}},
    };
    for (const Case& c : cases) {
        for (const std::string& file : kFiles) {
            SCOPED_TRACE(std::to_string(c.code) + " op " + std::to_string(c.comparison) + " " +
                         file);
            GODocument document(pikepdffixtures::PathOf(mFolder->Path(file)));
            GOVSelectByPDFVersion select(c.code, c.comparison);
            const bool expected =
                std::find(c.selected.begin(), c.selected.end(), file) != c.selected.end();
            EXPECT_EQ(select.SelectDocument(&document), expected);
            EXPECT_EQ(select.SelectObject(nullptr), expected);
        }
    }
}

TEST_F(GOVSelectByPDFVersionTest, ReadsTheADBEExtension) {
    GODocument document(pikepdffixtures::PathOf(mFolder->Path("base17.pdf")));
    int32_t major = 9;
    int32_t minor = 9;
    int32_t level = 9;
    EXPECT_TRUE(GOVSelectByPDFVersion::ReadADBEExtension(document, major, minor, level));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 7);
    EXPECT_EQ(level, 3);
    GODocument plain(pikepdffixtures::PathOf(mFolder->Path("v16.pdf")));
    major = minor = level = 9;
    EXPECT_FALSE(GOVSelectByPDFVersion::ReadADBEExtension(plain, major, minor, level));
    EXPECT_EQ(major, 9);
    EXPECT_EQ(level, 0);
}

TEST_F(GOVSelectByPDFVersionTest, RecordsNameTheirCodesVersionAndOldCode14IsPDF17) {
    struct Case {
        int32_t code;
        int32_t version;
    };
    const Case cases[] = {{1, 1}, {9, 2}, {12, 3}, {13, 4}, {14, 5}, {25, 5}, {40, 1}};
    GADoc doc(GAMakeInMemoryDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectByPDFVersion(c.code, 3).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVSelectByPDFVersion read(7, 2);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetCode(), c.code);
        EXPECT_EQ(read.GetOperator(), 3);
    }
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    old.WriteLong(GOVSelectByPDFVersion::kCodeTag, 14);
    old.WriteLong(GOVSelectByPDFVersion::kOperatorTag, 3);
    GTable<int32_t> four;
    four.Append(4);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, four);
    GOVSelectByPDFVersion read(7, 2);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetCode(), 13);
}

} // namespace govselectbypdfversiontest
