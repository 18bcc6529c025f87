#pragma once

#include "core/streams/GInStream.h"

// Hexadecimal text to bytes: characters other than hexadecimal digits are skipped, and a lone
// last digit counts as its high half (a final "A" gives 0xA0).
class GFStripperASCIIHex : public GInStream {
public:
    // Takes the source over.
    explicit GFStripperASCIIHex(GInStream* source);
    ~GFStripperASCIIHex() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GInStream* mSource;
};
