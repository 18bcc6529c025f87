/*
 * Gives watermark annotations their own type, with no state beyond the base.
 */
#pragma once

#include "model/GOAnnotation.h"

// A watermark annotation.
class GOAnnotWatermark : public GOAnnotation {
public:
    explicit GOAnnotWatermark(const GADict& dictionary);
};
