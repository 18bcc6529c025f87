#pragma once

#include "profiles/items/GpetNumberOfPages.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// The page visitors of the page-count fix as the document visitors make them: the page
// selection by page count (id 1231) and the add-pages action with its stop condition. The
// profile items' start installs it.
class GpetDocumentPageCountFixMaker : public GpetPageCountFixMaker {
public:
    ~GpetDocumentPageCountFixMaker() override;

    std::unique_ptr<GOVisitorBase> CreateSelectPages(int32_t code, int32_t count) const override;
    std::unique_ptr<GOVisitorBase> CreateAddPages(int32_t mode, int32_t count) const override;
};
