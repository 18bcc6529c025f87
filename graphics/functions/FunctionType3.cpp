/*
 * Evaluates a one-input function by finding the interval that holds the input, mapping the input
 * linearly onto that interval's encode pair and passing it to the matching sub-function, which
 * writes straight into the caller's outputs. Init has to run first: it initialises the
 * sub-functions, checks that the array lengths agree and records whether the first or last bound
 * lies on a domain end. Evaluation relies on those checks and does not repeat them.
 */
#include "graphics/functions/FunctionType3.h"

#include "graphics/functions/Exception.h"
#include "graphics/functions/NearlyEqual.h"

#include <algorithm>

namespace GraphicsTools {

namespace {

const char* const kInconsistentFunctions = "Inconsistent sub function array in type 3 function";

// The destructor clears the flag, so a sub-function that throws during Init does not leave this
// function refusing later calls.
class InitialisingScope {
public:
    explicit InitialisingScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~InitialisingScope() { mFlag = false; }
    InitialisingScope(const InitialisingScope&) = delete;
    InitialisingScope& operator=(const InitialisingScope&) = delete;

private:
    bool& mFlag;
};

} // namespace

FunctionType3::FunctionType3() {
    inputCount = 1;
    outputCount = 0;
}

FunctionType3::~FunctionType3() = default;

void FunctionType3::Evaluate(const double* inputs, double* outputs) {
    EvaluateScalar(inputs[0], outputs);
}

void FunctionType3::EvaluateScalar(double input, double* outputs) {
    const double d0 = domain[0].first;
    const double d1 = domain[0].second;
    const size_t k = functions.size();
    const double x = ClipToInterval(input, d0, d1);
    // With the first bound on d0 the first interval has no width, and the search below would put
    // d0 in the second one.
    if (firstBoundAtStart && NearlyEqual(input, d0)) {
        functions[0]->EvaluateScalar(encode[0], outputs);
    } else {
        // The search finds the first bound greater than x, so an x equal to a bound belongs to the
        // interval on its right: bounds 0.3 and 0.6 with x = 0.3 give i = 1.
        const size_t i = std::min<size_t>(
            size_t(std::upper_bound(bounds.begin(), bounds.end(), x) - bounds.begin()), k - 1);
        const double lo = i == 0 ? d0 : bounds[i - 1];
        const double hi = i == k - 1 ? d1 : bounds[i];
        double e;
        // An interval of zero width takes the start of its encode pair, since the interpolation
        // would divide by zero.
        if (lastBoundAtEnd && NearlyEqual(input, d1))
            e = encode[2 * k - 2];
        else if (hi == lo)
            e = encode[2 * i];
        else
            e = (encode[2 * i + 1] - encode[2 * i]) / (hi - lo) * (x - lo) + encode[2 * i];
        functions[i]->EvaluateScalar(e, outputs);
    }
    ClipToRange(outputs);
}

void FunctionType3::Init() {
    if (domain.empty() || encode.empty() || functions.empty())
        throw Exception("Type 3 function data missing");
    if (mInitialising)
        throw Exception(kInconsistentFunctions);
    {
        const InitialisingScope scope(mInitialising);
        for (const std::shared_ptr<Function>& function : functions) {
            if (!function)
                throw Exception(kInconsistentFunctions);
        }
        for (const std::shared_ptr<Function>& function : functions)
            function->Init();
    }
    const size_t k = functions.size();
    if (domain.size() != 1 || encode.size() != 2 * k || bounds.size() != k - 1 ||
        range.size() % 2 != 0)
        throw Exception("Inconsistent type 3 function data");
    inputCount = 1;
    const double d0 = domain[0].first;
    const double d1 = domain[0].second;
    if (!bounds.empty()) {
        bool valid = !(bounds.front() < d0) && !(bounds.back() > d1);
        for (size_t i = 1; i < bounds.size(); ++i)
            valid = valid && !(bounds[i] < bounds[i - 1]);
        if (!valid)
            throw Exception("Invalid Bounds array in type 3 function");
        firstBoundAtStart = NearlyEqual(bounds.front(), d0);
        lastBoundAtEnd = NearlyEqual(bounds.back(), d1);
    }
    // With a Range, its pairs are the outputs; without one, the first sub-function says.
    outputCount =
        range.empty() ? functions[0]->outputCount : static_cast<int32_t>(range.size() / 2);
    AllocateOutputBuffer();
    // The sub-functions write into the caller's array, so their output counts, settled by their
    // own Init above, must match this one.
    for (const std::shared_ptr<Function>& function : functions) {
        if (function->inputCount != 1 || function->outputCount != outputCount)
            throw Exception(kInconsistentFunctions);
    }
}

bool FunctionType3::IsLinear() {
    return false;
}

} // namespace GraphicsTools
