#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

class GOColorSpaceResource;
class GODocument;

// A deep copy of the colour space in the target document, in which every listed colorant of a
// Separation or DeviceN space is renamed "None", the colorant that marks no separation. An
// empty list gives a plain copy; null when the space cannot be copied.
GSharedObject<GOColorSpaceResource>
CloneColorSpaceWithoutColorants(GOColorSpaceResource& source, const GTable<GBuffer>& colorants,
                                GODocument& target);
