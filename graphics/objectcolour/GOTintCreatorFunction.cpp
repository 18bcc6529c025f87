#include "graphics/objectcolour/GOTintCreatorFunction.h"

#include <algorithm>

GOTintCreatorFunction::GOTintCreatorFunction(int32_t mode)
    : mMode(mode), mReferenceLightness(100.0), mRange{0.0, 1.0}, mDomain{0.0, 1.0} {}

GOTintCreatorFunction::GOTintCreatorFunction(int32_t mode, double referenceLightness)
    : mMode(mode),
      mReferenceLightness(referenceLightness), mRange{0.0, 1.0}, mDomain{0.0,   100.0,  -100.0,
                                                                         100.0, -100.0, 100.0} {}

GOTintCreatorFunction::~GOTintCreatorFunction() = default;

void GOTintCreatorFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    output.RemoveAll();
    // A caller that hands no value gets the tint of a missing colour: none.
    const double x = input.GetCount() > 0 ? input[0] : (mMode == 0 ? 1.0 : 100.0);
    if (mMode == 0) {
        output.Append(1.0 - x);
        return;
    }
    // A colorant as light as paper cannot be told from it: no lightness asks for any of it.
    if (mReferenceLightness == 100.0) {
        output.Append(0.0);
        return;
    }
    // Lighter than paper stays below 0 on purpose: callers clip to their own ranges.
    output.Append(std::min(1.0, (100.0 - x) / (100.0 - mReferenceLightness)));
}
