#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GName.h"

#include <cstdint>

class GADict;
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

// Whether password gives the stored check value (its RC4 transform under itself); an empty
// password never does.
bool GmPasswordMatches(const GBuffer& password, const GBuffer& checkValue);

// The entries of the locked form in an action-list or profile dictionary.
extern const GName kGmLockModeKey;   // "Elm"
extern const GName kGmCheckValueKey; // "Epw"
extern const GName kGmPayloadKey;    // "Eal"
extern const GName kGmDigestKey;     // "Emd5"
extern const GName kGmRekeyedKey;    // "Erl"

// True when the dictionary holds the whole locked form: a number lock mode and the check value,
// payload and digest streams.
bool GmHasLockedPayloadEntries(const GADict& dict);

// Loading a payload opens the payload's own document; a payload that is itself locked would open
// the next one, and so on without end. Each kind counts its own levels in a counter of its own;
// the guard holds one level for its lifetime.
class GmPayloadDepth {
public:
    explicit GmPayloadDepth(int32_t& depth) : mDepth(depth) { ++mDepth; }
    ~GmPayloadDepth() { --mDepth; }
    GmPayloadDepth(const GmPayloadDepth&) = delete;
    GmPayloadDepth& operator=(const GmPayloadDepth&) = delete;

private:
    int32_t& mDepth;
};

// A temporary file for an unlocked document, private to the user and deleted on every way out.
class GmDecryptedFile {
public:
    GmDecryptedFile();
    ~GmDecryptedFile();
    GmDecryptedFile(const GmDecryptedFile&) = delete;
    GmDecryptedFile& operator=(const GmDecryptedFile&) = delete;
    const GPathName& Path() const { return mPath; }

private:
    GPathName mPath;
};
