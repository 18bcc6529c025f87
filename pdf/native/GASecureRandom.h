#pragma once

#include <cstdint>

// Fills out with n bytes from a cryptographically secure source: OpenSSL's generator (its
// private instance when forKeys is set), else the kernel's. Throws GSimpleException 2462 when
// neither delivers: keys, salts and vectors are never made from a predictable generator.
void GASecureRandomBytes(void* out, int32_t n, bool forKeys);
