#pragma once

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>

struct evp_cipher_ctx_st;

// Enciphers or deciphers its source with AES (128-, 192- or 256-bit keys), block by block in
// ECB or CBC mode, optionally with PKCS#5 padding. Enciphering in CBC mode puts the
// initialisation vector in front of the cipher text (a random one when none is given);
// deciphering in CBC mode takes it from the first 16 bytes of the source. The key copy and the
// key schedule are wiped when the stream is destroyed.
class GAESEnDeCrypt : public GInStream {
public:
    enum : int32_t { kEncrypt = 0, kDecrypt = 1 };
    enum : int32_t { kModeECB = 0, kModeCBC = 1 };

    // Borrows the source.
    GAESEnDeCrypt(GInStream& source, const GBuffer& key, int32_t direction, int32_t mode,
                  const GBuffer& iv, bool padding);
    // Takes the source over.
    GAESEnDeCrypt(GInStream* source, const GBuffer& key, int32_t direction, int32_t mode,
                  const GBuffer& iv, bool padding);
    ~GAESEnDeCrypt() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    struct CloneTag {};
    GAESEnDeCrypt(const GAESEnDeCrypt& other, GInStream* source, CloneTag);

    void SetUpKey();
    void PrepareVector();
    // Reads the next chunk of the source into mChunk; sets mEnd at the end of the data.
    void Fill(int32_t wanted);
    // While deciphering with padding, the last whole block waits until the end is known.
    bool HoldsBackLastBlock() const;
    // Ciphers count bytes (whole blocks) onto out.
    void Process(const char* bytes, int32_t count, GBuffer& out);
    // Ciphers the whole blocks of mPending that may go; true when any did.
    bool ProcessPending(GBuffer& out, bool moreFollows);
    // Ciphers what is left at the end of the data; processedLast tells whether the block just
    // processed was the last one.
    void Finish(GBuffer& out, bool processedLast);

    GInStream* mSource;
    bool mOwnsSource;
    GBuffer mKey;
    int32_t mDirection;
    int32_t mMode;
    bool mPadding;
    GBuffer mVector;
    GBuffer mChain;
    // Source bytes read but not processed yet (less than two blocks between reads).
    GBuffer mPending;
    GBuffer mChunk;
    // Output produced but not delivered yet: the bytes of mLeftover from mLeftoverPos on.
    GBuffer mLeftover;
    int32_t mLeftoverPos;
    bool mEnd;
    bool mFinished;
    evp_cipher_ctx_st* mContext;
};
