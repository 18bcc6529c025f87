#pragma once

// What the DeviceN selections, the DeviceN checks and the spot-colour register share: the DeviceN
// space an object paints in and the space of an image's samples.

class GOColorSpaceResource;
class GOImageInterface;

// The DeviceN space (NChannel included) the space paints in, followed through Indexed,
// uncoloured tiling and shading pattern spaces; null for any other space, for none, and beyond
// the bound of the base-space walk.
GOColorSpaceResource* FindDeviceNSpace(GOColorSpaceResource* space);
// The space of the image's samples; for an image mask the space of its stencil (fill) colour.
GOColorSpaceResource* ImageColorSpaceOf(GOImageInterface& image);
