/*
 * Identifies movie annotations by type and inherits everything else from GOAnnotation.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A movie annotation.
class GOAnnotMovie : public GOAnnotation {
public:
    explicit GOAnnotMovie(const GADict& dictionary);
};
