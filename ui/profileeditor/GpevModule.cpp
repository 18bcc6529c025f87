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

constexpr int32_t kProfileKind = 2;

int32_t gStartCount = 0;

} // namespace

bool GpevModuleInit() {
    if (gStartCount > 0) {
        ++gStartCount;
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
    GfmvRegisterToolClient(FindFileType(kProfileKind), new GpevDBClient());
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
    gStartCount = 1;
    return true;
}

void GpevModuleExit() {
    if (gStartCount <= 0 || --gStartCount > 0)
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
    return gStartCount;
}
