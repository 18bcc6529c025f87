/*
 * Builds both settings sets linked and copies either one over the other through CopyFrom, since
 * the sets themselves are non-copyable.
 */
#include "profiles/items/GpetCMMDataProfile.h"

GpetCMMDataProfile::GpetCMMDataProfile(bool allObjectsSame)
    : GotColorManagementDatabase(allObjectsSame), mGeneral(true), mImages(true) {}

GpetCMMDataProfile::~GpetCMMDataProfile() = default;

void GpetCMMDataProfile::CopyGeneralToImages() {
    mImages.CopyFrom(mGeneral);
}

void GpetCMMDataProfile::CopyImagesToGeneral() {
    mGeneral.CopyFrom(mImages);
}
