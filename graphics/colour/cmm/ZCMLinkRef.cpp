/*
 * Keeps the throw out of the header's inline checks, which run for every colour.
 */
#include "graphics/colour/cmm/ZCMLinkRef.h"

#include "graphics/colour/cmm/ZCMException.h"

void ZCMLinkRef::ThrowInvalid() {
    throw ZCMException("Link invalid");
}

bool ZCMLinkRef::Transform(int32_t count, const void* input, void* output) const {
    Check();
    return mLink->Transform(count, input, output);
}
