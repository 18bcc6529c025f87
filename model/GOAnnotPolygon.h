/*
 * Gives polygon annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A polygon annotation.
class GOAnnotPolygon : public GOAnnotation {
public:
    explicit GOAnnotPolygon(const GADict& dictionary);
};
