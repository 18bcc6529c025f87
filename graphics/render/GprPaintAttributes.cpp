#include "graphics/render/GprPaintAttributes.h"

GprPaintAttributes::GprPaintAttributes() = default;

GprPaintAttributes::~GprPaintAttributes() = default;
