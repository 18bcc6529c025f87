#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

class GOColorSpaceResource;
class GOColorSpec;
class GOImageInterface;
class GOShadingResource;

// Into which colour plates (colorants) a paint inks, as names appended to a caller's list in
// order of first appearance: "Cyan", "Magenta", "Yellow", "Black" or a spot name. Uniquely means
// a name goes in only when no equal name (byte for byte) is there yet. With all, every colorant
// of the space counts; without, only those the paint puts ink into: a component within 1.6e-05
// of 0 puts none, nor does a gray within 1.6e-05 of 1 (white). Failures of the spaces pass.
using GOColorantNameList = GTable<GBuffer>;

// The colorants of the space itself: Separation and DeviceN their names, DeviceGray "Black",
// DeviceCMYK and every other space the four process names; a shading pattern its shading's, a
// coloured tiling pattern those of what its cell paints. Indexed and pattern spaces answer for
// their base. With keepDuplicates the names go in as they come, repeats included.
void CollectColorantNames(GOColorSpaceResource& space, GOColorantNameList& list,
                          bool keepDuplicates, bool all);
// The colorants one colour inks; a colour without a value gives those of its space.
void CollectColorantNames(const GOColorSpec& color, GOColorantNameList& list, bool all);
// The colorants an image's samples ink (a stencil mask: its fill colour's). Separation, DeviceN,
// CMYK and gray images are scanned, skipping names the list holds already, until every name is
// found or, for an Indexed image, every palette colour was met.
void CollectColorantNames(GOImageInterface& image, GOColorantNameList& list, bool all);
// The colorants of a shading: those its function can ink when domain is passed on to the
// implementation's used-components query.
void CollectColorantNames(GOShadingResource& shading, GOColorantNameList& list, bool keepDuplicates,
                          bool all, bool domain);

// The colorants of the space that the paint leaves without ink, in the space's order.
void CollectUnusedColorantNames(const GOColorSpec& color, GOColorantNameList& list);
void CollectUnusedColorantNames(GOImageInterface& image, GOColorantNameList& list);
void CollectUnusedColorantNames(GOShadingResource& shading, GOColorantNameList& list);

// Every component of the colour in its alternate space equals the first exactly; a Separation or
// DeviceN colour is judged by the colour its tint transform gives in its alternate space.
bool HasEqualComponents(const GOColorSpec& color);

// Appends the name unless an equal one is in the list.
void AppendColorantUniquely(GOColorantNameList& list, const GBuffer& name);
