#pragma once

// The colour-management attributes of one painted object: how its colour reaches the raster's
// channels.
class GprPaintAttributes {
public:
    GprPaintAttributes();
    ~GprPaintAttributes();
};
