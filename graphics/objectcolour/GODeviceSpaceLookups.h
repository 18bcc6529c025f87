#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;

// The device space with the same kind of components as the ICCBased space: DeviceGray, DeviceRGB
// or DeviceCMYK by the profile's colour kind, a Lab space with the profile's media white and
// black points (made in the space's document) for a Lab profile, and by the component count
// (1, 3, 4) when the profile cannot be read or is of another kind; an empty handle for any other
// count. A space that is not ICCBased raises GAExWrongObjectType.
void GetDeviceSpaceEquivalent(GSharedObject<GOColorSpaceResource>& out,
                              GOColorSpaceResource& space);

// The name of process colorant 0 Cyan, 1 Magenta, 2 Yellow, 3 Black; the empty name for any
// other index.
const GBuffer& GetProcessColorantName(int32_t index);
