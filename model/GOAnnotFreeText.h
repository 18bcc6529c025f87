/*
 * Adds only construction from a dictionary to the base annotation's interface.
 */
#pragma once

#include "model/GOAnnotation.h"

// A free-text annotation.
class GOAnnotFreeText : public GOAnnotation {
public:
    explicit GOAnnotFreeText(const GADict& dictionary);
};
