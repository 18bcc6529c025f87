#include "graphics/render/GprInkChannelMap.h"

GprInkChannelMap::GprInkChannelMap() = default;

GprInkChannelMap::~GprInkChannelMap() = default;
