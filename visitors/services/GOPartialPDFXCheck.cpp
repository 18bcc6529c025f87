/*
 * Marks the shared violation flag for a check and returns its byte.
 */
#include "visitors/services/GOPartialPDFXCheck.h"

namespace GOPDFXSupport {

GOPartialPDFXCheck::~GOPartialPDFXCheck() = default;

uint8_t* GOPartialPDFXCheck::SetViolated() {
    mState.Set(true);
    return mState.GetByte();
}

} // namespace GOPDFXSupport
