#pragma once

#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"

using GCConverterSteps = GTable<GSmartPtr<GCConverter>>;

// Runs its steps one after the other. Only the first step sees the transfer, undercolour-removal
// and black-generation functions: they belong to the source colours, not to the values between
// steps.
class GCMultiStepConverter : public GCConverter {
public:
    explicit GCMultiStepConverter(const GCConverterSteps& steps) : mSteps(steps) {}

    // Without steps the input is copied.
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    // True as soon as one step has an effect; false without steps.
    bool HasEffect(const GCTransferTable& transfer) override;

    const GCConverterSteps& GetSteps() const { return mSteps; }

private:
    GCConverterSteps mSteps;
};
