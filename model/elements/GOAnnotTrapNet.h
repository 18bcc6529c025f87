/*
 * Derives a separate type without changing any inherited method.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A trap-network annotation.
class GOAnnotTrapNet : public GOAnnotation {
public:
    explicit GOAnnotTrapNet(const GADict& dictionary);
};
