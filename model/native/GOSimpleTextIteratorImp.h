#pragma once

#include "fonts/management/GFGlyph.h"
#include "model/native/GOTextIteratorImp.h"

#include <cstdint>

class GOSimpleFontResource;

// The iterator of fonts whose codes are one byte each.
class GOSimpleTextIteratorImp : public GOTextIteratorImp {
public:
    explicit GOSimpleTextIteratorImp(const GOTextBase& text);
    ~GOSimpleTextIteratorImp() override;

    bool Next() override;
    // The glyph is fetched only when the code differs from the one loaded last.
    const GOPathSegments* GetGlyphOutline() override;
    const GOPathSegments* GetSubstituteGlyphOutline(double& horizontalScale) override;
    void GetCode(GBuffer& out) const override;
    int32_t GetGlyphStatus() override;
    int32_t GetCodeOffset() const override { return mByteIndex; }
    bool ApplyAdjustment() override;

    uint8_t GetCurrentCode() const { return mCode; }

protected:
    bool EnterNextEntry() override;

private:
    void LoadMetrics();
    // The width of the current code in glyph units.
    double CodeWidth();
    bool CodeGlyph(GFGlyph& glyph);

    // The font as a simple font resource, when it is one.
    GOSimpleFontResource* mSimple;

    int32_t mByteIndex;
    uint8_t mCode;
    int32_t mLoadedCode;
    GFGlyph mGlyph;
    GFGlyph mSubstituteGlyph;
};
