#pragma once

// The /ID pair of a file's trailer as qpdf prints it (qpdf --show-object=trailer). qpdf writes a
// string as hexadecimal only when its bytes do not look like text; otherwise as a literal
// string with escapes. Both forms read back to the bytes here, as lower-case hexadecimal.

#include "tests/pdf/native/ShellCommand.h"

#include <cstdio>
#include <string>

namespace qpdffileids {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The value of a hexadecimal digit; -1 for any other byte.
inline int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The string token at pos (after white space) as hexadecimal; pos moves past it. Empty, with
// ok false, when no string starts there.
inline std::string ReadStringToken(const std::string& text, size_t& pos, bool& ok) {
    ok = false;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos >= text.size())
        return std::string();
    std::string bytes;
    if (text[pos] == '<') {
        const size_t end = text.find('>', pos);
        if (end == std::string::npos)
            return std::string();
        std::string hex;
        for (size_t i = pos + 1; i < end; ++i)
            if (HexValue(text[i]) >= 0)
                hex += "0123456789abcdef"[HexValue(text[i])];
        pos = end + 1;
        ok = hex.size() % 2 == 0;
        return hex;
    }
    if (text[pos] != '(')
        return std::string();
    int depth = 0;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '\\' && pos + 1 < text.size()) {
            const char e = text[++pos];
            if (e >= '0' && e <= '7') {
                int value = 0;
                for (int k = 0; k < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
                     ++k, ++pos)
                    value = value * 8 + (text[pos] - '0');
                --pos;
                bytes += static_cast<char>(value);
                continue;
            }
            const char* const from = "nrtbf";
            const char* const to = "\n\r\t\b\f";
            const char* at = std::char_traits<char>::find(from, 5, e);
            bytes += at ? to[at - from] : e;
            continue;
        }
        if (c == '(')
            ++depth;
        if (c == ')' && depth-- == 0) {
            ++pos;
            ok = true;
            break;
        }
        bytes += c;
    }
    std::string hex;
    char two[3];
    for (const unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return ok ? hex : std::string();
}

// The two identifiers in hexadecimal; both empty when the trailer has no /ID pair (or qpdf
// could not read the file, whose output then lands in trailer).
inline void ReadFileIds(const std::string& file, std::string& first, std::string& second,
                        std::string* trailerOut = nullptr, const std::string& password = "") {
    std::string trailer;
    shellcommand::RunCommand(
        "qpdf --password='" + password + "' --show-object=trailer '" + file + "' 2>&1", &trailer);
    if (trailerOut)
        *trailerOut = trailer;
    first.clear();
    second.clear();
    const size_t ids = trailer.find("/ID [");
    if (ids == std::string::npos)
        return;
    size_t pos = ids + 5;
    bool ok1 = false;
    bool ok2 = false;
    const std::string a = ReadStringToken(trailer, pos, ok1);
    const std::string b = ReadStringToken(trailer, pos, ok2);
    if (ok1 && ok2) {
        first = a;
        second = b;
    }
}

} // namespace qpdffileids
