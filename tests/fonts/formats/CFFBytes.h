#pragma once

// Hand-made CFF programs for the reader and writer tests: INDEXes, DICT operands of a fixed
// width (so that offsets can be filled in a second pass) and whole programs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cfftest {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// An INDEX with offSize 1, or 2 when the data need it.
inline Bytes Index(const std::vector<Bytes>& items) {
    if (items.empty())
        return {0, 0};
    size_t total = 1;
    for (const Bytes& item : items)
        total += item.size();
    const int offSize = total <= 255 ? 1 : 2;
    Bytes out = {uint8_t(items.size() >> 8), uint8_t(items.size()), uint8_t(offSize)};
    size_t offset = 1;
    auto put = [&](size_t value) {
        if (offSize == 2)
            out.push_back(uint8_t(value >> 8));
        out.push_back(uint8_t(value));
    };
    put(offset);
    for (const Bytes& item : items) {
        offset += item.size();
        put(offset);
    }
    for (const Bytes& item : items)
        out = out + item;
    return out;
}

// A five-byte integer operand.
inline Bytes Op5(int32_t value) {
    const uint32_t v = uint32_t(value);
    return {29, uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The blocks follow the four top-level INDEXes in order; top receives their offsets and builds
// the Top DICTs, whose length must not depend on the offsets.
inline Bytes Assemble(const std::vector<std::string>& names,
                      const std::function<std::vector<Bytes>(const std::vector<int32_t>&)>& top,
                      const std::vector<Bytes>& blocks, const Bytes& header = {1, 0, 4, 1}) {
    std::vector<Bytes> nameItems;
    for (const std::string& name : names)
        nameItems.push_back(Text(name));
    std::vector<int32_t> offsets(blocks.size(), 0);
    Bytes out;
    for (int pass = 0; pass < 2; ++pass) {
        out = header + Index(nameItems) + Index(top(offsets)) + Index({}) + Index({});
        int32_t at = int32_t(out.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            offsets[i] = at;
            at += int32_t(blocks[i].size());
        }
    }
    for (const Bytes& block : blocks)
        out = out + block;
    return out;
}

// A charstring INDEX of n glyphs, each a bare endchar.
inline Bytes CharStrings(int n) {
    return Index(std::vector<Bytes>(size_t(n), Bytes{14}));
}

} // namespace cfftest
