#pragma once

#include "profiles/items/GpetGeneral.h"

#include <cstdint>

class GOVisitorList;

// The inventory visitors of the general item's report details as the document visitors make
// them, each with its default constructor and reporting as fixes are logged. The profile items'
// start installs it. A detail whose inventory this build lacks is refused.
class GpetDocumentInventoryMaker : public GpetGeneralVisitorMaker {
public:
    ~GpetDocumentInventoryMaker() override;

    void CreateInventoryVisitor(int32_t detailKey, GOVisitorList& out) const override;
};
