/*
 * Interprets the text operators of a content stream and turns the strings they show into text
 * objects and, where the state asks for it, clip texts. Operands go onto the content parser's
 * stacks and each operator takes them off again. Strings shown in a row gather in one pending text
 * until Flush hands it over, which happens before the position or the graphics state changes.
 * Finding where a text ends means walking its glyphs, so that is put off: mMatrixCurrent tells
 * whether mTm is up to date, and mEndMatrixSource points to the text to walk when it is not.
 */
#include "model/native/GOSimpleTextParser.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentLexer.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextIterator.h"

#include <utility>

namespace {

// Token codes of the content lexer that the stage looks at.
constexpr int32_t kTextStringToken = 1;
constexpr int32_t kTextRealToken = 6;
constexpr int32_t kTextIntegerToken = 7;
constexpr int32_t kTextBT = 49;
constexpr int32_t kTextET = 50;
constexpr int32_t kTextTStar = 51;
constexpr int32_t kTextTd = 53;
constexpr int32_t kTextTD = 54;
constexpr int32_t kTextTj = 56;
constexpr int32_t kTextTJ = 57;
constexpr int32_t kTextTm = 59;
constexpr int32_t kTextQuote = 64;
constexpr int32_t kTextDoubleQuote = 65;

constexpr int32_t kTextNumberKind = GOContentParser::kNumberOperand;
// Strings are pushed with PushNameOperand, so the name kind marks them on the operand stack.
constexpr int32_t kTextStringKind = GOContentParser::kNameOperand;
constexpr int32_t kTextArrayStartKind = GOContentParser::kArrayStartOperand;
constexpr int32_t kTextArrayEndKind = GOContentParser::kArrayEndOperand;

// Leaves the object context of a text when the end-matrix walk ends, also by an exception.
class SimpleTextParserObjectContext {
public:
    explicit SimpleTextParserObjectContext(GOObject* object)
        : mToken(GOContextStack::PushObject(object, 0)) {}
    ~SimpleTextParserObjectContext() { GOContextStack::Pop(mToken); }
    SimpleTextParserObjectContext(const SimpleTextParserObjectContext&) = delete;
    SimpleTextParserObjectContext& operator=(const SimpleTextParserObjectContext&) = delete;

private:
    GOContextStack::Token mToken;
};

} // namespace

GOSimpleTextParser::GOSimpleTextParser(GOContentParser& parser, GOContentLexer& lexer)
    : mParser(parser), mLexer(lexer) {}

GOSimpleTextParser::~GOSimpleTextParser() = default;

// Answers true when the token was dealt with here, and false for ET and for tokens it does not
// know. Operand tokens do not flush, so strings shown by successive Tj operators join one pending
// text.
bool GOSimpleTextParser::HandleToken(int32_t token) {
    switch (token) {
    case kTextStringToken:
        mParser.PushNameOperand(mLexer.GetString().Data(), mLexer.GetString().Length());
        return true;
    case kTextRealToken:
        mParser.PushNumberOperand(mLexer.GetReal());
        return true;
    case kTextIntegerToken:
        mParser.PushNumberOperand(static_cast<double>(mLexer.GetInteger()));
        return true;
    case kTextBT:
        BeginTextObject();
        return true;
    case kTextET:
        EndTextObject();
        return false;
    case kTextTStar:
        Flush();
        NextLine();
        return true;
    case kTextTd:
        MoveOperator(false);
        return true;
    case kTextTD:
        MoveOperator(true);
        return true;
    case kTextTj:
        ShowString();
        return true;
    case kTextTJ:
        ShowArray();
        return true;
    case kTextTm:
        SetTextMatrixOperator();
        return true;
    case kTextQuote:
        QuoteOperator();
        return true;
    case kTextDoubleQuote:
        DoubleQuoteOperator();
        return true;
    default:
        // The token may stand for a change of the graphics state, and Flush reads that state, so
        // the text must be handed over while the state it was shown in still holds.
        Flush();
        return false;
    }
}

void GOSimpleTextParser::BeginTextObject() {
    // A BT inside an open block (malformed) hands over what the block showed so far.
    Flush();
    mTextObjectNumber = mParser.GetContent()->NextTextObjectNumber();
    mTm = GMatrix();
    mTlm = GMatrix();
    MatrixIsSet();
}

void GOSimpleTextParser::EndTextObject() {
    Flush();
    // Flush comes first because it may add the last clip member. The group is then taken out of
    // the field, so the next text object starts without members, and the end-matrix pointer is
    // cleared because it may point to a clip text that the group holds.
    GSharedObject<GOTextClippingGroup> group = std::move(mClipGroup);
    mClipGroup = nullptr;
    mEndMatrixSource = nullptr;
    if (group.IsNull() || group->GetMemberCount() == 0)
        return;
    // A single clip text is added by itself; two or more go in together as a group, so that they
    // act as one clip.
    if (group->GetMemberCount() == 1)
        mParser.AddClip(group->GetMember(0));
    else
        mParser.AddClip(group.Get());
}

// Called when an operator has set the position outright. The end of the earlier text no longer
// matters, so its walk is dropped along with any displacement left over from a TJ.
void GOSimpleTextParser::MatrixIsSet() {
    mMatrixCurrent = true;
    mEndMatrixSource = nullptr;
    mPendingDisplacement = 0.0;
}

void GOSimpleTextParser::MoveLine(double tx, double ty) {
    // The offset is measured in the space of the line matrix and starts from the beginning of the
    // line, not from the end of the shown text. With a line matrix of scale 2 at (100, 700), a
    // move by (10, -5) leads to (120, 690).
    mTlm.PreConcat(GMatrix(1, 0, 0, 1, tx, ty));
    mTm = mTlm;
    MatrixIsSet();
}

void GOSimpleTextParser::NextLine() {
    MoveLine(0.0, -mParser.CurrentState().GetLeading());
}

void GOSimpleTextParser::MoveOperator(bool setLeading) {
    mParser.RequireOperands(2, 0);
    Flush();
    // Operands come off last first, so ty is read before tx.
    const double ty = PopNumber();
    const double tx = PopNumber();
    // For 0 -14 TD the leading becomes 14, and a later T* moves down by 14 again.
    if (setLeading)
        mParser.CurrentState().SetLeading(-ty);
    MoveLine(tx, ty);
}

void GOSimpleTextParser::SetTextMatrixOperator() {
    mParser.RequireOperands(6, 0);
    Flush();
    const double f = PopNumber();
    const double e = PopNumber();
    const double d = PopNumber();
    const double c = PopNumber();
    const double b = PopNumber();
    const double a = PopNumber();
    // Tm replaces both matrices and does not build on the earlier ones; the six numbers above were
    // popped in reverse, f to a.
    mTlm = GMatrix(a, b, c, d, e, f);
    mTm = mTlm;
    MatrixIsSet();
}

void GOSimpleTextParser::QuoteOperator() {
    Flush();
    NextLine();
    ShowString();
}

void GOSimpleTextParser::DoubleQuoteOperator() {
    mParser.RequireOperands(2, 1);
    // The pending text must be handed over before the spacings change, or it would take on the new
    // ones.
    Flush();
    GBuffer text = PopName();
    const double ac = PopNumber();
    const double aw = PopNumber();
    GOGraphicsState& state = mParser.CurrentState();
    state.SetCharSpacing(ac);
    state.SetWordSpacing(aw);
    // The string was popped to reach the operator's spacings in order and goes back on the stack,
    // where ShowString expects it.
    mParser.PushNameOperand(text.Data(), text.Length());
    NextLine();
    ShowString();
}

bool GOSimpleTextParser::HasFont() const {
    return mParser.CurrentState().GetTextFont() != nullptr;
}

// What follows such a text is read as usual; the text position stays where it was, since the
// skipped text has no widths to move it by.
void GOSimpleTextParser::SkipTextWithoutFont() {
    mParser.GetContent()->AddIssue(GOContentParser::kIssueTextWithoutFont);
}

GOText& GOSimpleTextParser::PendingText() {
    if (!mPendingText)
        mPendingText = std::make_unique<GOText>();
    return *mPendingText;
}

// Gives the pending text its starting matrix. If the position is out of date, the text shown
// before is walked to its end first. That text is held by raw pointer and must still exist here.
void GOSimpleTextParser::MakeCurrent() {
    if (!mMatrixCurrent && mEndMatrixSource != nullptr) {
        mTm = EndMatrixOf(*mEndMatrixSource);
        mMatrixCurrent = true;
        mEndMatrixSource = nullptr;
    }
    GOText& text = PendingText();
    text.SetTextMatrix(mTm);
    mEndMatrixSource = &text;
}

void GOSimpleTextParser::StoreEntry(const GBuffer& codes) {
    GOText& text = PendingText();
    // The matrix is set once, at the first segment; later segments continue from where the text
    // has got to.
    if (text.GetSegmentCount() == 0)
        MakeCurrent();
    if (mPendingDisplacement != 0.0) {
        // The displacement moved the text in the size it was shown in; the next string may be
        // shown in another.
        const double unit = DisplacementUnit();
        // Keeps the distance the same when the unit changes: -300 recorded at unit 10 becomes -150
        // at unit 20. A zero unit would divide by zero, so the amount is then left as it is.
        if (unit != 0.0 && unit != mPendingUnit)
            mPendingDisplacement *= mPendingUnit / unit;
        text.AdvanceEnd(mPendingDisplacement);
        mPendingDisplacement = 0.0;
    }
    text.AppendSegment(codes, mTm);
}

double GOSimpleTextParser::DisplacementUnit() const {
    const GOGraphicsState& state = mParser.CurrentState();
    GOFontResource* font = state.GetTextFont();
    const bool vertical = font != nullptr && font->IsVertical();
    // Horizontal scaling affects movement along x only, so vertical writing uses the font size
    // alone.
    return vertical ? state.GetFontSize() : state.GetFontSize() * state.GetHorizontalScaling();
}

void GOSimpleTextParser::AddPendingDisplacement(double amount) {
    const double unit = DisplacementUnit();
    // An amount still waiting from an earlier size is converted to the present unit before the
    // sum, so that mPendingUnit holds for the whole of it.
    if (mPendingDisplacement != 0.0 && unit != 0.0 && unit != mPendingUnit)
        mPendingDisplacement *= mPendingUnit / unit;
    mPendingDisplacement += amount;
    mPendingUnit = unit;
}

void GOSimpleTextParser::RecordTextUsage() {
    const GOGraphicsState& state = mParser.CurrentState();
    const GOLineState& line = *state.GetLineState();
    mParser.RecordUsage(
        GOGraphicsState::UsedPartsOfText(line.IsTextFilled(), line.IsTextStroked()));
}

void GOSimpleTextParser::ShowString() {
    mParser.RequireOperands(0, 1);
    // Popped before the font is checked, so a skipped text leaves no operand behind for the next
    // operator.
    const GBuffer codes = PopName();
    if (!HasFont()) {
        SkipTextWithoutFont();
        return;
    }
    StoreEntry(codes);
    RecordTextUsage();
}

void GOSimpleTextParser::ShowArray() {
    // The parser reads the array, its closing bracket included, before the stage sees TJ: the
    // text pending before the array is handed over here, so a TJ never joins it. A lone string
    // instead of an array is read as an array of that string.
    Flush();
    // Remembered now because the pops below change the top of the stack, and the choice is needed
    // again afterwards.
    const int32_t top = mParser.TopOperandKind();
    GBuffer lone;
    if (top == kTextArrayEndKind) {
        PopArrayElements();
    } else if (top == kTextStringKind) {
        mParser.RequireOperands(0, 1);
        lone = PopName();
    }
    if (!HasFont()) {
        SkipTextWithoutFont();
        return;
    }
    PendingText();
    if (top == kTextArrayEndKind) {
        // The elements came off the stacks last first; they are shown in array order.
        int32_t number = mArrayNumbers.GetCount();
        int32_t string = mArrayStrings.GetCount();
        // For [(A) -120 (B)] the strings were stored as B, A and the number as -120; walking the
        // kinds backwards shows A, moves by -120 and shows B. A number at the end of the array
        // stays pending and moves the next string shown.
        for (int32_t i = mArrayKinds.GetCount() - 1; i >= 0; --i) {
            if (mArrayKinds[i] == kTextNumberKind)
                AddPendingDisplacement(mArrayNumbers[--number]);
            else
                StoreEntry(mArrayStrings[--string]);
        }
    } else if (top == kTextStringKind) {
        StoreEntry(lone);
    }
    // An array without strings still yields a text, which needs its matrix although no segment set
    // it.
    if (mPendingText->GetSegmentCount() == 0)
        MakeCurrent();
    RecordTextUsage();
}

// Takes the array off the stacks from its closing to its opening bracket. Numbers and strings go
// into separate tables, and mArrayKinds records how they alternate.
void GOSimpleTextParser::PopArrayElements() {
    mParser.DropOperandKind();
    mArrayKinds.RemoveAll();
    mArrayNumbers.RemoveAll();
    mArrayStrings.RemoveAll();
    for (;;) {
        const int32_t kind = mParser.TopOperandKind();
        if (kind == kTextNumberKind && mParser.GetNumberCount() > 0) {
            mArrayNumbers.Append(PopNumber());
        } else if (kind == kTextStringKind && mParser.GetNameCount() > 0) {
            mArrayStrings.Append(PopName());
        } else if (kind == GOContentParser::kObjectOperand) {
            // A dictionary among the strings and numbers shows nothing: skipped with a warning.
            mParser.DropOperandKind();
            mParser.GetContent()->AddIssue(GOContentParser::kIssueSkippedArrayElement);
            // Skips the append below, so that each recorded kind has a matching number or string.
            continue;
        } else {
            break;
        }
        mArrayKinds.Append(kind);
    }
    // The loop also ends at an operand that is no array element; that one stays on the stack, and
    // only a real opening bracket is dropped.
    if (mParser.TopOperandKind() == kTextArrayStartKind)
        mParser.DropOperandKind();
}

double GOSimpleTextParser::PopNumber() {
    const double value = mParser.TopNumbers(1)[0];
    mParser.DropNumbers(1);
    return value;
}

GBuffer GOSimpleTextParser::PopName() {
    GBuffer name = mParser.TopName();
    mParser.DropNames(1);
    return name;
}

GMatrix GOSimpleTextParser::EndMatrixOf(const GOTextBase& text) {
    GOTextBase& walked = const_cast<GOTextBase&>(text);
    const SimpleTextParserObjectContext context(walked.GetObject());
    GOTextIterator it = text.CreateTextIterator();
    // The loop needs no body: the last call to Next, which answers false, has already moved the
    // matrix past the final glyph.
    while (it.Next()) {
    }
    return it.GetTextMatrix();
}

// Hands the pending text over as a clip member, a page object or both, and notes how to find the
// position behind it. A pending displacement is kept, for the next string shown.
void GOSimpleTextParser::Flush() {
    if (!mPendingText)
        return;
    std::unique_ptr<GOText> text = std::move(mPendingText);
    const GOGraphicsState& state = mParser.CurrentState();
    const bool processOnce = mParser.IsProcessOnce();
    GOClipText* clip = nullptr;
    if (state.GetTextClip()) {
        // The clip text is copied from the text while it holds the plain state, before the pattern
        // states are applied for painting.
        text->SetFromGraphicsState(state);
        GSharedObject<GOClipText> clipText(new GOClipText(*text));
        clipText->SetMatrixState(state.GetMatrixState());
        mParser.SetMarkedContentStateOf(*clipText);
        if (mClipGroup.IsNull())
            mClipGroup = GSharedObject<GOTextClippingGroup>(new GOTextClippingGroup);
        mClipGroup->AddMember(clipText.Get(), false);
        clip = clipText.Get();
    }
    const GOLineState& line = *state.GetLineState();
    // Text that only clips is not appended as an object. Text that neither paints nor clips still
    // is, so invisible text stays in the content.
    if (!state.GetTextClip() || line.IsTextFilled() || line.IsTextStroked()) {
        // Pattern states go into a copy, so the parser's current state is unchanged for what
        // follows.
        GOGraphicsState copy(state);
        mParser.ApplyPatternStates(copy, 2);
        text->SetFromGraphicsState(copy);
        // In process-once mode the walk is made at once, before the parser takes the text over.
        // Otherwise just the pointer is kept, which the move into AppendObject does not change.
        if (processOnce) {
            mTm = EndMatrixOf(*text);
            mMatrixCurrent = true;
            mEndMatrixSource = nullptr;
        } else {
            mMatrixCurrent = false;
            mEndMatrixSource = text.get();
        }
        text->SetTextObjectNumber(mTextObjectNumber);
        mParser.AppendObject(std::move(text));
        return;
    }
    // This point is reached only when the state clips, so clip has been set; mClipGroup keeps it
    // alive until the text object ends.
    if (processOnce) {
        mTm = EndMatrixOf(*clip);
        mMatrixCurrent = true;
        mEndMatrixSource = nullptr;
    } else {
        mMatrixCurrent = false;
        mEndMatrixSource = clip;
    }
}
