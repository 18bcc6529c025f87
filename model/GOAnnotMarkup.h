#pragma once

#include "model/GOAnnotation.h"

// A text markup annotation: Highlight, Underline, Squiggly or StrikeOut.
class GOAnnotMarkup : public GOAnnotation {
public:
    explicit GOAnnotMarkup(const GADict& dictionary);
};
