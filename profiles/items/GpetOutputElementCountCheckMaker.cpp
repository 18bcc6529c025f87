/*
 * Builds the check of a page's element count behind the base interface, for paths and images
 * alone.
 */
#include "profiles/items/GpetOutputElementCountCheckMaker.h"

#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"

GpetOutputElementCountCheckMaker::~GpetOutputElementCountCheckMaker() = default;

std::unique_ptr<GOVisitorBase> GpetOutputElementCountCheckMaker::CreateCheckNumberOfElementsOnPage(
    int32_t kind, int32_t comparison, int32_t value) const {
    // Callers must expect null: kind 2, for instance, yields no visitor.
    if (kind != GOVCheckNumberOfElementsOnPage::kPaths &&
        kind != GOVCheckNumberOfElementsOnPage::kImages)
        return nullptr;
    return std::make_unique<GOVCheckNumberOfElementsOnPage>(kind, comparison, value);
}
