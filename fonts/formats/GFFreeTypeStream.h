#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

class GInStream;

// The most bytes of a font program that are read into memory to open it. Far above any real
// font (the largest CJK collections stay below 64 MB); a larger stream is refused before it can
// exhaust memory.
constexpr int64_t kMaxFontProgramBytes = 256 * 1024 * 1024;

// A FreeType stream over the bytes of an input stream from its start: those of an in-memory
// stream that adopted a buffer owning its bytes read in place (the record holds a clone, which
// keeps the buffer), a copy read through a clone for any other. The record is ours: FreeType opens
// faces on it as an external stream, calls CloseFreeTypeStream when the face is done (which frees
// the bytes), and the owner of the face deletes the record afterwards with DeleteFreeTypeStream. A
// stream longer than kMaxFontProgramBytes throws GFException 700023; one that cannot be cloned,
// 700010.
FT_Stream CreateFreeTypeStream(GInStream& stream);
void CloseFreeTypeStream(FT_Stream stream);
// Closes the bytes if FreeType has not done so, then frees the record. Null is ignored.
void DeleteFreeTypeStream(FT_Stream stream);
