#include "pdf/filters/GFlateDecode.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

GFlateDecode::GFlateDecode(GInStream& source) : GFlateDecode(&source, false) {}

GFlateDecode::GFlateDecode(GInStream* source) : GFlateDecode(source, true) {}

GFlateDecode::GFlateDecode(GInStream* source, bool ownsSource)
    : GFilterStream(source, ownsSource), mZStream(new z_stream()), mState(kNotStarted),
      mPosition(0), mInflated(0) {}

GFlateDecode::~GFlateDecode() {
    if (mState == kInflating)
        inflateEnd(mZStream);
    delete mZStream;
}

GInStream* GFlateDecode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    auto* clone = new GFlateDecode(source, true);
    try {
        source->Rewind();
        GBuffer discard;
        int64_t left = mPosition;
        while (left > 0) {
            const int32_t request = left > kBlockSize ? kBlockSize : static_cast<int32_t>(left);
            if (clone->Read(discard, request) <= 0)
                break;
            left -= discard.Length();
        }
    } catch (...) {
        delete clone;
        throw;
    }
    return clone;
}

void GFlateDecode::Rewind() {
    if (mState == kInflating)
        inflateEnd(mZStream);
    mSource->Rewind();
    mState = kNotStarted;
    mPosition = 0;
    mInflated = 0;
    mAheadFrom = mAheadTo = 0;
    SetDamaged(false);
}

bool GFlateDecode::ReadBlock() {
    if (mSource->Read(mInput, kBlockSize) <= 0) {
        mZStream->avail_in = 0;
        return false;
    }
    mZStream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(mInput.Data()));
    mZStream->avail_in = static_cast<uInt>(mInput.Length());
    return true;
}

void GFlateDecode::Finish() {
    inflateEnd(mZStream);
    mState = kFinished;
}

namespace {

bool sReadAhead = true;

} // namespace

void GFlateDecode::SetReadAhead(bool on) {
    sReadAhead = on;
}

int32_t GFlateDecode::Inflate(char* to, int32_t n, int32_t need) {
    mZStream->next_out = reinterpret_cast<Bytef*>(to);
    mZStream->avail_out = static_cast<uInt>(n);
    while (mState != kFinished && mZStream->avail_out > 0) {
        const int result = inflate(mZStream, Z_SYNC_FLUSH);
        if (result == Z_OK || (result == Z_BUF_ERROR && mZStream->avail_in == 0)) {
            if (mZStream->avail_in > 0 || mZStream->avail_out == 0)
                continue;
            // The source is asked for more only for bytes the caller asked for, so that its
            // failures and its end come at the read they would come at without inflating ahead.
            if (n - static_cast<int32_t>(mZStream->avail_out) >= need)
                break;
            if (!ReadBlock()) {
                // The source ended inside the zlib data: what came out is only a part.
                SetDamaged(true);
                Finish();
            }
        } else if (result == Z_STREAM_END) {
            Finish();
        } else if (result == Z_DATA_ERROR) {
            // Files often carry a stray end-of-line after the data. What decoded before a
            // corruption is still worth delivering, but never as the whole data.
            const bool strayBlank =
                mZStream->avail_in == 1 &&
                (*mZStream->next_in == 10 || *mZStream->next_in == 13 || *mZStream->next_in == 32);
            const bool nothingYet = mInflated == 0 && mZStream->avail_out == static_cast<uInt>(n);
            if (!strayBlank && nothingYet)
                throw GSimpleException(kZLibFailure);
            if (!strayBlank)
                SetDamaged(true);
            Finish();
        } else {
            throw GSimpleException(kZLibFailure);
        }
    }
    const int32_t produced = n - static_cast<int32_t>(mZStream->avail_out);
    mInflated += produced;
    return produced;
}

int32_t GFlateDecode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.Reserve(n);
    if (mState == kNotStarted) {
        *mZStream = z_stream();
        if (!ReadBlock()) {
            mState = kFinished;
        } else {
            if (inflateInit(mZStream) != Z_OK)
                throw GSimpleException(kZLibFailure);
            mState = kInflating;
        }
    }
    char* const to = out.WritableCStr();
    int32_t produced = 0;
    const auto takeAhead = [&] {
        const int32_t k = std::min(n - produced, mAheadTo - mAheadFrom);
        if (k > 0) {
            std::memcpy(to + produced, mAhead.Data() + mAheadFrom, size_t(k));
            mAheadFrom += k;
            produced += k;
        }
    };
    takeAhead();
    while (produced < n && mState != kFinished) {
        if (!sReadAhead || n - produced >= kAheadRequest) {
            produced += Inflate(to + produced, n - produced, n - produced);
            break;
        }
        // A small request inflated into a room of its own: zlib decodes a few hundred bytes
        // of output at a time byte by byte, kAheadBytes in its fast loop.
        if (mAhead.Length() != kAheadBytes) {
            mAhead.Reserve(kAheadBytes);
            mAhead.SetLength(kAheadBytes);
        }
        // Emptied first: a failure part way leaves no bytes of the room to hand out again.
        mAheadFrom = mAheadTo = 0;
        mAheadTo = Inflate(mAhead.WritableCStr(), kAheadBytes, n - produced);
        takeAhead();
    }
    mPosition += produced;
    CheckDecodedTotal(mPosition);
    out.SetLength(produced);
    return produced > 0 ? produced : -1;
}
