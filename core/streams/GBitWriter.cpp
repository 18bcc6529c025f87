#include "core/streams/GBitWriter.h"

#include "core/streams/GException.h"
#include "core/streams/GOutStream.h"

namespace {

constexpr int32_t kGBitWriterInvalidParameter = 40017;
constexpr int32_t kCouldNotWrite = 2464;

} // namespace

GBitWriter::GBitWriter(GOutStream& stream) : mStream(&stream), mCurrent(-1), mBitsLeft(0) {
    mBuffer.Reserve(kBlockSize);
    mBuffer.SetLength(kBlockSize);
}

GBitWriter::~GBitWriter() {
    if (mCurrent < 0)
        return;
    try {
        WriteBlock(mCurrent + 1);
    } catch (...) {
        // Callers who need to know call Flush first.
    }
}

void GBitWriter::WriteBlock(int32_t length) {
    mCurrent = -1;
    mBitsLeft = 0;
    // The buffer itself goes out, so that a target keeping it holds a copy rather than a view
    // of bytes about to be overwritten.
    mBuffer.SetLength(length);
    int32_t written;
    try {
        written = mStream->Write(mBuffer);
    } catch (...) {
        mBuffer.SetLength(kBlockSize);
        throw;
    }
    mBuffer.SetLength(kBlockSize);
    if (written != length)
        throw GSimpleException(kCouldNotWrite);
}

void GBitWriter::Flush() {
    if (mCurrent >= 0)
        WriteBlock(mCurrent + 1);
    mStream->Flush();
}

void GBitWriter::WriteBits(uint32_t value, int32_t n) {
    if (n < 0 || n > 32)
        throw GSimpleException(kGBitWriterInvalidParameter);
    char* bytes = mBuffer.WritableCStr();
    int32_t remaining = n;
    while (remaining > 0) {
        if (mBitsLeft == 0) {
            if (mCurrent + 1 == kBlockSize)
                WriteBlock(kBlockSize);
            ++mCurrent;
            bytes[mCurrent] = 0;
            mBitsLeft = 8;
        }
        const int32_t put = mBitsLeft < remaining ? mBitsLeft : remaining;
        remaining -= put;
        const uint32_t bits = (value >> remaining) & ((uint32_t(1) << put) - 1);
        bytes[mCurrent] =
            static_cast<char>(static_cast<uint8_t>(bytes[mCurrent]) | (bits << (mBitsLeft - put)));
        mBitsLeft = static_cast<uint8_t>(mBitsLeft - put);
    }
}

void GBitWriter::WriteBits64(uint64_t value, int32_t n) {
    if (n < 0 || n > 64)
        throw GSimpleException(kGBitWriterInvalidParameter);
    if (n > 32) {
        WriteBits(static_cast<uint32_t>(value >> 32), n - 32);
        WriteBits(static_cast<uint32_t>(value), 32);
    } else {
        WriteBits(static_cast<uint32_t>(value), n);
    }
}

void GBitWriter::WriteRun(uint32_t value, int64_t n) {
    const uint32_t pattern = value != 0 ? 0xFFFFFFFFu : 0u;
    while (n > 0) {
        const int32_t piece = n > 32 ? 32 : static_cast<int32_t>(n);
        WriteBits(pattern, piece);
        n -= piece;
    }
}
