/*
 * Supplies a distinct type whose behaviour comes entirely from the base.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A screen annotation.
class GOAnnotScreen : public GOAnnotation {
public:
    explicit GOAnnotScreen(const GADict& dictionary);
};
