/*
 * Gives 3D annotations their own type without adding state to GOAnnotation.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A 3D annotation.
class GOAnnot3D : public GOAnnotation {
public:
    explicit GOAnnot3D(const GADict& dictionary);
};
