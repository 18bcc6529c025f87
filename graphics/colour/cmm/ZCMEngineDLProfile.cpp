/*
 * Derives a device link's channel counts from the colour-space codes its subclass reports, so
 * overriding those is enough.
 */
#include "graphics/colour/cmm/ZCMEngineDLProfile.h"

#include "graphics/colour/cmm/ZCMCodes.h"

ZCMEngineDLProfile::~ZCMEngineDLProfile() = default;

int32_t ZCMEngineDLProfile::GetInputChannelCount() const {
    return ZCMChannelCountOf(GetInputColorSpace());
}

int32_t ZCMEngineDLProfile::GetOutputChannelCount() const {
    return ZCMChannelCountOf(GetOutputColorSpace());
}
