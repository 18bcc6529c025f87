/*
 * Keeps the inherited interface as it is and adds one constructor.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A rubber-stamp annotation.
class GOAnnotStamp : public GOAnnotation {
public:
    explicit GOAnnotStamp(const GADict& dictionary);
};
