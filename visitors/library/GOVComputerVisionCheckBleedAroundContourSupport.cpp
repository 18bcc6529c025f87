#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionCheckBleedAroundContourSupport> gInstance;

} // namespace

GOVComputerVisionCheckBleedAroundContourSupport::
    ~GOVComputerVisionCheckBleedAroundContourSupport() = default;

bool GOVComputerVisionCheckBleedAroundContourSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionCheckBleedAroundContourSupport*
GOVComputerVisionCheckBleedAroundContourSupport::Instance() {
    return gInstance.get();
}

void GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(
    GOVComputerVisionCheckBleedAroundContourSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gInstance.get())
        return;
    gInstance.reset(hook);
}
