#pragma once

#include "model/elements/GOAnnotation.h"

// An annotation whose subtype is none of the known ones.
class GOAnnotCustom : public GOAnnotation {
public:
    explicit GOAnnotCustom(const GADict& dictionary);
};
