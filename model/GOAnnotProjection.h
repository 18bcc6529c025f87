/*
 * Gives projection annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A projection annotation.
class GOAnnotProjection : public GOAnnotation {
public:
    explicit GOAnnotProjection(const GADict& dictionary);
};
