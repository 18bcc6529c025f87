#include "graphics/objectcolour/GOIndexedSpaceLookupFunction.h"

#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/resources/GOIndexedSpace.h"

#include <cmath>

GOIndexedSpaceLookupFunction::GOIndexedSpaceLookupFunction(GOIndexedSpace& space)
    : mSpace(&space), mIndexed(&space) {
    const int32_t high = space.GetHival();
    mDomain = {0.0, double(high)};
    ReadSpaceComponentRanges(space.GetBaseSpace(), mRange);
}

GOIndexedSpaceLookupFunction::~GOIndexedSpaceLookupFunction() = default;

void GOIndexedSpaceLookupFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    output.RemoveAll();
    double index = input.GetCount() > 0 ? std::trunc(input[0]) : 0.0;
    // Out-of-range and not-a-number indexes come to an end of the palette, which the space
    // limits the index to anyway.
    if (!(index >= 0))
        index = 0;
    if (index > mDomain[1])
        index = mDomain[1];
    const GOColorNValue& colour = mIndexed->LookupColor(int32_t(index));
    output = colour.GetComponentTable();
}
