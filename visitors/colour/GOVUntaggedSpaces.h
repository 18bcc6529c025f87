#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GADoc;
class GOColorSpaceResource;

// The space an ICCBased space stands for without its profile, made in the document: DeviceGray,
// DeviceRGB or DeviceCMYK by the profile's colour kind, for a Lab profile a Lab space with the
// profile's white and black points; without a usable profile the device space of 1, 3 or 4
// components. Null for any other space, and for an ICCBased space of another component count
// without a usable profile.
GSharedObject<GOColorSpaceResource> MakeUntaggedSpace(GOColorSpaceResource& space,
                                                      const GADoc& doc);
