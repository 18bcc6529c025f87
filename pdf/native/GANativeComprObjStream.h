#pragma once

#include "core/streams/GInStream.h"

#include <cstdint>

// The objects of an object stream as the text of one array: "[ " before the source's data and
// " ]" after it, so that a single parse reads them all in sequence.
class GANativeComprObjStream : public GInStream {
public:
    // Takes the source over.
    explicit GANativeComprObjStream(GInStream* source);
    ~GANativeComprObjStream() override;

    // Null when the source cannot be cloned.
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GInStream* mSource;
    // Bytes of "[ " delivered, whether the source ended, bytes of " ]" delivered.
    int32_t mPrefixDone;
    bool mSourceEnded;
    int32_t mSuffixDone;
};
