#pragma once

#include "model/content/GOContent.h"

// The content of a page.
class GOPageContent : public GOContent {
public:
    using GOContent::GOContent;
    ~GOPageContent() override = default;
};
