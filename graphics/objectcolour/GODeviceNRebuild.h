#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOColorantRef.h"

class GADoc;
class GOColorSpaceResource;

// A new DeviceN space in the document of the listed colorants (MakeColorantSpace over the
// source's alternate space), carrying over the source DeviceN space's attributes trimmed to the
// new colorants: "Colorants" holds the colorant spaces of the kept colorants (removed when there
// are none), "Process" goes when a kept colorant is one of its components, and the
// "MixingHints" keep only the kept colorants' printing order, solidities and dot gains. The
// source is never changed; a source whose alternate cannot be had (missing, or leading back to
// itself) gives an empty handle. A source that is no special space raises GOSimpleException
// 1112023; attributes of the wrong kinds raise the object layer's exceptions, leaving the new
// space's attributes as far as they got.
void MakeDeviceNSpaceWithAttributes(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                                    GOColorSpaceResource& source, const GOColorantList& colorants);
