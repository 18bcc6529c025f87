#include "graphics/shading/ShadingType1Resolver.h"

#include "graphics/functions/Function.h"

#include <algorithm>

namespace GraphicsTools {

ShadingType1Resolver::ShadingType1Resolver(const double matrix[6], const double domainMatrix[6],
                                           const double domainRect[4],
                                           std::vector<std::shared_ptr<Function>> functions)
    : ShadingResolver(matrix), mFunctions(std::move(functions)) {
    std::copy(domainMatrix, domainMatrix + 6, mDomainMatrix);
    std::copy(domainRect, domainRect + 4, mDomainRect);
    double domainInverse[6];
    InvertMatrix(mDomainMatrix, domainInverse);
    double composed[6];
    Concatenate(mInverse, domainInverse, composed);
    std::copy(composed, composed + 6, mInverse);
}

ShadingType1Resolver::~ShadingType1Resolver() = default;

void ShadingType1Resolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t, int32_t cellSize,
                                      float* outBegin, float* outEnd, int32_t valuesPerCell) {
    if (valuesPerCell <= 0 || outEnd <= outBegin)
        return;
    const size_t k = size_t(valuesPerCell);
    mScratch.assign(k, 0.0f);
    size_t inputCount = 2;
    for (const std::shared_ptr<Function>& function : mFunctions) {
        if (function)
            inputCount = std::max(inputCount, size_t(std::max(function->inputCount, 0)));
    }
    mInputs.assign(inputCount, 0.0);
    const int32_t step = cellSize < 1 ? 1 : cellSize;
    double x = firstCentre;
    const double* m = mInverse;
    for (float* cell = outBegin; outEnd - cell >= std::ptrdiff_t(k); cell += k, x += step) {
        // Functions read as many inputs as they declare: the two past the first are 0.
        mInputs[0] = ClipToInterval(m[0] * x + m[2] * y + m[4], mDomainRect[0], mDomainRect[2]);
        mInputs[1] = ClipToInterval(m[1] * x + m[3] * y + m[5], mDomainRect[1], mDomainRect[3]);
        const double* inputs = mInputs.data();
        if (mFunctions.size() == 1 && mFunctions[0]) {
            Function& function = *mFunctions[0];
            const size_t outputs = size_t(std::max(function.outputCount, 1));
            if (mOutputs.size() < outputs)
                mOutputs.resize(outputs);
            function.Evaluate(inputs, mOutputs.data());
            for (size_t i = 0; i < std::min(outputs, k); ++i)
                mScratch[i] = float(mOutputs[i]);
        } else if (mFunctions.size() > 1) {
            for (size_t i = 0; i < std::min(mFunctions.size(), k); ++i) {
                if (!mFunctions[i])
                    continue;
                Function& function = *mFunctions[i];
                const size_t outputs = size_t(std::max(function.outputCount, 1));
                if (mOutputs.size() < outputs)
                    mOutputs.resize(outputs);
                function.Evaluate(inputs, mOutputs.data());
                mScratch[i] = float(mOutputs[0]);
            }
        }
        std::copy(mScratch.begin(), mScratch.end(), cell);
    }
}

} // namespace GraphicsTools
