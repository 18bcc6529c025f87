#include "visitors/library/GOVBarcodeSupport.h"

#include "model/content/GOContentObject.h"
#include "visitors/library/GOVBarcodeParameters.h"

#include <memory>

namespace {

// Whatever is still installed at exit goes with the static objects.
std::unique_ptr<GOVBarcodeSupport> gInstance;

} // namespace

GOVBarcodeSupport::~GOVBarcodeSupport() = default;

bool GOVBarcodeSupport::IsAvailable() const {
    return false;
}

const GTable<GString>& GOVBarcodeSupport::GetTypeNames() const {
    return mTypeNames;
}

bool GOVBarcodeSupport::HasDataMatrixOptions(int32_t) const {
    return false;
}

std::unique_ptr<GOContentObject> GOVBarcodeSupport::CreateBarcode(GOPage&, int32_t,
                                                                  const GOVBarcodeParameters&,
                                                                  const GOVDataMatrixOptions*,
                                                                  GString& why) {
    why = GString("No barcode encoder is installed");
    return nullptr;
}

GOVBarcodeSupport* GOVBarcodeSupport::Instance() {
    return gInstance.get();
}

void GOVBarcodeSupport::SetInstance(GOVBarcodeSupport* hook) {
    // Resetting to the object it holds would delete it and keep it installed.
    if (hook == gInstance.get())
        return;
    gInstance.reset(hook);
}
