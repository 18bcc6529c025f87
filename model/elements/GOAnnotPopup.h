/*
 * Adds no state or behaviour of its own to the base.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A pop-up annotation.
class GOAnnotPopup : public GOAnnotation {
public:
    explicit GOAnnotPopup(const GADict& dictionary);
};
