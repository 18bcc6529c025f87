/*
 * Judges an array in two stages: the subclass's TestOptions on the option bits, then the item
 * check on the children.
 */
#include "visitors/framework/GotXMPTypeCheck_Array.h"

#include "core/text/GBuffer.h"

GotXMPTypeCheck_Array::GotXMPTypeCheck_Array(const GSharedObject<GotXMPTypeCheck>& itemCheck)
    : mItemCheck(itemCheck) {}

GotXMPTypeCheck_Array::~GotXMPTypeCheck_Array() = default;

int32_t GotXMPTypeCheck_Array::Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                                     const GBuffer& path) const {
    uint32_t bits = 0;
    if (!ReadOptionBits(metadata, ns, path, bits))
        return kAbsent;
    if (!TestOptions(bits))
        return kWrongForm;
    if (mItemCheck.IsNull())
        return kRightForm;
    int32_t answer = kRightForm;
    VisitChildren(metadata, ns, path, [&](const GBuffer&, const GBuffer& child) {
        // Only kWrongForm from an item spoils the array; an item answered kAbsent counts as
        // passed, and an empty array passes.
        if (mItemCheck->Check(metadata, ns, child) == kWrongForm)
            answer = kWrongForm;
        return answer != kWrongForm;
    });
    return answer;
}
