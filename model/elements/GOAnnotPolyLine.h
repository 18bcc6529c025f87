/*
 * Sets polylines apart by type, offering no access to vertices.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A polyline annotation.
class GOAnnotPolyLine : public GOAnnotation {
public:
    explicit GOAnnotPolyLine(const GADict& dictionary);
};
