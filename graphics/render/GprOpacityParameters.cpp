/*
 * Starts both factors and both outside values at 1 with no soft mask, the neutral setting that
 * scales nothing.
 */
#include "graphics/render/GprOpacityParameters.h"

#include "graphics/render/GprRaster.h"

GprOpacityParameters::GprOpacityParameters()
    : mShapeFactor(1), mOpacityFactor(1), mOutsideShape(1), mOutsideOpacity(1) {}

GprOpacityParameters::~GprOpacityParameters() = default;
