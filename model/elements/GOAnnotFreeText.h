/*
 * Marks free-text annotations by type, with nothing beyond GOAnnotation's interface.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A free-text annotation.
class GOAnnotFreeText : public GOAnnotation {
public:
    explicit GOAnnotFreeText(const GADict& dictionary);
};
