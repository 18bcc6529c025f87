// The output-intent check over files written by pikepdf: the finding of each result code with
// the version named in it, PDF/X-6 pages judged by the document's intent, the shared PDF/X flag,
// and the settings record with its summary.
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcheckpdfxoutputintenttest {

class GOVCheckPDFXOutputIntentTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_output_intent_fix_fixtures.py", mIntentFolder));
        RegisterOutputConditionTexts();
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            mStartedColourEngine = true;
        }
    }
    void TearDown() override {
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
        documentrun::DocumentRunTest::TearDown();
    }
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    std::unique_ptr<scratch::ScratchFolder> mIntentFolder;
    bool mStartedColourEngine = false;
};

TEST_F(GOVCheckPDFXOutputIntentTest, EachResultCodeFilesItsFinding) {
    struct Case {
        const char* file;
        int32_t version;
        // 0: nothing found.
        int32_t code;
        // The version text the record names (4309556 + code of the version), 0 for none.
        int32_t versionText;
    };
    const Case cases[] = {
        {"plain.pdf", GOPDFXSupport::kPDFX1a2003, 1, 4309558},
        {"plain.pdf", GOPDFXSupport::kPDFA1, 1, 0},
        {"twox.pdf", GOPDFXSupport::kPDFX1a2003, 2, 4309558},
        {"fogra.pdf", GOPDFXSupport::kPDFX1a2003, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(mIntentFolder->Path(c.file)));
        GOVCheckPDFXOutputIntent check(c.version, false, false, GString(), GString(), GString(),
                                       GOColorSpec());
        check.CreateSharedState();
        Run(check, document);
        for (int32_t code = 1; code <= 20; ++code) {
            const int instances = Instances(document, check.GetCodeConfiguration(code));
            EXPECT_EQ(instances, code == c.code ? 1 : 0) << code;
        }
        EXPECT_EQ(check.IsViolated(), c.code != 0);
        if (c.code != 0) {
            GrRecordConfiguration* configuration = check.GetCodeConfiguration(c.code);
            ASSERT_NE(configuration, nullptr);
            const auto* text = dynamic_cast<const GrValueStringID*>(
                configuration->GetConstants()->GetValue(GName("PDFXVersion")));
            EXPECT_EQ(text != nullptr ? text->GetID() : 0, c.versionText);
        }
    }
}

TEST_F(GOVCheckPDFXOutputIntentTest, PDFX6DocumentsReportThroughTheirPagesOnly) {
    GODocument document(pikepdffixtures::PathOf(mIntentFolder->Path("twox.pdf")));
    GOVCheckPDFXOutputIntent check(GOPDFXSupport::kPDFX6, false, false, GString(), GString(),
                                   GString(), GOColorSpec());
    Run(check, document);
    // The intents are judged per page for PDF/X-6; the document itself files nothing (this run
    // hands the check no page).
    EXPECT_EQ(Instances(document, check.GetCodeConfiguration(2)), 0);
}

// PDF/X-6p asks for a referenced profile: a document whose intents name none is reported once,
// when the run leaves it; a check for PDF/X-6 asks for no reference.
TEST_F(GOVCheckPDFXOutputIntentTest, PDFX6pWithoutAReferencedProfileIsReportedAtTheDocumentsEnd) {
    for (int32_t version : {GOPDFXSupport::kPDFX6p, GOPDFXSupport::kPDFX6}) {
        SCOPED_TRACE(version);
        GODocument document(pikepdffixtures::PathOf(mIntentFolder->Path("fogra.pdf")));
        GOVCheckPDFXOutputIntent check(version, false, false, GString(), GString(), GString(),
                                       GOColorSpec());
        check.CreateSharedState();
        Run(check, document);
        const bool asked = version == GOPDFXSupport::kPDFX6p;
        EXPECT_EQ(Instances(document,
                            check.GetCodeConfiguration(GOVCheckPDFXOutputIntent::kNoReferenceCode)),
                  asked ? 1 : 0);
        EXPECT_EQ(check.IsViolated(), asked);
    }
}

TEST_F(GOVCheckPDFXOutputIntentTest, SettingsRecordRoundTripsWithItsVersion) {
    struct Case {
        int32_t version;
        int32_t recordVersion;
    };
    const Case cases[] = {
        {GOPDFXSupport::kPDFX4, 6}, {GOPDFXSupport::kPDFA2, 7}, {GOPDFXSupport::kPDFX6p, 8}};
    GADoc doc(GAMakeInMemoryDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVCheckPDFXOutputIntent written(c.version, true, false, GString("FOGRA39"),
                                         GString("http://www.color.org"), GString("CMYK"),
                                         GOColorSpec());
        EXPECT_EQ(written.GetRegistryIndex(), 56);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.recordVersion);
        GOVCheckPDFXOutputIntent read(GOPDFXSupport::kPDFX32002, false, false, GString(), GString(),
                                      GString(), GOColorSpec());
        EXPECT_EQ(read.GetRegistryIndex(), GOVCheckPDFXOutputIntent::kCustomIndex);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetTargetVersion(), c.version);
        EXPECT_EQ(read.GetRegistryIndex(), 56);
        EXPECT_FALSE(read.GetStoreICCProfile());
    }
}

} // namespace govcheckpdfxoutputintenttest
