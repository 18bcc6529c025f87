/*
 * Adds only an explicit constructor from a dictionary to the base annotation.
 */
#pragma once

#include "model/GOAnnotation.h"

// A trap-network annotation.
class GOAnnotTrapNet : public GOAnnotation {
public:
    explicit GOAnnotTrapNet(const GADict& dictionary);
};
