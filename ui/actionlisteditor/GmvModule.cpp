#include "ui/actionlisteditor/GmvModule.h"

#include "actiontool/GmtVariableEngine.h"
#include "core/files/GFileTypeTable.h"
#include "ui/GQUIInitialize.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvDatabaseToolClient.h"
#include "ui/actionlisteditor/GmvModuleTexts.h"
#include "ui/actionlisteditor/GmvVariablesOverviewWindow.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/profileeditor/GpevModule.h"

#include <memory>

namespace {

constexpr int32_t kGmvModuleActionListKind = 5;

int32_t gGmvModuleStartCount = 0;

} // namespace

bool GmvModuleInit() {
    if (gGmvModuleStartCount > 0) {
        ++gGmvModuleStartCount;
        return true;
    }
    if (!GQUIInitialize())
        return false;
    if (!GMOvModuleInit()) {
        GQUITerminate();
        return false;
    }
    if (!GpevModuleInit()) {
        GMOvModuleTerm();
        GQUITerminate();
        return false;
    }
    GmvRegisterModuleTexts();
    GfmvModuleInit();
    GfmvRegisterToolClient(FindFileType(kGmvModuleActionListKind), new GmvDatabaseToolClient());
    GmtVariableEngine::SetCallbacks(std::unique_ptr<GmtVariableEngine::tCallbacks>(
        new GmvVariablesOverviewWindow::tCallbacks()));
    GmvActionListEditorViewMgr::Create();
    gGmvModuleStartCount = 1;
    return true;
}

void GmvModuleExit() {
    if (gGmvModuleStartCount <= 0 || --gGmvModuleStartCount > 0)
        return;
    GmvActionListEditorViewMgr::Destroy();
    GfmvModuleExit();
    GpevModuleExit();
    GMOvModuleTerm();
    GQUITerminate();
}

int32_t GmvGetModuleStartCount() {
    return gGmvModuleStartCount;
}
