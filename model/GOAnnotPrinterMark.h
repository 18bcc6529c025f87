/*
 * Adds only an explicit constructor from a dictionary to the base annotation.
 */
#pragma once

#include "model/GOAnnotation.h"

// A printer's-mark annotation.
class GOAnnotPrinterMark : public GOAnnotation {
public:
    explicit GOAnnotPrinterMark(const GADict& dictionary);
};
