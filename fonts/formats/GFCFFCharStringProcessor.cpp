/*
 * Interprets Type 1 and Type 2 charstrings on one operand stack and tells derived classes about
 * widths, operands and operators through virtual calls. ProcessGlyph finds the charstring and the
 * font dict, ProcessCharString loads the bytes, Run decodes numbers and RunOperator checks and
 * carries out operators. Subroutines and accent components come back through ProcessCharString, so
 * overrides see every level. State is cleared only at nesting depth 0 and otherwise shared by the
 * levels. An error sets mStop, which ends the decoding loops of all levels until the next glyph
 * begins.
 */
#include "fonts/formats/GFCFFCharStringProcessor.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

enum : int32_t {
    kIndexOutOfBounds = 700302,
    kCorruptDict = 700303,
    kCorruptIndex = 700306,
    kCorruptData = 700313,
    kTopDictCount = 700320,
    kNoCharStrings = 700321,
    kNoLocalSubrs = 700322,
    kCorruptDictIndex = 700323,
    kGFCFFCharStringProcessorCorruptCharString = 700324,
    kBadCharStringType = 700325,
    kCharStringTypeValue = 700326,
    kBadGlyph = 700327,
    kNoData = 700328,
    kNotEnoughData = 700329,
    kUnknownOperator = 700345,
    kSeacInCID = 700347,
    kSeacCodeRange = 700348,
    kSeacMissingGlyph = 700349,
    kBlendArguments = 700615,
};

// This is a key in a DICT, not a charstring operator, although both number two-byte operators as
// 12 * 256 plus the second byte.
constexpr uint16_t kOpCharstringType = 3072 + 6;
constexpr uint16_t kGFCFFCharStringProcessorEscape = 3072;

GLocalizedMessage MessageWithText(int32_t code, const std::string& text) {
    GLocalizedMessage message(code);
    message.AddArgument(GString::FromStdString(text, GUtf8EncodingGet()));
    return message;
}

bool GFCFFCharStringProcessorIsNearlyZero(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 0.0);
}

// Restores a counter on every way out of a scope.
class CounterScope {
public:
    // Keeps a reference, so the counter has to outlive the scope; the old value is saved before
    // the body overwrites it.
    CounterScope(int32_t& counter, int32_t value) : mCounter(counter), mSaved(counter) {
        counter = value;
    }
    CounterScope(const CounterScope&) = delete;
    CounterScope& operator=(const CounterScope&) = delete;
    ~CounterScope() { mCounter = mSaved; }

private:
    int32_t& mCounter;
    int32_t mSaved;
};

} // namespace

GFCFFCharStringProcessor::GFCFFCharStringProcessor(const GFCFFFontSet* fontSet)
    : GFReportCFF(nullptr, nullptr), mFont(fontSet), mNestingDepth(0), mStop(false),
      mWidthSeen(false), mSubrDepth(0), mComponentDepth(0), mTokens(0) {
    SetFontSet(fontSet);
    // Accents find their glyphs through the charset, which works by character only in fonts
    // without ROS, that is, not CID-keyed. For the others the map stays null. Problems met while
    // building it are kept in mCharsetReport and come out only when an accent needs the map.
    if (mFont && mFont->topDicts.GetCount() > 0 &&
        mFont->topDicts.GetDict(0)->FindOperator(kCFFOpROS) < 0)
        mCharsetMap = std::make_unique<GFCFFCharsetMap>(*mFont, 0, &mCharsetReport);
}

GFCFFCharStringProcessor::~GFCFFCharStringProcessor() = default;

void GFCFFCharStringProcessor::ReportError(const GLocalizedMessage& message) {
    // The flag makes Run stop at every level. It is cleared when the next outermost charstring
    // starts, so one bad glyph does not block those after it.
    mStop = true;
    GFReportCFF::ReportError(message);
}

void GFCFFCharStringProcessor::OnOperator(uint16_t) {}
void GFCFFCharStringProcessor::OnWidth(double) {}
void GFCFFCharStringProcessor::OnOperand(double) {}

void GFCFFCharStringProcessor::SetWeightVector(const GTable<double>& weights) {
    if (&weights != &mWeights)
        mWeights = weights;
}

// Writes the format byte 0 and then one font dict number per glyph, the layout DecodeFDSelect
// reads: numbers 0, 0, 1 become the bytes 0 0 0 1.
void GFCFFCharStringProcessor::EncodeFDSelectFormat0(const GTable<uint8_t>& fontDicts,
                                                     GBuffer& out) {
    out.SetLength(0);
    out.AppendByte(0);
    for (int32_t i = 0; i < fontDicts.GetCount(); ++i)
        out.AppendByte(fontDicts[i]);
}

// ---- Font lookups ----

const GFCFFDict* GFCFFCharStringProcessor::FindTopDict() {
    if (!mFont || mFont->topDicts.GetCount() != 1) {
        ReportError(GLocalizedMessage(kTopDictCount));
        return nullptr;
    }
    return mFont->topDicts.GetDict(0);
}

// A true result with found left null means that no font dict applies, because the index is
// negative or the font has no FDArray. False means the FDArray is malformed or too short, and that
// has been reported.
bool GFCFFCharStringProcessor::FindFontDict(const GFCFFDict* top, int32_t fontDict,
                                            const GFCFFDict*& found) {
    found = nullptr;
    if (fontDict < 0)
        return true;
    const int32_t i = top->FindOperator(kCFFOpFDArray);
    if (i < 0)
        return true;
    const GFCFFObject* value = top->GetValue(i);
    if (!value || value->GetKind() != CFFObjectKind::DictIndex) {
        if (value)
            ReportErrorMessage(value, GLocalizedMessage(kCorruptDictIndex));
        else
            ReportErrorAtOperator(top, kCFFOpFDArray, GLocalizedMessage(kCorruptDictIndex));
        return false;
    }
    const auto* fdArray = static_cast<const GFCFFDictIndex*>(value);
    if (fontDict >= fdArray->GetCount()) {
        ReportErrorMessage(fdArray, GLocalizedMessage(kIndexOutOfBounds));
        return false;
    }
    found = fdArray->GetDict(fontDict);
    return true;
}

const GFCFFIndex* GFCFFCharStringProcessor::GetCharStrings() {
    const GFCFFDict* top = FindTopDict();
    if (!top)
        return nullptr;
    const int32_t i = top->FindOperator(kCFFOpCharStrings);
    if (i < 0) {
        ReportError(GLocalizedMessage(kNoCharStrings));
        return nullptr;
    }
    const GFCFFObject* value = top->GetValue(i);
    // The kind has to be checked before the static_cast, which does not check it.
    if (!value || value->GetKind() != CFFObjectKind::Index) {
        if (value)
            ReportErrorMessage(value, GLocalizedMessage(kCorruptIndex));
        else
            ReportErrorAtOperator(top, kCFFOpCharStrings, GLocalizedMessage(kCorruptIndex));
        return nullptr;
    }
    return static_cast<const GFCFFIndex*>(value);
}

// Returns -1 after an error. The font dict's own entry wins over the one in the top dict, and 2 is
// the default when neither has one.
int32_t GFCFFCharStringProcessor::GetCharstringType(int32_t fontDict) {
    const GFCFFDict* top = FindTopDict();
    if (!top)
        return -1;
    const GFCFFDict* fd = nullptr;
    if (!FindFontDict(top, fontDict, fd))
        return -1;
    const GFCFFDict* owner = nullptr;
    int32_t i = -1;
    if (fd && (i = fd->FindOperator(kOpCharstringType)) >= 0)
        owner = fd;
    else if ((i = top->FindOperator(kOpCharstringType)) >= 0)
        owner = top;
    else
        return 2;
    const GFCFFObject* value = owner->GetValue(i);
    int32_t type = 0;
    if (!value || value->GetKind() != CFFObjectKind::Data ||
        !ReadCFFInteger(static_cast<const GFCFFData*>(value)->GetBuffer(), type)) {
        if (value)
            ReportErrorMessage(value, GLocalizedMessage(kBadCharStringType));
        else
            ReportErrorAtOperator(owner, kOpCharstringType, GLocalizedMessage(kBadCharStringType));
        return -1;
    }
    // The unsigned comparison also rejects negative values: -1 becomes 4294967295, which is above
    // 2.
    if (uint32_t(type) > 2) {
        ReportErrorWithValue(value, kCharStringTypeValue, int64_t(uint32_t(type)));
        return -1;
    }
    return type;
}

const GFCFFIndex* GFCFFCharStringProcessor::GetLocalSubrs(int32_t fontDict) {
    const GFCFFDict* top = FindTopDict();
    if (!top)
        return nullptr;
    const GFCFFDict* fd = nullptr;
    if (!FindFontDict(top, fontDict, fd))
        return nullptr;
    // The font dict is searched before the top dict. An owner without a Private dict or without
    // Subrs passes the search on, but a malformed entry ends it, so the error is not hidden by a
    // fallback.
    const GFCFFDict* owners[2] = {fd, top};
    for (const GFCFFDict* owner : owners) {
        if (!owner)
            continue;
        const int32_t p = owner->FindOperator(kCFFOpPrivate);
        if (p < 0)
            continue;
        const GFCFFObject* privateValue = owner->GetValue(p);
        if (!privateValue || privateValue->GetKind() != CFFObjectKind::Dict) {
            if (privateValue)
                ReportErrorMessage(privateValue, GLocalizedMessage(kCorruptDict));
            else
                ReportErrorAtOperator(owner, kCFFOpPrivate, GLocalizedMessage(kCorruptDict));
            return nullptr;
        }
        const auto* privateDict = static_cast<const GFCFFDict*>(privateValue);
        const int32_t s = privateDict->FindOperator(kCFFOpSubrs);
        if (s < 0)
            continue;
        const GFCFFObject* subrs = privateDict->GetValue(s);
        if (!subrs || subrs->GetKind() != CFFObjectKind::Index) {
            if (subrs)
                ReportErrorMessage(subrs, GLocalizedMessage(kCorruptIndex));
            else
                ReportErrorAtOperator(privateDict, kCFFOpSubrs, GLocalizedMessage(kCorruptIndex));
            return nullptr;
        }
        return static_cast<const GFCFFIndex*>(subrs);
    }
    // The text gives the place that was searched, such as TopDicts/0/FDArray/3 for font dict 3.
    ReportError(MessageWithText(kNoLocalSubrs,
                                fontDict < 0 ? std::string("TopDicts/0")
                                             : "TopDicts/0/FDArray/" + std::to_string(fontDict)));
    return nullptr;
}

void GFCFFCharStringProcessor::BuildFDSelect() {
    // Decoding happens once, but its findings matter to each glyph, so they are collected in a
    // report of their own that GetFontDictIndex can merge repeatedly. Its existence also marks the
    // decoding as done.
    mFDSelectReport = std::make_unique<GFReport>();
    GFReportCFF report(mFDSelectReport.get(), mFont);
    if (!mFont || mFont->topDicts.GetCount() != 1) {
        report.GFReportAdapter::ReportError(GLocalizedMessage(kTopDictCount));
        return;
    }
    const GFCFFDict* top = mFont->topDicts.GetDict(0);
    const int32_t i = top->FindOperator(kCFFOpFDSelect);
    // Without FDSelect the table stays empty, which GetFontDictIndex turns into font dict -1.
    if (i < 0)
        return;
    const GFCFFObject* value = top->GetValue(i);
    if (!value || value->GetKind() != CFFObjectKind::Data) {
        if (value)
            report.ReportError(value, kCorruptData);
        else
            report.ReportErrorAtOperator(top, kCFFOpFDSelect, GLocalizedMessage(kCorruptData));
        return;
    }
    // Nothing is reported here for missing charstrings, as GetCharStrings reports them on the way
    // to a glyph.
    const GFCFFObject* charStrings = top->FindValue(kCFFOpCharStrings);
    if (!charStrings || charStrings->GetKind() != CFFObjectKind::Index)
        return;
    DecodeFDSelect(value, static_cast<const GFCFFIndex*>(charStrings)->GetCount(), report);
}

void GFCFFCharStringProcessor::DecodeFDSelect(const GFCFFObject* data, int32_t glyphs,
                                              GFReportCFF& report) {
    const GBuffer& buffer = static_cast<const GFCFFData*>(data)->GetBuffer();
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.Data());
    const int64_t length = buffer.Length();
    if (length == 0) {
        report.ReportError(data, kNoData);
        return;
    }
    if (bytes[0] == 0) {
        // Format 0 needs the format byte and one byte per glyph. The sum is formed in 64 bits so
        // that a large glyph count cannot overflow.
        if (length < int64_t(glyphs) + 1) {
            report.ReportError(data, kNotEnoughData);
            return;
        }
        mFontDicts.Reserve(glyphs);
        for (int32_t g = 0; g < glyphs; ++g)
            mFontDicts.Append(bytes[1 + g]);
        return;
    }
    if (bytes[0] != 3) {
        report.ReportError(data, kCorruptData);
        return;
    }
    // The range count fills bytes 1 and 2, so it is read only when they exist; the next check then
    // rejects the short data.
    const int64_t ranges = length >= 3 ? int64_t(ReadBigEndian(bytes + 1, 2)) : 0;
    // One format byte, two for the range count, three per range and two for the closing glyph
    // number: 2 ranges need 3 * 2 + 5 = 11 bytes.
    if (length < 5 || length < 3 * ranges + 5) {
        report.ReportError(data, kNotEnoughData);
        return;
    }
    mFontDicts.Reserve(glyphs);
    // Glyphs that no range covers keep font dict 0.
    for (int32_t g = 0; g < glyphs; ++g)
        mFontDicts.Append(0);
    for (int64_t r = 0; r < ranges; ++r) {
        const uint8_t* range = bytes + 3 + 3 * r;
        const int32_t first = int32_t(ReadBigEndian(range, 2));
        // A range ends where the next one starts, and the last ends at the closing glyph number,
        // so reading at range + 3 fits both. Ranges 0 with dict 5 and 10 with dict 7, closed by
        // 20, give glyphs 0 to 9 dict 5 and 10 to 19 dict 7. The cut at glyphs keeps the writes
        // inside the table.
        const int32_t end = std::min(int32_t(ReadBigEndian(range + 3, 2)), glyphs);
        for (int32_t g = first; g < end; ++g)
            mFontDicts[g] = range[2];
    }
}

bool GFCFFCharStringProcessor::GetFontDictIndex(int32_t glyph, int32_t& fontDict) {
    if (!mFDSelectReport)
        BuildFDSelect();
    // Done on each call, because every glyph may be processed with a different report as its
    // target.
    if (mFDSelectReport->GetErrors().GetCount() > 0 || mFDSelectReport->GetWarnings().GetCount())
        Merge(*mFDSelectReport);
    if (mFDSelectReport->HasErrors())
        return false;
    // No table means no font dict, and the glyph number is not judged here; ProcessCharString
    // checks it against the charstrings.
    if (mFontDicts.GetCount() == 0) {
        fontDict = -1;
        return true;
    }
    if (glyph < 0 || glyph >= mFontDicts.GetCount()) {
        ReportError(MessageWithText(kBadGlyph, std::to_string(glyph)));
        return false;
    }
    fontDict = mFontDicts[glyph];
    return true;
}

// ---- Glyphs ----

bool GFCFFCharStringProcessor::ProcessGlyph(int32_t glyph) {
    const GFCFFIndex* charStrings = GetCharStrings();
    if (!charStrings)
        return false;
    int32_t fontDict = -1;
    if (!GetFontDictIndex(glyph, fontDict))
        return false;
    return ProcessCharString(charStrings, glyph, fontDict);
}

bool GFCFFCharStringProcessor::ProcessGlyph(int32_t glyph, GFReport* report) {
    // The target holds only for this call and is cleared afterwards, so the caller's report is not
    // kept.
    SetTarget(report);
    const bool ok = ProcessGlyph(glyph);
    SetTarget(nullptr);
    return ok;
}

bool GFCFFCharStringProcessor::ProcessAllGlyphs(GFReport* report) {
    SetTarget(report);
    const GFCFFIndex* charStrings = GetCharStrings();
    bool ok = charStrings != nullptr;
    const int32_t count = charStrings ? charStrings->GetCount() : 0;
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        int32_t fontDict = -1;
        if (!GetFontDictIndex(glyph, fontDict))
            continue;
        // A glyph that fails here makes the result false but does not end the loop, since the next
        // outermost call clears mStop.
        if (!ProcessCharString(charStrings, glyph, fontDict))
            ok = false;
    }
    SetTarget(nullptr);
    return ok;
}

bool GFCFFCharStringProcessor::ProcessCharString(const GFCFFIndex* index, int32_t element,
                                                 int32_t fontDict) {
    // Only the outermost charstring starts afresh. A subroutine has to see its caller's operands,
    // hint count and width state, and the token count must run on over all levels of the glyph.
    if (mNestingDepth == 0) {
        mStop = false;
        mWidthSeen = false;
        mState = GFCFFCharStringState();
        mHintMask = GBuffer();
        mSubrDepth = 0;
        mComponentDepth = 0;
        mTokens = 0;
    }
    // The scope restores the depth before control returns, so an override that wraps this method
    // sees 0 again after the outermost charstring.
    CounterScope depth(mNestingDepth, mNestingDepth + 1);
    GFReportContextScope context(*this, index, element);
    if (!index || element < 0 || element >= index->GetCount()) {
        ReportErrorMessage(index, GLocalizedMessage(kIndexOutOfBounds));
        return false;
    }
    // Has to live until Run returns, as the bytes being decoded and the borrowed hint mask point
    // into it.
    GBuffer bytes;
    index->GetItem(element, bytes);
    const int32_t type = GetCharstringType(fontDict);
    if (type < 0)
        return false;
    const bool ok =
        Run(reinterpret_cast<const uint8_t*>(bytes.Data()), bytes.Length(), type, fontDict);
    return ok && !mStop;
}

// ---- Interpretation ----

void GFCFFCharStringProcessor::Corrupt() {
    ReportError(nullptr, kGFCFFCharStringProcessorCorruptCharString);
}

bool GFCFFCharStringProcessor::Run(const uint8_t* bytes, int32_t length, int32_t type,
                                   int32_t fontDict) {
    int32_t at = 0;
    while (at < length && !mStop) {
        // The count spans the whole glyph with its subroutines and components. The nesting limit
        // alone would not bound the work, because subroutines that call others several times
        // multiply it at each level.
        if (++mTokens > kMaxTokensPerGlyph) {
            Corrupt();
            return false;
        }
        const uint8_t v = bytes[at];
        double value = 0;
        // One byte covers -107 to 107, with 139 standing for 0.
        if (v >= 32 && v <= 246) {
            value = int32_t(v) - 139;
            at += 1;
        } else if (v >= 247 && v <= 254) {
            if (at + 1 >= length) {
                Corrupt();
                return false;
            }
            const int32_t w = bytes[at + 1];
            // Two bytes cover the next values on both sides: 247 0 is 108, 250 255 is 3 * 256 +
            // 255 + 108 = 1131, and 251 0 is -108.
            value =
                v <= 250 ? (int32_t(v) - 247) * 256 + w + 108 : -(int32_t(v) - 251) * 256 - w - 108;
            at += 2;
        } else if (v == 28) {
            if (at + 2 >= length) {
                Corrupt();
                return false;
            }
            // The cast to int16_t brings in the sign: the bytes 255 254 give -2.
            value = int16_t(uint16_t(ReadBigEndian(bytes + at + 1, 2)));
            at += 3;
        } else if (v == 255) {
            if (at + 4 >= length) {
                Corrupt();
                return false;
            }
            const int32_t fixed = int32_t(ReadBigEndian(bytes + at + 1, 4));
            // The same four bytes mean different numbers in the two types. 0 1 128 0 is 98304,
            // which Type 2 reads as 16.16 fixed point, 1.5, and Type 1 as the integer itself.
            value = type == 2 ? fixed / 65536.0 : double(fixed);
            at += 5;
        } else {
            bool done = false;
            if (!RunOperator(bytes, length, at, fontDict, done))
                return false;
            if (done)
                break;
            // RunOperator has already moved the position past the operator and any mask bytes.
            continue;
        }
        mState.PushNumber(value);
        OnOperand(value);
    }
    return !mStop;
}

// The depth counts from the top, 0 being the top operand. The range is tested because callers cast
// the value to int32_t, which is undefined for a double that does not fit.
bool GFCFFCharStringProcessor::IsInteger(int32_t depthFromTop) const {
    const int32_t i = mState.GetOperandCount() - 1 - depthFromTop;
    if (i < 0 || !mState.IsNumber(i))
        return false;
    const double value = mState.operandValues[i];
    return value >= double(std::numeric_limits<int32_t>::min()) &&
           value <= double(std::numeric_limits<int32_t>::max()) && value == std::trunc(value);
}

// Demands count operands, of which only the top ones, integers in number, have to be whole. For
// seac, 5 and 2 check the two character codes and leave the coordinates free to be fractions.
bool GFCFFCharStringProcessor::NeedIntegers(int32_t count, int32_t integers) {
    if (mState.GetOperandCount() < count) {
        Corrupt();
        return false;
    }
    for (int32_t i = 0; i < integers; ++i) {
        if (!IsInteger(i)) {
            Corrupt();
            return false;
        }
    }
    return true;
}

// Type 2 has no width operator: the width is an extra bottom operand of the first stack-clearing
// operator, found by parity. hstem takes pairs, so odd is true and 600 10 20 holds the width 600;
// vmoveto takes one value, so odd is false and two operands reveal a width.
void GFCFFCharStringProcessor::TakeWidth(bool odd) {
    if (mWidthSeen)
        return;
    // Set even when no width is found, since later operators cannot carry one.
    mWidthSeen = true;
    const int32_t count = mState.GetOperandCount();
    if (count == 0 || (count % 2 == 1) != odd)
        return;
    OnWidth(mState.operandValues[0]);
    mState.operandValues.RemoveAt(0);
    // Values and marks are parallel tables, so both lose the same entry.
    mState.operandMarks.RemoveAt(0);
}

// Each pair of operands is one stem. The total decides how many mask bytes follow hintmask and
// cntrmask, so a missed stem would shift the decoding of everything after the mask.
void GFCFFCharStringProcessor::AddStems() {
    mState.hintCount += mState.GetOperandCount() / 2;
    mState.ClearOperands();
}

// Moves at past the operator before carrying it out. False ends the charstring as failed; done is
// set for return alone and ends just the current one.
bool GFCFFCharStringProcessor::RunOperator(const uint8_t* bytes, int32_t length, int32_t& at,
                                           int32_t fontDict, bool& done) {
    const uint8_t first = bytes[at];
    uint16_t code = first;
    at += 1;
    if (first == 12) {
        if (at >= length) {
            Corrupt();
            return false;
        }
        // The second byte is added to the escape base, so 12 35 becomes 3107, flex.
        code = uint16_t(kGFCFFCharStringProcessorEscape + bytes[at]);
        at += 1;
    }
    const int32_t count = mState.GetOperandCount();
    // Operators that take a width when it is the first stack-clearing one, then clear.
    auto clearing = [&](int32_t minimum, bool odd, bool stems) {
        // count was taken before the width is removed, so it may include it.
        if (count < minimum) {
            Corrupt();
            return false;
        }
        // The order matters to derived classes: the width is announced first, then the operator
        // with only its own operands on the stack, and the stack is emptied last.
        TakeWidth(odd);
        OnOperator(code);
        if (stems)
            AddStems();
        else
            mState.ClearOperands();
        return true;
    };
    // For operators that come after the first stack-clearing one in a valid glyph, so no width is
    // looked for.
    auto plain = [&](int32_t minimum) {
        if (count < minimum) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        mState.ClearOperands();
        return true;
    };
    switch (code) {
    case 1:
    case 3:
    case 18:
    case 23:
        return clearing(2, true, true);
    case 4:
    case 22:
        return clearing(1, false, false);
    case 5:
    case 21:
    case 24:
        return clearing(2, true, false);
    case 8:
    case 25:
        return clearing(6, true, false);
    case 13:
        return clearing(2, true, false);
    case 6:
    case 7:
        return plain(1);
    case 26:
    case 27:
        return plain(4);
    case 9:
    case 30:
    case 31:
        return plain(0);
    case 10:
    case 29: {
        if (!NeedIntegers(1, 1))
            return false;
        // Called while the subroutine number is still on top of the stack; CallSubr removes it.
        OnOperator(code);
        const GFCFFIndex* subrs = nullptr;
        if (code == 10) {
            subrs = GetLocalSubrs(fontDict);
            if (!subrs)
                return false;
        } else {
            // mFont cannot be null here, because the charstring type was looked up through its top
            // dict before Run started.
            subrs = &mFont->globalSubrs;
        }
        return CallSubr(subrs, fontDict);
    }
    case 11:
        OnOperator(code);
        done = true;
        return true;
    case 14: {
        TakeWidth(true);
        // Judged after the width is gone: five operands are a width and an accent, four an accent
        // alone.
        const bool accent = mState.GetOperandCount() == 4;
        if (accent && !NeedIntegers(4, 2))
            return false;
        OnOperator(code);
        if (accent)
            RunAccent();
        mState.ClearOperands();
        return !mStop;
    }
    case 15:
        // Operator 15 is consumed without a call to OnOperator, so derived classes do not see it.
        if (count < 2) {
            Corrupt();
            return false;
        }
        mState.ClearOperands();
        return true;
    case 19:
    case 20: {
        if (count > 0) {
            if (count < 2) {
                Corrupt();
                return false;
            }
            TakeWidth(true);
            // Operands in front of a mask are vertical stems whose operator was left out. They are
            // announced as vstem and counted first, because the mask length depends on them.
            OnOperator(3);
            AddStems();
        } else {
            // A mask also counts as the first stack-clearing operator, so a later one can no
            // longer carry the width.
            mWidthSeen = true;
        }
        // One bit per stem in whole bytes: 10 stems give 17 / 8 = 2.
        const int32_t maskBytes = (mState.hintCount + 7) / 8;
        if (maskBytes > length - at) {
            Corrupt();
            return false;
        }
        // The mask points into the charstring without a copy. It is valid during the callback and
        // emptied right after, before those bytes can go away.
        mHintMask.AssignBorrowed(bytes + at, maskBytes);
        OnOperator(code);
        mHintMask = GBuffer();
        mState.ClearOperands();
        // Skips the mask, whose bytes would otherwise be decoded as numbers and operators.
        at += maskBytes;
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 0:
        return plain(0);
    case kGFCFFCharStringProcessorEscape + 1:
    case kGFCFFCharStringProcessorEscape + 2:
        return clearing(6, true, true);
    case kGFCFFCharStringProcessorEscape + 6: {
        if (!NeedIntegers(5, 2))
            return false;
        // When hsbw came first, the width is already settled and the five operands stay whole.
        // Otherwise their odd count would make the first one look like a width.
        TakeWidth(true);
        OnOperator(code);
        RunAccent();
        mState.ClearOperands();
        return !mStop;
    }
    case kGFCFFCharStringProcessorEscape + 7:
        return clearing(4, true, false);
    case kGFCFFCharStringProcessorEscape + 33:
        return clearing(2, true, false);
    case kGFCFFCharStringProcessorEscape + 34:
        return clearing(7, false, false);
    case kGFCFFCharStringProcessorEscape + 35:
        return clearing(13, false, false);
    case kGFCFFCharStringProcessorEscape + 36:
        return clearing(9, false, false);
    case kGFCFFCharStringProcessorEscape + 37:
        return clearing(11, false, false);
    case kGFCFFCharStringProcessorEscape + 9:
    case kGFCFFCharStringProcessorEscape + 5:
    case kGFCFFCharStringProcessorEscape + 14:
    case kGFCFFCharStringProcessorEscape + 26:
    case kGFCFFCharStringProcessorEscape + 10:
    case kGFCFFCharStringProcessorEscape + 11:
    case kGFCFFCharStringProcessorEscape + 12:
    case kGFCFFCharStringProcessorEscape + 24:
    case kGFCFFCharStringProcessorEscape + 15:
    case kGFCFFCharStringProcessorEscape + 3:
    case kGFCFFCharStringProcessorEscape + 4:
    case kGFCFFCharStringProcessorEscape + 22: {
        const uint8_t op = uint8_t(code - kGFCFFCharStringProcessorEscape);
        // abs, not, neg and sqrt take one operand, ifelse four and the others two. Arithmetic
        // relies on this check and makes none of its own.
        const int32_t minimum =
            (op == 9 || op == 5 || op == 14 || op == 26) ? 1 : (op == 22 ? 4 : 2);
        if (count < minimum) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        Arithmetic(op);
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 18:
        if (count < 1) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        mState.PopOperands(1);
        return true;
    case kGFCFFCharStringProcessorEscape + 27: {
        if (count < 1) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        // Copied before the push, because Push adds to the same tables.
        const double value = mState.operandValues[count - 1];
        const GBuffer mark = mState.operandMarks[count - 1];
        mState.Push(value, mark);
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 28:
        if (count < 2) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        Roll(2, 1);
        return true;
    case kGFCFFCharStringProcessorEscape + 29: {
        if (!NeedIntegers(1, 1))
            return false;
        // A negative index counts as 0 and copies the top operand. For 7 8 9 with index 1, count
        // is 4 and source is 4 - 2 - 1 = 1, so 8 is pushed.
        const int64_t i = std::max<int64_t>(int64_t(mState.operandValues[count - 1]), 0);
        if (count < i + 2) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        mState.PopOperands(1);
        const int32_t source = int32_t(count - 2 - i);
        const double value = mState.operandValues[source];
        const GBuffer mark = mState.operandMarks[source];
        mState.Push(value, mark);
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 30: {
        if (!NeedIntegers(2, 2))
            return false;
        const int32_t j = int32_t(mState.operandValues[count - 1]);
        const int32_t n = int32_t(mState.operandValues[count - 2]);
        // Compared in 64 bits, since n + 2 could overflow. The 2 stands for n and j themselves.
        if (int64_t(count) < std::max<int64_t>(n, 0) + 2) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        mState.PopOperands(2);
        // Rolling fewer than two operands changes nothing, and the test also keeps 0 and negative
        // values out of the remainder in Roll.
        if (n > 1)
            Roll(n, j);
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 20: {
        if (!NeedIntegers(2, 1))
            return false;
        OnOperator(code);
        const int32_t i = int32_t(mState.operandValues[count - 1]);
        const double value = mState.operandValues[count - 2];
        const GBuffer mark = mState.operandMarks[count - 2];
        mState.PopOperands(2);
        // An entry lives in one of the two maps at a time. Without the removal, get would find an
        // old mark first and never reach the newer number.
        if (!mark.IsEmpty()) {
            mState.transientMarks.Set(i, mark);
            mState.transientNumbers.Remove(i);
        } else {
            mState.transientMarks.Remove(i);
            mState.transientNumbers.Set(i, value);
        }
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 21: {
        if (!NeedIntegers(1, 1))
            return false;
        OnOperator(code);
        const int32_t i = int32_t(mState.operandValues[count - 1]);
        mState.PopOperands(1);
        if (const GBuffer* mark = mState.transientMarks.Find(i)) {
            mState.PushNotANumber(*mark);
        } else if (const double* number = mState.transientNumbers.Find(i)) {
            mState.PushNumber(*number);
        } else {
            // Reading an unset entry is not an error by itself. The text goes onto the stack as
            // the operand's mark and shows the cause if the operand is used later.
            const std::string text = "storage " + std::to_string(i) + " not initialized";
            mState.PushNotANumber(GBuffer(text.data(), int32_t(text.size())));
        }
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 23:
        OnOperator(code);
        mState.PushNotANumber(GBuffer("random operator not supported"));
        return true;
    case kGFCFFCharStringProcessorEscape + 16: {
        if (!NeedIntegers(2, 2))
            return false;
        // The othersubr number is on top, its argument count below it and the arguments below
        // that.
        const int32_t number = int32_t(mState.operandValues[count - 1]);
        const int32_t n = int32_t(mState.operandValues[count - 2]);
        if (int64_t(count) < std::max<int64_t>(n, 0) + 2) {
            Corrupt();
            return false;
        }
        OnOperator(code);
        mState.PopOperands(2);
        CallOtherSubr(number, n);
        return true;
    }
    case kGFCFFCharStringProcessorEscape + 17:
        OnOperator(code);
        PopFromOtherSubrStack();
        return true;
    default:
        break;
    }
    // Two-byte operators are named as they are written, such as 12 40.
    const std::string name =
        first == 12 ? "12 " + std::to_string(code - kGFCFFCharStringProcessorEscape) : std::to_string(code);
    ReportErrorMessage(nullptr, MessageWithText(kUnknownOperator, name));
    return false;
}

bool GFCFFCharStringProcessor::CallSubr(const GFCFFIndex* subrs, int32_t fontDict) {
    const int32_t number = int32_t(mState.operandValues[mState.GetOperandCount() - 1]);
    mState.PopOperands(1);
    const int32_t type = GetCharstringType(fontDict);
    if (type < 0)
        return false;
    // Held in 64 bits, so that adding the bias to a large operand cannot overflow.
    int64_t element = number;
    if (type != 1) {
        const int32_t count = subrs->GetCount();
        // Type 2 numbers are stored minus a bias that depends on the size of the index, so that
        // short encodings reach more subroutines. With 500 subroutines the bias is 107, and
        // operand -107 calls element 0. Type 1 uses the number as it stands.
        element += count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
    }
    if (mSubrDepth >= kMaxSubrNesting) {
        Corrupt();
        return false;
    }
    // Too large for an element number, so it becomes -1, which ProcessCharString reports as out of
    // bounds.
    if (element > std::numeric_limits<int32_t>::max())
        element = -1;
    CounterScope nesting(mSubrDepth, mSubrDepth + 1);
    ProcessCharString(subrs, int32_t(element), fontDict);
    return !mStop;
}

// Both codes are read before the first component runs, because that replaces the whole state. The
// base goes first; the convertor's handling of accent placement depends on this order. Callers
// have checked that the top two operands are integers.
void GFCFFCharStringProcessor::RunAccent() {
    const int32_t count = mState.GetOperandCount();
    const int32_t accent = int32_t(mState.operandValues[count - 1]);
    const int32_t base = int32_t(mState.operandValues[count - 2]);
    mState.PopOperands(2);
    ProcessAccentComponent(base);
    if (!mStop)
        ProcessAccentComponent(accent);
}

void GFCFFCharStringProcessor::ProcessAccentComponent(int32_t code) {
    if (!mCharsetMap) {
        ReportError(nullptr, kSeacInCID);
        return;
    }
    if (mCharsetReport.HasErrors() || mCharsetReport.GetWarnings().GetCount() > 0)
        Merge(mCharsetReport);
    if (mCharsetReport.HasErrors())
        return;
    // The code is used as an index into a table just below, so it has to be checked first.
    if (code < 0 || code > 255) {
        ReportErrorWithValue(nullptr, kSeacCodeRange, int64_t(code));
        return;
    }
    const int32_t glyph = mCharsetMap->FindGlyph(GFCFFPredefinedTable(0)[code]);
    if (glyph < 0) {
        ReportErrorWithValue(nullptr, kSeacMissingGlyph, int64_t(code));
        return;
    }
    // A component that is itself accented (or is the glyph being built) would never end.
    if (mComponentDepth > 0) {
        Corrupt();
        return;
    }
    // A component is a complete glyph with its own width, stack and hints. The outer state is not
    // restored afterwards, and the callers only clear the stack after that.
    mWidthSeen = false;
    mState = GFCFFCharStringState();
    CounterScope component(mComponentDepth, mComponentDepth + 1);
    // Gives the component the full subroutine nesting and returns the outer depth when it ends.
    CounterScope nesting(mSubrDepth, 0);
    // The nesting depth is above 0 here, so the token count of the outer glyph runs on.
    ProcessGlyph(glyph);
}

void GFCFFCharStringProcessor::Arithmetic(uint8_t op) {
    GTable<double>& values = mState.operandValues;
    GTable<GBuffer>& marks = mState.operandMarks;
    const int32_t count = values.GetCount();
    const bool unary = op == 9 || op == 5 || op == 14 || op == 26;
    const int32_t operands = unary ? 1 : (op == 22 ? 4 : 2);
    // ifelse only compares its top two; the values it chooses from may be anything.
    const int32_t checked = op == 22 ? 2 : operands;
    for (int32_t i = 0; i < checked; ++i) {
        // A marked operand makes the result not a number. It keeps the text of the top operand, or
        // of the one below if the top has none, so the first cause stays visible through a chain
        // of calculations.
        if (!marks[count - 1 - i].IsEmpty()) {
            GBuffer text = marks[count - 1];
            if (text.IsEmpty() && checked > 1)
                text = marks[count - 2];
            mState.PopOperands(operands);
            mState.PushNotANumber(text);
            return;
        }
    }
    const double x = values[count - 1];
    const double a = unary ? 0 : values[count - 2];
    const double b = x;
    double result = 0;
    GBuffer mark;
    switch (op) {
    case 9:
        result = std::fabs(x);
        break;
    case 5:
        result = GFCFFCharStringProcessorIsNearlyZero(x) ? 1 : 0;
        break;
    case 14:
        result = -x;
        break;
    case 26:
        result = std::sqrt(x);
        break;
    case 10:
        result = a + b;
        break;
    case 11:
        result = a - b;
        break;
    case 24:
        result = a * b;
        break;
    case 12:
        result = a / b;
        break;
    case 15:
        result = GComparisonTolerance::IsNearlyEqual(a, b) ? 1 : 0;
        break;
    case 3:
        result = GFCFFCharStringProcessorIsNearlyZero(b) ? 0 : (GFCFFCharStringProcessorIsNearlyZero(a) ? 0 : 1);
        break;
    case 4:
        result = !GFCFFCharStringProcessorIsNearlyZero(b) ? 1 : (GFCFFCharStringProcessorIsNearlyZero(a) ? 0 : 1);
        break;
    case 22: {
        const double t1 = values[count - 2];
        const double t2 = values[count - 1];
        // Of the four operands, the lowest is chosen when the third is not above the fourth: 5 6 1
        // 2 gives 5, and 5 6 2 1 gives 6. The mark travels with the chosen value.
        const int32_t chosen = t1 <= t2 ? count - 4 : count - 3;
        result = values[chosen];
        mark = marks[chosen];
        break;
    }
    default:
        break;
    }
    mState.PopOperands(operands);
    // A division by zero or the root of a negative number gives no usable number.
    if (mark.IsEmpty() && !std::isfinite(result))
        mState.PushNotANumber(GBuffer());
    else
        mState.Push(result, mark);
}

// A positive j moves operands towards the top: a b c with n 3 and j 1 becomes c a b, and with j -1
// it becomes b c a. n must be positive and no larger than the stack.
void GFCFFCharStringProcessor::Roll(int32_t n, int32_t j) {
    int32_t k = j % n;
    // The remainder of a negative j is zero or negative, so n is added to get the equal turn in
    // the positive direction.
    if (k < 0)
        k += n;
    if (k == 0)
        return;
    const int32_t count = mState.GetOperandCount();
    double* values = mState.operandValues.GetElements() + (count - n);
    GBuffer* marks = mState.operandMarks.GetElements() + (count - n);
    std::rotate(values, values + (n - k), values + n);
    // The marks turn with the values, or a mark would end up on the wrong operand.
    std::rotate(marks, marks + (n - k), marks + n);
}

// Moving from the top reverses the order and pop reverses it again: a b is moved as b then a, and
// two pops put back a b.
void GFCFFCharStringProcessor::MoveToOtherSubrStack() {
    const int32_t count = mState.GetOperandCount();
    if (count == 0) {
        // A missing operand still takes a place, so the number of entries matches the pops that
        // follow.
        mState.othersubrValues.Append(GFCFFCharStringState::kNotANumber);
        mState.othersubrMarks.Append(GBuffer("missing operands on T1 stack"));
        return;
    }
    mState.othersubrValues.Append(mState.operandValues[count - 1]);
    mState.othersubrMarks.Append(mState.operandMarks[count - 1]);
    mState.PopOperands(1);
}

void GFCFFCharStringProcessor::PopFromOtherSubrStack() {
    const int32_t count = mState.othersubrValues.GetCount();
    if (count == 0) {
        mState.PushNotANumber(GBuffer("missing operands on T1 stack"));
        return;
    }
    mState.Push(mState.othersubrValues[count - 1], mState.othersubrMarks[count - 1]);
    mState.othersubrValues.RemoveLast();
    mState.othersubrMarks.RemoveLast();
}

void GFCFFCharStringProcessor::CallOtherSubr(int32_t number, int32_t n) {
    // Othersubr 0 ends a flex. Its lowest argument stays on the operand stack and the others move:
    // of 50 200 300, two pops bring back 200 300, ready for setcurrentpoint.
    if (number == 0) {
        for (int32_t i = 1; i < n; ++i)
            MoveToOtherSubrStack();
        return;
    }
    if (number < 14 || number > 18) {
        // Othersubrs that are not carried out here hand their arguments back through pop.
        for (int32_t i = 0; i < n; ++i)
            MoveToOtherSubrStack();
        return;
    }
    // Othersubrs 14 to 18 blend the masters of a multiple master font and leave 1, 2, 3, 4 or 6
    // results.
    static const int32_t kValues[] = {1, 2, 3, 4, 6};
    const int32_t k = kValues[number - 14];
    const int32_t masters = mWeights.GetCount();
    const int64_t needed = int64_t(k) * masters;
    // Without weights or with too few arguments no blend can be formed, so the arguments are
    // passed on as for an unknown othersubr, with a warning instead of an error.
    if (masters == 0 || n < needed) {
        ReportWarning(nullptr, kBlendArguments);
        for (int32_t i = 0; i < n; ++i)
            MoveToOtherSubrStack();
        return;
    }
    if (n > needed)
        ReportWarning(nullptr, kBlendArguments);
    // The arguments start with k values of the first master, followed by masters - 1 differences
    // for each value. With weights 0.7 and 0.3, othersubr 15 turns 10 20 5 8 into 10 + 0.3 * 5 =
    // 11.5 and 20 + 0.3 * 8 = 22.4. The first weight is not used, as the differences are relative
    // to that master.
    const int32_t base = mState.GetOperandCount() - n;
    const double* x = mState.operandValues.GetElements();
    // Runs from the last result to the first, so that pop returns the first one first.
    for (int32_t j = k - 1; j >= 0; --j) {
        double value = x[base + j];
        for (int32_t m = 1; m < masters; ++m)
            value += mWeights[m] * x[base + k + j * (masters - 1) + (m - 1)];
        mState.othersubrValues.Append(value);
        mState.othersubrMarks.Append(GBuffer());
    }
    // Removes n and not just the needed arguments, so surplus ones do not stay behind as operands.
    mState.PopOperands(n);
}
