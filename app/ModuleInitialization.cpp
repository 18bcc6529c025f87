#include "app/ModuleInitialization.h"

namespace {

bool gDone = false;

// The server libraries' module initialisations, in their order; none is linked yet.
using ModuleInitFunction = bool (*)();
constexpr ModuleInitFunction kServerModules[] = {nullptr};

} // namespace

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__() {
    if (gDone)
        return true;
    for (ModuleInitFunction init : kServerModules) {
        if (init && !init())
            return false;
    }
    gDone = true;
    return true;
}
