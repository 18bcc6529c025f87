/*
 * Adds only an explicit constructor from a dictionary to the base annotation.
 */
#pragma once

#include "model/GOAnnotation.h"

// A rich-media annotation.
class GOAnnotRichMedia : public GOAnnotation {
public:
    explicit GOAnnotRichMedia(const GADict& dictionary);
};
