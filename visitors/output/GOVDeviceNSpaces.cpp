/*
 * Finds the DeviceN space behind a colour space and picks the space that an image's samples are
 * painted in, so that callers can feed the result of the second function to the first.
 */
#include "visitors/output/GOVDeviceNSpaces.h"

#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"

GOColorSpaceResource* FindDeviceNSpace(GOColorSpaceResource* space) {
    // The walk can end in null, so the result is tested before its type is asked for. The type is
    // judged on the resolved base, so an Indexed space over DeviceN yields the DeviceN space and
    // not the Indexed one.
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    return base && base->GetType() == GOColorSpaceResource::kDeviceN ? base : nullptr;
}

GOColorSpaceResource* ImageColorSpaceOf(GOImageInterface& image) {
    // A mask's samples say where to paint and not in which colour, so the space comes from the
    // stencil colour.
    if (image.IsImageMask())
        return image.GetStencilColor().GetColorSpace();
    return image.GetColorSpace();
}
