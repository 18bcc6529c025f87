/*
 * Derives a profile's channel count from the colour space its engine reports.
 */
#include "graphics/colour/cmm/ZCMEngineProfile.h"

#include "graphics/colour/cmm/ZCMCodes.h"

ZCMEngineProfile::~ZCMEngineProfile() = default;

int32_t ZCMEngineProfile::GetChannelCount() const {
    return ZCMChannelCountOf(GetColorSpace());
}
