/*
 * Builds the tables from code to glyph, code to SID and glyph to code for one font, and writes an
 * encoding from glyph entries. The constructor loads the charset first, since encodings and
 * charsets meet only through SIDs and glyph numbers, and goes no further when the report has
 * errors. Build then chooses between a predefined encoding, filled by FillPredefined, and the
 * font's own data, decoded by ReadCustom through SetCode. The two tables by code always grow
 * together, with -1 for codes not set. WriteCFFEncoding uses none of this state.
 */
#include "fonts/formats/GFCFFEncodingMap.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"
#include "fonts/formats/GFReportCFF.h"
#include "fonts/management/GFReport.h"

#include <algorithm>
#include <vector>

namespace {

enum : int32_t {
    kGFCFFEncodingMapIndexOutOfBounds = 700302,
    kGFCFFEncodingMapCorruptData = 700313,
    kGFCFFEncodingMapNoData = 700328,
    kGFCFFEncodingMapNotEnoughData = 700329,
    kBadFormat = 700351,
    kGFCFFEncodingMapNotPredefined = 700352,
};

constexpr int32_t kMaxSupplement = 255;

} // namespace

GFCFFEncodingMap::GFCFFEncodingMap(const GFCFFFontSet& fontSet, int32_t topDict, GFReport* report)
    : mGlyphToCode(5) {
    GFReport scratch;
    // The constructor decides by HasErrors, so it needs a report even when the caller gives none.
    GFReport* target = report ? report : &scratch;
    GFCFFCharsetMap charset(fontSet, topDict, target);
    if (target->HasErrors())
        return;
    GFReportCFF cff(target, &fontSet);
    Build(fontSet, topDict, charset, cff);
}

GFCFFEncodingMap::~GFCFFEncodingMap() = default;

bool GFCFFEncodingMap::GetCode(int32_t glyph, uint8_t& code) const {
    const uint8_t* found = mGlyphToCode.Find(glyph);
    if (!found)
        return false;
    code = *found;
    return true;
}

void GFCFFEncodingMap::SetCode(int32_t glyph, int32_t code, int32_t sid) {
    const uint8_t byte = uint8_t(code);
    // Fills the gap up to the code with -1: setting code 65 in tables of one entry makes them 66
    // long.
    while (mCodeToGlyph.GetCount() <= byte) {
        mCodeToGlyph.Append(-1);
        mCodeToSid.Append(-1);
    }
    mCodeToGlyph[byte] = glyph;
    mCodeToSid[byte] = sid;
    // A code whose SID has no glyph is still recorded by code. When a glyph gets several codes,
    // GetCode returns the one set last.
    if (glyph >= 0)
        mGlyphToCode.Set(glyph, byte);
}

void GFCFFEncodingMap::Build(const GFCFFFontSet& fontSet, int32_t topDict, GFCFFCharsetMap& charset,
                             GFReportCFF& report) {
    if (topDict < 0 || topDict >= fontSet.topDicts.GetCount()) {
        report.ReportError(&fontSet.topDicts, kGFCFFEncodingMapIndexOutOfBounds);
        return;
    }
    const GFCFFDict* top = fontSet.topDicts.GetDict(topDict);
    const int32_t i = top->FindOperator(kCFFOpEncoding);
    // Without an Encoding operator the font uses predefined encoding 0.
    if (i < 0) {
        FillPredefined(0, charset);
        return;
    }
    const GFCFFObject* value = top->GetValue(i);
    if (!value || value->GetKind() != CFFObjectKind::Data) {
        // With no value there is no object to attach the error to, so it is reported at the
        // operator.
        if (value)
            report.ReportError(value, kGFCFFEncodingMapCorruptData);
        else
            report.ReportErrorAtOperator(top, kCFFOpEncoding, GLocalizedMessage(kGFCFFEncodingMapCorruptData));
        return;
    }
    // Plain operands hold the number of a predefined encoding; with an offset kind the value is
    // the encoding table itself.
    if (top->GetEntryKind(i) != CFFEntryKind::Operands) {
        ReadCustom(value, charset, report);
        return;
    }
    int32_t predefined = -1;
    if (ReadCFFInteger(static_cast<const GFCFFData*>(value)->GetBuffer(), predefined) &&
        (predefined == 0 || predefined == 1)) {
        FillPredefined(predefined, charset);
        return;
    }
    report.ReportError(value, kGFCFFEncodingMapNotPredefined);
}

void GFCFFEncodingMap::FillPredefined(int32_t kind, GFCFFCharsetMap& charset) {
    // Build passes only 0 or 1, the two kinds that are encodings.
    const uint16_t* table = GFCFFPredefinedTable(kind);
    const int32_t size = GFCFFPredefinedTableSize(kind);
    for (int32_t code = 0; code < size; ++code) {
        const int32_t sid = table[code];
        mCodeToSid.Append(sid);
        // SID 0 marks a code that is not in use. Only code 0 may lead to glyph 0; otherwise every
        // unused code would do so, and glyph 0 would end up with the last of them.
        const int32_t glyph = (sid != 0 || code == 0) ? charset.FindGlyph(sid) : -1;
        mCodeToGlyph.Append(glyph);
        if (glyph >= 0)
            mGlyphToCode.Set(glyph, uint8_t(code));
    }
}

void GFCFFEncodingMap::ReadCustom(const GFCFFObject* value, GFCFFCharsetMap& charset,
                                  GFReportCFF& report) {
    const GBuffer& buffer = static_cast<const GFCFFData*>(value)->GetBuffer();
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.Data());
    const int32_t length = buffer.Length();
    if (length == 0) {
        report.ReportError(value, kGFCFFEncodingMapNoData);
        return;
    }
    // The top bit only says that supplements follow, so it is masked off to get the format.
    const int32_t format = bytes[0] & 0x7F;
    if (format > 1) {
        report.ReportError(value, kBadFormat);
        return;
    }
    // Glyph 0 is not stored in the data; the codes begin with glyph 1.
    SetCode(0, 0, 0);
    const int32_t count = length >= 2 ? bytes[1] : 0;
    // Format 0 has one byte per glyph, format 1 two bytes per range.
    const int32_t tableEnd = 2 + (format == 0 ? count : 2 * count);
    bool complete = length >= 2 && length >= tableEnd;
    if (format == 0) {
        // Truncated data still sets the codes that are present; the warning follows after the
        // tables are filled.
        for (int32_t g = 1; g <= count && 1 + g < length; ++g)
            SetCode(g, bytes[1 + g], charset.GetSid(g));
    } else {
        int32_t glyph = 1;
        for (int32_t r = 0; r < count && 3 + 2 * r < length; ++r) {
            const int32_t first = bytes[2 + 2 * r];
            const int32_t left = bytes[3 + 2 * r];
            // The glyph number runs on across ranges. The ranges 65, 2 and 97, 0 give codes 65 to
            // 67 to glyphs 1 to 3 and code 97 to glyph 4.
            for (int32_t c = first; c <= first + left; ++c, ++glyph)
                SetCode(glyph, c, charset.GetSid(glyph));
        }
    }
    if (!complete) {
        report.ReportWarning(value, kGFCFFEncodingMapNotEnoughData);
        return;
    }
    if ((bytes[0] & 0x80) == 0)
        return;
    if (tableEnd >= length) {
        report.ReportWarning(value, kGFCFFEncodingMapNotEnoughData);
        return;
    }
    const int32_t supplements = bytes[tableEnd];
    int32_t at = tableEnd + 1;
    for (int32_t s = 0; s < supplements; ++s, at += 3) {
        if (at + 3 > length) {
            report.ReportWarning(value, kGFCFFEncodingMapNotEnoughData);
            return;
        }
        const int32_t sid = int32_t(ReadBigEndian(bytes + at + 1, 2));
        // A supplement is a code and a SID, so its glyph must be looked up in the charset; -1 for
        // a SID the font lacks records just the SID.
        SetCode(charset.FindGlyph(sid), bytes[at], sid);
    }
}

void WriteCFFEncoding(const GDict<int32_t, CFFEncodingEntry>& glyphs, GBuffer& out) {
    out.SetLength(0);
    int32_t highest = 0;
    std::vector<int32_t> high;
    for (int32_t i = glyphs.Next(0); i >= 0; i = glyphs.Next(i + 1)) {
        const int32_t glyph = glyphs.KeyAt(i);
        highest = std::max(highest, glyph);
        if (glyph >= 256)
            high.push_back(glyph);
    }
    // With glyph 0 alone, or no glyph, the output is the operand byte for 0, which selects
    // predefined encoding 0.
    if (highest <= 0) {
        out.AppendByte(0x8B);
        return;
    }
    // The count byte holds n - 1, at most 255. If the highest glyph is 300, n is 256 and glyphs
    // 256 to 300 go to the supplement.
    const int32_t n = std::min(highest + 1, 256);
    out.AppendByte(high.empty() ? 0x00 : 0x80);
    out.AppendByte(uint8_t(n - 1));
    for (int32_t glyph = 1; glyph < n; ++glyph) {
        // Codes are found by position, so a glyph without an entry still needs a byte, or the
        // later glyphs would move down.
        const CFFEncodingEntry* entry = glyphs.Find(glyph);
        out.AppendByte(entry ? entry->code : 0);
    }
    if (high.empty())
        return;
    // The count is one byte: glyphs past the first 255 keep their names only.
    std::sort(high.begin(), high.end());
    // Because the list is sorted, the cut drops the highest glyphs: of 256 to 555, those up to 510
    // stay.
    if (high.size() > size_t(kMaxSupplement))
        high.resize(size_t(kMaxSupplement));
    out.AppendByte(uint8_t(high.size()));
    for (const int32_t glyph : high) {
        const CFFEncodingEntry& entry = *glyphs.Find(glyph);
        out.AppendByte(entry.code);
        // A supplement names its glyph by SID, not by glyph number, so the entry must carry the
        // SID the charset gives that glyph.
        AppendBigEndian(out, uint32_t(entry.sid) & 0xFFFF, 2);
    }
}
