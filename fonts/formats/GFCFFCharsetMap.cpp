/*
 * Turns a font's charset into a list of SIDs by glyph and writes such a list back as charset
 * bytes. The constructor does all the reading: it takes the glyph count from the top DICT's
 * CharStrings INDEX, then copies a predefined table or decodes the format 0, 1 or 2 data under the
 * charset operator. Problems show only in the report and in a list that is empty or of the wrong
 * length. FindGlyph fills its reverse dictionary on first use, so it is not const. WriteCFFCharset
 * needs no map object and chooses its format by computing all three sizes first.
 */
#include "fonts/formats/GFCFFCharsetMap.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"
#include "fonts/formats/GFReportCFF.h"

namespace {

enum : int32_t {
    kGFCFFCharsetMapIndexOutOfBounds = 700302,
    kGFCFFCharsetMapCorruptIndex = 700306,
    kGFCFFCharsetMapCorruptData = 700313,
    kCharStringsNotFound = 700321,
    kGFCFFCharsetMapNotEnoughData = 700329,
    kNotPredefined = 700340,
    kGarbageAtEnd = 700341,
    kFormatNotSupported = 700343,
    kWrongElementCount = 700344,
    kPredefinedTooShort = 700350,
};

// Predefined charset number -> table kind.
constexpr int32_t kFirstCharsetKind = 2;

// Runs of consecutive values over elements [1, n), each at most maxRun long.
int64_t CountRuns(const GTable<int32_t>& sids, int64_t maxRun) {
    int64_t runs = 0;
    int32_t i = 1;
    while (i < sids.GetCount()) {
        int32_t j = i + 1;
        // Element 0 is left out because glyph 0 is not stored in a charset. For 0, 1, 2, 3, 7, 8
        // the runs are 1 to 3 and 7 to 8, so the result is 2.
        while (j < sids.GetCount() && j - i < maxRun && sids[j] == sids[j - 1] + 1)
            ++j;
        ++runs;
        i = j;
    }
    return runs;
}

// Must split runs exactly as CountRuns does, or the sizes the format was chosen by would not match
// the bytes written.
void WriteRanges(const GTable<int32_t>& sids, int32_t format, GBuffer& out) {
    // The count field holds the run length less one, so one byte covers 256 values and two bytes
    // cover 65536.
    const int64_t maxRun = format == 1 ? 256 : 65536;
    int32_t i = 1;
    while (i < sids.GetCount()) {
        int32_t j = i + 1;
        while (j < sids.GetCount() && j - i < maxRun && sids[j] == sids[j - 1] + 1)
            ++j;
        AppendBigEndian(out, uint16_t(sids[i]), 2);
        AppendBigEndian(out, uint32_t(j - i - 1), format == 1 ? 1 : 2);
        i = j;
    }
}

} // namespace

GFCFFCharsetMap::GFCFFCharsetMap(const GFCFFFontSet& fontSet, int32_t font, GFReport* report)
    : mReverseBuilt(false), mReverse(5) {
    GFReportCFF cff(report, &fontSet);
    if (font < 0 || font >= fontSet.topDicts.GetCount()) {
        cff.ReportError(&fontSet.topDicts, kGFCFFCharsetMapIndexOutOfBounds);
        return;
    }
    const GFCFFDict& top = *fontSet.topDicts.GetDict(font);
    const int32_t charStrings = top.FindOperator(kCFFOpCharStrings);
    if (charStrings < 0) {
        cff.ReportError(nullptr, kCharStringsNotFound);
        return;
    }
    const GFCFFObject* glyphIndex = top.GetValue(charStrings);
    if (!glyphIndex || glyphIndex->GetKind() != CFFObjectKind::Index) {
        cff.ReportError(glyphIndex, kGFCFFCharsetMapCorruptIndex);
        return;
    }
    // Charset data does not state its own length, so the number of glyphs has to come from
    // CharStrings.
    const int32_t glyphs = static_cast<const GFCFFIndex*>(glyphIndex)->GetCount();
    const int32_t charsetEntry = top.FindOperator(kCFFOpCharset);
    // Without a charset operator the font uses predefined charset 0.
    if (charsetEntry < 0) {
        LoadPredefined(0, glyphs, report);
        return;
    }
    const GFCFFObject* value = top.GetValue(charsetEntry);
    if (!value || value->GetKind() != CFFObjectKind::Data) {
        cff.ReportWarning(value, kGFCFFCharsetMapCorruptData);
        return;
    }
    const GBuffer& bytes = static_cast<const GFCFFData*>(value)->GetBuffer();
    if (bytes.Length() < 1) {
        cff.ReportWarning(value, kGFCFFCharsetMapNotEnoughData);
        return;
    }
    int32_t number;
    // A value that reads as one integer is a predefined charset number. A charset table starts
    // with its format byte, and 0, 1 and 2 do not start a DICT integer, so the two cases stay
    // apart.
    if (ReadCFFInteger(bytes, number)) {
        if (number >= 0 && number <= 2) {
            LoadPredefined(number, glyphs, report);
        } else {
            cff.ReportErrorWithValue(value, kNotPredefined, number);
        }
        return;
    }
    if (bytes.Length() < 2) {
        cff.ReportError(value, kGFCFFCharsetMapNotEnoughData);
        return;
    }
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t length = bytes.Length();
    // Glyph 0 is implied in the data and has SID 0; the stored values begin with glyph 1.
    mSids.Append(0);
    const int32_t format = data[0];
    int32_t used = 1;
    if (format == 0) {
        const int64_t wanted = glyphs > 0 ? 2 * (int64_t(glyphs) - 1) : 0;
        if (length - 1 < wanted)
            cff.ReportWarning(value, kGFCFFCharsetMapNotEnoughData);
        // Short data still gives its whole pairs: 10 glyphs want 18 bytes, and if 7 follow the
        // format byte, 3 SIDs are read.
        const int32_t pairs = int32_t(std::min<int64_t>(wanted, length - 1) / 2);
        mSids.Reserve(pairs + 1);
        for (int32_t k = 0; k < pairs; ++k)
            mSids.Append(int32_t(ReadBigEndian(data + 1 + 2 * k, 2)));
        used = 1 + 2 * pairs;
    } else if (format == 1 || format == 2) {
        const int32_t rangeSize = format == 1 ? 3 : 4;
        // A range is a first value and the number of values after it, so first 7 with left 1 adds
        // 7 and 8. The glyph count is tested between ranges, so a last range that runs past it is
        // kept whole and shows up in the count check at the end.
        while (length - used >= rangeSize && mSids.GetCount() < glyphs) {
            const int32_t first = int32_t(ReadBigEndian(data + used, 2));
            const int32_t left = int32_t(ReadBigEndian(data + used + 2, rangeSize - 2));
            for (int32_t k = 0; k <= left; ++k)
                mSids.Append(first + k);
            used += rangeSize;
        }
    } else {
        cff.ReportWarningWithValue(value, kFormatNotSupported, format);
    }
    if (mSids.GetCount() == glyphs) {
        if (used != length)
            cff.ReportWarning(value, kGarbageAtEnd);
    } else {
        cff.ReportWarning(value, kWrongElementCount);
    }
}

GFCFFCharsetMap::~GFCFFCharsetMap() = default;

void GFCFFCharsetMap::LoadPredefined(int32_t charset, int32_t glyphs, GFReport* report) {
    // The reverse dictionary goes with the list; otherwise FindGlyph would answer from the old
    // one.
    mSids.RemoveAll();
    mReverse.RemoveAll();
    mReverseBuilt = false;
    // Kinds 0 and 1 are the predefined encodings, so charset 1 is table kind 3.
    const int32_t kind = kFirstCharsetKind + charset;
    const uint16_t* table = charset >= 0 && charset <= 2 ? GFCFFPredefinedTable(kind) : nullptr;
    GFReportCFF cff(report);
    if (!table) {
        cff.ReportErrorWithValue(nullptr, kNotPredefined, charset);
        return;
    }
    const int32_t size = GFCFFPredefinedTableSize(kind);
    // A table with too few entries leaves the list empty instead of partly filled; from a longer
    // one only the first entries are taken.
    if (glyphs > size) {
        GLocalizedMessage message(kPredefinedTooShort);
        message.AddIntegerArgument(charset);
        message.AddIntegerArgument(glyphs);
        cff.ReportErrorMessage(nullptr, message);
        return;
    }
    mSids.Reserve(glyphs);
    for (int32_t i = 0; i < glyphs; ++i)
        mSids.Append(table[i]);
}

int32_t GFCFFCharsetMap::GetSid(int32_t glyph) const {
    return glyph < 0 || glyph >= mSids.GetCount() ? -1 : mSids[glyph];
}

int32_t GFCFFCharsetMap::FindGlyph(int32_t sid) {
    if (!mReverseBuilt) {
        mReverse.RemoveAll();
        // From the last glyph down, so that the lowest glyph of a repeated SID is kept.
        for (int32_t glyph = mSids.GetCount() - 1; glyph >= 0; --glyph) {
            if (mSids[glyph] >= 0)
                mReverse.Set(mSids[glyph], glyph);
        }
        mReverseBuilt = true;
    }
    const int32_t* glyph = mReverse.Find(sid);
    return glyph ? *glyph : -1;
}

GBuffer WriteCFFCharset(const GTable<int32_t>& sids) {
    GBuffer out;
    if (sids.GetCount() <= 1) {
        AppendCFFInteger(out, 0);
        return out;
    }
    // For 0, 1, 2, 3, 7, 8 the sizes are 11, 7 and 9, so format 1 is taken. One run of 300 values
    // needs two ranges in format 1 (7 bytes) but a single one in format 2 (5 bytes).
    const int64_t format0 = 1 + 2 * (int64_t(sids.GetCount()) - 1);
    const int64_t format1 = 1 + 3 * CountRuns(sids, 256);
    const int64_t format2 = 1 + 4 * CountRuns(sids, 65536);
    int32_t format = 2;
    // On equal sizes the lower format number wins.
    if (format1 < format0 && format2 >= format1)
        format = 1;
    else if (format1 >= format0 && format2 >= format0)
        format = 0;
    out.AppendByte(uint8_t(format));
    if (format == 0) {
        for (int32_t i = 1; i < sids.GetCount(); ++i)
            AppendBigEndian(out, uint16_t(sids[i]), 2);
    } else {
        WriteRanges(sids, format, out);
    }
    return out;
}
