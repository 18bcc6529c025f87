#pragma once

#include "core/containers/GTable.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFGlyph.h"
#include "model/native/GOTextIteratorImp.h"

#include <cstdint>

class GFEncodingComposite;
class GOType0FontResource;

// The iterator of Type 0 fonts: each entry is cut into codes of one or more bytes along the
// CMap's code space, each code mapped to a CID (unmapped codes give CID 0), and the glyphs may
// run downwards. An entry the CMap cuts into no code is passed like an empty one (its position
// still applied), so the glyphs after it are not lost.
class GOCompositeTextIteratorImp : public GOTextIteratorImp {
public:
    explicit GOCompositeTextIteratorImp(const GOTextBase& text);
    ~GOCompositeTextIteratorImp() override;

    bool Next() override;
    // The glyph is fetched only when the CID differs from the one loaded last.
    const GOPathSegments* GetGlyphOutline() override;
    const GOPathSegments* GetSubstituteGlyphOutline(double& horizontalScale) override;
    void GetCode(GBuffer& out) const override;
    int32_t GetGlyphStatus() override;
    bool HasInvalidCodes() const override { return mInvalidCodes; }
    int32_t GetCodeOffset() const override;
    bool ApplyAdjustment() override;

    int32_t GetCID() const;
    // Whether the CMap maps the current code to a CID.
    bool HasCID() const;
    bool IsVertical() const { return mVertical; }
    double GetVerticalAdvance() const { return mVerticalAdvance; }

protected:
    bool EnterNextEntry() override;

private:
    void SplitEntry();
    void LoadMetrics();
    bool HasCurrentCode() const;

    GOType0FontResource* mType0;
    GFEncodingComposite* mComposite;
    GTable<GShortString> mEntryCodes;
    GTable<int32_t> mCIDs;
    GTable<uint8_t> mMapped;
    int32_t mCodeIndex;
    bool mInvalidCodes;
    bool mVertical;
    double mVerticalScale;
    double mVerticalAdvance;
    int32_t mLoadedCID;
    GFGlyph mGlyph;
    GFGlyph mSubstituteGlyph;
};
