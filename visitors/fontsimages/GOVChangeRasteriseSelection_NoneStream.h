#pragma once

#include "core/streams/GInStream.h"

#include <cstdint>

// The samples of the colorant "None" of a DeviceN raster: zero bytes without end.
class GOVChangeRasteriseSelection_NoneStream : public GInStream {
public:
    GOVChangeRasteriseSelection_NoneStream() = default;
    ~GOVChangeRasteriseSelection_NoneStream() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;
};
