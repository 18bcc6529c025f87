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

bool GOVComputerVisionAddBleedAroundContourSupport::ExtendAroundContour(
    GInStream&, int32_t, int32_t, GBuffer&, const GOVComputerVisionContourHandle&,
    const GOVComputerVisionContourHandle&, int32_t, const GOVisitorBase&, GTable<int64_t>&,
    GTable<int32_t>&, GTable<int32_t>&) {
    return false;
}
