/*
 * Answers profile queries through the Little CMS handle: the header's colour-space signature is
 * mapped to the ZCM code, which also guides the colorant-name lookup.
 */
#include "graphics/colour/cmm/ZCMLittleCMSProfile.h"

#include "graphics/colour/cmm/ZCMCodes.h"

#include <lcms2.h>

ZCMLittleCMSProfile::~ZCMLittleCMSProfile() = default;

int32_t ZCMLittleCMSProfile::GetColorSpace() const {
    return ZCMColorSpaceOf(uint32_t(cmsGetColorSpace(GetHandle())));
}

std::string ZCMLittleCMSProfile::GetColorantName(int32_t index) const {
    return ReadColorantName(cmsSigColorantTableTag, GetColorSpace(), index,
                            "numberOfColournts could not be found");
}
