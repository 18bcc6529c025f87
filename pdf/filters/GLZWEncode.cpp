#include "pdf/filters/GLZWEncode.h"

#include "core/streams/GStreamHelpers.h"

#include <cstring>

namespace {

constexpr int kGLZWEncodeClearCode = 256;
constexpr int kGLZWEncodeEndCode = 257;
constexpr int kGLZWEncodeFirstFreeCode = 258;

// The width the decoder (early change 1) reads a code with while the encoder's next code is
// nextCode.
int CodeWidth(int nextCode) {
    if (nextCode < 512)
        return 9;
    if (nextCode < 1024)
        return 10;
    if (nextCode < 2048)
        return 11;
    return 12;
}

} // namespace

GLZWEncode::GLZWEncode(GInStream& source) : GLZWEncode(&source, false) {}

GLZWEncode::GLZWEncode(GInStream* source) : GLZWEncode(source, source != nullptr) {}

GLZWEncode::GLZWEncode(GInStream* source, bool owns)
    : GFilterStream(source, owns), mTables(new Tables()) {
    Reset();
}

GLZWEncode::~GLZWEncode() {
    delete mTables;
}

GInStream* GLZWEncode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    auto* copy = new GLZWEncode(source, true);
    copy->mFinished = mFinished;
    copy->mPrefix = mPrefix;
    copy->mNextCode = mNextCode;
    copy->mInputCount = mInputCount;
    copy->mOutputCount = mOutputCount;
    copy->mBits = mBits;
    copy->mBitCount = mBitCount;
    copy->mPending = mPending;
    copy->mInput = mInput;
    *copy->mTables = *mTables;
    return copy;
}

void GLZWEncode::Rewind() {
    mSource->Rewind();
    Reset();
}

void GLZWEncode::Reset() {
    mFinished = false;
    mPrefix = -1;
    mNextCode = kGLZWEncodeFirstFreeCode;
    mInputCount = 0;
    mOutputCount = 0;
    mBits = 0;
    mBitCount = 0;
    ClearStreamBuffer(mPending);
    mInput.Clear();
    ClearTables();
}

void GLZWEncode::ClearTables() {
    // Codes from 258 on get their links reset when they are made; only the single bytes keep
    // children from before.
    std::memset(mTables->firstChild, 0, sizeof(mTables->firstChild[0]) * 256);
}

int GLZWEncode::NextByte() {
    return mInput.Next(*mSource);
}

void GLZWEncode::WriteCode(int code, int width, GBuffer& out) {
    mBits = (mBits << width) | static_cast<uint32_t>(code);
    mBitCount += width;
    while (mBitCount >= 8) {
        mBitCount -= 8;
        out.AppendByte(static_cast<uint8_t>(mBits >> mBitCount));
        ++mOutputCount;
    }
    mBits &= (1u << mBitCount) - 1;
}

void GLZWEncode::Finish(GBuffer& out) {
    int endWidth = CodeWidth(mNextCode);
    if (mPrefix >= 0) {
        WriteCode(mPrefix, CodeWidth(mNextCode), out);
        // A decoder adds an entry after every code but the first after a clear, so it reads the
        // end code as if the next code had grown: at 511, 1023 and 2047 that is one bit wider.
        endWidth = CodeWidth(mNextCode + 1);
    }
    WriteCode(kGLZWEncodeEndCode, endWidth, out);
    if (mBitCount > 0)
        WriteCode(0, 8 - mBitCount, out);
    mFinished = true;
}

int32_t GLZWEncode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.Swap(mPending);
    Tables& t = *mTables;
    while (out.Length() < n && !mFinished) {
        const int byte = NextByte();
        if (byte < 0) {
            Finish(out);
            break;
        }
        ++mInputCount;
        if (mPrefix < 0) {
            mPrefix = byte;
            continue;
        }
        int last = 0;
        int child = t.firstChild[mPrefix];
        while (child != 0 && t.lastByte[child] != byte) {
            last = child;
            child = t.nextSibling[child];
        }
        if (child != 0) {
            mPrefix = child;
            continue;
        }
        const int code = mNextCode;
        if (last == 0)
            t.firstChild[mPrefix] = static_cast<uint16_t>(code);
        else
            t.nextSibling[last] = static_cast<uint16_t>(code);
        t.firstChild[code] = 0;
        t.nextSibling[code] = 0;
        t.lastByte[code] = static_cast<uint8_t>(byte);
        WriteCode(mPrefix, CodeWidth(mNextCode), out);
        ++mNextCode;
        mPrefix = byte;
        if (mNextCode == kTableSize || mOutputCount > mInputCount + mInputCount / 16 + 8) {
            WriteCode(kGLZWEncodeClearCode, CodeWidth(mNextCode), out);
            ClearTables();
            mNextCode = kGLZWEncodeFirstFreeCode;
            mInputCount = 0;
            mOutputCount = 0;
        }
    }
    if (out.Length() > n) {
        mPending.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
