#include "pdf/native/GANativeComprObjStream.h"

#include "core/text/GBuffer.h"

#include <algorithm>

namespace {

constexpr char kPrefix[] = "[ ";
constexpr char kSuffix[] = " ]";
constexpr int32_t kFrameLength = 2;

} // namespace

GANativeComprObjStream::GANativeComprObjStream(GInStream* source)
    : mSource(source), mPrefixDone(0), mSourceEnded(false), mSuffixDone(0) {}

GANativeComprObjStream::~GANativeComprObjStream() {
    delete mSource;
}

GInStream* GANativeComprObjStream::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    GANativeComprObjStream* clone = new GANativeComprObjStream(source);
    clone->mPrefixDone = mPrefixDone;
    clone->mSourceEnded = mSourceEnded;
    clone->mSuffixDone = mSuffixDone;
    return clone;
}

int32_t GANativeComprObjStream::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    if (n <= 0)
        return -1;
    while (out.Length() < n) {
        const int32_t wanted = n - out.Length();
        if (mPrefixDone < kFrameLength) {
            const int32_t take = std::min(wanted, kFrameLength - mPrefixDone);
            out.Append(kPrefix + mPrefixDone, take);
            mPrefixDone += take;
        } else if (!mSourceEnded) {
            GBuffer chunk;
            const int32_t got = mSource->Read(chunk, wanted);
            // A short read is the end of the source's data.
            if (got < wanted)
                mSourceEnded = true;
            if (got > 0)
                out += chunk;
        } else if (mSuffixDone < kFrameLength) {
            const int32_t take = std::min(wanted, kFrameLength - mSuffixDone);
            out.Append(kSuffix + mSuffixDone, take);
            mSuffixDone += take;
        } else {
            break;
        }
    }
    return out.Length() > 0 ? out.Length() : -1;
}

void GANativeComprObjStream::Rewind() {
    mSource->Rewind();
    mPrefixDone = 0;
    mSourceEnded = false;
    mSuffixDone = 0;
}
