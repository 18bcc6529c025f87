/*
 * Passes each call of a glyph walk on to the one implementation the handle owns, so simple and
 * composite fonts are walked through the same interface. The handle keeps no position of its own;
 * a moved-from handle has no implementation and can only be assigned to or destroyed.
 */
#include "model/elements/GOTextIterator.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/native/GOTextIteratorImp.h"

GOTextIterator::GOTextIterator(std::unique_ptr<GOTextIteratorImp> imp) : mImp(std::move(imp)) {}

GOTextIterator::GOTextIterator(GOTextIterator&& other) noexcept = default;

GOTextIterator& GOTextIterator::operator=(GOTextIterator&& other) noexcept = default;

// Defaulted here, not in the header, because unique_ptr needs the complete GOTextIteratorImp to
// delete it.
GOTextIterator::~GOTextIterator() = default;

bool GOTextIterator::Next() {
    return mImp->Next();
}

void GOTextIterator::GetCode(GBuffer& out) const {
    mImp->GetCode(out);
}

int32_t GOTextIterator::GetCodeOffset() const {
    return mImp->GetCodeOffset();
}

// The implementation counts entries of the glyph run; a segment index is that entry index.
int32_t GOTextIterator::GetSegmentIndex() const {
    return mImp->GetEntryIndex();
}

double GOTextIterator::GetDisplacementBefore() const {
    return mImp->GetAdjustment();
}

const GMatrix& GOTextIterator::GetTextMatrix() const {
    return mImp->GetTextMatrix();
}

const GMatrix& GOTextIterator::GetGlyphMatrix() {
    return mImp->GetGlyphMatrix();
}

double GOTextIterator::GetGlyphWidth() const {
    return mImp->GetWidth();
}

const GRectBase<double>& GOTextIterator::GetGlyphBox() const {
    return mImp->GetGlyphBox();
}

const GOPathSegments* GOTextIterator::GetGlyphOutline() {
    return mImp->GetGlyphOutline();
}

const GOPathSegments* GOTextIterator::GetSubstituteGlyphOutline(double& horizontalScale) {
    return mImp->GetSubstituteGlyphOutline(horizontalScale);
}

int32_t GOTextIterator::GetGlyphIndex() {
    return mImp->GetGlyphIndex();
}

bool GOTextIterator::GetUnicode(GString& out) {
    return mImp->GetUnicode(out);
}
