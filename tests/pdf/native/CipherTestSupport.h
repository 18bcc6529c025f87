#pragma once

// What the cipher and security-handler tests share: hexadecimal fixtures and the id of a
// thrown exception.

#include "core/streams/GException.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ciphertest {

inline std::string FromHex(const std::string& hex) {
    std::string bytes;
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return c - 'A' + 10;
    };
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    return bytes;
}

inline std::string ToHex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 15]);
    }
    return hex;
}

// The id of the GException the action throws, 0 when it throws none.
inline int32_t ThrownId(const std::function<void()>& action) {
    try {
        action();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

} // namespace ciphertest
