#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// Byte-string helpers shared by the readers and writers of text files, string tables and
// PDF text strings.

template <>
void GTable<GBuffer>::Join(const GBuffer& separator, GBuffer& out) const;

// The process's line end: set once by the platform start-up (CR LF on Windows). Both flags are
// false until then, so line ends are dropped by NormalizeLineEnds.
void SetLineEndStyle(bool emitCR, bool emitLF);
void GetLineEndStyle(bool& emitCR, bool& emitLF);

// Every CR LF, lone CR and lone LF becomes the platform line end; LF CR counts as two.
void NormalizeLineEnds(GBuffer& text);
// The same on UTF-16 units in machine order; an odd last byte is dropped.
void NormalizeLineEnds16(GBuffer& utf16);

// Removes the first language mark of a PDF text string in UTF-16 (machine order): the units
// from an ESC through the next ESC. A lone ESC stays.
void RemoveLanguageEscape(GBuffer& utf16);

// Bytes that may stand for a backslash in hex-coded message texts (92, and 128 and 165, where
// some code pages show the backslash as another sign).
constexpr bool IsEscapeByte(uint8_t byte) {
    return byte == 92 || byte == 128 || byte == 165;
}
