/*
 * Clones a text state field by field, since its copy constructor is deleted.
 */
#include "model/elements/GOTextState.h"

#include "model/GOCloneStrategy.h"

GOTextState::~GOTextState() = default;

GSharedObject<GOTextState> GOTextState::Clone(GOCloneStrategy& strategy) const {
    GSharedObject<GOTextState> copy(new GOTextState);
    copy->mCharSpacing = mCharSpacing;
    copy->mWordSpacing = mWordSpacing;
    copy->mHorizontalScaling = mHorizontalScaling;
    copy->mLeading = mLeading;
    copy->mFontSize = mFontSize;
    copy->mTextRise = mTextRise;
    // An answer that is not a font resource casts to null and leaves the copy without a font.
    if (!mFont.IsNull())
        copy->mFont = dynamic_cast<GOFontResource*>(strategy.CloneResource(mFont.Get()));
    return copy;
}
