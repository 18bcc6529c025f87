#include "graphics/colour/cmm/ZCMEngineLink.h"

ZCMEngineLink::~ZCMEngineLink() = default;
