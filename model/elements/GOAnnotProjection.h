/*
 * Inherits its readers, writers and processing unchanged from the base class.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A projection annotation.
class GOAnnotProjection : public GOAnnotation {
public:
    explicit GOAnnotProjection(const GADict& dictionary);
};
