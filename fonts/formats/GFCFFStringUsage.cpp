/*
 * Builds a table of flags, one per custom string, telling which strings a font still needs. The
 * constructor walks the first top DICT and everything nested in it through MarkDict, which passes
 * string operands to MarkSids; it then adds the names of the glyphs the tracker reports as used.
 * Both paths end in Mark, and IsUsed afterwards just looks up the table.
 */
#include "fonts/formats/GFCFFStringUsage.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"

namespace {

enum : int32_t {
    kOperandCount = 700330,
    kMissingValue = 700337,
    kNoSids = 700338,
    kTrailingBytes = 700339,
};

// The DICT operators whose operands are SIDs: version, Notice, FullName, FamilyName, Weight,
// Copyright, PostScript, BaseFontName, FontName.
bool IsStringOperator(uint16_t op) {
    switch (op) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 3072 + 0:
    case 3072 + 21:
    case 3072 + 22:
    case 3072 + 38:
        return true;
    default:
        return false;
    }
}

} // namespace

GFCFFStringUsage::GFCFFStringUsage(const GFCFFFontSet& fontSet,
                                   const GFCFFCharStringTracker& tracker, GFCFFCharsetMap* charset,
                                   GFReport* report)
    : mTracker(tracker), mCharset(charset), mReport(report, &fontSet) {
    if (fontSet.topDicts.GetCount() == 0)
        return;
    const GFCFFDict* top = fontSet.topDicts.GetDict(0);
    MarkDict(*top);
    // In a CID-keyed font, which ROS marks, the charset holds CIDs instead of SIDs, so marking
    // them would keep unrelated strings.
    if (top->FindOperator(kCFFOpROS) >= 0 || !mCharset)
        return;
    const GFCFFObject* charStrings = top->FindValue(kCFFOpCharStrings);
    if (!charStrings || charStrings->GetKind() != CFFObjectKind::Index)
        return;
    const auto* index = static_cast<const GFCFFIndex*>(charStrings);
    for (int32_t glyph = 0; glyph < index->GetCount(); ++glyph) {
        // The tracker is asked with the same CharStrings INDEX object the DICT holds; names of
        // unused glyphs are not marked.
        if (!mTracker.IsUsed(index, glyph))
            continue;
        const int32_t sid = mCharset->GetSid(glyph);
        if (sid >= 0)
            Mark(sid);
    }
}

GFCFFStringUsage::~GFCFFStringUsage() = default;

bool GFCFFStringUsage::IsUsed(int32_t k) const {
    // The table reaches only as far as the highest marked item, so an index past its end means
    // unused.
    return k >= 0 && k < mUsed.GetCount() && mUsed[k] != 0;
}

void GFCFFStringUsage::Mark(int32_t sid) {
    // A String INDEX holds at most 65535 items; a larger SID names nothing and must not make
    // the table grow without bound.
    if (sid < kCFFStandardStringCount || sid - kCFFStandardStringCount >= GFCFFIndex::kMaxCount)
        return;
    const int32_t k = sid - kCFFStandardStringCount;
    // Marking SID 393 in an empty table gives k = 2 and grows it to three entries: 0, 0, 1.
    while (mUsed.GetCount() <= k)
        mUsed.Append(0);
    mUsed[k] = 1;
}

void GFCFFStringUsage::MarkDict(const GFCFFDict& dict) {
    // Entered before the values are followed, so DICTs that refer back to each other cannot
    // recurse forever.
    if (!mVisited.insert(&dict).second)
        return;
    for (int32_t i = 0; i < dict.GetCount(); ++i) {
        const uint16_t op = dict.GetOperator(i);
        const GFCFFObject* value = dict.GetValue(i);
        if (IsStringOperator(op) || op == kCFFOpROS) {
            if (!value) {
                mReport.ReportWarningAtOperator(&dict, op, GLocalizedMessage(kMissingValue));
                continue;
            }
            // ROS has three operands but only the first two are SIDs. The supplement is a plain
            // number, and marking it would keep a string by accident.
            if (op == kCFFOpROS)
                MarkSids(dict, i, 2, 3);
            else
                MarkSids(dict, i, 1, 1);
            continue;
        }
        // Outside the string operators a null value is passed over without a warning.
        if (!value)
            continue;
        if (value->GetKind() == CFFObjectKind::Dict) {
            MarkDict(*static_cast<const GFCFFDict*>(value));
        } else if (value->GetKind() == CFFObjectKind::DictIndex) {
            const auto* fonts = static_cast<const GFCFFDictIndex*>(value);
            for (int32_t f = 0; f < fonts->GetCount(); ++f)
                MarkDict(*fonts->GetDict(f));
        }
    }
}

// Marks the first n operands of an entry that should hold exactly the expected number. The value
// must not be null, which MarkDict checks first.
void GFCFFStringUsage::MarkSids(const GFCFFDict& dict, int32_t entry, int32_t n, int32_t expected) {
    const GFCFFObject* value = dict.GetValue(entry);
    if (value->GetKind() != CFFObjectKind::Data) {
        mReport.ReportWarning(value, kNoSids);
        return;
    }
    GTable<int> numbers;
    const int32_t left =
        ReadCFFIntegers(static_cast<const GFCFFData*>(value)->GetBuffer(), numbers);
    // A wrong count is reported but does not stop the marking: ROS with one number marks that one,
    // ROS with four marks the first two. Leftover bytes are reported only when the count is right.
    int32_t marked = n;
    if (numbers.GetCount() < n) {
        mReport.ReportWarning(value, kOperandCount);
        marked = numbers.GetCount();
    } else if (numbers.GetCount() != expected) {
        mReport.ReportWarning(value, kOperandCount);
    } else if (left > 0) {
        mReport.ReportWarning(value, kTrailingBytes);
    }
    for (int32_t i = 0; i < marked; ++i)
        Mark(numbers[i]);
}
