/*
 * Runs a fixed list of library initialisers in order and remembers when the whole list has
 * succeeded. The list and the loop are separate functions, so either can be used without the
 * other.
 */
#include "app/ModuleInitialization.h"

#include "QJServer/qj_module.h"
#include "RIZAror/zqm_module.h"
#include "WJAuthQt/WJAuthQt.h"
#include "WJSyncLib/WJSyncer.h"
#include "ZQTypes/zq_initialization.h"

namespace {

// Set only after every initialiser has answered true. After a failure the next call starts again
// from the first function, so those that had already succeeded are called once more.
bool gDone = false;

} // namespace

const ModuleInitFunction* ServerModuleInitializations(int& count) {
    // The foundation types first, then the middleware, the resource sync, the sign-in and the
    // server access, each standing on the ones before it.
    static const ModuleInitFunction kServerModules[] = {
        &__ZQ_INITIALIZATION_FUNCTION_zqtypes__, &__ZQ_INITIALIZATION_FUNCTION_RIZAror__,
        &__ZQ_INITIALIZATION_FUNCTION_wjsynclib__, &__ZQ_INITIALIZATION_FUNCTION_WJAuthQt__,
        &__ZQ_INITIALIZATION_FUNCTION_qjserver_c__};
    // Taken from the array itself, so the count follows when an entry is added or removed.
    count = static_cast<int>(sizeof(kServerModules) / sizeof(kServerModules[0]));
    return kServerModules;
}

// A count of zero answers true without reading the pointer.
bool RunModuleInitializations(const ModuleInitFunction* functions, int count) {
    for (int i = 0; i < count; ++i) {
        if (!functions[i]())
            return false;
    }
    return true;
}

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__() {
    if (gDone)
        return true;
    int count = 0;
    const ModuleInitFunction* functions = ServerModuleInitializations(count);
    if (!RunModuleInitializations(functions, count))
        return false;
    gDone = true;
    return true;
}
