#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionCheckBleedAroundContourSupport>
    gGOVComputerVisionCheckBleedAroundContourSupportInstance;

} // namespace

GOVComputerVisionCheckBleedAroundContourSupport::
    ~GOVComputerVisionCheckBleedAroundContourSupport() = default;

bool GOVComputerVisionCheckBleedAroundContourSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionCheckBleedAroundContourSupport*
GOVComputerVisionCheckBleedAroundContourSupport::Instance() {
    return gGOVComputerVisionCheckBleedAroundContourSupportInstance.get();
}

void GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(
    GOVComputerVisionCheckBleedAroundContourSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionCheckBleedAroundContourSupportInstance.get())
        return;
    gGOVComputerVisionCheckBleedAroundContourSupportInstance.reset(hook);
}

std::pair<int32_t, GOVComputerVisionHandle>
GOVComputerVisionCheckBleedAroundContourSupport::CheckAroundContour(
    const GOVComputerVisionImageHandle&, const GOVComputerVisionContourHandle&,
    const GOVComputerVisionContourHandle&, double, double) {
    return {0, GOVComputerVisionHandle()};
}
