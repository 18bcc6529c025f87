#include "core/streams/GBitReader.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"

namespace {

constexpr int32_t kGBitReaderInvalidParameter = 40017;

} // namespace

GBitReader::GBitReader(GInStream& stream) : mStream(&stream), mCurrent(-1), mBitsLeft(0) {}

bool GBitReader::NextByte() {
    if (mCurrent >= 0 && mCurrent + 1 < mBuffer.Length()) {
        ++mCurrent;
    } else {
        if (mStream->Read(mBuffer, kBlockSize) <= 0 || mBuffer.IsEmpty()) {
            mCurrent = -1;
            return false;
        }
        mCurrent = 0;
    }
    mBitsLeft = 8;
    return true;
}

bool GBitReader::ReadBits(int32_t n, uint32_t& value) {
    if (n < 0 || n > 32)
        throw GSimpleException(kGBitReaderInvalidParameter);
    value = 0;
    int32_t wanted = n;
    while (wanted > 0) {
        if (mBitsLeft == 0 && !NextByte())
            return false;
        const int32_t take = mBitsLeft < wanted ? mBitsLeft : wanted;
        const uint32_t byte = static_cast<uint8_t>(mBuffer.Data()[mCurrent]);
        const uint32_t bits = (byte >> (mBitsLeft - take)) & ((1u << take) - 1);
        mBitsLeft = static_cast<uint8_t>(mBitsLeft - take);
        wanted -= take;
        value |= bits << wanted;
    }
    return true;
}
