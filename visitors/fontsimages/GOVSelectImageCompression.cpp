/*
 * Looks through an image's filters for the wanted type and, once it is found, lets a comparison of
 * the image's compression ratio with the reference decide. The three constructor values are the
 * whole configuration; nothing is published, so a differently configured test needs a new object.
 */
#include "visitors/fontsimages/GOVSelectImageCompression.h"

#include "core/containers/GTable.h"
#include "model/elements/GOImageInterface.h"
#include "pdf/objects/GAFilter.h"

#include <cmath>

namespace {
namespace selectimagecompression {

const uint32_t kSelectImageCompressionFlags = 2;

} // namespace selectimagecompression
} // namespace

GOVSelectImageCompression::GOVSelectImageCompression(int32_t filterType, int32_t comparison,
                                                     double referenceRatio)
    : mFilterType(filterType), mComparison(comparison), mReferenceRatio(referenceRatio) {
    SetID(kVisitorID);
    SetFlags(selectimagecompression::kSelectImageCompressionFlags);
    SetSubID(0);
}

GOVSelectImageCompression::GOVSelectImageCompression(const GOVSelectImageCompression& other) =
    default;

GOVSelectImageCompression::~GOVSelectImageCompression() = default;

void GOVSelectImageCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectImageCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOVisitorBase* GOVSelectImageCompression::Clone() const {
    return new GOVSelectImageCompression(*this);
}

bool GOVSelectImageCompression::CompareRatio(int32_t comparison, double ratio, double reference) {
    if (std::isnan(ratio))
        return comparison == 4;
    // With reference 10, a ratio of 8 holds for codes 1, 2 and 4, and a ratio of exactly 10 for 2,
    // 3 and 5.
    switch (comparison) {
    case 1:
        return ratio < reference;
    case 2:
        return ratio <= reference;
    case 3:
        return ratio == reference;
    case 4:
        return ratio != reference;
    case 5:
        return ratio >= reference;
    case 6:
        return ratio > reference;
    // An unknown code selects nothing, whatever the ratio.
    default:
        return false;
    }
}

bool GOVSelectImageCompression::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    GTable<GAFilter> filters;
    image->GetFilters(filters);
    // The ratio belongs to the image and not to the filter, so the first valid filter of the type
    // can end the search: a second one would give the same answer.
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        if (filters[i].IsValid() && filters[i].GetFilterType() == mFilterType)
            return CompareRatio(mComparison, image->GetCompressionRatio(), mReferenceRatio);
    return false;
}
