/*
 * Holds no members beyond those inherited from the annotation base.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A sound annotation.
class GOAnnotSound : public GOAnnotation {
public:
    explicit GOAnnotSound(const GADict& dictionary);
};
