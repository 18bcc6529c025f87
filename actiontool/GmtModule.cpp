/*
 * Brings up and takes down the layers the action tools need, with a count that lets only the first
 * start and the last end do the work. StartedLayers brings four libraries up in order and, unless
 * told to keep them, its destructor takes down those that came up. The file client, the texts and
 * the tool manager are set up after that, and only then does the count become 1. Each successful
 * GmtModuleInit needs one GmtModuleTerm.
 */
#include "actiontool/GmtModule.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "actiontool/GmtActionCategories.h"
#include "actiontool/GmtActionDBClient.h"
#include "actiontool/GmtActionListEditorToolMgr.h"
#include "actiontool/GmtActionToolMessages.h"
#include "actiontool/GmtDialogStates.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmModule.h"
#include "profiles/GmLibraryStartup.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/library/GOVLibraryStartup.h"

namespace {

int32_t gStartCount = 0;

// The format version of the profiles this program writes.
constexpr int32_t kProfileVersionMajor = 3;
constexpr int32_t kProfileVersionMinor = 0;
constexpr int32_t kGmtModuleActionListFileType = 5;

const GStringTableBuiltInEntry kModuleMessages[] = {
    {11022000, "Untitled"},
    {11022016, "(Default)"},
    {11022020, "Action List %1 contains configuration errors"},
    {11022025, "ICC based RGB is used"},
    {11022030, "The action list contains checks, which cannot be used among the fixups."},
    {11022031, "The action list contains inform actions, which cannot be used among the fixups."},
    {11022032, "The action list changes documents, which cannot be done among the checks."},
    {11022033, "The action list removes the Veriform information, which cannot be done among the "
               "fixups."},
    {11022034, "The action list cannot be read completely."},
    {11022035, "A restricting action list may only select."},
    {11022036, "A restricting action list must select something."},
    {11022037, "A restricting action list must leave a selection for the profile to work on."},
};

// The steps of the first start, each undone by the matching end if a later one fails.
class StartedLayers {
public:
    // Runs in the reverse order of Start and skips each layer whose flag is still false.
    ~StartedLayers() {
        if (mReportLibrary)
            GrLibraryExit();
        if (mVisitorLibrary)
            GOVLibraryShutdown();
        if (mProfileModel)
            GmLibraryShutdown();
        if (mFileManager)
            GfmModuleExit();
    }
    bool Start() {
        GfmModuleInit();
        // Each flag is set only after its layer is up, so if GOVLibraryStartup fails, the
        // destructor ends the profile model and the file manager but neither of the two later
        // libraries.
        mFileManager = true;
        if (!GmLibraryStartup(kProfileVersionMajor, kProfileVersionMinor))
            return false;
        mProfileModel = true;
        if (!GOVLibraryStartup())
            return false;
        mVisitorLibrary = true;
        if (!GrLibraryInit())
            return false;
        mReportLibrary = true;
        return true;
    }
    // The layers stay up: the module's end takes them down.
    void Keep() { mFileManager = mProfileModel = mVisitorLibrary = mReportLibrary = false; }

private:
    bool mFileManager = false;
    bool mProfileModel = false;
    bool mVisitorLibrary = false;
    bool mReportLibrary = false;
};

} // namespace

bool GmtModuleInit() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    StartedLayers layers;
    if (!layers.Start())
        return false;
    // An unknown file type only skips this registration; the start still succeeds.
    if (const FileTypeEntry* type = FindFileType(kGmtModuleActionListFileType))
        GfmFactoryClientRegistry::Instance().Register(
            type, GAutoPtr<GfmFileBaseFactoryClient>(new GmtActionDBClient()), true);
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kModuleMessages,
                        int32_t(sizeof kModuleMessages / sizeof kModuleMessages[0]), false);
    RegisterActionToolMessages();
    RegisterActionCategoryTexts();
    FillPlacementTextTables();
    GmtActionListEditorToolMgr::CreateInstance();
    // Has to follow the setup steps above: until here, an exception that leaves the function makes
    // the destructor of layers end the four libraries.
    layers.Keep();
    gStartCount = 1;
    return true;
}

void GmtModuleTerm() {
    if (gStartCount == 0)
        return;
    // With two starts, the first end lowers the count from 2 to 1 and returns; the second reaches
    // 0 and goes on to the teardown.
    if (--gStartCount > 0)
        return;
    GmtActionListEditorToolMgr::DeleteInstance();
    GmtDialogStates::DeleteInstance();
    ClearPlacementTextTables();
    GrLibraryExit();
    GOVLibraryShutdown();
    GmLibraryShutdown();
    GfmModuleExit();
}

int32_t GmtGetModuleStartCount() {
    return gStartCount;
}
