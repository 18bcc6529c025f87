/*
 * Turns path compounds into engine contour sets through one process-wide hook, whose built-in form
 * makes none. Both static builders ask the installed object for an empty set, then send a visitor
 * through the compound to fill it; they differ only in how points are converted. An empty slot and
 * a hook that makes no set end alike, in a null handle.
 */
#include "visitors/library/GOVComputerVisionContourSupport.h"

#include "graphics/geometry/facade/GpgCompound.h"
#include "visitors/library/CompoundToCVContourVisitor.h"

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

// Clears whatever the handle held, so a reused handle can't pass off an old set as new.
void GOVComputerVisionContourSupport::CreateContours(CVContourSetHandle& out, int32_t) {
    out = nullptr;
}

bool GOVComputerVisionContourSupport::ComputeExtension(GOVComputerVisionHandle status,
                                                       const CVContourSet*, const CVContourSet*,
                                                       const CVContourSet*, CVContourSet*) {
    // This is the call's own handle, so clearing it leaves the caller's unchanged.
    status = nullptr;
    return false;
}

CVContourSetHandle
GOVComputerVisionContourSupport::ContourFromCompound(const GpgCompound& compound) {
    CVContourSetHandle contour;
    if (GOVComputerVisionContourSupport* hook = Instance())
        hook->CreateContours(contour, 0);
    // Covers both a missing hook and a refused set, before the visitor is given the pointer it
    // writes to.
    if (contour.IsNull())
        return contour;
    CompoundToCVContourVisitor<NoConvert> feed(contour.Get(), NoConvert());
    compound.Accept(feed);
    return contour;
}

CVContourSetHandle GOVComputerVisionContourSupport::ImageContourFromCompound(
    const GpgCompound& compound, const GRectBase<double>& page, int32_t width, int32_t height) {
    CVContourSetHandle contour;
    if (GOVComputerVisionContourSupport* hook = Instance())
        hook->CreateContours(contour, 0);
    if (contour.IsNull())
        return contour;
    // The handle is declared before the visitor and so outlives it, keeping the set alive while it
    // is fed.
    CompoundToCVContourVisitor<ConvertPageToImage> feed(contour.Get(),
                                                        ConvertPageToImage(page, width, height));
    compound.Accept(feed);
    return contour;
}
