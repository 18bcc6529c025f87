#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The adaptive probability states of the arithmetic decoder, one byte per context: the state
// index in the upper 7 bits, the more probable symbol in bit 0.
class JBIG2ContextTable {
public:
    // 2^bits states, all 0; storage is kept when the size does not change.
    void Reset(int bits) {
        const size_t size = size_t(1) << bits;
        if (mStates.size() != size)
            mStates.assign(size, 0);
        else
            std::fill(mStates.begin(), mStates.end(), uint8_t(0));
    }
    void Clear() { std::fill(mStates.begin(), mStates.end(), uint8_t(0)); }
    uint8_t* Data() { return mStates.data(); }
    size_t Size() const { return mStates.size(); }
    const std::vector<uint8_t>& States() const { return mStates; }
    void Restore(const std::vector<uint8_t>& states) { mStates = states; }

private:
    std::vector<uint8_t> mStates;
};
