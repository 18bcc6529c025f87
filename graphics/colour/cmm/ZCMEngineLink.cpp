#include "graphics/colour/cmm/ZCMEngineLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"

#include <cstddef>

ZCMEngineLink::~ZCMEngineLink() = default;

int32_t ZCMEngineLink::GetColorSpace(int32_t index) const {
    if (index < 0 || size_t(index) >= mColorSpaces.size())
        return kZCMSpaceOther;
    return mColorSpaces[size_t(index)];
}
