#include "graphics/colour/GCConverter.h"

#include "core/geometry/GFunction.h"

#include <cmath>

GCException::~GCException() = default;
GCSimpleException::~GCSimpleException() = default;
GCConverter::~GCConverter() = default;

bool GCConverter::HasEffect(const GCTransferTable&) {
    return true;
}

void GCSizeValues(GTable<double>& values, int32_t count) {
    if (values.GetCount() == count)
        return;
    values.RemoveAll();
    values.Reserve(count);
    static constexpr double kZeros[256] = {};
    while (values.GetCount() < count) {
        const int32_t n = count - values.GetCount();
        values.AppendArray(kZeros, n < 256 ? n : 256);
    }
}

void GCCheckInputCount(const GTable<double>& input, int32_t components) {
    if (input.GetCount() % components != 0)
        throw GCSimpleException(GCException::kInputCount);
}

double GCEvaluate(GFunction& function, double value) {
    GTable<double> in{value};
    GTable<double> out;
    function.Evaluate(in, out);
    if (out.GetCount() < 1 || !std::isfinite(out[0]))
        return value;
    return out[0];
}
