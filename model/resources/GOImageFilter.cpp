/*
 * Supplies the default skip, which reads the pixels and counts them.
 */
#include "model/resources/GOImageFilter.h"

#include "core/containers/GTable.h"

GOImageFilter::~GOImageFilter() = default;

int32_t GOImageFilter::SkipPixels(GTable<double>& values, int32_t count) {
    if (!ReadPixels(values, count))
        return 0;
    // For example, 12 values at 3 components make 4 pixels.
    const int32_t components = GetComponentCount();
    return components > 0 ? values.GetCount() / components : 0;
}
