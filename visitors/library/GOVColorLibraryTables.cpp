#include "visitors/library/GOVColorLibraryTables.h"

#include "graphics/colour/GCColorLibraries.h"

namespace {

int32_t gStartCount = 0;

} // namespace

void GOVColorLibraryTablesStartup() {
    if (gStartCount == 0)
        GCColorLibraries::GetProcessList().EnsureLoaded();
    // Counted only once the load went through, so that a failed one is tried again.
    ++gStartCount;
}

void GOVColorLibraryTablesShutdown() {
    // The libraries stay loaded for the process: their list is filled at most once.
    if (gStartCount > 0)
        --gStartCount;
}

int32_t GOVGetColorLibraryTablesStartCount() {
    return gStartCount;
}
