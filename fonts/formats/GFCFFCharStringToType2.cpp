/*
 * Converts the charstrings of a font set glyph by glyph into Type 2 form and writes them back only
 * when the whole set has succeeded. Running a charstring feeds its operators to EmitOperator,
 * which sorts them into shared per-glyph state: stems go to sorted lists, moves are summed, and
 * drawing operators are encoded into the bytes of the current segment. A change of the hints in
 * force closes that segment. FinishGlyph can therefore put width, stems and masks in front of the
 * path, though they may become known only after drawing has begun. ResetGlyph must clear the state
 * between glyphs.
 */
#include "fonts/formats/GFCFFCharStringToType2.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCFFCharStringChecker2.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

enum : int32_t {
    kOffsetOutOfBounds = 700312,
    kGFCFFCharStringToType2CorruptDict = 700303,
    kGFCFFCharStringToType2CorruptData = 700313,
    kGFCFFCharStringToType2CorruptDictIndex = 700323,
    kGFCFFCharStringToType2CorruptCharString = 700324,
    kVerticalAdvance = 700604,
    kBadType2Number = 700605,
    kOtherSubrArguments = 700616,
    kHintParameters = 700620,
    kCounterData = 700621,
    kCounterCount = 700622,
};

// Two-byte operators are held as 3072 (12 * 256) plus their second byte, so flex, 12 35, is 3107.
// The enum mixes two number spaces: kCharstringType, kDefaultWidthX and kNominalWidthX are DICT
// operators, and the last two share their values 20 and 21 with cntrmask and rmoveto. They must
// not reach AppendOperator or EmitOperator.
enum : uint16_t {
    kGFCFFCharStringToType2HStem = 1,
    kGFCFFCharStringToType2VStem = 3,
    kGFCFFCharStringToType2VMoveTo = 4,
    kGFCFFCharStringToType2EndChar = 14,
    kGFCFFCharStringToType2HStemHM = 18,
    kGFCFFCharStringToType2HintMask = 19,
    kGFCFFCharStringToType2CntrMask = 20,
    kGFCFFCharStringToType2RMoveTo = 21,
    kGFCFFCharStringToType2HMoveTo = 22,
    kGFCFFCharStringToType2VStemHM = 23,
    kGFCFFCharStringToType2Esc = 3072,
    kGFCFFCharStringToType2VStem3 = kGFCFFCharStringToType2Esc + 1,
    kGFCFFCharStringToType2HStem3 = kGFCFFCharStringToType2Esc + 2,
    kCharstringType = kGFCFFCharStringToType2Esc + 6,
    kGFCFFCharStringToType2CallOtherSubr = kGFCFFCharStringToType2Esc + 16,
    kGFCFFCharStringToType2Flex = kGFCFFCharStringToType2Esc + 35,
    kDefaultWidthX = 20,
    kNominalWidthX = 21,
};

// Counts horizontal and vertical stems together. CollectCounterArguments derives its cap of 4 *
// 2000 = 8000 values from it.
constexpr int32_t kMaxStems = 2000;

bool GFCFFCharStringToType2IsNearlyZero(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 0.0);
}

// Six decimals without trailing zeros or point, independent of the locale.
std::string NumberText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    // A value such as 1e300 needs more than 64 characters; to_chars then fails and the text is
    // empty.
    std::string out(text, result.ec == std::errc() ? result.ptr : text);
    if (out.find('.') != std::string::npos) {
        // Cutting stops at the point, so 12.500000 becomes 12.5 and 100.000000 becomes 100, not 1.
        while (!out.empty() && out.back() == '0')
            out.pop_back();
        if (!out.empty() && out.back() == '.')
            out.pop_back();
    }
    return out;
}

GLocalizedMessage BadNumberMessage(double value) {
    GLocalizedMessage message(kBadType2Number);
    message.AddArgument(GString::FromStdString(NumberText(value), GUtf8EncodingGet()));
    return message;
}

// Codes from 3072 up become the escape byte 12 and the remainder: 3107 is written as 12 35.
void AppendOperator(uint16_t code, GBuffer& out) {
    if (code >= kGFCFFCharStringToType2Esc) {
        out.AppendByte(12);
        out.AppendByte(uint8_t(code - kGFCFFCharStringToType2Esc));
    } else {
        out.AppendByte(uint8_t(code));
    }
}

// Strict order by position, then width. lower_bound in FindOrAddStem needs it to find an equal
// stem or the place for a new one.
bool SortsBefore(const GFCFFCharStringToType2::StemInfo& stem, double position, double width) {
    return stem.position < position || (stem.position == position && stem.width < width);
}

// A stem that a counter group names twice is kept once.
void AddToSet(GFCFFCharStringToType2::StemSet& set, const GFCFFCharStringToType2::Stem& stem) {
    if (std::find(set.begin(), set.end(), stem) == set.end())
        set.push_back(stem);
}

// Detaches the report on every way out of ConvertFont.
class TargetScope {
public:
    TargetScope(GFReportAdapter& adapter, GFReport* report) : mAdapter(adapter) {
        adapter.SetTarget(report);
    }
    // A copy would detach the report when destroyed, while the first scope is still in use.
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    ~TargetScope() { mAdapter.SetTarget(nullptr); }

private:
    GFReportAdapter& mAdapter;
};

// Declared ahead because StripValue and StripDict call each other.
void StripDict(GFCFFDict& dict);

void StripValue(GFCFFObject* value) {
    if (!value)
        return;
    switch (value->GetKind()) {
    case CFFObjectKind::Dict:
        StripDict(*static_cast<GFCFFDict*>(value));
        break;
    case CFFObjectKind::DictIndex: {
        auto* dicts = static_cast<GFCFFDictIndex*>(value);
        for (int32_t i = 0; i < dicts->GetCount(); ++i)
            if (GFCFFDict* dict = dicts->GetDict(i))
                StripDict(*dict);
        break;
    }
    case CFFObjectKind::Index:
        static_cast<GFCFFIndex*>(value)->SetItems(GTable<GBuffer>());
        break;
    default:
        break;
    }
}

void StripDict(GFCFFDict& dict) {
    // Removal is repeated until nothing is found, so duplicate entries go too. Operator 19 is
    // Subrs.
    while (dict.RemoveOperator(19)) {
    }
    // In CFF a missing CharstringType means 2, so removing the entry is enough to declare the new
    // format.
    while (dict.RemoveOperator(kCharstringType)) {
    }
    // Operator 18 is Private. The comparison with dict itself prevents endless recursion when a
    // DICT is its own Private value.
    for (int32_t i = 0; i < dict.GetCount(); ++i)
        if (dict.GetOperator(i) == 18 && dict.GetValue(i) != &dict)
            StripValue(dict.GetValue(i));
}

} // namespace

bool EncodeType2Number(double v, GBuffer& out) {
    if (!std::isfinite(v))
        return false;
    // The range is tested before the cast below, since converting a double outside int32_t is
    // undefined.
    const bool inInt32 = v >= double(std::numeric_limits<int32_t>::min()) &&
                         v <= double(std::numeric_limits<int32_t>::max());
    if (inInt32 && v == double(int32_t(v))) {
        const int32_t i = int32_t(v);
        if (i >= -107 && i <= 107) {
            // One byte with 139 standing for 0, so -107 to 107 become 32 to 246.
            out.AppendByte(uint8_t(i + 139));
        } else if (i >= 108 && i <= 1131) {
            // 500 gives 392 after subtracting 108, which is 1 * 256 + 136, so the bytes are 248
            // 136.
            out.AppendByte(uint8_t((i - 108) / 256 + 247));
            out.AppendByte(uint8_t((i - 108) % 256));
        } else if (i >= -1131 && i <= -108) {
            // The mirror of the positive case: -500 also gives 392, so the bytes are 252 136.
            out.AppendByte(uint8_t((-i - 108) / 256 + 251));
            out.AppendByte(uint8_t((-i - 108) % 256));
        } else if (i >= -32768 && i <= 32767) {
            // Two's complement, high byte first: 2000 is 0x07D0 and becomes 28 7 208.
            const uint16_t u = uint16_t(int16_t(i));
            out.AppendByte(28);
            out.AppendByte(uint8_t(u >> 8));
            out.AppendByte(uint8_t(u & 0xFF));
        } else {
            // The whole part of a 16.16 number has 16 bits as well, so a larger integer has no
            // form at all.
            return false;
        }
        return true;
    }
    if (v < -32768.0 || v >= 32768.0)
        return false;
    // The fraction is cut towards zero, not rounded. 0.5 becomes 32768, written as 255 0 128 0
    // after the 16.16 split into bytes 0 0 128 0.
    const uint32_t fixed = uint32_t(int32_t(std::trunc(v * 65536.0)));
    out.AppendByte(255);
    out.AppendByte(uint8_t(fixed >> 24));
    out.AppendByte(uint8_t(fixed >> 16));
    out.AppendByte(uint8_t(fixed >> 8));
    out.AppendByte(uint8_t(fixed));
    return true;
}

GFCFFCharStringToType2::StemInfo::~StemInfo() = default;

// The key -2 marks a width cache as not yet filled; -1 is already taken as the font dict index of
// a glyph without one.
GFCFFCharStringToType2::GFCFFCharStringToType2(GFCFFFontSet* fontSet)
    : GFCFFCharStringConvertor(fontSet), mDefaultWidth(0), mDefaultWidthKey(-2), mNominalWidth(0),
      mNominalWidthKey(-2), mMoveX(0), mMoveY(0), mMovePending(false), mTarget(fontSet) {}

GFCFFCharStringToType2::~GFCFFCharStringToType2() = default;

bool GFCFFCharStringToType2::ConvertFont(GFReport* report, bool check) {
    int32_t result = 0;
    {
        // The inner block ends the scope before the check, so the checker receives the report as
        // an argument and not through this adapter.
        TargetScope scope(*this, report);
        result = ConvertCharStrings();
        if (result == 0)
            return false;
        // Result 1 must not strip anything: Type 2 charstrings that were left as they are may
        // still call their subroutines.
        if (result == 2)
            StripSubroutineEntries();
    }
    if (!check)
        return true;
    GFCFFCharStringChecker2 checker(mTarget);
    return checker.ProcessAllGlyphs(report);
}

void GFCFFCharStringToType2::StripSubroutineEntries() {
    if (!mTarget)
        return;
    for (int32_t i = 0; i < mTarget->topDicts.GetCount(); ++i)
        if (GFCFFDict* top = mTarget->topDicts.GetDict(i))
            StripDict(*top);
    // EmitOperator copies no subroutine calls into the new charstrings, so nothing written here
    // refers to these entries.
    mTarget->globalSubrs.SetItems(GTable<GBuffer>());
}

int32_t GFCFFCharStringToType2::ConvertCharStrings() {
    const GFCFFIndex* charStrings = GetCharStrings();
    if (!charStrings)
        return 0;
    const GFCFFDict* top = mTarget->topDicts.GetDict(0);
    int32_t fontDicts = 0;
    const int32_t fdArray = top->FindOperator(kCFFOpFDArray);
    if (fdArray >= 0) {
        const GFCFFObject* value = top->GetValue(fdArray);
        if (!value || value->GetKind() != CFFObjectKind::DictIndex) {
            ReportErrorAtOperator(top, kCFFOpFDArray, GLocalizedMessage(kGFCFFCharStringToType2CorruptDictIndex));
            return 0;
        }
        fontDicts = static_cast<const GFCFFDictIndex*>(value)->GetCount();
    }
    // One DICT with another type is enough to convert all glyphs, including those whose own DICT
    // says 2. EmitOperator therefore has to cope with Type 2 stem operators as well.
    bool allType2 = GetCharstringType(-1) == 2;
    for (int32_t i = 0; allType2 && i < fontDicts; ++i)
        allType2 = GetCharstringType(i) == 2;
    if (allType2)
        return 1;
    const int32_t count = charStrings->GetCount();
    GTable<GBuffer> converted;
    converted.Reserve(count);
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        int32_t fontDict = -1;
        if (!GetFontDictIndex(glyph, fontDict))
            return 0;
        // Appending the empty buffer first makes converted[glyph] exist and keeps each position
        // equal to its glyph index.
        converted.Append(GBuffer());
        if (!ConvertGlyph(fontDict, charStrings, glyph, converted[glyph]))
            return 0;
    }
    // The INDEX is what the glyphs were read from, so it changes only once all are done.
    if (!const_cast<GFCFFIndex*>(charStrings)->SetItems(converted))
        return 0;
    return 2;
}

// Leaves the two width caches alone, since they depend on the font dict and not on the glyph.
// Clearing the sets also gives up their references to stems, which WriteStems counts.
void GFCFFCharStringToType2::ResetGlyph() {
    mHStems.clear();
    mVStems.clear();
    mActive.clear();
    mSegmentBytes.SetLength(0);
    mSegments.clear();
    mCounterArguments.clear();
    mCounterMasks.clear();
    mFlexPoints.clear();
    mMoveX = 0;
    mMoveY = 0;
    mMovePending = false;
}

// The charstring has to run to its end before FinishGlyph, because stems and counter data found
// late still change what is written first. After a failed run the leftover state stays until the
// reset at the next call.
bool GFCFFCharStringToType2::ConvertGlyph(int32_t fontDict, const GFCFFIndex* charStrings,
                                          int32_t glyph, GBuffer& out) {
    out.SetLength(0);
    ResetGlyph();
    if (!ProcessCharString(charStrings, glyph, fontDict))
        return false;
    const bool ok = FinishGlyph(fontDict, charStrings, glyph, out);
    ResetGlyph();
    return ok;
}

bool GFCFFCharStringToType2::WriteNumber(double value, GBuffer& out) {
    if (EncodeType2Number(value, out))
        return true;
    ReportErrorMessage(nullptr, BadNumberMessage(value));
    return false;
}

// Nothing is written to the glyph's final buffer here. Hints and moves only change state, and
// drawing operators go to mSegmentBytes, to be joined by FinishGlyph.
void GFCFFCharStringToType2::EmitOperator(uint16_t code) {
    const int32_t n = mState.GetOperandCount();
    const double* v = mState.operandValues.GetElements();
    switch (code) {
    case kGFCFFCharStringToType2HStem:
    case kGFCFFCharStringToType2VStem:
        AddStems(code == kGFCFFCharStringToType2HStem, 1);
        return;
    case kGFCFFCharStringToType2HStem3:
    case kGFCFFCharStringToType2VStem3:
        AddStems(code == kGFCFFCharStringToType2HStem3, 3);
        return;
    case kGFCFFCharStringToType2HStemHM:
    case kGFCFFCharStringToType2VStemHM:
        // The count -1 selects the Type 2 form in AddStems: any number of pairs, each relative to
        // the one before.
        AddStems(code == kGFCFFCharStringToType2HStemHM, -1);
        return;
    case kGFCFFCharStringToType2RMoveTo:
        // Moves are added up until something is drawn: rmoveto 10 0 followed by vmoveto 5 gives
        // one rmoveto 10 5. Values are taken from the end of the operands, which skips anything in
        // front of them, such as a Type 2 width. A move after the last drawing operator is never
        // written.
        mMovePending = true;
        if (n >= 2) {
            mMoveX += v[n - 2];
            mMoveY += v[n - 1];
        }
        return;
    case kGFCFFCharStringToType2HMoveTo:
    case kGFCFFCharStringToType2VMoveTo:
        mMovePending = true;
        if (n >= 1)
            (code == kGFCFFCharStringToType2HMoveTo ? mMoveX : mMoveY) += v[n - 1];
        return;
    case kGFCFFCharStringToType2CallOtherSubr:
        HandleOtherSubr();
        return;
    case 5:          // rlineto
    case 6:          // hlineto
    case 7:          // vlineto
    case 8:          // rrcurveto
    case 24:         // rcurveline
    case 25:         // rlinecurve
    case 26:         // vvcurveto
    case 27:         // hhcurveto
    case 30:         // vhcurveto
    case 31:         // hvcurveto
    case kGFCFFCharStringToType2Esc + 34:  // hflex
    case kGFCFFCharStringToType2Esc + 35:  // flex
    case kGFCFFCharStringToType2Esc + 36:  // hflex1
    case kGFCFFCharStringToType2Esc + 37:  // flex1
    case kGFCFFCharStringToType2Esc + 0: { // dotsection
        // The summed move has to stand before the operands of the drawing operator, or the path
        // would start at the old point.
        FlushMove();
        for (int32_t i = 0; i < n && !mStop; ++i)
            if (!WriteNumber(v[i], mSegmentBytes))
                return;
        if (!mStop)
            AppendOperator(code, mSegmentBytes);
        return;
    }
    default:
        // The masks of a Type 2 charstring are not carried over: the hints are rebuilt from
        // the stems above.
        return;
    }
}

// Writes the summed move with the shortest fitting operator. The sums are relative to the last
// point written, so each part is set to zero only once it has been written.
void GFCFFCharStringToType2::FlushMove() {
    if (!mMovePending)
        return;
    mMovePending = false;
    // A nearly zero part is left out of the output but stays in its sum, so it is added to the
    // next move and small remainders are not lost.
    if (GFCFFCharStringToType2IsNearlyZero(mMoveX)) {
        if (mMoveY == 0) {
            // Even a move by nothing is written, as 0 hmoveto, because a Type 2 subpath has to
            // begin with a move.
            WriteNumber(0, mSegmentBytes);
            mSegmentBytes.AppendByte(uint8_t(kGFCFFCharStringToType2HMoveTo));
        } else {
            if (!WriteNumber(mMoveY, mSegmentBytes))
                return;
            mSegmentBytes.AppendByte(uint8_t(kGFCFFCharStringToType2VMoveTo));
            mMoveY = 0;
        }
        return;
    }
    if (GFCFFCharStringToType2IsNearlyZero(mMoveY)) {
        if (!WriteNumber(mMoveX, mSegmentBytes))
            return;
        mSegmentBytes.AppendByte(uint8_t(kGFCFFCharStringToType2HMoveTo));
        mMoveX = 0;
        return;
    }
    if (!WriteNumber(mMoveX, mSegmentBytes) || !WriteNumber(mMoveY, mSegmentBytes))
        return;
    mSegmentBytes.AppendByte(uint8_t(kGFCFFCharStringToType2RMoveTo));
    mMoveX = 0;
    mMoveY = 0;
}

// A positive pairs reads that many Type 1 stems from the end of the operands; otherwise all
// operands are read as Type 2 stems. Both forms end as absolute positions, which go through the
// same steps below.
void GFCFFCharStringToType2::AddStems(bool horizontal, int32_t pairs) {
    const int32_t n = mState.GetOperandCount();
    const double* v = mState.operandValues.GetElements();
    std::vector<std::pair<double, double>> stems;
    if (pairs > 0) {
        if (n < 2 * pairs) {
            ReportError(nullptr, kHintParameters);
            return;
        }
        double sx = 0;
        double sy = 0;
        GetSideBearing(sx, sy);
        // Type 1 stems are relative to the side bearing point: with a side bearing x of 50, vstem
        // 20 80 becomes position 70, width 80.
        const double s = horizontal ? sy : sx;
        for (int32_t i = n - 2 * pairs; i < n; i += 2)
            stems.emplace_back(v[i] + s, v[i + 1]);
    } else {
        double edge = 0;
        double previousWidth = 0;
        bool first = true;
        // An odd count means a width stands first, and n % 2 skips it. The operands 10 20 30 40
        // give the stems (10, 20) and (60, 40), since 10 + 20 + 30 = 60. The sum uses the width as
        // given, even if it is negative.
        for (int32_t i = n % 2; i + 1 < n; i += 2) {
            edge = first ? v[i] : edge + previousWidth + v[i];
            previousWidth = v[i + 1];
            first = false;
            stems.emplace_back(edge, v[i + 1]);
        }
    }
    for (const auto& [position, width] : stems) {
        // Far more than any glyph declares (Type 2 allows 96 in all); a hostile glyph would
        // otherwise make every later stem slower.
        if (mHStems.size() + mVStems.size() >= size_t(kMaxStems)) {
            ReportError(nullptr, kGFCFFCharStringToType2CorruptCharString);
            return;
        }
        const Stem stem = FindOrAddStem(position, width, horizontal);
        // What has been drawn so far did not have this stem in force, so its bytes are closed off
        // before the stem is added. A stem already in force changes nothing and splits nothing.
        if (!IsActive(stem.Get())) {
            CloseSegment();
            mActive.push_back(stem);
        }
    }
}

// Returns the one object for a position and width in its direction, so that equal stems can later
// be compared by pointer. The list stays sorted with each insertion, as WriteStems needs to write
// distances.
GFCFFCharStringToType2::Stem GFCFFCharStringToType2::FindOrAddStem(double position, double width,
                                                                   bool horizontal) {
    // The same stem can be given from its other edge: position 200 with width -30 becomes position
    // 170 with width 30.
    if (width < 0) {
        position += width;
        width = -width;
    }
    std::vector<Stem>& list = horizontal ? mHStems : mVStems;
    auto at = std::lower_bound(list.begin(), list.end(), 0, [&](const Stem& stem, int) {
        return SortsBefore(*stem, position, width);
    });
    if (at != list.end() && (*at)->position == position && (*at)->width == width)
        return *at;
    return *list.insert(at, Stem(new StemInfo(position, width)));
}

// Comparing pointers is enough because FindOrAddStem creates no second object for an equal stem in
// the same list.
bool GFCFFCharStringToType2::IsActive(const StemInfo* stem) const {
    return std::any_of(mActive.begin(), mActive.end(),
                       [stem](const Stem& active) { return active.Get() == stem; });
}

// Stores the drawn bytes together with a copy of the hints in force while they were drawn. With no
// bytes it does nothing, so several stems declared in a row share one segment.
void GFCFFCharStringToType2::CloseSegment() {
    if (mSegmentBytes.IsEmpty())
        return;
    Segment segment;
    segment.bytes = mSegmentBytes;
    segment.stems = mActive;
    mSegments.push_back(std::move(segment));
    mSegmentBytes.SetLength(0);
}

void GFCFFCharStringToType2::HandleOtherSubr() {
    const int32_t n = mState.GetOperandCount();
    if (n == 0)
        return;
    const double top = mState.operandValues[n - 1];
    // A value that is not finite is mapped to a number that matches none of the cases.
    const double number = std::isfinite(top) ? std::trunc(top) : -1e9;
    if (number == 0) {
        // End of a flex. The points are the reference point and the six points of two curves. With
        // another count no flex is written, and the moves stay summed as an ordinary move.
        if (mFlexPoints.size() == 7) {
            double cx = 0;
            double cy = 0;
            GetCurrentPoint(cx, cy);
            Point previous;
            // The moves since the flex began are still in the sums, so subtracting them gives its
            // start: an end at x 200 with a sum of 100 means a start at 100.
            previous.x = cx - mMoveX;
            previous.y = cy - mMoveY;
            mMoveX = 0;
            mMoveY = 0;
            mMovePending = false;
            bool ok = true;
            // Point 0, the reference point, is skipped, and its offset passes into the first
            // distance: from a start of (100, 0), a point 1 at (120, 5) gives 20 5 wherever the
            // reference point lies.
            for (size_t i = 1; i < 7 && ok; ++i) {
                ok = WriteNumber(mFlexPoints[i].x - previous.x, mSegmentBytes) &&
                     WriteNumber(mFlexPoints[i].y - previous.y, mSegmentBytes);
                previous = mFlexPoints[i];
            }
            // The first operand of the call is the flex depth, which becomes the thirteenth
            // operand of flex after the twelve distances.
            if (ok && WriteNumber(mState.operandValues[0], mSegmentBytes))
                AppendOperator(kGFCFFCharStringToType2Flex, mSegmentBytes);
        }
        mFlexPoints.clear();
    } else if (number == 1) {
        mFlexPoints.clear();
        // The earlier move is written now so that the sums hold only the moves of the flex when it
        // ends.
        FlushMove();
    } else if (number == 2) {
        Point point;
        GetCurrentPoint(point.x, point.y);
        // A hostile glyph may call it endlessly; more than 7 points is no flex anyway.
        if (mFlexPoints.size() < 8)
            mFlexPoints.push_back(point);
    } else if (number == 3) {
        // Hint replacement. The segment must be closed before mActive is cleared, because
        // CloseSegment copies the set; the stems that follow then build a new one.
        if (!mActive.empty()) {
            CloseSegment();
            mActive.clear();
        }
    } else if (number == 12) {
        CollectCounterArguments();
    } else if (number == 13) {
        CollectCounterArguments();
        BuildCounterMasks();
    }
}

// The operands end with the number of values and the number of the call: for 10 20 30 40 4 12, k
// is 4 and the values are the first four.
void GFCFFCharStringToType2::CollectCounterArguments() {
    const int32_t n = mState.GetOperandCount();
    if (n < 2) {
        ReportWarning(nullptr, kOtherSubrArguments);
        return;
    }
    const double kValue = mState.operandValues[n - 2];
    // A count that is not finite or is huge becomes n, which the test below then cuts to the
    // values present, with a warning.
    int64_t k = std::isfinite(kValue) && std::fabs(kValue) < 1e9 ? int64_t(kValue) : n;
    if (k < 0)
        k = 0;
    if (k + 2 > n) {
        ReportWarning(nullptr, kOtherSubrArguments);
        k = n - 2;
    }
    const double* v = mState.operandValues.GetElements();
    // Later values go in front of earlier ones: 1 2 from one call and 3 4 from the next are read
    // as 3 4 1 2.
    mCounterArguments.insert(mCounterArguments.begin(), v + (n - 2 - k), v + (n - 2));
    // Each stem of a group takes two values; more than the stem limit can hold is no counter
    // data of a real glyph.
    if (mCounterArguments.size() > size_t(4 * kMaxStems)) {
        ReportWarning(nullptr, kCounterData);
        mCounterArguments.clear();
    }
}

// The horizontal groups come first in the data and the vertical ones follow where they end, so
// both reads share one position. If either fails, no mask is added; stems created on the way are
// dropped by WriteStems unless something else holds them.
void GFCFFCharStringToType2::BuildCounterMasks() {
    std::vector<StemSet> horizontal;
    std::vector<StemSet> vertical;
    int32_t at = 0;
    if (ReadCounterGroups(true, at, horizontal) && ReadCounterGroups(false, at, vertical)) {
        // A counter mask can cover both directions, so groups with the same number are merged: 2
        // horizontal and 3 vertical groups give 2 mixed masks and 1 vertical one.
        const size_t common = std::min(horizontal.size(), vertical.size());
        for (size_t i = 0; i < common; ++i) {
            StemSet mask = horizontal[i];
            for (const Stem& stem : vertical[i])
                AddToSet(mask, stem);
            mCounterMasks.push_back(std::move(mask));
        }
        for (size_t i = common; i < horizontal.size(); ++i)
            mCounterMasks.push_back(horizontal[i]);
        for (size_t i = common; i < vertical.size(); ++i)
            mCounterMasks.push_back(vertical[i]);
    }
    mCounterArguments.clear();
}

bool GFCFFCharStringToType2::ReadCounterGroups(bool horizontal, int32_t& at,
                                               std::vector<StemSet>& groups) {
    if (at >= int32_t(mCounterArguments.size())) {
        ReportWarning(nullptr, kCounterData);
        return false;
    }
    const double value = mCounterArguments[size_t(at)];
    const double truncated = std::isfinite(value) ? std::trunc(value) : 0;
    if (truncated != value)
        ReportWarning(nullptr, kCounterCount);
    // Every group takes at least two values, so no more groups than values can succeed.
    const double limit = double(mCounterArguments.size());
    // Clamping also keeps the conversion to int64_t in range. With 10 values, a count of 1e12
    // becomes 11, and reading then fails when the values run out.
    const int64_t count = int64_t(std::max(0.0, std::min(truncated, limit + 1)));
    ++at;
    for (int64_t g = 0; g < count; ++g) {
        StemSet set;
        if (!ReadCounterGroup(horizontal, at, set))
            return false;
        groups.push_back(std::move(set));
    }
    return true;
}

// Reads stems until one with a negative width, which closes the group. From a side bearing of 0,
// the values 100 20 80 -30 give a stem at 100 of width 20, then an edge at 100 + 20 + 80 = 200,
// stored as 170 with width 30.
bool GFCFFCharStringToType2::ReadCounterGroup(bool horizontal, int32_t& at, StemSet& set) {
    double sx = 0;
    double sy = 0;
    GetSideBearing(sx, sy);
    double edge = horizontal ? sy : sx;
    double previousWidth = 0;
    const int32_t size = int32_t(mCounterArguments.size());
    while (size - at >= 2) {
        if (previousWidth < 0)
            return true;
        edge = edge + previousWidth + mCounterArguments[size_t(at)];
        const double width = mCounterArguments[size_t(at) + 1];
        if (mHStems.size() + mVStems.size() >= size_t(kMaxStems)) {
            ReportWarning(nullptr, kCounterData);
            return false;
        }
        AddToSet(set, FindOrAddStem(edge, width, horizontal));
        previousWidth = width;
        at += 2;
    }
    // The closing stem may have used up the last values, in which case the loop ends before
    // testing it.
    if (previousWidth < 0)
        return true;
    ReportWarning(nullptr, kCounterData);
    return false;
}

// Builds the charstring in the order Type 2 demands: width, stems, counter masks, path, endchar. A
// glyph that draws nothing still gets its width and endchar.
bool GFCFFCharStringToType2::FinishGlyph(int32_t fontDict, const GFCFFIndex* charStrings,
                                         int32_t glyph, GBuffer& out) {
    out.SetLength(0);
    CloseSegment();
    double wx = 0;
    double wy = 0;
    if (GetWidth(wx, wy)) {
        if (!GFCFFCharStringToType2IsNearlyZero(wy))
            ReportWarningAtIndex(charStrings, glyph, GLocalizedMessage(kVerticalAdvance));
        // The value is read again only when the font dict changes, so a run of glyphs with the
        // same one looks it up, and reports a damaged entry, once.
        if (mDefaultWidthKey != fontDict || mDefaultWidthKey == -2) {
            mDefaultWidth = GetPrivateNumber(fontDict, kDefaultWidthX, 0);
            mDefaultWidthKey = fontDict;
        }
        // A charstring without a width takes the default one. Otherwise the difference from the
        // nominal width is written: an advance of 600 with a nominal width of 500 gives 100.
        if (wx != mDefaultWidth) {
            if (mNominalWidthKey != fontDict || mNominalWidthKey == -2) {
                mNominalWidth = GetPrivateNumber(fontDict, kNominalWidthX, 0);
                mNominalWidthKey = fontDict;
            }
            if (!EncodeType2Number(wx - mNominalWidth, out)) {
                ReportErrorAtIndex(charStrings, glyph, BadNumberMessage(wx - mNominalWidth));
                return false;
            }
        }
    }
    // Without a mask all stems are in force from the start, which is enough for one segment.
    // Counter masks require the hm operators and a hint mask even then.
    const bool masks = mSegments.size() > 1 || !mCounterMasks.empty();
    int32_t counter = 0;
    // The shared counter numbers vertical stems after horizontal ones, as the mask bits expect.
    // Both calls must come before WriteMask, which reads these numbers.
    if (!WriteStems(counter, masks ? kGFCFFCharStringToType2HStemHM : kGFCFFCharStringToType2HStem, mHStems, out) ||
        !WriteStems(counter, masks ? kGFCFFCharStringToType2VStemHM : kGFCFFCharStringToType2VStem, mVStems, out))
        return false;
    const int32_t stems = int32_t(mHStems.size() + mVStems.size());
    for (const StemSet& mask : mCounterMasks) {
        out.AppendByte(kGFCFFCharStringToType2CntrMask);
        WriteMask(mask, stems, out);
    }
    if (masks) {
        for (const Segment& segment : mSegments) {
            out.AppendByte(kGFCFFCharStringToType2HintMask);
            WriteMask(segment.stems, stems, out);
            out += segment.bytes;
        }
    } else if (mSegments.size() == 1) {
        out += mSegments[0].bytes;
    }
    out.AppendByte(kGFCFFCharStringToType2EndChar);
    return true;
}

// Stems are written as distances from the end of the previous one: (10, 20) and (60, 40) become 10
// 20 30 40. Overlapping stems give a negative distance.
bool GFCFFCharStringToType2::WriteStems(int32_t& counter, uint16_t op, std::vector<Stem>& list,
                                        GBuffer& out) {
    // A count of 1 means that only this list holds the stem: no segment, counter mask or set in
    // force uses it. Dropping such stems must come before numbering, or the mask bits would have
    // gaps.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Stem& stem) { return stem->GetRefCount() <= 1; }),
               list.end());
    double previousEnd = 0;
    int32_t inGroup = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        StemInfo& stem = *list[i];
        stem.index = counter++;
        const double start = inGroup == 0 ? stem.position : stem.position - previousEnd;
        if (!EncodeType2Number(start, out) || !EncodeType2Number(stem.width, out)) {
            // Encoding start again only tells which of the two numbers failed. The bytes it may
            // add to mSegmentBytes are discarded by the reset in ConvertGlyph.
            ReportErrorMessage(
                nullptr,
                BadNumberMessage(EncodeType2Number(start, mSegmentBytes) ? stem.width : start));
            return false;
        }
        previousEnd = stem.position + stem.width;
        // An operator takes at most ten stems, 20 operands, which stays below the Type 2 stack
        // limit of 48 even with a width in front. The next group starts again from an absolute
        // position.
        if (++inGroup == 10 || i + 1 == list.size()) {
            AppendOperator(op, out);
            inGroup = 0;
        }
    }
    return true;
}

// One bit per stem, highest bit first, padded to whole bytes: 11 stems need 2 bytes, and the stem
// with index 10 sets 0x20 in the second.
void GFCFFCharStringToType2::WriteMask(const StemSet& set, int32_t stemCount, GBuffer& out) const {
    std::vector<uint8_t> bytes(size_t((stemCount + 7) / 8), 0);
    for (const Stem& stem : set) {
        const int32_t i = stem->index;
        if (i >= 0 && i < stemCount)
            bytes[size_t(i / 8)] |= uint8_t(0x80 >> (i % 8));
    }
    if (!bytes.empty())
        out.Append(bytes.data(), int32_t(bytes.size()));
}

// Looks in the Private DICT of the font dict first and then in that of the Top DICT. Callers pass
// 0 as fallback, which is the CFF default for both widths.
double GFCFFCharStringToType2::GetPrivateNumber(int32_t fontDict, uint16_t op, double fallback) {
    if (!mTarget || mTarget->topDicts.GetCount() == 0)
        return fallback;
    const GFCFFDict* top = mTarget->topDicts.GetDict(0);
    auto fromPrivate = [&](const GFCFFDict* owner, bool& found) -> double {
        found = false;
        const int32_t p = owner->FindOperator(kCFFOpPrivate);
        if (p < 0)
            return fallback;
        const GFCFFObject* value = owner->GetValue(p);
        if (!value || value->GetKind() != CFFObjectKind::Dict) {
            // Damaged data counts as found too, so the fallback is returned and the Top DICT is
            // not asked. Only a missing Private or a missing operator leads on to it.
            found = true;
            ReportErrorAtOperator(owner, kCFFOpPrivate, GLocalizedMessage(kGFCFFCharStringToType2CorruptDict));
            return fallback;
        }
        const auto* privateDict = static_cast<const GFCFFDict*>(value);
        const int32_t e = privateDict->FindOperator(op);
        if (e < 0)
            return fallback;
        found = true;
        const GFCFFObject* entry = privateDict->GetValue(e);
        double number = 0;
        if (entry && entry->GetKind() == CFFObjectKind::Data &&
            ReadCFFReal(static_cast<const GFCFFData*>(entry)->GetBuffer(), number))
            return number;
        ReportErrorAtOperator(privateDict, op, GLocalizedMessage(kGFCFFCharStringToType2CorruptData));
        return fallback;
    };
    bool found = false;
    if (fontDict >= 0) {
        const int32_t f = top->FindOperator(kCFFOpFDArray);
        if (f >= 0) {
            const GFCFFObject* value = top->GetValue(f);
            if (!value || value->GetKind() != CFFObjectKind::DictIndex) {
                ReportErrorAtOperator(top, kCFFOpFDArray, GLocalizedMessage(kGFCFFCharStringToType2CorruptDict));
                return fallback;
            }
            const auto* fdArray = static_cast<const GFCFFDictIndex*>(value);
            if (fontDict >= fdArray->GetCount()) {
                ReportErrorMessage(fdArray, GLocalizedMessage(kOffsetOutOfBounds));
                return fallback;
            }
            const double number = fromPrivate(fdArray->GetDict(fontDict), found);
            if (found)
                return number;
        }
    }
    return fromPrivate(top, found);
}
