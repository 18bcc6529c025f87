#include "pdf/filters/JBIG2MMRReader.h"

#include "pdf/filters/GCCITTFaxCodes.h"
#include "pdf/filters/JBIG2Bitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Two end-of-line codes.
constexpr uint32_t kEndOfBlock = 0x001001;

void SetBits(uint8_t* row, int32_t from, int32_t to) {
    if (from >= to)
        return;
    int32_t first = from >> 3;
    const int32_t last = (to - 1) >> 3;
    const uint8_t headMask = static_cast<uint8_t>(0xFF >> (from & 7));
    const uint8_t tailMask = static_cast<uint8_t>(0xFF << (7 - ((to - 1) & 7)));
    if (first == last) {
        row[first] |= headMask & tailMask;
        return;
    }
    row[first] |= headMask;
    ++first;
    if (last > first)
        std::memset(row + first, 0xFF, static_cast<size_t>(last - first));
    row[last] |= tailMask;
}

// Adds a change at position; a zero-length run leaves two changes at one place, which cancel.
void AddChange(std::vector<int32_t>& changes, int32_t position) {
    if (!changes.empty() && changes.back() == position)
        changes.pop_back();
    else
        changes.push_back(position);
}

} // namespace

void JBIG2MMRReader::Start(const uint8_t* data, size_t size, size_t position) {
    mData = data;
    mSize = size;
    mStart = position;
    mBitPosition = uint64_t(position) * 8;
    mBytePosition = position;
}

uint32_t JBIG2MMRReader::Peek(int count) const {
    const uint64_t byte = mBitPosition >> 3;
    uint32_t word = 0;
    for (uint64_t i = 0; i < 4; ++i) {
        const uint64_t at = byte + i;
        word = (word << 8) | (at < mSize ? mData[at] : 0u);
    }
    return (word << (mBitPosition & 7)) >> (32 - count);
}

int32_t JBIG2MMRReader::ReadRun(int color) {
    const GCCITTFaxCodes::RunEntry* table = GCCITTFaxCodes::RunTable(color);
    int32_t total = 0;
    for (;;) {
        const GCCITTFaxCodes::RunEntry entry = table[Peek(GCCITTFaxCodes::kRunPeekBits)];
        if (entry.run == GCCITTFaxCodes::kZeros || (mBitPosition >> 3) >= mSize)
            return -1;
        if (entry.run == GCCITTFaxCodes::kInvalid) {
            Consume(1);
            return total + 1;
        }
        Consume(entry.length);
        total += entry.run;
        if (entry.run < 64 || total > (1 << 30))
            return total;
    }
}

void JBIG2MMRReader::DecodeBitmap(JBIG2Bitmap& bitmap, int64_t dataLength) {
    const int32_t width = bitmap.GetWidth();
    const GCCITTFaxCodes::ModeEntry* modes = GCCITTFaxCodes::ModeTable();
    // Change positions, closed by copies of the width; the first reference row is all white.
    std::vector<int32_t> reference = {width, width, width};
    std::vector<int32_t> coding;
    bool broken = false;
    for (int32_t y = 0; y < bitmap.GetHeight() && !broken; ++y) {
        coding.clear();
        int32_t a0 = -1;
        int color = 0;
        int32_t j = 0;
        while (a0 < width) {
            const GCCITTFaxCodes::ModeEntry entry = modes[Peek(GCCITTFaxCodes::kModePeekBits)];
            if (entry.mode != GCCITTFaxCodes::kModePass &&
                entry.mode != GCCITTFaxCodes::kModeHorizontal &&
                entry.mode != GCCITTFaxCodes::kModeVertical) {
                // End of block, the end of the data or an invalid code: nothing more to decode.
                broken = true;
                break;
            }
            Consume(entry.length);
            j = GCCITTFaxCodes::FindB1(reference.data(), j > 0 ? j - 1 : 0, a0, color);
            const int32_t b1 = reference[static_cast<size_t>(j)];
            if (entry.mode == GCCITTFaxCodes::kModePass) {
                a0 = reference[static_cast<size_t>(j) + 1];
            } else if (entry.mode == GCCITTFaxCodes::kModeHorizontal) {
                const int32_t run1 = ReadRun(color);
                const int32_t run2 = run1 < 0 ? -1 : ReadRun(color ^ 1);
                if (run2 < 0) {
                    broken = true;
                    break;
                }
                const int32_t a1 = std::min(std::max(a0, int32_t(0)) + run1, width);
                const int32_t a2 = std::min(a1 + run2, width);
                AddChange(coding, a1);
                AddChange(coding, a2);
                a0 = a2;
            } else {
                const int32_t a1 = b1 + entry.offset;
                if (a1 < 0 || a1 > width || a1 < a0 || (a1 == a0 && a0 >= 0)) {
                    broken = true;
                    break;
                }
                AddChange(coding, a1);
                a0 = a1;
                color ^= 1;
            }
        }
        // Decoding may have ended the row with a dangling change beyond the width.
        while (!coding.empty() && coding.back() > width)
            coding.pop_back();
        uint8_t* row = bitmap.GetRow(y);
        for (size_t i = 0; i < coding.size(); i += 2)
            SetBits(row, coding[i], i + 1 < coding.size() ? coding[i + 1] : width);
        if (broken)
            break;
        reference.assign(coding.begin(), coding.end());
        reference.push_back(width);
        reference.push_back(width);
        reference.push_back(width);
    }
    if (dataLength >= 0) {
        mBytePosition = mStart + static_cast<size_t>(dataLength);
        return;
    }
    if (Peek(24) == kEndOfBlock)
        Consume(24);
    mBytePosition = static_cast<size_t>((mBitPosition + 7) >> 3);
}
