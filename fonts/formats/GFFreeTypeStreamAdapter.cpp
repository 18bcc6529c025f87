/*
 * Serves the bytes of a FreeType stream through GInStream, whether FreeType reads them by callback
 * or holds them in memory at base. The position lives in the adapter rather than in FreeType's own
 * stream state, so Read passes it along explicitly and Skip moves it without touching any bytes.
 */
#include "fonts/formats/GFFreeTypeStreamAdapter.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"

GFFreeTypeStreamAdapter::GFFreeTypeStreamAdapter(FT_Stream stream, GRefCount* owner)
    : mStream(stream), mOwner(owner), mPosition(0) {
    if (!mStream)
        throw GFException(GFException::kNoData);
}

GFFreeTypeStreamAdapter::~GFFreeTypeStreamAdapter() = default;

GInStream* GFFreeTypeStreamAdapter::Clone() {
    auto* clone = new GFFreeTypeStreamAdapter(mStream, mOwner.Get());
    clone->mPosition = mPosition;
    return clone;
}

int64_t GFFreeTypeStreamAdapter::GetSize() const {
    // A memory stream without bytes reads as empty whatever size it claims.
    if (!mStream->read && !mStream->base)
        return 0;
    return static_cast<int64_t>(mStream->size);
}

int32_t GFFreeTypeStreamAdapter::Read(GBuffer& out, int32_t n) {
    const int64_t available = GetSize() - mPosition;
    const int64_t count = n < available ? n : available;
    if (count <= 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    out.SetLength(static_cast<int32_t>(count));
    unsigned long got;
    if (mStream->read) {
        got = mStream->read(mStream, static_cast<unsigned long>(mPosition),
                            reinterpret_cast<unsigned char*>(out.WritableCStr()),
                            static_cast<unsigned long>(count));
    } else {
        std::memcpy(out.WritableCStr(), mStream->base + mPosition, static_cast<size_t>(count));
        got = static_cast<unsigned long>(count);
    }
    if (got == 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    // A callback may deliver fewer bytes than asked for; only those count, in the buffer and in
    // the position.
    out.SetLength(static_cast<int32_t>(got));
    mPosition += static_cast<int64_t>(got);
    return static_cast<int32_t>(got);
}

int64_t GFFreeTypeStreamAdapter::Skip(int64_t n) {
    if (n <= 0)
        return 0;
    const int64_t size = GetSize();
    const int64_t before = mPosition;
    // Comparing n with what is left, instead of adding first, keeps a huge n from overflowing. At
    // position 90 of 100 bytes, Skip(50) returns 10.
    mPosition = n > size - mPosition ? size : mPosition + n;
    return mPosition - before;
}
