#include "pdf/filters/JBIG2HuffmanReader.h"

#include <limits>

uint32_t JBIG2HuffmanReader::ReadBits(int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 1) | ReadBit();
    return value;
}

bool JBIG2HuffmanReader::DecodeInt(const JBIG2HuffmanEntry* table, int32_t& value) {
    uint32_t code = 0;
    uint32_t length = 0;
    for (const JBIG2HuffmanEntry* e = table; e->rangeLength != JBIG2HuffmanEntry::kEnd; ++e) {
        while (length < e->prefixLength) {
            code = (code << 1) | ReadBit();
            ++length;
        }
        if (length != e->prefixLength || code != e->prefix)
            continue;
        int64_t result;
        switch (e->rangeLength) {
        case JBIG2HuffmanEntry::kOutOfBand:
            return false;
        case JBIG2HuffmanEntry::kLower:
            result = int64_t(e->value) - int64_t(ReadBits(32));
            break;
        default:
            result = e->rangeLength <= 0
                         ? int64_t(e->value)
                         : int64_t(e->value) +
                               int64_t(ReadBits(e->rangeLength > 32 ? 32 : e->rangeLength));
            break;
        }
        if (result > std::numeric_limits<int32_t>::max())
            result = std::numeric_limits<int32_t>::max();
        if (result < std::numeric_limits<int32_t>::min())
            result = std::numeric_limits<int32_t>::min();
        value = static_cast<int32_t>(result);
        return true;
    }
    return false;
}
