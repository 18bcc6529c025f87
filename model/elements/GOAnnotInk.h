/*
 * Tells ink annotations apart by type, without accessors for their strokes.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// An ink annotation.
class GOAnnotInk : public GOAnnotation {
public:
    explicit GOAnnotInk(const GADict& dictionary);
};
