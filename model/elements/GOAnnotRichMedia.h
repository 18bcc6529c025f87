/*
 * Relies on the base class for reading, changing and processing the dictionary.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A rich-media annotation.
class GOAnnotRichMedia : public GOAnnotation {
public:
    explicit GOAnnotRichMedia(const GADict& dictionary);
};
