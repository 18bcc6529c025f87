/*
 * Follows a glyph's operators through a small state machine and warns where one comes out of
 * order. The interpreter calls OnWidth before OnOperator for the operator that carried the width,
 * and OnOperator sees the operands before they are cleared. Each operator is first counted as a
 * stem or checked as a mask, then reduced to a class that selects a column of the transition
 * table. The state, the stem kind and the stem count belong to one glyph or accent component and
 * go back to their start values together.
 */
#include "fonts/formats/GFCFFCharStringChecker2.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <string>

namespace {

enum : int32_t {
    kType1Operator = 700606,
    kLateWidth = 700607,
    kInvalidAfter = 700609,
    kMultipleMoves = 700610,
    kStemHMAfterStem = 700611,
    kStemAfterStemHM = 700612,
    kMaskWithoutStemHM = 700613,
    kMaskLength = 700614,
};

constexpr uint16_t kEscape = 3072;

// Indexed by State, which starts at 1, so the empty entry only fills place 0.
const char* const kStateNames[] = {"",         "begin",    "width", "hstem",  "vstem",
                                   "cntrmask", "hintmask", "move",  "subpath"};

// Rows are the states begin to subpath, columns the classes hstem to subpath; 0 is not valid
// and -1 the repeated move.
const int32_t kTransitions[8][6] = {
    {3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8},  {0, 4, 5, 6, 7, 8},
    {0, 0, 5, 6, 7, 8}, {0, 0, 0, 6, 7, 8}, {0, 0, 0, 8, -1, 8}, {0, 0, 0, 8, 7, 8},
};

// Calls, returns, dotsection and the stack and arithmetic operators neither hint nor draw. They
// leave the state alone and must be sorted out before ClassOf, whose 0 would report them as Type 1
// operators.
bool IsIgnored(uint16_t code) {
    switch (code) {
    case 10:
    case 11:
    case 29:
        return true;
    default:
        break;
    }
    if (code < kEscape)
        return false;
    switch (code - kEscape) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 18:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
        return true;
    default:
        return false;
    }
}

// The class of an operator (3 to 8), 1 for endchar, 0 for the rest.
int32_t ClassOf(uint16_t code) {
    switch (code) {
    case 1:
    case 18:
        return 3;
    case 3:
    case 23:
        return 4;
    case 20:
        return 5;
    case 19:
        return 6;
    case 4:
    case 21:
    case 22:
        return 7;
    case 5:
    case 6:
    case 7:
    case 8:
    case 24:
    case 25:
    case 26:
    case 27:
    case 30:
    case 31:
    case kEscape + 34:
    case kEscape + 35:
    case kEscape + 36:
    case kEscape + 37:
        return 8;
    case 14:
        return 1;
    default:
        return 0;
    }
}

GString Text(const char* text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

} // namespace

GFCFFCharStringChecker2::GFCFFCharStringChecker2(const GFCFFFontSet* fontSet)
    : GFCFFCharStringChecker(fontSet), mCheckState(kBegin), mStemKind(1), mStemCount(0) {}

GFCFFCharStringChecker2::~GFCFFCharStringChecker2() = default;

void GFCFFCharStringChecker2::Restart() {
    mCheckState = kBegin;
    mStemKind = 1;
    mStemCount = 0;
}

void GFCFFCharStringChecker2::OnGlyphEnd() {
    Restart();
}

// An op of 0 leaves the operator name out of the message; withState adds the state's name as the
// last argument.
void GFCFFCharStringChecker2::Warn(int32_t code, uint16_t op, bool withState) {
    GLocalizedMessage message(code);
    if (op != 0) {
        GBuffer name;
        GetCharStringOperatorName(op, name);
        message.AddArgument(Text(std::string(name.Data(), size_t(name.Length())).c_str()));
    }
    if (withState)
        message.AddArgument(Text(kStateNames[mCheckState]));
    ReportWarningMessage(nullptr, message);
}

void GFCFFCharStringChecker2::OnWidth(double) {
    if (mCheckState == kBegin)
        mCheckState = kWidth;
    else
        Warn(kLateWidth, 0, false);
}

void GFCFFCharStringChecker2::OnOperator(uint16_t code) {
    // Two operands make one stem. A width has already been removed from the stack, so it does not
    // disturb the count.
    const int32_t stems = mState.GetOperandCount() / 2;
    switch (code) {
    case 1:
    case 3:
        mStemCount += stems;
        if (mStemKind == 2)
            Warn(kStemAfterStemHM, 0, false);
        else
            mStemKind = 0;
        break;
    case 18:
    case 23:
        mStemCount += stems;
        if (mStemKind == 0)
            Warn(kStemHMAfterStem, 0, false);
        else
            mStemKind = 2;
        break;
    case 19:
    case 20:
        if (mStemKind != 2)
            Warn(kMaskWithoutStemHM, 0, false);
        // One mask bit per stem, rounded up to whole bytes: 9 stems need (9 + 7) / 8 = 2.
        if ((int64_t(mStemCount) + 7) / 8 != mHintMask.Length())
            Warn(kMaskLength, 0, false);
        break;
    default:
        if (IsIgnored(code))
            return;
        break;
    }
    const int32_t kind = ClassOf(code);
    if (kind == 1) {
        // An endchar with accent operands is reported before its components run, so the restart
        // here lets each component begin with its own width and hints.
        Restart();
        return;
    }
    if (kind == 0) {
        Warn(kType1Operator, code, false);
        return;
    }
    // States 1 to 8 give rows 0 to 7 and classes 3 to 8 give columns 0 to 5. After hstem (row 2),
    // vstem (column 1) gives 4, the vstem state; after vstem (row 3), hstem gives 0, so it is
    // reported and the state stays.
    const int32_t next = kTransitions[mCheckState - 1][kind - 3];
    if (next == 0)
        Warn(kInvalidAfter, code, true);
    else if (next < 0)
        Warn(kMultipleMoves, 0, false);
    else
        mCheckState = next;
}
