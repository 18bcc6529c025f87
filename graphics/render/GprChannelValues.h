#pragma once

#include "core/containers/GTable.h"

// One colour on a raster's channels: the components of the process space, then one value per
// spot ink.
class GprChannelValues {
public:
    GTable<double> mProcessValues;
    GTable<double> mSpotValues;
};
