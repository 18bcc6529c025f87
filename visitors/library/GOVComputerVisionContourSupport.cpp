#include "visitors/library/GOVComputerVisionContourSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionContourSupport> gGOVComputerVisionContourSupportInstance;

} // namespace

GOVComputerVisionContourSupport::~GOVComputerVisionContourSupport() = default;

bool GOVComputerVisionContourSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionContourSupport* GOVComputerVisionContourSupport::Instance() {
    return gGOVComputerVisionContourSupportInstance.get();
}

void GOVComputerVisionContourSupport::SetInstance(GOVComputerVisionContourSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionContourSupportInstance.get())
        return;
    gGOVComputerVisionContourSupportInstance.reset(hook);
}
