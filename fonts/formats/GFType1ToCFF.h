#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFObject.h"
#include "fonts/formats/GFReportCFF.h"

#include <cstdint>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

class GFCFFDict;
class GFCFFFontSet;
struct GFCIDFontDict;
struct GFCIDFontProgram;
struct GFType1PrivateValues;

// Turns a Type 1 font or a CID-keyed Type 1 font (CIDFontType 0), as FreeType opened it, into a
// CFF font set holding one font with Type 1 charstrings, and on request with Type 2 charstrings.
// Type 1 values come through FreeType's PostScript calls, except StrokeWidth and the whole
// FontMatrix, which are read from the font dictionary in the program (FreeType keeps no
// StrokeWidth and only the whole units of the matrix's translation); the FDArray, CIDMap and data
// section of a CIDFont come from reading its program. The face must stay open while the converter
// lives; one converter serves one conversion.
class GFType1ToCFF {
public:
    explicit GFType1ToCFF(FT_Face face);
    GFType1ToCFF(const GFType1ToCFF&) = delete;
    GFType1ToCFF& operator=(const GFType1ToCFF&) = delete;
    ~GFType1ToCFF();

    // The new font set (the caller's), or null after the failing step reported to sink. A
    // throwing sink ends the conversion at its first problem with nothing left behind.
    std::unique_ptr<GFCFFFontSet> Convert(GFReport* sink, bool toType2, bool checkType2);
    // A text's SID: standard strings 0 to 390, custom strings from 391 in order of first use.
    int32_t GetSID(const GBuffer& text);

    bool IsCIDKeyed() const { return mCIDFace != nullptr; }

private:
    bool SetNameIndex();
    bool BuildTopDict(GFCFFDict& top);
    bool FillType1TopDict(GFCFFDict& top);
    bool FillCIDTopDict(GFCFFDict& top);
    bool SetFontInfo(GFCFFDict& dict);
    bool SetIntegerEntry(GFCFFDict& dict, uint16_t op, int32_t value, int32_t fallback);
    bool SetFixedEntry(GFCFFDict& dict, uint16_t op, int32_t value, int32_t fallback);
    bool SetRealEntry(GFCFFDict& dict, uint16_t op, double value, double fallback);
    bool SetStringEntry(GFCFFDict& dict, uint16_t op, const char* text);
    bool SetDeltaEntry(GFCFFDict& dict, uint16_t op, const GTable<int16_t>& values);
    bool SetNumbersEntry(GFCFFDict& dict, uint16_t op, const double* values, int32_t count);
    bool SetFontMatrix(GFCFFDict& dict, const int32_t matrix[4], int32_t tx, int32_t ty,
                       int32_t unitsPerEm);
    // The six numbers as the program's dictionary gives them; none for the default matrix.
    bool SetGivenFontMatrix(GFCFFDict& dict, const double matrix[6]);
    bool SetFontBBox(GFCFFDict& dict, const int32_t box[4]);
    bool SetFSType(GFCFFDict& dict);
    bool SetEncoding(GFCFFDict& dict);
    bool BuildEncoding(uint32_t tag, GBuffer& out);
    bool AddType1Glyphs(GFCFFDict& dict);
    bool SetPrivateDict(GFCFFDict& dict, const GFType1PrivateValues& values);
    bool SetType1Subrs(GFCFFDict& privateDict);
    bool SetCIDSubrs(GFCFFDict& privateDict, const GFCIDFontDict& fontDict);
    bool SetCharStrings(GFCFFDict& dict, const GTable<GBuffer>& charStrings);
    bool SetCharset(GFCFFDict& dict, const GTable<int32_t>& sids);
    bool SetFDSelect(GFCFFDict& dict, const GTable<uint8_t>& fontDicts);
    bool BuildFDArray(GFCFFDict& top);
    bool AddCIDGlyphs(GFCFFDict& top);
    bool ReadCIDProgram();
    bool ConvertToType2(bool checkType2);
    void ReportAt(const GFCFFDict& dict, uint16_t op, int32_t code);

    FT_Face mType1Face;
    FT_Face mCIDFace;
    GFCFFFontSet* mFontSet;
    GFReportCFF mReport;
    GTable<GBuffer> mCustomStrings;
    GDict<GBuffer, int32_t> mStringIDs;
    // The CIDFont's program bytes and what was read from them.
    GBuffer mProgram;
    std::unique_ptr<GFCIDFontProgram> mCIDProgram;
};

// The CFF font set of a Type 1 face for font management: Type 2 charstrings only for a multiple
// master font (whose blends the conversion resolves), checked when validate is set. Null after
// the problem went to report.
std::unique_ptr<GFCFFFontSet> ConvertType1ToCFF(FT_Face face, bool multipleMaster, bool validate,
                                                GFReport* report);
