#pragma once

#include "core/memory/GAutoPtr.h"

#include <cstdint>

class GBuffer;
class GInStream;

// The routines of the editing guard that action lists and profiles share. The guard only keeps
// the editor from changing a list without its password: the key that unlocks the payload is
// stored beside it, so it protects nothing against anybody who reads the file. Check values
// and digests are never logged or shown.

// The RC4 transform of bytes under key into out (emptied first); the same call enciphers and
// deciphers. An empty key gives GException.
void RC4Bytes(const GBuffer& bytes, const GBuffer& key, GBuffer& out);

// Wraps source in a stream that runs it through RC4 under key; holder owns the new stream, which
// owns source.
void RC4WrapStream(GInStream* source, const GBuffer& key, GAutoPtr<GInStream>& holder);

// The 16-byte MD5 digest of the lock mode as "%d" text, the check value and the payload from its
// current position to its end. The payload is rewound afterwards.
void LockDigest(int32_t lockMode, const GBuffer& checkValue, GInStream& payload, GBuffer& out);

// The process-wide key with which the check value may be enciphered once more, and whether every
// lock asks for it. Neither is ever set here: the key is empty and the flag false.
const GBuffer& GmGetPayloadKey();
bool GmShouldRekeyOnLock();
