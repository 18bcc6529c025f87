// Text output of the content generator: texts grouped into their text objects again, the
// operators of one text, clip texts and text clipping groups.
#include "model/content/GOContentGenerator.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/text/GNumberFormat.h"
#include "model/GOException.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/native/GOGlyphRun.h"

#include <algorithm>
#include <cmath>

namespace {

// A glyph adjustment this close to zero continues the string before it.
constexpr double kTextAdjustmentTolerance = 1e-4;

bool TextAdjustmentIsZero(double adjustment) {
    return IsNearlyEqual(adjustment, 0.0, kTextAdjustmentTolerance,
                         GComparisonTolerance::GetRelative());
}

// How many leading levels the two lists share as the same level records.
int32_t TextCommonLevelCount(const GOMarkedContentLevels& a, const GOMarkedContentLevels& b,
                             int32_t limit) {
    // Records are compared by address, so two levels with equal contents in separate records count
    // as different. Levels A B C against A B D with limit 3 give 2.
    int32_t n = 0;
    while (n < limit && n < a.GetCount() && n < b.GetCount() && a[n].Get() == b[n].Get())
        ++n;
    return n;
}

// A null state reads as a state without levels. The static empty list lets the function answer a
// reference in that case too, and one that outlives the call.
const GOMarkedContentLevels& TextLevelsOf(const GSharedObject<GOMarkedContentState>& state) {
    static const GOMarkedContentLevels kNoLevels;
    return state.IsNull() ? kNoLevels : state->GetLevels();
}

// The marked content common to the objects: the first one's levels, cut after each following
// object to the leading levels they share. The first object's own state when nothing is cut.
template <typename Each>
GSharedObject<GOMarkedContentState> TextCommonMarkedContent(int32_t count, Each stateAt) {
    if (count <= 0)
        return GSharedObject<GOMarkedContentState>(new GOMarkedContentState);
    const GSharedObject<GOMarkedContentState> first = stateAt(0);
    // This reference points into the first object's state, so the local share in first has to stay
    // alive until the kept levels are copied.
    const GOMarkedContentLevels& levels = TextLevelsOf(first);
    int32_t common = levels.GetCount();
    // The shared count can only shrink, and the loop stops at 0. With the levels A B C, then A B,
    // then A D it goes from 3 to 2 to 1, and a state with A alone results.
    for (int32_t i = 1; i < count && common > 0; ++i) {
        const GSharedObject<GOMarkedContentState> other = stateAt(i);
        if (other.Get() != first.Get())
            common = TextCommonLevelCount(levels, TextLevelsOf(other), common);
    }
    // A null first state has zero levels and so nothing to cut; the null test sends it on to a new
    // empty state, so the caller gets an object in that case as well.
    if (!first.IsNull() && common == levels.GetCount())
        return first;
    GOMarkedContentLevels kept;
    for (int32_t i = 0; i < common; ++i)
        kept.Append(levels[i]);
    return GSharedObject<GOMarkedContentState>(new GOMarkedContentState(kept));
}

} // namespace

// --- Collecting texts

void GOContentGenerator::VisitText(GOText* text) {
    RequireContent();
    if (text == nullptr)
        return;
    const int32_t number = text->GetTextObjectNumber();
    // Number 0 marks a text that belongs to no text object, so two such texts in a row are not
    // joined. A text that is joined is only stored here; its operators are written when the
    // pending texts are flushed.
    if (number != 0 && number == mTextObjectNumber) {
        mPendingTexts.push_back({text, nullptr});
        return;
    }
    // Texts still waiting come earlier in the content, so they have to be written before this one
    // starts a new run or is written directly.
    FlushPendingTexts();
    if (number != 0) {
        mPendingTexts.push_back({text, nullptr});
    } else {
        GOGraphicsState state(*GOGraphicsState::Default());
        text->FillGraphicsState(state);
        PrepareElement(*text, state);
        WriteRenderingIntent(state);
        WriteTextColors(state);
        WriteFlatness(state);
        Out("BT\n");
        WriteTextInBlock(*text, state);
        Out("ET\n");
        FlushIfLarge();
    }
    // A lone text stores its 0 here, which ends the run before it: a later text that carries the
    // old number again starts a new text object.
    mTextObjectNumber = number;
}

void GOContentGenerator::FlushPendingTexts() {
    if (mPendingTexts.empty())
        return;
    // One pass may stop early where a text needs a state that cannot be set between BT and ET. The
    // first text of a pass is written without that check, so the list gets shorter with each pass
    // and the loop ends.
    while (!mPendingTexts.empty()) {
        WriteTextBlock();
        if (!mPendingTexts.empty() && mPendingTexts.front().mText == nullptr) {
            // Only the marks behind the last text are left.
            for (const PendingObject& pending : mPendingTexts)
                if (pending.mMark != nullptr)
                    WriteMark(*pending.mMark);
            mPendingTexts.clear();
        }
    }
    FlushIfLarge();
}

void GOContentGenerator::WriteTextColors(const GOGraphicsState& state) {
    const GOLineState& line = *state.GetLineState();
    // A colour that the text's rendering does not use is left alone, so the current colour may
    // differ from the text's own without harm. Line width and the like matter only for stroked
    // glyphs.
    if (line.IsTextFilled())
        WriteFillColor(state, false);
    if (line.IsTextStroked()) {
        WriteStrokeColor(state, false);
        WriteLineState(state, false);
    }
}

// --- One text object

bool GOContentGenerator::EndsTextBlock(const GOGraphicsState& state) const {
    const GOGraphicsState& current = GetCurrentState();
    // Changing a clip takes q, Q or path operators, and PDF allows none of these between BT and
    // ET.
    if (state.GetClipState() != current.GetClipState() ||
        state.GetTextClip() != current.GetTextClip())
        return true;
    // A soft mask is set under its own matrix, which needs a "cm": not inside a text object.
    GOSoftMaskDict* mask = state.GetSoftMask();
    if (mask != current.GetSoftMask())
        return true;
    // Without a mask on either side the mask matrix has no effect, so it is compared only when
    // both states share the same mask.
    return mask != nullptr && !state.GetSoftMaskMatrix().IsNearlyEqual(current.GetSoftMaskMatrix());
}

// Writes one text object from the front of mPendingTexts, which must be a text, and removes what
// it wrote. Whatever is set by operators barred from a text object is settled before BT; the rest
// is brought up to date text by text.
void GOContentGenerator::WriteTextBlock() {
    GOText& first = *mPendingTexts.front().mText;
    GOGraphicsState firstState(*GOGraphicsState::Default());
    first.FillGraphicsState(firstState);

    UnwindForElement(firstState);
    ClipForElement(firstState);
    for (; mCompatibilityDepth > first.GetCompatibilityLevel(); --mCompatibilityDepth)
        OutSectionOperator("EX\n");

    // The run ends with the last text: marks behind it are written after the text object.
    size_t runEnd = 0;
    // For text, mark, text, mark this gives 3, and the last mark stays in the list for
    // FlushPendingTexts.
    for (size_t i = 0; i < mPendingTexts.size(); ++i)
        if (mPendingTexts[i].mText != nullptr)
            runEnd = i + 1;
    const GSharedObject<GOMarkedContentState> block =
        TextCommonMarkedContent(static_cast<int32_t>(runEnd), [this](int32_t i) {
            const PendingObject& pending = mPendingTexts[static_cast<size_t>(i)];
            return pending.mText != nullptr ? pending.mText->GetMarkedContentState()
                                            : pending.mMark->GetMarkedContentState();
        });
    // Marked content has to be balanced inside a text object, so the levels shared by the run are
    // opened before BT. Deeper levels of single texts open and close between BT and ET.
    EnterBlockMarkedContent(block);

    WriteExtGState(firstState, kCompare, kCompare);
    // The matrix of the first text serves the whole block, since "cm" is not allowed after BT.
    // Later texts under another matrix have the difference worked into their text matrix.
    WriteMatrix(firstState.GetMatrix());
    WriteRenderingIntent(firstState);
    WriteTextColors(firstState);
    WriteFlatness(firstState);

    const bool wasInTextObject = mInTextObject;
    mInTextObject = true;
    // Counting starts anew at BT, so that the loop before ET closes just the sections opened
    // inside this text object and leaves outer ones open.
    mSectionsInTextObject = 0;
    Out("BT\n");

    size_t taken = 0;
    // On a break, taken is the index of the text that did not fit. That text stays in the list and
    // becomes the first one of the next block, where its clip or mask can be set before BT.
    for (; taken < runEnd; ++taken) {
        const PendingObject& pending = mPendingTexts[taken];
        if (pending.mMark != nullptr) {
            WriteMark(*pending.mMark);
            continue;
        }
        GOText& text = *pending.mText;
        GOGraphicsState state(*GOGraphicsState::Default());
        text.FillGraphicsState(state);
        // The first text is always written: its clip was put in force for it above.
        if (taken != 0 && EndsTextBlock(state))
            break;
        SyncElementSections(text);
        WriteExtGState(state, kCompare, kCompare);
        WriteRenderingIntent(state);
        WriteTextInBlock(text, state);
    }
    mPendingTexts.erase(mPendingTexts.begin(), mPendingTexts.begin() + static_cast<long>(taken));

    for (; mSectionsInTextObject > 0; --mSectionsInTextObject) {
        OutSectionOperator("EX\n");
        --mCompatibilityDepth;
    }
    // Going back to the level in force at BT closes the marked content opened inside, which must
    // not reach past ET.
    SyncMarkedContent(mBlockMarkedContent);
    Out("ET\n");
    mInTextObject = wasInTextObject;
}

void GOContentGenerator::EnterBlockMarkedContent(const GSharedObject<GOMarkedContentState>& block) {
    SyncMarkedContent(block);
    // What is remembered is mMarkedContent as the sync left it, not the argument; this is the
    // level that LeaveToBlockMarkedContent goes back to.
    mBlockMarkedContent = mMarkedContent;
}

void GOContentGenerator::LeaveToBlockMarkedContent() {
    if (!mBlockMarkedContent.IsNull())
        SyncMarkedContent(mBlockMarkedContent);
}

GMatrix GOContentGenerator::TextMatrixUnderCurrent(const GOTextBase& text,
                                                   const GMatrix& elementMatrix) const {
    const GMatrix& current = GetCurrentState().GetMatrix();
    if (current.IsNearlyEqual(elementMatrix))
        return text.GetTextMatrix();
    // The result is text matrix times element matrix times inverse of the current matrix, so that
    // the current matrix cancels out when applied. With a current scale of 2, an element scale of
    // 6 and a text scale of 1, the text matrix becomes 3, and 3 times 2 is 6 again.
    GMatrix inverse;
    current.Inverted(inverse);
    GMatrix matrix = text.GetTextMatrix();
    matrix.Concat(elementMatrix);
    matrix.Concat(inverse);
    return matrix;
}

void GOContentGenerator::WriteTextInBlock(GOText& text, const GOGraphicsState& state) {
    WriteTextColors(state);
    WriteFlatness(state);
    WriteTextRenderingMode(state);
    if (state.GetMatrixState() == GetCurrentState().GetMatrixState())
        WriteTextRunAt(text, text.GetTextMatrix());
    else
        WriteTextRunAt(text, TextMatrixUnderCurrent(text, state.GetMatrix()));
}

// --- The operators of one text

void GOContentGenerator::WriteFont(const GOGraphicsState& state, Mode mode) {
    // Tf sets font and size together, so both bits are treated as one unit and a change of either
    // writes both.
    constexpr uint32_t kFontBits =
        GOGraphicsStateParameters::Font | GOGraphicsStateParameters::FontSize;
    TakeOverInherited(state, kFontBits);
    GOFontResource* font = state.GetTextFont();
    // Forcing has an effect once per level: when this level has already set both bits, the plain
    // comparison decides.
    const bool forced = mode == kForced && (mLevels.back().mSetMask & kFontBits) != kFontBits;
    if (forced || font != Top().GetTextFont() || state.GetFontSize() != Top().GetFontSize()) {
        // A text cannot be shown without a font.
        if (font == nullptr)
            throw GOSimpleException(kCouldNotGenerate);
        OutResourceName(font);
        Out(" ");
        OutNumber(state.GetFontSize());
        Out("Tf\n");
        Top().SetTextFont(font);
        Top().SetFontSize(state.GetFontSize());
        mLevels.back().mSetMask |= kFontBits;
    } else if ((mLevels.back().mSetMask & kFontBits) == 0) {
        // Nothing was written and this level has not set the font itself, so the text relies on
        // the inherited one, and that is recorded.
        mUsedInherited |= kFontBits;
    }
}

void GOContentGenerator::WriteTextRun(GOTextBase& text) {
    WriteTextRunAt(text, text.GetTextMatrix());
}

void GOContentGenerator::WriteTextRunAt(GOTextBase& text, const GMatrix& m) {
    // The copy takes just the text state from the text. Comparing it with the real current state
    // then writes changed text parameters and leaves everything else as it is.
    GOGraphicsState state(GetCurrentState());
    state.SetTextState(text.GetTextState());
    WriteTextState(state, false);
    WriteFont(state, kCompare);

    // Tm replaces the text matrix instead of adding to it, so the position does not depend on the
    // text shown before.
    OutMatrixNumber(m.mA);
    OutMatrixNumber(m.mB);
    OutMatrixNumber(m.mC);
    OutMatrixNumber(m.mD);
    OutMatrixNumber(m.mE);
    OutMatrixNumber(m.mF);
    Out("Tm\n[");

    const GOGlyphRun& run = text.GetGlyphRun();
    // Codes gather in mGlyphRun until an adjustment splits them; runAdjustment is the number that
    // goes before the gathered string. A at 0, B at 0 and C at -120 give the array AB, -120, C.
    mGlyphRun.SetLength(0);
    bool runHasCodes = false;
    double runAdjustment = 0.0;
    // The adjustment before an entry without codes moves the next glyph.
    double carried = 0.0;
    for (int32_t i = 0; i < run.GetEntryCount(); ++i) {
        const double adjustment = carried + run.GetPosition(i);
        const GBuffer* codes = run.FindEntry(i);
        if (codes == nullptr || codes->Length() == 0) {
            // An empty entry at -50 followed by codes at -30 puts -80 before those codes. What is
            // still carried after the last entry is dropped, as no glyph follows it.
            carried = adjustment;
            continue;
        }
        carried = 0.0;
        if (TextAdjustmentIsZero(adjustment)) {
            mGlyphRun += *codes;
        } else if (runHasCodes) {
            WriteGlyphString(runAdjustment);
            mGlyphRun.SetLength(0);
            mGlyphRun += *codes;
            runAdjustment = adjustment;
        } else {
            mGlyphRun += *codes;
            // These are the first codes of the run, so the adjustment leads the array and there is
            // no earlier string to write.
            runAdjustment += adjustment;
        }
        runHasCodes = true;
    }
    if (runHasCodes)
        WriteGlyphString(runAdjustment);
    Out("] TJ\n");
}

void GOContentGenerator::WriteGlyphString(double adjustment) {
    // The number needs no space after it, since the opening delimiter of the string ends it.
    if (std::fabs(adjustment) > kTextAdjustmentTolerance) {
        FormatPDFNumber(adjustment, mNumber, false);
        mOutput += mNumber;
    }
    OutString(mGlyphRun);
}

// --- Clip texts and text clipping groups

void GOContentGenerator::VisitClipText(GOClipText* clipText) {
    RequireContent();
    if (clipText == nullptr || mSkipClipTexts)
        return;
    // A clip that already holds this text is in force, so it is not written a second time.
    GOClippingObject* current = Top().GetClipState();
    if (current != nullptr && current->Contains(clipText))
        return;
    SyncElementSections(*clipText);
    // Inside a group the level and BT come from EnterTextClippingGroup; a lone clip text provides
    // its own. The saved level is not closed here, so that what follows is drawn under the clip.
    const bool inGroup = mTextClippingDepth > 0;
    if (!inGroup)
        SaveLevel();
    GOGraphicsState state(*GOGraphicsState::Default());
    clipText->FillGraphicsState(state);
    GMatrix textMatrix = clipText->GetTextMatrix();
    if (inGroup) {
        if (state.GetMatrixState() != Top().GetMatrixState())
            textMatrix = TextMatrixUnderCurrent(*clipText, state.GetMatrix());
    } else {
        WriteMatrix(state.GetMatrix());
        Out("BT\n");
    }
    // Mode 7 adds the glyph outlines to the clipping path without painting them.
    if (Top().GetTextRenderMode() != 7) {
        Out("7 Tr\n");
        Top().SetTextRenderMode(7);
    }
    WriteTextRunAt(*clipText, textMatrix);
    if (!inGroup) {
        Out("ET\n");
        // The clip takes effect at ET, so it is recorded after it. Members of a group are not
        // recorded singly: LeaveTextClippingGroup adds the group as a whole.
        Top().AddClip(clipText);
    }
}

void GOContentGenerator::EnterTextClippingGroup(GOTextClippingGroup* group) {
    RequireContent();
    if (group == nullptr)
        return;
    GOClippingObject* current = Top().GetClipState();
    if (current != nullptr && current->Contains(group)) {
        // The members are skipped until the group is left. The depth is not raised on this path,
        // and LeaveTextClippingGroup makes the same test before lowering it.
        mSkipClipTexts = true;
        return;
    }
    if (mTextClippingDepth <= 0)
        SaveLevel();
    const int32_t count = group->GetMemberCount();
    if (count > 0) {
        // A null member counts as having no marked content, which cuts the shared levels to none.
        EnterBlockMarkedContent(TextCommonMarkedContent(count, [group](int32_t i) {
            const GOClippingObject* member = group->GetMember(i);
            return member != nullptr ? member->GetMarkedContentState()
                                     : GSharedObject<GOMarkedContentState>();
        }));
        if (mTextClippingDepth <= 0)
            Out("BT\n");
    }
    ++mTextClippingDepth;
}

void GOContentGenerator::LeaveTextClippingGroup(GOTextClippingGroup* group) {
    // Cleared ahead of the early returns, so that skipping cannot outlast the group.
    mSkipClipTexts = false;
    if (group == nullptr || mStates.empty())
        return;
    GOClippingObject* current = Top().GetClipState();
    if (current != nullptr && current->Contains(group))
        return;
    --mTextClippingDepth;
    // Same condition as on entering: a group without members wrote no BT and gets no ET.
    if (group->GetMemberCount() > 0) {
        LeaveToBlockMarkedContent();
        if (mTextClippingDepth == 0)
            Out("ET\n");
    }
    // Nested groups share one text object, whose clip takes effect at the outermost ET, so the
    // outermost group alone is added.
    if (mTextClippingDepth <= 0) {
        mTextClippingDepth = 0;
        Top().AddClip(group);
    }
}
