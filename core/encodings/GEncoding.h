#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>

class GBuffer;
class GShortString;
class GString;
class GPlatformEncoding;

// Flags of every conversion; chained steps OR their flags, so exactly kOk means lossless.
using GEncodingResult = uint32_t;
enum : GEncodingResult {
    kEncodingOk = 1,
    kEncodingUnmapped = 2,
    kEncodingFailed = 4,
};

// The base of every text encoding: converts its bytes to UTF-16 and back, converts text of
// other encodings into its own, and maps character codes to glyph names and back.
// Encodings live on the general heap and are shared through their reference count.
class GEncoding : public GRefCount {
public:
    ~GEncoding() override;

    virtual GEncodingResult ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) = 0;
    virtual GEncodingResult ToPDFDocEncoding(const GBuffer& bytes, GEncoding* target, GBuffer& out);
    virtual GEncodingResult ToPlatformEncoding(const GBuffer& bytes, GPlatformEncoding* target,
                                               GBuffer& out);
    virtual GEncodingResult ToWinAnsiEncoding(const GBuffer& bytes, GEncoding* target,
                                              GBuffer& out);
    virtual GEncodingResult ToASCIIEncoding(const GBuffer& bytes, GEncoding* target, GBuffer& out);
    virtual GEncodingResult ToMacRomanEncoding(const GBuffer& bytes, GEncoding* target,
                                               GBuffer& out);
    virtual GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) = 0;
    virtual bool CodeToGlyphName(const GShortString& code, GBuffer& name) = 0;
    virtual void GlyphNameToCode(const GBuffer& name, GShortString& code) = 0;
    virtual const GBuffer& GetName() const = 0;
    virtual bool HasName(const GBuffer& name) const;
    virtual void Canonicalize(GString& text);
    virtual int TextLength(const void* text) const;
};

// Shared ConvertFrom of the table and code-page encodings: through UTF-16, and when that loses
// characters, code by code through glyph names.
class GCustomEncoding : public GEncoding {
public:
    ~GCustomEncoding() override;

    GEncodingResult ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) override;
    virtual GEncodingResult FromUnicode(const GBuffer& utf16, GBuffer& out) = 0;
};

// Process-wide fixed encodings. Getters add no reference; setters take one on the new encoding
// and release the old one.
GEncoding* GAsciiEncodingGet();
void GAsciiEncodingSet(GEncoding* encoding);
GEncoding* GUtf8EncodingGet();
void GUtf8EncodingSet(GEncoding* encoding);
GEncoding* GUnicodeEncodingGet();
void GUnicodeEncodingSet(GEncoding* encoding);
GEncoding* GPDFDocEncodingGet();
void GPDFDocEncodingSet(GEncoding* encoding);
GEncoding* GMacRomanEncodingGet();
void GMacRomanEncodingSet(GEncoding* encoding);
GEncoding* GWinAnsiEncodingGet();
void GWinAnsiEncodingSet(GEncoding* encoding);
GEncoding* GMacExpertEncodingGet();
void GMacExpertEncodingSet(GEncoding* encoding);
GEncoding* GStandardEncodingGet();
void GStandardEncodingSet(GEncoding* encoding);

// A fixed encoding may instead be given a maker that builds it the first time it is asked for
// (once, also when threads ask together); the getter then holds a reference on what the maker
// returned. Setting the encoding drops the maker.
enum class GFixedEncoding {
    kAscii,
    kUtf8,
    kUnicode,
    kPDFDoc,
    kMacRoman,
    kWinAnsi,
    kMacExpert,
    kStandard
};
constexpr int GFixedEncodingCount = 8;
using GEncodingMaker = GEncoding* (*)();
void GSetFixedEncodingMaker(GFixedEncoding which, GEncodingMaker maker);

// The encoding a string table or file names by its name; null for an unknown name.
GEncoding* GetEncodingByName(const GBuffer& name);

// The byte that stands in for a character an encoding lacks.
unsigned char GetReplacementChar();
