#pragma once

#include "model/GOObject.h"

// A page of a document.
class GOPage : public GOObject {
public:
    ~GOPage() override = default;
};
