#pragma once

#include "visitors/framework/GotXMPTypeCheck_Array.h"

// An ordered array (an alternative is one too).
class GotXMPTypeCheck_Seq : public GotXMPTypeCheck_Array {
public:
    explicit GotXMPTypeCheck_Seq(const GSharedObject<GotXMPTypeCheck>& itemCheck);
    ~GotXMPTypeCheck_Seq() override;

    bool TestOptions(uint32_t bits) const override;
};
