/*
 * Forwards evaluation and count queries to a list of borrowed functions. The constructor caches
 * the first function's domain and the joined ranges, while input and output counts are asked of
 * the list on each call. Evaluation joins the outputs in the same order as the ranges, so bounds
 * and values line up.
 */
#include "graphics/functions/GShadingFunctionAdapter.h"

#include <cstdint>

GShadingFunctionAdapter::GShadingFunctionAdapter(const GTable<GFunction*>& functions)
    : mFunctions(functions) {
    // An empty list leaves domain and range empty, and both counts then read 0.
    if (mFunctions.GetCount() == 0)
        return;
    mDomain = mFunctions[0]->GetDomain();
    if (mFunctions.GetCount() == 1) {
        mRange = mFunctions[0]->GetRange();
        return;
    }
    for (int32_t i = 0; i < mFunctions.GetCount(); ++i) {
        const GTable<double> range = mFunctions[i]->GetRange();
        mRange.AppendArray(range.GetElements(), range.GetCount());
    }
}

GShadingFunctionAdapter::~GShadingFunctionAdapter() = default;

void GShadingFunctionAdapter::Evaluate(const GTable<double>& input, GTable<double>& output) {
    // Input must be a different table from output, which is emptied before any function reads the
    // input.
    output.RemoveAll();
    GTable<double> values;
    for (int32_t i = 0; i < mFunctions.GetCount(); ++i) {
        mFunctions[i]->Evaluate(input, values);
        output.AppendArray(values.GetElements(), values.GetCount());
    }
}

int32_t GShadingFunctionAdapter::GetInputCount() const {
    return mFunctions.GetCount() > 0 ? mFunctions[0]->GetInputCount() : 0;
}

int32_t GShadingFunctionAdapter::GetOutputCount() const {
    if (mFunctions.GetCount() == 1)
        return mFunctions[0]->GetOutputCount();
    return mFunctions.GetCount();
}

int32_t GShadingFunctionAdapter::GetDomainSize() const {
    return 2 * GetInputCount();
}

int32_t GShadingFunctionAdapter::GetRangeSize() const {
    return 2 * GetOutputCount();
}

namespace {

// k - f + 1 for the last of f functions; false when that count has no 32-bit value.
bool LastFunctionCount(int32_t count, int32_t functions, int32_t& lastCount) {
    // Widened to 64 bits because the subtraction can leave the 32-bit range: INT32_MIN with 2
    // functions gives INT32_MIN - 1, which is refused.
    const int64_t wanted = int64_t(count) - functions + 1;
    if (wanted < INT32_MIN || wanted > INT32_MAX)
        return false;
    lastCount = static_cast<int32_t>(wanted);
    return true;
}

} // namespace

bool GShadingFunctionAdapter::CanSetOutputCount(int32_t count) const {
    const int32_t functions = mFunctions.GetCount();
    int32_t lastCount = 0;
    if (functions == 0 || !LastFunctionCount(count, functions, lastCount))
        return false;
    // With 3 functions and a count of 5, the last is asked for 5 - 3 + 1 = 3 outputs.
    return mFunctions[functions - 1]->CanSetOutputCount(lastCount);
}

bool GShadingFunctionAdapter::SetOutputCount(int32_t count) {
    if (!CanSetOutputCount(count))
        return false;
    const int32_t functions = mFunctions.GetCount();
    int32_t lastCount = 0;
    // The result can be ignored, since CanSetOutputCount has already made this conversion succeed.
    LastFunctionCount(count, functions, lastCount);
    return mFunctions[functions - 1]->SetOutputCount(lastCount);
}
