#pragma once

#include <cstddef>
#include <cstdint>

// The adaptive binary arithmetic decoder (MQ coder) with the integer and symbol-ID procedures
// built on it. It reads a segment's data from memory; past the end it sees 0xFF bytes, as the
// coder's flush expects, and counts how many it has invented.
class JBIG2MQDecoder {
public:
    // Starts decoding at byte position of data (size bytes).
    void Start(const uint8_t* data, size_t size, size_t position);

    int DecodeBit(uint8_t& state) {
        const Qe& e = kQeTable[state >> 1];
        const uint32_t mps = state & 1u;
        const uint32_t qe = e.qe;
        mA -= qe;
        uint32_t d;
        if ((mC >> 16) < qe) {
            if (mA < qe) {
                d = mps;
                state = static_cast<uint8_t>((e.nmps << 1) | mps);
            } else {
                d = mps ^ 1u;
                state = static_cast<uint8_t>((e.nlps << 1) | (mps ^ e.switchMps));
            }
            mA = qe;
        } else {
            mC -= qe << 16;
            if (mA & 0x8000u)
                return static_cast<int>(mps);
            if (mA < qe) {
                d = mps ^ 1u;
                state = static_cast<uint8_t>((e.nlps << 1) | (mps ^ e.switchMps));
            } else {
                d = mps;
                state = static_cast<uint8_t>((e.nmps << 1) | mps);
            }
        }
        do {
            if (mCT == 0)
                ByteIn();
            mA <<= 1;
            mC <<= 1;
            --mCT;
        } while ((mA & 0x8000u) == 0);
        return static_cast<int>(d);
    }

    // An integer with a 512-state table; false for the out-of-band value.
    bool DecodeInt(uint8_t* states, int32_t& value);
    // A symbol ID of codeLength bits with a table of 2^(codeLength + 1) states.
    uint32_t DecodeIAID(uint8_t* states, int codeLength);

    // Bytes invented past the end of the data since Start.
    uint32_t GetPastEnd() const { return mPastEnd; }

private:
    struct Qe {
        uint32_t qe;
        uint8_t nmps;
        uint8_t nlps;
        uint8_t switchMps;
    };
    static const Qe kQeTable[47];

    uint32_t ByteAt(size_t i) const { return i < mSize ? mData[i] : 0xFFu; }
    // Inline, so that a decoder copied into a local variable keeps its registers in hot loops.
    void ByteIn() {
        if (ByteAt(mPosition) == 0xFF) {
            if (ByteAt(mPosition + 1) > 0x8F) {
                // A marker (or the end of the data): feed 1 bits without consuming anything.
                mC += 0xFF00;
                mCT = 8;
                if (mPosition + 1 >= mSize)
                    ++mPastEnd;
            } else {
                ++mPosition;
                mC += ByteAt(mPosition) << 9;
                mCT = 7;
            }
        } else {
            ++mPosition;
            if (mPosition >= mSize)
                ++mPastEnd;
            mC += ByteAt(mPosition) << 8;
            mCT = 8;
        }
    }

    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    size_t mPosition = 0;
    uint32_t mC = 0;
    uint32_t mA = 0;
    int mCT = 0;
    uint32_t mPastEnd = 0;
};
