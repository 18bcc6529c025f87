#pragma once

// The yardstick face of the CFF benchmarks: the first face of the Noto Sans CJK collection
// (CID-keyed, 65,535 glyphs, with local and global subroutines, about 15 MB of 'CFF ' table).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace cffbench {

constexpr const char* kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

inline uint32_t BigEndian(const std::string& bytes, size_t at, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | uint8_t(bytes.at(at + size_t(i)));
    return value;
}

// The collection file, read once; empty when it is not there.
inline const std::string& NotoCJKFileBytes() {
    static const std::string file = [] {
        std::ifstream in(kNotoCJK, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return file;
}

// The 'CFF ' table of the collection's first face, cut out once; empty when the file is not
// there.
inline const std::string& NotoCJKCFFTable() {
    static const std::string table = []() -> std::string {
        const std::string& file = NotoCJKFileBytes();
        if (file.size() < 16 || file.compare(0, 4, "ttcf") != 0)
            return std::string();
        const size_t face = BigEndian(file, 12, 4);
        const uint32_t tables = BigEndian(file, face + 4, 2);
        for (uint32_t i = 0; i < tables; ++i) {
            const size_t record = face + 12 + 16 * size_t(i);
            if (file.compare(record, 4, "CFF ") == 0)
                return file.substr(BigEndian(file, record + 8, 4), BigEndian(file, record + 12, 4));
        }
        return std::string();
    }();
    return table;
}

} // namespace cffbench
