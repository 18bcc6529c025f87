/*
 * Holds the one process-wide object that makes engine images, and defines its built-in form, which
 * makes none. SetInstance owns what it is given, while Instance lends a plain pointer that is good
 * only until another object is installed. The creation calls return no value, so an empty handle
 * is how a caller learns that no image was made.
 */
#include "visitors/library/GOVComputerVisionSupport.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVComputerVisionSupport> gGOVComputerVisionSupportInstance;

} // namespace

GOVComputerVisionSupport::~GOVComputerVisionSupport() = default;

bool GOVComputerVisionSupport::IsAvailable() const {
    return false;
}

GOVComputerVisionSupport* GOVComputerVisionSupport::Instance() {
    return gGOVComputerVisionSupportInstance.get();
}

void GOVComputerVisionSupport::SetInstance(GOVComputerVisionSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gGOVComputerVisionSupportInstance.get())
        return;
    // The old object is deleted here, so a pointer taken earlier from Instance must not be used
    // afterwards.
    gGOVComputerVisionSupportInstance.reset(hook);
}

// Emptying the handle drops its reference to an image from an earlier call, so a null test
// afterwards tells the truth.
void GOVComputerVisionSupport::CreateImageFromData(GOVComputerVisionImageHandle& out,
                                                   const GBuffer&, int32_t) {
    out = nullptr;
}

void GOVComputerVisionSupport::CreateImageFromDataRegion(GOVComputerVisionImageHandle& out,
                                                         const GBuffer&,
                                                         const GRectBase<int32_t>&) {
    out = nullptr;
}

void GOVComputerVisionSupport::CreateImageFromStream(GOVComputerVisionImageHandle& out, GInStream&,
                                                     int32_t, int32_t) {
    out = nullptr;
}

void GOVComputerVisionSupport::CreateImageFromStreamRegion(GOVComputerVisionImageHandle& out,
                                                           GInStream&, int32_t, int32_t,
                                                           const GRectBase<int32_t>&) {
    out = nullptr;
}

void GOVComputerVisionSupport::CreateImageFromRaster(GOVComputerVisionImageHandle& out,
                                                     const GBuffer&, const GRectBase<double>&) {
    out = nullptr;
}

void GOVComputerVisionSupport::CreateEmptyImage(GOVComputerVisionImageHandle& out) {
    out = nullptr;
}
