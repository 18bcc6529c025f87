#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionCheckBleedSupport> gGOVComputerVisionCheckBleedSupportInstance;

} // namespace

GOVComputerVisionCheckBleedSupport::~GOVComputerVisionCheckBleedSupport() = default;

bool GOVComputerVisionCheckBleedSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionCheckBleedSupport* GOVComputerVisionCheckBleedSupport::Instance() {
    return gGOVComputerVisionCheckBleedSupportInstance.get();
}

void GOVComputerVisionCheckBleedSupport::SetInstance(GOVComputerVisionCheckBleedSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionCheckBleedSupportInstance.get())
        return;
    gGOVComputerVisionCheckBleedSupportInstance.reset(hook);
}

void GOVComputerVisionCheckBleedSupport::CheckBleed(GInStream&, const GRectBase<int32_t>&,
                                                    const GRectBase<int32_t>&, int32_t, double,
                                                    double, GTable<GRectBase<int32_t>>&,
                                                    GTable<GRectBase<int32_t>>&) {}
