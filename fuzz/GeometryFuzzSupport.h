#pragma once

// Reads doubles and integers from fuzz bytes; missing bytes read as zero, so every input is used.

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace GeometryFuzz {

class TByteSource {
public:
    TByteSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    double Double() {
        double v = 0.0;
        Read(&v, sizeof v);
        return v;
    }
    int32_t Int32() {
        int32_t v = 0;
        Read(&v, sizeof v);
        return v;
    }
    uint8_t Byte() {
        uint8_t v = 0;
        Read(&v, 1);
        return v;
    }
    bool Empty() const { return m_offset >= m_size; }

private:
    void Read(void* out, size_t n) {
        const size_t available = m_offset < m_size ? m_size - m_offset : 0;
        const size_t take = n < available ? n : available;
        if (take > 0)
            std::memcpy(out, m_data + m_offset, take);
        m_offset += n;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace GeometryFuzz
