/*
 * Supplies the defaults that a converter inherits and the helpers for sizing, checking and
 * evaluating component values. The array variants forward to ConvertColors, so overriding that one
 * serves them all.
 */
#include "graphics/colour/GCConverter.h"

#include "core/geometry/GFunction.h"

#include <cmath>

GCException::~GCException() = default;
GCSimpleException::~GCSimpleException() = default;
GCConverter::~GCConverter() = default;

bool GCConverter::HasEffect(const GCTransferTable&) {
    return true;
}

bool GCConverter::ConvertColors(const double*, int32_t, int32_t, const GCTransferTable&, double*,
                                int32_t) {
    // False with the output untouched tells the caller that nothing was converted in bulk.
    return false;
}

bool GCConverter::ConvertColorsPastCaches(const double* input, int32_t inComponents, int32_t count,
                                          const GCTransferTable& transfer, double* output,
                                          int32_t outComponents) {
    return ConvertColors(input, inComponents, count, transfer, output, outComponents);
}

bool GCConverter::ConvertColorsInBatches(const double* input, int32_t inComponents, int32_t count,
                                         const GCTransferTable& transfer, double* output,
                                         int32_t outComponents) {
    return ConvertColors(input, inComponents, count, transfer, output, outComponents);
}

// A table that already has the right count keeps its old values, so callers must not count on
// zeros.
void GCSizeValues(GTable<double>& values, int32_t count) {
    if (values.GetCount() == count)
        return;
    // All zeros, in one step.
    values.RemoveAll();
    values.Resize(count);
}

// With 3 components, 6 values pass and 7 throw. Empty input passes; components must not be zero.
void GCCheckInputCount(const GTable<double>& input, int32_t components) {
    if (input.GetCount() % components != 0)
        throw GCSimpleException(GCException::kInputCount);
}

// Falls back to the input value when the function yields nothing or a non-finite number. Further
// outputs are ignored.
double GCEvaluate(GFunction& function, double value) {
    GTable<double> in{value};
    GTable<double> out;
    function.Evaluate(in, out);
    if (out.GetCount() < 1 || !std::isfinite(out[0]))
        return value;
    return out[0];
}
