/*
 * Defines the virtual destructor through which rows of either flavour are destroyed.
 */
#include "graphics/render/GprScanline.h"

GprScanline::~GprScanline() = default;
