/*
 * Chains colour converters: the first step reads the caller's input, the last writes the caller's
 * output, and the values between them pass through two scratch tables.
 */
#include "graphics/colour/GCMultiStepConverter.h"

void GCMultiStepConverter::Convert(const GTable<double>& input, const GCTransferTable& transfer,
                                   GFunction* undercolorRemoval, GFunction* blackGeneration,
                                   GTable<double>& output) {
    const int32_t n = mSteps.GetCount();
    if (n == 0) {
        if (&input != &output)
            output = input;
        return;
    }
    if (n == 1) {
        mSteps[0]->Convert(input, transfer, undercolorRemoval, blackGeneration, output);
        return;
    }
    // Two tables are enough because a step reads one and writes the other. With four steps, step 0
    // writes scratch[0], step 1 scratch[1], step 2 scratch[0] again, and step 3 reads that into
    // output.
    GTable<double> scratch[2];
    const GCTransferTable none;
    mSteps[0]->Convert(input, transfer, undercolorRemoval, blackGeneration, scratch[0]);
    int32_t current = 0;
    for (int32_t i = 1; i < n - 1; ++i) {
        mSteps[i]->Convert(scratch[current], none, nullptr, nullptr, scratch[1 - current]);
        current = 1 - current;
    }
    mSteps[n - 1]->Convert(scratch[current], none, nullptr, nullptr, output);
}

bool GCMultiStepConverter::HasEffect(const GCTransferTable& transfer) {
    for (int32_t i = 0; i < mSteps.GetCount(); ++i) {
        if (mSteps[i]->HasEffect(transfer))
            return true;
    }
    return false;
}
