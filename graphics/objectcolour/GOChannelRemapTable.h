#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOColorantRef.h"

// A channel remap: source colorant name to its target. Index kNoColorant (-2) drops the
// channel, kAllColorants (-1) converts it into the process colorants that the target's space
// lists in CMYK order, 0 or more moves it to the channel of the target's name. A colorant
// without an entry keeps its own name.
using GOChannelRemapTable = GDict<GBuffer, GOColorantRef>;
