#pragma once

#include "model/content/GOContentObject.h"

// One sub-path of a path.
class GOSubPath : public GOContentObject {
public:
    ~GOSubPath() override = default;
};
