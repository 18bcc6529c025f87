#include "report/values/GrLibraryStartup.h"

#include "model/GOLibraryStartup.h"
#include "report/values/GrMessages.h"

#include <cstdint>

namespace {

int32_t gStartCount = 0;

} // namespace

bool GrLibraryInit() {
    if (gStartCount++ != 0)
        return true;
    // Counting a failed start would make every later start answer true over a model that is
    // not there.
    bool started = false;
    try {
        started = GOLibraryStartup();
    } catch (...) {
        --gStartCount;
        throw;
    }
    if (!started) {
        --gStartCount;
        return false;
    }
    RegisterReportMessages();
    return true;
}

bool GrLibraryExit() {
    if (gStartCount <= 0)
        return true;
    if (--gStartCount == 0)
        GOLibraryShutdown();
    return true;
}
