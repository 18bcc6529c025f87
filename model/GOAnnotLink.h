/*
 * Gives link annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A link annotation.
class GOAnnotLink : public GOAnnotation {
public:
    explicit GOAnnotLink(const GADict& dictionary);
};
