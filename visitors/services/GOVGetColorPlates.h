#pragma once

#include "model/elements/GOColorPlatesCollector.h"

// The plain visitor that gathers the colour plates of what it is walked over: every path, text,
// image and shading appends the colorants it inks to the caller's list, uniquely.
class GOVGetColorPlates : public GOColorPlatesCollector {
public:
    // The list is borrowed; it outlives the visitor.
    explicit GOVGetColorPlates(GOColorantNameList& list);
    ~GOVGetColorPlates() override;
};
