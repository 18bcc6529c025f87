#pragma once

#include "profiles/items/GpetNumberOfImages.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// The checks of the number of paths (kind 0, id 4743) and of images (kind 1, id 4908) on a page as
// the output visitors make them. The profile items' start installs it.
class GpetOutputElementCountCheckMaker : public GpetElementCountCheckMaker {
public:
    ~GpetOutputElementCountCheckMaker() override;

    // Null for another kind.
    std::unique_ptr<GOVisitorBase> CreateCheckNumberOfElementsOnPage(int32_t kind,
                                                                     int32_t comparison,
                                                                     int32_t value) const override;
};
