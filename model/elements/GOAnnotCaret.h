/*
 * Separates carets from other annotations by type alone, adding no members.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A caret annotation.
class GOAnnotCaret : public GOAnnotation {
public:
    explicit GOAnnotCaret(const GADict& dictionary);
};
