#pragma once

#include <cstdint>

class GBuffer;

// Text made of pairs of hexadecimal digits, one byte per pair. A digit that is none of 0-9,
// a-f, A-F has the value 0xFF and a pair is (first << 4) | second cut to a byte ("g1" is 0xF1,
// "1g" 0xFF), so bad text still decodes to bytes; an odd last digit pairs with an invalid one.
// On the decoded bytes an escape byte (IsEscapeByte) followed by "n" becomes the process's line
// end (SetLineEndStyle) and one followed by "t" a TAB; the first pair never completes an
// escape. out's content is replaced; a length of 0 or less empties it. At most one byte per
// digit pair is written.
void DecodeEscapedHexText(const char* text, int32_t length, GBuffer& out);

// Appends two lower-case digits per byte of source, high digit first, with nothing between the
// pairs; out's earlier content stays in front.
void AppendHexText(const GBuffer& source, GBuffer& out);
