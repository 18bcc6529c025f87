/*
 * Gives screen annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A screen annotation.
class GOAnnotScreen : public GOAnnotation {
public:
    explicit GOAnnotScreen(const GADict& dictionary);
};
