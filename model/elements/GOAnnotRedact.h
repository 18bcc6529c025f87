/*
 * Extends the base with a constructor only, overriding none of its methods.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A redaction annotation.
class GOAnnotRedact : public GOAnnotation {
public:
    explicit GOAnnotRedact(const GADict& dictionary);
};
