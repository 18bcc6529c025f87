/*
 * Owns an open Little CMS profile handle and answers header and colorant-name queries on it. A
 * colorant name comes from the table under the given tag when the profile has one, and otherwise
 * from fixed names for the colour space, for version-2 profiles only. An index out of range yields
 * "INVALID", while a table or colour space that gives no names at all raises ZCMException.
 */
#include "graphics/colour/cmm/ZCMLittleCMSHandle.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"

#include <lcms2.h>

#include <iterator>

namespace {

constexpr const char* kInvalidName = "INVALID";

// Names of the channels of a version-2 profile without a colorant table.
std::string NameFromColorSpace(int32_t colorSpace, int32_t index) {
    static const char* const kXYZ[] = {"X", "Y", "Z"};
    static const char* const kLab[] = {"L", "a", "b"};
    static const char* const kRGB[] = {"Red", "Green", "Blue"};
    static const char* const kGray[] = {"Gray"};
    static const char* const kCMYK[] = {"Cyan", "Magenta", "Yellow", "Black"};
    const char* const* names = nullptr;
    int32_t count = 0;
    switch (colorSpace) {
    case kZCMSpaceXYZ:
        names = kXYZ;
        count = int32_t(std::size(kXYZ));
        break;
    case kZCMSpaceLab:
        names = kLab;
        count = int32_t(std::size(kLab));
        break;
    case kZCMSpaceRGB:
        names = kRGB;
        count = int32_t(std::size(kRGB));
        break;
    case kZCMSpaceGray:
        names = kGray;
        count = int32_t(std::size(kGray));
        break;
    case kZCMSpaceCMYK:
        names = kCMYK;
        count = int32_t(std::size(kCMYK));
        break;
    default:
        throw ZCMException("unable to get colorant names");
    }
    // Index 3 is "Black" for CMYK but "INVALID" for RGB, which has three names.
    if (index < 0 || index >= count)
        return kInvalidName;
    return names[index];
}

} // namespace

ZCMLittleCMSHandle::~ZCMLittleCMSHandle() {
    cmsCloseProfile(mHandle);
}

int32_t ZCMLittleCMSHandle::GetHeaderIntent() const {
    const cmsUInt32Number intent = cmsGetHeaderRenderingIntent(mHandle);
    // The value is unsigned, so one comparison bounds it: 3 passes, 4 becomes kZCMIntentInvalid.
    return intent <= 3 ? int32_t(intent) : int32_t(kZCMIntentInvalid);
}

std::string ZCMLittleCMSHandle::ReadColorantName(uint32_t tag, int32_t colorSpace, int32_t index,
                                                 const char* unreadableTable) const {
    void* const handle = mHandle;
    if (cmsIsTag(handle, cmsTagSignature(tag))) {
        // The list stays owned by the profile handle, so it is not freed here.
        const auto* table =
            static_cast<const cmsNAMEDCOLORLIST*>(cmsReadTag(handle, cmsTagSignature(tag)));
        if (!table)
            throw ZCMException(unreadableTable);
        // Asking Little CMS for an entry past the table's end makes it log an error and leave
        // the name alone; answer the same "INVALID" without going there.
        if (index < 0 || cmsUInt32Number(index) >= cmsNamedColorCount(table))
            return kInvalidName;
        // The call takes no buffer size, so the array must have the full cmsMAX_PATH characters.
        char name[cmsMAX_PATH] = {};
        if (!cmsNamedColorInfo(table, cmsUInt32Number(index), name, nullptr, nullptr, nullptr,
                               nullptr))
            return kInvalidName;
        return name;
    }
    // The major version is the top byte: 0x02400000 gives 2 and goes on, 0x04200000 gives 4 and
    // throws.
    if ((cmsGetEncodedICCversion(handle) >> 24) != 2)
        throw ZCMException("unable to get colorant names");
    return NameFromColorSpace(colorSpace, index);
}
