/*
 * Routes the first input value to one output and zeroes the others, with a template built by the
 * constructor giving Evaluate its output count.
 */
#include "graphics/render/GprSingleInputForDeviceNFunction.h"

GprSingleInputForDeviceNFunction::GprSingleInputForDeviceNFunction(int32_t outputs, int32_t index)
    : mIndex(index) {
    mDomain.Append(0.0);
    mDomain.Append(1.0);
    for (int32_t i = 0; i < outputs; ++i) {
        mRange.Append(0.0);
        mRange.Append(i == index ? 1.0 : 0.0);
        mOutputTemplate.Append(0.0);
    }
}

GprSingleInputForDeviceNFunction::~GprSingleInputForDeviceNFunction() = default;

void GprSingleInputForDeviceNFunction::Evaluate(const GTable<double>& input,
                                                GTable<double>& output) {
    if (&output != &mOutputTemplate)
        output = mOutputTemplate;
    const int32_t n = output.GetCount();
    for (int32_t i = 0; i < n; ++i)
        output[i] = 0.0;
    // With two outputs, index 1 and input 0.4 give 0, 0.4; index 2 leaves both 0.
    if (mIndex >= 0 && mIndex < n && input.GetCount() > 0)
        output[mIndex] = input[0];
}
