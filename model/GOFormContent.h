#pragma once

#include "model/content/GOContent.h"

// The content of a form XObject.
class GOFormContent : public GOContent {
public:
    using GOContent::GOContent;
    ~GOFormContent() override = default;
};
