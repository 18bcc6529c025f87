// Opens the input as a locked-set envelope. Hostile bytes open to nothing or to a digest, a salt
// and a body; what opens, sealed again with the same digest and salt, opens to the same parts.
#include "core/text/GBuffer.h"
#include "fuzz/VariablesFuzzSupport.h"
#include "variables/GvLockEnvelope.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVariablesOnce();
    if (size > (1 << 20))
        return 0;
    GBuffer digest;
    GBuffer salt;
    GBuffer inner;
    if (!GvOpenEnvelope(GBuffer(data, int32_t(size)), digest, salt, inner)) {
        Check(digest.Length() == 0 && salt.Length() == 0 && inner.Length() == 0);
        return 0;
    }
    Check(digest.Length() == 16 && salt.Length() == 16);
    GBuffer digest2;
    GBuffer salt2;
    GBuffer inner2;
    Check(GvOpenEnvelope(GvWriteEnvelope(digest, salt, inner), digest2, salt2, inner2));
    Check(digest2 == digest && salt2 == salt && inner2 == inner);
    return 0;
}
