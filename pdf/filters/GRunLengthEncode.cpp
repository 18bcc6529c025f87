#include "pdf/filters/GRunLengthEncode.h"

#include "core/streams/GStreamHelpers.h"

namespace {

constexpr int kMaxRun = 128;
constexpr uint8_t kGRunLengthEncodeEndOfData = 128;

void AppendLiteral(GBuffer& out, const uint8_t* bytes, int count) {
    out.AppendByte(static_cast<uint8_t>(count - 1));
    out.Append(bytes, count);
}

void AppendRepeat(GBuffer& out, uint8_t byte, int count) {
    out.AppendByte(static_cast<uint8_t>(257 - count));
    out.AppendByte(byte);
}

} // namespace

GRunLengthEncode::GRunLengthEncode(GInStream& source) : GRunLengthEncode(&source, false) {}

GRunLengthEncode::GRunLengthEncode(GInStream* source)
    : GRunLengthEncode(source, source != nullptr) {}

GRunLengthEncode::GRunLengthEncode(GInStream* source, bool owns)
    : GFilterStream(source, owns), mState(kBetweenRuns) {}

GRunLengthEncode::~GRunLengthEncode() {}

GInStream* GRunLengthEncode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    auto* copy = new GRunLengthEncode(source, true);
    copy->mState = mState;
    copy->mPending = mPending;
    copy->mInput = mInput;
    return copy;
}

void GRunLengthEncode::Rewind() {
    mSource->Rewind();
    mState = kBetweenRuns;
    ClearStreamBuffer(mPending);
    mInput.Clear();
}

int GRunLengthEncode::NextByte() {
    return mInput.Next(*mSource);
}

void GRunLengthEncode::EncodeRun(GBuffer& out) {
    const int x = NextByte();
    if (x < 0) {
        out.AppendByte(kGRunLengthEncodeEndOfData);
        mState = kFinished;
        return;
    }
    const int y = NextByte();
    if (y < 0) {
        out.AppendByte(0);
        out.AppendByte(static_cast<uint8_t>(x));
        out.AppendByte(kGRunLengthEncodeEndOfData);
        mState = kFinished;
        return;
    }
    uint8_t repeated = static_cast<uint8_t>(x);
    int count = 2;
    if (x != y) {
        uint8_t literal[kMaxRun] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        int length = 2;
        for (;;) {
            if (length == kMaxRun) {
                AppendLiteral(out, literal, length);
                return;
            }
            const int z = NextByte();
            if (z < 0) {
                AppendLiteral(out, literal, length);
                out.AppendByte(kGRunLengthEncodeEndOfData);
                mState = kFinished;
                return;
            }
            // Only three equal bytes pay for leaving a literal run.
            if (z == literal[length - 1] && z == literal[length - 2]) {
                length -= 2;
                if (length > 0)
                    AppendLiteral(out, literal, length);
                repeated = static_cast<uint8_t>(z);
                count = 3;
                break;
            }
            literal[length++] = static_cast<uint8_t>(z);
        }
    }
    while (count < kMaxRun) {
        const int z = NextByte();
        if (z < 0) {
            AppendRepeat(out, repeated, count);
            out.AppendByte(kGRunLengthEncodeEndOfData);
            mState = kFinished;
            return;
        }
        if (z != repeated) {
            // The byte begins the next run; it was the last one taken from the chunk.
            mInput.Unread();
            break;
        }
        ++count;
    }
    AppendRepeat(out, repeated, count);
}

int32_t GRunLengthEncode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.Swap(mPending);
    while (out.Length() < n && mState != kFinished)
        EncodeRun(out);
    if (out.Length() > n) {
        mPending.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
