/*
 * Maps a colour space to a plain one of the same colour kind, taking the device spaces from the
 * object factory. A kind outside the four cases gives a null handle, which callers must test.
 */
#include "visitors/services/GOVUniformEquivalent.h"

#include "graphics/objectcolour/GOColorKinds.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"

GSharedObject<GOColorSpaceResource> GetUniformEquivalent(GOColorSpaceResource& space) {
    using Handle = GSharedObject<GOColorSpaceResource>;
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    switch (GetColorKindOfSpace(&space)) {
    case kGOColorKindGray:
        return Handle(factory.GetDeviceGraySpace());
    case kGOColorKindRGB:
        return Handle(factory.GetDeviceRGBSpace());
    case kGOColorKindCMYK:
        return Handle(factory.GetDeviceCMYKSpace());
    case kGOColorKindLab:
        // The kind alone does not tell a real Lab space from another space of Lab kind.
        if (space.GetType() == GOColorSpaceResource::kLab)
            return Handle(&space);
        // The scratch document's own, so that asking again adds no space there.
        return Handle(factory.GetScratchLabSpace(false));
    default:
        return Handle();
    }
}
