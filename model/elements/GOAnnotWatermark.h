/*
 * Declares a subtype class with no fields or overrides of its own.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A watermark annotation.
class GOAnnotWatermark : public GOAnnotation {
public:
    explicit GOAnnotWatermark(const GADict& dictionary);
};
