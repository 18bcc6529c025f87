#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"

#include <cstdint>

class GBuffer;
class GFCFFCharsetMap;
class GFCFFFontSet;
class GFCFFObject;
class GFReport;
class GFReportCFF;

// The Encoding of one font of a font set, predefined or custom, as maps between character codes,
// glyphs and SIDs. Problems go to the report given at construction; a report that already holds
// an error leaves the maps empty.
class GFCFFEncodingMap {
public:
    GFCFFEncodingMap(const GFCFFFontSet& fontSet, int32_t topDict, GFReport* report);
    ~GFCFFEncodingMap();

    bool GetCode(int32_t glyph, uint8_t& code) const;
    void SetCode(int32_t glyph, int32_t code, int32_t sid);

    const GTable<int>& GetCodeToGlyph() const { return mCodeToGlyph; }
    const GTable<int>& GetCodeToSid() const { return mCodeToSid; }
    const GDict<int32_t, uint8_t>& GetGlyphToCode() const { return mGlyphToCode; }

private:
    void Build(const GFCFFFontSet& fontSet, int32_t topDict, GFCFFCharsetMap& charset,
               GFReportCFF& report);
    void FillPredefined(int32_t kind, GFCFFCharsetMap& charset);
    void ReadCustom(const GFCFFObject* value, GFCFFCharsetMap& charset, GFReportCFF& report);

    GTable<int> mCodeToGlyph;
    GTable<int> mCodeToSid;
    GDict<int32_t, uint8_t> mGlyphToCode;
};

// The code and SID WriteCFFEncoding gives a glyph.
struct CFFEncodingEntry {
    uint8_t code = 0;
    int32_t sid = 0;
};

// The Encoding bytes for the map: format 0 for glyphs 1 to 255, glyphs from 256 in a supplement
// of at most 255 entries (the lowest glyphs first); for an empty map or glyph 0 alone the
// operand byte of the predefined Standard encoding.
void WriteCFFEncoding(const GDict<int32_t, CFFEncodingEntry>& glyphs, GBuffer& out);
