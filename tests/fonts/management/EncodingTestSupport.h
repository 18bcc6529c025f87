/*
 * Turns hex strings into the bytes, codes and UTF-16 text that the encoding tests feed in, and
 * turns results back into uppercase hex without spaces, so that both sides compare as plain
 * strings. The input helpers drop spaces first, so grouping in a literal is for the reader alone.
 * CMaps and fonts come either from a program text put together in memory or from files on disk,
 * and are handed back as handles. No helper changes any shared state, so the order of calls does
 * not matter.
 */
#pragma once

// What the encoding tests share: codes and UTF-16 text written as hex, ToUnicode CMaps written by
// the tests, and the Debian fixture fonts and CMaps opened through their handles.

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStream.h"

#include <cstring>
#include <string>
#include <vector>

namespace enctest {

// The closing slash is needed: relative names are appended to this string as they are.
constexpr const char* kCMapFolder = "/usr/share/poppler/cMap/";

inline std::string NoSpaces(const std::string& hex) {
    std::string packed;
    for (char c : hex) {
        if (c != ' ')
            packed += c;
    }
    return packed;
}

// Bytes from hex ("00 41" or "0041").
inline GBuffer Bytes(const std::string& spaced) {
    const std::string hex = NoSpaces(spaced);
    GBuffer bytes;
    // Digits are taken in pairs, so an odd last digit is dropped: "00 4" gives the one byte 00. A
    // pair that does not begin with a hex digit makes std::stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.AppendByte(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The number of digits sets the length of the code, so leading zeros count: "20" and "0020" are
// different codes.
inline GShortString Code(const std::string& hex) {
    return GShortString(Bytes(hex));
}

inline std::string Hex(const void* data, int n) {
    static const char digits[] = "0123456789ABCDEF";
    // Bytes are read as unsigned, since a negative char from 80 up would index before the digit
    // table.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string hex;
    for (int i = 0; i < n; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

inline std::string Hex(const GBuffer& bytes) {
    return Hex(bytes.Data(), bytes.Length());
}

inline std::string Hex(const GShortString& code) {
    return Hex(code.Data(), code.Length());
}

// UTF-16 in machine order from big-endian hex units ("0041 00E9").
inline GBuffer Utf16(const std::string& spaced) {
    const std::string hex = NoSpaces(spaced);
    GBuffer text;
    // Each unit needs all four digits; a shorter rest is dropped. A character above U+FFFF has to
    // be given as its two surrogates, such as "D83D DE00".
    for (size_t i = 0; i + 3 < hex.size(); i += 4) {
        text.AppendUInt16(static_cast<uint16_t>(std::stoi(hex.substr(i, 4), nullptr, 16)));
    }
    return text;
}

// Machine-order UTF-16 as big-endian hex units.
inline std::string UnitsHex(const GBuffer& utf16) {
    std::string hex;
    for (int32_t i = 0; i + 1 < utf16.Length(); i += 2) {
        uint16_t unit;
        // The unit is copied out because the buffer's bytes need not be aligned for a uint16_t.
        // The shift below then puts the high byte first on a machine of either byte order, so
        // U+00E9 reads 00E9.
        std::memcpy(&unit, utf16.Data() + i, 2);
        const unsigned char be[2] = {static_cast<unsigned char>(unit >> 8),
                                     static_cast<unsigned char>(unit & 0xFF)};
        hex += Hex(be, 2);
    }
    return hex;
}

// A ToUnicode CMap program of the given code-space ranges ("<00> <FF>" lines) and bfchar
// entries ("<41> <00E9>" lines).
inline GFCMapUnicode ToUnicodeCMap(const std::vector<std::string>& ranges,
                                   const std::vector<std::string>& mappings) {
    std::string program = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> "
                          "def\n/CMapName /Test-UCS def\n/CMapType 2 def\n";
    // With no ranges the whole section is left out, not written with a count of 0.
    if (!ranges.empty()) {
        program += std::to_string(ranges.size()) + " begincodespacerange\n";
        for (const std::string& range : ranges)
            program += range + "\n";
        program += "endcodespacerange\n";
    }
    // The count is the number of strings, so each string must hold exactly one entry. They all go
    // into a single block, however many there are.
    program += std::to_string(mappings.size()) + " beginbfchar\n";
    for (const std::string& mapping : mappings)
        program += mapping + "\n";
    program += "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    return GFCMapUnicode(stream);
}

inline GFCMapCID PublishedCMap(const std::string& relative) {
    return GFCMapCID(GFParsedStream(GPathName((std::string(kCMapFolder) + relative).c_str())));
}

inline GFCMapUnicode PublishedUnicodeCMap(const std::string& relative) {
    return GFCMapUnicode(GFParsedStream(GPathName((std::string(kCMapFolder) + relative).c_str())));
}

inline GFFont FontFile(const char* path) {
    return GFFont(GFParsedStream(GPathName(path)));
}

} // namespace enctest
