/*
 * Tracks where the Type 1 outline really is and folds the difference into the operators it passes
 * on. For each operator OnOperator first advances mCurrent with the untouched operands, then
 * Rewrite adds the pending mOffset, changing the operator when its own form has no room for both
 * coordinates. Side bearings and setcurrentpoint draw nothing; they only enlarge mOffset. A stack
 * of level records, one per running charstring, carries the side bearing and the accent placement,
 * while mOrigin shifts the absolute positions of an accent component.
 */
#include "fonts/formats/GFCFFCharStringConvertor.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/text/GString.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

enum : int32_t {
    kCorruptCharString = 700324,
    kUnsupportedOperator = 700345,
};

enum : uint16_t {
    kHStem = 1,
    kVStem = 3,
    kVMoveTo = 4,
    kRLineTo = 5,
    kHLineTo = 6,
    kVLineTo = 7,
    kRRCurveTo = 8,
    kClosePath = 9,
    kCallSubr = 10,
    kReturn = 11,
    kHsbw = 13,
    kEndChar = 14,
    kHStemHM = 18,
    kHintMask = 19,
    kCntrMask = 20,
    kRMoveTo = 21,
    kHMoveTo = 22,
    kVStemHM = 23,
    kRCurveLine = 24,
    kRLineCurve = 25,
    kVVCurveTo = 26,
    kHHCurveTo = 27,
    kCallGSubr = 29,
    kVHCurveTo = 30,
    kHVCurveTo = 31,
    kEsc = 3072,
    kDotSection = kEsc + 0,
    kVStem3 = kEsc + 1,
    kHStem3 = kEsc + 2,
    kSeac = kEsc + 6,
    kSbw = kEsc + 7,
    kCallOtherSubr = kEsc + 16,
    kSetCurrentPoint = kEsc + 33,
    kHFlex = kEsc + 34,
    kFlex = kEsc + 35,
    kHFlex1 = kEsc + 36,
    kFlex1 = kEsc + 37,
};

bool IsNearlyZero(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 0.0);
}

// The interpreter carries these out itself and leaves their results on the operand stack, so
// Rewrite has nothing to emit for them.
bool IsStackOrArithmetic(uint16_t code) {
    if (code < kEsc)
        return false;
    switch (code - kEsc) {
    case 3:  // and
    case 4:  // or
    case 5:  // not
    case 9:  // abs
    case 10: // add
    case 11: // sub
    case 12: // div
    case 14: // neg
    case 15: // eq
    case 17: // pop
    case 18: // drop
    case 20: // put
    case 21: // get
    case 22: // ifelse
    case 23: // random
    case 24: // mul
    case 26: // sqrt
    case 27: // dup
    case 28: // exch
    case 29: // index
    case 30: // roll
        return true;
    default:
        return false;
    }
}

// Where the alternating curve operators end: each curve adds its own deltas, and the optional
// extra value belongs to the last curve (or, for vv and hh, to the first).
void CurveMovement(uint16_t code, const double* v, int32_t n, double& dx, double& dy) {
    dx = 0;
    dy = 0;
    if (code == kVVCurveTo || code == kHHCurveTo) {
        int32_t at = 0;
        double first = 0;
        // An odd count means the first curve also starts with a movement across the main
        // direction. For vvcurveto 1 10 2 3 20, first is 1, dx is 1 + 2 = 3 and dy is 10 + 3 + 20
        // = 33.
        if (n % 2 == 1) {
            first = v[0];
            at = 1;
        }
        const bool vertical = code == kVVCurveTo;
        bool firstCurve = true;
        while (at + 4 <= n) {
            if (vertical) {
                dx += (firstCurve ? first : 0) + v[at + 1];
                dy += v[at] + v[at + 2] + v[at + 3];
            } else {
                dy += (firstCurve ? first : 0) + v[at + 2];
                dx += v[at] + v[at + 1] + v[at + 3];
            }
            firstCurve = false;
            at += 4;
        }
        return;
    }
    bool horizontal = code == kHVCurveTo;
    int32_t at = 0;
    while (at + 4 <= n) {
        // Only the last curve can have a fifth value, so it is read when exactly five remain.
        // hvcurveto 10 1 2 20 3 moves by dx 10 + 1 + 3 = 14 and dy 2 + 20 = 22.
        const double last = at + 5 == n ? v[at + 4] : 0;
        if (horizontal) {
            dx += v[at] + v[at + 1] + last;
            dy += v[at + 2] + v[at + 3];
        } else {
            dy += v[at] + v[at + 2] + last;
            dx += v[at + 1] + v[at + 3];
        }
        horizontal = !horizontal;
        at += 4;
    }
}

// Restores the origin and drops the level record of one charstring on every way out.
template <class Restore>
class ScopeExit {
public:
    explicit ScopeExit(Restore restore) : mRestore(restore) {}
    // A copy would run the restore step a second time and could drop a record of an outer level.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { mRestore(); }

private:
    Restore mRestore;
};

} // namespace

GFCFFCharStringConvertor::GFCFFCharStringConvertor(const GFCFFFontSet* fontSet)
    : GFCFFCharStringProcessor(fontSet), mWidthSet(false) {}

GFCFFCharStringConvertor::~GFCFFCharStringConvertor() = default;

// The values are zero while the result is false. They last until the next outermost charstring
// starts.
bool GFCFFCharStringConvertor::GetWidth(double& x, double& y) const {
    x = mWidth.x;
    y = mWidth.y;
    return mWidthSet;
}

void GFCFFCharStringConvertor::GetCurrentPoint(double& x, double& y) const {
    x = mCurrent.x;
    y = mCurrent.y;
}

// Gives zero when no charstring is active. The record is dropped when its charstring ends, so this
// has to be asked while the glyph is being processed.
void GFCFFCharStringConvertor::GetSideBearing(double& x, double& y) const {
    x = 0;
    y = 0;
    if (mLevels.GetCount() > 0) {
        x = mLevels[mLevels.GetCount() - 1].sideBearing.x;
        y = mLevels[mLevels.GetCount() - 1].sideBearing.y;
    }
}

bool GFCFFCharStringConvertor::ProcessCharString(const GFCFFIndex* index, int32_t element,
                                                 int32_t fontDict) {
    LevelRecord record;
    // Saved before an accent shifts the origin below, so that the shift ends with the accent's own
    // charstring.
    const Point savedOrigin = mOrigin;
    // The base class raises the depth only later, so 0 here means a new glyph. mOrigin needs no
    // reset, because every call puts back the value it found.
    if (GetNestingDepth() == 0) {
        mWidthSet = false;
        mWidth = Point();
        mOffset = Point();
        mCurrent = Point();
        mLevels.RemoveAll();
    } else if (mLevels.GetCount() > 0) {
        LevelRecord& outer = mLevels[mLevels.GetCount() - 1];
        record.sideBearing = outer.sideBearing;
        // After seac or an accented endchar the interpreter runs the base first and the accent
        // second. The base call only moves the state from 1 to 2; the accent call then shifts the
        // origin and returns the state to 0. Subroutines called inside a component see that
        // component's record, not this one.
        if (outer.componentState == 1) {
            outer.componentState = 2;
        } else if (outer.componentState == 2) {
            mOrigin.x += outer.accentOffset.x;
            mOrigin.y += outer.accentOffset.y;
            outer.componentState = 0;
        }
    }
    mLevels.Append(record);
    const int32_t levels = mLevels.GetCount();
    // Captures the position of this call's record by number, since a pointer into the table could
    // go stale when nested calls append to it.
    auto restore = [this, savedOrigin, levels]() {
        mOrigin = savedOrigin;
        if (mLevels.GetCount() >= levels)
            mLevels.RemoveAt(levels - 1);
    };
    ScopeExit<decltype(restore)> scope(restore);
    return GFCFFCharStringProcessor::ProcessCharString(index, element, fontDict);
}

void GFCFFCharStringConvertor::OnOperator(uint16_t code) {
    // Must come before Rewrite, which adds the pending offset to the same operands. In the other
    // order the offset would be counted twice, once in mCurrent and once in the jump.
    TrackCurrentPoint(code);
    Rewrite(code);
}

void GFCFFCharStringConvertor::TrackCurrentPoint(uint16_t code) {
    const int32_t n = mState.GetOperandCount();
    const double* v = mState.operandValues.GetElements();
    switch (code) {
    case kRMoveTo:
    case kRLineTo:
    case kRRCurveTo:
    case kRCurveLine:
    case kRLineCurve:
    case kFlex: {
        // The last operand of flex is the flex depth, not a coordinate, so 13 operands give six
        // pairs.
        const int32_t coordinates = code == kFlex ? n - 1 : n;
        for (int32_t i = 0; i + 1 < coordinates; i += 2) {
            mCurrent.x += v[i];
            mCurrent.y += v[i + 1];
        }
        break;
    }
    case kHMoveTo:
        if (n > 0)
            mCurrent.x += v[0];
        break;
    case kVMoveTo:
        if (n > 0)
            mCurrent.y += v[0];
        break;
    case kHLineTo:
    case kVLineTo: {
        bool horizontal = code == kHLineTo;
        // Directions alternate from one value to the next: hlineto 10 5 -3 moves x by 7 and y by
        // 5.
        for (int32_t i = 0; i < n; ++i) {
            (horizontal ? mCurrent.x : mCurrent.y) += v[i];
            horizontal = !horizontal;
        }
        break;
    }
    case kVVCurveTo:
    case kHHCurveTo:
    case kVHCurveTo:
    case kHVCurveTo: {
        double dx = 0;
        double dy = 0;
        CurveMovement(code, v, n, dx, dy);
        mCurrent.x += dx;
        mCurrent.y += dy;
        break;
    }
    case kHFlex:
        // v[2] is the one vertical value of hflex. The curve returns to the height it started
        // from, so only the x values count.
        if (n >= 7)
            mCurrent.x += v[0] + v[1] + v[3] + v[4] + v[5] + v[6];
        break;
    case kHFlex1:
        // The three y values, v[1], v[3] and v[7], are left out because hflex1 ends at its
        // starting height.
        if (n >= 9)
            mCurrent.x += v[0] + v[2] + v[4] + v[5] + v[6] + v[8];
        break;
    case kFlex1:
        if (n >= 11) {
            double dx = 0;
            double dy = 0;
            for (int32_t i = 0; i < 10; i += 2) {
                dx += v[i];
                dy += v[i + 1];
            }
            if (std::fabs(dx) > std::fabs(dy))
                dx += v[10];
            else
                dy += v[10];
            mCurrent.x += dx;
            mCurrent.y += dy;
        }
        break;
    default:
        break;
    }
}

// Leaves the stack alone when there is no operand i, so a short operand list never causes an
// access past its end.
void GFCFFCharStringConvertor::AddToOperand(int32_t i, double value) {
    if (i < mState.GetOperandCount())
        mState.operandValues[i] += value;
}

// The values must not lie in the operand stack, which is emptied before they are read. Callers
// pass local arrays or copies.
void GFCFFCharStringConvertor::EmitWith(uint16_t code, const double* values, int32_t count) {
    mState.ClearOperands();
    for (int32_t i = 0; i < count; ++i)
        mState.PushNumber(values[i]);
    EmitOperator(code);
}

// Adds to the offset instead of replacing it, so several jumps before the next path operator add
// up. With hsbw giving a bearing of 50 at the start, the offset becomes (50, 0), and a following
// 20 hmoveto goes out as 70 hmoveto.
void GFCFFCharStringConvertor::MoveToPoint(const Point& target) {
    mOffset.x += target.x - mCurrent.x;
    mOffset.y += target.y - mCurrent.y;
    mCurrent = target;
}

void GFCFFCharStringConvertor::Rewrite(uint16_t code) {
    const int32_t n = mState.GetOperandCount();
    GTable<double>& v = mState.operandValues;
    // Copies, so that consume can clear the offset while the cases below still use its old value.
    const double px = mOffset.x;
    const double py = mOffset.y;
    auto consume = [this]() { mOffset = Point(); };
    switch (code) {
    case kRMoveTo:
    case kRLineTo:
    case kRRCurveTo:
    case kRCurveLine:
    case kRLineCurve:
    case kHFlex:
    case kFlex:
    case kHFlex1:
    case kFlex1:
        AddToOperand(0, px);
        AddToOperand(1, py);
        consume();
        EmitOperator(code);
        return;
    case kHMoveTo:
        consume();
        AddToOperand(0, px);
        // hmoveto can hold only a horizontal offset. With (5, 3) pending, 10 hmoveto turns into 15
        // 3 rmoveto.
        if (IsNearlyZero(py)) {
            EmitOperator(kHMoveTo);
        } else {
            mState.PushNumber(py);
            EmitOperator(kRMoveTo);
        }
        return;
    case kVMoveTo:
        consume();
        AddToOperand(0, py);
        if (IsNearlyZero(px)) {
            EmitOperator(kVMoveTo);
        } else {
            // rmoveto takes x before y, so the horizontal part has to go below the vertical
            // operand already there.
            mState.InsertOperand(px, 1);
            EmitOperator(kRMoveTo);
        }
        return;
    case kHLineTo:
    case kVLineTo: {
        consume();
        const bool horizontal = code == kHLineTo;
        const double along = horizontal ? px : py;
        const double across = horizontal ? py : px;
        // An offset along the first line just lengthens it. One across it makes that line slanted,
        // which needs rlineto for the first segment.
        if (IsNearlyZero(across)) {
            AddToOperand(0, along);
            EmitOperator(code);
            return;
        }
        // Copied before EmitWith empties the stack. The interpreter demands at least one operand
        // for these operators, so v[0] exists.
        const std::vector<double> rest(v.GetElements() + 1, v.GetElements() + n);
        const double first = v[0] + along;
        const double line[2] = {horizontal ? first : across, horizontal ? across : first};
        EmitWith(kRLineTo, line, 2);
        // The remaining lines start in the other direction. With (5, 3) pending, hlineto 10 20
        // becomes 15 3 rlineto and then 20 vlineto.
        if (!rest.empty())
            EmitWith(horizontal ? kVLineTo : kHLineTo, rest.data(), int32_t(rest.size()));
        return;
    }
    case kVVCurveTo:
    case kHHCurveTo: {
        consume();
        const bool vertical = code == kVVCurveTo;
        const double along = vertical ? py : px;
        const double across = vertical ? px : py;
        // With an odd count the bottom operand is already the movement across, so both parts can
        // be added in place. Otherwise a nonzero part across is inserted at the bottom: with (2,
        // 3) pending, vvcurveto 10 1 2 20 becomes 2 13 1 2 20.
        if (n % 2 == 1) {
            AddToOperand(0, across);
            AddToOperand(1, along);
        } else {
            AddToOperand(0, along);
            if (!IsNearlyZero(across))
                mState.InsertOperand(across, n);
        }
        EmitOperator(code);
        return;
    }
    case kHVCurveTo:
        // The first curve starts horizontally and has no operand for a vertical start, so a
        // vertical offset forces it to be rewritten as rrcurveto.
        if (IsNearlyZero(py)) {
            consume();
            AddToOperand(0, px);
            EmitOperator(code);
        } else {
            SplitCurve(true);
        }
        return;
    case kVHCurveTo:
        if (IsNearlyZero(px)) {
            consume();
            AddToOperand(0, py);
            EmitOperator(code);
        } else {
            SplitCurve(false);
        }
        return;
    case kHStem:
    case kVStem:
    case kHStemHM:
    case kVStemHM:
    case kHStem3:
    case kVStem3:
    case kHintMask:
    case kCntrMask:
    case kDotSection:
        EmitOperator(code);
        return;
    case kCallOtherSubr: {
        if (n == 0)
            return;
        const double top = v[n - 1];
        // Numbers far out of range are no othersubr this converter keeps.
        const double number = std::isfinite(top) ? std::trunc(top) : 1e9;
        if (number <= 3 || number == 12 || number == 13)
            EmitOperator(code);
        return;
    }
    case kHsbw:
    case kSbw: {
        const bool full = code == kSbw;
        // Only the first hsbw or sbw of a glyph sets the width. Those of its accent components
        // come later and must not replace it.
        if (!mWidthSet && n >= (full ? 4 : 2)) {
            mWidthSet = true;
            mWidth.x = full ? v[n - 2] : v[n - 1];
            mWidth.y = full ? v[n - 1] : 0;
        }
        if (mLevels.GetCount() > 0 && n >= (full ? 4 : 2)) {
            LevelRecord& level = mLevels[mLevels.GetCount() - 1];
            // Operands are counted from the top: hsbw has bearing and width, sbw has two of each.
            // For hsbw 50 600 the bearing is (50, 0) and the width (600, 0).
            level.sideBearing.x = full ? v[n - 4] : v[n - 2];
            level.sideBearing.y = full ? v[n - 3] : 0;
            Point target;
            target.x = mOrigin.x + level.sideBearing.x;
            target.y = mOrigin.y + level.sideBearing.y;
            MoveToPoint(target);
        }
        return;
    }
    case kSetCurrentPoint:
        if (n >= 2) {
            Point target;
            // The operands are absolute within the charstring, so an accent's origin has to be
            // added.
            target.x = mOrigin.x + v[n - 2];
            target.y = mOrigin.y + v[n - 1];
            MoveToPoint(target);
        }
        return;
    case kSeac:
        if (n >= 5 && mLevels.GetCount() > 0) {
            LevelRecord& level = mLevels[mLevels.GetCount() - 1];
            level.componentState = 1;
            // The accent's own bearing, v[n - 5], is subtracted because its hsbw will add it
            // again. With operands starting 20 120 300 and a glyph bearing of 50, the shift is 120
            // - 20 + 50 = 150, and the accent's bearing of 20 then starts it at 170.
            level.accentOffset.x = v[n - 4] - v[n - 5] + level.sideBearing.x;
            level.accentOffset.y = v[n - 3] + level.sideBearing.y;
        }
        return;
    case kEndChar:
        // This form has no accent bearing among its operands, so nothing is subtracted. endchar
        // itself is not emitted, with or without an accent.
        if (n >= 4 && mLevels.GetCount() > 0) {
            LevelRecord& level = mLevels[mLevels.GetCount() - 1];
            level.componentState = 1;
            level.accentOffset.x = v[n - 4] + level.sideBearing.x;
            level.accentOffset.y = v[n - 3] + level.sideBearing.y;
        }
        return;
    // Type 2 closes a subpath by itself at the next move or at the end, and subroutine bodies
    // arrive as nested charstrings, so none of these needs an output operator.
    case kClosePath:
    case kCallSubr:
    case kCallGSubr:
    case kReturn:
        return;
    default:
        break;
    }
    if (IsStackOrArithmetic(code))
        return;
    GLocalizedMessage message(kUnsupportedOperator);
    message.AddArgument(GString::FromStdString(std::to_string(code), GUtf8EncodingGet()));
    ReportErrorMessage(nullptr, message);
}

void GFCFFCharStringConvertor::SplitCurve(bool startHorizontal) {
    const int32_t n = mState.GetOperandCount();
    for (int32_t i = 0; i < n; ++i) {
        // An operand that stands for a failed calculation cannot be added to an offset or placed
        // in a curve.
        if (!mState.IsNumber(i)) {
            ReportError(nullptr, kCorruptCharString);
            return;
        }
    }
    // Only the forms the format allows can be cut into curves: four values per curve, plus
    // one optional last value.
    if (n < 4 || n % 4 > 1) {
        ReportError(nullptr, kCorruptCharString);
        return;
    }
    // A copy is needed because each EmitWith below clears the stack the values came from.
    std::vector<double> w(mState.operandValues.GetElements(),
                          mState.operandValues.GetElements() + n);
    mState.ClearOperands();
    double px = mOffset.x;
    double py = mOffset.y;
    mOffset = Point();
    bool horizontal = startHorizontal;
    size_t at = 0;
    while (at < w.size() && !mStop) {
        const size_t left = w.size() - at;
        const double* x = w.data() + at;
        // An odd number of curves is made even by emitting one alone. After that a pair is written
        // out and the rest goes back to the alternating form, so the loop body runs at most twice.
        if ((left / 4) % 2 == 1) {
            const double e = left == 5 ? x[4] : 0;
            if (horizontal) {
                // With (0, 5) pending, hvcurveto 10 1 2 20 becomes 10 5 1 2 0 20 rrcurveto. The
                // zero is the place of the optional last value.
                const double curve[6] = {x[0] + px, py, x[1], x[2], e, x[3]};
                EmitWith(kRRCurveTo, curve, 6);
            } else {
                const double curve[6] = {px, x[0] + py, x[1], x[2], x[3], e};
                EmitWith(kRRCurveTo, curve, 6);
            }
            at += left == 5 ? 5 : 4;
            // The offset belongs to the first curve only; the next pass must not add it again.
            px = 0;
            py = 0;
            horizontal = !horizontal;
            continue;
        }
        const double f = left == 9 ? x[8] : 0;
        if (horizontal) {
            const double first[6] = {x[0] + px, py, x[1], x[2], 0, x[3]};
            const double second[6] = {0, x[4], x[5], x[6], x[7], f};
            EmitWith(kRRCurveTo, first, 6);
            if (!mStop)
                EmitWith(kRRCurveTo, second, 6);
        } else {
            const double first[6] = {px, x[0] + py, x[1], x[2], x[3], 0};
            const double second[6] = {x[4], 0, x[5], x[6], f, x[7]};
            EmitWith(kRRCurveTo, first, 6);
            if (!mStop)
                EmitWith(kRRCurveTo, second, 6);
        }
        at += left == 9 ? 9 : 8;
        // Two curves bring the starting direction back, so the remaining values, including an
        // optional last one, still fit the operator for the current direction.
        if (at < w.size() && !mStop)
            EmitWith(horizontal ? kHVCurveTo : kVHCurveTo, w.data() + at, int32_t(w.size() - at));
        return;
    }
}
