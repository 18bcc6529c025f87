#pragma once

#include "model/elements/GOAnnotation.h"

// A text markup annotation: Highlight, Underline, Squiggly or StrikeOut.
class GOAnnotMarkup : public GOAnnotation {
public:
    explicit GOAnnotMarkup(const GADict& dictionary);
};
