#pragma once

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"

class GADoc;
class GFCMap;
class GFEncodingComposite;
class GFEncodingSimple;
class GFFont;
class GInStream;

// The parts of a PDF font that are not plain numbers: font files, encodings, CMaps, ToUnicode
// and the character collection. Every stream written here is Flate-compressed.

// Replaces the descriptor's font file by the data of the format (a font kind: TrueType,
// OpenType-CFF, CFF or Type 1). Any other format only removes the old font file.
void WriteFontFile(const GADict& descriptor, GInStream& data, const GName& format);
// Puts an existing font-file stream under the key its dictionary implies: Subtype gives
// FontFile3, Length1 with Length2 FontFile, Length1 alone FontFile2; otherwise none.
void SetFontFileStream(const GADict& descriptor, const GAStream& stream);
// The program's own data, or the CFF table of an OpenType-CFF program unless keepOpenType.
void EmbedFontProgram(const GADict& descriptor, const GFFont& program, bool keepOpenType);
// Brings the descriptor's symbolic and nonsymbolic Flags bits in line with the encoding.
void FixSymbolicFlags(const GADict& fontDict, GFEncodingSimple& encoding);
// Flags bits, Encoding and ToUnicode of a simple font.
void WriteSimpleEncoding(const GADict& fontDict, GFEncodingSimple& encoding);
// Encoding and ToUnicode alone, the flags left as they are.
void WriteSimpleEncodingEntries(const GADict& fontDict, GFEncodingSimple& encoding);
// Encoding (a CMap name or stream) and ToUnicode of a Type 0 font.
void WriteType0Encoding(const GADict& fontDict, GFEncodingComposite& encoding, bool embedding);
// A new CMap stream with the CMaps it uses; 700040 after 16 levels of used CMaps.
GAStream WriteCMapStream(const GADoc& doc, const GFCMap& cmap);
// Registry, Ordering and Supplement in the descendant's existing CIDSystemInfo.
void WriteCIDSystemInfo(const GADict& descendant, const GFEncodingComposite& encoding);
