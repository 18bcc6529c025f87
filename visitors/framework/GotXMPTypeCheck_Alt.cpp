/*
 * Accepts an array by its alternative bit alone; the inherited Check then tests the items.
 */
#include "visitors/framework/GotXMPTypeCheck_Alt.h"

GotXMPTypeCheck_Alt::GotXMPTypeCheck_Alt(const GSharedObject<GotXMPTypeCheck>& itemCheck)
    : GotXMPTypeCheck_Array(itemCheck) {}

GotXMPTypeCheck_Alt::~GotXMPTypeCheck_Alt() = default;

bool GotXMPTypeCheck_Alt::TestOptions(uint32_t bits) const {
    return (bits & kAlternativeBit) != 0;
}
