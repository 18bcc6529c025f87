#include "graphics/render/GprClipManager.h"

#include "graphics/render/GprScanlines.h"
#include "model/GOClippingObject.h"

GprClipManager::GprClipManager(const GMatrix& deviceMatrix, const GRectBase<int32_t>& band,
                               const uint8_t* options, int32_t antiAliasing)
    : mDeviceMatrix(deviceMatrix),
      mBand(band), mOptions{options ? options[0] : uint8_t(0), options ? options[1] : uint8_t(0)},
      mAntiAliasing(antiAliasing) {}
GprClipManager::~GprClipManager() = default;
void GprClipManager::GetClipCoverage(GOClippingObject*, Coverage&) {}
void GprClipManager::PushCoverage(const Coverage& coverage) {
    mStack.Append(coverage);
}
int32_t GprClipManager::PopCoverage() {
    return 0;
}
void GprClipManager::SetCurrent(GOClippingObject*, const Coverage&) {}
GprClipManager::Coverage GprClipManager::GetCoverageIfCurrent(const GOClippingObject*) const {
    return Coverage();
}
GprClipManager::Coverage GprClipManager::TakeSpare() {
    return NewCoverage();
}
GprClipManager::Coverage GprClipManager::NewCoverage() const {
    return Coverage(new GprScanlines(mAntiAliasing != 0));
}
