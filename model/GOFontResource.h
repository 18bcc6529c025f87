#pragma once

#include "model/resources/GOResource.h"

// The font resources' common base. Only the part the object factory needs is here so far: the
// factory keeps recently used fonts loaded and asks the others to let their programs go.
class GOFontResource : public GOResource {
public:
    static constexpr int32_t kKind = 34;

    // Drops the loaded font program; the resource loads it again on its next use.
    virtual void ReleaseCaches() = 0;
};
