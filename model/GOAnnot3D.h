#pragma once

#include "model/GOAnnotation.h"

// A 3D annotation.
class GOAnnot3D : public GOAnnotation {
public:
    explicit GOAnnot3D(const GADict& dictionary);
};
