// The selection of documents whose output intent fails, over files written by pikepdf, and its
// settings record.
#include "visitors/output/GOVSelectPDFXOutputIntent.h"

#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselectpdfxoutputintenttest {

// Checks which documents the selector picks when their output intent is judged against a target
// version, and that its settings survive a record. Each test starts the library and writes fixture
// PDFs into a scratch folder. It also makes sure the output condition texts and the process-wide
// colour caches exist. A selector is given the document first, and the later object and leave
// calls must repeat that answer.
class GOVSelectPDFXOutputIntentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_output_intent_fix_fixtures.py", mFolder));
        RegisterOutputConditionTexts();
        // The cache instance is shared by the whole process, so one that already exists is used as
        // it is. The flag notes that this fixture made it, and TearDown destroys it only in that
        // case.
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            mStartedColourEngine = true;
        }
    }
    void TearDown() override {
        // Undone in the reverse of the order in SetUp, and before the library itself shuts down.
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
        GOLibraryShutdown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStartedColourEngine = false;
};

TEST_F(GOVSelectPDFXOutputIntentTest, DocumentsWithAFailingIntentAreSelected) {
    struct Case {
        const char* file;
        int32_t version;
        bool selected;
    };
    const Case cases[] = {
        {"plain.pdf", GOPDFXSupport::kPDFX1a2003, true},
        {"twox.pdf", GOPDFXSupport::kPDFX1a2003, true},
        {"fogra.pdf", GOPDFXSupport::kPDFX1a2003, false},
        // Judged per page: the document alone is never selected.
        {"plain.pdf", GOPDFXSupport::kPDFX6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(mFolder->Path(c.file)));
        GOVSelectPDFXOutputIntent select(c.version, false, false, GString(), GString(), GString(),
                                         GOColorSpec());
        EXPECT_EQ(select.SelectDocument(&document), c.selected);
        // With a null object there is nothing to judge, so the answer can only be the one kept
        // from SelectDocument, which must therefore run first.
        EXPECT_EQ(select.SelectObject(nullptr), c.selected);
        EXPECT_EQ(select.SelectOnLeaveDocument(&document), c.selected);
    }
}

TEST_F(GOVSelectPDFXOutputIntentTest, SettingsRecordRoundTrips) {
    GADoc doc(GAMakeInMemoryDocument());
    GOVSelectPDFXOutputIntent written(GOPDFXSupport::kPDFA2, true, false, GString("FOGRA39"),
                                      GString("http://www.color.org"), GString("CMYK"),
                                      GOColorSpec());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written.WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 7);
    // Filled beforehand, so that finding it empty shows the stored empty text was really read.
    GString empty("x");
    EXPECT_TRUE(record.ReadText(GOVSelectPDFXOutputIntent::kFirstEmptyTag, empty));
    EXPECT_TRUE(empty.IsEmpty());
    // Starts with another target version, so kPDFA2 and registry index 56 below must come from the
    // record.
    GOVSelectPDFXOutputIntent read(GOPDFXSupport::kPDFX1a2001, false, false, GString(), GString(),
                                   GString(), GOColorSpec());
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetTargetVersion(), GOPDFXSupport::kPDFA2);
    EXPECT_EQ(read.GetRegistryIndex(), 56);
}

} // namespace govselectpdfxoutputintenttest
