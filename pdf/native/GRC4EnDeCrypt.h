#pragma once

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// Applies the RC4 stream cipher to its source; enciphering and deciphering are the same
// operation. The key stream advances by one byte per byte delivered (skipping included).
// The key copy and the cipher state are wiped when the stream is destroyed.
class GRC4EnDeCrypt : public GInStream {
public:
    // Takes the source over. An empty key is refused.
    GRC4EnDeCrypt(GInStream* source, const GBuffer& key);
    ~GRC4EnDeCrypt() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

    // Ciphers bytes in place with a fresh key stream of the key (one-shot use).
    static void Apply(const GBuffer& key, void* bytes, int32_t n);

private:
    struct State {
        uint8_t mTable[256];
        uint8_t mI;
        uint8_t mJ;
    };

    static void SetKey(State& state, const GBuffer& key);
    static void Transform(State& state, uint8_t* bytes, int32_t n);

    GInStream* mSource;
    GBuffer mKey;
    State mState;
};
