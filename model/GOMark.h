#pragma once

#include "model/content/GOContentObject.h"

// A marked-content point, or a marked section emptied of its objects.
class GOMark : public GOContentObject {
public:
    ~GOMark() override = default;
};
