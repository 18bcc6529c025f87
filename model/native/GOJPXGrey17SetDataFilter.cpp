#include "model/native/GOJPXGrey17SetDataFilter.h"

#include "core/containers/GTable.h"
#include "model/content/GOImageFilterSource.h"

#include <cmath>

GOJPXGrey17SetDataFilter::GOJPXGrey17SetDataFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(std::move(upstream)) {}

GOJPXGrey17SetDataFilter::GOJPXGrey17SetDataFilter(GOImageInterface& image)
    : GOImageChainingFilter(std::make_unique<GOImageFilterSource>(image, true)) {}

GOJPXGrey17SetDataFilter::~GOJPXGrey17SetDataFilter() = default;

std::unique_ptr<GOImageFilter> GOJPXGrey17SetDataFilter::Clone() {
    return std::make_unique<GOJPXGrey17SetDataFilter>(*this);
}

bool GOJPXGrey17SetDataFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (!Upstream().ReadPixels(values, count)) {
        values.RemoveAll();
        return false;
    }
    double* c = values.GetElements();
    for (int32_t i = values.GetCount() - 1; i >= 0; --i)
        c[i] = c[i] <= 0.0031308049535603713 ? c[i] * 12.92
                                             : 1.055 * std::pow(c[i], 1.0 / 2.4) - 0.055;
    return values.GetCount() > 0;
}
