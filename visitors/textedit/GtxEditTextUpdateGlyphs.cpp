/*
 * Measures an editable text's glyphs again during a walk over a page and deletes those whose
 * objects the walk did not meet. VisitPage lists the objects the glyphs expect, each text visited
 * strikes its object off and refreshes its glyph, and LeavePage removes what is left over. The
 * steps depend on that order, and the expected set belongs to one visitor instance, while report
 * and gatherer are shared with its copies.
 */
#include "visitors/textedit/GtxEditTextUpdateGlyphs.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

namespace {

constexpr int32_t kUpdateContentKinds = 7;
constexpr int32_t kUpdateClipKinds = 47;

// Characters, word breaks and spaces stand for a text object.
GOObject* TextObjectOf(GtxEditTextGlyphBase* glyph) {
    // The kind test must come first: the start glyph, for one, is not a character glyph, and the
    // cast would be wrong for it.
    if (!glyph || (glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) == 0)
        return nullptr;
    return static_cast<GtxEditTextCharacterGlyph*>(glyph)->GetTextObject();
}

} // namespace

// The gatherer is given the report's raw pointer, so mReport has to be declared, and so built,
// before mGather.
GtxEditTextUpdateGlyphs::GtxEditTextUpdateGlyphs(GtxEditText& text)
    : mText(text),
      mReport(std::make_shared<GtxTextInfoReport>(static_cast<int32_t>(text.GetReportMode()))),
      mGather(std::make_shared<GtxGatherTextItemsVisitor>(0, mReport.get())), mExpected(5) {
    mStrategy.AddKinds(GOObjectKindSet(kUpdateContentKinds) | GOObjectKindSet(kUpdateClipKinds));
    SetFlags(0);
}

GtxEditTextUpdateGlyphs::GtxEditTextUpdateGlyphs(const GtxEditTextUpdateGlyphs& other)
    : GOVisitorBase(other), mStrategy(other.mStrategy), mText(other.mText), mReport(other.mReport),
      mGather(other.mGather), mExpected(5) {}

GtxEditTextUpdateGlyphs::~GtxEditTextUpdateGlyphs() = default;

GOVisitorBase* GtxEditTextUpdateGlyphs::Clone() const {
    return new GtxEditTextUpdateGlyphs(*this);
}

int32_t GtxEditTextUpdateGlyphs::GetKind() const {
    return 7;
}

int32_t GtxEditTextUpdateGlyphs::GetCategory() const {
    return 0;
}

bool GtxEditTextUpdateGlyphs::ModifiesDocument() const {
    return false;
}

void GtxEditTextUpdateGlyphs::GetName(GString&) const {}

void GtxEditTextUpdateGlyphs::GetDescription(GString&) const {}

bool GtxEditTextUpdateGlyphs::Validate(GString&) const {
    return true;
}

int32_t GtxEditTextUpdateGlyphs::ModificationFlags() const {
    return 0;
}

void GtxEditTextUpdateGlyphs::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
}

void GtxEditTextUpdateGlyphs::WriteSettings(const GOTaggedRecord&) const {}

bool GtxEditTextUpdateGlyphs::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GtxEditTextUpdateGlyphs::VisitPage(GOPage*) {
    // Starts anew for each page, so that objects left from an earlier visit are not taken for
    // missing ones.
    mExpected.RemoveAll();
    for (int32_t i = mText.GetGlyphCount() - 1; i >= 0; --i) {
        if (GOObject* object = TextObjectOf(mText.GetGlyph(i)))
            mExpected.Add(object);
    }
}

void GtxEditTextUpdateGlyphs::UpdateFor(GOTextBase* textPart) {
    if (!textPart)
        return;
    // Texts without a glyph in the map belong to other content of the page and are passed over.
    GtxEditTextGlyphBase* const* glyph = mText.GetTextMap().Find(textPart);
    if (glyph && *glyph)
        UpdateGlyph(textPart, *glyph);
}

void GtxEditTextUpdateGlyphs::VisitText(GOText* text) {
    UpdateFor(text);
}

void GtxEditTextUpdateGlyphs::VisitClipText(GOClipText* clipText) {
    UpdateFor(clipText);
}

// The object is struck off before measuring, so a text that yields no item keeps its glyph with
// the old position and metrics.
void GtxEditTextUpdateGlyphs::UpdateGlyph(GOTextBase* textPart, GtxEditTextGlyphBase* glyph) {
    mExpected.Remove(textPart->GetObject());
    // The report is reused for each text; clearing it makes item 0 belong to this text.
    mReport->DeleteAll();
    mGather->InformTextBase(textPart);
    if (mReport->GetCount() > 0) {
        const GtxTextInfo& item = *mReport->GetItem(0);
        glyph->SetPosition(item.GetStart(), item.GetEnd());
        glyph->SetFontSize(item.GetFontSize());
        glyph->SetTop(item.GetTop());
        glyph->SetBottom(item.GetBottom());
    }
    mReport->DeleteAll();
}

void GtxEditTextUpdateGlyphs::LeavePage(GOPage*) {
    if (mExpected.Count() == 0)
        return;
    GtxGlyphNavigator& navigator = mText.GetNavigator();
    GtxSelection& selection = mText.GetSelection();
    int32_t caret = navigator.GetCaret();
    GtxSelectionRange range = selection.GetRange();
    // Going from the last glyph down keeps the indices still to be checked valid while entries are
    // removed.
    for (int32_t i = mText.GetGlyphCount() - 1; i >= 0; --i) {
        GOObject* object = TextObjectOf(mText.GetGlyph(i));
        if (!object || !mExpected.Contains(object))
            continue;
        mExpected.Remove(object);
        delete mText.GetGlyph(i);
        mText.GetGlyphs().RemoveAt(i);
        // Only a glyph before the caret shifts it: with the caret at 5, removing glyph 3 gives 4,
        // while removing glyph 5 leaves 5. Both ends of the selection follow the same rule.
        if (i < caret)
            --caret;
        if (i < range.mAnchor)
            --range.mAnchor;
        if (i < range.mActive)
            --range.mActive;
    }
    navigator.SetCaret(caret);
    selection.SetRange(range);
    // The map leads from texts to glyph pointers, so it is rebuilt once the deletions are done;
    // otherwise a later lookup could return a deleted glyph.
    mText.RebuildTextMap();
}
