/*
 * Holds the points and metrics of one character, and keeps the object that owns its text part
 * instead of the part itself. The constructors and Rebind turn a text part into that object
 * through OwnerOf, and GetText turns the object back into a text part when asked.
 */
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "visitors/textedit/GtxTextInfo.h"

namespace {

GOObject* OwnerOf(GOTextBase* text) {
    return text ? text->GetObject() : nullptr;
}

} // namespace

GtxEditTextCharacterGlyph::GtxEditTextCharacterGlyph(const GtxTextInfo& item)
    : mTextObject(OwnerOf(item.GetText())), mStart(item.GetStart()), mEnd(item.GetEnd()),
      mFontSize(item.GetFontSize()), mCapHeight(item.GetCapHeight()), mTop(item.GetTop()),
      mBottom(item.GetBottom()) {}

GtxEditTextCharacterGlyph::GtxEditTextCharacterGlyph(GOTextBase* text,
                                                     const GPointBase<double>& start,
                                                     const GPointBase<double>& end, double fontSize,
                                                     double capHeight, double top, double bottom)
    : mTextObject(OwnerOf(text)), mStart(start), mEnd(end), mFontSize(fontSize),
      mCapHeight(capHeight), mTop(top), mBottom(bottom) {}

// Changes the object alone: points, spacing and metrics stay as they were. A null text leaves the
// glyph without an object, and GetText then answers null.
GOObject* GtxEditTextCharacterGlyph::Rebind(GOTextBase* text) {
    mTextObject = OwnerOf(text);
    return mTextObject;
}

GOTextBase* GtxEditTextCharacterGlyph::GetText() {
    if (!mTextObject)
        return nullptr;
    // The kind set decides which class to cast to. An object that turns out to be neither a text
    // nor a clipping text gives null.
    if (mTextObject->GetKindSet().Intersects(GOObjectKindSet(GOText::kKind)))
        return dynamic_cast<GOText*>(mTextObject);
    return dynamic_cast<GOClipText*>(mTextObject);
}

void GtxEditTextCharacterGlyph::SetPosition(const GPointBase<double>& start,
                                            const GPointBase<double>& end) {
    mStart = start;
    mEnd = end;
}

void GtxEditTextCharacterGlyph::Translate(double dx, double dy) {
    mStart.mX += dx;
    mStart.mY += dy;
    mEnd.mX += dx;
    mEnd.mY += dy;
}

void GtxEditTextCharacterGlyph::GetPosition(GPointBase<double>& start, GPointBase<double>& end) {
    start = mStart;
    end = mEnd;
}
