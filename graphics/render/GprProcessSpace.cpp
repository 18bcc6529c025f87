#include "graphics/render/GprProcessSpace.h"

#include "model/content/GOUniformColorSpace.h"

// Pattern spaces have no components of their own.
static int32_t ProcessSpaceComponentCount(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    // The device spaces, the only ones of their types, by their type: the count is asked for
    // every row and run a raster paints, and the cast costs more than the rest of a short run.
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
        return 1;
    case GOColorSpaceResource::kDeviceRGB:
        return 3;
    case GOColorSpaceResource::kDeviceCMYK:
        return 4;
    default:
        break;
    }
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
    return uniform ? uniform->GetComponentCount() : 0;
}

GprProcessSpace::GprProcessSpace(GOColorSpaceResource* space) : mSpace(space), mGrayOrCMYK(false) {
    if (!space)
        return;
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        mGrayOrCMYK = true;
        break;
    case GOColorSpaceResource::kICCBased: {
        const int32_t n = ProcessSpaceComponentCount(space);
        mGrayOrCMYK = n == 1 || n == 4;
        break;
    }
    default:
        break;
    }
}

bool GprProcessSpace::IsCMYK() const {
    GOColorSpaceResource* space = mSpace.Get();
    if (!space)
        return false;
    const int32_t type = space->GetType();
    return type == GOColorSpaceResource::kDeviceCMYK ||
           (type == GOColorSpaceResource::kICCBased && ProcessSpaceComponentCount(space) == 4);
}

int32_t GprProcessSpace::GetComponentCount() const {
    return ProcessSpaceComponentCount(mSpace.Get());
}
