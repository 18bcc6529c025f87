#pragma once

#include "pdf/objects/GAException.h"

#include <cstdint>

// Base of the document model's failures. It is a PDF object layer exception too, so a handler
// of that layer's failures also takes the model's.
class GOException : public GAException {
public:
    explicit GOException(int32_t errorId) : GAException(errorId) {}
    ~GOException() override;
};

// A model failure described by its id alone.
class GOSimpleException : public GOException {
public:
    explicit GOSimpleException(int32_t errorId) : GOException(errorId) {}
    ~GOSimpleException() override;
};
