#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GADict;

// The values of an Encrypt dictionary that the standard security handler reads. P and R are
// left as the caller sets them when the dictionary lacks them.
struct GAEncryptDict {
    GBuffer mFilter;
    GBuffer mO;
    GBuffer mU;
    int32_t mP = -1;
    int32_t mR = -1;
    int32_t mKeyLength = 0;
    // Versions 2 and 3: the dictionary states Length (else the key length is the 40-bit default).
    bool mKeyLengthGiven = false;
    int32_t mV = 0;
    bool mEncryptMetadata = true;
    int32_t mStreamMethod = 1;
    int32_t mStringMethod = 1;
    GBuffer mOE;
    GBuffer mUE;
    GBuffer mPerms;
};

// Throws GAExWrongObjectType for an entry of the wrong kind (or no Filter), GAExLowLevel 1000121
// for a missing or unknown V and 1000124 for unknown crypt filters.
void ReadEncryptDict(const GADict& encrypt, GAEncryptDict& out);
// The crypt methods of streams and strings (StmF, StrF over CF/StdCF).
void ReadCryptFilters(const GADict& encrypt, int32_t& streamMethod, int32_t& stringMethod);
