/*
 * Builds a CFF font set in memory from an open FreeType face, by one path for Type 1 fonts and
 * another for CID-keyed ones. Convert makes the set, stores the font name, then has the Top DICT
 * filled with font data, glyphs, charset and Private DICTs through shared entry writers. Most of
 * these writers leave out a value that equals the CFF default, and text goes through GetSID, which
 * collects custom strings along the way. The String INDEX can therefore be stored only after the
 * Top DICT is complete, and Type 2 conversion runs last on the finished set. Steps return false on
 * failure, and the condition chains stop at the first one.
 */
#include "fonts/formats/GFType1ToCFF.h"

#include "core/memory/GSmartPtr.h"
#include "fonts/formats/GFCFFCharStringProcessor.h"
#include "fonts/formats/GFCFFCharStringToType2.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFEncodingMap.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"
#include "fonts/formats/GFCIDFontReader.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFType1Decrypt.h"
#include "fonts/formats/GFType1Program.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

enum : int32_t {
    // Covers values or tables that could not be written as CFF; ReportAt usually ties it to the
    // operator concerned.
    kNotConverted = 700600,
    kNoEncodingArray = 700601,
    // Shared by several CID failures: an unreadable program, a bad glyph range, a charstring that
    // does not decrypt and a subroutine shorter than its lenIV bytes.
    kNoCIDData = 700618,
};

enum : uint16_t {
    kOpVersion = 0,
    kOpNotice = 1,
    kOpFullName = 2,
    kOpFamilyName = 3,
    kOpWeight = 4,
    kOpFontBBox = 5,
    kOpBlueValues = 6,
    kOpOtherBlues = 7,
    kOpFamilyBlues = 8,
    kOpFamilyOtherBlues = 9,
    kGFType1ToCFFOpStdHW = 10,
    kGFType1ToCFFOpStdVW = 11,
    kOpUniqueID = 13,
    kOpXUID = 14,
    // Two-byte DICT operators start with the escape byte 12, kept here in the high byte: 12 * 256
    // = 3072. FontMatrix, written as 12 7, is thus 3079.
    kGFType1ToCFFEsc = 3072,
    kOpIsFixedPitch = kGFType1ToCFFEsc + 1,
    kOpItalicAngle = kGFType1ToCFFEsc + 2,
    kOpUnderlinePosition = kGFType1ToCFFEsc + 3,
    kOpUnderlineThickness = kGFType1ToCFFEsc + 4,
    kOpPaintType = kGFType1ToCFFEsc + 5,
    kGFType1ToCFFOpCharstringType = kGFType1ToCFFEsc + 6,
    kOpFontMatrix = kGFType1ToCFFEsc + 7,
    kOpStrokeWidth = kGFType1ToCFFEsc + 8,
    kOpBlueScale = kGFType1ToCFFEsc + 9,
    kOpBlueShift = kGFType1ToCFFEsc + 10,
    kOpBlueFuzz = kGFType1ToCFFEsc + 11,
    kOpStemSnapH = kGFType1ToCFFEsc + 12,
    kOpStemSnapV = kGFType1ToCFFEsc + 13,
    kGFType1ToCFFOpForceBold = kGFType1ToCFFEsc + 14,
    kOpLanguageGroup = kGFType1ToCFFEsc + 17,
    kOpExpansionFactor = kGFType1ToCFFEsc + 18,
    kGFType1ToCFFOpPostScript = kGFType1ToCFFEsc + 21,
    kOpCIDFontVersion = kGFType1ToCFFEsc + 31,
    kOpCIDFontType = kGFType1ToCFFEsc + 33,
    kOpFontName = kGFType1ToCFFEsc + 38,
};

// Wraps a copy of the encoded operand or table bytes in a new object, so the caller's local buffer
// may go away after the entry is added.
GSmartPtr<GFCFFObject> MakeData(const GBuffer& bytes) {
    return GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer(bytes)));
}

// One value of FreeType's PostScript dictionary query.
template <class T>
bool GetPSValue(FT_Face face, PS_Dict_Keys key, FT_UInt index, T& out) {
    // A zeroed temporary takes the answer, so out keeps the caller's preset default when the query
    // fails. Callers rely on this and mostly ignore the result.
    T value{};
    const FT_Long size = FT_Get_PS_Font_Value(face, key, index, &value, sizeof value);
    // FreeType returns the size the value needs and copies nothing if that exceeds the given room,
    // so a larger size means value was not filled.
    if (size <= 0 || size > FT_Long(sizeof value))
        return false;
    out = value;
    return true;
}

// A string or charstring value; FreeType answers its size with a terminating NUL.
bool GetPSBytes(FT_Face face, PS_Dict_Keys key, FT_UInt index, GBuffer& out) {
    // Cleared first, so a failed call leaves an empty buffer instead of the bytes of an earlier
    // glyph when the caller reuses it in a loop.
    out.SetLength(0);
    // The first call, with no buffer, only asks for the size; the second must return the same size
    // or the value counts as unreadable.
    const FT_Long size = FT_Get_PS_Font_Value(face, key, index, nullptr, 0);
    if (size <= 0 || size > std::numeric_limits<int32_t>::max() - 2)
        return false;
    std::vector<char> bytes(static_cast<size_t>(size));
    if (FT_Get_PS_Font_Value(face, key, index, bytes.data(), size) != size)
        return false;
    // The closing NUL is dropped: a size of 6 gives 5 bytes, and a size of 1 gives an empty value
    // that still counts as found.
    out.Assign(bytes.data(), int32_t(size - 1));
    return true;
}

// Bounded by both the count the font record states and the size of the record's fixed array, so a
// count above the capacity can't read past the array.
void CopyShorts(const FT_Short* values, int32_t count, int32_t capacity, GTable<int16_t>& out) {
    out.RemoveAll();
    for (int32_t i = 0; i < count && i < capacity; ++i)
        out.Append(int16_t(values[i]));
}

// FT_Fixed is a long, which has 64 bits on some platforms. Values outside the int32_t range are
// pinned to its ends instead of wrapping.
int32_t ClampFixed(FT_Fixed value) {
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Whether FreeType drew with the dictionary's matrix: FreeType keeps a, b, c and d divided by
// the size of d (16.16), which is what it draws with besides the translation.
bool IsFreeTypesMatrix(const double given[6], const int32_t kept[4]) {
    // Written as a negated comparison so that NaN is refused along with zero, before d is used as
    // a divisor.
    const double scale = std::fabs(given[3]);
    if (!(scale > 0))
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        // For 0.001 0 0 0.001 the scale is 0.001 and the expected values are 1 0 0 1, which match
        // a kept 65536 0 0 65536. The tolerance is 0.001 for values up to 1 and grows in
        // proportion above that, to allow for 16.16 rounding.
        const double expected = given[i] / scale;
        if (!(std::fabs(expected - kept[i] / 65536.0) <= 1e-3 * std::max(1.0, std::fabs(expected))))
            return false;
    }
    return true;
}

// Leaves Convert's shared state as it was before the call, also when a sink throws.
class ConvertScope {
public:
    ConvertScope(GFCFFFontSet*& current, GFCFFFontSet* next, GFReportCFF& report, GFReport* sink)
        : mCurrent(current), mPrevious(current), mReport(report) {
        current = next;
        report.SetTarget(sink);
        report.SetFontSet(next);
    }
    ConvertScope(const ConvertScope&) = delete;
    ConvertScope& operator=(const ConvertScope&) = delete;
    ~ConvertScope() {
        // The report is detached, not set back to an earlier target, while the font set pointer
        // gets its former value again.
        mReport.SetTarget(nullptr);
        mReport.SetFontSet(nullptr);
        mCurrent = mPrevious;
    }

private:
    // A reference to the converter's own pointer, so the destructor can write the old value back
    // into it.
    GFCFFFontSet*& mCurrent;
    GFCFFFontSet* mPrevious;
    GFReportCFF& mReport;
};

} // namespace

GFType1ToCFF::GFType1ToCFF(FT_Face face)
    : mType1Face(nullptr), mCIDFace(nullptr), mFontSet(nullptr), mStringIDs(5) {
    // Only a face of the "type1" driver takes the Type 1 path. Everything else lands in mCIDFace,
    // a null face too, which later fails in ReadCIDProgram. At most one of the two pointers is
    // ever set.
    if (face && std::strcmp(GFGetDriverName(face), "type1") == 0)
        mType1Face = face;
    else
        mCIDFace = face;
}

GFType1ToCFF::~GFType1ToCFF() = default;

// Neither mCustomStrings nor mStringIDs is emptied here, so they belong to a single conversion: a
// second call would start with the strings of the first.
std::unique_ptr<GFCFFFontSet> GFType1ToCFF::Convert(GFReport* sink, bool toType2, bool checkType2) {
    auto fontSet = std::make_unique<GFCFFFontSet>();
    // Declared after fontSet and so destroyed before it: on a failed step, mFontSet and the report
    // let go of the set before it is deleted.
    ConvertScope scope(mFontSet, fontSet.get(), mReport, sink);
    fontSet->SetVersion(1, 0);
    if (!SetNameIndex())
        return nullptr;
    // The dictionary joins the set while still empty and is then filled in place through
    // GetDict(0).
    if (!fontSet->topDicts.AppendDict(GSmartPtr<GFCFFObject>(new GFCFFDict())))
        return nullptr;
    if (!BuildTopDict(*fontSet->topDicts.GetDict(0)))
        return nullptr;
    // Must follow BuildTopDict, since names, glyph names and the FSType text add custom strings
    // until its very end.
    if (!fontSet->strings.SetItems(mCustomStrings)) {
        mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNotConverted));
        return nullptr;
    }
    if (toType2 && !ConvertToType2(checkType2))
        return nullptr;
    return fontSet;
}

// Looks the text up among standard and already used strings, and adds it as a custom string only
// if it is new. "Bold" yields the standard 384, and asking twice for one custom name yields the
// same number twice.
int32_t GFType1ToCFF::GetSID(const GBuffer& text) {
    // The standard strings are loaded on first use. They must be in before any custom string, or a
    // standard name would get a custom number.
    if (mStringIDs.Count() == 0)
        for (int32_t sid = 0; sid < kCFFStandardStringCount; ++sid)
            mStringIDs.Set(GBuffer(kCFFStandardStrings[sid]), sid);
    if (const int32_t* sid = mStringIDs.Find(text))
        return *sid;
    mCustomStrings.Append(text);
    // The count already includes the string just appended, so the first custom one gets 391 - 1 +
    // 1 = 391.
    const int32_t sid = kCFFStandardStringCount - 1 + mCustomStrings.GetCount();
    mStringIDs.Set(text, sid);
    return sid;
}

void GFType1ToCFF::ReportAt(const GFCFFDict& dict, uint16_t op, int32_t code) {
    mReport.ReportErrorAtOperator(&dict, op, GLocalizedMessage(code));
}

bool GFType1ToCFF::SetNameIndex() {
    FT_Face face = mType1Face ? mType1Face : mCIDFace;
    // A null face is allowed here and simply gets the substitute name.
    const char* name = face ? FT_Get_Postscript_Name(face) : nullptr;
    GTable<GBuffer> names;
    // The Name INDEX needs one name even for a font that declares none.
    names.Append(GBuffer(name && *name ? name : "Untitled"));
    return mFontSet->names.SetItems(names);
}

bool GFType1ToCFF::BuildTopDict(GFCFFDict& top) {
    if (mType1Face)
        return FillType1TopDict(top);
    return FillCIDTopDict(top);
}

// ---- Entry writers ----

bool GFType1ToCFF::SetIntegerEntry(GFCFFDict& dict, uint16_t op, int32_t value, int32_t fallback) {
    if (value == fallback)
        return true;
    GBuffer bytes;
    AppendCFFInteger(bytes, value);
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

// Both value and fallback are raw 16.16 numbers and are compared before the division, so no
// rounding enters the test. A value of 98304 is written as 1.5.
bool GFType1ToCFF::SetFixedEntry(GFCFFDict& dict, uint16_t op, int32_t value, int32_t fallback) {
    if (value == fallback)
        return true;
    GBuffer bytes;
    if (!AppendCFFReal(bytes, value / 65536.0)) {
        ReportAt(dict, op, kNotConverted);
        return false;
    }
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

bool GFType1ToCFF::SetRealEntry(GFCFFDict& dict, uint16_t op, double value, double fallback) {
    if (value == fallback)
        return true;
    GBuffer bytes;
    if (!AppendCFFReal(bytes, value)) {
        ReportAt(dict, op, kNotConverted);
        return false;
    }
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

// The entry holds the string's SID, not its text. Null or empty text writes nothing and uses up no
// custom string number.
bool GFType1ToCFF::SetStringEntry(GFCFFDict& dict, uint16_t op, const char* text) {
    if (!text || !*text)
        return true;
    GBuffer bytes;
    AppendCFFInteger(bytes, GetSID(GBuffer(text)));
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

// Stores the first value as it is and each later one as the difference from the one before: -15 0
// 450 460 becomes -15 15 450 10. An empty list writes no entry.
bool GFType1ToCFF::SetDeltaEntry(GFCFFDict& dict, uint16_t op, const GTable<int16_t>& values) {
    if (values.GetCount() == 0)
        return true;
    GBuffer bytes;
    int32_t previous = 0;
    for (int32_t i = 0; i < values.GetCount(); ++i) {
        // Subtracting as int32_t keeps the difference exact even between the two ends of the
        // int16_t range.
        AppendCFFInteger(bytes, int32_t(values[i]) - previous);
        previous = values[i];
    }
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

// Writes all the numbers as reals in one operand run. It knows no default, so callers test for
// that first, and nothing is added to the dictionary if one number can't be encoded.
bool GFType1ToCFF::SetNumbersEntry(GFCFFDict& dict, uint16_t op, const double* values,
                                   int32_t count) {
    GBuffer bytes;
    for (int32_t i = 0; i < count; ++i) {
        if (!AppendCFFReal(bytes, values[i])) {
            ReportAt(dict, op, kNotConverted);
            return false;
        }
    }
    dict.AddEntry(op, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

bool GFType1ToCFF::SetFontMatrix(GFCFFDict& dict, const int32_t matrix[4], int32_t tx, int32_t ty,
                                 int32_t unitsPerEm) {
    // This combination equals the CFF default of 0.001 0 0 0.001 0 0, so the operator is left out.
    if (unitsPerEm == 1000 && matrix[0] == 65536 && matrix[1] == 0 && matrix[2] == 0 &&
        matrix[3] == 65536 && tx == 0 && ty == 0) {
        dict.RemoveOperator(kOpFontMatrix);
        return true;
    }
    const double upem = unitsPerEm;
    // The kept coefficients are relative to the em, so dividing by its size gives the real matrix:
    // 65536 with 2000 units per em becomes 1 / 2000 = 0.0005.
    const double values[6] = {matrix[0] / 65536.0 / upem,
                              matrix[1] / 65536.0 / upem,
                              matrix[2] / 65536.0 / upem,
                              matrix[3] / 65536.0 / upem,
                              double(tx),
                              double(ty)};
    return SetNumbersEntry(dict, kOpFontMatrix, values, 6);
}

bool GFType1ToCFF::SetGivenFontMatrix(GFCFFDict& dict, const double matrix[6]) {
    static const double kDefault[6] = {0.001, 0, 0, 0.001, 0, 0};
    // An exact comparison: a matrix that differs from the default in even the last digit is
    // written out in full.
    if (std::equal(matrix, matrix + 6, kDefault)) {
        dict.RemoveOperator(kOpFontMatrix);
        return true;
    }
    return SetNumbersEntry(dict, kOpFontMatrix, matrix, 6);
}

bool GFType1ToCFF::SetFontBBox(GFCFFDict& dict, const int32_t box[4]) {
    // Four zeros are the CFF default for FontBBox, so no entry is needed.
    if (box[0] == 0 && box[1] == 0 && box[2] == 0 && box[3] == 0) {
        dict.RemoveOperator(kOpFontBBox);
        return true;
    }
    // The box arrives in 16.16: 65536000 is written as 1000.
    const double values[4] = {box[0] / 65536.0, box[1] / 65536.0, box[2] / 65536.0,
                              box[3] / 65536.0};
    return SetNumbersEntry(dict, kOpFontBBox, values, 4);
}

// CFF has no operator for the embedding flags, so they travel as a piece of PostScript code: flags
// of 4 give the custom string "/FSType 4 def", whose SID goes under the PostScript operator. Flags
// of 0 write nothing.
bool GFType1ToCFF::SetFSType(GFCFFDict& dict) {
    FT_Face face = mType1Face ? mType1Face : mCIDFace;
    const FT_UShort fsType = FT_Get_FSType_Flags(face);
    if (fsType == 0)
        return true;
    const std::string text = "/FSType " + std::to_string(fsType) + " def";
    GBuffer bytes;
    AppendCFFInteger(bytes, GetSID(GBuffer(text.data(), int32_t(text.size()))));
    dict.AddEntry(kGFType1ToCFFOpPostScript, MakeData(bytes), CFFEntryKind::Operands);
    return true;
}

bool GFType1ToCFF::SetFontInfo(GFCFFDict& dict) {
    FT_Face face = mType1Face ? mType1Face : mCIDFace;
    PS_FontInfoRec info;
    std::memset(&info, 0, sizeof info);
    // A face without this information is no error; only the entries drawn from it are missing.
    const bool known = FT_Get_PS_Font_Info(face, &info) == 0;
    if (known) {
        // FreeType keeps no Copyright text, so that entry is never written.
        if (!SetStringEntry(dict, kOpVersion, info.version) ||
            !SetStringEntry(dict, kOpNotice, info.notice) ||
            !SetStringEntry(dict, kOpFullName, info.full_name) ||
            !SetStringEntry(dict, kOpFamilyName, info.family_name) ||
            !SetStringEntry(dict, kOpWeight, info.weight) ||
            !SetIntegerEntry(dict, kOpIsFixedPitch, info.is_fixed_pitch ? 1 : 0, 0) ||
            !SetIntegerEntry(dict, kOpItalicAngle, int32_t(info.italic_angle), 0) ||
            !SetIntegerEntry(dict, kOpUnderlinePosition, info.underline_position, -100) ||
            !SetIntegerEntry(dict, kOpUnderlineThickness, info.underline_thickness, 50))
            return false;
    }
    // Written even when FreeType has no font information: the charstrings stored at this stage are
    // Type 1, while a missing operator would mean Type 2.
    return SetIntegerEntry(dict, kGFType1ToCFFOpCharstringType, 1, 2);
}

// ---- Type 1 ----

bool GFType1ToCFF::FillType1TopDict(GFCFFDict& top) {
    FT_Face face = mType1Face;
    FT_Byte paintType = 0;
    GetPSValue(face, PS_DICT_PAINT_TYPE, 0, paintType);
    FT_Int uniqueID = 0;
    GetPSValue(face, PS_DICT_UNIQUE_ID, 0, uniqueID);
    // a, b, c, d of the matrix; FreeType answers them as xx, xy, yx, yy, which is a, c, b, d.
    int32_t matrix[4] = {65536, 0, 0, 65536};
    static const FT_UInt kMatrixIndex[4] = {0, 2, 1, 3};
    int32_t box[4] = {0, 0, 0, 0};
    for (FT_UInt i = 0; i < 4; ++i) {
        FT_Fixed value = 0;
        if (GetPSValue(face, PS_DICT_FONT_MATRIX, kMatrixIndex[i], value))
            matrix[i] = ClampFixed(value);
        value = 0;
        if (GetPSValue(face, PS_DICT_FONT_BBOX, i, value))
            box[i] = ClampFixed(value);
    }
    if (!SetFontInfo(top) || !SetIntegerEntry(top, kOpPaintType, paintType, 0) ||
        !SetIntegerEntry(top, kOpUniqueID, uniqueID, 0))
        return false;
    // FreeType keeps no StrokeWidth and only whole units of the FontMatrix translation: both come
    // from the font dictionary itself. Its matrix is taken when FreeType drew with the same one
    // (what FreeType keeps is the matrix over its d coefficient), else FreeType's without a
    // translation.
    const GFType1ProgramFacts facts = GFReadType1ProgramFacts(face, false);
    // The test compares only a, b, c and d, since the translation FreeType keeps is rounded to
    // whole units.
    const bool ownMatrix = facts.mHasFontMatrix && IsFreeTypesMatrix(facts.mFontMatrix, matrix);
    // The order matters for the strings: SetEncoding runs before AddType1Glyphs, so custom names
    // of encoded glyphs may already have their SIDs when the charset is built.
    if (!SetRealEntry(top, kOpStrokeWidth, facts.mHasStrokeWidth ? facts.mStrokeWidth : 0, 0) ||
        !(ownMatrix ? SetGivenFontMatrix(top, facts.mFontMatrix)
                    : SetFontMatrix(top, matrix, 0, 0, face->units_per_EM)) ||
        !SetFontBBox(top, box) || !SetEncoding(top) || !AddType1Glyphs(top))
        return false;
    GSmartPtr<GFCFFObject> privateDict(new GFCFFDict());
    // The Private operator holds both the size and the offset of the dictionary, hence the
    // SizeOffset kind.
    top.AddEntry(kCFFOpPrivate, privateDict, CFFEntryKind::SizeOffset);
    PS_PrivateRec record;
    // Zeroed so that a field the font leaves unset has a defined value.
    std::memset(&record, 0, sizeof record);
    GFType1PrivateValues values;
    if (FT_Get_PS_Font_Private(face, &record) == 0) {
        // The limits 14, 10 and 13 are the lengths of the arrays in FreeType's record.
        CopyShorts(record.blue_values, record.num_blue_values, 14, values.blueValues);
        CopyShorts(record.other_blues, record.num_other_blues, 10, values.otherBlues);
        CopyShorts(record.family_blues, record.num_family_blues, 14, values.familyBlues);
        CopyShorts(record.family_other_blues, record.num_family_other_blues, 10,
                   values.familyOtherBlues);
        // FreeType's widths belong to horizontal stems and its heights to vertical ones, so
        // snap_widths goes to StemSnapH and snap_heights to StemSnapV. StdHW and StdVW below
        // follow the same pairing.
        CopyShorts(record.snap_widths, record.num_snap_widths, 13, values.stemSnapH);
        CopyShorts(record.snap_heights, record.num_snap_heights, 13, values.stemSnapV);
        // FreeType keeps BlueScale multiplied by 1000 in 16.16; SetPrivateDict takes the factor
        // out again.
        values.blueScale = ClampFixed(record.blue_scale);
        values.blueShift = record.blue_shift;
        values.blueFuzz = record.blue_fuzz;
        values.stdHW = record.standard_width[0];
        values.stdVW = record.standard_height[0];
        values.forceBold = record.force_bold != 0;
        values.languageGroup = int32_t(record.language_group);
        values.expansionFactor = ClampFixed(record.expansion_factor);
        values.lenIV = record.lenIV;
    }
    auto* privateValue = static_cast<GFCFFDict*>(privateDict.Get());
    return SetPrivateDict(*privateValue, values) && SetType1Subrs(*privateValue) && SetFSType(top);
}

bool GFType1ToCFF::SetEncoding(GFCFFDict& dict) {
    // Stays at NONE if the query fails, which then counts as the standard encoding.
    T1_EncodingType kind = T1_ENCODING_TYPE_NONE;
    GetPSValue(mType1Face, PS_DICT_ENCODING_TYPE, 0, kind);
    GBuffer bytes;
    switch (kind) {
    case T1_ENCODING_TYPE_NONE:
    case T1_ENCODING_TYPE_STANDARD:
        // No entry is needed, because Standard Encoding is the CFF default.
        return true;
    case T1_ENCODING_TYPE_EXPERT:
        // Operand 1 names the predefined Expert Encoding, so no table is stored.
        AppendCFFInteger(bytes, 1);
        dict.AddEntry(kCFFOpEncoding, MakeData(bytes), CFFEntryKind::Operands);
        return true;
    case T1_ENCODING_TYPE_ARRAY:
        if (!BuildEncoding(FT_ENCODING_ADOBE_CUSTOM, bytes)) {
            ReportAt(dict, kCFFOpEncoding, kNotConverted);
            return false;
        }
        break;
    case T1_ENCODING_TYPE_ISOLATIN1:
        if (!BuildEncoding(FT_ENCODING_ADOBE_LATIN_1, bytes)) {
            ReportAt(dict, kCFFOpEncoding, kNotConverted);
            return false;
        }
        break;
    default:
        ReportAt(dict, kCFFOpEncoding, kNotConverted);
        return false;
    }
    // Tells the two forms of result apart by length: a single byte is an operand naming a
    // predefined encoding, while a table of its own needs at least a format and a count byte and
    // is reached by offset.
    dict.AddEntry(kCFFOpEncoding, MakeData(bytes),
                  bytes.Length() == 1 ? CFFEntryKind::Operands : CFFEntryKind::Offset);
    return true;
}

// Asks the charmap with the given tag for the glyph of every code from 0 to 255 and passes the
// code and name SID of each glyph to WriteCFFEncoding. On failure SetEncoding adds its own report
// at the Encoding operator.
bool GFType1ToCFF::BuildEncoding(uint32_t tag, GBuffer& out) {
    FT_Face face = mType1Face;
    FT_CharMap found = nullptr;
    for (FT_Int i = face->num_charmaps - 1; i >= 0 && !found; --i)
        if (face->charmaps[i] && uint32_t(face->charmaps[i]->encoding) == tag)
            found = face->charmaps[i];
    if (!found) {
        mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNoEncodingArray));
        return false;
    }
    // The lookups need another charmap active on the face, so the one in use is remembered and
    // selected again after the loop.
    FT_CharMap previous = face->charmap;
    if (FT_Set_Charmap(face, found) != 0)
        return false;
    GDict<int32_t, CFFEncodingEntry> glyphs;
    GBuffer name;
    // The table is keyed by glyph, so with several codes for one glyph the lowest is set last. For
    // a glyph at 32 and 160, the entry for 160 is set first and the one for 32 after it.
    for (int32_t code = 255; code >= 0; --code) {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(code));
        // Glyph 0 is FreeType's answer for a code without a glyph, so such codes get no entry.
        if (glyph == 0 || glyph > FT_UInt(std::numeric_limits<int32_t>::max()))
            continue;
        CFFEncodingEntry entry;
        entry.code = uint8_t(code);
        // A glyph whose name can't be read gets SID 0, which is .notdef.
        entry.sid = GetPSBytes(face, PS_DICT_CHAR_STRING_KEY, glyph, name) ? GetSID(name) : 0;
        glyphs.Set(int32_t(glyph), entry);
    }
    if (previous)
        FT_Set_Charmap(face, previous);
    WriteCFFEncoding(glyphs, out);
    return true;
}

bool GFType1ToCFF::AddType1Glyphs(GFCFFDict& dict) {
    FT_Int count = 0;
    GetPSValue(mType1Face, PS_DICT_NUM_CHAR_STRINGS, 0, count);
    GTable<GBuffer> charStrings;
    GTable<int32_t> sids;
    // The count is signed and comes from the font, so a negative one is raised to 0 before
    // reserving.
    charStrings.Reserve(std::max<FT_Int>(count, 0));
    GBuffer name;
    for (FT_Int i = 0; i < count; ++i) {
        GBuffer bytes;
        // A glyph that can't be read still gets an item, though an empty one. This keeps
        // charstrings and SIDs the same length and each glyph at its FreeType index.
        GetPSBytes(mType1Face, PS_DICT_CHAR_STRING, FT_UInt(i), bytes);
        GetPSBytes(mType1Face, PS_DICT_CHAR_STRING_KEY, FT_UInt(i), name);
        charStrings.Append(bytes);
        sids.Append(GetSID(name));
    }
    return SetCharStrings(dict, charStrings) && SetCharset(dict, sids);
}

bool GFType1ToCFF::SetCharStrings(GFCFFDict& dict, const GTable<GBuffer>& charStrings) {
    GSmartPtr<GFCFFObject> index(new GFCFFIndex());
    if (!static_cast<GFCFFIndex*>(index.Get())->SetItems(charStrings)) {
        ReportAt(dict, kCFFOpCharStrings, kNotConverted);
        return false;
    }
    // The entry is added only once the INDEX has accepted the items, so a failure leaves no
    // CharStrings operator behind.
    dict.AddEntry(kCFFOpCharStrings, index, CFFEntryKind::Offset);
    return true;
}

// Takes one number per glyph in glyph order: name SIDs for a Type 1 font, CIDs for a CID-keyed
// one. A one-byte result is stored as an operand, anything longer as a table reached by offset.
bool GFType1ToCFF::SetCharset(GFCFFDict& dict, const GTable<int32_t>& sids) {
    const GBuffer bytes = WriteCFFCharset(sids);
    dict.AddEntry(kCFFOpCharset, MakeData(bytes),
                  bytes.Length() == 1 ? CFFEntryKind::Operands : CFFEntryKind::Offset);
    return true;
}

// Serves both font kinds, for the single Private DICT of a Type 1 font and for that of each font
// dictionary in a CIDFont.
bool GFType1ToCFF::SetPrivateDict(GFCFFDict& dict, const GFType1PrivateValues& values) {
    return SetDeltaEntry(dict, kOpBlueValues, values.blueValues) &&
           SetDeltaEntry(dict, kOpOtherBlues, values.otherBlues) &&
           SetDeltaEntry(dict, kOpFamilyBlues, values.familyBlues) &&
           SetDeltaEntry(dict, kOpFamilyOtherBlues, values.familyOtherBlues) &&
           SetFixedEntry(dict, kOpBlueScale, values.blueScale / 1000, 2596) &&
           SetIntegerEntry(dict, kOpBlueShift, values.blueShift, 7) &&
           SetIntegerEntry(dict, kOpBlueFuzz, values.blueFuzz, 1) &&
           SetIntegerEntry(dict, kGFType1ToCFFOpStdHW, values.stdHW, 0) &&
           SetIntegerEntry(dict, kGFType1ToCFFOpStdVW, values.stdVW, 0) &&
           SetDeltaEntry(dict, kOpStemSnapH, values.stemSnapH) &&
           SetDeltaEntry(dict, kOpStemSnapV, values.stemSnapV) &&
           SetIntegerEntry(dict, kGFType1ToCFFOpForceBold, values.forceBold ? 1 : 0, 0) &&
           SetIntegerEntry(dict, kOpLanguageGroup, values.languageGroup, 0) &&
           SetFixedEntry(dict, kOpExpansionFactor, values.expansionFactor, 3932);
}

bool GFType1ToCFF::SetType1Subrs(GFCFFDict& privateDict) {
    FT_Int count = 0;
    GetPSValue(mType1Face, PS_DICT_NUM_SUBRS, 0, count);
    if (count <= 0)
        return true;
    GTable<GBuffer> subrs;
    subrs.Reserve(count);
    for (FT_Int i = 0; i < count; ++i) {
        GBuffer bytes;
        GetPSBytes(mType1Face, PS_DICT_SUBR, FT_UInt(i), bytes);
        // A subroutine that can't be read is kept as an empty item, because charstrings call
        // subroutines by number and dropping one would shift all that follow.
        subrs.Append(bytes);
    }
    GSmartPtr<GFCFFObject> index(new GFCFFIndex());
    if (!static_cast<GFCFFIndex*>(index.Get())->SetItems(subrs)) {
        ReportAt(privateDict, kCFFOpSubrs, kNotConverted);
        return false;
    }
    // The Subrs offset counts from the start of the Private DICT, not from the start of the CFF
    // data, hence its own entry kind.
    privateDict.AddEntry(kCFFOpSubrs, index, CFFEntryKind::RelativeOffset);
    return true;
}

// ---- CID-keyed ----

bool GFType1ToCFF::ReadCIDProgram() {
    FT_Stream stream = mCIDFace ? mCIDFace->stream : nullptr;
    // The length has to fit the int32_t sizes used from here on.
    if (!stream || stream->size > uint64_t(std::numeric_limits<int32_t>::max() - 2))
        return false;
    const int32_t size = int32_t(stream->size);
    // A FreeType stream with a read callback must be read into a buffer of its own; one without it
    // already has its data in memory at base.
    if (stream->read) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (size > 0 && stream->read(stream, 0, bytes.data(), FT_ULong(size)) != FT_ULong(size))
            return false;
        mProgram.Assign(bytes.data(), size);
    } else {
        if (!stream->base && size > 0)
            return false;
        mProgram.Assign(stream->base, size);
    }
    mCIDProgram = std::make_unique<GFCIDFontProgram>();
    std::string reason;
    return GFCIDFontReader::Read(reinterpret_cast<const uint8_t*>(mProgram.Data()),
                                 mProgram.Length(), *mCIDProgram, reason);
}

bool GFType1ToCFF::FillCIDTopDict(GFCFFDict& top) {
    if (!ReadCIDProgram()) {
        mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNoCIDData));
        return false;
    }
    const GFCIDFontProgram& font = *mCIDProgram;
    GBuffer ros;
    AppendCFFInteger(ros, GetSID(GBuffer(font.registry.data(), int32_t(font.registry.size()))));
    AppendCFFInteger(ros, GetSID(GBuffer(font.ordering.data(), int32_t(font.ordering.size()))));
    AppendCFFInteger(ros, font.supplement);
    // Added before all other entries, because ROS must be the first operator in the Top DICT of a
    // CID-keyed font.
    top.AddEntry(kCFFOpROS, MakeData(ros), CFFEntryKind::Operands);
    if (!SetFontInfo(top) || !SetStringEntry(top, kOpFontName, font.fontName.c_str()) ||
        !SetFixedEntry(top, kOpCIDFontVersion, font.version, 0) ||
        !SetIntegerEntry(top, kOpCIDFontType, font.cidFontType, 0) ||
        !SetFontBBox(top, font.fontBBox))
        return false;
    if (font.xuid.GetCount() > 0) {
        GBuffer xuid;
        for (int32_t i = 0; i < font.xuid.GetCount(); ++i)
            AppendCFFInteger(xuid, font.xuid[i]);
        top.AddEntry(kOpXUID, MakeData(xuid), CFFEntryKind::Operands);
    }
    // Subroutines and matrices go into the font dictionaries first, then the glyphs refer to those
    // dictionaries by index.
    return BuildFDArray(top) && AddCIDGlyphs(top) && SetFSType(top);
}

bool GFType1ToCFF::BuildFDArray(GFCFFDict& top) {
    GSmartPtr<GFCFFObject> fdArrayObject(new GFCFFDictIndex());
    top.AddEntry(kCFFOpFDArray, fdArrayObject, CFFEntryKind::Offset);
    auto* fdArray = static_cast<GFCFFDictIndex*>(fdArrayObject.Get());
    // Dictionaries are appended in program order, so a dictionary's place here equals the fd
    // number that AddCIDGlyphs stores for each glyph.
    for (const GFCIDFontDict& fd : mCIDProgram->fdArray) {
        GSmartPtr<GFCFFObject> dictObject(new GFCFFDict());
        fdArray->AppendDict(dictObject);
        auto& dict = *static_cast<GFCFFDict*>(dictObject.Get());
        // The font dictionary's matrix as it gives it, translation included.
        if (!SetIntegerEntry(dict, kOpPaintType, fd.paintType, 0) ||
            !SetGivenFontMatrix(dict, fd.matrix))
            return false;
        GSmartPtr<GFCFFObject> privateDict(new GFCFFDict());
        dict.AddEntry(kCFFOpPrivate, privateDict, CFFEntryKind::SizeOffset);
        auto& privateValue = *static_cast<GFCFFDict*>(privateDict.Get());
        if (!SetPrivateDict(privateValue, fd.privateValues) || !SetCIDSubrs(privateValue, fd))
            return false;
    }
    return true;
}

bool GFType1ToCFF::SetCIDSubrs(GFCFFDict& privateDict, const GFCIDFontDict& fontDict) {
    if (fontDict.subrs.GetCount() <= 1)
        return true;
    // The subroutines still carry lenIV leading bytes, which CFF doesn't have. With a lenIV of 4,
    // a 10-byte subroutine keeps its last 6 bytes; a lenIV of zero or below removes nothing.
    const int32_t skip = fontDict.privateValues.lenIV >= 1 ? fontDict.privateValues.lenIV : 0;
    GTable<GBuffer> subrs;
    subrs.Reserve(fontDict.subrs.GetCount());
    for (int32_t i = 0; i < fontDict.subrs.GetCount(); ++i) {
        const GBuffer& subr = fontDict.subrs[i];
        // Without this test the remaining length below would be negative.
        if (subr.Length() < skip) {
            mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNoCIDData));
            return false;
        }
        subrs.Append(GBuffer(subr.Data() + skip, subr.Length() - skip));
    }
    GSmartPtr<GFCFFObject> index(new GFCFFIndex());
    if (!static_cast<GFCFFIndex*>(index.Get())->SetItems(subrs)) {
        ReportAt(privateDict, kCFFOpSubrs, kNotConverted);
        return false;
    }
    privateDict.AddEntry(kCFFOpSubrs, index, CFFEntryKind::RelativeOffset);
    return true;
}

// Fills three tables in step, one item per glyph kept: charstring, CID and font dictionary number.
// The position in them is the glyph index, so they must always be appended to together.
bool GFType1ToCFF::AddCIDGlyphs(GFCFFDict& top) {
    const GFCIDFontProgram& font = *mCIDProgram;
    const auto* data = reinterpret_cast<const uint8_t*>(font.data.Data());
    const uint32_t fontDicts = uint32_t(font.fdArray.size());
    GTable<GBuffer> charStrings;
    GTable<int32_t> cids;
    GTable<uint8_t> fdSelect;
    for (int32_t cid = 0; cid < font.cidCount; ++cid) {
        int32_t fd = 0;
        int64_t start = 0;
        int64_t end = 0;
        if (!GFCIDFontReader::GetGlyphRange(font, cid, fd, start, end)) {
            mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNoCIDData));
            return false;
        }
        // The cast turns a negative fd into a huge number, so one test catches both ends. The CID
        // is skipped without an error and the charset records the gap: if only CID 2 is skipped,
        // glyph 2 has CID 3.
        if (uint32_t(fd) >= fontDicts)
            continue;
        GBuffer bytes;
        if (start == end) {
            // An empty range means the CID has no glyph data. It gets a charstring holding only
            // endchar, which is 14, and the first font dictionary, which exists because the test
            // above passed.
            bytes.AppendByte(14);
            fd = 0;
        } else {
            const int32_t lenIV = font.fdArray[size_t(fd)].privateValues.lenIV;
            // A negative lenIV means the charstrings are not encrypted, so their bytes are taken
            // over as they are.
            if (lenIV >= 0) {
                if (!GFType1DecryptCharString(data + start, end - start, lenIV, bytes)) {
                    mReport.GFReportAdapter::ReportError(GLocalizedMessage(kNoCIDData));
                    return false;
                }
            } else {
                bytes.Assign(data + start, int32_t(end - start));
            }
        }
        charStrings.Append(bytes);
        cids.Append(cid);
        fdSelect.Append(uint8_t(fd & 0xFF));
    }
    return SetCharset(top, cids) && SetCharStrings(top, charStrings) && SetFDSelect(top, fdSelect);
}

// Format 0 holds one byte per glyph, in the same order as the charstrings.
bool GFType1ToCFF::SetFDSelect(GFCFFDict& dict, const GTable<uint8_t>& fontDicts) {
    GBuffer bytes;
    GFCFFCharStringProcessor::EncodeFDSelectFormat0(fontDicts, bytes);
    dict.AddEntry(kCFFOpFDSelect, MakeData(bytes), CFFEntryKind::Offset);
    return true;
}

// ---- Type 2 ----

bool GFType1ToCFF::ConvertToType2(bool checkType2) {
    GFCFFCharStringToType2 converter(mFontSet);
    if (mType1Face && FT_HAS_MULTIPLE_MASTERS(mType1Face)) {
        FT_Multi_Master master;
        if (FT_Get_Multi_Master(mType1Face, &master) == 0 && master.num_designs > 0) {
            std::vector<FT_Fixed> weights(master.num_designs);
            // Goes in as the room available and comes back as the number of weights, so the loop
            // below checks it against the design count again.
            FT_UInt count = master.num_designs;
            if (FT_Get_MM_WeightVector(mType1Face, &count, weights.data()) == 0) {
                GTable<double> vector;
                for (FT_UInt i = 0; i < count && i < master.num_designs; ++i)
                    vector.Append(weights[i] / 65536.0);
                converter.SetWeightVector(vector);
            }
        }
    }
    return converter.ConvertFont(&mReport, checkType2);
}

std::unique_ptr<GFCFFFontSet> ConvertType1ToCFF(FT_Face face, bool multipleMaster, bool validate,
                                                GFReport* report) {
    GFType1ToCFF converter(face);
    // The validate flag has an effect only together with multipleMaster, as Convert checks Type 2
    // charstrings only when it makes them.
    return converter.Convert(report, multipleMaster, validate);
}
