/*
 * Holds the stroke parameters and paint choices of a graphics state, with text and path painting
 * packed as independent bits in one flags byte. The setters change their own bits and leave the
 * rest, and the queries read the same byte back. The dash table exists only while a non-empty
 * pattern is set, and copies get a table of their own.
 */
#include "model/content/GOLineState.h"

GOLineState::GOLineState()
    : mLineWidth(1.0), mLineCap(0), mLineJoin(0), mDashPhase(0.0), mMiterLimit(10.0),
      mFlatness(1.0), mStrokeAdjustment(kStrokeAdjustmentUnset), mPaintFlags(kTextFilled) {}

// The reference-count base is built afresh, not copied, because the holders of the source do not
// hold the copy.
GOLineState::GOLineState(const GOLineState& other)
    : GRefCount(), mLineWidth(other.mLineWidth), mLineCap(other.mLineCap),
      mLineJoin(other.mLineJoin),
      mDashArray(other.mDashArray ? std::make_unique<GTable<double>>(*other.mDashArray) : nullptr),
      mDashPhase(other.mDashPhase), mMiterLimit(other.mMiterLimit), mFlatness(other.mFlatness),
      mStrokeAdjustment(other.mStrokeAdjustment), mPaintFlags(other.mPaintFlags) {}

GOLineState::~GOLineState() = default;

GSharedObject<GOLineState> GOLineState::Clone() const {
    return GSharedObject<GOLineState>(new GOLineState(*this));
}

bool GOLineState::IsTextStroked() const {
    return (mPaintFlags & kTextStroked) != 0;
}

bool GOLineState::IsTextFilled() const {
    return (mPaintFlags & kTextFilled) != 0;
}

bool GOLineState::IsStroked() const {
    return (mPaintFlags & kStroked) != 0;
}

bool GOLineState::IsFilled() const {
    return (mPaintFlags & (kFilledEvenOdd | kFilledNonZero)) != 0;
}

// Even-odd is tested first and would win if both bits were set; SetFillMode never leaves both on.
int32_t GOLineState::GetFillMode() const {
    if (mPaintFlags & kFilledEvenOdd)
        return kEvenOdd;
    if (mPaintFlags & kFilledNonZero)
        return kNonZero;
    return kNotFilled;
}

void GOLineState::SetTextStroked(bool stroked) {
    if (stroked)
        mPaintFlags |= kTextStroked;
    else
        mPaintFlags &= uint8_t(~kTextStroked);
}

// Modes 1 and 2 set the same bit, so which one was given cannot be read back; values outside 0 to
// 2 change nothing.
void GOLineState::SetTextFilled(int32_t mode) {
    if (mode == 0)
        mPaintFlags &= uint8_t(~kTextFilled);
    else if (mode == 1 || mode == 2)
        mPaintFlags |= kTextFilled;
}

void GOLineState::SetStroked(bool stroked) {
    if (stroked)
        mPaintFlags |= kStroked;
    else
        mPaintFlags &= uint8_t(~kStroked);
}

void GOLineState::SetFillMode(int32_t mode) {
    // Both fill bits go first: otherwise changing from even-odd to non-zero would still read as
    // even-odd.
    const uint8_t others = mPaintFlags & uint8_t(~(kFilledEvenOdd | kFilledNonZero));
    switch (mode) {
    case kNotFilled:
        mPaintFlags = others;
        break;
    case kEvenOdd:
        mPaintFlags = others | kFilledEvenOdd;
        break;
    case kNonZero:
        mPaintFlags = others | kFilledNonZero;
        break;
    default:
        break;
    }
}

void GOLineState::SetDashPattern(const GTable<double>& dashes, double phase) {
    if (dashes.GetCount() == 0)
        mDashArray.reset();
    else if (mDashArray)
        *mDashArray = dashes;
    else
        mDashArray = std::make_unique<GTable<double>>(dashes);
    // The phase is stored even when an empty pattern has just dropped the table.
    mDashPhase = phase;
}
