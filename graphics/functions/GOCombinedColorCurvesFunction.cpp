/*
 * Applies a separate one-input curve to each channel, so no output depends on another channel. The
 * number of curves fixes the number of inputs and outputs, and the bounds built in the constructor
 * follow from it.
 */
#include "graphics/functions/GOCombinedColorCurvesFunction.h"

#include <algorithm>

GOCombinedColorCurvesFunction::GOCombinedColorCurvesFunction(const GTable<GFunction*>& curves)
    : mCurves(curves) {
    // Bounds are stored as low and high pairs, so three curves give six numbers, and the size
    // getters return 6, not 3.
    for (int32_t i = 0; i < mCurves.GetCount(); ++i) {
        mDomain.Append(0.0);
        mDomain.Append(1.0);
        mRange.Append(0.0);
        mRange.Append(1.0);
    }
}

GOCombinedColorCurvesFunction::~GOCombinedColorCurvesFunction() = default;

void GOCombinedColorCurvesFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    const int32_t count = mCurves.GetCount();
    // Output is resized before input is read, so the two must be different tables. Channels
    // missing from the input count as 0.
    output.Resize(count);
    GTable<double> one;
    GTable<double> result;
    for (int32_t i = 0; i < count; ++i) {
        const double value = i < input.GetCount() ? input[i] : 0.0;
        if (!mCurves[i]) {
            output[i] = value;
            continue;
        }
        one.Resize(1);
        one[0] = value;
        mCurves[i]->Evaluate(one, result);
        // A curve that gives no output leaves the channel's value in place, still subject to the
        // clamp.
        const double curved = result.GetCount() > 0 ? result[0] : value;
        // Also a NaN from a curve ends inside 0..1.
        output[i] = curved >= 0.0 ? std::min(curved, 1.0) : 0.0;
    }
}

int32_t GOCombinedColorCurvesFunction::GetInputCount() const {
    return mCurves.GetCount();
}

int32_t GOCombinedColorCurvesFunction::GetOutputCount() const {
    return mCurves.GetCount();
}

int32_t GOCombinedColorCurvesFunction::GetDomainSize() const {
    return mDomain.GetCount();
}

int32_t GOCombinedColorCurvesFunction::GetRangeSize() const {
    return mRange.GetCount();
}

const GTable<double>& GOCombinedColorCurvesFunction::GetDomain() const {
    return mDomain;
}

GTable<double> GOCombinedColorCurvesFunction::GetRange() const {
    return mRange;
}
