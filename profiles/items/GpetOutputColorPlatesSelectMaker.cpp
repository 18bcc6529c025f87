/*
 * Builds the plate-count selection visitor behind the base interface, so its callers need not know
 * the visitor's type.
 */
#include "profiles/items/GpetOutputColorPlatesSelectMaker.h"

#include "visitors/output/GOVSelectNumOfColorPlates.h"

GpetOutputColorPlatesSelectMaker::~GpetOutputColorPlatesSelectMaker() = default;

std::unique_ptr<GOVisitorBase> GpetOutputColorPlatesSelectMaker::CreateSelectNumOfColorPlates(
    int32_t comparison, int32_t plates, int32_t countFill, int32_t countStroke) const {
    // Any non-zero flag switches counting on: 2 and -1 act like 1.
    return std::make_unique<GOVSelectNumOfColorPlates>(comparison, plates, countFill != 0,
                                                       countStroke != 0);
}
