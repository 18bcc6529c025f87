#pragma once

#include "profiles/items/GpetLineArtLineWeight.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// The plate-count selection as the output visitors make it (id 1226). The profile items' start
// installs it.
class GpetOutputColorPlatesSelectMaker : public GpetColorPlatesSelectMaker {
public:
    ~GpetOutputColorPlatesSelectMaker() override;

    std::unique_ptr<GOVisitorBase> CreateSelectNumOfColorPlates(int32_t comparison, int32_t plates,
                                                                int32_t countFill,
                                                                int32_t countStroke) const override;
};
