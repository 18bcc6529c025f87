#include "pdf/native/GRC4EnDeCrypt.h"

#include "core/streams/GException.h"

GRC4EnDeCrypt::GRC4EnDeCrypt(GInStream* source, const GBuffer& key)
    : mSource(source), mKey(key), mState() {
    delete source;
    throw GSimpleException(2463);
}

GRC4EnDeCrypt::~GRC4EnDeCrypt() {}

GInStream* GRC4EnDeCrypt::Clone() {
    return nullptr;
}

int32_t GRC4EnDeCrypt::Read(GBuffer& out, int32_t) {
    out.SetLength(0);
    return -1;
}

void GRC4EnDeCrypt::Rewind() {}

void GRC4EnDeCrypt::Apply(const GBuffer&, void*, int32_t) {}
