#pragma once

#include "core/geometry/GFunctionPair.h"
#include "core/memory/GSmartPtr.h"

// A function pair that keeps both of its functions alive through shared holders, so that a
// conversion can be chained after a curve or tint function that others hold too.
class GFunctionPPair : public GFunctionPair {
public:
    GFunctionPPair(const GSmartPtr<GFunction>& first, const GSmartPtr<GFunction>& second);
    // Lets go of the second function before the first.
    ~GFunctionPPair() override;

private:
    GSmartPtr<GFunction> mFirstHolder;
    GSmartPtr<GFunction> mSecondHolder;
};
