#pragma once

#include "core/memory/GSharedObject.h"

class GOColorSpaceResource;

// The untagged uniform space that stands for the space: the shared device space of its colour
// kind (gray, RGB, CMYK; ICCBased spaces by their profile's kind, Indexed and shading spaces by
// their base), the space itself when it is a Lab space and the D50 Lab space the factory keeps
// in the shared scratch document (GetScratchLabSpace) for a Lab profile. Null for a space of any
// other kind.
GSharedObject<GOColorSpaceResource> GetUniformEquivalent(GOColorSpaceResource& space);
