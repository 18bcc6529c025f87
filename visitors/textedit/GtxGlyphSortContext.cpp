#include "visitors/textedit/GtxGlyphSortContext.h"

#include "visitors/textedit/GtxEditTextLayout.h"

#include <algorithm>
#include <vector>

void GtxGlyphSortContext::SortGlyphs() {
    const int32_t count = mGlyphs.GetCount();
    if (mKeepOrder || !mLayout || count < 3)
        return;
    std::vector<GtxEditTextGlyphBase*> inner;
    inner.reserve(size_t(count - 2));
    for (int32_t i = 1; i + 1 < count; ++i)
        inner.push_back(mGlyphs[i]);
    // A stable sort is one valid unstable sort, and it stays within the range when positions
    // from a hostile file (NaN) make the predicate no strict weak order.
    GtxEditTextLayout* layout = mLayout;
    std::stable_sort(inner.begin(), inner.end(),
                     [layout](GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) {
                         return layout->IsBefore(a, b);
                     });
    for (int32_t i = 1; i + 1 < count; ++i)
        mGlyphs[i] = inner[size_t(i - 1)];
}
