#include "QJServer/qj_module.h"

#include "QJServer/A_TUser.h"
#include "RIZAror/zqm_module.h"
#include "ZQTypes/zq_initialization.h"

namespace {

bool qjModuleInitialized = false;

} // namespace

extern "C" __attribute__((visibility("default"))) bool __ZQ_INITIALIZATION_FUNCTION_qjserver_c__() {
    if (qjModuleInitialized) {
        return true;
    }
    if (!__ZQ_INITIALIZATION_FUNCTION_RIZAror__() || !__ZQ_INITIALIZATION_FUNCTION_zqtypes__()) {
        return false;
    }
    ZQ_TClassInfo* record = A_TUser::StaticClassInfo();
    record->isFilled = 1;
    qjModuleInitialized = record->Initialize();
    return qjModuleInitialized;
}
