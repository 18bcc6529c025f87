#include "ui/profileeditor/GpevModule.h"

#include "actiontool/GmtModule.h"
#include "core/files/GFileTypeTable.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/profileeditor/GpevDBClient.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"
#include "ui/variableviews/GvvModule.h"

namespace {

constexpr int32_t kGpevModuleProfileKind = 2;

int32_t gGpevModuleStartCount = 0;

} // namespace

bool GpevModuleInit() {
    if (gGpevModuleStartCount > 0) {
        ++gGpevModuleStartCount;
        return true;
    }
    // The profile model's start brings up the action tool beneath it; the second start only
    // counts, so that each end below undoes one start.
    if (!GpetLibraryStartup())
        return false;
    if (!GmtModuleInit()) {
        GpetLibraryShutdown();
        return false;
    }
    GfmvModuleInit();
    GfmvRegisterToolClient(FindFileType(kGpevModuleProfileKind), new GpevDBClient());
    if (!GvvModuleInit()) {
        GfmvModuleExit();
        GmtModuleTerm();
        GpetLibraryShutdown();
        return false;
    }
    if (!GMOvModuleInit()) {
        GvvModuleExit();
        GfmvModuleExit();
        GmtModuleTerm();
        GpetLibraryShutdown();
        return false;
    }
    RegisterProfileEditorTexts();
    // Lists a crashed session left behind hold profile contents: they do not outlive it.
    GpevSweepTemporaryActionLists();
    gGpevModuleStartCount = 1;
    return true;
}

void GpevModuleExit() {
    if (gGpevModuleStartCount <= 0 || --gGpevModuleStartCount > 0)
        return;
    GMOvModuleTerm();
    GvvModuleExit();
    GpevEditorViewMgr::Instance().CloseAllEditors();
    GfmvModuleExit();
    GmtModuleTerm();
    GpevItemPaneFactory::SetInstance(nullptr);
    GpetLibraryShutdown();
}

int32_t GpevGetModuleStartCount() {
    return gGpevModuleStartCount;
}
