#pragma once

#include "model/elements/GOAnnotation.h"

// A square or circle annotation and its interior colour /IC.
class GOAnnotSquareCircle : public GOAnnotation {
public:
    explicit GOAnnotSquareCircle(const GADict& dictionary);

    // /IC of 1, 3 or 4 numbers; false otherwise.
    bool GetInteriorColor(GOColorSpec& color) const;
};
