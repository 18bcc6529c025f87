/*
 * Adds only a form test to the array check; the item check goes to the base class.
 */
#pragma once

#include "visitors/framework/GotXMPTypeCheck_Array.h"

// An alternative array.
class GotXMPTypeCheck_Alt : public GotXMPTypeCheck_Array {
public:
    explicit GotXMPTypeCheck_Alt(const GSharedObject<GotXMPTypeCheck>& itemCheck);
    ~GotXMPTypeCheck_Alt() override;

    bool TestOptions(uint32_t bits) const override;
};
