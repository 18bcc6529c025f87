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

void GOVComputerVisionCheckBleedAroundContourSupport::DetectMissingBleed(
    GOVComputerVisionImageHandle&, GInStream&, const GRectBase<int32_t>&, const CVContourSet*,
    const CVContourSet*, const CVContourSet*, int32_t, int32_t, int32_t, double, double, double,
    double, double, double, double) {}
