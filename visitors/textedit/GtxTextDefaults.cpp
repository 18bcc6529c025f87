/*
 * Hands out one process-wide record of fallback metrics with a replaceable factory hook, and
 * converts text-space lengths to page lengths through the inverse page matrix.
 */
#include "visitors/textedit/GtxTextDefaults.h"

#include "core/geometry/GMatrix.h"
#include "model/elements/GOText.h"

#include <cmath>

GtxTextDefaults& GtxTextDefaults::GetInstance() {
    static GtxTextDefaults defaults;
    return defaults;
}

GtxTextDefaults::SampleTextFactory
GtxTextDefaults::SetSampleTextFactory(SampleTextFactory factory) {
    const SampleTextFactory previous = mFactory;
    mFactory = factory;
    return previous;
}

std::unique_ptr<GOText> GtxTextDefaults::CreateSampleText(GOPage& page,
                                                          const GString& character) const {
    if (!mFactory)
        return nullptr;
    return mFactory(page, character);
}

double GtxTextDefaults::ToPageLengthHorizontal(double value, const GMatrix& pageMatrix) {
    GMatrix inverse;
    pageMatrix.Inverted(inverse);
    // Only the linear part counts, so translation has no effect and the result is never negative.
    // With a page matrix that scales by 2, a value of 12 gives 6.
    return std::hypot(inverse.mA * value, inverse.mB * value);
}

double GtxTextDefaults::ToPageLengthVertical(double value, const GMatrix& pageMatrix) {
    GMatrix inverse;
    pageMatrix.Inverted(inverse);
    return std::hypot(inverse.mC * value, inverse.mD * value);
}
