/*
 * Gives polyline annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A polyline annotation.
class GOAnnotPolyLine : public GOAnnotation {
public:
    explicit GOAnnotPolyLine(const GADict& dictionary);
};
