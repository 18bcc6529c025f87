#include "visitors/library/GOVComputerVisionTraceImageSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionTraceImageSupport> gGOVComputerVisionTraceImageSupportInstance;

} // namespace

GOVComputerVisionTraceImageSupport::~GOVComputerVisionTraceImageSupport() = default;

bool GOVComputerVisionTraceImageSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionTraceImageSupport* GOVComputerVisionTraceImageSupport::Instance() {
    return gGOVComputerVisionTraceImageSupportInstance.get();
}

void GOVComputerVisionTraceImageSupport::SetInstance(GOVComputerVisionTraceImageSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionTraceImageSupportInstance.get())
        return;
    gGOVComputerVisionTraceImageSupportInstance.reset(hook);
}

void GOVComputerVisionTraceImageSupport::TraceImage(const GOVComputerVisionImageHandle&, double,
                                                    double, bool, bool, GTable<GOPathSegments>&,
                                                    std::map<int32_t, int32_t>&) {}
