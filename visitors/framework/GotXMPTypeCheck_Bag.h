/*
 * Supplies the form test for arrays without the ordered bit; the base class checks the items.
 */
#pragma once

#include "visitors/framework/GotXMPTypeCheck_Array.h"

// An unordered array.
class GotXMPTypeCheck_Bag : public GotXMPTypeCheck_Array {
public:
    explicit GotXMPTypeCheck_Bag(const GSharedObject<GotXMPTypeCheck>& itemCheck);
    ~GotXMPTypeCheck_Bag() override;

    bool TestOptions(uint32_t bits) const override;
};
