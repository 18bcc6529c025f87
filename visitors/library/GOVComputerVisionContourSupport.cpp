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

void GOVComputerVisionContourSupport::CreateContour(GOVComputerVisionContourHandle& out, bool,
                                                    const GRectBase<double>&) {
    out = nullptr;
}

int32_t GOVComputerVisionContourSupport::Evaluate(GOVComputerVisionHandle engine,
                                                  const GOVComputerVisionContourHandle&,
                                                  const GOVComputerVisionContourHandle&,
                                                  const GOVComputerVisionContourHandle&,
                                                  GTable<double>&) {
    engine = nullptr;
    return 0;
}

GOVComputerVisionContourHandle
GOVComputerVisionContourSupport::ContourFromCompound(const GpgCompound& compound) {
    GOVComputerVisionContourHandle contour;
    if (GOVComputerVisionContourSupport* hook = Instance())
        hook->CreateContour(contour, false, GRectBase<double>());
    if (contour.IsNull())
        return contour;
    CompoundToCVContourVisitor<NoConvert> feed(contour.Get(), NoConvert());
    compound.Accept(feed);
    return contour;
}

GOVComputerVisionContourHandle GOVComputerVisionContourSupport::ImageContourFromCompound(
    const GpgCompound& compound, const GRectBase<double>& page, int32_t width, int32_t height) {
    GOVComputerVisionContourHandle contour;
    if (GOVComputerVisionContourSupport* hook = Instance())
        hook->CreateContour(contour, true, page);
    if (contour.IsNull())
        return contour;
    CompoundToCVContourVisitor<ConvertPageToImage> feed(contour.Get(),
                                                        ConvertPageToImage(page, width, height));
    compound.Accept(feed);
    return contour;
}
