#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionAddBleedAroundContourSupport>
    gGOVComputerVisionAddBleedAroundContourSupportInstance;

} // namespace

GOVComputerVisionAddBleedAroundContourSupport::~GOVComputerVisionAddBleedAroundContourSupport() =
    default;

bool GOVComputerVisionAddBleedAroundContourSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionAddBleedAroundContourSupport*
GOVComputerVisionAddBleedAroundContourSupport::Instance() {
    return gGOVComputerVisionAddBleedAroundContourSupportInstance.get();
}

void GOVComputerVisionAddBleedAroundContourSupport::SetInstance(
    GOVComputerVisionAddBleedAroundContourSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionAddBleedAroundContourSupportInstance.get())
        return;
    gGOVComputerVisionAddBleedAroundContourSupportInstance.reset(hook);
}

bool GOVComputerVisionAddBleedAroundContourSupport::ExtendBleedImage(
    GInStream&, int32_t, int32_t, const GRectBase<int32_t>&, const CVContourSet*,
    const CVContourSet*, int32_t, double, GOVComputerVisionImageHandle&,
    GOVComputerVisionImageHandle&, GTable<int32_t>&) {
    return false;
}
