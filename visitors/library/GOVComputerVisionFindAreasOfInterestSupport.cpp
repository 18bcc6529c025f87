#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionFindAreasOfInterestSupport>
    gGOVComputerVisionFindAreasOfInterestSupportInstance;

} // namespace

GOVComputerVisionFindAreasOfInterestSupport::~GOVComputerVisionFindAreasOfInterestSupport() =
    default;

bool GOVComputerVisionFindAreasOfInterestSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionFindAreasOfInterestSupport*
GOVComputerVisionFindAreasOfInterestSupport::Instance() {
    return gGOVComputerVisionFindAreasOfInterestSupportInstance.get();
}

void GOVComputerVisionFindAreasOfInterestSupport::SetInstance(
    GOVComputerVisionFindAreasOfInterestSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionFindAreasOfInterestSupportInstance.get())
        return;
    gGOVComputerVisionFindAreasOfInterestSupportInstance.reset(hook);
}

void GOVComputerVisionFindAreasOfInterestSupport::FindAreasOfInterest(
    const GOVComputerVisionImageHandle&, GTable<GRectBase<double>>&) {}
