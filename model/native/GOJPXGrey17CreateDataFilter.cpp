/*
 * Passes on the samples of an upstream filter after converting them from the sRGB transfer curve
 * to linear light.
 */
#include "model/native/GOJPXGrey17CreateDataFilter.h"

#include "core/containers/GTable.h"
#include "model/content/GOImageFilterSource.h"

#include <cmath>

GOJPXGrey17CreateDataFilter::GOJPXGrey17CreateDataFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(std::move(upstream)) {}

GOJPXGrey17CreateDataFilter::GOJPXGrey17CreateDataFilter(GOImageInterface& image)
    : GOImageChainingFilter(std::make_unique<GOImageFilterSource>(image, false)) {}

GOJPXGrey17CreateDataFilter::~GOJPXGrey17CreateDataFilter() = default;

std::unique_ptr<GOImageFilter> GOJPXGrey17CreateDataFilter::Clone() {
    return std::make_unique<GOJPXGrey17CreateDataFilter>(*this);
}

bool GOJPXGrey17CreateDataFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    // A failed upstream read leaves the table empty, so no partial values get out.
    if (!Upstream().ReadPixels(values, count)) {
        values.RemoveAll();
        return false;
    }
    double* v = values.GetElements();
    // Values are changed in place, independently of each other: 0.04045 takes the linear branch to
    // about 0.00313, and 0.5 the power branch to about 0.214.
    for (int32_t i = values.GetCount() - 1; i >= 0; --i)
        v[i] = v[i] <= 0.04045 ? v[i] / 12.92 : std::pow((v[i] + 0.055) / 1.055, 2.4);
    return values.GetCount() > 0;
}
