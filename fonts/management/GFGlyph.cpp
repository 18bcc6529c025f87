/*
 * Shares one glyph implementation among handles by counting references, and reads its values
 * through Imp, the one place that tests for an empty handle.
 */
#include "fonts/management/GFGlyph.h"

#include "fonts/formats/GFGlyphImp.h"
#include "fonts/management/GFException.h"

GFGlyph::GFGlyph(GFGlyphImp* imp) : mImp(imp) {
    if (mImp)
        mImp->AddRef();
}

GFGlyph::GFGlyph(const GFGlyph& other) : GFGlyph(other.mImp) {}

GFGlyph& GFGlyph::operator=(const GFGlyph& other) {
    // The new reference is added before the old one is released, so assigning a handle to itself
    // cannot bring the count to zero in between.
    if (other.mImp)
        other.mImp->AddRef();
    GFGlyphImp* old = mImp;
    mImp = other.mImp;
    if (old)
        old->Release();
    return *this;
}

GFGlyph::~GFGlyph() {
    if (mImp)
        mImp->Release();
}

const GFGlyphImp& GFGlyph::Imp() const {
    if (!mImp)
        throw GFException(GFException::kNoData);
    return *mImp;
}

double GFGlyph::GetWidth() const {
    return Imp().GetWidth();
}

double GFGlyph::GetVerticalAdvance() const {
    return Imp().GetVerticalAdvance();
}

double GFGlyph::GetVerticalOriginX() const {
    return Imp().GetVerticalOriginX();
}

double GFGlyph::GetVerticalOriginY() const {
    return Imp().GetVerticalOriginY();
}

const GRectBase<double>& GFGlyph::GetBBox() const {
    return Imp().GetBBox();
}

const GOPathSegments& GFGlyph::GetOutline() const {
    return Imp().GetOutline();
}

bool GFGlyph::IsLoaded() const {
    // A load error of 0 means success; an empty handle raises here as well.
    return Imp().GetLoadError() == 0;
}
