/*
 * Keeps polygons a type separate from polylines, both directly under GOAnnotation.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A polygon annotation.
class GOAnnotPolygon : public GOAnnotation {
public:
    explicit GOAnnotPolygon(const GADict& dictionary);
};
