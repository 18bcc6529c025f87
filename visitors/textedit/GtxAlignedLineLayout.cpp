/*
 * Sets up and respaces a line of text that is held by one fixed point. Setup sorts the glyphs
 * first, because the anchor is worked out from the list in its final order, and then prepares the
 * glyphs and the frame. Both spacing setters update the stored spacing and leave the moving of
 * glyphs to the derived class's Layout.
 */
#include "visitors/textedit/GtxAlignedLineLayout.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGlyphSortContext.h"
#include "visitors/textedit/GtxSpacingOfKind.h"

void GtxAlignedLineLayout::Setup(GtxEditText& text, bool, GtxGlyphSortContext& context,
                                 const GQuad*) {
    context.SetLayout(this);
    context.SortGlyphs();
    GtxEditTextGlyphBase* start = text.GetGlyph(0);
    // With two glyphs or fewer nothing lies between the start and end glyphs, so the start glyph
    // supplies the anchor instead of ComputeAnchor.
    if (text.GetGlyphCount() <= 2) {
        GPointBase<double> end;
        start->GetPosition(mAnchor, end);
    } else {
        mAnchor = ComputeAnchor(text);
        start->SetPosition(mAnchor, mAnchor);
    }
    PrepareGlyphs(text, true);
    UpdateFrame(text);
}

void GtxAlignedLineLayout::SetCharacterSpacing(GtxEditText& text, double amount,
                                               GtxReflowRecord& record) {
    GtxSpacingOfKind::Apply(text, amount, GtxEditTextGlyphBase::kVisibleMask, mAngle,
                            mCharacterSpacing);
    Layout(text, record);
}

void GtxAlignedLineLayout::SetWordSpacing(GtxEditText& text, double amount,
                                          GtxReflowRecord& record) {
    GtxSpacingOfKind::Apply(text, amount, GtxEditTextGlyphBase::kSpaceLikeMask, mAngle,
                            mWordSpacing);
    Layout(text, record);
}
