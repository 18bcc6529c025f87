#include "visitors/framework/GotXMPTypeCheck_Bag.h"

GotXMPTypeCheck_Bag::GotXMPTypeCheck_Bag(const GSharedObject<GotXMPTypeCheck>& itemCheck)
    : GotXMPTypeCheck_Array(itemCheck) {}

GotXMPTypeCheck_Bag::~GotXMPTypeCheck_Bag() = default;

bool GotXMPTypeCheck_Bag::TestOptions(uint32_t bits) const {
    // The array bit itself must be set too: a simple value with qualifiers or a structure has
    // option bits without the ordered one, and is no unordered array.
    return (bits & kArrayBit) != 0 && (bits & kOrderedBit) == 0;
}
