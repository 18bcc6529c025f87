/*
 * Gives stamp annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A rubber-stamp annotation.
class GOAnnotStamp : public GOAnnotation {
public:
    explicit GOAnnotStamp(const GADict& dictionary);
};
