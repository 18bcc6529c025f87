/*
 * Gives this subtype its own class over the shared annotation behaviour.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A printer's-mark annotation.
class GOAnnotPrinterMark : public GOAnnotation {
public:
    explicit GOAnnotPrinterMark(const GADict& dictionary);
};
