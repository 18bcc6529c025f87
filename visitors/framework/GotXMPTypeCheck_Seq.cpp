#include "visitors/framework/GotXMPTypeCheck_Seq.h"

GotXMPTypeCheck_Seq::GotXMPTypeCheck_Seq(const GSharedObject<GotXMPTypeCheck>& itemCheck)
    : GotXMPTypeCheck_Array(itemCheck) {}

GotXMPTypeCheck_Seq::~GotXMPTypeCheck_Seq() = default;

bool GotXMPTypeCheck_Seq::TestOptions(uint32_t bits) const {
    // The toolkit marks an alternative ordered too: an rdf:Alt is no rdf:Seq.
    return (bits & kArrayBit) != 0 && (bits & kOrderedBit) != 0 && (bits & kAlternativeBit) == 0;
}
