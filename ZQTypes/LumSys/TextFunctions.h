#pragma once

// The file-system layer's own small set of text functions. The layer works on UTF-16 text
// (std::u16string) and UTF-8 byte strings and uses nothing of the foundation's string class.

#include <cstddef>
#include <string>

namespace LumSys {

// The layer's UTF-8 decoder: sequences of one to three bytes only (U+0000 to U+FFFF). Answers the
// units written (the output is terminated), or -1 with an emptied output on malformed text or
// when the output has no room for a unit and the terminator.
long DecodeUtf8(const char* text, char16_t* out, std::size_t outSize);

// The layer's UTF-8 encoder: every unit on its own (surrogate halves become three bytes each).
// Answers the bytes written, or -1 when the output was cut (it is still terminated).
long EncodeUtf8(const char16_t* text, char* out, std::size_t outSize);

// flags 1 compares without regard to ASCII case; flags 2 or 4 are not supported (-1); otherwise
// ordinal. 0 when equal, 1 when a sorts first, 2 when b sorts first.
int CompareWide(const char16_t* a, const char16_t* b, unsigned flags);
// Ordinal comparison of at most n units: the difference of the first differing units.
int CompareWideN(const char16_t* a, const char16_t* b, std::size_t n);
const char16_t* FindWideChar(const char16_t* text, char16_t c, std::size_t n);
std::size_t CopyWide(char16_t* out, const char16_t* text);
std::size_t AppendWide(char16_t* out, const char16_t* text);
// Copies at most outSize - 1 units and always terminates (when outSize is not 0).
std::size_t CopyWideBounded(char16_t* out, const char16_t* text, std::size_t outSize);
// Lower-cases ASCII letters in place, as the C runtime does in the "C" locale.
std::size_t LowerWide(char16_t* text);
std::u16string LowerCopy(const std::u16string& text);
std::size_t WideLength(const char16_t* text);
// Through DecodeUtf8; empty when the text does not decode.
std::u16string Utf8ToWideString(const std::string& text);

// The platform's own forms of names, which are UTF-8 bytes. A surrogate pair becomes one
// four-byte sequence here, so the text names the same file as the system sees it.
// SystemBytesFromWide fails on a lone surrogate half or a NUL unit: such text names no file.
bool SystemBytesFromWide(const std::u16string& text, std::string& out);
// Any well-formed UTF-8 (four-byte sequences become surrogate pairs); false otherwise.
bool WideFromSystemBytes(const std::string& bytes, std::u16string& out);
// As SystemBytesFromWide, but a lone surrogate half is written as its three-byte form.
std::string Utf8FromWideLenient(const std::u16string& text);

} // namespace LumSys
