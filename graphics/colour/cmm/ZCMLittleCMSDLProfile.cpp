/*
 * Answers for both sides of a device link from its ICC header, and names their channels through
 * the shared handle class, which is given each side's own tag and colour space.
 */
#include "graphics/colour/cmm/ZCMLittleCMSDLProfile.h"

#include "graphics/colour/cmm/ZCMCodes.h"

#include <lcms2.h>

namespace {

constexpr const char* kUnreadableTable = "name of colorants could not be found";

} // namespace

ZCMLittleCMSDLProfile::~ZCMLittleCMSDLProfile() = default;

int32_t ZCMLittleCMSDLProfile::GetInputColorSpace() const {
    return ZCMColorSpaceOf(uint32_t(cmsGetColorSpace(GetHandle())));
}

int32_t ZCMLittleCMSDLProfile::GetOutputColorSpace() const {
    return ZCMColorSpaceOf(uint32_t(cmsGetPCS(GetHandle())));
}

std::string ZCMLittleCMSDLProfile::GetInputColorantName(int32_t index) const {
    return ReadColorantName(cmsSigColorantTableTag, GetInputColorSpace(), index, kUnreadableTable);
}

// For a version-2 link without the output table, index 3 of a CMYK output gives "Black".
std::string ZCMLittleCMSDLProfile::GetOutputColorantName(int32_t index) const {
    return ReadColorantName(cmsSigColorantTableOutTag, GetOutputColorSpace(), index,
                            kUnreadableTable);
}
