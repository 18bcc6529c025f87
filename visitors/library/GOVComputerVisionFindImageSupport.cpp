#include "visitors/library/GOVComputerVisionFindImageSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionFindImageSupport> gGOVComputerVisionFindImageSupportInstance;

} // namespace

GOVComputerVisionFindImageSupport::~GOVComputerVisionFindImageSupport() = default;

bool GOVComputerVisionFindImageSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionFindImageSupport* GOVComputerVisionFindImageSupport::Instance() {
    return gGOVComputerVisionFindImageSupportInstance.get();
}

void GOVComputerVisionFindImageSupport::SetInstance(GOVComputerVisionFindImageSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionFindImageSupportInstance.get())
        return;
    gGOVComputerVisionFindImageSupportInstance.reset(hook);
}

void GOVComputerVisionFindImageSupport::CreateMatcher(GOVComputerVisionImageFinderHandle& out) {
    out = nullptr;
}
