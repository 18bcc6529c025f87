#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"

#include <memory>

class GADoc;
class GOColorNValue;
class GOColorSpaceResource;
class GOImageInterface;
class GOShadingResource;

// The channel remap of Separation and DeviceN colours applied to a value, a shading, an image
// and a colour space. BuildRemappedSpace gives the destination the others take.

// The value's components remapped into the destination's.
void RemapColorValue(std::unique_ptr<GOColorNValue>& out, GOColorSpaceResource& source,
                     const GOChannelRemapTable& remap, const GOColorNValue& value,
                     GOColorSpaceResource& destination);
// The shading converted through the remap into the destination: the factory's resource of the
// new shading (borrowed), or null when nothing was converted.
void RemapShadingChannels(GOShadingResource*& out, GOColorSpaceResource& source,
                          const GOChannelRemapTable& remap, GOShadingResource& shading,
                          GOColorSpaceResource& destination);
// True when the image took the remap filter.
bool RemapImageChannels(GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                        GOImageInterface& image, GOColorSpaceResource& destination);
// A new Separation or DeviceN space in the document holding, in source order, each unchanged
// or moved colorant, the process colorants of converted ones and nothing for dropped ones, over
// the source's alternate space.
void BuildRemappedSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                        GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                        bool deviceN);
