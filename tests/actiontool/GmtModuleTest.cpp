#include "actiontool/GmtModule.h"
#include "actiontool/GOVReferenceBoxPlacement.h"
#include "actiontool/GmtActionDBClient.h"
#include "actiontool/GmtActionListEditorToolMgr.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GmtModuleTest, CountedStartAndEnd) {
    ASSERT_EQ(GmtGetModuleStartCount(), 0);
    const int32_t libraryStarts = GOVGetLibraryStartCount();
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), nullptr);

    ASSERT_TRUE(GmtModuleInit());
    EXPECT_EQ(GOVGetLibraryStartCount(), libraryStarts + 1);
    GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetLocalizedString(11022000), GString("Untitled"));
    EXPECT_EQ(GetLocalizedString(11022020),
              GString("Action List %1 contains configuration errors"));
    EXPECT_EQ(GetLocalizedString(11022900),
              GString("The version of the Preflight Profile is too recent."));
    // The category names and the placement texts the editor shows come with the start.
    EXPECT_EQ(GetLocalizedString(11020355), GString("All"));
    EXPECT_EQ(PageBoxText(GOVReferenceBoxPlacement::kCropBox), GString("crop box"));

    // A nested pair leaves the first start's work alone.
    ASSERT_TRUE(GmtModuleInit());
    EXPECT_EQ(GmtGetModuleStartCount(), 2);
    EXPECT_EQ(GOVGetLibraryStartCount(), libraryStarts + 1);
    GmtModuleTerm();
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), manager);
    EXPECT_EQ(GOVGetLibraryStartCount(), libraryStarts + 1);

    GmtModuleTerm();
    EXPECT_EQ(GmtGetModuleStartCount(), 0);
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), nullptr);
    EXPECT_EQ(GOVGetLibraryStartCount(), libraryStarts);
    EXPECT_TRUE(PageBoxText(GOVReferenceBoxPlacement::kCropBox).IsEmpty());
    // An end too many does nothing.
    GmtModuleTerm();
    EXPECT_EQ(GmtGetModuleStartCount(), 0);
}

class StandInClient : public GfmFileBaseFactoryClient {
public:
    bool OpenFile(const GPathName&, const FileTypeEntry*, GAutoPtr<GfmFile>&) override {
        return false;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>&, const FileTypeEntry*) override {}
    void AcquireFile(GAutoPtr<GfmAcquiredFile>&, const GPathName&, const FileTypeEntry*) override {}
};

TEST(GmtModuleTest, StartFilesItsClientInPlaceOfAnEarlierOne) {
    const FileTypeEntry* actionLists = FindFileType(5);
    ASSERT_NE(actionLists, nullptr);
    GfmFactoryClientRegistry& registry = GfmFactoryClientRegistry::Instance();
    registry.Register(actionLists, GAutoPtr<GfmFileBaseFactoryClient>(new StandInClient()), true);
    ASSERT_TRUE(GmtModuleInit());
    EXPECT_NE(dynamic_cast<GmtActionDBClient*>(registry.Find(actionLists)), nullptr);
    GmtModuleTerm();
}

TEST(GmtModuleTest, FailedStartLeavesNothingStarted) {
    const int32_t libraryStarts = GOVGetLibraryStartCount();
    SetVisitorLibraryStartHook([](int32_t step) { return step != kLibraryStepPathGeometry; });
    EXPECT_FALSE(GmtModuleInit());
    SetVisitorLibraryStartHook(nullptr);
    EXPECT_EQ(GmtGetModuleStartCount(), 0);
    EXPECT_EQ(GOVGetLibraryStartCount(), libraryStarts);
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), nullptr);

    // The next start tries again.
    ASSERT_TRUE(GmtModuleInit());
    EXPECT_NE(GmtActionListEditorToolMgr::Instance(), nullptr);
    GmtModuleTerm();
}

} // namespace
