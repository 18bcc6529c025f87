#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>

// The default-colours selection's probe, run over one element: whether it paints with one of
// its container's default colour spaces. Made on the caller's stack; not registered. Every
// content kind is shown to it.
class GOVHasUsedDefaultColors : public GOVDefault {
public:
    GOVHasUsedDefaultColors();
    ~GOVHasUsedDefaultColors() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    bool HasFound() const { return mFound != 0; }
    int32_t GetCount() const { return mCount; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    uint8_t mFound;
    int32_t mCount;
};
