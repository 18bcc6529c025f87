#pragma once

#include "profiles/items/GpetColorManagement.h"

// The colour-management item's fix: one colour-management settings action made from the item's
// settings, for other objects and, unless all objects are alike, for images. The profile items'
// start installs it.
class GpetColorManagementFixMaker : public GpetColorManagementVisitorMaker {
public:
    ~GpetColorManagementFixMaker() override;

    void CreateVisitor(const GpetColorManagementVisitorSettings& settings,
                       GOVisitorList& out) const override;
};
