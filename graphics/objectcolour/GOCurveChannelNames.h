#pragma once

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
template <typename T>
class GTable;

// The names under which the colour-curve fix and its editor address the channels of a colour
// space: "BuiltIn-Gray", "BuiltIn-Red" ... "BuiltIn-Black", "BuiltIn-L", "BuiltIn-a",
// "BuiltIn-b", "BuiltIn-" and a process colorant's name, "Spot-" and any other colorant's name.

// The names of the space's channels (those of the base for Indexed and pattern spaces, without
// "None" there); withNone keeps the "None" colorants of a DeviceN space.
void GetCurveChannelNames(GOColorSpaceResource* space, GTable<GBuffer>& names, bool withNone);
// Appends the channel names of a colour-space family code (513, 514, 520, 1025, 1028, 1032).
void AppendCurveChannelNames(int32_t family, GTable<GBuffer>& names);
// The family a channel name belongs to: 520 gray, 513 RGB, 1028 Lab, 64 spot and plain process
// colorant names, else 0 (the "BuiltIn-" CMYK names included).
int32_t GetCurveChannelFamily(const GBuffer& name);
