/*
 * Builds the two visitors of the page-count fix, one selecting pages and one adding them, passing
 * the caller's numbers on unchanged and giving the caller ownership of each visitor.
 */
#include "profiles/items/GpetDocumentPageCountFixMaker.h"

#include "visitors/document/GOVAddPages.h"
#include "visitors/document/GOVSelectPages.h"

GpetDocumentPageCountFixMaker::~GpetDocumentPageCountFixMaker() = default;

std::unique_ptr<GOVisitorBase>
GpetDocumentPageCountFixMaker::CreateSelectPages(int32_t code, int32_t count) const {
    return std::make_unique<GOVSelectPages>(code, count);
}

std::unique_ptr<GOVisitorBase> GpetDocumentPageCountFixMaker::CreateAddPages(int32_t mode,
                                                                             int32_t count) const {
    return std::make_unique<GOVAddPages>(mode, count);
}
