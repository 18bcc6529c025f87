#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOFontResource.h"

class GOCloneStrategy;

// The text part of a graphics state: spacing, scaling, leading, font, size and rise. Shared
// by count between states and elements; a holder copies a shared part before it changes it.
class GOTextState : public GRefCount, public GFastAllocatable {
public:
    // Spacings, leading and rise 0, scaling 1 (100 %), no font, size 0.
    GOTextState() = default;
    ~GOTextState() override;
    GOTextState(const GOTextState&) = delete;
    GOTextState& operator=(const GOTextState&) = delete;

    // The numbers copied, the font the strategy's answer for this one.
    virtual GSharedObject<GOTextState> Clone(GOCloneStrategy& strategy) const;

    double GetCharSpacing() const { return mCharSpacing; }
    void SetCharSpacing(double spacing) { mCharSpacing = spacing; }
    double GetWordSpacing() const { return mWordSpacing; }
    void SetWordSpacing(double spacing) { mWordSpacing = spacing; }
    // A fraction: 1 is 100 %.
    double GetHorizontalScaling() const { return mHorizontalScaling; }
    void SetHorizontalScaling(double scaling) { mHorizontalScaling = scaling; }
    double GetLeading() const { return mLeading; }
    void SetLeading(double leading) { mLeading = leading; }
    GOFontResource* GetFont() const { return mFont.Get(); }
    void SetFont(GOFontResource* font) { mFont = font; }
    double GetFontSize() const { return mFontSize; }
    void SetFontSize(double size) { mFontSize = size; }
    double GetTextRise() const { return mTextRise; }
    void SetTextRise(double rise) { mTextRise = rise; }

private:
    double mCharSpacing = 0;
    double mWordSpacing = 0;
    double mHorizontalScaling = 1.0;
    double mLeading = 0;
    GSharedObject<GOFontResource> mFont;
    double mFontSize = 0;
    double mTextRise = 0;
};
