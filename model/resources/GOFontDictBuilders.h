#pragma once

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"

#include <cstdint>

class GADoc;
class GBuffer;
class GFEncoding;
class GFEncodingComposite;
class GFEncodingSimple;
class GFFont;
class GFParsedStreamManager;
class GString;

// PDF font dictionaries written from parsed font programs, and the name functions every font
// resource uses.
//
// Embedding modes: 0 no font file, CMaps as streams unless Identity; 1 no font file, CMaps by
// name, Type 1 programs kept in Type 0 fonts; 2 font file, OpenType-CFF reduced to its CFF table;
// 3 font file as the program is. Type 1 programs in Type 0 fonts are converted to CFF unless in
// mode 1.

enum GOFontKind : int32_t {
    kFontKindSimple = 1,
    kFontKindSimpleTrueType = 3,
    kFontKindComposite = 5,
    kFontKindCompositeTrueType = 6
};

// Null for an encoding that is neither simple nor composite, or a program of no handled kind.
GADict BuildFontDict(GFEncoding& encoding, const GADoc& doc, int32_t mode, const GString& fontName);
// A new encoding for the text and the dictionary over it; null when requireEncodable is set and
// the text does not convert completely, or for a writing mode the kind does not take.
GADict BuildFontDictForText(const GFFont& program, const GADoc& doc, bool composite, int32_t mode,
                            const GString& text, const GString& fontName, bool requireEncodable,
                            int32_t writingMode, GFParsedStreamManager& manager);
bool NeedsCompositeFont(const GFFont& program, bool embedding, const GString& text, bool vertical);
int32_t ChooseFontKind(const GFFont& program, bool embedding, const GString& text, bool vertical);
GADict BuildSimpleFontDict(const GString& fontName, GFEncodingSimple& encoding, int32_t mode,
                           const GADoc& doc);
GADict BuildType0FontDict(const GString& fontName, GFEncodingComposite& encoding, int32_t mode,
                          const GADoc& doc);
GADict BuildCIDFontDict(const GString& fontName, const char* subtype, GFEncodingComposite& encoding,
                        int32_t mode, const GADoc& doc);
void FillFontDescriptor(const GString& fontName, const GADict& descriptor, const GFFont& program,
                        int32_t mode, bool symbolic);
// 700021 for an encoding without program when a descriptor has to be made.
GADict GetOrCreateFontDescriptor(const GADict& fontDict, GFEncodingSimple& encoding);
void WriteSimpleWidths(const GADict& fontDict, GFEncodingSimple& encoding);
// An indirect array of the widths between the first and the last code whose width is not the
// default; first and last stay -1 when there is none.
GAArray BuildWidthsArray(GFEncodingSimple& encoding, double defaultWidth, const GADoc& doc,
                         int32_t& first, int32_t& last);
double FindDominantWidth(GFEncodingSimple& encoding);
void WriteCIDWidths(const GADict& descendant, GFEncodingComposite& encoding);

// The font's name bytes: a Type 3 font's Name (or its descriptor's FontName), any other font's
// BaseFont, with subset tags stripped when strip is set. True when the name has a tag position
// ("+" at index 6 of a name longer than 7 bytes). 1114000 when the font has no readable name.
bool GetRawFontName(const GADict& fontDict, GBuffer& out, bool strip);
// Removes leading tags of six capitals and "+" while more than the tag is left.
void StripSubsetTags(GBuffer& name);
// Shift-JIS first under a Japanese interface, then the detected encodings, then PDFDocEncoding.
void DecodeFontName(const GBuffer& name, GString& out);
