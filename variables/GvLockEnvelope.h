#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GString;

// The lock of a variable set and the envelope its locked body travels in. The lock guards
// editing only: the digest and salt travel in the file, so anyone holding the file can open the
// body and evaluate it, but only the one who knows the password passes CheckPassword.

constexpr int32_t kGvLockDigestLength = 16;
constexpr int32_t kGvSaltLength = 16;
constexpr int32_t kGvEnvelopeHeaderLength = 64;

// The first 16 bytes of PBKDF2-HMAC-SHA256 over the password's UTF-8 and the salt (100,000
// iterations): expensive to guess, although the digest travels in the file.
GBuffer GvLockDigest(const GString& password, const GBuffer& salt);
GBuffer GvMakeSalt();
// From the system's secure generator.
GBuffer GvRandomBytes(int32_t count);

// The envelope: random bytes A (11), the masked digest (16), the masked salt (16), a check value
// (16), random bytes B (5), then the inner document enciphered with AES in CBC mode behind its
// initialisation vector. New random bytes on every write.
GBuffer GvWriteEnvelope(const GBuffer& digest, const GBuffer& salt, const GBuffer& inner);
// False, with digest, salt and inner emptied, for an envelope that is short, altered or does
// not decipher.
bool GvOpenEnvelope(const GBuffer& envelope, GBuffer& digest, GBuffer& salt, GBuffer& inner);
