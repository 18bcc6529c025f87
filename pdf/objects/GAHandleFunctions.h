#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GAArray;
class GADoc;
class GAObject;
class GAStream;
class GBuffer;
class GInStream;
class GMatrix;
class GString;

// Elements 0 to 5 as the six matrix values; a missing or non-number element throws
// GAExWrongObjectType.
void ReadMatrixFromArray(const GAArray& array, GMatrix& out);
// Empties the array and appends the six values as new direct numbers.
void WriteMatrixToArray(const GAArray& array, const GMatrix& matrix);
// Left, bottom, right, top, normalised; +-1000000000 read as integers mean +-infinity.
void ReadRectFromArray(const GAArray& array, GRectBase<double>& out);
// Keeps at most four elements and puts the edges at 0 to 3, infinities as +-1000000000.
void WriteRectToArray(const GAArray& array, const GRectBase<double>& rect);

// UTF-8 (by its mark or its validity), else the system's ANSI code page; lossy, never throws.
void DecodeUTF8OrPlatform(const GBuffer& bytes, GString& out);

// Name bytes to PDF name syntax without the slash: delimiters and blanks as #XX upper-case,
// other bytes outside 0x21 to 0x7E as #xx lower-case.
void EscapePDFNameBytes(const GBuffer& bytes, GBuffer& out);
// The reverse; malformed escapes are kept as they stand.
void UnescapePDFNameBytes(const GBuffer& text, GBuffer& out);

// Whether the object is a dictionary whose Type is the name Page.
bool IsPageObject(const GAObject& object);

// Colour components of a ColorSpace value, or -1.
int32_t GetColorSpaceComponentCount(const GAObject& colorSpace);

// A new stream of the document with an empty dictionary and no filters.
GAStream CreateStreamFromBuffer(const GADoc& doc, const GBuffer& data);
GAStream CreateStreamFromInput(const GADoc& doc, GInStream& data);
