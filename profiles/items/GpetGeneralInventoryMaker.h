#pragma once

#include "profiles/items/GpetGeneral.h"

#include <cstdint>

// The inventory visitors of the general item's report details as the document visitors make
// them, each raised to report (GrDefaultLogging::SetSeverityFlags). A detail whose inventory
// this build does not have yet is refused like a missing maker, rather than left out of the
// report. The profile items' start installs it.
class GpetGeneralInventoryMaker : public GpetGeneralVisitorMaker {
public:
    ~GpetGeneralInventoryMaker() override;

    void CreateInventoryVisitor(int32_t detailKey, GOVisitorList& out) const override;
};
