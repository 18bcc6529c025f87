#include "pdf/native/GAESEnDeCrypt.h"

#include "core/streams/GException.h"

GAESEnDeCrypt::GAESEnDeCrypt(GInStream& source, const GBuffer& key, int32_t direction, int32_t mode,
                             const GBuffer& iv, bool padding)
    : mSource(&source), mOwnsSource(false), mKey(key), mDirection(direction), mMode(mode),
      mPadding(padding), mVector(iv), mEnd(false), mFinished(false), mContext(nullptr) {
    throw GSimpleException(2463);
}

GAESEnDeCrypt::GAESEnDeCrypt(GInStream* source, const GBuffer& key, int32_t direction, int32_t mode,
                             const GBuffer& iv, bool padding)
    : mSource(source), mOwnsSource(false), mKey(key), mDirection(direction), mMode(mode),
      mPadding(padding), mVector(iv), mEnd(false), mFinished(false), mContext(nullptr) {
    delete source;
    throw GSimpleException(2463);
}

GAESEnDeCrypt::~GAESEnDeCrypt() {}

GInStream* GAESEnDeCrypt::Clone() {
    return nullptr;
}

int32_t GAESEnDeCrypt::Read(GBuffer& out, int32_t) {
    out.SetLength(0);
    return -1;
}

void GAESEnDeCrypt::Rewind() {}
