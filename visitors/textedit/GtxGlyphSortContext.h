#pragma once

#include "core/containers/GTable.h"

class GtxEditTextGlyphBase;
class GtxEditTextLayout;

// What a layout's set-up needs to put the glyphs into reading order: the layout whose IsBefore
// orders them, the glyph table, and whether the caller gave the order itself.
class GtxGlyphSortContext {
public:
    GtxGlyphSortContext(GtxEditTextLayout* layout, GTable<GtxEditTextGlyphBase*>& glyphs,
                        bool keepOrder)
        : mLayout(layout), mGlyphs(glyphs), mKeepOrder(keepOrder) {}

    void SetLayout(GtxEditTextLayout* layout) { mLayout = layout; }
    GtxEditTextLayout* GetLayout() const { return mLayout; }
    GTable<GtxEditTextGlyphBase*>& GetGlyphs() const { return mGlyphs; }
    bool GetKeepOrder() const { return mKeepOrder; }

    // Sorts the glyphs between the start and the end glyph with the layout's IsBefore, unless
    // the order is to be kept, there is no layout or there is nothing between them.
    void SortGlyphs();

private:
    GtxEditTextLayout* mLayout;
    GTable<GtxEditTextGlyphBase*>& mGlyphs;
    bool mKeepOrder;
};
