/*
 * Gives ink annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// An ink annotation.
class GOAnnotInk : public GOAnnotation {
public:
    explicit GOAnnotInk(const GADict& dictionary);
};
