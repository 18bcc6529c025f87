/*
 * Gives the base pair plain pointers to both functions, while its own holders keep those functions
 * alive.
 */
#include "graphics/functions/GFunctionPPair.h"

GFunctionPPair::GFunctionPPair(const GSmartPtr<GFunction>& first,
                               const GSmartPtr<GFunction>& second)
    : GFunctionPair(first.Get(), second.Get()), mFirstHolder(first), mSecondHolder(second) {}

GFunctionPPair::~GFunctionPPair() {
    mSecondHolder.Reset();
    mFirstHolder.Reset();
}
