#include "RIZAror/zqm_module.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_tserver.h"
#include "ZQTypes/zq_initialization.h"

namespace {

bool zqmModuleInitialized = false;

using ZQMRecordGetter = ZQ_TClassInfo* (*)();

// In the order the records are registered: the exceptions, bases first, the client, the server.
#define ZQM_RECORD_GETTER(C, B) &C::StaticClassInfo,
const ZQMRecordGetter kZQMRecords[] = {ZQM_EXCEPTION_CLASSES(ZQM_RECORD_GETTER) &
                                           ZQM_TClient::StaticClassInfo,
                                       &ZQM_TServer::StaticClassInfo};
#undef ZQM_RECORD_GETTER

} // namespace

extern "C" __attribute__((visibility("default"))) bool __ZQ_INITIALIZATION_FUNCTION_RIZAror__() {
    if (zqmModuleInitialized) {
        return true;
    }
    if (!__ZQ_INITIALIZATION_FUNCTION_zqtypes__()) {
        return false;
    }
    for (ZQMRecordGetter getter : kZQMRecords) {
        ZQ_TClassInfo* record = getter();
        record->isFilled = 1;
        if (!record->Initialize()) {
            return false;
        }
    }
    zqmModuleInitialized = true;
    return true;
}
